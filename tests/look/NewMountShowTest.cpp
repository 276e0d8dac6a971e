// The new-mount show the HUD opens on a gained permanent mount: the mount
// shown, the model's place and size, the ride-speed text, share, and the
// closing event however the show closes.

#include <gtest/gtest.h>

#include "MountsFixture.h"
#include "net/Messenger.h"
#include "tables/LocalizationData.h"
#include "ui/windows/WindowFiles.h"

namespace looktest {
namespace {

class NewMountShowTest : public MountsFixture {
 protected:
  void SetUp() override {
    MountsFixture::SetUp();
    if (HasFatalFailure()) return;
    listener_.AddListener<>(WinGetNewMount::kClosedEvent, Messenger::Callback<>([this] { ++closed_; }));
  }
  void TearDown() override {
    listener_.RemoveAllListener();
    MountsFixture::TearDown();
  }
  // A gain pushed by the server, and the show the HUD opens for it, its
  // model loaded.
  WinGetNewMount* Gain(int32_t mount) {
    EXPECT_TRUE(mounts_->Push(mount, 1, false));
    WinGetNewMount* show = nullptr;
    EXPECT_TRUE(Pump([&] { return (show = dynamic_cast<WinGetNewMount*>(manager().GetWindow("WinGetNewMount"))) != nullptr; }));
    if (!show) return nullptr;
    engine::SceneObject* camera = show->ModelCamera();
    EXPECT_TRUE(Pump([&] { return camera && camera->childCount() > 0 && engine::AssetBundle::PendingOperations() == 0; }));
    return show;
  }
  Messenger::Listener listener_;
  int closed_ = 0;
};

TEST_F(NewMountShowTest, TheGainedMountStandsInItsPlaceAtTwiceItsScaleWithItsSpeed) {
  LocalizationData::LangData["-400595"] = "骑乘速度+{0}%";
  struct Case {
    int32_t mount;
    engine::Vector3 at;
  };
  const Case cases[] = {{kGoldMount, {1, -3, 0}}, {kDiamondMount, {0, -1, 0}}, {kUnsoldMount, {0, -3.5f, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mount);
    WinGetNewMount* show = Gain(c.mount);
    ASSERT_NE(show, nullptr);
    EXPECT_EQ(show->ShownMount(), c.mount);
    engine::SceneObject* camera = show->ModelCamera();
    ASSERT_NE(camera, nullptr);
    ASSERT_EQ(camera->childCount(), 1);
    engine::SceneObject* model = camera->GetChild(0);
    const float scale = 2 * Config::UnitItem::GetItem(c.mount)->UI_scale;
    EXPECT_NEAR(model->localPosition().x, c.at.x, 1e-4);
    EXPECT_NEAR(model->localPosition().y, c.at.y, 1e-4);
    EXPECT_NEAR(model->localScale().x, scale, 1e-4);
    if (c.mount == kDiamondMount) { EXPECT_EQ(TextAt(show->gameObject(), "Right/RideEffect/RideEffectText"), "骑乘速度+15%"); }
    show->ClickConfirm();
    StepFrames(2);
  }
  EXPECT_EQ(closed_, 3);
}

TEST_F(NewMountShowTest, ShareOnlyTipsAndOnlyTheWindowsCloseBroadcastsTheClose) {
  WinGetNewMount* show = Gain(kDiamondMount);
  ASSERT_NE(show, nullptr);
  StepFor(2);  // the 1.95 s entry has run
  ASSERT_TRUE(Tap(show->gameObject()->Find("Down/BT_Share")));
  EXPECT_TRUE(TipShown("-300266"));
  EXPECT_NE(manager().GetWindow("WinGetNewMount"), nullptr);
  ASSERT_TRUE(Tap(show->gameObject()->Find("Down/BT_Confirm")));
  StepFrames(3);
  EXPECT_EQ(manager().GetWindow("WinGetNewMount"), nullptr);
  EXPECT_EQ(closed_, 1);
  ASSERT_NE(Gain(kGoldMount), nullptr);
  // Close-all closes each window through its Close.
  manager().CloseAllWindow();
  StepFrames(3);
  EXPECT_EQ(closed_, 2);
  // A window destroyed without its Close tells nobody (close-all took the
  // HUD too: the show is opened as the HUD opens it).
  manager()
      .CreateWindow(BundlePath::getreward_ui, MainWinFile::GetNewMount, "WinGetNewMount")
      ->SetShowCoverBack(false)
      .Open();
  WinGetNewMount* dropped = nullptr;
  ASSERT_TRUE(Pump([&] { return (dropped = dynamic_cast<WinGetNewMount*>(manager().GetWindow("WinGetNewMount"))) != nullptr; }));
  engine::Destroy(dropped->gameObject());
  StepFrames(3);
  EXPECT_EQ(manager().GetWindow("WinGetNewMount"), nullptr);
  EXPECT_EQ(closed_, 2);
}

TEST_F(NewMountShowTest, WithNoMountToShowTheShowClosesAtOnce) {
  ExpectError("新坐骑展示");
  manager()
      .CreateWindow(BundlePath::getreward_ui, MainWinFile::GetNewMount, "WinGetNewMount")
      ->SetShowCoverBack(false)
      .Open();
  StepFrames(30);
  EXPECT_EQ(manager().GetWindow("WinGetNewMount"), nullptr);
  EXPECT_EQ(closed_, 1);
}

}  // namespace
}  // namespace looktest
