#pragma once
// The screen drawn onto a Cairo context of the caller's (RenderScreen draws
// onto an image surface; the benchmark records the same drawing to replay
// it). Internal to the renderer and its benchmark.

#include <cairo.h>

namespace engine::picture {

// Draws what RenderScreen shows onto `cr`, whose target is width x height
// pixels. The canvases must be laid out already (Canvas::ForceUpdateCanvases).
void DrawScreen(cairo_t* cr, int width, int height);

}  // namespace engine::picture
