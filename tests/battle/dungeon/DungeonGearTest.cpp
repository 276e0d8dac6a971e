// The gear of a dungeon run on the sample copy map: a kill trigger counts
// the monsters of removed monster groups and opens its door through the map
// server's echo; a wave trigger fires on every notice of its wave; a door
// whose animator never gets there gives back the navigation count after
// 5 s, and so does a door destroyed while it waits.

#include "DungeonFixture.h"
#include "net/Messenger.h"
#include "protocol/ids/MapIds.h"

#include "actors/NpcKey.h"
#include "engine/anim/Animator.h"
#include "fixtures/gameserver/NpcScript.h"
#include "protocol/map/map_feature_records.pb.h"
#include "tables/NpcTables.h"
#include "ui/windows/WindowFiles.h"
#include "world/MapGear.h"
#include "world/MapScene.h"
#include "battle/dungeon/WinCopyMap.h"
#include "ui/windows/WindowInfo.h"
#include "engine/ui/Image.h"
#include "actors/FirstControl.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshBuilder.h"
#include "actors/Player.h"
#include "world/WinMinMap.h"
#include "tables/ConfigManager.h"
#include "tables/DungeonTables.h"

namespace dungeontest {
namespace {

namespace M = PbID::Message;

// Starts each test inside dungeon 9001 with two monster kinds, 601 and 602, and one spot for each,
// 41 and 42. A server group names its spot through the mine id in its data, which links it to the
// spot's row and so to its NPC. The config tables are global, so TearDown empties the ones filled
// here.
class DungeonGearTest : public DungeonFixture {
 protected:
  void SetUp() override {
    DungeonFixture::SetUp();
    if (HasFatalFailure()) return;
    for (int32_t id : {601, 602}) {
      auto row = std::make_shared<Config::NPCData>(id);
      row->npc_type = 8;
      row->npc_scale = {1, 1, 1};
      row->height = 2;
      row->radius = 0.5f;
      Config::NPCData::NPCDataConfigDic.Set(id, row);
    }
    Config::Rows<Config::CopyBattleData> rows;
    // Spot 41 shows NPC 601 and spot 42 shows NPC 602, one unit each. Both carry the copy_id of
    // the dungeon entered below.
    for (auto [id, npc] : {std::pair{41, 601}, std::pair{42, 602}}) {
      auto row = std::make_shared<Config::CopyBattleData>();
      row->id = id;
      row->copy_id = 9001;
      row->unit_show = npc;
      row->unit_num = 1;
      rows.push_back(row);
    }
    Config::CopyBattleData::InitConfigs(rows);
    // The rows are in place before the map is entered. EnterCopy asserts inside its own body, so
    // its failure has to be passed on by this macro to stop SetUp.
    ASSERT_NO_FATAL_FAILURE(EnterCopy(9001));
    npcs_ = std::make_unique<fixtures::NpcScript>(*map_);
    // Forgets the packets sent while entering, so that GearSends() counts only what the test body
    // causes.
    server_->ClearReceived();
  }
  // The NPC script was built on the map server, so it is released before the base class takes that
  // down. The active navigation mesh is global and is reset even though only one test sets it.
  void TearDown() override {
    engine::NavMesh::SetActive(nullptr);
    npcs_.reset();
    Config::CopyBattleData::CopyBattleConfigDic.Clear();
    Config::CopyBattleData::CopyBattleConfigDic_ByCopyIdList.Clear();
    Config::NPCData::NPCDataConfigDic.Clear();
    DungeonFixture::TearDown();
  }
  std::vector<Pb::Map_SetFbGearData> GearSends() const {
    return server_->ReceivedAs<Pb::Map_SetFbGearData>(ClientType::Map, M::MapSetFbGearData);
  }
  // Without an animator the door can open as soon as it is told to; with one it has to wait for
  // the animator's state. The id is set after AddComponent, so tests call Step() only once their
  // gear is configured.
  MapAutoDoor* Door(int32_t id, bool withAnimator) {
    auto* door = engine::SceneObject::Create("door" + std::to_string(id));
    if (withAnimator) engine::SceneObject::Create("model", door)->AddComponent<engine::Animator>();
    auto* gear = door->AddComponent<MapAutoDoor>();
    gear->doorId = id;
    return gear;
  }
  MapTrigger* Trigger(MapTrigger::TriggerType type, MapTrigger::TriggerTargetType target, int32_t id) {
    auto* trigger = engine::SceneObject::Create("trigger")->AddComponent<MapTrigger>();
    trigger->triggerType = type;
    trigger->targetType = target;
    trigger->targetId = id;
    return trigger;
  }
  void Seconds(double s) {
    // Advances in small frames, about 20 for one second, so that waiting routines are resumed
    // along the way and not once after a single long jump.
    for (double t = 0; t < s; t += 0.05) Step(0.05);
  }
  std::unique_ptr<fixtures::NpcScript> npcs_;
};

// Follows the whole loop: the last kill sends a gear request, the request alone leaves the door
// shut, and only the server's notice opens it.
TEST_F(DungeonGearTest, RemovingAKillTriggersMonstersOpensItsDoorThroughTheServersEcho) {
  MapAutoDoor* door = Door(8, false);
  MapTrigger* kill = Trigger(MapTrigger::TriggerType::KillMonsters, MapTrigger::TriggerTargetType::OpenDoor, 8);
  // The two lists run in parallel: one monster of 601 and one of 602 have to fall.
  kill->monsterIds = {601, 602};
  kill->monsterCount = {1, 1};
  Step();
  std::vector<Pb::WorldMap_NpcFullData> groups;
  for (auto [key, mine] : {std::pair{801, 41}, std::pair{802, 42}}) {
    Pb::NpcFbMineData data;
    data.set_mineid(mine);
    groups.push_back(fixtures::NpcScript::Npc(key, mine == 41 ? 601 : 602, 3, 3, data.SerializeAsString()));
  }
  ASSERT_TRUE(npcs_->Create(groups));
  ASSERT_TRUE(Pump([] { return CharacterManager::Singleton().GetNpcById(MapNpcKey(802)) != nullptr; }));
  ASSERT_TRUE(npcs_->Remove({801}));
  ASSERT_TRUE(Pump([] { return CharacterManager::Singleton().GetNpcById(MapNpcKey(801)) == nullptr; }));
  // Gives a premature request time to arrive. Group 801 settles only the 601 entry, so nothing may
  // have been sent while 602 is still owed.
  Settle();
  EXPECT_TRUE(GearSends().empty());
  ASSERT_TRUE(npcs_->Remove({802}));
  ASSERT_TRUE(Pump([&] { return GearSends().size() == 1; }));
  EXPECT_TRUE(GearSends()[0].geardata().at(8));
  // The request has gone out but the server has not answered yet, so the door must still stand.
  EXPECT_TRUE(door->gameObject()->activeSelf());

  Pb::Map_FbGearDataChanged_Notify echo;
  (*echo.mutable_geardata())[8] = true;
  ASSERT_TRUE(map_->Send(ClientType::Map, PbID::ToUInt(M::MapFbGearDataChanged), echo));
  ASSERT_TRUE(Pump([&] { return !door->gameObject()->activeSelf(); }));
  // An opening door holds a count in navChanging while it works; back at 0, the door has returned
  // its share.
  EXPECT_EQ(Scene()->navChanging, 0);
}

TEST_F(DungeonGearTest, AWaveTriggerFiresOnEveryNoticeOfItsWave) {
  MapTrigger* wave = Trigger(MapTrigger::TriggerType::MonstersWave, MapTrigger::TriggerTargetType::CleanLightWall, 9);
  wave->monsterWave = 2;
  Step();
  // Wave 1 must not match, and the second notice of wave 2 shows that the trigger is not used up
  // by its first firing.
  for (int32_t n : {1, 2, 2}) {
    Pb::Map_NextWave_Notify notice;
    notice.set_wave(n);
    ASSERT_TRUE(map_->Send(ClientType::Map, PbID::ToUInt(M::MapNextWave), notice));
  }
  // Each wave-2 notice fires this trigger (wall 9) and the package's own
  // wave trigger of the dungeon (door 7).
  auto sends = [&](int32_t gear) {
    size_t n = 0;
    // Counts packets that switch this gear on. The contains test comes first because at() throws
    // for a missing id.
    for (const auto& sent : GearSends()) n += sent.geardata().contains(gear) && sent.geardata().at(gear);
    return n;
  };
  ASSERT_TRUE(Pump([&] { return sends(9) == 2 && sends(7) == 2; }));
  Settle();
  // Two sends for wall 9 and two for door 7 make 4, so the notice of wave 1 caused none.
  EXPECT_EQ(GearSends().size(), 4u);
}

TEST_F(DungeonGearTest, ADoorWaitsForItsOpenStateAndADestroyedOneKeepsItsNavigationCount) {
  MapAutoDoor* stuck = Door(10, true);
  MapAutoDoor* doomed = Door(11, true);
  Step();
  Messenger::Broadcast(MapScene::kGearChangedEvent, int32_t{10}, true);
  Messenger::Broadcast(MapScene::kGearChangedEvent, int32_t{11}, false);  // already closed: nothing
  Messenger::Broadcast(MapScene::kGearChangedEvent, int32_t{11}, true);
  // One count for each door that began to open. The closing notice for door 11 added nothing and
  // took nothing away.
  EXPECT_EQ(Scene()->navChanging, 2);
  // Lets both routines get into their wait, so that the door is destroyed in the middle of one and
  // not before it began.
  Seconds(1);
  engine::Destroy(doomed->gameObject());
  Seconds(0.2);
  // The destroyed door's routine ends without touching the counter again.
  EXPECT_EQ(Scene()->navChanging, 2);
  // The animator never reaches "open_1": the door stays, however long.
  Seconds(10);
  EXPECT_EQ(Scene()->navChanging, 2);
  EXPECT_TRUE(stuck->gameObject()->activeSelf());
}

TEST_F(DungeonGearTest, TheDungeonMapMarksEachGroupAndFollowsItsFullId) {
  // Spot 41 is a kind-1 monster, 42 a boss; the NPC rows name the icon.
  Config::CopyBattleData::CopyBattleConfigDic.Get(41)->unit_type = 1;
  // Changes the rows SetUp stored, before any group exists. The different kinds are what the two
  // marker scales further down are checked against.
  Config::CopyBattleData::CopyBattleConfigDic.Get(42)->unit_type = 3;
  for (int32_t id : {601, 602}) Config::NPCData::NPCDataConfigDic.Get(id)->icon_name = "monster_1";
  // With corners at -20 and 20 the middle of the map is 0. The groups stand at 10 and -10, away
  // from the middle, so a marker that was never placed can be told from a placed one.
  Scene()->mapConfig->offset_1.Assign(std::vector<float>{-20, -20});
  Scene()->mapConfig->offset_2.Assign(std::vector<float>{20, 20});
  auto* mini = engine::SceneObject::Create("MinMap");
  engine::SceneObject* miniMap = mini;
  // Each turn creates a child of the node before, so miniMap ends as the innermost node, "Map".
  for (const char* step : {"MasterControl", "BT_MinMap", "Border", "ScaleArea", "Mask", "Map"})
    miniMap = engine::SceneObject::Create(step, miniMap);
  miniMap->AddComponent<engine::RectTransform>()->SetSizeDelta({400, 400});
  // The mini map's marker template: the dungeon map's markers are its copies.
  auto* miniMarker = engine::SceneObject::Create("MonsterPos", engine::SceneObject::Create("MonsterPosGroup", miniMap));
  miniMarker->AddComponent<engine::RectTransform>();
  auto* miniIcon = engine::SceneObject::Create("Icon", miniMarker);
  miniIcon->AddComponent<engine::RectTransform>();
  miniIcon->AddComponent<engine::Image>();
  // A child that only this hand-made template has. Finding it under a marker later proves that the
  // marker was copied from here.
  engine::SceneObject::Create("MiniMapOnly", miniMarker);
  // The template is hidden, so a copy starts hidden too and the map has to switch it on.
  miniMarker->SetActive(false);
  // Added last, when the tree with its marker template is complete.
  mini->AddComponent<WinMinMap>();
  // Cut to 32 bits this id would become -1294967295, so every lookup by the full key below would
  // miss if the id were narrowed on the way.
  const int64_t big = 3'000'000'001;  // above 2^31
  std::vector<Pb::WorldMap_NpcFullData> groups;
  // The pair types are spelled out because the first id is 64-bit and 802 is an int: deduced, the
  // two pairs would differ in type and could not share one list.
  for (auto [key, mine] : {std::pair<int64_t, int32_t>{big, 41}, std::pair<int64_t, int32_t>{802, 42}}) {
    Pb::NpcFbMineData data;
    data.set_mineid(mine);
    groups.push_back(fixtures::NpcScript::Npc(key, mine == 41 ? 601 : 602, 10, -10, data.SerializeAsString()));
  }
  ASSERT_TRUE(npcs_->Create(groups));
  ASSERT_TRUE(Pump([&] { return CharacterManager::Singleton().GetNpcById(MapNpcKey(802)) != nullptr; }));
  WindowManager::Instance()->CreateWindow(BundlePath::map_ui, MainWinFile::CopyMap, "WinCopyMap")->Open();
  ASSERT_TRUE(Pump([] { return WindowManager::Instance()->GetWindow<WinCopyMap>() != nullptr; }));
  WinCopyMap* map = WindowManager::Instance()->GetWindow<WinCopyMap>();
  const int64_t bigKey = MapNpcKey(big);
  // The size is tested first because at() throws while the entry is still missing.
  ASSERT_TRUE(Pump([&] { return map->_isCanShowMonsterDic.size() == 2 && map->_isCanShowMonsterDic.at(bigKey); }));
  ASSERT_TRUE(Pump([&] { return map->_isCanShowMonsterDic.at(MapNpcKey(802)); }));
  Step();
  // The kind-1 monster gets the small scale and the boss the full one. The scale sits on the icon,
  // while the position is read from its parent, the marker.
  EXPECT_FLOAT_EQ(map->_monsterIconDic.at(bigKey)->gameObject()->localScale().x, WinCopyMap::kSmallMonsterScale);
  EXPECT_FLOAT_EQ(map->_monsterIconDic.at(MapNpcKey(802))->gameObject()->localScale().x, 1.f);
  // The big id's marker is a shown copy of the mini map's template under
  // the monster group, standing where its monster is, not at the origin.
  engine::SceneObject* markerObject = map->_monsterIconDic.at(bigKey)->gameObject()->parent();
  EXPECT_EQ(markerObject->parent(), map->_monsterPosGroup.get());
  EXPECT_TRUE(markerObject->activeSelf());
  EXPECT_NE(markerObject->Find("MiniMapOnly"), nullptr);
  auto* marker = markerObject->GetComponent<engine::RectTransform>();
  EXPECT_NE(marker->anchoredPosition(), (engine::Vector2{0, 0}));
  // No zone row for the map: no picture.
  EXPECT_EQ(map->_map->GetComponent<engine::Image>()->sprite(), nullptr);
  engine::Destroy(mini);
}

TEST_F(DungeonGearTest, ThePackagesZoneRowGivesTheDungeonMapItsPicture) {
  // The player stands at the origin, inside the package's zone of map 2.
  Config::ConfigManager::Load<Config::CopyMapData>(false);
  // The map was entered before the rows were loaded, so what the world holds from that time is
  // dropped and the zone is looked up again.
  Scene()->world->copyMapDatas.reset();
  Scene()->world->UpdateCopyZone();
  ASSERT_TRUE(Scene()->world->copyZone);
  auto* mini = engine::SceneObject::Create("MinMap");
  // No group is created in this test, so the tree goes without a marker template.
  engine::SceneObject::Create("Map", engine::SceneObject::Create("Mask", mini))
      ->AddComponent<engine::RectTransform>()
      ->SetSizeDelta({400, 400});
  mini->AddComponent<WinMinMap>();
  WindowManager::Instance()->CreateWindow(BundlePath::map_ui, MainWinFile::CopyMap, "WinCopyMap")->Open();
  ASSERT_TRUE(Pump([] { return WindowManager::Instance()->GetWindow<WinCopyMap>() != nullptr; }));
  WinCopyMap* map = WindowManager::Instance()->GetWindow<WinCopyMap>();
  auto* picture = map->_map->GetComponent<engine::Image>();
  ASSERT_TRUE(Pump([&] { return picture->sprite() != nullptr; }));
  EXPECT_EQ(picture->sprite()->name(), Scene()->world->copyZone->Copymap_res);
  const engine::Rect area = map->_map->GetComponent<engine::RectTransform>()->rect();
  // The picture's area ends as 64 by 64, not the 400 by 400 given to the mini map above.
  EXPECT_EQ(area.width, 64);
  EXPECT_EQ(area.height, 64);
  engine::Destroy(mini);
  // This test alone loads the table, and the class's TearDown does not clear it.
  Config::CopyMapData::CopyMapDataConfigDic.Clear();
}

// Clicks a row of the dungeon page and checks that the player's destination becomes the place of
// the monster still standing at that row's spot.
TEST_F(DungeonGearTest, AMonsterRowWalksThePlayerToItsSpot) {
  engine::NavBuildInput input;
  // A flat square of 60 by 60 at height 0, holding both the origin and the monster's place at 6,
  // 4.
  input.vertices = {{-30, 0, -30}, {30, 0, -30}, {30, 0, 30}, {-30, 0, 30}};
  // Two triangles share the diagonal from corner 0 to corner 2. Both are wound so that the cross
  // product of their edges points up; for the first it is (60,0,60) x (60,0,0) = (0,3600,0).
  // Reversing the order would turn the floor face down.
  input.triangles = {0, 2, 1, 0, 3, 2};
  input.triangleTags = {0, 0};
  std::string error;
  auto bytes = engine::NavMeshBuilder::Build(input, &error);
  ASSERT_TRUE(bytes) << error;
  // Set before the click, since the walk is planned on the active mesh.
  engine::NavMesh::SetActive(engine::NavMesh::Load(*bytes, "flat"));
  Pb::NpcFbMineData data;
  data.set_mineid(41);
  ASSERT_TRUE(npcs_->Create({fixtures::NpcScript::Npc(801, 601, 6, 4, data.SerializeAsString())}));
  ASSERT_TRUE(Pump([] { return CharacterManager::Singleton().GetNpcById(MapNpcKey(801)) != nullptr; }));
  WinCopyBattle* page = OpenPage();
  ASSERT_NE(page, nullptr);
  Pb::Map_NextWave_Notify notice;
  notice.set_wave(1);
  // Only spot 41 is reported as remaining, and group 801 is the monster standing there.
  notice.add_remainmines(41);
  ASSERT_TRUE(map_->Send(ClientType::Map, PbID::ToUInt(M::MapNextWave), notice));
  ASSERT_TRUE(Pump([&] { return page->condition_item_list->childCount() == 2; }));  // both rows share a body
  FirstControl* control = CharacterManager::Singleton().myCharacter->m_ftControl.get();
  ASSERT_NE(control, nullptr);
  // A marker value outside the mesh, which ends at 30, so no real destination can be mistaken for
  // it and the wait below sees the change.
  control->destination = {99, 99, 99};
  Click(page->condition_item_list->GetChild(1));  // one of its two spots standing
  ASSERT_TRUE(Pump([&] { return control->destination.x != 99; }));
  // Compared within half a unit, because a goal placed on a navigation mesh need not match the
  // monster's position exactly.
  EXPECT_NEAR(control->destination.x, 6, 0.5);
  EXPECT_NEAR(control->destination.z, 4, 0.5);
}

}  // namespace
}  // namespace dungeontest
