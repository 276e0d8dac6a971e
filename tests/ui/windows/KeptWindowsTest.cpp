// Windows whose class keeps its closed ones (MainWin::KeptWhenClosed): a
// close hides the window instead of destroying it, the next open of the
// class and template takes it back instead of a new copy, and to the rest
// of the game it is a new window each time.

#include <gtest/gtest.h>

#include "WindowTestSupport.h"
#include "boot/loader/BundleLoader.h"
#include "engine/assets/AssetBundle.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "support/WindowProbes.h"
#include "ui/windows/WindowFiles.h"

namespace windowtest {
namespace {

class WinKept : public TestWindow {
 public:
  int starts = 0;
  bool KeptWhenClosed() const override { return true; }

 protected:
  void Start() override { ++starts; }
};

class KeptWindowsTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    engine::ComponentRegistry::Register<WinKept>("WinKept");
  }
  std::shared_ptr<WindowManager::WindowInfo> Record(int param) {
    auto info = manager().CreateWindow<WinKept>(BundlePath::ui, MainWinFile::bag);
    info->SetParam(std::any(param));
    return info;
  }
};

TEST_F(KeptWindowsTest, AClosedWindowOpensAgainAsANewWindow) {
  auto first = Record(1);
  WinKept* window = OpenWindow<WinKept>(first);
  ASSERT_NE(window, nullptr);
  StepFrames(1);
  EXPECT_EQ(window->starts, 1);
  engine::SceneObject* object = window->gameObject();
  const engine::Ref<WinKept> before(window);
  const size_t layerChildren = normalUI()->childCount();

  window->Close();
  // Gone to the game: Refs are null, the record unlisted, the layer without it.
  EXPECT_FALSE(before);
  EXPECT_FALSE(first->IsListed());
  EXPECT_EQ(manager().GetWindow<WinKept>(), nullptr);
  EXPECT_EQ(normalUI()->childCount(), layerChildren - 1);
  EXPECT_FALSE(object->activeInHierarchy());

  int opened = 0;
  auto second = Record(2);
  second->SetOpenWindowCallBack(WindowManager::Winopencallback([&](MainWin*) { ++opened; }));
  second->Open();
  // Once the template has loaded, as a new one would: the kept one.
  EXPECT_EQ(second->Win(), nullptr);
  ASSERT_TRUE(StepUntil([&] { return second->Win() != nullptr; }));
  ASSERT_EQ(second->Win(), window);
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(object->parent(), normalUI());
  EXPECT_TRUE(object->activeInHierarchy());
  EXPECT_EQ(std::any_cast<int>(window->param), 2);
  EXPECT_FALSE(window->closedOrClosing);
  EXPECT_FALSE(before);  // an old Ref does not come back with it
  EXPECT_EQ(manager().GetWindow<WinKept>(), window);
  StepFrames(1);
  EXPECT_EQ(window->starts, 2);  // Start again, as for a new window

  // Closing it for good with the manager's close-all leaves nothing open.
  manager().CloseAllWindow();
  EXPECT_EQ(manager().GetWindow<WinKept>(), nullptr);
  EXPECT_TRUE(manager()._winInfoList.empty());
}

TEST_F(KeptWindowsTest, OtherClassesAndOtherTemplatesAreNotTakenForAKeptOne) {
  auto kept = Record(1);
  WinKept* window = OpenWindow<WinKept>(kept);
  ASSERT_NE(window, nullptr);
  window->Close();

  // Another template of the class loads its own window.
  auto other = manager().CreateWindow<WinKept>(BundlePath::ui, MainWinFile::pet);
  WinKept* fromPet = OpenWindow<WinKept>(other);
  ASSERT_NE(fromPet, nullptr);
  EXPECT_NE(fromPet, window);
  EXPECT_EQ(fromPet->gameObject()->name(), "pet");
  fromPet->Close();

  // A class that keeps nothing is destroyed at its close.
  auto bag = manager().CreateWindow<WinBag>(BundlePath::ui, MainWinFile::bag);
  const engine::Ref<engine::SceneObject> bagObject(OpenWindow<WinBag>(bag)->gameObject());
  bag->Close();
  StepFrames(1);
  EXPECT_FALSE(bagObject);
}

// A kept window comes back on the frame a first open's window came, and a
// re-open whose bundle closed meanwhile fails as any load from it would.
TEST_F(KeptWindowsTest, AKeptWindowComesWhenANewOneWouldAndFailsAsALoadWould) {
  auto framesToOpen = [&](const std::shared_ptr<WindowManager::WindowInfo>& info) {
    info->Open();
    int frames = 0;
    while (!info->Win() && frames < 50) {
      StepFrames(1);
      ++frames;
    }
    return frames;
  };
  auto first = Record(1);
  const int loadFrames = framesToOpen(first);
  ASSERT_NE(first->Win(), nullptr);
  MainWin* window = first->Win();
  window->Close();
  auto second = Record(2);
  EXPECT_EQ(framesToOpen(second), loadFrames);
  ASSERT_EQ(second->Win(), window);
  window->Close();

  ExpectError("AssetBundle 'ui' has been unloaded: cannot load 'bag'");
  ExpectError("创建窗口失败,bundle:ui不存在asset:bag");
  auto third = Record(3);
  third->Open();
  auto bundle = BundleLoader::GetBundle("ui");
  ASSERT_NE(bundle, nullptr);
  bundle->Unload(false);
  StepFrames(loadFrames + 2);
  EXPECT_EQ(third->Win(), nullptr);
  EXPECT_FALSE(third->IsListed());
  EXPECT_TRUE(TipTexts().empty());
}

// The record of a kept window that nobody holds is emptied at the close and
// taken by the next CreateWindow: nothing of the last open (parameter,
// callback, layer and display settings, window) reaches the next one, and
// the callback's hold ends with the close, as a record's release would end it.
TEST_F(KeptWindowsTest, ATakenBackRecordCarriesNothingOfItsLastOpen) {
  auto hold = std::make_shared<int>(0);
  int firstCalls = 0;
  auto first = Record(1);
  first->SetLayer(WindowLayer::Top)
      .SetShowCoverBack(false)
      .SetStopLowLayerEvent(false)
      .SetShowDisplay(false)
      .SetFullScreen(true)
      .SetOpenWindowCallBack(WindowManager::Winopencallback([hold, &firstCalls](MainWin*) { ++firstCalls; }));
  first->SetOpen_time(3);
  WinKept* window = OpenWindow<WinKept>(first);
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(firstCalls, 1);
  ASSERT_EQ(manager().FullWindowCount(), 1);
  const WindowManager::WindowInfo* firstAt = first.get();
  first.reset();  // only the manager's list holds it now

  window->Close();
  EXPECT_EQ(hold.use_count(), 1);
  EXPECT_EQ(manager().FullWindowCount(), 0);

  auto second = manager().CreateWindow<WinKept>(BundlePath::ui, MainWinFile::bag);
  EXPECT_EQ(second.get(), firstAt);
  EXPECT_FALSE(second->Param().has_value());
  EXPECT_FALSE(second->_Callback());
  EXPECT_EQ(second->Layer(), WindowLayer::NormalUI);
  EXPECT_TRUE(second->Show_cover_back());
  EXPECT_TRUE(second->Stop_low_layer_event());
  EXPECT_TRUE(second->Display());
  EXPECT_FALSE(second->FullScreen());
  EXPECT_EQ(second->Open_time(), 0);
  EXPECT_EQ(second->Win(), nullptr);
  EXPECT_EQ(second->Type(), "WinKept");
  EXPECT_EQ(second->Asset(), "bag");

  ASSERT_EQ(OpenWindow<WinKept>(second), window);
  EXPECT_FALSE(window->param.has_value());
  second->SetParam(std::any(5));
  EXPECT_EQ(firstCalls, 1);
  EXPECT_EQ(window->gameObject()->parent(), normalUI());
  EXPECT_TRUE(window->gameObject()->activeInHierarchy());
  EXPECT_EQ(manager().FullWindowCount(), 0);

  // A record its caller still holds is neither emptied nor taken: the
  // caller may open it again.
  window->Close();
  ASSERT_TRUE(second->Param().has_value());
  EXPECT_EQ(std::any_cast<int>(second->Param()), 5);
  auto third = manager().CreateWindow<WinKept>(BundlePath::ui, MainWinFile::bag);
  EXPECT_NE(third.get(), second.get());
}

}  // namespace
}  // namespace windowtest
