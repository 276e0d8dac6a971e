// Navigation data from bundles is untrusted: every damaged container or tile
// is refused with one error line, before Detour follows a count or index.

#include <DetourNavMesh.h>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <functional>

#include "NavFixture.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshData.h"

namespace engine::test {
namespace {

// Offsets of a tile's tables, as Detour lays them out.
struct TileLayout {
  // Byte offsets from the start of the tile.
  size_t verts, polys, detailMeshes, detailTris, bvTree, offMesh;
};

// Rounds up to a multiple of four: 5 gives 8, and 8 stays 8.
size_t Align4(size_t n) { return (n + 3) & ~size_t{3}; }

// Adds up the sizes of the tables in their order in the tile, each padded to four bytes; vertices
// take 12 bytes (three floats) and detail triangles 4. The counts must come from the undamaged
// header, or the offsets point elsewhere than the real tables.
TileLayout Layout(const dtMeshHeader& h) {
  TileLayout l{};
  l.verts = Align4(sizeof(dtMeshHeader));
  l.polys = l.verts + Align4(12 * size_t(h.vertCount));
  l.detailMeshes = l.polys + Align4(sizeof(dtPoly) * h.polyCount) + Align4(sizeof(dtLink) * h.maxLinkCount);
  const size_t detailVerts = l.detailMeshes + Align4(sizeof(dtPolyDetail) * h.detailMeshCount);
  l.detailTris = detailVerts + Align4(12 * size_t(h.detailVertCount));
  l.bvTree = l.detailTris + Align4(4 * size_t(h.detailTriCount));
  l.offMesh = l.bvTree + Align4(sizeof(dtBVNode) * h.bvNodeCount);
  return l;
}

template <class T>
void Patch(std::vector<uint8_t>& tile, size_t at, const std::function<void(T&)>& change) {
  // The value is copied out, changed and copied back, because a byte buffer may not be aligned for
  // T. Nothing checks the range, so `at` plus the size of T must lie within the tile.
  T value;
  std::memcpy(&value, tile.data() + at, sizeof value);
  change(value);
  std::memcpy(tile.data() + at, &value, sizeof value);
}

class NavMeshDataTest : public ::testing::Test {
 protected:
  // The test floor with its one tile changed by `change`.
  static std::vector<uint8_t> WithTile(const std::function<void(std::vector<uint8_t>&, const dtMeshHeader&)>& change) {
    auto data = NavMeshData::Parse(TestFloorBytes(), nullptr);
    EXPECT_TRUE(data);
    std::vector<uint8_t>& tile = data->tiles.at(0);
    // Copied before the change, so a case can still compute offsets from the true counts after it
    // has damaged the header.
    dtMeshHeader header;
    std::memcpy(&header, tile.data(), sizeof header);
    change(tile, header);
    // Writing the container anew leaves the tile's contents as the only damage, so the refusal
    // comes from the checks on tiles.
    return data->Write();
  }

  void ExpectRefused(const std::vector<uint8_t>& bytes, const std::string& reason) {
    // Cleared so that the count below covers this load alone: a refusal must leave exactly one
    // line, however many came before.
    log->Clear();
    EXPECT_FALSE(NavMesh::Load(bytes, "map/test_navmesh")) << reason;
    const auto lines = log->Matching("NavMesh: map/test_navmesh is refused: ");
    ASSERT_EQ(lines.size(), 1u) << reason;
    EXPECT_EQ(lines[0].level, LogLevel::Error);
    EXPECT_NE(lines[0].text.find(reason), std::string::npos) << lines[0].text;
  }

  ScopedLogCapture log;
};

TEST_F(NavMeshDataTest, RoundTripsAndLoads) {
  auto data = NavMeshData::Parse(TestFloorBytes(), nullptr);
  ASSERT_TRUE(data);
  // Byte for byte, which the tests that parse, change one thing and write again rely on.
  EXPECT_EQ(data->Write(), TestFloorBytes());
  ASSERT_EQ(data->links.size(), 1u);
  EXPECT_EQ(data->links[0].name, "Bridge");
  EXPECT_TRUE(data->links[0].bothWays);
  auto nav = NavMesh::Load(TestFloorBytes(), "test floor");
  ASSERT_TRUE(nav);
  ASSERT_EQ(nav->links().size(), 1u);
  EXPECT_NEAR(nav->links()[0].start.x, 9, 0.01f);
  EXPECT_NEAR(nav->links()[0].end.x, 15, 0.01f);
  EXPECT_FALSE(log->Contains("refused"));
}

TEST_F(NavMeshDataTest, EveryTruncationIsRefused) {
  const auto& whole = TestFloorBytes();
  // Tries each length up to 200, where the leading fields are, and then each 37th (200, 237, 274)
  // to keep the test quick.
  for (size_t length = 0; length < whole.size(); length += (length < 200 ? 1 : 37)) {
    std::vector<uint8_t> cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
    EXPECT_FALSE(NavMeshData::Parse(cut, nullptr)) << "cut at " << length;
  }
  std::vector<uint8_t> longer = whole;
  longer.push_back(0);
  ExpectRefused(longer, "runs on after its last tile");
}

TEST_F(NavMeshDataTest, DamagedContainersAreRefused) {
  std::vector<uint8_t> bytes = TestFloorBytes();
  bytes[0] = 'X';
  ExpectRefused(bytes, "not navigation mesh data");
  bytes = TestFloorBytes();
  bytes[8] = 2;
  ExpectRefused(bytes, "format version 2");
  auto data = *NavMeshData::Parse(TestFloorBytes(), nullptr);
  data.params.maxPolys = 2;
  ExpectRefused(data.Write(), "more polygons than the mesh allows");
  data = *NavMeshData::Parse(TestFloorBytes(), nullptr);
  // A million of each needs 20 bits for the tile and 20 for the polygon, more than the 32 bits of
  // Detour's default reference.
  data.params.maxTiles = 1 << 20;
  data.params.maxPolys = 1 << 20;
  ExpectRefused(data.Write(), "too few bits for polygon references");
  data = *NavMeshData::Parse(TestFloorBytes(), nullptr);
  data.links[0].tag = 40;
  ExpectRefused(data.Write(), "has tag 40");
}

// Detour finds polygons near a point by visiting every tile cell of its
// box: with tiles a hair wide, each query of the fuzzers' find visited
// hundreds of millions of cells and froze the frame for seconds.
TEST_F(NavMeshDataTest, TilesTooSmallToSearchAreRefusedAndWideQueriesFindNothing) {
  std::ifstream in(MIRVALE_SOURCE_DIR "/fuzz/nav/corpus/nav_mesh/tiles-too-small-to-search", std::ios::binary);
  ASSERT_TRUE(in);
  const std::vector<uint8_t> found((std::istreambuf_iterator<char>(in)), {});
  ExpectRefused(found, "tiles of 30 x 1.86");
  auto data = *NavMeshData::Parse(TestFloorBytes(), nullptr);
  data.params.tileWidth = 1e-4f;
  ExpectRefused(data.Write(), "are too small to search");

  // On a sound mesh a box far wider than its tile grid finds nothing, once
  // warned, while an ordinary one still finds the floor.
  auto nav = NavMesh::Load(TestFloorBytes(), "test floor");
  ASSERT_TRUE(nav);
  NavHit hit;
  // Asked twice on purpose: both queries find nothing, but the warning may be logged only once.
  EXPECT_FALSE(nav->SamplePosition({0, 0, 0}, 5e5f, NavMesh::kAllAreas, &hit));
  EXPECT_FALSE(nav->SamplePosition({0, 0, 0}, 5e5f, NavMesh::kAllAreas, &hit));
  EXPECT_EQ(log->Matching("tile cells finds nothing").size(), 1u);
  // The origin lies under the wall, whose sides are at x = -1 and 1, so the query needs some reach
  // to find floor beside it.
  EXPECT_TRUE(nav->SamplePosition({0, 0, 0}, 3, NavMesh::kAllAreas, &hit));
}

TEST_F(NavMeshDataTest, DamagedTilesAreRefusedBeforeDetourReadsThem) {
  using Tile = std::vector<uint8_t>;
  struct Case {
    const char* reason;
    std::function<void(Tile&, const dtMeshHeader&)> change;
  } cases[] = {
      {"wrong magic", [](Tile& t, const dtMeshHeader&) { Patch<dtMeshHeader>(t, 0, [](auto& h) { h.magic = 1; }); }},
      {"Detour version 6",
       [](Tile& t, const dtMeshHeader&) { Patch<dtMeshHeader>(t, 0, [](auto& h) { h.version = 6; }); }},
      {"count out of range",
       [](Tile& t, const dtMeshHeader&) { Patch<dtMeshHeader>(t, 0, [](auto& h) { h.vertCount = -1; }); }},
      {"need more bytes than it has",
       [](Tile& t, const dtMeshHeader&) { Patch<dtMeshHeader>(t, 0, [](auto& h) { h.maxLinkCount += 1000; }); }},
      {"off-mesh polygons do not match",
       [](Tile& t, const dtMeshHeader&) { Patch<dtMeshHeader>(t, 0, [](auto& h) { h.offMeshConCount = 0; }); }},
      {"lacks detail meshes",
       [](Tile& t, const dtMeshHeader&) { Patch<dtMeshHeader>(t, 0, [](auto& h) { h.detailMeshCount = 0; }); }},
      {"names a missing vertex",
       [](Tile& t, const dtMeshHeader& h) {
         // Valid indices end at vertCount - 1, so this is the first one out of range.
         Patch<dtPoly>(t, Layout(h).polys, [&](dtPoly& p) { p.verts[1] = static_cast<unsigned short>(h.vertCount); });
       }},
      {"names a missing neighbour",
       [](Tile& t, const dtMeshHeader& h) {
         // Detour stores neighbours as index + 1, with 0 for none, so polyCount itself would still
         // name the last polygon.
         Patch<dtPoly>(t, Layout(h).polys, [&](dtPoly& p) { p.neis[0] = static_cast<unsigned short>(h.polyCount + 5); });
       }},
      {"bad type or vertex count",
       [](Tile& t, const dtMeshHeader& h) { Patch<dtPoly>(t, Layout(h).polys, [](dtPoly& p) { p.vertCount = 200; }); }},
      {"detail mesh out of range",
       [](Tile& t, const dtMeshHeader& h) {
         // Puts the polygon's first detail triangle just past the end of the table.
         Patch<dtPolyDetail>(t, Layout(h).detailMeshes, [&](dtPolyDetail& d) { d.triBase = h.detailTriCount; });
       }},
      {"detail triangle out of range",
       [](Tile& t, const dtMeshHeader& h) { t[Layout(h).detailTris] = 250; }},
      {"has no detail outline",
       [](Tile& t, const dtMeshHeader& h) {
         dtPolyDetail d;
         std::memcpy(&d, t.data() + Layout(h).detailMeshes, sizeof d);
         // The fourth byte of a detail triangle flags which of its edges lie on the polygon's
         // outline. Clearing it for all of one polygon's triangles leaves that polygon without an
         // outline.
         for (unsigned i = 0; i < d.triCount; ++i) t[Layout(h).detailTris + 4 * (d.triBase + i) + 3] = 0;
       }},
      {"degenerate detail triangle",
       [](Tile& t, const dtMeshHeader& h) { t[Layout(h).detailTris + 1] = t[Layout(h).detailTris]; }},
      {"names a missing polygon",
       [](Tile& t, const dtMeshHeader& h) {
         // The first leaf of the tree.
         for (int i = 0; i < h.bvNodeCount; ++i) {
           dtBVNode n;
           std::memcpy(&n, t.data() + Layout(h).bvTree + sizeof n * i, sizeof n);
           // In Detour's tree a negative `i` is an inner node's escape offset, and only a leaf
           // holds a polygon index.
           if (n.i < 0) continue;
           n.i = h.polyCount;
           std::memcpy(t.data() + Layout(h).bvTree + sizeof n * i, &n, sizeof n);
           return;
         }
       }},
      {"names an off-mesh link",
       [](Tile& t, const dtMeshHeader& h) {
         for (int i = 0; i < h.bvNodeCount; ++i) {
           dtBVNode n;
           std::memcpy(&n, t.data() + Layout(h).bvTree + sizeof n * i, sizeof n);
           if (n.i < 0) continue;
           // This index exists, so a plain range check passes it; the tree is meant to hold ground
           // polygons only.
           n.i = h.offMeshBase;  // the tile's first off-mesh link
           std::memcpy(t.data() + Layout(h).bvTree + sizeof n * i, &n, sizeof n);
           return;
         }
       }},
      {"skips past the tree",
       [](Tile& t, const dtMeshHeader& h) {
         // The negated value is how many nodes to skip when the box misses, here one more than the
         // tree has.
         Patch<dtBVNode>(t, Layout(h).bvTree, [&](dtBVNode& n) { n.i = -(h.bvNodeCount + 1); });
       }},
      {"names the wrong polygon",
       [](Tile& t, const dtMeshHeader& h) {
         // Polygon 0 is ground, while a connection must name its own off-mesh polygon.
         Patch<dtOffMeshConnection>(t, Layout(h).offMesh, [](dtOffMeshConnection& c) { c.poly = 0; });
       }},
      {"vertex out of range",
       [](Tile& t, const dtMeshHeader& h) {
         // Four bytes in is the y of the first vertex.
         Patch<float>(t, Layout(h).verts + 4, [](float& f) { f = std::numeric_limits<float>::quiet_NaN(); });
       }},
      // Squared distances to such a vertex overflow, and Detour's nearest-edge
      // search then finds no edge at all and reads through a null corner.
      {"vertex out of range",
       [](Tile& t, const dtMeshHeader& h) { Patch<float>(t, Layout(h).verts + 4, [](float& f) { f = 1e30f; }); }},
      {"bounds out of range",
       [](Tile& t, const dtMeshHeader&) { Patch<dtMeshHeader>(t, 0, [](dtMeshHeader& m) { m.bmin[2] = -3e19f; }); }},
  };
  for (const Case& c : cases) ExpectRefused(WithTile(c.change), c.reason);
}

// Links that lead back where they came from pass every index check; the
// walk along the surface must still end (Detour's own raycast loops on them).
TEST_F(NavMeshDataTest, RaycastOverLinksThatCycleEnds) {
  const auto bytes = WithTile([](std::vector<uint8_t>& t, const dtMeshHeader& h) {
    // Polygons below offMeshBase are the ground ones. Since neighbours are stored as index + 1,
    // writing i + 1 makes each inner edge of polygon i lead back to itself; outer borders (0) and
    // links to other tiles are left alone.
    for (int i = 0; i < h.offMeshBase; ++i) {
      Patch<dtPoly>(t, Layout(h).polys + sizeof(dtPoly) * i, [&](dtPoly& p) {
        for (int j = 0; j < p.vertCount; ++j)
          if (p.neis[j] != 0 && !(p.neis[j] & DT_EXT_LINK)) p.neis[j] = static_cast<unsigned short>(i + 1);
      });
    }
  });
  auto nav = NavMesh::Load(bytes, "cyclic");
  ASSERT_TRUE(nav);
  NavHit hit;
  nav->Raycast({-8, 0, -8}, {8, 0, 8}, NavMesh::kAllAreas, &hit);
  // The whole ray is 16√2 = 22.6 long, so no hit may lie farther. The main point is that the call
  // returns at all, and the same goes for the path query below, whose result is not checked.
  EXPECT_LE(hit.distance, 23.0f);
  NavPath path;
  nav->CalculatePath({-8, 0, -8}, {8, 0, 8}, NavMesh::kAllAreas, &path);
}

}  // namespace
}  // namespace engine::test
