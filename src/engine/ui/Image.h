#pragma once
// engine::Image: a sprite drawn in the rectangle, tinted by its colour.
//
// fillAmount is kept within 0..1 (a setter given 11 stores 1). The sprite's
// size in canvas units is its pixel size * canvas.referencePixelsPerUnit /
// sprite.pixelsPerUnit (the identity at the usual 100/100); SetNativeSize
// collapses the anchors onto anchorMin and gives the rectangle that size.
// As a layout element an image prefers its sprite's size (Simple and Filled)
// or the sum of its borders (Sliced and Tiled); with no sprite it has no
// size of its own.

#include <memory>

#include "engine/assets/Texture2D.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {

class Image : public MaskableGraphic, public ILayoutElement {
 public:
  enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
  enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

  const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
  const std::shared_ptr<Sprite>& overrideSprite() const { return override_sprite_ ? override_sprite_ : sprite_; }
  void SetOverrideSprite(std::shared_ptr<Sprite> sprite) { override_sprite_ = std::move(sprite); }
  Type type() const { return type_; }
  void SetType(Type type) { type_ = type; }
  bool preserveAspect() const { return preserve_aspect_; }
  void SetPreserveAspect(bool value) { preserve_aspect_ = value; }
  bool fillCenter() const { return fill_center_; }
  void SetFillCenter(bool value) { fill_center_ = value; }
  FillMethod fillMethod() const { return fill_method_; }
  void SetFillMethod(FillMethod method) { fill_method_ = method; }
  float fillAmount() const { return Mathf::Clamp01(fill_amount_); }
  void SetFillAmount(float value) { fill_amount_ = Mathf::Clamp01(value); }
  bool fillClockwise() const { return fill_clockwise_; }
  void SetFillClockwise(bool value) { fill_clockwise_ = value; }
  int fillOrigin() const { return fill_origin_; }
  void SetFillOrigin(int value) { fill_origin_ = value; }

  // Sprite pixels per canvas unit.
  float pixelsPerUnit() const;
  std::shared_ptr<Texture2D> mainTexture() const override;
  void SetNativeSize() override;

  float minWidth() const override { return 0; }
  float preferredWidth() const override;
  float flexibleWidth() const override { return -1; }
  float minHeight() const override { return 0; }
  float preferredHeight() const override;
  float flexibleHeight() const override { return -1; }

 private:
  friend void RegisterUiTypes();
  float PreferredSize(int axis) const;

  std::shared_ptr<Sprite> sprite_;
  std::shared_ptr<Sprite> override_sprite_;
  Type type_ = Type::Simple;
  bool preserve_aspect_ = false;
  bool fill_center_ = true;
  FillMethod fill_method_ = FillMethod::Radial360;
  float fill_amount_ = 1;
  bool fill_clockwise_ = true;
  int fill_origin_ = 0;
};

}  // namespace engine
