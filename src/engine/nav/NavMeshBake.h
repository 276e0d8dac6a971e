#pragma once
// The navigation bake of a scene, as the packing tool runs it: a bundle
// folder holds a recipe "<name>.navmesh.json",
//   {"scene": "../sample/sample.scene.json", "settings": {"agentRadius": 0.3, ...}}
// naming a scene source file (relative to the recipe) and, optionally,
// settings of NavBuildSettings by their field names. It packs as the text
// asset "<name>" holding the baked NavMeshData.
//
// What the bake takes from the scene (active objects only, in world space):
//   - every MeshFilter's "mesh" (MeshJson.h), with the area tag of a
//     NavMeshTag on the same object (tag 0 without one);
//   - every NavMeshLink: from its object to its "end" object, named by the
//     link object's path from its root ("Map/Gate/Link").

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/SceneObjectTemplate.h"
#include "engine/nav/NavMeshBuilder.h"

namespace engine {

// The builder's input gathered from a parsed scene; nullopt with a reason.
std::optional<NavBuildInput> CollectNavBuildInput(const TemplateTree& scene, std::string* error);

// Bakes the recipe file at `recipe` into NavMeshData bytes.
bool BakeNavMeshRecipe(const std::filesystem::path& recipe, std::vector<uint8_t>* bytes, std::string* error);

}  // namespace engine
