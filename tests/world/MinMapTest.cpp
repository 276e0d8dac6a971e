// The corner map on loopback over the sample world map: the position text,
// the city and event-zone reports to the game server, the safe zones with
// their settling delay, and the picture clamped at its edges.

#include <gtest/gtest.h>

#include "actors/NpcKey.h"
#include "boot/loader/BundleLoader.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneObjectTemplate.h"
#include "engine/core/Time.h"
#include "engine/sky/SkyWeather.h"
#include "model/User.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "protocol/family/family_battle.pb.h"
#include "protocol/ids/FamilyIds.h"
#include "protocol/ids/MapIds.h"
#include "ui/pointer/UIPointerEventTrigger.h"
#include "ui/windows/WindowManager.h"
#include "world/WinWorldMap.h"
#include "engine/render/PixelTexture2D.h"
#include "net/ClientNetManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "model/Chat.h"
#include "protocol/boss/boss_records.pb.h"
#include "protocol/map/map.pb.h"
#include "protocol/social/chat_records.pb.h"
#include "tables/BossTables.h"
#include "tables/DungeonTables.h"
#include "tables/NpcTables.h"
#include "world/MapPicture.h"
#include "world/OwnPlayerFixture.h"
#include "world/StandingBattle.h"
#include "world/WinMinMap.h"

namespace maptest {
namespace {

using engine::Color32;
using engine::SceneObject;
using engine::Vector2;

// Plain counters at namespace scope, because the callbacks below are free functions with no
// fixture object to write to. They outlive a single test, so SetUp zeroes them.
int safeEntered = 0, safeLeft = 0;
void OnSafeEntered() { ++safeEntered; }
void OnSafeLeft() { ++safeLeft; }

// Each city colour doubles as a lookup key into the city table, so the three must differ. White
// and black get no city row and serve as "no city here" and as the safe-zone picture's two states.
constexpr Color32 kCity21{10, 20, 30, 255}, kCity22{40, 50, 60, 255}, kCity0{70, 80, 90, 255};
constexpr Color32 kWhite{255, 255, 255, 255}, kBlack{0, 0, 0, 255};

// The copy map (a dungeon screen above the map layer), opened by its class name.
class CopyMapDouble : public MainWin {};

// Each test starts with the player at x = 5, in the right half of the map, over a picture that is
// city 21 everywhere, with one frame already run. Tests then swap the picture or move the player
// and count what the map reports.
class MinMapTest : public OwnPlayerFixture {
 protected:
  void RegisterTypes() override {
    OwnPlayerFixture::RegisterTypes();
    // The type registry is reached through static calls, so the name may still be there from an
    // earlier test. The lookup keeps it from being registered twice.
    if (!engine::ComponentRegistry::Find("WinCopyMap")) engine::ComponentRegistry::Register<CopyMapDouble>("WinCopyMap");
  }
  void SetUp() override {
    OwnPlayerFixture::SetUp();
    // A failed ASSERT in the base SetUp returns only from that function. Without this check the
    // lines below would go on to use a scene that may not exist.
    if (HasFatalFailure()) return;
    // The map spans -20..20 on x and z: a 2 x 1 picture splits it at x = 0.
    Scene()->mapConfig->offset_1.Assign(std::vector<float>{-20, -20});
    Scene()->mapConfig->offset_2.Assign(std::vector<float>{20, 20});
    for (auto [id, color] : {std::pair{21, kCity21}, std::pair{22, kCity22}, std::pair{0, kCity0}}) {
      auto city = std::make_shared<Config::CityData>();
      city->city_id = id;
      city->map_id = kWorldMap;
      city->city_name = "city" + std::to_string(id);
      auto& byColor = Config::CityData::CityDataConfigDic_ByMapAndColor;
      // The inner table is created only for the first city. Setting an empty one on each pass
      // would drop the cities added before it.
      if (!byColor.ContainsKey(kWorldMap)) byColor.Set(kWorldMap, {});
      // The key packs the colour into 24 bits and ignores alpha. City 21 with (10, 20, 30) gets 10
      // * 65536 + 20 * 256 + 30 = 660510.
      byColor[kWorldMap].Set(color.r * 65536 + color.g * 256 + color.b, city);
    }
    // Both halves start as city 21, so moving across x = 0 changes the city only in tests that
    // install another picture.
    Scene()->world->_mapColorTexture2D = Picture(kCity21, kCity21);
    safeEntered = safeLeft = 0;
    // These go through the fixture's own listener, so that TearDown can take both off again with
    // one call.
    listener_.AddListener<>(GlobalEvent_Type::地图_进入安全区域, Messenger::Callback<>(&OnSafeEntered));
    listener_.AddListener<>(GlobalEvent_Type::地图_离开安全区域, Messenger::Callback<>(&OnSafeLeft));
    // The game login is the account tests' part: the game client is taken
    // as logged in, so the reports go out.
    ClientNetManager::Singleton().GetClient(ClientType::Game)->authenticated = true;
    // The player is placed before the map is made, so the map's first frame already sees x = 5 and
    // not the login position.
    MovePlayer({5, 8, 5});
    minMap_ = MakePlug();
    Step();
  }
  // The tables are static and would leak rows into the next test. The base TearDown comes last
  // because the scene is still needed to drop the battle.
  void TearDown() override {
    Scene()->battle = nullptr;
    listener_.RemoveAllListener();
    Config::MapEvent::MapEventConfigDic.Clear();
    Config::CityData::CityDataConfigDic_ByMapAndColor.Clear();
    OwnPlayerFixture::TearDown();
  }
  // Pixel 0 covers x below 0 and pixel 1 covers x above 0. The picture is one pixel high, so z has
  // no influence on the colour found.
  static std::shared_ptr<engine::PixelTexture2D> Picture(Color32 left, Color32 right) {
    auto texture = std::make_shared<engine::PixelTexture2D>("pic", 2, 1, engine::TextureFormat::RGBA32, false);
    texture->SetPixel(0, 0, left.ToColor());
    texture->SetPixel(1, 0, right.ToColor());
    return texture;
  }
  // Walks the path from the root and creates only the nodes that are missing, so paths with a
  // common beginning share their parents. Returns the last node.
  static SceneObject* Node(const std::string& path, SceneObject* root) {
    SceneObject* at = root;
    size_t start = 0;
    while (start <= path.size()) {
      // For the last name find returns npos, and min turns that into the path's length. With "a/b"
      // the passes take "a" (0 to 1) and "b" (2 to 3); start then becomes 4, past the size 3, and
      // the loop ends.
      const size_t end = std::min(path.find('/', start), path.size());
      const std::string name = path.substr(start, end - start);
      SceneObject* next = at->FindChild(name);
      if (!next) {
        next = SceneObject::Create(name, at);
        next->AddComponent<engine::RectTransform>();
      }
      at = next;
      start = end + 1;
    }
    return at;
  }
  // Builds by hand the node tree that the map looks up by path. The names must match those paths
  // exactly; the sample bundle's own tree is checked in a separate test.
  WinMinMap* MakePlug() {
    auto* root = SceneObject::Create("MinMap");
    const std::string area = "MasterControl/BT_MinMap/Border/ScaleArea/";
    for (const char* text : {"PosInfor/Border/CityNameText", "PosInfor/PosText"})
      Node(area + text, root)->AddComponent<engine::Text>();
    Node(area + "PosInfor/Border/WeatherIcon", root)->AddComponent<engine::Image>();
    SceneObject* map = Node(area + "Mask/Map", root);
    map->GetComponent<engine::RectTransform>()->SetSizeDelta({400, 400});
    Node("RolePos/UserIcon", map);
    Node("RolePos/CameraOrientations", map);
    Node("MonsterPosGroup/MonsterPos/Icon", map)->AddComponent<engine::Image>();
    Node("WorldBossPosGroup/WorldBossPos/Border/Icon", map)->AddComponent<engine::Image>();
    Node("WorldBossPosGroup/WorldBossPos/Border/Text", map)->AddComponent<engine::Text>();
    // The component is added last, when its texts, icons and marker templates are already in
    // place.
    return root->AddComponent<WinMinMap>();
  }
  void MovePlayer(engine::Vector3 pos) { me_->SetPositionNow(pos); }
  // Counts every city report the server has received so far and is never reset, so tests compare
  // against running totals: 1, then 2, then 3.
  size_t CitySends() const {
    return server_->ReceivedAs<Pb::Trigger_EnterCity>(ClientType::Game, PbID::Message::TriggerEnterCity).size();
  }
  size_t ZoneSends() const {
    return server_->ReceivedAs<Pb::Trigger_EnterZone>(ClientType::Game, PbID::Message::TriggerEnterZone).size();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Step();
  }
  // Reads the label in the node tree, so a test sees what is displayed and not just the value the
  // map keeps.
  std::string PosText() const {
    return minMap_->gameObject()
        ->Find("MasterControl/BT_MinMap/Border/ScaleArea/PosInfor/PosText")
        ->GetComponent<engine::Text>()
        ->text();
  }
  Messenger::Listener listener_;
  // Not owned here: the component lives and dies with its scene object. A test that destroys that
  // object must store the new map here or stop using the pointer.
  WinMinMap* minMap_ = nullptr;
};

// The chat's field-position attachment reads the same city picture through
// the map scenes' registration.
TEST_F(MinMapTest, AChatFieldPositionNamesTheCityOfTheCurrentMapThere) {
  Scene()->world->_mapColorTexture2D = Picture(kCity21, kWhite);
  // Builds the attachment as it travels: the position is serialized first and then carried as the
  // extra data of an outer message whose type says how to read it.
  const auto name = [](float x) {
    Pb::ChatGetFieldPos field;
    field.mutable_getfieldpos()->set_x(x);
    field.mutable_getfieldpos()->set_z(5);
    Pb::ChatAttach wire;
    wire.set_type(static_cast<int32_t>(Model::Chat::ChatAttachType::Attach_GetFieldPos));
    wire.set_extradata(field.SerializeAsString());
    return Model::Chat::ChatAttach(wire).GetChatName();
  };
  EXPECT_EQ(name(-10), "city21");
  EXPECT_EQ(name(10), "") << "no city has the picture's colour there";
}

TEST_F(MinMapTest, PositionTextChangesOnlyWithTheIntegerPositionAndShowsHeightMinus8) {
  // The mixed signs are deliberate: the text cuts toward zero, so 3.7 gives 3 and -4.5 gives -4,
  // where rounding down would give -5.
  MovePlayer({3.7f, 10.2f, -4.5f});
  Frames(2);
  // The player stands on the ground; the text shows its height minus 8.
  const std::string height = std::to_string(static_cast<int>(me_->position().y) - 8);
  EXPECT_EQ(PosText(), "(3," + height + ",-4)");
  const Vector2 icon = minMap_->GetRoleImage()->GetComponent<engine::RectTransform>()->anchoredPosition();
  MovePlayer({3.9f, 10.9f, -4.1f});  // under one unit on every axis
  Frames(2);
  EXPECT_EQ(PosText(), "(3," + height + ",-4)");
  // The icon follows the same integer test as the text: x went from 3.7 to 3.9, yet the icon has
  // not moved at all.
  EXPECT_EQ(minMap_->GetRoleImage()->GetComponent<engine::RectTransform>()->anchoredPosition().x, icon.x);
  // Again cut toward zero: -12.2 shows as -12, not -13.
  MovePlayer({-12.2f, 9, 7});
  Frames(2);
  EXPECT_EQ(PosText(), "(-12," + height + ",7)");
  EXPECT_NE(minMap_->GetRoleImage()->GetComponent<engine::RectTransform>()->anchoredPosition().x, icon.x);
}

TEST_F(MinMapTest, EnteringACityTellsTheServerOnceAndANewCityAgain) {
  Frames(12);
  ASSERT_TRUE(Pump([&] { return CitySends() >= 1; }));
  EXPECT_EQ(minMap_->NowCityId(), 21);
  EXPECT_EQ(Scene()->nowCityId, 21);
  Frames(12);
  // The count is taken only after settling, so that a wrongly repeated report would have arrived
  // and would be counted.
  Settle();
  EXPECT_EQ(CitySends(), 1u);
  // The picture and the position change with no frame between them. A check in between would see
  // the player at x = 5 over city 22 and report it too early.
  Scene()->world->_mapColorTexture2D = Picture(kCity21, kCity22);
  MovePlayer({-5, 8, 5});
  Frames(8);
  EXPECT_EQ(minMap_->NowCityId(), 21);
  MovePlayer({5, 8, 5});  // over the other city's colour
  Frames(8);
  ASSERT_TRUE(Pump([&] { return CitySends() >= 2; }));
  // Index 1 is the second report in order of arrival; index 0 is still the first entry into city
  // 21.
  EXPECT_EQ(server_->ReceivedAs<Pb::Trigger_EnterCity>(ClientType::Game, PbID::Message::TriggerEnterCity)[1].cityid(), 22);
  EXPECT_EQ(minMap_->NowCityId(), 22);
  MovePlayer({-5, 8, 5});  // and back
  Frames(8);
  ASSERT_TRUE(Pump([&] { return CitySends() >= 3; }));
  // City 21 is reported a second time, so a report depends on the change from the current city and
  // not on whether the city was ever visited.
  EXPECT_EQ(server_->ReceivedAs<Pb::Trigger_EnterCity>(ClientType::Game, PbID::Message::TriggerEnterCity)[2].cityid(), 21);
}

TEST_F(MinMapTest, AnEventZoneIsReportedOncePerEntry) {
  auto zone = std::make_shared<Config::MapEvent>();
  zone->zone_id = 501;
  zone->map_id = kWorldMap;
  zone->use_type = 1;
  zone->zone_center = {0, 0, 0};
  // With the centre at the origin and range 3, (1, 0, 1) is about 1.4 away and (0, 0, 2) is 2
  // away, both inside, while (10, 0, 10) is about 14 away.
  zone->zone_range = 3;
  Config::MapEvent::MapEventConfigDic.Set(501, zone);
  MovePlayer({1, 0, 1});
  Frames(12);
  ASSERT_TRUE(Pump([&] { return ZoneSends() >= 1; }));
  Frames(12);
  Settle();
  EXPECT_EQ(ZoneSends(), 1u);
  EXPECT_EQ(server_->ReceivedAs<Pb::Trigger_EnterZone>(ClientType::Game, PbID::Message::TriggerEnterZone)[0].zoneid(), 501);
  MovePlayer({10, 0, 10});
  // These frames let a check notice that the player has left. Without them the next move would
  // look like staying in the zone, and no second report would be due.
  Frames(6);
  MovePlayer({0, 0, 2});
  Frames(6);
  ASSERT_TRUE(Pump([&] { return ZoneSends() >= 2; }));
}

TEST_F(MinMapTest, SafeZonesWaitThreeSecondsAfterTheFirstCity) {
  // Left of x = 0 is outside the safe zones (white).
  minMap_->SetSecurityZoneTexture(Picture(kWhite, kBlack));
  // The delay counts from the first city found, so the test first makes sure that there is one.
  Frames(4);
  ASSERT_EQ(minMap_->NowCityId(), 21);
  MovePlayer({-5, 8, 5});
  Frames(20);
  EXPECT_EQ(safeLeft, 0);  // within the settling time
  // The flag starts as true, so it still says "inside" although the player already stands on
  // white.
  EXPECT_TRUE(minMap_->IsInSecurityZone());
  // Stops at the event rather than after a fixed number of frames; the 400 only bounds the wait
  // when the event does not come.
  for (int i = 0; i < 400 && safeLeft == 0; ++i) Step();
  EXPECT_EQ(safeLeft, 1);  // the first check after reports the state
  EXPECT_FALSE(minMap_->IsInSecurityZone());
  MovePlayer({5, 8, 5});
  // Eight frames are enough now: the delay applies once after the first city, not to each
  // crossing.
  Frames(8);
  EXPECT_EQ(safeEntered, 1);
  EXPECT_EQ(safeLeft, 1);
}

// Under a city of id 0 the safe-zone check waits for a city and then applies
// the colour of the last check before it: when the player stood inside a
// safe zone then and is back outside when the city is found, the waiting
// check reports the entry (tipping above level 5 only) and the next direct
// check the leaving (tipping at every level).
TEST_F(MinMapTest, UnderCity0TheSafeZoneChangeWaitsForACityWithTheColourItSaw) {
  // Counts the tips whose text contains the id. Earlier tips may still be in the list, so the test
  // compares differences and not totals.
  auto tipsWith = [&](const char* id) {
    const auto texts = TipTexts();
    return std::count_if(texts.begin(), texts.end(), [id](const std::string& t) { return t.find(id) != std::string::npos; });
  };
  const std::pair<int32_t, bool> cases[] = {{5, false}, {6, true}};  // level, entry tipped
  for (auto [level, tips] : cases) {
    SCOPED_TRACE(level);
    Model::User::Me->SetLv(level);
    // Set before the new map is made, so that its very first check already finds city 0.
    Scene()->world->_mapColorTexture2D = Picture(kCity0, kCity0);
    // Each level gets a fresh map, because the settling delay and the safe-zone flag belong to the
    // map and would carry over from the first case.
    engine::Destroy(minMap_->gameObject());
    minMap_ = MakePlug();
    minMap_->SetSecurityZoneTexture(Picture(kBlack, kBlack));  // inside a safe zone
    // A new map believes it is inside. Forced to false, the black picture means a change from
    // outside to inside, which is the change that has to wait.
    minMap_->SetInSecurityZoneForTesting(false);
    safeEntered = safeLeft = 0;
    for (int i = 0; i < 150; ++i) Step();  // past the settling time: each check waits for a city
    EXPECT_EQ(safeEntered, 0);
    EXPECT_FALSE(minMap_->IsInSecurityZone());
    while (engine::Time::frameCount() % 4 != 0) Step();  // just after a check
    const auto entryTips = tipsWith("-300313"), leaveTips = tipsWith("-300314");
    // Both pictures are swapped in the same gap between two checks, so no check sees a city
    // together with the old black picture.
    Scene()->world->_mapColorTexture2D = Picture(kCity22, kCity22);
    minMap_->SetSecurityZoneTexture(Picture(kWhite, kWhite));  // back outside
    for (int i = 0; i < 20 && safeEntered == 0; ++i) Step();
    // The entry is reported although the picture is white by now: the waiting check uses the black
    // it saw earlier.
    EXPECT_EQ(safeEntered, 1);
    EXPECT_EQ(tipsWith("-300313") - entryTips, tips ? 1 : 0);
    for (int i = 0; i < 20 && safeLeft == 0; ++i) Step();
    EXPECT_EQ(safeLeft, 1);
    EXPECT_EQ(tipsWith("-300314") - leaveTips, 1);
    EXPECT_FALSE(minMap_->IsInSecurityZone());
  }
}

TEST_F(MinMapTest, ADramaBattleKeepsTheCityOtherBattlesDoNot) {
  Frames(8);
  ASSERT_EQ(minMap_->NowCityId(), 21);
  // The first city's report reaches the server before the picture changes:
  // waited for later, a check could already report the next city.
  ASSERT_TRUE(Pump([&] { return CitySends() == 1; }));
  // The scene and the test share this object, so setting its type below changes the battle the
  // scene is in.
  auto battle = std::make_shared<StandingBattle>();
  Scene()->battle = battle;
  Scene()->world->_mapColorTexture2D = Picture(kCity22, kCity22);
  // The order matters: the drama battle (3) must come while the city is still 21. After type 2 the
  // city is 22, and a kept city could no longer be told from a changed one.
  const std::pair<int32_t, int32_t> cases[] = {{3, 21}, {2, 22}};  // battle type, city after
  for (auto [type, city] : cases) {
    battle->type = type;
    Frames(8);
    EXPECT_EQ(minMap_->NowCityId(), city) << type;
    EXPECT_EQ(Scene()->nowCityId, city) << type;
    // Only the new city outside a drama battle is reported.
    if (type == 3) {
      // Proving that nothing was sent needs the full settling time; the other branch can stop as
      // soon as the second report arrives.
      Settle();
      EXPECT_EQ(CitySends(), 1u);
    } else {
      EXPECT_TRUE(Pump([&] { return CitySends() == 2; })) << type;
    }
  }
}

TEST_F(MinMapTest, StartingAsksTheFamilyBattleMapOnceAndTheButtonOpensTheMapOfTheMapsKind) {
  Frames(30);
  Settle();
  EXPECT_EQ(server_->ReceivedAs<Pb::Family_Battle_Map>(ClientType::Game, PbID::Message::FamilyBattleMap).size(), 1u);
  // Calls the button's click handler directly with empty event data, so no screen position or hit
  // test is involved. The ASSERT leaves only the lambda, not the test.
  auto click = [&] {
    auto* trigger = minMap_->gameObject()->Find("MasterControl/BT_MinMap")->GetComponent<UIPointerEventTrigger>();
    ASSERT_NE(trigger, nullptr);
    engine::PointerEventData data;
    trigger->OnPointerClick(data);
  };
  click();
  ASSERT_TRUE(Pump([] { return WinWorldMap::Open() != nullptr; }));
  WinWorldMap::Open()->Close();
  // The world map must be gone before the second click, or the last check of this test would find
  // the old window.
  ASSERT_TRUE(Pump([] { return WinWorldMap::Open() == nullptr; }));
  // In a copy the copy map opens instead.
  Scene()->mapConfig->map_type = 2;
  click();
  EXPECT_TRUE(Pump([&] { return manager().GetWindow("WinCopyMap") != nullptr; }));
  // Gives a world map opened by mistake a few frames to appear before the test looks for it.
  Frames(5);
  EXPECT_EQ(WinWorldMap::Open(), nullptr);
}

TEST_F(MinMapTest, TheWeatherIconShowsTheSkysWeatherAboveLevel15) {
  auto* sky = engine::SkyWeather::instance();
  // An existing sky is reused, since the map is expected to read the weather from the shared
  // instance.
  if (!sky) sky = SceneObject::Create("sky")->AddComponent<engine::SkyWeather>();
  // The second string is the sprite's name, which the last line of this test expects on the icon.
  sky->ChangeWeatherInstant(sky->AddWeatherType({"drizzle", "slider"}));
  SceneObject* icon = minMap_->gameObject()->Find("MasterControl/BT_MinMap/Border/ScaleArea/PosInfor/Border/WeatherIcon");
  Model::User::Me->SetLv(10);
  Frames(10);
  EXPECT_FALSE(icon->activeSelf());
  // The weather refresh keeps the city name where the icon would stand,
  // shown or not.
  SceneObject* name = minMap_->gameObject()->Find("MasterControl/BT_MinMap/Border/ScaleArea/PosInfor/Border/CityNameText");
  EXPECT_FLOAT_EQ(name->GetComponent<engine::RectTransform>()->anchoredPosition().x, -18.4f);
  Model::User::Me->SetLv(20);
  Frames(10);
  EXPECT_TRUE(icon->activeSelf());
  auto* image = icon->GetComponent<engine::Image>();
  // The sprite may arrive some frames after the icon is switched on, so the test waits for it
  // before reading its name.
  ASSERT_TRUE(Pump([&] { return image->sprite() != nullptr; }));
  EXPECT_EQ(image->sprite()->name(), "slider");
}

TEST_F(MinMapTest, TheFerryHidesTheNpcEntranceMarkersOfTheSceneUi) {
  SceneObject* layer = WindowManager::Instance()->SceneUI.get();
  ASSERT_NE(layer, nullptr);
  auto* entrance = SceneObject::Create("npcentrance", layer);
  auto* templ = SceneObject::Create("template", entrance);
  SceneObject* markers[] = {SceneObject::Create("a", templ), SceneObject::Create("b", templ)};
  // The control: this marker also sits under a node called "template", but its grandparent is not
  // "npcentrance". It must stay visible, which shows that the name above the template decides.
  auto* other = SceneObject::Create("x", SceneObject::Create("template", SceneObject::Create("other", layer)));
  ASSERT_EQ(WinMinMap::Instance.get(), minMap_);
  minMap_->ShowOrHideNPCEnterTrance(false);
  for (SceneObject* marker : markers) EXPECT_FALSE(marker->activeSelf());
  EXPECT_TRUE(other->activeSelf());
  minMap_->ShowOrHideNPCEnterTrance(true);
  for (SceneObject* marker : markers) EXPECT_TRUE(marker->activeSelf());
}

TEST_F(MinMapTest, HidingTheMapBeforeItsPartExistsAppliesOnceItDoes) {
  // A map without any child nodes. It must get through a frame like this, and the hide request
  // must be kept until there is something to hide.
  auto* bare = SceneObject::Create("bare")->AddComponent<WinMinMap>();
  Step();
  bare->SetMiniMapActive(false);
  auto* part = SceneObject::Create("MasterControl", bare->gameObject());
  // Creating the part does not hide it by itself; the kept request is applied by one of the map's
  // later frames.
  EXPECT_TRUE(part->activeSelf());
  for (int i = 0; i < 30 && part->activeSelf(); ++i) Step();
  EXPECT_FALSE(part->activeSelf());
}

TEST_F(MinMapTest, TheSamplePlugHoldsEveryPartTheMapUses) {
  auto model = BundleLoader::LoadAssetSync<engine::SceneObjectTemplate>("map_ui", "MinMap");
  ASSERT_NE(model, nullptr);
  // The hand-made map goes first so that only the bundle's one is running. From here on minMap_
  // must not be used.
  engine::Destroy(minMap_->gameObject());
  auto* plug = engine::Instantiate(model)->AddComponent<WinMinMap>();
  MovePlayer({3, 8, 4});
  Frames(6);
  EXPECT_NE(plug->GetRoleImage(), nullptr);
  EXPECT_NE(plug->GetCameraOrientationsIcon(), nullptr);
  const std::string area = "MasterControl/BT_MinMap/Border/ScaleArea/";
  EXPECT_EQ(plug->gameObject()->Find(area + "PosInfor/PosText")->GetComponent<engine::Text>()->text(), plug->GetPosText());
  // Guards the comparison above, which two empty texts would also pass.
  EXPECT_FALSE(plug->GetPosText().empty());
  EXPECT_EQ(plug->gameObject()->Find(area + "PosInfor/Border/CityNameText")->GetComponent<engine::Text>()->text(),
            "city21");
  EXPECT_NE(plug->gameObject()->Find(area + "Mask/Map/MonsterPosGroup/MonsterPos"), nullptr);
  EXPECT_NE(plug->gameObject()->Find(area + "Mask/Map/WorldBossPosGroup/WorldBossPos/Border/Text"), nullptr);
}

// --- Monster and world-boss markers ---

class MinMapMarkersTest : public MinMapTest {
 protected:
  void TearDown() override {
    Config::NPCData::NPCDataConfigDic.Clear();
    Config::BossBattleData::BossbattleDataConfigDic.Clear();
    Config::CopyBattleData::CopyBattleConfigDic.Clear();
    MinMapTest::TearDown();
  }
  // A server NPC of that kind (3: world boss, 8: copy monster) named by `id`.
  NPC* Npc(int64_t key, int32_t kind, int32_t id, float x, float z) {
    auto row = std::make_shared<Config::NPCData>(static_cast<int32_t>(key));
    row->npc_type = kind;
    row->icon_name = "monster_1";
    // The row must be in the table before the NPC is created, because the server's message names
    // it only by its id.
    Config::NPCData::NPCDataConfigDic.Set(row->tesk_id, row);
    Pb::WorldMap_NpcFullData full;
    full.mutable_basedata()->set_mapnpcid(key);
    full.mutable_basedata()->set_protoid(row->tesk_id);
    full.mutable_basedata()->mutable_pos()->set_x(x);
    full.mutable_basedata()->mutable_pos()->set_z(z);
    // The extra data has a different message type per kind. Every kind other than 3 takes the
    // second branch, including the plain kind 1 used by the boss test.
    if (kind == 3) {
      Pb::NpcMirrorBossData boss;
      boss.set_bossid(id);
      full.mutable_basedata()->set_extradata(boss.SerializeAsString());
    } else {
      Pb::NpcFbMineData mine;
      mine.set_mineid(id);
      full.mutable_basedata()->set_extradata(mine.SerializeAsString());
    }
    // The character manager files the NPC under the negated id: key 801 is found as -801, which is
    // why the tests clear it through MapNpcKey.
    return CharacterManager::Singleton().CreateServerNpc(full);
  }
  // In the marker tests (0, 0) stands for "not placed yet", so the NPCs expected to get a place
  // stand away from the map's centre.
  static Vector2 At(SceneObject* object) { return object->GetComponent<engine::RectTransform>()->anchoredPosition(); }
};

TEST_F(MinMapMarkersTest, TheFirstBossStartsTheRefreshItsMarkerFollowsAndAnEmptyListStopsIt) {
  auto boss = std::make_shared<Config::BossBattleData>();
  boss->id = 31;
  boss->boss_icon = 7001;
  boss->copy_name = "boss31";
  Config::BossBattleData::BossbattleDataConfigDic.Set(31, boss);
  EXPECT_FALSE(minMap_->IsWorldBossCanRefresh());
  NPC* npc = Npc(801, 3, 31, 10, 10);
  ASSERT_NE(npc, nullptr);
  // No frame has run since the NPC was created, so creating it is what switches the refresh on.
  EXPECT_TRUE(minMap_->IsWorldBossCanRefresh());
  ASSERT_NE(minMap_->GetWorldBossMarker(31), nullptr);
  // For a boss the marker's first child moves, not the marker itself; for copy monsters below it
  // is the marker node that moves.
  SceneObject* icon = minMap_->GetWorldBossMarker(31)->GetChild(0);
  ASSERT_TRUE(Pump([&] { return At(icon) != Vector2{0, 0}; }));
  EXPECT_EQ(minMap_->GetWorldBossMarker(31)->Find("Border/Text")->GetComponent<engine::Text>()->text(), "boss31");
  const Vector2 first = At(icon);
  npc->SetPositionNow({-10, 0, -10});
  Frames(2);
  EXPECT_LT(At(icon).x, first.x);  // followed every frame
  EXPECT_EQ(minMap_->GetWorldBossMarker(31)->parent()->childCount(), 2);  // the template and one marker
  CharacterManager::Singleton().ClearNpc(MapNpcKey(801));
  Frames(2);
  EXPECT_EQ(minMap_->GetWorldBossMarker(31), nullptr);
  // No boss marker left: the next NPC going stops the refresh.
  Npc(802, 1, 0, 0, 0);
  CharacterManager::Singleton().ClearNpc(MapNpcKey(802));
  Frames(2);
  EXPECT_FALSE(minMap_->IsWorldBossCanRefresh());
}

TEST_F(MinMapMarkersTest, CopyMonstersArePlacedByKindAndAKilledOneGoesAlone) {
  // The ids 51 to 53 link the pieces: the NPC's extra data carries the id, and this table gives
  // its kind, which decides how the marker looks.
  for (auto [id, kind] : {std::pair{51, 1}, std::pair{52, 2}, std::pair{53, 9}}) {
    auto row = std::make_shared<Config::CopyBattleData>();
    row->unit_type = kind;
    Config::CopyBattleData::CopyBattleConfigDic.Set(id, row);
  }
  Scene()->mapConfig->map_type = 2;  // monsters are placed on copy maps
  Npc(811, 8, 51, 10, 10);
  Npc(812, 8, 52, -10, 5);
  Npc(813, 8, 53, 5, -10);
  // Inside a room the mini map stands still: no marker is placed.
  Player* me = CharacterManager::Singleton().myCharacter.get();
  ASSERT_NE(me, nullptr);
  me->RoomID = 3;
  Frames(12);
  ASSERT_NE(minMap_->GetMonsterMarker(51), nullptr);
  EXPECT_EQ(At(minMap_->GetMonsterMarker(51)), (Vector2{0, 0}));
  me->RoomID = 0;
  ASSERT_TRUE(Pump([&] {
    return minMap_->GetMonsterMarker(51) && minMap_->GetMonsterMarker(52) &&
           At(minMap_->GetMonsterMarker(51)) != Vector2{0, 0} && At(minMap_->GetMonsterMarker(52)) != Vector2{0, 0};
  }));
  // The kinds differ in icon size: kind 1 is drawn at 0.7, kind 2 at full size.
  EXPECT_FLOAT_EQ(minMap_->GetMonsterMarker(51)->GetChild(0)->localScale().x, 0.7f);
  EXPECT_FLOAT_EQ(minMap_->GetMonsterMarker(52)->GetChild(0)->localScale().x, 1.0f);
  // Another kind: an empty marker that is never placed.
  ASSERT_NE(minMap_->GetMonsterMarker(53), nullptr);
  EXPECT_EQ(At(minMap_->GetMonsterMarker(53)), (Vector2{0, 0}));
  EXPECT_EQ(minMap_->GetMonsterMarker(53)->GetChild(0)->GetComponent<engine::Image>()->sprite(), nullptr);
  const Vector2 kept = At(minMap_->GetMonsterMarker(52));
  CharacterManager::Singleton().ClearNpc(MapNpcKey(811));
  Frames(6);
  EXPECT_EQ(minMap_->GetMonsterMarker(51), nullptr);
  ASSERT_NE(minMap_->GetMonsterMarker(52), nullptr);
  // Exact equality is right here, since this monster has not moved: removing its neighbour must
  // not shift or rebuild its marker.
  EXPECT_EQ(At(minMap_->GetMonsterMarker(52)), kept);
}

TEST(MapPictureTest, ThePictureShiftsToCentreTheMarkerButStopsAtItsEdges) {
  // The expected offsets fit one rule: half the size minus the marker, limited on each axis to a
  // fraction of the size. For the second row, 225 - 0 = 225 is cut to 450 / 2.25 = 200, and 225 -
  // 450 = -225 to -200.
  struct Case {
    int32_t type;
    Vector2 size, marker, offset;
  } cases[] = {
      {1, {450, 450}, {225, 225}, {0, 0}},      // centred
      {1, {450, 450}, {0, 450}, {200, -200}},   // clamped at w / 2.25 on both axes
      {2, {400, 360}, {0, 0}, {100, 90}},       // nearly square copy: w / 4, h / 4
      {2, {900, 400}, {900, 0}, {-300, 100}},   // wide copy: w / 3, h / 4
      {2, {600, 500}, {600, 500}, {-600 / 3.25f, -500 / 3.5f}},
      {2, {300, 600}, {0, 600}, {75, -200}},    // tall copy: w / 4, h / 3
      {3, {300, 600}, {0, 0}, {0, 0}},          // other maps do not move
  };
  for (const Case& c : cases) {
    const Vector2 got = MapPicture::LockedOffset(c.type, c.size, c.marker);
    // A small tolerance, because quotients such as 600 / 3.25 have no exact float value.
    EXPECT_NEAR(got.x, c.offset.x, 1e-3) << c.type << " " << c.size.x;
    EXPECT_NEAR(got.y, c.offset.y, 1e-3) << c.type << " " << c.size.x;
  }
  // Each axis is limited to 0 up to the picture's size on its own: x = -3 becomes 0, and y = 500
  // becomes 200.
  EXPECT_EQ(MapPicture::ClampToPicture({-3, 500}, {100, 200}).x, 0);
  EXPECT_EQ(MapPicture::ClampToPicture({-3, 500}, {100, 200}).y, 200);
}

}  // namespace
}  // namespace maptest
