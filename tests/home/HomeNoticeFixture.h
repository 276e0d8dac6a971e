#pragma once
// The HUD on the sample package with the controllers whose notices it
// reacts to, logged in on the fake game server (player 42, level 20) with
// the map connection open too, and the server's notice script. Windows the
// HUD opens whose classes other work brings are asked for by class name:
// Asked(type) counts those asks.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/RegisterRenderTypes.h"
#include "fixtures/gameserver/HomeNoticesScript.h"
#include "home/HudPlugs.h"
#include "home/WinHome.h"
#include "home/WinHomeUseItem.h"
#include "model/User.h"
#include "net/ClientNetManager.h"
#include "net/NetClient.h"
#include "pets/roster/RosterWindowTest.h"
#include "protocol/common/NDCBag.h"
#include "protocol/common/NDCMounts.h"
#include "protocol/common/player_notices.pb.h"
#include "protocol/pet/NDCHangUp.h"
#include "protocol/pyrats/NDCPyrats.h"
#include "protocol/shop/NDCShop.h"
#include "protocol/social/NDCTeam.h"
#include "protocol/task/NDCTask.h"
#include "tables/ItemTables.h"
#include "tables/LocalizationData.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace hometest {

class HomeNoticeTest : public rostertest::RosterWindowTest {
 protected:
  void SetUp() override {
    engine::RegisterRenderTypes();
    // The plugs' controllers before the login makes them.
    HudPlugs::Register();
    NDCBag::Register();
    NDCMounts::Register();
    NDCShop::Register();
    NDCHangUp::Register();
    NDCTask::Register();
    NDCTeam::Register();
    NDCPyrats::Register();
    RosterWindowTest::SetUp();
    if (HasFatalFailure()) return;
    // The hooks the HUD and its quick-use plug install, after the reset.
    WinHome::Register();
    WinHomeUseItem::InstallHooks();
    AllowError("创建WinPlug失败");
    // The windows of features still to come are asked for by name.
    AllowError("创建窗口失败,无法找到类型");
    LocalizationData::LoadData("local_zhs");
    notices_ = std::make_unique<fixtures::HomeNoticesScript>(*server_);
    ClientNetManager::Singleton().GetClient(ClientType::Map)->Connect("127.0.0.1", server_->port(ClientType::Map));
    ASSERT_TRUE(Pump([this] { return server_->connected(ClientType::Map); }));
  }
  void TearDown() override {
    notices_.reset();
    RosterWindowTest::TearDown();
  }

  WinHome* OpenHome(int32_t mapType = 1) {
    manager()
        .CreateWindow(BundlePath::homeui, MainWinFile::home, "WinHome")
        ->SetParam(std::any(mapType))
        .SetShowCoverBack(false)
        .Open();
    if (!StepUntil([] { return WinHome::OpenedHome && WinHome::OpenedHome->PlugsDone(); }, 300)) return nullptr;
    return WinHome::OpenedHome.get();
  }
  // How often a window of class `type` was asked for (its class is not in
  // this client yet, so each ask is logged).
  size_t Asked(const std::string& type) { return log().Count("无法找到类型:" + type + ","); }
  // Seconds of frames, letting loopback traffic arrive.
  void Wait(double seconds) { StepWithIo(static_cast<int>(seconds / kFrameSeconds + 0.5)); }
  bool PushLevel(int32_t lv) {
    Pb::UserExpChanged_Notify notice;
    notice.set_lv(lv);
    notice.set_exp(0);
    server_->Send(ClientType::Game, 10009, fixtures::GameServer::Encode(notice));
    return Pump([lv] { return Model::User::Me->Lv() == lv; });
  }
  // An item row of category `type2` (a stack).
  static void QuickItem(int32_t id, int32_t type2, const std::string& name) {
    auto row = std::make_shared<Config::PropData>();
    row->prop_id = id;
    row->prop_type2 = type2;
    row->prop_quality = 2;
    row->prop_icon = "icon" + std::to_string(id);
    row->Setprop_name(Config::Text(name));
    Config::PropData::PropConfigDic.Set(id, row);
  }

  std::unique_ptr<fixtures::HomeNoticesScript> notices_;
};

}  // namespace hometest
