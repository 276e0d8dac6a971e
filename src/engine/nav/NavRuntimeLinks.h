#pragma once
// engine::NavRuntimeLinks: off-mesh links added and removed while a map
// runs (its transfer gates), one- or two-way, each with an owner name.
//
// Detour bakes off-mesh links into their tiles, and a loaded mesh keeps no
// build input to rebuild a tile from; so these links are not baked. They
// form a small portal graph spliced into NavMesh::CalculatePath: a path may
// go from its start to a link's start on the mesh, jump the link, and go on
// from the link's end to its goal (at most one run-time link per path). The
// spliced path is taken when it is complete and shorter than the mesh's own
// path, or when the mesh's own path is not complete. Its corner at the
// link's start carries the link's id (NavPath::linkAt), so an agent crosses
// it as a baked link and reports traversingOffMeshLink, with
// currentLink().name = the owner. NavMesh::LinkById finds these links too.
//
// Changes are work items: Add and Remove queue them, and they are applied
// between frames (at the start of the next frame, while a runtime exists)
// or by Apply(). A link is usable from then on; `applied` runs when it is.
// Links hold for whichever mesh is active; the map that adds them removes
// them (Reset drops all).
//
// Threads: main thread only.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/nav/NavMesh.h"

namespace engine {

class NavRuntimeLinks {
 public:
  static constexpr uint32_t kFirstId = 0x40000000u;

  // Queues a new link and answers its id (known at once, usable once applied).
  static uint32_t Add(Vector3 start, Vector3 end, bool bothWays, std::string owner,
                      std::function<void(uint32_t)> applied = {});
  static void Remove(uint32_t id);
  // Runs the queued work items now.
  static void Apply();
  // The applied links.
  static const std::vector<NavLinkInfo>& links();
  static const NavLinkInfo* Find(uint32_t id);
  static bool IsRuntimeId(uint32_t id) { return id >= kFirstId; }
  static void Reset();

  // For NavMesh::CalculatePath: splices a path through one link into `path`
  // when that is better than what `path` holds (see above).
  static void Splice(const NavMesh& mesh, Vector3 from, Vector3 to, int areaMask, NavPath* path);
};

// engine::NavBlockers: boxes in which the active mesh's polygons are not
// walkable while they hold (a shown light wall). Block clears the flags of
// every polygon whose bounds overlap the box, at once; Unblock gives them
// back. A mesh's own flag changes (closed areas and links) keep the boxes.
// A box belongs to the mesh that was active when it was made; once another
// mesh is active it has no effect.
class NavBlockers {
 public:
  static uint32_t Block(Vector3 center, Vector3 halfExtents);
  static void Unblock(uint32_t handle);
  static bool IsBlocked(dtPolyRef ref, const NavMesh& mesh);
  // The boxes that hold, on any mesh.
  static size_t blockCount();
  static void Reset();
};

}  // namespace engine
