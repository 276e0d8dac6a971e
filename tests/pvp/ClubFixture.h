#pragma once
// The challenge-club windows' fixture: the boss controllers' stack (real
// game and map connections, the fake game server's boss script answering
// the road-hall requests), the windows registered as the app registers
// them, the sample package's club tables, and the own player standing on
// the map beside the club NPCs the test places.

#include <any>
#include <cmath>
#include <optional>
#include <string>

#include <google/protobuf/unknown_field_set.h>

#include "BossFixture.h"
#include "actors/CharacterManager.h"
#include "actors/Npc.h"
#include "actors/Player.h"
#include "battle/dungeon/DungeonResultWindows.h"
#include "boot/main/Main.h"
#include "engine/anim/RegisterAnimTypes.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RegisterRenderTypes.h"
#include "engine/ui/Text.h"
#include "protocol/boss/boss_records.pb.h"
#include "protocol/common/user.pb.h"
#include "protocol/ids/BossIds.h"
#include "protocol/ids/RoadHallIds.h"
#include "protocol/roadhall/road_hall.pb.h"
#include "pvp/PvpWindows.h"
#include "support/PackageTables.h"
#include "pvp/ClubWindow.h"
#include "support/UiDriver.h"
#include "boot/loader/BundleLoader.h"
#include "support/WindowProbes.h"
#include "tables/BattleTables.h"
#include "tables/LocalizationData.h"
#include "tables/BossTables.h"
#include "tables/ConfigManager.h"
#include "tables/ConstantTables.h"
#include "tables/ItemTables.h"
#include "tables/NpcTables.h"
#include "tables/PetTables.h"
#include "tables/RewardTables.h"
#include "ui/redpoint/RedPointManager.h"
#include "ui/windows/MainWin.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace clubtest {

namespace M = PbID::Message;

class ClubFixture : public bosstest::BossFixture {
 protected:
  // The sample clubs' bosses and their NPCs.
  static constexpr int32_t kBlaze = 3001, kDeep = 3002, kGreen = 3003;
  static constexpr int64_t kBlazeNpc = 2195, kDeepNpc = 2196, kGreenNpc = 2197;

  void RegisterTypes() override {
    engine::RegisterRenderTypes();
    engine::RegisterAnimTypes();
    PvpWindows::Register();
    RPP::RedPointManager::Register();
    BossFixture::RegisterTypes();
    // The sweep result.
    RegisterDungeonScreens();
  }
  void SetUp() override {
    BossFixture::SetUp();
    if (HasFatalFailure()) return;
    me_ = engine::SceneObject::Create("Me");
    Player* player = me_->AddComponent<Player>();
    player->mainBody = engine::Ref<engine::SceneObject>(me_);
    CharacterManager::Singleton().myCharacter = engine::Ref<Player>(player);
  }
  // Enters role 42 at `level` with the road-hall record `hall` (the
  // server's: the client's login fills the model from it), then loads the
  // club tables from the opened package.
  void Enter(int32_t level = 12, std::optional<Pb::UserRoadHallData> hall = std::nullopt) {
    roadHall_ = std::move(hall);
    EnterGame(level);
    // The texts and tables of the sample package.
    LocalizationData::LoadData("local_zhs");
    engine::testing::UsePackageTables();
    using Config::ConfigManager;
    ConfigManager::Load<Config::ClubBattleData>(false);
    ConfigManager::Load<Config::RoadHall>(false);
    ConfigManager::Load<Config::NPCData>(false);
    ConfigManager::Load<Config::MonsterData>(false);
    ConfigManager::Load<Config::Game_Reward>(false);
    ConfigManager::Load<Config::PropData>(false);
    ConfigManager::Load<Config::UnitItem>(false);
    ConfigManager::Load<Config::PetData>(false);
    ConfigManager::Load<Config::UnlockPreviewData>(false);
  }
  void DressUser(Pb::User& user) override {
    if (roadHall_) *user.mutable_roadhalldata() = *roadHall_;
    // Bytes the record's message cannot order (a map's entries in the
    // server's order), written after its fields.
    if (!roadHallWire_.empty())
      user.GetReflection()->MutableUnknownFields(&user)->AddLengthDelimited(kRoadHallDataField, roadHallWire_);
  }
  void TearDown() override {
    CharacterManager::Singleton().myCharacter = {};
    // A copy: a destroyed NPC leaves the registry.
    const auto placedNpcs = CharacterManager::Singleton().allNpcs;
    for (auto& [id, npc] : placedNpcs)
      if (NPC* placed = npc.get()) engine::DestroyImmediate(placed->gameObject());
    CharacterManager::Singleton().allNpcs.clear();
    if (me_) engine::DestroyImmediate(me_);
    BossFixture::TearDown();
  }

  // A club NPC `distance` units from the player.
  NPC* PlaceNpc(int64_t id, float distance) {
    engine::SceneObject* object = engine::SceneObject::Create("npc" + std::to_string(id));
    object->SetPosition({distance, 0, 0});
    NPC* npc = object->AddComponent<NPC>();
    npc->unit_MoveType = 1;
    npc->id = id;
    npc->tesk_id = static_cast<int32_t>(id);
    npc->mainBody = engine::Ref<engine::SceneObject>(object);
    CharacterManager::Singleton().FileNpc(id, npc);
    return npc;
  }

  static Pb::CommonBossInfo Up(int32_t id, int64_t hp, int64_t maxHp, int32_t players) {
    Pb::CommonBossInfo info;
    info.set_bossid(id);
    info.set_state(1);
    info.set_bosshp(hp);
    info.set_bossmaxhp(maxHp);
    info.set_roomusercount(players);
    return info;
  }
  // A beaten boss back in `seconds` (as the window truncates the server
  // clock's difference).
  static Pb::CommonBossInfo Beaten(int32_t id, int32_t seconds) {
    Pb::CommonBossInfo info;
    info.set_bossid(id);
    info.set_state(2);
    const double now = Main::ServerTime();
    info.set_refreshtime(static_cast<int64_t>(std::floor(now)) + seconds + (now > std::floor(now) ? 1 : 0));
    return info;
  }
  static std::shared_ptr<Pb::RoadHall_GetInfos_Response> List(std::initializer_list<Pb::CommonBossInfo> infos) {
    auto answer = std::make_shared<Pb::RoadHall_GetInfos_Response>();
    for (const auto& info : infos) *answer->add_infos() = info;
    return answer;
  }
  // The answer to the next 190001 requests.
  void AnswerList(std::initializer_list<Pb::CommonBossInfo> infos) {
    boss_->SetAnswer(PbID::ToUInt(M::RoadHallGetInfos), List(infos));
  }

  template <class T>
  T* Open(const char* asset, const char* type) {
    WindowManager::Instance()->CreateWindow("challengeclub_ui", asset, type)->SetParam(std::any(int32_t{1})).Open();
    MainWin* win = nullptr;
    Pump([&] { return (win = WindowManager::Instance()->GetWindow(type)) != nullptr; });
    return dynamic_cast<T*>(win);
  }
  bool Tap(engine::SceneObject* object) { return engine::testing::UiDriver(runtime(), kFrameSeconds).Tap(object); }
  // The rows of a club window's list whose chosen mark shows.
  static std::vector<std::string> ChosenRows(ClubWindow* win) {
    std::vector<std::string> chosen;
    engine::SceneObject* content = win ? win->club_content.get() : nullptr;
    for (int i = 0; content && i < content->childCount(); ++i) {
      engine::SceneObject* row = content->GetChild(i);
      engine::SceneObject* mark = row->FindChild("chooseed");
      if (row->activeSelf() && mark && mark->activeSelf()) chosen.push_back(row->name());
    }
    return chosen;
  }
  static std::string TextAt(engine::SceneObject* root, const std::string& path) {
    return engine::testing::TextAt(root, path);
  }
  size_t Asked() const { return SentCount(ClientType::Game, M::RoadHallGetInfos); }

  static constexpr int kRoadHallDataField = 49;  // of Pb::User

  engine::SceneObject* me_ = nullptr;
  std::optional<Pb::UserRoadHallData> roadHall_;
  // The road-hall record as the server writes it, when set (no roadHall_).
  std::string roadHallWire_;
};

}  // namespace clubtest
