/*
 * Loads a navigation mesh into Detour and answers path, sampling, ray and link queries on it.
 * Queries snap their points to polygons with Nearest and filter them by polygon flags, which
 * ApplyFlags rewrites from tags, gates and blockers. CalculatePath searches in one go on query_,
 * while requested searches wait in a queue that PollPath advances on searchQuery_ within a frame
 * budget. Both routes build corners in Straighten, share its scratch arrays, and let
 * NavRuntimeLinks splice in its links. Area costs are process-wide and are copied into a filter
 * when a path is asked for.
 */
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavAreaCost.h"
#include "engine/nav/NavRuntimeLinks.h"

#include <DetourAlloc.h>
#include <DetourCommon.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

// Caps both the polygons and the corners of a path. A path cut off here does not end on the target
// polygon, so Straighten marks it Partial.
constexpr int kMaxPathPolys = 1024;
constexpr int kMaxNodes = 4096;

// The slot shares ownership, so a replaced mesh lives on for as long as someone else still holds
// it.
std::shared_ptr<NavMesh>& ActiveSlot() {
  static std::shared_ptr<NavMesh> active;
  return active;
}

Vector3 ToVector(const float* v) { return {v[0], v[1], v[2]}; }

// Detour flags have 16 bits, one per tag: a mask of -1 becomes 0xffff, and a mask of 8 admits tag
// 3 only.
unsigned short MaskFlags(int areaMask) { return static_cast<unsigned short>(static_cast<uint32_t>(areaMask) & 0xffff); }

}  // namespace

float NavPath::Length() const {
  float total = 0;
  for (size_t i = 1; i < corners.size(); ++i) total += Vector3::Distance(corners[i - 1], corners[i]);
  return total;
}

std::shared_ptr<NavMesh> NavMesh::Load(std::span<const uint8_t> bytes, std::string_view source) {
  auto refuse = [&](const std::string& why) {
    Log::Error("NavMesh: " + std::string(source) + " is refused: " + why);
    return std::shared_ptr<NavMesh>();
  };
  std::string why;
  auto data = NavMeshData::Parse(bytes, &why);
  if (!data) return refuse(why);

  // From here on a refusal drops this pointer, and the destructor frees whichever Detour objects
  // were made.
  std::shared_ptr<NavMesh> nav(new NavMesh());
  nav->mesh_ = dtAllocNavMesh();
  nav->query_ = dtAllocNavMeshQuery();
  nav->searchQuery_ = dtAllocNavMeshQuery();
  if (!nav->mesh_ || !nav->query_ || !nav->searchQuery_) return refuse("out of memory");
  dtNavMeshParams params{};
  std::memcpy(params.orig, data->params.origin, sizeof params.orig);
  params.tileWidth = data->params.tileWidth;
  params.tileHeight = data->params.tileHeight;
  params.maxTiles = data->params.maxTiles;
  params.maxPolys = data->params.maxPolys;
  if (dtStatusFailed(nav->mesh_->init(&params))) return refuse("Detour does not take its mesh parameters");
  for (size_t i = 0; i < data->tiles.size(); ++i) {
    const auto& tile = data->tiles[i];
    // DT_TILE_FREE_DATA hands the buffer to the mesh, which frees it with dtFree, so it has to
    // come from dtAlloc and cannot point into the parsed data.
    auto* copy = static_cast<unsigned char*>(dtAlloc(tile.size(), DT_ALLOC_PERM));
    if (!copy) return refuse("out of memory");
    std::memcpy(copy, tile.data(), tile.size());
    const dtStatus status = nav->mesh_->addTile(copy, static_cast<int>(tile.size()), DT_TILE_FREE_DATA, 0, nullptr);
    if (dtStatusFailed(status)) {
      // A tile that was refused still belongs to this function.
      dtFree(copy);
      return refuse("Detour does not take tile " + std::to_string(i));
    }
  }
  {
    const float origin[3] = {params.orig[0], params.orig[1], params.orig[2]};
    const float extents[3] = {kSearchRadius, kSearchHeight, kSearchRadius};
    // Detour visits each tile cell a query box touches, so tiny tiles would make the default
    // search box very slow. The number of cells hardly depends on the position, so testing the box
    // at the origin stands for later queries.
    if (nav->QueryCells(origin, extents) > kMaxQueryCells) {
      char size[64];
      std::snprintf(size, sizeof size, "%g x %g", params.tileWidth, params.tileHeight);
      return refuse(std::string("tiles of ") + size + " are too small to search");
    }
  }
  // Two query objects are needed because a sliced search keeps its state in its query between
  // frames, and an immediate search on the same object would overwrite it.
  if (dtStatusFailed(nav->query_->init(nav->mesh_, kMaxNodes)) ||
      dtStatusFailed(nav->searchQuery_->init(nav->mesh_, kMaxNodes)))
    return refuse("Detour cannot search the mesh");

  // The link table, with the ends as the tiles hold them.
  const dtNavMesh& mesh = *nav->mesh_;
  for (const NavLinkRecord& record : data->links) {
    NavLinkInfo info{record.id, record.name, {}, {}, record.tag, record.bothWays};
    bool found = false;
    for (int t = 0; t < mesh.getMaxTiles() && !found; ++t) {
      const dtMeshTile* tile = mesh.getTile(t);
      if (!tile || !tile->header) continue;
      for (int c = 0; c < tile->header->offMeshConCount; ++c) {
        const dtOffMeshConnection& con = tile->offMeshCons[c];
        if (con.userId != record.id) continue;
        info.start = ToVector(con.pos);
        info.end = ToVector(con.pos + 3);
        found = true;
        break;
      }
    }
    // A link that no tile contains is left out, so lookups by its name or id find nothing.
    if (found) nav->links_.push_back(std::move(info));
  }
  // Scratch space for the path functions, const ones included; a straight path takes three floats
  // per corner. Each path search overwrites it.
  nav->polys_.resize(kMaxPathPolys);
  nav->straight_.resize(kMaxPathPolys * 3);
  nav->straightFlags_.resize(kMaxPathPolys);
  nav->straightRefs_.resize(kMaxPathPolys);
  return nav;
}

NavMesh::~NavMesh() {
  // The queries point into the mesh, so they are freed before it.
  dtFreeNavMeshQuery(searchQuery_);
  dtFreeNavMeshQuery(query_);
  dtFreeNavMesh(mesh_);
}

const std::shared_ptr<NavMesh>& NavMesh::active() { return ActiveSlot(); }
void NavMesh::SetActive(std::shared_ptr<NavMesh> mesh) { ActiveSlot() = std::move(mesh); }

dtQueryFilter NavMesh::FilterFor(int areaMask) {
  dtQueryFilter filter;
  // A polygon passes when it shares at least one flag with the mask. A closed polygon has no
  // flags, so it passes no filter.
  filter.setIncludeFlags(MaskFlags(areaMask));
  filter.setExcludeFlags(0);
  return filter;
}

// Counts the tile cells under a query box, in double so that large values do not overflow. With
// tiles of 10, origin 0, a point at 11 and an extent of 2, an axis spans 9 to 13, which is cells 0
// and 1; two cells on both axes make 4.
double NavMesh::QueryCells(const float* p, const float* extents) const {
  const dtNavMeshParams& params = *mesh_->getParams();
  // The cell range as Detour computes it for the box's corners.
  const auto span = [&](int axis, float size) {
    const double lo = std::floor((static_cast<double>(p[axis]) - extents[axis] - params.orig[axis]) / size);
    const double hi = std::floor((static_cast<double>(p[axis]) + extents[axis] - params.orig[axis]) / size);
    return hi - lo + 1;
  };
  return span(0, params.tileWidth) * span(2, params.tileHeight);
}

// Returns 0 when nothing suitable lies in the box; `nearest` is only meaningful with a nonzero
// result.
dtPolyRef NavMesh::Nearest(Vector3 point, const float* extents, const dtQueryFilter& filter, float* nearest) const {
  const float p[3] = {point.x, point.y, point.z};
  // Far-off or non-numeric points would overflow Detour's distances.
  const float limit = NavMeshData::kMaxCoordinate;
  // The comparisons are negated so that NaN, for which every ordering test is false, is refused
  // too.
  for (int i = 0; i < 3; ++i)
    if (!(std::fabs(p[i]) <= limit) || !(extents[i] >= 0 && extents[i] <= limit)) return 0;
  if (QueryCells(p, extents) > kMaxQueryCells) {
    // Logged once per mesh, since a caller may repeat such a query each frame.
    if (!wideQueryLogged_) Log::Warning("NavMesh: a query box wider than " + std::to_string(int(kMaxQueryCells)) + " tile cells finds nothing");
    wideQueryLogged_ = true;
    return 0;
  }
  dtPolyRef ref = 0;
  if (dtStatusFailed(query_->findNearestPoly(p, extents, &filter, &ref, nearest))) return 0;
  return ref;
}

dtQueryFilter NavMesh::CostedFilterFor(int areaMask) {
  dtQueryFilter filter = FilterFor(areaMask);
  // The costs are copied, so a later SetAreaCost does not change a filter that already exists.
  for (int tag = 0; tag <= NavMeshData::kMaxTag; ++tag) filter.setAreaCost(tag, NavAreaCost::GetAreaCost(tag));
  return filter;
}

bool NavMesh::CalculatePath(Vector3 from, Vector3 to, int areaMask, NavPath* path) const {
  auto reset = [path] {
    path->corners.clear();
    path->linkAt.clear();
    path->status = NavPathStatus::Invalid;
  };
  auto onMesh = [&]() -> bool {
    reset();
    const dtQueryFilter filter = CostedFilterFor(areaMask);
    const float extents[3] = {kSearchRadius, kSearchHeight, kSearchRadius};
    float start[3], end[3];
    // start and end receive the snapped points on the mesh, and the path runs between those
    // instead of the points asked for.
    const dtPolyRef startRef = Nearest(from, extents, filter, start);
    const dtPolyRef endRef = Nearest(to, extents, filter, end);
    if (!startRef || !endRef) return false;
    int count = 0;
    // If the end cannot be reached, Detour still succeeds, with a path to the polygon nearest to
    // it and the partial flag set.
    const dtStatus found =
        query_->findPath(startRef, endRef, start, end, &filter, polys_.data(), &count, kMaxPathPolys);
    if (dtStatusFailed(found) || count == 0) return false;
    return Straighten(start, end, endRef, count, dtStatusDetail(found, DT_PARTIAL_RESULT), path);
  };
  const bool found = onMesh();
  // Splice runs even when the mesh alone has no path, because a run-time link may join two
  // separate parts. It needs a cleared path to start from, and the return value takes in what it
  // found.
  if (!found) reset();
  // The run-time links (gates) are spliced in where they make a better path.
  NavRuntimeLinks::Splice(*this, from, to, areaMask, path);
  return found || path->status != NavPathStatus::Invalid;
}

bool NavMesh::Straighten(float* start, float* end, dtPolyRef endRef, int count, bool partial, NavPath* path) const {
  // Either sign is enough: Detour's own flag, or a last polygon that is not the target's.
  partial = partial || polys_[count - 1] != endRef;
  if (partial) {
    // The path ends on the reachable polygon nearest the end: aim at its
    // point nearest the end.
    float closest[3];
    if (dtStatusFailed(query_->closestPointOnPoly(polys_[count - 1], end, closest, nullptr))) return false;
    dtVcopy(end, closest);
  }
  int corners = 0;
  // Detour pulls the polygon corridor tight, so corners appear where the path has to bend, besides
  // its two ends and the ends of links.
  const dtStatus straight =
      query_->findStraightPath(start, end, polys_.data(), count, straight_.data(), straightFlags_.data(),
                               straightRefs_.data(), &corners, kMaxPathPolys, 0);
  if (dtStatusFailed(straight) || corners == 0) return false;
  path->corners.reserve(static_cast<size_t>(corners));
  path->linkAt.reserve(static_cast<size_t>(corners));
  for (int i = 0; i < corners; ++i) {
    path->corners.push_back(ToVector(&straight_[3 * i]));
    uint32_t link = 0;
    // Detour sets this flag on the corner where a link begins, and the reference at that corner is
    // then the link's own polygon. linkAt runs parallel to corners, with 0 for an ordinary corner;
    // NavAgent relies on both having the same length.
    if (straightFlags_[i] & DT_STRAIGHTPATH_OFFMESH_CONNECTION) {
      if (const dtOffMeshConnection* con = mesh_->getOffMeshConnectionByRef(straightRefs_[i])) link = con->userId;
    }
    path->linkAt.push_back(link);
  }
  path->status = partial ? NavPathStatus::Partial : NavPathStatus::Complete;
  return true;
}

// Only queues the search; the work happens in PollPath, so an id that is never polled may wait
// until another caller's poll moves the queue.
NavMesh::SearchId NavMesh::RequestPath(Vector3 from, Vector3 to, int areaMask) {
  Search& search = searches_.emplace_back();
  search.id = nextSearch_++;
  search.from = from;
  search.to = to;
  search.areaMask = areaMask;
  // Detour keeps a pointer to the filter for the whole sliced search, so the filter lives in the
  // queue entry. It holds the area costs of the moment of the request.
  search.filter = CostedFilterFor(areaMask);
  return search.id;
}

// Each poll moves the whole queue forward, not just its own search. True means the search is over,
// even if its path is Invalid, and an answer is handed out once: a second poll with the same id
// returns false.
bool NavMesh::PollPath(SearchId id, NavPath* path) {
  AdvanceSearches();
  auto it = finished_.find(id);
  if (it == finished_.end()) return false;
  *path = std::move(it->second);
  finished_.erase(it);
  return true;
}

void NavMesh::CancelPath(SearchId id) {
  finished_.erase(id);
  for (auto it = searches_.begin(); it != searches_.end(); ++it) {
    if (it->id != id) continue;
    // A running search is simply dropped: the next one starts afresh.
    searches_.erase(it);
    return;
  }
}

void NavMesh::AdvanceSearches() {
  // The first poll of a frame refills the budget, and later polls in that frame share what is
  // left.
  if (const int64_t frame = Time::frameCount(); frame != budgetFrame_) {
    budgetFrame_ = frame;
    budget_ = kSearchIterationsPerFrame;
  }
  const float extents[3] = {kSearchRadius, kSearchHeight, kSearchRadius};
  // A search's end: the run-time links are spliced in as CalculatePath does.
  auto finish = [this](Search& search, NavPath& result) {
    NavRuntimeLinks::Splice(*this, search.from, search.to, search.areaMask, &result);
    // This destroys the entry that `search` refers to, so nothing may read it after finish.
    searches_.pop_front();
  };
  // Searches run strictly in order of request, one at a time, because searchQuery_ holds the state
  // of a single sliced search.
  while (!searches_.empty() && budget_ > 0) {
    Search& search = searches_.front();
    NavPath& result = finished_[search.id];
    result = {};
    if (!search.started) {
      const dtPolyRef startRef = Nearest(search.from, extents, search.filter, search.start);
      search.endRef = Nearest(search.to, extents, search.filter, search.end);
      if (!startRef || !search.endRef ||
          dtStatusFailed(searchQuery_->initSlicedFindPath(startRef, search.endRef, search.start, search.end,
                                                          &search.filter))) {
        // An end off the mesh finishes the search at once with an empty result, which Splice may
        // still fill.
        finish(search, result);
        continue;
      }
      search.started = true;
    }
    int done = 0;
    const dtStatus status = searchQuery_->updateSlicedFindPath(budget_, &done);
    // A slice that reports no iterations still costs one, so the loop cannot spin on a search that
    // makes no progress. With 100 left and 30 used, the next search gets 70.
    budget_ -= std::max(done, 1);
    if (dtStatusInProgress(status)) {
      // PollPath takes any entry in finished_ for an answer, so the placeholder of an unfinished
      // search has to go. The search stays at the front and resumes with the next budget.
      finished_.erase(search.id);
      break;
    }
    int count = 0;
    if (dtStatusSucceed(status)) {
      const dtStatus final = searchQuery_->finalizeSlicedFindPath(polys_.data(), &count, kMaxPathPolys);
      // If Straighten fails, whatever it has written is discarded, so a half-built path is never
      // delivered.
      if (dtStatusSucceed(final) && count > 0 &&
          !Straighten(search.start, search.end, search.endRef, count, dtStatusDetail(final, DT_PARTIAL_RESULT),
                      &result))
        result = {};
    }
    finish(search, result);
  }
}

bool NavMesh::SamplePosition(Vector3 point, float maxDistance, int areaMask, NavHit* hit) const {
  // Written this way, the test refuses NaN as well as negative distances.
  if (!(maxDistance >= 0)) return false;
  const dtQueryFilter filter = FilterFor(areaMask);
  const float extents[3] = {maxDistance, maxDistance, maxDistance};
  float nearest[3];
  const dtPolyRef ref = Nearest(point, extents, filter, nearest);
  if (!ref) return false;
  const Vector3 found = ToVector(nearest);
  const float distance = Vector3::Distance(found, point);
  // The search box reaches further at its corners than the distance allows: with a limit of 1, a
  // point off by 0.8 in both x and z is in the box but about 1.13 away, so it is refused.
  if (distance > maxDistance) return false;
  if (hit) {
    unsigned char area = 0;
    mesh_->getPolyArea(ref, &area);
    *hit = {found, Vector3::up(), distance, area};
  }
  return true;
}

// The walk along the surface is our own rather than Detour's raycast: the
// packaged Detour follows neighbour links without a bound, so a mesh whose
// links form a cycle (damaged data, or a poor bake) hangs it. This walk
// crosses at most kMaxRaySteps polygons and then counts as blocked.
bool NavMesh::Raycast(Vector3 from, Vector3 to, int areaMask, NavHit* hit) const {
  constexpr int kMaxRaySteps = 16384;
  const dtQueryFilter filter = FilterFor(areaMask);
  const float extents[3] = {kSearchRadius, kSearchHeight, kSearchRadius};
  float start[3];
  dtPolyRef current = Nearest(from, extents, filter, start);
  if (!current) {
    // Off the mesh: blocked where it stands.
    if (hit) *hit = {from, Vector3::zero(), 0, -1};
    return true;
  }
  // The walk works in the x-z plane from the snapped start. Here t is the fraction of the whole
  // segment covered, and 1 means the end was reached.
  const float dx = to.x - start[0], dz = to.z - start[2];
  bool blocked = false;
  float t = 1;
  Vector3 normal;
  for (int step = 0;; ++step) {
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    // A walk that runs out of steps or meets a bad reference reports the hit at its start, with t
    // 0.
    if (step >= kMaxRaySteps || dtStatusFailed(mesh_->getTileAndPolyByRef(current, &tile, &poly))) {
      blocked = true;
      t = 0;
      break;
    }
    // Clip the segment against the convex polygon (either winding): the
    // parameter where it leaves, and through which edge.
    const int n = poly->vertCount;
    // The average of the corners lies inside a convex polygon, so it tells which side of an edge
    // is the inner one.
    float cx = 0, cz = 0;
    for (int i = 0; i < n; ++i) {
      cx += tile->verts[poly->verts[i] * 3];
      cz += tile->verts[poly->verts[i] * 3 + 2];
    }
    cx /= static_cast<float>(n);
    cz /= static_cast<float>(n);
    float leave = FLT_MAX;
    int exitEdge = -1;
    float exitNx = 0, exitNz = 0;
    for (int i = 0; i < n; ++i) {
      const float* a = &tile->verts[poly->verts[i] * 3];
      const float* b = &tile->verts[poly->verts[(i + 1) % n] * 3];
      // The edge turned by a right angle. For a (0,0) and b (4,0) in x and z, with the centre at
      // (2,2), this gives (0,-4), which already points away from the centre and is kept.
      float nx = b[2] - a[2], nz = -(b[0] - a[0]);
      if (nx * (cx - a[0]) + nz * (cz - a[2]) > 0) nx = -nx, nz = -nz;  // point outward
      const float denom = nx * dx + nz * dz;
      if (denom <= 0) continue;  // not leaving through this edge
      // The fraction at which the segment meets the edge's line. For that edge, a start at z 1 and
      // dz -4, denom is 16 and the result is 4/16 = 0.25, where z is 0. It is measured from the
      // ray's start in each polygon, so values stay comparable with 1.
      const float at = -(nx * (start[0] - a[0]) + nz * (start[2] - a[2])) / denom;
      // Of the edges the ray is heading out through, the nearest one is where it leaves the convex
      // polygon.
      if (at < leave) {
        leave = at;
        exitEdge = i;
        exitNx = nx;
        exitNz = nz;
      }
    }
    // A segment with no horizontal length leaves through no edge, and also ends here unblocked.
    if (exitEdge < 0 || leave >= 1) break;  // the end lies in this polygon
    // The neighbour across the exit edge at the crossing point.
    const float* a = &tile->verts[poly->verts[exitEdge] * 3];
    const float* b = &tile->verts[poly->verts[(exitEdge + 1) % n] * 3];
    const float px = start[0] + dx * leave, pz = start[2] + dz * leave;
    const float ex = b[0] - a[0], ez = b[2] - a[2];
    const float edgeLength2 = ex * ex + ez * ez;
    // Position of the crossing along the exit edge, 0 at a and 1 at b.
    const float along = edgeLength2 > 0 ? ((px - a[0]) * ex + (pz - a[2]) * ez) / edgeLength2 : 0;
    dtPolyRef next = 0;
    for (unsigned int k = poly->firstLink; k != DT_NULL_LINK; k = tile->links[k].next) {
      const dtLink& link = tile->links[k];
      if (link.edge != exitEdge) continue;
      // A link across a tile border may cover only part of the edge, given in 255ths. With bmin 0
      // and bmax 127 it covers up to about 0.498, so a crossing at 0.7 skips it. Links inside a
      // tile have side 0xff and cover the whole edge.
      if (link.side != 0xff && (link.bmin != 0 || link.bmax != 255)) {
        const float lo = link.bmin / 255.0f, hi = link.bmax / 255.0f;
        if (along < std::min(lo, hi) - 1e-3f || along > std::max(lo, hi) + 1e-3f) continue;
      }
      const dtMeshTile* nextTile = nullptr;
      const dtPoly* nextPoly = nullptr;
      if (dtStatusFailed(mesh_->getTileAndPolyByRef(link.ref, &nextTile, &nextPoly))) continue;
      // Off-mesh links are not surface, so a ray does not jump across them.
      if (nextPoly->getType() != DT_POLYTYPE_GROUND) continue;
      // The same flag test as Detour's filter, so a closed polygon stops the ray like a wall.
      if (!(nextPoly->flags & filter.getIncludeFlags()) || (nextPoly->flags & filter.getExcludeFlags())) continue;
      next = link.ref;
      break;
    }
    if (!next) {
      blocked = true;
      // Rounding can put a start that lies on an edge slightly outside it, which makes the
      // fraction negative.
      t = std::max(0.0f, leave);
      const float length = std::sqrt(exitNx * exitNx + exitNz * exitNz);
      // The outward edge normal is reversed, so the result points back to the side the ray came
      // from.
      if (length > 0) normal = {-exitNx / length, 0, -exitNz / length};
      break;
    }
    current = next;
  }

  // The height is first interpolated toward the target, then replaced by the surface height of the
  // last polygon if Detour can give one.
  float at[3] = {start[0] + dx * t, start[1] + (to.y - start[1]) * t, start[2] + dz * t};
  float height = at[1];
  if (dtStatusSucceed(query_->getPolyHeight(current, at, &height))) at[1] = height;
  if (hit) {
    unsigned char area = 0;
    mesh_->getPolyArea(current, &area);
    const Vector3 position = ToVector(at);
    // The reported distance is horizontal, measured from the snapped start, not from `from`.
    const Vector3 flat{position.x - start[0], 0, position.z - start[2]};
    *hit = {position, normal, flat.magnitude(), area};
  }
  return blocked;
}

// Searches the mesh's own links only, and the first match wins if names repeat; run-time links are
// not covered.
const NavLinkInfo* NavMesh::FindLink(std::string_view name) const {
  for (const NavLinkInfo& link : links_)
    if (link.name == name) return &link;
  return nullptr;
}

const NavLinkInfo* NavMesh::LinkById(uint32_t id) const {
  // Run-time links are recognised by their id alone, so the table below is not consulted for them.
  if (NavRuntimeLinks::IsRuntimeId(id)) return NavRuntimeLinks::Find(id);
  for (const NavLinkInfo& link : links_)
    if (link.id == id) return &link;
  return nullptr;
}

bool NavMesh::SetLinkOpen(uint32_t id, bool open) {
  if (!LinkById(id)) return false;
  // An id is listed at most once, so opening a link once undoes any number of closings.
  auto it = std::find(closedLinks_.begin(), closedLinks_.end(), id);
  if (open && it != closedLinks_.end()) closedLinks_.erase(it);
  if (!open && it == closedLinks_.end()) closedLinks_.push_back(id);
  ApplyFlags();
  return true;
}

bool NavMesh::IsLinkOpen(uint32_t id) const {
  // An unknown id counts as not open.
  return LinkById(id) && std::find(closedLinks_.begin(), closedLinks_.end(), id) == closedLinks_.end();
}

void NavMesh::SetAreaOpen(int tag, bool open) {
  if (tag < 0 || tag > NavMeshData::kMaxTag) return;
  // For tag 3 the bit is 8: closing sets it in closedAreas_, opening clears it, and the other tags
  // keep their state.
  const uint32_t bit = 1u << tag;
  closedAreas_ = open ? (closedAreas_ & ~bit) : (closedAreas_ | bit);
  ApplyFlags();
}

bool NavMesh::IsAreaOpen(int tag) const {
  return tag >= 0 && tag <= NavMeshData::kMaxTag && !(closedAreas_ & (1u << tag));
}

// Every polygon's flags follow from its tag and the gates: the tag's bit
// while open, nothing while closed.
void NavMesh::ApplyFlags() {
  const dtNavMesh& mesh = *mesh_;
  for (int t = 0; t < mesh.getMaxTiles(); ++t) {
    const dtMeshTile* tile = mesh.getTile(t);
    if (!tile || !tile->header) continue;
    const dtPolyRef base = mesh.getPolyRefBase(tile);
    for (int i = 0; i < tile->header->polyCount; ++i) {
      const dtPoly& poly = tile->polys[i];
      const int tag = poly.getArea();
      bool open = tag <= NavMeshData::kMaxTag && !(closedAreas_ & (1u << tag));
      if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION) {
        // Link polygons follow the ground polygons, from offMeshBase on. With a base of 10,
        // polygon 12 belongs to connection 2.
        const dtOffMeshConnection& con = tile->offMeshCons[i - tile->header->offMeshBase];
        open = open && std::find(closedLinks_.begin(), closedLinks_.end(), con.userId) == closedLinks_.end();
      }
      // A polygon's reference is its tile's base with the polygon index in the low bits.
      const dtPolyRef ref = base | static_cast<dtPolyRef>(i);
      open = open && !NavBlockers::IsBlocked(ref, *this);
      // An open polygon of tag 3 gets 8, and a closed one gets 0. The flags are computed anew each
      // time, so the order in which gates, areas and blockers changed does not matter.
      const auto flags = static_cast<unsigned short>(open && tag <= NavMeshData::kMaxTag ? 1u << tag : 0u);
      mesh_->setPolyFlags(ref, flags);
    }
  }
}

}  // namespace engine

namespace engine {

namespace {
// Indexed by tag, one entry for each tag from 0 to kMaxTag.
float areaCosts[NavMeshData::kMaxTag + 1] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
}  // namespace

void NavAreaCost::SetAreaCost(int tag, float cost) {
  // Zero, negative and NaN costs are ignored without a message, as are tags out of range, and the
  // old cost stays.
  if (tag < 0 || tag > NavMeshData::kMaxTag || !(cost > 0)) return;
  areaCosts[tag] = cost;
}

// A tag out of range has the neutral cost 1.
float NavAreaCost::GetAreaCost(int tag) { return tag >= 0 && tag <= NavMeshData::kMaxTag ? areaCosts[tag] : 1; }

int NavAreaCost::GetAreaFromName(std::string_view name) {
  // The position in this table is the tag, so the order matters. The comparison is exact, case
  // included.
  static constexpr std::string_view kNames[] = {"Walkable", "Not Walkable", "Jump", "Water"};
  for (int i = 0; i < 4; ++i)
    if (kNames[i] == name) return i;
  return -1;
}

void NavAreaCost::Reset() {
  for (float& c : areaCosts) c = 1;
}

}  // namespace engine
