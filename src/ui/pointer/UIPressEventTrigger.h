#pragma once
// UIPressEventTrigger: press-and-hold with repeat. A tap calls the press
// (按下) callbacks once, at the click; holding the pointer on the control
// calls them once per frame from the moment the hold reaches _pressTime
// until the pointer is released or leaves the control; a release over the
// control after a hold adds one more call through the click. Release (抬起),
// enter (进入) and leave (离开) callbacks are called on those events.
//
// The repeat routine runs on the trigger (it stops with it) and calls the
// press callbacks with a copy of the down event's record, taken at the
// down: the event system's own record of the pointer is gone once the
// finger is lifted. Callbacks are called over the entries listed when the
// call began (engine::HandlerSnapshot): a callback may add or remove
// entries, its own included, without another entry being passed over.
//
// A copy made by Instantiate keeps _pressTime and starts with no entries
// and the flags at rest.
//
// Threads: main thread only.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/RoutineFwd.h"
#include "engine/ui/EventInterfaces.h"
#include "ui/pointer/UIPointerCallback.h"

class UIPressEventTrigger : public engine::Component,
                            public engine::IPointerEnterHandler,
                            public engine::IPointerExitHandler,
                            public engine::IPointerDownHandler,
                            public engine::IPointerUpHandler,
                            public engine::IPointerClickHandler {
 public:
  enum class TriggleType : int {
    按下 = 0,  // press: on click, and repeatedly while held
    抬起 = 1,  // release
    进入 = 2,  // enter
    离开 = 3,  // leave
  };

  struct UIEntry {
    UIEntry(TriggleType _type, UIPointerCallback trigger) : Callback(std::move(trigger)), Type(_type) {}
    UIPointerCallback Callback;
    TriggleType Type;
  };

  UIPressEventTrigger() = default;
  UIPressEventTrigger(const UIPressEventTrigger& other) : engine::Component(other), _pressTime(other._pressTime) {}

  // Seconds of holding before the press callbacks repeat.
  float _pressTime = 1.0f;
  // The pointer is held on the control.
  bool _isPress = false;
  // A release or click happened since the hold time was last reached.
  bool _isClick = true;
  std::vector<UIEntry> DelegateList;

  // Appends `entry` (a duplicate is appended too).
  void AddPressListener(UIEntry entry) { DelegateList.push_back(std::move(entry)); }
  // Removes every entry with an equal callback and that type.
  void RemovePressListener(const UIPointerCallback& callback, TriggleType type);
  void RemoveAllListener() { DelegateList.clear(); }

  void OnPointerEnter(engine::PointerEventData& eventData) override;
  void OnPointerExit(engine::PointerEventData& eventData) override;
  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;
  void OnPointerClick(engine::PointerEventData& eventData) override;

 private:
  engine::Routine Repeat(engine::PointerEventData downEvent);
  void Call(TriggleType type, engine::PointerEventData& eventData);
};
