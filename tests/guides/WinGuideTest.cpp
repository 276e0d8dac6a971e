// [guides][WinGuide] The mask window on the stepped clock, opened by the
// task-row guide 49 over the real HUD's tracker row: the hole's opening
// (and its cover as the screen shows it),
// the idle tap, the backdrop's skip (acting on the guide that opened the
// window), the talk's hiding, the seeded voices, the hand put apart from
// the control it points at and the talks that bring the free hand along.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GuideFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/system/Random.h"
#include "engine/ui/Text.h"
#include "home/WinHome.h"
#include "support/Picture.h"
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
  // The mask stays over the walk until the NPC dialog opens.
  EXPECT_TRUE(win_->forceGuide->activeSelf());
}

TEST_F(WinGuideTest, TheCoverDarkensAllButTheHoleUntilItOpensThenClearsAndStillHoldsTheScreen) {
  engine::testing::PictureAlbum album;
  engine::SceneObject* title = WinHome::OpenedHome->gameObject()->Find("MasterControl/LeftTop/MiddleTop/BT_Title");
  ASSERT_NE(title, nullptr);
  // The row's left part, where its name is drawn and the forced hand (by
  // the row's centre) does not come.
  const auto rowName = [&](const char* label) {
    const engine::testing::Picture row = album.Of(Row(10021), label);
    double sum = 0;
    int count = 0;
    for (int y = 0; y < row.height(); ++y)
      for (int x = 0; x < row.width() * 2 / 5; ++x, ++count) {
        const engine::Color32 c = row.At(x, y);
        sum += (c.r + c.g + c.b) / 3.0;
      }
    return count ? sum / count : 0;
  };
  Wait(0.7);  // the hole has shrunk onto the row and pauses
  ASSERT_FALSE(win_->isStarAnim);
  const double titleCovered = album.Of(title, "title covered").MeanBrightness();
  const double rowCovered = rowName("row covered");
  Wait(0.5);
  ASSERT_TRUE(win_->isStarAnim);
  const double titleOpen = album.Of(title, "title open").MeanBrightness();
  const double rowOpen = rowName("row open");
  EXPECT_LT(titleCovered, titleOpen * 0.3) << "the cover darkens what lies outside the hole";
  EXPECT_GT(rowOpen, 1);
  EXPECT_NEAR(rowCovered, rowOpen, rowOpen * 0.05) << "the row shows through the hole";
  // Once the hole is open the cover is practically clear, yet a tap beside
  // the hole is the backdrop's, not the control's under it.
  EXPECT_FALSE(Driver().Tap(title));
  EXPECT_EQ(win_->clickBgCount, 1);
  EXPECT_EQ(WindowManager::Instance()->GetWindow("WinHonor"), nullptr);
}

// A hand step with a mask blocks the screen: the backdrop takes a tap far
// from the control, and the hole on the control takes the step's tap.
TEST_F(WinGuideTest, AMaskedHandStepBlocksTheScreenButTheHoleOnItsControl) {
  engine::SceneObject* other = Row(10008);
  ASSERT_NE(other, nullptr);
  int taps = 0;
  win_->ShowHandGuide(
      other, [&](engine::PointerEventData&) { ++taps; }, true, 1);
  Step();
  EXPECT_TRUE(win_->forceGuide->activeSelf());
  EXPECT_TRUE(win_->forceGudieMask->activeSelf());
  EXPECT_EQ(engine::testing::UiDriver::ObjectAt(Corner()), win_->gameObject()->Find("offset/forceGuide/bg"))
      << "the screen is blocked away from the control";
  auto* hole = win_->forceGudieMask->GetComponent<engine::RectTransform>();
  ASSERT_NE(hole, nullptr);
  EXPECT_FLOAT_EQ(hole->sizeDelta().x, 150);
  ASSERT_TRUE(Driver().Tap(win_->forceGudieMask.get()));
  EXPECT_EQ(taps, 1);
}

// A free hand's listener is one more click entry of its control's pointer
// trigger: a page binding the control anew drops it with its own, and the
// player's tap then works the control alone. A control bound only after the
// hand came (on its window's first frame) hears for the guide from then on,
// after its own entry. A masked step hears the tap in its hole whatever the
// control does.
TEST_F(WinGuideTest, AFreeHandListensAsOneMoreEntryOfItsControlsTrigger) {
  engine::SceneObject* row = Row(10008);
  ASSERT_NE(row, nullptr);
  std::vector<std::string> heard;
  const UIPointerCallback page([&](engine::PointerEventData&) { heard.push_back("page"); });
  struct Case {
    const char* name;
    int force;
    bool triggerLater;  // the control has no trigger when the hand comes
    std::vector<std::string> heard;
  };
  const Case cases[] = {
      {"bound anew", 0, false, {"page"}},
      {"bound later", 0, true, {"page", "guide"}},
      {"masked", 1, false, {"guide"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    win_->HideAll(false);
    if (c.triggerLater) engine::DestroyImmediate(row->GetComponent<UIPointerEventTrigger>());
    heard.clear();
    win_->ShowHandGuide(
        row, [&](engine::PointerEventData&) { heard.push_back("guide"); }, true, c.force);
    Step();
    // The page binds its control (anew) a frame after the hand came.
    auto* trigger = row->GetComponent<UIPointerEventTrigger>();
    if (!trigger) trigger = row->AddComponent<UIPointerEventTrigger>();
    trigger->RemoveAllListener(engine::EventTriggerType::PointerClick);
    trigger->AddClickListener(page);
    Step();
    ASSERT_TRUE(Driver().Tap(c.force ? win_->forceGudieMask.get() : row));
    EXPECT_EQ(heard, c.heard);
  }
}

// A cleared step's control no longer runs the guide's next step.
TEST_F(WinGuideTest, AClearedStepsControlNoLongerTakesTheNextStepsTap) {
  engine::SceneObject* first = Row(10021);
  engine::SceneObject* second = Row(10008);
  ASSERT_TRUE(first && second);
  win_->HideAll(false);
  int firstTaps = 0, secondTaps = 0;
  win_->ShowHandGuide(
      first, [&](engine::PointerEventData&) { ++firstTaps; }, true, 0);
  win_->ShowHandGuide(
      second, [&](engine::PointerEventData&) { ++secondTaps; }, true, 0);
  Step();
  ASSERT_TRUE(Driver().Tap(first));
  EXPECT_EQ(firstTaps + secondTaps, 0) << "the earlier step's control is its own again";
  ASSERT_TRUE(Driver().Tap(second));
  EXPECT_EQ(secondTaps, 1);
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

TEST_F(WinGuideTest, BackdropTapsWarnThenSkipTheCurrentGuide) {
  // A second guide started directly: its window is on top, but the last
  // guide a pass started is still 49.
  auto tenth = guides().StartDirect(46);
  ASSERT_TRUE(Pump([] { return Window(46) && Window(46)->currEventTrigger; }));
  WinGuide* top = Window(46);
  Wait(1.2);
  ASSERT_EQ(guides().currGuide.get(), Running(49));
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
  // The current guide 49 is completed and closed; the tapped window closes,
  // its guide 46 runs on uncompleted.
  EXPECT_EQ(Running(49), nullptr);
  EXPECT_EQ(Window(49), nullptr);
  EXPECT_EQ(guides().currGuide, nullptr);
  EXPECT_EQ(Completions(49), 1);
  EXPECT_EQ(Completions(46), 0);
  EXPECT_NE(Running(46), nullptr);
  EXPECT_EQ(Window(46), nullptr);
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

namespace {

class WinGuideFormsTest : public WinGuideTest {
 protected:
  static engine::Canvas* UiCanvas() {
    WindowManager* windows = WindowManager::Instance().get();
    return windows ? windows->_Canvas.get() : nullptr;
  }
  static engine::RectTransform* RectOf(engine::SceneObject* object) {
    return object ? object->GetComponent<engine::RectTransform>() : nullptr;
  }
};

TEST_F(WinGuideFormsTest, ObjectsMapToTheCanvasAndAHandCanSitApartFromTheControlItPointsAt) {
  engine::Canvas* canvas = UiCanvas();
  ASSERT_NE(canvas, nullptr);
  engine::RectTransform* canvasRect = RectOf(canvas->gameObject());
  ASSERT_NE(canvasRect, nullptr);
  // An object whose pivot sits at (100, 50) of the canvas's rectangle.
  engine::SceneObject* marker = engine::SceneObject::Create("GuideMarker", canvas->gameObject());
  auto* rect = marker->AddComponent<engine::RectTransform>();
  rect->SetAnchorMin(canvasRect->pivot());
  rect->SetAnchorMax(canvasRect->pivot());
  rect->SetAnchoredPosition({100, 50});
  const engine::Vector2 mapped = WinGuide::TransformToCanvasLocalPosition(marker, canvas);
  EXPECT_NEAR(mapped.x, 100, 0.01);
  EXPECT_NEAR(mapped.y, 50, 0.01);
  EXPECT_EQ(WinGuide::TransformToCanvasLocalPosition(nullptr, canvas), engine::Vector2{});
  EXPECT_EQ(WinGuide::TransformToCanvasLocalPosition(marker, nullptr), engine::Vector2{});

  // The hand on the HUD's root at the row's point, the tap on the row.
  win_->HideAll(false);
  engine::SceneObject* row = Row(10021);
  engine::SceneObject* home = WinHome::OpenedHome->gameObject();
  const engine::Vector2 at = WinGuide::TransformToCanvasLocalPosition(row, canvas);
  int taps = 0;
  win_->ShowHandGuide(home, row, at.x, at.y, [&](engine::PointerEventData&) { ++taps; }, true, 0);
  engine::SceneObject* hand = home->FindChild("Hand");
  ASSERT_NE(hand, nullptr);
  EXPECT_EQ(row->FindChild("Hand"), nullptr);
  EXPECT_TRUE(hand->FindChild("handmask")->activeSelf());
  engine::RectTransform* handRect = RectOf(hand);
  const engine::Vector2 size{handRect->rect().width, handRect->rect().height};
  const engine::Vector2 expected{at.x + size.x * (canvasRect->pivot().x - handRect->pivot().x),
                                 at.y + size.y * (canvasRect->pivot().y - handRect->pivot().y) - 20};
  EXPECT_NEAR(handRect->anchoredPosition().x, expected.x, 0.01);
  EXPECT_NEAR(handRect->anchoredPosition().y, expected.y, 0.01);
  ASSERT_TRUE(Driver().Tap(row));
  Settle(1);
  EXPECT_EQ(taps, 1) << "the control pointed at took the step's tap";
  EXPECT_EQ(win_->currShowHand.get(), nullptr) << "and the hand went with it";
  // Without the hand only its ring goes under the first control.
  win_->ShowHandGuide(home, row, 0, 0, nullptr, false, 0);
  ASSERT_NE(home->FindChild("Hand"), nullptr);
  EXPECT_EQ(home->FindChild("Hand")->FindChild("FX_ui_shou_tx01"), nullptr);
}

TEST_F(WinGuideFormsTest, TalksCanBringTheFreeHandAlongWhereItStandsOrAtAControl) {
  win_->HideAll(false);
  engine::RectTransform* free = RectOf(win_->optionalGuide.get());
  ASSERT_NE(free, nullptr);
  const engine::Vector2 before = free->anchoredPosition();
  win_->ShowTalk({10, 20}, {500, 500}, "where it stands", true);
  EXPECT_TRUE(win_->optionalGuide->activeSelf());
  EXPECT_EQ(free->anchoredPosition(), before) << "the hand's point is not used";
  EXPECT_TRUE(win_->talk->activeSelf());
  EXPECT_EQ(RectOf(win_->talk.get())->anchoredPosition(), (engine::Vector2{10, 20}));
  EXPECT_EQ(win_->talk->Find("Textbox/Text")->GetComponent<engine::Text>()->text(), "where it stands");

  win_->HideAll(false);
  engine::SceneObject* row = Row(10021);
  win_->ShowTalk({0, 0}, row, "at the row", false, 15, 25);
  EXPECT_TRUE(win_->optionalGuide->activeSelf());
  const engine::Vector2 centre = WinGuide::CenterIn(row, win_->optionalGuide->parent());
  EXPECT_NEAR(free->anchoredPosition().x, centre.x + 15, 0.01);
  EXPECT_NEAR(free->anchoredPosition().y, centre.y - 25, 0.01);
  Wait(5.5);
  EXPECT_FALSE(win_->talk->activeSelf()) << "not forced: it hides like any talk";
}

}  // namespace
