#pragma once
// UIPointerClickHandler: the game's click notice. After a control's click
// callbacks ran, its pointer trigger hands the kind of control that was
// clicked (UIPointerEventTrigger::UIType, as an int) to every component of
// this kind on the object named "WindowManager", which plays the matching
// click sound.

class UIPointerClickHandler {
 public:
  virtual ~UIPointerClickHandler() = default;
  virtual void OnUIPointerClick(int uiType) = 0;
};
