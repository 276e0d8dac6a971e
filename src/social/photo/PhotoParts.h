#pragma once
// Small lookups the photo and postcard windows share.

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

namespace photoparts {

inline engine::SceneObject* Child(engine::SceneObject* root, const char* path) {
  return root ? root->Find(path) : nullptr;
}

template <class T>
T* ComponentAt(engine::SceneObject* root, const char* path) {
  engine::SceneObject* node = Child(root, path);
  return node ? node->GetComponent<T>() : nullptr;
}

inline void SetLabel(engine::SceneObject* root, const char* path, const std::string& text) {
  if (auto* label = ComponentAt<engine::Text>(root, path)) label->SetText(text);
}

inline void ShowNode(engine::SceneObject* node, bool show) {
  if (node && node->activeSelf() != show) node->SetActive(show);
}

}  // namespace photoparts
