#pragma once
// engine::Slider: a value between minValue and maxValue (whole numbers
// when wholeNumbers), shown by a fill rect and a handle rect.
//
// Notices. SetValue(v) clamps (and rounds) v and, when the value changed,
// runs onValueChanged; SetValueWithoutNotify does not notify. Changing the
// range re-clamps the value through SetValue.
//
// Visuals. The fill rect spans the track from its start to the value
// (anchors 0..normalizedValue along the axis; a Filled image as fill gets
// the fill amount instead), the handle's anchors sit at normalizedValue.
// The player presses or drags on the track (the handle's or the fill's
// parent rectangle): the value follows the pointer; pressing on the handle
// keeps the grab offset.

#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class RectTransform;
void RegisterUiTypes();

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
 public:
  enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

  UIEvent<float> onValueChanged;

  bool GreysOut(const Graphic&) const override { return false; }

  float value() const;
  void SetValue(float value) { Set(value, true); }
  void SetValueWithoutNotify(float value) { Set(value, false); }
  float normalizedValue() const;
  void SetNormalizedValue(float value);
  float minValue() const { return min_value_; }
  void SetMinValue(float value);
  float maxValue() const { return max_value_; }
  void SetMaxValue(float value);
  bool wholeNumbers() const { return whole_numbers_; }
  void SetWholeNumbers(bool value);
  Direction direction() const { return direction_; }
  void SetDirection(Direction direction);
  RectTransform* fillRect() const { return fill_rect_.get(); }
  void SetFillRect(RectTransform* rect);
  RectTransform* handleRect() const { return handle_rect_.get(); }
  void SetHandleRect(RectTransform* rect);

  void OnPointerDown(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnInitializePotentialDrag(PointerEventData& eventData) override;

 protected:
  void OnEnable() override;
  void RemapReferences(const RefRemap& remap) override;

 private:
  friend void RegisterUiTypes();
  float ClampValue(float v) const;
  void Set(float value, bool notify);
  void UpdateVisuals();
  void UpdateDrag(const PointerEventData& eventData);
  int axis() const { return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1; }
  bool reverse() const { return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom; }

  float min_value_ = 0;
  float max_value_ = 1;
  bool whole_numbers_ = false;
  float value_ = 0;
  Direction direction_ = Direction::LeftToRight;
  Ref<RectTransform> fill_rect_;
  Ref<RectTransform> handle_rect_;
  Vector2 offset_;
};

}  // namespace engine
