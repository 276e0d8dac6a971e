#pragma once
// HudGuide: the start the HUD's feature guides share. The guide takes the
// open HUD; when the HUD is the focused window with its controls showing and
// the mask window opens, it goes on with its own GuideWinOpen; otherwise it
// closes unreported.
//
// Threads: main thread only.

#include "engine/core/Ref.h"
#include "guides/GuideBase.h"

class WinHome;

class HudGuide : public GuideBase {
 public:
  using GuideBase::GuideBase;
  void Start() override;

 protected:
  // The guide's first step, once the HUD and the mask window are there.
  virtual void GuideWinOpen() = 0;

  engine::Ref<WinHome> winHome;
};
