#pragma once
// engine::RawImage: a texture (or the part uvRect selects) drawn in the
// rectangle. SetNativeSize collapses the anchors onto anchorMin and sizes the
// rectangle to the selected part in pixels, rounded to whole pixels.

#include <memory>

#include "engine/assets/Texture2D.h"
#include "engine/ui/Graphic.h"

namespace engine {

class RawImage : public MaskableGraphic {
 public:
  const std::shared_ptr<Texture2D>& texture() const { return texture_; }
  void SetTexture(std::shared_ptr<Texture2D> texture) { texture_ = std::move(texture); }
  Rect uvRect() const { return uv_rect_; }
  void SetUvRect(Rect rect) { uv_rect_ = rect; }

  std::shared_ptr<Texture2D> mainTexture() const override { return texture_; }
  void SetNativeSize() override;

 private:
  friend void RegisterUiTypes();
  std::shared_ptr<Texture2D> texture_;
  Rect uv_rect_{0, 0, 1, 1};
};

}  // namespace engine
