// The terrain routine: meshes from the map's mesh file (yielding every 40,
// collecting every 160) or converted at run time, a refused file converted
// instead, "_" terrains and terrains of nine layers left to the engine,
// meshes under the cells that hold them, the Builtin / Mesh switch without
// a rebuild, the layer material with the weather's snow, and runs one at a
// time.

#include <gtest/gtest.h>

#include <cstring>

#include "engine/assets/Material.h"
#include "engine/core/Routine.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Terrain.h"
#include "engine/render/TerrainData.h"
#include "engine/render/TextureTools.h"
#include "engine/system/GC.h"
#include "world/occlusion/IOClod.h"
#include "world/terrain/TerrainMeshes.h"
#include "world/terrain/TerrainToMesh.h"
#include "WorldTestSupport.h"

namespace worldtest {
namespace {

using TerrainType = MyQualitySetting::TerrainType;
constexpr const char* kMeshBundle = "map/test_mesh";

// A mesh file as the map's mesh bundle holds it: little-endian, a count,
// then per mesh its name (7-bit length), offset, vertices, indices, uvs.
class MeshFile {
 public:
  explicit MeshFile(int32_t count) { Int(count); }
  void Add(const std::string& name, engine::Vector3 offset) {
    for (size_t n = name.size(); ; n >>= 7) {
      bytes_.push_back(static_cast<char>((n & 0x7f) | (n > 0x7f ? 0x80 : 0)));
      if (n <= 0x7f) break;
    }
    bytes_ += name;
    Floats({offset.x, offset.y, offset.z});
    Int(3);
    Floats({0, 0, 0, 0, 0, 1, 1, 0, 0});
    Int(3);
    Int(0), Int(1), Int(2);
    Int(3);
    Floats({0, 0, 0, 1, 1, 0});
  }
  const std::string& bytes() const { return bytes_; }

 private:
  void Int(int32_t v) { bytes_.append(reinterpret_cast<const char*>(&v), 4); }
  void Floats(std::initializer_list<float> values) {
    for (float f : values) bytes_.append(reinterpret_cast<const char*>(&f), 4);
  }
  std::string bytes_;
};

class TerrainMeshesTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    GraphicSettings::qualitysettings = GraphicSettings::DefaultSettings();
    // The current map scene, on a map whose mesh bundle is kMeshBundle.
    scene_ = MakeCurrentMapScene();
    scene_->mapConfig = std::make_shared<Config::MapData>();
    scene_->mapConfig->map_res = "Test";
    scene_->world = std::make_unique<MapWorld>(*scene_);
    scene_->world->pools.CreateHolders();
    ASSERT_EQ(scene_->MeshBundle(), kMeshBundle);
    auto* zones = engine::SceneObject::Create("Zones");
    for (int32_t x = 0; x < 2; ++x)
      for (int32_t z = 0; z < 2; ++z) {
        auto* cell = engine::SceneObject::Create("x" + std::to_string(x) + "_z" + std::to_string(z), zones);
        scene_->world->zones[{x, z}] = std::make_unique<MapGrid>(scene_->world.get(), cell, x, z, false);
      }
  }
  void AddShaders(bool weather = true) {
    std::map<std::string, std::string> files{
        {"Terrain Diffuse.shader.json", R"({"name": "Terrain Diffuse", "properties": {}})"}};
    if (weather)
      files["meshterrain.mat.json"] =
          R"({"shader": "Terrain Diffuse", "colors": {"_SnowLayerColor": [0.9, 0.9, 1, 1]},
              "vectors": {"_SnowLayerTex_ST": [4, 4, 0, 0]}})";
    AddBundle("shaders", files);
  }
  engine::Terrain* MakeTerrain(const std::string& name, engine::Vector3 at, int32_t res, int32_t layers = 2) {
    auto* object = engine::SceneObject::Create(name);
    object->SetPosition(at);
    auto* terrain = object->AddComponent<engine::Terrain>();
    auto data = std::make_shared<engine::TerrainData>();
    data->SetHeightmapResolution(res);
    data->SetSize({static_cast<float>(res - 1), 50, static_cast<float>(res - 1)});
    for (int32_t i = 0; i < layers; ++i) {
      engine::TerrainLayer layer;
      layer.name = "layer" + std::to_string(i);
      layer.tileSize = {16, 8};
      layer.diffuse = std::make_shared<engine::PixelTexture2D>("d" + std::to_string(i), 4, 4);
      data->terrainLayers.push_back(layer);
    }
    data->SetAlphamapResolution(8);
    terrain->SetTerrainData(data);
    object->AddComponent<engine::TerrainCollider>()->SetTerrainData(data);
    return terrain;
  }
  // Runs the routine to its end; the frames it took.
  int RunTerrain() {
    auto handle = runtime().StartRoutine(GraphicSettings::UpdateTerrain());
    int frames = 0;
    while (handle.IsRunning() && frames < 2000) {
      Step();
      ++frames;
    }
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_FALSE(GraphicSettings::ConvertMeshProcessing);
    return frames;
  }
  MapScene* scene_ = nullptr;
};

TEST_F(TerrainMeshesTest, World_TerrainMeshes_ConvertsAttachesToCellsAndSwitchesWithoutRebuild) {
  AddShaders();
  AddBundle(kMeshBundle, {{"readme.txt", "no mesh files"}});
  engine::Terrain* land = MakeTerrain("Land", {0, 0, 0}, 129);
  engine::Terrain* hill = MakeTerrain("Hill", {64, 0, 64}, 65);
  engine::Terrain* sea = MakeTerrain("_sea", {0, 0, 0}, 33);
  const auto seaData = sea->terrainData();

  auto handle = runtime().StartRoutine(GraphicSettings::UpdateTerrain());
  EXPECT_TRUE(GraphicSettings::ConvertMeshProcessing);
  bool converting = false;
  for (int i = 0; i < 200 && handle.IsRunning(); ++i) {
    Step();
    converting = converting || TerrainToMesh::ConvertProcessing;
  }
  ASSERT_FALSE(handle.IsRunning());
  EXPECT_TRUE(converting);
  EXPECT_FALSE(GraphicSettings::ConvertMeshProcessing);
  EXPECT_TRUE(scene_->MeshGened);
  EXPECT_TRUE(log().Contains("程序生成Mesh，耗时"));

  // "_sea" is left alone.
  EXPECT_EQ(sea->terrainData(), seaData);
  EXPECT_TRUE(sea->drawHeightmap());
  EXPECT_FALSE(GraphicSettings::terrainMesheObjs.count("_sea"));

  ASSERT_EQ(GraphicSettings::terrainMesheObjs["Land"].size(), 4u);
  ASSERT_EQ(GraphicSettings::terrainMesheObjs["Hill"].size(), 1u);
  const auto material = GraphicSettings::terrainMaterials["Land"];
  ASSERT_TRUE(material);
  EXPECT_FALSE(land->drawHeightmap());
  EXPECT_NE(land->terrainData(), nullptr);
  EXPECT_TRUE(land->terrainData()->terrainLayers.empty());  // dropped once the material has them
  EXPECT_EQ(land->gameObject()->GetComponent<engine::TerrainCollider>()->terrainData(), land->terrainData());
  for (const auto& ref : GraphicSettings::terrainMesheObjs["Land"]) {
    engine::SceneObject* mesh = ref.get();
    ASSERT_TRUE(mesh);
    SCOPED_TRACE(mesh->name());
    MapGrid* cell = scene_->world->GetZoneAtPos(mesh->position());
    ASSERT_TRUE(cell);
    EXPECT_EQ(mesh->parent(), cell->container.get());
    EXPECT_EQ(std::count_if(cell->terrainMeshes.begin(), cell->terrainMeshes.end(),
                            [mesh](const auto& r) { return r.get() == mesh; }),
              1);
    EXPECT_EQ(mesh->layer(), engine::LayerMask::NameToLayer("Ground"));
    EXPECT_EQ(mesh->GetComponent<engine::MeshRenderer>()->sharedMaterial(), material);
    EXPECT_TRUE(mesh->GetComponent<engine::MeshCollider>());
    EXPECT_TRUE(mesh->GetComponent<IOClod>());
  }
  // The material: layers from texture arrays, the first one with snow.
  EXPECT_FLOAT_EQ(material->GetFloat("_UVScale"), (128 / 16.0f + 128 / 8.0f) * 0.5f);
  ASSERT_TRUE(material->GetTextureArray("_Diffuse"));
  EXPECT_EQ(material->GetTextureArray("_Diffuse")->depth(), 2);
  EXPECT_TRUE(material->GetTexture("_Control1"));
  EXPECT_TRUE(material->GetTexture("_BaseMap"));
  EXPECT_TRUE(material->IsKeywordEnabled("Qz_WEATHER_ON"));
  const auto later = GraphicSettings::terrainMaterials["Hill"];
  ASSERT_TRUE(later);
  EXPECT_FALSE(later->IsKeywordEnabled("Qz_WEATHER_ON"));
  EXPECT_EQ(later->GetColor("_SnowLayerColor"), (engine::Color{0.9f, 0.9f, 1, 1}));
  EXPECT_EQ(later->GetVector("_SnowLayerTex_ST"), (engine::Vector4{4, 4, 0, 0}));
  EXPECT_FLOAT_EQ(engine::ShaderGlobals::GetFloat("_BasemapDistance"),
                  GraphicSettings::qualitySetting().basemapDistance);

  // Builtin hides the meshes and lets the engine draw; Mesh shows the same
  // meshes again.
  const size_t objects = engine::SceneObject::FindComponentsInScene<engine::MeshFilter>().size();
  GraphicSettings::qualitySetting().terrainType = TerrainType::Builtin;
  RunTerrain();
  for (const auto& ref : GraphicSettings::terrainMesheObjs["Land"]) EXPECT_FALSE(ref->activeSelf());
  EXPECT_TRUE(land->drawHeightmap());
  GraphicSettings::qualitySetting().terrainType = TerrainType::Mesh;
  RunTerrain();
  for (const auto& ref : GraphicSettings::terrainMesheObjs["Land"]) EXPECT_TRUE(ref->activeSelf());
  EXPECT_FALSE(land->drawHeightmap());
  EXPECT_EQ(engine::SceneObject::FindComponentsInScene<engine::MeshFilter>().size(), objects);
  (void)hill;
}

TEST_F(TerrainMeshesTest, World_TerrainMeshes_MeshFileYieldsEveryFortyAndCollectsEveryHundredSixty) {
  AddShaders();
  MeshFile file(400);
  for (int i = 0; i < 400; ++i) file.Add("m" + std::to_string(i), {static_cast<float>(i % 128), 0, 10});
  MeshFile broken(3);
  broken.Add("m0", {0, 0, 0});  // two records short
  AddBundle(kMeshBundle, {{"Land_mesh.bytes", file.bytes()}, {"Hill_mesh.bytes", broken.bytes()}});
  MakeTerrain("Land", {0, 0, 0}, 129);
  MakeTerrain("Hill", {0, 0, 64}, 65);

  auto handle = runtime().StartRoutine(GraphicSettings::UpdateTerrain());
  std::vector<size_t> madePerFrame;
  std::vector<int64_t> collectionsPerFrame;
  for (int i = 0; i < 300 && handle.IsRunning(); ++i) {
    Step();
    size_t made = 0;
    for (const auto& ref : GraphicSettings::terrainMesheObjs["Land"]) made += ref ? 1 : 0;
    if (madePerFrame.empty() || madePerFrame.back() != made) {
      madePerFrame.push_back(made);
      collectionsPerFrame.push_back(engine::GC::collections());
    }
  }
  ASSERT_FALSE(handle.IsRunning());
  // After meshes 40, 80, ... 360 the routine waits a frame.
  std::vector<size_t> expected{0};
  for (size_t k = 1; k <= 9; ++k) expected.push_back(40 * k + 1);
  expected.push_back(400);
  EXPECT_EQ(madePerFrame, expected);
  // A collection on resuming after 160 and after 320, none in between.
  ASSERT_EQ(collectionsPerFrame.size(), expected.size());
  for (size_t k = 2; k < expected.size(); ++k) {
    const int64_t grew = collectionsPerFrame[k] - collectionsPerFrame[k - 1];
    EXPECT_EQ(grew, (k == 5 || k == 9) ? 1 : 0) << "after " << expected[k - 1];
  }
  EXPECT_TRUE(log().Contains("从文件读取Mesh，耗时"));
  // The refused file: converted at run time instead, its partial meshes gone.
  EXPECT_TRUE(log().Contains("Hill_mesh refused"));
  ASSERT_EQ(GraphicSettings::terrainMesheObjs["Hill"].size(), 1u);
  EXPECT_EQ(GraphicSettings::terrainMesheObjs["Hill"][0]->name(), "Terrain_Mesh_0_0");
  // Meshes of the file hang under their cells too.
  engine::SceneObject* last = GraphicSettings::terrainMesheObjs["Land"][100].get();  // at x 100
  EXPECT_EQ(last->parent(), (scene_->world->zones[{1, 0}]->container.get()));
}

TEST_F(TerrainMeshesTest, World_TerrainMeshes_NineLayersStayWithTheEngineAndRunsWaitForEachOther) {
  AddShaders(false);
  AddBundle(kMeshBundle, {{"readme.txt", "no mesh files"}});
  engine::Terrain* nine = MakeTerrain("Nine", {0, 0, 0}, 65, 9);
  MakeTerrain("Land", {0, 0, 64}, 65);
  ExpectError("暂不支持地形贴图>8,Nine");
  ExpectError("没有找到天气材质球模板");

  auto first = runtime().StartRoutine(GraphicSettings::UpdateTerrain());
  auto second = runtime().StartRoutine(GraphicSettings::UpdateTerrain());
  for (int i = 0; i < 300 && (first.IsRunning() || second.IsRunning()); ++i) Step();
  EXPECT_FALSE(first.IsRunning() || second.IsRunning());
  EXPECT_TRUE(nine->drawHeightmap());
  EXPECT_FALSE(GraphicSettings::terrainMesheObjs.count("Nine"));
  EXPECT_FALSE(GraphicSettings::terrainMaterials.count("Nine"));
  // One set of meshes, made by the first run; the second only attached.
  EXPECT_EQ(engine::SceneObject::FindComponentsInScene<engine::MeshFilter>().size(), 1u);
  EXPECT_EQ(log().Count("程序生成Mesh"), 1u);
  EXPECT_FALSE(GraphicSettings::terrainMaterials["Land"]->IsKeywordEnabled("Qz_WEATHER_ON"));
}

// A level asked while one is applied starts its own apply at once: its
// engine values at once, its terrain run after the running one. The first
// apply makes the meshes over several frames, so the two asked after it
// arrive mid-run; they only attach them.
TEST_F(TerrainMeshesTest, World_TerrainMeshes_ApplyAskedDuringAnApplyRunsBesideItAndTheLastLevelStays) {
  using Level = GraphicSettings::Level;
  AddShaders();
  AddBundle(kMeshBundle, {{"readme.txt", "no mesh files"}});
  MakeTerrain("Land", {0, 0, 0}, 257);
  GraphicSettings::SetQualityAsync(Level::Ultra);
  EXPECT_TRUE(GraphicSettings::ConvertMeshProcessing);
  EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 3);
  GraphicSettings::SetQualityAsync(Level::Low);
  EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 0);
  GraphicSettings::SetQualityAsync(Level::High);
  EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 2);
  EXPECT_TRUE(GraphicSettings::Applying());
  for (int i = 0; i < 2000 && GraphicSettings::Applying(); ++i) {
    Step();
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 2);
  }
  EXPECT_FALSE(GraphicSettings::Applying());
  EXPECT_EQ(GraphicSettings::quality_level, Level::High);
  EXPECT_EQ(log().Count("程序生成Mesh"), 1u);
  EXPECT_FALSE(GraphicSettings::ConvertMeshProcessing);
  EXPECT_FALSE(TerrainMeshes::running);
}

TEST_F(TerrainMeshesTest, World_TerrainMeshes_SceneTornDownMidRunClearsTheFlags) {
  AddShaders();
  AddBundle(kMeshBundle, {{"readme.txt", "no mesh files"}});
  MakeTerrain("Land", {0, 0, 0}, 257);
  auto* owner = engine::SceneObject::Create("owner");
  owner->AddComponent<engine::MeshFilter>()->StartRoutine(GraphicSettings::UpdateTerrain());
  for (int i = 0; i < 5 && !TerrainToMesh::ConvertProcessing; ++i) Step();
  ASSERT_TRUE(TerrainToMesh::ConvertProcessing);
  EXPECT_TRUE(GraphicSettings::ConvertMeshProcessing);
  engine::DestroyImmediate(owner);
  EXPECT_FALSE(TerrainToMesh::ConvertProcessing);
  EXPECT_FALSE(GraphicSettings::ConvertMeshProcessing);
  EXPECT_FALSE(TerrainMeshes::running);
}

// The map can be left while the meshes are made (a quality change from the
// settings panel): the run then ends without touching the scene that went.
TEST_F(TerrainMeshesTest, World_TerrainMeshes_MapLeftMidRunEndsWithoutTheSceneThatWent) {
  AddShaders();
  AddBundle(kMeshBundle, {{"readme.txt", "no mesh files"}});
  engine::Terrain* land = MakeTerrain("Land", {0, 0, 0}, 257);
  auto handle = runtime().StartRoutine(GraphicSettings::UpdateTerrain());
  for (int i = 0; i < 5 && !TerrainToMesh::ConvertProcessing; ++i) Step();
  ASSERT_TRUE(TerrainToMesh::ConvertProcessing);
  engine::DestroyImmediate(scene_->gameObject());
  scene_ = nullptr;
  for (int i = 0; i < 200 && handle.IsRunning(); ++i) Step();
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_FALSE(GraphicSettings::ConvertMeshProcessing);
  EXPECT_FALSE(TerrainMeshes::running);
  // No cell took the meshes: the map that held the cells is gone.
  for (const auto& object : GraphicSettings::terrainMesheObjs["Land"])
    if (object) { EXPECT_EQ(object->parent(), nullptr); }
  EXPECT_TRUE(land->terrainData());
}

}  // namespace
}  // namespace worldtest
