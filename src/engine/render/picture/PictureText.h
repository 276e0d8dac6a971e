#pragma once
// Texts of the picture renderer: glyphs from Pango, placed on the lines and
// advances of the engine's own text measure. Internal to the renderer.

#include <cairo.h>

#include <initializer_list>
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/Text.h"

typedef struct _PangoContext PangoContext;

namespace engine::picture {

// How many of the lines of `layout` (the text's CurrentLayout) its box
// `boxHeight` high shows: all of them, or in a truncating box those that
// fit, from the top. Their height goes to `blockHeight`.
size_t ShownLines(const Text& text, const Text::Layout& layout, double boxHeight, double* blockHeight);

// The first of `families` that fontconfig has installed, or none.
std::optional<std::string> FirstInstalledFamily(std::initializer_list<const char*> families);

class TextPainter {
 public:
  // Throws PictureError when no usable font is installed.
  explicit TextPainter(cairo_t* cr);
  ~TextPainter();
  TextPainter(const TextPainter&) = delete;
  TextPainter& operator=(const TextPainter&) = delete;

  // Draws `text` in its box (current matrix: box space, y down).
  // `oneColour`: every glyph in `tint`, rich-text colours ignored (a mask's
  // stencil, an outline).
  void Draw(cairo_t* cr, const Text& text, double boxWidth, double boxHeight, Color tint, float alpha,
            bool oneColour);

  static const std::string& FontFamily();
  // Loads the font and its shaping once (fontconfig's configuration, the
  // font file, the shaper's plan), so that the first text drawn does not
  // pay for it. Throws PictureError as FontFamily does.
  static void Prepare();
  // Drops the runs of glyphs kept shaped (tests, shutdown).
  static void ClearShaped();

 private:
  PangoContext* context_;
};

}  // namespace engine::picture
