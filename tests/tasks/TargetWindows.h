#pragma once
// Recording windows under the class names a task's target opens, for the
// path tests, which register none of the real windows: each takes the open
// and keeps its parameter, so the open is listed and can be seen.

#include <any>
#include <iterator>

#include "engine/core/ComponentRegistry.h"
#include "ui/windows/MainWin.h"

namespace taskpathtest {

class TargetWindow : public MainWin {
 public:
  TargetWindow() = default;
  TargetWindow(const TargetWindow& other) : MainWin(other) {}
  std::any param;
  void OnInit(std::any p) override {
    MainWin::OnInit(p);
    param = std::move(p);
  }
};

inline constexpr const char* kTargetClasses[] = {
    "WinShopCenter",   "WinExplore",      "WinSocial",   "WinMounts",   "WinWorldMap",
    "WinIllustration", "WinActivity",     "WinExchange", "WinChatPage", "WinNewPersonalChallengeClub",
    "WinNewNationalChallengeClub",        "WinDuelCenter",              "WinPetAppraisal",
    "WinMysteryShopItemInforSingle",      "WinGetWay",   "WinGashapon", "WinMysteryshop",
    "WinBattleMap",
};

// One class per name: a window's record is found by its class.
template <int N>
class TargetWindowOf : public TargetWindow {};

template <int N = 0>
void RegisterTargetWindows() {
  if constexpr (N < static_cast<int>(std::size(kTargetClasses))) {
    if (!engine::ComponentRegistry::Find(kTargetClasses[N]))
      engine::ComponentRegistry::Register<TargetWindowOf<N>>(kTargetClasses[N]);
    RegisterTargetWindows<N + 1>();
  }
}

}  // namespace taskpathtest
