/*
 * Gates a shared start: GuideWinOpen runs only when the base start left the guide open and both
 * checks passed.
 */
#include "guides/scripts/HudGuide.h"

#include "guides/scripts/FeatureGuideKit.h"
#include "home/WinHome.h"

void HudGuide::Start() {
  GuideBase::Start();
  if (closed()) return;
  winHome = engine::Ref<WinHome>(WinHome::OpenedHome.get());
  if (!FeatureGuideKit::HudOnTop(winHome.get()) || !OpenWindow()) {
    Close();
    return;
  }
  GuideWinOpen();
}
