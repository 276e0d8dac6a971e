// [guides][ThirdTaskGuide] Guide 39's task and gacha stretches over the real
// HUD tracker and a gacha window registered by its class name on a small
// sample template: the row's rectangle, the single draw that waits for the
// player's own tap, the reward's close leading to the back button, and the
// task's completion heard only from the back button on.
#include <gtest/gtest.h>

#include "GuideFixture.h"
#include "engine/core/ComponentRegistry.h"
#include "guides/scripts/ThirdTaskGuide.h"
#include "net/Messenger.h"
#include "ui/pointer/UIPointerEventTrigger.h"

namespace {

using guidetest::GuideTest;

class TestGashapon : public MainWin {};

class ThirdTaskGuideTest : public GuideTest {
 protected:
  ThirdTaskGuideTest() { held_ = {10002}; }
  void SetUp() override {
    GuideTest::SetUp();
    if (HasFatalFailure()) return;
    if (!engine::ComponentRegistry::Find("WinGashapon")) engine::ComponentRegistry::Register<TestGashapon>("WinGashapon");
    const auto button = [](const char* name, int x) {
      return std::string(R"({"name": ")") + name + R"(", "rectTransform": {"sizeDelta": [160, 60], "anchoredPosition": [)" +
             std::to_string(x) + R"(, -200]}, "components": [{"type": "Image", "fields": {"raycastTarget": true}}]})";
    };
    const std::string tree = R"({"name": "Gashapon", "rectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        "components": [{"type": "Image", "fields": {"raycastTarget": true}}], "children": [)" +
                             button("Single", 300) + ", " + button("Back", -500) + "]}";
    auto packed = engine::testing::PackBundle(persistentFolder().parent_path() / "guide-gashapon", "guide_gashapon_ui",
                                              {{"templates/Gashapon.json", tree}});
    ASSERT_TRUE(packed);
    BundleLoader::bundlesLoaded.Set("guide_gashapon_ui", packed);
    AddGuide(ThirdTaskGuide::kGuideId, {{5, 10002}}, 100, 1);
    guides().CheckGuideTrigger();
    ASSERT_TRUE(Pump([] { return Window(39) && Window(39)->currEventTrigger; }));
    win_ = Window(39);
  }
  MainWin* OpenGacha() {
    manager().CreateWindow("guide_gashapon_ui", "Gashapon", "WinGashapon")->Open();
    Pump([this] { return manager().GetWindow("WinGashapon") != nullptr; });
    MainWin* gacha = manager().GetWindow("WinGashapon");
    for (const char* name : {"Single", "Back"}) {
      auto* trigger = gacha->gameObject()->Find(name)->AddComponent<UIPointerEventTrigger>();
      trigger->AddClickListener(UIPointerCallback([this, name](engine::PointerEventData&) { taps_.push_back(name); }));
    }
    return gacha;
  }
  bool TapHole() {
    Wait(1.2);
    return Driver().Tap(win_->RectangleRrCircle ? win_->RectGuideMask.get() : win_->forceGudieMask.get());
  }
  engine::SceneObject* Pointed() const { return win_->currEventTrigger ? win_->currShowHand.get() : nullptr; }
  WinGuide* win_ = nullptr;
  std::vector<std::string> taps_;
};

TEST_F(ThirdTaskGuideTest, TheTaskAndGachaStretchesPointInTurn) {
  // T2: the row, masked by a rectangle.
  EXPECT_EQ(win_->RectangleRrCircle, 1);
  EXPECT_TRUE(win_->forceGuide->activeSelf());
  ASSERT_TRUE(TapHole());
  // G1..G3: the gacha window in front: its single draw, in a circle, with
  // its talk; never tapped by the idle count-down (it spends currency).
  MainWin* gacha = OpenGacha();
  Messenger::Broadcast("GashponStart");
  ASSERT_TRUE(Pump([&] { return win_->currEventTrigger && win_->RectangleRrCircle == 0; }));
  EXPECT_TRUE(win_->talk->activeSelf());
  Wait(8);
  EXPECT_TRUE(taps_.empty()) << "the draw waits for the player";
  ASSERT_TRUE(win_->currEventTrigger);
  // A completion of 10002 before the back button is not heard.
  Messenger::Broadcast("OnTaskCompleted", int32_t{10002});
  EXPECT_NE(Running(39), nullptr);
  ASSERT_TRUE(TapHole());
  EXPECT_EQ(taps_, (std::vector<std::string>{"Single"}));
  EXPECT_FALSE(win_->forceGuide->activeSelf());
  // G8: the reward window's end points at the gacha's back button.
  Messenger::Broadcast("WinGashaponRewardShowDestroy");
  ASSERT_TRUE(win_->currEventTrigger);
  ASSERT_TRUE(TapHole());
  EXPECT_EQ(taps_, (std::vector<std::string>{"Single", "Back"}));
  manager().CloseWindow(gacha);
  Settle(3);
  // From the back button on, the task's completion completes and closes.
  Pb::Task_TasksStateRemoved_Notify removal;
  auto* entry = removal.add_tasktasksstateremovednotify();
  entry->set_key(10002);
  entry->mutable_value()->set_id(10002);
  ASSERT_TRUE(PushUntilView(PbID::ToUInt(PbID::Message::TaskTaskStateRemoved), removal, "RecTaskStateRemoved"));
  Settle(3);
  EXPECT_EQ(Running(39), nullptr);
  EXPECT_EQ(manager().IndependentUI->FindChild("Guide"), nullptr);
  EXPECT_EQ(Completions(39), 1);
}

}  // namespace
