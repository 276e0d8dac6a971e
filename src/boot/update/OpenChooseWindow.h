#pragma once
// OpenChooseWindow: opens the role-creation window (WinChoose, bundle
// "choose_ui", template "Choose", without the dimming cover) every time its
// scene object becomes active. Authored scene content carries it.

#include "engine/core/Component.h"

class OpenChooseWindow : public engine::Component {
 public:
  static void Register();

 protected:
  void OnEnable() override;
};
