#pragma once
// Navigation mesh data as it travels in a bundle: a small container of our
// own around Detour tiles, stored as the bytes of a text asset (the bundle
// "map/<map>_navmesh" of a map holds one, named after the map).
//
//   offset  size  field (integers and floats little-endian)
//   0       8     magic "MVNAVMSH"
//   8       4     format version (1)
//   12      20    Detour mesh parameters: origin x, y, z, tile width and
//                 height (floats), maximum tiles, maximum polygons per tile
//                 (int32)
//   32      4     link count, then per link:
//                   u32 link id (the off-mesh connection's user id)
//                   u8  area tag, u8 flags (bit 0: both ways)
//                   u16 name length n (0..1024), n bytes of name (the path
//                   of the link's object in the baked scene)
//           4     tile count, then per tile: u32 size, that many bytes of
//                 Detour tile data (as dtCreateNavMeshData writes it)
//   The container ends exactly after the last tile.
//
// Area tags are the game's navigation tags (0 walkable, 1 not walkable, 3
// road, ... 13 water; at most 15). Every polygon of tag n carries the Detour
// flag bit n, so a tag mask is the query filter's include flags; a polygon
// closed by a gate carries no flag at all.
//
// The data comes from bundles and is untrusted. Detour itself checks only a
// tile's magic and version and then follows every count and index it finds,
// so Parse checks each tile the way Detour will read it: the sizes the counts
// imply against the bytes present, every vertex, neighbour, detail-mesh,
// bounding-volume and off-mesh index against its table, the detail
// triangles' shape (Detour's nearest-edge search assumes distinct corners
// and an outline edge) and the mesh parameters against the tiles. A fault
// gives a one-line reason and no mesh.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct NavLinkRecord {
  uint32_t id = 0;
  uint8_t tag = 0;
  bool bothWays = true;
  std::string name;
};

struct NavMeshParamsRecord {
  float origin[3] = {0, 0, 0};
  float tileWidth = 0;
  float tileHeight = 0;
  int32_t maxTiles = 1;
  int32_t maxPolys = 0;
};

struct NavMeshData {
  static constexpr char kMagic[8] = {'M', 'V', 'N', 'A', 'V', 'M', 'S', 'H'};
  static constexpr uint32_t kVersion = 1;
  static constexpr int kMaxTag = 15;
  static constexpr size_t kMaxNameLength = 1024;
  // Largest coordinate a mesh or a query may use, in metres.
  static constexpr float kMaxCoordinate = 1e6f;

  NavMeshParamsRecord params;
  std::vector<NavLinkRecord> links;
  std::vector<std::vector<uint8_t>> tiles;

  // Checks the container and every tile; nullopt with a reason on a fault.
  static std::optional<NavMeshData> Parse(std::span<const uint8_t> bytes, std::string* error);
  std::vector<uint8_t> Write() const;

  // Checks one Detour tile as Detour will read it (see above). `maxPolys`
  // is the mesh's polygon limit per tile.
  static bool CheckTile(std::span<const uint8_t> tile, int maxPolys, std::string* error);
};

}  // namespace engine
