#pragma once
// engine::PictureRenderer: the UI drawn to pixels, as the player would see
// it, on Cairo (shapes and images) and Pango (glyphs).
//
// What is drawn. Every screen-space canvas tree, in the engine's draw order:
// children in sibling order, depth first; a nested canvas that overrides
// sorting draws after the rest of its tree, among the other such canvases of
// the same root by sortingOrder (ties: hierarchy order); root canvases draw
// by sortingOrder, ties in the order they were enabled. Inactive objects and
// disabled graphics are skipped. Images draw their (override) sprite's
// pixels: simple (optionally keeping the aspect), sliced by the sprite's
// border (the borders shrink when the rectangle is smaller than they are;
// the centre is left out without fillCenter), tiled at the sprite's size,
// and filled by amount, method, origin and direction; an image without a
// sprite is a plain rectangle of its colour. Raw images draw the uvRect of
// their texture (a render target's current pixels included). Every graphic
// is tinted by its colour and faded by its renderer alpha times the product
// of the canvas groups above it. Texts are drawn on the lines the text's own
// measure (Text::CurrentLayout) breaks them into, each glyph run stretched to
// its measured advance, so a picture agrees with the widths and line counts
// the layout reads; rich-text tags give bold, italic, colour and size, and
// links are underlined; an enabled Outline on a text draws its glyphs in the
// outline's colour at the four diagonal offsets of its distance first. Lines
// that do not fit a truncating rectangle are left out. A RectMask2D clips its subtree to its rectangle; a Mask clips it
// to its graphic's shape (alpha) and shows that graphic only with
// showMaskGraphic; a Mask on an object without a graphic clips nothing.
//
// Cameras. The 3D world is not rasterised: a camera contributes its clear
// (backgroundColor for SolidColor and Skybox, nothing for Depth and
// Nothing) over its pixel rect, then the canvases it shows: the
// ScreenSpaceCamera root canvases on its own object or below it (canvases
// keep no camera of their own, so the camera that holds the canvas stands
// for it). Screen-space overlay canvases, and ScreenSpaceCamera canvases no
// camera holds, draw only on the screen, over every camera. Canvas
// coordinates are screen pixels; a camera maps the screen onto its pixel
// rect, so a smaller render target gets the same picture scaled.
// World-space canvases (name plates over actors) are part of the 3D world:
// each camera whose culling mask holds a world-space root canvas's layer
// draws it right after its clear, below the screen-space canvases it holds,
// every rectangle projected through the camera (a rectangle facing the
// camera exactly; a tilted one as the parallelogram of three projected
// corners) and left out when any of those corners lies outside the camera's
// near and far planes. A camera that holds screen-space canvases is an
// interface camera and draws no world-space canvas.
//
// Textures. A texture's pixels come from its PNG bytes (decoded once per
// texture and kept while the texture lives), from a PixelTexture2D's pixels
// or from a render target's contents. A texture whose stated size and pixel
// buffer disagree (a corrupt bundle or download) is refused: logged once
// and drawn as nothing. A texture known only by its size draws nothing.
//
// The font. Glyphs come from a CJK font with half-width Latin letters (so
// the picture's advances are the measure's): "WenQuanYi Micro Hei Mono"
// (fonts-wqy-microhei) or "Noto Sans Mono CJK SC" (fonts-noto-cjk). When
// neither is installed every render throws PictureError before it draws.
//
// Threads: main thread only.

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/PixelBuffer.h"

namespace engine {

class Camera;
class RenderTexture;
class SceneObject;

class PictureError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class PictureRenderer {
 public:
  // The screen as the player sees it (Screen::width x Screen::height): every
  // enabled camera with a target texture renders into it first (by depth),
  // so raw images show their targets as they are now; then black, every
  // enabled camera without a target texture by depth, and the overlay
  // canvases. Lays the canvases out first.
  static PixelBuffer RenderScreen();
  // What `camera` shows, drawn into `target` over what it holds (Camera::
  // Render has cleared it by then).
  static void DrawCamera(const Camera& camera, RenderTexture& target);
  // Makes DrawCamera the cameras' draw hook (Camera::SetDrawHook) and
  // loads the font (TextPainter::Prepare), when there is one.
  static void Install();

  // Whether the object's tree would leave pixels in a picture: an active,
  // enabled graphic in it with an area and some opacity (its colour, its
  // renderer alpha and the canvas groups above it, those above the object
  // included); a text counts when it has a glyph other than blanks. Where
  // the graphic lies, and what covers it, is not asked.
  static bool ShowsAnything(const SceneObject& root);

  // The font family glyphs are drawn with; throws PictureError when none of
  // the families above is installed.
  static const std::string& FontFamily();
  // Drops the decoded textures and shaped texts kept for drawing (tests,
  // shutdown).
  static void ResetCaches();
};

}  // namespace engine
