// The dungeon map window's per-frame pass on a dungeon map with 100 monster
// groups (type-8 NPCs, each its marker ready) and the own player: the
// coordinate text, the player's marker and heading, and every group's
// marker placed on the picture. Goal: under 50 us a frame and no allocation
// per frame. The groups and the player walk 2 units a second, so markers
// move to a new pixel every other frame or so. The pass has no library
// beneath it to compare with.

#include <benchmark/benchmark.h>

#include <memory>

#include "actors/ActorWorld.h"
#include "actors/CharacterManager.h"
#include "actors/Npc.h"
#include "actors/Player.h"
#include "battle/dungeon/WinCopyMap.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/RegisterNavTypes.h"
#include "engine/physics/RegisterPhysicsTypes.h"
#include "engine/render/RegisterRenderTypes.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "model/Pet.h"
#include "model/User.h"
#include "net/GlobalEvent.h"
#include "protocol/map/map.pb.h"
#include "protocol/map/map_feature_records.pb.h"
#include "support/AllocationCounter.h"
#include "support/BenchProcess.h"
#include "support/Bundles.h"
#include "support/FlatWorld.h"
#include "tables/DungeonTables.h"
#include "tables/MapTables.h"
#include "tables/NpcTables.h"
#include "world/MapScene.h"
#include "world/MapSceneManager.h"
#include "world/WinMinMap.h"

namespace {

constexpr int kGroups = 100;
constexpr float kFrame = 1.0f / 30;

using engine::SceneObject;

SceneObject* Rect(const char* name, SceneObject* parent, engine::Vector2 size = {20, 20}) {
  SceneObject* node = SceneObject::Create(name, parent);
  node->AddComponent<engine::RectTransform>()->SetSizeDelta(size);
  return node;
}

struct Dungeon {
  engine::Runtime runtime{engine::ManualClock{}};
  WinCopyMap* map = nullptr;

  Dungeon() {
    GlobalEvent::InitEventStrings();  // the map and the player listen to events by name
    engine::RegisterRenderTypes();
    engine::RegisterPhysicsTypes();
    engine::RegisterNavTypes();
    SceneObject::Create("Main");
    ActorWorld::Install(std::make_unique<bench::FlatWorld>());
    Model::User::Me = std::make_shared<Model::User>(1);
    auto* scene = SceneObject::Create("MapScene")->AddComponent<MapScene>();
    MapSceneManager::Sington().nowMapScene = engine::Ref<MapScene>(scene);
    auto config = std::make_shared<Config::MapData>();
    config->map_id = 2;
    config->map_type = 2;
    config->map_res = "copy_2";
    config->offset_1.Assign(std::vector<float>{-50, -50});
    config->offset_2.Assign(std::vector<float>{50, 50});
    scene->mapConfig = config;

    auto& registry = CharacterManager::Singleton();
    auto* me = SceneObject::Create("me")->AddComponent<Player>();
    me->SetEnabled(false);
    me->id = me->userid = 1;
    registry.myCharacter = engine::Ref<Player>(me);
    Config::Rows<Config::CopyBattleData> spots;
    for (int i = 0; i < kGroups; ++i) {
      auto row = std::make_shared<Config::NPCData>(8000 + i);
      row->npc_type = 8;
      row->icon_name = "monster_1";
      Config::NPCData::NPCDataConfigDic.Set(row->tesk_id, row);
      auto spot = std::make_shared<Config::CopyBattleData>();
      spot->id = 100 + i;
      spot->copy_id = 9001;
      spot->unit_show = row->tesk_id;
      spot->unit_type = i % 4 == 0 ? 1 : 3;
      spots.push_back(spot);
      Pb::NpcFbMineData mine;
      mine.set_mineid(spot->id);
      Pb::WorldMap_NpcFullData full;
      full.mutable_basedata()->set_mapnpcid(i + 1);
      full.mutable_basedata()->set_protoid(row->tesk_id);
      full.mutable_basedata()->mutable_pos()->set_x(static_cast<float>(i % 10) * 8 - 40);
      full.mutable_basedata()->mutable_pos()->set_z(static_cast<float>(i / 10) * 8 - 40);
      full.mutable_basedata()->set_extradata(mine.SerializeAsString());
      registry.CreateServerNpc(full);
    }
    Config::CopyBattleData::InitConfigs(spots);

    // The markers' pictures and the mini map's safe-zone picture.
    bench::PackBundle("copymonster_icon", {{"monster_1.png", bench::OnePixelPng()}});
    bench::PackBundle("json", {{"copy_2_safe.png", bench::OnePixelPng()}});

    // The mini map the window copies the coordinates, heading and marker from.
    auto* mini = SceneObject::Create("MinMap");
    SceneObject* path = mini;
    for (const char* step : {"MasterControl", "BT_MinMap", "Border", "ScaleArea", "Mask"})
      path = SceneObject::Create(step, path);
    auto* miniMap = Rect("Map", path, {400, 400});
    auto* miniMarker = Rect("MonsterPos", Rect("MonsterPosGroup", miniMap));
    Rect("Icon", miniMarker)->AddComponent<engine::Image>();
    miniMarker->SetActive(false);
    mini->AddComponent<WinMinMap>();

    // The dungeon map's nodes: the picture, the player's marker, the markers.
    auto* root = Rect("CopyMap", nullptr, {800, 800});
    auto* picture = Rect("Map", root, {800, 800});
    picture->AddComponent<engine::Image>();
    auto* role = Rect("RolePos", picture);
    Rect("PosText", role)->AddComponent<engine::Text>();
    Rect("UserIcon", role);
    Rect("MonsterPosGroup", picture);
    map = root->AddComponent<WinCopyMap>();
    runtime.StepFrames(2, kFrame);
    for (const auto& [id, ready] : map->_isCanShowMonsterDic) map->SetInitOver(id);
    for (int i = 0; i < 30; ++i) Frame();
  }
  ~Dungeon() {
    CharacterManager::Destroy();
    ActorWorld::Reset();
    Config::NPCData::NPCDataConfigDic.Clear();
    Config::CopyBattleData::CopyBattleConfigDic.Clear();
    Model::User::Me = nullptr;
  }
  void Frame() {
    Walk();
    map->UpdateRolePos();
  }
  // The groups walk 2 units a second, the player too.
  void Walk() {
    step_ = (step_ + 1) % 120;
    const float dx = (step_ < 60 ? 1.f : -1.f) * 2 * kFrame;
    auto& registry = CharacterManager::Singleton();
    for (int64_t id : registry.npcOrder)
      if (NPC* npc = registry.GetNpcById(id)) npc->gameObject()->SetPosition(npc->gameObject()->position() + engine::Vector3{dx, 0, 0});
    if (Player* me = registry.myCharacter.get()) me->gameObject()->SetPosition(me->gameObject()->position() + engine::Vector3{0, 0, dx});
  }
  int step_ = 0;
};

Dungeon& TheDungeon() {
  return bench::Shared<Dungeon>();
}

void BM_CopyMapMarkerPass(benchmark::State& state) {
  Dungeon& dungeon = TheDungeon();
  if (dungeon.map->_monsterIconDic.size() != kGroups) {
    state.SkipWithError("the groups have no markers");
    return;
  }
  size_t allocations = 0;
  int64_t frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    dungeon.Walk();  // the actors' own frame, not the pass
    state.ResumeTiming();
    const size_t before = bench::AllocationCount();
    dungeon.map->UpdateRolePos();
    allocations += bench::AllocationCount() - before;
    ++frames;
  }
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}
BENCHMARK(BM_CopyMapMarkerPass)->Unit(benchmark::kMicrosecond);

}  // namespace
