// The start presentations against the fake battle server: the field
// battle's copies, ball throws and the login's time, a copy of a player
// whose model has not loaded, the rejoin, the fight places by field type,
// the drama, guide, NPC-challenge and dungeon starts, a battle type this
// client does not know, the plain variant under review, a ball that loads
// late and one that never loads, the starts that cannot go on (a missing
// drama, guide or arena row, the own player on neither side, the own copy
// gone mid-throw) and never log in, which the login watchdog ends, the
// versus start's waits and a role model never built, and a session closed
// or answered anew in the middle of a throw.
#include <gtest/gtest.h>

#include "battle/BattleUnits.h"
#include "boot/sdk/SDKInterface.h"
#include "engine/assets/AssetLoadLatency.h"
#include "model/Pet.h"
#include "model/User.h"
#include "protocol/ids/BattleIds.h"
#include "protocol/ids/MapIds.h"
#include "support/InertMarkup.h"
#include "support/WindowProbes.h"
#include "engine/core/Time.h"
#include "ui/localization/Localization.h"
#include "support/sample/TemplateBundles.h"
#include "engine/core/SceneObject.h"
#include "battle/window/WinBattle.h"
#include "engine/ui/Text.h"
#include "protocol/battle/BattleOpening.h"
#include "actors/FirstControl.h"
#include "actors/Npc.h"
#include "actors/ThirdCamera.h"
#include "tables/AppearanceTables.h"
#include "tables/ArenaTables.h"
#include "tables/BattleTables.h"
#include "tables/ConfigManager.h"
#include "ui/models/UICharacterModel.h"
#include "ui/windows/WindowManager.h"
#include "world/BattleFixture.h"

namespace maptest {
namespace {

using engine::SceneObject;
using State = fixtures::BattleScript::State;

constexpr int64_t kAlly = 20002;
constexpr int64_t kRival = 20003;
constexpr const char* kPillar = "FX_guangqiang";

class BattleOpeningTest : public BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    if (HasFatalFailure()) return;
    // Formations: two attackers 3 to either side, one defender 6 ahead.
    auto row = [](int32_t id, Config::Array<Config::Array<float>> two, Config::Array<Config::Array<float>> one) {
      auto r = std::make_shared<Config::BattlePosType>();
      r->type_id = id;
      r->unit_1 = one;
      r->unit_2 = two;
      Config::BattlePosType::PosTypeConfigDic.Set(id, r);
    };
    row(1, {{-3, 0, 0}, {3, 0, 0}}, {{0, 0, -6}});
    row(2, {{-3, 0, 6}, {3, 0, 6}}, {{0, 0, 6}});
    auto point = Config::BattleUnitPoint::GetBattlePoint(1);
    point->atk_player_stand_type = 1;
    point->def_player_stand_type = 2;
    Pb::Map_RoleCreate create;
    *create.add_roles() = fixtures::MapScript::Role(kRoleId, 0, 0);
    *create.add_roles() = fixtures::MapScript::Role(kAlly, 4, 0);
    *create.add_roles() = fixtures::MapScript::Role(kRival, -4, 0);
    ASSERT_TRUE(server_->SendMessage(ClientType::Map, PbID::Message::MapRoleCreate, create));
    ASSERT_TRUE(Pump([&] {
      for (int64_t id : {kRoleId, kAlly, kRival})
        if (!CharacterManager::Singleton().GetPlayer(id)) return false;
      return true;
    }));
    // The sample package has no player models: each gets a small body with
    // its right hand and head-up point.
    for (int64_t id : {kRoleId, kAlly, kRival}) {
      Player* player = CharacterManager::Singleton().GetPlayer(id);
      if (player->mainBody) continue;
      SceneObject* body = SceneObject::Create("body", player->gameObject());
      SceneObject::Create("root_Hand_R", body);
      SceneObject::Create("HUD", body);
      player->mainBody = engine::Ref<SceneObject>(body);
    }
  }
  void TearDown() override {
    engine::AssetLoadLatency::frames = nullptr;
    SDKInterface::SetBanShuReview(false);
    BattleFixture::TearDown();
  }
  void ResetStatics() override {
    BattleFixture::ResetStatics();
    Config::BattlePosType::PosTypeConfigDic.Clear();
    Config::DramaBattle::DramaBattleConfigDic.Clear();
    Config::GuideBattle::GuideBattleConfigDic.Clear();
    Config::ClothesMainData::ClothesMainDataConfigDic.Clear();
    Config::ArenaConstant::ArenaConstantConfigsDic.Clear();
  }
  static Pb::Battle_UnitData Unit(int64_t id, int32_t type, int64_t role, int32_t team, float x, float z) {
    Pb::Battle_UnitData unit = UnitRecord(id, type, role, team);
    unit.mutable_pos()->set_x(x);
    unit.mutable_pos()->set_z(z);
    return unit;
  }
  // The field battle: the own player and an ally attack with a pet each,
  // a rival defends with a monster.
  void ScriptField(State state = State::NotStarted) {
    ScriptBattle();
    Script().SetConnect(state);
    if (state == State::Running) Script().SetProcess(1000000, 1180000, 3);
    Script().SetPosCfgId(1);
    Script().SetUnits({Unit(71, 2, kRoleId, 1, 2, 2), Unit(72, 2, kAlly, 1, -2, 2), Unit(73, 4, 0, 2, 0, 6)});
    Script().SetSides({kRoleId, kAlly}, {kRival});
  }
  // Into the presentation: the connect answer taken.
  void Begin(int32_t type = 2) {
    SendNotice(Notice("bt-1", type));
    ASSERT_TRUE(PumpStill([&] { return Session() && Session()->opening; }));
  }
  BattleOpening* Opening() { return Session() ? Session()->opening.get() : nullptr; }
  size_t Logins() {
    // Real time for the loopback peer, the clock standing: a login sent
    // shows within it even on a busy machine.
    const auto count = [&] {
      return server_->ReceivedAs<Pb::Battle_Login>(ClientType::Battle, PbID::Message::BattleLoaded).size();
    };
    const size_t before = count();
    PumpStill([&] { return count() > before; }, 40);
    return count();
  }
  void Run(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += 0.05) Idle(0.05);
  }
  // The session's login watchdog, counted from the connect answer (taken
  // at `answered`), ends the battle with the login's tip.
  void ExpectWatchdogEnd(double answered) {
    ExpectLimitEndsTheBattle(Battle::kLoadedWatchdog, answered, "#网络# 登录战场超时", Text(Battle::kLoginFailed));
    EXPECT_EQ(WindowManager::Instance()->GetWindow("WinBattle"), nullptr);
  }
  static std::string Text(const char* id) { return Localization::GetString(id).value_or(id); }
  void Quit() {
    ExpectError("退出战斗");
    ASSERT_TRUE(Script().Quit(false, 2));
    ASSERT_TRUE(PumpStill([&] { return !Session(); }));
  }
  static int CountNamed(SceneObject* root, const std::string& name) {
    if (!root) return 0;
    int n = root->name().rfind(name, 0) == 0;  // "diuqiu(Clone)" too
    for (int i = 0; i < root->childCount(); ++i) n += CountNamed(root->GetChild(i), name);
    return n;
  }
  static SceneObject* Holder() { return CharacterManager::Singleton().CharacterHolder(); }
  // A map NPC with a task marker and a hit point on its body ("body{id}").
  static NPC* MapNpc(int64_t id, int32_t task, engine::Vector3 at = {}) {
    SceneObject* object = SceneObject::Create("npc" + std::to_string(id));
    object->SetPosition(at);
    NPC* npc = object->AddComponent<NPC>();
    npc->unit_MoveType = 1;  // no idle animation to play
    npc->id = id;
    npc->tesk_id = task;
    SceneObject* body = SceneObject::Create("body" + std::to_string(id), object);
    SceneObject::Create("FX_renwutishi_01", body);
    SceneObject::Create("hitPoint", body);
    npc->mainBody = engine::Ref<SceneObject>(body);
    CharacterManager::Singleton().FileNpc(id, npc);
    return npc;
  }
  // The ally without a loaded model: too far to be shown, wearing a body
  // part of the sample package, with the role bodies' rows in place.
  static void UnloadAlly() {
    Player* ally = CharacterManager::Singleton().GetPlayer(kAlly);
    engine::DestroyImmediate(ally->mainBody.get());
    ally->mainBody = {};
    ally->gameObject()->SetPosition({200, 0, 0});
    AddRoleBodies();
    auto cloth = std::make_shared<Config::ClothesMainData>();
    cloth->Clothes_id = 31;
    cloth->prop_model = "nan_body";
    cloth->clothes.Assign(std::vector<int32_t>{1});
    cloth->sex = 1;
    Config::ClothesMainData::ClothesMainDataConfigDic.Set(31, cloth);
    ally->SetDress({31, 0, 0, 0, 0, 0, 0, 0, 0});
  }
  // The direction a copy faces.
  static engine::Vector3 FacingOf(SceneObject* copy) { return copy->rotation() * engine::Vector3::forward(); }
};

// Three copies, two throws (the own and the ally's), units as the balls
// open, and the login once, at 0.5 (shake) + 0.3 + 1.5 (the hold) + 1 (the
// flight) + 0.5 + 0.5 + 0.5 + 1 s.
TEST_F(BattleOpeningTest, FieldBattleThrowsBallsAndLogsInAfterThem) {
  ScriptField();
  ASSERT_NO_FATAL_FAILURE(Begin());
  Run(0.6);  // the shake
  for (int64_t id : {kRoleId, kAlly, kRival}) {
    SCOPED_TRACE(id);
    auto it = Opening()->FightShowPlayersDic.find(id);
    ASSERT_NE(it, Opening()->FightShowPlayersDic.end());
    ASSERT_TRUE(it->second);
    EXPECT_EQ(it->second->name(), "player" + std::to_string(id) + "_Mirror");
  }
  Run(0.4);
  EXPECT_EQ(CountNamed(Holder(), "diuqiu"), 2) << "the own and the ally's ball in their hands";
  EXPECT_EQ(BattleUnits::Count(), 0u);
  Run(4.2);  // 5.2 s: the balls have opened
  EXPECT_TRUE(BattleUnits::GetFightCharacter(71) && BattleUnits::GetFightCharacter(72) &&
              BattleUnits::GetFightCharacter(73));
  EXPECT_TRUE(Opening()->GuangQiangObj) << "the pillar at the centre";
  Run(0.4);  // 5.6 s
  EXPECT_EQ(Logins(), 0u);
  Run(0.5);  // 6.1 s
  EXPECT_EQ(Logins(), 1u);
  EXPECT_EQ(CountNamed(Holder(), "diuqiu"), 0) << "the balls are gone";
  Run(16);
  EXPECT_EQ(Logins(), 1u) << "nothing sends it again";
}

// A battle type outside 1 to 21 has no start presentation: no throws and
// no login, and the login watchdog ends the battle. The test battle (1)
// starts with the throws like a field battle, in every build, and stays.
class BattleUnknownTypeTest : public BattleOpeningTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(BattleUnknownTypeTest, StartsTheThrowsForTheTestBattleAndNothingOutsideTheKinds) {
  const bool known = GetParam() == 1;
  ScriptField();
  SendNotice(Notice("bt-1", GetParam()));
  ASSERT_TRUE(PumpStill([&] { return Session() && Session()->generation == 1; }));
  const double answered = engine::Time::realtimeSinceStartup();
  Run(1.0);
  EXPECT_EQ(CountNamed(Holder(), "diuqiu"), known ? 2 : 0);
  EXPECT_EQ(Opening() != nullptr, known);
  Run(5.1);
  EXPECT_EQ(Logins(), known ? 1u : 0u);
  Run(9.5);
  EXPECT_EQ(Logins(), known ? 1u : 0u);
  if (!known) {
    ASSERT_NO_FATAL_FAILURE(ExpectWatchdogEnd(answered));
    return;
  }
  Idle(Battle::kLoadedWatchdog);
  EXPECT_NE(Session(), nullptr) << "logged in: no watchdog";
}

INSTANTIATE_TEST_SUITE_P(OutsideTheKnownTypes, BattleUnknownTypeTest, ::testing::Values(-1, 22, 1),
                         [](const auto& info) {
                           return info.param < 0 ? "Minus" + std::to_string(-info.param) : std::to_string(info.param);
                         });

// The own ball (the copy stands 3 to the -x side, facing +x): held in the
// right hand until the hold ends at 1.5 s (it never rises here), then a
// one-second arc to 8 ahead on the ground whose control point stands 4 up
// at 0.4 of the way, so the arc peaks 2 up.
TEST_F(BattleOpeningTest, TheBallLeavesTheHandAndArcsEightAhead) {
  ScriptField();
  ASSERT_NO_FATAL_FAILURE(Begin());
  Run(0.6);
  SceneObject* copy = Opening()->FightShowPlayersDic[kRoleId].get();
  ASSERT_NE(copy, nullptr);
  EXPECT_NEAR(copy->position().x, -3, 1e-4f);
  Run(0.2);
  SceneObject* hand = copy->Find("root_Hand_R");
  ASSERT_TRUE(hand && hand->childCount() == 1) << "the ball in the hand";
  engine::Ref<SceneObject> ball(hand->GetChild(0));
  float peak = 0;
  double released = -1;
  for (double t = 0.8; t < 3.7; t += 0.05) {
    Idle(0.05);
    ASSERT_TRUE(ball);
    if (released < 0 && ball->parent() == copy) released = t;
    peak = std::max(peak, ball->position().y);
  }
  EXPECT_GT(released, 0.5 + 0.3 + 1.5 - 0.1);
  EXPECT_LT(released, 0.5 + 0.3 + 1.5 + 0.3) << "let go once the hold ends";
  EXPECT_NEAR(peak, 2, 0.05f);
  EXPECT_NEAR(ball->position().x, 5, 1e-3f);
  EXPECT_NEAR(ball->position().y, 0, 1e-3f);
  EXPECT_NEAR(ball->position().z, 0, 1e-3f);
  EXPECT_TRUE(ball->FindChild("FX_qiu_fx")->activeSelf());
}

// A player whose model has not loaded (one beyond the display distance) is
// copied as a role model from its looks, placed and named like any copy
// once the model is there; the battle goes on as usual.
TEST_F(BattleOpeningTest, APlayerWithoutItsModelIsCopiedAsARoleModel) {
  UnloadAlly();
  ScriptField();
  ASSERT_NO_FATAL_FAILURE(Begin());
  Run(0.6);  // the shake; the copies follow it
  ASSERT_TRUE(PumpStill([&] {
    auto it = Opening()->FightShowPlayersDic.find(kAlly);
    return it != Opening()->FightShowPlayersDic.end() && it->second;
  }));
  SceneObject* copy = Opening()->FightShowPlayersDic[kAlly].get();
  EXPECT_EQ(copy->name(), "player20002_Mirror");
  EXPECT_NE(copy->GetComponent<UICharacterModel>(), nullptr);
  EXPECT_EQ(copy->parent(), Holder());
  EXPECT_TRUE(copy->activeSelf());
  EXPECT_NEAR(copy->position().x, 3, 1e-4f) << "the second attacker's place";
  Run(6.1);
  EXPECT_EQ(Logins(), 1u);
}

// A role model that arrives after its battle has closed does not stay on
// the map.
TEST_F(BattleOpeningTest, ARoleModelArrivingAfterTheBattleIsDropped) {
  UnloadAlly();
  engine::AssetLoadLatency::frames = [](const std::string&, const std::string& asset) {
    return asset == "man" ? 300 : 0;
  };
  auto roleModels = [] {
    int n = 0;
    for (int i = 0; i < Holder()->childCount(); ++i) n += Holder()->GetChild(i)->GetComponent<UICharacterModel>() != nullptr;
    return n;
  };
  ScriptField();
  ASSERT_NO_FATAL_FAILURE(Begin());
  Run(0.6);
  ASSERT_NO_FATAL_FAILURE(Quit());
  ASSERT_EQ(roleModels(), 0) << "arrived before the close";
  Run(20);  // 400 frames: the load is over
  EXPECT_EQ(roleModels(), 0);
}

// A battle already running: no shake or throw, every unit at once, the
// clock from the process record, and no login.
TEST_F(BattleOpeningTest, ARejoinBuildsAtOnceWithoutLogin) {
  ScriptField(State::Running);
  // The battle connection was reconnecting: the rejoin takes it off the
  // reconnect window's list.
  WindowManager::Instance()->NetConnectingShowNetConnectWin(static_cast<int>(ClientType::Battle));
  ASSERT_NO_FATAL_FAILURE(Begin());
  EXPECT_TRUE(WindowManager::Instance()->_netConnecting._netConnetingWinsByType.empty());
  EXPECT_EQ(BattleUnits::Count(), 3u);
  EXPECT_EQ(Session()->_servertime, 1000000);
  EXPECT_TRUE(Session()->_isBattleStarted);
  EXPECT_EQ(Opening()->FightShowPlayersDic.size(), 3u);
  EXPECT_EQ(CountNamed(Holder(), "diuqiu"), 0);
  Run(20);
  EXPECT_EQ(Logins(), 0u);
}

// The fight place by field type (1 -> 2, 2 -> 1, otherwise 0); with a
// fight place active there is no pillar; the clean-up puts it away.
class BattleFightPlaceTest : public BattleOpeningTest, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(BattleFightPlaceTest, FollowsTheFieldType) {
  const auto [fieldType, place] = GetParam();
  SceneObject* places[3];
  for (int k = 0; k < 3; ++k) {
    places[k] = SceneObject::Create("fightPlace" + std::to_string(k));
    places[k]->SetActive(false);
    Scene()->fightPlaces[k] = engine::Ref<SceneObject>(places[k]);
  }
  Config::BattleUnitPoint::GetBattlePoint(1)->field_type = fieldType;
  ScriptField();
  ASSERT_NO_FATAL_FAILURE(Begin(10));
  for (int k = 0; k < 3; ++k) EXPECT_EQ(places[k]->activeSelf(), k == place) << k;
  Run(6.5);
  EXPECT_EQ(Logins(), 1u);
  EXPECT_FALSE(Opening()->GuangQiangObj);
  ASSERT_NO_FATAL_FAILURE(Quit());
  for (int k = 0; k < 3; ++k) EXPECT_FALSE(places[k]->activeSelf()) << k;
}

INSTANTIATE_TEST_SUITE_P(FieldTypes, BattleFightPlaceTest,
                         ::testing::Values(std::pair{1, 2}, std::pair{2, 1}, std::pair{0, 0}, std::pair{3, 0}),
                         [](const auto& info) { return "FieldType" + std::to_string(info.param.first); });

// The versus starts with the battle window the HUD switch opens.
class BattleVersusTest : public BattleOpeningTest {
 protected:
  void RegisterTypes() override {
    // The real window, before the fixture's stand-in would take its name.
    WinBattle::Register();
    BattleOpeningTest::RegisterTypes();
  }
  static SceneObject* VsNode(const std::string& path) {
    WinBattle* window = WinBattle::Find();
    return window ? window->gameObject()->Find("FX_VS/vs_animation/" + path) : nullptr;
  }
  static bool VsShown(const std::string& path) {
    SceneObject* node = VsNode(path);
    return node && node->activeInHierarchy();
  }
  static std::string VsText(const std::string& path) {
    SceneObject* node = VsNode(path);
    auto* text = node ? node->GetComponent<engine::Text>() : nullptr;
    return text ? text->text() : "<none>";
  }
  // The screen's own camera films the copies while the screen stands.
  static bool VsFilming() {
    WinBattle* window = WinBattle::Find();
    SceneObject* camera = window ? window->gameObject()->Find("FX_VS/Camera") : nullptr;
    return camera && camera->activeInHierarchy();
  }
  static constexpr int64_t kRobot = -7;
  // The arena's constants, the field battle, and in `defenders` the record
  // of a robot defender (no player on the map), returned for the caller to
  // dress.
  Pb::UserBaseInfo* ScriptArenaWithRobot(Pb::Battle_DefUnits_Info& defenders) {
    auto arena = std::make_shared<Config::ArenaConstant>();
    arena->Arena_cd = 1;
    Config::ArenaConstant::ArenaConstantConfigsDic.Set(1, arena);
    ScriptField();
    Pb::UserBaseInfo* robot = defenders.add_userinfo();
    robot->set_roleid(kRobot);
    robot->set_nick("robot");
    return robot;
  }
};

// The arena: fight place 1, the versus screen with the own copy and the
// defender's (a robot: no player on the map, its record in the answer),
// the units one a frame, then the screen goes and the login follows.
TEST_F(BattleVersusTest, ArenaPlaysTheVersusScreenThenLogsIn) {
  constexpr int64_t kRobot = -7;
  Config::ConfigManager::Load<Config::ArenaConstant>(false);  // the sample package's
  ASSERT_NE(Config::ArenaConstant::GetArenaConstant(), nullptr);
  SceneObject* place = SceneObject::Create("fightPlace1");
  place->SetActive(false);
  Scene()->fightPlaces[1] = engine::Ref<SceneObject>(place);
  ScriptField();
  Script().SetSides({kRoleId}, {kRobot});
  Pb::Battle_DefUnits_Info defenders;
  auto* robot = defenders.add_userinfo();
  robot->set_roleid(kRobot);
  robot->set_nick("robot");
  Script().SetDefUnits(defenders);
  ExpectError("对手时装错误!");  // the sample robot wears nothing
  ASSERT_NO_FATAL_FAILURE(Begin(5));
  EXPECT_TRUE(place->activeSelf());
  Run(0.5);
  ASSERT_NE(WinBattle::Find(), nullptr);
  EXPECT_TRUE(VsShown("red/role"));
  EXPECT_EQ(VsText("red/name"), Model::User::Me->Nick);
  EXPECT_TRUE(VsShown("bule/role"));
  EXPECT_EQ(VsText("bule/name"), "robot");
  // Two own pets, one enemy monster.
  EXPECT_TRUE(VsShown("red/pet/pet1") && VsShown("red/pet/pet2"));
  EXPECT_FALSE(VsShown("red/pet/pet3"));
  EXPECT_TRUE(VsShown("bule/pet/pet1"));
  EXPECT_FALSE(VsShown("bule/pet/pet2"));
  EXPECT_TRUE(VsFilming());
  EXPECT_EQ(BattleUnits::Count(), 0u);
  Run(1.5);
  EXPECT_EQ(BattleUnits::Count(), 3u);
  EXPECT_TRUE(VsFilming()) << "the screen still stands";
  EXPECT_EQ(Logins(), 0u);
  Run(1.2);
  EXPECT_FALSE(VsFilming()) << "the screen goes";
  EXPECT_EQ(Logins(), 1u);
}

// The names on the versus screen are the players' own: drawn as text.
TEST_F(BattleVersusTest, TheVersusNamesHoldingMarkupAreDrawnAsText) {
  constexpr int64_t kRobot = -7;
  Config::ConfigManager::Load<Config::ArenaConstant>(false);
  SceneObject* place = SceneObject::Create("fightPlace1");
  place->SetActive(false);
  Scene()->fightPlaces[1] = engine::Ref<SceneObject>(place);
  ScriptField();
  Script().SetSides({kRoleId}, {kRobot});
  Pb::Battle_DefUnits_Info defenders;
  auto* robot = defenders.add_userinfo();
  robot->set_roleid(kRobot);
  robot->set_nick(engine::testing::kMarkupName);
  Script().SetDefUnits(defenders);
  Model::User::Me->Nick = engine::testing::kMarkupName;
  ExpectError("对手时装错误!");
  ASSERT_NO_FATAL_FAILURE(Begin(5));
  Run(0.5);
  ASSERT_NE(WinBattle::Find(), nullptr);
  for (const char* side : {"red/name", "bule/name"})
    EXPECT_TRUE(engine::testing::DrawsMarkupNameAsText(VsText(side))) << side;
  Run(2.7);
}

// A drama or guide battle shows the NPCs of its row on the ground when
// ShowType is 1 (without their task markers, at the defenders' places,
// facing the centre; an NPC not on the map is logged), and none otherwise,
// even when they stand on the map. The rows are the sample package's: on the
// fixture's battle ground 1, the first NPC on the map, the second not.
struct DramaCase {
  bool guide;
  int32_t configId;
  int32_t showType;
};
void PrintTo(const DramaCase& c, std::ostream* os) {
  *os << (c.guide ? "guide " : "drama ") << c.configId << ", ShowType " << c.showType;
}
class BattleDramaNpcTest : public BattleOpeningTest, public ::testing::WithParamInterface<DramaCase> {};

TEST_P(BattleDramaNpcTest, ShowsTheRowsNpcsOnlyWithShowTypeOne) {
  const auto [guide, configId, showType] = GetParam();
  int32_t fieldId = 0, rowShowType = -1;
  std::vector<int32_t> npcs;
  if (guide) {
    Config::ConfigManager::Load<Config::GuideBattle>(false);
    auto row = Config::GuideBattle::GetGuideBattle(configId);
    ASSERT_NE(row, nullptr) << configId;
    fieldId = row->field_id, rowShowType = row->ShowType;
    npcs.assign(row->tesk_id.begin(), row->tesk_id.end());
  } else {
    Config::ConfigManager::Load<Config::DramaBattle>(false);
    auto row = Config::DramaBattle::GetDramaBattle(configId);
    ASSERT_NE(row, nullptr) << configId;
    fieldId = row->field_id, rowShowType = row->ShowType;
    npcs.assign(row->tesk_id.begin(), row->tesk_id.end());
  }
  ASSERT_EQ(fieldId, 1);
  ASSERT_EQ(rowShowType, showType);
  ASSERT_GE(npcs.size(), showType == 1 ? 2u : 1u);
  MapNpc(900, npcs[0]);
  if (showType == 1)
    ExpectError((guide ? "引导战斗npc不存在：" : "剧情战斗npc不存在：") + std::to_string(npcs[1]));
  ScriptField();
  Script().SetConfigId(configId);
  ASSERT_NO_FATAL_FAILURE(Begin(guide ? 14 : 3));
  EXPECT_EQ(Session()->BattleConfigId, configId);
  ASSERT_EQ(Opening()->FightShowNpcs.size(), showType == 1 ? 1u : 0u);
  if (showType == 1) {
    SceneObject* copy = Opening()->FightShowNpcs[0].get();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(CountNamed(copy, "FX_renwutishi"), 0);
    EXPECT_EQ(CountNamed(copy, "hitPoint"), 1);
    EXPECT_NEAR(copy->position().x, -3, 1e-4f) << "the first of two defender places";
    EXPECT_NEAR(copy->position().z, 6, 1e-4f);
    EXPECT_NEAR(FacingOf(copy).x, 0.447f, 1e-3f);
    EXPECT_NEAR(FacingOf(copy).z, -0.894f, 1e-3f);
  }
  Run(6.1);
  EXPECT_EQ(Logins(), 1u) << "after the throws, as in a field battle";
}

INSTANTIATE_TEST_SUITE_P(DramaAndGuide, BattleDramaNpcTest,
                         ::testing::Values(DramaCase{false, 102, 0}, DramaCase{false, 101, 1}, DramaCase{true, 1, 0},
                                           DramaCase{true, 2, 1}),
                         [](const auto& info) {
                           return (info.param.guide ? "Guide" : "Drama") + std::to_string(info.param.configId);
                         });

// An NPC challenge shows the challenged NPC (the one whose task is the
// answer's configId) at the one defender place, facing the centre; without
// it the challenge is logged and goes on. Both log in after the throws.
class BattleNpcChallengeTest : public BattleOpeningTest, public ::testing::WithParamInterface<bool> {};

TEST_P(BattleNpcChallengeTest, ShowsTheChallengedNpcAtTheDefendersPlace) {
  const bool onMap = GetParam();
  if (onMap) {
    MapNpc(901, 0);
    MapNpc(902, 0);  // a second match: the first filed is shown
  } else {
    ExpectError("npc挑战战斗npc不存在：0");
  }
  ScriptField();
  ASSERT_NO_FATAL_FAILURE(Begin(13));
  ASSERT_EQ(Opening()->FightShowNpcs.size(), onMap ? 1u : 0u);
  if (onMap) {
    SceneObject* copy = Opening()->FightShowNpcs[0].get();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name().rfind("body901", 0), 0u) << copy->name() << ": a copy of the first NPC's model";
    EXPECT_EQ(CountNamed(copy, "FX_renwutishi"), 0);
    EXPECT_NEAR(copy->position().x, 0, 1e-4f);
    EXPECT_NEAR(copy->position().z, 6, 1e-4f);
    EXPECT_NEAR(FacingOf(copy).z, -1, 1e-4f);
  }
  Run(5.6);
  EXPECT_EQ(Logins(), 0u);
  Run(0.5);
  EXPECT_EQ(Logins(), 1u);
}

INSTANTIATE_TEST_SUITE_P(NpcOnTheMapOrNot, BattleNpcChallengeTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "OnTheMap" : "NotOnTheMap"; });

// A dungeon battle: its boss NPC stops, turns to the own player and strikes;
// the throws begin a second later (so the login comes a second after a
// field battle's), and the boss may move again 10 s after the throws began.
TEST_F(BattleOpeningTest, DungeonBossTurnsToThePlayerAndTheThrowsFollowASecondLater) {
  NPC* boss = MapNpc(903, 77, {0, 0, 5});  // bossId 0, the answer's configId
  ScriptField();
  ASSERT_NO_FATAL_FAILURE(Begin(4));
  EXPECT_TRUE(boss->IsStopMove);
  Player* me = CharacterManager::Singleton().GetPlayer(kRoleId);
  const engine::Vector3 toMe = me->position() - boss->position();
  const engine::Vector3 facing = FacingOf(boss->gameObject());
  EXPECT_NEAR(facing.x * toMe.z - facing.z * toMe.x, 0, 1e-3f) << "turned toward the own player";
  EXPECT_GT(facing.x * toMe.x + facing.z * toMe.z, 0);
  Run(0.9);
  EXPECT_TRUE(Opening()->FightShowPlayersDic.empty()) << "no copy before the second is over";
  Run(0.7);  // 1.6 s: the shake is over
  EXPECT_EQ(Opening()->FightShowPlayersDic.size(), 3u);
  Run(5.0);  // 6.6 s
  EXPECT_EQ(Logins(), 0u);
  Run(0.5);  // 7.1 s
  EXPECT_EQ(Logins(), 1u);
  Run(4.3);  // 11.4 s: 9.9 s after the throws began
  EXPECT_TRUE(boss->IsStopMove);
  Run(0.4);
  EXPECT_FALSE(boss->IsStopMove);
}

// A dungeon battle that ends before the ten seconds are over (here at 2 s,
// the throws begun at 1.5 s) still lets its boss move again at 11.5 s.
TEST_F(BattleOpeningTest, ADungeonBattleEndedEarlyStillLetsItsBossMove) {
  NPC* boss = MapNpc(903, 77, {0, 0, 5});
  ScriptField();
  ASSERT_NO_FATAL_FAILURE(Begin(4));
  Run(2.0);
  ASSERT_NO_FATAL_FAILURE(Quit());
  EXPECT_TRUE(boss->IsStopMove);
  Run(9.4);  // 11.4 s
  EXPECT_TRUE(boss->IsStopMove);
  Run(0.4);
  EXPECT_FALSE(boss->IsStopMove);
}

// A unit the server's frames made before the throw brought it in takes the
// connect answer's record when the throw adds it.
TEST_F(BattleOpeningTest, AThrowUpdatesAUnitTheServerMadeBefore) {
  ScriptField();
  ASSERT_NO_FATAL_FAILURE(Begin());
  Run(1.0);
  Pb::Battle_UnitCreate early;
  Pb::Battle_UnitData* rival = early.add_units();
  *rival = Unit(73, 4, 0, 2, 9, 9);
  rival->set_hp(40);
  ASSERT_TRUE(server_->SendMessage(ClientType::Battle, PbID::Message::BattleUnitCreate, early));
  ASSERT_TRUE(PumpStill([] { return BattleUnits::GetFightCharacter(73) != nullptr; }));
  ASSERT_EQ(BattleUnits::GetFightCharacter(73)->hp, 40);
  Run(4.2);  // 5.2 s: the balls have opened
  FightCharacter* unit = BattleUnits::GetFightCharacter(73);
  ASSERT_NE(unit, nullptr);
  EXPECT_EQ(unit->hp, 100);
  EXPECT_NEAR(unit->position().x, 0, 1e-3f);
  EXPECT_NEAR(unit->position().z, 6, 1e-3f);
}

// Under review there is no ball: units and the login come at once.
TEST_F(BattleOpeningTest, ReviewThrowsWithoutABall) {
  SDKInterface::SetBanShuReview(true);
  // Review swaps the pet models' bundle, which the sample lacks.
  ExpectError("没有找到Bundle:pet_review");
  ExpectError("宠物模型不存在103");
  ExpectError("怪物模型不存在101");
  ScriptField();
  ASSERT_NO_FATAL_FAILURE(Begin());
  Run(0.6);  // the shake
  EXPECT_EQ(CountNamed(Holder(), "diuqiu"), 0);
  EXPECT_EQ(BattleUnits::Count(), 3u);
  EXPECT_EQ(Logins(), 1u);
  // The view stands 2.5 behind the own copy (3 to the -x side, facing +x).
  SceneObject* copy = Opening()->FightShowPlayersDic[kRoleId].get();
  ASSERT_TRUE(copy && FirstControl::thirdCamera);
  const engine::Vector3 behind = copy->position() - FirstControl::thirdCamera->gameObject()->position();
  EXPECT_NEAR(behind.x, 2.5f, 1e-3f);
  EXPECT_NEAR(behind.z, 0, 1e-3f);
}

// A ball held back 15 s (300 frames of the stepped clock) is waited for:
// nothing comes in and nothing logs in meanwhile; once it arrives both
// throws run their course and the own one logs in, once.
TEST_F(BattleOpeningTest, ABallThatLoadsLateIsWaitedFor) {
  engine::AssetLoadLatency::frames = [](const std::string&, const std::string& asset) {
    return asset == "diuqiu" ? 300 : 0;
  };
  ScriptField();
  ASSERT_NO_FATAL_FAILURE(Begin());
  Run(15.0);  // (no frames off the clock before the ball comes)
  EXPECT_EQ(CountNamed(Holder(), "diuqiu"), 0);
  EXPECT_EQ(BattleUnits::Count(), 0u);
  Run(5.6);  // 20.6 s: the balls came at 15.5 s and have opened
  EXPECT_EQ(BattleUnits::Count(), 3u);
  EXPECT_EQ(Logins(), 0u);
  Run(0.5);
  EXPECT_EQ(Logins(), 1u);
  Run(6);
  EXPECT_EQ(Logins(), 1u);
}

// A running battle that cannot be rebuilt (a drama battle without its row,
// a kind outside 1 to 21) has neither a rebuild nor a login: the login
// watchdog ends it. One that is rebuilt stays.
TEST_F(BattleOpeningTest, ARunningBattleThatIsNotRebuiltEndsAtTheWatchdog) {
  for (const int32_t type : {3, 22, 2}) {
    SCOPED_TRACE(type);
    WindowManager::Instance()->CloseAllTips();
    ScriptField(State::Running);
    SendNotice(Notice("bt-" + std::to_string(type), type));
    ASSERT_TRUE(PumpStill([&] { return Session() && Session()->generation == 1; }));
    const double answered = engine::Time::realtimeSinceStartup();
    if (type == 2) {
      ASSERT_TRUE(Session()->_isBattleStarted) << "rebuilt";
      Idle(Battle::kLoadedWatchdog + 1);
      ASSERT_NE(Session(), nullptr) << "rebuilt: no watchdog";
      Session()->CloseBattle();
      continue;
    }
    EXPECT_FALSE(Session()->_isBattleStarted);
    EXPECT_EQ(Session()->BattleManager, nullptr);
    ASSERT_NO_FATAL_FAILURE(ExpectWatchdogEnd(answered));
    EXPECT_EQ(Logins(), 0u);
    ASSERT_TRUE(PumpStill([] { return !ClientNetManager::Singleton().GetClient(ClientType::Battle)->session(); }));
  }
}

// A start that cannot go on brings nothing in and sends no login: a missing
// drama, guide or arena row, an own player on neither side (the defender
// throws, for its own units only), a throw whose own copy goes before the
// ball leaves the hand (while it waits to throw, or while the ball is
// held). Nothing logs in afterwards either; the enemies are left to the
// server's frames. The login watchdog ends each such battle, and one whose
// login the server never answers.
enum class NoWayOn {
  NoDramaRow,
  NoGuideRow,
  NoArenaRow,
  OwnOnNeitherSide,
  OwnCopyGoneBeforeTheThrow,
  OwnCopyGoneInTheHold,
  LoginUnanswered
};
void PrintTo(NoWayOn way, std::ostream* os) {
  static const char* const kNames[] = {
      "NoDramaRow",           "NoGuideRow",     "NoArenaRow", "OwnOnNeitherSide", "OwnCopyGoneBeforeTheThrow",
      "OwnCopyGoneInTheHold", "LoginUnanswered"};
  *os << kNames[static_cast<int>(way)];
}
class BattleOpeningDeadEndTest : public BattleOpeningTest, public ::testing::WithParamInterface<NoWayOn> {};

TEST_P(BattleOpeningDeadEndTest, StartsThatCannotGoOnNeverLogInAndEndAtTheWatchdog) {
  const NoWayOn why = GetParam();
  ScriptField();
  if (why == NoWayOn::LoginUnanswered) Script().SetLoginSilent(true);
  int32_t type = 2;
  double before = 0.1;
  switch (why) {
    case NoWayOn::NoDramaRow: type = 3; break;
    case NoWayOn::NoGuideRow: type = 14; break;
    case NoWayOn::NoArenaRow: type = 5; break;
    case NoWayOn::OwnOnNeitherSide: Script().SetSides({kAlly}, {kRival}); break;
    case NoWayOn::OwnCopyGoneBeforeTheThrow: before = 0.6; break;  // the copies stand, the throw waits 0.3 s
    case NoWayOn::OwnCopyGoneInTheHold: before = 1.2; break;      // the ball in the hand until 2.3 s
    case NoWayOn::LoginUnanswered: break;
  }
  ASSERT_NO_FATAL_FAILURE(Begin(type));
  const double answered = engine::Time::realtimeSinceStartup();
  Run(before);
  double elapsed = before;
  if (why == NoWayOn::OwnCopyGoneBeforeTheThrow || why == NoWayOn::OwnCopyGoneInTheHold) {
    ASSERT_EQ(Logins(), 0u);
    ASSERT_EQ(BattleUnits::Count(), 0u);
    SceneObject* copy = Opening()->FightShowPlayersDic[kRoleId].get();
    ASSERT_NE(copy, nullptr);
    engine::Destroy(copy);
    Run(0.4);
    elapsed += 0.4;
  }
  Run(20 - elapsed);
  if (why == NoWayOn::LoginUnanswered) {
    EXPECT_EQ(Logins(), 1u);
    EXPECT_EQ(BattleUnits::Count(), 3u);
  } else {
    EXPECT_EQ(Logins(), 0u);
    EXPECT_EQ(BattleUnits::GetFightCharacter(73), nullptr) << "the enemy is not brought in";
    EXPECT_EQ(BattleUnits::GetFightCharacter(71), nullptr) << "nor the own pet";
  }
  ASSERT_NO_FATAL_FAILURE(ExpectWatchdogEnd(answered));
  EXPECT_EQ(BattleUnits::Count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(MissingRowOrNoOwnThrow, BattleOpeningDeadEndTest,
                         ::testing::Values(NoWayOn::NoDramaRow, NoWayOn::NoGuideRow, NoWayOn::NoArenaRow,
                                           NoWayOn::OwnOnNeitherSide, NoWayOn::OwnCopyGoneBeforeTheThrow,
                                           NoWayOn::OwnCopyGoneInTheHold, NoWayOn::LoginUnanswered),
                         ::testing::PrintToStringParamName());

// A session closed in the middle of a throw adds nothing and sends nothing
// afterwards; its copies go with it.
TEST_F(BattleOpeningTest, AClosedSessionEndsItsThrows) {
  ScriptField();
  ASSERT_NO_FATAL_FAILURE(Begin());
  Run(1.0);
  ASSERT_EQ(CountNamed(Holder(), "diuqiu"), 2);
  ASSERT_NO_FATAL_FAILURE(Quit());
  Run(8);
  EXPECT_EQ(BattleUnits::Count(), 0u);
  EXPECT_EQ(Logins(), 0u);
  EXPECT_EQ(CountNamed(Holder(), "diuqiu"), 0);
  EXPECT_EQ(CountNamed(Holder(), "player10001_Mirror"), 0);
}

// Whatever ends a throw early takes its pet balls (made under the
// character holder, not under a copy) off the map: the session's close, a
// new connect answer, the opening destroyed.
enum class ThrowEnd { Quit, NewAnswer, OpeningDestroyed };
void PrintTo(ThrowEnd end, std::ostream* os) {
  static const char* const kNames[] = {"Quit", "NewAnswer", "OpeningDestroyed"};
  *os << kNames[static_cast<int>(end)];
}
class BattleThrowEndTest : public BattleOpeningTest, public ::testing::WithParamInterface<ThrowEnd> {
 protected:
  // The sample package leaves the pet ball out: here the throw's bundle
  // carries it, beside the hand's ball and the pillar.
  void SetUp() override {
    BattleOpeningTest::SetUp();
    if (HasFatalFailure()) return;
    std::string error;
    ASSERT_TRUE(engine::testing::AddTemplateBundle(
        persistentFolder().parent_path(), "battle",
        std::map<std::string, std::string>{
            {"diuqiu", R"({"name": "diuqiu", "children": [{"name": "FX_qiu_fx", "active": false}]})"},
            {"FX_qiu_dpqbk_1114", R"({"name": "FX_qiu_dpqbk_1114"})"},
            {"FX_guangqiang", R"({"name": "FX_guangqiang"})"}},
        &error))
        << error;
  }
};

TEST_P(BattleThrowEndTest, LeavesNoPetBallBehind) {
  constexpr const char* kPetBall = "FX_qiu_dpqbk_1114";
  ScriptField();
  ASSERT_NO_FATAL_FAILURE(Begin());
  Run(1.0);
  ASSERT_EQ(CountNamed(Holder(), kPetBall), 2) << "one per throwing player's pet";
  switch (GetParam()) {
    case ThrowEnd::Quit: ASSERT_NO_FATAL_FAILURE(Quit()); break;
    case ThrowEnd::NewAnswer:
      Script().SetUnits({Unit(74, 2, kRoleId, 1, 2, 2), Unit(75, 4, 0, 2, 0, 6)});
      ASSERT_TRUE(Script().Push(PbID::Message::BattleConnect, Script().ConnectAnswer()));
      ASSERT_TRUE(PumpStill([&] { return Session() && Session()->generation == 2; }));
      break;
    case ThrowEnd::OpeningDestroyed:
      engine::Destroy(Opening()->gameObject());
      break;
  }
  Run(8);
  EXPECT_EQ(CountNamed(Holder(), kPetBall), 0);
}

INSTANTIATE_TEST_SUITE_P(Ends, BattleThrowEndTest,
                         ::testing::Values(ThrowEnd::Quit, ThrowEnd::NewAnswer, ThrowEnd::OpeningDestroyed),
                         ::testing::PrintToStringParamName());

// A new connect answer in the middle of a throw ends the old start: only
// the new answer's units come, with one pillar and one set of copies, and
// the one login is the new start's.
TEST_F(BattleOpeningTest, ANewConnectAnswerEndsTheOldStart) {
  ScriptField();
  ASSERT_NO_FATAL_FAILURE(Begin());
  Run(1.0);
  ASSERT_EQ(CountNamed(Holder(), "diuqiu"), 2);
  Script().SetUnits({Unit(74, 2, kRoleId, 1, 2, 2), Unit(75, 4, 0, 2, 0, 6)});
  ASSERT_TRUE(Script().Push(PbID::Message::BattleConnect, Script().ConnectAnswer()));
  ASSERT_TRUE(PumpStill([&] { return Session() && Session()->generation == 2; }));
  // The old start's pillar would stand from 3.6 s, its units from 4.6 s,
  // its login at 6.1 s; the new one's come a second later each.
  Run(3.0);  // 4 s
  EXPECT_EQ(CountNamed(Holder(), kPillar), 0);
  EXPECT_EQ(CountNamed(Holder(), "player10001_Mirror"), 1);
  Run(1.0);  // 5 s
  EXPECT_EQ(BattleUnits::Count(), 0u);
  Run(1.5);  // 6.5 s
  EXPECT_EQ(Logins(), 0u);
  EXPECT_TRUE(BattleUnits::GetFightCharacter(74) && BattleUnits::GetFightCharacter(75));
  EXPECT_EQ(BattleUnits::Count(), 2u);
  Run(1.0);  // 7.5 s
  EXPECT_EQ(CountNamed(Holder(), kPillar), 1);
  EXPECT_EQ(Logins(), 1u);
  Run(16);
  EXPECT_EQ(Logins(), 1u);
}

// Each wait of the versus start lasts until its thing arrives, here 15 s
// (300 frames) late: the battle window, an attacker's model, the robot's
// role model. Nothing logs in before it; the rest of the screen follows it
// and logs in once, with every unit on the ground.
enum class VersusWait { BattleWindow, PlayerModel, RoleModel };
void PrintTo(VersusWait wait, std::ostream* os) {
  static const char* const kNames[] = {"BattleWindow", "PlayerModel", "RoleModel"};
  *os << kNames[static_cast<int>(wait)];
}
class BattleVersusWaitTest : public BattleVersusTest, public ::testing::WithParamInterface<VersusWait> {};

TEST_P(BattleVersusWaitTest, WaitsUntilItArrives) {
  constexpr int kLateFrames = 300;
  const VersusWait wait = GetParam();
  Pb::Battle_DefUnits_Info defenders;
  Pb::UserBaseInfo* robot = ScriptArenaWithRobot(defenders);
  if (wait == VersusWait::PlayerModel) {
    UnloadAlly();
    Script().SetSides({kRoleId, kAlly}, {kRobot});
  } else {
    Script().SetSides({kRoleId}, {kRobot});
  }
  if (wait == VersusWait::RoleModel) {
    UnloadAlly();  // for its role-model rows
    robot->set_sex(1);
    robot->add_equipfashiondresses(31);
    engine::AssetLoadLatency::frames = [](const std::string&, const std::string& asset) {
      return asset == "man" ? kLateFrames : 0;
    };
  } else {
    ExpectError("对手时装错误!");
  }
  if (wait == VersusWait::BattleWindow)
    engine::AssetLoadLatency::frames = [](const std::string&, const std::string& asset) {
      return asset == "battle" ? kLateFrames : 0;
    };
  Script().SetDefUnits(defenders);
  ASSERT_NO_FATAL_FAILURE(Begin(5));
  Run(15);  // (no frames off the clock before the thing comes)
  EXPECT_EQ(BattleUnits::Count(), 0u);
  if (wait == VersusWait::PlayerModel) {
    // The ally's model arrives.
    Player* ally = CharacterManager::Singleton().GetPlayer(kAlly);
    SceneObject* body = SceneObject::Create("body", ally->gameObject());
    SceneObject::Create("HUD", body);
    ally->mainBody = engine::Ref<SceneObject>(body);
  }
  // The rest of the screen after the wait takes 2.7 s (1.5 + the units + 1 + 0.1).
  Run(2.4);
  EXPECT_EQ(Logins(), 0u);
  Run(0.9);
  EXPECT_EQ(Logins(), 1u);
  EXPECT_EQ(BattleUnits::Count(), 3u);
  if (wait == VersusWait::PlayerModel) {
    EXPECT_TRUE(Opening()->FightShowPlayersDic[kAlly]) << "the ally's copy";
  }
  Run(4);
  EXPECT_EQ(Logins(), 1u);
}

// A defender's role model that is never built (its sex has no unit row) is
// waited for 20 s; then the versus screen goes on without it and logs in.
TEST_F(BattleVersusTest, ARoleModelNeverBuiltIsGivenUpAfterTwentySeconds) {
  Pb::Battle_DefUnits_Info defenders;
  Pb::UserBaseInfo* robot = ScriptArenaWithRobot(defenders);
  robot->set_sex(77);
  robot->add_equipfashiondresses(31);
  Script().SetSides({kRoleId}, {kRobot});
  Script().SetDefUnits(defenders);
  ExpectError("单位77不存在");
  ASSERT_NO_FATAL_FAILURE(Begin(5));
  Run(19.5);
  EXPECT_EQ(BattleUnits::Count(), 0u);
  EXPECT_EQ(Logins(), 0u);
  Run(4.5);  // the limit, then 1.5 + the units + 1 + 0.1
  EXPECT_EQ(BattleUnits::Count(), 3u);
  EXPECT_EQ(Logins(), 1u);
  ASSERT_NE(Session(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(WindowModelOrRoleModel, BattleVersusWaitTest,
                         ::testing::Values(VersusWait::BattleWindow, VersusWait::PlayerModel, VersusWait::RoleModel),
                         ::testing::PrintToStringParamName());

}  // namespace
}  // namespace maptest
