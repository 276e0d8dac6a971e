#pragma once
// The window framework's test fixture: the sample-package fixture with the
// bundle loader and the window manager started on the built package, the
// test window classes registered under the names the windows use, a sound
// bank holding the full-screen ambience, and the sound statics reset too.

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "support/sample/SamplePackageFixture.h"
#include "ui/windows/MainWin.h"
#include "ui/windows/WinPlug.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace windowtest {

// A window that records what the framework tells it; a tap on its child
// "btn_close" (a close button) closes it, and so does the parameter
// kCloseInOnInit, at once in OnInit.
class TestWindow : public MainWin {
 public:
  static constexpr const char* kCloseInOnInit = "close in OnInit";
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

class WindowTest : public engine::testing::SamplePackageFixture {
 protected:
  void SetUp() override;

  // manager(): the layout instantiated and the manager started (templates loaded).
  engine::SceneObject* normalUI() { return manager().NormalUI.get(); }
  engine::SceneObject* mask() { return manager().Mask.get(); }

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
  std::shared_ptr<int> focus_changes_ = std::make_shared<int>(0);
};

}  // namespace windowtest
