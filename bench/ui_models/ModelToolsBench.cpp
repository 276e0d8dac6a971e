// The role combination and the ground query the map scene makes for every
// placement: six parts of 3,000 vertices on a 60-bone skeleton (goal: under
// 1 ms), and the highest hit of a downward ray on a 10,000-triangle ground
// mesh (goal: under 10 us).

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Mesh.h"
#include "engine/render/Ray.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "qz/Tools.h"

namespace {

using engine::SceneObject;

// state.range(0) 1: a role dressed again (its previous combined mesh lends
// its memory); 0: every combination makes a mesh of fresh memory, as the
// first dressing of a role does.
void BM_CombineSixParts(benchmark::State& state) {
  engine::Runtime runtime{engine::ManualClock{}};
  SceneObject* skeleton = SceneObject::Create("man");
  std::vector<SceneObject*> bones;
  SceneObject* parent = skeleton;
  for (int b = 0; b < 60; ++b) {
    // A spine of 20 and two arms of 20, named as a rig names them.
    if (b == 20 || b == 40) parent = bones[10];
    parent = SceneObject::Create("Bone" + std::to_string(b), parent);
    bones.push_back(parent);
  }
  std::vector<engine::Ref<engine::SkinnedMeshRenderer>> parts;
  for (int p = 0; p < 6; ++p) {
    SceneObject* part = SceneObject::Create("part" + std::to_string(p));
    std::vector<engine::Ref<SceneObject>> partBones;
    for (int b = 0; b < 10; ++b) partBones.emplace_back(SceneObject::Create("Bone" + std::to_string(p * 10 + b), part));
    auto mesh = std::make_shared<engine::Mesh>();
    std::vector<engine::Vector3> vertices(3000);
    std::vector<int32_t> triangles;
    std::vector<engine::BoneWeight> weights(3000);
    for (int v = 0; v < 3000; ++v) {
      vertices[v] = {static_cast<float>(v % 50), static_cast<float>(v / 50), static_cast<float>(p)};
      weights[v].weight0 = 1;
      weights[v].boneIndex0 = v % 10;
    }
    for (int t = 0; t + 2 < 3000; t += 3) triangles.insert(triangles.end(), {t, t + 1, t + 2});
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(triangles));
    mesh->SetBoneWeights(std::move(weights));
    mesh->SetBindposes(std::vector<engine::Matrix4x4>(10, engine::Matrix4x4::identity()));
    auto* renderer = part->AddComponent<engine::SkinnedMeshRenderer>();
    renderer->SetSharedMesh(mesh);
    renderer->SetBones(std::move(partBones));
    parts.emplace_back(renderer);
  }
  const bool redress = state.range(0) == 1;
  std::shared_ptr<engine::Mesh> held;
  for (auto _ : state) {
    Qz::Tools::CombineObject(skeleton, parts);
    auto* combined = skeleton->GetComponent<engine::SkinnedMeshRenderer>();
    benchmark::DoNotOptimize(combined);
    state.PauseTiming();
    // Someone else holding the mesh keeps it from being reused.
    held = redress ? nullptr : combined->sharedMesh();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_CombineSixParts)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_RaycastMaxYOnGroundMesh(benchmark::State& state) {
  engine::Runtime runtime{engine::ManualClock{}};
  // 71 x 71 cells, two triangles each: 10,082 triangles facing up.
  constexpr int kCells = 71;
  std::vector<engine::Vector3> vertices;
  std::vector<int32_t> triangles;
  for (int z = 0; z <= kCells; ++z)
    for (int x = 0; x <= kCells; ++x) vertices.push_back({static_cast<float>(x), 0.1f * ((x + z) % 3), static_cast<float>(z)});
  for (int z = 0; z < kCells; ++z) {
    for (int x = 0; x < kCells; ++x) {
      const int a = z * (kCells + 1) + x, b = a + 1, c = a + kCells + 1, d = c + 1;
      triangles.insert(triangles.end(), {a, c, b, b, c, d});
    }
  }
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->SetIndexFormat(engine::IndexFormat::UInt32);
  mesh->SetVertices(std::move(vertices));
  mesh->SetTriangles(std::move(triangles));
  SceneObject* ground = SceneObject::Create("ground");
  ground->AddComponent<engine::MeshCollider>()->SetSharedMesh(mesh);
  std::array<engine::RaycastHit, 8> hits{};
  float x = 0.5f;
  for (auto _ : state) {
    const engine::Ray down({x, 5, 35.5f}, {0, -1, 0});
    benchmark::DoNotOptimize(Qz::Tools::RaycastMaxY(down, hits, 120, engine::Physics::AllLayers));
    x = x > 70 ? 0.5f : x + 1;
  }
  state.counters["triangles"] = static_cast<double>(mesh->triangles().size() / 3);
}
BENCHMARK(BM_RaycastMaxYOnGroundMesh)->Unit(benchmark::kMicrosecond);

}  // namespace
