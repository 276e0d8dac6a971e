// Main windows and plug-ins: plug-in pages loaded into a host window (with
// the review bundle), their close, failures, the shared refresh listeners,
// the currency bar after a close and the enumeration names.

#include <gtest/gtest.h>

#include "WindowTestSupport.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowHooks.h"

namespace windowtest {
namespace {

class MainWinTest : public WindowTest {
 protected:
  WinHome* OpenHome() {
    return OpenWindow<WinHome>(manager().CreateWindow<WinHome>(BundlePath::ui, MainWinFile::home));
  }
  // Adds a plug-in page and steps until its completion ran.
  WinPlug* AddPlug(MainWin* host, PlugWinFile page, const std::string& type, engine::SceneObject* parent) {
    WinPlug* got = nullptr;
    bool completed = false;
    host->AddWinPlug(BundlePath::ui, page, type, parent, MainWin::WinplugCompleted([&](WinPlug* p) {
                       got = p;
                       completed = true;
                     }));
    StepUntil([&] { return completed; });
    return got;
  }
};

TEST_F(MainWinTest, APlugInPageIsLoadedIntoItsHostAndLeavesItWhenItCloses) {
  WinHome* home = OpenHome();
  engine::SceneObject* plugs = home->gameObject()->FindChild("plugs");
  auto* task = dynamic_cast<WinTaskPlug*>(AddPlug(home, PlugWinFile::Task, "WinTaskPlug", plugs));
  ASSERT_NE(task, nullptr);
  EXPECT_EQ(task->gameObject()->name(), "Task");
  EXPECT_EQ(task->gameObject()->parent(), plugs);
  EXPECT_EQ(task->parentWin.get(), home);
  EXPECT_EQ(home->GetWinPlug<WinTaskPlug>(), task);
  // Without a parent the page goes under the host's own node.
  auto* map = AddPlug(home, PlugWinFile::MinMap, "WinMinMapPlugChild", nullptr);
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->gameObject()->parent(), home->gameObject());
  EXPECT_EQ(home->winPlugs.size(), 2u);
  // Only the exact class matches.
  EXPECT_EQ(home->GetWinPlug<WinMinMapPlug>(), nullptr);

  engine::Ref<engine::SceneObject> taskObject(task->gameObject());
  task->Close();
  task->Close();
  EXPECT_EQ(home->GetWinPlug<WinTaskPlug>(), nullptr);
  EXPECT_EQ(home->winPlugs.size(), 1u);
  EXPECT_TRUE(taskObject);  // destroyed at the end of the frame
  Step();
  EXPECT_FALSE(taskObject);
}

TEST_F(MainWinTest, UnderReviewAPlugInComesFromTheReviewBundleOrFallsBackToItsOwn) {
  WindowHooks::isBanShuReview = [] { return true; };
  WinHome* home = OpenHome();
  WinPlug* map = AddPlug(home, PlugWinFile::MinMap, "WinMinMapPlug", nullptr);
  ASSERT_NE(map, nullptr);
  EXPECT_NE(map->gameObject()->FindChild("review_mark"), nullptr);
  // "Task" is on the review list but "review_ui" lacks it.
  WinPlug* task = AddPlug(home, PlugWinFile::Task, "WinTaskPlug", nullptr);
  ASSERT_NE(task, nullptr);
  EXPECT_EQ(task->gameObject()->name(), "Task");
  EXPECT_EQ(task->gameObject()->FindChild("review_mark"), nullptr);
}

TEST_F(MainWinTest, AHostClosedBeforeThePageArrivedGetsNoPage) {
  WinHome* home = OpenHome();
  bool completed = false;
  home->AddWinPlug(BundlePath::ui, PlugWinFile::Task, "WinTaskPlug", nullptr,
                   MainWin::WinplugCompleted([&](WinPlug*) { completed = true; }));
  home->Close();
  StepFrames(5);
  EXPECT_FALSE(completed);
  EXPECT_EQ(engine::SceneObject::FindInScene("Task"), nullptr);
}

TEST_F(MainWinTest, PlugInFailuresAreLoggedAndTheHostKeepsNoPage) {
  WinHome* home = OpenHome();
  // A class that is not a plug-in: the completion gets none.
  ExpectError("NotAPlug 未继承WinPlug!");
  bool completed = false;
  WinPlug* got = reinterpret_cast<WinPlug*>(1);
  home->AddWinPlug(BundlePath::ui, PlugWinFile::Task, "NotAPlug", nullptr, MainWin::WinplugCompleted([&](WinPlug* p) {
                     got = p;
                     completed = true;
                   }));
  ASSERT_TRUE(StepUntil([&] { return completed; }));
  EXPECT_EQ(got, nullptr);
  EXPECT_TRUE(home->winPlugs.empty());

  // A template missing from the bundle: logged, and the completion gets
  // none, so a host adding plugs one by one goes on.
  ExpectError("创建WinPlug失败,bundle:ui不存在asset:DPS");
  completed = false;
  got = reinterpret_cast<WinPlug*>(1);
  home->AddWinPlug(BundlePath::ui, PlugWinFile::DPS, "WinTaskPlug", nullptr, MainWin::WinplugCompleted([&](WinPlug* p) {
                     got = p;
                     completed = true;
                   }));
  ASSERT_TRUE(StepUntil([&] { return completed; }));
  EXPECT_EQ(got, nullptr);
  EXPECT_TRUE(home->winPlugs.empty());
  EXPECT_TRUE(log().Contains("创建WinPlug失败,bundle:ui不存在asset:DPS"));
}

TEST_F(MainWinTest, RefreshListenersRunInAddingOrderUntilRemoved) {
  MainWin::RefreshUIInfo();  // none: nothing happens
  std::vector<int> calls;
  MainWin::RefreshUIInfoDelegate first([&] { calls.push_back(1); });
  MainWin::RefreshUIInfoDelegate second([&] { calls.push_back(2); });
  MainWin::AddRefreshUIInfoListener(first);
  MainWin::AddRefreshUIInfoListener(second);
  MainWin::RefreshUIInfo();
  MainWin::ReMoveRefreshUIInfoListener(first);
  MainWin::RefreshUIInfo();
  EXPECT_EQ(calls, (std::vector<int>{1, 2, 2}));
}

TEST_F(MainWinTest, TheNewestNormalWindowWithACurrencyBarSetsItUpAgainAfterAClose) {
  WinHome* home = OpenHome();
  auto* bar = home->AddWinPlug(home->gameObject(), "WinPlug");
  home->winCurrency = engine::Ref<WinPlug>(bar);
  ASSERT_TRUE(home->winCurrency);
  auto* pet = OpenWindow<WinPet>(manager().CreateWindow<WinPet>(BundlePath::ui, MainWinFile::pet));
  // A window on another layer is not the newest normal one.
  auto* top = OpenWindow<WinBag>(
      manager().CreateWindow<WinBag>(BundlePath::ui, MainWinFile::bag)->SetLayer(WindowManager::WindowLayer::Top).shared_from_this());
  home->calls.clear();
  pet->Close();
  EXPECT_EQ(home->calls, (std::vector<std::string>{"OnInitCurrency"}));
  // Without a bar nothing is set up again.
  home->winCurrency = nullptr;
  home->calls.clear();
  top->Close();
  EXPECT_TRUE(home->calls.empty());
}

TEST_F(MainWinTest, EnumerationValuesNameTheirBundlesAndTemplates) {
  struct Case {
    std::optional<std::string> got, want;
  };
  const std::vector<Case> cases = {
      {MainWin::GetBundleFileName(7), "chat_main"},     {MainWin::GetMainWinFileName(3), "home"},
      {MainWin::GetBundlePathName(59), "Default"},      {MainWin::GetBundlePathName(0), "ui"},
      {MainWin::GetMainWinFileName(35), "battle"},      {MainWin::GetMainWinFileName(171), "palyerInfo"},
      {MainWin::GetMainWinFileName(232), "NewJoinTeam"}, {MainWin::GetBundleFileName(46), "device_info"},
      {MainWin::GetBundlePathName(WindowFileNames::kBundlePathCount), std::nullopt},
      {MainWin::GetMainWinFileName(-1), std::nullopt},
      {MainWin::GetBundleFileName(47), std::nullopt},
  };
  for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(cases[i].got, cases[i].want) << "case " << i;
}

}  // namespace
}  // namespace windowtest
