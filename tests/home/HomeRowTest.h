#pragma once
// The fixture of the notification row's and the world-level windows' tests:
// the HUD on the sample package as the client registers it, logged in on
// the fake game server (player 42, level 20, the sample texts), with the
// server's clock fixed at 2027-03-15 12:00 UTC and the row's stored
// preferences cleared.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "support/WindowProbes.h"
#include "boot/main/Main.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/RegisterRenderTypes.h"
#include "engine/system/DateTime.h"
#include "engine/ui/Text.h"
#include "home/HudTexts.h"
#include "home/ApplyChatActivity.h"
#include "home/HudPlugs.h"
#include "home/WinApplyChat.h"
#include "home/WinHome.h"
#include "model/User.h"
#include "net/NetDataController.h"
#include "net/NetDataControllerManager.h"
#include "pets/roster/RosterWindowTest.h"
#include "protocol/map/NDCWorldLevel.h"
#include "protocol/map/map.pb.h"
#include "support/UiDriver.h"
#include "tables/ConstantTables.h"
#include "tables/LocalizationData.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace homerow {

// 2027-03-15 12:00:00 UTC.
constexpr int64_t kNowMs = 1'805'112'000'000;

// The battle times the controllers answer by name.
struct BattleTimesDouble {
  static inline ApplyChatBattleTimes camp;
};
class CampFightDouble : public NetDataController {
 public:
  CampFightDouble() { Receive(ApplyChatBattleTimes::kCampBattleTimes, &CampFightDouble::Answer); }
  void Answer(ApplyChatBattleTimes* times) { *times = BattleTimesDouble::camp; }
};

// The windows the row opens that this client does not build yet: empty
// windows under their class names, so that their records are listed.
template <int N>
class WindowDouble : public MainWin {};

class HomeRowTest : public rostertest::RosterWindowTest {
 protected:
  void SetUp() override {
    engine::DateTime::SetClock([] { return kNowMs; });
    ClearPrefs();
    engine::RegisterRenderTypes();
    WinHome::Register();
    HudPlugs::Register();
    NDCWorldLevel::Register();
    // Until the camp-battle controller comes: a double that answers the
    // row's question (the activity controller's stand-in answers its own).
    engine::ComponentRegistry::Register<CampFightDouble>("NDCCampFight");
    RegisterDouble<0>("WinWarNewspaper");
    RegisterDouble<1>("WinAccumulateRecharge");
    RegisterDouble<2>("WinCampFightInfo");
    RegisterDouble<3>("WinCampFightJoin");
    RegisterDouble<4>("WinBuyFlyMount");
    RosterWindowTest::SetUp();
    AllowError("创建WinPlug失败");
    AllowError("没有找到Bundle");
    AllowError("创建窗口失败");
    hudtest::LoadSampleTextsAndLevels();
  }
  void TearDown() override {
    BattleTimesDouble::camp = {};
    if (mainObject_) {
      Main::_instance = {};
      engine::DestroyImmediate(mainObject_);
      mainObject_ = nullptr;
    }
    RosterWindowTest::TearDown();
    ClearPrefs();
    engine::DateTime::SetClock({});
  }
  template <int N>
  static void RegisterDouble(const char* type) {
    if (!engine::ComponentRegistry::Find(type)) engine::ComponentRegistry::Register<WindowDouble<N>>(type);
  }
  static void ClearPrefs() {
    engine::PlayerPrefs::DeleteKey(WinApplyChat::kSkipWorldLevelKey);
    engine::PlayerPrefs::DeleteKey("ShowBuyMountEndTime_42");
  }

  WinHome* OpenHome() {
    manager()
        .CreateWindow(BundlePath::homeui, MainWinFile::home, "WinHome")
        ->SetParam(std::any(int32_t{1}))
        .SetShowCoverBack(false)
        .Open();
    if (!StepUntil([] { return WinHome::OpenedHome && WinHome::OpenedHome->PlugsDone(); }, 300)) return nullptr;
    return WinHome::OpenedHome.get();
  }
  // The HUD's notification row, once the HUD stands.
  WinApplyChat* Row() {
    WinHome* home = WinHome::OpenedHome ? WinHome::OpenedHome.get() : OpenHome();
    if (!home) return nullptr;
    for (const auto& plug : home->winPlugs)
      if (auto* row = dynamic_cast<WinApplyChat*>(plug.get())) return row;
    return nullptr;
  }
  static engine::SceneObject* RowNode(WinApplyChat* row, const std::string& name) {
    return row->gameObject()->Find("bg/btn_list/" + name);
  }
  static bool Shown(engine::SceneObject* node) { return node && node->activeSelf(); }
  static std::string TextAt(engine::SceneObject* node) {
    auto* text = node ? node->GetComponent<engine::Text>() : nullptr;
    return text ? text->text() : "<none>";
  }
  NDCWorldLevel* WorldLevel() { return NetDataControllerManager::Singleton().GetModel<NDCWorldLevel>(); }
  // The world-level record from the game server, pumped until it is kept.
  bool PushWorldLevel(const Pb::WorldLevel_GetInfo_Response& info) {
    server_->Send(ClientType::Game, 270003, fixtures::GameServer::Encode(info));
    return Pump([&] {
      NDCWorldLevel* level = WorldLevel();
      return level && level->WorldLevelGetInfoResponse &&
             level->WorldLevelGetInfoResponse->SerializeAsString() == info.SerializeAsString();
    });
  }
  static Pb::WorldLevel_GetInfo_Response Cap(int32_t cap) {
    Pb::WorldLevel_GetInfo_Response info;
    info.set_curlimitlv(cap);
    info.set_curlv(18);
    info.set_nextlimitlv(cap + 10);
    // 2027-03-20 08:30 UTC.
    info.set_nextlimittime(1'805'531'400);
    info.set_addrate(0.15f);
    return info;
  }
  // The newest window record of class `type`, or none.
  std::shared_ptr<WindowManager::WindowInfo> Record(const std::string& type) {
    for (auto it = manager()._winInfoList.rbegin(); it != manager()._winInfoList.rend(); ++it)
      if ((*it)->Type() == type) return *it;
    return nullptr;
  }
  bool Tap(engine::SceneObject* node) {
    engine::testing::UiDriver tapper(runtime(), kFrameSeconds);
    return tapper.Tap(node);
  }
  // A server clock standing at `seconds` (an inactive Main: its clock does
  // not run on).
  void FixServerClock(double seconds) {
    if (!mainObject_) {
      mainObject_ = engine::SceneObject::Create("Main");
      mainObject_->SetActive(false);
      Main::_instance = mainObject_->AddComponent<Main>();
    }
    Main::_instance->InitServerTime(0, seconds);
  }
  // A tap on the screen's corner (a window's mask around its panel).
  void TapCorner() {
    engine::testing::UiDriver tapper(runtime(), kFrameSeconds);
    tapper.FingerDown(0, {8, 8});
    tapper.FingerUp(0, {8, 8});
  }
  // How often a window of template `asset` was asked for whose bundle the
  // sample package does not have.
  size_t Asked(const std::string& asset) { return log().Count("不存在asset:" + asset); }
  // Whether a window of class `type` was asked for (opened or still
  // loading), for windows whose classes this binary does not link.
  static bool Requested(const std::string& type) { return engine::testing::WindowAsked(type); }
  void Wait(double seconds) { StepFrames(static_cast<int>(seconds / kFrameSeconds + 0.5)); }

  engine::SceneObject* mainObject_ = nullptr;
};

}  // namespace homerow
