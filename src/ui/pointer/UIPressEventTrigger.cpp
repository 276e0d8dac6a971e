/*
 * Turns pointer events into callback calls, using two flags shared with a routine that runs once
 * per frame. Pointer down sets _isPress and starts the routine, which clears _isClick once the
 * hold is long enough. Up and exit reset both flags, which ends the repeat at the routine's next
 * check.
 */
#include "ui/pointer/UIPressEventTrigger.h"

#include "engine/core/HandlerSnapshot.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

using engine::PointerEventData;

void UIPressEventTrigger::RemovePressListener(const UIPointerCallback& callback, TriggleType type) {
  std::erase_if(DelegateList, [&](const UIEntry& e) { return e.Type == type && e.Callback == callback; });
}

void UIPressEventTrigger::Call(TriggleType type, PointerEventData& eventData) {
  const engine::HandlerSnapshot<UIEntry> entries(DelegateList, [type](const UIEntry& e) { return e.Type == type; });
  for (const UIEntry& entry : entries) entry.Callback(eventData);
}

engine::Routine UIPressEventTrigger::Repeat(PointerEventData downEvent) {
  float elapsed = 0;
  while (_isPress) {
    elapsed += engine::Time::deltaTime();
    // With _pressTime 1 and frames of 0.25 s, the fourth pass brings elapsed to 1.0, clears
    // _isClick and makes the first call in that same pass.
    if (elapsed >= _pressTime) _isClick = false;
    if (!_isClick) Call(TriggleType::按下, downEvent);
    co_await engine::NextFrame{};
  }
}

void UIPressEventTrigger::OnPointerDown(PointerEventData& eventData) {
  _isPress = true;
  StartRoutine(Repeat(eventData));
}

void UIPressEventTrigger::OnPointerUp(PointerEventData& eventData) {
  // Both flags are reset before the callbacks run, so a release callback already finds the trigger
  // at rest.
  _isPress = false;
  _isClick = true;
  Call(TriggleType::抬起, eventData);
}

void UIPressEventTrigger::OnPointerExit(PointerEventData& eventData) {
  _isPress = false;
  _isClick = true;
  Call(TriggleType::离开, eventData);
}

void UIPressEventTrigger::OnPointerEnter(PointerEventData& eventData) {
  eventData.selectedObject = engine::Ref<engine::SceneObject>(gameObject());
  Call(TriggleType::进入, eventData);
}

void UIPressEventTrigger::OnPointerClick(PointerEventData& eventData) {
  eventData.selectedObject = engine::Ref<engine::SceneObject>(gameObject());
  _isClick = true;
  Call(TriggleType::按下, eventData);
}
