#pragma once
// Small lookups the HUD's files share: showing a node that may be missing, a
// child by path under such a node (also as a handle kept across frames), the
// text component of a node, writing a node's text, a text id's text and a
// number of at least two digits.
//
// Threads: main thread only.

#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "ui/localization/Localization.h"

namespace homeparts {

inline void SetActive(engine::SceneObject* object, bool active) {
  if (object) object->SetActive(active);
}

inline engine::SceneObject* Child(engine::SceneObject* parent, const char* path) {
  return parent ? parent->Find(path) : nullptr;
}

// The child at `path` as a handle kept across frames (none when missing).
inline engine::Ref<engine::SceneObject> NodeRef(engine::SceneObject* parent, const char* path) {
  return engine::Ref<engine::SceneObject>(Child(parent, path));
}

inline engine::Text* Text(engine::SceneObject* node) { return node ? node->GetComponent<engine::Text>() : nullptr; }

inline void SetText(engine::SceneObject* node, std::string text) {
  if (engine::Text* label = Text(node)) label->SetText(std::move(text));
}

inline void SetText(engine::Text* label, std::string text) {
  if (label) label->SetText(std::move(text));
}

// The text of a text id in the current language, else the id itself.
inline std::string TextOfId(const std::string& id) { return Localization::GetString(id).value_or(id); }

// "07" for 7: clock fields of at least two digits.
inline std::string TwoDigits(int64_t value) {
  std::string text = std::to_string(value);
  return text.size() < 2 ? "0" + text : text;
}

}  // namespace homeparts
