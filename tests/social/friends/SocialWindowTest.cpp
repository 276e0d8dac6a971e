// [social][WinSocial] The social window on the fake game server: the opening
// parameter and the right-panel rule, the friend order, jumps to a player's
// chat and the details answers, the private chat's send rules and seen
// notice, the friend notices, the mailbox's order, read panel and deletes,
// the red points' counts.
#include <gtest/gtest.h>

#include "SocialWindowFixture.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "model/ChatMessageManager.h"
#include "model/Friend.h"
#include "model/Mail.h"
#include "model/Task.h"
#include "model/Team.h"
#include "protocol/ids/CommonIds.h"
#include "protocol/ids/SocialIds.h"
#include "protocol/social/chat.pb.h"
#include "protocol/social/friend.pb.h"
#include "protocol/social/mail.pb.h"
#include "social/friends/FriendItem.h"
#include "social/friends/SocialTexts.h"
#include "social/friends/WinSocial.h"
#include "social/friends/WinSocialPanel.h"
#include "social/mail/EmailCells.h"
#include "social/mail/SocialMailbox.h"
#include "support/InertMarkup.h"
#include "tables/ConstantTables.h"
#include "protocol/social/chat_records.pb.h"
#include "protocol/social/team_records.pb.h"
#include "tables/MapTables.h"
#include "tables/TaskTables.h"
#include "ui/windows/WindowManager.h"

namespace socialwintest {
namespace {

using Page = WinSocial::Menue_Page;
constexpr const char* kRight = "bg/mid/right/";
constexpr const char* kSend = "bg/mid/right/chat/down/send";

class SocialWindowTest : public SocialWindowFixture {
 protected:
  void CloseSocial() {
    if (WinSocial* win = Social()) win->Close();
    ASSERT_TRUE(Pump([] { return Social() == nullptr; }));
  }
  // Which right panel shows: "chat", "mail", "tip:<text>" or "none".
  std::string RightSide() {
    if (ShownAt("bg/mid/right/chat")) return "chat";
    if (ShownAt("bg/mid/right/Email")) return "mail";
    if (ShownAt("bg/mid/right/Tip")) return "tip:" + TextAt("bg/mid/right/Tip/normal/bg/Text");
    return "none";
  }
  void TypeAndSend(const std::string& text) {
    Social()->inputField->SetTextWithoutNotify(text);
    ASSERT_TRUE(Tap(kSend));
    Settle();
  }
  size_t PrivateSends() const {
    size_t n = 0;
    for (const auto& request : chat_->Requests())
      if (request.chattype() == 1) ++n;
    return n;
  }
};

TEST_F(SocialWindowTest, TheParameterPicksThePageAndTheRightPanelFollowsTheModel) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  struct Case {
    std::any param;
    Page page;
    std::string right;
  };
  const Case cases[] = {
      {{}, Page::Friend, "tip:no friend"},
      {std::vector<std::any>{int32_t{1}, int32_t{0}}, Page::Email, "tip:no mail"},
      {std::vector<std::any>{int32_t{2}, int64_t{0}}, Page::Non, "none"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.page));
    WinSocial* win = Open(c.param);
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(win->current_page, c.page);
    EXPECT_EQ(RightSide(), c.right);
    // The friends page is built by its own first toggle only.
    EXPECT_EQ(win->IsFriendInit, c.page == Page::Friend);
    ASSERT_NO_FATAL_FAILURE(CloseSocial());
  }
}

TEST_F(SocialWindowTest, WithFriendsItOpensTheFirstFriendsChatOrTheAskedPartner) {
  script_->MakeFriends(kA, kB);
  script_->MakeFriends(kA, kC);
  ASSERT_NO_FATAL_FAILURE(Enter());
  WinSocial* win = Open();
  ASSERT_NE(win, nullptr);
  EXPECT_EQ(RightSide(), "chat");
  ASSERT_TRUE(win->ChattingFriend);
  const int64_t first = win->friendOrder.front()->Id();
  EXPECT_EQ(win->ChattingFriend->Id(), first);
  EXPECT_EQ(FriendItem::CurrentFriend.get(), win->ChattingFriend.get());
  EXPECT_EQ(TextAt("bg/mid/left/FriendContent/Friend/ViewPort/Content/GoodFriend/TapControl/Tip"), "0/2");
  ASSERT_NO_FATAL_FAILURE(CloseSocial());
  // (Friend, id): that partner's chat; the mailbox toggle later builds the
  // mailbox, and the friends toggle does not build the page twice.
  const int64_t other = first == kB ? kC : kB;
  win = Open(std::vector<std::any>{int32_t{0}, other});
  ASSERT_NE(win, nullptr);
  ASSERT_TRUE(win->ChattingFriend);
  EXPECT_EQ(win->ChattingFriend->Id(), other);
  EXPECT_EQ(TextAt("bg/mid/right/chat/top/Text"), other == kB ? "with Bea" : "with Cid");
  // The page counts as built before its friends section opens, and that
  // section's jump runs before the cells are made: it asks the partner's
  // details once, and the answer, for a friend with a cell by then, changes
  // nothing.
  EXPECT_TRUE(Pump([&] { return SentCount(PbID::Message::GetOtherUserInfo) == 1; }));
  Settle();
  EXPECT_TRUE(win->strangers.empty());
  EXPECT_EQ(win->ChattingFriend->Id(), other);
  EXPECT_TRUE(ShownAt("bg/mid/left/FriendContent/Friend/ViewPort/Content/GoodFriend/FriendList"));
  EXPECT_FALSE(ShownAt("bg/mid/left/FriendContent/Friend/ViewPort/Content/Stranger/FriendList"));
  ASSERT_TRUE(Tap("bg/mid/left/ToggleGroup/Email_Toggle"));
  EXPECT_EQ(win->current_page, Page::Email);
  ASSERT_TRUE(Tap("bg/mid/left/ToggleGroup/Friend_Toggle"));
  EXPECT_EQ(win->friends.size(), 2u);
}

TEST_F(SocialWindowTest, FriendsWithNewMessagesComeFirstThenOnlineThenOfflineByFallingFavour) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  struct Row {
    int64_t id;
    int32_t favor;
    bool online;
    int32_t unread;
  };
  struct Case {
    std::vector<Row> rows;
    std::vector<int64_t> order;
  };
  const Case cases[] = {
      // Equal favours change places: 1, 1, 2 in the order a, b, c list c, b, a.
      {{{1, 1, false, 0}, {2, 1, false, 0}, {3, 2, false, 0}}, {3, 2, 1}},
      // New messages first in map order, before an online friend of higher favour.
      {{{1, 1, false, 0}, {2, 9, true, 0}, {3, 0, false, 2}, {4, 0, true, 1}, {5, 3, true, 0}}, {3, 4, 2, 5, 1}},
  };
  for (const Case& c : cases) {
    Model::FriendDic friends;
    me().m_ChatData->FriendChatMSG.clear();
    for (const Row& row : c.rows) {
      auto record = std::make_shared<Model::Friend>();
      record->id = row.id;
      record->favor = row.favor;
      record->isOnline = row.online;
      friends[row.id] = record;
      if (row.unread) me().m_ChatData->FriendChatMSG[row.id].NewUnreadMsgCount = row.unread;
    }
    std::vector<int64_t> order;
    for (const auto& record : WinSocial::RankFriendByMSG(friends)) order.push_back(record->id);
    EXPECT_EQ(order, c.order);
  }
}

TEST_F(SocialWindowTest, AJumpToAnUnknownPlayerMakesAStrangerUnlessTheActionMenuAsked) {
  script_->MakeFriends(kA, kB);
  ASSERT_NO_FATAL_FAILURE(Enter());
  WinSocial* win = Open();
  ASSERT_NE(win, nullptr);
  // A details answer while the player action menu is open is the menu's.
  engine::ComponentRegistry::Register<MainWin>("WinUserInfo");
  ASSERT_NE(OpenPanel(std::any(int64_t{kB})), nullptr);
  ASSERT_NO_FATAL_FAILURE(PushDetails(777));
  EXPECT_TRUE(win->strangers.empty());
  EXPECT_EQ(friends().strangers.count(777), 0u);
  if (WinSocialPanel* panel = Panel()) panel->Close();
  if (MainWin* info = WindowManager::Instance()->GetWindow("WinUserInfo")) info->Close();
  ASSERT_TRUE(Pump([&] { return Panel() == nullptr && !WindowManager::Instance()->GetWindow("WinUserInfo"); }));
  // Without the menu the answer makes the stranger.
  const size_t asked = SentCount(PbID::Message::GetOtherUserInfo);
  win->OnJumpChat(777);
  ASSERT_TRUE(Pump([&] { return win->strangers.count(777) != 0; }));
  EXPECT_EQ(SentCount(PbID::Message::GetOtherUserInfo), asked + 1);
  EXPECT_EQ(friends().strangers.count(777), 1u);
  ASSERT_TRUE(win->ChattingFriend);
  EXPECT_EQ(win->ChattingFriend->Id(), 777);
  EXPECT_EQ(TextAt("bg/mid/left/FriendContent/Friend/ViewPort/Content/Stranger/TapControl/Tip"), "1");
  // A second answer for the same player selects the cell it has.
  ASSERT_NO_FATAL_FAILURE(PushDetails(777));
  EXPECT_EQ(win->strangers.size(), 1u);
  // A jump to a friend selects the friend's cell; no request goes out.
  win->OnJumpChat(kB);
  Settle();
  EXPECT_EQ(win->ChattingFriend->Id(), kB);
  EXPECT_EQ(SentCount(PbID::Message::GetOtherUserInfo), asked + 1);
}

TEST_F(SocialWindowTest, PrivateChatSendsUpToSixtyCharactersAndNeverToTheBlackList) {
  script_->MakeFriends(kA, kB);
  ASSERT_NO_FATAL_FAILURE(Enter([](Pb::User& user) {
    Pb::Friend* black = user.mutable_frienddata()->add_blacklist();
    black->set_id(kC);
    black->set_name("Cid");
  }));
  WinSocial* win = Open();
  ASSERT_NE(win, nullptr);
  ASSERT_EQ(win->ChattingFriend->Id(), kB);
  ASSERT_NO_FATAL_FAILURE(TypeAndSend(""));
  EXPECT_EQ(LastTip(), "empty");
  ASSERT_NO_FATAL_FAILURE(TypeAndSend(std::string(61, 'a')));
  EXPECT_EQ(LastTip(), "max 60");
  EXPECT_EQ(PrivateSends(), 0u);
  // Sixty UTF-16 units: twenty Chinese characters and forty letters.
  std::string sixty;
  for (int i = 0; i < 20; ++i) sixty += "好";
  sixty += std::string(40, 'b');
  ASSERT_NO_FATAL_FAILURE(TypeAndSend(sixty));
  ASSERT_TRUE(Pump([&] { return PrivateSends() == 1; }));
  EXPECT_EQ(chat_->Requests().back().senderid(), kB);
  EXPECT_EQ(chat_->Requests().back().chatcontent(), sixty);
  EXPECT_EQ(win->inputField->text(), "");
  // The echo of the own line comes back as an own bubble.
  ASSERT_TRUE(Pump([&] { return !win->DialogMessage.empty(); }));
  // The black-listed player's chat refuses the send.
  win->OnJumpChat(kC);
  Settle();
  ASSERT_EQ(win->ChattingFriend->Id(), kC);
  ASSERT_NO_FATAL_FAILURE(TypeAndSend("hi"));
  EXPECT_EQ(LastTip(), "blacklisted");
  EXPECT_EQ(PrivateSends(), 1u);
}

TEST_F(SocialWindowTest, ABigEmojiIsDroppedByTypingAndTheLastOneChosenIsSent) {
  script_->MakeFriends(kA, kB);
  ASSERT_NO_FATAL_FAILURE(Enter());
  WinSocial* win = Open();
  ASSERT_NE(win, nullptr);
  // The emoji button opens the area; a click elsewhere in the window folds it.
  ASSERT_TRUE(Tap("bg/mid/right/chat/down/emojiIcon"));
  EXPECT_TRUE(ShownAt("bg/mid/right/chat/down/EmojiList"));
  win->OnClickThis(win->gameObject());
  EXPECT_FALSE(ShownAt("bg/mid/right/chat/down/EmojiList"));
  // The emoticon names of the game constants.
  ASSERT_TRUE(Config::GameConstant::GameConstantConfigDic.empty());
  auto constants = std::make_shared<Config::GameConstant>();
  constants->Code_name = Config::Array<std::string>(std::vector<std::string>{"e1", "e2", "e3", "e4", "e5", "e6", "e7"});
  Config::GameConstant::GameConstantConfigDic.Set(1, constants);
  win->OnSendBigEmoji("{pic=3}");
  EXPECT_EQ(win->inputField->text(), "e3") << "the emoticon's name stands for it";
  // A second choice edits the input while the first is pending: the input
  // empties and the second one is pending.
  win->OnSendBigEmoji("{pic=5}");
  ASSERT_TRUE(win->BigImageData);
  EXPECT_EQ(*win->BigImageData, "{pic=5}");
  EXPECT_EQ(win->inputField->text(), "");
  ASSERT_NO_FATAL_FAILURE(TypeAndSend("ignored"));
  ASSERT_TRUE(Pump([&] { return PrivateSends() == 1; }));
  EXPECT_EQ(chat_->Requests().back().chatcontent(), "{pic=5}");
  // The player's own typing drops a pending emoji and empties the input.
  win->OnSendBigEmoji("{pic=7}");
  win->inputField->onValueChanged.Invoke("x");
  EXPECT_FALSE(win->BigImageData);
  EXPECT_EQ(win->inputField->text(), "");
  // So does a small emoji chosen while a big one is pending.
  win->OnSendBigEmoji("{pic=7}");
  win->OnSendSmallEmoji("{%2}");
  EXPECT_FALSE(win->BigImageData);
  EXPECT_EQ(win->inputField->text(), "");
  Config::GameConstant::GameConstantConfigDic.Clear();
}

TEST_F(SocialWindowTest, OfflineMessagesSendOneSeenNoticeAndAPuppetsLineAddsABubble) {
  script_->MakeFriends(kA, kB);
  ASSERT_NO_FATAL_FAILURE(Enter());
  auto& conversation = me().m_ChatData->FriendChatMSG[kB];
  conversation.NewOfflineMsgCount = 2;
  conversation.MsgList.push_back(std::make_shared<Model::Messages>(fixtures::ChatScript::Line(1, 1, kB, "hello", 0)));
  WinSocial* win = Open();
  ASSERT_NE(win, nullptr);
  Settle();
  EXPECT_EQ(SentCount(PbID::Message::ChatChatHadSawFriendPrivateMsg), 1u);
  EXPECT_EQ(conversation.NewOfflineMsgCount, 0);
  EXPECT_EQ(win->DialogMessage.size(), 1u);
  ASSERT_NO_FATAL_FAILURE(CloseSocial());
  win = Open();
  ASSERT_NE(win, nullptr);
  Settle();
  EXPECT_EQ(SentCount(PbID::Message::ChatChatHadSawFriendPrivateMsg), 1u);
  // B writes: the line comes as a partner bubble and is seen at once.
  auto b = Peer(kB, "Bea");
  Pb::ChatRequest line;
  line.set_chattype(1);
  line.set_senderid(kA);
  line.set_chatcontent("are you there");
  ASSERT_TRUE(b->Send(PbID::ToUInt(PbID::Message::ChatChatRequest), line));
  ASSERT_TRUE(Pump([&] { return win->DialogMessage.size() == 2; }));
  EXPECT_EQ(me().m_ChatData->GetThisFriendMessageCount(kB), 0);
}

// A friend writes their own name and lines: the partner bubble draws both
// names' and lines' tags as text.
TEST_F(SocialWindowTest, AFriendsNameAndLineHoldingMarkupAreDrawnAsTextInTheBubble) {
  const std::string hostile = engine::testing::kMarkupName;
  script_->MakeFriends(kA, kB);
  ASSERT_NO_FATAL_FAILURE(Enter());
  WinSocial* win = Open();
  ASSERT_NE(win, nullptr);
  Settle();
  const size_t before = win->DialogMessage.size();
  auto b = Peer(kB, hostile);
  Pb::ChatRequest line;
  line.set_chattype(1);
  line.set_senderid(kA);
  line.set_chatcontent(hostile);
  ASSERT_TRUE(b->Send(PbID::ToUInt(PbID::Message::ChatChatRequest), line));
  ASSERT_TRUE(Pump([&] { return win->DialogMessage.size() == before + 1; }));
  engine::SceneObject* bubble = win->DialogMessage.back().get();
  ASSERT_NE(bubble, nullptr);
  Step();  // the cell fills itself when it starts
  for (const char* path : {"Tip/name", "Image/Text"}) {
    engine::SceneObject* node = bubble->Find(path);
    auto* label = node ? node->GetComponent<engine::Text>() : nullptr;
    ASSERT_NE(label, nullptr) << path;
    EXPECT_TRUE(engine::testing::DrawsMarkupNameAsText(label->text())) << path;
  }
}

TEST_F(SocialWindowTest, FriendNoticesUpdateTheCellsCountsAndSelection) {
  script_->MakeFriends(kA, kB);
  script_->MakeFriends(kA, kC);
  ASSERT_NO_FATAL_FAILURE(Enter());
  WinSocial* win = Open(std::vector<std::any>{int32_t{0}, kB});
  ASSERT_NE(win, nullptr);
  const char* count = "bg/mid/left/FriendContent/Friend/ViewPort/Content/GoodFriend/TapControl/Tip";
  const std::string state =
      "bg/mid/left/FriendContent/Friend/ViewPort/Content/GoodFriend/FriendList/" + std::to_string(kB) + "/state";
  EXPECT_EQ(TextAt(count), "0/2");
  EXPECT_EQ(TextAt(state.c_str()), "off");
  // B comes online: its cell and the count change together.
  auto b = Peer(kB, "Bea");
  ASSERT_TRUE(script_->Online(kB));
  ASSERT_NO_FATAL_FAILURE(Fence());
  EXPECT_EQ(TextAt(count), "1/2");
  EXPECT_EQ(TextAt(state.c_str()), "on");
  // Removing the shown friend selects the first remaining one.
  Pb::Friend_BeRemoved_Notify removed;
  removed.add_ids(kB);
  ASSERT_NO_FATAL_FAILURE(Deliver(PbID::Message::FriendBeRemoved, removed));
  ASSERT_TRUE(win->ChattingFriend);
  EXPECT_EQ(win->ChattingFriend->Id(), kC);
  removed.set_ids(0, kC);
  friends().friends.erase(kC);
  ASSERT_NO_FATAL_FAILURE(Deliver(PbID::Message::FriendBeRemoved, removed));
  EXPECT_EQ(RightSide(), "tip:no friend");
  // A friend added twice gets one cell.
  Pb::Friend_BeAdded_Notify added;
  *added.add_friends() = script_->Entry(kB);
  ASSERT_NO_FATAL_FAILURE(Deliver(PbID::Message::FriendBeAdded, added));
  ASSERT_NO_FATAL_FAILURE(Deliver(PbID::Message::FriendBeAdded, added));
  EXPECT_EQ(win->friends.size(), 1u);
  EXPECT_EQ(RightSide(), "chat");
}

// A friend's state changes while the friends section is closed: the cell
// reads the new state once the section is opened again.
TEST_F(SocialWindowTest, AFriendsStateChangedWhileTheSectionIsClosedShowsOnReopening) {
  script_->MakeFriends(kA, kB);
  script_->MakeFriends(kA, kC);
  ASSERT_NO_FATAL_FAILURE(Enter());
  WinSocial* win = Open(std::vector<std::any>{int32_t{0}, kB});
  ASSERT_NE(win, nullptr);
  Settle();
  const char* header = "bg/mid/left/FriendContent/Friend/ViewPort/Content/GoodFriend/TapControl";
  const char* list = "bg/mid/left/FriendContent/Friend/ViewPort/Content/GoodFriend/FriendList";
  const std::string state = std::string(list) + "/" + std::to_string(kB) + "/state";
  ASSERT_EQ(TextAt(state.c_str()), "off");
  ASSERT_TRUE(Tap(header));
  ASSERT_FALSE(ShownAt(list));
  auto b = Peer(kB, "Bea");
  ASSERT_TRUE(script_->Online(kB));
  ASSERT_NO_FATAL_FAILURE(Fence());
  ASSERT_TRUE(Tap(header));
  ASSERT_TRUE(ShownAt(list));
  Step();
  EXPECT_EQ(TextAt(state.c_str()), "on");
  ASSERT_TRUE(Tap(header));
  ASSERT_TRUE(script_->Offline(kB));
  ASSERT_NO_FATAL_FAILURE(Fence());
  ASSERT_TRUE(Tap(header));
  Step();
  EXPECT_EQ(TextAt(state.c_str()), "off");
}

TEST_F(SocialWindowTest, MailsListUnreadThenToTakeThenTheRestEachNewestFirst) {
  struct Row {
    int32_t id;
    bool read, attach, taken;
    int64_t time;
  };
  const std::vector<Row> rows = {{1, true, false, false, 10}, {2, false, false, false, 5}, {3, true, true, false, 7},
                                 {4, false, true, false, 9},  {5, true, true, true, 20},   {6, true, true, false, 8}};
  Model::MailMap box;
  for (const Row& row : rows) {
    auto mail = std::make_shared<Model::SimpleMail>();
    mail->id = row.id;
    mail->isRead = row.read;
    mail->hasAttach = row.attach;
    mail->isTaken = row.taken;
    mail->sendTime = row.time;
    box[row.id] = mail;
  }
  std::vector<int32_t> order;
  for (const auto& mail : SocialMailbox::RankEmailByState(box)) order.push_back(mail->id);
  EXPECT_EQ(order, (std::vector<int32_t>{4, 2, 6, 3, 5, 1}));
}

TEST_F(SocialWindowTest, TheMailPanelShowsTheTemplateTextAttachmentsAndDeletesMoveOn) {
  Pb::Mail gift = fixtures::SocialScript::GiftMail(1, kTemplate);
  gift.set_sendtime(1'709'740'800);  // 2024-03-07 00:00 in UTC+8 (2024-03-06 16:00 UTC)
  script_->Send(kA, gift);
  Pb::Mail plain = fixtures::SocialScript::PlainMail(2, "<b>Hi</b>");
  plain.set_sendtime(1'600'000'000);
  script_->Send(kA, plain);
  ASSERT_NO_FATAL_FAILURE(Enter());
  WinSocial* win = Open(std::vector<std::any>{int32_t{1}, int32_t{0}});
  ASSERT_NE(win, nullptr);
  SocialMailbox& box = win->mailbox();
  ASSERT_TRUE(Pump([&] { return box.CurrentMail != nullptr; }));
  EXPECT_EQ(box.CurrentMail->id, 1);
  EXPECT_EQ(RightSide(), "mail");
  EXPECT_EQ(TextAt("bg/mid/right/Email/top/bg/Content/desc/EmailContent"), "\u3000\u3000Bea and Cid sent a gift .");
  EXPECT_EQ(TextAt("bg/mid/left/EmailContent/emailList/Viewport/Content/1/time"), "2024-3-7");
  // One cell per attachment, by kind.
  ASSERT_EQ(box.HadInstancedItem.size(), 9u);
  Pump([] { return false; }, 3);
  EXPECT_EQ(box.HadInstancedItem[0]->count->text(), "500000w");
  EXPECT_TRUE(ShownAt("bg/mid/right/Email/receiveBtn"));
  auto takenMarks = [&] {
    int shown = 0;
    for (const auto& cell : box.HadInstancedItem)
      if (engine::SceneObject* mark = cell ? cell->gameObject()->Find("HasTaken") : nullptr) shown += mark->activeSelf();
    return shown;
  };
  EXPECT_EQ(takenMarks(), 0);
  // Take: the server marks it and the panel shows it taken, on every
  // attachment cell.
  ASSERT_TRUE(Tap("bg/mid/right/Email/receiveBtn"));
  ASSERT_TRUE(Pump([&] { return !ShownAt("bg/mid/right/Email/receiveBtn"); }));
  EXPECT_TRUE(ShownAt("bg/mid/right/Email/deleteBtn"));
  EXPECT_EQ(takenMarks(), 9);
  // Deleting the shown mail reads the first remaining; the last one leaves
  // the tip.
  ASSERT_TRUE(Tap("bg/mid/right/Email/deleteBtn"));
  ASSERT_TRUE(Pump([&] { return box.CurrentMail && box.CurrentMail->id == 2; }));
  // The player's markup shows as text.
  EXPECT_EQ(TextAt("bg/mid/right/Email/top/bg/top/name"), engine::RichText::Escape("<b>Hi</b>"));
  ASSERT_TRUE(Tap("bg/mid/right/Email/deleteBtn"));
  ASSERT_TRUE(Pump([&] { return RightSide() == "tip:no mail"; }));
  EXPECT_TRUE(box.mails.empty());
}

TEST_F(SocialWindowTest, BulkMailRequestsListWhatTheServerRecordsAndAnExpiryLeavesThePage) {
  for (int32_t id : {1, 2, 3}) script_->Send(kA, fixtures::SocialScript::PlainMail(id, "m" + std::to_string(id), id == 3 ? 1 : 0));
  ASSERT_NO_FATAL_FAILURE(Enter());
  WinSocial* win = Open(std::vector<std::any>{int32_t{1}, int32_t{0}});
  ASSERT_NE(win, nullptr);
  SocialMailbox& box = win->mailbox();
  ASSERT_TRUE(Pump([&] { return box.CurrentMail != nullptr; }));
  // Collect-all lists every mail not taken, with or without attachment.
  ASSERT_TRUE(Tap("bg/mid/left/EmailContent/btnMail/OnekeycollectionBtn"));
  ASSERT_TRUE(Pump([&] { return script_->MultipleRequests(PbID::ToUInt(PbID::Message::MailTakeAttachMultiple)).size() == 1; }));
  auto taken = script_->MultipleRequests(PbID::ToUInt(PbID::Message::MailTakeAttachMultiple)).back();
  std::sort(taken.begin(), taken.end());
  EXPECT_EQ(taken, (std::vector<int32_t>{1, 2, 3}));
  ASSERT_TRUE(Pump([&] { return box.CurrentMail->isTaken || box.CurrentMail->id != 3; }));
  Settle();
  // Delete-read lists the read mails with nothing left to take.
  ASSERT_TRUE(Tap("bg/mid/left/EmailContent/btnMail/DeleteReadBtn"));
  ASSERT_TRUE(Pump([&] { return script_->MultipleRequests(PbID::ToUInt(PbID::Message::MailDeleteMultiple)).size() == 1; }));
  auto deleted = script_->MultipleRequests(PbID::ToUInt(PbID::Message::MailDeleteMultiple)).back();
  std::sort(deleted.begin(), deleted.end());
  EXPECT_EQ(deleted, (std::vector<int32_t>{1, 2, 3}));
  ASSERT_TRUE(Pump([&] { return box.mails.empty(); }));
  EXPECT_EQ(RightSide(), "tip:no mail");
  // A new mail goes on top; its expiry leaves the mailbox page as it is.
  script_->Send(kA, fixtures::SocialScript::PlainMail(9, "late"));
  ASSERT_TRUE(Pump([&] { return box.mails.count(9) != 0; }));
  ASSERT_TRUE(Pump([&] { return box.CurrentMail && box.CurrentMail->id == 9; }));
  script_->Expire(kA, {9});
  Settle();
  EXPECT_EQ(box.mails.count(9), 1u);
  ASSERT_TRUE(box.CurrentMail);
  EXPECT_EQ(box.CurrentMail->id, 9);
}

TEST_F(SocialWindowTest, RedPointsCountUpToOneHundredAndShowNinetyNinePlusBeyond) {
  EXPECT_EQ(SocialTexts::CountText(0), "0");
  EXPECT_EQ(SocialTexts::CountText(100), "100");
  EXPECT_EQ(SocialTexts::CountText(101), "99+");
  for (int32_t id = 1; id <= 101; ++id) script_->Send(kA, fixtures::SocialScript::PlainMail(id, "m"));
  ASSERT_NO_FATAL_FAILURE(Enter());
  WinSocial* win = Open(std::vector<std::any>{int32_t{2}, int32_t{0}});
  ASSERT_NE(win, nullptr);
  // The red-point manager runs its queued checks 1 s after the first one.
  for (int i = 0; i < 40; ++i) Step();
  EXPECT_EQ(TextAt("bg/mid/left/ToggleGroup/Email_Toggle/RedPoint/Text"), "99+");
  EXPECT_TRUE(ShownAt("bg/mid/left/ToggleGroup/Email_Toggle/RedPoint"));
}

}  // namespace

// The display text of a mail's full attachment by kind: the name its table
// row gives, the empty text for a missing row or a kind without one.
TEST(MailAttachmentText, EachKindNamesItsRowAndAMissingRowIsEmpty) {
  auto task = std::make_shared<Config::Task>();
  task->id = 8801;
  task->task_name = "Herb run";
  task->Localization_name = true;
  Config::Task::TaskConfigs.Set(8801, task);
  auto city = std::make_shared<Config::CityData>();
  city->city_id = 31;
  city->city_name = "Lakeside";
  Config::CityData::CityDataConfigDic.Set(31, city);
  Pb::ChatAttachTask held;
  held.set_protoid(8801);
  Pb::ChatAttachTask missing;
  missing.set_protoid(8802);
  Pb::ChatAttachCity town;
  town.set_id(31);
  Pb::TeamInfo team;
  team.set_teamgoalname("Misty Forest");
  Pb::ChatAttachCareerPos beyond;
  beyond.set_pos(99);
  struct Case {
    int32_t kind;
    std::string data;
    std::string shown;
  } cases[] = {
      {3, held.SerializeAsString(), "Herb run"},   {3, missing.SerializeAsString(), ""},
      {9, town.SerializeAsString(), "Lakeside"},   {-10003, team.SerializeAsString(), "Misty Forest"},
      {19, beyond.SerializeAsString(), ""},        {5, town.SerializeAsString(), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(SocialMailbox::GetExtraDataResultString(c.data, c.kind), c.shown) << c.kind;
  Config::Task::TaskConfigs.Remove(8801);
  Config::CityData::CityDataConfigDic.Remove(31);
}

}  // namespace socialwintest
