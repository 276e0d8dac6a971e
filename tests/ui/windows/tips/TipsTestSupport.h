#pragma once
// The tips' test fixture: the sample-package fixture with the
// simplified-Chinese language texts, the bundle loader and the window
// manager started on the built package (common templates loaded from
// "commonui"), and the tip hooks reset too.

#include "engine/core/SceneObject.h"
#include "support/sample/SamplePackageFixture.h"
#include "ui/windows/WindowManager.h"

namespace tipstest {

class TipsTest : public engine::testing::SamplePackageFixture {
 protected:
  void SetUp() override;

  engine::SceneObject* layer(WindowManager::WindowLayer l) { return manager().LayerRoot(l); }

  // Steps frames of `dt` until `seconds` have passed since `start`
  // (engine::Time::time() values).
  void StepTo(double start, double seconds, double dt = 0.05);
};

}  // namespace tipstest
