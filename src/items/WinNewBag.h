#pragma once
// WinNewBag: the bag window ("bag_ui"/"NewBag"), opened with
// [WinNewBag.Type_open] by the HUD's backpack button (Goods) and by the
// hyperlinks, which switch an open bag with "ShowInitBagFunc" instead.
// Everything it does is the shared bag's (BagWindow.h).
//
// Threads: main thread only.

#include "items/BagWindow.h"

class WinNewBag : public BagWindow {
 public:
  WinNewBag() = default;
  WinNewBag(const WinNewBag& other) : BagWindow(other) {}

  // Opens the bag on that page over the current windows.
  static void Open(Type_open type);
};
