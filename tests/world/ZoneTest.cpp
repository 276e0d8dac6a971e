// The zone grid: building it from the map's size, the zone of a point, the
// neighbour squares and discs, and the loads when the viewer crosses a
// border.

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <set>

#include "engine/assets/SceneObjectTemplate.h"
#include "WorldTestSupport.h"

namespace worldtest {
namespace {

using engine::Vector3;

class ZoneTest : public WorldTest {
 protected:
  // A grid of size × size world units with "Zones".
  TestMapScene* GridScene(int32_t size) {
    TestMapScene* scene = MakeScene();
    auto* zonesRoot = engine::SceneObject::Create("Zones");
    scene->world.BuildZones(zonesRoot, size, size);
    return scene;
  }
  static std::set<std::pair<int, int>> Cells(const std::vector<MapGrid*>& list) {
    std::set<std::pair<int, int>> out;
    for (MapGrid* cell : list) out.insert({cell->gridX, cell->gridZ});
    return out;
  }
};

TEST_F(ZoneTest, World_Zones_GridFromTheMapSizeInGroupsOfEight) {
  TestMapScene* scene = MakeScene();
  auto* zonesRoot = engine::SceneObject::Create("Zones");
  scene->world.BuildZones(zonesRoot, 200, 130);
  ASSERT_EQ(scene->world.zones.size(), 16u);  // ceil(3.125) = 4, ceil(2.03) = 3 raised to 4
  EXPECT_TRUE(scene->world.zones.count({-2, -2}));
  EXPECT_TRUE(scene->world.zones.count({1, 1}));
  MapGrid* cell = scene->world.zones.at({-1, 0}).get();
  EXPECT_EQ(cell->container->name(), "x-1_z0");
  EXPECT_EQ(cell->container->parent()->name(), "x-8~-1  z0~7");
  EXPECT_EQ(cell->NPCs->parent(), cell->container.get());
}

TEST_F(ZoneTest, World_Zones_ZoneOfAPoint) {
  TestMapScene* scene = GridScene(512);
  MapWorld& world = scene->world;
  struct Case {
    float x, z;
    int gx, gz;
  } cases[] = {{-0.5f, 0, -1, 0}, {63.9f, 0, 0, 0}, {64, 0, 1, 0}, {10, -64.5f, 0, -2}, {-256, 255, -4, 3}};
  for (const Case& c : cases) {
    MapGrid* zone = world.GetZoneAtPos({c.x, 0, c.z});
    ASSERT_NE(zone, nullptr) << c.x << "," << c.z;
    EXPECT_EQ(zone->gridX, c.gx) << c.x;
    EXPECT_EQ(zone->gridZ, c.gz) << c.z;
  }
  // Outside the grid, however far out (beyond the range of an index too),
  // lies in no zone.
  const float inf = std::numeric_limits<float>::infinity();
  const Vector3 outside[] = {{1000, 0, 0}, {-1e12f, 0, 0}, {0, 0, 3e38f}, {-inf, 0, 0}, {0, 0, inf}, {inf, 0, -inf}};
  for (const Vector3& p : outside) EXPECT_EQ(world.GetZoneAtPos(p), nullptr) << p.x << "," << p.z;
  // A point on the border is inside both cells' own test; the lookup picks the higher one.
  EXPECT_TRUE(world.zones.at({0, 0})->InGrid(64, 10));
  EXPECT_TRUE(world.zones.at({1, 0})->InGrid(64, 10));
}

TEST_F(ZoneTest, World_Zones_OneGlobalZoneOrNone) {
  TestMapScene* scene = MakeScene();
  scene->world.BuildZones(nullptr, 100, 100);
  ASSERT_EQ(scene->world.zones.size(), 1u);
  MapGrid* global = scene->world.zones.begin()->second.get();
  EXPECT_TRUE(global->global);
  EXPECT_EQ(global->container->name(), "GlobalZone");
  EXPECT_EQ(scene->world.GetZoneAtPos({5e5f, 0, -9e6f}), global);
  EXPECT_TRUE(global->InGrid(499999.5f, -499999.5f));

  scene->world.zones.clear();
  ExpectError("no zones??");
  EXPECT_EQ(scene->world.GetZoneAtPos({0, 0, 0}), nullptr);
}

TEST_F(ZoneTest, World_Zones_NeighboursSquareBelowThreeDiscFromThree) {
  TestMapScene* scene = GridScene(1024);
  MapWorld& world = scene->world;
  MapGrid* centre = world.zones.at({0, 0}).get();
  std::vector<MapGrid*> list;
  world.GetZoneNeighbors(centre, list, 1);
  EXPECT_EQ(list.size(), 9u);
  EXPECT_TRUE(Cells(list).count({1, 1}));
  world.GetZoneNeighbors(centre, list, 3);
  EXPECT_TRUE(Cells(list).count({3, 0}));
  EXPECT_FALSE(Cells(list).count({3, 1}));
  EXPECT_EQ(list.size(), 29u);
  // x ascending, then z ascending.
  EXPECT_TRUE(std::is_sorted(list.begin(), list.end(), [](MapGrid* a, MapGrid* b) {
    return a->gridX != b->gridX ? a->gridX < b->gridX : a->gridZ < b->gridZ;
  }));
  // Cells beyond the grid are left out.
  world.GetZoneNeighbors(world.zones.at({-8, -8}).get(), list, 1);
  EXPECT_EQ(list.size(), 4u);
}

TEST_F(ZoneTest, World_Zones_CrossingABorderUnloadsLoadsAndSwapsTreeDiscs) {
  TestMapScene* scene = GridScene(1024);
  MapWorld& world = scene->world;
  auto* start = engine::SceneObject::Create("initPos");
  start->SetPosition({10, 0, 10});
  scene->initPos = start;
  // One tree at the west edge of the disc around (0, 0) and one just beyond
  // the east edge: a step east hands the one model from the first to the
  // second through the pool.
  auto tree = engine::TemplateTree::ParseTemplate(R"({"name": "pine"})", nullptr);
  ASSERT_TRUE(tree);
  world.pools.treesTemplates["pine"] = std::make_shared<engine::SceneObjectTemplate>("pine", *tree);
  auto plant = [&](std::pair<int, int> cell) {
    MapGrid* grid = world.zones.at(cell).get();
    auto* trees = engine::SceneObject::Create("Trees", grid->container.get());
    auto* placeholder = engine::SceneObject::Create("pine", trees);
    grid->PrepareTrees(trees);
    return placeholder;
  };
  engine::SceneObject* west = plant({-4, 0});
  engine::SceneObject* east = plant({5, 0});

  world.StreamStep();
  EXPECT_EQ(world.currentZone, world.zones.at({0, 0}).get());
  EXPECT_EQ(scene->npcCalls.size(), 9u);  // the 3 x 3 around (0, 0) load
  EXPECT_EQ(world.zoneNeighborsNewBig.size(), 49u);  // radius 4 at Medium
  StepFrames(4);
  ASSERT_EQ(west->childCount(), 1);
  engine::SceneObject* model = west->GetChild(0);
  EXPECT_EQ(east->childCount(), 0);
  scene->npcCalls.clear();
  world.StreamStep();  // same zone: nothing
  EXPECT_TRUE(scene->npcCalls.empty());

  start->SetPosition({70, 0, 10});  // into (1, 0)
  world.StreamStep();
  const std::vector<std::string> expected = {"unload x-1_z-1", "unload x-1_z0", "unload x-1_z1",
                                             "load x2_z-1",    "load x2_z0",    "load x2_z1"};
  EXPECT_EQ(scene->npcCalls, expected);
  // The west tree went to the pool in the crossing frame; the east cell
  // takes it on its own frame phase.
  EXPECT_EQ(west->childCount(), 0);
  EXPECT_EQ(world.pools.treePool.at("pine").size(), 1u);
  StepFrames(4);
  ASSERT_EQ(east->childCount(), 1);
  EXPECT_EQ(east->GetChild(0), model);
  EXPECT_TRUE(world.pools.treePool.at("pine").empty());

  GraphicSettings::quality_level = GraphicSettings::Level::Low;
  start->SetPosition({200, 0, 10});  // into (3, 0)
  world.StreamStep();
  EXPECT_EQ(world.zoneNeighborsNewBig.size(), 29u);  // radius 3 at Low

  // Outside the grid: every loaded neighbour unloads, nothing loads.
  scene->npcCalls.clear();
  start->SetPosition({5000, 0, 0});
  world.StreamStep();
  EXPECT_EQ(world.currentZone, nullptr);
  EXPECT_EQ(scene->npcCalls.size(), 9u);
  EXPECT_TRUE(std::all_of(scene->npcCalls.begin(), scene->npcCalls.end(),
                          [](const std::string& call) { return call.rfind("unload", 0) == 0; }));
}

}  // namespace
}  // namespace worldtest
