#pragma once
// A player name that tries every trick of the rich-text markup, and the
// check that a label draws it as plain characters: no link to tap, no size
// or colour of its own, and its tags visible as text.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/ui/RichText.h"

namespace engine::testing {

inline constexpr const char* kMarkupName =
    "<size=90><color=#ff0000>SYSTEM</color></size><a href=shenqingrudui>tap</a>";

// `drawn` is a label's text (or a line as a label gets it); it shows
// kMarkupName as its characters and none of its effects.
inline ::testing::AssertionResult DrawsMarkupNameAsText(std::string_view drawn) {
  const RichText::Parsed parsed = RichText::Parse(drawn);
  for (const RichText::Link& link : parsed.links)
    if (link.href == "shenqingrudui") return ::testing::AssertionFailure() << "a link to tap in: " << drawn;
  for (const RichText::Glyph& glyph : parsed.glyphs)
    if (glyph.size == 90) return ::testing::AssertionFailure() << "resized characters in: " << drawn;
  for (const std::string& colour : parsed.colors)
    if (colour == "#ff0000") return ::testing::AssertionFailure() << "recoloured characters in: " << drawn;
  // The escape's zero-width spaces are drawn but take no room.
  std::string shown = RichText::StripTags(drawn);
  for (size_t at; (at = shown.find("\u200B")) != std::string::npos;) shown.erase(at, 3);
  if (shown.find(kMarkupName) == std::string::npos)
    return ::testing::AssertionFailure() << "the name's tags are not drawn as text: " << shown;
  return ::testing::AssertionSuccess();
}

}  // namespace engine::testing
