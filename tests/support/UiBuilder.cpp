/*
 * Builds small UI trees in code: each function creates scene objects under the given parent, adds
 * the components a test needs and hands back a raw pointer. MakePath reuses children it finds, so
 * calls that share a prefix grow one tree.
 */
#include "support/UiBuilder.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/events/GraphicRaycaster.h"

namespace engine::testing {

SceneObject* MakeCanvas(std::string name, int sortingOrder, SceneObject* parent) {
  SceneObject* object = SceneObject::Create(std::move(name), parent);
  auto* rect = object->AddComponent<RectTransform>();
  auto* canvas = object->AddComponent<Canvas>();
  canvas->SetSortingOrder(sortingOrder);
  if (parent) {
    // A nested canvas spans its parent.
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetSizeDelta({0, 0});
    // An order of 0 leaves the override off, so a nested canvas given 0 explicitly behaves like
    // one given none.
    canvas->SetOverrideSorting(sortingOrder != 0);
  }
  object->AddComponent<GraphicRaycaster>();
  return object;
}

Image* MakeImage(SceneObject* parent, std::string name, Vector2 position, Vector2 size) {
  SceneObject* object = SceneObject::Create(std::move(name), parent);
  auto* rect = object->AddComponent<RectTransform>();
  rect->SetAnchoredPosition(position);
  rect->SetSizeDelta(size);
  return object->AddComponent<Image>();
}

SceneObject* MakePath(SceneObject* root, const std::string& path) {
  SceneObject* at = root;
  size_t from = 0;
  while (true) {
    const size_t slash = path.find('/', from);
    // For "A/B" the first pass takes "A" and moves `from` to 2; the second finds no slash, takes
    // "B" and returns it.
    const std::string name = path.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
    SceneObject* next = at->FindChild(name);
    at = next ? next : SceneObject::Create(name, at);
    if (slash == std::string::npos) return at;
    from = slash + 1;
  }
}

}  // namespace engine::testing
