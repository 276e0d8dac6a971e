#pragma once
// The window framework's test fixture: the runtime fixture with the bundle
// loader started on the sample package (<build>/package), the interface
// layout of the main scene ("UICamera" with the manager on its child
// "WindowManager", the cover, the five layer roots and the left strip),
// the test window classes registered under the names the windows use, a
// sound bank holding the full-screen ambience, and every static of the
// framework reset after each test.

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "support/RuntimeFixture.h"
#include "ui/windows/MainWin.h"
#include "ui/windows/WinPlug.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace windowtest {

// A window that records what the framework tells it; a tap on its child
// "btn_close" (a close button) closes it.
class TestWindow : public MainWin {
 public:
  std::any param;
  std::vector<std::string> calls;  // "OnInit", "OnInitCurrency", in order

  void OnInit(std::any p) override;
  void OnInitCurrency() override;
  void OnCloseTapped(engine::PointerEventData& data);
};
class WinPet : public TestWindow {};  // "WinPet", one of the always-cached classes
class WinBag : public TestWindow {};
class WinWorldMap : public TestWindow {};
class WinHome : public TestWindow {};

class TestPlug : public WinPlug {
 public:
  std::any param;
};
class WinTaskPlug : public TestPlug {};
class WinMinMapPlug : public TestPlug {};
class WinMinMapPlugChild : public WinMinMapPlug {};
// A component that is not a plug-in.
class NotAPlug : public engine::Component {};

// Registers the classes above under their names. Idempotent.
void RegisterTestWindows();

class WindowTest : public engine::testing::RuntimeFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The layout instantiated and the manager started (templates loaded).
  WindowManager& manager() { return *manager_; }
  engine::SceneObject* normalUI() { return manager_->NormalUI.get(); }
  engine::SceneObject* mask() { return manager_->Mask.get(); }

  // Names of a node's children in sibling order.
  static std::vector<std::string> ChildNames(const engine::SceneObject* node);
  // Steps frames until `done` holds (at most `frames`); false if it never did.
  bool StepUntil(const std::function<bool()>& done, int frames = 60);
  // Opens a record and steps until its window exists.
  template <class T>
  T* OpenWindow(std::shared_ptr<WindowManager::WindowInfo> info) {
    info->Open();
    StepUntil([&] { return info->Win() != nullptr; });
    return dynamic_cast<T*>(info->Win());
  }
  // "FocusMainWindowChanged" broadcasts since SetUp.
  int focusChanges() const { return *focus_changes_; }

 private:
  WindowManager* manager_ = nullptr;
  std::shared_ptr<int> focus_changes_ = std::make_shared<int>(0);
};

}  // namespace windowtest
