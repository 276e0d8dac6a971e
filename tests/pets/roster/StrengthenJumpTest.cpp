// [pets][WinPetStrengthen][WinHome] The become-stronger guide's resource
// entries with the HUD open: the wild-monster entry starts the HUD's
// automatic monster search, the task entry opens the task window, any other
// only closes the guide.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/render/RegisterRenderTypes.h"
#include "fixtures/gameserver/PlayerRecords.h"
#include "home/HudPlugs.h"
#include "home/WinHome.h"
#include "model/Pet.h"
#include "model/User.h"
#include "pets/roster/RosterWindowTest.h"
#include "pets/roster/WinPet.h"
#include "pets/roster/WinPetStrengthen.h"
#include "protocol/pet/NDCHangUp.h"
#include "support/UiDriver.h"
#include "tables/PracticeTables.h"
#include "tasks/WinTaskPanel.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "world/MapSceneManager.h"

namespace {

using engine::SceneObject;

class StrengthenJumpTest : public rostertest::RosterWindowTest {
 protected:
  void SetUp() override {
    // As the client registers them.
    engine::RegisterRenderTypes();
    WinHome::Register();
    HudPlugs::Register();
    WinTaskPanel::Register();
    NDCHangUp::Register();
    RosterWindowTest::SetUp();
    if (HasFatalFailure()) return;
    // The HUD's currency bar and unlock plug have no template in the sample.
    AllowError("创建WinPlug失败");
  }
  void TearDown() override {
    Config::Strength::StrengthList.clear();
    MapSceneManager::Sington().nowMapScene = {};
    RosterWindowTest::TearDown();
  }

  WinHome* OpenHome() {
    manager().CreateWindow(BundlePath::homeui, MainWinFile::home, "WinHome")->SetParam(std::any(int32_t{1})).SetShowCoverBack(false).Open();
    if (!StepUntil([] { return WinHome::OpenedHome && WinHome::OpenedHome->PlugsDone(); }, 300)) return nullptr;
    return WinHome::OpenedHome.get();
  }
  static Config::Ptr<Config::Strength> Resource(int32_t jump) {
    auto row = std::make_shared<Config::Strength>();
    row->page_sign = 2;
    row->strength_type = 2;
    row->strength_jump = jump;
    row->strength_icon = "icon";
    return row;
  }
  // Opens the guide with the one entry `row` and taps it (the sample
  // template lays no rows out: one row keeps the tap on it).
  void TapRow(Config::Ptr<Config::Strength> row) {
    Config::Strength::StrengthList = {{std::move(row)}};
    manager().CreateWindow(BundlePath::pet_ui, MainWinFile::strengthen, "WinPetStrengthen")->SetShowCoverBack(true).Open();
    ASSERT_TRUE(StepUntil([&] { return manager().GetWindow("WinPetStrengthen") != nullptr; }));
    StepWithIo(2);
    auto* guide = static_cast<WinPetStrengthen*>(manager().GetWindow("WinPetStrengthen"));
    SceneObject* cell = guide->detail_list->GetChild(1);
    ASSERT_NE(cell, nullptr);
    engine::testing::UiDriver ui(runtime(), kFrameSeconds);
    ASSERT_TRUE(ui.Tap(cell->FindChild("btn_progress")));
  }
  // The same with one resource entry leading to `jump`; the guide closes.
  void TapEntry(int32_t jump) {
    ASSERT_NO_FATAL_FAILURE(TapRow(Resource(jump)));
    EXPECT_TRUE(StepUntil([&] { return manager().GetWindow("WinPetStrengthen") == nullptr; }));
  }
  std::shared_ptr<WindowManager::WindowInfo> Asked(const std::string& type) {
    for (const auto& info : manager()._winInfoList)
      if (info && info->Type() == type) return info;
    return nullptr;
  }
};

TEST_F(StrengthenJumpTest, ResourceEntriesLeadToTheMonsterSearchAndTheTaskWindow) {
  WinHome* home = OpenHome();
  ASSERT_NE(home, nullptr);
  ASSERT_FALSE(home->IsClickBeginFight());

  TapEntry(102);
  EXPECT_TRUE(home->IsClickBeginFight());
  EXPECT_EQ(Asked("WinTaskPanel"), nullptr);

  TapEntry(101);
  auto task = Asked("WinTaskPanel");
  ASSERT_NE(task, nullptr);
  EXPECT_EQ(task->Bundle(), "task_ui");
  EXPECT_EQ(task->Asset(), "TaskPanel");
  EXPECT_TRUE(task->Show_cover_back());
  ASSERT_TRUE(StepUntil([&] { return dynamic_cast<WinTaskPanel*>(manager().GetWindow("WinTaskPanel")) != nullptr; }));
  manager().CloseWindow(manager().GetWindow("WinTaskPanel"));
  StepWithIo(5);

  // Any other resource entry only closes the guide.
  const size_t before = manager()._winInfoList.size();
  TapEntry(7);
  StepWithIo(3);
  EXPECT_EQ(manager()._winInfoList.size(), before);
  EXPECT_EQ(Asked("WinTaskPanel"), nullptr);
}

// A pet-page entry goes through the HUD's pet opener: the HUD's open panels
// fold and the pet window opens.
TEST_F(StrengthenJumpTest, APetPageEntryFoldsTheHudPanelsAndOpensThePetWindow) {
  auto pet = std::make_shared<Model::Pet>(fixtures::PetRecord(13, 1, 5), false, false, false);
  pet->isIndentify = true;
  Model::User::Me->AddPet(pet, false);
  WinHome* home = OpenHome();
  ASSERT_NE(home, nullptr);
  SceneObject* panel = home->gameObject()->Find("MasterControl/WeatherAndTimeDetailPanel");
  ASSERT_NE(panel, nullptr);
  panel->SetActive(true);
  auto row = Resource(0);
  row->page_sign = 1;
  ASSERT_NO_FATAL_FAILURE(TapRow(row));
  EXPECT_TRUE(Pump([] { return WinPet::Find() != nullptr; }));
  EXPECT_FALSE(panel->activeSelf());
}

}  // namespace
