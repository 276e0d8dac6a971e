#pragma once
// UIOnPointerDrag: a drag receiver that reports the start and the end of a
// drag of its control, each with the control's object, to one callback
// each (nothing when unset). Drag steps and pointer exit keep the base's
// behaviour.

#include "engine/core/Delegate.h"
#include "engine/core/SceneObject.h"
#include "ui/pointer/PointerBaseComponents.h"

class UIOnPointerDrag : public UIDragReceiver {
 public:
  UIOnPointerDrag() = default;
  // Callbacks are set by code: a copy starts without them.
  UIOnPointerDrag(const UIOnPointerDrag& other) : UIDragReceiver(other) {}

  engine::Delegate<void(engine::SceneObject*)> OnUIPointerEndDrag;
  engine::Delegate<void(engine::SceneObject*)> OnUIPointerBeginDrag;

  void OnBeginDrag(engine::PointerEventData& eventData) override;
  void OnEndDrag(engine::PointerEventData& eventData) override;
};
