#pragma once
// The screen drawn onto a Cairo context or surface of the caller's
// (RenderScreen draws onto an image surface it keeps, the snapshots onto
// buffers they hand to their writer; the benchmark records the same drawing
// to replay it). Internal to the renderer, the snapshots and the benchmark.

#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Graphic;
}

namespace engine::picture {

// Draws what RenderScreen shows onto `cr`, whose target is width x height
// pixels. The canvases must be laid out already (Canvas::ForceUpdateCanvases).
void DrawScreen(cairo_t* cr, int width, int height);

// What RenderScreen does up to its pixels: the canvases are laid out, the
// cameras with target textures render and the screen is drawn onto `surface`
// (an ARGB32 image surface, painted over whole), flushed. Throws
// PictureError when no font is installed, before anything is drawn.
void RenderScreenOnto(cairo_surface_t* surface);
// How much of each pixel of `region` (screen pixels, y up) the graphic
// alone covers as the screen's drawing would draw it at `groupAlpha` (the
// canvas groups above it): 0-255 a pixel, rows from the top of the region,
// `width` x `height` (the region rounded up). `shapeOnly`: wherever it
// covers, whatever its colour's opacity (a text's glyphs). The screen
// check's measure.
std::vector<uint8_t> CoverageOf(const Graphic& graphic, float groupAlpha, bool shapeOnly, Rect region, int* width,
                                int* height);

// Nested canvases that sort on their own (each an `order` and the
// `sequence` they were met in) put in the order they draw: by sorting
// order, ties as met.
template <typename Deferred>
void SortDeferred(std::vector<Deferred>& pending) {
  std::stable_sort(pending.begin(), pending.end(), [](const Deferred& a, const Deferred& b) {
    if (a.order != b.order) return a.order < b.order;
    return a.sequence < b.sequence;
  });
}

// The size RenderScreen draws the screen at (at least 1 x 1).
int ScreenWidth();
int ScreenHeight();

}  // namespace engine::picture
