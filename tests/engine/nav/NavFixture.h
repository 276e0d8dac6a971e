#pragma once
// Small navigation meshes baked for the tests, once per test binary.
//
// The floor: a 20 x 20 square around the origin (tag 0) whose strip
// z in [6, 10] is a road (tag 3); a wall 2 wide, 2 high and 10 long stands
// across its middle (x in [-1, 1], z in [-5, 5]). An island x in [14, 20],
// z in [-3, 3] lies beyond a gap and is reached only by the link "Bridge"
// from (9, 0, 0) to (15, 0, 0).

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshBuilder.h"

namespace engine::test {

// A horizontal rectangle facing up.
inline void AddFloor(NavBuildInput& in, float x0, float z0, float x1, float z1, int tag, float y = 0) {
  in.AddMesh({{x0, y, z0}, {x0, y, z1}, {x1, y, z1}, {x1, y, z0}}, {0, 1, 2, 0, 2, 3}, Matrix4x4::identity(), tag);
}

// A box from `lo` to `hi`, its faces facing out.
inline void AddBox(NavBuildInput& in, Vector3 lo, Vector3 hi) {
  std::vector<Vector3> v = {{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z}, {lo.x, lo.y, hi.z},
                            {lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}};
  std::vector<int32_t> t = {4, 7, 6, 4, 6, 5,   // top
                            0, 1, 2, 0, 2, 3,   // bottom
                            0, 4, 5, 0, 5, 1,   // -z
                            3, 2, 6, 3, 6, 7,   // +z
                            0, 3, 7, 0, 7, 4,   // -x
                            1, 5, 6, 1, 6, 2};  // +x
  in.AddMesh(v, t, Matrix4x4::identity(), 0);
}

inline NavBuildInput TestFloorInput() {
  NavBuildInput in;
  AddFloor(in, -10, -10, 10, 6, 0);
  AddFloor(in, -10, 6, 10, 10, 3);
  AddBox(in, {-1, 0, -5}, {1, 2, 5});
  AddFloor(in, 14, -3, 20, 3, 0);
  in.links.push_back({{9, 0, 0}, {15, 0, 0}, true, 0, "Bridge"});
  return in;
}

inline const std::vector<uint8_t>& TestFloorBytes() {
  static const std::vector<uint8_t> bytes = [] {
    std::string error;
    auto baked = NavMeshBuilder::Build(TestFloorInput(), &error);
    EXPECT_TRUE(baked) << error;
    return baked ? *baked : std::vector<uint8_t>{};
  }();
  return bytes;
}

inline std::shared_ptr<NavMesh> LoadTestFloor() { return NavMesh::Load(TestFloorBytes(), "test floor"); }

}  // namespace engine::test
