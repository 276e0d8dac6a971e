#pragma once
// TerrainToMesh: turns a terrain's height map into a grid of square mesh
// chunks whose quads follow the ground coarsely where it is even and finely
// where it bends, without cracks between quads of different sizes.
//
// Simplification. Each chunk is covered row by row with rectangles of
// cells grown from their first cell while the slopes of the cells they take
// stay within limits (CheckSlope), then shrunk to powers of two aligned to
// their own size; one rectangle becomes one quad. 16-cell boundaries stop
// growth that would make a rectangle taller than wide or wider than tall
// across them.
//
// Seams. A corner of a small quad often lies inside the long side of a
// larger neighbour (a T-junction). Every such corner is moved onto the
// straight side it lies on, inside the chunk (FixMesh, before the first
// mesh) and across chunk borders (FinalMesh, once the right and upper
// neighbours exist), and the move is carried on to corners that in turn lie
// on sides ending at a moved corner. Only heights change. Since rectangles
// are powers of two aligned to their size, the dependencies never form a
// cycle.
//
// Samples are addressed by (x, z), 0 to res - 1; they are keyed as
// z * res + x. Positions are terrain-local.
//
// Running. One conversion runs at a time (static state); Convert is a
// routine making one chunk row per frame. ConvertProcessing is set while it
// runs and cleared on every way out, a routine stopped mid-way included. A
// terrain destroyed while its rows are made (the map was left) ends the
// conversion at the next row, without meshes.
//
// Threads: main thread only.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"

namespace engine {
class Mesh;
class SceneObject;
class Terrain;
class PixelTexture2D;
}  // namespace engine

class TerrainToMesh {
 public:
  struct TerrainConvertInfo {
    int32_t chunkCountHorizontal = 1;
    int32_t chunkCountVertical = 1;
    bool SimpleMesh = false;
    int32_t sizePerChunk = 0;
    std::vector<engine::Ref<engine::SceneObject>> objArray;
  };

  struct TerrainVerticeZone {
    int16_t x = 0, z = 0, w = 0, h = 0;
  };

  // An edge between two samples on one row or column.
  struct Edge {
    int32_t x1 = 0, z1 = 0, x2 = 0, z2 = 0;
  };

  class MeshChunk {
   public:
    int32_t chunkX = 0, chunkZ = 0;
    std::vector<int32_t> vertices;  // sample keys in vertex order
    std::shared_ptr<engine::Mesh> mesh;
    engine::Vector3 pos;
    std::vector<TerrainVerticeZone>* verticleInfos = nullptr;
    std::vector<int32_t>* triangles = nullptr;
    std::vector<engine::Vector2>* uvs = nullptr;
    std::unordered_map<int32_t, int32_t>* verticesIncluded = nullptr;
    std::unordered_map<int32_t, engine::Vector3> VerticesPos;
    std::vector<int32_t> borderVertices;
    std::unordered_map<int32_t, Edge> borderNonVerticePoint;
    std::unordered_map<int32_t, std::vector<int32_t>> verticeInfluences;
    std::unordered_map<int32_t, Edge> verticeBelogsTo;
    bool meshBuilt = false;

    int32_t AddVertice(int32_t x, int32_t z);
    std::shared_ptr<engine::Mesh> GenMeshAndClearData();
    std::shared_ptr<engine::Mesh> FinalMesh();
    void FixMesh();
    void FixVirticle(int32_t x, int32_t z);
    void FixVirticle(MeshChunk& chunk, int32_t x, int32_t z, const std::unordered_map<int32_t, Edge>& map);
    void VirticleBelogTo(int32_t pos, int32_t pos1, int32_t pos2);
    void FixInfluences(int32_t pos);
  };

  // Slope limits in degrees (MaxSlope1 becomes 10 at the Low quality level).
  static inline float MaxSlope1 = 12;
  static inline float MaxSlope2 = 25;
  static inline float MaxSlope3 = 38;
  static constexpr float SlopeZone1 = 10;
  static constexpr float SlopeZone2 = 25;

  static inline bool ConvertProcessing = false;

  // The conversion routine; the two flags have no effect.
  static engine::Routine Convert(engine::Terrain* terrain, std::shared_ptr<TerrainConvertInfo> info,
                                 bool flag1 = false, bool flag2 = false);
  static bool CheckSlope(float min, float max, int32_t w, int32_t h);
  static void GenZoneMesh3(int32_t zoneX, int32_t zoneZ, int32_t size, MeshChunk& chunk);
  // The terrain's layers baked into one base texture "new:diffuseMap",
  // composed on the CPU from the layers' textures and the control maps.
  static std::shared_ptr<engine::PixelTexture2D> GenBaseMap(engine::Terrain* orginTerrain);

  // Puts the static state back (tests).
  static void ResetStatics();

 private:
  struct Slopes {
    float minX, maxX, minZ, maxZ;
  };
  static void AddCell(Slopes& s, int32_t cell);
  static bool SlopesPass(const Slopes& s, int32_t w, int32_t h);
  static float Height(int32_t x, int32_t z);
  static engine::Vector3 LocalPos(int32_t x, int32_t z);
  static void CreateBuffers();
  static void ReleaseBuffers();
  static void FinishChunk(int32_t x, int32_t z);

  // --- the running conversion
  static inline std::shared_ptr<TerrainConvertInfo> terrainConvertInfo;
  static inline engine::Ref<engine::Terrain> terrain;
  // Chunks by (x, z), and their order of insertion (row by row).
  static inline std::unordered_map<int64_t, std::unique_ptr<MeshChunk>> chunks;
  static inline std::vector<MeshChunk*> chunkOrder;
  static inline int32_t res_ = 0;
  static inline engine::Vector3 size_;
  static inline std::vector<float> heights_;  // world units, z * res + x

  // --- shared per-chunk buffers, cleared between chunks
  static inline int32_t zoneX_ = 0, zoneZ_ = 0, zoneSize_ = 0;
  static inline std::vector<int16_t> chunkSkipX;  // run length by chunk cell
  static inline std::vector<float> chunkSlopesX, chunkSlopesZ;
  static inline std::vector<TerrainVerticeZone> chunkVerticleInfos;
  static inline std::vector<int32_t> chunkTriangles;
  static inline std::unordered_map<int32_t, int32_t> chunkVerticesIncluded;
  static inline std::vector<engine::Vector2> chunkUVs;
  static inline std::unordered_map<int32_t, Edge> chunkNonVerticePoint;

  friend class MeshChunk;
};
