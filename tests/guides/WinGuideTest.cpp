// [guides][WinGuide] The mask window on the stepped clock, opened by the
// task-row guide 49 over the real HUD's tracker row: the hole's opening,
// the idle tap, the backdrop's skip (acting on the guide that opened the
// window), the talk's hiding and the seeded voices.
#include <gtest/gtest.h>

#include "GuideFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Screen.h"
#include "engine/system/Random.h"
#include "engine/ui/Text.h"
#include "ui/localization/Localization.h"
#include "ui/pointer/UIPointerEventTrigger.h"

namespace {

using guidetest::GuideTest;

class WinGuideTest : public GuideTest {
 protected:
  WinGuideTest() { held_ = {10021, 10008}; }
  void SetUp() override {
    GuideTest::SetUp();
    if (HasFatalFailure()) return;
    AddGuide(49, {{5, 10021}});
    guides().CheckGuideTrigger();
    ASSERT_TRUE(Pump([] { return Window(49) && Window(49)->currEventTrigger; }));
    win_ = Window(49);
  }
  // A tap in the hole: on the rectangle the window put over the row.
  bool TapHole() { return Driver().Tap(win_->RectGuideMask.get()); }
  // A tap on the dark backdrop, away from the hole.
  // Near the screen's upper right corner, far from the tracker's rows.
  static engine::Vector2 Corner() {
    return {engine::Screen::width() * 0.9f, engine::Screen::height() * 0.9f};
  }
  void TapBackdrop() {
    auto driver = Driver();
    driver.FingerDown(1, Corner());
    driver.FingerUp(1, Corner());
  }
  bool Tapped() const { return !win_->currEventTrigger; }
  static bool TipShown(const std::string& id) {
    const std::string text = Localization::GetString(id).value_or(id);
    for (auto* label : engine::SceneObject::FindComponentsInScene<engine::Text>())
      if (label->gameObject()->activeInHierarchy() && label->text() == text) return true;
    return false;
  }
  WinGuide* win_ = nullptr;
};

TEST_F(WinGuideTest, TheHoleTakesOneTapOnceItHasOpened) {
  int rowTaps = 0;
  auto* row = Row(10021)->GetComponent<UIPointerEventTrigger>();
  ASSERT_NE(row, nullptr);
  row->AddClickListener(UIPointerCallback([&](engine::PointerEventData&) { ++rowTaps; }));
  EXPECT_FALSE(win_->isStarAnim);
  ASSERT_TRUE(TapHole());
  Wait(0.5);
  ASSERT_TRUE(TapHole());
  EXPECT_FALSE(Tapped()) << "taps in the first 1.1 s do nothing";
  EXPECT_EQ(rowTaps, 0) << "the mask never lets a tap through to the row";
  Wait(0.6);
  ASSERT_TRUE(win_->isStarAnim);
  ASSERT_TRUE(TapHole());
  EXPECT_TRUE(Tapped());
  EXPECT_EQ(rowTaps, 1) << "the step passed its one tap on";
  EXPECT_FALSE(win_->forceGuideHand->activeSelf());
  // The walk was refused (the talk is not on this map): nothing to cover.
  EXPECT_FALSE(win_->forceGuide->activeSelf());
}

TEST_F(WinGuideTest, FiveIdleSecondsTapByThemselvesAndATouchRestartsThem) {
  Wait(3);
  auto driver = Driver();
  driver.FingerDown(1, Corner());
  driver.FingerUp(1, Corner());
  Wait(3.5);
  EXPECT_FALSE(Tapped()) << "the touch restarted the five seconds";
  Wait(2);
  EXPECT_TRUE(Tapped());
}

TEST_F(WinGuideTest, BackdropTapsWarnThenSkipTheirOwnGuideOnly) {
  // A second guide started directly: its window is on top, but the last
  // guide a pass started is still 49.
  auto tenth = guides().StartDirect(46);
  ASSERT_TRUE(Pump([] { return Window(46) && Window(46)->currEventTrigger; }));
  WinGuide* top = Window(46);
  Wait(1.2);
  ASSERT_EQ(guides().currGuide.lock().get(), Running(49));
  for (int tap = 1; tap <= 9; ++tap) {
    ASSERT_TRUE(top->isStarAnim) << tap;
    TapBackdrop();
    EXPECT_EQ(top->clickBgCount, tap);
    EXPECT_FALSE(top->isStarAnim) << "the hole opens again, tap " << tap;
    EXPECT_EQ(TipShown(WinGuide::kSkipTip), tap >= 5) << tap;
    Wait(1.2);
  }
  TapBackdrop();
  Settle(2);
  EXPECT_EQ(Running(46), nullptr);
  EXPECT_NE(Running(49), nullptr) << "the other guide runs on";
  EXPECT_NE(Window(49), nullptr);
  EXPECT_EQ(Completions(46), 1);
  EXPECT_EQ(Completions(49), 0);
}

TEST_F(WinGuideTest, ANonForcedTalkHidesAfterFiveSeconds) {
  Wait(5.5);  // the row's step is over (its idle tap came)
  ASSERT_TRUE(Tapped());
  win_->ShowTalk({0, 0}, "free", false);
  Wait(4.5);
  EXPECT_TRUE(win_->talk->activeSelf());
  win_->ShowTalk({0, 0}, "again", false);
  Wait(4.5);
  EXPECT_TRUE(win_->talk->activeSelf()) << "a new talk restarted the five seconds";
  Wait(1);
  EXPECT_FALSE(win_->talk->activeSelf());
  win_->ShowTalk({0, 0}, "forced", true);
  Wait(6);
  EXPECT_TRUE(win_->talk->activeSelf());
}

TEST_F(WinGuideTest, VoicesComeFromTheSeededGenerator) {
  win_->Close();
  Running(49)->Close();
  Settle(2);
  engine::Random::FixDefaultSeed(11);
  guides().CheckGuideTrigger();
  ASSERT_TRUE(Pump([] { return Window(49) != nullptr; }));
  engine::Random expected(11);
  for (int i = 0; i < 4; ++i) {
    Window(49)->ShowTalk({0, 0}, "voice", true);
    EXPECT_EQ(Window(49)->lastVoice(), WinGuide::sound_path[static_cast<size_t>(expected.Next(7))]);
  }
  engine::Random::FixDefaultSeed(std::nullopt);
}

}  // namespace
