#pragma once
// Small lookups the appearance windows share beside the window kit: the
// text component of a node that may be missing, a text id's text, the
// tolerant reading of a button's name as one of a window's button kinds, and
// the crossed-out price the shop pages show beside the real one.
//
// Threads: main thread only.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "ui/localization/Localization.h"

namespace lookparts {

inline engine::Text* TextOf(engine::SceneObject* node) { return node ? node->GetComponent<engine::Text>() : nullptr; }

// The text of a text id in the current language, else the id itself.
inline std::string TextOfId(const std::string& id) { return Localization::GetString(id).value_or(id); }

// The kind whose name is `name` among `names` (index = kind), or none: a
// button the template names otherwise is ignored rather than misread.
template <class Kind, size_t N>
std::optional<Kind> KindOfName(std::string_view name, const char* const (&names)[N]) {
  for (size_t i = 0; i < N; ++i)
    if (name == names[i]) return static_cast<Kind>(i);
  return std::nullopt;
}

// The "before discount" price shown crossed out beside a shop price: the
// price over 0.8, rounded down (800 shows 1000, 99 shows 123). No table
// holds it; the product owner knows the figure is invented by the client.
// Whole-number arithmetic: a division by the floating 0.8 gives 999.99... for 800.
inline int64_t OriginalPrice(int64_t price) { return price * 5 / 4; }

}  // namespace lookparts
