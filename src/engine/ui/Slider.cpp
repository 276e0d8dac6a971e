/*
 * Maps a value in a range to a 0..1 position along the track and back. Pointer input becomes a
 * normalized position, then a value that Set clamps, stores, draws and announces, in that order,
 * so listeners read the new state. The range may be given backwards, with the minimum above the
 * maximum.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

float Slider::ClampValue(float v) const {
  float lo = min_value_, hi = max_value_;
  // Swaps local copies only; the members keep their order, so a backwards range still runs from
  // minValue at 0 to maxValue at 1.
  if (lo > hi) std::swap(lo, hi);
  float out = Mathf::Clamp(v, lo, hi);
  if (whole_numbers_) out = std::round(out);
  return out;
}

float Slider::value() const { return ClampValue(value_); }

float Slider::normalizedValue() const {
  // An empty range would divide by zero below. For a backwards range of 10 to 0, value 7.5 gives
  // -2.5 / -10 = 0.25.
  if (Mathf::Approximately(min_value_, max_value_)) return 0;
  return Mathf::Clamp01((value() - min_value_) / (max_value_ - min_value_));
}

// The interpolation may overshoot the range; Set clamps the result.
void Slider::SetNormalizedValue(float value) { SetValue(Mathf::LerpUnclamped(min_value_, max_value_, value)); }

void Slider::Set(float value, bool notify) {
  const float clamped = ClampValue(value);
  if (value_ == clamped) return;
  value_ = clamped;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(value_);
}

void Slider::SetMinValue(float value) {
  if (min_value_ == value) return;
  min_value_ = value;
  Set(value_, true);
  // Needed even when Set returns early: with range 0..10 and value 5, raising the minimum to 2
  // keeps the value but moves its position from 0.5 to 0.375.
  UpdateVisuals();
}

void Slider::SetMaxValue(float value) {
  if (max_value_ == value) return;
  max_value_ = value;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetWholeNumbers(bool value) {
  if (whole_numbers_ == value) return;
  whole_numbers_ = value;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetDirection(Direction direction) {
  direction_ = direction;
  UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* rect) {
  fill_rect_ = Ref<RectTransform>(rect);
  UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
  handle_rect_ = Ref<RectTransform>(rect);
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  const float n = normalizedValue();
  const int a = axis();
  if (RectTransform* fill = fill_rect_.get()) {
    Vector2 min{0, 0}, max{1, 1};
    auto* image = fill->gameObject()->GetComponent<Image>();
    // A filled image shows the value through its fill amount, so its anchors stay stretched over
    // the whole track.
    if (image && image->type() == Image::Type::Filled) {
      image->SetFillAmount(n);
    } else if (reverse()) {
      (a == 0 ? min.x : min.y) = 1 - n;
    } else {
      (a == 0 ? max.x : max.y) = n;
    }
    fill->SetAnchorMin(min);
    fill->SetAnchorMax(max);
  }
  if (RectTransform* handle = handle_rect_.get()) {
    Vector2 min{0, 0}, max{1, 1};
    // Both anchors on the axis get this same position, so the handle keeps its own length there
    // and stretches across the other axis.
    const float at = reverse() ? 1 - n : n;
    (a == 0 ? min.x : min.y) = at;
    (a == 0 ? max.x : max.y) = at;
    handle->SetAnchorMin(min);
    handle->SetAnchorMax(max);
  }
}

void Slider::UpdateDrag(const PointerEventData& eventData) {
  RectTransform* track = nullptr;
  if (RectTransform* handle = handle_rect_.get()) track = handle->parentRect();
  if (!track)
    if (RectTransform* fill = fill_rect_.get()) track = fill->parentRect();
  if (!track) return;
  const Rect r = track->rect();
  const float size = axis() == 0 ? r.width : r.height;
  if (size <= 0) return;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(track, eventData.position, nullptr, &local)) return;
  // Measures from the track's lower left corner. On a 200 wide track, 50 gives 0.25, or 0.75 when
  // reversed.
  local = local - Vector2{r.x, r.y} - offset_;
  const float v = Mathf::Clamp01((axis() == 0 ? local.x : local.y) / size);
  SetNormalizedValue(reverse() ? 1 - v : v);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
  Selectable::OnPointerDown(eventData);
  if (eventData.button != PointerButton::Left || !IsActive() || !IsInteractable()) return;
  offset_ = Vector2{};
  RectTransform* handle = handle_rect_.get();
  // Grabbing the handle only records the offset, so the value does not jump; a press elsewhere
  // moves the value to the pointer at once.
  if (handle && RectTransformUtility::RectangleContainsScreenPoint(handle, eventData.position)) {
    Vector2 local;
    if (RectTransformUtility::ScreenPointToLocalPointInRectangle(handle, eventData.position, nullptr, &local))
      offset_ = local;
  } else {
    UpdateDrag(eventData);
  }
}

void Slider::OnDrag(PointerEventData& eventData) {
  if (eventData.button != PointerButton::Left || !IsActive() || !IsInteractable()) return;
  UpdateDrag(eventData);
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) { eventData.useDragThreshold = false; }

void Slider::OnEnable() {
  // Brings the stored value into range without notifying listeners.
  value_ = ClampValue(value_);
  UpdateVisuals();
}

void Slider::RemapReferences(const RefRemap& remap) {
  Selectable::RemapReferences(remap);
  remap.Apply(fill_rect_);
  remap.Apply(handle_rect_);
}

}  // namespace engine
