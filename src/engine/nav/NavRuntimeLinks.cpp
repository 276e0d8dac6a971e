/*
 * Changes navigation at run time without baking the mesh again, in two independent parts. Links
 * are queued when added or removed, take effect at the start of a frame, and are offered to
 * finished path queries as shortcuts. Blocking boxes clear the flags of the polygons they touch,
 * and those flags are derived again from tag and gates when a box goes. Both parts keep their
 * state in function-local statics shared by all callers.
 */
#include "engine/nav/NavRuntimeLinks.h"

#include <algorithm>
#include <utility>

#include "engine/core/Runtime.h"

namespace engine {

namespace {

struct State {
  std::vector<NavLinkInfo> links;
  std::vector<std::function<void()>> queue;
  uint32_t nextId = NavRuntimeLinks::kFirstId;
  Runtime* hookRuntime = nullptr;
  Runtime::HookId hookId{};
  // Set while Splice runs its own path queries, so that a nested call to Splice returns at once
  // instead of recursing.
  bool splicing = false;
  NavPath leg1, leg2;  // scratch (main thread only)
};

State& S() {
  static State state;
  return state;
}

// Registers once per runtime. Without a current runtime the queued items wait until a later Add or
// Remove finds one, or until Apply is called directly.
void EnsureHook() {
  State& s = S();
  Runtime* runtime = Runtime::Current();
  if (!runtime || s.hookRuntime == runtime) return;
  s.hookRuntime = runtime;
  s.hookId = runtime->AddFrameHook(FramePhase::BeginFrame, [] { NavRuntimeLinks::Apply(); });
}

}  // namespace

// The id is valid at once, but the link shows up in links() and Find only after the next Apply.
uint32_t NavRuntimeLinks::Add(Vector3 start, Vector3 end, bool bothWays, std::string owner,
                              std::function<void(uint32_t)> applied) {
  State& s = S();
  const uint32_t id = s.nextId++;
  s.queue.push_back([id, start, end, bothWays, owner = std::move(owner), applied = std::move(applied)] {
    NavLinkInfo link;
    link.id = id;
    link.name = owner;
    link.start = start;
    link.end = end;
    link.bothWays = bothWays;
    S().links.push_back(std::move(link));
    // Called after the link is stored, so the callback can already look it up by id.
    if (applied) applied(id);
  });
  EnsureHook();
  return id;
}

void NavRuntimeLinks::Remove(uint32_t id) {
  // Goes through the same queue as Add, so adding and removing a link within one frame happens in
  // that order. An unknown id removes nothing.
  S().queue.push_back([id] { std::erase_if(S().links, [id](const NavLinkInfo& l) { return l.id == id; }); });
  EnsureHook();
}

void NavRuntimeLinks::Apply() {
  State& s = S();
  // The queue is moved out before it runs, because a callback may call Add or Remove. Those items
  // land in the emptied queue and wait for the next Apply, instead of growing the vector being
  // walked.
  auto items = std::move(s.queue);
  s.queue.clear();
  for (auto& item : items) item();
}

const std::vector<NavLinkInfo>& NavRuntimeLinks::links() { return S().links; }

// The pointer leads into the vector, so it must not be kept across an Apply or Reset that changes
// the links.
const NavLinkInfo* NavRuntimeLinks::Find(uint32_t id) {
  for (const NavLinkInfo& link : S().links)
    if (link.id == id) return &link;
  return nullptr;
}

void NavRuntimeLinks::Reset() {
  State& s = S();
  // The hook is removed only while its runtime is still the current one; otherwise the pointer is
  // dropped unused. nextId keeps counting, so old ids are not handed out again.
  if (s.hookRuntime && Runtime::Current() == s.hookRuntime) s.hookRuntime->RemoveFrameHook(s.hookId);
  s.hookRuntime = nullptr;
  s.links.clear();
  s.queue.clear();
}

void NavRuntimeLinks::Splice(const NavMesh& mesh, Vector3 from, Vector3 to, int areaMask, NavPath* path) {
  State& s = S();
  if (s.splicing || s.links.empty()) return;
  s.splicing = true;
  const bool baseComplete = path->status == NavPathStatus::Complete;
  // Means something only when the base path is complete or a route has been found; the length test
  // below checks for that.
  float best = baseComplete ? path->Length() : 0;
  bool found = false;
  NavPath chosen;
  // Tries one direction of one link: walk to a, cross to b, walk on to the target. Legs of 5 and 6
  // with a crossing of 4 make 15 and replace a complete walk of 30. An incomplete base path gives
  // way to the first complete route, and on equal length the earlier one stays.
  auto tryLeg = [&](const NavLinkInfo& link, Vector3 a, Vector3 b) {
    if (!mesh.CalculatePath(from, a, areaMask, &s.leg1) || s.leg1.status != NavPathStatus::Complete) return;
    if (!mesh.CalculatePath(b, to, areaMask, &s.leg2) || s.leg2.status != NavPathStatus::Complete) return;
    const float length = s.leg1.Length() + Vector3::Distance(a, b) + s.leg2.Length();
    if ((baseComplete || found) && length >= best) return;
    best = length;
    found = true;
    chosen.status = NavPathStatus::Complete;
    chosen.corners = s.leg1.corners;
    chosen.linkAt = s.leg1.linkAt;
    // The last corner of the first leg is where the link begins, so it takes the link's id. The
    // two arrays stay parallel as the second leg is appended.
    chosen.linkAt.back() = link.id;
    chosen.corners.insert(chosen.corners.end(), s.leg2.corners.begin(), s.leg2.corners.end());
    chosen.linkAt.insert(chosen.linkAt.end(), s.leg2.linkAt.begin(), s.leg2.linkAt.end());
  };
  for (const NavLinkInfo& link : s.links) {
    tryLeg(link, link.start, link.end);
    if (link.bothWays) tryLeg(link, link.end, link.start);
  }
  s.splicing = false;
  // Without a better route the caller's path is left as it was.
  if (found) *path = std::move(chosen);
}

namespace {

struct Blocker {
  uint32_t handle;
  const NavMesh* mesh;
  std::vector<dtPolyRef> polys;
};

struct Blockers {
  std::vector<Blocker> list;
  // Starts at 1 because Block returns 0 when there is no active mesh.
  uint32_t next = 1;
};

Blockers& B() {
  static Blockers blockers;
  return blockers;
}

// Re-derives the flags of `ref` from its tag and the mesh's gates, then
// clears them when a box holds it.
void Refresh(const NavMesh& mesh, dtPolyRef ref) {
  auto& detour = const_cast<dtNavMesh&>(mesh.detourMesh());
  const dtMeshTile* tile = nullptr;
  const dtPoly* poly = nullptr;
  // A reference that no longer resolves in this mesh is skipped.
  if (dtStatusFailed(detour.getTileAndPolyByRef(ref, &tile, &poly))) return;
  const int tag = poly->getArea();
  // An open polygon of tag 3 gets flag 8. A closed one gets 0, which matches no include mask.
  const bool open = mesh.IsAreaOpen(tag) && !NavBlockers::IsBlocked(ref, mesh);
  detour.setPolyFlags(ref, static_cast<unsigned short>(open ? 1u << tag : 0u));
}

}  // namespace

uint32_t NavBlockers::Block(Vector3 center, Vector3 halfExtents) {
  const auto& mesh = NavMesh::active();
  if (!mesh) return 0;
  Blocker blocker{B().next++, mesh.get(), {}};
  const float c[3] = {center.x, center.y, center.z};
  const float e[3] = {halfExtents.x, halfExtents.y, halfExtents.z};
  dtQueryFilter all;
  all.setIncludeFlags(0xffff);
  all.setExcludeFlags(0);
  dtPolyRef polys[256];
  int count = 0;
  mesh->detourQuery().queryPolygons(c, e, &all, polys, &count, 256);
  // Polygons already closed by a box are found too: flags do not matter here.
  blocker.polys.assign(polys, polys + count);
  // Must come before the refresh, which asks IsBlocked and so has to find this box in the list.
  B().list.push_back(blocker);
  for (dtPolyRef ref : blocker.polys) Refresh(*mesh, ref);
  return blocker.handle;
}

void NavBlockers::Unblock(uint32_t handle) {
  auto& list = B().list;
  auto it = std::find_if(list.begin(), list.end(), [handle](const Blocker& b) { return b.handle == handle; });
  if (it == list.end()) return;
  // Taken out of the list before the refresh, or its own entry would keep the polygons closed. A
  // polygon that another listed box holds stays closed.
  Blocker gone = std::move(*it);
  list.erase(it);
  // The stored pointer is followed only if it equals the active mesh; after a mesh change it may
  // point to nothing.
  if (NavMesh::active().get() == gone.mesh)
    for (dtPolyRef ref : gone.polys) Refresh(*gone.mesh, ref);
}

// The mesh is compared too, since the same reference value can occur in different meshes.
bool NavBlockers::IsBlocked(dtPolyRef ref, const NavMesh& mesh) {
  for (const Blocker& b : B().list)
    if (b.mesh == &mesh && std::find(b.polys.begin(), b.polys.end(), ref) != b.polys.end()) return true;
  return false;
}

size_t NavBlockers::blockCount() { return B().list.size(); }

void NavBlockers::Reset() { B().list.clear(); }

}  // namespace engine
