// The terrain routine on the sample world of the sample package: entering
// the map makes the meshes of its open-world terrain at run time and reads
// those of its mesh terrain from the map's mesh bundle, each hung under the
// cell that holds it with the "Terrain Diffuse" material; the sea is left
// to the engine; the nine-layer template is refused with its error line.

#include <gtest/gtest.h>

#include <set>

#include "boot/loader/BundleLoader.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneObjectTemplate.h"
#include "engine/core/Routine.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Terrain.h"
#include "world/GraphicSettings.h"
#include "world/MapFixture.h"
#include "world/MapGrid.h"
#include "world/MapWorld.h"
#include "world/terrain/TerrainCullingSystem.h"
#include "world/terrain/TerrainMeshes.h"
#include "world/terrain/TerrainToMesh.h"

namespace maptest {
namespace {

class TerrainPackageTest : public MapFixture {
 protected:
  static engine::Terrain* TerrainNamed(const std::string& name) {
    for (engine::Terrain* t : engine::Terrain::activeTerrains())
      if (t->gameObject()->name() == name) return t;
    return nullptr;
  }

  // Waits for the entry's run of the terrain routine.
  bool MeshesMade() {
    return Pump([&] { return Scene()->MeshGened && !GraphicSettings::ConvertMeshProcessing && !TerrainMeshes::running; },
                600);
  }
};

// The quality level the start routine applies starts the terrain routine;
// the map is built, and its server asked, only once that has ended.
TEST_F(TerrainPackageTest, World_TerrainPackage_TheMapStartWaitsForTheConversionInProgress) {
  map_->Expect(7001, kRoleId, "tok-1");
  ASSERT_TRUE(map_->SendEnter(map_->Enter(kWorldMap, 7001, "tok-1")));
  bool converting = false;
  ASSERT_TRUE(Pump(
      [&] {
        converting = converting || GraphicSettings::ConvertMeshProcessing || TerrainToMesh::ConvertProcessing;
        return Scene() && Scene()->Inited;
      },
      900));
  EXPECT_TRUE(converting) << "the entry's quality level starts a conversion";
  EXPECT_FALSE(GraphicSettings::ConvertMeshProcessing);
  EXPECT_FALSE(TerrainToMesh::ConvertProcessing);
  EXPECT_TRUE(Scene()->MeshGened);
}

TEST_F(TerrainPackageTest, World_TerrainPackage_TheSampleWorldGetsItsTerrainMeshes) {
  ASSERT_NO_FATAL_FAILURE(EnterAndLogIn(kWorldMap));
  ASSERT_NE(GraphicSettings::qualitySetting().terrainType, MyQualitySetting::TerrainType::Builtin);
  ASSERT_TRUE(MeshesMade());
  MapWorld& world = *Scene()->world;

  // The terrains and their cells, each carrying its culling system.
  struct Case {
    const char* terrain;
    engine::Vector2Int cell;
    size_t meshes;  // 0: left to the engine
  };
  for (const Case& c : {Case{"OpenWorld", {1, -1}, 4}, Case{"MeshTerrain", {1, 0}, 4}, Case{"_sea", {-2, -1}, 0}}) {
    SCOPED_TRACE(c.terrain);
    engine::Terrain* terrain = TerrainNamed(c.terrain);
    ASSERT_TRUE(terrain && terrain->terrainData());
    MapGrid& cell = *world.zones.at({c.cell.x, c.cell.y});
    ASSERT_TRUE(cell.container);
    EXPECT_TRUE(cell.container->GetComponent<TerrainCullingSystem>());
    EXPECT_EQ(terrain->drawHeightmap(), c.meshes == 0);
    auto made = GraphicSettings::terrainMesheObjs.find(c.terrain);
    if (c.meshes == 0) {
      EXPECT_EQ(made, GraphicSettings::terrainMesheObjs.end());
      continue;
    }
    ASSERT_NE(made, GraphicSettings::terrainMesheObjs.end());
    ASSERT_EQ(made->second.size(), c.meshes);
    const auto material = GraphicSettings::terrainMaterials.at(c.terrain);
    ASSERT_TRUE(material && material->shader());
    EXPECT_EQ(material->shader()->name(), "Terrain Diffuse");
    EXPECT_TRUE(material->GetTexture("_BaseMap"));
    EXPECT_TRUE(material->GetTexture("_Control1"));
    // The weather template's snow colour reaches every material.
    EXPECT_EQ(material->GetColor("_SnowLayerColor"), (engine::Color{0.9f, 0.92f, 1, 1}));
    for (const auto& ref : made->second) {
      engine::SceneObject* mesh = ref.get();
      ASSERT_TRUE(mesh);
      EXPECT_EQ(mesh->parent(), cell.container.get());
      EXPECT_EQ(mesh->GetComponent<engine::MeshRenderer>()->sharedMaterial(), material);
      EXPECT_TRUE(mesh->activeSelf());
      const auto& list = cell.terrainMeshes;
      EXPECT_TRUE(std::any_of(list.begin(), list.end(), [mesh](const auto& r) { return r.get() == mesh; }));
    }
  }
  // The open world's base and control maps come from the mesh bundle; the
  // mesh terrain's are made from its own data.
  const auto& open = GraphicSettings::terrainMaterials.at("OpenWorld");
  EXPECT_EQ(open->GetTexture("_BaseMap")->name(), "OpenWorld_basemap");
  EXPECT_EQ(open->GetTexture("_Control1")->name(), "OpenWorld_control1");
  EXPECT_EQ(open->GetTexture("_Control2")->name(), "OpenWorld_control2");
  const auto& made = GraphicSettings::terrainMaterials.at("MeshTerrain");
  EXPECT_EQ(made->GetTexture("_Control1")->name(), "new:splat0");
  EXPECT_FALSE(made->GetTexture("_Control2"));
  EXPECT_EQ(made->GetTexture("_BaseMap")->name(), "new:diffuseMap");

  // Only the first material made gets the weather keyword.
  EXPECT_EQ(GraphicSettings::terrainMaterials.at("OpenWorld")->IsKeywordEnabled("Qz_WEATHER_ON") +
                GraphicSettings::terrainMaterials.at("MeshTerrain")->IsKeywordEnabled("Qz_WEATHER_ON"),
            1);

  // The mesh terrain's meshes come from its file: four named quarters at
  // the terrain's corner plus their offsets, the slope rising along x.
  EXPECT_TRUE(log().Contains("从文件读取Mesh"));
  EXPECT_TRUE(log().Contains("程序生成Mesh"));
  std::set<std::string> names;
  for (const auto& ref : GraphicSettings::terrainMesheObjs.at("MeshTerrain")) {
    names.insert(ref->name());
    const auto& mesh = ref->GetComponent<engine::MeshFilter>()->sharedMesh();
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->vertices().size(), 17u * 17u);
  }
  EXPECT_EQ(names, (std::set<std::string>{"MeshTerrain_0_0", "MeshTerrain_1_0", "MeshTerrain_0_1", "MeshTerrain_1_1"}));
  for (const auto& ref : GraphicSettings::terrainMesheObjs.at("MeshTerrain"))
    if (ref->name() == "MeshTerrain_1_1") { EXPECT_EQ(ref->position(), (engine::Vector3{96, 0, 32})); }

  // The open world's converted meshes cover its ridge: the highest vertex
  // stands 9 units up.
  float top = 0;
  for (const auto& ref : GraphicSettings::terrainMesheObjs.at("OpenWorld"))
    for (const engine::Vector3& v : ref->GetComponent<engine::MeshFilter>()->sharedMesh()->vertices())
      top = std::max(top, v.y + ref->position().y);
  EXPECT_NEAR(top, 9, 0.01f);

  // Builtin hides every cell's terrain meshes, Mesh shows them again.
  const auto level = GraphicSettings::quality_level;
  const auto type = GraphicSettings::qualitySetting().terrainType;
  GraphicSettings::qualitySetting().terrainType = MyQualitySetting::TerrainType::Builtin;
  Scene()->StartRoutine(GraphicSettings::UpdateTerrain());
  ASSERT_TRUE(MeshesMade());
  EXPECT_FALSE(GraphicSettings::terrainMesheObjs.at("OpenWorld")[0]->activeSelf());
  GraphicSettings::qualitySetting().terrainType = type;
  Scene()->StartRoutine(GraphicSettings::UpdateTerrain());
  ASSERT_TRUE(MeshesMade());
  EXPECT_TRUE(GraphicSettings::terrainMesheObjs.at("OpenWorld")[0]->activeSelf());
  EXPECT_EQ(GraphicSettings::quality_level, level);
}

TEST_F(TerrainPackageTest, World_TerrainPackage_TheNineLayerTemplateKeepsEngineDrawing) {
  ASSERT_NO_FATAL_FAILURE(EnterAndLogIn(kWorldMap));
  ASSERT_TRUE(MeshesMade());
  std::shared_ptr<engine::SceneObjectTemplate> highland;
  {
    auto keep = [&highland](std::shared_ptr<engine::Asset> asset) {
      highland = std::dynamic_pointer_cast<engine::SceneObjectTemplate>(asset);
    };
    Scene()->StartRoutine(
        BundleLoader::LoadAssetAsync("mainscene", "Highland", keep, engine::AssetKind::SceneObjectTemplate));
    ASSERT_TRUE(Pump([&] { return highland != nullptr; }, 120));
  }
  MapGrid& cell = *Scene()->world->zones.at({-2, 0});
  engine::SceneObject* object = engine::Instantiate(*highland, cell.container.get(), true);
  ASSERT_TRUE(object);
  auto* terrain = object->GetComponent<engine::Terrain>();
  ASSERT_TRUE(terrain && terrain->terrainData());
  EXPECT_EQ(terrain->terrainData()->terrainLayers.size(), 9u);

  ExpectError("暂不支持地形贴图>8," + object->name());
  Scene()->MeshGened = false;
  Scene()->StartRoutine(GraphicSettings::UpdateTerrain());
  ASSERT_TRUE(MeshesMade());
  EXPECT_TRUE(terrain->drawHeightmap());
  EXPECT_FALSE(GraphicSettings::terrainMaterials.contains(object->name()));
  EXPECT_TRUE(GraphicSettings::terrainMaterials.contains("OpenWorld"));
}

}  // namespace
}  // namespace maptest
