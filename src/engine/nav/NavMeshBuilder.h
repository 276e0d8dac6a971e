#pragma once
// Bakes navigation mesh data with Recast from triangles in world space.
// The packing tool runs it over a scene's meshes (NavMeshBake.h); tests run
// it over small hand-made floors.
//
// Every triangle is rasterized. A triangle whose slope is within the agent's
// limit is walkable and paints its area tag on the cells it covers (where
// two walkable surfaces meet within a climb, the higher tag wins); steeper
// triangles and anything an agent cannot stand under only block. Off-mesh
// links join two points; a link whose ends do not lie on the mesh within
// the agent's radius is dropped by Detour when the mesh is loaded.
//
// The result is one Detour tile in a NavMeshData container.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct NavBuildSettings {
  float cellSize = 0.2f;
  float cellHeight = 0.1f;
  float agentHeight = 2.0f;
  float agentRadius = 0.3f;
  float agentMaxClimb = 0.5f;
  float agentMaxSlope = 45.0f;  // degrees
  float regionMinSize = 4;      // cells (square side)
  float regionMergeSize = 10;
  float edgeMaxLength = 12;  // world units
  float edgeMaxError = 1.3f;
  float detailSampleDistance = 6;  // cells
  float detailSampleMaxError = 1;  // cells
};

struct NavBuildLink {
  Vector3 start;
  Vector3 end;
  bool bothWays = true;
  int tag = 0;
  std::string name;
};

struct NavBuildInput {
  std::vector<Vector3> vertices;
  std::vector<int32_t> triangles;     // three indices per triangle
  std::vector<uint8_t> triangleTags;  // one per triangle (0..15)
  std::vector<NavBuildLink> links;
  NavBuildSettings settings;

  // Appends a mesh's triangles, placed by `toWorld`, all with `tag`.
  void AddMesh(const std::vector<Vector3>& meshVertices, const std::vector<int32_t>& meshTriangles,
               const Matrix4x4& toWorld, int tag);
};

class NavMeshBuilder {
 public:
  // The container bytes (NavMeshData.h), or nullopt with a reason.
  static std::optional<std::vector<uint8_t>> Build(const NavBuildInput& input, std::string* error);
};

}  // namespace engine
