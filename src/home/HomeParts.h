#pragma once
// Small lookups the HUD's files share beside the window kit: the text
// component of a node that may be missing, writing such a component's text,
// a text id's text and a number of at least two digits.
//
// Threads: main thread only.

#include <cstdint>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "ui/localization/Localization.h"

namespace homeparts {

inline engine::Text* Text(engine::SceneObject* node) { return node ? node->GetComponent<engine::Text>() : nullptr; }

// The text of a text id in the current language, else the id itself.
inline std::string TextOfId(const std::string& id) { return Localization::GetString(id).value_or(id); }

// "07" for 7: clock fields of at least two digits.
inline std::string TwoDigits(int64_t value) {
  std::string text = std::to_string(value);
  return text.size() < 2 ? "0" + text : text;
}

}  // namespace homeparts
