#pragma once
// engine::ColorUtility: colours written as HTML hex texts, as the tables
// store their name colours: "#RRGGBB" (opaque) and "#RRGGBBAA".
//
// Threads: any.

#include <string_view>

#include "engine/core/Math.h"

namespace engine {

struct ColorUtility {
  // True and the colour when the text is "#" and six or eight hex digits;
  // otherwise false and `color` left as it was.
  static bool TryParseHtmlString(std::string_view text, Color& color);
};

}  // namespace engine
