#pragma once
// A recording page under a pet page's class name, for the roster's tests,
// which run without the pages above the roster library: it counts how it
// was initialised and redrawn (the pages' named redraw).

#include <any>

#include "pets/roster/PetPageRedraw.h"
#include "ui/windows/WinPlug.h"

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
    Receive(PetPages::kRedraw, &WinPetPageStandIn::Redraw);
  }
};
