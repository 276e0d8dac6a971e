#pragma once
// The mount windows' stack: the riding stack of the world tests (the fake
// game and map servers, the own player on a flat mesh, the ride script) on
// the client's own registrations (App::Register: the real HUD, the real
// mount windows and the joystick's hook), the fake game server's mount
// script, the sample package's mount, level, unit, shop, item and
// acquisition rows, and a mount container and bag the tests set.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/AppRegistration.h"
#include "boot/sdk/SDKInterface.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Text.h"
#include "fixtures/gameserver/MountScript.h"
#include "look/MountCells.h"
#include "look/WinGetNewMount.h"
#include "look/WinMounts.h"
#include "look/ZuojiItem.h"
#include "model/MountContainer.h"
#include "model/User.h"
#include "net/ClientNetManager.h"
#include "protocol/common/mount.pb.h"
#include "protocol/common/item_records.pb.h"
#include "protocol/shop/shop.pb.h"
#include "support/UiDriver.h"
#include "tables/AppearanceTables.h"
#include "tables/BattleTables.h"
#include "tables/ConfigManager.h"
#include "tables/ConstantTables.h"
#include "tables/ItemTables.h"
#include "tables/MountTables.h"
#include "tables/RewardTables.h"
#include "tables/ShopTables.h"
#include "ui/models/UICharacterModel.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "world/TravelSupport.h"
#include "world/WinJoyStick.h"

namespace looktest {

// The sample package's mounts of the mount window.
constexpr int32_t kDiamondMount = 15270016;  // 800 diamonds, Speed 1550, Fly_Type 1
constexpr int32_t kGoldMount = 15270018;     // 50000 gold, flies (Fly_Type 2)
constexpr int32_t kUnsoldMount = 15270020;   // won through acquisition method 2000
constexpr int32_t kBareMount = 15270022;     // no unit row, not listed by the shop
constexpr uint32_t kFoster = 30100, kTopFoster = 30101, kSetDefault = 30102, kBuyMount = 50002;

class MountsFixture : public maptest::TravelFixture {
 protected:
  void RegisterTypes() override { App::Register(); }

  void SetUp() override {
    TravelFixture::SetUp();
    if (HasFatalFailure()) return;
    // Plug templates the sample package does not hold yet.
    AllowError("创建WinPlug失败");
    Config::ConfigManager::Load<Config::MountsLevelData>(false);
    Config::ConfigManager::Load<Config::UnitItem>(false);
    AddRoleBodies();
    Config::ConfigManager::Load<Config::ShopContentItem>(false);
    Config::ConfigManager::Load<Config::PropData>(false);
    Config::ConfigManager::Load<Config::AcquireMethod>(false);
    Config::ConfigManager::Load<Config::GameConstant>(false);
    Config::ConfigManager::Load<Config::ClothesMainData>(false);
    Config::ConfigManager::Load<Config::HyperlinkItem>(false);
    // The interface camera, as the game's main layout has it: orthographic,
    // looking at the screen-sized canvas, so that its rays reach the
    // colliders of the windows.
    if (engine::SceneObject* ui = engine::SceneObject::FindRootByPath("UICamera")) {
      engine::Camera* camera = ui->GetComponent<engine::Camera>();
      if (!camera) camera = ui->AddComponent<engine::Camera>();
      const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
      camera->SetOrthographic(true);
      camera->SetOrthographicSize(h / 2);
      ui->SetPosition({w / 2, h / 2, -100});
      manager().UICamera = engine::Ref<engine::Camera>(camera);
    }
    mounts_ = std::make_unique<fixtures::MountScript>(*server_);
    ClientNetManager::Singleton().GetClient(ClientType::Game)->authenticated = true;
    Give({}, 0, 1, 0);
    Step();
    server_->ClearReceived();
  }
  void TearDown() override {
    if (WindowManager* manager = WindowManager::Instance().get()) manager->CloseAllWindow();
    StepFrames(3);
    mounts_.reset();
    TravelFixture::TearDown();
  }

  // The player's mounts (in server order), default mount and level.
  static void Give(const std::vector<int32_t>& ids, int32_t defaultMount, int32_t level, int32_t exp,
                   const std::vector<int32_t>& temporary = {}) {
    Pb::MountContainer pb;
    for (int32_t id : ids) {
      auto* mount = pb.add_mounts();
      mount->set_id(id);
      mount->set_istemp(std::find(temporary.begin(), temporary.end(), id) != temporary.end());
    }
    pb.set_defaultmountid(defaultMount);
    pb.set_curlv(level);
    pb.set_curexp(exp);
    Model::User::Me->m_MountContainerData = std::make_shared<Model::MountContainer>(*Model::User::Me, pb);
  }
  static Model::MountContainer& Mounts() { return *Model::User::Me->m_MountContainerData; }
  static int32_t FosterItem() { return Config::GameConstant::GetItemDefault()->MountFosterCostItemID; }
  // The bag's stack of foster items (0: none).
  static void GiveFosterItems(int32_t count) {
    Pb::Bag bag;
    if (count > 0) {
      auto* item = bag.add_pileitemslist();
      item->set_configid(FosterItem());
      item->set_instanceid(900001);
      item->set_num(count);
    }
    Model::User::Me->InitPileItems(bag);
  }

  WinMounts* OpenMounts() {
    manager().CreateWindow(BundlePath::mounts_ui, MainWinFile::Mounts, "WinMounts")->SetShowCoverBack(false).Open();
    WinMounts* win = nullptr;
    Pump([&] { return (win = WinMounts::Open()) != nullptr; });
    // The panels slide in within half a second; the bottom row settles in one.
    StepFor(1.1);
    return win;
  }
  // Steps until the preview camera holds the model that was asked for last.
  bool WaitForModel(WinMounts* win) {
    return Pump([&] {
      engine::Camera* camera = win->MountModelCamera();
      return camera && camera->gameObject()->childCount() > 0 && engine::AssetBundle::PendingOperations() == 0;
    });
  }
  void StepFor(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += kFrameSeconds) Step();
  }
  bool Tap(engine::SceneObject* object) { return engine::testing::UiDriver(runtime(), kFrameSeconds).Tap(object); }
  bool Tap(WinMounts* win, const char* path) {
    engine::SceneObject* object = win->gameObject()->Find(path);
    EXPECT_NE(object, nullptr) << path;
    return object && Tap(object);
  }
  static std::string TextAt(engine::SceneObject* root, const char* path) {
    engine::SceneObject* node = root ? root->Find(path) : nullptr;
    auto* text = node ? node->GetComponent<engine::Text>() : nullptr;
    return text ? text->text() : "<missing " + std::string(path) + ">";
  }
  static bool ActiveAt(engine::SceneObject* root, const char* path) {
    engine::SceneObject* node = root ? root->Find(path) : nullptr;
    return node && node->activeSelf();
  }
  // The index of the cell whose choice mark shows (-1: none, -2: several).
  static int MarkedCell(WinMounts* win) {
    engine::SceneObject* row = win->gameObject()->Find("Down/Scroll/Mask/Content");
    int marked = -1;
    for (int i = 0; row && i < row->childCount(); ++i)
      if (ActiveAt(row->GetChild(i), "ChooseBorder")) marked = marked == -1 ? i : -2;
    return marked;
  }
  static int IndexOf(int32_t mount) {
    int i = 0;
    for (const auto& [id, row] : Config::MountsMainData::MountsMainDataConfigDic) {
      if (id == mount) return i;
      ++i;
    }
    return -1;
  }
  size_t Sent(uint32_t id) const { return server_->ReceivedAs<Pb::MountFoster>(ClientType::Game, id).size(); }
  // Whether a tip showing `id` (the texts fall back to their ids) is open.
  bool TipShown(const std::string& id) const {
    for (const std::string& tip : TipTexts())
      if (tip.find(id) != std::string::npos) return true;
    return false;
  }

  std::unique_ptr<fixtures::MountScript> mounts_;
};

}  // namespace looktest
