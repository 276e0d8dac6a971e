#pragma once
// engine::EventTriggerType: the kinds of UI event, numbered as the toolkit
// numbers them (the kinds this toolkit delivers; the numbers between belong
// to events it does not have).

namespace engine {

enum class EventTriggerType : int {
  PointerEnter = 0,
  PointerExit = 1,
  PointerDown = 2,
  PointerUp = 3,
  PointerClick = 4,
  Drag = 5,
  Drop = 6,
  Scroll = 7,
  Select = 9,
  Deselect = 10,
  InitializePotentialDrag = 12,
  BeginDrag = 13,
  EndDrag = 14,
  Submit = 15,
};

}  // namespace engine
