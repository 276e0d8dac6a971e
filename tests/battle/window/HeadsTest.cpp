// The battle window's heads on real units: the boss choice and its layered
// HP bar, the restraint tip from the factor table, the boss's speech; the
// player heads with their pets' HP sums, the statistics toggle, the rival
// (robot or asked by 10306), team bubbles, and the quick messages' edits.
#include "WinBattleFixture.h"
#include "battle/FightCharacter.h"
#include "engine/ui/InputField.h"
#include "engine/ui/events/ExecuteEvents.h"
#include "engine/ui/Slider.h"
#include "fixtures/gameserver/ChatScript.h"
#include "model/Camp.h"
#include "model/Team.h"
#include "net/Messenger.h"
#include "protocol/common/NDCAccount.h"
#include "net/NetDataControllerManager.h"
#include "protocol/common/account.pb.h"
#include "protocol/common/user_base_info.pb.h"
#include "protocol/ids/BattleIds.h"
#include "protocol/ids/SocialIds.h"
#include "protocol/social/NDCChat.h"
#include "protocol/social/chat.pb.h"
#include "support/InertMarkup.h"
#include "support/WindowProbes.h"
#include "tables/ConstantTables.h"
#include "tables/DialogueTables.h"
#include "tables/PetTables.h"

namespace maptest {
namespace {

constexpr int32_t kType1 = 3101, kType2 = 3102, kType5 = 3105;

class HeadsTest : public WinBattleTest {
 protected:
  void SetUp() override {
    WinBattleTest::SetUp();
    if (HasFatalFailure()) return;
    for (auto [id, type] : {std::pair{kType1, 1}, {kType2, 2}, {kType5, 5}}) {
      auto row = std::make_shared<Config::MonsterData>();
      row->monster_id = id;
      row->prop_model = 104;
      row->monster_type = type;
      row->monster_name = "m" + std::to_string(type);
      row->pet_depa_1 = 2;
      Config::MonsterData::MonsterDataConfigDic.Set(id, row);
    }
    Config::GameConstant::GameConstantConfigDic.Get(1)->Blood_strip = 3000;
  }
  void TearDown() override {
    Config::PetDepa::ConfigArray.clear();
    Config::ShoutData::ShoutDataConfigDic.Clear();
    Config::RobotMainData::RobotMainConfigDic.Clear();
    if (Model::User::Me) {
      Model::User::Me->m_TeamInfoData = nullptr;
      Model::User::Me->m_CampData = nullptr;
    }
    WinBattleTest::TearDown();
  }
  static Pb::Battle_UnitData Monster(int64_t id, int32_t kind, int64_t hp, int64_t hpMax) {
    auto unit = Unit(id, 4, 0);
    unit.set_protoid(kind);
    unit.set_hp(hp);
    unit.set_hpmax(hpMax);
    return unit;
  }
  static SceneObject* Boss(const std::string& path) { return Node("offset/monsterinfo/Bosshead/" + path); }
  static float Value(SceneObject* node) { return node->GetComponent<engine::Slider>()->value(); }
  static void Shouts(std::initializer_list<int32_t> ids) {
    for (int32_t id : ids) {
      auto row = std::make_shared<Config::ShoutData>();
      row->shout_id = id;
      row->shout_text = "shout" + std::to_string(id);
      Config::ShoutData::ShoutDataConfigDic.Set(id, row);
    }
  }
  // The game connection counts as logged in, so requests go out.
  static void LoggedIn() { ClientNetManager::Singleton().GetClient(ClientType::Game)->authenticated = true; }
  std::vector<Pb::ChatRequest> ChatSent() const {
    return server_->ReceivedAs<Pb::ChatRequest>(ClientType::Game, M::ChatChatRequest);
  }
};

// Another view of the chat controller: it counts the chat lines delivered,
// so a test knows the window has seen them too.
class ChatLines : public engine::Component {
 public:
  int count = 0;

 protected:
  void Awake() override { Receive(NDCChat::kRevChatMsgRequest, &ChatLines::OnLine); }

 private:
  void OnLine(const Pb::ChatResponse&) { ++count; }
};

// 10000 over 3000: four layers, "X3" at full HP; at 6000 "X2" with layer 4
// current at 0.4 and layer 5 hidden. Not above the strip: one layer. No
// strip or no maximum: one layer, fill 0 for a maximum of 0. Seven layers
// wrap to layer 5.
TEST_F(HeadsTest, TheBossBarDrawsLayersOfTheStrip) {
  struct Case {
    int64_t hp, hpMax;
    int32_t strip, layers, left;
    float fill;
  };
  for (const Case& c : {Case{10000, 10000, 3000, 4, 4, 1}, Case{6000, 10000, 3000, 4, 3, 0.4f},
                        Case{50, 100, 3000, 1, 1, 0.5f}, Case{50, 100, 0, 1, 1, 0.5f}, Case{0, 0, 3000, 1, 1, 0},
                        Case{1500, 7000, 1000, 7, 2, 0.5f}}) {
    const auto state = WinBattle::BossLayers(c.hp, c.hpMax, c.strip);
    EXPECT_EQ(state.layers, c.layers) << c.hp << "/" << c.hpMax;
    EXPECT_EQ(state.left, c.left) << c.hp << "/" << c.hpMax;
    EXPECT_FLOAT_EQ(state.fill, c.fill) << c.hp << "/" << c.hpMax;
  }
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_NO_FATAL_FAILURE(Units({Monster(40, kType1, 6000, 10000)}));
  ASSERT_NO_FATAL_FAILURE(StartFight());
  EXPECT_EQ(Boss("battle_num_bg/bloods")->GetComponent<engine::Text>()->text(), "X2");
  for (int j = 1; j <= 5; ++j) EXPECT_EQ(Shown(Boss("battle_num_bg/bossbloodbg/" + std::to_string(j))), j < 5) << j;
  EXPECT_FALSE(Shown(Boss("battle_num_bg/bossbloodbg/4/mask")));
  const float before = Fill(Boss("battle_num_bg/bossbloodbg/4"));
  Run(0.15);
  EXPECT_FLOAT_EQ(Fill(Boss("battle_num_bg/bossbloodbg/4")), before) << "the fill waits 0.2 s";
  Run(0.45);
  EXPECT_NEAR(Fill(Boss("battle_num_bg/bossbloodbg/4")), 0.4f, 1e-4);
  // Seven layers with two left: the current layer wrapped back to 5.
  auto seven = Monster(40, kType1, 1500, 7000);
  ASSERT_NO_FATAL_FAILURE(Units({seven}));
  ASSERT_TRUE(PumpStill([&] { return BattleUnits::GetFightCharacter(40)->hpMax == 7000; }));
  Config::GameConstant::GameConstantConfigDic.Get(1)->Blood_strip = 1000;
  Win()->UpdateMonsterHeadHP();
  EXPECT_TRUE(Shown(Boss("battle_num_bg/bossbloodbg/5")));
  EXPECT_FALSE(Shown(Boss("battle_num_bg/bossbloodbg/5/mask")));
  EXPECT_EQ(Boss("battle_num_bg/bloods")->GetComponent<engine::Text>()->text(), "X1");
}

// Two hits on the same layer 0.35 s apart: the first fill goes on to its
// end (0.2 at 0.5 s) while the second waits out its delay, then the second
// takes the fill to 0.1.
TEST_F(HeadsTest, AHitDuringTheFillLetsTheEarlierFillEnd) {
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_NO_FATAL_FAILURE(Units({Monster(40, kType1, 6000, 10000)}));
  ASSERT_NO_FATAL_FAILURE(StartFight());
  Run(0.6);
  SceneObject* layer = Boss("battle_num_bg/bossbloodbg/4");
  ASSERT_NEAR(Fill(layer), 0.4f, 1e-4);
  FightCharacter* boss = BattleUnits::GetFightCharacter(40);
  boss->hp = 5500;
  Win()->UpdateMonsterHeadHP();
  Run(0.35);
  const float midway = Fill(layer);
  EXPECT_LT(midway, 0.4f - 1e-3f);
  EXPECT_GT(midway, 0.2f + 1e-3f);
  boss->hp = 5250;
  Win()->UpdateMonsterHeadHP();
  Idle(0.17);  // 0.52 s: the first fill is over, the second still waits
  EXPECT_NEAR(Fill(layer), 0.2f, 1e-4);
  Run(0.5);
  EXPECT_NEAR(Fill(layer), 0.1f, 1e-4);
}

// Type 2 beats type 1 of equal hpMax; a type-5 boss shows the type-3
// marker; the boss's death passes the head on; the items go with their
// monsters.
TEST_F(HeadsTest, TheBossIsTheHighestTypeThenTheLargestAndPassesOnAtDeath) {
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_NO_FATAL_FAILURE(Units({Monster(41, kType1, 500, 500), Monster(42, kType2, 500, 500),
                                 Monster(43, kType1, 500, 500)}));
  ASSERT_NO_FATAL_FAILURE(StartFight());
  ASSERT_NE(Win()->currentTargetFightCharacter.get(), nullptr);
  EXPECT_EQ(Win()->currentTargetFightCharacter->id, 42);
  EXPECT_TRUE(Shown(Boss("headtype/2")));
  EXPECT_FALSE(Shown(Boss("headtype/1")));
  EXPECT_EQ(Win()->MonsterHeadDic.size(), 3u);
  EXPECT_TRUE(Shown(Win()->MonsterHeadDic[42]->Find("choosed")));
  Pb::Fight_UnitDie die;
  die.set_id(42);
  Push(M::BattleUnitDie, die);
  ASSERT_TRUE(PumpStill([&] { return Win()->MonsterHeadDic.size() == 2; }));
  // Ties of type and hpMax go to the larger unit id.
  EXPECT_EQ(Win()->currentTargetFightCharacter->id, 43);
  EXPECT_EQ(WinBattle::TypeClass(5), 3);
}

// The tip lists the attributes the monster's attacks are strong and weak
// against, and those that hit it, from the factor table.
TEST_F(HeadsTest, TheRestraintTipReadsTheFactorTable) {
  Config::PetDepa::ConfigArray.assign(18, std::vector<float>(18, 1.0f));
  Config::PetDepa::ConfigArray[1][4] = 1.5f;   // 2 strong against 5
  Config::PetDepa::ConfigArray[1][6] = 0.25f;  // 2 weak against 7
  Config::PetDepa::ConfigArray[8][1] = 0.5f;   // 9 weak against 2
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_NO_FATAL_FAILURE(Units({Monster(41, kType5, 500, 500)}));
  ASSERT_NO_FATAL_FAILURE(StartFight());
  EXPECT_TRUE(Shown(Boss("headtype/3")));
  auto names = [](const std::string& list) {
    std::vector<std::string> out;
    SceneObject* node = Node("offset/topRight/BossTip/Bottom/" + list + "/attributelist");
    for (int i = 0; node && i < node->childCount(); ++i)
      if (node->GetChild(i)->name() != "attributeItem") out.push_back(node->GetChild(i)->name());
    return out;
  };
  EXPECT_EQ(names("Cause/root/1"), std::vector<std::string>{"S_P_5"});
  EXPECT_EQ(names("Cause/root/3"), std::vector<std::string>{"S_P_7"});
  EXPECT_TRUE(names("Cause/root/2").empty());
  EXPECT_EQ(names("Bear/root/2"), std::vector<std::string>{"S_P_9"});
  EXPECT_TRUE(Shown(Node("offset/topRight/BossTip/Bottom/Cause/root/2/None")));
}

// A line before the prepare notice is dropped (the session holds no window
// yet); a second speech within 4 s replaces the text and restarts the wait.
TEST_F(HeadsTest, ASecondSpeechRestartsTheWait) {
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_NO_FATAL_FAILURE(Units({Monster(41, kType1, 500, 500)}));
  ASSERT_NO_FATAL_FAILURE(StartFight());
  // Before the prepare notice the session holds no window: the line is dropped.
  Pb::Battle_Boss_Speak speak;
  speak.set_id("early");
  Push(M::BattleBossSpeak, speak);
  Settle();
  EXPECT_FALSE(Shown(Boss("talkbg")));
  Push(M::BattlePrepare, Pb::Battle_Info());
  speak.set_id("first");
  Push(M::BattleBossSpeak, speak);
  ASSERT_TRUE(PumpStill([&] { return Shown(Boss("talkbg")); }));
  EXPECT_EQ(Boss("talkbg/talk")->GetComponent<engine::Text>()->text(), "first");
  Run(3);
  speak.set_id("second");
  Push(M::BattleBossSpeak, speak);
  ASSERT_TRUE(PumpStill([&] { return Boss("talkbg/talk")->GetComponent<engine::Text>()->text() == "second"; }));
  Run(3);
  EXPECT_TRUE(Shown(Boss("talkbg")));
  Run(1.1);
  EXPECT_FALSE(Shown(Boss("talkbg")));
}

// --- Player heads -----------------------------------------------------------------

// With one team mate the own head and "left/other" show; the statistics
// page hides "left/other" and brings it back; 33.3 % reads 33%; bubbles
// come from the team channel of others, each for 3 s, over loopback.
// Two team mates take the heads in the order their pets were met, not by
// their ids.
TEST_F(HeadsTest, TeamMatesTakeTheHeadsInTheOrderTheirPetsCame) {
  if (!Model::User::Me->m_TeamInfoData) Model::User::Me->m_TeamInfoData = std::make_shared<Model::TeamInfo>(nullptr);
  auto& team = *Model::User::Me->m_TeamInfoData;
  const int64_t later = kOther + 1;
  for (const auto& [id, name] : {std::pair<int64_t, const char*>{kOther, "low"}, {later, "high"}}) {
    auto mate = std::make_shared<Model::TeamInfo::TeamMember>();
    mate->TeammateID = id;
    mate->TeammateName = name;
    team.RecordTeammateSimpleInforDic[id] = mate;
  }
  LoggedIn();
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_NO_FATAL_FAILURE(Units({Unit(1, 2, kRoleId), Unit(2, 2, later), Unit(3, 2, kOther)}));
  ASSERT_NO_FATAL_FAILURE(StartFight());
  EXPECT_EQ(Label("offset/left/other/name"), "high");
  EXPECT_EQ(Label("offset/left/other1/name"), "low");
}

TEST_F(HeadsTest, TeamMateHeadsFollowTheirPetsAndShowTeamBubbles) {
  if (!Model::User::Me->m_TeamInfoData) Model::User::Me->m_TeamInfoData = std::make_shared<Model::TeamInfo>(nullptr);
  auto& team = *Model::User::Me->m_TeamInfoData;
  auto mate = std::make_shared<Model::TeamInfo::TeamMember>();
  mate->TeammateID = kOther;
  mate->TeammateName = "mate";
  team.RecordTeammateSimpleInforDic[kOther] = mate;
  Pb::UserCampData camp;
  camp.set_campid(2);
  Model::User::Me->m_CampData = std::make_shared<Model::UserCampData>(camp);
  Shouts({1});
  fixtures::ChatScript chat(*server_);
  chat.SetEchoSender(kOther);
  LoggedIn();
  ASSERT_NO_FATAL_FAILURE(Open());
  auto matePet = Unit(2, 2, kOther);
  matePet.set_hp(1000);
  matePet.set_hpmax(1000);
  ASSERT_NO_FATAL_FAILURE(Units({Unit(1, 2, kRoleId), matePet}));
  ASSERT_NO_FATAL_FAILURE(StartFight());
  EXPECT_TRUE(Shown(Node("offset/left/myhead")));
  EXPECT_TRUE(Shown(Node("offset/left/other")));
  EXPECT_FALSE(Shown(Node("offset/left/other1")));
  EXPECT_FALSE(Shown(Node("offset/topRight/rivalhead")));
  EXPECT_EQ(Label("offset/left/other/name"), "mate");
  // The own portrait carries the player's camp badge; a team mate's has none.
  EXPECT_TRUE(Shown(Node("offset/left/myhead/head_icon/CampIcon")));
  EXPECT_FALSE(Shown(Node("offset/left/other/head_icon/CampIcon")));
  ASSERT_TRUE(ui().Tap(Node("offset/left/DPS")));
  EXPECT_FALSE(Shown(Node("offset/left/other")));
  ASSERT_TRUE(ui().Tap(Node("offset/left/DPS")));
  EXPECT_TRUE(Shown(Node("offset/left/other")));

  FightCharacter* pet = BattleUnits::GetFightCharacter(2);
  pet->hp = 333;
  Messenger::Broadcast(FightCharacter::kUnitHPUpdate, static_cast<Character*>(pet));
  EXPECT_EQ(Label("offset/left/DPSPanel/bloodbg_1/bloodtip"), "33%");
  EXPECT_EQ(Label("offset/left/other/bloodtip"), "333/1000");
  // The share is the plain ratio: HP past the maximum reads past 100 %.
  pet->hp = 1500;
  Messenger::Broadcast(FightCharacter::kUnitHPUpdate, static_cast<Character*>(pet));
  EXPECT_EQ(Label("offset/left/DPSPanel/bloodbg_1/bloodtip"), "150%");

  // A quick message goes out on the team channel as the own player; the
  // server's echo from the team mate shows on the mate's head.
  ASSERT_TRUE(ui().Tap(Node("offset/ChatPos/msg")));
  // The click goes straight to the row: in this template the text field
  // and the heads cover it.
  engine::PointerEventData click;
  click.clickCount = 1;
  ASSERT_TRUE(engine::ExecuteEvents::Execute(Win()->MSGItem[0].get(), click,
                                             &engine::IPointerClickHandler::OnPointerClick));
  EXPECT_FALSE(Shown(Node("offset/ChatPos/msg/msgpanel")));
  ASSERT_TRUE(PumpStill([&] { return Label("offset/left/other/message/Text") == "shout1"; }));
  EXPECT_TRUE(Shown(Node("offset/left/other/message")));
  const auto sent = ChatSent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].chatcontent(), "shout1");
  EXPECT_EQ(sent[0].chattype(), WinBattle::kTeamChannel);
  EXPECT_EQ(sent[0].senderid(), kRoleId);
  Run(2);
  ASSERT_TRUE(chat.Say(kOther, WinBattle::kTeamChannel, "again"));
  ASSERT_TRUE(PumpStill([&] { return Label("offset/left/other/message/Text") == "again"; }));
  Run(1.1);
  // The first message's timer clears the second text.
  EXPECT_FALSE(Shown(Node("offset/left/other/message")));
  EXPECT_EQ(Label("offset/left/other/message/Text"), "");

  // The own line on the team channel and the mate's line on another
  // channel show no bubble.
  // The client's other chat views (the HUD's among them) stay throughout.
  const size_t views = NDCChat::Instance()->viewCount(NDCChat::kRevChatMsgRequest);
  auto* lines = engine::SceneObject::Create("chat lines")->AddComponent<ChatLines>();
  NDCChat::Instance()->AddView(NDCChat::kRevChatMsgRequest, lines->gameObject());
  ASSERT_TRUE(chat.Say(kRoleId, WinBattle::kTeamChannel, "mine"));
  ASSERT_TRUE(chat.Say(kOther, 1, "world"));
  ASSERT_TRUE(PumpStill([&] { return lines->count == 2; }));
  EXPECT_FALSE(Shown(Node("offset/left/myhead/message")));
  EXPECT_FALSE(Shown(Node("offset/left/other/message")));

  // The window's views end with it.
  EXPECT_EQ(NDCChat::Instance()->viewCount(NDCChat::kRevChatMsgRequest), views + 1);
  Quit();
  EXPECT_EQ(NDCChat::Instance()->viewCount(NDCChat::kRevChatMsgRequest), views);
  engine::DestroyImmediate(lines->gameObject());
}

// A robot rival comes from its row without a request.
TEST_F(HeadsTest, RivalsAreRobotRowsOrAskedForByTheirId) {
  auto robot = std::make_shared<Config::RobotMainData>();
  robot->robot_id = 7;
  robot->robot_name = "bot";
  robot->robot_lv = 12;
  Config::RobotMainData::RobotMainConfigDic.Set(7, robot);
  server_->OnPacket(ClientType::Game, 10306, [](fixtures::GameServer& s, const fixtures::GameServer::Packet& packet) {
    Pb::GetOtherUserInfo ask;
    ask.ParseFromArray(packet.body.data(), static_cast<int>(packet.body.size()));
    Pb::GetOtherUserInfo_Response answer;
    answer.mutable_user()->set_roleid(ask.id());
    answer.mutable_user()->set_nick("rival");
    answer.mutable_user()->set_lv(30);
    s.SendMessage(ClientType::Game, 10306, answer);
  });
  // The game connection counts as logged in, so the request goes out.
  ClientNetManager::Singleton().GetClient(ClientType::Game)->authenticated = true;
  for (int64_t rival : {int64_t{-7}, kOther}) {
    SCOPED_TRACE(rival);
    server_->ClearReceived();
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_NO_FATAL_FAILURE(Units({Unit(1, 2, kRoleId), Unit(2, 2, rival)}));
    ASSERT_NO_FATAL_FAILURE(StartFight());
    const std::string name = rival < 0 ? "bot" : "rival";
    ASSERT_TRUE(PumpStill([&] { return Label("offset/topRight/rivalhead/name") == name; }));
    EXPECT_EQ(Label("offset/topRight/rivalhead/level/num"), rival < 0 ? "12" : "30");
    EXPECT_EQ(server_->ReceivedAs<Pb::GetOtherUserInfo>(ClientType::Game, 10306).size(), rival < 0 ? 0u : 1u);
    EXPECT_FALSE(Shown(Node("offset/pethead")));
    Quit();
  }
}

// Other players' names and team lines are theirs to write: the heads and
// the bubble draw their tags as text.
TEST_F(HeadsTest, OtherPlayersNamesAndTeamLinesHoldingMarkupAreDrawnAsText) {
  const std::string hostile = engine::testing::kMarkupName;
  if (!Model::User::Me->m_TeamInfoData) Model::User::Me->m_TeamInfoData = std::make_shared<Model::TeamInfo>(nullptr);
  auto mate = std::make_shared<Model::TeamInfo::TeamMember>();
  mate->TeammateID = kOther;
  mate->TeammateName = hostile;
  Model::User::Me->m_TeamInfoData->RecordTeammateSimpleInforDic[kOther] = mate;
  fixtures::ChatScript chat(*server_);
  LoggedIn();
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_NO_FATAL_FAILURE(Units({Unit(1, 2, kRoleId), Unit(2, 2, kOther)}));
  ASSERT_NO_FATAL_FAILURE(StartFight());
  const std::string mateName = Label("offset/left/other/name");
  ASSERT_TRUE(chat.Say(kOther, WinBattle::kTeamChannel, hostile));
  ASSERT_TRUE(PumpStill([&] { return Shown(Node("offset/left/other/message")); }));
  const std::string bubble = Label("offset/left/other/message/Text");
  Quit();

  Model::User::Me->m_TeamInfoData->RecordTeammateSimpleInforDic.clear();
  server_->OnPacket(ClientType::Game, 10306, [&](fixtures::GameServer& s, const fixtures::GameServer::Packet& packet) {
    Pb::GetOtherUserInfo ask;
    ask.ParseFromArray(packet.body.data(), static_cast<int>(packet.body.size()));
    Pb::GetOtherUserInfo_Response answer;
    answer.mutable_user()->set_roleid(ask.id());
    answer.mutable_user()->set_nick(hostile);
    answer.mutable_user()->set_lv(30);
    s.SendMessage(ClientType::Game, 10306, answer);
  });
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_NO_FATAL_FAILURE(Units({Unit(1, 2, kRoleId), Unit(2, 2, kOther)}));
  ASSERT_NO_FATAL_FAILURE(StartFight());
  ASSERT_TRUE(PumpStill([&] { return Label("offset/topRight/rivalhead/level/num") == "30"; }));
  const std::string rival = Label("offset/topRight/rivalhead/name");
  Quit();

  const std::pair<const char*, std::string> cases[] = {
      {"the team mate's head", mateName}, {"the team mate's bubble", bubble}, {"the rival's head", rival}};
  for (const auto& [name, drawn] : cases) EXPECT_TRUE(engine::testing::DrawsMarkupNameAsText(drawn)) << name;
}

// Quick messages: 24 UTF-16 units are saved under the row's id ("1"); 25
// units or an empty row refuse with their tips and store nothing. A click
// sends the configured text on the team channel, and nothing while editing.
TEST_F(HeadsTest, QuickMessageEditsAreCheckedStoredAndNeverSent) {
  Shouts({1, 2});
  LoggedIn();
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_NO_FATAL_FAILURE(StartFight());
  ASSERT_EQ(Win()->MSGItem.size(), 2u);
  auto field = [&](int i) { return Win()->MSGItem[i]->Find("msg")->GetComponent<engine::InputField>(); };
  EXPECT_EQ(field(0)->text(), "shout1");
  Win()->OnChangeMsg();
  // Row 2 while editing: a send would arrive before row 1's below.
  Win()->OnMSGItem(Win()->MSGItem[1].get());
  const std::string units24(24, 'a');
  const std::string chinese24 = [] {
    std::string s;
    for (int i = 0; i < 24; ++i) s += "字";
    return s;
  }();
  struct Case {
    std::string first, second, tip;
  };
  for (const Case& c : {Case{units24 + "a", "ok", "-300459"}, Case{"ok", "", "-300458"}}) {
    field(0)->SetTextWithoutNotify(c.first);
    field(1)->SetTextWithoutNotify(c.second);
    Win()->OnSaveChangeMsg();
    EXPECT_EQ(TipTexts().back(), Localization::GetString(c.tip).value_or(c.tip));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("1"));
    EXPECT_TRUE(Win()->IsCanChange);
  }
  field(0)->SetTextWithoutNotify(chinese24);
  field(1)->SetTextWithoutNotify(units24);
  Win()->OnSaveChangeMsg();
  EXPECT_FALSE(Win()->IsCanChange);
  EXPECT_EQ(engine::PlayerPrefs::GetString("1"), chinese24);
  EXPECT_EQ(engine::PlayerPrefs::GetString("2"), units24);
  Win()->OnMSGItem(Win()->MSGItem[0].get());
  ASSERT_TRUE(PumpStill([&] { return !ChatSent().empty(); }));
  const auto sent = ChatSent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].chatcontent(), "shout1");
  EXPECT_EQ(sent[0].chattype(), WinBattle::kTeamChannel);
}

// The click kinds decide the tap's sound: the window's own buttons are
// common buttons, while a monster's small head and the statistics page's
// tabs and switch are bound with no kind.
TEST_F(HeadsTest, ClickKindsFollowTheirBindings) {
  using Kind = UIPointerEventTrigger::UIType;
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_NO_FATAL_FAILURE(Units({Unit(1, 2, kRoleId), Monster(41, kType1, 500, 500)}));
  ASSERT_NO_FATAL_FAILURE(StartFight());
  ASSERT_TRUE(PumpStill([&] { return Win()->MonsterHeadDic.count(41) == 1; }));
  ASSERT_TRUE(ui().Tap(Node("offset/left/DPS")));
  ASSERT_TRUE(
      PumpStill([&] { return !engine::testing::ClickKinds(Node("offset/left/DPSPanel/DPS/top/damage")).empty(); }, 10));
  const std::vector<std::pair<SceneObject*, Kind>> cases = {
      {Node("offset/ChatPos/setBtns/btn_quit"), Kind::CommonButton},
      {Boss("changehead"), Kind::CommonButton},
      {Node("offset/left/DPS"), Kind::CommonButton},
      {Win()->MonsterHeadDic[41].get(), Kind::Other},
      {Node("offset/left/DPSPanel/DPS/top/damage"), Kind::Other},
      {Node("offset/left/DPSPanel/DPS/top/showtype"), Kind::Other},
      {Node("offset/left/DPSPanel/DPS/bottomgroup/me"), Kind::Other},
      {Node("offset/left/DPSPanel/DPS/bottomgroup/all"), Kind::Other},
  };
  for (const auto& [node, kind] : cases) {
    ASSERT_NE(node, nullptr);
    SCOPED_TRACE(node->name());
    EXPECT_EQ(engine::testing::ClickKinds(node), std::vector<Kind>{kind});
  }
}

}  // namespace
}  // namespace maptest
