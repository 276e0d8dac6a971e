#pragma once
// engine::Scrollbar: a handle of `size` (0..1 of the track) at `value`
// (0..1, rounded to numberOfSteps when that is above 1).
//
// Notices: SetValue notifies onValueChanged when the value changed;
// SetValueWithoutNotify does not. A scroll rect that owns the bar listens to
// it and also sets it as its content moves.
// Visuals: the handle's anchors span value * (1 - size) .. that + size along
// the axis (mirrored for RightToLeft / TopToBottom).
// The player drags the handle: the value follows the pointer, keeping the
// grab offset.

#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class RectTransform;
void RegisterUiTypes();

class Scrollbar : public Selectable,
                  public IBeginDragHandler,
                  public IDragHandler,
                  public IInitializePotentialDragHandler {
 public:
  enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

  UIEvent<float> onValueChanged;

  bool GreysOut(const Graphic&) const override { return false; }

  float value() const;
  void SetValue(float value) { Set(value, true); }
  void SetValueWithoutNotify(float value) { Set(value, false); }
  float size() const { return size_; }
  void SetSize(float size);
  int numberOfSteps() const { return number_of_steps_; }
  void SetNumberOfSteps(int steps);
  Direction direction() const { return direction_; }
  void SetDirection(Direction direction);
  RectTransform* handleRect() const { return handle_rect_.get(); }
  void SetHandleRect(RectTransform* rect);

  void OnPointerDown(PointerEventData& eventData) override;
  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnInitializePotentialDrag(PointerEventData& eventData) override;

 protected:
  void OnEnable() override { UpdateVisuals(); }
  void RemapReferences(const RefRemap& remap) override;

 private:
  friend void RegisterUiTypes();
  float Stepped(float v) const;
  void Set(float value, bool notify);
  void UpdateVisuals();
  void UpdateDrag(const PointerEventData& eventData);
  int axis() const { return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1; }
  bool reverse() const { return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom; }

  float value_ = 0;
  float size_ = 0.2f;
  int number_of_steps_ = 0;
  Direction direction_ = Direction::LeftToRight;
  Ref<RectTransform> handle_rect_;
  Vector2 offset_;
};

}  // namespace engine
