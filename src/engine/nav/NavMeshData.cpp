/*
 * Converts navigation mesh data to and from its container bytes. Reading goes front to back
 * through a bounds-checked cursor, compares counts and lengths with the bytes left before relying
 * on them, and checks a tile in full before copying it. A fault at any point gives a reason and no
 * partial result. Writing emits the same fields in the same order but checks nothing, so a layout
 * change has to be made on both sides together with the version.
 */
#include "engine/nav/NavMeshData.h"

#include <DetourNavMesh.h>

#include <cmath>
#include <cstring>

namespace engine {

namespace {

// Rounds up to a multiple of 4, as Detour pads the sections of a tile: 5 becomes 8, and 8 stays 8.
constexpr uint64_t Align4(uint64_t n) { return (n + 3) & ~uint64_t{3}; }

// Reads little-endian values from a span, refusing to run past its end.
class Reader {
 public:
  explicit Reader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  bool Take(void* out, size_t n) {
    // Compares with what is left instead of adding n to pos_, so a huge n cannot wrap around. A
    // failed read moves nothing and leaves `out` untouched.
    if (bytes_.size() - pos_ < n) return false;
    std::memcpy(out, bytes_.data() + pos_, n);
    pos_ += n;
    return true;
  }
  bool U8(uint8_t* v) { return Take(v, 1); }
  // Built from single bytes, so the result does not depend on the host's byte order: 0x34, 0x12
  // reads as 0x1234.
  bool U16(uint16_t* v) {
    uint8_t b[2];
    if (!Take(b, 2)) return false;
    *v = static_cast<uint16_t>(b[0] | (b[1] << 8));
    return true;
  }
  bool U32(uint32_t* v) {
    uint8_t b[4];
    if (!Take(b, 4)) return false;
    *v = uint32_t{b[0]} | (uint32_t{b[1]} << 8) | (uint32_t{b[2]} << 16) | (uint32_t{b[3]} << 24);
    return true;
  }
  bool I32(int32_t* v) {
    uint32_t u;
    if (!U32(&u)) return false;
    std::memcpy(v, &u, 4);
    return true;
  }
  // Copies the bit pattern and does not convert the number. NaN and infinity come through, so
  // callers test the range themselves.
  bool F32(float* v) {
    uint32_t u;
    if (!U32(&u)) return false;
    std::memcpy(v, &u, 4);
    return true;
  }
  size_t left() const { return bytes_.size() - pos_; }
  // Precondition: n is at most left(), which the callers test first. The result is a view into the
  // input, not a copy.
  std::span<const uint8_t> Span(size_t n) {
    auto s = bytes_.subspan(pos_, n);
    pos_ += n;
    return s;
  }

 private:
  std::span<const uint8_t> bytes_;
  size_t pos_ = 0;
};

// Lowest byte first, to match Reader::U32: 1 is written as 1, 0, 0, 0.
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void PutF32(std::vector<uint8_t>& out, float f) {
  uint32_t u;
  std::memcpy(&u, &f, 4);
  PutU32(out, u);
}

// Coordinates beyond this make Detour's squared distances overflow, and its
// nearest-edge search then finds no edge and reads through a null corner.
bool InRange(const float* v, size_t n) {
  // The negated comparison refuses NaN as well as infinity and large values.
  for (size_t i = 0; i < n; ++i)
    if (!(std::fabs(v[i]) <= NavMeshData::kMaxCoordinate)) return false;
  return true;
}

// Bits needed for indices below `n`, as Detour counts them (log2 of the
// next power of two).
int BitsFor(int32_t n) {
  // For example 1 needs 0 bits, 5 and 8 need 3, and 9 needs 4. The shift is done in 64 bits so
  // that it cannot overflow an int32 limit.
  int bits = 0;
  while (bits < 31 && (int64_t{1} << bits) < n) ++bits;
  return bits;
}

bool Fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return false;
}

}  // namespace

// Works in stages that build on one another: header, counts, section sizes against the bytes
// present, then the contents. The later loops read through `base` without bounds checks of their
// own, which holds because the total was compared with the tile size first.
bool NavMeshData::CheckTile(std::span<const uint8_t> tile, int maxPolys, std::string* error) {
  if (tile.size() < sizeof(dtMeshHeader)) return Fail(error, "a tile is shorter than its header");
  // Copies, so that nothing depends on the tile's alignment.
  dtMeshHeader h;
  std::memcpy(&h, tile.data(), sizeof h);
  if (h.magic != DT_NAVMESH_MAGIC) return Fail(error, "a tile is not Detour data (wrong magic)");
  if (h.version != DT_NAVMESH_VERSION) return Fail(error, "a tile has Detour version " + std::to_string(h.version));
  // With counts capped at 2^24, the 64-bit size sums below cannot overflow, nor can int sums such
  // as offMeshBase + i.
  constexpr int kMaxCount = 1 << 24;
  for (int count : {h.polyCount, h.vertCount, h.maxLinkCount, h.detailMeshCount, h.detailVertCount, h.detailTriCount,
                    h.bvNodeCount, h.offMeshConCount, h.offMeshBase}) {
    if (count < 0 || count > kMaxCount) return Fail(error, "a tile has a count out of range");
  }
  if (h.polyCount > maxPolys) return Fail(error, "a tile has more polygons than the mesh allows");
  // Ground polygons come first and off-mesh ones fill the rest. With 10 polygons and offMeshBase 8
  // there must be exactly 2 connections.
  if (h.offMeshBase > h.polyCount || h.polyCount - h.offMeshBase != h.offMeshConCount)
    return Fail(error, "a tile's off-mesh polygons do not match its connections");
  // Ground polygon i uses detail mesh i, so the table must reach at least as far as the ground
  // polygons do.
  if (h.detailMeshCount < h.offMeshBase) return Fail(error, "a tile lacks detail meshes");
  if (!InRange(h.bmin, 3) || !InRange(h.bmax, 3) || !std::isfinite(h.bvQuantFactor))
    return Fail(error, "a tile has bounds out of range");

  // The layout Detour derives from the counts, in its order.
  const uint64_t headerSize = Align4(sizeof(dtMeshHeader));
  // Each section is padded by itself, so the padding has to be applied per section and not once to
  // the sum.
  const uint64_t vertsSize = Align4(sizeof(float) * 3 * uint64_t(h.vertCount));
  const uint64_t polysSize = Align4(sizeof(dtPoly) * uint64_t(h.polyCount));
  const uint64_t linksSize = Align4(sizeof(dtLink) * uint64_t(h.maxLinkCount));
  const uint64_t detailMeshesSize = Align4(sizeof(dtPolyDetail) * uint64_t(h.detailMeshCount));
  const uint64_t detailVertsSize = Align4(sizeof(float) * 3 * uint64_t(h.detailVertCount));
  const uint64_t detailTrisSize = Align4(4 * uint64_t(h.detailTriCount));
  const uint64_t bvtreeSize = Align4(sizeof(dtBVNode) * uint64_t(h.bvNodeCount));
  const uint64_t offMeshSize = Align4(sizeof(dtOffMeshConnection) * uint64_t(h.offMeshConCount));
  const uint64_t total = headerSize + vertsSize + polysSize + linksSize + detailMeshesSize + detailVertsSize +
                         detailTrisSize + bvtreeSize + offMeshSize;
  // Spare bytes after the last section are accepted; a shortage is not.
  if (total > tile.size()) return Fail(error, "a tile's counts need more bytes than it has");

  const uint8_t* base = tile.data();
  uint64_t at = headerSize;
  const uint64_t vertsAt = at;
  at += vertsSize;
  const uint64_t polysAt = at;
  // The link section is stepped over without a look at its contents, because Detour fills it in
  // itself when the tile is added to a mesh.
  at += polysSize + linksSize;
  const uint64_t detailMeshesAt = at;
  at += detailMeshesSize;
  const uint64_t detailVertsAt = at;
  at += detailVertsSize;
  const uint64_t detailTrisAt = at;
  at += detailTrisSize;
  const uint64_t bvAt = at;
  at += bvtreeSize;
  const uint64_t offMeshAt = at;

  for (int i = 0; i < h.vertCount; ++i) {
    float v[3];
    std::memcpy(v, base + vertsAt + 12 * uint64_t(i), 12);
    if (!InRange(v, 3)) return Fail(error, "a tile has a vertex out of range");
  }
  for (int i = 0; i < h.detailVertCount; ++i) {
    float v[3];
    std::memcpy(v, base + detailVertsAt + 12 * uint64_t(i), 12);
    if (!InRange(v, 3)) return Fail(error, "a tile has a detail vertex out of range");
  }

  for (int i = 0; i < h.polyCount; ++i) {
    dtPoly p;
    std::memcpy(&p, base + polysAt + sizeof(dtPoly) * uint64_t(i), sizeof p);
    const bool offMesh = i >= h.offMeshBase;
    const int type = p.getType();
    // The position in the table decides which type is expected. An off-mesh polygon is a segment
    // with two ends, a ground polygon has 3 to DT_VERTS_PER_POLYGON corners.
    if (offMesh ? (type != DT_POLYTYPE_OFFMESH_CONNECTION || p.vertCount != 2)
                : (type != DT_POLYTYPE_GROUND || p.vertCount < 3 || p.vertCount > DT_VERTS_PER_POLYGON))
      return Fail(error, "polygon " + std::to_string(i) + " has a bad type or vertex count");
    for (int j = 0; j < p.vertCount; ++j) {
      if (p.verts[j] >= h.vertCount) return Fail(error, "polygon " + std::to_string(i) + " names a missing vertex");
      // 0 means no neighbour across this edge, DT_EXT_LINK marks an edge on the tile border, and
      // other values are a polygon index plus one. A value of 5 names polygon 4, which must be a
      // ground polygon.
      const uint16_t nei = p.neis[j];
      if (nei != 0 && !(nei & DT_EXT_LINK) && nei - 1 >= h.offMeshBase)
        return Fail(error, "polygon " + std::to_string(i) + " names a missing neighbour");
    }
    if (offMesh) continue;
    dtPolyDetail d;
    std::memcpy(&d, base + detailMeshesAt + sizeof(dtPolyDetail) * uint64_t(i), sizeof d);
    // Summed in 64 bits, since a base near 2^32 plus a count would wrap to a small number and
    // pass.
    if (uint64_t(d.vertBase) + d.vertCount > uint64_t(h.detailVertCount) ||
        uint64_t(d.triBase) + d.triCount > uint64_t(h.detailTriCount))
      return Fail(error, "polygon " + std::to_string(i) + " has a detail mesh out of range");
    // Detour's nearest-edge search takes the first qualifying edge on trust:
    // a polygon needs triangles with distinct corners and an outline edge.
    bool outline = false;
    for (unsigned t = 0; t < d.triCount; ++t) {
      const uint8_t* tri = base + detailTrisAt + 4 * (uint64_t(d.triBase) + t);
      for (int k = 0; k < 3; ++k) {
        // Corners below p.vertCount are the polygon's own, later ones count into its detail
        // vertices. With 4 corners and 2 detail vertices, 0 to 3 and 4 to 5 are valid and 6 is
        // refused.
        if (tri[k] >= p.vertCount && tri[k] - p.vertCount >= d.vertCount)
          return Fail(error, "polygon " + std::to_string(i) + " has a detail triangle out of range");
        // The fourth byte of a triangle packs two flag bits per edge; one boundary edge in the
        // whole polygon is enough.
        if (dtGetDetailTriEdgeFlags(tri[3], k) & DT_DETAIL_EDGE_BOUNDARY) outline = true;
      }
      if (tri[0] == tri[1] || tri[1] == tri[2] || tri[0] == tri[2])
        return Fail(error, "polygon " + std::to_string(i) + " has a degenerate detail triangle");
    }
    // Also catches a polygon with no detail triangles, for which the loop above does not run.
    if (!outline) return Fail(error, "polygon " + std::to_string(i) + " has no detail outline");
  }

  for (int i = 0; i < h.bvNodeCount; ++i) {
    dtBVNode n;
    std::memcpy(&n, base + bvAt + sizeof(dtBVNode) * uint64_t(i), sizeof n);
    // A leaf holds a polygon index; an inner node holds a negative escape offset, the number of
    // nodes to skip when its box is missed. Node 4 with -3 leads to 7, which is allowed as the end
    // of a 7-node tree but not in one of 6. Testing n.i against -bvNodeCount first keeps the
    // subtraction from overflowing.
    if (n.i >= 0) {
      if (n.i >= h.polyCount) return Fail(error, "a bounding-volume node names a missing polygon");
      // Detour's tree walk hands a leaf's polygon to the nearest-point query
      // without looking at its type, and an off-mesh link has no detail mesh.
      if (n.i >= h.offMeshBase) return Fail(error, "a bounding-volume node names an off-mesh link");
    } else if (n.i < -h.bvNodeCount || i - n.i > h.bvNodeCount) {
      return Fail(error, "a bounding-volume node skips past the tree");
    }
  }

  for (int i = 0; i < h.offMeshConCount; ++i) {
    dtOffMeshConnection c;
    std::memcpy(&c, base + offMeshAt + sizeof(dtOffMeshConnection) * uint64_t(i), sizeof c);
    // Detour gets from an off-mesh polygon to its connection by subtracting offMeshBase, so the
    // two tables must run in the same order.
    if (c.poly != h.offMeshBase + i) return Fail(error, "an off-mesh connection names the wrong polygon");
    // The six floats are both end points. The radius test is negated so that NaN fails it.
    if (!InRange(c.pos, 6) || !(c.rad >= 0 && c.rad <= NavMeshData::kMaxCoordinate))
      return Fail(error, "an off-mesh connection has a position out of range");
  }
  return true;
}

std::optional<NavMeshData> NavMeshData::Parse(std::span<const uint8_t> bytes, std::string* error) {
  Reader r(bytes);
  char magic[8];
  uint32_t version = 0;
  if (!r.Take(magic, 8) || std::memcmp(magic, kMagic, 8) != 0) {
    Fail(error, "not navigation mesh data");
    return std::nullopt;
  }
  // When the bytes end before the version, the message reports 0, the value the variable started
  // with.
  if (!r.U32(&version) || version != kVersion) {
    Fail(error, "navigation mesh format version " + std::to_string(version) + " is not supported");
    return std::nullopt;
  }
  NavMeshData data;
  NavMeshParamsRecord& p = data.params;
  // Evaluated left to right and stopped at the first short read, so the order of the calls is the
  // order of the fields.
  bool ok = r.F32(&p.origin[0]) && r.F32(&p.origin[1]) && r.F32(&p.origin[2]) && r.F32(&p.tileWidth) &&
            r.F32(&p.tileHeight) && r.I32(&p.maxTiles) && r.I32(&p.maxPolys);
  if (!ok) {
    Fail(error, "navigation mesh data ends inside its header");
    return std::nullopt;
  }
  if (!InRange(p.origin, 3) || !(p.tileWidth > 0) || !(p.tileHeight > 0) || !std::isfinite(p.tileWidth) ||
      !std::isfinite(p.tileHeight) || p.maxTiles < 1 || p.maxPolys < 1) {
    Fail(error, "navigation mesh parameters out of range");
    return std::nullopt;
  }
  // Polygon references are 32 bits: tile and polygon indices, and at least
  // 10 bits of salt. Detour's own check of this wraps around for large
  // limits and then hands out references that alias one another.
  if (BitsFor(p.maxTiles) + BitsFor(p.maxPolys) > 22) {
    // 32 bits less 10 of salt leave 22. One tile with 4194304 polygons needs 0 + 22 and passes;
    // two such tiles need 23 and do not.
    Fail(error, "navigation mesh limits leave too few bits for polygon references");
    return std::nullopt;
  }

  uint32_t linkCount = 0;
  // A link takes at least 8 bytes even with an empty name, so 80 remaining bytes allow at most 10
  // links. This refuses an absurd count before the loop starts.
  if (!r.U32(&linkCount) || linkCount > r.left() / 8) {
    Fail(error, "navigation mesh link table is cut short");
    return std::nullopt;
  }
  for (uint32_t i = 0; i < linkCount; ++i) {
    NavLinkRecord link;
    uint8_t flags = 0;
    uint16_t length = 0;
    // The length is compared after it has been read, and with the bytes left, which is what Span
    // requires.
    if (!r.U32(&link.id) || !r.U8(&link.tag) || !r.U8(&flags) || !r.U16(&length) || length > kMaxNameLength ||
        r.left() < length) {
      Fail(error, "navigation mesh link " + std::to_string(i) + " is cut short");
      return std::nullopt;
    }
    if (link.tag > kMaxTag) {
      Fail(error, "navigation mesh link " + std::to_string(i) + " has tag " + std::to_string(link.tag));
      return std::nullopt;
    }
    auto name = r.Span(length);
    link.name.assign(name.begin(), name.end());
    // Bit 0 alone is used; the other flag bits are ignored.
    link.bothWays = flags & 1;
    data.links.push_back(std::move(link));
  }

  uint32_t tileCount = 0;
  // At least one tile is required, and each needs 4 bytes for its size field.
  if (!r.U32(&tileCount) || tileCount == 0 || tileCount > uint32_t(p.maxTiles) || tileCount > r.left() / 4) {
    Fail(error, "navigation mesh tile count out of range");
    return std::nullopt;
  }
  for (uint32_t i = 0; i < tileCount; ++i) {
    uint32_t size = 0;
    if (!r.U32(&size) || size > r.left()) {
      Fail(error, "navigation mesh tile " + std::to_string(i) + " is cut short");
      return std::nullopt;
    }
    auto tile = r.Span(size);
    std::string why;
    // The reason goes into a local string first so that the tile number can be put in front of it.
    if (!CheckTile(tile, p.maxPolys, &why)) {
      Fail(error, "navigation mesh tile " + std::to_string(i) + ": " + why);
      return std::nullopt;
    }
    data.tiles.emplace_back(tile.begin(), tile.end());
  }
  // Leftover bytes mean that the counts and the contents disagree, so the whole container is
  // refused.
  if (r.left() != 0) {
    Fail(error, "navigation mesh data runs on after its last tile");
    return std::nullopt;
  }
  return data;
}

// Mirrors Parse field by field. Values are written as they are, so out-of-range ones show up when
// the bytes are parsed again.
std::vector<uint8_t> NavMeshData::Write() const {
  std::vector<uint8_t> out(kMagic, kMagic + 8);
  PutU32(out, kVersion);
  for (float f : params.origin) PutF32(out, f);
  PutF32(out, params.tileWidth);
  PutF32(out, params.tileHeight);
  PutU32(out, static_cast<uint32_t>(params.maxTiles));
  PutU32(out, static_cast<uint32_t>(params.maxPolys));
  PutU32(out, static_cast<uint32_t>(links.size()));
  for (const NavLinkRecord& link : links) {
    PutU32(out, link.id);
    out.push_back(link.tag);
    out.push_back(link.bothWays ? 1 : 0);
    // Parse refuses longer names, so a name of 1500 bytes is stored as its first 1024. The length
    // field and the copy share n, which keeps the next field where the reader expects it.
    const size_t n = std::min(link.name.size(), kMaxNameLength);
    out.push_back(static_cast<uint8_t>(n));
    out.push_back(static_cast<uint8_t>(n >> 8));
    out.insert(out.end(), link.name.begin(), link.name.begin() + static_cast<std::ptrdiff_t>(n));
  }
  // The tiles come last, each behind its own size, since Parse expects nothing after them.
  PutU32(out, static_cast<uint32_t>(tiles.size()));
  for (const auto& tile : tiles) {
    PutU32(out, static_cast<uint32_t>(tile.size()));
    out.insert(out.end(), tile.begin(), tile.end());
  }
  return out;
}

}  // namespace engine
