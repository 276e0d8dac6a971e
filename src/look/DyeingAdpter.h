#pragma once
// DyeingAdpter: a component of the dye panel's family with no state and no
// behaviour of its own yet. It is registered by class name so that a
// template can carry it; nothing in the game adds it.
//
// Threads: main thread only.

#include "ui/windows/MainWin.h"

class DyeingAdpter : public MainWin {
 public:
  static constexpr const char* kClassName = "DyeingAdpter";
  static void Register();
};
