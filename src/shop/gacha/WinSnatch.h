#pragma once
// WinSnatch: a stand-alone draw window. Nothing opens it and its buttons have
// no behaviour yet; it is registered by class name so that a template can
// carry it. When it starts it finds its body "NormalSale/bg", the fourteen
// prize cells "SaleProp/ViewPort/Content/Prop1".."Prop14" below it, and its
// six buttons (once, five times, points, diamonds, crystal shop, help),
// whose clicks do nothing.
//
// Threads: main thread only.

#include <array>

#include "engine/core/Ref.h"
#include "ui/windows/MainWin.h"

class WinSnatch : public MainWin {
 public:
  static constexpr const char* kClassName = "WinSnatch";
  static constexpr int kCellCount = 14;

  WinSnatch() = default;
  WinSnatch(const WinSnatch& other) : MainWin(other) {}

  engine::Ref<engine::SceneObject> bg;
  std::array<engine::Ref<engine::SceneObject>, kCellCount> props;
  engine::Ref<engine::SceneObject> onceBtn, quinticBtn, integralBtn, diamondBtn, crystalShopBtn, helpBtn;

  void OnOnce() {}
  void OnQuintic() {}
  void OnIntegral() {}
  void OnDiamond() {}
  void OnCrystalShop() {}
  void OnHelp() {}

 protected:
  void Start() override;
};
