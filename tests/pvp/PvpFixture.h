#pragma once
// The arena windows' fixture: the arena controller's stack (a real game
// connection, the login road's enter-game fill, the fake server's arena
// script), the windows registered as the app registers them, the arena and
// appearance tables of the sample package, and recording stand-ins for the
// windows these open that live elsewhere (the HUD, the shop centre, the
// family card).

#include <any>
#include <string>
#include <vector>

#include "ArenaFixture.h"
#include "actors/HomeWindow.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/anim/RegisterAnimTypes.h"
#include "engine/render/RegisterRenderTypes.h"
#include "engine/ui/Text.h"
#include "protocol/lighthouse/NDCLightHouse.h"
#include "pvp/PvpWindows.h"
#include "support/UiDriver.h"
#include "support/WindowProbes.h"
#include "tables/AppearanceTables.h"
#include "tables/ArenaTables.h"
#include "tables/ConfigManager.h"
#include "tables/ConstantTables.h"
#include "tables/PetTables.h"
#include "tables/RewardTables.h"
#include "ui/redpoint/RedPointManager.h"
#include "ui/windows/MainWin.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace pvptest {

// What the stand-ins saw, one line each ("WinHome.show 0").
inline std::vector<std::string> seen;

class HudStandIn : public MainWin {
 protected:
  void Awake() override {
    MainWin::Awake();
    Receive(HomeWindow::kControlHomeActive, &HudStandIn::ControlHomeActive);
  }
  void ControlHomeActive(HomeWindow::ActiveSwitch change) {
    seen.push_back(std::string("WinHome.show ") + (change.show ? "1" : "0"));
  }
};

// The shop centre, the family card and the where-to-get window, which live
// in libraries these tests do not link.
class ShopStandIn : public MainWin {};
class FamilyTipStandIn : public MainWin {};
class GetWayStandIn : public MainWin {};

class PvpTest : public arenatest::ArenaFixture {
 protected:
  void RegisterTypes() override {
    // As the app registers them: the preview's camera and figures, then the
    // windows, then the controllers.
    engine::RegisterRenderTypes();
    engine::RegisterAnimTypes();
    PvpWindows::Register();
    ArenaFixture::RegisterTypes();
    NDCLightHouse::Register();
    RPP::RedPointManager::Register();
    engine::ComponentRegistry::Register<HudStandIn>("WinHome");
    engine::ComponentRegistry::Register<ShopStandIn>("WinShopCenter");
    engine::ComponentRegistry::Register<FamilyTipStandIn>("WinFamilyTip");
    engine::ComponentRegistry::Register<GetWayStandIn>("WinGetWay");
  }
  void SetUp() override {
    seen.clear();
    ArenaFixture::SetUp();
  }
  void TearDown() override {
    seen.clear();
    ArenaFixture::TearDown();
  }
  void LoadTables() {
    Config::ConfigManager::Load<Config::ArenaConstant>(false);
    Config::ConfigManager::Load<Config::ArenaPlace>(false);
    Config::ConfigManager::Load<Config::TrainerLevel>(false);
    Config::ConfigManager::Load<Config::PetData>(false);
    Config::ConfigManager::Load<Config::DecorateItem>(false);
    Config::ConfigManager::Load<Config::GameConstant>(false);
    Config::ConfigManager::Load<Config::ArenaRevengeNum>(false);
    Config::ConfigManager::Load<Config::ArenaDayReward>(false);
    Config::ConfigManager::Load<Config::ArenaRankReward>(false);
    Config::ConfigManager::Load<Config::Game_Reward>(false);
  }
  // The newest record of a window of class `type`, or none. The sample
  // package has no templates of the shop centre and the family card: their
  // records fail to load (logged) a frame after they are made.
  static std::shared_ptr<WindowInfo> Record(const std::string& type) {
    const auto& list = WindowManager::Instance()->_winInfoList;
    for (auto it = list.rbegin(); it != list.rend(); ++it)
      if (*it && (*it)->Type() == type) return *it;
    return nullptr;
  }
  void ExpectNoTemplate(const char* bundle, const char* asset) {
    ExpectError(std::string("创建窗口失败,bundle:") + bundle + "不存在asset:" + asset);
  }
  void Enter(bool withArena, int32_t rank = 7) {
    EnterGame(withArena, rank);
    LoadTables();
  }

  template <class T = MainWin>
  T* OpenWindow(const char* bundle, const char* asset, const char* type, std::any param = {}) {
    WindowManager::Instance()->CreateWindow(bundle, asset, type)->SetParam(std::move(param)).Open();
    MainWin* win = nullptr;
    Pump([&] { return (win = WindowManager::Instance()->GetWindow(type)) != nullptr; });
    // A sliding panel shows a frame after the window and comes to rest
    // after a second; its rows start once it shows.
    StepFor(1.1);
    return dynamic_cast<T*>(win);
  }
  // The HUD stand-in, open under the windows.
  void OpenHud() { ASSERT_NE(OpenWindow("duelcenter_ui", "DuelWin", "WinHome"), nullptr); }

  bool Tap(engine::SceneObject* object) { return engine::testing::UiDriver(runtime(), kFrameSeconds).Tap(object); }
  // A tap at the screen's lower left corner (a window's close area beside its panel).
  void TapCorner() {
    engine::testing::UiDriver driver(runtime(), kFrameSeconds);
    driver.FingerDown(0, {8, 8});
    driver.FingerUp(0, {8, 8});
  }
  void StepFor(double seconds) {
    for (double t = 0; t < seconds; t += kFrameSeconds) Step();
  }
  static std::string TextAt(engine::SceneObject* root, const std::string& path) {
    return engine::testing::TextAt(root, path);
  }
};

}  // namespace pvptest
