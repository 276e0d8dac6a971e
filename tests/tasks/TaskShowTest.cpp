// The second task window layout finds its controls with their first
// visibility, and the talk reward cell shows its item or keeps the
// template's look.

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneObjectTemplate.h"
#include "engine/assets/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "net/NetDataControllerManager.h"
#include "protocol/common/NDCAccount.h"
#include "protocol/task/NDCTask.h"
#include "tables/ItemTables.h"
#include "tasks/TaskWindowsFixture.h"
#include "ui/windows/WindowInfo.h"

namespace {

using taskwindows::TaskWindowsTest;
using Btn = WinTaskShow::Btn_type;

TEST_F(TaskWindowsTest, TheTaskShowLayoutKeepsItsOpeningButtonsAndFindsItsControlsHiddenAsTheyStart) {
  auto* plain = dynamic_cast<WinTaskShow*>(Open("TaskShow", "WinTaskShow"));
  ASSERT_NE(plain, nullptr);
  // COUNT stands for "no button" here: a layout opened without a parameter has both slots at it.
  EXPECT_EQ(plain->curr_BtnType_one, Btn::COUNT);
  EXPECT_EQ(plain->curr_BtnType_two, Btn::COUNT);
  EXPECT_FALSE(plain->Initialize);
  plain->Close();
  // The next Open() looks the window up by type name, so the closed one has to be off the list
  // first.
  ASSERT_TRUE(Pump([] { return Listed("WinTaskShow") == nullptr; }));

  // The buttons travel as a vector of std::any, the first going to curr_BtnType_one and the second
  // to curr_BtnType_two.
  auto* show = dynamic_cast<WinTaskShow*>(
      Open("TaskShow", "WinTaskShow", std::any(std::vector<std::any>{Btn::RunningBtn, Btn::goldRefBtn})));
  ASSERT_NE(show, nullptr);
  EXPECT_EQ(show->curr_BtnType_one, Btn::RunningBtn);
  EXPECT_EQ(show->curr_BtnType_two, Btn::goldRefBtn);
  ASSERT_TRUE(show->dailyBtn && show->showTip && show->alradyMax);
  EXPECT_FALSE(show->dailyBtn->activeSelf());
  EXPECT_FALSE(show->showTip->activeSelf());
  EXPECT_FALSE(show->alradyMax->activeSelf());
  ASSERT_TRUE(show->RefreshTran);
  EXPECT_TRUE(show->RefreshTran->activeSelf());
  for (const auto& hall : show->halls) {
    ASSERT_TRUE(hall.club && hall.club_finish_image && hall.displayToggle && hall.club_slider && hall.club_Text);
    EXPECT_FALSE(hall.club_finish_image->activeSelf());
  }
  // The button list: two page buttons, the clubs of halls 2, 3, 6, 5, 7, 4,
  // 8 and 1, then the six ring buttons.
  std::vector<std::string> names;
  // A control that was not found keeps its place in the list as "<missing>", so the comparison
  // shows which position failed. The order matters as much as the names.
  for (const auto& button : show->btnsBtnArray) names.push_back(button ? button->name() : "<missing>");
  EXPECT_EQ(names, (std::vector<std::string>{"dorwBtn", "upBtn", "gaddon_club", "lostrel_club", "ulvane_club",
                                             "ombrel_club", "welbury_club", "merrith_club", "yarrin_club",
                                             "tessmar_club", "joinBtn", "fullStarBtn", "goldRefBtn", "DiamondsBtn",
                                             "CompleteBtn", "TrackBtn"}));
  ASSERT_TRUE(show->rewardBox_clone);
  EXPECT_NE(show->rewardBox_clone->GetComponent<RunRewardBoxGrid>(), nullptr);
  show->Close();
  ASSERT_TRUE(Pump([] { return Listed("WinTaskShow") == nullptr; }));

  // A parameter that is not a button array opens the layout all the same,
  // with the type sent logged and both buttons unset.
  ExpectError("OnInit takes std::vector<std::any> but was sent int");
  // The error has to be announced before this call, since the layout logs it while opening.
  auto* odd = dynamic_cast<WinTaskShow*>(Open("TaskShow", "WinTaskShow", std::any(int32_t{3})));
  ASSERT_NE(odd, nullptr);
  EXPECT_EQ(odd->curr_BtnType_one, Btn::COUNT);
  EXPECT_EQ(odd->curr_BtnType_two, Btn::COUNT);
}

TEST_F(TaskWindowsTest, TheTaskShowLayoutStandsOnTheTaskAndAccountControllersLists) {
  NDCTask* task = NDCTask::Instance();
  auto* account = NetDataControllerManager::Singleton().GetModel<NDCAccount>();
  ASSERT_TRUE(task && account);
  const std::vector<std::string_view> taskViews{NDCTask::kRecTaskTaskStateChanged.name,
                                                NDCTask::kRecTaskRefreshRingStar.name,
                                                NDCTask::kRecTaskFastCompleteRingTask.name};
  std::vector<size_t> before;
  // The controllers are shared and may already hold other views, so only the difference counts.
  // Exactly one more per notice also rules out a double registration.
  for (std::string_view view : taskViews) before.push_back(task->viewCount(view));
  const size_t medalBefore = account->viewCount(NDCAccount::kOnUserMedalChanged_Notify);
  ASSERT_NE(Open("TaskShow", "WinTaskShow"), nullptr);
  for (size_t i = 0; i < taskViews.size(); ++i) EXPECT_EQ(task->viewCount(taskViews[i]), before[i] + 1) << taskViews[i];
  EXPECT_EQ(account->viewCount(NDCAccount::kOnUserMedalChanged_Notify), medalBefore + 1);
  // Its notices reach the layout, which has no receiver of their names.
  AllowError("RecTaskRefreshRingStar has no receiver! (TaskShow)");
  AllowError("OnUserMedalChanged_Notify has no receiver! (TaskShow)");
  // Raises the notice on the controller itself, without a server message. The layout must survive
  // a name it cannot receive, which the check of the window list confirms.
  task->_UpdateView_(NDCTask::kRecTaskRefreshRingStar.name);
  account->_UpdateView_(NDCAccount::kOnUserMedalChanged_Notify.name);
  EXPECT_NE(Listed("WinTaskShow"), nullptr);
}

TEST_F(TaskWindowsTest, TheTalkRewardCellShowsItsQualityAndCountOrKeepsTheTemplateLook) {
  auto row = Config::PropData::GetItem(7001);
  // A row already in the table is used as it is, which is why the quality below is compared with
  // the row's own value and not with 4.
  if (!row) {
    auto made = std::make_shared<Config::PropData>();
    made->prop_id = 7001;
    made->prop_icon = "7001";
    made->prop_quality = 4;
    Config::PropData::PropConfigDic.Set(7001, made);
    row = made;
  }
  // This window only serves as a parent in the scene for the cells.
  MainWin* host = Open("TaskRunBtns", "TaskRunBtns");
  ASSERT_NE(host, nullptr);
  auto cell = [&](std::vector<int32_t> prop) {
    auto asset = BundleLoader::GetBundle("task_ui")->LoadAsset<engine::SceneObjectTemplate>("TalkRewardItem");
    engine::SceneObject* made = engine::Instantiate(*asset, host->gameObject());
    auto* grid = made->AddComponent<TalkRewardItemGrid>();
    // Set before any frame runs, so that the cell's first drawing already finds its item.
    grid->game_prop_id = std::move(prop);
    StepFor(0.2);
    return grid;
  };
  TalkRewardItemGrid* empty = cell({});
  EXPECT_TRUE(empty->gameObject()->Find("1")->activeSelf()) << "the template's look";
  // The second number is the item id and the third the count, so the cell is expected to read
  // "12".
  TalkRewardItemGrid* full = cell({1, 7001, 12});
  // The children named "1" to "7" are one look per quality and only the item's own may be active;
  // quality 4 leaves just "4" on.
  for (int q = 1; q <= 7; ++q) EXPECT_EQ(full->gameObject()->Find(std::to_string(q))->activeSelf(), q == row->prop_quality) << q;
  EXPECT_EQ(full->num->text(), "12");
  ASSERT_NE(full->item->sprite(), nullptr) << "the item's icon";
  // Drawn again for an item whose icon is missing: the old picture goes.
  auto missing = std::make_shared<Config::PropData>();
  missing->prop_id = 7002;
  missing->prop_icon = "no_such_icon";
  missing->prop_quality = 1;
  Config::PropData::PropConfigDic.Set(7002, missing);
  ExpectError("创建图片模板出错,prop_icon不存在Name:no_such_icon");
  full->game_prop_id = {1, 7002, 3};
  // Changing the id does not redraw the cell by itself, so the drawing is started by hand, after
  // the expected error was announced.
  full->showInit();
  StepFor(0.2);
  EXPECT_EQ(full->item->sprite(), nullptr);
  Config::PropData::PropConfigDic.Remove(7002);
  // Not drawn again: the tap reads the id at the moment of the click. The window then gets the
  // item id alone, without the leading 1 and the count of 12.
  full->game_prop_id = {1, 7001, 12};
  ASSERT_TRUE(Tap(full->gameObject()));
  ASSERT_TRUE(Pump([] { return Listed("WinGetWay") != nullptr; }));
  auto param = Listed("WinGetWay")->Param();
  // The pointer form gives null for a wrong type where the value form below would throw, so a
  // mismatch ends as a plain test failure.
  ASSERT_NE(std::any_cast<std::vector<int32_t>>(&param), nullptr);
  EXPECT_EQ(std::any_cast<std::vector<int32_t>>(param), std::vector<int32_t>{7001});
}

}  // namespace
