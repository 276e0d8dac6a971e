#pragma once
// The screen drawn onto a Cairo context or surface of the caller's
// (RenderScreen draws onto an image surface it keeps, the snapshots onto
// buffers they hand to their writer; the benchmark records the same drawing
// to replay it). Internal to the renderer, the snapshots and the benchmark.

#include <cairo.h>

namespace engine::picture {

// Draws what RenderScreen shows onto `cr`, whose target is width x height
// pixels. The canvases must be laid out already (Canvas::ForceUpdateCanvases).
void DrawScreen(cairo_t* cr, int width, int height);

// What RenderScreen does up to its pixels: the canvases are laid out, the
// cameras with target textures render and the screen is drawn onto `surface`
// (an ARGB32 image surface, painted over whole), flushed. Throws
// PictureError when no font is installed, before anything is drawn.
void RenderScreenOnto(cairo_surface_t* surface);
// The size RenderScreen draws the screen at (at least 1 x 1).
int ScreenWidth();
int ScreenHeight();

}  // namespace engine::picture
