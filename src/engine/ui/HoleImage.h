#pragma once
// engine::HoleImage: a dark cover with a hole. It is drawn over its whole
// rectangle except inside its parent's rectangle (shape Rectangle) or the
// ellipse inscribed in it (shape Circle), and takes taps only outside that
// hole, so a tap inside falls through to whatever lies below. The parent
// is the hole: resizing or moving it moves the hole, the cover stays.
//
// Threads: main thread only.

#include "engine/ui/Image.h"

namespace engine {

class HoleImage : public Image {
 public:
  enum class Shape { Circle = 0, Rectangle = 1 };

  Shape shape() const { return static_cast<Shape>(shape_); }
  void SetShape(Shape shape) { shape_ = static_cast<int>(shape); }

  // The hole (the parent's rectangle) in this image's local rectangle
  // space; false without a rect-transformed parent.
  bool HoleRect(Rect* out) const;
  // Whether a screen point lies inside the hole.
  bool InHole(Vector2 screenPoint, const Camera* eventCamera) const;
  bool Raycast(Vector2 screenPoint, const Camera* eventCamera) const override;

 private:
  friend void RegisterUiTypes();
  int shape_ = 0;
};

}  // namespace engine
