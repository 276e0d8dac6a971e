/*
 * Sizes the rectangle from the texture's pixels and the selected uv part; without a texture
 * nothing changes.
 */
#include "engine/ui/RawImage.h"

#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

void RawImage::SetNativeSize() {
  if (!texture_) return;
  RectTransform* rect = rectTransform();
  const float w = std::round(static_cast<float>(texture_->width()) * uv_rect_.width);
  const float h = std::round(static_cast<float>(texture_->height()) * uv_rect_.height);
  // Equal anchors span nothing, so sizeDelta becomes the whole size: 256 pixels at uv width 0.5
  // give 128.
  rect->SetAnchorMax(rect->anchorMin());
  rect->SetSizeDelta(Vector2{w, h});
}

}  // namespace engine
