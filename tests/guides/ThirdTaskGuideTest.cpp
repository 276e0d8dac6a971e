// [guides][ThirdTaskGuide] Guide 39's task and gacha stretches over the real
// HUD tracker and a gacha window registered by its class name on a small
// sample template: the row's rectangle, the single draw that waits for the
// player's own tap, the reward's close leading to the back button, and the
// task's completion heard only from the back button on.
#include <gtest/gtest.h>

#include "GuideFixture.h"
#include "GuideStepRunner.h"
#include "engine/core/ComponentRegistry.h"
#include "guides/scripts/ThirdTaskGuide.h"
#include "net/Messenger.h"
#include "ui/pointer/UIPointerEventTrigger.h"

namespace {

using guidetest::Ends;
using guidetest::GuideStepRunner;
using guidetest::GuideTest;
using guidetest::Shows;
using guidetest::Takes;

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
  GuideStepRunner run(*this, ThirdTaskGuide::kGuideId);
  MainWin* gacha = nullptr;
  const auto removeTask = [this] {
    Pb::Task_TasksStateRemoved_Notify removal;
    auto* entry = removal.add_tasktasksstateremovednotify();
    entry->set_key(10002);
    entry->mutable_value()->set_id(10002);
    ASSERT_TRUE(PushUntilView(PbID::ToUInt(PbID::Message::TaskTaskStateRemoved), removal, "RecTaskStateRemoved"));
  };
  const std::string row = "Content/10002";
  ASSERT_TRUE(run.Run({
      {.name = "T2 the row in a rectangle", .shows = Shows::Rect, .target = row, .callback = Takes::Callback},
      {.name = "T2 tap", .in = run.Tap()},
      // G1..G3: the gacha window in front: its single draw, in a circle,
      // with its talk.
      {.name = "G3 the single draw",
       .in = [&] { gacha = OpenGacha(); Messenger::Broadcast("GashponStart"); },
       .shows = Shows::Circle, .target = "Gashapon/Single", .callback = Takes::Callback, .talk = "-1004533",
       .pos = engine::Vector2{249, -127}},
      // Never tapped by the idle count-down: it spends currency.
      {.name = "G3 idle", .in = run.Wait(8), .shows = Shows::Circle, .callback = Takes::Callback},
      // A completion of 10002 before the back button is not heard.
      {.name = "early completion", .in = run.Event("OnTaskCompleted", int32_t{10002}), .shows = Shows::Circle,
       .callback = Takes::Callback},
      {.name = "G4 tap the draw", .in = run.Tap(), .shows = Shows::None},
      // G8: the reward window's end points at the gacha's back button.
      {.name = "G8 back", .in = run.Event("WinGashaponRewardShowDestroy"), .shows = Shows::Circle,
       .target = "Gashapon/Back", .callback = Takes::Callback, .talk = "-1004524", .pos = engine::Vector2{-232, 169}},
      {.name = "G9 tap back", .in = run.Tap(), .callback = Takes::Nothing},
  }));
  EXPECT_EQ(taps_, (std::vector<std::string>{"Single", "Back"})) << "each tap reached its control";
  EXPECT_NE(Running(39), nullptr);
  manager().CloseWindow(gacha);
  Settle(3);
  // From the back button on, the task's completion completes and closes.
  removeTask();
  run.ExpectEnd(Ends::Completed);
}

}  // namespace
