#pragma once
// The capture windows' small helpers: show or hide an object, set a label,
// read a language text (the id itself when the tables lack it). Objects may
// be missing from a template; each helper then does nothing.

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "ui/localization/Localization.h"

namespace CaptureUi {

inline void SetActive(engine::SceneObject* object, bool active) {
  if (object) object->SetActive(active);
}
inline engine::Text* LabelOf(engine::SceneObject* object) {
  return object ? object->GetComponent<engine::Text>() : nullptr;
}
inline void SetLabel(engine::SceneObject* object, const std::string& text) {
  if (auto* label = LabelOf(object)) label->SetText(text);
}
inline std::string Lang(const std::string& id) { return Localization::GetString(id).value_or(id); }

}  // namespace CaptureUi
