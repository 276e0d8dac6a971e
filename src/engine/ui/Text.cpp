/*
 * Breaks text into lines using estimated glyph widths, and answers size, line count and link
 * queries from the result. ComputeLayout does the work for a given font size and wrap width, where
 * width 0 means no wrapping. Nothing is kept between calls: each query parses and lays out the
 * text again, and best fit does so once per size it tries.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <string_view>

#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

bool IsZeroWidth(char32_t c) {
  // The first range also takes in tab and newline, so a tab adds no width although a line may
  // break after it.
  return c < 0x20 || c == 0x7F || (c >= 0x200B && c <= 0x200D) || c == 0x2060 || c == 0xFEFF;
}

bool IsBlank(char32_t c) { return c == U' ' || c == U'\t'; }

// Punctuation that closes what comes before it: a line never begins with
// one, so a full stop or a comma stays with the word it ends.
bool ClosesBefore(char32_t c) {
  static constexpr std::u32string_view kClosing = U"，。、；：？！）」』】〉》〕〗…—％・～,.;:?!)]}%";
  return kClosing.find(c) != std::u32string_view::npos;
}

// Punctuation that opens what comes after it: a line never ends with one.
bool OpensAfter(char32_t c) {
  static constexpr std::u32string_view kOpening = U"（「『【〈《〔〖([{";
  return kOpening.find(c) != std::u32string_view::npos;
}

}  // namespace

float Text::Advance(const RichText::Glyph& g, float base) {
  const float size = g.size > 0 ? g.size : base;
  // Tested first, so a quad keeps its width whatever character stands for it. At size 20, a
  // quadWidth of 1.5 advances 30, an ASCII letter 10 and other visible characters 20.
  if (g.quadWidth > 0) return g.quadWidth * size;
  if (IsZeroWidth(g.ch)) return 0;
  return g.ch < 0x80 ? 0.5f * size : size;
}

Text::Layout Text::ComputeLayout(float size, float wrapWidth) const {
  Layout layout;
  layout.parsed = RichText::Parse(text_, support_rich_text_);
  const auto& glyphs = layout.parsed.glyphs;
  if (glyphs.empty()) return layout;

  // Lines are half-open glyph ranges, and a newline belongs to the line it ends. Trailing blanks
  // do not count towards the line's width, so they do not disturb alignment; a line without
  // visible size takes the base size as its height.
  const auto finish = [&](size_t first, size_t end) {
    Line line{first, end, 0, 0};
    float tallest = 0;
    float width = 0;
    for (size_t i = first; i < end; ++i) {
      const auto& g = glyphs[i];
      if (g.ch == U'\n') continue;
      width += Advance(g, size);
      if (!IsBlank(g.ch)) line.width = width;
      tallest = std::max(tallest, g.size > 0 ? g.size : size);
    }
    line.height = (tallest > 0 ? tallest : size) * line_spacing_;
    layout.lines.push_back(line);
  };

  size_t start = 0;       // first glyph of the current line
  float width = 0;        // advance of the current line so far
  size_t last_break = 0;  // the latest place after `start` a new line may begin
  for (size_t i = 0; i < glyphs.size(); ++i) {
    const auto& g = glyphs[i];
    if (g.ch == U'\n') {
      finish(start, i + 1);
      start = i + 1;
      width = 0;
      last_break = 0;
      continue;
    }
    if (i > start) {
      const char32_t before = glyphs[i - 1].ch;
      // A break is allowed after a blank or beside a non-ASCII character, unless the punctuation
      // rules forbid it.
      if ((IsBlank(before) || g.ch >= 0x80 || before >= 0x80) && !ClosesBefore(g.ch) && !OpensAfter(before))
        last_break = i;
    }
    const float advance = Advance(g, size);
    // Blanks may hang past the edge. Requiring i > start puts at least one glyph on a line, even
    // one wider than the wrap width.
    if (wrapWidth > 0 && i > start && !IsBlank(g.ch) && width + advance > wrapWidth) {
      const size_t cut = last_break > start ? last_break : i;
      finish(start, cut);
      start = cut;
      width = 0;
      // The glyphs from the cut up to i move to the new line, so their width is counted again. At
      // size 20 and wrap width 50, "ab cdef" overflows at e, is cut before c, and restarts with 20
      // for "cd".
      for (size_t k = start; k < i; ++k) width += Advance(glyphs[k], size);
      last_break = 0;
    }
    width += advance;
  }
  finish(start, glyphs.size());  // after a final '\n': an empty last line
  for (const Line& line : layout.lines) {
    layout.width = std::max(layout.width, line.width);
    layout.height += line.height;
  }
  return layout;
}

float Text::WrapWidth() const {
  if (horizontal_overflow_ != HorizontalWrapMode::Wrap) return 0;
  const float width = rectTransform()->rect().width;
  return width > 0 ? width : 0;
}

float Text::preferredWidth() const { return ComputeLayout(static_cast<float>(font_size_), 0).width; }

float Text::preferredHeight() const {
  // Depends on the rectangle's current width when wrapping, so the width must be settled before
  // this is read.
  return ComputeLayout(static_cast<float>(font_size_), WrapWidth()).height;
}

float Text::GetPreferredHeight(float width) const {
  return ComputeLayout(static_cast<float>(font_size_), width > 0 ? width : 0).height;
}

int Text::cachedFontSize() const {
  if (!best_fit_) return font_size_;
  const Rect r = rectTransform()->rect();
  const float wrap = WrapWidth();
  // Searches downwards, so the largest fitting size wins. Glyphs with a size of their own do not
  // shrink. If nothing fits, the minimum is returned and the text may overflow.
  for (int size = best_fit_max_; size >= best_fit_min_ && size > 0; --size) {
    Layout layout = ComputeLayout(static_cast<float>(size), wrap);
    const bool fits_height = layout.height <= r.height + 1e-4f;
    const bool fits_width = wrap > 0 || layout.width <= r.width + 1e-4f;
    if (fits_height && fits_width) return size;
  }
  return best_fit_min_;
}

Text::Layout Text::CurrentLayout() const {
  return ComputeLayout(static_cast<float>(cachedFontSize()), WrapWidth());
}

int Text::lineCount() const { return static_cast<int>(CurrentLayout().lines.size()); }

std::string Text::FindLinkAt(Vector2 localPoint) const {
  const float size = static_cast<float>(cachedFontSize());
  const Layout layout = ComputeLayout(size, WrapWidth());
  if (layout.parsed.links.empty()) return {};
  const Rect r = rectTransform()->rect();
  const float h_align = HorizontalAlignment(alignment_);
  const float v_align = VerticalAlignmentFromTop(alignment_);
  // The spare height is shared out by the alignment: with height 100, text 40 and v_align 0.5, the
  // first line starts 30 below the top edge.
  float top = r.yMax() - (r.height - layout.height) * v_align;
  for (const Line& line : layout.lines) {
    const float bottom = top - line.height;
    if (localPoint.y <= top && localPoint.y >= bottom) {
      float x = r.xMin() + (r.width - line.width) * h_align;
      for (size_t i = line.start; i < line.end; ++i) {
        const auto& g = layout.parsed.glyphs[i];
        if (g.ch == U'\n') continue;
        const float advance = Advance(g, size);
        // The right edge is exclusive, so a point between two glyphs belongs to the later one; a
        // negative link index means the glyph is in no link.
        if (localPoint.x >= x && localPoint.x < x + advance && g.link >= 0)
          return layout.parsed.links[static_cast<size_t>(g.link)].href;
        x += advance;
      }
      return {};
    }
    top = bottom;
  }
  return {};
}

}  // namespace engine
