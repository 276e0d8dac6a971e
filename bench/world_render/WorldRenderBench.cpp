// Rendering decisions of the open world on their hot paths.
//
// TerrainConvert: TerrainToMesh::Convert of a 513 x 513 rolling height map
// with ridges into 8 x 8 chunks of 64 cells, seams included, run to its end
// (nine frames: one chunk row each, then the chunk objects); the objects
// are destroyed untimed (target: under 150 ms).
//
// OcclusionBatch: one batch of the occlusion camera, 128 rays generated
// from the Halton screen samples and cast over a 20,000-triangle ground
// mesh among 1,000 boxes that carry IOClod, the colliders' snapshot taken
// once for the batch (target: under 0.3 ms, no allocation in the steady
// state).
//
// OcclusionFrame: one whole engine frame with the occlusion camera's two
// routines running over the same scene (batches every few frames, 50
// object updates a frame), averaged over frames; no allocation in the
// steady state.

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/RegisterPhysicsTypes.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RegisterRenderTypes.h"
#include "engine/render/Terrain.h"
#include "engine/render/TerrainData.h"
#include "qz/ProjectLayers.h"
#include "support/AllocationCounter.h"
#include "world/GraphicSettings.h"
#include "world/MapScene.h"
#include "world/MapSceneManager.h"
#include "world/occlusion/IOCcam.h"
#include "world/occlusion/IOClod.h"
#include "world/terrain/TerrainToMesh.h"

namespace {

using namespace engine;

constexpr double kFrame = 1.0 / 30;

void TerrainConvert(benchmark::State& state) {
  Runtime runtime{ManualClock{}};
  RegisterRenderTypes();
  auto* object = SceneObject::Create("Terrain");
  auto* terrain = object->AddComponent<Terrain>();
  auto data = std::make_shared<TerrainData>();
  const int res = 513;
  data->SetHeightmapResolution(res);
  data->SetSize({512, 120, 512});
  Grid2D<float> heights(res, res);
  for (int z = 0; z < res; ++z)
    for (int x = 0; x < res; ++x) {
      float h = 0.3f + 0.08f * std::sin(x * 0.03f) * std::cos(z * 0.025f) + 0.02f * std::sin((x + z) * 0.11f);
      if (x > 300 && x < 320) h += 0.1f * std::sin(static_cast<float>(x - 300) / 20 * 3.14159f);  // a ridge
      heights.at(z, x) = h;
    }
  data->SetHeights(0, 0, heights);
  terrain->SetTerrainData(data);
  double triangles = 0;
  for (auto _ : state) {
    auto info = std::make_shared<TerrainToMesh::TerrainConvertInfo>();
    info->chunkCountHorizontal = info->chunkCountVertical = 8;
    auto handle = runtime.StartRoutine(TerrainToMesh::Convert(terrain, info));
    while (handle.IsRunning()) runtime.Step(kFrame);
    state.PauseTiming();
    triangles = 0;
    for (const auto& chunk : info->objArray) {
      triangles += static_cast<double>(chunk->GetComponent<MeshFilter>()->sharedMesh()->triangles().size() / 3);
      DestroyImmediate(chunk.get());
    }
    state.ResumeTiming();
  }
  state.counters["triangles"] = triangles;
}
BENCHMARK(TerrainConvert)->Unit(benchmark::kMillisecond);

std::shared_ptr<Mesh> GroundMesh(int quads, float size) {
  std::vector<Vector3> vertices;
  std::vector<int32_t> triangles;
  const float step = size / static_cast<float>(quads);
  for (int z = 0; z <= quads; ++z)
    for (int x = 0; x <= quads; ++x) {
      const float px = static_cast<float>(x) * step - size / 2, pz = static_cast<float>(z) * step;
      vertices.push_back({px, std::sin(px * 0.05f) * 2 + std::cos(pz * 0.07f) - 3, pz});
    }
  const int row = quads + 1;
  for (int z = 0; z < quads; ++z)
    for (int x = 0; x < quads; ++x) {
      const int a = z * row + x, b = a + 1, c = a + row, d = c + 1;
      triangles.insert(triangles.end(), {a, c, b, b, c, d});
    }
  auto mesh = std::make_shared<Mesh>();
  mesh->SetVertices(std::move(vertices));
  mesh->SetTriangles(std::move(triangles));
  return mesh;
}

// A map scene that only stands as the current one: the occlusion camera
// works on a map.
class CurrentMapScene : public MapScene {
 protected:
  void OnCreate() override {}
  void OnEnable() override {}
  void OnFrame() override {}
  void OnMapDestroy() override {}
};

// The scene: a camera rig looking over the ground, 1,000 boxes with IOClod.
struct OcclusionScene {
  Runtime runtime{ManualClock{}};
  IOCcam* cam = nullptr;
  OcclusionScene() {
    Qz::ProjectLayers::Install();
    RegisterRenderTypes();
    RegisterPhysicsTypes();
    Screen::SetSize(1280, 720);
    IOCcam::EnableIOC = true;
    MapSceneManager::Sington().nowMapScene =
        Ref<MapScene>(SceneObject::Create("MapScene")->AddComponent<CurrentMapScene>());
    auto* ground = SceneObject::Create("ground");
    ground->SetLayer(Qz::ProjectLayers::Ground);
    ground->AddComponent<MeshCollider>()->SetSharedMesh(GroundMesh(100, 200));
    auto* rig = SceneObject::Create("CameraRig");
    auto* camera = SceneObject::Create("MainCamera", rig)->AddComponent<Camera>();
    camera->gameObject()->SetPosition({0, 6, -5});
    camera->gameObject()->SetRotation(Quaternion::Euler(10, 0, 0));
    cam = SceneObject::Create("IOC", rig)->AddComponent<IOCcam>();
    runtime.Step(kFrame);
    auto box = std::make_shared<Mesh>();
    std::vector<Vector3> v;
    for (int i = 0; i < 8; ++i) v.push_back({(i & 1) ? 1.0f : -1.0f, (i & 2) ? 2.0f : 0.0f, (i & 4) ? 1.0f : -1.0f});
    box->SetVertices(v);
    std::mt19937 random(3);
    std::uniform_real_distribution<float> across(-95, 95), along(5, 195);
    for (int i = 0; i < 1000; ++i) {
      auto* object = SceneObject::Create("house");
      object->SetLayer(Qz::ProjectLayers::Building);
      object->SetPosition({across(random), 0, along(random)});
      object->AddComponent<BoxCollider>()->SetSize({2, 4, 2});
      object->AddComponent<MeshFilter>()->SetSharedMesh(box);
      object->AddComponent<MeshRenderer>();
      object->AddComponent<IOClod>();
    }
    // Settle: a few passes over the screen samples.
    runtime.StepFrames(600, kFrame);
  }
};

void OcclusionBatch(benchmark::State& state) {
  OcclusionScene scene;
  scene.cam->CastBatch();
  const size_t before = bench::AllocationCount();
  for (auto _ : state) scene.cam->CastBatch();
  if (bench::AllocationCount() != before) state.SkipWithError("a batch allocated");
  state.counters["objects"] = static_cast<double>(scene.cam->m_IOCLods.size());
  state.counters["rays"] = static_cast<double>(scene.cam->m_SampleCount);
}
BENCHMARK(OcclusionBatch)->Unit(benchmark::kMicrosecond);

void OcclusionFrame(benchmark::State& state) {
  OcclusionScene scene;
  const size_t before = bench::AllocationCount();
  for (auto _ : state) scene.runtime.Step(kFrame);
  const size_t allocations = bench::AllocationCount() - before;
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
  int hidden = 0;
  for (const auto& [object, lod] : scene.cam->m_IOCLods) hidden += lod && lod->hidden ? 1 : 0;
  state.counters["hidden"] = hidden;
}
BENCHMARK(OcclusionFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
