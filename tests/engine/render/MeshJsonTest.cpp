// Meshes written out in templates: the MeshFilter "mesh" field.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/render/MeshJson.h"

namespace engine {
namespace {

// Each refused row carries one fault and a fragment of the reason expected for it. The "missing
// vertex" row, for example, has one vertex, so index 1 points past the end.
TEST(MeshJsonTest, ReadsPrimitivesAndInlineMeshesAndRefusesFaults) {
  struct Case {
    const char* json;
    int vertices;         // -1: refused
    const char* reason;   // fragment of the reason when refused
  } cases[] = {
      {R"({"primitive": "Plane"})", 4, ""},
      {R"({"primitive": "Cube"})", 8, ""},
      {R"({"vertices": [[0,0,0],[0,0,1],[1,0,0]], "triangles": [0,1,2]})", 3, ""},
      {R"({"primitive": "Sphere"})", -1, "unknown primitive"},
      {R"({"primitive": "Cube", "vertices": []})", -1, "stands alone"},
      {R"({"vertices": [[0,0,0]], "triangles": [0,0,1]})", -1, "missing vertex"},
      {R"({"vertices": [[0,0,0],[1,0,0],[0,1,0]], "triangles": [0,1]})", -1, "threes"},
      {R"({"vertices": [[0,0]], "triangles": []})", -1, "three numbers"},
      {R"({"verts": []})", -1, "unknown key"},
      {R"([1, 2])", -1, "JSON object"},
  };
  for (const Case& c : cases) {
    // Declared inside the loop so that a reason left by an earlier row cannot satisfy a later one.
    std::string error;
    auto mesh = ReadMeshJson(nlohmann::json::parse(c.json), &error);
    if (c.vertices < 0) {
      EXPECT_FALSE(mesh) << c.json;
      EXPECT_NE(error.find(c.reason), std::string::npos) << c.json << ": " << error;
    } else {
      // An assertion rather than an expectation, because the mesh is dereferenced next.
      ASSERT_TRUE(mesh) << c.json << ": " << error;
      EXPECT_EQ(mesh->vertexCount(), c.vertices) << c.json;
    }
  }
  // The plane faces up: its first triangle's normal points along +y.
  auto plane = ReadMeshJson(nlohmann::json::parse(R"({"primitive": "Plane"})"), nullptr);
  const auto& v = plane->vertices();
  const auto& t = plane->triangles();
  // The cross product of the two edges leaving the first corner gives the facing that the winding
  // implies. Its length depends on the plane's size, so just the sign of y is tested.
  const Vector3 n = Vector3::Cross(v[t[1]] - v[t[0]], v[t[2]] - v[t[0]]);
  EXPECT_GT(n.y, 0);
}

}  // namespace
}  // namespace engine
