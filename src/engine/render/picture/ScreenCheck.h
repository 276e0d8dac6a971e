#pragma once
// engine::ScreenCheck: faults a player sees on a window, read from its tree
// the way PictureRenderer would draw it (the same order, skips, fades and
// clips), without drawing it:
//
// - covered: a text whose glyphs lie under an image drawn after it in the
//   same window (a button's face, a red point, a frame): a glyph pixel
//   under an opaque one is enough. Only images at least half opaque count;
//   an image with no opaque pixel over the glyphs (a frame's open middle)
//   does not, nor a state drawn over another with its own label showing
//   the same characters where the hidden one was (a selected tab).
// - overflow: a text whose drawn lines reach past its own rectangle by
//   more than kSlack pixels (a line wider than a box that does not wrap, a
//   character wider than the box, lines taller than a box that does not
//   truncate).
// - no-sprite: an image that its template names as an icon, a head, a
//   star, a medal or a frame (one of those words in its object's name:
//   "HeadIcon", "imgStar2", "medal_frame"; one named only "Image" or a
//   number by its parent's: "madel/Image" in the templates' own spelling,
//   "StarLvGroup/0") drawn with no sprite, a plain
//   rectangle of its colour where a picture belongs. Not a backing (a
//   name that also says bg, box, btn, mask, ...; a picture drawn over most
//   of it), a control's face, a face its own label fills, a strip or a
//   panel.
// - flat: an image or a raw image that its template names as an item's,
//   a head's, a pet's, a fashion's or a currency's picture or a
//   department's badge ("PropIcon", "head_icon", "pet2", "Fashion",
//   "coin", "Item", "bord/pic", "attribute", named as for no-sprite) whose
//   sprite (a raw image's texture within its uv rectangle), read from its
//   texture's pixels, is one colour all over, or one plain shape of one
//   colour on transparency (a rectangle, a disc, an ellipse), with or
//   without a frame of one other colour, a dot of the frame's colour in
//   its middle, or a centred disc on a tile: a placeholder where a drawn
//   picture belongs. Near tints of a colour count as one. A picture with
//   shading or detail is not flat, nor a mark of its own shape on a tile,
//   nor a frame whose middle is open, nor a backing (named as for
//   no-sprite, or holding a picture of its own: a cell's quality backing).
// - see-through: a panel (an image covering at least a fifth of the screen)
//   meant to hide what lies behind it, at between kDimmer and almost full
//   opacity: the windows and the world behind show through as ghosts. A
//   dimmer (at most kDimmer opaque) is a dimmer, not a backdrop.
//
// Only what shows is checked: active, enabled, not faded out, on the screen
// and inside the masks above it. Coordinates are the screen's pixels, as
// the canvases' are.
//
// Threads: main thread only.

#include <string>
#include <vector>

namespace engine {

class SceneObject;

struct ScreenFinding {
  enum class Kind { Covered, Overflow, NoSprite, SeeThrough, Flat };
  Kind kind = Kind::Covered;
  // The object, named by the path from the window's object (its own name
  // left out), "." for the window's object itself.
  std::string path;
  // Covered: the image over it.
  std::string other;
  // What shows: the text, the overlap, the sizes, the opacity, the flat
  // sprite's shape and name.
  std::string detail;
};

class ScreenCheck {
 public:
  static constexpr float kSlack = 2;
  static constexpr float kDimmer = 0.8f;

  // The findings on the window whose tree is `window`, in draw order.
  static std::vector<ScreenFinding> Check(const SceneObject& window);
  // "covered", "overflow", "no-sprite", "see-through", "flat".
  static const char* KindName(ScreenFinding::Kind kind);
};

}  // namespace engine
