// The terrain component: rectangle, active list, height and normal
// sampling, detail clearing and its undo, registration.

#include "engine/render/Terrain.h"

#include <gtest/gtest.h>

#include <memory>

#include "RenderFixture.h"
#include "engine/assets/SerializedFields.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RegisterRenderTypes.h"

namespace engine::test {
namespace {

class TerrainTest : public RenderTest {
 protected:
  // A 3 x 3 height map over 20 x 20 units, 100 high, at (10, 2, -10):
  //   row z=0: 0.0 0.1 0.2
  //   row z=1: 0.3 0.4 0.5
  //   row z=2: 0.6 0.7 0.8
  // (height rises by 10 per sample along x and 30 per sample along z).
  static std::shared_ptr<TerrainData> RampData() {
    auto data = std::make_shared<TerrainData>();
    data->SetHeightmapResolution(3);
    data->SetSize({20, 100, 20});
    Grid2D<float> heights(3, 3);
    for (int z = 0; z < 3; ++z)
      for (int x = 0; x < 3; ++x) heights.at(z, x) = 0.1f * static_cast<float>(x + 3 * z);
    data->SetHeights(0, 0, heights);
    return data;
  }
  static Terrain* Place(const char* name, Vector3 position, std::shared_ptr<TerrainData> data) {
    SceneObject* object = SceneObject::Create(name);
    object->SetPosition(position);
    auto* terrain = object->AddComponent<Terrain>();
    terrain->SetTerrainData(std::move(data));
    return terrain;
  }
};

TEST_F(TerrainTest, SampleHeightIsBilinearAboveTheTerrainsOwnPosition) {
  Terrain* terrain = Place("Terrain_0_0", {10, 2, -10}, RampData());
  struct Case {
    Vector3 world;
    float height;
  } cases[] = {
      {{10, 500, -10}, 0},       // first sample; the point's own y plays no part
      {{30, 0, 10}, 80},         // last sample
      {{20, 0, -10}, 10},        // a sample in the middle of the first row
      {{15, 0, -10}, 5},         // halfway along x
      {{10, 0, -5}, 15},         // halfway along z
      {{15, 0, -5}, 20},         // the centre of a cell: mean of 0, 10, 30, 40
      {{27.5f, 0, 7.5f}, 70},  // three quarters across the last cell
      {{0, 0, -10}, 0},          // left of the rectangle: the nearest edge
      {{40, 0, 40}, 80},         // beyond the far corner
  };
  for (const Case& c : cases)
    EXPECT_NEAR(terrain->SampleHeight(c.world), c.height, 1e-3f) << c.world.x << ", " << c.world.z;

  EXPECT_EQ(SceneObject::Create("bare")->AddComponent<Terrain>()->SampleHeight({0, 0, 0}), 0);
}

TEST_F(TerrainTest, InterpolatedNormalFollowsTheSlope) {
  // A plane rising 10 units per 10 along x, flat along z: the normal leans
  // back against x at 45 degrees everywhere, edges included.
  auto data = std::make_shared<TerrainData>();
  data->SetHeightmapResolution(3);
  data->SetSize({20, 100, 20});
  Grid2D<float> heights(3, 3);
  for (int z = 0; z < 3; ++z)
    for (int x = 0; x < 3; ++x) heights.at(z, x) = 0.1f * static_cast<float>(x);
  data->SetHeights(0, 0, heights);
  const float s = std::sqrt(0.5f);
  for (Vector2 at : {Vector2{0, 0}, Vector2{0.5f, 0.5f}, Vector2{0.8f, 0.1f}, Vector2{1, 1}})
    ExpectNear(data->GetInterpolatedNormal(at.x, at.y), {-s, s, 0});

  // Flat ground points straight up.
  ExpectNear(TerrainData().GetInterpolatedNormal(0.3f, 0.7f), {0, 1, 0});
}

TEST_F(TerrainTest, AlphamapTexturesPackFourLayersEach) {
  TerrainData data;
  data.terrainLayers.resize(6);
  data.SetAlphamapResolution(4);
  Grid3D maps(1, 1, 6);
  for (int l = 0; l < 6; ++l) maps.at(0, 0, l) = 0.1f * static_cast<float>(l + 1);
  data.SetAlphamaps(2, 1, maps);  // column 2, row 1
  ASSERT_EQ(data.alphamapTextureCount(), 2);
  EXPECT_EQ(data.GetAlphamapTexturePixel(0, 2, 1), (Color{0.1f, 0.2f, 0.3f, 0.4f}));
  EXPECT_EQ(data.GetAlphamapTexturePixel(1, 2, 1), (Color{0.5f, 0.6f, 0, 0}));  // two layers left
  EXPECT_EQ(data.GetAlphamapTexturePixel(0, 3, 0), data.GetAlphamapTexturePixel(0, 99, -5));  // clamped
  EXPECT_THROW(data.GetAlphamapTexturePixel(2, 0, 0), std::out_of_range);
}

TEST_F(TerrainTest, RectangleIncludesItsEdges) {
  Terrain* terrain = Place("Terrain_0_0", {10, 2, -10}, RampData());
  struct Case {
    float x, z;
    bool inside;
  } cases[] = {{10, -10, true}, {30, 10, true}, {20, 0, true}, {9.99f, 0, false}, {20, 10.01f, false}};
  for (const Case& c : cases) EXPECT_EQ(terrain->Covers(c.x, c.z), c.inside) << c.x << ", " << c.z;
  terrain->SetTerrainData(nullptr);
  EXPECT_FALSE(terrain->Covers(20, 0));
}

TEST_F(TerrainTest, ActiveTerrainsFollowEnablingInOrder) {
  Terrain* a = Place("a", {}, RampData());
  Terrain* b = Place("b", {}, RampData());
  Terrain* c = Place("c", {}, RampData());
  EXPECT_EQ(Terrain::activeTerrains(), (std::vector<Terrain*>{a, b, c}));
  EXPECT_EQ(Terrain::activeTerrain(), a);

  a->gameObject()->SetActive(false);
  b->SetEnabled(false);
  EXPECT_EQ(Terrain::activeTerrains(), (std::vector<Terrain*>{c}));
  a->gameObject()->SetActive(true);
  EXPECT_EQ(Terrain::activeTerrains(), (std::vector<Terrain*>{c, a}));

  DestroyImmediate(c->gameObject());
  EXPECT_EQ(Terrain::activeTerrain(), a);
}

class TerrainDetailTest : public TerrainTest {
 protected:
  // 100 x 100 units with a 200-cell detail map (two cells per unit) and two
  // grass layers filled with 1 and 2.
  void SetUp() override {
    data = std::make_shared<TerrainData>();
    data->SetSize({100, 50, 100});
    data->detailPrototypes.resize(2);
    data->SetDetailResolution(200, 8);
    for (int layer = 0; layer < 2; ++layer) {
      Grid2D<int32_t> full(200, 200);
      std::fill(full.cells.begin(), full.cells.end(), layer + 1);
      data->SetDetailLayer(0, 0, layer, full);
    }
    terrain = Place("Terrain", {1000, 0, 2000}, data);
  }
  int Count(int layer, int value) const {
    const auto all = data->GetDetailLayer(0, 0, 200, 200, layer);
    return static_cast<int>(std::count(all.cells.begin(), all.cells.end(), value));
  }

  std::shared_ptr<TerrainData> data;
  Terrain* terrain = nullptr;
};

TEST_F(TerrainDetailTest, ClearsASquareOfEveryLayerAndPutsItBack) {
  // 44 units around (1050, 2030): columns 56..143, rows 16..103.
  const auto backup = terrain->ClearDetailSquare({1050, 7, 2030}, 44);
  ASSERT_EQ(backup.layers.size(), 2u);
  EXPECT_EQ(backup.x, 56);
  EXPECT_EQ(backup.y, 16);
  EXPECT_EQ(backup.layers[0].width, 88);
  EXPECT_EQ(backup.layers[0].height, 88);
  for (int layer = 0; layer < 2; ++layer) {
    EXPECT_EQ(Count(layer, 0), 88 * 88) << layer;
    EXPECT_EQ(data->GetDetailLayer(56, 16, 1, 1, layer).at(0, 0), 0);
    EXPECT_EQ(data->GetDetailLayer(55, 16, 1, 1, layer).at(0, 0), layer + 1);
    EXPECT_EQ(data->GetDetailLayer(143, 103, 1, 1, layer).at(0, 0), 0);
    EXPECT_EQ(data->GetDetailLayer(144, 104, 1, 1, layer).at(0, 0), layer + 1);
  }

  EXPECT_TRUE(terrain->RestoreDetails(backup));
  EXPECT_EQ(Count(0, 1), 200 * 200);
  EXPECT_EQ(Count(1, 2), 200 * 200);
}

TEST_F(TerrainDetailTest, ASquareOverTheEdgeIsClippedToTheMap) {
  // Centred on the terrain's corner: only the quarter inside is cleared.
  const auto corner = terrain->ClearDetailSquare({1000, 0, 2000}, 44);
  EXPECT_EQ(corner.x, 0);
  EXPECT_EQ(corner.y, 0);
  EXPECT_EQ(corner.layers.at(0).width, 44);
  EXPECT_EQ(Count(0, 0), 44 * 44);
  EXPECT_TRUE(terrain->RestoreDetails(corner));

  // Wholly outside: nothing to clear, nothing to restore.
  const auto outside = terrain->ClearDetailSquare({900, 0, 2000}, 44);
  EXPECT_TRUE(outside.empty());
  EXPECT_FALSE(terrain->RestoreDetails(outside));
  EXPECT_EQ(Count(0, 1), 200 * 200);
}

TEST_F(TerrainDetailTest, ABackupOnlyReturnsToTheDataItCameFrom) {
  const auto backup = terrain->ClearDetailSquare({1050, 0, 2050}, 10);
  Terrain* other = Place("other", {1000, 0, 2000}, data);
  EXPECT_FALSE(other->RestoreDetails(backup));  // another terrain

  auto copy = std::make_shared<TerrainData>(*data);
  terrain->SetTerrainData(copy);
  EXPECT_FALSE(terrain->RestoreDetails(backup));  // the data was replaced
  terrain->SetTerrainData(data);

  data->SetDetailResolution(16, 8);  // the map was resized: the block no longer fits
  EXPECT_FALSE(terrain->RestoreDetails(backup));

  // No detail layers at all: nothing is cleared.
  EXPECT_TRUE(Place("bare", {}, std::make_shared<TerrainData>())->ClearDetailSquare({0, 0, 0}, 44).empty());
}

class NoReferences : public FieldReadContext {
 public:
  Object* Resolve(const nlohmann::json&, std::string* error) const override {
    *error = "no references here";
    return nullptr;
  }
};

TEST_F(TerrainTest, IsCreatedByClassNameWithItsSwitches) {
  RegisterRenderTypes();
  auto* terrain = static_cast<Terrain*>(SceneObject::Create("Terrain")->AddComponent("Terrain"));
  ASSERT_NE(terrain, nullptr);
  const int set = SerializedFields::Apply(*terrain, nlohmann::json::parse(R"({"drawHeightmap": false,
      "drawTreesAndFoliage": false, "heightmapPixelError": 32, "basemapDistance": 128,
      "detailObjectDistance": 108, "detailObjectDensity": 0.5})"),
                                          NoReferences(), "test");
  EXPECT_EQ(set, 6);
  EXPECT_FALSE(terrain->drawHeightmap());
  EXPECT_FALSE(terrain->drawTreesAndFoliage());
  EXPECT_EQ(terrain->heightmapPixelError(), 32);
  EXPECT_EQ(terrain->basemapDistance(), 128);
  EXPECT_EQ(terrain->detailObjectDistance(), 108);
  EXPECT_EQ(terrain->detailObjectDensity(), 0.5f);
}

}  // namespace
}  // namespace engine::test
