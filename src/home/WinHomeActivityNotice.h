#pragma once
// WinHomeActivityNotice: a HUD plug of the activity notices with no state and
// no behaviour yet. It is registered by class name so that a template can
// carry it; the HUD does not add it.
//
// Threads: main thread only.

#include "ui/windows/WinPlug.h"

class WinHomeActivityNotice : public WinPlug {
 public:
  static constexpr const char* kClassName = "WinHomeActivityNotice";
};
