#pragma once
// WinCurrency: the currency bar plug-in that a window shows at its top. The
// window framework only needs its two hooks: sliding the bar away when its
// window closes, and re-binding its buttons when the home screen's bar takes
// over again. The bar itself (its items, buttons and animation) is the
// currency feature's; until then both hooks do nothing.

#include "ui/windows/WinPlug.h"

class WinCurrency : public WinPlug {
 public:
  WinCurrency() = default;
  WinCurrency(const WinCurrency& other) : WinPlug(other) {}

  virtual void MoveOut() {}
  virtual void AddBtnEvent() {}
};
