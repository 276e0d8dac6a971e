#pragma once
// engine::Mask and engine::RectMask2D: clip their subtree to their own
// rectangle. Headless, clipping matters for hit tests: while a mask is
// active and enabled, nothing below it can be hit outside its rectangle.
// Mask uses the shape of its object's graphic (here: its rectangle) and may
// hide that graphic (showMaskGraphic); RectMask2D needs no graphic.

#include "engine/ui/CanvasRaycastFilter.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

void RegisterUiTypes();

class Mask final : public UIBehaviour, public ICanvasRaycastFilter {
 public:
  bool showMaskGraphic() const { return show_mask_graphic_; }
  void SetShowMaskGraphic(bool value) { show_mask_graphic_ = value; }
  // Active and enabled.
  bool MaskEnabled() const { return IsActive(); }
  bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const override;

 private:
  friend void RegisterUiTypes();
  bool show_mask_graphic_ = true;
};

class RectMask2D final : public UIBehaviour, public ICanvasRaycastFilter {
 public:
  // The clipping rectangle in canvas (world) space: lower left and size.
  Rect canvasRect() const;
  bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const override;
};

}  // namespace engine
