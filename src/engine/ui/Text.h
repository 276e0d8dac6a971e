#pragma once
// engine::Text: a label. The string is kept exactly as set (rich-text tags
// included, see RichText.h); with supportRichText the markup is not drawn
// and not measured.
//
// Measures are deterministic (there are no fonts), so tests can rely on them:
//   advance of a character at size s (s = fontSize, or a <size=N> around it):
//     0      line break, other control characters, zero-width characters
//            (U+200B..U+200D, U+2060, U+FEFF);
//     0.5 s  other ASCII characters (U+0020..U+007E);
//     1 s    every other character (CJK and the rest);
//     F * s  an inline picture <quad width=F>.
//   a line's width: the sum of its advances, trailing blanks left out;
//   a line's height: lineSpacing * the largest size on the line (fontSize
//     for an empty line);
//   lines: the text breaks at each '\n'; with horizontalOverflow Wrap and a
//     width to wrap at, a line also breaks before the character that would
//     pass the width: after the last blank of the line, or between two
//     characters when either is not ASCII, or (a word longer than the line)
//     right there. A blank never starts a break: it hangs at the line's end.
//   An empty text has no lines.
// preferredWidth: the widest line with no wrapping, at fontSize.
// preferredHeight: the height of all lines at fontSize, wrapped at the
//   rectangle's width (Wrap) or not (Overflow). GetPreferredHeight(width)
//   wraps at a given width instead.
// lineCount: the lines as laid out in the rectangle at the size in use.
// Best fit (resizeTextForBestFit): the size in use is the largest whole size
//   from resizeTextMaxSize down to resizeTextMinSize whose lines fit the
//   rectangle's height (and width, when not wrapping); resizeTextMinSize when
//   none fits. Without best fit the size in use is fontSize.
// Layout: lines stack from the top; the block and each line sit in the
//   rectangle by `alignment`.
// Geometry (OnPopulateMesh): one quad per UTF-16 unit of the drawn
//   characters, line breaks included, from the top-left of its place to
//   the line's bottom at the character's advance (a line break, and the
//   second unit of a character outside the BMP, have no width), in the
//   text's colour. Text effects count on this one-quad-per-unit layout.

#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };
enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

class Text : public MaskableGraphic, public ILayoutElement {
 public:
  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  int fontSize() const { return font_size_; }
  void SetFontSize(int size) { font_size_ = size; }
  FontStyle fontStyle() const { return font_style_; }
  void SetFontStyle(FontStyle style) { font_style_ = style; }
  float lineSpacing() const { return line_spacing_; }
  void SetLineSpacing(float spacing) { line_spacing_ = spacing; }
  bool supportRichText() const { return support_rich_text_; }
  void SetSupportRichText(bool value) { support_rich_text_ = value; }
  TextAnchor alignment() const { return alignment_; }
  void SetAlignment(TextAnchor anchor) { alignment_ = anchor; }
  HorizontalWrapMode horizontalOverflow() const { return horizontal_overflow_; }
  void SetHorizontalOverflow(HorizontalWrapMode mode) { horizontal_overflow_ = mode; }
  VerticalWrapMode verticalOverflow() const { return vertical_overflow_; }
  void SetVerticalOverflow(VerticalWrapMode mode) { vertical_overflow_ = mode; }
  bool resizeTextForBestFit() const { return best_fit_; }
  void SetResizeTextForBestFit(bool value) { best_fit_ = value; }
  int resizeTextMinSize() const { return best_fit_min_; }
  void SetResizeTextMinSize(int size) { best_fit_min_ = size; }
  int resizeTextMaxSize() const { return best_fit_max_; }
  void SetResizeTextMaxSize(int size) { best_fit_max_ = size; }
  const std::string& font() const { return font_; }
  void SetFont(std::string name) { font_ = std::move(name); }

  // --- Measures (see the top of this file) ---
  float preferredWidth() const override;
  float preferredHeight() const override;
  float GetPreferredHeight(float width) const;
  int lineCount() const;
  // The size in use (best fit applied).
  int cachedFontSize() const;
  // The link under a point of the rectangle (local space, origin at the
  // pivot), or "" when there is none.
  std::string FindLinkAt(Vector2 localPoint) const;

  float minWidth() const override { return 0; }
  float flexibleWidth() const override { return -1; }
  float minHeight() const override { return 0; }
  float flexibleHeight() const override { return -1; }

  struct Line {
    size_t start = 0, end = 0;  // glyphs [start, end)
    float width = 0;
    float height = 0;
  };
  // The glyphs and their lines at a size, wrapped at `wrapWidth` (<= 0: no
  // wrapping).
  struct Layout {
    RichText::Parsed parsed;
    std::vector<Line> lines;
    float width = 0;   // widest line
    float height = 0;  // all lines
  };
  Layout ComputeLayout(float size, float wrapWidth) const;
  // The layout as the rectangle shows it: at the size in use, wrapped at the
  // rectangle's width when wrapping.
  Layout CurrentLayout() const;
  // The advance of one glyph at a text size (see the top of this file).
  static float Advance(const RichText::Glyph& glyph, float size);

  void OnPopulateMesh(VertexHelper& vh) override;

 private:
  friend void RegisterUiTypes();
  float WrapWidth() const;

  std::string text_;
  std::string font_;
  int font_size_ = 14;
  FontStyle font_style_ = FontStyle::Normal;
  float line_spacing_ = 1;
  bool support_rich_text_ = true;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontal_overflow_ = HorizontalWrapMode::Wrap;
  VerticalWrapMode vertical_overflow_ = VerticalWrapMode::Truncate;
  bool best_fit_ = false;
  int best_fit_min_ = 10;
  int best_fit_max_ = 40;
};

}  // namespace engine
