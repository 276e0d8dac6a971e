#pragma once
// The battle tests' stack: a logged-in player on the world map, the fake
// game server's battle listener on loopback, the battle tables the session
// and the units read, and helpers that script the battle server and push
// its frames.

#include <algorithm>
#include <functional>
#include <string>

#include <memory>

#include "engine/core/ComponentStandIns.h"
#include "battle/BattleUnits.h"
#include "boot/main/Main.h"
#include "boot/sound/MainSound.h"
#include "engine/audio/AudioSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/PostProcess.h"
#include "battle/FightCharacter.h"
#include "fixtures/gameserver/BattleScript.h"
#include "protocol/battle/Battle.h"
#include "protocol/battle/battle_records.pb.h"
#include "protocol/battle/fight.pb.h"
#include "protocol/common/common.pb.h"
#include "protocol/ids/BattleIds.h"
#include "protocol/ids/MapIds.h"
#include "tables/BattleTables.h"
#include "tables/ConstantTables.h"
#include "tables/PetTables.h"
#include "tables/SkillTables.h"
#include "world/Chest.h"
#include "world/Collection.h"
#include "world/MapFixture.h"
#include "world/PostcardTrigger.h"
#include "actors/NpcEnterMenu.h"
#include "actors/Player.h"
#include "actors/WinPlayerEnter.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "support/WindowProbes.h"

namespace maptest {

// The battle constants the session reads at its start: the skill-point pool
// begins at 3 and refills by the given intervals.
inline void SetBattlePointConstants() {
  auto row = std::make_shared<Config::GameConstant>();
  row->constant_id = 1;
  row->pp_init = 3;
  row->pp_recover_interval = {3000, 2500, 2000};
  Config::GameConstant::GameConstantConfigDic.Set(1, row);
}

constexpr int64_t kGround = 555;

// A Main without its start-up, for the sound and the post-processing the
// battle switches: the map's own profile ("own") on its "postprocess"
// volume and a main camera.
class BattleMain : public Main {
 public:
  static BattleMain* Make() {
    auto* object = engine::SceneObject::Create("Main");
    engine::DontDestroyOnLoad(object);
    auto* main = object->AddComponent<BattleMain>();
    auto* post = engine::SceneObject::Create("postprocess", object);
    main->volume = post->AddComponent<engine::PostProcessVolume>();
    main->volume->SetProfile(std::make_shared<engine::PostProcessProfile>("own"));
    main->SetMainCamera(engine::SceneObject::Create("MainCamera")->AddComponent<engine::Camera>());
    return main;
  }
  std::string Profile() const { return volume && volume->profile() ? volume->profile()->name() : "<none>"; }
  engine::PostProcessVolume* volume = nullptr;

 protected:
  void Awake() override { Main::_instance = engine::Ref<Main>(this); }
  void Start() override {}
  void Update() override {}
  void OnDestroy() override {
    if (Main::_instance.get() == this) Main::_instance = {};
  }
};

// The battle window sits above the battle session, which opens it by its
// class name: this plain window stands for it unless a test registered the
// real one before.
class BattleWindowDouble : public MainWin {};

class BattleFixture : public MapFixture {
 protected:
  void RegisterTypes() override {
    MapFixture::RegisterTypes();
    // The battle music's statics go back through the reset it registers.
    MainSound::Register();
    // A stand-in, so that it ends with the test and a later test may
    // register the real window.
    if (!engine::ComponentRegistry::Find("WinBattle")) engine::StandInComponent<BattleWindowDouble>("WinBattle");
  }
  void SetUp() override {
    MapFixture::SetUp();
    if (HasFatalFailure()) return;
    Battle::Install();
    SetBattlePointConstants();
    AddBattleRows();
    ASSERT_NO_FATAL_FAILURE(EnterAndLogIn(kWorldMap));
    // The map's start routine lets the screen sleep again once it is done.
    StepFrames(60);
    ASSERT_FALSE(GraphicSettings::NeverSleep());
  }
  // A long stretch of clock time without the idle screen's battery saving.
  void Idle(double seconds) {
    GraphicSettings::lastOperationTime = -1;
    Step(seconds);
  }
  // One of the session's limits, `limit` seconds counted from `since` (real
  // time): the battle stands until just before it and ends there with
  // `logLine` and the tip `tip`, the battle link no longer reconnecting.
  void ExpectLimitEndsTheBattle(double limit, double since, const std::string& logLine, const std::string& tip) {
    Idle(limit - 0.1 - (engine::Time::realtimeSinceStartup() - since));
    ASSERT_NE(Session(), nullptr);
    ExpectError(logLine);
    Idle(0.2);
    EXPECT_EQ(Session(), nullptr);
    EXPECT_FALSE(ClientNetManager::Singleton().GetClient(ClientType::Battle)->needReconnect());
    const auto tips = engine::testing::TipTexts();
    EXPECT_NE(std::find(tips.begin(), tips.end(), tip), tips.end()) << tip;
  }
  void TearDown() override {
    script_battle_ = nullptr;  // it names the server, which goes next
    MapFixture::TearDown();
  }
  void ResetStatics() override {
    MapFixture::ResetStatics();
    Config::GameConstant::GameConstantConfigDic.Clear();
    Config::BattleUnitPoint::BattlePointConfigDic.Clear();
    Config::PetData::PetDataConfigDic.Clear();
    Config::MonsterData::MonsterDataConfigDic.Clear();
    Config::SkillInfoItem::SkillConfigDic.Clear();
  }

  static constexpr int32_t kPetKind = 2001;      // model 103: template scale 2, unit scale 1.5, height 2
  static constexpr int32_t kMonsterKind = 3001;  // model 104 ("101")
  // Battle point 1, the pet and monster kinds with their models, skill "s1"
  // (ReduceTimeing 1.0).
  static void AddBattleRows() {
    auto point = std::make_shared<Config::BattleUnitPoint>();
    point->field_id = 1;
    point->battle_point = {0, 0, 0};
    Config::BattleUnitPoint::BattlePointConfigDic.Set(1, point);
    auto unit = [](int64_t id, const char* model, float scale, float height, float radius) {
      auto row = std::make_shared<Config::UnitItem>();
      row->id = id;
      row->modelName = model;
      row->scale = scale;
      row->height = height;
      row->radius = radius;
      Config::UnitItem::UnitConfigDic.Set(id, row);
    };
    unit(103, "103", 1.5f, 2, 0.5f);
    unit(104, "101", 1, 1, 0.5f);
    auto pet = std::make_shared<Config::PetData>();
    pet->pet_id = kPetKind;
    pet->pet_model = 103;
    pet->pet_name = "pet-2001";
    Config::PetData::PetDataConfigDic.Set(kPetKind, pet);
    auto monster = std::make_shared<Config::MonsterData>();
    monster->monster_id = kMonsterKind;
    monster->prop_model = 104;
    monster->prop_icon = "icon_3001";
    Config::MonsterData::MonsterDataConfigDic.Set(kMonsterKind, monster);
    auto skill = std::make_shared<Config::SkillInfoItem>();
    skill->id = "s1";
    skill->ReduceTimeing = 1.0f;
    skill->name = "火焰";
    Config::SkillInfoItem::SkillConfigDic.Set("s1", skill);
  }

  Battle* Session() { return Scene() ? static_cast<Battle*>(Scene()->battle.get()) : nullptr; }
  size_t BattleHandlers(uint32_t id) {
    const auto& handlers = ClientNetManager::Singleton().GetClient(ClientType::Battle)->Handlers;
    auto it = handlers.find(id);
    return it == handlers.end() ? 0 : it->second.size();
  }

  Pb::Battle_Started_Notify Notice(const std::string& token = "bt-1", int32_t type = 2,
                                   const std::string& server = "") {
    Pb::Battle_Started_Notify notice;
    notice.set_server(server.empty() ? "127.0.0.1:" + std::to_string(server_->port(ClientType::Battle)) : server);
    notice.set_battletype(type);
    notice.set_battlegroundid(kGround);
    notice.set_token(token);
    return notice;
  }
  void SendNotice(const Pb::Battle_Started_Notify& notice) {
    // The map logs every battle it is told to create as an error line.
    if (notice.battletype() != 0) ExpectError("创建战斗");
    ASSERT_TRUE(server_->SendMessage(ClientType::Game, PbID::Message::BattleStarted, notice));
  }
  // The fake battle server's script, made on first use (until then the
  // battle listener answers nothing). It answers the connect in state 1
  // (not started) and the login with the battle clock at `time`; pings go
  // unanswered unless a test answers them.
  fixtures::BattleScript& Script() {
    if (!script_battle_) {
      script_battle_ = std::make_unique<fixtures::BattleScript>(*server_);
      script_battle_->SetPing(fixtures::BattleScript::PingMode::Never);
    }
    return *script_battle_;
  }
  // The own role attacks alone, on the map: its ball throw sends the login.
  void ScriptBattle(int64_t time = 1000000, uint32_t loginError = 0) {
    ASSERT_NO_FATAL_FAILURE(OwnRoleOnMap());
    Script().SetConnect(fixtures::BattleScript::State::NotStarted);
    Script().SetLogin(time, time + 180000, false, loginError);
    Script().SetSides({kRoleId}, {});
  }
  // The own role on the map, with a body, once.
  void OwnRoleOnMap() {
    if (!CharacterManager::Singleton().myCharacter) {
      Pb::Map_RoleCreate create;
      *create.add_roles() = fixtures::MapScript::Role(kRoleId, 0, 0);
      ASSERT_TRUE(server_->SendMessage(ClientType::Map, PbID::Message::MapRoleCreate, create));
      ASSERT_TRUE(Pump([&] { return CharacterManager::Singleton().myCharacter.get() != nullptr; }));
    }
    // The sample package has no player models: a small body with the right
    // hand that holds the ball.
    Player* me = CharacterManager::Singleton().myCharacter.get();
    if (me->mainBody) return;
    engine::SceneObject* body = engine::SceneObject::Create("body", me->gameObject());
    engine::SceneObject::Create("root_Hand_R", body);
    me->mainBody = engine::Ref<engine::SceneObject>(body);
  }
  size_t Sent(PbID::MessageId id) { return server_->ReceivedAs<Pb::Ping>(ClientType::Battle, id).size(); }
  // Frames without clock time, each once the network is at rest.
  bool PumpStill(const std::function<bool()>& done, int frames = 600) {
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      StepAtRest(0);
    }
    return done();
  }
  // Into a logged-in battle, its first ping still outstanding.
  void EnterBattle() {
    ScriptBattle();
    SendNotice(Notice());
    ASSERT_TRUE(Pump([&] { return Session() && Session()->_servertime >= 1000000; }));
    ASSERT_TRUE(Session()->_isPinging);
  }
  // The own role on the map first, then into the battle as above.
  void EnterBattleWithOwnRole() {
    ASSERT_NO_FATAL_FAILURE(OwnRoleOnMap());
    ASSERT_NO_FATAL_FAILURE(EnterBattle());
  }
  // The own pet (team 1) and a monster (team 2), each at (id, 0, 0) facing +z
  // with 100 of 100 HP, waited for until both have their bodies.
  void CreatePetAndMonster(int64_t pet, int64_t monster) {
    Pb::Battle_UnitCreate units;
    for (auto [id, type] : {std::pair{pet, 2}, std::pair{monster, 4}}) {
      auto* unit = units.add_units();
      unit->set_id(id);
      unit->set_type(type);
      unit->set_protoid(type == 4 ? kMonsterKind : kPetKind);
      unit->set_roleid(type == 2 ? kRoleId : 0);
      unit->set_team(type == 2 ? 1 : 2);
      unit->set_hp(100);
      unit->set_hpmax(100);
      unit->mutable_pos()->set_x(static_cast<float>(id));
      unit->mutable_dir()->set_z(1);
    }
    ASSERT_TRUE(server_->SendMessage(ClientType::Battle, PbID::Message::BattleUnitCreate, units));
    ASSERT_TRUE(PumpStill([&] { return U(pet) && U(monster) && U(pet)->mainBody && U(monster)->mainBody; }));
  }
  static FightCharacter* U(int64_t id) { return BattleUnits::GetFightCharacter(id); }
  // A unit record of the sample kinds: 100 of 100 HP, speed 4, at (id, 0, 0)
  // facing +z.
  static Pb::Battle_UnitData UnitRecord(int64_t id, int32_t type, int64_t role, int32_t team) {
    Pb::Battle_UnitData unit;
    unit.set_id(id);
    unit.set_type(type);
    unit.set_protoid(type == 4 ? kMonsterKind : kPetKind);
    unit.set_roleid(role);
    unit.set_team(team);
    unit.set_hp(100);
    unit.set_hpmax(100);
    unit.set_speed(4);
    unit.mutable_pos()->set_x(static_cast<float>(id));
    unit.mutable_dir()->set_z(1);
    return unit;
  }

  std::unique_ptr<fixtures::BattleScript> script_battle_;
};


}  // namespace maptest
