#pragma once
// Meshes written out in templates and scenes, the "mesh" field of a
// MeshFilter (hand-made sample content has no model files):
//   {"vertices": [[x, y, z], ...], "triangles": [i, ...]}
//   {"primitive": "Cube"}    the unit cube around the origin
//   {"primitive": "Plane"}   10 x 10 in x-z around the origin, facing up
// Front faces wind clockwise seen from the front. Faults (an index past the
// vertices, an unknown primitive) give nullptr with a reason.

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/render/Mesh.h"

namespace engine {

std::shared_ptr<Mesh> ReadMeshJson(const nlohmann::json& json, std::string* error);

}  // namespace engine
