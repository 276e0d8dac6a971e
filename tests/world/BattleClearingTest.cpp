// The clearing around a battle: fog capped, trees and bushes of the near
// cells hidden within 30 units, the grass square under the centre zeroed,
// and all of it given back exactly, also after a second cut.

#include <gtest/gtest.h>

#include "engine/render/RenderSettings.h"
#include "engine/render/Terrain.h"
#include "world/BattleClearing.h"
#include "WorldTestSupport.h"

namespace worldtest {
namespace {

class BattleClearingTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    scene_ = MakeScene(7);
  }
  void TearDown() override {
    WorldTest::TearDown();
  }
  // A cell whose centre is `center`, with tree models at `trees` and bush
  // models at `bushes`.
  MapGrid* Cell(int32_t gx, engine::Vector3 center, std::vector<engine::Vector3> trees,
                std::vector<engine::Vector3> bushes = {}) {
    auto* container = engine::SceneObject::Create("x" + std::to_string(gx) + "_z0");
    auto cell = std::make_unique<MapGrid>(&scene_->world, container, gx, 0, false);
    cell->bounds = engine::Bounds(center, {64, 1, 64});
    cell->trees.emplace();
    cell->bushes.emplace();
    for (auto [list, points] : {std::pair{&*cell->trees, &trees}, std::pair{&*cell->bushes, &bushes}})
      for (engine::Vector3 at : *points) {
        auto* model = engine::SceneObject::Create("m", container);
        model->SetPosition(at);
        list->emplace_back(model);
      }
    MapGrid* out = cell.get();
    scene_->world.zones[{gx, 0}] = std::move(cell);
    return out;
  }
  static bool Active(const MapGrid* cell, size_t i, bool bush = false) {
    return (bush ? *cell->bushes : *cell->trees)[i]->activeSelf();
  }
  // A 200 x 200 terrain at the origin with `layers` grass layers at
  // `cellsPerUnit` detail cells a unit, every cell non-zero.
  static engine::TerrainData& Grass(int32_t cellsPerUnit, int32_t layers) {
    auto data = std::make_shared<engine::TerrainData>();
    data->SetSize({200, 50, 200});
    data->detailPrototypes.resize(layers);
    const int32_t w = 200 * cellsPerUnit;
    data->SetDetailResolution(w, 8);
    for (int32_t layer = 0; layer < layers; ++layer) {
      engine::Grid2D<int32_t> cells(w, w);
      for (int32_t i = 0; i < w * w; ++i) cells.cells[i] = (i + layer) % 7 + 1;
      data->SetDetailLayer(0, 0, layer, cells);
    }
    auto* object = engine::SceneObject::Create("terrain");
    object->AddComponent<engine::Terrain>()->SetTerrainData(data);
    return *data;
  }
  static engine::Grid2D<int32_t> Layer(const engine::TerrainData& data, int32_t layer) {
    const int32_t w = data.detailResolution();
    return data.GetDetailLayer(0, 0, w, w, layer);
  }

  TestMapScene* scene_ = nullptr;
  BattleClearing clearing_;
};

TEST_F(BattleClearingTest, World_BattleClearing_HidesModelsWithinThirtyOfNearCellsAndGivesThemBack) {
  const engine::Vector3 centre{32, 0, 32};
  MapGrid* near = Cell(0, centre, {{61, 0, 32}, {63, 0, 32}, {32, 0, 40}}, {{32, 0, 22}});
  (*near->trees)[2]->SetActive(false);  // inactive before the battle
  // A cell whose centre is 97 away is not looked at, one 95 away is.
  MapGrid* far = Cell(1, {32 + 97, 0, 32}, {{40, 0, 32}});
  MapGrid* edge = Cell(2, {32 + 95, 0, 32}, {{40, 0, 32}});

  clearing_.Cut(scene_->world, centre);
  EXPECT_FALSE(Active(near, 0));  // 29 away
  EXPECT_TRUE(Active(near, 1));   // 31 away
  EXPECT_FALSE(Active(near, 0, true));
  EXPECT_TRUE(Active(far, 0));
  EXPECT_FALSE(Active(edge, 0));

  clearing_.Restore();
  EXPECT_TRUE(Active(near, 0));
  EXPECT_TRUE(Active(near, 0, true));
  EXPECT_TRUE(Active(edge, 0));
  EXPECT_TRUE(Active(near, 2)) << "every model taken comes back active";
  EXPECT_TRUE(clearing_.hideTrees.empty());
}

TEST_F(BattleClearingTest, World_BattleClearing_FogIsCappedAndRestored) {
  for (float fog : {0.01f, 0.003f}) {
    engine::RenderSettings::SetFogDensity(fog);
    clearing_.Cut(scene_->world, {});
    EXPECT_FLOAT_EQ(engine::RenderSettings::fogDensity(), std::min(fog, BattleClearing::kMaxFog)) << fog;
    clearing_.Restore();
    EXPECT_FLOAT_EQ(engine::RenderSettings::fogDensity(), fog);
  }
}

struct GrassCase {
  int32_t cellsPerUnit;
  int32_t block;  // detail cells zeroed on each axis
};

void PrintTo(const GrassCase& c, std::ostream* os) {
  *os << c.cellsPerUnit << " detail cells a unit, " << c.block << " zeroed on each axis";
}

class BattleGrassTest : public BattleClearingTest, public ::testing::WithParamInterface<GrassCase> {};

TEST_P(BattleGrassTest, World_BattleClearing_ZeroesTheSquareUnderTheCentreAndRestoresItExactly) {
  const auto [k, block] = GetParam();
  engine::TerrainData& data = Grass(k, 2);
  const auto before0 = Layer(data, 0), before1 = Layer(data, 1);
  clearing_.Cut(scene_->world, {100, 0, 100});
  const int32_t base = (100 - 22) * k;
  for (int32_t layer = 0; layer < 2; ++layer) {
    const auto cut = Layer(data, layer);
    int32_t zeros = 0;
    for (int32_t y = 0; y < cut.height; ++y)
      for (int32_t x = 0; x < cut.width; ++x) {
        const bool inside = x >= base && x < base + block && y >= base && y < base + block;
        EXPECT_EQ(cut.at(y, x) == 0, inside) << "layer " << layer << " at " << x << "," << y;
        zeros += cut.at(y, x) == 0;
      }
    EXPECT_EQ(zeros, block * block);
  }
  clearing_.Restore();
  EXPECT_EQ(Layer(data, 0), before0);
  EXPECT_EQ(Layer(data, 1), before1);
}

INSTANTIATE_TEST_SUITE_P(Resolutions, BattleGrassTest, ::testing::Values(GrassCase{1, 44}, GrassCase{2, 88}),
                         [](const auto& info) { return "CellsPerUnit" + std::to_string(info.param.cellsPerUnit); });

TEST_F(BattleClearingTest, World_BattleClearing_ASecondCutBeforeTheRestoreStillGivesBackEverything) {
  engine::RenderSettings::SetFogDensity(0.02f);
  engine::TerrainData& data = Grass(1, 1);
  const auto before = Layer(data, 0);
  MapGrid* cell = Cell(0, {100, 0, 100}, {{100, 0, 110}, {130, 0, 100}});

  clearing_.Cut(scene_->world, {100, 0, 100});
  clearing_.Cut(scene_->world, {120, 0, 100});  // the battle moved
  EXPECT_FLOAT_EQ(engine::RenderSettings::fogDensity(), BattleClearing::kMaxFog);
  EXPECT_FALSE(Active(cell, 0));
  EXPECT_FALSE(Active(cell, 1));
  // The grass of the first square is back where the second does not cover it.
  const auto moved = Layer(data, 0);
  EXPECT_EQ(moved.at(100, 80), before.at(100, 80));
  EXPECT_EQ(moved.at(100, 130), 0);
  clearing_.Restore();

  EXPECT_FLOAT_EQ(engine::RenderSettings::fogDensity(), 0.02f);
  EXPECT_EQ(Layer(data, 0), before);
  EXPECT_TRUE(Active(cell, 0));
  EXPECT_TRUE(Active(cell, 1));
}

}  // namespace
}  // namespace worldtest
