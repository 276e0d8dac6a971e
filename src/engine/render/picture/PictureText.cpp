/*
 * Draws the UI texts of a picture with Pango and cairo, on the lines and advances that the
 * engine's text measure has already worked out. Draw takes a text's layout, lets ShownLines cut it
 * to the box, splits each line into runs of one style and stretches each shaped run to its
 * measured width. Shaped runs live in one process-wide cache, made in one shared Pango context and
 * keyed by characters, size and weight. The font family is looked up once, and constructing a
 * TextPainter checks it first, because later steps dereference it unchecked. The cache, the
 * context and the other statics are used without locks.
 */
#include "engine/render/picture/PictureText.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/render/picture/PictureRenderer.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"

namespace engine::picture {

namespace {

// Lists the installed fonts rather than asking fontconfig for a match, since a match would
// substitute some other font for a missing family and so never say no.
bool FamilyInstalled(const char* family) {
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
  FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
  FcFontSet* fonts = FcFontList(nullptr, pattern, objects);
  const bool found = fonts && fonts->nfont > 0;
  if (fonts) FcFontSetDestroy(fonts);
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);
  return found;
}

// The search runs on the first call and its answer, a missing font included, stays for the life of
// the process.
const std::optional<std::string>& FoundFamily() {
  // Families whose Latin letters are half the width of a CJK character, as
  // the text measure counts them, in order of preference.
  static const std::optional<std::string> found =
      FirstInstalledFamily({"WenQuanYi Micro Hei Mono", "Noto Sans Mono CJK SC"});
  return found;
}

// The baseline's place in the em box (ascent / (ascent + descent)).
double AscentShare(PangoContext* context) {
  // The share is a ratio, so the size of 100 set below cancels out and one value serves every font
  // size. FoundFamily is dereferenced here, so it must already be known to hold a family.
  static double share = 0;
  if (share > 0) return share;
  PangoFontDescription* desc = pango_font_description_from_string(FoundFamily()->c_str());
  pango_font_description_set_absolute_size(desc, 100 * PANGO_SCALE);
  PangoFontMetrics* metrics = pango_context_get_metrics(context, desc, nullptr);
  const double ascent = pango_font_metrics_get_ascent(metrics), descent = pango_font_metrics_get_descent(metrics);
  pango_font_metrics_unref(metrics);
  pango_font_description_free(desc);
  share = ascent + descent > 0 ? ascent / (ascent + descent) : 0.8;
  return share;
}

// A stretch of glyphs in one style on one line. x and width come from the text measure, not from
// Pango; color indexes the layout's parsed colours, with -1 for none.
struct Run {
  std::string utf8;
  float size = 0;
  bool bold = false, italic = false, link = false;
  int color = -1;
  double x = 0, width = 0;
  bool drawable = false;  // holds something other than blanks and pictures
};

}  // namespace

std::optional<std::string> FirstInstalledFamily(std::initializer_list<const char*> families) {
  if (!FcInit()) return std::nullopt;
  for (const char* family : families)
    if (FamilyInstalled(family)) return std::string(family);
  return std::nullopt;
}

const std::string& TextPainter::FontFamily() {
  const std::optional<std::string>& found = FoundFamily();
  if (!found)
    throw PictureError(
        "picture: no font for UI texts: install \"WenQuanYi Micro Hei Mono\" (Debian package fonts-wqy-microhei) "
        "or \"Noto Sans Mono CJK SC\" (fonts-noto-cjk)");
  return *found;
}

namespace {

// One context for every painter: the layouts kept below are made in it.
PangoContext* SharedContext() {
  static PangoContext* context = [] {
    PangoContext* made = pango_font_map_create_context(pango_cairo_font_map_get_default());
    cairo_font_options_t* options = cairo_font_options_create();
    // Unhinted outlines: glyphs scale with the canvas, and the layout does
    // not depend on where the text sits.
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(made, options);
    cairo_font_options_destroy(options);
    return made;
  }();
  return context;
}

// A run's glyphs shaped once: the same texts come back in every picture
// (labels, buttons, name plates), and shaping costs more than drawing.
struct ShapedRun {
  PangoLayout* layout = nullptr;
  double natural = 0;   // its natural width, pixels
  double baseline = 0;  // from its top, pixels
};

// Owns one reference to each layout until Clear. A reference returned by Get stays good while
// other runs are added, but not past a Clear, which Get itself makes when the map is full; use it
// before calling Get again.
class ShapedRuns {
 public:
  const ShapedRun& Get(PangoContext* context, const std::string& family, const std::string& utf8, float size,
                       bool bold) {
    // The key is the characters, a zero byte, the raw bytes of the size, then b or r. Family and
    // context are left out because the one caller passes the same ones each time; a second family
    // would need a place in the key. key_ is a member so that lookups reuse its memory.
    key_.assign(utf8);
    key_.push_back('\0');
    key_.append(reinterpret_cast<const char*>(&size), sizeof size);
    key_.push_back(bold ? 'b' : 'r');
    if (const auto it = runs_.find(key_); it != runs_.end()) return it->second;
    // Texts that change every frame (timers, counters) must not heap up.
    if (runs_.size() >= kMaxRuns) Clear();
    ShapedRun run;
    run.layout = pango_layout_new(context);
    PangoFontDescription* desc = pango_font_description_from_string(family.c_str());
    pango_font_description_set_absolute_size(desc, size * PANGO_SCALE);
    if (bold) pango_font_description_set_weight(desc, PANGO_WEIGHT_BOLD);
    pango_layout_set_font_description(run.layout, desc);
    pango_font_description_free(desc);
    pango_layout_set_text(run.layout, utf8.c_str(), static_cast<int>(utf8.size()));
    PangoRectangle logical;
    pango_layout_get_extents(run.layout, nullptr, &logical);
    // Pango counts in units of 1/PANGO_SCALE pixel, 1024 to the pixel: a logical width of 20480 is
    // 20 pixels.
    run.natural = static_cast<double>(logical.width) / PANGO_SCALE;
    run.baseline = static_cast<double>(pango_layout_get_baseline(run.layout)) / PANGO_SCALE;
    return runs_.emplace(key_, run).first->second;
  }
  void Clear() {
    for (auto& [key, run] : runs_) g_object_unref(run.layout);
    runs_.clear();
  }

 private:
  static constexpr size_t kMaxRuns = 4096;
  std::unordered_map<std::string, ShapedRun> runs_;
  std::string key_;
};

ShapedRuns& Shaped() {
  // Never destroyed: Pango may be gone by the time statics are.
  static auto* runs = new ShapedRuns;
  return *runs;
}

}  // namespace

size_t ShownLines(const Text& text, const Text::Layout& layout, double boxHeight, double* blockHeight) {
  *blockHeight = layout.height;
  if (text.verticalOverflow() != VerticalWrapMode::Truncate) return layout.lines.size();
  double used = 0;
  size_t shown = 0;
  for (const Text::Line& line : layout.lines) {
    if (used + line.height > boxHeight + 1e-3) break;
    used += line.height;
    ++shown;
  }
  *blockHeight = used;
  return shown;
}

TextPainter::TextPainter(cairo_t* cr) {
  // Called for its exception: without a font it throws here, before AscentShare can dereference
  // the missing family.
  FontFamily();
  context_ = SharedContext();
  (void)cr;
}

TextPainter::~TextPainter() = default;

void TextPainter::ClearShaped() { Shaped().Clear(); }

void TextPainter::Prepare() {
  static bool prepared = false;
  if (prepared) return;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8);
  cairo_t* cr = cairo_create(surface);
  {
    TextPainter painter(cr);
    AscentShare(painter.context_);
    PangoLayout* layout = pango_layout_new(painter.context_);
    PangoFontDescription* desc = pango_font_description_from_string(FontFamily().c_str());
    pango_font_description_set_absolute_size(desc, 20 * PANGO_SCALE);
    pango_layout_set_font_description(layout, desc);
    pango_layout_set_text(layout, "字Ag1", -1);
    pango_cairo_show_layout(cr, layout);
    pango_font_description_free(desc);
    g_object_unref(layout);
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  // Set last, so that a call that threw does not count as prepared.
  prepared = true;
}

void TextPainter::Draw(cairo_t* cr, const Text& text, double boxWidth, double boxHeight, Color tint, float alpha,
                       bool oneColour) {
  const Text::Layout layout = text.CurrentLayout();
  if (layout.lines.empty()) return;
  const float size = static_cast<float>(text.cachedFontSize());
  const auto& glyphs = layout.parsed.glyphs;

  double blockHeight = 0;
  const size_t shown = ShownLines(text, layout, boxHeight, &blockHeight);
  const double hAlign = HorizontalAlignment(text.alignment());
  const double vAlign = VerticalAlignmentFromTop(text.alignment());
  const bool styleBold = text.fontStyle() == FontStyle::Bold || text.fontStyle() == FontStyle::BoldAndItalic;
  const bool styleItalic = text.fontStyle() == FontStyle::Italic || text.fontStyle() == FontStyle::BoldAndItalic;
  const double ascent = AscentShare(context_);
  const std::string& family = FontFamily();

  // Negative when an overflowing block is taller than its box, so the text then sticks out above
  // as its alignment asks.
  double top = (boxHeight - blockHeight) * vAlign;
  for (size_t li = 0; li < shown; ++li) {
    const Text::Line& line = layout.lines[li];
    // Takes the line spacing back out of the height and splits the difference evenly above and
    // below. Height 30 at spacing 1.5 gives tallest 20 and 5 above; with an ascent share of 0.8
    // the baseline lies 21 below top.
    const double tallest = line.height / (text.lineSpacing() != 0 ? text.lineSpacing() : 1);
    const double baseline = top + (line.height - tallest) / 2 + tallest * ascent;

    // Runs of glyphs that share a style, each at its measured place.
    std::vector<Run> runs;
    double x = (boxWidth - line.width) * hAlign;
    for (size_t i = line.start; i < line.end; ++i) {
      const RichText::Glyph& g = glyphs[i];
      if (g.ch == U'\n') continue;
      const float advance = Text::Advance(g, size);
      const float glyphSize = g.size > 0 ? g.size : size;
      const bool picture = g.quadWidth > 0;
      // A picture glyph opens a run of its own and adds no characters to it, so the empty utf8
      // makes the next glyph open another. The picture thus keeps its room on the line but no text
      // is drawn there.
      if (runs.empty() || picture || runs.back().size != glyphSize || runs.back().bold != g.bold ||
          runs.back().italic != g.italic || runs.back().color != g.color || runs.back().link != (g.link >= 0) ||
          runs.back().utf8.empty()) {
        runs.push_back(Run{});
        Run& r = runs.back();
        r.size = glyphSize, r.bold = g.bold, r.italic = g.italic, r.color = g.color, r.link = g.link >= 0;
        r.x = x;
      }
      Run& r = runs.back();
      if (!picture) {
        utf8::Append(r.utf8, g.ch);
        if (g.ch != U' ' && g.ch != U'\t' && advance > 0) r.drawable = true;
      }
      r.width += advance;
      x += advance;
    }

    for (const Run& r : runs) {
      // A blank run inside a link still goes on, for its underline.
      if (!r.drawable && !r.link) continue;
      Color color = tint;
      float a = alpha;
      float rgba[4];
      // A colour that does not parse leaves the tint in place. The alpha of a parsed colour
      // multiplies the caller's; the tint's own alpha is not read.
      if (!oneColour && r.color >= 0 &&
          RichText::ParseColor(layout.parsed.colors[static_cast<size_t>(r.color)], rgba)) {
        color = Color{rgba[0], rgba[1], rgba[2], 1};
        a = alpha * rgba[3];
      }
      if (a <= 0) continue;
      // Set before cairo_save, so the underline below still has this colour after cairo_restore.
      cairo_set_source_rgba(cr, color.r, color.g, color.b, a);
      if (r.drawable) {
        const ShapedRun& shaped = Shaped().Get(context_, family, r.utf8, r.size, r.bold || styleBold);
        cairo_save(cr);
        cairo_translate(cr, r.x, baseline);
        if (r.italic || styleItalic) {
          // The CJK fonts have no italic face: slant the upright glyphs.
          cairo_matrix_t slant;
          // x becomes x - 0.2 * y. With y down, a point 10 above the baseline moves 2 to the right
          // and the baseline itself stays put, which is why the origin is moved there first.
          cairo_matrix_init(&slant, 1, 0, -0.2, 1, 0, 0);
          cairo_transform(cr, &slant);
        }
        // Each run takes exactly the room the measure gives it.
        if (shaped.natural > 0 && r.width > 0) cairo_scale(cr, r.width / shaped.natural, 1);
        // Pango draws a layout from its top left corner, so it starts one baseline higher to bring
        // its baseline to y = 0.
        cairo_move_to(cr, 0, -shaped.baseline);
        pango_cairo_show_layout(cr, shaped.layout);
        cairo_restore(cr);
      }
      if (r.link && r.width > 0) {
        // A fourteenth of the font size, but at least 1: size 28 gives 2, size 10 gives 1.
        const double thickness = std::max(1.0, r.size / 14.0);
        cairo_rectangle(cr, r.x, baseline + r.size * 0.1, r.width, thickness);
        cairo_fill(cr);
      }
    }
    top += line.height;
  }
}

}  // namespace engine::picture
