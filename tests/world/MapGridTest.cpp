// Map cells: chests and postcard triggers placed one per frame and pooled
// on unload, and tree placeholders filled on the cell's frame phase from
// pooled models, cached or loaded templates, with at most 24 idle models a
// name.

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "model/Explore.h"
#include "model/User.h"
#include "protocol/activity/explore.pb.h"
#include "WorldTestSupport.h"

namespace worldtest {
namespace {

// Drives real map cells of map 7 frame by frame. SetUp builds the scene, the model bundles and the
// player's exploration record; a test then fills the config tables, makes a cell with Cell, calls
// its load and unload methods and steps frames to watch its routines run. Cells and pools both
// hang off the scene's world, so objects an unload gives back can be found there and taken again
// by the next load.
class MapGridTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    scene_ = MakeScene(7);
    // The template "3" serves AddChest's default model 3; there is none for 99, which the
    // missing-model case relies on.
    AddBundle("chest_model", {{"templates/3.json", R"({"name": "3", "children": [{"name": "lid"}]})"},
                              {"templates/FX_baoxiang.json", R"({"name": "FX_baoxiang"})"}});
    AddBundle("fx_tip", {{"templates/FX_jiepin.json", R"({"name": "FX_jiepin"})"}});
    // The placed chests read the role's exploration record.
    Model::User::Me = std::make_shared<Model::User>(1);
    Model::User::Me->m_ExploreData = std::make_shared<Model::Explore>(Pb::Probe());
    // A placeholder named "missing" has no template here, so it can never be filled.
    AddBundle("trees", {{"templates/pine.json", R"({"name": "pine"})"}, {"templates/tree_c_fern.json",
                                                                        R"({"name": "tree_c_fern"})"}});
  }
  // Cell (gx, 0) under "Zones" with tree placeholders named `trees`.
  MapGrid* Cell(int32_t gx, const std::vector<std::string>& trees) {
    auto* container = engine::SceneObject::Create("x" + std::to_string(gx) + "_z0");
    auto* treesObject = engine::SceneObject::Create("Trees", container);
    for (const auto& name : trees) engine::SceneObject::Create(name, treesObject);
    auto cell = std::make_unique<MapGrid>(&scene_->world, container, gx, 0, false);
    cell->NPCs = engine::SceneObject::Create("NPCs", container);
    cell->PrepareTrees(treesObject);
    // Taken before the move: the world's zone table owns the cell from then on, and moving the
    // unique_ptr leaves the cell's address unchanged.
    MapGrid* out = cell.get();
    scene_->world.zones[{gx, 0}] = std::move(cell);
    return out;
  }
  static void AddChest(int32_t id, float x, float z, int32_t model = 3) {
    auto row = std::make_shared<Config::ChestItem>();
    row->chest_id = id;
    row->chest_model = model;
    row->region.Assign(std::vector<float>{x, z});
    Config::ChestItem::ChestItemConfigDic.Set(id, row);
    // The row must be in both tables, by id and in the list of map 7. The list is extended in a
    // local and set back, so repeated calls add up.
    auto rows = Config::ChestItem::ChestItemByMapDic.Get(7);
    rows.push_back(row);
    Config::ChestItem::ChestItemByMapDic.Set(7, rows);
  }
  static void AddPostcard(int32_t id, float x, float z) {
    auto row = std::make_shared<Config::PostCardData>();
    row->Postcard_id = id;
    row->Postcard_name = "card" + std::to_string(id);
    row->Scenes = 7;
    // x and z sit at indexes 1 and 3 of the inner array.
    row->Position.Assign(std::vector<Config::Array<float>>{Config::Array<float>{0, x, 0, z}});
    Config::PostCardData::PostCardConfigDic.Set(id, row);
  }
  // Steps until the frame count modulo 4 is `phase`.
  void StepToPhase(int phase) {
    while (engine::Time::frameCount() % 4 != phase) Step();
  }
  // Counts filled entries of `trees` only; bushes are left out.
  static int Filled(const MapGrid& cell) {
    int n = 0;
    for (const auto& p : *cell.trees) n += p->childCount() > 0 ? 1 : 0;
    return n;
  }

  TestMapScene* scene_ = nullptr;
};

TEST_F(MapGridTest, World_MapGrid_ChestsAndPostcardsOnePerFrameThenPooled) {
  AddChest(1, 10, 10);
  AddChest(2, 100, 10);  // another cell
  AddChest(3, 20, 30);
  AddPostcard(5, 5, 5);
  MapGrid* cell = Cell(0, {});
  // Three rows but two placements: x 100 falls outside this cell, so chest 1 comes now and chest 3
  // after one step.
  cell->Load();
  EXPECT_EQ(scene_->npcCalls, std::vector<std::string>{"load x0_z0"});
  EXPECT_EQ(cell->chests.size(), 1u);  // the first at once, one more each frame
  Step();
  EXPECT_EQ(cell->chests.size(), 2u);
  EXPECT_TRUE(cell->postcards.empty());
  Step();
  ASSERT_EQ(cell->postcards.size(), 1u);
  EXPECT_EQ(cell->postcards.at(5)->gameObject()->name(), "card5");
  EXPECT_EQ(cell->chests.at(1)->gameObject()->parent()->name(), "Chests");
  Step();
  EXPECT_FALSE(cell->c_LoadRun.IsRunning());

  cell->Unload();
  EXPECT_TRUE(cell->chests.empty());
  MapObjectPools& pools = scene_->world.pools;
  // Both chests used model 3, so they share one pool, keyed by the model number as text.
  ASSERT_EQ(pools.chestPool["3"].size(), 2u);
  EXPECT_EQ(pools.chestPool["3"][0]->GetComponent<Chest>(), nullptr);  // the component goes, the object stays
  EXPECT_EQ(pools.chestPool["3"][0]->parent(), pools.chestPoolContainer.get());
  EXPECT_EQ(pools.postcardPool.size(), 1u);

  // The next load takes the pooled objects.
  cell->Load();
  // Chest 3 and the postcard take a frame each, and the third lets the routine end.
  Step(), Step(), Step();
  EXPECT_EQ(cell->chests.size(), 2u);
  EXPECT_TRUE(pools.chestPool["3"].empty());
  EXPECT_TRUE(pools.postcardPool.empty());
}

TEST_F(MapGridTest, World_MapGrid_UnloadMidRoutinePoolsWhatWasPlacedAndAMissingChestIsLogged) {
  AddChest(1, 10, 10);
  AddChest(2, 12, 10, 99);  // no such model
  AddChest(3, 14, 10);
  MapGrid* cell = Cell(0, {});
  cell->Load();
  // Must be announced before the step that reaches chest 2. The failed chest still uses up its
  // frame, so chest 3 is not reached in that step.
  ExpectError("宝箱模型 99 未找到！！");
  Step();
  EXPECT_EQ(cell->chests.size(), 1u);
  cell->Unload();  // chest 3 not placed yet
  EXPECT_FALSE(cell->c_LoadRun.IsRunning());
  EXPECT_EQ(scene_->world.pools.chestPool["3"].size(), 1u);
  // Frames after the unload show that the stopped routine places nothing late.
  Step(), Step();
  EXPECT_TRUE(cell->chests.empty());
}

TEST_F(MapGridTest, World_MapGrid_TreesFillOnTheirPhaseFromLoadsPoolsAndCaches) {
  // The "tree_c_fern" placeholder goes to the bushes, the other three to the trees.
  MapGrid* cell = Cell(-3, {"pine", "pine", "tree_c_fern", "missing"});
  ASSERT_TRUE(cell->trees && cell->bushes);
  EXPECT_EQ(cell->trees->size(), 3u);
  EXPECT_EQ(cell->bushes->size(), 1u);
  StepToPhase(0);  // |-3| % 4 = 3: nothing on phase 0
  cell->LoadTrees();
  EXPECT_EQ(Filled(*cell), 0);
  // The bound of 20 frames turns a routine that never ends into a failed check instead of a hang.
  for (int i = 0; i < 20 && cell->c_LoadTreesRun.IsRunning(); ++i) Step();
  EXPECT_FALSE(cell->c_LoadTreesRun.IsRunning());
  EXPECT_EQ(Filled(*cell), 2);  // "missing" stays empty
  engine::SceneObject* model = (*cell->trees)[0]->GetChild(0);
  EXPECT_EQ(model->layer(), engine::LayerMask::NameToLayer("Tree"));

  cell->UnloadTrees();
  EXPECT_EQ(Filled(*cell), 0);
  // Kept as a reference so that the last check sees the pool after the second load has drained it.
  auto& pool = scene_->world.pools.treePool["pine"];
  ASSERT_EQ(pool.size(), 2u);
  EXPECT_EQ(pool[0]->parent(), scene_->world.pools.treePoolContainerByType["pine"].get());

  // Pooled models come back at once on the cell's frame.
  StepToPhase(3);
  // The frame count modulo 4 is already 3, so the fill happens inside this call, with no step.
  cell->LoadTrees();
  EXPECT_EQ(Filled(*cell), 2);
  EXPECT_TRUE(pool.empty());
}

TEST_F(MapGridTest, World_MapGrid_TheTwentyFifthIdleTreeOfANameIsDestroyed) {
  // Two more than the pool keeps: of 26 models unloaded, 24 stay idle and 2 go.
  MapGrid* cell = Cell(0, std::vector<std::string>(26, "pine"));
  StepToPhase(0);
  cell->LoadTrees();
  for (int i = 0; i < 20 && cell->c_LoadTreesRun.IsRunning(); ++i) Step();
  ASSERT_EQ(Filled(*cell), 26);
  cell->UnloadTrees();
  EXPECT_EQ(scene_->world.pools.treePool["pine"].size(), 24u);
  EXPECT_EQ(Filled(*cell), 0);
  // The container's child count must match the pool, or surplus models would linger under it.
  EXPECT_EQ(scene_->world.pools.treePoolContainerByType["pine"]->childCount(), 24);
}

}  // namespace
}  // namespace worldtest
