// HTML hex colours: what parses, and that a failure keeps the colour.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/ColorUtility.h"

namespace engine {
namespace {

TEST(ColorUtilityTest, ParsesSixAndEightDigitsAndKeepsTheColourOnFailure) {
  const Color before{0.25f, 0.5f, 0.75f, 0.5f};
  struct Case {
    std::string text;
    bool ok;
    Color32 expected;
  };
  const Case cases[] = {
      {"#FF8000", true, {255, 128, 0, 255}},
      {"#ff800080", true, {255, 128, 0, 128}},
      {"#00000000", true, {0, 0, 0, 0}},
      {"FF8000", false, {}},      // no "#"
      {"#FF80G0", false, {}},     // a digit that is not hex
      {"#FF80", false, {}},       // too short
      {"#FF8000801", false, {}},  // neither six nor eight digits
      {"", false, {}},
  };
  for (const Case& c : cases) {
    Color color = before;
    EXPECT_EQ(ColorUtility::TryParseHtmlString(c.text, color), c.ok) << c.text;
    EXPECT_EQ(color, c.ok ? c.expected.ToColor() : before) << c.text;
  }
}

}  // namespace
}  // namespace engine
