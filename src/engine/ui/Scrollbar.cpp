/*
 * Converts between the bar's value, its handle's anchors and the pointer. Values set by code or by
 * a drag go through Set, which rounds, stores, redraws the handle and then notifies if asked. A
 * press or the start of a drag records where the handle was grabbed, and later drag events
 * subtract that offset before the position becomes a value.
 */
#include "engine/ui/Scrollbar.h"

#include <cmath>

#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

// With 5 steps, 0.3 * 4 = 1.2 rounds to 1 and gives 0.25. A count of 0 or 1 leaves the value
// continuous and keeps the divisor above zero.
float Scrollbar::Stepped(float v) const {
  v = Mathf::Clamp01(v);
  if (number_of_steps_ > 1) v = std::round(v * (number_of_steps_ - 1)) / (number_of_steps_ - 1);
  return v;
}

float Scrollbar::value() const { return Stepped(value_); }

void Scrollbar::Set(float value, bool notify) {
  const float v = Stepped(value);
  // Compares after rounding, so a drag that stays within one step neither redraws nor notifies.
  if (v == value_) return;
  value_ = v;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(value_);
}

void Scrollbar::SetSize(float size) {
  size_ = Mathf::Clamp01(size);
  UpdateVisuals();
}

void Scrollbar::SetNumberOfSteps(int steps) {
  number_of_steps_ = steps < 0 ? 0 : steps;
  Set(value_, true);
  UpdateVisuals();
}

void Scrollbar::SetDirection(Direction direction) {
  direction_ = direction;
  UpdateVisuals();
}

void Scrollbar::SetHandleRect(RectTransform* rect) {
  handle_rect_ = Ref<RectTransform>(rect);
  UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
  RectTransform* handle = handle_rect_.get();
  if (!handle) return;
  Vector2 min{0, 0}, max{1, 1};
  // The handle travels over the part of the track it does not cover. Value 0.25 with size 0.2
  // gives movement 0.2 and anchors 0.2..0.4, or 0.6..0.8 when reversed.
  const float movement = value() * (1 - size_);
  float lo = movement, hi = movement + size_;
  if (reverse()) lo = 1 - movement - size_, hi = 1 - movement;
  (axis() == 0 ? min.x : min.y) = lo;
  (axis() == 0 ? max.x : max.y) = hi;
  handle->SetAnchorMin(min);
  handle->SetAnchorMax(max);
}

void Scrollbar::UpdateDrag(const PointerEventData& eventData) {
  RectTransform* handle = handle_rect_.get();
  RectTransform* track = handle ? handle->parentRect() : nullptr;
  if (!track) return;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(track, eventData.position, nullptr, &local)) return;
  const Rect r = track->rect();
  const Rect h = handle->rect();
  const Vector2 handle_centre = local - offset_ - Vector2{r.x, r.y};
  // Taking sizeDelta out of the handle's size leaves its anchor span, so this is the span's lower
  // corner measured from the track's. On a 200 wide track with size 0.2 and no sizeDelta, a centre
  // at 100 gives corner 80, and 80 / 160 is 0.5.
  const Vector2 corner = handle_centre - (Vector2{h.width, h.height} - handle->sizeDelta()) * 0.5f;
  const float parent = axis() == 0 ? r.width : r.height;
  const float remaining = parent * (1 - size_);
  // A handle that fills the track has nowhere to go, and the division below needs a positive
  // length.
  if (remaining <= 0) return;
  const float v = (axis() == 0 ? corner.x : corner.y) / remaining;
  SetValue(reverse() ? 1 - v : v);
}

void Scrollbar::OnPointerDown(PointerEventData& eventData) {
  Selectable::OnPointerDown(eventData);
  // A press off the handle leaves the value alone; with a zero offset, a following drag centres
  // the handle on the pointer.
  offset_ = Vector2{};
  RectTransform* handle = handle_rect_.get();
  if (handle && RectTransformUtility::RectangleContainsScreenPoint(handle, eventData.position)) {
    Vector2 local;
    if (RectTransformUtility::ScreenPointToLocalPointInRectangle(handle, eventData.position, nullptr, &local)) {
      const Rect h = handle->rect();
      offset_ = local - h.center();
    }
  }
}

void Scrollbar::OnBeginDrag(PointerEventData& eventData) {
  if (eventData.button != PointerButton::Left || !IsActive() || !IsInteractable()) return;
  RectTransform* handle = handle_rect_.get();
  offset_ = Vector2{};
  // Uses the press position because the pointer may have moved since, which would shift the grab
  // point.
  if (handle && RectTransformUtility::RectangleContainsScreenPoint(handle, eventData.pressPosition)) {
    Vector2 local;
    if (RectTransformUtility::ScreenPointToLocalPointInRectangle(handle, eventData.pressPosition, nullptr, &local))
      offset_ = local - handle->rect().center();
  }
}

void Scrollbar::OnDrag(PointerEventData& eventData) {
  if (eventData.button != PointerButton::Left || !IsActive() || !IsInteractable()) return;
  UpdateDrag(eventData);
}

void Scrollbar::OnInitializePotentialDrag(PointerEventData& eventData) { eventData.useDragThreshold = false; }

void Scrollbar::RemapReferences(const RefRemap& remap) {
  Selectable::RemapReferences(remap);
  remap.Apply(handle_rect_);
}

}  // namespace engine
