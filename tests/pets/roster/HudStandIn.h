#pragma once
// The HUD as the pet windows reach it, for tests: a window named "WinHome"
// that records its show/hide calls, and a currency bar plug-in that
// records where it is lent and when it is given back.

#include <any>
#include <string>
#include <vector>

#include "actors/HomeWindow.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "ui/windows/MainWin.h"
#include "ui/windows/WinPlug.h"

namespace rostertest {

class WinHomeStandIn : public MainWin {
 public:
  static inline std::vector<bool> shows;
  int noPetTips = 0;
  void ShowNoPetTip() { ++noPetTips; }

 protected:
  void Awake() override {
    MainWin::Awake();
    Receive(HomeWindow::kControlHomeActive, &WinHomeStandIn::ControlHomeActive);
    Receive("ShowNoPetTip", &WinHomeStandIn::ShowNoPetTip);
  }
  void ControlHomeActive(std::any arg) {
    if (const auto* s = std::any_cast<HomeWindow::ActiveSwitch>(&arg)) shows.push_back(s->show);
  }
};

class CurrencyBarStandIn : public WinPlug {
 public:
  // "lent <anchor name> <type>" and "out", in order.
  static inline std::vector<std::string> calls;

 protected:
  void Awake() override {
    WinPlug::Awake();
    Receive(MainWin::kMoveCurrencyCall, &CurrencyBarStandIn::MoveCurrency);
    Receive(MainWin::kMoveOutCall, &CurrencyBarStandIn::MoveOut);
    Receive(MainWin::kAddBtnEventCall, &CurrencyBarStandIn::AddBtnEvent);
  }
  void MoveCurrency(std::any arg) {
    const auto* loan = std::any_cast<MainWin::CurrencyLoan>(&arg);
    engine::SceneObject* anchor = loan ? loan->anchor.get() : nullptr;
    calls.push_back("lent " + (anchor ? anchor->name() : std::string("-")) + " " +
                    std::to_string(loan ? loan->type : -1));
  }
  void MoveOut(std::any) { calls.push_back("out"); }
  void AddBtnEvent() {}
};

inline void RegisterHudStandIns() {
  if (!engine::ComponentRegistry::Find("WinHome")) engine::ComponentRegistry::Register<WinHomeStandIn>("WinHome");
  if (!engine::ComponentRegistry::Find("CurrencyBarStandIn"))
    engine::ComponentRegistry::Register<CurrencyBarStandIn>("CurrencyBarStandIn");
  WinHomeStandIn::shows.clear();
  CurrencyBarStandIn::calls.clear();
}

}  // namespace rostertest
