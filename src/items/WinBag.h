#pragma once
// WinBag: the older bag window ("bag_ui"/"bag"), opened with
// [WinNewBag.Type_open]. It is the shared bag (BagWindow.h) that also asks
// for the left black strip while it exists (WindowManager.ShowLeftBlack at
// creation, HideLeftBlack at destruction).
//
// Threads: main thread only.

#include "items/BagWindow.h"

class WinBag : public BagWindow {
 public:
  WinBag() = default;
  WinBag(const WinBag& other) : BagWindow(other) {}

 protected:
  void Awake() override;
  void OnDestroy() override;
};
