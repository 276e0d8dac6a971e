// A path query through a run-time gate link: two walkable islands joined
// only by a link, the query from one to the other (NavMesh::CalculatePath
// splicing the link), and beside it its floor, the two plain queries to and
// from the link's ends that the splice runs. Goal: under 100 µs a query.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavRuntimeLinks.h"
#include "support/BenchProcess.h"

namespace {

using namespace engine;

struct Islands {
  std::shared_ptr<NavMesh> mesh;
  Islands() {
    NavBuildInput input;
    input.vertices = {{-60, 0, -20}, {-10, 0, -20}, {-10, 0, 20}, {-60, 0, 20},
                      {10, 0, -20},  {60, 0, -20},  {60, 0, 20},  {10, 0, 20}};
    input.triangles = {0, 2, 1, 0, 3, 2, 4, 6, 5, 4, 7, 6};
    input.triangleTags = {0, 0, 0, 0};
    std::string error;
    auto bytes = NavMeshBuilder::Build(input, &error);
    if (!bytes) return;
    mesh = NavMesh::Load(*bytes, "islands");
    NavMesh::SetActive(mesh);
    NavRuntimeLinks::Add({-12, 0, 0}, {12, 0, 0}, false, "gate");
    NavRuntimeLinks::Apply();
  }
};

Islands& TheIslands() {
  return bench::Shared<Islands>();
}

void BM_PathThroughARuntimeLink(benchmark::State& state) {
  Islands& islands = TheIslands();
  if (!islands.mesh) return state.SkipWithError("no mesh");
  NavPath path;
  for (auto _ : state) {
    islands.mesh->CalculatePath({-50, 0, 10}, {50, 0, -10}, NavMesh::kAllAreas, &path);
    benchmark::DoNotOptimize(path.corners.data());
  }
  if (path.status != NavPathStatus::Complete) state.SkipWithError("the link was not taken");
}
BENCHMARK(BM_PathThroughARuntimeLink)->Unit(benchmark::kMicrosecond);

void BM_TheTwoLegsAlone(benchmark::State& state) {
  Islands& islands = TheIslands();
  if (!islands.mesh) return state.SkipWithError("no mesh");
  NavPath a, b;
  for (auto _ : state) {
    islands.mesh->CalculatePath({-50, 0, 10}, {-12, 0, 0}, NavMesh::kAllAreas, &a);
    islands.mesh->CalculatePath({12, 0, 0}, {50, 0, -10}, NavMesh::kAllAreas, &b);
    benchmark::DoNotOptimize(b.corners.data());
  }
}
BENCHMARK(BM_TheTwoLegsAlone)->Unit(benchmark::kMicrosecond);

}  // namespace
