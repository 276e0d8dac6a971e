// The mailbox on the wire: sequences of receive, read, take, delete,
// delete-read, collect-all and expire against the fake server's mailbox;
// partial collect-all; the box after a re-login; and the error code of
// every game registration of the mail and friend controllers.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "SocialFixture.h"
#include "model/Mail.h"
#include "net/NDCType.h"
#include "net/NetDataControllerManager.h"
#include "protocol/common/NDCAccount.h"
#include "protocol/common/account.pb.h"
#include "protocol/ids/CommonIds.h"
#include "protocol/ids/SocialIds.h"
#include "protocol/social/NDCInvite.h"
#include "protocol/social/friend.pb.h"
#include "protocol/social/mail.pb.h"
#include "ui/localization/Localization.h"
#include "ui/windows/WindowManager.h"

namespace socialtest {
namespace {

namespace M = PbID::Message;
using fixtures::SocialScript;

class MailFlowTest : public SocialFixture {
 protected:
  NDCMail& mail() { return *NDCMail::Instance(); }
  // Follows the iteration order of the box, and the tests compare the result with ascending lists,
  // so a container without that order would break them.
  std::vector<int32_t> BoxIds() {
    std::vector<int32_t> ids;
    for (const auto& [id, entry] : box().mails) ids.push_back(id);
    return ids;
  }
  // Mails 1 to 4 in the box at login: 1 unread and bare, 2 unread with an
  // attachment, 3 read with an attachment, 4 read and bare.
  void FourMails() {
    // Call this before EnterGame: the mails are then in the box at login, and no receive notice
    // for them gets into the log.
    Pb::Mail read3 = SocialScript::PlainMail(3, "three", 1);
    read3.set_isread(true);
    Pb::Mail read4 = SocialScript::PlainMail(4, "four");
    read4.set_isread(true);
    // The braces hold copies of the mails, and m is a further copy for each round, which is why it
    // may be moved from.
    for (Pb::Mail m : {SocialScript::PlainMail(1, "one"), SocialScript::PlainMail(2, "two", 2), read3, read4})
      script_->Send(kA, std::move(m));
  }
};

TEST_F(MailFlowTest, EveryStepChangesTheBoxBeforeTheViewsAndTheViewsBeforeTheEvent) {
  FourMails();
  ASSERT_NO_FATAL_FAILURE(EnterGame());
  ASSERT_EQ(BoxIds(), (std::vector<int32_t>{1, 2, 3, 4}));
  ASSERT_EQ(Unread(), 2);
  // Each expected log line pairs a name with the number of unread mails at that moment: 2 at
  // login, 3 once mail 5 is in. A view line that already shows the new number proves that the box
  // changed first. The steps build on one another, so their order matters: mail 1 must be read
  // before delete-read can pick it, and mail 2 taken before collect-all leaves it out.
  const struct {
    const char* step;
    std::function<void()> act;
    std::vector<LogLine> log;
    std::vector<int32_t> box;
  } steps[] = {
      {"receive",
       [&] { script_->Send(kA, SocialScript::GiftMail(5, kTemplate)); },
       {{std::string(NDCMail::kRecMailReceived.name), 3}, {"136", 3}},
       {1, 2, 3, 4, 5}},
      {"read",
       [&] {
         // Mail 1 was unread, so the count goes from 3 to 2 while the box keeps all five mails.
         Pb::Mail_Read r;
         r.set_id(1);
         mail().SendMailRead(r);
       },
       {{std::string(NDCMail::kRecMailRead.name), 2}, {"136", 2}},
       {1, 2, 3, 4, 5}},
      {"take: no event",
       [&] {
         // Taking the attachment does not mark mail 2 as read, so the count stays at 2; mails 2
         // and 5 are the unread ones.
         Pb::Mail_TakeAttach t;
         t.set_id(2);
         mail().SendMailTakeAttach(t);
       },
       {{std::string(NDCMail::kRecMailTakeAttach.name), 2}},
       {1, 2, 3, 4, 5}},
      {"delete",
       [&] {
         // Mail 4 was already read, so the box loses it and the count does not move.
         Pb::Mail_Delete d;
         d.set_id(4);
         mail().SendMailDelete(d);
       },
       {{std::string(NDCMail::kRecMailDelete.name), 2}, {"136", 2}},
       {1, 2, 3, 5}},
      {"delete-read: read with nothing left to take",
       [&] {
         Pb::Mail_DeleteMultiple d;
         // The ids are worked out when the step runs, not when the table is built. By then 1 is
         // read and bare, 2 is taken but unread, 3 is read but still has its attachment and 5 is
         // unread, so just 1 is picked.
         for (int32_t id : box().GetReadedAndTakeMails()) d.add_ids(id);
         mail().Mail_DeleteMultiple(d);
       },
       {{std::string(NDCMail::kRecMailDeleteMultiple.name), 2}, {"136", 2}},
       {2, 3, 5}},
      {"collect-all: every mail not taken, read too",
       [&] {
         Pb::Mail_TakeAttachMultiple t;
         // This picks 3 and 5: mails 1 and 4 are gone and 2 was taken earlier. The answer also
         // marks 5 as read, so the count drops from 2 to 1, with mail 2 left unread.
         for (int32_t id : box().GetAllNotTakeMails()) t.add_ids(id);
         mail().Mail_TakeAttachMultiple(t);
       },
       {{std::string(NDCMail::kRecMailTakeAttachMultiple.name), 1}, {"136", 1}},
       {2, 3, 5}},
      {"expire: the box stays and no event",
       [&] { script_->Expire(kA, {2}); },
       {{std::string(NDCMail::kRecMailExpired.name), 1}},
       {2, 3, 5}},
  };
  for (const auto& s : steps) {
    const size_t from = log_.size();
    s.act();
    // The wait ends at the expected number of lines or more. Fence follows, and the exact
    // comparison then also fails on a line too many.
    ASSERT_TRUE(Pump([&] { return log_.size() >= from + s.log.size(); })) << s.step;
    ASSERT_NO_FATAL_FAILURE(Fence()) << s.step;
    EXPECT_EQ(LogFrom(from), s.log) << s.step;
    EXPECT_EQ(BoxIds(), s.box) << s.step;
  }
  EXPECT_TRUE(box().mails.at(5)->isTaken);
  EXPECT_TRUE(box().mails.at(3)->isTaken);
  // The collect-all asked for the unread, not-yet-taken mails as well.
  EXPECT_EQ(script_->MultipleRequests(PbID::ToUInt(M::MailTakeAttachMultiple)),
            (std::vector<std::vector<int32_t>>{{3, 5}}));
  EXPECT_EQ(script_->MultipleRequests(PbID::ToUInt(M::MailDeleteMultiple)), (std::vector<std::vector<int32_t>>{{1}}));
}

// The collect-all answer marks taken and read the mails it names, in any
// order and with ids the box does not hold among them.
TEST_F(MailFlowTest, TheCollectAllAnswerMarksTheMailsItNamesInAnyOrder) {
  FourMails();
  ASSERT_NO_FATAL_FAILURE(EnterGame());
  Pb::Mail_TakeAttachMultiple_Response answer;
  for (int32_t id : {4, 99, 2, 3}) answer.add_ids(id);
  ASSERT_NO_FATAL_FAILURE(Deliver(M::MailTakeAttachMultiple, answer));
  for (int32_t id = 1; id <= 4; ++id) {
    SCOPED_TRACE(id);
    // Mail 1 is the one listed mail the answer does not name, so isTaken must be false for it and
    // true for 2, 3 and 4. Mail 4 has no attachment and must count as taken all the same.
    EXPECT_EQ(box().mails.at(id)->isTaken, id != 1);
    EXPECT_TRUE(id == 1 || box().mails.at(id)->isRead);
  }
  EXPECT_EQ(box().mails.count(99), 0u);
}

TEST_F(MailFlowTest, ANoticeForAMailAlreadyListedOverwritesItAndABodyWithoutAMailIsIgnored) {
  FourMails();
  ASSERT_NO_FATAL_FAILURE(EnterGame());
  Pb::Mail_Received_Notify again;
  *again.mutable_mail() = SocialScript::Summary(SocialScript::PlainMail(3, "three again"));
  ASSERT_NO_FATAL_FAILURE(Deliver(M::MailReceived, again));
  EXPECT_EQ(box().mails.at(3)->title, "three again");
  EXPECT_FALSE(box().mails.at(3)->isRead);  // the read flag is overwritten too

  const size_t from = log_.size();
  // Neither body has its mail set. Used anyway, it would read as a mail with id 0, so both must be
  // dropped before the box, the views and the event.
  ASSERT_NO_FATAL_FAILURE(Deliver(M::MailReceived, Pb::Mail_Received_Notify()));
  ASSERT_NO_FATAL_FAILURE(Deliver(M::MailRead, Pb::Mail_Read_Response()));
  EXPECT_TRUE(LogFrom(from).empty());
  EXPECT_EQ(box().mails.count(0), 0u);

  // A mail the box does not hold changes nothing, and the views and the event follow.
  Pb::Mail_Read_Response unknown;
  unknown.mutable_mail()->set_id(99);
  ASSERT_NO_FATAL_FAILURE(Deliver(M::MailRead, unknown));
  // The mark is still the one set before the two empty bodies, so this exact list also shows that
  // they added nothing. A mail that is set but unknown counts as a valid answer, unlike one that
  // is not set.
  EXPECT_EQ(Names(from), (std::vector<std::string>{std::string(NDCMail::kRecMailRead.name), "136"}));
  EXPECT_EQ(BoxIds(), (std::vector<int32_t>{1, 2, 3, 4}));
}

TEST_F(MailFlowTest, APartialCollectAllMarksExactlyTheMailsItNames) {
  for (int32_t id : {5, 6, 7}) script_->Send(kA, SocialScript::PlainMail(id, "gift", 1));
  // With mail 6 failing, the answer carries the code kBagFull and still names 5 and 7. The client
  // must therefore use the list in spite of the code, and show the code as a tip.
  script_->SetTakeFails(kA, {6});
  ASSERT_NO_FATAL_FAILURE(EnterGame());
  WindowManager::Instance()->CloseAllTips();
  const size_t from = log_.size();
  Pb::Mail_TakeAttachMultiple all;
  for (int32_t id : box().GetAllNotTakeMails()) all.add_ids(id);
  mail().Mail_TakeAttachMultiple(all);
  ASSERT_TRUE(Pump([&] { return log_.size() >= from + 2; }));
  EXPECT_EQ(Names(from), (std::vector<std::string>{std::string(NDCMail::kRecMailTakeAttachMultiple.name), "136"}));
  EXPECT_EQ(Tips(), (std::vector<std::string>{std::to_string(SocialScript::kBagFull)}));
  EXPECT_NEAR(TipLife(), NDCMail::kMultipleErrorSeconds, 0.3);
  for (int32_t id : {5, 7}) {
    EXPECT_TRUE(box().mails.at(id)->isTaken) << id;
    EXPECT_TRUE(box().mails.at(id)->isRead) << id;
  }
  EXPECT_FALSE(box().mails.at(6)->isTaken);
  EXPECT_FALSE(box().mails.at(6)->isRead);
  // Three mails were unread; 5 and 7 became read with the answer, which leaves mail 6.
  EXPECT_EQ(Unread(), 1);
}

TEST_F(MailFlowTest, AReloginBoxEqualsTheServersList) {
  FourMails();
  ASSERT_NO_FATAL_FAILURE(EnterGame());
  auto keptEntry = box().mails.at(1);
  // While the player is away, mail 2 expires, 4 is deleted and 6 arrives.
  chat_->Seat(connection_, {kA + 1000, "away"});
  // The connection is seated as role 1042 for the moment, so the client learns of these changes to
  // A's mails from the next login record and not from notices.
  script_->Expire(kA, {2, 4});
  script_->Send(kA, SocialScript::PlainMail(6, "six"));
  chat_->Seat(connection_, {kA, "Ash"});
  Pb::User user = fixtures::AccountScript::FullUser(kA, "Ash");
  *user.mutable_mails() = script_->Mails(kA);
  // The qualified name is needed because this fixture's own script_ hides the account script.
  AccountFixture::script_->SetUser(user);
  // The first entry has already raised entered_, so the second is recognised by the number going
  // above this value.
  const int before = entered_;
  Pb::EnterGame enter;
  enter.set_id(kA);
  NetDataControllerManager::Singleton().GetModel<NDCAccount>()->EnterGame(enter);
  ASSERT_TRUE(Pump([&] { return entered_ > before; }));
  // Of 1, 2, 3 and 4 the box loses 2 and 4 and gains 6. Mail 3 was read before, so 1 and 6 make up
  // the unread count of 2 below.
  EXPECT_EQ(BoxIds(), (std::vector<int32_t>{1, 3, 6}));
  EXPECT_EQ(box().mails.at(1), keptEntry);  // listed mails are updated in place
  EXPECT_EQ(Unread(), 2);
}

// A failed answer on every game registration: the code's tip for its time,
// and no model change and no view, except where the answer is still used.
TEST_F(MailFlowTest, ErrorCodesTipAndChangeNothing) {
  script_->MakeFriends(kA, kB);
  FourMails();
  ASSERT_NO_FATAL_FAILURE(EnterGame());
  // B is set online and the level is remembered, so that an offline notice or a level of 99
  // applied by mistake would show in the checks at the end.
  friends().friends.at(kB)->isOnline = true;
  const int32_t level = friends().friends.at(kB)->lv;
  constexpr uint32_t kCode = 77;
  const std::string code = std::to_string(kCode);

  // The bodies carry changes that would be visible if a handler used them despite the code: mail 9
  // would join the box, mail 1 would turn read or disappear, and C would turn up among the friends
  // or on the blacklist.
  Pb::Mail_Received_Notify received;
  *received.mutable_mail() = SocialScript::Summary(SocialScript::PlainMail(9, "nine"));
  Pb::Mail_Read_Response read;
  read.mutable_mail()->set_id(1);
  Pb::Mail_TakeAttach_Response take;
  take.set_id(2);
  Pb::Mail_Delete_Response del;
  del.set_id(1);
  Pb::Mail_Expired_Notify expired;
  expired.add_mailids(1);
  Pb::Mail_DeleteMultiple_Response deleteSome;
  deleteSome.add_ids(1);
  // Left without ids because this answer is used even when it carries a code, as the partial
  // collect-all shows; mails named here would be marked taken.
  Pb::Mail_TakeAttachMultiple_Response takeNone;
  Pb::Friend_ApplyReqAdded_Notify applied;
  applied.mutable_req()->set_senderid(kC);
  Pb::Friend_ApplyReqRemoved_Notify unapplied;
  Pb::Friend_BeAdded_Notify added;
  added.add_friends()->set_id(kC);
  Pb::Friend_BeRemoved_Notify removed;
  removed.add_ids(kB);
  Pb::Friend_AddBlackList_Response black;
  black.mutable_black()->set_id(kC);
  Pb::Friend_BlackListRemoved_Notify unblack;
  Pb::Friend_Online_Notify online;
  *online.mutable_data() = script_->Entry(kB);
  online.mutable_data()->set_lv(99);
  online.mutable_data()->set_isonline(true);
  online.set_isfriend(true);
  Pb::Friend_Offline_Notify offline;
  offline.set_id(kB);
  offline.set_isfriend(true);
  Pb::Friend_DataChanged_Notify changed;
  changed.mutable_data()->CopyFrom(online.data());
  changed.set_isfriend(true);
  Pb::Friend_FavorChanged_Notify favor;
  favor.set_friendid(kB);
  favor.set_favor(70);
  // With no field set it serialises to no bytes, so this one message can serve for several answers
  // where the code alone matters.
  Pb::Friend_Remove_Response ack;

  // body is a reference to the messages above, so they have to live as long as the table. The tip
  // is the bare code "77" except for recommendations and favour, which show a text of their own.
  const struct {
    PbID::MessageId id;
    const google::protobuf::Message& body;
    std::string tip;
    double seconds;
  } cases[] = {
      {M::MailReceived, received, code, 3},
      {M::MailRead, read, code, 3},
      {M::MailTakeAttach, take, code, 3},
      {M::MailDelete, del, code, 3},
      {M::MailExpired, expired, code, 3},
      {M::MailTakeAttachMultiple, takeNone, code, 5},
      {M::MailDeleteMultiple, deleteSome, code, 5},
      {M::FriendApplyAdd, ack, code, 3},
      {M::FriendApplyReqAdded, applied, code, 3},
      {M::FriendReplyAddApply, ack, code, 3},
      {M::FriendReplyAddApplyMul, ack, code, 3},
      {M::FriendApplyReqRemoved, unapplied, code, 3},
      {M::FriendBeAdded, added, code, 3},
      {M::FriendRemove, ack, code, 3},
      {M::FriendBeRemoved, removed, code, 3},
      {M::FriendAddBlackList, black, code, 3},
      {M::FriendRemoveBlackList, ack, code, 3},
      {M::FriendBlackListRemoved, unblack, code, 5},
      {M::FriendOnline, online, code, 3},
      {M::FriendOffline, offline, code, 3},
      {M::FriendDataChanged, changed, code, 3},
      {M::FriendGetRecommend, ack, Localization::StrFormat(NDCSocial::kRecommendFailedText), 5},
      {M::FriendFavorChanged, favor, Localization::StrFormat(NDCSocial::kFavorFailedText), 5},
  };
  for (const auto& c : cases) {
    const uint32_t id = PbID::ToUInt(c.id);
    // Closing the tips for each case lets the check below demand exactly one tip, and lets its
    // life be measured without an older one.
    WindowManager::Instance()->CloseAllTips();
    const size_t from = log_.size();
    ASSERT_NO_FATAL_FAILURE(Deliver(id, c.body, kCode)) << id;
    EXPECT_TRUE(LogFrom(from).empty()) << id;
    EXPECT_EQ(Tips(), (std::vector<std::string>{c.tip})) << id;
    EXPECT_NEAR(TipLife(), c.seconds, 0.3) << id;
  }
  // The model is checked once after all the cases, so a failure from here on does not tell which
  // message caused it.
  EXPECT_EQ(BoxIds(), (std::vector<int32_t>{1, 2, 3, 4}));
  EXPECT_EQ(Unread(), 2);
  EXPECT_FALSE(box().mails.at(2)->isTaken);
  ASSERT_EQ(friends().friends.size(), 1u);
  EXPECT_EQ(friends().friends.at(kB)->lv, level);
  EXPECT_TRUE(friends().friends.at(kB)->isOnline);
  EXPECT_EQ(friends().friends.at(kB)->favor, 0);
  EXPECT_TRUE(friends().blackList.empty());
  EXPECT_TRUE(friends().friendApplyReqs.empty());

  // The lookup by name passes a failed answer on, with no tip.
  WindowManager::Instance()->CloseAllTips();
  const size_t from = log_.size();
  ASSERT_NO_FATAL_FAILURE(Deliver(M::GetOtherUserInfoByName, Pb::GetOtherUserInfoByName_Response(), kCode));
  EXPECT_EQ(Names(from), (std::vector<std::string>{std::string(NDCSocial::kRecGetOtherUserInfoByName.name)}));
  EXPECT_TRUE(Tips().empty());
}

TEST_F(MailFlowTest, TheInviteControllerIsFoundByItsTypeAndHandlesNothing) {
  auto* invite = NetDataControllerManager::Singleton().GetModel(static_cast<int32_t>(NDCType::NDCInvite));
  // dynamic_cast gives null both for a missing controller and for one of another type, so this
  // single check covers the two.
  ASSERT_NE(dynamic_cast<NDCInvite*>(invite), nullptr);
  EXPECT_TRUE(NDCInvite::Instance()->commands.empty());
  EXPECT_NE(dynamic_cast<NDCMail*>(NetDataControllerManager::Singleton().GetModel(static_cast<int32_t>(NDCType::NDCMail))),
            nullptr);
}

}  // namespace
}  // namespace socialtest
