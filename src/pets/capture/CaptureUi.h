#pragma once
// The capture windows' small helpers: an object's label, and a language
// text (the id itself when the tables lack it). Objects may be missing from
// a template; the label is then none.

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "ui/localization/Localization.h"

namespace CaptureUi {

inline engine::Text* LabelOf(engine::SceneObject* object) {
  return object ? object->GetComponent<engine::Text>() : nullptr;
}
inline std::string Lang(const std::string& id) { return Localization::GetString(id).value_or(id); }

}  // namespace CaptureUi
