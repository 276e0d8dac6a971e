// Friends across A (this client), B and C (other players' clients) on the
// fake game server: applications, answers, removals, the blacklist, the
// notices about listed players, favour, recommendations and the lookup by
// name.

#include <memory>
#include <string>
#include <vector>

#include "SocialFixture.h"
#include "model/ChatMessageManager.h"
#include "model/Friend.h"
#include "protocol/NetPacket.h"
#include "protocol/common/account.pb.h"
#include "protocol/ids/CommonIds.h"
#include "protocol/ids/SocialIds.h"
#include "protocol/social/friend.pb.h"
#include "support/InertMarkup.h"
#include "tables/LocalizationData.h"
#include "ui/localization/Localization.h"
#include "ui/windows/WindowManager.h"

namespace socialtest {
namespace {

namespace M = PbID::Message;

// Adds to SocialFixture what the friend tests share: applications sent over another player's own
// connection, and counts and result codes read back from what that connection received.
class FriendFlowTest : public SocialFixture {
 protected:
  NDCSocial& social() { return *NDCSocial::Instance(); }
  // The ASSERT ends this helper and not the test that called it, so callers wrap it in
  // ASSERT_NO_FATAL_FAILURE to stop there as well.
  void Apply(fixtures::PeerClient& from, int64_t to) {
    Pb::Friend_ApplyAdd ask;
    ask.set_recvid(to);
    ASSERT_TRUE(from.Send(M::FriendApplyAdd, ask));
  }
  // Counts over everything the peer has received so far, not from a mark, so a test that expects a
  // second packet of one kind waits for 2.
  static size_t Received(const fixtures::PeerClient& peer, PbID::MessageId id) {
    size_t n = 0;
    for (const auto& packet : peer.Received()) n += packet.id == PbID::ToUInt(id);
    return n;
  }
  // Keeps the code of the last matching packet. With no match it returns 0, the same as an
  // accepted request, so callers first wait until Received shows the packet they mean.
  static uint32_t LastCode(const fixtures::PeerClient& peer, PbID::MessageId id) {
    uint32_t code = 0;
    for (const auto& packet : peer.Received())
      if (packet.id == PbID::ToUInt(id)) code = packet.errcode;
    return code;
  }
  void CloseTips() { WindowManager::Instance()->CloseAllTips(); }
};

TEST_F(FriendFlowTest, AnApplicationAndItsAcceptMakeFriendsOnBothSides) {
  ASSERT_NO_FATAL_FAILURE(EnterGame());
  auto b = Peer(kB, "Bea");
  // A stranger entry for B is planted so that the accept further down can be seen to remove it.
  friends().strangers[kB] = std::make_shared<Model::Friend>();

  // The mark is taken before the act, so Names(from) lists what this step adds and nothing
  // earlier. The same pattern is used in the later steps.
  size_t from = log_.size();
  ASSERT_NO_FATAL_FAILURE(Apply(*b, kA));
  ASSERT_TRUE(Pump([&] { return friends().friendApplyReqs.count(kB) != 0; }));
  EXPECT_EQ(Names(from),
            (std::vector<std::string>{std::string(NDCSocial::kRecFriend_ApplyReqAdded_Notify.name), "137"}));
  // Remembered for the repeat below, where the entry must still hold the time of the first
  // application.
  const int64_t firstTime = friends().friendApplyReqs.at(kB)->time;
  EXPECT_EQ(friends().friendApplyReqs.at(kB)->senderName, "Bea");
  // The server's answer goes to B's client, so this waits on B's received packets and not on A's
  // model.
  ASSERT_TRUE(fixtures::GameServer::WaitFor([&] { return Received(*b, M::FriendApplyAdd) == 1; }));
  EXPECT_EQ(LastCode(*b, M::FriendApplyAdd), 0u);

  // Applying again: the server refuses the applicant, reminds A, and A keeps
  // the entry it has while the views and event 137 still follow.
  from = log_.size();
  ASSERT_NO_FATAL_FAILURE(Apply(*b, kA));
  // The entry already exists, so the model gives no sign of the second notice; the two new log
  // lines are what shows that it was handled.
  ASSERT_TRUE(Pump([&] { return Names(from).size() == 2; }));
  EXPECT_EQ(Names(from),
            (std::vector<std::string>{std::string(NDCSocial::kRecFriend_ApplyReqAdded_Notify.name), "137"}));
  EXPECT_EQ(friends().friendApplyReqs.at(kB)->time, firstTime);
  // The second answer must be in before its code is read, or LastCode would still find the 0 of
  // the first.
  ASSERT_TRUE(fixtures::GameServer::WaitFor([&] { return Received(*b, M::FriendApplyAdd) == 2; }));
  EXPECT_EQ(LastCode(*b, M::FriendApplyAdd), fixtures::SocialScript::kAlreadyApplied);

  from = log_.size();
  Pb::Friend_ReplyAddApply accept;
  accept.set_senderid(kB);
  accept.set_isagree(true);
  social().Friend_ReplyAddApply(accept);
  ASSERT_TRUE(Pump([&] { return friends().friends.count(kB) != 0; }));
  // The new friend entry ends the wait above, but the comparison below is of the whole list. Fence
  // comes first so that lines belonging to this step are in the log by then.
  ASSERT_NO_FATAL_FAILURE(Fence());
  // The accept gives one line for the answer, then the application's removal with event 137, then
  // the new friend. The new-friend notice adds its view call and no event.
  EXPECT_EQ(Names(from), (std::vector<std::string>{std::string(NDCSocial::kRecFriend_ReplyAddApply_Response.name),
                                                   std::string(NDCSocial::kRecFriend_ApplyReqRemoved_Notify.name),
                                                   "137", std::string(NDCSocial::kRecFriend_BeAdded_Notify.name)}));
  EXPECT_TRUE(friends().friendApplyReqs.empty());
  EXPECT_EQ(friends().strangers.count(kB), 0u);
  EXPECT_EQ(friends().friends.at(kB)->name, "Bea");
  // The 5 is a key and not a position, as the online and offline test expects a decorate of size
  // 2. With kB at 43 the expected value is 1043.
  EXPECT_EQ(friends().friends.at(kB)->decorate->at(5), 1000 + kB);
  EXPECT_TRUE(script_->AreFriends(kA, kB));
  ASSERT_TRUE(fixtures::GameServer::WaitFor([&] { return Received(*b, M::FriendBeAdded) == 1; }));
  const auto added = b->ReceivedAs<Pb::Friend_BeAdded_Notify>(M::FriendBeAdded);
  ASSERT_EQ(added[0].friends_size(), 1);
  EXPECT_EQ(added[0].friends(0).id(), kA);

  // A friend listed again keeps the old entry; a stranger entry still goes.
  const auto kept = friends().friends.at(kB);
  friends().strangers[kB] = std::make_shared<Model::Friend>();
  Pb::Friend_BeAdded_Notify again;
  *again.add_friends() = script_->Entry(kB);
  // The changed name makes an overwrite visible: the equal pointer below rules out a replaced
  // entry, and the name rules out an update in place.
  again.mutable_friends(0)->set_name("renamed");
  ASSERT_NO_FATAL_FAILURE(Deliver(M::FriendBeAdded, again));
  EXPECT_EQ(friends().friends.at(kB), kept);
  EXPECT_EQ(kept->name, "Bea");
  EXPECT_EQ(friends().strangers.count(kB), 0u);
}

TEST_F(FriendFlowTest, AnAcceptedApplicationTipsChangesNoListAndReachesTheTarget) {
  ASSERT_NO_FATAL_FAILURE(EnterGame());
  auto b = Peer(kB, "Bea");
  // Tips() is compared as a whole list below, so tips left from entering the game have to be
  // closed first.
  CloseTips();
  const size_t from = log_.size();
  Pb::Friend_ApplyAdd ask;
  ask.set_recvid(kB);
  social().Friend_ApplyAdd(ask);
  ASSERT_TRUE(Pump([&] { return !Names(from).empty(); }));
  // One view call and no event number: A is the applicant here, and neither of its lists changes
  // until B answers.
  EXPECT_EQ(Names(from), (std::vector<std::string>{std::string(NDCSocial::kRecFriend_ApplyAdd_Response.name)}));
  EXPECT_EQ(Tips(), (std::vector<std::string>{Localization::StrFormat(NDCSocial::kAppliedText)}));
  // This tip lasts 2 seconds, where the favour and blacklist tips last 5; 0.3 is the margin
  // allowed.
  EXPECT_NEAR(TipLife(), 2, 0.3);
  EXPECT_TRUE(friends().friends.empty());
  EXPECT_TRUE(friends().friendApplyReqs.empty());
  ASSERT_TRUE(fixtures::GameServer::WaitFor([&] { return Received(*b, M::FriendApplyReqAdded) == 1; }));
  EXPECT_EQ(b->ReceivedAs<Pb::Friend_ApplyReqAdded_Notify>(M::FriendApplyReqAdded)[0].req().senderid(), kA);
}

TEST_F(FriendFlowTest, RefusingAllClearsTheApplicationsAndAddsNobody) {
  ASSERT_NO_FATAL_FAILURE(EnterGame());
  auto b = Peer(kB, "Bea");
  auto c = Peer(kC, "Cid");
  ASSERT_NO_FATAL_FAILURE(Apply(*b, kA));
  ASSERT_NO_FATAL_FAILURE(Apply(*c, kA));
  // Both applications must be listed before the refusal, or one that came in later would keep the
  // list from becoming empty.
  ASSERT_TRUE(Pump([&] { return friends().friendApplyReqs.size() == 2; }));
  const size_t from = log_.size();
  social().Friend_ReplyAddApplyMul(Pb::Friend_ReplyAddApplyMul());  // isAgree false: refuse all
  ASSERT_TRUE(Pump([&] { return friends().friendApplyReqs.empty(); }));
  ASSERT_NO_FATAL_FAILURE(Fence());
  // Two applications go with a single removal notice and a single 137, not one per applicant, and
  // no line stands for the request itself.
  EXPECT_EQ(Names(from),
            (std::vector<std::string>{std::string(NDCSocial::kRecFriend_ApplyReqRemoved_Notify.name), "137"}));
  EXPECT_TRUE(friends().friends.empty());
  EXPECT_FALSE(script_->AreFriends(kA, kB));
}

TEST_F(FriendFlowTest, ARemovalDropsTheFriendAndTheThreadWithOneEvent) {
  // Both friendships exist on the server before the game is entered, so A's list holds them as
  // soon as it is in.
  script_->MakeFriends(kA, kB);
  script_->MakeFriends(kA, kC);
  ASSERT_NO_FATAL_FAILURE(EnterGame());
  auto b = Peer(kB, "Bea");
  ASSERT_EQ(friends().friends.size(), 2u);
  // operator[] inserts an empty thread when the id has none, so these two statements alone give B
  // and C a thread each. B's must go with the friendship and C's must stay.
  me().m_ChatData->FriendChatMSG[kB];
  me().m_ChatData->FriendChatMSG[kC];

  const size_t from = log_.size();
  Pb::Friend_Remove remove;
  remove.set_id(kB);
  social().Friend_Remove(remove);
  ASSERT_TRUE(Pump([&] { return friends().friends.count(kB) == 0; }));
  ASSERT_NO_FATAL_FAILURE(Fence());
  // The answer to the request adds just its view call; the removal notice that follows brings the
  // second view call and the one event 138.
  EXPECT_EQ(Names(from), (std::vector<std::string>{std::string(NDCSocial::kRecFriend_Remove_Response.name),
                                                   std::string(NDCSocial::kRecFriend_BeRemoved_Notify.name), "138"}));
  EXPECT_EQ(me().m_ChatData->FriendChatMSG.count(kB), 0u);
  EXPECT_EQ(me().m_ChatData->FriendChatMSG.count(kC), 1u);
  EXPECT_EQ(friends().friends.count(kC), 1u);
  ASSERT_TRUE(fixtures::GameServer::WaitFor([&] { return Received(*b, M::FriendBeRemoved) == 1; }));
  // The removal works in both directions: B is told too, and the id it gets is A's.
  EXPECT_EQ(b->ReceivedAs<Pb::Friend_BeRemoved_Notify>(M::FriendBeRemoved)[0].ids(0), kA);

  // Ids with neither an entry nor a thread are skipped; the event still comes once.
  Pb::Friend_BeRemoved_Notify strangers;
  strangers.add_ids(990);
  strangers.add_ids(991);
  const size_t again = log_.size();
  ASSERT_NO_FATAL_FAILURE(Deliver(M::FriendBeRemoved, strangers));
  EXPECT_EQ(Names(again), (std::vector<std::string>{std::string(NDCSocial::kRecFriend_BeRemoved_Notify.name), "138"}));
}

TEST_F(FriendFlowTest, BlacklistingReplacesTheEntryTipsTheNameAndLeavesNoPlayerInBothLists) {
  script_->MakeFriends(kA, kB);
  ASSERT_NO_FATAL_FAILURE(EnterGame());
  auto b = Peer(kB, "Bea");
  // C starts with an outdated blacklist entry and a stranger entry, so the answer has to replace
  // the first and remove the second.
  auto old = std::make_shared<Model::Friend>();
  old->id = kC;
  old->name = "old name";
  friends().blackList[kC] = old;
  friends().strangers[kC] = std::make_shared<Model::Friend>();

  CloseTips();
  Pb::Friend_AddBlackList black;
  black.set_id(kC);
  social().Friend_AddBlackList(black);
  // The wait compares pointers because the id is in the list from the start; count(kC) would be 1
  // before the answer came. Here a different object is the sign.
  ASSERT_TRUE(Pump([&] { return friends().blackList.at(kC) != old; }));
  EXPECT_EQ(friends().blackList.at(kC)->name, "Cid");
  EXPECT_EQ(friends().strangers.count(kC), 0u);
  ASSERT_EQ(Tips().size(), 1u);
  // The tip takes the name from the server's entry, "Cid", and not the "old name" that was stored
  // until then.
  EXPECT_EQ(Tips()[0], Localization::StrFormat(NDCSocial::kBlackListAddedText, "Cid"));
  EXPECT_NEAR(TipLife(), 5, 0.3);

  // A friend put on the blacklist: the answer stores the entry and the
  // removal notice that follows takes the friend off.
  black.set_id(kB);
  social().Friend_AddBlackList(black);
  ASSERT_TRUE(Pump([&] { return friends().friends.count(kB) == 0; }));
  ASSERT_NO_FATAL_FAILURE(Fence());
  EXPECT_EQ(friends().blackList.count(kB), 1u);
  // Checks the rule for each blacklisted player, C and B by now: an id in blackList must have no
  // entry in friends. The id is printed if the check fails.
  for (const auto& [id, entry] : friends().blackList) EXPECT_EQ(friends().friends.count(id), 0u) << id;
  EXPECT_FALSE(script_->AreFriends(kB, kA));

  // Taken off again: the removal notice names the player.
  CloseTips();
  Pb::Friend_RemoveBlackList back;
  back.set_id(kC);
  social().Friend_RemoveBlackList(back);
  ASSERT_TRUE(Pump([&] { return friends().blackList.count(kC) == 0; }));
  // This text is formatted without a name, unlike the tip for adding a player.
  EXPECT_EQ(Tips(), (std::vector<std::string>{Localization::StrFormat(NDCSocial::kBlackListRemovedText)}));
}

TEST_F(FriendFlowTest, AnApplicationNoticeOrABlacklistAnswerWithoutItsPlayerChangesNothing) {
  ASSERT_NO_FATAL_FAILURE(EnterGame());
  CloseTips();
  const size_t applications = friends().friendApplyReqs.size(), blacklisted = friends().blackList.size();
  const size_t from = log_.size();
  // A default-built message has its inner message unset, and reading it anyway would give id 0.
  // The handlers have to test for presence, or an entry would be filed under 0, which count(0)
  // below rules out.
  ASSERT_NO_FATAL_FAILURE(Deliver(M::FriendApplyReqAdded, Pb::Friend_ApplyReqAdded_Notify()));
  ASSERT_NO_FATAL_FAILURE(Deliver(M::FriendAddBlackList, Pb::Friend_AddBlackList_Response()));
  EXPECT_EQ(friends().friendApplyReqs.size(), applications);
  EXPECT_EQ(friends().blackList.size(), blacklisted);
  EXPECT_EQ(friends().friendApplyReqs.count(0), 0u);
  EXPECT_TRUE(Names(from).empty()) << "no view, no event";
  EXPECT_TRUE(Tips().empty());
}

TEST_F(FriendFlowTest, ABlacklistRemovalNoticeTipsEvenWithoutIds) {
  ASSERT_NO_FATAL_FAILURE(EnterGame());
  CloseTips();
  const size_t from = log_.size();
  // Here an empty notice is not dropped as in the test above: the view call and the tip follow
  // even though it names nobody.
  ASSERT_NO_FATAL_FAILURE(Deliver(M::FriendBlackListRemoved, Pb::Friend_BlackListRemoved_Notify()));
  EXPECT_EQ(Names(from), (std::vector<std::string>{std::string(NDCSocial::kRecFriend_BlackListRemoved_Notify.name)}));
  EXPECT_EQ(Tips(), (std::vector<std::string>{Localization::StrFormat(NDCSocial::kBlackListRemovedText)}));
  EXPECT_NEAR(TipLife(), 5, 0.3);
}

TEST_F(FriendFlowTest, OnlineOfflineAndDataChangesReachTheListTheNoticeNames) {
  script_->MakeFriends(kA, kB);
  ASSERT_NO_FATAL_FAILURE(EnterGame());
  auto b = Peer(kB, "Bea");
  auto c = Peer(kC, "Cid");
  Pb::Friend_AddBlackList black;
  black.set_id(kC);
  social().Friend_AddBlackList(black);
  ASSERT_TRUE(Pump([&] { return friends().blackList.count(kC) != 0; }));
  // 33 is written into the client's model alone and the server does not know it. That tells the
  // two kinds of update apart: a change of one field keeps the 33, a replaced entry loses it.
  friends().friends.at(kB)->favor = 33;

  ASSERT_TRUE(script_->Offline(kB));
  ASSERT_TRUE(Pump([&] { return !friends().friends.at(kB)->isOnline; }));
  // The reference does not keep the entry alive, so it is used just for these checks and not after
  // the online notice below, which replaces the entry.
  const Model::Friend& bea = *friends().friends.at(kB);
  EXPECT_EQ(bea.name, "Bea");
  EXPECT_EQ(bea.favor, 33);  // only the flag changes
  ASSERT_TRUE(bea.decorate.has_value());
  EXPECT_EQ(bea.decorate->size(), 2u);

  // C is on the blacklist, so the new level 55 has to land there, and no friend entry may appear
  // for C.
  ASSERT_TRUE(script_->DataChanged(kC, 55));
  ASSERT_TRUE(Pump([&] { return friends().blackList.at(kC)->lv == 55; }));
  EXPECT_EQ(friends().friends.count(kC), 0u);

  ASSERT_TRUE(script_->Online(kB));
  // B was taken offline above, so the flag turning true shows that this notice has been handled.
  ASSERT_TRUE(Pump([&] { return friends().friends.at(kB)->isOnline; }));
  EXPECT_EQ(friends().friends.at(kB)->favor, 0);  // the whole entry is replaced
  EXPECT_EQ(friends().blackList.count(kB), 0u);

  // A player in neither list is not added, and the views still hear of it.
  Pb::Friend_Online_Notify stranger;
  stranger.mutable_data()->set_id(990);
  // The flag names the friend list, but 990 has no entry in it: it chooses where to update and
  // does not make the handler add the player.
  stranger.set_isfriend(true);
  const size_t from = log_.size();
  ASSERT_NO_FATAL_FAILURE(Deliver(M::FriendOnline, stranger));
  EXPECT_EQ(Names(from), (std::vector<std::string>{std::string(NDCSocial::kRecFriend_Online_Notify.name)}));
  EXPECT_EQ(friends().friends.count(990), 0u);
  EXPECT_EQ(friends().blackList.count(990), 0u);
}

TEST_F(FriendFlowTest, FavourSetsTheTotalAndTipsOnlyForAListedFriend) {
  script_->MakeFriends(kA, kB);
  ASSERT_NO_FATAL_FAILURE(EnterGame());
  CloseTips();
  // Of the two numbers, 5 ends up in the tip and 25 in the entry: the entry takes the new total as
  // it stands, and the tip tells the gain.
  ASSERT_TRUE(script_->Favor(kA, kB, 5, 25));
  ASSERT_TRUE(Pump([&] { return friends().friends.at(kB)->favor == 25; }));
  EXPECT_EQ(Tips(), (std::vector<std::string>{Localization::StrFormat(NDCSocial::kFavorRoseText, "Bea", 5)}));
  EXPECT_NEAR(TipLife(), 5, 0.3);

  CloseTips();
  const size_t from = log_.size();
  ASSERT_TRUE(script_->Favor(kA, kC, 5, 25));
  // C is not a friend, so no change in the model can be waited for; Fence is the one wait before
  // the checks.
  ASSERT_NO_FATAL_FAILURE(Fence());
  EXPECT_EQ(Names(from), (std::vector<std::string>{std::string(NDCSocial::kRecFriendFavorChanged.name)}));
  EXPECT_TRUE(Tips().empty());
  EXPECT_EQ(friends().friends.count(kC), 0u);
}

// Players name themselves: the tips naming a friend or a blacklisted
// player draw the name's tags as text.
TEST_F(FriendFlowTest, TipsNamingAPlayerDrawTheNamesMarkupAsText) {
  script_->AddRole(kB, engine::testing::kMarkupName, 20);
  script_->AddRole(kC, engine::testing::kMarkupName, 30);
  // Both texts are set to known words, so a tip can be found by "roses" or "blacklisted", and {0}
  // marks where the player's name goes.
  LocalizationData::LangData.Set(NDCSocial::kFavorRoseText, "{0} gave you {1} roses");
  LocalizationData::LangData.Set(NDCSocial::kBlackListAddedText, "{0} is blacklisted");
  script_->MakeFriends(kA, kB);
  ASSERT_NO_FATAL_FAILURE(EnterGame());
  CloseTips();
  // Pumps until some tip contains the words and returns that tip's full text, or an empty string
  // if none turned up. Searching by words matters because the favour tip may still be showing when
  // the blacklist tip is looked for.
  auto tipWith = [&](const char* words) {
    std::string found;
    Pump([&] {
      for (const std::string& tip : Tips())
        if (tip.find(words) != std::string::npos) found = tip;
      return !found.empty();
    });
    return found;
  };
  ASSERT_TRUE(script_->Favor(kA, kB, 5, 25));
  const std::string favour = tipWith("roses");
  Pb::Friend_AddBlackList black;
  black.set_id(kC);
  social().Friend_AddBlackList(black);
  const std::string blacklisted = tipWith("blacklisted");
  const std::pair<const char*, std::string> cases[] = {{"the favour tip", favour}, {"the blacklist tip", blacklisted}};
  for (const auto& [name, drawn] : cases) EXPECT_TRUE(engine::testing::DrawsMarkupNameAsText(drawn)) << name;
}

TEST_F(FriendFlowTest, RecommendationsAndTheLookupByNameReachTheAddFriendViews) {
  ASSERT_NO_FATAL_FAILURE(EnterGame());
  auto b = Peer(kB, "Bea");
  script_->SetRecommend({kB, kC});
  social().FriendGetRecommend(Pb::Friend_GetRecommend());
  ASSERT_TRUE(Pump([&] { return views_->Count(std::string(NDCSocial::kRecFriendGetRecommend.name)) == 1; }));
  // any_cast on a pointer yields null instead of throwing when the stored type differs, so the
  // ASSERT_NE below catches a view that was passed something else.
  const auto* found = std::any_cast<Pb::Friend_GetRecommend_Response>(
      views_->Last(std::string(NDCSocial::kRecFriendGetRecommend.name)));
  ASSERT_NE(found, nullptr);
  ASSERT_EQ(found->recommonds_size(), 2);
  // The index 1 is the second player given to SetRecommend, so this also checks that the order B,
  // C is kept.
  EXPECT_EQ(found->recommonds(1).name(), "Cid");
  EXPECT_TRUE(friends().friends.empty());  // nothing is stored

  script_->SetRecommend({});
  social().FriendGetRecommend(Pb::Friend_GetRecommend());
  // The count covers the whole test, so the second answer makes it 2. An empty recommendation
  // still reaches the views, as a response with 0 entries.
  ASSERT_TRUE(Pump([&] { return views_->Count(std::string(NDCSocial::kRecFriendGetRecommend.name)) == 2; }));
  EXPECT_EQ(
      std::any_cast<Pb::Friend_GetRecommend_Response>(views_->Last(std::string(NDCSocial::kRecFriendGetRecommend.name)))
          ->recommonds_size(),
      0);

  // The lookup's packet is passed whole, found or not, with no tip.
  CloseTips();
  // Both lookups go out before either answer is awaited. The checks below rely on the answers
  // coming in the same order: packets[0] belongs to "Bea" and packets[1] to "Nobody".
  for (const char* name : {"Bea", "Nobody"}) {
    Pb::GetOtherUserInfoByName ask;
    ask.set_name(name);
    social().GetOtherUserInfoByName(ask);
  }
  ASSERT_TRUE(Pump([&] { return views_->Count(std::string(NDCSocial::kRecGetOtherUserInfoByName.name)) == 2; }));
  // The views were passed the packet itself. This any_cast takes the value and not a pointer, so a
  // param of another type would throw instead of giving null.
  std::vector<std::shared_ptr<Net::NetPacket>> packets;
  for (const auto& call : views_->calls)
    if (call.name == std::string(NDCSocial::kRecGetOtherUserInfoByName.name))
      packets.push_back(std::any_cast<std::shared_ptr<Net::NetPacket>>(call.param));
  ASSERT_EQ(packets.size(), 2u);
  EXPECT_EQ(packets[0]->errcode(), 0u);
  EXPECT_EQ(packets[0]->DecodePB<Pb::GetOtherUserInfoByName_Response>().user().roleid(), kB);
  // The failed lookup reaches the views with its code still in the packet, so the view can tell
  // "not found" from a result.
  EXPECT_EQ(packets[1]->errcode(), fixtures::SocialScript::kNotFound);
  EXPECT_TRUE(Tips().empty());
}

}  // namespace
}  // namespace socialtest
