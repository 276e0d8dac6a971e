#pragma once
// Small lookups the HUD's files share: showing a node that may be missing, a
// child by path under such a node, the text component of a node, and writing
// a node's text.
//
// Threads: main thread only.

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

namespace homeparts {

inline void SetActive(engine::SceneObject* object, bool active) {
  if (object) object->SetActive(active);
}

inline engine::SceneObject* Child(engine::SceneObject* parent, const char* path) {
  return parent ? parent->Find(path) : nullptr;
}

inline engine::Text* Text(engine::SceneObject* node) { return node ? node->GetComponent<engine::Text>() : nullptr; }

inline void SetText(engine::SceneObject* node, std::string text) {
  if (engine::Text* label = Text(node)) label->SetText(std::move(text));
}

inline void SetText(engine::Text* label, std::string text) {
  if (label) label->SetText(std::move(text));
}

}  // namespace homeparts
