// 1,000 path queries on the sample map's baked navigation mesh, through
// NavMesh::CalculatePath and, beside it, through Detour called directly
// with the same steps (nearest polygons, the polygon path, the straight
// path) on the same mesh and the same queries. "Ratio" runs both in each
// iteration and reports engine time / Detour time (the target is 1.2 or
// less); the engine's steady state must not allocate.

#include <DetourNavMeshQuery.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/TextAsset.h"
#include "engine/nav/NavMesh.h"
#include "support/AllocationCounter.h"

namespace {

using namespace engine;

constexpr int kQueries = 1000;

struct Query {
  Vector3 from, to;
};

struct Fixture {
  std::shared_ptr<NavMesh> nav;
  std::vector<Query> queries;

  Fixture() {
#ifdef MIRVALE_PACKAGE_DIR
    auto bundle = AssetBundle::LoadFromFile(std::string(MIRVALE_PACKAGE_DIR) + "/map/sample_navmesh");
    if (!bundle) return;
    auto text = bundle->LoadAsset<TextAsset>("sample");
    if (!text) return;
    nav = NavMesh::Load(text->bytes(), "map/sample_navmesh");
    bundle->Unload(false);
#endif
    if (!nav) return;
    // Ends on the mesh, spread over the whole map (the floor, the road and
    // the island), in a fixed order.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(-10, 20), z(-10, 10);
    std::vector<Vector3> points;
    while (points.size() < 2 * kQueries) {
      NavHit hit;
      if (nav->SamplePosition({x(random), 0, z(random)}, 0.5f, NavMesh::kAllAreas, &hit))
        points.push_back(hit.position);
    }
    for (int i = 0; i < kQueries; ++i) queries.push_back({points[2 * i], points[2 * i + 1]});
  }
};

const Fixture& Sample() {
  static const Fixture fixture;
  return fixture;
}

// The engine: one NavPath reused, as an agent reuses its own.
size_t EngineBatch(const Fixture& f, NavPath& path) {
  size_t corners = 0;
  for (const Query& q : f.queries) {
    f.nav->CalculatePath(q.from, q.to, NavMesh::kAllAreas, &path);
    corners += path.corners.size();
  }
  return corners;
}

// Detour directly: the same steps, with buffers of the same sizes.
struct DetourFloor {
  std::vector<dtPolyRef> polys = std::vector<dtPolyRef>(1024);
  std::vector<float> straight = std::vector<float>(1024 * 3);
  std::vector<unsigned char> flags = std::vector<unsigned char>(1024);
  std::vector<dtPolyRef> refs = std::vector<dtPolyRef>(1024);
  dtQueryFilter filter = NavMesh::FilterFor(NavMesh::kAllAreas);

  size_t Batch(const Fixture& f) {
    const dtNavMeshQuery& query = f.nav->detourQuery();
    const float extents[3] = {NavMesh::kSearchRadius, NavMesh::kSearchHeight, NavMesh::kSearchRadius};
    size_t corners = 0;
    for (const Query& q : f.queries) {
      const float a[3] = {q.from.x, q.from.y, q.from.z}, b[3] = {q.to.x, q.to.y, q.to.z};
      float start[3], end[3];
      dtPolyRef startRef = 0, endRef = 0;
      query.findNearestPoly(a, extents, &filter, &startRef, start);
      query.findNearestPoly(b, extents, &filter, &endRef, end);
      if (!startRef || !endRef) continue;
      int count = 0;
      const dtStatus status = query.findPath(startRef, endRef, start, end, &filter, polys.data(), &count, 1024);
      if (count == 0) continue;
      if (dtStatusDetail(status, DT_PARTIAL_RESULT) || polys[count - 1] != endRef) {
        float closest[3];
        query.closestPointOnPoly(polys[count - 1], end, closest, nullptr);
        end[0] = closest[0], end[1] = closest[1], end[2] = closest[2];
      }
      int n = 0;
      query.findStraightPath(start, end, polys.data(), count, straight.data(), flags.data(), refs.data(), &n, 1024,
                             0);
      corners += static_cast<size_t>(n);
    }
    return corners;
  }
};

bool Ready(benchmark::State& state) {
  if (Sample().nav && Sample().queries.size() == kQueries) return true;
  state.SkipWithError("the sample navigation mesh is missing (build sample_package)");
  return false;
}

void BM_EnginePaths(benchmark::State& state) {
  if (!Ready(state)) return;
  NavPath path;
  EngineBatch(Sample(), path);
  const size_t before = bench::AllocationCount();
  for (auto _ : state) benchmark::DoNotOptimize(EngineBatch(Sample(), path));
  if (bench::AllocationCount() != before) state.SkipWithError("steady-state path queries allocated");
  state.SetItemsProcessed(state.iterations() * kQueries);
}
BENCHMARK(BM_EnginePaths)->Unit(benchmark::kMicrosecond);

void BM_DetourPaths(benchmark::State& state) {
  if (!Ready(state)) return;
  DetourFloor floor;
  for (auto _ : state) benchmark::DoNotOptimize(floor.Batch(Sample()));
  state.SetItemsProcessed(state.iterations() * kQueries);
}
BENCHMARK(BM_DetourPaths)->Unit(benchmark::kMicrosecond);

// Both in every iteration, alternating which goes first; the counter
// "ratio" is engine time over Detour time, "corners" checks that both found
// the same paths.
void BM_EngineOverDetourRatio(benchmark::State& state) {
  if (!Ready(state)) return;
  using Clock = std::chrono::steady_clock;
  NavPath path;
  DetourFloor floor;
  double engineSeconds = 0, detourSeconds = 0;
  size_t engineCorners = 0, detourCorners = 0;
  bool engineFirst = true;
  for (auto _ : state) {
    for (int pass = 0; pass < 2; ++pass) {
      const bool engine = (pass == 0) == engineFirst;
      const auto t0 = Clock::now();
      if (engine)
        engineCorners = EngineBatch(Sample(), path);
      else
        detourCorners = floor.Batch(Sample());
      const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
      (engine ? engineSeconds : detourSeconds) += seconds;
    }
    engineFirst = !engineFirst;
  }
  if (engineCorners != detourCorners) state.SkipWithError("the engine and Detour found different paths");
  state.counters["ratio"] = detourSeconds > 0 ? engineSeconds / detourSeconds : 0;
  state.counters["engine_us"] = engineSeconds * 1e6 / static_cast<double>(state.iterations());
  state.counters["detour_us"] = detourSeconds * 1e6 / static_cast<double>(state.iterations());
}
BENCHMARK(BM_EngineOverDetourRatio)->Unit(benchmark::kMicrosecond);

}  // namespace
