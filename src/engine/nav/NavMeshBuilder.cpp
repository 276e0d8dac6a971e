/*
 * Turns world-space triangles and links into one serialized Detour tile. Meshes are first appended
 * to shared vertex, index and tag arrays; the bake then checks that input and runs the Recast
 * stages, where a stage works on what the one before it left, so their order is fixed. Area tags
 * travel through Recast shifted up by one and are shifted back before Detour sees them. Links
 * bypass Recast and join the tile as off-mesh connections. A failing stage ends the bake with a
 * reason, and the smart pointers release whatever was allocated so far.
 */
#include "engine/nav/NavMeshBuilder.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <memory>

#include "engine/nav/NavMeshData.h"

namespace engine {

void NavBuildInput::AddMesh(const std::vector<Vector3>& meshVertices, const std::vector<int32_t>& meshTriangles,
                            const Matrix4x4& toWorld, int tag) {
  // Taken before the vertices are appended, since mesh indices count from the mesh's own first
  // vertex. With 4 vertices already held, mesh index 2 is stored as 6.
  const int32_t first = static_cast<int32_t>(vertices.size());
  for (Vector3 v : meshVertices) vertices.push_back(toWorld.MultiplyPoint3x4(v));
  // A mirroring transform turns faces inside out; keep them facing the way
  // they face in the world.
  const float (&m)[4][4] = toWorld.m;
  // Determinant of the rotation and scale part; it is negative when an odd number of axes is
  // mirrored. A scale of (-1, 1, 1) gives -1, and triangle 0, 1, 2 is stored as 0, 2, 1. Recast's
  // slope test reads the sign of the normal, so a floor left inside out would not count as
  // walkable.
  const float det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                    m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                    m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
  // Drops a trailing incomplete triangle: 8 indices give 6, so two triangles and two tags are
  // added and the arrays stay in step.
  const size_t whole = meshTriangles.size() / 3 * 3;
  for (size_t i = 0; i < whole; i += 3) {
    triangles.push_back(first + meshTriangles[i]);
    triangles.push_back(first + meshTriangles[det < 0 ? i + 2 : i + 1]);
    triangles.push_back(first + meshTriangles[det < 0 ? i + 1 : i + 2]);
  }
  triangleTags.insert(triangleTags.end(), whole / 3, static_cast<uint8_t>(tag));
}

namespace {

// One overload per Recast type, because an object has to go back through the free function that
// matches its allocator.
struct RecastDeleter {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RecastPtr = std::unique_ptr<T, RecastDeleter>;

// Lets a check report and return in one statement; a null `error` just drops the message.
std::optional<std::vector<uint8_t>> Fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return std::nullopt;
}

}  // namespace

std::optional<std::vector<uint8_t>> NavMeshBuilder::Build(const NavBuildInput& input, std::string* error) {
  const NavBuildSettings& s = input.settings;
  const int nv = static_cast<int>(input.vertices.size());
  const int nt = static_cast<int>(input.triangles.size() / 3);
  if (nt == 0) return Fail(error, "nothing to bake: no triangles");
  if (input.triangleTags.size() != static_cast<size_t>(nt)) return Fail(error, "one tag per triangle is needed");
  // Recast uses the indices as they are to address the vertex array, so a bad one has to be
  // stopped here.
  for (int32_t index : input.triangles)
    if (index < 0 || index >= nv) return Fail(error, "a triangle names a missing vertex");
  // The tag becomes a bit number in a 16-bit flag word further down: tag 15 gives 0x8000, and 16
  // would no longer fit.
  for (uint8_t tag : input.triangleTags)
    if (tag > NavMeshData::kMaxTag) return Fail(error, "area tag " + std::to_string(tag) + " is above 15");
  for (const NavBuildLink& link : input.links)
    if (link.tag < 0 || link.tag > NavMeshData::kMaxTag) return Fail(error, "link '" + link.name + "' has a bad tag");
  // Written as a negated comparison so that NaN is refused too; both sizes are divisors below.
  if (!(s.cellSize > 0) || !(s.cellHeight > 0)) return Fail(error, "cell sizes must be positive");

  std::vector<float> verts(static_cast<size_t>(nv) * 3);
  for (int i = 0; i < nv; ++i) {
    verts[3 * i] = input.vertices[i].x;
    verts[3 * i + 1] = input.vertices[i].y;
    verts[3 * i + 2] = input.vertices[i].z;
  }
  const int* tris = input.triangles.data();

  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentMaxSlope;
  // Height and radius round up and climb rounds down, so the voxel agent is no smaller and no
  // better a climber than the real one. With the defaults the height is 20 cells, the climb 5, and
  // the radius 0.3 / 0.2 = 1.5 becomes 2.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(s.edgeMaxLength / cfg.cs);
  cfg.maxSimplificationError = s.edgeMaxError;
  // The settings give the side of a square, Recast wants an area in cells: 4 becomes 16 and 10
  // becomes 100.
  cfg.minRegionArea = static_cast<int>(s.regionMinSize * s.regionMinSize);
  cfg.mergeRegionArea = static_cast<int>(s.regionMergeSize * s.regionMergeSize);
  cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
  // Zero switches interior height sampling off in Recast. The default of 6 cells at 0.2 samples
  // every 1.2 world units.
  cfg.detailSampleDist = s.detailSampleDistance < 0.9f ? 0 : cfg.cs * s.detailSampleDistance;
  cfg.detailSampleMaxError = cfg.ch * s.detailSampleMaxError;
  rcCalcBounds(verts.data(), nv, cfg.bmin, cfg.bmax);
  // Room above the highest surface for the agent to stand.
  cfg.bmax[1] += s.agentHeight;
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  // The product is taken in 64 bits because two int sizes can overflow. The limit is 2^26 cells,
  // so a grid of 8192 by 8192 just passes.
  if (cfg.width <= 0 || cfg.height <= 0 || int64_t(cfg.width) * cfg.height > (int64_t{1} << 26))
    return Fail(error, "the scene is too large for one tile at this cell size");

  rcContext ctx(false);
  RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return Fail(error, "cannot create the height field");

  // Walkable triangles carry their tag + 1 (Recast's area 0 means "not
  // walkable"); the higher area wins where spans merge.
  std::vector<unsigned char> areas(static_cast<size_t>(nt), RC_NULL_AREA);
  // Changes the entries of triangles within the slope limit and leaves the others at RC_NULL_AREA.
  // Those steep ones are still rasterized below, so they block. The loop then swaps Recast's
  // default area for the tag: tag 3 travels as 4.
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), nv, tris, nt, areas.data());
  for (int i = 0; i < nt; ++i)
    if (areas[i] != RC_NULL_AREA) areas[i] = static_cast<unsigned char>(input.triangleTags[i] + 1);
  if (!rcRasterizeTriangles(&ctx, verts.data(), nv, tris, areas.data(), nt, *solid, cfg.walkableClimb))
    return Fail(error, "cannot rasterize the triangles");

  // The order matters: the first filter makes low steps such as kerbs walkable again, which would
  // undo the ledge filter if it ran afterwards. The last one removes spans without enough headroom
  // for the agent.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  RecastPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
    return Fail(error, "cannot build the compact height field");
  // The compact field holds its own copy of the spans, so the larger structure can go before the
  // memory-hungry stages.
  solid.reset();
  // Pulls the walkable area in from walls and drops by the agent's radius, so that a path may
  // treat the agent as a point.
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return Fail(error, "cannot erode the walkable area");
  // The region builder grows its regions from this distance field, so it must exist first. The
  // border size of 0 below fits a single tile that has no neighbours.
  if (!rcBuildDistanceField(&ctx, *chf)) return Fail(error, "cannot build the distance field");
  if (!rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea))
    return Fail(error, "cannot build the regions");

  RecastPtr<rcContourSet> cset(rcAllocContourSet());
  if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset))
    return Fail(error, "cannot build the contours");
  RecastPtr<rcPolyMesh> pmesh(rcAllocPolyMesh());
  if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh))
    return Fail(error, "cannot build the polygon mesh");
  RecastPtr<rcPolyMeshDetail> dmesh(rcAllocPolyMeshDetail());
  if (!dmesh ||
      !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
    return Fail(error, "cannot build the detail mesh");
  // Happens, for example, when all triangles are too steep or erosion removes the whole surface.
  if (pmesh->npolys == 0) return Fail(error, "the bake found no walkable surface");
  // Detour stores vertex indices in 16 bits, and 0xffff is Recast's mark for an unused corner.
  if (pmesh->nverts >= 0xffff) return Fail(error, "too many vertices for one tile");

  // Recast area n + 1 back to tag n; the tag's flag bit lets queries filter
  // by tag masks.
  for (int i = 0; i < pmesh->npolys; ++i) {
    // Area 4 gives tag 3 and flag 8. The max keeps an area of 0 from turning into a negative shift
    // count.
    const int tag = std::max(0, pmesh->areas[i] - 1);
    pmesh->areas[i] = static_cast<unsigned char>(tag);
    pmesh->flags[i] = static_cast<unsigned short>(1u << tag);
  }

  NavMeshData data;
  // Parallel arrays in the layout Detour expects: entry i of each belongs to link i, with six
  // floats per link in conVerts.
  std::vector<float> conVerts;
  std::vector<float> conRad;
  std::vector<unsigned short> conFlags;
  std::vector<unsigned char> conAreas, conDir;
  std::vector<unsigned int> conIds;
  for (size_t i = 0; i < input.links.size(); ++i) {
    const NavBuildLink& link = input.links[i];
    conVerts.insert(conVerts.end(), {link.start.x, link.start.y, link.start.z, link.end.x, link.end.y, link.end.z});
    conRad.push_back(s.agentRadius);
    conFlags.push_back(static_cast<unsigned short>(1u << link.tag));
    conAreas.push_back(static_cast<unsigned char>(link.tag));
    conDir.push_back(link.bothWays ? DT_OFFMESH_CON_BIDIR : 0);
    // The same id goes into the tile and into data.links, so a connection met in Detour can be
    // traced back to its name. The first link gets 1.
    conIds.push_back(static_cast<unsigned int>(i + 1));
    data.links.push_back({static_cast<uint32_t>(i + 1), static_cast<uint8_t>(link.tag), link.bothWays, link.name});
  }

  // Holds borrowed pointers; pmesh, dmesh and the connection arrays must stay alive and unchanged
  // until the tile has been created.
  dtNavMeshCreateParams params{};
  params.verts = pmesh->verts;
  params.vertCount = pmesh->nverts;
  params.polys = pmesh->polys;
  params.polyAreas = pmesh->areas;
  params.polyFlags = pmesh->flags;
  params.polyCount = pmesh->npolys;
  params.nvp = pmesh->nvp;
  params.detailMeshes = dmesh->meshes;
  params.detailVerts = dmesh->verts;
  params.detailVertsCount = dmesh->nverts;
  params.detailTris = dmesh->tris;
  params.detailTriCount = dmesh->ntris;
  params.offMeshConVerts = conVerts.data();
  params.offMeshConRad = conRad.data();
  params.offMeshConFlags = conFlags.data();
  params.offMeshConAreas = conAreas.data();
  params.offMeshConDir = conDir.data();
  params.offMeshConUserID = conIds.data();
  params.offMeshConCount = static_cast<int>(input.links.size());
  // These three are in world units, unlike the cell counts in cfg.
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.agentMaxClimb;
  rcVcopy(params.bmin, pmesh->bmin);
  rcVcopy(params.bmax, pmesh->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;

  unsigned char* tile = nullptr;
  int tileSize = 0;
  if (!dtCreateNavMeshData(&params, &tile, &tileSize)) return Fail(error, "Detour refused the baked polygons");
  // Detour allocated the tile, so it is copied into the container and handed back to Detour's own
  // free function.
  data.tiles.emplace_back(tile, tile + tileSize);
  dtFree(tile);

  // Detour finds a point's tile from its offset to the origin divided by the tile size. Taking
  // both from the bounds puts the one tile at grid position 0, 0. The tile height is the extent
  // along z, not y.
  data.params.origin[0] = pmesh->bmin[0];
  data.params.origin[1] = pmesh->bmin[1];
  data.params.origin[2] = pmesh->bmin[2];
  data.params.tileWidth = pmesh->bmax[0] - pmesh->bmin[0];
  data.params.tileHeight = pmesh->bmax[2] - pmesh->bmin[2];
  data.params.maxTiles = 1;
  // An off-mesh connection takes up a polygon slot as well: 50 polygons and 2 links need room for
  // 52. CheckTile refuses a tile that exceeds this limit.
  data.params.maxPolys = pmesh->npolys + params.offMeshConCount;
  return data.Write();
}

}  // namespace engine
