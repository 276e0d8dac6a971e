#pragma once
// Stand-ins for the pet window's pages that are not built yet, registered
// under the class names the real pages will take: the equipment page
// (until pet equipment is built). Each records how
// it was initialised and redrawn, so the hub's page switching can be
// observed until the real pages exist. The built pages answer the same
// named redraw.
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
