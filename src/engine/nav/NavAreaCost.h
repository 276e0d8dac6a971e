#pragma once
// engine::NavAreaCost: the path-search cost of each area tag (0..15), 1
// unless set. NavMesh::CalculatePath (and so every agent's search) weighs a
// polygon's length by its tag's cost; sampling and raycasts ignore costs.
// The costs belong to the process, not to one mesh: a cost set while one
// map's mesh is active still holds for the next mesh.
//
// Named areas: "Walkable" 0, "Not Walkable" 1, "Jump" 2, "Water" 3.
//
// Threads: main thread only.

#include <string_view>

namespace engine {

struct NavAreaCost {
  static void SetAreaCost(int tag, float cost);
  static float GetAreaCost(int tag);
  // The tag of a named area, -1 for other names.
  static int GetAreaFromName(std::string_view name);
  static void Reset();
};

}  // namespace engine
