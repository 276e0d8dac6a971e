#pragma once
// Instantiating templates: a SceneObjectTemplate (or the roots of a
// SceneAsset) becomes live scene objects.
//
// Order, so that components see a finished tree in Awake:
//   1. The objects are created inside a root that stays inactive while it is
//      built: names, active flags, layers, local transforms; a node with
//      rect-transform data first gets the registered component
//      "RectTransform" with the fields anchorMin, anchorMax,
//      anchoredPosition, sizeDelta and pivot.
//   2. Components are created by class name through ComponentRegistry, in
//      template order, enabled or not as the template says.
//   3. Every component's fields are applied (SerializedFields), references
//      resolved by path from the root now that every object exists.
//   4. The root takes the template's active flag: Awake and OnEnable run on
//      the active part of the tree, parents before children.
// An unknown class name, field or reference is logged and skipped; the rest
// of the tree is still built.
//
// The copy's root is named after the template's root plus "(Clone)", as
// the game expects of instantiated templates.
//
// Threads: main thread only; needs a Runtime.

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/assets/SceneObjectTemplate.h"

namespace engine {

class SceneObject;

// The new root, the last child of `parent` (or a new scene root).
// worldPositionStays places it at the template's root position, rotation
// and scale in world space instead of relative to `parent`.
SceneObject* Instantiate(const SceneObjectTemplate& original, SceneObject* parent = nullptr,
                         bool worldPositionStays = false);
// The same; none (logged) for a missing or destroyed template.
SceneObject* Instantiate(const std::shared_ptr<SceneObjectTemplate>& original, SceneObject* parent = nullptr,
                         bool worldPositionStays = false);

// A copy of one child of the template's root (with its own children) as
// the last child of `parent`, named like a copy of a template ("(Clone)"),
// so that a big template can be copied a child at a time. References inside
// that child resolve to the copy; others are logged and left unset. None
// (logged) for a destroyed template or a child it does not have.
SceneObject* InstantiateChild(const SceneObjectTemplate& original, size_t childIndex, SceneObject* parent);

namespace detail {
// Creates the roots of a tree as scene roots with their own names (scene
// loads). `where` names the source in log lines.
std::vector<SceneObject*> InstantiateRoots(const TemplateTree& tree, const std::string& where);
}  // namespace detail

}  // namespace engine
