// The text control's geometry: one quad per UTF-16 unit, placed by the
// deterministic measures of Text.h.
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

void Text::OnPopulateMesh(VertexHelper& vh) {
  const Layout layout = CurrentLayout();
  const float size = static_cast<float>(cachedFontSize());
  const Rect r = rectTransform()->rect();
  const float h_align = HorizontalAlignment(alignment());
  const float v_align = VerticalAlignmentFromTop(alignment());
  const Color32 c = Color32::FromColor(color());
  const auto quad = [&](float left, float right, float top, float bottom) {
    const UIVertex q[4] = {
        {{left, top, 0}, c, {0, 1}},
        {{right, top, 0}, c, {1, 1}},
        {{right, bottom, 0}, c, {1, 0}},
        {{left, bottom, 0}, c, {0, 0}},
    };
    vh.AddUIVertexQuad(q);
  };
  float top = r.yMax() - (r.height - layout.height) * v_align;
  for (const Line& line : layout.lines) {
    const float bottom = top - line.height;
    float x = r.xMin() + (r.width - line.width) * h_align;
    for (size_t i = line.start; i < line.end; ++i) {
      const auto& g = layout.parsed.glyphs[i];
      const float advance = g.ch == U'\n' ? 0 : Advance(g, size);
      quad(x, x + advance, top, bottom);
      x += advance;
      // The low surrogate of a character outside the BMP.
      if (g.ch > 0xFFFF) quad(x, x, top, bottom);
    }
    top = bottom;
  }
}

}  // namespace engine
