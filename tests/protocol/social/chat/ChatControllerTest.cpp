// The chat controller between this client (A) and other players' clients
// over loopback: lines by channel with their attachments, private lines and
// their unread counts, the activity notices, the login history and private
// data, the review and blacklist drops, attachment details and error codes.

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "boot/sdk/SDKInterface.h"
#include "ChatFixture.h"
#include "model/Chat.h"
#include "model/Friend.h"
#include "protocol/common/item_records.pb.h"
#include "qz/Logger.h"

namespace chattest {
namespace {

using Model::Chat;
using Script = fixtures::ChatScript;
using Kind = Chat::ChatAttachType;

// Channel numbers as the lines carry them: 4 files into world_chats, 1 into the conversation with
// the partner.
constexpr int64_t kWorld = 4;
constexpr int64_t kPrivate = 1;

// The attachment these tests share; its id 5 shows up inside the link text that the first test
// expects.
Pb::ChatAttachItem Equipment() {
  Pb::ChatAttachItem item;
  item.set_id(5);
  item.set_protoid(ChatFixture::kEquipment);
  return item;
}

// Takes the text the store prepared for display, with placeholders already replaced, not the raw
// chatcontent of the packet.
std::vector<std::string> LineTexts(const Model::ChatMessageManager::ChatList& list) {
  std::vector<std::string> out;
  for (const auto& line : list) out.push_back(line->get_chat_message);
  return out;
}

// Sender 0 gets no nick, as the line then belongs to no player; sender 31 becomes "nick31". The
// time matters where a test looks at the order of the combined list.
Pb::ChatResponse From(int64_t snapshot, int64_t channel, int64_t sender, const std::string& text, int64_t time = 0) {
  Pb::ChatResponse line = Script::Line(snapshot, channel, sender, text, time);
  if (sender != 0) line.mutable_chatuserinfo()->set_nick("nick" + std::to_string(sender));
  return line;
}

// Empties the chat store while the views hear of a line, as a role left
// from inside a view would.
class StoreEmptier : public engine::Component {
 public:
  // Runs in the middle of the controller's round through its views, so whatever is still handed to
  // later views must not depend on the store keeping the line alive.
  void RevChatMsgRequest(const Pb::ChatResponse&) { Model::User::Me->m_ChatData->ClearMsgData(); }

 protected:
  void Awake() override { Receive(NDCChat::kRevChatMsgRequest, &StoreEmptier::RevChatMsgRequest); }
};

class ChatControllerTest : public ChatFixture {};

TEST_F(ChatControllerTest, AWorldLineWithAnItemReachesBothPlayersNamed) {
  ASSERT_NO_FATAL_FAILURE(EnterGame());
  auto b = Peer({kB, "Bea"});
  Pb::ChatRequest request;
  request.set_chatcontent("look {0}");
  request.set_chattype(kWorld);
  request.set_senderid(kA);
  // The request's one attachment is the item, and it is what {0} in the text refers to.
  NDCChat::PackAttachTo(request, Equipment(), static_cast<int32_t>(Kind::ATTACH_ITEM));
  chat()->SendChatMsgRequest(request);
  ASSERT_TRUE(Pump([&] { return views_->Count(std::string(NDCChat::kRevChatMsgRequest.name)) == 1; }));
  // {0} has become a link with the item's id 5 in it. A sees the finished text too, because its
  // own line is filed from the server's echo.
  const std::string named = "look <a href=1@5@3001><color=#q2>[Claw]</color></a>";
  EXPECT_EQ(LineTexts(store().world_chats), std::vector<std::string>{named});
  EXPECT_EQ(LineTexts(store().comprehensive_chats), std::vector<std::string>{named});

  // B's client gets the same line; filed into a store of its own it reads
  // the same.
  ASSERT_TRUE(Pump([&] { return !b->ReceivedAs<Pb::ChatResponse>(Script::kChat).empty(); }));
  const auto atB = b->ReceivedAs<Pb::ChatResponse>(Script::kChat);
  ASSERT_EQ(atB.size(), 1u);
  EXPECT_EQ(atB[0].chatuserinfo().userid(), kA);
  Model::ChatMessageManager bStore;
  bStore.OnNewMessage(atB[0], -1, false);
  EXPECT_EQ(LineTexts(bStore.world_chats), std::vector<std::string>{named});

  // B's own line reaches A's views as another player's.
  Pb::ChatRequest fromB;
  fromB.set_chatcontent("hello");
  fromB.set_chattype(kWorld);
  ASSERT_TRUE(b->Send(Script::kChat, fromB));
  ASSERT_TRUE(Pump([&] { return views_->Count(std::string(NDCChat::kRevChatMsgRequest.name)) == 2; }));
  EXPECT_EQ(store().world_chats.back()->chatUserInfo->userId, kB);
  // Two lines are filed in the channel, yet the counter is 1: B's line counts as new, A's own echo
  // does not.
  EXPECT_EQ(store().SaveDynamicNums[static_cast<int32_t>(kWorld)], 1);
}

TEST_F(ChatControllerTest, TeamAndFamilyLinesReachOnlyTheirMembers) {
  ASSERT_NO_FATAL_FAILURE(EnterGame());
  fixtures::ChatScript::Role a{kA, "Ash"};
  a.team = 1;
  a.family = 7;
  // Seats A again on its connection, now with a team and a family. B shares just the team and C
  // just the family, so a line sent to the wrong group would be noticed.
  chat_->Seat(connection_, a);
  fixtures::ChatScript::Role bea{kB, "Bea"}, cid{kC, "Cid"};
  bea.team = 1;
  cid.family = 7;
  auto b = Peer(bea);
  auto c = Peer(cid);
  // Channel 5 is heard by the team and 3 by the family: A gets both echoes, B and C one line each.
  for (const int64_t channel : {int64_t{5}, int64_t{3}}) {
    Pb::ChatRequest request;
    request.set_chatcontent("to mine");
    request.set_chattype(channel);
    chat()->SendChatMsgRequest(request);
  }
  ASSERT_TRUE(Pump([&] { return views_->Count(std::string(NDCChat::kRevChatMsgRequest.name)) == 2; }));
  EXPECT_EQ(LineTexts(store().team_chats), std::vector<std::string>{"to mine"});
  EXPECT_EQ(LineTexts(store().guild_chats), std::vector<std::string>{"to mine"});
  ASSERT_TRUE(Pump([&] {
    return b->ReceivedAs<Pb::ChatResponse>(Script::kChat).size() == 1 &&
           c->ReceivedAs<Pb::ChatResponse>(Script::kChat).size() == 1;
  }));
  // The wait above ends as soon as both have one line; settling lets a line sent to the wrong
  // player arrive before the counts are checked again.
  Settle();
  ASSERT_EQ(b->ReceivedAs<Pb::ChatResponse>(Script::kChat).size(), 1u);
  EXPECT_EQ(b->ReceivedAs<Pb::ChatResponse>(Script::kChat)[0].chattype(), 5);
  ASSERT_EQ(c->ReceivedAs<Pb::ChatResponse>(Script::kChat).size(), 1u);
  EXPECT_EQ(c->ReceivedAs<Pb::ChatResponse>(Script::kChat)[0].chattype(), 3);
  // Each echo took the next snapshot id.
  EXPECT_EQ(chat_->nextSnapshot(), Script::kFirstSnapshot + 2);
}

TEST_F(ChatControllerTest, PrivateLinesCountForTheReceiverAndSeeingClearsTheCounts) {
  ASSERT_NO_FATAL_FAILURE(EnterGame());
  auto b = Peer({kB, "Bea"});
  Pb::ChatRequest toB;
  toB.set_chatcontent("hi B");
  toB.set_chattype(kPrivate);
  // In a private request senderid holds the partner's id, not the writer's: kB here, and kA when B
  // writes back below.
  toB.set_senderid(kB);
  chat()->SendChatMsgRequest(toB);
  ASSERT_TRUE(Pump([&] { return views_->Count(std::string(NDCChat::kRevChatMsgRequest.name)) == 1; }));
  // A's echo files under the recipient and is not unread.
  ASSERT_EQ(store().FriendChatMSG.count(kB), 1u);
  EXPECT_EQ(store().FriendChatMSG.at(kB).MsgList.size(), 1u);
  EXPECT_EQ(store().GetThisFriendMessageCount(kB), 0);
  // The event is raised for A's own echo as well, although the count for kB stays 0.
  EXPECT_EQ(unreadEvents_, 1);
  ASSERT_TRUE(Pump([&] { return b->ReceivedAs<Pb::ChatResponse>(Script::kChat).size() == 1; }));
  EXPECT_EQ(b->ReceivedAs<Pb::ChatResponse>(Script::kChat)[0].recieveid(), kB);

  // B answers: one more unread with event 138.
  Pb::ChatRequest toA;
  toA.set_chatcontent("hi A");
  toA.set_chattype(kPrivate);
  toA.set_senderid(kA);
  ASSERT_TRUE(b->Send(Script::kChat, toA));
  ASSERT_TRUE(Pump([&] { return views_->Count(std::string(NDCChat::kRevChatMsgRequest.name)) == 2; }));
  EXPECT_EQ(store().FriendChatMSG.at(kB).NewUnreadMsgCount, 1);
  EXPECT_EQ(unreadEvents_, 2);

  // Offline messages waited for A too; opening the conversation
  // acknowledges them once and clears both counts.
  store().FriendChatMSG.at(kB).NewOfflineMsgCount = 2;
  // One unread and two offline messages are waiting. The first call acknowledges and clears them;
  // the second finds both counts at 0 and must send no packet.
  chat()->SeeConversation(kB);
  chat()->SeeConversation(kB);
  ASSERT_TRUE(Pump([&] { return chat_->HadSaws().size() == 1; }));
  Settle();
  ASSERT_EQ(chat_->HadSaws().size(), 1u);
  EXPECT_EQ(chat_->HadSaws()[0].frienduserid(), kB);
  EXPECT_EQ(store().GetThisFriendMessageCount(kB), 0);
  // The events go from 2 to 4 over the two calls, although a single acknowledgement was sent.
  EXPECT_EQ(unreadEvents_, 4);
}

TEST_F(ChatControllerTest, APrivateLineToAnOfflinePlayerShowsTheOfflineTipForFiveSeconds) {
  ASSERT_NO_FATAL_FAILURE(EnterGame());
  auto b = Peer({kB, "Bea", /*online=*/false});
  Pb::ChatRequest toB;
  toB.set_chatcontent("are you there");
  toB.set_chattype(kPrivate);
  toB.set_senderid(kB);
  chat()->SendChatMsgRequest(toB);
  ASSERT_TRUE(Pump([&] { return !Tips().empty(); }));
  EXPECT_EQ(Tips(), std::vector<std::string>{"offline"});
  // 135 frames for 4.5 s means 30 frames a second. The 45 frames after that end at 6 s, past the
  // five-second limit.
  StepFrames(135);  // 4.5 s
  EXPECT_EQ(Tips().size(), 1u);
  StepFrames(45);
  EXPECT_TRUE(Tips().empty());
}

TEST_F(ChatControllerTest, ActivityNoticesKeepTheLastEightApartFromTheChatLists) {
  ASSERT_NO_FATAL_FAILURE(EnterGame());
  // The notices are pushed in one run without waiting in between; the snapshot id and the text are
  // both i, so the list below shows directly which ones stayed.
  for (int64_t i = 1; i <= 10; ++i)
    ASSERT_TRUE(chat_->Push(connection_, Script::kChat, From(i, 9, 0, std::to_string(i))));
  ASSERT_TRUE(Pump([&] { return views_->Count(std::string(NDCChat::kRevChatMsgRequest.name)) == 10; }));
  EXPECT_EQ(lumbroxEvents_, 10);
  // Ten notices came and eight are kept, so the oldest two, "1" and "2", have gone. The event
  // count above still includes them.
  EXPECT_EQ(LineTexts(store().LumbroxChatMSG), (std::vector<std::string>{"3", "4", "5", "6", "7", "8", "9", "10"}));
  EXPECT_TRUE(store().comprehensive_chats.empty());
  EXPECT_TRUE(store().AllChatMessages.empty());
}

TEST_F(ChatControllerTest, TheLoginHistoryFilesByTemplateOnceAndLeavesTheSystemListEmpty) {
  // The pushes are handed to the script before EnterGame, because it sends them as part of the
  // login. nullopt leaves the private data out.
  chat_->SetLoginPushes(Script::LoginHistory(kOnlySystemTemplate, kSystemAndWorldTemplate, kMissingTemplate),
                        std::nullopt);
  ASSERT_NO_FATAL_FAILURE(EnterGame());
  ASSERT_TRUE(Pump([&] { return views_->Count(std::string(NDCChat::kRecChatHistoryData.name)) == 1; }));
  // Channel 9's twelve notices, newest (12) first on the wire: the slice's
  // first eight stay, its first entry last; no event.
  EXPECT_EQ(LineTexts(store().LumbroxChatMSG),
            (std::vector<std::string>{"notice 5", "notice 6", "notice 7", "notice 8", "notice 9", "notice 10",
                                      "notice 11", "notice 12"}));
  // A notice arriving live raises this event, as the ten in the test above do; filing from the
  // history stays silent.
  EXPECT_EQ(lumbroxEvents_, 0);
  // The template listing 7 alone is skipped; 7 and 4 files under 4 only; a
  // line without a row files by its channel.
  EXPECT_EQ(LineTexts(store().world_chats), (std::vector<std::string>{"templated", "no row", "plain world"}));
  EXPECT_TRUE(store().system_chats.empty());
  EXPECT_FALSE(store().IsHaveChatMess(8001));
  // The combined list comes out in ascending time, whichever channel a line was filed under.
  std::vector<int64_t> times;
  for (const auto& line : store().comprehensive_chats) times.push_back(line->msgtime);
  EXPECT_EQ(times, (std::vector<int64_t>{150, 200, 300, 400}));

  // A second history changes nothing and calls no view.
  const auto before = LineTexts(store().comprehensive_chats);
  Pb::ChatHistoryData other;
  *Script::Slice(other, 4).add_chatresponses() = From(8500, 4, 31, "late");
  // The line carries its own id and text, so a history that was applied a second time would show
  // up in the list.
  Deliver(Script::kHistory, other);
  EXPECT_EQ(views_->Count(std::string(NDCChat::kRecChatHistoryData.name)), 1);
  EXPECT_EQ(LineTexts(store().comprehensive_chats), before);
}

// The channels are replayed in the order the history lists them: lines of
// the same time keep that order in the combined list.
TEST_F(ChatControllerTest, TheHistoryReplaysItsChannelsInTheOrderListed) {
  // The channels are listed as 6, 4, 3 and the lines share the time 500. Replaying by channel
  // number would give the reverse order, and sorting by time cannot decide between them.
  Pb::ChatHistoryData history;
  *Script::Slice(history, 6).add_chatresponses() = From(8601, 6, 31, "ordinary", 500);
  *Script::Slice(history, 4).add_chatresponses() = From(8602, 4, 31, "world", 500);
  *Script::Slice(history, 3).add_chatresponses() = From(8603, 3, 31, "family", 500);
  chat_->SetLoginPushes(history, std::nullopt);
  ASSERT_NO_FATAL_FAILURE(EnterGame());
  ASSERT_TRUE(Pump([&] { return views_->Count(std::string(NDCChat::kRecChatHistoryData.name)) == 1; }));
  EXPECT_EQ(LineTexts(store().comprehensive_chats), (std::vector<std::string>{"ordinary", "world", "family"}));
}

// Builds a packet with one conversation, kB's. The lines come by value so they can be moved into
// the slice. The offline count is set on its own and need not match their number.
Pb::ChatPrivateData PrivateData(int32_t offline, std::vector<Pb::ChatResponse> lines) {
  Pb::ChatPrivateData data;
  auto& slice = Script::Conversation(data, ChatFixture::kB);
  slice.set_offlinecount(offline);
  for (auto& line : lines) *slice.add_chatresponses() = std::move(line);
  return data;
}

class ChatLoginOrderTest : public ChatFixture, public ::testing::WithParamInterface<bool> {};

// Applying the history empties the private conversations: private data that
// came before it is lost, private data after it stays.
TEST_P(ChatLoginOrderTest, OnlyPrivateDataAfterTheHistoryStays) {
  // True sends the private data ahead of the history, false behind it.
  const bool privateFirst = GetParam();
  {
    chat_->SetLoginPushes(Script::LoginHistory(kOnlySystemTemplate, kSystemAndWorldTemplate, kMissingTemplate),
                          PrivateData(3, {From(50, kPrivate, kB, "old 1"), From(51, kPrivate, kB, "old 2")}),
                          privateFirst);
    ASSERT_NO_FATAL_FAILURE(EnterGame());
    // The view call stands for the history and the unread event for the private data. Both are
    // awaited, whichever comes first; checking after just one could look at the store before the
    // other packet was applied.
    ASSERT_TRUE(
        Pump([&] { return views_->Count(std::string(NDCChat::kRecChatHistoryData.name)) == 1 && unreadEvents_ == 1; }));
    if (privateFirst) {
      EXPECT_EQ(store().FriendChatMSG.count(kB), 0u);
      EXPECT_TRUE(store().StrangerChatMSG.empty());
      return;
    }
    ASSERT_EQ(store().FriendChatMSG.count(kB), 1u);
    EXPECT_EQ(store().FriendChatMSG.at(kB).MsgList.size(), 2u);
    // 3 is the count sent with the slice, not the number of lines in it, which is 2.
    EXPECT_EQ(store().FriendChatMSG.at(kB).NewOfflineMsgCount, 3);
    EXPECT_EQ(store().FriendChatMSG.at(kB).NewUnreadMsgCount, 0);
    // A knows kB from no other relation, so receiving the conversation also puts kB among the
    // strangers.
    EXPECT_EQ(me().m_FriendsData->strangers.count(kB), 1u);
  }
}

// Gives the two runs readable names in place of the indexes 0 and 1.
INSTANTIATE_TEST_SUITE_P(Orders, ChatLoginOrderTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "PrivateFirst" : "HistoryFirst"; });

TEST_F(ChatControllerTest, PrivateDataReplacesAConversationsLinesAndKeepsItsLiveCount) {
  ASSERT_NO_FATAL_FAILURE(EnterGame());
  // A line arriving live makes the unread count 1, which the private data below has to leave
  // alone.
  Deliver(Script::kChat, From(60, kPrivate, kB, "live"));
  ASSERT_EQ(store().FriendChatMSG.at(kB).NewUnreadMsgCount, 1);
  Deliver(Script::kPrivateData, PrivateData(2, {From(61, kPrivate, kB, "kept 1"), From(62, kPrivate, kB, "kept 2")}));
  const auto& conversation = store().FriendChatMSG.at(kB);
  ASSERT_EQ(conversation.MsgList.size(), 2u);
  // "kept 1" at index 0 shows that the live line was replaced in the list, while its unread count
  // of 1 outlives it.
  EXPECT_EQ(conversation.MsgList[0]->chatResponse.chatcontent(), "kept 1");
  EXPECT_EQ(conversation.NewOfflineMsgCount, 2);
  EXPECT_EQ(conversation.NewUnreadMsgCount, 1);
  // One event comes from the live line and one from the private data.
  EXPECT_EQ(unreadEvents_, 2);
  EXPECT_EQ(views_->Count(std::string(NDCChat::kRevChatMsgRequest.name)), 1);  // 20411 tells no view
}

// The unread counts the red points read: offline counts that add up beyond
// the range (with each other and with a live line) count as the largest; an
// offline count is taken as the server sent it.
TEST_F(ChatControllerTest, UnreadCountsBeyondTheRangeAreTheLargestAndAnOfflineCountIsTakenAsSent) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  ASSERT_NO_FATAL_FAILURE(EnterGame());
  // kB starts with the largest int32 value as its offline count. The live line delivered later
  // adds one unread, and the sum must stay at kMax instead of wrapping to a negative number.
  Pb::ChatPrivateData data = PrivateData(kMax, {From(63, kPrivate, kB, "b")});
  // kC brings a second kMax for the total, and partner 45 a negative count that is kept as it is.
  const std::pair<int64_t, int32_t> others[] = {{kC, kMax}, {45, -5}};
  for (const auto& [partner, offline] : others) {
    auto& slice = Script::Conversation(data, partner);
    slice.set_offlinecount(offline);
    *slice.add_chatresponses() = From(64 + partner, kPrivate, partner, "other");
  }
  Deliver(Script::kPrivateData, data);
  Deliver(Script::kChat, From(65, kPrivate, kB, "live"));
  EXPECT_EQ(store().GetThisFriendMessageCount(kB), kMax);
  EXPECT_EQ(store().GetThisFriendMessageCount(kC), kMax);
  EXPECT_EQ(store().GetThisFriendMessageCount(45), -5);
  // The limit applies while adding: kMax and kMax stay at kMax, then -5 gives kMax - 5. A wide sum
  // cut down once at the end would give kMax.
  EXPECT_EQ(store().GetAllNotReadMSGCount(), kMax - 5);
}

TEST_F(ChatControllerTest, NoticesUnderReviewReachNothingAndBlacklistedSendersOnlyTheViews) {
  ASSERT_NO_FATAL_FAILURE(EnterGame());
  SDKInterface::SetBanShuReview(true);
  Deliver(Script::kChat, From(70, 20000, 31, "notice under review"));
  EXPECT_EQ(views_->Count(std::string(NDCChat::kRevChatMsgRequest.name)), 0);
  EXPECT_FALSE(store().IsHaveChatMess(70));
  SDKInterface::SetBanShuReview(false);
  Deliver(Script::kChat, From(71, 20000, 31, "notice"));
  EXPECT_EQ(views_->Count(std::string(NDCChat::kRevChatMsgRequest.name)), 1);
  EXPECT_TRUE(store().IsHaveChatMess(71));

  // The sender's id as the key is what this entry is for; the Friend itself is left as
  // constructed.
  me().m_FriendsData->blackList[kC] = std::make_shared<Model::Friend>();
  ExpectError("世界消息黑名单的return掉");
  for (int64_t id = 72; id < 75; ++id) Deliver(Script::kChat, From(id, kWorld, kC, "from the blacklist"));
  Deliver(Script::kChat, From(75, kPrivate, kC, "private from the blacklist"));
  EXPECT_EQ(views_->Count(std::string(NDCChat::kRevChatMsgRequest.name)), 5);
  for (int64_t id = 72; id <= 75; ++id) EXPECT_FALSE(store().IsHaveChatMess(id)) << id;
  EXPECT_EQ(store().FriendChatMSG.count(kC), 0u);
  // Every dropped line is logged, however often the sender writes.
  EXPECT_EQ(log().Count("世界消息黑名单的return掉"), 4u);
}

TEST_F(ChatControllerTest, DetailsAreAskedOnceEvenAfterAnErrorAndOpenOnlyWhatTheListHolds) {
  ASSERT_NO_FATAL_FAILURE(EnterGame());
  std::vector<Pb::ChatFullAttach> opened;
  // Replaces the window opener with a recorder, so what a tap opens can be checked without a
  // window.
  Model::ChatMessageManager::openHrefWindow = [&](const Pb::ChatFullAttach& full, const auto&) {
    opened.push_back(full);
  };
  // The line gets two attachments, so a tap can name index 0 or 1.
  Pb::ChatResponse line = From(80, kWorld, kB, "{0} {1}");
  *line.add_chatattaches() = NDCChat::PackAttach(Equipment(), static_cast<int32_t>(Kind::ATTACH_ITEM));
  *line.add_chatattaches() = NDCChat::PackAttach(Equipment(), static_cast<int32_t>(Kind::ATTACH_ITEM));
  Deliver(Script::kChat, line);

  // Two taps before the answer: one request. The server fails it.
  chat_->SetDetailAnswer(Script::DetailAnswer::Error, 500);
  store().OpenAttachWin(80, 0);
  store().OpenAttachWin(80, 0);
  // The tip is the sign that the failed answer has come back, so both taps have run their course
  // when the requests are counted.
  ASSERT_TRUE(Pump([&] { return !Tips().empty(); }));
  EXPECT_EQ(chat_->DetailRequests().size(), 1u);
  EXPECT_EQ(Tips(), std::vector<std::string>{"500"});
  EXPECT_TRUE(opened.empty());

  // The error changes nothing: the message counts as asked, and another
  // tap sends no second request.
  store().OpenAttachWin(80, 1);
  // Ten frames give a second request time to go out; the count has to stay 1.
  StepFrames(10);
  EXPECT_EQ(chat_->DetailRequests().size(), 1u);

  // Another message is asked for; the answer opens the tapped attachment.
  Pb::Item claw;
  claw.set_configid(kEquipment);
  Pb::ChatFullAttach full;
  full.set_type(1);
  // The full attachment carries the item in serialized form, and the opened one is compared by
  // these bytes.
  full.set_extradata(claw.SerializeAsString());
  Pb::ChatResponse other = From(82, kWorld, kB, "{0} {1}");
  *other.mutable_chatattaches() = line.chatattaches();
  Deliver(Script::kChat, other);
  chat_->SetFullAttaches(82, {full, full});
  chat_->SetDetailAnswer(Script::DetailAnswer::Stored);
  // Message 82 has not been asked for yet, so this tap sends its own request, the second in total;
  // the failure for 80 holds for 80 alone.
  store().OpenAttachWin(82, 1);
  ASSERT_TRUE(Pump([&] { return views_->Count(std::string(NDCChat::kRevChatGetDetailInfo.name)) == 1; }));
  EXPECT_EQ(chat_->DetailRequests().size(), 2u);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].extradata(), full.extradata());

  // A full list shorter than the tapped index opens nothing.
  Pb::ChatResponse short_ = From(81, kWorld, kB, "{0} {1}");
  *short_.mutable_chatattaches() = line.chatattaches();
  Deliver(Script::kChat, short_);
  // The answer has one entry and index 1 is tapped, which lies past its end. No window opens, but
  // the views are told of the answer all the same.
  chat_->SetFullAttaches(81, {full});
  store().OpenAttachWin(81, 1);
  ASSERT_TRUE(Pump([&] { return views_->Count(std::string(NDCChat::kRevChatGetDetailInfo.name)) == 2; }));
  EXPECT_EQ(opened.size(), 1u);

  // An answer for a message no longer stored changes nothing, but is told.
  Pb::ChatGetDetailInfoResp stray;
  // No line with id 999 was delivered, and the answer is pushed without a request.
  stray.set_snapshotid(999);
  *stray.add_chatfullattaches() = full;
  Deliver(Script::kDetail, stray);
  EXPECT_FALSE(store().IsHaveChatMess(999));
  EXPECT_EQ(opened.size(), 1u);
  // Three answers have been told to the views: those for 82, 81 and 999. The failed one for 80 was
  // not.
  EXPECT_EQ(views_->Count(std::string(NDCChat::kRevChatGetDetailInfo.name)), 3);
}

TEST_F(ChatControllerTest, AnErrorCodeOnAnyHandlerIsATipForThreeSecondsAndChangesNothing) {
  ASSERT_NO_FATAL_FAILURE(EnterGame());
  Pb::ChatResponseIsOnline offline;
  Pb::ChatHistoryData history = Script::LoginHistory(kOnlySystemTemplate, kSystemAndWorldTemplate, kMissingTemplate);
  Pb::ChatGetDetailInfoResp detail;
  detail.set_snapshotid(5);
  // A null message marks the packets whose bodies are built below; the loop picks them by id.
  const struct {
    uint32_t id;
    const google::protobuf::Message* message;
  } cases[] = {
      {Script::kChat, nullptr},
      {Script::kNotOnline, &offline},
      {Script::kDetail, &detail},
      {Script::kHistory, &history},
      {Script::kPrivateData, nullptr},
  };
  const Pb::ChatResponse line = From(90, kWorld, kB, "line");
  const Pb::ChatPrivateData privateData = PrivateData(4, {From(91, kPrivate, kB, "p")});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    // The cast gives both branches the common base type; a ChatResponse and a ChatPrivateData
    // would not combine in one conditional.
    const google::protobuf::Message& message =
        c.message ? *c.message
                  : (c.id == Script::kChat ? static_cast<const google::protobuf::Message&>(line) : privateData);
    // The error code includes the packet id, so the text of the tip proves which answer raised it.
    Deliver(c.id, message, 300100 + c.id);
    EXPECT_EQ(Tips(), std::vector<std::string>{std::to_string(300100 + c.id)});
    // At 30 frames a second, 75 frames are 2.5 s and the next 30 reach 3.5 s, so the tip must go
    // in between. It also has to be gone before the next case starts.
    StepFrames(75);  // 2.5 s
    EXPECT_EQ(Tips().size(), 1u);
    StepFrames(30);
    EXPECT_TRUE(Tips().empty());
  }
  // A handler that applied its body despite the code would show in these checks: in a message
  // list, in the stored history, in a view call or in the unread events.
  EXPECT_TRUE(store().AllChatMessages.empty());
  EXPECT_TRUE(store().FriendChatMSG.empty());
  EXPECT_TRUE(store().LumbroxChatMSG.empty());
  EXPECT_FALSE(store().chatHistoryData.has_value());
  EXPECT_TRUE(views_->calls.empty());
  EXPECT_EQ(unreadEvents_, 0);
}

TEST_F(ChatControllerTest, EveryPrivateSenderInNoRelationStaysAStranger) {
  ASSERT_NO_FATAL_FAILURE(EnterGame());
  // The senders are 1001 to 1150 and the snapshot ids 101 to 250, so no line repeats an id or a
  // partner.
  for (int64_t i = 1; i <= 150; ++i)
    ASSERT_TRUE(chat_->Push(connection_, Script::kChat, From(100 + i, kPrivate, 1000 + i, "hi", i)));
  ASSERT_TRUE(Pump([&] { return views_->Count(std::string(NDCChat::kRevChatMsgRequest.name)) == 150; }));
  const auto& strangers = me().m_FriendsData->strangers;
  EXPECT_EQ(strangers.size(), 150u);
  // The first sender is looked up by id because a limit that pushed out the oldest entries would
  // lose this one first.
  EXPECT_EQ(strangers.count(1001), 1u);
  EXPECT_EQ(store().FriendChatMSG.count(1001), 1u);
  EXPECT_EQ(store().FriendChatMSG.count(1150), 1u);
  EXPECT_EQ(store().FriendChatMSG.size(), 150u);
}

TEST_F(ChatControllerTest, AViewThatEmptiesTheStoreLeavesTheLineWholeForTheViewsBehindIt) {
  ASSERT_NO_FATAL_FAILURE(EnterGame());
  engine::SceneObject* emptier = engine::SceneObject::Create("StoreEmptier");
  emptier->AddComponent<StoreEmptier>();
  engine::SceneObject* behind = engine::SceneObject::Create("Behind");
  ChatViews* late = behind->AddComponent<ChatViews>();
  // The order of registration matters: the emptier goes in ahead of the second recorder, so the
  // store is already empty when that one is told.
  chat()->AddView(NDCChat::kRevChatMsgRequest, emptier);
  chat()->AddView(NDCChat::kRevChatMsgRequest, behind);

  Pb::ChatResponse line = From(80, kWorld, kB, "still {0}");
  *line.add_chatattaches() = NDCChat::PackAttach(Equipment(), static_cast<int32_t>(Kind::ATTACH_ITEM));
  Deliver(Script::kChat, line);
  EXPECT_FALSE(store().IsHaveChatMess(80));
  EXPECT_TRUE(store().world_chats.empty());
  // views_ is the fixture's own recorder, and late the one registered after the emptier; both must
  // have received the same line.
  for (const ChatViews* view : {views_, late}) {
    const std::any* told = view->Last(std::string(NDCChat::kRevChatMsgRequest.name));
    ASSERT_NE(told, nullptr);
    const auto* seen = std::any_cast<Pb::ChatResponse>(told);
    ASSERT_NE(seen, nullptr);
    // Comparing serialized bytes covers the whole message, the raw {0} and the attachment
    // included, so a partly cleared line would not pass.
    EXPECT_EQ(seen->SerializeAsString(), line.SerializeAsString());
  }
}

TEST_F(ChatControllerTest, ChatBodiesStayOutOfTheLogAtTheDefaultLevel) {
  // The marker goes into the offline, world, blacklisted, private and notice texts, so one search
  // of the log covers these paths.
  const std::string canary = "CANARY-c4a7";
  // The line that pads itself is refused; the refusal is logged, its text is not.
  ExpectError("Input string was not in a correct format");
  ExpectError("世界消息黑名单的return掉");
  chat_->SetLoginPushes(std::nullopt, PrivateData(1, {From(40, kPrivate, kB, canary + " offline")}));
  ASSERT_NO_FATAL_FAILURE(EnterGame());
  auto b = Peer({kB, "Bea"});
  me().m_FriendsData->blackList[kC] = std::make_shared<Model::Friend>();
  Pb::ChatRequest request;
  // The number after the comma asks for padding to 999999 characters, and {9} names an attachment
  // that is not there, as the request carries one at index 0.
  request.set_chatcontent(canary + " {0,999999} {9}");
  request.set_chattype(kWorld);
  NDCChat::PackAttachTo(request, Equipment(), static_cast<int32_t>(Kind::ATTACH_ITEM));
  chat()->SendChatMsgRequest(request);
  Deliver(Script::kChat, From(41, kWorld, kC, canary + " blacklisted"));
  Deliver(Script::kChat, From(42, kPrivate, kB, canary + " private"));
  // The opening brace without a partner is another malformed text, here on a notice that has no
  // attachments.
  Deliver(Script::kChat, From(43, 20000, kB, canary + " notice {"));
  // The four view calls are the echo of A's line, the blacklisted line, the private line and the
  // notice; the offline private data makes none.
  ASSERT_TRUE(Pump([&] { return views_->Count(std::string(NDCChat::kRevChatMsgRequest.name)) == 4; }));
  // An empty log would let the search below pass without proving anything.
  EXPECT_GT(log().Lines().size(), 0u);
  // Reports the log line that holds the marker, so a failure shows where the text got out.
  for (const auto& line : log().Matching(canary)) ADD_FAILURE() << line.text;
}

}  // namespace
}  // namespace chattest
