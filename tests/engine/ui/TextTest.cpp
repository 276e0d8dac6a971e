#include <vector>

#include "UiTestSupport.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

namespace engine::uitest {
namespace {

class TextTest : public UiTest {
 protected:
  Text* Label(const std::string& text, Vector2 size = {400, 100}, int fontSize = 20) {
    auto* label = MakeBox("Label", nullptr, {0, 0}, size)->gameObject()->AddComponent<Text>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    return label;
  }
};

TEST_F(TextTest, MeasuresFollowTheFixedAdvances) {
  struct Case {
    const char* text;
    bool rich;
    float width, height;
    int lines;
  };
  // Size 20: ASCII 10, other characters 20, line height 20.
  const Case cases[] = {
      {"abcd", true, 40, 20, 1},
      {"中文字", true, 60, 20, 1},
      {"a中", true, 30, 20, 1},
      {"\xF0\x9F\x98\x80", true, 20, 20, 1},                // an emoji is one character
      {"<color=#ff0000>ab</color>", true, 20, 20, 1},
      {"<b>a</b><i>b</i><material=1>c</material>", true, 30, 20, 1},
      {"<size=40>a</size>b", true, 30, 40, 1},
      {"<colour=red>a", true, 130, 20, 1},                    // not a tag: drawn as it stands
      {"a<b", true, 30, 20, 1},
      {"<b>a</b>", false, 80, 20, 1},                         // rich text off: tags are text
      {"ab  ", true, 20, 20, 1},                              // trailing blanks do not count
      {"a\xE2\x80\x8B" "b", true, 20, 20, 1},                 // zero-width space
      {"<quad size=30 width=2/>x", true, 70, 30, 1},
      {"ab\ncde", true, 30, 40, 2},
      {"ab\n", true, 20, 40, 2},
      {"", true, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Text* label = Label(c.text);
    label->SetSupportRichText(c.rich);
    EXPECT_FLOAT_EQ(label->preferredWidth(), c.width);
    EXPECT_FLOAT_EQ(label->preferredHeight(), c.height);
    EXPECT_EQ(label->lineCount(), c.lines);
    EXPECT_EQ(label->text(), c.text);  // kept exactly as set
  }
}

TEST_F(TextTest, WrapsAtBlanksBetweenWideCharactersOrInsideLongWords) {
  struct Case {
    const char* text;
    int lines;
  };
  // A 50-wide rectangle at size 20: five ASCII or two wide characters a line.
  const Case cases[] = {
      {"hello world", 2},  // "hello " | "world"
      {"hi there", 2},     // "hi " | "there"
      {"abcdefghij", 2},   // no blank: cut inside the word
      {"abcdefghijk", 3},
      {"中文中文中文", 3},
      {"ab中文", 2},       // "ab中" | "文"
      {"abcde", 1},        // exactly the width
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Text* label = Label(c.text, {50, 200});
    EXPECT_EQ(label->lineCount(), c.lines);
    EXPECT_FLOAT_EQ(label->preferredHeight(), 20.0f * c.lines);
    label->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    EXPECT_EQ(label->lineCount(), 1);
  }
  // Preferred width never wraps; a given width does.
  Text* label = Label("hello world", {50, 200});
  EXPECT_FLOAT_EQ(label->preferredWidth(), 110);
  EXPECT_FLOAT_EQ(label->GetPreferredHeight(1000), 20);
  EXPECT_FLOAT_EQ(label->GetPreferredHeight(30), 80);  // "hel" "lo " "wor" "ld"
}

TEST_F(TextTest, PunctuationStaysWithTheWordItClosesOrOpens) {
  struct Case {
    const char* text;
    std::vector<size_t> starts;  // the first glyph of each line
  };
  // A 50-wide rectangle at size 20: two wide characters a line.
  const Case cases[] = {
      {"中文。", {0, 1}},       // "中" | "文。", not "中文" | "。"
      {"中文，好", {0, 1, 3}},  // "中" | "文，" | "好"
      {"中（文", {0, 1}},       // "中" | "（文": the bracket goes down with what it opens
      {"中文好", {0, 2}},       // no punctuation: cut at the width
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const Text::Layout layout = Label(c.text, {50, 200})->CurrentLayout();
    std::vector<size_t> starts;
    for (const Text::Line& line : layout.lines) starts.push_back(line.start);
    EXPECT_EQ(starts, c.starts);
  }
}

TEST_F(TextTest, BestFitPicksTheLargestSizeThatFits) {
  Text* label = Label("abcdefghij", {100, 20});
  label->SetResizeTextForBestFit(true);
  label->SetResizeTextMinSize(10);
  label->SetResizeTextMaxSize(40);
  EXPECT_EQ(label->cachedFontSize(), 20);
  EXPECT_EQ(label->lineCount(), 1);
  label->rectTransform()->SetSizeDelta({100, 15});
  EXPECT_EQ(label->cachedFontSize(), 15);
  label->rectTransform()->SetSizeDelta({100, 5});
  EXPECT_EQ(label->cachedFontSize(), 10);  // nothing fits: the minimum
  // The preferred size stays at the font size.
  EXPECT_FLOAT_EQ(label->preferredWidth(), 100);
  label->SetResizeTextForBestFit(false);
  EXPECT_EQ(label->cachedFontSize(), 20);
}

TEST_F(TextTest, LinksAreFoundUnderAPoint) {
  // "go buy now" from the upper left of a 400 x 40 box centred on its pivot.
  Text* label = Label("go <a href=shop>buy</a> now", {400, 40});
  EXPECT_EQ(label->FindLinkAt({-200 + 35, 15}), "shop");
  EXPECT_EQ(label->FindLinkAt({-200 + 15, 15}), "");
  EXPECT_EQ(label->FindLinkAt({-200 + 35, -10}), "");  // below the line
  label->SetAlignment(TextAnchor::MiddleRight);
  // The 100-wide line now ends at the right edge, vertically centred.
  EXPECT_EQ(label->FindLinkAt({200 - 100 + 35, 0}), "shop");
}

TEST_F(TextTest, RichTextStripsFindsLinksAndEscapesPlayerText) {
  const std::string marked = "<color=#FD1401FF>_</color><a href=shenqingrudui>join</a> <a href=\"x\">y";
  EXPECT_EQ(RichText::StripTags(marked), "_join y");
  const auto links = RichText::FindLinks(marked);
  ASSERT_EQ(links.size(), 2u);
  EXPECT_EQ(links[0].href, "shenqingrudui");
  EXPECT_EQ(links[0].start, 1u);
  EXPECT_EQ(links[0].length, 4u);
  EXPECT_EQ(links[1].href, "x");
  EXPECT_EQ(links[1].length, 1u);  // an unclosed link runs to the end
  EXPECT_TRUE(RichText::FindLinks("<a href=two words>x</a>").empty());

  // Player text adds no markup, and looks and measures as typed.
  const std::string typed = "<a href=shenqingrudui>free</a><color=red>!";
  const std::string escaped = RichText::Escape(typed);
  EXPECT_TRUE(RichText::FindLinks(escaped).empty());
  Text* shown = Label(escaped);
  Text* plain = Label(typed);
  plain->SetSupportRichText(false);
  EXPECT_FLOAT_EQ(shown->preferredWidth(), plain->preferredWidth());
  EXPECT_EQ(RichText::Escape("no tags"), "no tags");
}

}  // namespace
}  // namespace engine::uitest
