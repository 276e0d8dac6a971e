// The longest path across the sample map (the two mesh points farthest
// apart of a fixed sample) through NavMesh::CalculatePath and through
// Detour's own steps on the same mesh; "ratio" is engine over Detour. Then
// one frame of 50 agents walking back and forth across the map.

#include <DetourNavMeshQuery.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <random>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/RegisterNavTypes.h"

namespace {

using namespace engine;

// Shared input of the benchmarks below. A null nav or a short points list is how a failed load
// shows; nothing throws here, and Ready turns that state into a skip.
struct Sample {
  std::shared_ptr<NavMesh> nav;
  std::vector<Vector3> points;
  Vector3 from, to;

  Sample() {
#ifdef MIRVALE_PACKAGE_DIR
    auto bundle = AssetBundle::LoadFromFile(std::string(MIRVALE_PACKAGE_DIR) + "/map/sample_navmesh");
    if (!bundle) return;
    auto text = bundle->LoadAsset<TextAsset>("sample");
    if (!text) return;
    nav = NavMesh::Load(text->bytes(), "map/sample_navmesh");
    bundle->Unload(false);
#endif
    if (!nav) return;
    // The fixed seed repeats the same points from run to run with the same standard library, so
    // timings stay comparable.
    std::mt19937 random(11);
    std::uniform_real_distribution<float> x(-10, 20), z(-10, 10);
    // The cap on tries ends the loop when few draws land near the mesh, so fewer than 200 points
    // may come out.
    for (int tries = 0; points.size() < 200 && tries < 100000; ++tries) {
      NavHit hit;
      // Braces evaluate left to right, so x is drawn before z; plain call arguments would leave
      // that order open.
      if (nav->SamplePosition({x(random), 0, z(random)}, 0.5f, NavMesh::kAllAreas, &hit)) points.push_back(hit.position);
    }
    // The farthest pair that has a complete path.
    float best = -1;
    NavPath path;
    // Steps of 4 keep the search small: 200 points give 50 + 49 + ... + 1 = 1275 pairs instead of
    // 19900.
    for (size_t i = 0; i < points.size(); i += 4)
      for (size_t j = i + 1; j < points.size(); j += 4) {
        const float d = Vector3::Distance(points[i], points[j]);
        // The distance test comes first, so a path is searched only for a pair that would beat the
        // best one.
        if (d <= best || !nav->CalculatePath(points[i], points[j], NavMesh::kAllAreas, &path) ||
            path.status != NavPathStatus::Complete)
          continue;
        best = d, from = points[i], to = points[j];
      }
  }
};

// Built on the first call and kept. Ready makes that call before any timed loop, which keeps
// loading out of the measurements.
const Sample& Map() {
  static const Sample sample;
  return sample;
}

bool Ready(benchmark::State& state) {
  if (Map().nav && Map().points.size() >= 100) return true;
  state.SkipWithError("the sample navigation mesh is missing (build sample_package)");
  return false;
}

// Returns the number of corners. The size of polys caps both the polygons and the corners, so
// straight needs three floats for each element of polys.
size_t DetourPath(const Sample& s, std::vector<dtPolyRef>& polys, std::vector<float>& straight) {
  const dtNavMeshQuery& query = s.nav->detourQuery();
  const dtQueryFilter filter = NavMesh::FilterFor(NavMesh::kAllAreas);
  const float extents[3] = {NavMesh::kSearchRadius, NavMesh::kSearchHeight, NavMesh::kSearchRadius};
  const float a[3] = {s.from.x, s.from.y, s.from.z}, b[3] = {s.to.x, s.to.y, s.to.z};
  float start[3], end[3];
  // Zero is Detour's null reference; a search that finds no polygon leaves it, and the count then
  // ends at 0.
  dtPolyRef startRef = 0, endRef = 0;
  query.findNearestPoly(a, extents, &filter, &startRef, start);
  query.findNearestPoly(b, extents, &filter, &endRef, end);
  int count = 0;
  query.findPath(startRef, endRef, start, end, &filter, polys.data(), &count, static_cast<int>(polys.size()));
  int n = 0;
  query.findStraightPath(start, end, polys.data(), count, straight.data(), nullptr, nullptr, &n,
                         static_cast<int>(polys.size()), 0);
  return static_cast<size_t>(n);
}

void BM_CrossMapPath(benchmark::State& state) {
  if (!Ready(state)) return;
  NavPath path;
  for (auto _ : state) {
    Map().nav->CalculatePath(Map().from, Map().to, NavMesh::kAllAreas, &path);
    benchmark::DoNotOptimize(path.corners.size());
  }
  // The straight line between the ends, not the length walked along the corners.
  state.counters["length"] = Vector3::Distance(Map().from, Map().to);
}
BENCHMARK(BM_CrossMapPath)->Unit(benchmark::kMicrosecond);

void BM_CrossMapPathDetour(benchmark::State& state) {
  if (!Ready(state)) return;
  // Allocated once outside the loop, so the timing covers only the queries.
  std::vector<dtPolyRef> polys(1024);
  std::vector<float> straight(1024 * 3);
  for (auto _ : state) benchmark::DoNotOptimize(DetourPath(Map(), polys, straight));
}
BENCHMARK(BM_CrossMapPathDetour)->Unit(benchmark::kMicrosecond);

void BM_CrossMapPathRatio(benchmark::State& state) {
  if (!Ready(state)) return;
  using Clock = std::chrono::steady_clock;
  NavPath path;
  std::vector<dtPolyRef> polys(1024);
  std::vector<float> straight(1024 * 3);
  // Totals are divided, not averaged per iteration: engine times 2 and 4 against Detour times 1
  // and 4 give 6 / 5 = 1.2.
  double engineSeconds = 0, detourSeconds = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    Map().nav->CalculatePath(Map().from, Map().to, NavMesh::kAllAreas, &path);
    // One reading ends the engine's span and starts Detour's, so no time falls between them.
    auto t1 = Clock::now();
    benchmark::DoNotOptimize(DetourPath(Map(), polys, straight));
    auto t2 = Clock::now();
    engineSeconds += std::chrono::duration<double>(t1 - t0).count();
    detourSeconds += std::chrono::duration<double>(t2 - t1).count();
  }
  state.counters["ratio"] = detourSeconds > 0 ? engineSeconds / detourSeconds : 0;
}
BENCHMARK(BM_CrossMapPathRatio)->Unit(benchmark::kMicrosecond);

// 50 agents, each walking between two far mesh points and turning back on
// arrival; one iteration is one 1/30 s frame.
void BM_FiftyAgentsFrame(benchmark::State& state) {
  // Must come before the indexing below, where an empty points list would mean a modulo by zero.
  if (!Ready(state)) return;
  RegisterNavTypes();
  Runtime runtime{ManualClock{}};
  NavMesh::SetActive(Map().nav);
  const auto& points = Map().points;
  struct Walker {
    NavAgent* agent;
    Vector3 a, b;
  };
  std::vector<Walker> walkers;
  for (int i = 0; i < 50; ++i) {
    auto* object = SceneObject::Create("agent" + std::to_string(i));
    const Vector3 a = points[i % points.size()], b = points[(i * 7 + 50) % points.size()];
    object->SetPosition(a);
    auto* agent = object->AddComponent<NavAgent>();
    agent->SetMaxSpeed(8);
    agent->SetAcceleration(9999);
    agent->SetDestination(b);
    walkers.push_back({agent, a, b});
  }
  // One simulated second passes before timing starts, which keeps the agents' first frames out of
  // the result.
  runtime.StepFrames(30, 1.0 / 30);
  for (auto _ : state) {
    runtime.Step(1.0 / 30);
    // The arrival check and the new destination calls are not part of the measured frame.
    state.PauseTiming();
    for (auto& w : walkers)
      if (Vector3::Distance(w.agent->gameObject()->position(), w.agent->destination()) < 0.5f) {
        // Keeps b as the current goal: after the swap the old start becomes the target.
        std::swap(w.a, w.b);
        w.agent->SetDestination(w.b);
      }
    state.ResumeTiming();
  }
  // Clears the shared active mesh while the runtime still exists, so it does not stay set after
  // this benchmark.
  NavMesh::SetActive(nullptr);
}
BENCHMARK(BM_FiftyAgentsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
