#pragma once
// Small lookups the photo and postcard windows share.

#include <string>
#include <string_view>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/localization/Localization.h"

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

inline void SetText(engine::SceneObject* node, const std::string& text) {
  if (auto* label = node ? node->GetComponent<engine::Text>() : nullptr) label->SetText(text);
}

inline engine::Image* ImageOf(engine::SceneObject* node) { return node ? node->GetComponent<engine::Image>() : nullptr; }

// The language's text of `id`, or the id itself when it has none.
inline std::string TextOf(std::string_view id) { return Localization::GetString(id).value_or(std::string(id)); }

inline void ShowNode(engine::SceneObject* node, bool show) {
  if (node && node->activeSelf() != show) node->SetActive(show);
}

}  // namespace photoparts
