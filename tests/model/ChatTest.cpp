// Chat lines and the chat store on loose tables and real encoded records.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ModelTestSupport.h"
#include "engine/core/Time.h"
#include "model/Chat.h"
#include "model/ChatMessageManager.h"
#include "model/Friend.h"
#include "protocol/common/item_records.pb.h"
#include "protocol/dungeon/dungeon_records.pb.h"
#include "protocol/social/chat_records.pb.h"
#include "tables/ConstantTables.h"
#include "tables/FamilyTables.h"
#include "tables/ItemTables.h"
#include "tables/LocalizationData.h"
#include "tables/TaskTables.h"

namespace {

using Model::Chat;
using Model::ChatMessageManager;
using Kind = Chat::ChatAttachType;

// Feeds encoded chat records to Chat and ChatMessageManager and checks the text shown, the lists a
// line is filed in, the unread numbers and the id index. Message and Attach build the records, and
// Wire passes them through their encoded form; the fixture supplies small tables, the language
// texts and a player whose store the steps of a test share. OnNewMessage updates queue, lists,
// counts and index together, so many checks follow one message through all of them. The last tests
// need no fixture and cover how the friends data merges full records and orders its entries.
template <class M>
Pb::ChatAttach Attach(Kind kind, const M& record) {
  Pb::ChatAttach a;
  a.set_type(static_cast<int32_t>(kind));
  a.set_extradata(record.SerializeAsString());
  return a;
}

Pb::ChatResponse Message(int64_t id, int64_t channel, int64_t sender = 0, const std::string& text = "hi") {
  Pb::ChatResponse r;
  r.set_snapshotid(id);
  r.set_chattype(channel);
  r.set_chatcontent(text);
  // Sender 0 leaves the user info out altogether, which is how the tests make a line from nobody;
  // otherwise the nick follows the id, so sender 9 becomes nick9.
  if (sender != 0) {
    r.mutable_chatuserinfo()->set_userid(sender);
    r.mutable_chatuserinfo()->set_nick("nick" + std::to_string(sender));
    r.mutable_chatuserinfo()->set_lv(12);
    (*r.mutable_chatuserinfo()->mutable_equipdecorates())[5] = 77;
  }
  return modeltest::Wire(r);
}

class ChatTest : public modeltest::ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    // Lookups differ in their base: item quality 2 gives q2 and career position 2 gives Elder,
    // counting from 1, while pet grade 1 gives #c1 and G1, counting from 0. Of a colour row the
    // first entry is used.
    WriteTable("game_constant", R"([{"constant_id": 1,
        "prop_quality": ["q1", "q2"],
        "pet_score2color": [["#c0", "x"], ["#c1"]],
        "pet_score2name": ["G0", "G1"],
        "Family_Name": ["Leader", "Elder"]}])");
    WriteTable("game_prop", R"([
        {"prop_id": 10, "prop_name": "Sword", "prop_quality": 2, "prop_type": 2},
        {"prop_id": 20, "prop_name": "Pup", "prop_quality": 1, "prop_type": 5}])");
    // Template 1 names channels 4 and 3 and its lines are filed there; template 2 names none. The
    // texts are ids looked up in LangData, which is filled below.
    WriteTable("Message_content", R"([
        {"message_id": 1, "messageContent": "-900", "messate_type": [4, 3]},
        {"message_id": 2, "messageContent": "-901"}])");
    WriteTable("Team_goal", R"([
        {"CloneID": 100, "group_id": 1}, {"CloneID": 101, "group_id": 1}, {"CloneID": 200, "group_id": 2}])");
    Config::ConfigManager::Load<Config::GameConstant>(false);
    Config::ConfigManager::Load<Config::PropData>(false);
    Config::ConfigManager::Load<Config::MessageContent>(false);
    Config::ConfigManager::Load<Config::TeamData>(false);
    LocalizationData::LangData = {{"-900", "T {0}"}, {"-901", "own {0} {1}"}, {"-1005413", "{0}{1}"}};
    // The player gets id 1, so a message whose sender is 1 counts as the player's own. me() and
    // store() dereference this user, so it has to exist before the next line.
    MakeMe(1);
    me().m_FriendsData = std::make_shared<Model::FriendsData>();
    Chat::cityAtPos = nullptr;
    ChatMessageManager::sendChatGetDetailInfo = nullptr;
    ChatMessageManager::openHrefWindow = nullptr;
  }
  void TearDown() override {
    // Tests store lambdas here that capture their local vectors by reference, so the hooks must go
    // before another test can trigger them.
    ChatMessageManager::sendChatGetDetailInfo = nullptr;
    ChatMessageManager::openHrefWindow = nullptr;
    ModelTest::TearDown();
  }
  Model::User& me() { return *Model::User::Me; }
  ChatMessageManager& store() { return *me().m_ChatData; }
  static std::string Name(const Pb::ChatAttach& wire) { return Chat::ChatAttach(modeltest::Wire(wire)).GetChatName(); }
};

TEST_F(ChatTest, AttachmentNamesByKind) {
  Pb::ChatAttachPlayer ann;
  ann.set_userid(7);
  ann.set_name("Ann");
  Pb::ChatAttachPlayer nameless;
  nameless.set_userid(8);
  Pb::ChatAttachPet pet99;
  pet99.set_id(3);
  pet99.set_quality(99);
  pet99.set_protoid(20);
  Pb::ChatAttachPet pet1 = pet99;
  pet1.set_quality(1);
  Pb::ChatAttachPet petMinus = pet99;
  petMinus.set_quality(-1);
  Pb::ChatAttachPetSimple simple99;
  simple99.set_quality(99);
  simple99.set_protoid(20);
  Pb::ChatAttachItem sword;
  sword.set_id(4);
  sword.set_protoid(10);
  Pb::ChatAttachCareerPos pos0, pos2, pos3;
  pos2.set_pos(2);
  pos3.set_pos(3);
  Pb::ChatAttachTask noTask;
  noTask.set_protoid(555);
  Pb::ChatAttachNormal plain;
  plain.set_partcontent("hello");
  Pb::Item proto;
  proto.set_configid(10);
  proto.set_num(3);
  Pb::ChatGetFieldPos field;
  field.mutable_getfieldpos()->set_x(1);

  // Links read number@record id@prop row, with 0 for a player, 1 for an item and 2 for a pet; a
  // player has no row, hence 0@7@ with an open end. Where a lookup finds nothing the result
  // depends on the kind: an empty name, a plainer name or the error text.
  const struct {
    const char* what;
    Pb::ChatAttach attach;
    std::string name;
  } cases[] = {
      {"player link", Attach(Kind::ATTACH_USER, ann), "<a href=0@7@>Ann</a>"},
      {"player without name", Attach(Kind::ATTACH_USER, nameless), ""},
      {"item in its quality colour", Attach(Kind::ATTACH_ITEM, sword), "<a href=1@4@10><color=#q2>[Sword]</color></a>"},
      {"pet of grade 1", Attach(Kind::ATTACH_PET, pet1), "<a href=2@3@20><color=#c1>[G1Pup]</color></a>"},
      {"pet of grade 99: the first colour and no grade name", Attach(Kind::ATTACH_PET, pet99),
       "<a href=2@3@20><color=#c0>[Pup]</color></a>"},
      {"pet of grade -1 likewise", Attach(Kind::ATTACH_PET, petMinus), "<a href=2@3@20><color=#c0>[Pup]</color></a>"},
      {"simple pet of grade 99 likewise", Attach(Kind::Attach_PetSmiple, simple99), "<color=#c0>[Pup]</color>"},
      {"career position 2", Attach(Kind::ATTACH_CAREERPOS, pos2), "Elder"},
      {"career position past the names", Attach(Kind::ATTACH_CAREERPOS, pos3), ""},
      {"career position 0", Attach(Kind::ATTACH_CAREERPOS, pos0), "！！出错了！！"},
      {"task without row", Attach(Kind::ATTACH_TASK, noTask), "！！出错了！！"},
      {"team id of the server: nothing", Attach(Kind::ATTACH_TEAM_ID_Server, ann), ""},
      {"plain text", Attach(Kind::ATTACH_NORMAL, plain), "hello"},
      {"item by proto", Attach(Kind::ATTACH_PROTO_ID, proto), "Sword"},
      {"field position without map scene", Attach(Kind::Attach_GetFieldPos, field), "！！出错了！！"},
      {"a kind past the known ones", Attach(static_cast<Kind>(99), ann), ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Name(c.attach), c.name) << c.what;
}

TEST_F(ChatTest, PlayerSuppliedNamesCannotAddMarkup) {
  Pb::ChatAttachPlayer player;
  player.set_userid(7);
  player.set_name("<color=red>x</color>");
  const std::string name = Name(Attach(Kind::ATTACH_USER, player));
  EXPECT_EQ(name.find("<color=red>"), std::string::npos) << name;
}

TEST_F(ChatTest, DecodingAgainKeepsAHeldRecordButReplacesTheLaterKinds) {
  Pb::ChatAttachPlayer first, second;
  first.set_userid(1);
  second.set_userid(2);
  Chat::ChatAttach player(Attach(Kind::ATTACH_USER, first));
  // A second payload decoded into the same attachment is ignored for a player, since a record is
  // already held, so UserId stays 1; the team record further down is overwritten and its goal goes
  // from 100 to 200.
  player.GetExtraDataResult(second.SerializeAsString(), player.type);
  EXPECT_EQ(player.chatAttachPlayer->UserId, 1);

  Pb::ChatAttach_TeamInfo goalA, goalB;
  goalA.set_goalid(100);
  goalB.set_goalid(200);
  Chat::ChatAttach team(Attach(Kind::Attach_TeamInfo, goalA));
  team.GetExtraDataResult(goalB.SerializeAsString(), team.type);
  EXPECT_EQ(team.chatAttachTeamInfo->GoalId, 200);
}

TEST_F(ChatTest, ServerLineTextFromTemplateOrOwnContent) {
  Pb::ChatAttachPlayer ann;
  ann.set_userid(7);
  ann.set_name("Ann");
  Pb::ChatResponse r = Message(5, 4, 9, "raw {0}");
  *r.add_chatattaches() = Attach(Kind::ATTACH_USER, ann);

  Chat own(modeltest::Wire(r));
  EXPECT_EQ(own.get_chat_message, "raw <a href=0@7@>Ann</a>");
  ASSERT_TRUE(own.chatUserInfo);
  EXPECT_EQ(own.chatUserInfo->equipDecorates.at(5), 77);

  r.set_templatemsgcontentid(1);
  EXPECT_EQ(Chat(modeltest::Wire(r)).get_chat_message, "T <a href=0@7@>Ann</a>");

  r.set_templatemsgcontentid(2);  // two placeholders, one name
  // The second placeholder has no name to take, so nothing is filled in: the raw template text is
  // shown behind the format error notice.
  EXPECT_EQ(Chat(modeltest::Wire(r)).get_chat_message, "数据格式错误，own {0} {1}");

  r.set_templatemsgcontentid(3);  // no such template
  EXPECT_EQ(Chat(modeltest::Wire(r)).chatContent, "raw {0}");
}

TEST_F(ChatTest, ATemplateRowZeroIsTheTextOfLinesThatNameNoTemplate) {
  // An unset template id reads as 0 after decoding, so a row 0 also catches lines that name no
  // template: its text replaces raw, and its channel 3 replaces the message's own channel 4 when
  // the line is filed.
  WriteTable("Message_content", R"([{"message_id": 0, "messageContent": "-902", "messate_type": [3]}])");
  Config::ConfigManager::Load<Config::MessageContent>(false);
  LocalizationData::LangData.Set("-902", "zero");
  Pb::ChatResponse r = Message(5, 4, 9, "raw");
  Chat line(modeltest::Wire(r));
  EXPECT_EQ(line.chatContent, "zero");
  // and its channels file the line: the family list, not the world list
  me().m_ChatData->OnNewMessage(r, -1, false);
  EXPECT_EQ(me().m_ChatData->guild_chats.size(), 1u);
  EXPECT_TRUE(me().m_ChatData->world_chats.empty());
}

TEST_F(ChatTest, ServerLineTextsFillTheirItemsAsTheFormatterDoes) {
  const auto line = [](const std::string& text, std::vector<std::string> names) {
    Pb::ChatResponse r = Message(5, 4, 9, text);
    for (const auto& name : names) {
      Pb::ChatAttachNormal part;
      part.set_partcontent(name);
      *r.add_chatattaches() = Attach(Kind::ATTACH_NORMAL, part);
    }
    return Chat(modeltest::Wire(r)).get_chat_message;
  };
  // Braces follow .NET composite formatting: doubled ones stand for one, {0,3} pads a to three
  // characters on the left and {0,-3} on the right. One bad item spoils the whole text: {0}{1}
  // with only a given comes back unfilled, without even {0} replaced.
  const struct {
    const char* what;
    std::string text;
    std::vector<std::string> names;
    std::string shown;
  } cases[] = {
      {"items in any order, one twice", "{1}-{0}-{1}", {"a", "b"}, "b-a-b"},
      {"no item at all", "plain", {"a"}, "plain"},
      {"doubled braces", "{{0}} }}{0}{{", {"a"}, "{0} }a{"},
      {"a name is not read as a text", "{0}{1}", {"{1}", "}"}, "{1}}"},
      {"leading zeros and a two-digit index", "{00}{10}", {"a", "", "", "", "", "", "", "", "", "", "k"}, "ak"},
      {"spaces before the brace", "<{0 }>", {"a"}, "<a>"},
      {"alignment", "<{0,3}|{0,-3}>", {"a"}, "<  a|a  >"},
      {"format part", "{0:N2}", {"a"}, "a"},
      {"index past the names", "{0}{1}", {"a"}, "数据格式错误，{0}{1}"},
      {"seven digits of leading zeros", "{0000000}", {"a"}, "a"},
      {"an index of a million", "{1000000}", {"a"}, "数据格式错误，{1000000}"},
      {"lone close brace", "a}b{0}", {"a"}, "数据格式错误，a}b{0}"},
      {"unclosed item", "{0", {"a"}, "数据格式错误，{0"},
  };
  for (const auto& c : cases) EXPECT_EQ(line(c.text, c.names), c.shown) << c.what;
}

TEST_F(ChatTest, PetNamesTakeTheGradeTextAsTheLanguageHasIt) {
  Pb::ChatAttachPet pet;
  pet.set_id(3);
  pet.set_quality(1);
  pet.set_protoid(20);
  const struct {
    const char* what;
    std::optional<std::string> text;
    std::string name;
  } cases[] = {
      {"grade then pet", "{0}{1}", "G1Pup"},
      {"pet then grade, with braces", "{1} {{{0}}}", "Pup {G1}"},
      {"a placeholder past the two names shows the id", "{0}{2}", "-1005413"},
      {"no such text: the id", std::nullopt, "-1005413"},
  };
  for (const auto& c : cases) {
    // The texts are emptied for each case, so the last one truly has no such entry. A missing text
    // and one that cannot be filled both end in the bare id between the brackets.
    LocalizationData::LangData.clear();
    if (c.text) LocalizationData::LangData.Set("-1005413", *c.text);
    EXPECT_EQ(Name(Attach(Kind::ATTACH_PET, pet)), "<a href=2@3@20><color=#c1>[" + c.name + "]</color></a>") << c.what;
  }
}

TEST_F(ChatTest, LocalLinesWithItemAndPlainArguments) {
  // The fraction is dropped, not rounded: 1234.7 gives a message time of 1234.
  now_ = 1234.7;
  const std::vector<Chat::CreateChatAttachSaveData> args = {{10, "a:", "unused"}, {20, "b:", "Rex"}};
  auto line = Chat::CreateChat(7, 2, &args, false, "!");
  EXPECT_EQ(line->msgtime, 1234);
  // For prop 10 the link built from its row replaces the given name, with -1 where the sword link
  // of a server line has its record id; prop 20 shows the name it was given. The prefixes a: and
  // b: go in front and the last argument closes the line.
  EXPECT_EQ(line->get_chat_message, "own a:<a href=1@-1@10><color=#q2>[Sword]</color></a> b:Rex!");
  ASSERT_EQ(store().system_chats.size(), 1u);
  EXPECT_EQ(store().system_chats[0], line);

  // Row 999 does not exist, and the channel passed in is not kept either: the type falls to 0, not
  // 7.
  auto missing = std::make_shared<Chat>(7, 999, std::nullopt);
  EXPECT_EQ(missing->chatType, 0);
  EXPECT_TRUE(missing->chatContent.empty());
}

TEST_F(ChatTest, TemplateChannelsFileTheLineOncePerChannel) {
  Pb::ChatResponse r = Message(1, 4, 9);
  r.set_templatemsgcontentid(1);
  store().OnNewMessage(r, -1, false);
  // The overall list gets one entry for each of the template's channels 4 and 3, so one message
  // counts twice there and in its unread number, kept under key 0.
  EXPECT_EQ(store().comprehensive_chats.size(), 2u);
  EXPECT_EQ(store().world_chats.size(), 1u);
  EXPECT_EQ(store().guild_chats.size(), 1u);
  EXPECT_EQ(store().SaveDynamicNums[0], 2);

  r.set_snapshotid(2);
  // With 3 in place of -1 the line skips the family channel: the world list grows to 2 and the
  // family list stays at 1.
  store().OnNewMessage(r, 3, false);
  EXPECT_EQ(store().world_chats.size(), 2u);
  EXPECT_EQ(store().guild_chats.size(), 1u);
}

TEST_F(ChatTest, TheHundredAndFirstMessageLeavesTheQueueTheIndexAndEveryList) {
  // Two limits work at once: the channel's queue keeps 100 messages and pushes out id 1, while the
  // channel's list shows only the newest 30, so ids 2 to 71 stay in the index without a line
  // there.
  for (int64_t id = 1; id <= 101; ++id) store().OnNewMessage(Message(id, 6, 9), -1, false);
  EXPECT_EQ(store().ChatMessagesByChannel[6].size(), 100u);
  EXPECT_FALSE(store().IsHaveChatMess(1));
  EXPECT_TRUE(store().IsHaveChatMess(2));
  EXPECT_EQ(store().ordinary_chats.size(), 30u);  // the length limit
  EXPECT_EQ(store().ordinary_chats.back()->SnapshotId, 101);

  // Notices are not cut by the lists' length: they leave only with their
  // message, the 101st pushing the first out of the channel's queue.
  for (int64_t id = 1001; id <= 1101; ++id) store().OnNewMessage(Message(id, 20000), -1, false);
  EXPECT_EQ(store().notice_chats.size(), 100u);
  for (const auto& line : store().notice_chats) EXPECT_NE(line->SnapshotId, 1001);
  for (const auto& line : store().system_chats) EXPECT_NE(line->SnapshotId, 1001);
}

// A full store lets a message go for each it takes in, and keeps the
// entries it let go to file the next ones: a repeated id, then a new one,
// still leave the index naming exactly the messages the queue holds.
TEST_F(ChatTest, AFullStoreTakesARepeatedIdAsItsNewestMessage) {
  for (int64_t id = 1; id <= 101; ++id) store().OnNewMessage(Message(id, 6, 9), -1, false);
  // The queue held 2 to 101. The second 50 pushes out 2 and is queued besides the first, so 100
  // queued messages share 99 ids and the index has 99 entries, with 50 naming the newer text.
  store().OnNewMessage(Message(50, 6, 9, "again"), -1, false);
  EXPECT_EQ(store().AllChatMessages.size(), 99u);
  EXPECT_FALSE(store().IsHaveChatMess(2));
  ASSERT_TRUE(store().IsHaveChatMess(50));
  EXPECT_EQ(store().AllChatMessages.at(50)->chatResponse.chatcontent(), "again");

  store().OnNewMessage(Message(102, 6, 9), -1, false);
  EXPECT_TRUE(store().IsHaveChatMess(102));
  EXPECT_FALSE(store().IsHaveChatMess(3));
  EXPECT_EQ(store().AllChatMessages.size(), 99u);
  EXPECT_EQ(store().ordinary_chats.back()->SnapshotId, 102);
  // There is one remover per list entry, not per message: a line that stands in both lists has
  // two, and a line cut by the length limit must take its remover along or this sum no longer
  // matches.
  EXPECT_EQ(store().RemoverCount(), store().ordinary_chats.size() + store().comprehensive_chats.size());
}

TEST_F(ChatTest, NoticesGoInAtPositionOneAndCountForSystemAndAll) {
  for (int64_t id = 1; id <= 3; ++id) store().OnNewMessage(Message(id, 20000), -1, false);
  ASSERT_EQ(store().notice_chats.size(), 3u);
  EXPECT_EQ(store().notice_chats[0]->SnapshotId, 1);
  EXPECT_EQ(store().notice_chats[1]->SnapshotId, 3);
  EXPECT_EQ(store().notice_chats[2]->SnapshotId, 2);
  EXPECT_EQ(store().system_chats.size(), 3u);
  EXPECT_EQ(store().comprehensive_chats.size(), 3u);
  EXPECT_EQ(store().SaveDynamicNums[7], 3);
  EXPECT_EQ(store().SaveDynamicNums[0], 3);
  // Channel 20000 is counted under 7 for the system list and under 0 for the overall one; it must
  // not get a key of its own.
  EXPECT_EQ(store().SaveDynamicNums.count(20000), 0u);
  EXPECT_EQ(store().notice_chats[0]->config_chat_type_list, std::vector<int32_t>{7});
}

TEST_F(ChatTest, UnreadCountsLeaveOutTheOwnMessages) {
  store().OnNewMessage(Message(1, 4, /*sender=*/1), -1, false);
  EXPECT_EQ(store().SaveDynamicNums[4], 0);
  store().OnNewMessage(Message(2, 4, 9), -1, false);
  store().OnNewMessage(Message(3, 4), -1, false);
  EXPECT_EQ(store().SaveDynamicNums[4], 2);
  store().SetChatNum(4, -5);
  EXPECT_EQ(store().SaveDynamicNums[4], 0);
}

TEST_F(ChatTest, OutOfRangeChannelIsLoggedAndKeptOnlyInTheIndex) {
  store().OnNewMessage(Message(1, 20001, 9), -1, false);
  EXPECT_TRUE(store().IsHaveChatMess(1));
  EXPECT_TRUE(log_->Contains("没有找到聊天频道:20001"));
  EXPECT_TRUE(store().comprehensive_chats.empty());
}

TEST_F(ChatTest, LookingForGroupLinesGoToTheirGoalAndGroup) {
  Pb::Fb_Enter goal;
  goal.set_fbid(101);
  Pb::ChatResponse r = Message(1, 2, 9, "{0}");
  *r.add_chatattaches() = Attach(Kind::ATTACH_TEAM_ID, goal);
  store().OnNewMessage(r, -1, false);
  // The second argument is the group, the third the goal's place in it counted from 1, with 0 for
  // the whole group. Goal 101 is second in group 1, hence a line at (1, 2) and (1, 0) but none at
  // (1, 1).
  EXPECT_EQ(store().GetChats(2, 1, 2).size(), 1u);
  EXPECT_EQ(store().GetChats(2, 1, 1).size(), 0u);
  EXPECT_EQ(store().GetChats(2, 1, 0).size(), 1u);
  EXPECT_EQ(store().GetChats(2, 2, 0).size(), 0u);
  EXPECT_EQ(store().SaveDynamicNums.count(2), 0u);

  store().OnNewMessage(Message(2, 2, 9), -1, false);  // no goal
  EXPECT_TRUE(log_->Contains("求组消息找不到对应的分组"));
  // The line without a goal is logged but not lost: it belongs to no group, yet the flat list
  // still takes it and holds 2.
  EXPECT_EQ(store().group_chats.size(), 2u);
}

TEST_F(ChatTest, PrivateMessagesMakeStrangersAndKeepThirtyPerConversation) {
  for (int64_t id = 1; id <= 31; ++id) store().SaveNewMessage(Message(id, 1, 9), false);
  const auto& conversation = store().FriendChatMSG.at(9);
  EXPECT_EQ(conversation.MsgList.size(), 30u);
  // The oldest message is dropped for the 31st, so the list starts at 2; the unread number counts
  // arrivals and reaches 31 although 30 messages are held.
  EXPECT_EQ(conversation.MsgList.front()->chatResponse.snapshotid(), 2);
  auto& strangers = me().m_FriendsData->strangers;
  ASSERT_EQ(strangers.count(9), 1u);
  EXPECT_EQ(strangers.at(9)->name, "nick9");
  EXPECT_EQ(strangers.at(9)->decorate->at(5), 77);
  EXPECT_EQ(store().GetStrangerMSGCount(), 31);
  EXPECT_EQ(store().GetGoodFriendMSGCount(), 0);

  // An own message is filed under its receiver, unread by nobody.
  Pb::ChatResponse mine = Message(40, 1, 1);
  mine.set_recieveid(9);
  store().SaveNewMessage(mine, false);
  EXPECT_EQ(store().GetThisFriendMessageCount(9), 31);
}

TEST_F(ChatTest, OneDetailRequestPerMessageAndTheAnswerOpensIt) {
  std::vector<int64_t> sent;
  ChatMessageManager::sendChatGetDetailInfo = [&](const Pb::ChatGetDetailInfoReq& r) { sent.push_back(r.snapshotid()); };
  std::vector<int32_t> opened;
  ChatMessageManager::openHrefWindow = [&](const Pb::ChatFullAttach& a, const auto&) { opened.push_back(a.type()); };
  store().OnNewMessage(Message(5, 4, 9), -1, false);
  store().OpenAttachWin(5, 1);
  // The repeat sends nothing while an answer is awaited. The attachment index 1 is remembered and
  // picks the second entry, type 2, when the answer arrives.
  store().OpenAttachWin(5, 1);
  store().OpenAttachWin(6, 0);  // not held: nothing
  EXPECT_EQ(sent, std::vector<int64_t>{5});
  // Unanswered, it is not asked again, however long the server stays quiet.
  engine::Time::Writer::BeginFrame(60.0f);
  store().OpenAttachWin(5, 1);
  EXPECT_EQ(sent, std::vector<int64_t>{5});

  Pb::ChatGetDetailInfoResp answer;
  answer.set_snapshotid(5);
  answer.add_chatfullattaches()->set_type(1);
  answer.add_chatfullattaches()->set_type(2);
  store().OnGetFullData(modeltest::Wire(answer));
  EXPECT_EQ(opened, std::vector<int32_t>{2});
  store().OpenAttachWin(5, 0);  // held now: opens at once
  EXPECT_EQ(opened, (std::vector<int32_t>{2, 1}));

  store().OnReconnect();
  // The stored attachments have to go as well, because a message that still has them opens at once
  // and sends nothing; after both steps message 5 is asked for again.
  store().AllChatMessages.at(5)->chatResponse.clear_chatfullattaches();
  store().OpenAttachWin(5, 0);
  EXPECT_EQ(sent, (std::vector<int64_t>{5, 5}));
}

TEST_F(ChatTest, RemoversStayBoundedOverALongSessionAndAClear) {
  for (int64_t id = 1; id <= 100000; ++id) {
    // Ids spread over channels 4, 5 and 6, and every seventh line takes template 1 and goes to 4
    // and 3 instead, twice into the overall list. Those four channels at 100 messages each give
    // the bound of 400 below.
    Pb::ChatResponse r = Message(id, 4 + id % 3, 9);
    if (id % 7 == 0) r.set_templatemsgcontentid(1);
    store().OnNewMessage(r, -1, false);
  }
  size_t lines = store().comprehensive_chats.size() + store().world_chats.size() + store().team_chats.size() +
                 store().ordinary_chats.size() + store().guild_chats.size();
  EXPECT_EQ(store().RemoverCount(), lines);
  EXPECT_LE(store().AllChatMessages.size(), 400u);
  store().ClearMsgData();
  EXPECT_EQ(store().RemoverCount(), 0u);
  EXPECT_TRUE(store().AllChatMessages.empty());
}

TEST(FriendsDataTest, AFullRecordRefreshesAddsAndDropsTheUnlistedOnlyWhenTheCountsDiffer) {
  auto entry = [](int64_t id, const char* name) {
    Pb::Friend f;
    f.set_id(id);
    f.set_name(name);
    return f;
  };
  Pb::UserFriendData start;
  *start.add_friends() = entry(1, "A");
  *start.add_friends() = entry(2, "B");
  *start.add_friends() = entry(3, "C");
  Model::FriendsData data(modeltest::Wire(start));
  data.strangers[9] = std::make_shared<Model::Friend>();

  Pb::UserFriendData again;  // A twice and B: three entries, as held, so C stays
  *again.add_friends() = entry(1, "A2");
  *again.add_friends() = entry(1, "A3");
  *again.add_friends() = entry(2, "B");
  data.UpdateFriendsData(modeltest::Wire(again));
  EXPECT_EQ(data.friends.size(), 3u);
  EXPECT_TRUE(data.IsFriend(3));
  // Both entries for id 1 are applied in order, so the later name stays.
  EXPECT_EQ(data.friends.at(1)->name, "A3");
  EXPECT_TRUE(data.strangers.empty());

  Pb::UserFriendData fewer;  // A and B: two entries, so C goes
  *fewer.add_friends() = entry(1, "A");
  *fewer.add_friends() = entry(2, "B");
  data.UpdateFriendsData(modeltest::Wire(fewer));
  EXPECT_EQ(data.friends.size(), 2u);
  EXPECT_FALSE(data.IsFriend(3));
}

// The online friends come in the order the record listed them, and a friend
// added after a removal takes the removed one's place, as the game's own
// dictionaries give them.
TEST(FriendsDataTest, OnlineFriendsKeepTheRecordsOrderAndANewcomerTakesAFreedPlace) {
  auto entry = [](int64_t id) {
    Pb::Friend f;
    f.set_id(id);
    f.set_isonline(true);
    return f;
  };
  Pb::UserFriendData record;
  for (int64_t id : {30, 10, 20}) *record.add_friends() = entry(id);
  Model::FriendsData data(modeltest::Wire(record));
  auto ids = [&] {
    std::vector<int64_t> out;
    for (const auto& f : data.GetOnlineFriend()) out.push_back(f->id);
    return out;
  };
  EXPECT_EQ(ids(), (std::vector<int64_t>{30, 10, 20}));
  // Removing 10 leaves its place free between 30 and 20. The next newcomer, 5, goes in there, and
  // 40 finds no free place and goes to the end; added in the other order, 40 would sit between 30
  // and 20.
  data.friends.erase(10);
  data.friends.emplace(5, std::make_shared<Model::Friend>(entry(5)));
  data.friends.emplace(40, std::make_shared<Model::Friend>(entry(40)));
  EXPECT_EQ(ids(), (std::vector<int64_t>{30, 5, 20, 40}));
}

}  // namespace
