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
// Untrusted data. Load refuses data that fails NavMeshData's checks or that
// Detour will not take, with one error line naming the source; nothing is
// read past the data.
//
// Threads: main thread only.

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cstdint>
#include <memory>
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

 private:
  NavMesh() = default;
  dtPolyRef Nearest(Vector3 point, const float* extents, const dtQueryFilter& filter, float* nearest) const;
  void ApplyFlags();

  dtNavMesh* mesh_ = nullptr;
  dtNavMeshQuery* query_ = nullptr;
  std::vector<NavLinkInfo> links_;
  std::vector<uint32_t> closedLinks_;
  uint32_t closedAreas_ = 0;
  // Scratch for searches (queries are main-thread only).
  mutable std::vector<dtPolyRef> polys_;
  mutable std::vector<float> straight_;
  mutable std::vector<unsigned char> straightFlags_;
  mutable std::vector<dtPolyRef> straightRefs_;
};

}  // namespace engine
