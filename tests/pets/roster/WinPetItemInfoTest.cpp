// [pets][roster][WinPetItemInfo] The tip of one cost row on the sample
// package.
#include <gmock/gmock.h>

#include "pets/roster/RosterWindowTest.h"
#include "engine/core/SceneObject.h"
#include "home/WinGetWay.h"
#include "engine/ui/Text.h"
#include "model/User.h"
#include "pets/roster/WinPet.h"
#include "pets/roster/WinPetItemInfo.h"
#include "support/UiDriver.h"
#include "tables/ItemTables.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace {

// Opens the tip for a cost row given as three numbers and checks what it shows, where its button
// leads and which taps close it. The second number is the item's id and the third the amount
// shown. Each test adds item 501 to the tables before opening, then finds the window by name
// through the manager.
class WinPetItemInfoTest : public rostertest::RosterWindowTest {
 protected:
  void SetUp() override {
    // The where-to-get window, as the client registers it.
    WinGetWay::Register();
    RosterWindowTest::SetUp();
  }
};

// With the row {4, 501, 7} the label reads 7, and the button passes 501 alone to the where-to-get
// window.
TEST_F(WinPetItemInfoTest, ShowsTheRowAndLeadsToWhereToGetIt) {
  Item(501, "stone");
  Model::User::Me->Gold = 5;
  manager()
      .CreateWindow(BundlePath::pet_ui, MainWinFile::pet_item_info, "WinPetItemInfo")
      ->SetParam(std::vector<std::any>{Model::User::Me->GetPet(5), std::vector<int32_t>{4, 501, 7}})
      .Open();
  ASSERT_TRUE(StepUntil([&] { return manager().GetWindow("WinPetItemInfo") != nullptr; }));
  StepWithIo(2);
  auto* info = static_cast<WinPetItemInfo*>(manager().GetWindow("WinPetItemInfo"));
  EXPECT_EQ(info->item_tran->Find("text")->GetComponent<engine::Text>()->text(), "7");
  rostertest::ExpectNoClickKind({info->btn_tj.get()});
  engine::testing::UiDriver ui(runtime(), kFrameSeconds);
  ASSERT_TRUE(ui.Tap(info->btn_tj.get()));
  ASSERT_TRUE(StepUntil([&] { return manager().GetWindow("WinGetWay") != nullptr; }));
  auto* getWay = dynamic_cast<WinGetWay*>(manager().GetWindow("WinGetWay"));
  ASSERT_NE(getWay, nullptr);
  EXPECT_EQ(getWay->_rewards, (std::vector<int32_t>{501}));
  // The tip closes itself once its button has been used; nothing here closes it.
  EXPECT_TRUE(StepUntil([&] { return manager().GetWindow("WinPetItemInfo") == nullptr; }));
  StepWithIo(5);
}

TEST_F(WinPetItemInfoTest, OnlyATapOnTheBackdropItselfClosesIt) {
  Item(501, "stone");
  manager()
      .CreateWindow(BundlePath::pet_ui, MainWinFile::pet_item_info, "WinPetItemInfo")
      ->SetParam(std::vector<std::any>{Model::User::Me->GetPet(5), std::vector<int32_t>{2, 501, 7}})
      .Open();
  ASSERT_TRUE(StepUntil([&] { return manager().GetWindow("WinPetItemInfo") != nullptr; }));
  StepWithIo(2);
  auto* info = static_cast<WinPetItemInfo*>(manager().GetWindow("WinPetItemInfo"));
  engine::testing::UiDriver ui(runtime(), kFrameSeconds);
  // The panel lies inside the window, so a tap on it must not count as one on the backdrop. The
  // steps after it give a wrong close time to happen.
  ASSERT_TRUE(ui.Tap(info->gameObject()->Find("bg")));  // the panel
  StepWithIo(2);
  ASSERT_NE(manager().GetWindow("WinPetItemInfo"), nullptr);
  // Proves that this point near the corner hits the window's root object and no child, so the
  // press below really tests the backdrop.
  ASSERT_EQ(engine::testing::UiDriver::ObjectAt({4, 4}), info->gameObject());
  ui.FingerDown(0, {4, 4});
  ui.FingerUp(0, {4, 4});
  EXPECT_TRUE(StepUntil([&] { return manager().GetWindow("WinPetItemInfo") == nullptr; }));
}

}  // namespace
