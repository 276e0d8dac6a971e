#pragma once
// The tips' test fixture: the runtime fixture with the bundle loader started
// on the sample package (<build>/package), the simplified-Chinese language
// texts, the interface layout of the main scene ("UICamera" with the window
// manager on its child "WindowManager", the cover and the five layer roots),
// the manager started (common templates loaded from "commonui"), and every
// static of the framework reset after each test.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "support/RuntimeFixture.h"
#include "ui/windows/WindowManager.h"

namespace tipstest {

class TipsTest : public engine::testing::RuntimeFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  WindowManager& manager() { return *manager_; }
  engine::SceneObject* layer(WindowManager::WindowLayer l) { return manager_->LayerRoot(l); }

  // Names of a node's children in sibling order.
  static std::vector<std::string> ChildNames(const engine::SceneObject* node);
  // Steps frames until `done` holds (at most `frames`); false if it never did.
  bool StepUntil(const std::function<bool()>& done, int frames = 60);
  // Steps frames of `dt` until `seconds` have passed since `start`
  // (engine::Time::time() values).
  void StepTo(double start, double seconds, double dt = 0.05);

 private:
  WindowManager* manager_ = nullptr;
};

}  // namespace tipstest
