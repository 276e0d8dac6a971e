// The world map on loopback over the sample world map, opened from the
// sample package: travel buttons and the team-follow rule, the quay
// countdowns, the polls of the map and game servers, the family-battle
// holders, the habitat centring, the world-boss markers drawn from the mini
// map's list, and the review layout.

#include <gtest/gtest.h>

#include "boot/sdk/SDKInterface.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "fixtures/gameserver/WorldMapScript.h"
#include "model/User.h"
#include "protocol/activity/NDCActivity.h"
#include "protocol/boss/NDCWorldBoss.h"
#include "protocol/activity/activity_records.pb.h"
#include "protocol/ids/ActivityIds.h"
#include "protocol/boss/boss_records.pb.h"
#include "protocol/ids/MapIds.h"
#include "protocol/map/map_boss.pb.h"
#include "model/Team.h"
#include "support/InertMarkup.h"
#include "tables/BossTables.h"
#include "tables/DungeonTables.h"
#include "tables/MapTables.h"
#include "ui/pointer/UIPointerEventTrigger.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "world/OwnPlayerFixture.h"
#include "world/WinMinMap.h"
#include "world/HandbookOnMap.h"
#include "tables/HandbookTables.h"
#include "world/WinWorldMap.h"

namespace maptest {
namespace {

using engine::SceneObject;
using engine::Vector2;

// The handbook's habitat marker behaviour lies above the world maps, which
// reach it by its class name: this one keeps the fields it was given.
class HabitatMarkerDouble : public engine::Component {
 public:
  static inline std::vector<int32_t> fields;

 protected:
  void Awake() override { Receive(HandbookOnMap::kInitData, &HabitatMarkerDouble::InitData); }

 private:
  void InitData(HandbookOnMap::HabitatMarker marker) { fields.push_back(marker.field ? marker.field->battle_id : 0); }
};

class WorldMapTest : public OwnPlayerFixture {
 protected:
  // The activity controller as the HUD registers it: the mini map hears
  // its world-boss notices.
  void RegisterTypes() override {
    OwnPlayerFixture::RegisterTypes();
    NDCActivity::Register();
    // The mirror-boss answers reach the mini map through the boss
    // controller, as the boss windows' registration makes it.
    NDCWorldBoss::Register();
    if (!engine::ComponentRegistry::Find(HandbookOnMap::kMarker))
      engine::ComponentRegistry::Register<HabitatMarkerDouble>(HandbookOnMap::kMarker);
  }
  void SetUp() override {
    OwnPlayerFixture::SetUp();
    if (HasFatalFailure()) return;
    Scene()->mapConfig->offset_1.Assign(std::vector<float>{-20, -20});
    Scene()->mapConfig->offset_2.Assign(std::vector<float>{20, 20});
    script_ = std::make_unique<fixtures::WorldMapScript>(*server_);
    ClientNetManager::Singleton().GetClient(ClientType::Game)->authenticated = true;
    auto* root = SceneObject::Create("MinMap");
    SceneObject* map = SceneObject::Create("Map", SceneObject::Create("Mask", root));
    map->AddComponent<engine::RectTransform>()->SetSizeDelta({400, 400});
    minMap_ = root->AddComponent<WinMinMap>();
    Step();
    // The mini map asks for the family-battle map once when it starts.
    ASSERT_TRUE(Pump([&] { return script_->familyRequests() >= 1; }));
    familyAtStart_ = script_->familyRequests();
  }
  void TearDown() override {
    NDCActivity::GuildBattleOpen = false;
    SDKInterface::SetBanShuReview(false);
    if (Model::User::Me) Model::User::Me->m_TeamInfoData.reset();
    OwnPlayerFixture::TearDown();
    script_.reset();
  }
  WinWorldMap* OpenMap(std::any param = {}) {
    auto info = WindowManager::Instance()->CreateWindow(BundlePath::map_ui, MainWinFile::WorldMap, "WinWorldMap");
    if (param.has_value()) info->SetParam(std::move(param));
    info->Open();
    if (!Pump([] { return WinWorldMap::Open() != nullptr; })) return nullptr;
    Step();
    return WinWorldMap::Open();
  }
  static void Click(SceneObject* button) {
    ASSERT_NE(button, nullptr);
    auto* trigger = button->GetComponent<UIPointerEventTrigger>();
    ASSERT_NE(trigger, nullptr) << button->name();
    engine::PointerEventData data;
    data.selectedObject = engine::Ref<SceneObject>(button);
    trigger->OnPointerClick(data);
  }
  static std::string TextAt(SceneObject* root, const std::string& path) {
    SceneObject* node = root->Find(path);
    return node && node->GetComponent<engine::Text>() ? node->GetComponent<engine::Text>()->text() : "<none>";
  }
  bool Closed() {
    return Pump([] { return WinWorldMap::Open() == nullptr; });
  }
  int ShipRequests() const { return script_->shipRequests(); }
  // The world map's own requests.
  int FamilyRequests() const { return script_->familyRequests() - familyAtStart_; }
  void InTeam(int32_t followState) {
    Pb::TeamInfo record;
    record.set_leaderid(kRoleId + 1);
    for (int64_t id : {kRoleId, kRoleId + 1}) {
      auto* member = record.add_members();
      member->set_userid(id);
      member->set_followstate(id == kRoleId ? followState : 0);
    }
    Model::User::Me->m_TeamInfoData = std::make_shared<Model::TeamInfo>(&record);
  }

  std::unique_ptr<fixtures::WorldMapScript> script_;
  WinMinMap* minMap_ = nullptr;
  int familyAtStart_ = 0;
};

TEST_F(WorldMapTest, EachTravelButtonStartsAJourneyAndClosesAMissingRowOnlyCloses) {
  auto city = std::make_shared<Config::CityData>();
  city->city_id = 3;
  city->City_point.Assign(std::vector<float>{6, 0, 4});
  Config::CityData::CityDataConfigDic.Set(3, city);
  auto copy = std::make_shared<Config::CopyData>();
  copy->copy_id = 2;
  copy->copy_point.Assign(std::vector<float>{-6, 0, 3});
  Config::CopyData::CopyDataConfigs.Set(2, copy);
  auto build = std::make_shared<Config::MapBuildData>();
  build->id = 3;
  build->build_point.Assign(std::vector<double>{4, 30, -5});  // put on the ground
  Config::MapBuildData::MapBuildDataConfigDic.Set(3, build);
  struct Case {
    const char* button;
    bool travels;
    engine::Vector3 to;
  } cases[] = {
      {"Mask/Map/City/BT_City_3", true, {6, 0, 4}},
      {"Mask/Map/GameCopy/BT_Copy_2", true, {-6, 0, 3}},
      {"Mask/Map/Other/BT_Camp_Mystery", true, {4, 0, -5}},
      {"Mask/Map/City/BT_City_4", false, {}},
  };
  for (const Case& c : cases) {
    control_->destination = {99, 99, 99};
    WinWorldMap* map = OpenMap();
    ASSERT_NE(map, nullptr) << c.button;
    Click(map->gameObject()->Find(c.button));
    EXPECT_TRUE(Closed()) << c.button;
    if (c.travels) {
      EXPECT_NEAR(control_->destination.x, c.to.x, 1e-3) << c.button;
      EXPECT_NEAR(control_->destination.z, c.to.z, 1e-3) << c.button;
      EXPECT_NEAR(control_->destination.y, c.to.y, 0.05) << c.button;
    } else {
      EXPECT_EQ(control_->destination.x, 99) << c.button;
    }
  }
  Config::CityData::CityDataConfigDic.Clear();
  Config::CopyData::CopyDataConfigs.Clear();
  Config::MapBuildData::MapBuildDataConfigDic.Clear();
}

TEST_F(WorldMapTest, AFollowingMemberTravelsAfterTheFollowingEndsAFollowedOneStays) {
  auto city = std::make_shared<Config::CityData>();
  city->city_id = 1;
  city->City_point.Assign(std::vector<float>{5, 0, 5});
  Config::CityData::CityDataConfigDic.Set(1, city);
  std::vector<int64_t> cancelled;
  WorldMapHooks::cancelFollow = [&](int64_t captain) { cancelled.push_back(captain); };

  InTeam(2);
  WinWorldMap* map = OpenMap();
  ASSERT_NE(map, nullptr);
  manager().CloseAllTips();
  map->OnClickCity(1);
  Step();
  EXPECT_EQ(WinWorldMap::Open(), map);
  EXPECT_EQ(TipTexts(), std::vector<std::string>{"-300335"});

  InTeam(1);
  manager().CloseAllTips();
  control_->destination = {};
  map->OnClickCity(1);
  EXPECT_TRUE(Closed());
  EXPECT_EQ(cancelled, std::vector<int64_t>{kRoleId + 1});
  EXPECT_EQ(TipTexts(), std::vector<std::string>{"-300291"});
  EXPECT_NEAR(control_->destination.x, 5, 1e-3);
  Config::CityData::CityDataConfigDic.Clear();
}

TEST(WorldMapQuayText, APassedShipShowsTheJoinedTextsAndDaysHeldRoundUp) {
  EXPECT_EQ(WinWorldMap::QuayText(1000, 5.0), "-1005845-1005846");
  EXPECT_EQ(WinWorldMap::QuayText(5500, 5.0), "-1005845-1005846");  // under a second left
  EXPECT_NE(WinWorldMap::QuayText(9000, 5.0), "-1005845-1005846");
  struct Case {
    double now;
    int64_t since;
    int64_t days;
  } cases[] = {{1001, 1000, 1}, {1000 + 86400, 1000, 1}, {1001 + 86400, 1000, 2}};
  for (const Case& c : cases) EXPECT_EQ(WinWorldMap::DaysHeld(c.now, c.since), c.days) << c.now;
}

TEST_F(WorldMapTest, QuayTextsFollowTheShipTimesAndTheMapServerIsAskedEvery4SecondsWhileOpen) {
  script_->SetShipTimes({{11, 1}, {12, 0}, {13, int64_t{1} << 50}});  // 13: far away, no wrap-round
  WinWorldMap* map = OpenMap();
  ASSERT_NE(map, nullptr);
  ASSERT_TRUE(Pump([&] { return ShipRequests() >= 1 && Scene()->mapShipTimes.size() == 3; }));
  StepFrames(10);
  SceneObject* quays = map->gameObject()->Find("Mask/Map/QuayTimeGroup");
  EXPECT_EQ(TextAt(quays, "5"), "-1005845-1005846");   // quay 11: a ship already gone
  EXPECT_EQ(TextAt(quays, "8"), "");                   // quay 12: a time of 0 leaves the text
  EXPECT_EQ(TextAt(quays, "9"), "-400602");            // quay 13: the countdown's text
  const int first = ShipRequests();
  EXPECT_GE(first, 1);
  for (int i = 0; i < 3; ++i) {
    const double start = engine::Time::time();
    while (engine::Time::time() - start < 4.05) Step();
    ASSERT_TRUE(Pump([&] { return ShipRequests() >= first + i + 1; }));
  }
  Settle();
  EXPECT_EQ(ShipRequests(), first + 3);

  // The requests end with the map.
  map->Close();
  ASSERT_TRUE(Closed());
  Settle();
  const int afterClose = ShipRequests();
  for (int i = 0; i < 100; ++i) Step(0.1);
  Settle();
  EXPECT_EQ(ShipRequests(), afterClose);
}

TEST_F(WorldMapTest, FamilyBattleHoldersSwitchBetweenIconsAndNamesWithScores) {
  // The map's circles and the world map read the same flag.
  NDCActivity::GuildBattleOpen = false;
  Pb::Family_Battle_Map battle;
  *battle.add_cities() = fixtures::WorldMapScript::City(2, 77, "Wolves", 3, 120, 1000);
  script_->SetFamilyBattle(battle);
  WinWorldMap* map = OpenMap();
  ASSERT_NE(map, nullptr);
  ASSERT_TRUE(Pump([&] { return map->FamilyBattleCitys().count(2) == 1; }));
  SceneObject* held = map->gameObject()->Find("Mask/Map/GuildBattleCity/BT_City_2");
  SceneObject* free = map->gameObject()->Find("Mask/Map/GuildBattleCity/BT_City_5");
  EXPECT_TRUE(held->Find("GuildIcon")->activeSelf());
  EXPECT_FALSE(held->Find("GuildBattleCityTip2")->activeSelf());
  EXPECT_FALSE(free->Find("GuildIcon")->activeSelf());
  // Closed battle: one request at start, none after.
  StepFrames(150);
  Settle();
  EXPECT_EQ(FamilyRequests(), 1);

  NDCActivity::GuildBattleOpen = true;
  const double start = engine::Time::time();
  while (engine::Time::time() - start < 4.1) Step();
  ASSERT_TRUE(Pump([&] { return FamilyRequests() >= 3; }));
  ASSERT_TRUE(Pump([&] { return held->Find("GuildBattleCityTip2")->activeSelf(); }));
  EXPECT_FALSE(held->Find("GuildIcon")->activeSelf());
  EXPECT_EQ(TextAt(held, "GuildBattleCityTip2/GuildName"), "【Wolves】-1005844");
  EXPECT_FALSE(free->Find("GuildBattleCityTip2")->activeSelf());

  // The holder's tip toggles with the city row and the days held.
  auto city = std::make_shared<Config::CityData>();
  city->city_id = 2;
  city->city_name = "city2";
  Config::CityData::CityDataConfigDic.Set(2, city);
  map->OnToggleCityGuildIcon(held);
  EXPECT_TRUE(held->Find("GuildBattleCityTip")->activeSelf());
  EXPECT_EQ(TextAt(held, "GuildBattleCityTip/nametip/GuildName"), "Wolves");
  map->OnToggleCityGuildIcon(held);
  EXPECT_FALSE(held->Find("GuildBattleCityTip")->activeSelf());
  map->OnToggleCityGuildIcon(free);  // no holder: nothing
  EXPECT_FALSE(free->Find("GuildBattleCityTip")->activeSelf());
  Config::CityData::CityDataConfigDic.Clear();
}

// A family's name is its members' choice: the holders' line and tip draw
// its tags as text.
TEST_F(WorldMapTest, AHoldingFamilysNameHoldingMarkupIsDrawnAsText) {
  const std::string hostile = engine::testing::kMarkupName;
  NDCActivity::GuildBattleOpen = true;
  Pb::Family_Battle_Map battle;
  *battle.add_cities() = fixtures::WorldMapScript::City(2, 77, hostile.c_str(), 3, 120, 1000);
  script_->SetFamilyBattle(battle);
  auto city = std::make_shared<Config::CityData>();
  city->city_id = 2;
  city->city_name = "city2";
  Config::CityData::CityDataConfigDic.Set(2, city);
  WinWorldMap* map = OpenMap();
  ASSERT_NE(map, nullptr);
  SceneObject* held = map->gameObject()->Find("Mask/Map/GuildBattleCity/BT_City_2");
  ASSERT_TRUE(Pump([&] { return held->Find("GuildBattleCityTip2")->activeSelf(); }));
  map->OnToggleCityGuildIcon(held);
  const std::pair<const char*, std::string> cases[] = {
      {"the holder's line", TextAt(held, "GuildBattleCityTip2/GuildName")},
      {"the holder's tip", TextAt(held, "GuildBattleCityTip/nametip/GuildName")},
  };
  for (const auto& [name, drawn] : cases) EXPECT_TRUE(engine::testing::DrawsMarkupNameAsText(drawn)) << name;
  Config::CityData::CityDataConfigDic.Clear();
}

TEST_F(WorldMapTest, APetRowCentresTheMapOnItsHabitat) {
  // Four habitats of three pets on this map, one hidden, one elsewhere.
  struct Field {
    int64_t id;
    int32_t pet, map, hidden;
    float x, z;
  } fields[] = {{501, 11, kWorldMap, 0, -10, -10}, {502, 12, kWorldMap, 0, 10, 0},
                {503, 13, kWorldMap, 0, 0, 10},    {504, 12, kWorldMap, 1, 5, 5},
                {505, 14, kCopyMap, 0, 1, 1}};
  for (const Field& f : fields) {
    auto row = std::make_shared<Config::BattleField>();
    row->battle_id = f.id;
    row->core_pet = f.pet;
    row->map_id = f.map;
    row->Illustrations_Show = f.hidden;
    row->monster_center.Assign(std::vector<float>{f.x, 0, f.z});
    Config::BattleField::BattleFields.Set(f.id, row);
    if (!Config::BattleField::BattleFields_2.ContainsKey(f.pet)) Config::BattleField::BattleFields_2.Set(f.pet, {});
    Config::BattleField::BattleFields_2[f.pet].push_back(row);
  }
  auto pet = std::make_shared<Config::PetData>();
  pet->pet_id = 12;
  WinWorldMap* map = OpenMap(Config::Ptr<Config::PetData>(pet));
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->PetIllustrationCount(), 3);
  auto* picture = map->GetMapPicture()->GetComponent<engine::RectTransform>();
  SceneObject* marker = map->GetPetAreaGroup()->FindChild("12");
  ASSERT_NE(marker, nullptr);
  const Vector2 at = marker->GetComponent<engine::RectTransform>()->anchoredPosition();
  EXPECT_TRUE(Pump([&] { return picture->anchoredPosition() == WinWorldMap::CentreOn(at); }));
  // The habitat markers get the handbook's marker behaviour by its name.
  EXPECT_NE(std::find(HabitatMarkerDouble::fields.begin(), HabitatMarkerDouble::fields.end(), 502),
            HabitatMarkerDouble::fields.end());
  HabitatMarkerDouble::fields.clear();
  EXPECT_TRUE(map->gameObject()->Find("RightDown/BT_Screen")->activeSelf());
  Config::BattleField::BattleFields.Clear();
  Config::BattleField::BattleFields_2.Clear();
}

TEST_F(WorldMapTest, WorldBossMarkersComeFromTheMiniMapsListAndMoveWithANewReport) {
  auto boss = std::make_shared<Config::BossBattleData>();
  boss->id = 31;
  boss->boss_icon = 7001;
  Config::BossBattleData::BossbattleDataConfigDic.Set(31, boss);
  script_->SetBoss(31, 10, 0, 10);
  script_->SetBoss(32, -10, 0, -10);  // no boss row: a marker without icon, never placed
  WinWorldMap* map = OpenMap();
  ASSERT_NE(map, nullptr);
  // The game server announces a world boss; the mini map asks the map server.
  Pb::Activity_Open_Notify open;
  open.set_type(21);
  ASSERT_TRUE(server_->SendMessage(ClientType::Game, PbID::Message::ActivityOpen, open));
  ASSERT_TRUE(Pump([&] { return minMap_->GetWorldBossInfor().size() == 2; }));
  ASSERT_TRUE(Pump([&] { return map->GetWorldBossMarker(31) && map->GetWorldBossMarker(32); }));
  auto at = [&](int32_t id) { return map->GetWorldBossMarker(id)->GetComponent<engine::RectTransform>()->anchoredPosition(); };
  ASSERT_TRUE(Pump([&] { return at(31) != Vector2{0, 0}; }));
  const Vector2 first = at(31);
  EXPECT_EQ(at(32), (Vector2{0, 0}));
  EXPECT_TRUE(map->IsWorldBossCanRefresh());
  // While boss markers exist the map asks again every 2 s; the new place
  // moves the marker, no second one is made.
  script_->SetBoss(31, -5, 0, 5);
  ASSERT_TRUE(Pump([&] { return at(31) != first; }));
  EXPECT_LT(at(31).x, first.x);
  EXPECT_EQ(map->gameObject()->Find("Mask/Map/WorldBossPosGroup")->childCount(), 2);
  EXPECT_GE(script_->bossRequests(), 2);
  // The close notice of the activity removes the boss from the map and the list.
  Pb::WorldBoss_CloseData closed;
  closed.set_bossid(32);
  Pb::Activity_Closed_Notify gone;
  gone.set_type(21);
  gone.set_data(closed.SerializeAsString());
  ASSERT_TRUE(server_->SendMessage(ClientType::Game, PbID::Message::ActivityClosed, gone));
  ASSERT_TRUE(Pump([&] { return map->GetWorldBossMarker(32) == nullptr; }));
  EXPECT_EQ(minMap_->GetWorldBossInfor().count(32), 0u);
  EXPECT_EQ(minMap_->GetWorldBossInfor().count(31), 1u);
  Config::BossBattleData::BossbattleDataConfigDic.Clear();
}

TEST_F(WorldMapTest, TheReviewLayoutOffersOnlyCity22WithoutTipsOrHabitats) {
  SDKInterface::SetBanShuReview(true);
  auto city = std::make_shared<Config::CityData>();
  city->city_id = 22;
  city->City_point.Assign(std::vector<float>{-4, 0, 6});
  Config::CityData::CityDataConfigDic.Set(22, city);
  auto field = std::make_shared<Config::BattleField>();
  field->battle_id = 601;
  field->core_pet = 21;
  field->map_id = kWorldMap;
  Config::BattleField::BattleFields.Set(601, field);
  Config::BattleField::BattleFields_2.Set(21, {field});
  Pb::Family_Battle_Map battle;
  *battle.add_cities() = fixtures::WorldMapScript::City(2, 77, "Wolves", 3, 120, 1000);
  script_->SetFamilyBattle(battle);
  WinWorldMap* map = OpenMap();
  ASSERT_NE(map, nullptr);
  ASSERT_TRUE(Pump([&] { return FamilyRequests() >= 1; }));
  StepWithIo(10);
  EXPECT_EQ(map->GetPetAreaGroup()->childCount(), 0);
  EXPECT_TRUE(map->FamilyBattleCitys().empty());
  EXPECT_FALSE(map->gameObject()->Find("Mask/Map/GuildBattleCity/BT_City_2/GuildIcon")->activeSelf());
  EXPECT_EQ(map->gameObject()->Find("Mask/Map/City/BT_City_1")->GetComponent<UIPointerEventTrigger>(), nullptr);
  Click(map->gameObject()->Find("Mask/Map/City/BT_City_22"));
  EXPECT_TRUE(Closed());
  EXPECT_NEAR(control_->destination.x, -4, 1e-3);
  Config::CityData::CityDataConfigDic.Clear();
  Config::BattleField::BattleFields.Clear();
  Config::BattleField::BattleFields_2.Clear();
}

}  // namespace
}  // namespace maptest

namespace maptest {
namespace {

// The mirror-boss list: a later record of a boss replaces the earlier one,
// an empty answer keeps the list, and the 2 s request ends with the world
// map; without a map connection the mini map looks for one 10 s at most.
TEST_F(WorldMapTest, TheMirrorBossListKeepsTheLastRecordAndItsRequestEndsWithTheMap) {
  auto boss = std::make_shared<Config::BossBattleData>();
  boss->id = 31;
  boss->boss_icon = 7001;
  Config::BossBattleData::BossbattleDataConfigDic.Set(31, boss);
  script_->SetBoss(31, 10, 0, 10);
  WinWorldMap* map = OpenMap();
  ASSERT_NE(map, nullptr);
  minMap_->TimelimitActivityOpen(21);
  ASSERT_TRUE(Pump([&] { return map->GetWorldBossMarker(31) != nullptr; }));

  // Two records of boss 31 in one answer: the later one stays.
  Pb::Map_GetMirrorBossInfo_Response twice;
  *twice.add_npcs() = fixtures::WorldMapScript::BossNpc(31, 1, 0, 1);
  *twice.add_npcs() = fixtures::WorldMapScript::BossNpc(31, 7, 0, 7);
  ASSERT_TRUE(server_->SendMessage(ClientType::Map, PbID::Message::MapGetMirrorBossInfo, twice));
  ASSERT_TRUE(Pump([&] { return minMap_->GetWorldBossInfor().at(31).pos().x() == 7; }));
  // An answer with an error code is the boss controller's tip and nothing
  // more: the mini map hears only what the controller passes on.
  Pb::Map_GetMirrorBossInfo_Response refused;
  *refused.add_npcs() = fixtures::WorldMapScript::BossNpc(33, 2, 0, 2);
  ASSERT_TRUE(server_->SendMessage(ClientType::Map, PbID::Message::MapGetMirrorBossInfo, refused, 41));
  ASSERT_TRUE(Pump([&] {
    const auto tips = TipTexts();
    return std::find(tips.begin(), tips.end(), "41") != tips.end();
  }));
  Settle();
  EXPECT_EQ(minMap_->GetWorldBossInfor().count(33), 0u);
  EXPECT_EQ(map->GetWorldBossMarker(33), nullptr);
  // An empty answer keeps the list.
  script_->ClearBosses();
  const int asked = script_->bossRequests();
  ASSERT_TRUE(Pump([&] { return script_->bossRequests() > asked; }));
  Settle();
  EXPECT_EQ(minMap_->GetWorldBossInfor().size(), 1u);

  map->Close();
  ASSERT_TRUE(Closed());
  Settle();
  const int afterClose = script_->bossRequests();
  for (int i = 0; i < 60; ++i) Step(0.1);
  Settle();
  EXPECT_EQ(script_->bossRequests(), afterClose);

  // No map connection: the mini map waits for it however long it takes,
  // then asks once.
  const auto client = Scene()->mapClient;
  Scene()->mapClient = nullptr;
  minMap_->TimelimitActivityOpen(21);
  EXPECT_EQ(runtime().routineCountOwnedBy(minMap_), 1u);
  for (int i = 0; i < 150; ++i) Step(0.1);
  EXPECT_EQ(runtime().routineCountOwnedBy(minMap_), 1u);
  const int waited = script_->bossRequests();
  Scene()->mapClient = client;
  ASSERT_TRUE(Pump([&] { return script_->bossRequests() == waited + 1; }));
  EXPECT_EQ(runtime().routineCountOwnedBy(minMap_), 0u);
  Settle();
  EXPECT_EQ(script_->bossRequests(), waited + 1);
  Config::BossBattleData::BossbattleDataConfigDic.Clear();
}

}  // namespace
}  // namespace maptest
