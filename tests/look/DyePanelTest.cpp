// The dye panel, opened as an opener would open it for a shop fashion cell:
// the fashion shown, and a colour choice that tips and writes the
// requirement without sending anything.

#include <gtest/gtest.h>

#include "FashionCenterFixture.h"
#include "engine/ui/Toggle.h"
#include "look/WinDye.h"
#include "ui/models/ModelServices.h"
#include "ui/windows/WindowFiles.h"

namespace looktest {
namespace {

class DyePanelTest : public FashionCenterFixture {};

TEST_F(DyePanelTest, OnlyTheToggleSwitchingOnTipsAndWritesTheRequirement) {
  FashionItem cell;
  cell.Clothcontent = kDawnTop;  // dyes with 3 units
  manager()
      .CreateWindow(BundlePath::shop_ui, MainWinFile::DyeingPanle, "WinDye")
      ->SetOpenWindowCallBack(WindowManager::Winopencallback([cell](MainWin* win) {
        if (auto* dye = dynamic_cast<WinDye*>(win)) dye->InitPanel(cell);
      }))
      .SetShowCoverBack(false)
      .Open();
  WinDye* dye = nullptr;
  ASSERT_TRUE(Pump([&] { return (dye = dynamic_cast<WinDye*>(manager().GetWindow("WinDye"))) != nullptr; }));
  StepFrames(3);
  engine::SceneObject* bg = dye->gameObject()->Find("Bg");
  EXPECT_EQ(TextAt(bg, "FashionInfo/FashionName"), Row(kDawnTop)->Clothes_name);
  auto* red = bg->Find("ColorPanel/红色")->GetComponent<engine::Toggle>();
  auto* blue = bg->Find("ColorPanel/蓝色")->GetComponent<engine::Toggle>();
  int changes = 0;
  red->onValueChanged.AddListener([&changes](bool) { ++changes; });
  blue->onValueChanged.AddListener([&changes](bool) { ++changes; });
  server_->ClearReceived();
  red->SetIsOn(true);
  EXPECT_EQ(TextAt(bg, "SpecifyColor/Text"), "需要：红色*3");
  changes = 0;
  ASSERT_TRUE(Tap(blue->gameObject()));
  EXPECT_EQ(changes, 2);  // red off, blue on
  EXPECT_FALSE(red->isOn());
  EXPECT_EQ(TextAt(bg, "SpecifyColor/Text"), "需要：蓝色*3");
  StepFrames(3);
  EXPECT_TRUE(TipShown(Words("-300486") + "蓝色"));
  // The dye buttons send nothing.
  ASSERT_TRUE(Tap(bg->Find("SpecifyColor/Button")));
  StepFrames(5);
  EXPECT_TRUE(server_->ReceivedAs<Pb::FashionDress_Dye>(ClientType::Game, 40001).empty());
}

}  // namespace
}  // namespace looktest
