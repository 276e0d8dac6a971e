#pragma once
// engine::NavMesh: navigation mesh data loaded into a Detour mesh and query,
// with the path requests the game makes and the gates that open and close
// links and areas at run time.
//
// Ownership and order. A map scene loads its mesh from its navigation
// bundle and makes it the active one (SetActive); agents and the scene
// tools query NavMesh::active(). A mesh is shared (std::shared_ptr): a new
// active mesh replaces the old one for every agent at their next path
// search. Queries are synchronous and run where they are called (agents
// search in their Update).
//
// Tags and masks. Polygons and links carry the game's area tags (0..15);
// a mask has bit n for tag n (-1: every tag). Closing an area or a link
// (the gates) takes its polygons out of every query until it opens again:
// paths route around it, or end short of it with the status Partial.
//
// Sliced searches. The agents' path searches share a budget of
// kSearchIterationsPerFrame Detour search iterations per frame
// (Time::frameCount): RequestPath queues a search, PollPath spends what is
// left of this frame's budget on the queue in order and hands over a result
// once it is ready, so a long search goes on over later frames instead of
// stalling one. They run on a query of their own, so the synchronous queries
// may be called between the slices.
//
// Untrusted data. Load refuses data that fails NavMeshData's checks or that
// Detour will not take, with one error line naming the source; nothing is
// read past the data.
//
// Threads: main thread only.

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cstdint>
#include <list>
#include <memory>
#include <unordered_map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/nav/NavMeshData.h"

namespace engine {

enum class NavPathStatus {
  Complete = 0,  // reaches the requested end
  Partial = 1,   // ends at the reachable point nearest the requested end
  Invalid = 2,   // no path: the start or the end is not near the mesh
};

struct NavPath {
  NavPathStatus status = NavPathStatus::Invalid;
  std::vector<Vector3> corners;
  // Per corner: the link that starts there (its id), 0 for none. The next
  // corner is the link's other end.
  std::vector<uint32_t> linkAt;

  float Length() const;
};

struct NavHit {
  Vector3 position;
  Vector3 normal;  // raycast: the normal of the edge hit (horizontal)
  float distance = 0;
  int tag = -1;
};

struct NavLinkInfo {
  uint32_t id = 0;
  std::string name;
  Vector3 start;
  Vector3 end;
  int tag = 0;
  bool bothWays = true;
};

class NavMesh {
 public:
  static constexpr int kAllAreas = -1;
  // How far up and down, and sideways, a point may lie from the mesh and
  // still count as on it (path ends, agents' positions).
  static constexpr float kSearchHeight = 2.0f;
  static constexpr float kSearchRadius = 1.0f;
  // Detour looks for polygons near a point by visiting every tile cell its
  // box touches, so the tile size bounds the work of every query: a box that
  // touches more cells than this finds nothing, and a mesh whose tiles are
  // so small that the ordinary search box would is refused at load.
  static constexpr double kMaxQueryCells = 4096;

  // The mesh, or nullptr after an error line naming `source`.
  static std::shared_ptr<NavMesh> Load(std::span<const uint8_t> bytes, std::string_view source);
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  // The mesh agents and tools use; null while no map has one.
  static const std::shared_ptr<NavMesh>& active();
  static void SetActive(std::shared_ptr<NavMesh> mesh);

  // --- Path requests ---
  // The corner path from `from` to `to` over tags in `areaMask`. Complete or
  // Partial fill `path` and answer true; Invalid answers false.
  bool CalculatePath(Vector3 from, Vector3 to, int areaMask, NavPath* path) const;
  // The point of the mesh nearest `point` within `maxDistance` (a sphere).
  bool SamplePosition(Vector3 point, float maxDistance, int areaMask, NavHit* hit) const;
  // Walks the mesh surface from `from` toward `to`: true when an edge blocks
  // the way (hit at the edge), false when `to` is reached (hit at `to`). A
  // walk that crosses implausibly many polygons (links in a cycle) counts
  // as blocked where it began.
  bool Raycast(Vector3 from, Vector3 to, int areaMask, NavHit* hit) const;

  // --- Sliced searches (agents) ---
  static constexpr int kSearchIterationsPerFrame = 250;
  using SearchId = uint64_t;
  SearchId RequestPath(Vector3 from, Vector3 to, int areaMask);
  // True once the search has ended: `path` holds it (status Invalid when
  // there is none) and the id is forgotten. False while it waits or runs.
  bool PollPath(SearchId id, NavPath* path);
  void CancelPath(SearchId id);
  size_t pendingSearches() const { return searches_.size(); }

  // --- Links and gates ---
  const std::vector<NavLinkInfo>& links() const { return links_; }
  // The link baked from the object at `name` (its scene path), or null.
  const NavLinkInfo* FindLink(std::string_view name) const;
  const NavLinkInfo* LinkById(uint32_t id) const;
  bool SetLinkOpen(uint32_t id, bool open);
  bool IsLinkOpen(uint32_t id) const;
  void SetAreaOpen(int tag, bool open);
  bool IsAreaOpen(int tag) const;

  // The Detour objects, for tools and benchmarks that call Detour directly.
  const dtNavMesh& detourMesh() const { return *mesh_; }
  const dtNavMeshQuery& detourQuery() const { return *query_; }
  // The Detour filter a tag mask stands for (closed gates included).
  static dtQueryFilter FilterFor(int areaMask);
  // The same with the area costs path searches weigh polygons by.
  static dtQueryFilter CostedFilterFor(int areaMask);

 private:
  NavMesh() = default;
  struct Search {
    SearchId id = 0;
    Vector3 from, to;
    int areaMask = 0;
    dtQueryFilter filter;  // the running search keeps a pointer to it
    bool started = false;
    dtPolyRef endRef = 0;
    float start[3] = {}, end[3] = {};
  };
  dtPolyRef Nearest(Vector3 point, const float* extents, const dtQueryFilter& filter, float* nearest) const;
  // The tile cells a query box around `p` touches.
  double QueryCells(const float* p, const float* extents) const;
  // Corners over the first `count` polygons of polys_ (the search's result
  // toward `endRef`); false when they cannot be made.
  bool Straighten(float* start, float* end, dtPolyRef endRef, int count, bool partial, NavPath* path) const;
  void AdvanceSearches();
  void ApplyFlags();

  dtNavMesh* mesh_ = nullptr;
  dtNavMeshQuery* query_ = nullptr;
  dtNavMeshQuery* searchQuery_ = nullptr;
  std::list<Search> searches_;  // a list: a cancel leaves the running search in place
  std::unordered_map<SearchId, NavPath> finished_;
  SearchId nextSearch_ = 1;
  int budget_ = 0;
  int64_t budgetFrame_ = -1;
  std::vector<NavLinkInfo> links_;
  std::vector<uint32_t> closedLinks_;
  uint32_t closedAreas_ = 0;
  mutable bool wideQueryLogged_ = false;
  // Scratch for searches (queries are main-thread only).
  mutable std::vector<dtPolyRef> polys_;
  mutable std::vector<float> straight_;
  mutable std::vector<unsigned char> straightFlags_;
  mutable std::vector<dtPolyRef> straightRefs_;
};

}  // namespace engine
