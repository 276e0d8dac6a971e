// The loading window on the packed sample template: how its bar follows the
// loaders' target, when it hides itself, and its tip and logo.

#include <gtest/gtest.h>

#include "UpdateTestSupport.h"
#include "boot/sdk/SDKInterface.h"
#include "boot/update/UILoading.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "net/Messenger.h"
#include "tables/ConstantTables.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace updatetest {
namespace {

class UILoadingTest : public UpdateTest {
 protected:
  void TearDown() override {
    // The tip rows sit in a static dictionary that outlives the fixture object. A row left behind
    // would show up in the next test, and the one that expects a hidden tip line needs the
    // dictionary empty.
    Config::LoadingTip::LoadingTipDic.Clear();
    UpdateTest::TearDown();
  }
  // The window arrives through a callback that writes to a local by reference, so the callback has
  // to run before this returns. Stepping until isShow is set gives it the time. The result stays
  // null if no window came or it was of another type, so callers assert on it first.
  UILoading* Open() {
    UILoading* opened = nullptr;
    manager().CreateLoadingWin(WindowManager::Winopencallback([&opened](MainWin* win) {
      opened = dynamic_cast<UILoading*>(win);
    }));
    StepUntil([&] { return UILoading::isShow; });
    return opened;
  }
  void AddTip(int id, int type, const std::string& text) {
    auto row = std::make_shared<Config::LoadingTip>();
    row->id = id;
    row->Type = type;
    row->Textcontent = text;
    Config::LoadingTip::LoadingTipDic.Set(id, row);
  }
};

TEST_F(UILoadingTest, BarCreepsTowardsTheTargetAndPastItSlowly) {
  UILoading* loading = Open();
  ASSERT_NE(loading, nullptr);
  EXPECT_NEAR(loading->innervalue, 0.02f, 1e-6);
  EXPECT_EQ(loading->vabletext->text(), "2%");
  UILoading::value = 0.3f;

  int frames = 0;
  float before = loading->innervalue;
  // The bar starts at 0.02 and gains 0.015 per 0.1 s frame, so the 0.28 up to the target takes 19
  // frames and ends near 0.305. The cap of 100 ends the loop if the bar stalls.
  while (loading->innervalue < 0.3f && frames < 100) {
    Step(0.1);
    ++frames;
    // The frame that reaches the target is left out, because the fixed step is only required below
    // it.
    if (loading->innervalue < 0.3f) {
      EXPECT_NEAR(loading->innervalue - before, 0.015f, 1e-4);
    }
    before = loading->innervalue;
  }
  EXPECT_GE(frames, 18);
  EXPECT_LE(frames, 20);
  Step(0.1);
  EXPECT_NEAR(loading->innervalue - before, 0.001f, 1e-5) << "past the target it crawls";
  // The cast cuts the fraction off: a bar at 0.306 reads "30%".
  EXPECT_EQ(loading->vabletext->text(), std::to_string(static_cast<int>(loading->innervalue * 100)) + "%");
  EXPECT_NEAR(loading->handleVable->fillAmount(), loading->innervalue, 1e-6);
  // The marker runs from minus half of movelength at 0 to plus half at 1, so a half-full bar puts
  // it at x = 0.
  EXPECT_NEAR(loading->moveObj->anchoredPosition().x, loading->movelength * loading->innervalue - loading->movelength / 2,
              1e-3);
  EXPECT_TRUE(loading->gameObject()->activeSelf());
}

TEST_F(UILoadingTest, HoldsAt99UntilTheTargetIsFullThenHidesItself) {
  // The listener holds its own share of the counter, since a global listener can outlive the
  // locals of this test.
  auto closes = std::make_shared<int>(0);
  Messenger::AddGlobalListener<>(UILoading::kWinLoginClose, Messenger::Callback<>([closes] { ++*closes; }));
  UILoading* loading = Open();
  ASSERT_NE(loading, nullptr);
  UILoading::value = 0.95f;
  // Reaching 0.95 takes about 62 frames and the crawl to 0.99 about 40 more, so the rest of the
  // 200 frames show that the bar stays there.
  StepFrames(200, 0.1);
  EXPECT_FLOAT_EQ(loading->innervalue, 0.99f);
  EXPECT_EQ(loading->vabletext->text(), "99%");
  EXPECT_TRUE(UILoading::isShow);

  UILoading::value = 1;
  Step(0.1);
  EXPECT_FLOAT_EQ(loading->innervalue, 1.0f);
  Step(0.1);
  EXPECT_FALSE(UILoading::isShow);
  EXPECT_FALSE(loading->gameObject()->activeSelf());
  // Hiding puts the static target back to 0, so a later loading does not begin with a full one.
  EXPECT_EQ(UILoading::value, 0);
  EXPECT_EQ(*closes, 1);
}

TEST_F(UILoadingTest, AFullTargetHidesTheWindowNoSoonerThanOneSecond) {
  UILoading* loading = Open();
  ASSERT_NE(loading, nullptr);
  UILoading::value = 1;
  // Nine frames make 0.9 s and three more 1.2 s, so the two checks lie on either side of the
  // one-second limit.
  StepFrames(9, 0.1);
  EXPECT_TRUE(UILoading::isShow) << "full after about 0.98 s, but not yet a second";
  StepFrames(3, 0.1);
  EXPECT_FALSE(UILoading::isShow);
  EXPECT_FALSE(loading->gameObject()->activeSelf());
}

TEST_F(UILoadingTest, ShowsARandomTipTheLoadersTextAndTheLogo) {
  // With a single row the random choice is fixed. Type 2 selects TipText_2, and the row's text is
  // a language key that appears translated behind the "Tip:  " prefix.
  AddTip(1, 2, "-1005182");
  UILoading::tip = "地图加载中";
  UILoading* loading = Open();
  ASSERT_NE(loading, nullptr);
  EXPECT_TRUE(loading->TipTypeTran->activeSelf());
  EXPECT_FALSE(loading->TipText_1->gameObject()->activeSelf());
  EXPECT_TRUE(loading->TipText_2->gameObject()->activeSelf());
  EXPECT_EQ(loading->TipText_2->text(), "Tip:  正在加载配置");
  EXPECT_TRUE(loading->Logo->gameObject()->activeSelf());
  Step();
  EXPECT_EQ(loading->txtTip->text(), "地图加载中");

  loading->Close();
  StepWithIo(2);
  EXPECT_EQ(UILoading::tip, "");
  EXPECT_FALSE(UILoading::isShow);
}

TEST_F(UILoadingTest, PublicationReviewShowsNeitherLogoNorTip) {
  // A row is present here, so the hidden tip must come from the flag and not from an empty
  // dictionary.
  AddTip(1, 1, "-1005182");
  SDKInterface::banShuReview = true;
  UILoading* loading = Open();
  ASSERT_NE(loading, nullptr);
  EXPECT_FALSE(loading->Logo->gameObject()->activeSelf());
  EXPECT_FALSE(loading->TipText_1->gameObject()->activeSelf());
  EXPECT_FALSE(loading->TipText_2->gameObject()->activeSelf());
}

TEST_F(UILoadingTest, WithoutATipRowTheTipLineIsHidden) {
  UILoading* loading = Open();
  ASSERT_NE(loading, nullptr);
  EXPECT_FALSE(loading->TipTypeTran->activeSelf());
}

}  // namespace
}  // namespace updatetest
