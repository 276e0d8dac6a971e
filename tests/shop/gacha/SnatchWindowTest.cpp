// [shop][gacha][WinSnatch] The stand-alone draw window as a template would
// carry it: the gacha registration makes it attachable by class name; it
// finds its fourteen cells and six buttons, and a click on any button does
// nothing and makes no click sound.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/PointerEventData.h"
#include "shop/gacha/GachaWindows.h"
#include "shop/gacha/WinSnatch.h"
#include "support/RuntimeFixture.h"
#include "support/UiBuilder.h"
#include "ui/pointer/UIPointerEventTrigger.h"

namespace {

using engine::SceneObject;

SceneObject* Path(SceneObject* root, const std::string& path) { return engine::testing::MakePath(root, path); }

class SnatchWindowTest : public engine::testing::RuntimeFixture {};

TEST_F(SnatchWindowTest, FindsItsCellsAndButtonsWhoseClicksDoNothing) {
  GachaWindows::Register();
  SceneObject* root = SceneObject::Create("Snatch");
  const std::string content = "NormalSale/bg/SaleProp/ViewPort/Content/";
  for (int k = 1; k <= WinSnatch::kCellCount; ++k) Path(root, content + "Prop" + std::to_string(k));
  const char* buttons[] = {"SaleProp/ViewPort/Content/Once", "SaleProp/ViewPort/Content/Quintic", "SaleProp/IntegralBtn",
                           "SaleProp/DiamondBtn", "SaleProp/CrystalShopBtn", "SaleProp/HelpBtn"};
  for (const char* button : buttons) Path(root, std::string("NormalSale/bg/") + button);
  auto* window = dynamic_cast<WinSnatch*>(root->AddComponent(WinSnatch::kClassName));
  ASSERT_NE(window, nullptr);
  Step();
  EXPECT_EQ(window->bg.get(), root->Find("NormalSale/bg"));
  for (int k = 1; k <= WinSnatch::kCellCount; ++k)
    EXPECT_EQ(window->props[static_cast<size_t>(k - 1)].get(), root->Find(content + "Prop" + std::to_string(k))) << k;
  EXPECT_EQ(window->helpBtn.get(), root->Find("NormalSale/bg/SaleProp/HelpBtn"));

  const size_t children = root->Find("NormalSale/bg")->childCount();
  for (const char* button : buttons) {
    auto* trigger = root->Find(std::string("NormalSale/bg/") + button)->GetComponent<UIPointerEventTrigger>();
    ASSERT_NE(trigger, nullptr) << button;
    // No click kind, so no click sound either.
    for (const auto& entry : trigger->delegates)
      EXPECT_EQ(entry.uiType, UIPointerEventTrigger::UIType::Other) << button;
    engine::PointerEventData click;
    trigger->OnPointerClick(click);
  }
  StepFrames(3);
  EXPECT_TRUE(root->activeSelf());
  EXPECT_FALSE(window->closedOrClosing);
  EXPECT_EQ(root->Find("NormalSale/bg")->childCount(), children);
}

}  // namespace
