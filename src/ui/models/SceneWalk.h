#pragma once
// Walks of a scene object and its descendants, the object first, then its
// descendants depth-first in child order: every one (inactive included),
// or only the active part (the object itself and descendants whose own
// flag is set, below parents that are). The active walk reads the objects'
// own flags, so it sees the same part of a template copy kept under an
// inactive holder as of a live model.

#include <string_view>
#include <vector>

#include "engine/core/SceneObject.h"

namespace modelwalk {

inline void Collect(engine::SceneObject* object, bool activeOnly, std::vector<engine::SceneObject*>& out) {
  out.push_back(object);
  for (int i = 0; i < object->childCount(); ++i) {
    engine::SceneObject* child = object->GetChild(i);
    if (activeOnly && !child->activeSelf()) continue;
    Collect(child, activeOnly, out);
  }
}

inline std::vector<engine::SceneObject*> Tree(const engine::SceneObject* root, bool activeOnly) {
  std::vector<engine::SceneObject*> out;
  if (root) Collect(const_cast<engine::SceneObject*>(root), activeOnly, out);
  return out;
}

inline bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

// The first T on the object or its active part, or nullptr.
template <class T>
T* FirstInActiveTree(const engine::SceneObject* root) {
  for (engine::SceneObject* o : Tree(root, true))
    if (T* found = o->GetComponent<T>()) return found;
  return nullptr;
}

}  // namespace modelwalk
