// World services on the hot paths.
//
// GroundQuery: MapGround::GetGroundPos on a ground mesh of 20,000 triangles
// (a 100 x 100 grid of quads over 200 x 200 units, gently rolling) among
// 50 boxes on other layers, at 1,000 fixed points; the steady state must
// not allocate (target: under 5 us a query).
//
// ZoneBorderFrame: one whole engine frame in which the viewer crosses a zone
// border on a 32 x 32 zone map whose cells hold 20 tree placeholders each
// (templates cached): the 3 + 3 near-zone changes and both tree discs swap
// in that frame, while the trees themselves are filled on the cells' later
// frames (target: under 0.2 ms). The frames between crossings run untimed.

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "engine/assets/SceneObjectTemplate.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/RegisterPhysicsTypes.h"
#include "engine/render/Mesh.h"
#include "engine/render/RegisterRenderTypes.h"
#include "qz/ProjectLayers.h"
#include "support/AllocationCounter.h"
#include "tables/MapTables.h"
#include "world/MapGround.h"
#include "world/MapWorld.h"

namespace {

using namespace engine;

constexpr double kFrame = 1.0 / 30;

std::shared_ptr<Mesh> GroundMesh(int quads, float size) {
  std::vector<Vector3> vertices;
  std::vector<int32_t> triangles;
  const float step = size / static_cast<float>(quads);
  for (int z = 0; z <= quads; ++z)
    for (int x = 0; x <= quads; ++x) {
      const float px = static_cast<float>(x) * step - size / 2, pz = static_cast<float>(z) * step - size / 2;
      vertices.push_back({px, std::sin(px * 0.05f) * 2 + std::cos(pz * 0.07f), pz});
    }
  const int row = quads + 1;
  for (int z = 0; z < quads; ++z)
    for (int x = 0; x < quads; ++x) {
      const int a = z * row + x, b = a + 1, c = a + row, d = c + 1;
      // Faces up (normal = cross(b - a, c - a) points +y).
      triangles.insert(triangles.end(), {a, c, b, b, c, d});
    }
  auto mesh = std::make_shared<Mesh>();
  mesh->SetVertices(std::move(vertices));
  mesh->SetTriangles(std::move(triangles));
  return mesh;
}

void GroundQuery(benchmark::State& state) {
  Runtime runtime{ManualClock{}};
  Qz::ProjectLayers::Install();
  RegisterRenderTypes();
  RegisterPhysicsTypes();
  auto* ground = SceneObject::Create("ground");
  ground->SetLayer(Qz::ProjectLayers::Ground);
  auto mesh = GroundMesh(100, 200);
  ground->AddComponent<MeshCollider>()->SetSharedMesh(mesh);
  std::mt19937 random(5);
  std::uniform_real_distribution<float> spread(-95, 95);
  for (int i = 0; i < 50; ++i) {
    auto* box = SceneObject::Create("box");
    box->SetLayer(i % 2 ? Qz::ProjectLayers::Tree : Qz::ProjectLayers::Building);
    box->SetPosition({spread(random), 1, spread(random)});
    box->AddComponent<BoxCollider>()->SetSize({2, 4, 2});
  }
  std::vector<Vector3> points(1000);
  for (auto& p : points) p = {spread(random), 1, spread(random)};
  runtime.Step(kFrame);
  state.counters["triangles"] = static_cast<double>(mesh->triangles().size() / 3);
  // Warm: the triangle tree and the terrain list are made on first use.
  float sink = 0;
  for (const auto& p : points) sink += MapGround::GetGroundPos(p, false);
  const size_t before = bench::AllocationCount();
  size_t i = 0;
  for (auto _ : state) {
    sink += MapGround::GetGroundPos(points[i], false);
    i = (i + 1) % points.size();
  }
  benchmark::DoNotOptimize(sink);
  if (bench::AllocationCount() != before) state.SkipWithError("a ground query allocated");
}
BENCHMARK(GroundQuery)->Unit(benchmark::kMicrosecond);

// The map scene as the world services see it.
class BenchScene : public Component, public MapSceneView {
 public:
  BenchScene() : world(*this) {}
  MapWorld world;
  Config::MapData map;
  Ref<SceneObject> viewer;
  Component* SceneComponent() override { return this; }
  const Config::MapData* MapConfig() const override { return &map; }
  SceneObject* InitPosObject() const override { return viewer.get(); }

 protected:
  void Update() override { world.StreamStep(); }
};

void ZoneBorderFrame(benchmark::State& state) {
  Runtime runtime{ManualClock{}};
  Qz::ProjectLayers::Install();
  RegisterRenderTypes();
  auto* sceneObject = SceneObject::Create("MapScene");
  auto* scene = sceneObject->AddComponent<BenchScene>();
  scene->map.map_id = 1;
  scene->world.pools.CreateHolders();
  auto* zonesRoot = SceneObject::Create("Zones");
  // Cells with their "Trees" made before the grid is built, as a map's data has them.
  for (int z = -16; z < 16; ++z)
    for (int x = -16; x < 16; ++x) {
      const int gx = static_cast<int>(std::floor(x / 8.0)) * 8, gz = static_cast<int>(std::floor(z / 8.0)) * 8;
      const std::string group = "x" + std::to_string(gx) + "~" + std::to_string(gx + 7) + "  z" + std::to_string(gz) +
                                "~" + std::to_string(gz + 7);
      SceneObject* groupObject = zonesRoot->Find(group);
      if (!groupObject) groupObject = SceneObject::Create(group, zonesRoot);
      auto* cell = SceneObject::Create("x" + std::to_string(x) + "_z" + std::to_string(z), groupObject);
      auto* trees = SceneObject::Create("Trees", cell);
      for (int t = 0; t < 20; ++t) SceneObject::Create(t % 4 ? "pine" : "tree_c_fern", trees);
    }
  scene->world.BuildZones(zonesRoot, 2048, 2048);
  std::string error;
  auto tree = TemplateTree::ParseTemplate(R"({"name": "pine", "children": [{"name": "lod0"}]})", &error);
  scene->world.pools.treesTemplates["pine"] = std::make_shared<SceneObjectTemplate>("pine", *tree);
  scene->world.pools.treesTemplates["tree_c_fern"] = std::make_shared<SceneObjectTemplate>("tree_c_fern", *tree);
  auto* viewer = SceneObject::Create("initPos");
  viewer->SetPosition({10, 0, 10});
  scene->viewer = viewer;
  // Settle: the first zones and trees load, then walk back and forth once
  // so the pools hold models.
  runtime.StepFrames(20, kFrame);
  bool east = false;
  for (int i = 0; i < 2; ++i) {
    east = !east;
    viewer->SetPosition({east ? 70.0f : 10.0f, 0, 10});
    runtime.StepFrames(20, kFrame);
  }
  for (auto _ : state) {
    east = !east;
    viewer->SetPosition({east ? 70.0f : 10.0f, 0, 10});
    runtime.Step(kFrame);  // the crossing frame
    state.PauseTiming();
    runtime.StepFrames(12, kFrame);  // the cells fill their trees on their phases
    state.ResumeTiming();
  }
  state.counters["zones"] = static_cast<double>(scene->world.zones.size());
}
BENCHMARK(ZoneBorderFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
