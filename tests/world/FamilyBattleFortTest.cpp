// The family battle's forts: the tip opens closer than 8 units and closes
// at 8, one tip at a time, the hide flag, and the hand opening the battle
// map.

#include <gtest/gtest.h>

#include "MapObjectsFixture.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "ui/windows/WindowInfo.h"
#include "support/WindowProbes.h"
#include "ui/windows/WindowManager.h"
#include "world/FamilyBattleFort.h"
#include "world/MapScene.h"
#include "world/MapSceneManager.h"

namespace maptest {
namespace {

// The battle map as the hand reaches it, by class name.
class BattleMapStandIn : public MainWin {};

class FamilyBattleFortTest : public MapObjectsFixture {
 protected:
  void SetUp() override {
    MapObjectsFixture::SetUp();
    if (HasFatalFailure()) return;
    if (!engine::ComponentRegistry::Find("WinBattleMap"))
      engine::ComponentRegistry::Register<BattleMapStandIn>("WinBattleMap");
    HoldCamera();
  }
  void TearDown() override {
    WinFamilyBattleFortTip::ishide = false;
    MapObjectsFixture::TearDown();
  }
  static FamilyBattleFort* Place(float x, float z) {
    auto* object = engine::SceneObject::Create("fort");
    object->SetPosition({x, 0, z});
    return object->AddComponent<FamilyBattleFort>();
  }
  static WinFamilyBattleFortTip* Tip() { return WindowManager::Instance()->GetWindow<WinFamilyBattleFortTip>(); }
  static bool BattleMapOpen() { return WindowManager::Instance()->GetWindow("WinBattleMap") != nullptr; }
};

TEST_F(FamilyBattleFortTest, TheTipOpensCloserThanEightUnitsAndClosesAtEight) {
  me_->SetPositionNow({0, 0, 0});
  FamilyBattleFort* first = Place(0, 5);
  FamilyBattleFort* second = Place(0, -5);
  ASSERT_EQ(MapSceneManager::Sington().nowMapScene->FamilyBattleForts.size(), 2u);
  ASSERT_TRUE(Pump([] { return Tip() != nullptr; }, 90));
  StepSeconds(1.5);
  // One tip at a time: both forts are near and keep a record; the first to
  // check holds the tip.
  EXPECT_NE(first->tipRecord, nullptr);
  EXPECT_NE(second->tipRecord, nullptr);
  EXPECT_EQ(Tip()->fort.get(), first);
  EXPECT_TRUE(Tip()->gameObject()->Find("templete/hand")->activeSelf());
  // Every button of the tip is a common button (its click sound).
  engine::SceneObject* group = Tip()->gameObject()->Find("templete");
  for (int i = 0; i < group->childCount(); ++i)
    EXPECT_EQ(engine::testing::ClickKinds(group->GetChild(i)),
              std::vector<UIPointerEventTrigger::UIType>{UIPointerEventTrigger::UIType::CommonButton});

  // Exactly 8 units from the first: its tip closes, and the second, whose
  // record stays, opens none.
  me_->SetPositionNow({0, 0, -3});
  ASSERT_TRUE(Pump([] { return Tip() == nullptr; }, 90));
  EXPECT_EQ(first->tipRecord, nullptr);
  StepSeconds(2.5);
  EXPECT_EQ(Tip(), nullptr);
  EXPECT_NE(second->tipRecord, nullptr);
  // Away from the second and back: its own tip.
  me_->SetPositionNow({0, 0, 20});
  ASSERT_TRUE(Pump([&] { return second->tipRecord == nullptr; }, 90));
  me_->SetPositionNow({0, 0, -4});
  ASSERT_TRUE(Pump([] { return Tip() != nullptr; }, 90));
  EXPECT_EQ(Tip()->fort.get(), second);

  // Destroyed, a fort leaves the scene's list.
  engine::DestroyImmediate(first->gameObject());
  EXPECT_EQ(MapSceneManager::Sington().nowMapScene->FamilyBattleForts.size(), 1u);
}

TEST_F(FamilyBattleFortTest, TheHideFlagHidesTheTipAndTheHandOpensTheBattleMap) {
  me_->SetPositionNow({0, 0, 0});
  Place(0, 4);
  ASSERT_TRUE(Pump([] { return Tip() != nullptr; }, 90));
  StepFrames(3);
  engine::SceneObject* group = Tip()->gameObject()->Find("templete");
  EXPECT_TRUE(group->activeSelf());
  WinFamilyBattleFortTip::ishide = true;
  StepFrames(2);
  EXPECT_FALSE(group->activeSelf());
  WinFamilyBattleFortTip::ishide = false;
  StepFrames(2);
  EXPECT_TRUE(group->activeSelf());
  Tip()->OnClick(group->FindChild("hand"));
  EXPECT_TRUE(Pump([] { return BattleMapOpen(); }, 90));
}

}  // namespace
}  // namespace maptest
