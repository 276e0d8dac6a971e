// What the bake takes from a scene: meshes in world space with their tags,
// links between objects, and the faults it refuses.

#include <gtest/gtest.h>

#include "engine/nav/NavMeshBake.h"
#include "engine/nav/NavMesh.h"

namespace engine::test {
namespace {

// A scene that does not parse is a mistake in the test and fails it here, while a refusal by the
// collection is returned for the caller to judge. `error` is dereferenced and must not be null.
std::optional<NavBuildInput> Collect(const char* scene, std::string* error) {
  auto tree = TemplateTree::ParseScene(scene, error);
  EXPECT_TRUE(tree) << *error;
  return CollectNavBuildInput(*tree, error);
}

TEST(NavMeshBakeTest, TakesActiveMeshesInWorldSpaceWithTagsAndLinks) {
  std::string error;
  auto input = Collect(R"({"roots": [{"name": "Map", "localPosition": [10, 0, 0], "children": [
      {"name": "Floor", "localScale": [2, 1, 2],
       "components": [{"type": "MeshFilter", "fields": {"mesh": {"primitive": "Plane"}}},
                      {"type": "NavMeshTag", "fields": {"tag": 5}}]},
      {"name": "Hidden", "active": false,
       "components": [{"type": "MeshFilter", "fields": {"mesh": {"primitive": "Cube"}}}]},
      {"name": "Gate", "localPosition": [1, 0, 0],
       "components": [{"type": "NavMeshLink", "fields": {"end": {"$ref": "Map/Far"}, "oneWay": true, "tag": 3}}]},
      {"name": "Far", "localPosition": [0, 0, 7]}]}]})",
                       &error);
  ASSERT_TRUE(input) << error;
  ASSERT_EQ(input->vertices.size(), 4u);  // the inactive cube is left out
  EXPECT_EQ(input->vertices[0], Vector3(0, 0, -10));  // (-5, 0, -5) scaled by 2, moved by 10
  // One tag for each triangle, and the plane's four vertices make two of them.
  EXPECT_EQ(input->triangleTags, (std::vector<uint8_t>{5, 5}));
  ASSERT_EQ(input->links.size(), 1u);
  EXPECT_EQ(input->links[0].name, "Map/Gate");
  // Gate's local x of 1 is added to the 10 of its parent Map. The end comes from Far in the same
  // way, as (10, 0, 7).
  EXPECT_EQ(input->links[0].start, Vector3(11, 0, 0));
  EXPECT_EQ(input->links[0].end, Vector3(10, 0, 7));
  EXPECT_FALSE(input->links[0].bothWays);
  EXPECT_EQ(input->links[0].tag, 3);
}

TEST(NavMeshBakeTest, AMirroredFloorStillFacesUpAndIsWalkable) {
  std::string error;
  auto input = Collect(R"({"roots": [{"name": "Floor", "localScale": [-2, 1, 2],
      "components": [{"type": "MeshFilter", "fields": {"mesh": {"primitive": "Plane"}}}]}]})",
                       &error);
  ASSERT_TRUE(input) << error;
  const auto& v = input->vertices;
  const auto& t = input->triangles;
  // Scaling x by -2 mirrors the plane and would turn its triangles to face down, so their winding
  // has to be reversed in collection. A positive y of the cross product means that the first one
  // faces up.
  EXPECT_GT(Vector3::Cross(v[t[1]] - v[t[0]], v[t[2]] - v[t[0]]).y, 0);
  auto baked = NavMeshBuilder::Build(*input, &error);
  ASSERT_TRUE(baked) << error;
  auto nav = NavMesh::Load(*baked, "mirrored");
  ASSERT_TRUE(nav);
  EXPECT_TRUE(nav->SamplePosition({0, 0, 0}, 0.1f, NavMesh::kAllAreas, nullptr));
}

TEST(NavMeshBakeTest, RefusesBadTagsMeshesAndLinkEnds) {
  struct Case {
    const char* components;
    // Looked for anywhere in the error message, so the surrounding wording may change.
    const char* reason;
  } cases[] = {
      {R"([{"type": "NavMeshTag", "fields": {"tag": 16}}])", "NavMeshTag.tag must be 0..15"},
      {R"([{"type": "MeshFilter", "fields": {"mesh": {"primitive": "Torus"}}}])", "unknown primitive"},
      {R"([{"type": "NavMeshLink", "fields": {"end": {"$ref": "Nowhere"}}}])", "not an active object"},
      {R"([{"type": "NavMeshLink", "fields": {}}])", "must refer to an object"},
  };
  for (const Case& c : cases) {
    // Each case supplies only the component list of one root object. A tag of 16 is the first
    // value past the range, and the two link cases tell an end that names nothing from one left
    // out.
    const std::string scene = std::string(R"({"roots": [{"name": "A", "components": )") + c.components + "}]}";
    std::string error;
    EXPECT_FALSE(Collect(scene.c_str(), &error)) << c.components;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace engine::test
