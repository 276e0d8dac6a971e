/*
 * Turns a sprite's pixel size into canvas units for native sizing and layout. Both SetNativeSize
 * and PreferredSize divide by pixelsPerUnit, and all of them use the override sprite when one is
 * set.
 */
#include "engine/ui/Image.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

float Image::pixelsPerUnit() const {
  const std::shared_ptr<Sprite>& active = overrideSprite();
  const float sprite_ppu = active ? active->pixelsPerUnit() : 100;
  Canvas* c = canvas();
  const float reference = c ? c->referencePixelsPerUnit() : 100;
  // A sprite at 200 on a canvas at 100 gives 2, so 400 pixels become 200 units.
  return reference > 0 ? sprite_ppu / reference : 1;
}

std::shared_ptr<Texture2D> Image::mainTexture() const {
  const std::shared_ptr<Sprite>& active = overrideSprite();
  return active ? active->texture() : nullptr;
}

void Image::SetNativeSize() {
  const std::shared_ptr<Sprite>& active = overrideSprite();
  if (!active) return;
  const float ppu = pixelsPerUnit();
  if (ppu <= 0) return;
  RectTransform* rect = rectTransform();
  // With the anchors together, sizeDelta is the size itself; with stretched anchors it would be
  // added to the span between them.
  rect->SetAnchorMax(rect->anchorMin());
  rect->SetSizeDelta(Vector2{active->rect().width / ppu, active->rect().height / ppu});
}

float Image::PreferredSize(int axis) const {
  const std::shared_ptr<Sprite>& active = overrideSprite();
  if (!active) return 0;
  const float ppu = pixelsPerUnit();
  if (ppu <= 0) return 0;
  if (type_ == Type::Sliced || type_ == Type::Tiled) {
    const Vector4 border = active->border();  // left, bottom, right, top
    // Borders of 10 left and 14 right at 2 pixels per unit give a preferred width of 12.
    return (axis == 0 ? border.x + border.z : border.y + border.w) / ppu;
  }
  return (axis == 0 ? active->rect().width : active->rect().height) / ppu;
}

float Image::preferredWidth() const { return PreferredSize(0); }
float Image::preferredHeight() const { return PreferredSize(1); }

}  // namespace engine
