/*
 * Turns a terrain's height samples into a grid of simplified chunk meshes, and can bake its
 * texture layers into one base map. Convert drives the work through static state, so one
 * conversion may run at a time. For each chunk GenZoneMesh3 merges cells of similar slope into
 * rectangles, and GenMeshAndClearData builds a mesh and empties the shared buffers for the next
 * chunk. FinishChunk follows later, once the right and upper neighbours exist, because closing the
 * seams moves border points on both sides. Scene objects are created last. GenBaseMap stands apart
 * and uses none of this state.
 */
#include "world/terrain/TerrainToMesh.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/ScopeExit.h"
#include "engine/render/Mesh.h"
#include "engine/render/PixelTexture2D.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Terrain.h"
#include "engine/render/TerrainData.h"
#include "engine/system/GC.h"

namespace {

// z fills the high 32 bits and x the low ones, so (3, 2) becomes 2 * 2^32 + 3. The unsigned cast
// keeps a negative x from spilling its sign into z.
int64_t ChunkKey(int32_t x, int32_t z) { return (static_cast<int64_t>(z) << 32) | static_cast<uint32_t>(x); }

// The largest power of two that fits into `size` and also divides `start`. Size 7 at start 12
// gives 4; at start 6 it gives 2, since 6 is no multiple of 4. A start of 0 is limited by the size
// alone.
int32_t LargestAlignedPowerOfTwo(int32_t size, int32_t start) {
  int32_t p = 1;
  while (p * 2 <= size && start % (p * 2) == 0) p *= 2;
  return p;
}

// A start row may not grow a rectangle to a height it is not aligned to.
bool RowAllowed(int32_t z0, int32_t h) {
  // Row 6 may grow from height 1 to 2 but not further, as 6 % 4 is 2; row 4 stops at height 4.
  // Heights in between, such as 3, pass, because the final height is trimmed to an aligned power
  // of two anyway.
  if (h == 1 && z0 % 2 == 1) return false;
  if (h == 2 && z0 % 4 == 2) return false;
  if (h == 4 && z0 % 8 == 4) return false;
  if (h == 8 && z0 % 16 == 8) return false;
  return true;
}

}  // namespace

// ---------------------------------------------------------------- static state

void TerrainToMesh::ResetStatics() {
  // The limits are in degrees; SlopesPass converts before it compares.
  MaxSlope1 = 12;
  MaxSlope2 = 25;
  MaxSlope3 = 38;
  ConvertProcessing = false;
  terrainConvertInfo = nullptr;
  terrain = {};
  chunks.clear();
  chunkOrder.clear();
  ReleaseBuffers();
}

// Samples lie row by row, already scaled to world height by Convert. There is no range check: x
// and z must be within 0 and res_ - 1.
float TerrainToMesh::Height(int32_t x, int32_t z) { return heights_[static_cast<size_t>(z) * res_ + x]; }

// Position relative to the terrain's corner. Dividing by the last index puts the final sample
// exactly on the far edge: with 513 samples over 1000 units, sample 256 lies at 500.
engine::Vector3 TerrainToMesh::LocalPos(int32_t x, int32_t z) {
  const auto last = static_cast<float>(res_ - 1);
  return {size_.x * static_cast<float>(x) / last, Height(x, z), size_.z * static_cast<float>(z) / last};
}

// Needs `sizePerChunk`, so Convert computes that first. The figures are starting capacities, not
// limits.
void TerrainToMesh::CreateBuffers() {
  const int32_t s = terrainConvertInfo->sizePerChunk;
  const auto cells = static_cast<size_t>(s) * static_cast<size_t>(s);
  chunkNonVerticePoint.reserve(cells / 4);
  chunkVerticleInfos.reserve(1600);
  chunkSkipX.reserve(cells);
  chunkSlopesX.reserve(cells);
  chunkSlopesZ.reserve(cells);
  chunkTriangles.reserve(6144);
  chunkUVs.reserve(2048);
  chunkVerticesIncluded.reserve(2048);
}

// Empties `heights_` too, so Height and LocalPos must not be called afterwards. Running it twice,
// as a completed Convert does, has no further effect.
void TerrainToMesh::ReleaseBuffers() {
  chunkSkipX = {};
  chunkSlopesX = {};
  chunkSlopesZ = {};
  chunkVerticleInfos = {};
  chunkTriangles = {};
  chunkVerticesIncluded = {};
  chunkUVs = {};
  chunkNonVerticePoint = {};
  heights_ = {};
}

// ---------------------------------------------------------------- the routine

engine::Routine TerrainToMesh::Convert(engine::Terrain* source, std::shared_ptr<TerrainConvertInfo> info, bool,
                                       bool) {
  // Returns before any static state is touched, leaving the caller's `info` as it was.
  if (!source || !source->terrainData()) {
    engine::Log::Warning("TerrainToMesh: the terrain to convert is null");
    co_return;
  }
  ConvertProcessing = true;
  // Cleared on every way out, a routine stopped with its owner included, so
  // nobody waits for a conversion that will never end.
  engine::ScopeExit done{[] {
    ConvertProcessing = false;
    chunks.clear();
    chunkOrder.clear();
    terrainConvertInfo = nullptr;
    terrain = {};
    ReleaseBuffers();
  }};
  if (!info) info = std::make_shared<TerrainConvertInfo>();
  // A count of 0, as a terrain smaller than one chunk produces, would divide by zero below. The
  // raised value is written back to the caller's `info`.
  info->chunkCountHorizontal = std::max(1, info->chunkCountHorizontal);
  info->chunkCountVertical = std::max(1, info->chunkCountVertical);
  terrain = source;
  terrainConvertInfo = info;

  const engine::TerrainData& data = *source->terrainData();
  res_ = data.heightmapResolution();
  size_ = data.size();
  const engine::Grid2D<float> samples = data.GetHeights(0, 0, res_, res_);
  heights_.resize(samples.cells.size());
  // Samples are fractions of the terrain's height; scaling them once here lets slopes and vertices
  // work in world units.
  for (size_t i = 0; i < samples.cells.size(); ++i) heights_[i] = samples.cells[i] * size_.y;

  const int32_t countH = info->chunkCountHorizontal, countV = info->chunkCountVertical;
  // 513 samples and 8 chunks give 512 / 8 = 64 cells per chunk. UpdateTerrain passes equal counts,
  // which makes `rowStep` the same number.
  info->sizePerChunk = (res_ - 1) / countH;
  const int32_t rowStep = (res_ - 1) / countV;
  CreateBuffers();
  info->objArray.assign(static_cast<size_t>(countH) * static_cast<size_t>(countV), {});

  for (int32_t z = 0; z < countV; ++z) {
    for (int32_t x = 0; x < countH; ++x) {
      auto owned = std::make_unique<MeshChunk>();
      MeshChunk& chunk = *owned;
      chunk.chunkX = x;
      chunk.chunkZ = z;
      // The map owns the chunk, while this list remembers the order of creation. The pointer is
      // taken before the move and stays good, since the map moves no chunk objects.
      chunkOrder.push_back(owned.get());
      chunks[ChunkKey(x, z)] = std::move(owned);
      GenZoneMesh3(x * info->sizePerChunk, z * rowStep, info->sizePerChunk, chunk);
      chunk.GenMeshAndClearData();
      // A chunk is finished once, when its upper neighbour has been built; its right one dates
      // from the row before. The last row has nothing above it, so a chunk there waits for its
      // right neighbour, and the last one closes itself. In a 2 x 2 grid, building (0,1) finishes
      // (0,0), and building (1,1) finishes (1,0), (0,1) and (1,1).
      if (z > 0) FinishChunk(x, z - 1);
      if (z == countV - 1) {
        if (x > 0) FinishChunk(x - 1, z);
        if (x == countH - 1) FinishChunk(x, z);
      }
    }
    if (z % 4 == 3) engine::GC::Collect();
    co_await engine::NextFrame();
    // Guard: the map (and its terrain) may be left while the rows are made:
    // the meshes would belong to nothing.
    if (!terrain) co_return;
  }

  // From here on the meshes and chunk positions suffice. `terrain` was tested after the last wait,
  // so it can still be used for the origin.
  ReleaseBuffers();
  engine::GC::Collect();
  const engine::Vector3 origin = terrain->GetPosition();
  size_t slot = 0;
  for (MeshChunk* chunk : chunkOrder) {
    auto* object = engine::SceneObject::Create(chunk->mesh->name);
    object->SetPosition(origin + chunk->pos);
    object->AddComponent<engine::MeshFilter>()->SetSharedMesh(chunk->mesh);
    object->AddComponent<engine::MeshRenderer>();
    // Slots follow chunk creation, row by row: chunk (x, z) lands at z * countH + x.
    if (slot < info->objArray.size()) info->objArray[slot++] = object;
  }
}

void TerrainToMesh::FinishChunk(int32_t x, int32_t z) {
  auto found = chunks.find(ChunkKey(x, z));
  if (found != chunks.end()) found->second->FinalMesh();
}

// ---------------------------------------------------------------- simplification

bool TerrainToMesh::CheckSlope(float min, float max, int32_t w, int32_t h) {
  // The permitted spread in degrees shrinks as the rectangle grows: with a side above 15 cells it
  // must stay under 20, and up to 7 cells it may reach just under 60.
  if (terrainConvertInfo && terrainConvertInfo->SimpleMesh) {
    const float d = max - min;
    if (w > 15 || h > 15) return d < 20;
    if (w > 11 || h > 11) return d < 30;
    if (w > 7 || h > 7) return d < 50;
    return d < 60;
  }
  // Outside simple mode, a side above 3 cells demands a spread below MaxSlope1, or half of it for
  // gentle ground with a side above 7. Small rectangles are allowed more the steeper both ends
  // are, up to just under 75 degrees, since steep ground needs fewer distinctions.
  const float a = std::fabs(max), b = std::fabs(min);
  if (w > 3 || h > 3) {
    if (a < SlopeZone1 && b < SlopeZone1 && (w > 7 || h > 7)) return std::fabs(b - a) < MaxSlope1 / 2;
    return max - min < MaxSlope1;
  }
  if (b < SlopeZone2 || a < SlopeZone2) return max - min < MaxSlope2;
  if (b < 40 || a < 40) return max - min < MaxSlope3;
  return max - min < 75;
}

// Widens the ranges by one cell. Callers pass a copy, so a refused row or column can be dropped
// without undoing anything.
void TerrainToMesh::AddCell(Slopes& s, int32_t cell) {
  const float x = chunkSlopesX[static_cast<size_t>(cell)], z = chunkSlopesZ[static_cast<size_t>(cell)];
  s.minX = std::min(s.minX, x);
  s.maxX = std::max(s.maxX, x);
  s.minZ = std::min(s.minZ, z);
  s.maxZ = std::max(s.maxZ, z);
}

bool TerrainToMesh::SlopesPass(const Slopes& s, int32_t w, int32_t h) {
  using engine::Mathf::Rad2Deg;
  return CheckSlope(s.minX * Rad2Deg, s.maxX * Rad2Deg, w, h) && CheckSlope(s.minZ * Rad2Deg, s.maxZ * Rad2Deg, w, h);
}

void TerrainToMesh::GenZoneMesh3(int32_t zoneX, int32_t zoneZ, int32_t size, MeshChunk& chunk) {
  chunk.verticleInfos = &chunkVerticleInfos;
  chunk.triangles = &chunkTriangles;
  chunk.uvs = &chunkUVs;
  chunk.verticesIncluded = &chunkVerticesIncluded;
  chunk.vertices.reserve(2048);
  chunk.VerticesPos.reserve(2048);
  const int32_t s = terrainConvertInfo ? terrainConvertInfo->sizePerChunk : size;
  chunk.borderVertices.reserve(static_cast<size_t>(s));
  chunk.verticeInfluences.reserve(static_cast<size_t>(s));
  chunk.verticeBelogsTo.reserve(static_cast<size_t>(s));
  chunk.borderNonVerticePoint.reserve(static_cast<size_t>(4 * s));
  zoneX_ = zoneX;
  zoneZ_ = zoneZ;
  zoneSize_ = size;
  const auto cells = static_cast<size_t>(size) * static_cast<size_t>(size);
  chunkSkipX.assign(cells, 0);
  chunkSlopesX.clear();
  chunkSlopesZ.clear();

  // Slopes of every cell, row by row.
  const float stepX = size_.x / static_cast<float>(res_ - 1), stepZ = size_.z / static_cast<float>(res_ - 1);
  for (int32_t z = zoneZ; z < zoneZ + size; ++z)
    for (int32_t x = zoneX; x < zoneX + size; ++x) {
      const float h00 = Height(x, z), h10 = Height(x + 1, z), h01 = Height(x, z + 1), h11 = Height(x + 1, z + 1);
      // Mean rise over the cell's two edges along x, as an angle. Heights 0 on the left, 2 on the
      // right and a step of 2 give atan(1), or 45 degrees. The samples at x + 1 and z + 1 exist
      // because a chunk ends at the last sample at most.
      chunkSlopesX.push_back(std::atan(((h10 + h11) - (h00 + h01)) * 0.5f / stepX));
      chunkSlopesZ.push_back(std::atan(((h01 + h11) - (h00 + h10)) * 0.5f / stepZ));
    }

  auto cellOf = [&](int32_t x, int32_t z) { return (z - zoneZ) * size + (x - zoneX); };
  auto covered = [&](int32_t x, int32_t z) { return chunkSkipX[static_cast<size_t>(cellOf(x, z))] > 0; };
  auto start = [&](int32_t x, int32_t z) {
    const int32_t cell = cellOf(x, z);
    const float sx = chunkSlopesX[static_cast<size_t>(cell)], sz = chunkSlopesZ[static_cast<size_t>(cell)];
    return Slopes{sx, sx, sz, sz};
  };

  for (int32_t z0 = zoneZ; z0 < zoneZ + size; ++z0) {
    int32_t x0 = zoneX;
    while (x0 < zoneX + size) {
      // The first cell of a rectangle's row holds its width, so the scan jumps over it: a 4 at x0
      // = 8 leads on to 12.
      if (int16_t run = chunkSkipX[static_cast<size_t>(cellOf(x0, z0))]; run > 0) {
        x0 += run;
        continue;
      }
      int32_t w = 1, h = 1;
      Slopes ranges = start(x0, z0);
      bool rowOpen = true, colOpen = true;
      // The square whose column was refused at the corner (see the header).
      bool squareHeld = false;
      Slopes squareRanges{};
      for (;;) {
        const bool rowTry = rowOpen && z0 + h < zoneZ + size && RowAllowed(z0, h);
        // Growth stops at a multiple of 16 if the rectangle is narrower than tall; the column test
        // below mirrors it. From row 0, a shape 8 wide and 16 high ends here, while a 16 x 16
        // square may go on.
        if (rowTry && (z0 + h) % 16 == 0 && w < h) break;
        const bool colTry = colOpen && x0 + w < zoneX + size;
        if (colTry && (x0 + w) % 16 == 0 && h < w) break;
        // Row and column are tried on separate copies of the ranges, and each trial ends at its
        // first covered or unsuitable cell. `ranges` changes when a trial is accepted.
        Slopes rowRanges = ranges, colRanges = ranges;
        bool rowPass = rowTry, colPass = colTry;
        for (int32_t i = 0; rowPass && i < w; ++i) {
          if (covered(x0 + i, z0 + h)) {
            rowPass = false;
            break;
          }
          AddCell(rowRanges, cellOf(x0 + i, z0 + h));
          rowPass = SlopesPass(rowRanges, w, h);
        }
        for (int32_t j = 0; colPass && j < h; ++j) {
          if (covered(x0 + w, z0 + j)) {
            colPass = false;
            break;
          }
          AddCell(colRanges, cellOf(x0 + w, z0 + j));
          colPass = SlopesPass(colRanges, w, h);
        }
        // Growing both ways also takes in the corner cell, which neither trial has looked at.
        if (rowPass && colPass) {
          if (covered(x0 + w, z0 + h)) break;
          Slopes all{std::min(rowRanges.minX, colRanges.minX), std::max(rowRanges.maxX, colRanges.maxX),
                     std::min(rowRanges.minZ, colRanges.minZ), std::max(rowRanges.maxZ, colRanges.maxZ)};
          const Slopes beforeCorner = all;
          AddCell(all, cellOf(x0 + w, z0 + h));
          if (SlopesPass(all, w, h)) {
            ++w;
            ++h;
            ranges = all;
            squareHeld = false;
            continue;
          }
          // The corner spoiled the square, so the row is taken and the column closed. For a
          // square, the ranges for the other choice are remembered: 4 x 4 becomes 4 x 5, and if
          // the next row fails, it turns into 5 x 4 and goes on in columns.
          squareHeld = w == h;
          squareRanges = beforeCorner;
          colOpen = false;
          ++h;
          ranges = rowRanges;
          continue;
        }
        if (squareHeld && !rowPass) {
          // w x (w + 1) whose next row fails: the square takes its column
          // instead of the row, and grows in columns only.
          squareHeld = false;
          --h;
          ++w;
          ranges = squareRanges;
          rowOpen = false;
          colOpen = true;
          continue;
        }
        squareHeld = false;
        if (rowPass) {
          ++h;
          ranges = rowRanges;
          // A column refused at this height stays refused, so growth continues in rows alone. The
          // branch below does the same the other way round.
          if (colTry) colOpen = false;
          continue;
        }
        if (colPass) {
          ++w;
          ranges = colRanges;
          if (rowTry) rowOpen = false;
          continue;
        }
        break;
      }
      // Trimmed sides start on multiples of their own length. Cells cut off are not marked and
      // start rectangles of their own later: a width of 7 grown from x0 = 12 is cut to 4, and the
      // scan goes on at 16.
      h = LargestAlignedPowerOfTwo(h, z0);
      w = LargestAlignedPowerOfTwo(w, x0);
      chunkVerticleInfos.push_back({static_cast<int16_t>(x0), static_cast<int16_t>(z0), static_cast<int16_t>(w),
                                    static_cast<int16_t>(h)});
      for (int32_t z = z0; z < z0 + h; ++z) chunkSkipX[static_cast<size_t>(cellOf(x0, z))] = static_cast<int16_t>(w);
      x0 += w;
    }
  }

  for (const TerrainVerticeZone& r : chunkVerticleInfos) {
    const int32_t a = chunk.AddVertice(r.x, r.z), b = chunk.AddVertice(r.x + r.w, r.z),
                  c = chunk.AddVertice(r.x, r.z + r.h), d = chunk.AddVertice(r.x + r.w, r.z + r.h);
    const float ha = Height(r.x, r.z), hb = Height(r.x + r.w, r.z), hc = Height(r.x, r.z + r.h),
                hd = Height(r.x + r.w, r.z + r.h);
    // The quad is split along the diagonal whose ends differ less in height. With a = 0, b = 5, c
    // = 0 and d = 1, the cut runs from a to d. Both splits keep the same winding.
    if (std::fabs(ha - hd) < std::fabs(hb - hc))
      chunkTriangles.insert(chunkTriangles.end(), {a, c, d, a, d, b});
    else
      chunkTriangles.insert(chunkTriangles.end(), {a, c, b, b, c, d});
  }
}

// ---------------------------------------------------------------- chunks

int32_t TerrainToMesh::MeshChunk::AddVertice(int32_t x, int32_t z) {
  const int32_t key = z * res_ + x;
  // A sample shared by several rectangles becomes one vertex. Its index is the present vertex
  // count, so `vertices` and `uvs` must grow together, once per new key.
  auto [it, added] = verticesIncluded->try_emplace(key, static_cast<int32_t>(vertices.size()));
  if (!added) return it->second;
  vertices.push_back(key);
  VerticesPos[key] = LocalPos(x, z);
  const auto last = static_cast<float>(res_ - 1);
  // UVs span the whole terrain, not the chunk, so one base map and one set of control maps serve
  // all its chunks.
  uvs->push_back({engine::Mathf::Clamp01(static_cast<float>(x) / last), engine::Mathf::Clamp01(static_cast<float>(z) / last)});
  const int32_t s = terrainConvertInfo->sizePerChunk;
  // Points on the chunk's rim are noted for FinalMesh, which matches them against the neighbours'
  // edges.
  if (x % s == 0 || z % s == 0) borderVertices.push_back(key);
  return it->second;
}

std::shared_ptr<engine::Mesh> TerrainToMesh::MeshChunk::GenMeshAndClearData() {
  // Has to run before the points are copied, since it moves vertices, and before the shared
  // buffers are emptied.
  FixMesh();
  mesh = std::make_shared<engine::Mesh>();
  mesh->name = "Terrain_Mesh_" + std::to_string(chunkX) + "_" + std::to_string(chunkZ);
  // Counting indices is enough: each vertex is used by at least one triangle, so there are no more
  // vertices than indices.
  if (triangles->size() > 65535) mesh->SetIndexFormat(engine::IndexFormat::UInt32);
  // Chunk 3 of 8 on a terrain 1000 wide starts at 375. The vertices are stored relative to this
  // corner, and Convert adds it back as the object's position.
  pos = {static_cast<float>(chunkX) / static_cast<float>(terrainConvertInfo->chunkCountHorizontal) * size_.x, 0,
         static_cast<float>(chunkZ) / static_cast<float>(terrainConvertInfo->chunkCountVertical) * size_.z};
  std::vector<engine::Vector3> points(vertices.size());
  for (size_t i = 0; i < vertices.size(); ++i) points[i] = VerticesPos[vertices[i]] - pos;
  mesh->SetVertices(std::move(points));
  mesh->SetTriangles(*triangles);
  mesh->SetUVs(0, *uvs);
  // The buffers belong to the next chunk from here on, and the null pointers keep this one away
  // from them. `VerticesPos` and the border data stay until FinalMesh.
  verticesIncluded->clear();
  triangles->clear();
  uvs->clear();
  verticesIncluded = nullptr;
  triangles = nullptr;
  uvs = nullptr;
  meshBuilt = true;
  return mesh;
}

// Closes cracks inside the chunk. Where a small rectangle's corner lies in the middle of a longer
// edge, the long edge runs straight past it, so the corner is moved onto that line.
void TerrainToMesh::MeshChunk::FixMesh() {
  const int32_t s = terrainConvertInfo->sizePerChunk, last = res_ - 1;
  const int32_t cx = chunkX, cz = chunkZ;
  auto put = [&](int32_t x, int32_t z, Edge edge, bool border) {
    const int32_t key = z * res_ + x;
    chunkNonVerticePoint[key] = edge;
    if (border) borderNonVerticePoint[key] = edge;
  };
  for (const TerrainVerticeZone& r : *verticleInfos) {
    const int32_t x = r.x, z = r.z, w = r.w, h = r.h;
    // Lists the samples strictly between the corners: x = 8 with width 4 gives 9, 10 and 11. Edges
    // on the terrain's outer rim are left out because nothing adjoins them. Those on the chunk's
    // border are also kept in the chunk for the neighbours.
    for (int32_t i = x + 1; i <= x + w - 1; ++i) {
      if (z != 0) put(i, z, {x, z, x + w, z}, z == s * cz);
      if (z + h != last) put(i, z + h, {x, z + h, x + w, z + h}, z + h == s * (cz + 1));
    }
    for (int32_t j = z + 1; j <= z + h - 1; ++j) {
      if (x != 0) put(x, j, {x, z, x, z + h}, x == s * cx);
      if (x + w != last) put(x + w, j, {x + w, z, x + w, z + h}, x + w == s * (cx + 1));
    }
  }
  // A second loop, because a corner may lie on the edge of a rectangle that comes later in the
  // list.
  for (const TerrainVerticeZone& r : *verticleInfos) {
    FixVirticle(r.x + r.w, r.z);
    FixVirticle(r.x, r.z + r.h);
    FixVirticle(r.x + r.w, r.z + r.h);
  }
  verticleInfos->clear();
  chunkNonVerticePoint.clear();
}

void TerrainToMesh::MeshChunk::FixVirticle(int32_t x, int32_t z) { FixVirticle(*this, x, z, chunkNonVerticePoint); }

namespace {

// The height of `q` on its edge, from the edge's end points in `positions`.
// Guard: false, moving nothing, when a point is missing from the positions
// (an end point that is no vertex here), rather than reading a made-up one.
bool Interpolate(std::unordered_map<int32_t, engine::Vector3>& positions, int32_t res, int32_t q,
                 const TerrainToMesh::Edge& e) {
  auto p = positions.find(q);
  auto a = positions.find(e.z1 * res + e.x1);
  auto b = positions.find(e.z2 * res + e.x2);
  if (p == positions.end() || a == positions.end() || b == positions.end()) return false;
  const int32_t x = q % res, z = q / res;
  // Edges run along one axis, and t is measured on the one that varies. They span at least two
  // cells, as shorter ones have no inner points, so the divisor is not zero. From x = 8 to 12 with
  // heights 2 and 6, the point at 9 has t = 0.25 and height 3.
  const float t = e.x1 == e.x2 ? static_cast<float>(z - e.z1) / static_cast<float>(e.z2 - e.z1)
                               : static_cast<float>(x - e.x1) / static_cast<float>(e.x2 - e.x1);
  p->second.y = a->second.y + (b->second.y - a->second.y) * t;
  return true;
}

}  // namespace

void TerrainToMesh::MeshChunk::FixVirticle(MeshChunk& chunk, int32_t x, int32_t z,
                                           const std::unordered_map<int32_t, Edge>& map) {
  const int32_t key = z * res_ + x;
  auto found = map.find(key);
  // A point that lies on no listed edge keeps its own height.
  if (found == map.end()) return;
  const Edge edge = found->second;
  // The dependency is recorded before the move, so that a later change to either end of the edge
  // carries this point along.
  chunk.VirticleBelogTo(key, edge.z1 * res_ + edge.x1, edge.z2 * res_ + edge.x2);
  if (Interpolate(chunk.VerticesPos, res_, key, edge)) chunk.FixInfluences(key);
}

// Kept in both directions: end points to dependents, and a point to its latest edge. A repeated
// call may list a dependent twice, which merely places it again at the same height.
void TerrainToMesh::MeshChunk::VirticleBelogTo(int32_t pos, int32_t pos1, int32_t pos2) {
  verticeInfluences[pos1].push_back(pos);
  verticeInfluences[pos2].push_back(pos);
  verticeBelogsTo[pos] = {pos1 % res_, pos1 / res_, pos2 % res_, pos2 / res_};
}

void TerrainToMesh::MeshChunk::FixInfluences(int32_t pos) {
  auto found = verticeInfluences.find(pos);
  if (found == verticeInfluences.end()) return;
  // The list may grow while dependents are re-placed: walk by index.
  for (size_t i = 0; i < found->second.size(); ++i) {
    const int32_t q = found->second[i];
    auto edge = verticeBelogsTo.find(q);
    if (edge == verticeBelogsTo.end()) continue;
    // A moved point may itself be the end of another edge, so the change is passed on to its own
    // dependents.
    if (Interpolate(VerticesPos, res_, q, edge->second)) FixInfluences(q);
    found = verticeInfluences.find(pos);
  }
}

std::shared_ptr<engine::Mesh> TerrainToMesh::MeshChunk::FinalMesh() {
  if (!meshBuilt) GenMeshAndClearData();
  auto neighbour = [](int32_t x, int32_t z) -> MeshChunk* {
    auto found = chunks.find(ChunkKey(x, z));
    return found == chunks.end() ? nullptr : found->second.get();
  };
  // Left and lower seams need no work here: those neighbours finished earlier and adjusted this
  // chunk's points then. At the terrain's far rim the lookup gives null.
  MeshChunk* right = neighbour(chunkX + 1, chunkZ);
  MeshChunk* up = neighbour(chunkX, chunkZ + 1);
  for (MeshChunk* other : {right, up}) {
    if (!other) continue;
    for (int32_t v : borderVertices) FixVirticle(*this, v % res_, v / res_, other->borderNonVerticePoint);
  }
  // The other direction: neighbours' points that lie on this chunk's longer edges. Their new
  // heights reach a mesh when the neighbour is finished itself, so it must still have its
  // positions at this time.
  for (MeshChunk* other : {up, right}) {
    if (!other) continue;
    for (int32_t v : other->borderVertices) FixVirticle(*other, v % res_, v / res_, borderNonVerticePoint);
  }
  std::vector<engine::Vector3> points(vertices.size());
  for (size_t i = 0; i < vertices.size(); ++i) points[i] = VerticesPos[vertices[i]] - pos;
  mesh->SetVertices(std::move(points));
  // Normals and tangents depend on the final heights, so they come after the seams are closed.
  mesh->RecalculateNormals();
  mesh->RecalculateTangents();
  // The working data is dropped, so this may run once per chunk; a second call would upload an
  // empty vertex list.
  vertices = {};
  VerticesPos = {};
  borderVertices = {};
  borderNonVerticePoint = {};
  verticeInfluences = {};
  verticeBelogsTo = {};
  return mesh;
}

// The base map is composed on the CPU as the base-map pass would draw it:
// starting from transparent black, each layer adds its diffuse texture,
// tiled over the terrain, weighted by its control-map channel.
std::shared_ptr<engine::PixelTexture2D> TerrainToMesh::GenBaseMap(engine::Terrain* orginTerrain) {
  // Guard: a terrain without data has nothing to bake.
  if (!orginTerrain || !orginTerrain->terrainData()) return nullptr;
  const engine::TerrainData& data = *orginTerrain->terrainData();
  // Guard: a base-map resolution of 0 or a corrupt huge one would make an
  // empty or an unbounded texture.
  const int32_t n = std::clamp(data.baseMapResolution(), 1, 4096);
  auto result = std::make_shared<engine::PixelTexture2D>("new:diffuseMap", n, n, engine::TextureFormat::RGBA32, true);
  result->SetWrapMode(engine::TextureWrapMode::Clamp);
  std::vector<engine::Color> pixels(static_cast<size_t>(n) * static_cast<size_t>(n), engine::Color{0, 0, 0, 0});
  const engine::Vector3 size = data.size();
  const int32_t alpha = std::max(1, data.alphamapResolution());
  for (size_t i = 0; i < data.terrainLayers.size(); ++i) {
    const engine::TerrainLayer& layer = data.terrainLayers[i];
    std::shared_ptr<engine::PixelTexture2D> texture;
    if (layer.diffuse) {
      // Pixels are read on the CPU, so a diffuse texture of another kind is first turned into a
      // pixel texture.
      texture = std::dynamic_pointer_cast<engine::PixelTexture2D>(layer.diffuse);
      if (!texture) texture = engine::PixelTexture2D::FromAsset(*layer.diffuse);
    }
    if (!texture || texture->width() <= 0 || texture->height() <= 0) {
      engine::Log::Warning("Terrain '" + orginTerrain->gameObject()->name() + "' is missing diffuse texture " +
                           std::to_string(i));
      continue;
    }
    // Repeats over the terrain, and the offset as a share of a tile: 1000 units with a tile of 10
    // give 100 repeats, and an offset of 5 gives 0.5.
    const float tileX = size.x / layer.tileSize.x, tileY = size.z / layer.tileSize.y;
    const float offX = layer.tileOffset.x / layer.tileSize.x, offY = layer.tileOffset.y / layer.tileSize.y;
    // Four layers share one control texture: layer 5 is in texture 1, channel 1, which is green.
    const auto texture_index = static_cast<int32_t>(i / 4);
    const auto channel = static_cast<int32_t>(i % 4);
    for (int32_t y = 0; y < n; ++y)
      for (int32_t x = 0; x < n; ++x) {
        // Sampling at texel centres keeps u and v strictly between 0 and 1, so the control-map
        // index stays inside: n = 4 and x = 0 give 0.125, or column 64 of 512.
        const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(n);
        const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(n);
        const engine::Color control = data.GetAlphamapTexturePixel(
            texture_index, static_cast<int32_t>(u * static_cast<float>(alpha)),
            static_cast<int32_t>(v * static_cast<float>(alpha)));
        const float weight = channel == 0 ? control.r : channel == 1 ? control.g : channel == 2 ? control.b : control.a;
        if (weight <= 0) continue;
        const float lu = u * tileX + offX, lv = v * tileY + offY;
        // Subtracting the floor wraps negative values as well: -0.25 becomes 0.75. Rounding can
        // turn the fraction into exactly 1, which the min below catches.
        const auto tx = static_cast<int32_t>((lu - std::floor(lu)) * static_cast<float>(texture->width()));
        const auto ty = static_cast<int32_t>((lv - std::floor(lv)) * static_cast<float>(texture->height()));
        const engine::Color c = texture->GetPixel(std::min(tx, texture->width() - 1), std::min(ty, texture->height() - 1));
        engine::Color& out = pixels[static_cast<size_t>(y) * static_cast<size_t>(n) + static_cast<size_t>(x)];
        out.r += c.r * weight;
        out.g += c.g * weight;
        out.b += c.b * weight;
        out.a += c.a * weight;
      }
  }
  // Clamped after the last layer, since weighted sums may exceed 1 along the way and an earlier
  // clamp would lose part of them.
  for (auto& c : pixels) c = {engine::Mathf::Clamp01(c.r), engine::Mathf::Clamp01(c.g), engine::Mathf::Clamp01(c.b),
                              engine::Mathf::Clamp01(c.a)};
  result->SetPixels(pixels);
  result->Apply();
  return result;
}
