#pragma once
// engine::Button: runs onClick when the player clicks it (left button, or a
// submit while selected) and it is active and interactable. Setting values
// by code never clicks it; Press() is the click itself.

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
 public:
  UIEvent<> onClick;

  void OnPointerClick(PointerEventData& eventData) override;
  void OnSubmit(BaseEventData& eventData) override;
  // The click: onClick runs when the button is active and interactable.
  void Press();
};

}  // namespace engine
