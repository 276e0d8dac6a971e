#pragma once
// The HUD plugs' fixture: the pet roster's fixture (the sample package, the
// fake game server, role 42 logged in) with the HUD and its plugs registered
// as the app registers them (WinHome::Register, HudPlugs::Register, the
// map objects' drop of rewards), the
// HUD opened on the world map and the anchors its plugs go under.

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/render/RegisterRenderTypes.h"
#include "home/ControlTipGetNewRewardData.h"
#include "home/HudPlugs.h"
#include "home/WinHome.h"
#include "pets/roster/RosterWindowTest.h"
#include "protocol/common/NDCBag.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "world/MapObjects.h"

namespace hudbtest {

class HudbTest : public rostertest::RosterWindowTest {
 protected:
  void SetUp() override {
    engine::RegisterRenderTypes();
    WinHome::Register();
    HudPlugs::Register();
    RegisterMapObjects();
    NDCBag::Register();
    RosterWindowTest::SetUp();
  }
  void TearDown() override {
    RosterWindowTest::TearDown();
  }

  // The HUD on `mapType`, with `paths` (below its root) made where the
  // template lacks them.
  WinHome* OpenHome(int32_t mapType, std::initializer_list<const char*> paths = {}) {
    manager()
        .CreateWindow(BundlePath::homeui, MainWinFile::home, "WinHome")
        ->SetParam(std::any(mapType))
        .SetShowCoverBack(false)
        .Open();
    if (!StepUntil([] { return WinHome::OpenedHome.get() != nullptr; })) return nullptr;
    Step();
    WinHome* home = WinHome::OpenedHome.get();
    for (const char* path : paths) Ensure(home->gameObject(), path);
    return home;
  }
  // The object at `path` below `root`, made (inactive parts made active) if missing.
  static engine::SceneObject* Ensure(engine::SceneObject* root, std::string path) {
    engine::SceneObject* at = root;
    size_t start = 0;
    while (start <= path.size()) {
      const size_t slash = path.find('/', start);
      const std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
      engine::SceneObject* next = at->FindChild(name);
      if (!next) next = engine::SceneObject::Create(name, at);
      at = next;
      if (slash == std::string::npos) break;
      start = slash + 1;
    }
    return at;
  }
  // The HUD's plug of class T once it stands: the one the HUD's own plug
  // routine adds, or, for a class the map type's routine leaves out, one
  // added here.
  template <class T>
  T* AddPlug(WinHome* home, BundlePath bundle, PlugWinFile asset, engine::SceneObject* under) {
    const auto stands = [home] { return home->GetWinPlug<T>() != nullptr; };
    if (!StepUntil(stands, 600)) {
      home->AddWinPlug<T>(bundle, asset, under);
      if (!StepUntil(stands)) return nullptr;
    }
    Step();
    return home->GetWinPlug<T>();
  }
};

}  // namespace hudbtest
