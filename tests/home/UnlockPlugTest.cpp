// [home][WinUnlockFunction] The function unlock plug on the HUD with the
// sample package's unlock rows (title 12 at level 12, activities 2 at 16,
// mounts 3 at 17 with a model, family 4 at 19, camp 20 at 40, the last):
// the next feature, the locked buttons, the flight of the announced feature
// on a level-up, a jump over two rows, the last row, a cutscene and a boss
// map.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "HudbFixture.h"
#include "home/WinUnlockFunction.h"
#include "model/User.h"
#include "engine/ui/PointerEventData.h"
#include "support/UiDriver.h"
#include "tables/ConstantTables.h"
#include "ui/windows/WindowFiles.h"
#include "world/OwnDramas.h"

namespace hudbtest {
namespace {

constexpr const char* kMask = "MasterControl/Mask";
constexpr const char* kRow = "MasterControl/RightDown/Mask/ButtonGroup";

class UnlockPlugTest : public HudbTest {
 protected:
  void SetUp() override {
    HudbTest::SetUp();
    if (HasFatalFailure()) return;
    // The sample package's rows of the five types, and one row of another
    // feature at 18.
    saved_ = Config::UnlockPreviewData::UnlockPreviewDataConfigs.Values();
    Config::Rows<Config::UnlockPreviewData> rows;
    struct Spec {
      int level, id, type, mode;
      const char* icon;
      const char* model;
    };
    for (const Spec& r : std::vector<Spec>{{12, 120, 12, 0, "unlock_title", ""},
                                           {16, 20, 2, 0, "unlock_activity", ""},
                                           {17, 30, 3, 1, "unlock_mount", "1"},
                                           {18, 7, 7, 4, "Icon_id_7", ""},
                                           {19, 40, 4, 0, "unlock_family", ""},
                                           {40, 200, 20, 0, "unlock_camp", ""}}) {
      auto row = std::make_shared<Config::UnlockPreviewData>();
      row->unlock_limt = r.level;
      row->id = r.id;
      row->type = r.type;
      row->mode = r.mode;
      row->Icon_id = r.icon;
      row->Model_id = r.model;
      row->name = "feature " + std::to_string(r.type);
      row->unlock_Des = "at " + std::to_string(r.level);
      rows.push_back(row);
    }
    Config::UnlockPreviewData::InitConfigs(rows);
  }
  void TearDown() override {
    Config::Rows<Config::UnlockPreviewData> rows = saved_;
    Config::UnlockPreviewData::InitConfigs(rows);
    if (rows.empty()) Config::UnlockPreviewData::UnlockPreviewDataList_BySort.clear();
    HudbTest::TearDown();
  }
  void Open(int level, int mapType = 1) {
    Model::User::Me->SetLv(level);
    home_ = OpenHome(mapType, {kMask, kRow, "UnlockFunctionPos/LimitPos"});
    ASSERT_NE(home_, nullptr);
    plug_ = AddPlug<WinUnlockFunction>(home_, BundlePath::commonui, PlugWinFile::UnlockFunction,
                                       home_->gameObject()->Find("UnlockFunctionPos/LimitPos"));
    ASSERT_NE(plug_, nullptr);
    for (int type : {2, 3, 4, 12, 20}) {
      engine::SceneObject* button = Ensure(home_->gameObject(), std::string(kRow) + "/BT_" + std::to_string(type));
      Ensure(button, "Icon");
      buttons_[type] = button;
      plug_->AddUnlockFunctionBtn(type, button);
    }
    // The HUD's own start check, once its last plug stands, comes first.
    ASSERT_TRUE(StepUntil([this] { return home_->PlugsDone(); }, 600));
    StepFrames(6);
    home_->gameObject()->Find(kMask)->SetActive(false);
    plug_->InitCheckUnlockFunction(mapType);
    StepFrames(3);
  }
  bool Shown(int type) const { return buttons_.at(type)->activeSelf(); }
  bool MaskShown() const { return home_->gameObject()->Find(kMask)->activeSelf(); }
  engine::SceneObject* ToUnlock() const { return plug_->gameObject()->Find("BT_ToUnlock"); }
  void LevelUp(int level, int mapType = 1) {
    Model::User::Me->SetLv(level);
    plug_->LevelUpCheckUnlockFunction(mapType);
  }
  void Seconds(double s) { StepFrames(static_cast<int>(s / kFrameSeconds + 0.5)); }

  WinHome* home_ = nullptr;
  WinUnlockFunction* plug_ = nullptr;
  std::map<int, engine::SceneObject*> buttons_;
  Config::Rows<Config::UnlockPreviewData> saved_;
};

// The announced mount's model stands under the button's camera, which the
// model preview has taken out of the window; a new check keeps one model.
TEST_F(UnlockPlugTest, TheMountModelsCameraStaysOutOfTheWindowWithOnlyTheNewestModel) {
  ASSERT_NO_FATAL_FAILURE(Open(16));
  ASSERT_EQ(plug_->RecordNextType(), 3);
  auto model = [] {
    for (engine::SceneObject* root : engine::SceneObject::SceneRoots())
      for (int i = 0; root && i < root->childCount(); ++i)
        if (root->GetChild(i)->name() == "unlockMountModel") return root->GetChild(i);
    return static_cast<engine::SceneObject*>(nullptr);
  };
  for (int check = 0; check < 2; ++check) {
    SCOPED_TRACE("check " + std::to_string(check));
    if (check > 0) plug_->InitCheckUnlockFunction(1);
    ASSERT_TRUE(StepUntil([&] { return model() != nullptr; }, 120));
    StepFrames(3);
    engine::SceneObject* camera = model()->parent();
    EXPECT_EQ(camera->parent(), nullptr);
    EXPECT_EQ(camera->localPosition(), (engine::Vector3{100, 0, 0}));
    EXPECT_EQ(camera->childCount(), 1);
  }
}

TEST_F(UnlockPlugTest, TheNextFeatureIsAnnouncedAndLockedButtonsAreHidden) {
  ASSERT_NO_FATAL_FAILURE(Open(15));
  EXPECT_EQ(plug_->RecordNextType(), 2);
  ASSERT_TRUE(ToUnlock()->activeSelf());
  EXPECT_TRUE(ToUnlock()->Find("Icon")->activeSelf());
  EXPECT_FALSE(ToUnlock()->Find("DisplayUnlockMountImage")->activeSelf());
  EXPECT_TRUE(Shown(12));
  for (int type : {2, 3, 4, 20}) EXPECT_FALSE(Shown(type)) << type;
  // The preview toggles, and opening it closes the HUD's "more" panel.
  home_->ClickMore();
  engine::SceneObject* more = home_->gameObject()->Find("MasterControl/RightTop/Down");
  ASSERT_TRUE(more->activeSelf());
  engine::testing::UiDriver ui(runtime(), kFrameSeconds);
  ASSERT_TRUE(ui.Tap(ToUnlock()));
  EXPECT_TRUE(plug_->gameObject()->Find("FunctionPreviewPanel")->activeSelf());
  EXPECT_FALSE(more->activeSelf());
  ASSERT_TRUE(ui.Tap(ToUnlock()));
  EXPECT_FALSE(plug_->gameObject()->Find("FunctionPreviewPanel")->activeSelf());
}

TEST_F(UnlockPlugTest, ALevelUpToTheAnnouncedFeatureFliesItWhileItsButtonIsLocked) {
  ASSERT_NO_FATAL_FAILURE(Open(15));
  // The row was folded away: the flight slides it back out first.
  engine::SceneObject* row = home_->gameObject()->Find(kRow);
  home_->SwitchBtnGroup();
  Seconds(0.6);
  ASSERT_GT(row->localPosition().x, 800);
  LevelUp(16);
  EXPECT_TRUE(MaskShown());
  engine::SceneObject* icon = buttons_[2]->FindChild("Icon");
  ASSERT_NE(icon, nullptr);
  Seconds(0.6);
  // In the middle over the announcement panel, the button locked.
  EXPECT_NE(icon->parent(), buttons_[2]);
  EXPECT_EQ(icon->localPosition(), (engine::Vector3{0, 0, 0}));
  EXPECT_TRUE(plug_->gameObject()->Find("UnlockFunctionPanel")->activeSelf());
  EXPECT_TRUE(plug_->GetIsCanClickUnlockFunctionBtn(2));
  EXPECT_TRUE(plug_->IsHoldRunning());
  EXPECT_EQ(row->localPosition().x, 0);
  // The mounts are announced next, with their model display.
  EXPECT_EQ(plug_->RecordNextType(), 3);
  EXPECT_TRUE(ToUnlock()->Find("DisplayUnlockMountImage")->activeSelf());
  Seconds(2.6);
  EXPECT_TRUE(plug_->IsHoldRunning());
  Seconds(0.4);  // the 3 s hold is over: the flight back
  EXPECT_FALSE(plug_->IsHoldRunning());
  EXPECT_TRUE(Shown(2));
  Seconds(1.2);
  EXPECT_EQ(icon->parent(), buttons_[2]);
  EXPECT_EQ(icon->GetSiblingIndex(), 0);
  EXPECT_EQ(icon->localPosition(), (engine::Vector3{0, 0, 0}));
  EXPECT_FALSE(plug_->GetIsCanClickUnlockFunctionBtn(2));
  EXPECT_FALSE(MaskShown());
}

// A time-limited activity's button takes the plug's place during the hold:
// the HUD hides the plug, and the hold, the flight back and the mask still
// end on time.
TEST_F(UnlockPlugTest, TheHoldEndsOnTimeWhileTheHudHidesThePlug) {
  ASSERT_NO_FATAL_FAILURE(Open(15));
  LevelUp(16);
  Seconds(0.6);
  ASSERT_TRUE(plug_->IsHoldRunning());
  home_->isLimitTimeActiOpen = true;
  home_->SetActiveOrHideUnlockFunction(false);
  ASSERT_FALSE(plug_->gameObject()->activeSelf());
  Seconds(3.0);
  EXPECT_FALSE(plug_->IsHoldRunning());
  EXPECT_TRUE(Shown(2));
  Seconds(1.2);
  engine::SceneObject* icon = buttons_[2]->FindChild("Icon");
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->localPosition(), (engine::Vector3{0, 0, 0}));
  EXPECT_FALSE(plug_->GetIsCanClickUnlockFunctionBtn(2));
  EXPECT_FALSE(MaskShown());
}

TEST_F(UnlockPlugTest, ATapOnTheAnnouncementEndsTheHoldAndTheMaskGoesASecondLater) {
  ASSERT_NO_FATAL_FAILURE(Open(15));
  LevelUp(16);
  Seconds(0.5);
  ASSERT_TRUE(plug_->gameObject()->Find("UnlockFunctionPanel")->activeSelf());
  engine::PointerEventData tap;
  plug_->ClickCloseUnlockFunctionPanel(tap);
  EXPECT_FALSE(plug_->IsHoldRunning());
  EXPECT_TRUE(MaskShown());
  Seconds(1.1);
  EXPECT_FALSE(MaskShown());
}

TEST_F(UnlockPlugTest, AJumpOverTwoRowsFliesOnlyTheAnnouncedOne) {
  ASSERT_NO_FATAL_FAILURE(Open(15));
  LevelUp(18);
  Seconds(0.5);
  EXPECT_TRUE(plug_->GetIsCanClickUnlockFunctionBtn(2));
  EXPECT_FALSE(plug_->GetIsCanClickUnlockFunctionBtn(3));
  Seconds(5);
  EXPECT_TRUE(Shown(2));
  EXPECT_FALSE(Shown(3));  // until the next start check
  EXPECT_EQ(plug_->RecordNextType(), 4);
}

TEST_F(UnlockPlugTest, TheLastRowFliesNothingHidesTheMaskAndThePlug) {
  ASSERT_NO_FATAL_FAILURE(Open(39));
  ExpectError("功能解锁 UPT_None 类型映射按钮未找到！");
  home_->gameObject()->Find(kMask)->SetActive(true);
  LevelUp(40);
  Seconds(0.5);
  EXPECT_TRUE(plug_->IsAllUnlock());
  EXPECT_FALSE(MaskShown());
  EXPECT_FALSE(plug_->gameObject()->activeSelf());
  EXPECT_FALSE(plug_->GetIsCanClickUnlockFunctionBtn(20));
  plug_->SetUnlockFunctionActive(true);
  EXPECT_TRUE(plug_->gameObject()->activeSelf());  // at exactly the last level
  LevelUp(41);
  plug_->SetUnlockFunctionActive(true);
  EXPECT_FALSE(plug_->gameObject()->activeSelf());
}

TEST_F(UnlockPlugTest, DuringTheOwnCutsceneTheButtonShowsWithoutFlight) {
  ASSERT_NO_FATAL_FAILURE(Open(15));
  OwnDramas dramas({102});
  DramaManager::PlayMyDrama(102);  // the own cutscene
  ASSERT_TRUE(DramaManager::MyDrama());
  LevelUp(16);
  OwnDramas::EndOwnDrama();
  EXPECT_TRUE(Shown(2));
  EXPECT_FALSE(MaskShown());
  EXPECT_FALSE(plug_->GetIsCanClickUnlockFunctionBtn(2));
}

TEST_F(UnlockPlugTest, OnABossMapTheButtonHidesButTheFeatureStillFlies) {
  ASSERT_NO_FATAL_FAILURE(Open(15, 3));
  EXPECT_FALSE(ToUnlock()->activeSelf());
  LevelUp(16, 3);
  EXPECT_FALSE(ToUnlock()->activeSelf());
  Seconds(0.5);
  EXPECT_TRUE(plug_->GetIsCanClickUnlockFunctionBtn(2));
}

}  // namespace
}  // namespace hudbtest
