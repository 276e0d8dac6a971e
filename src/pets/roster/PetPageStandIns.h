#pragma once
// A recording stand-in for the pet window's pages, which live above this
// library: the roster's tests register it under a page's class name so the
// hub's page switching can be observed without the real pages. It records
// how it was initialised and redrawn; the built pages answer the same named
// redraw.
//
// Threads: main thread only.

#include <any>

#include "ui/windows/WinPlug.h"

namespace PetPageStandIns {
// The named call the hub sends to an existing page to redraw it.
inline constexpr const char* kRedraw = "RedrawPetPage";
// Registers the stand-ins whose class names are not registered yet (after
// the built pages).
void Register();
}  // namespace PetPageStandIns

// One stand-in page; N tells the pages apart for the class registry.
template <int N>
class WinPetPageStandIn : public WinPlug {
 public:
  int inits = 0;
  int redraws = 0;
  void OnInit(std::any) override { ++inits; }
  void Redraw(std::any) { ++redraws; }

 protected:
  void Awake() override {
    WinPlug::Awake();
    Receive(PetPageStandIns::kRedraw, &WinPetPageStandIn::Redraw);
  }
};
