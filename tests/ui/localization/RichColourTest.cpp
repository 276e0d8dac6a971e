// Colour markup from table data: an empty colour leaves no tag behind, and
// the markup the language's texts bring keeps its other tags.

#include "ui/localization/RichColour.h"

#include <gtest/gtest.h>

namespace {

TEST(RichColourTest, WrapLeavesTheTagOutWithoutAColour) {
  EXPECT_EQ(RichColour::Wrap("#00A8FF", "精良"), "<color=#00A8FF>精良</color>");
  EXPECT_EQ(RichColour::Wrap("", "精良"), "精良");
  EXPECT_EQ(RichColour::Wrap("", ""), "");
}

TEST(RichColourTest, DropEmptyRemovesEmptyTagsAndTheirClosersOnly) {
  struct Case {
    const char* text;
    const char* kept;
  };
  const Case cases[] = {
      {"托尔瓦(<color=></color>) 评分 0", "托尔瓦() 评分 0"},
      {"<color=>成长期</color>", "成长期"},
      {"<color=#FF0000>0</color>/2", "<color=#FF0000>0</color>/2"},
      // An empty tag inside a coloured one closes only itself, and the
      // other way round.
      {"<color=#fff>a<color=>b</color>c</color>", "<color=#fff>abc</color>"},
      {"<color=>a<color=#fff>b</color>c</color>", "a<color=#fff>b</color>c"},
      // A closer nothing opened, a lone '<' and other tags are left alone.
      {"a</color><b>b</b> < c", "a</color><b>b</b> < c"},
      {"<color=>未闭合", "未闭合"},
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RichColour::DropEmpty(c.text), c.kept) << c.text;
  }
}

}  // namespace
