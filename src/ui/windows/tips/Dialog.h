#pragma once
// Dialog: the base component of dialog boxes (the message box derives it).
// ClickCallback is what callers hand a dialog button: a delegate without
// arguments, made from an object and one of its member functions. A
// dialog's own data stays usable after CloseDialog() until the end of the
// frame, so a box can close itself first and then run the button's
// callback.
//
// Threads: main thread only.

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"

class Dialog : public engine::Component {
 public:
  using ClickCallback = engine::Delegate<void()>;

  Dialog() = default;
  Dialog(const Dialog& other) : engine::Component(other) {}

  // Destroys the dialog's object (and its children) at the end of the frame.
  void CloseDialog();
};
