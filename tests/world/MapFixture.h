#pragma once
// The map scenes' test stack: the account stack on the fake game server
// with its map script, the sample package's map table, the map controllers
// and stand-in HUD windows, and a logged-in player (Model::User::Me).

#include <algorithm>
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "support/AccountFixture.h"
#include "boot/loader/BundleLoader.h"
#include "boot/update/UILoading.h"
#include "engine/assets/AssetBundle.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/render/RegisterRenderTypes.h"
#include "engine/physics/RegisterPhysicsTypes.h"
#include "engine/render/Terrain.h"
#include "engine/sky/RegisterSkyTypes.h"
#include "fixtures/gameserver/MapScript.h"
#include "model/User.h"
#include "protocol/map/NDCMap.h"
#include "qz/ProjectLayers.h"
#include "protocol/map/NDCWorldLevel.h"
#include "tables/BundleTableSource.h"
#include "tables/ConfigManager.h"
#include "engine/anim/RegisterAnimTypes.h"
#include "engine/nav/RegisterNavTypes.h"
#include "tables/BattleTables.h"
#include "tables/MapTables.h"
#include "tables/NpcTables.h"
#include "ui/windows/MainWin.h"
#include "actors/CharacterManager.h"
#include "actors/HomeWindow.h"
#include "world/GraphicSettings.h"
#include "world/RegisterWorldServices.h"
#include "world/MainMapScene.h"
#include "world/MapSceneManager.h"
#include "world/MapPath.h"
#include "world/TriggerManager.h"

namespace maptest {

// The HUD windows the start routine opens, as empty windows (the quick
// quality bar, the joystick and the name plates are the real ones, registered with the world
// services).
class StandInWindow : public MainWin {};
class FPS : public StandInWindow {};
// The HUD as an empty window that takes the calls the layers below make by
// name on the open HUD (actors/HomeWindow.h) and lists them:
// "ControlHomeActive 0 0" (show, isDaramOpen), "BattleStart", "BattleEnd",
// "LeaveCopy", "OpenWinPetPage".
class WinHome : public StandInWindow {
 public:
  static inline std::vector<std::string> calls;
  // The argument of the last "OpenWinPetPage" (the pet window's page list).
  static inline std::any petPage;
  static bool Called(const std::string& line) { return std::find(calls.begin(), calls.end(), line) != calls.end(); }

 protected:
  void Awake() override {
    StandInWindow::Awake();
    Receive(HomeWindow::kControlHomeActive, &WinHome::ControlHomeActive);
    Receive(HomeWindow::kBattleStart, &WinHome::BattleStart);
    Receive(HomeWindow::kBattleEnd, &WinHome::BattleEnd);
    Receive(HomeWindow::kLeaveCopy, &WinHome::LeaveCopy);
    Receive(HomeWindow::kOpenWinPetPage, &WinHome::OpenWinPetPage);
    Receive(HomeWindow::kHideAutoPathTip, &WinHome::HideAutoPathTip);
    Receive(HomeWindow::kStopClubBossAutoBattle, &WinHome::StopClubBossAutoBattle);
  }

 private:
  void ControlHomeActive(HomeWindow::ActiveSwitch change) {
    calls.push_back(std::string("ControlHomeActive ") + (change.show ? "1 " : "0 ") + (change.isDaramOpen ? "1" : "0"));
  }
  void BattleStart() { calls.emplace_back("BattleStart"); }
  void BattleEnd() { calls.emplace_back("BattleEnd"); }
  void LeaveCopy() { calls.emplace_back("LeaveCopy"); }
  void HideAutoPathTip() { calls.emplace_back("HideAutoPathTip"); }
  void StopClubBossAutoBattle() { calls.emplace_back("StopClubBossAutoBattle"); }
  void OpenWinPetPage(std::any page) {
    calls.emplace_back("OpenWinPetPage");
    petPage = std::move(page);
  }
};

constexpr int64_t kRoleId = 10001;
constexpr int32_t kWorldMap = 1;
constexpr int32_t kCopyMap = 2;

class MapFixture : public accounttest::AccountFixture {
 protected:
  void RegisterTypes() override {
    // The project's layers before anything reads the layer masks, which
    // are read once per process.
    Qz::ProjectLayers::Install();
    engine::RegisterRenderTypes();
    // The sample world's colliders and sky, the role bodies' animators, the actors' capsules and agents.
    engine::RegisterPhysicsTypes();
    engine::RegisterSkyTypes();
    engine::RegisterAnimTypes();
    engine::RegisterNavTypes();
    RegisterWorldServices();
    MapSceneManager::Register();
    UILoading::Register();
    RegisterHome();
    engine::ComponentRegistry::Register<FPS>("FPS");
  }
  // The HUD the start routine opens: the empty stand-in unless a test wants
  // the real one.
  virtual void RegisterHome() { engine::ComponentRegistry::Register<WinHome>("WinHome"); }

  void SetUp() override {
    AccountFixture::SetUp();
    if (HasFatalFailure()) return;
    script_->SetSendVersionOnConnect(false);
    AnswerBrightnessAsAPhone();
    // In the game both live under the kept root Main; a map's scene switch
    // must not take them.
    for (const char* root : {BundleLoader::kObjectName, "UICamera", "EventSystem"})
      if (auto* object = engine::SceneObject::FindRootByPath(root)) engine::DontDestroyOnLoad(object);
    map_ = std::make_unique<fixtures::MapScript>(*server_);
    Config::ConfigManager::SetSource(std::make_shared<Config::BundleTableSource>(BundleLoader::GetBundle("json")));
    Config::ConfigManager::Load<Config::MapData>(false);
    Model::User::Me = std::make_shared<Model::User>(kRoleId);
    Model::User::Me->SetLv(5);
    NetDataControllerManager::Singleton().InitModels();
    Step();
    Connect();
    ASSERT_TRUE(Pump([&] { return server_->connected(ClientType::Game); }));
  }

  // A map left idle for 25 s (game time, which a test's waits for loopback
  // answers keep moving) dims the screen through the activity's window and
  // the system settings: the bridge answers those as a phone would.
  void AnswerBrightnessAsAPhone() {
    constexpr const char* kWindow = "android.view.Window";
    constexpr const char* kParams = "android.view.WindowManager$LayoutParams";
    bridge_->Script("android.app.Activity", "getWindow",
                    [=](const engine::JavaCall&) -> engine::JavaValue { return engine::AndroidBridge::MakeObject(kWindow); });
    bridge_->Script(kWindow, "getAttributes",
                    [=](const engine::JavaCall&) -> engine::JavaValue { return engine::AndroidBridge::MakeObject(kParams); });
    bridge_->Script(kWindow, "setAttributes", [](const engine::JavaCall&) -> engine::JavaValue { return {}; });
    bridge_->Script(kParams, "screenBrightness", [](const engine::JavaCall&) -> engine::JavaValue { return {}; });
    bridge_->Script("android.app.Activity", "getContentResolver", [](const engine::JavaCall&) -> engine::JavaValue {
      return engine::AndroidBridge::MakeObject("android.content.ContentResolver");
    });
    bridge_->Script("android.provider.Settings$System", "getInt", [](const engine::JavaCall& call) -> engine::JavaValue {
      const bool mode = std::get<std::string>(call.args[1]) == "screen_brightness_mode";
      return int32_t{mode ? 0 : 204};  // manual, 0.8
    });
  }

  void TearDown() override {
    // Loads still under way would find their bundles gone.
    for (int i = 0; i < 200 && engine::AssetBundle::PendingOperations() > 0; ++i) Step();
    NetDataControllerManager::Singleton().ClearModels(false);
    MapSceneManager::Sington().GoEmptyScene();
    Step();
    map_.reset();
    second_.reset();
    secondMap_.reset();
    AccountFixture::TearDown();
  }

  void ResetStatics() override {
    AccountFixture::ResetStatics();
    WinHome::calls.clear();
    Config::ConfigManager::Clear();
    Config::UnitItem::UnitConfigDic.Clear();
  }

  // The role body rows of the two sexes (the sample package's "man" and
  // "woman" in bundle "characters"); the registry clears them with the tables.
  static void AddRoleBodies() {
    for (int64_t sex : {1, 2}) {
      auto unit = std::make_shared<Config::UnitItem>();
      unit->id = sex;
      unit->modelName = sex == 1 ? "man" : "woman";
      unit->scale = 1;
      unit->radius = 0.4f;
      unit->height = 2;
      unit->type = 1;
      Config::UnitItem::UnitConfigDic.Set(sex, unit);
    }
  }

  static std::string Progress() {
    std::string out;
    for (float v : MapScene::loadingTrace) out += std::to_string(v) + " ";
    return out;
  }
  static MapScene* Scene() { return MapSceneManager::Sington().nowMapScene.get(); }
  static NDCMap* ndcMap() { return NetDataControllerManager::Singleton().GetModel<NDCMap>(); }

  // Enters `mapId` and waits for the map login's answer.
  void EnterAndLogIn(int32_t mapId, int64_t instId = 7001, const std::string& token = "tok-1") {
    map_->Expect(instId, kRoleId, token);
    ASSERT_TRUE(map_->SendEnter(map_->Enter(mapId, instId, token)));
    ASSERT_TRUE(Pump([&] { return Scene() && Scene()->mapClient && Scene()->mapClient->authenticated; }, 900))
        << "scene " << (Scene() != nullptr) << ", progress " << Progress() << ", logins " << map_->loginCount();
  }

  std::unique_ptr<fixtures::MapScript> map_;
  // A second map server (the new-port case).
  std::unique_ptr<fixtures::GameServer> second_;
  std::unique_ptr<fixtures::MapScript> secondMap_;
};

}  // namespace maptest
