/*
 * Exercises the data a mesh derives from its vertices and triangles, the input it refuses, and how
 * terrain reacts to a new heightmap resolution. A small quad serves as the valid starting state,
 * and bad calls are made against it to show that they throw and leave the triangles alone.
 * Vertices go in before triangles throughout, since indices are checked against the vertex count.
 */
#include "engine/render/Mesh.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/render/TerrainData.h"

namespace {

using engine::Mesh;
using engine::Vector2;
using engine::Vector3;

// A unit square in the xz plane. Triangle 0, 2, 1 has edges +z and +x from its first corner, whose
// cross product is +y, so the quad faces up.
Mesh Quad() {
  Mesh m;
  m.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 1}});
  m.SetTriangles({0, 2, 1, 1, 2, 3});
  return m;
}

TEST(MeshTest, VerticesSetTheBoundsAndNormalsFollowTheWinding) {
  Mesh m = Quad();
  EXPECT_EQ(m.bounds().center, (Vector3{0.5f, 0, 0.5f}));
  EXPECT_EQ(m.bounds().size(), (Vector3{1, 0, 1}));
  m.RecalculateNormals();
  for (const Vector3& n : m.normals()) EXPECT_EQ(n, (Vector3{0, 1, 0}));

  // A vertex shared by two faces at right angles gets the area-weighted
  // average; an unused vertex gets zero.
  Mesh corner;
  // The first triangle's edge cross product is (0, 4, 0) and the second's is (2, 0, 0). Their sum
  // (2, 4, 0) normalises to (1, 2, 0) / sqrt(5) at the shared vertex 0.
  corner.SetVertices({{0, 0, 0}, {0, 0, 2}, {2, 0, 0}, {0, 1, 0}, {5, 5, 5}});
  corner.SetTriangles({0, 1, 2, 0, 3, 1});
  corner.RecalculateNormals();
  Vector3 n0 = corner.normals()[0];
  EXPECT_NEAR(n0.x, 1 / std::sqrt(5.0f), 1e-6f);  // the top face (area 2) weighs twice the side face (area 1)
  EXPECT_NEAR(n0.y, 2 / std::sqrt(5.0f), 1e-6f);
  EXPECT_EQ(corner.normals()[4], (Vector3{}));
}

TEST(MeshTest, RejectsDataThatWouldBeReadOutOfBounds) {
  Mesh m = Quad();
  EXPECT_THROW(m.SetTriangles({0, 1, 4}), std::invalid_argument);
  EXPECT_THROW(m.SetTriangles({0, -1, 2}), std::invalid_argument);
  EXPECT_EQ(m.triangles().size(), 6u);  // unchanged
  // The quad's triangles still use indices up to 3, which a single vertex could not serve.
  EXPECT_THROW(m.SetVertices({{0, 0, 0}}), std::invalid_argument);
  EXPECT_THROW(m.SetUVs(0, {{0, 0}}), std::invalid_argument);
  EXPECT_THROW(m.SetUVs(4, {}), std::out_of_range);
  m.SetUVs(1, {{0, 0}, {1, 0}, {0, 1}, {1, 1}});
  EXPECT_EQ(m.GetUVs(1)[3], (Vector2{1, 1}));
  EXPECT_THROW(m.SetColors({{1, 1, 1, 1}}), std::invalid_argument);

  std::vector<Vector3> many(70000);
  Mesh big;
  big.SetVertices(many);
  EXPECT_THROW(big.SetTriangles({0, 1, 69999}), std::invalid_argument);  // 16-bit indices
  big.SetIndexFormat(engine::IndexFormat::UInt32);
  big.SetTriangles({0, 1, 69999});
  // Narrowing is refused while a triangle still holds index 69999, as 16 bits end at 65535.
  EXPECT_THROW(big.SetIndexFormat(engine::IndexFormat::UInt16), std::invalid_argument);
  big.Clear();
  EXPECT_EQ(big.vertexCount(), 0);
  EXPECT_EQ(big.indexFormat(), engine::IndexFormat::UInt32);
}

TEST(TerrainDataTest, ResolutionKeepsTheCellSizeAndClearsTheMaps) {
  engine::TerrainData t;
  t.SetHeightmapResolution(65);
  t.SetSize({640, 100, 640});
  engine::Grid2D<float> h(2, 2);
  h.at(1, 1) = 0.5f;
  // The 2x2 block covers samples 63 and 64 on both axes, so its (1, 1) entry lands on the last
  // sample of the 65.
  t.SetHeights(63, 63, h);
  EXPECT_EQ(t.GetHeights(64, 64, 1, 1).at(0, 0), 0.5f);
  t.SetHeightmapResolution(129);
  // 65 samples span 64 cells of 10 units. 129 samples span 128 cells, which at the same 10 units
  // make 1280, while the height stays 100.
  EXPECT_EQ(t.size(), (Vector3{1280, 100, 1280}));
  EXPECT_EQ(t.GetHeights(64, 64, 1, 1).at(0, 0), 0.0f);
  EXPECT_THROW(t.GetHeights(100, 100, 30, 30), std::out_of_range);
  EXPECT_THROW(t.SetDetailLayer(0, 0, 0, engine::Grid2D<int32_t>(0, 0)), std::out_of_range);  // no prototypes
}

}  // namespace
