// Window records: open once per class, the template cache, closing while
// loading, failed opens, hidden windows, review-bundle substitution and the
// awaitable open.

#include <gtest/gtest.h>

#include "WindowTestSupport.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowHooks.h"

namespace windowtest {
namespace {

using Layer = WindowManager::WindowLayer;

// Adds nothing to the base fixture; the separate name groups these tests in the test runner's
// output and filters.
class WindowInfoTest : public WindowTest {};

// The callback and the window's own hooks write to separate lists, so each list is checked by
// itself for order and for single calls.
TEST_F(WindowInfoTest, AnOpenRunsTheWindowsHooksAndCallbackInOrder) {
  std::vector<std::string> order;
  auto info = manager().CreateWindow<WinBag>(BundlePath::ui, MainWinFile::bag);
  // The callback compares its argument with info->Win(), so the record must already hold the
  // window when the callback runs. info is captured by reference and stays alive for the whole
  // test.
  info->SetParam(std::any(42)).SetOpenWindowCallBack(WindowManager::Winopencallback([&](MainWin* win) {
    order.push_back("callback");
    EXPECT_EQ(win, info->Win());
  }));
  auto* bag = OpenWindow<WinBag>(info);
  ASSERT_NE(bag, nullptr);
  // any_cast throws unless the stored type is exactly int, so this checks the type as well as the
  // value.
  EXPECT_EQ(std::any_cast<int>(bag->param), 42);
  EXPECT_EQ(bag->calls, (std::vector<std::string>{"OnInit", "OnInitCurrency"}));
  EXPECT_EQ(order, (std::vector<std::string>{"callback"}));
  EXPECT_EQ(bag->gameObject()->name(), "bag");
  EXPECT_EQ(bag->gameObject()->parent(), normalUI());
  EXPECT_EQ(focusChanges(), 1);
}

TEST_F(WindowInfoTest, ASecondOpenOfTheSameClassIsIgnored) {
  int secondCalls = 0;
  auto first = manager().CreateWindow<WinBag>(BundlePath::ui, MainWinFile::bag);
  // Creating a second record for the class is allowed; it is Open that finds the class taken.
  auto second = manager().CreateWindow<WinBag>(BundlePath::ui, MainWinFile::bag);
  second->SetOpenWindowCallBack(WindowManager::Winopencallback([&](MainWin*) { ++secondCalls; }));
  first->Open();
  // No window exists yet, so it is the listed record of the first open that blocks this one.
  second->Open();  // while the first one loads
  ASSERT_TRUE(StepUntil([&] { return first->Win() != nullptr; }));
  second->Open();  // while it is open
  StepFrames(3);
  EXPECT_EQ(normalUI()->childCount(), 2);  // the cover and one window
  EXPECT_EQ(manager()._winInfoList.size(), 1u);
  // The ignored record is never listed, and its callback does not run later when the first window
  // arrives.
  EXPECT_FALSE(second->IsListed());
  EXPECT_EQ(secondCalls, 0);
}

// The two opens differ in timing: the first needs frames for its load, the second has its window
// when Open returns.
TEST_F(WindowInfoTest, AnAlwaysCachedClassOpensAtOnceAfterItsFirstLoad) {
  auto info = manager().CreateWindow<WinPet>(BundlePath::ui, MainWinFile::pet);
  info->Open();
  EXPECT_EQ(info->Win(), nullptr);  // the first open loads
  ASSERT_TRUE(StepUntil([&] { return info->Win() != nullptr; }));
  info->Close();
  // The cache is keyed by class name, and its entry outlives the window that filled it.
  EXPECT_EQ(WindowManager::winAssetCached.count("WinPet"), 1u);

  auto again = manager().CreateWindow<WinPet>(BundlePath::ui, MainWinFile::pet);
  again->Open();
  // No frame is stepped between Open and this check, so the window can only come from the cached
  // template.
  ASSERT_NE(again->Win(), nullptr);
  EXPECT_EQ(manager().GetWindow<WinPet>(), again->Win());

  // Other classes are not cached.
  auto bag = manager().CreateWindow<WinBag>(BundlePath::ui, MainWinFile::bag);
  OpenWindow<WinBag>(bag);
  bag->Close();
  EXPECT_EQ(WindowManager::winAssetCached.count("WinBag"), 0u);
}

TEST_F(WindowInfoTest, AWindowThatClosesItselfInOnInitLeavesTheManagerAsAfterAClose) {
  for (bool fromLaunch : {false, true}) {  // the window object destroyed at once, then at the frame's end
    SCOPED_TRACE(fromLaunch ? "deferred destruction" : "immediate destruction");
    // Captured by value, because the hook stays set beyond this loop variable's scope.
    WindowHooks::fromLaunch = [fromLaunch] { return fromLaunch; };
    // The second round fails if the first one leaves a record behind, since a listed class cannot
    // be opened again.
    for (int round = 0; round < 2; ++round) {
      bool called = false;
      auto info = manager().CreateWindow<WinBag>(BundlePath::ui, MainWinFile::bag);
      // The parameter tells the test window to close itself in OnInit. Full screen is set so that
      // the full-window count and the strip's counter also have to return to 0.
      info->SetFullScreen(true).SetParam(std::any(std::string(TestWindow::kCloseInOnInit)));
      info->SetOpenWindowCallBack(WindowManager::Winopencallback([&](MainWin*) { called = true; }));
      info->Open();
      // Waits for the record to leave the list; waiting for Win() could miss a window that is gone
      // within its own opening.
      ASSERT_TRUE(StepUntil([&] { return !info->IsListed(); }));
      // Gives the deferred destruction its frame end before the layer is searched.
      StepFrames(2);
      EXPECT_TRUE(manager()._winInfoList.empty());
      EXPECT_EQ(manager().FullWindowCount(), 0);
      EXPECT_EQ(manager().leftBlackN, 0);
      EXPECT_FALSE(mask()->activeSelf());
      EXPECT_EQ(normalUI()->FindChild("bag"), nullptr);
      EXPECT_FALSE(called) << "no callback for a window that is gone";
    }
    // The class is free again.
    auto bag = manager().CreateWindow<WinBag>(BundlePath::ui, MainWinFile::bag);
    ASSERT_NE(OpenWindow<WinBag>(bag), nullptr);
    bag->Close();
    StepFrames(2);
  }
}

// Closing the record does not stop the load; its result is dropped when it arrives, with one log
// line.
TEST_F(WindowInfoTest, ARecordClosedWhileLoadingMakesNoWindowAndTheClassOpensLater) {
  bool called = false;
  auto info = manager().CreateWindow<WinBag>(BundlePath::ui, MainWinFile::bag);
  info->SetOpenWindowCallBack(WindowManager::Winopencallback([&](MainWin*) { called = true; }));
  info->Open();
  // Closed before a frame is stepped, while the template is still loading.
  info->Close();
  EXPECT_FALSE(info->IsListed());
  StepFrames(5);
  EXPECT_EQ(info->Win(), nullptr);
  EXPECT_FALSE(called);
  EXPECT_EQ(log().Count("创建窗口失败,当前创建的窗口已关闭！"), 1u);
  // Zero children, not one: the cover joins this layer only together with a covering window, and
  // none was made.
  EXPECT_EQ(normalUI()->childCount(), 0);

  EXPECT_NE(OpenWindow<WinBag>(manager().CreateWindow<WinBag>(BundlePath::ui, MainWinFile::bag)), nullptr);
}

// A template that does not load: an error line, the record unlisted, no
// window, no callback and nothing else on screen; the class opens later.
TEST_F(WindowInfoTest, AMissingTemplateFailsTheOpenWithALogLineAndLeavesTheClassFree) {
  // The class WinBag exists in each case here; what cannot be found is the asset or its whole
  // bundle.
  ExpectError("创建窗口失败,bundle:ui不存在asset:Shop");
  ExpectError("创建窗口失败,bundle:mapground不存在asset:Shop");
  ExpectError("没有找到Bundle:mapground");
  int called = 0;
  // One callback is shared by the first two records, so a single counter at the end covers both.
  const auto callback = WindowManager::Winopencallback([&](MainWin*) { ++called; });
  auto missing = manager().CreateWindow<WinBag>(BundlePath::ui, MainWinFile::Shop);
  missing->SetOpenWindowCallBack(callback);
  missing->Open();
  StepFrames(5);
  EXPECT_FALSE(missing->IsListed());
  EXPECT_EQ(missing->Win(), nullptr);
  // The failure goes to the log alone; the player sees no tip.
  EXPECT_TRUE(TipTexts().empty());
  EXPECT_EQ(normalUI()->childCount(), 0);
  // A bundle the sample package does not carry.
  auto noBundle = manager().CreateWindow<WinBag>(BundlePath::mapground, MainWinFile::Shop);
  noBundle->SetOpenWindowCallBack(callback);
  noBundle->Open();
  StepFrames(5);
  EXPECT_FALSE(noBundle->IsListed());
  EXPECT_TRUE(TipTexts().empty());
  EXPECT_EQ(normalUI()->childCount(), 0);
  auto withdrawn = manager().CreateWindow<WinBag>(BundlePath::ui, MainWinFile::Shop);
  withdrawn->Open();
  // Withdrawn before its load ends. The missing asset is still logged, which makes it the third
  // line in the count below.
  withdrawn->Close();
  StepFrames(5);
  EXPECT_TRUE(TipTexts().empty());
  EXPECT_EQ(called, 0);
  EXPECT_EQ(log().Count("不存在asset:Shop"), 3u);
  EXPECT_NE(OpenWindow<WinBag>(manager().CreateWindow<WinBag>(BundlePath::ui, MainWinFile::bag)), nullptr);
}

// A record that could never finish opening fails at once instead of staying
// listed as loading (which would block every later open of its class).
TEST_F(WindowInfoTest, ARecordThatCannotOpenFailsAtOnceWithALogLine) {
  struct Case {
    std::string bundle, asset, type, error;
  };
  const std::vector<Case> cases = {
      {"", "bag", "WinBag", "创建窗口失败,bundle或asset为空,bundle:,asset:bag"},
      {"ui", "", "WinBag", "创建窗口失败,bundle或asset为空,bundle:ui,asset:"},
      {"ui", "bag", "WinNobody", "创建窗口失败,无法找到类型:WinNobody"},
  };
  for (const auto& c : cases) {
    ExpectError(c.error);
    // The form taking strings is used because an empty name or an unknown class cannot be given
    // through the template form.
    auto info = manager().CreateWindow(c.bundle, c.asset, c.type);
    info->Open();
    // No frame is stepped, so the record has to be off the list by the time Open returns.
    EXPECT_FALSE(info->IsListed()) << c.error;
    EXPECT_TRUE(log().Contains(c.error)) << c.error;
  }
  EXPECT_NE(OpenWindow<WinBag>(manager().CreateWindow<WinBag>(BundlePath::ui, MainWinFile::bag)), nullptr);
}

TEST_F(WindowInfoTest, AHiddenWindowIsListedAndInitialisedButInactive) {
  auto info = manager().CreateWindow<WinBag>(BundlePath::ui, MainWinFile::bag);
  // Only the display is switched off; the hooks still run and the lookup still finds the window.
  info->SetShowDisplay(false);
  auto* bag = OpenWindow<WinBag>(info);
  ASSERT_NE(bag, nullptr);
  EXPECT_FALSE(bag->gameObject()->activeSelf());
  EXPECT_EQ(bag->calls.front(), "OnInit");
  EXPECT_EQ(manager().GetWindow<WinBag>(), bag);
}

TEST_F(WindowInfoTest, UnderReviewAListedTemplateComesFromTheReviewBundleOrItsOwn) {
  WindowHooks::isBanShuReview = [] { return true; };
  auto* pet = OpenWindow<WinPet>(manager().CreateWindow<WinPet>(BundlePath::ui, MainWinFile::pet));
  ASSERT_NE(pet, nullptr);
  // The child "review_mark" serves as a marker that tells which bundle the template was taken
  // from.
  EXPECT_NE(pet->gameObject()->FindChild("review_mark"), nullptr);
  // "WorldMap" is listed, but "review_ui" lacks it: the own bundle serves, silently.
  auto* map = OpenWindow<WinWorldMap>(manager().CreateWindow<WinWorldMap>(BundlePath::ui, MainWinFile::WorldMap));
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->gameObject()->FindChild("review_mark"), nullptr);
  // Not under review: the own bundle.
  pet->Close();
  // WinPet is an always cached class, so without this the next open would reuse the template from
  // the other bundle.
  WindowManager::winAssetCached.clear();
  WindowHooks::isBanShuReview = nullptr;
  auto* plain = OpenWindow<WinPet>(manager().CreateWindow<WinPet>(BundlePath::ui, MainWinFile::pet));
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->gameObject()->FindChild("review_mark"), nullptr);
}

// Two routines await an open: one has to wait for a load, the other has nothing to wait for.
TEST_F(WindowInfoTest, OpenIteratorEndsOnceTheWindowIsOpen) {
  auto info = manager().CreateWindow<WinBag>(BundlePath::ui, MainWinFile::bag);
  info->SetLayer(Layer::Top);
  bool done = false;
  // Named locals are used for both lambdas: a coroutine lambda reads its captures through the
  // closure object, so the closure must live until the routine ends.
  auto opener = [&]() -> engine::Routine {
    engine::Routine open = info->OpenIterator();
    co_await std::move(open);
    done = true;
  };
  runtime().StartRoutine(opener);
  // The routine runs up to its first wait, and the template is still loading there.
  EXPECT_FALSE(done);
  ASSERT_TRUE(StepUntil([&] { return done; }));
  ASSERT_NE(info->Win(), nullptr);
  EXPECT_EQ(info->Win()->gameObject()->parent(), manager().TopUI.get());

  // Already listed: it ends at once and opens nothing.
  bool again = false;
  auto second = manager().CreateWindow<WinBag>(BundlePath::ui, MainWinFile::bag);
  auto reopen = [&]() -> engine::Routine {
    engine::Routine open = second->OpenIterator();
    co_await std::move(open);
    again = true;
  };
  runtime().StartRoutine(reopen);
  // True without a single step, because the class is already open and the awaited routine ends
  // straight away.
  EXPECT_TRUE(again);
  EXPECT_FALSE(second->IsListed());
}

}  // namespace
}  // namespace windowtest
