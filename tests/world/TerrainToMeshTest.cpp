// Terrain-to-mesh conversion on synthetic height maps: quads per chunk,
// chunk counts, index width, global texture coordinates, power-of-two
// rectangles aligned to their size, the Low slope limit, and, as a property
// over seeded random height maps, crack-free seams inside chunks and across
// their borders.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>
#include <set>

#include "engine/core/Routine.h"
#include "engine/platform/SystemInfo.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/PixelTexture2D.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Terrain.h"
#include "engine/render/TerrainData.h"
#include "engine/system/GC.h"
#include "world/terrain/TerrainToMesh.h"
#include "WorldTestSupport.h"

namespace worldtest {
namespace {

using Info = TerrainToMesh::TerrainConvertInfo;

class TerrainToMeshTest : public WorldTest {
 protected:
  void TearDown() override {
    WorldTest::TearDown();
  }
  // A terrain of `res` samples a side, `side` units wide and 100 high,
  // heights (0..1 of the height) from `height(x, z)`.
  template <class F>
  engine::Terrain* MakeTerrain(int32_t res, float side, F height, engine::Vector3 at = {}) {
    auto* object = engine::SceneObject::Create("T");
    object->SetPosition(at);
    auto* terrain = object->AddComponent<engine::Terrain>();
    auto data = std::make_shared<engine::TerrainData>();
    data->SetHeightmapResolution(res);
    data->SetSize({side, 100, side});
    engine::Grid2D<float> h(res, res);
    for (int32_t z = 0; z < res; ++z)
      for (int32_t x = 0; x < res; ++x) h.at(z, x) = height(x, z);
    data->SetHeights(0, 0, h);
    terrain->SetTerrainData(data);
    return terrain;
  }
  std::shared_ptr<Info> Run(engine::Terrain* terrain, int32_t chunks) {
    auto info = std::make_shared<Info>();
    info->chunkCountHorizontal = info->chunkCountVertical = chunks;
    auto handle = runtime().StartRoutine(TerrainToMesh::Convert(terrain, info, false, false));
    EXPECT_TRUE(TerrainToMesh::ConvertProcessing || !handle.IsRunning());
    for (int i = 0; i < 100 && handle.IsRunning(); ++i) Step();
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_FALSE(TerrainToMesh::ConvertProcessing);
    return info;
  }
  static const engine::Mesh& MeshOf(const engine::Ref<engine::SceneObject>& object) {
    return *object->GetComponent<engine::MeshFilter>()->sharedMesh();
  }
};

// A smooth random ground with hills and a few sharp steps.
auto RandomGround(uint32_t seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> u(0, 1);
  struct Wave {
    float fx, fz, phase, amp;
  };
  std::vector<Wave> waves;
  for (int i = 0; i < 6; ++i) waves.push_back({u(rng) * 0.2f, u(rng) * 0.2f, u(rng) * 6.28f, u(rng) * 0.08f});
  const int32_t stepAt = 20 + static_cast<int32_t>(u(rng) * 80);
  return [waves, stepAt](int32_t x, int32_t z) {
    float h = 0.3f;
    for (const Wave& w : waves) h += w.amp * std::sin(w.fx * x + w.fz * z + w.phase);
    if (x > stepAt) h += 0.05f;
    return h;
  };
}

TEST_F(TerrainToMeshTest, World_TerrainToMesh_ConversionTable) {
  // Flat ground with 64-cell chunks: one quad per chunk, placed at the
  // terrain's position plus the chunk's.
  engine::Terrain* flat = MakeTerrain(129, 128, [](int32_t, int32_t) { return 0.25f; }, {10, 5, 20});
  auto info = Run(flat, 2);
  ASSERT_EQ(info->objArray.size(), 4u);
  EXPECT_EQ(info->sizePerChunk, 64);
  for (size_t i = 0; i < 4; ++i) {
    const engine::Mesh& mesh = MeshOf(info->objArray[i]);
    EXPECT_EQ(mesh.triangles().size(), 6u);
    EXPECT_EQ(mesh.vertexCount(), 4);
  }
  EXPECT_EQ(info->objArray[3]->name(), "Terrain_Mesh_1_1");
  EXPECT_EQ(info->objArray[3]->position(), (engine::Vector3{74, 5, 84}));
  EXPECT_EQ(info->objArray[1]->name(), "Terrain_Mesh_1_0");

  // A chunk count of 0 is taken as 1.
  info = Run(MakeTerrain(65, 64, [](int32_t, int32_t) { return 0.0f; }), 0);
  EXPECT_EQ(info->chunkCountHorizontal, 1);
  ASSERT_EQ(info->objArray.size(), 1u);

  // Rough ground in one chunk of 256 cells: more than 65,535 indices.
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> noise(0, 1);
  std::vector<float> rough(257 * 257);
  for (float& h : rough) h = noise(rng);
  info = Run(MakeTerrain(257, 256, [&](int32_t x, int32_t z) { return rough[z * 257 + x]; }), 1);
  const engine::Mesh& big = MeshOf(info->objArray[0]);
  EXPECT_GT(big.triangles().size(), 65535u);
  EXPECT_EQ(big.indexFormat(), engine::IndexFormat::UInt32);
  info = Run(MakeTerrain(257, 256, RandomGround(3)), 4);
  EXPECT_EQ(MeshOf(info->objArray[0]).indexFormat(), engine::IndexFormat::UInt16);
}

TEST_F(TerrainToMeshTest, World_TerrainToMesh_GlobalUVsAndAlignedPowerOfTwoQuads) {
  for (uint32_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
    const float side = 256;
    auto info = Run(MakeTerrain(129, side, RandomGround(seed)), 2);
    std::set<std::pair<int32_t, int32_t>> sizes;
    for (const auto& object : info->objArray) {
      const engine::Mesh& mesh = MeshOf(object);
      const auto& v = mesh.vertices();
      const auto& uv = mesh.uv();
      ASSERT_EQ(uv.size(), v.size());
      for (size_t i = 0; i < v.size(); ++i) {
        const engine::Vector3 local = object->position() + v[i];
        EXPECT_GE(uv[i].x, 0);
        EXPECT_LE(uv[i].x, 1);
        EXPECT_NEAR(uv[i].x, local.x / side, 1e-5f);
        EXPECT_NEAR(uv[i].y, local.z / side, 1e-5f);
      }
      // Every two triangles are one quad: its box in cells.
      const auto& t = mesh.triangles();
      for (size_t q = 0; q + 6 <= t.size(); q += 6) {
        float lx = 1e9f, hx = -1e9f, lz = 1e9f, hz = -1e9f;
        for (size_t k = q; k < q + 6; ++k) {
          const engine::Vector3 p = object->position() + v[static_cast<size_t>(t[k])];
          lx = std::min(lx, p.x), hx = std::max(hx, p.x), lz = std::min(lz, p.z), hz = std::max(hz, p.z);
        }
        const float cell = side / 128;
        const auto x0 = static_cast<int32_t>(std::lround(lx / cell)), w = static_cast<int32_t>(std::lround((hx - lx) / cell));
        const auto z0 = static_cast<int32_t>(std::lround(lz / cell)), h = static_cast<int32_t>(std::lround((hz - lz) / cell));
        ASSERT_GT(w, 0);
        ASSERT_GT(h, 0);
        EXPECT_EQ(w & (w - 1), 0) << w;
        EXPECT_EQ(h & (h - 1), 0) << h;
        EXPECT_EQ(x0 % w, 0);
        EXPECT_EQ(z0 % h, 0);
        sizes.insert({w, h});
      }
    }
    EXPECT_GT(sizes.size(), 3u);  // the ground is neither all fine nor all coarse
  }
}

TEST_F(TerrainToMeshTest, World_TerrainToMesh_LowLevelLowersTheFirstSlopeLimit) {
  EXPECT_TRUE(TerrainToMesh::CheckSlope(0, 11, 8, 4));
  engine::DeviceDescription weak;  // no instancing: Low
  weak.supportsInstancing = false;
  engine::SystemInfo::SetDescription(weak);
  GraphicSettings::Init();
  ASSERT_EQ(GraphicSettings::quality_level, GraphicSettings::Level::Low);
  EXPECT_FLOAT_EQ(TerrainToMesh::MaxSlope1, 10);
  EXPECT_FALSE(TerrainToMesh::CheckSlope(0, 11, 8, 4));
}

// The seams, as a property: over random grounds and chunkings, every vertex
// that lies inside an axis-aligned quad side (of any chunk) ends on the
// straight side; vertices on the terrain's border keep their sampled
// height; no vertex leaves the sample grid; a sample shared by chunks has
// one height.
TEST_F(TerrainToMeshTest, World_TerrainToMesh_SeamsAreCrackFree) {
  int junctions = 0;
  for (uint32_t seed = 10; seed < 22; ++seed) {
    const int32_t chunksPerSide = seed % 2 ? 2 : 4;
    SCOPED_TRACE(::testing::Message() << "seed " << seed << ", " << chunksPerSide << " chunks");
    const int32_t res = 129;
    const float side = 128;  // one unit per cell
    auto ground = RandomGround(seed);
    auto info = Run(MakeTerrain(res, side, ground), chunksPerSide);
    std::map<std::pair<int32_t, int32_t>, float> height;
    std::vector<std::array<std::pair<int32_t, int32_t>, 2>> sides;
    for (const auto& object : info->objArray) {
      const engine::Mesh& mesh = MeshOf(object);
      std::vector<std::pair<int32_t, int32_t>> sample;
      for (const engine::Vector3& v : mesh.vertices()) {
        const engine::Vector3 p = object->position() + v;
        const auto x = static_cast<int32_t>(std::lround(p.x)), z = static_cast<int32_t>(std::lround(p.z));
        ASSERT_NEAR(p.x, static_cast<float>(x), 1e-4f);
        ASSERT_NEAR(p.z, static_cast<float>(z), 1e-4f);
        auto [it, added] = height.try_emplace({x, z}, p.y);
        if (!added) {
          EXPECT_NEAR(it->second, p.y, 1e-3f) << x << "," << z;
        }
        if (x == 0 || z == 0 || x == res - 1 || z == res - 1) {
          EXPECT_NEAR(p.y, ground(x, z) * 100, 1e-3f);
        }
        sample.push_back({x, z});
      }
      const auto& t = mesh.triangles();
      for (size_t k = 0; k < t.size(); k += 3)
        for (int e = 0; e < 3; ++e) {
          auto a = sample[static_cast<size_t>(t[k + e])], b = sample[static_cast<size_t>(t[k + (e + 1) % 3])];
          if (a.first == b.first || a.second == b.second) sides.push_back({std::min(a, b), std::max(a, b)});
        }
    }
    for (const auto& [a, b] : sides) {
      const bool alongX = a.second == b.second;
      const int32_t from = alongX ? a.first : a.second, to = alongX ? b.first : b.second;
      for (int32_t i = from + 1; i < to; ++i) {
        const std::pair<int32_t, int32_t> q = alongX ? std::pair{i, a.second} : std::pair{a.first, i};
        auto found = height.find(q);
        if (found == height.end()) continue;
        ++junctions;
        const float f = static_cast<float>(i - from) / static_cast<float>(to - from);
        const float line = height[a] + (height[b] - height[a]) * f;
        EXPECT_NEAR(found->second, line, 1e-3f) << "(" << q.first << "," << q.second << ") on (" << a.first << ","
                                                << a.second << ")-(" << b.first << "," << b.second << ")";
      }
    }
  }
  EXPECT_GT(junctions, 100);  // the grounds do make T-junctions
}

TEST_F(TerrainToMeshTest, World_TerrainToMesh_StoppedConversionClearsItsFlag) {
  engine::Terrain* terrain = MakeTerrain(257, 256, RandomGround(5));
  auto* owner = engine::SceneObject::Create("owner");
  auto info = std::make_shared<Info>();
  info->chunkCountHorizontal = info->chunkCountVertical = 4;
  owner->AddComponent<engine::Camera>()->StartRoutine(TerrainToMesh::Convert(terrain, info));
  Step();
  EXPECT_TRUE(TerrainToMesh::ConvertProcessing);
  engine::DestroyImmediate(owner);
  EXPECT_FALSE(TerrainToMesh::ConvertProcessing);

  // A null terrain ends at once with a warning.
  auto handle = runtime().StartRoutine(TerrainToMesh::Convert(nullptr, info));
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_TRUE(log().Contains("the terrain to convert is null"));
}

// The map, and the terrain with it, can go while the rows are made. The
// conversion then ends at the next row and makes no meshes.
TEST_F(TerrainToMeshTest, World_TerrainToMesh_TerrainDestroyedMidConversionEndsItWithoutMeshes) {
  engine::Terrain* terrain = MakeTerrain(257, 256, RandomGround(5));
  auto info = std::make_shared<Info>();
  info->chunkCountHorizontal = info->chunkCountVertical = 4;
  auto handle = runtime().StartRoutine(TerrainToMesh::Convert(terrain, info));
  Step();
  ASSERT_TRUE(handle.IsRunning());
  engine::DestroyImmediate(terrain->gameObject());
  for (int i = 0; i < 10 && handle.IsRunning(); ++i) Step();
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_FALSE(TerrainToMesh::ConvertProcessing);
  for (const auto& object : info->objArray) EXPECT_FALSE(object);
  EXPECT_TRUE(engine::SceneObject::FindComponentsInScene<engine::MeshFilter>().empty());
}

TEST_F(TerrainToMeshTest, World_TerrainToMesh_BaseMapBlendsLayersByTheirControlChannels) {
  engine::Terrain* terrain = MakeTerrain(33, 32, [](int32_t, int32_t) { return 0.0f; });
  auto& data = *terrain->terrainData();
  auto red = std::make_shared<engine::PixelTexture2D>("red", 2, 2);
  auto blue = std::make_shared<engine::PixelTexture2D>("blue", 2, 2);
  red->SetPixels(std::vector<engine::Color>(4, engine::Color{1, 0, 0, 1}));
  blue->SetPixels(std::vector<engine::Color>(4, engine::Color{0, 0, 1, 1}));
  data.terrainLayers.resize(3);
  data.terrainLayers[0].diffuse = red;
  data.terrainLayers[1].diffuse = blue;  // layer 2 has no texture
  data.SetAlphamapResolution(4);
  engine::Grid3D maps(4, 4, 3);
  for (int32_t y = 0; y < 4; ++y)
    for (int32_t x = 0; x < 4; ++x) {
      maps.at(y, x, 0) = x < 2 ? 1.0f : 0.25f;  // the left half red, the right half mostly blue
      maps.at(y, x, 1) = x < 2 ? 0.0f : 0.75f;
    }
  data.SetAlphamaps(0, 0, maps);
  data.SetBaseMapResolution(8);
  auto base = TerrainToMesh::GenBaseMap(terrain);
  ASSERT_TRUE(base);
  EXPECT_EQ(base->name(), "new:diffuseMap");
  EXPECT_EQ(base->width(), 8);
  EXPECT_EQ(base->GetPixel(1, 3), (engine::Color{1, 0, 0, 1}));
  const engine::Color right = base->GetPixel(6, 3);
  EXPECT_NEAR(right.r, 0.25f, 0.01f);
  EXPECT_NEAR(right.b, 0.75f, 0.01f);
  EXPECT_TRUE(log().Contains("Terrain 'T' is missing diffuse texture 2"));
}

}  // namespace
}  // namespace worldtest
