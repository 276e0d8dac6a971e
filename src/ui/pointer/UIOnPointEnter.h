#pragma once
// UIOnPointEnter: a drop receiver that reports the pointer entering its
// control, with the control's object, to one callback (nothing when
// unset). Drop and pointer exit keep the base's behaviour.

#include "engine/core/Delegate.h"
#include "engine/core/SceneObject.h"
#include "ui/pointer/PointerBaseComponents.h"

class UIOnPointEnter : public UIDropReceiver {
 public:
  UIOnPointEnter() = default;
  // The callback is set by code: a copy starts without it.
  UIOnPointEnter(const UIOnPointEnter& other) : UIDropReceiver(other) {}

  engine::Delegate<void(engine::SceneObject*)> OnUIPointerEnter;

  void OnPointerEnter(engine::PointerEventData& eventData) override;
};
