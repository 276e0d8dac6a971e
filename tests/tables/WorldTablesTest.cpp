// NPCs, maps, cities, rooms, stations, map objects and dialogues, read
// through the loader's development road from small fixture tables.

#include <gtest/gtest.h>

#include <set>

#include "engine/system/Random.h"
#include "qz/Tools.h"
#include "tables/DialogueTables.h"
#include "tables/DungeonTables.h"
#include "tables/MapObjectTables.h"
#include "tables/MapTables.h"
#include "tables/NpcTables.h"
#include "TableTestSupport.h"

namespace {

using Config::ConfigManager;
using Config::NPCData;
using Ids = std::vector<int32_t>;

// Reads one int32_t column out of a list of rows through a pointer to member. It keeps the list's
// order, so comparing its result with Ids{...} checks the order of a finder as well as its rows.
// Each row is dereferenced unchecked, so the list must hold no null.
template <class T>
Ids IdsOf(const Config::Rows<T>& rows, int32_t T::*key) {
  Ids ids;
  for (const auto& row : rows) ids.push_back((*row).*key);
  return ids;
}

// A live NPC whose place and functions are fixed when it is built. The finders that look for the
// nearest NPC see it only after it is handed out through TableHooks::allNpcs.
class FakeNpc : public Config::NpcActor {
 public:
  FakeNpc(engine::Vector3 at, std::vector<int32_t> functions) : at_(at), functions_(std::move(functions)) {}
  engine::Vector3 position() const override { return at_; }
  std::vector<int32_t> shop_type() const override { return functions_; }

 private:
  engine::Vector3 at_;
  std::vector<int32_t> functions_;
};

class WorldTablesTest : public tablestest::TablesTest {
 protected:
  // The map lists outlive every load: a test that counts on them starts them
  // afresh.
  static void ClearNpcMapLists() {
    // These four lists are static and fill on first asking, so a list for map 10 built by an
    // earlier test would be handed out here instead of one built from this test's rows.
    NPCData::mapNpcDic.Clear();
    NPCData::mapCommonNpcDic.Clear();
    NPCData::mapCampNpcDic.Clear();
    NPCData::fbCommonNpcDic.Clear();
  }
  void TearDown() override {
    // The hook is static and its lambda owns the NPCs it hands out. Resetting it frees them and
    // keeps a later test from finding them.
    Config::TableHooks::allNpcs = nullptr;
    TablesTest::TearDown();
  }
};

TEST_F(WorldTablesTest, NpcFunctionFlagsAndTheirWriters) {
  WriteTable("npc", R"([
    {"tesk_id": 1, "shop_type": [5, 33], "npc_position": [1, 2]},
    {"tesk_id": 2, "shop_type": [7]},
    {"tesk_id": 3, "position_camera": [1.5, 2.5, 9]}
  ])");
  ConfigManager::Load<NPCData>(false);
  auto a = NPCData::GetNPCData(1);
  // The functions of one list are split over two flag words: 5 goes to the first as bit 4 (1 << 4
  // = 16), 33 to the second.
  EXPECT_EQ(a->ShopType(), NPCData::NpcShopTypeFlag::扭蛋);
  EXPECT_EQ(a->ShopTypeExtra(), NPCData::NpcShopTypeFlagExtra::抢夺);
  EXPECT_EQ(static_cast<int32_t>(a->ShopType()), 16);
  EXPECT_EQ(a->Position(), engine::Vector3{});  // two values are no position
  // Only the first two of the three camera values are used; the 9 is dropped.
  EXPECT_EQ(NPCData::GetNPCData(3)->Positioncamera(), (engine::Vector2{1.5f, 2.5f}));

  // The setter turns bits back into function numbers and rewrites the whole list. The old [5, 33]
  // becomes [1, 31], so 33 goes too, although it belongs to the second word.
  a->SetShopType(NPCData::NpcShopTypeFlag::竞技场 | NPCData::NpcShopTypeFlag::重生);
  EXPECT_EQ(a->shop_type, (std::vector<int32_t>{1, 31}));
  // No flags at all are stored as the single function 0, not as an empty list; 0 in turn has the
  // mask 0.
  a->SetShopType(NPCData::NpcShopTypeFlag{});
  EXPECT_EQ(a->shop_type, (std::vector<int32_t>{0}));
  auto b = NPCData::GetNPCData(2);
  // Unlike SetShopType, this setter keeps the 7 of the first word and puts its own functions after
  // it. To set both words, call SetShopType first.
  b->SetShopTypeExtra(NPCData::NpcShopTypeFlagExtra::决斗 | NPCData::NpcShopTypeFlagExtra::灯塔);
  EXPECT_EQ(b->shop_type, (std::vector<int32_t>{7, 32, 34}));

  // Functions 1, 5 and 31 land on bit n - 1, and 33 starts again at bit 0. The mask 1 thus means
  // function 1 or 33, depending on the flag word it is used with.
  const std::pair<int32_t, int32_t> masks[] = {{0, 0}, {1, 1}, {5, 16}, {31, 1 << 30}, {33, 1}};
  for (auto [function, mask] : masks) EXPECT_EQ(NPCData::ShopTypeToMask(function), mask) << function;
}

TEST_F(WorldTablesTest, RouteRowsShorterThanFiveAreLoggedAndSkipped) {
  // A route row is x, y, z, wait time and type. NPC 7 has one full row and one of two values; NPC
  // 8's only row has four, one short of the five needed.
  WriteTable("npc", R"([
    {"tesk_id": 7, "unit_MoveType1": [[1, 0, 2, 3, 2], [4, 5]]},
    {"tesk_id": 8, "unit_MoveType1": [[1, 2, 3, 4]]}
  ])");
  ConfigManager::Load<NPCData>(false);
  auto npc = NPCData::GetNPCData(7);
  const auto& route = npc->UnitMoveRoute();
  // The short row is left out on its own and does not cost the NPC its good row.
  ASSERT_EQ(route.size(), 1u);
  EXPECT_EQ(route[0].pos, (engine::Vector3{1, 0, 2}));
  EXPECT_EQ(route[0].waitTime, 3);
  EXPECT_EQ(route[0].type, 2);
  EXPECT_EQ(npc->UnitMoveRoute().size(), 1u);  // parsed once
  // Two reads but one log line: the second read took the route kept by the first.
  EXPECT_EQ(log_->Count("npc路线错误：7"), 1u);

  // A route with no good row is parsed (and logged) at every read.
  auto broken = NPCData::GetNPCData(8);
  EXPECT_TRUE(broken->UnitMoveRoute().empty());
  EXPECT_TRUE(broken->UnitMoveRoute().empty());
  EXPECT_EQ(log_->Count("npc路线错误：8"), 2u);
}

TEST_F(WorldTablesTest, MapListsAreCachedPerKeyAndOutliveALoad) {
  ClearNpcMapLists();
  // Type 14 tells the camp NPC from the common ones, and only NPC 2 names a copy in npc_copy_main.
  WriteTable("npc", R"([
    {"tesk_id": 1, "npc_map": 10, "npc_type": 1},
    {"tesk_id": 2, "npc_map": 10, "npc_type": 1, "npc_copy_main": [3]},
    {"tesk_id": 3, "npc_map": 10, "npc_type": 14},
    {"tesk_id": 4, "npc_map": 11, "npc_type": 1}
  ])");
  ConfigManager::Load<NPCData>(false);
  EXPECT_EQ(IdsOf(NPCData::GetMapAllNpc(10), &NPCData::tesk_id), (Ids{1, 2, 3}));
  EXPECT_EQ(IdsOf(NPCData::GetMapAllCommonNpc(10), &NPCData::tesk_id), (Ids{1, 2}));
  EXPECT_EQ(IdsOf(NPCData::GetMapAllCampNpc(10), &NPCData::tesk_id), (Ids{3}));
  // NPC 2 names copy 3, so it appears there and not in copy 4. NPC 1 names none and appears in
  // both. The camp NPC 3 is in neither list.
  EXPECT_EQ(IdsOf(NPCData::GetFbCommonNpc(10, 3), &NPCData::tesk_id), (Ids{1, 2}));
  EXPECT_EQ(IdsOf(NPCData::GetFbCommonNpc(10, 4), &NPCData::tesk_id), (Ids{1}));
  // The lists are returned by reference, and the equal addresses show that the second asking
  // builds nothing new.
  EXPECT_EQ(&NPCData::GetMapAllNpc(10), &NPCData::GetMapAllNpc(10));

  // The lists stay as the first asking built them, across a load; a key not
  // asked for yet is built from the rows of the new load.
  const auto* before = &NPCData::GetMapAllNpc(10);
  // Map 10 now has only NPC 9, which none of its lists built above will show. The camp list of map
  // 11 was not asked for before, so it is free to pick up NPC 8.
  WriteTable("npc", R"([{"tesk_id": 9, "npc_map": 10, "npc_type": 1}, {"tesk_id": 8, "npc_map": 11, "npc_type": 14}])");
  ConfigManager::Load<NPCData>(false);
  EXPECT_EQ(&NPCData::GetMapAllNpc(10), before);
  EXPECT_EQ(IdsOf(NPCData::GetMapAllNpc(10), &NPCData::tesk_id), (Ids{1, 2, 3}));
  EXPECT_EQ(IdsOf(NPCData::GetFbCommonNpc(10, 3), &NPCData::tesk_id), (Ids{1, 2}));
  EXPECT_EQ(IdsOf(NPCData::GetMapAllCampNpc(11), &NPCData::tesk_id), (Ids{8}));
}

TEST_F(WorldTablesTest, NearestLiveNpcTiesGoToTheFirstAndHeightDoesNotCount) {
  // On x and z, first and second are both 5 away from the origin (3-4-5), far is 30 away, and
  // other is nearest but has function 3. From height -50, second would win if y counted: it is 50
  // below its height, first 150.
  auto first = std::make_shared<FakeNpc>(engine::Vector3{3, 100, 4}, std::vector<int32_t>{5});
  auto second = std::make_shared<FakeNpc>(engine::Vector3{-3, 0, -4}, std::vector<int32_t>{2, 5});
  auto far = std::make_shared<FakeNpc>(engine::Vector3{30, 0, 0}, std::vector<int32_t>{5});
  auto other = std::make_shared<FakeNpc>(engine::Vector3{1, 0, 0}, std::vector<int32_t>{3});
  // The lambda copies the shared pointers, so the NPCs live as long as the hook. With far at the
  // front, taking the first NPC that has the function would fail the test.
  Config::TableHooks::allNpcs = [=] {
    return std::vector<std::shared_ptr<Config::NpcActor>>{far, first, other, second};
  };
  auto found = NPCData::GetNpcAndPosByShopType({0, -50, 0}, 5);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->npc, first);
  EXPECT_EQ(found->position, (engine::Vector3{3, 100, 4}));
  EXPECT_EQ(NPCData::GetShopTypeNpc(engine::Vector3{1, 0, 0}, 3), (engine::Vector3{1, 0, 0}));
  // A miss is an empty result here but a zero position from GetShopTypeNpc, which looks the same
  // as an NPC standing at the origin. A caller that must tell them apart needs this finder.
  EXPECT_FALSE(NPCData::GetNpcAndPosByShopType({0, 0, 0}, 9));
  EXPECT_EQ(NPCData::GetShopTypeNpc(engine::Vector3{0, 0, 0}, 9), engine::Vector3{});
}

TEST_F(WorldTablesTest, FunctionFindersWalkTableOrder) {
  WriteTable("npc", R"([
    {"tesk_id": 5, "npc_city": 2, "shop_type": [7, 7]},
    {"tesk_id": 4, "npc_city": 1, "shop_type": [7]},
    {"tesk_id": 6, "npc_city": 1}
  ])");
  ConfigManager::Load<NPCData>(false);
  // NPC 5 lists function 7 twice and still appears once. It comes before 4 because the rows keep
  // their order in the table and are not sorted by id.
  EXPECT_EQ(IdsOf(NPCData::GetNpcDataByNpcShopType(7), &NPCData::tesk_id), (Ids{5, 4}));
  // With a number in place of a position, this overload searches the table rows of a city, not the
  // live NPCs, and gives null when the city has no match.
  EXPECT_EQ(NPCData::GetShopTypeNpc(1, 7)->tesk_id, 4);
  EXPECT_EQ(NPCData::GetShopTypeNpc(3, 7), nullptr);
  EXPECT_TRUE(NPCData::IsNpcHasShopType(NPCData::GetNPCData(4), 7));
  // NPC 6 has no function list, which does not count as having function 0.
  EXPECT_FALSE(NPCData::IsNpcHasShopType(NPCData::GetNPCData(6), 0));
  EXPECT_FALSE(NPCData::IsNpcHasShopType(nullptr, 7));
}

TEST_F(WorldTablesTest, WeightedVoiceFollowsTheSharedDraw) {
  NPCData npc;
  // The last value of each row is its weight, and the call names that column by its index, 2. The
  // weights add up to 100, the bound of the draw.
  Config::Array<Config::Array<int32_t>> rows{{0, 101, 30}, {0, 102, 70}};
  // A draw in [0, 100) from the shared generator: up to 30 the first row,
  // above it the second. A twin of the same seed tells each draw.
  Qz::Tools::CRandom() = engine::Random(4);
  engine::Random twin(4);
  // Collects the draws at both ends and around the change of row, to prove that 3000 draws really
  // reached them. As 30 still belongs to the first row, 31 of the 100 values choose it and 69 the
  // second.
  std::set<int32_t> edges;
  for (int k = 0; k < 3000; ++k) {
    const int32_t draw = twin.Next(0, 100);
    if (draw == 0 || draw == 30 || draw == 31 || draw == 99) edges.insert(draw);
    // Each call must take exactly one number from the shared generator; one more or one fewer
    // would put it out of step with the twin for the rest of the loop.
    ASSERT_EQ((*npc.GetNpcSoundByWeight(rows, 2))[1], draw <= 30 ? 101 : 102) << draw;
  }
  EXPECT_EQ(edges, (std::set<int32_t>{0, 30, 31, 99}));
  // A zero sum draws nothing and takes the first row.
  Config::Array<Config::Array<int32_t>> zero{{1, 0}, {2, 0}};
  EXPECT_EQ((*npc.GetNpcSoundByWeight(zero, 1))[0], 1);
  EXPECT_EQ(npc.GetNpcSoundByWeight({}, 1), nullptr);
  // Both generators are still at the same point, so neither the zero sum nor the empty list drew a
  // number.
  EXPECT_EQ(Qz::Tools::CRandom().Next(), twin.Next());
}

TEST_F(WorldTablesTest, NamesAreLocalizedOnFirstReadAndTeamNpcMissesAreLogged) {
  LocalizationData::LangData["-10"] = "商人";
  LocalizationData::LangData["-11"] = "你好";
  WriteTable("npc", R"([{"tesk_id": 1, "npc_name": "-10", "npc_speak": ["-11", "-12"]}])");
  ConfigManager::Load<NPCData>(false);
  auto npc = NPCData::GetNPCData(1);
  // The field keeps the id as the table wrote it, while npcName() gives the text. In npcSpeak,
  // "-12" has no text and comes back as the id itself.
  EXPECT_EQ(npc->npc_name, "-10");
  EXPECT_EQ(npc->npcName(), "商人");
  EXPECT_EQ(npc->npcSpeak(), (std::vector<std::string>{"你好", "-12"}));
  EXPECT_EQ(npc->npcTitle(), "");

  // Empties the log so that the check below can only be met by the lookup that follows.
  log_->Clear();
  EXPECT_EQ(Config::NpcTeamMainData::GetTeamNpcData(77), nullptr);
  EXPECT_TRUE(log_->Contains("NpcTeamMainData没有此npc：77"));
}

TEST_F(WorldTablesTest, MapsHaveAPlaceholderAndBoundsFromTheirArea) {
  WriteTable("Map", R"([
    {"map_id": 31, "map_res": "World", "offset_1": [-10, -20], "offset_2": [30, 40]},
    {"map_id": 32, "map_res": "Cave", "size": [8]}
  ])");
  ConfigManager::Load<Config::MapData>(false);
  // Bounds of the copy-map table win over a map's own area. A load keeps
  // the boxes of earlier loads, so these maps take ids no copy-map group of
  // this process uses.
  EXPECT_EQ(Config::MapData::GetMapItem(0)->map_name, "-未知-");
  // The one-value size [8] does not make a size and is read as 64 by 64.
  EXPECT_EQ(Config::MapData::GetMapItem(32)->size, (std::vector<int32_t>{64, 64}));
  // The mask is the distance between the two offsets: 30 - (-10) = 40 and 40 - (-20) = 60.
  EXPECT_EQ(Config::MapData::GetMapItem(31)->maskSize, (engine::Vector2{40, 60}));
  // "_work" is cut out of the name in either case and wherever it stands, so "Ca_workve" leads to
  // "Cave".
  EXPECT_EQ(Config::MapData::GetMapByMapResName("World_Work")->map_id, 31);
  EXPECT_EQ(Config::MapData::GetMapByMapResName("Ca_workve")->map_id, 32);

  auto area = Config::MapData::GetBounds(31);
  // The centre is halfway between the offsets, (-10 + 30) / 2 = 10 and (-20 + 40) / 2 = 10. The
  // offsets cover x and z; the height of 512 does not come from the table.
  EXPECT_EQ(area.center, (engine::Vector3{10, 0, 10}));
  EXPECT_EQ(area.size(), (engine::Vector3{40, 512, 60}));
  const engine::Bounds fallback({0, 0, 0}, {256, 512, 256});
  // Map 32 exists but has no offsets, and map 35 is not in the table at all. Both get the same
  // bounds, so only the log tells an unknown map.
  EXPECT_EQ(Config::MapData::GetBounds(32), fallback);
  EXPECT_EQ(Config::MapData::GetBounds(35), fallback);
  EXPECT_TRUE(log_->Contains("未找到地图配置:35"));
}

TEST_F(WorldTablesTest, CitiesByMapAndColour) {
  WriteTable("City", R"([
    {"city_id": 3, "map_id": 0, "Color_value": "ff0000", "bus_stations": [31, 32]},
    {"city_id": 4, "map_id": 1, "Color_value": "FF0000"},
    {"city_id": 5, "map_id": 2, "bus_stations": [51]}
  ])");
  ConfigManager::Load<Config::CityData>(false);
  EXPECT_EQ(Config::CityData::GetCityData(0)->city_name, "-无-");
  EXPECT_EQ(Config::CityData::GetCityData(3)->map_id, 1);  // map 0 is stored on map 1
  // City 3 collides with city 4 only because its map 0 became 1 and because "ff0000" and "FF0000"
  // read as the same colour.
  EXPECT_EQ(Config::CityData::GetCityDataByMapAndColor(1, 0xFF0000)->city_id, 4);  // the later row wins
  EXPECT_EQ(Config::CityData::GetCityDataByMapAndColor(2, 0xFF0000), nullptr);
  EXPECT_EQ(Config::CityData::GetCityIdsByMapId(1), (Ids{3, 4}));
  EXPECT_EQ(Config::CityData::GetMapStations(1), (Ids{31, 32}));
  EXPECT_EQ(Config::CityData::GetDataByMapId(2)->city_id, 5);
}

TEST_F(WorldTablesTest, RoomTreeBelowAndAbove) {
  WriteTable("Room", R"([
    {"roomId": 1, "room": 0, "inRoomPoint": [[5, 6, 7], [0, 0, 0]]},
    {"roomId": 2, "room": 1},
    {"roomId": 3, "room": 2},
    {"roomId": 4, "room": 1}
  ])");
  ConfigManager::Load<Config::RoomData>(false);
  // Room 3 lies below 2 and comes before 4, the sibling of 2; a walk level by level would give 2,
  // 4, 3.
  EXPECT_EQ(Config::RoomData::GetAllChildRoom(1), (Ids{2, 3, 4}));
  // Room 1 names 0 as its parent, yet 0 is no room: it has no children, and the walk upwards ends
  // before it.
  EXPECT_EQ(Config::RoomData::GetAllChildRoom(0), Ids{});
  EXPECT_EQ(Config::RoomData::GetAllParentRoom(3), (Ids{2, 1}));
  EXPECT_EQ(Config::RoomData::GetAllParentRoom(1), Ids{});
  // Room 3 has no gate points of its own. The search goes up through 2 to room 1 and takes the
  // first of its two points.
  EXPECT_EQ(Config::RoomData::GetRoomGatePos(3), (engine::Vector3{5, 6, 7}));
}

TEST_F(WorldTablesTest, StationListsAreCachedPerTypeSortedAndOutliveALoad) {
  using Config::TeleportData;
  TeleportData::_teleportsByCityAndType.Clear();  // kept across the loads of earlier tests
  WriteTable("transfer_area", R"([
    {"id": 9, "belong": 5, "type": 1},
    {"id": 3, "belong": 5, "type": 2},
    {"id": 7, "belong": 5, "type": 1},
    {"id": 2, "belong": 6, "type": 2},
    {"id": 4, "belong": 6, "type": 2}
  ])");
  ConfigManager::Load<TeleportData>(false);
  const auto& buses = TeleportData::GetTeleportData_CityID(5, TeleportData::车站);
  const auto& all = TeleportData::GetTeleportData_CityID(5, TeleportData::TT_None);
  EXPECT_NE(&buses, &all);
  // The table has 9 before 7; the list is sorted by id.
  EXPECT_EQ(IdsOf(buses, &TeleportData::id), (Ids{7, 9}));
  EXPECT_EQ(IdsOf(all, &TeleportData::id), (Ids{3, 7, 9}));
  EXPECT_EQ(&TeleportData::GetTeleportData_CityID(5, TeleportData::车站), &buses);
  EXPECT_EQ(TeleportData::GetCurrentCityTeleportData_Bus(5), nullptr);  // two stations
  // City 6 has two quays and gets the first, whereas two bus stations gave no result at all.
  EXPECT_EQ(TeleportData::GetCurrentCityTeleportData_Ship(6)->id, 2);
  EXPECT_EQ(TeleportData::GetTeleportTypeBeCityID(6), 1);
  Config::Rows<TeleportData> quays;
  // City 5 has quay 3 too but is left out, because it also has stations.
  TeleportData::GetOnlyQuayCity(quays);
  EXPECT_EQ(IdsOf(quays, &TeleportData::id), (Ids{2, 4}));

  // A load leaves the lists already built as they were; a city asked for the
  // first time gets the new rows.
  WriteTable("transfer_area", R"([{"id": 8, "belong": 5, "type": 1}, {"id": 6, "belong": 7, "type": 1}])");
  ConfigManager::Load<TeleportData>(false);
  EXPECT_EQ(&TeleportData::GetTeleportData_CityID(5, TeleportData::车站), &buses);
  EXPECT_EQ(IdsOf(TeleportData::GetTeleportData_CityID(5, TeleportData::车站), &TeleportData::id), (Ids{7, 9}));
  // The new table has a single station for city 5, but this finder goes by the list built before
  // the load, which still holds two.
  EXPECT_EQ(TeleportData::GetCurrentCityTeleportData_Bus(5), nullptr);
  EXPECT_EQ(TeleportData::GetCurrentCityTeleportData_Bus(7)->id, 6);
}

TEST_F(WorldTablesTest, ZonesAndRoutes) {
  WriteTable("Map_event", R"([{"zone_id": 1, "zone_area": [1, 2, 3, 4]}, {"zone_id": 2, "zone_area": [5, 6]}])");
  WriteTable("weather_zone", R"([
    {"id": 1, "map_id": 1, "zone_type": "地区", "color": "a0b1c2"},
    {"id": 2, "map_id": 1, "zone_type": "其他", "color": "00FF00"}
  ])");
  WriteTable("city_transferroute", R"([{"id": 1, "startCity": 1, "endCity": 2}, {"id": 2, "startCity": 1, "endCity": 2}])");
  ConfigManager::Load<Config::MapEvent>(false);
  ConfigManager::Load<Config::WeatherZone>(false);
  ConfigManager::Load<Config::CityTransferRoute>(false);
  auto zone = Config::MapEvent::GetMapItem(1);
  // Four values are a centre x, y, z and a range. They are unpacked at load and the raw list is
  // then given up, so later code must read zone_center and zone_range.
  EXPECT_EQ(zone->zone_center, (engine::Vector3{1, 2, 3}));
  EXPECT_EQ(zone->zone_range, 4);
  EXPECT_FALSE(zone->zone_area.present());
  // Two values are x and z, with y left at 0.
  EXPECT_EQ(Config::MapEvent::GetMapItem(2)->zone_center, (engine::Vector3{5, 0, 6}));
  EXPECT_EQ(Config::WeatherZone::GetZoneByColor(1, 0xA0, 0xB1, 0xC2)->id, 1);
  EXPECT_EQ(Config::WeatherZone::GetZoneByColor(1, 0, 0xFF, 0), nullptr);  // not a region
  // Both routes join the same two cities, and here the first row wins, the reverse of the city
  // colours.
  EXPECT_EQ(Config::CityTransferRoute::GetrRouteData(1, 2)->id, 1);
}

TEST_F(WorldTablesTest, TriggersKeepOnlyClientRowsAndReadTheirTexts) {
  using Config::TriggerItem;
  WriteTable("triggers", R"([
    {"id": 1, "client_only": 0, "trigger_type": "任务完成"},
    {"id": 2, "client_only": 1, "trigger_type": "任务完成", "event_type": "剧情"},
    {"id": 3, "client_only": 2, "trigger_type": "接取任务", "event_type": "剧情战斗"}
  ])");
  ConfigManager::Load<TriggerItem>(false);
  EXPECT_EQ(TriggerItem::GetItem(1), nullptr);
  // The table's wording is not the enumerator's name: "任务完成" is read as 完成任务, and "剧情" as 剧情含传送.
  EXPECT_EQ(TriggerItem::GetItem(2)->triggerType, TriggerItem::TriggerType::完成任务);
  EXPECT_EQ(TriggerItem::GetItem(2)->eventType, TriggerItem::EventType::剧情含传送);
  // "接取任务" is spelled like the enumerator but is not a text the reader knows; the accepted wording
  // is "任务接取", as checked below. An unknown text gives UnKnown and the row is still kept.
  EXPECT_EQ(TriggerItem::GetItem(3)->triggerType, TriggerItem::TriggerType::UnKnown);
  EXPECT_EQ(TriggerItem::GetItem(3)->eventType, TriggerItem::EventType::剧情战斗);
  EXPECT_EQ(TriggerItem::ToTriggerType("任务接取"), TriggerItem::TriggerType::接取任务);
  EXPECT_EQ(TriggerItem::ToTriggerType("对话触发"), TriggerItem::TriggerType::对话触发);
}

TEST_F(WorldTablesTest, PostcardsHangUpSpotsAndCollections) {
  WriteTable("Postcard_reward", R"([{"Postcard_num": 5, "Postcard_reward": 50}])");
  WriteTable("HangUpPosition", R"([{"position": 1, "evo_rank": 3}, {"position": 7, "evo_rank": 2}, {"position": 4, "evo_rank": 3}])");
  WriteTable("collection", R"([{"collection_id": 1, "Scenes": 9}, {"collection_id": 2, "Scenes": 8}])");
  WriteTable("Postcard", R"([{"Postcard_id": 1, "Scenes": 9, "Position": [[1, 2, 3, 4, 90]]}])");
  ConfigManager::Load<Config::PostcardReward>(false);
  ConfigManager::Load<Config::HangUpPosition>(false);
  ConfigManager::Load<Config::CollectionData>(false);
  ConfigManager::Load<Config::PostCardData>(false);
  // The table's one row is held as LastPostcardReward and not in the dictionary, so code that
  // walks the dictionary does not meet it.
  EXPECT_TRUE(Config::PostcardReward::PostcardRewardConfigDIC.empty());
  EXPECT_EQ(Config::PostcardReward::LastPostcardReward->Postcard_reward, 50);
  // Spots are grouped by evo_rank: 1 and 4 share rank 3, while 7 has rank 2. A rank without spots
  // gives null, not an empty list, so check before dereferencing.
  EXPECT_EQ(*Config::HangUpPosition::GetGroupItem(3), (Ids{1, 4}));
  EXPECT_EQ(Config::HangUpPosition::GetGroupItem(9), nullptr);
  EXPECT_EQ(IdsOf(Config::CollectionData::GetMapAllCollections(9), &Config::CollectionData::collection_id), Ids{1});
  // The position is the second to fourth value of the row; the leading 1 and the closing 90 are
  // not part of it.
  EXPECT_EQ(Config::PostCardData::GetPostCards(9).front()->Pos(), (engine::Vector3{2, 3, 4}));
  EXPECT_EQ(Config::CollectionData::GetCollection(3), nullptr);
  EXPECT_TRUE(log_->Contains("没有此采集物：3"));
}

TEST_F(WorldTablesTest, DialogueLinesParseAtLoad) {
  using Config::TaskSpeak;
  LocalizationData::LangData["-7"] = "你好";
  // A line holds, in this order, the speaker, the text, the control flag, the battle control and
  // the voice. Values missing at the end, as in the first line, read as false or empty.
  WriteTable("speak", R"([
    {"talk_id": 1, "content": [["12", "-7"], ["abc", "x", "TRUE", "win", "v1"], ["-1", "y", "true", "", "voice"]]},
    {"talk_id": 2}
  ])");
  ConfigManager::Load<TaskSpeak>(false);
  auto speak = TaskSpeak::GetTaskSpeak(1);
  ASSERT_EQ(speak->Speaklist.size(), 3u);
  const auto& l = speak->Speaklist;
  EXPECT_EQ(l[0].npcid, 12);
  EXPECT_EQ(l[0].content, "你好");
  EXPECT_FALSE(l[0].controlFlag);
  EXPECT_EQ(l[0].battleControl, "");
  EXPECT_EQ(l[0].voide_asset, "");
  EXPECT_EQ(l[1].npcid, 0);  // a speaker that is no number
  EXPECT_FALSE(l[1].controlFlag);  // only the lower-case "true" marks
  EXPECT_EQ(l[1].battleControl, "win");
  EXPECT_EQ(l[2].npcid, -1);
  EXPECT_TRUE(l[2].controlFlag);
  EXPECT_EQ(l[2].voide_asset, "voice");
  EXPECT_TRUE(TaskSpeak::GetTaskSpeak(2)->Speaklist.empty());

  // The editor's way back writes four values: the voice is lost.
  speak->AnalysisContentBack();
  EXPECT_EQ(speak->_content[2], (std::vector<std::string>{"-1", "y", "true", ""}));
}

// The lines are built on first read, in the language of the load: texts
// loaded or changed after the load do not reach a talk first read later.
TEST_F(WorldTablesTest, DialogueLinesReadLaterKeepTheTextsOfTheLoad) {
  using Config::TaskSpeak;
  // "-9" is left out on purpose, so that talk 2 has one line with a text at load and one without.
  LocalizationData::LangData = {{"-7", "你好"}, {"-8", "再见"}};
  WriteTable("speak", R"([{"talk_id": 1, "content": [["1", "-7"]]}, {"talk_id": 2, "content": [["1", "-8"], ["2", "-9"]]},
                          {"talk_id": 3, "content": [["1", "-7"]]}])");
  ConfigManager::Load<TaskSpeak>(false);
  EXPECT_EQ(TaskSpeak::GetTaskSpeak(1)->Speaklist.at(0).content, "你好");
  LocalizationData::LangData = {{"-7", "hello"}, {"-8", "bye"}, {"-9", "later"}};
  auto two = TaskSpeak::GetTaskSpeak(2);
  ASSERT_EQ(two->Speaklist.size(), 2u);
  // Talk 2 is first read here, after the change, and still gets "再见" and not "bye": the load must
  // keep hold of its own texts until the last talk is built.
  EXPECT_EQ(two->Speaklist[0].content, "再见");
  EXPECT_EQ(two->Speaklist[1].content, "-9");  // no text at load: the id stays
  // The raw lines are translated as well, with the same texts of the load, whichever of content()
  // and Speaklist is read first.
  EXPECT_EQ(TaskSpeak::TaskSpeakConfigDic.Get(3)->content()[0][1], "你好");
  EXPECT_EQ(TaskSpeak::GetTaskSpeak(3)->Speaklist.at(0).content, "你好");

  // A reload reads the new language.
  ConfigManager::Load<TaskSpeak>(false);
  // The file is unchanged, but "-9" has a text by now, so the id that stayed above becomes
  // "later".
  EXPECT_EQ(TaskSpeak::GetTaskSpeak(2)->Speaklist.at(1).content, "later");
}

// The lines wait as their text until first read: what is inside their
// strings comes out as it stands, and a line the reader cannot take still
// fails the load.
TEST_F(WorldTablesTest, DialogueLinesReadLaterAreTheLinesTheTableWrote) {
  using Config::TaskSpeak;
  // The commas, brackets, braces and escaped quotes inside the string must not be counted when the
  // end of the waiting text is looked for, or the row would be cut in the wrong place.
  WriteTable("speak", R"([
    {"talk_id": 1, "content": [ [ "1" , "say \"hi\",  [then] {go}\\" ] , null, [] ]},
    {"talk_id": 2, "content": null}, {"talk_id": 3, "content": []}
  ])");
  ConfigManager::Load<TaskSpeak>(false);
  auto& lines = TaskSpeak::TaskSpeakConfigDic.Get(1)->content();
  // A null line keeps its place in the list, so the indexes of the lines after it do not shift.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0][1], R"(say "hi",  [then] {go}\)");
  // Null and [] stay distinct, for a line as for the whole field: null is not present, [] is
  // present and empty.
  EXPECT_FALSE(lines[1].present());
  EXPECT_TRUE(lines[2].present());
  EXPECT_TRUE(lines[2].empty());
  EXPECT_FALSE(TaskSpeak::TaskSpeakConfigDic.Get(2)->content().present());
  EXPECT_TRUE(TaskSpeak::TaskSpeakConfigDic.Get(3)->content().present());
  EXPECT_TRUE(log_->Lines().empty());

  // In turn: a number inside a line, a bare string where a line belongs, an object in place of the
  // list, and an escape JSON does not know. Each must be caught at load, although the lines are
  // only built on first read.
  for (const char* bad : {R"([{"talk_id": 4, "content": [["1", 2]]}])", R"([{"talk_id": 4, "content": ["1"]}])",
                          R"([{"talk_id": 4, "content": {"a": ["1"]}}])", R"([{"talk_id": 4, "content": [["\q"]]}])"}) {
    log_->Clear();
    WriteTable("speak", bad);
    ConfigManager::Load<TaskSpeak>(false);
    EXPECT_FALSE(TaskSpeak::TaskSpeakConfigDic.ContainsKey(4)) << bad;
    EXPECT_TRUE(log_->Contains("key \"content\"")) << bad;
  }
}

TEST_F(WorldTablesTest, TheMapEditorReadsAndWritesItsRouteNodes) {
  using Config::RouteNode;
  // Must come before the first InitConfigsSync: the editor finds its file under the data path, and
  // this keeps its reads and writes in the test's own folder.
  engine::Application::SetDataPath((temp_.path() / "data").string());
  auto file = temp_.path() / "data/Res/configs/RouteNode.json";
  tablestest::WriteFile(file, R"([{"nodeId": 1, "mapId": 3}, {"nodeId": 2, "mapId": 4}, {"nodeId": 5, "mapId": 3}])");
  RouteNode::InitConfigsSync();
  EXPECT_EQ(IdsOf(RouteNode::GetMapAllRouteNode(3), &RouteNode::nodeId), (Ids{1, 5}));

  // Saving writes just the rows it is given, so nodes 1 and 5 are gone from the file after the
  // next read. To change one node, pass all of them.
  RouteNode::SaveConfig({RouteNode::GetRouteNodeData(2)});
  RouteNode::InitConfigsSync();
  EXPECT_EQ(RouteNode::RouteNodeConfigDic.Keys(), Ids{2});

  tablestest::WriteFile(file, "[{");
  RouteNode::InitConfigsSync();  // a broken file is no error of the editor
  // The failed read leaves no rows behind, not even node 2 of the read before.
  EXPECT_TRUE(RouteNode::RouteNodeConfigDic.empty());
}

}  // namespace
