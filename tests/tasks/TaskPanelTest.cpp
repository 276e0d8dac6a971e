// The task window on the sample package's "TaskPanel": the main tab with the
// road halls (open, finished, locked), expanding a hall in its order, the
// tracked hall's preferences, the rows' marks and target texts by state, go
// on a row, and the branch sub-lists.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/assets/Texture2D.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/RectTransform.h"
#include "model/TaskStates.h"
#include "protocol/task/task_records.pb.h"
#include "tables/ItemTables.h"
#include "tables/RewardTables.h"
#include "tables/TaskTables.h"
#include "tasks/WinMainTaskClone.h"
#include "tasks/WinTaskPanel.h"
#include "tasks/TaskWindowsFixture.h"

namespace {

class TaskPanelTest : public taskwindows::TaskWindowsTest {
 protected:
  void SetUp() override {
    TaskWindowsTest::SetUp();
    if (HasFatalFailure()) return;
    AllowError("没有找到Bundle");   // the halls' badge and tab sprites are art the sample lacks
    AllowError("不存在");
    // Hall 1 under way (7102 held), hall 2 finished, hall 3 locked.
    Hall(1, 201, {7101, 7102, 7103});
    Hall(2, 301, {7201, 7202});
    Hall(3, 401, {7301, 7302});
    auto held = MakeTask(7102, Model::Task::任务进行中);
    held->TaskClass = 1;
    Pb::TaskPlotState done;
    done.set_plotid(301);
    Model::User::Me->m_TaskManager->AddComplatedTaskPlot(done);
    Config::Task::SetTaskClassTrack(Model::User::Me->ID, 201, 1);
  }
  void TearDown() override {
    Config::Task::ConfigClubAllTasksConfigDic.Clear();
    Config::Task::plotTasks.Clear();
    TaskWindowsTest::TearDown();
  }
  static void Hall(int32_t hall, int32_t plot, const std::vector<int32_t>& ids) {
    Config::Rows<Config::Task> rows;
    for (int32_t id : ids) {
      auto row = std::make_shared<Config::Task>();
      row->id = id;
      row->type = Config::Task::主线;
      row->taskClass = hall;
      row->plot = plot;
      row->task_name = "task " + std::to_string(id);
      Config::Task::TaskConfigs.Set(id, row);
      rows.push_back(row);
    }
    Config::Task::ConfigClubAllTasksConfigDic.Set(hall, rows);
    Config::Task::plotTasks.Set(plot, rows);
  }
  // A branch task's row, held by the player in `state`.
  static void BranchTask(int32_t id, Model::Task::TaskStateType state) {
    auto row = std::make_shared<Config::Task>();
    row->id = id;
    row->type = Config::Task::支线;
    Config::Task::TaskConfigs.Set(id, row);
    MakeTask(id, state, Config::Task::支线);
  }
  WinTaskPanel* OpenPanel(std::any param = {}) {
    auto* panel = dynamic_cast<WinTaskPanel*>(Open("TaskPanel", "WinTaskPanel", std::move(param)));
    StepFor(1.1);  // the slide in
    return panel;
  }
  static engine::SceneObject* Content(WinTaskPanel& panel) { return panel.right_main_Content.get(); }
  static std::vector<std::string> ShownRows(WinTaskPanel& panel) {
    std::vector<std::string> names;
    engine::SceneObject* content = Content(panel);
    for (size_t i = 2; i < static_cast<size_t>(content->childCount()); ++i)
      if (content->GetChild(i)->activeSelf()) names.push_back(content->GetChild(i)->name());
    return names;
  }
  static bool Shown(engine::SceneObject* node) { return node && node->activeSelf(); }
};

TEST_F(TaskPanelTest, TheMainTabOpensWithTheHallsOpenFinishedOrLocked) {
  for (std::any param : {std::any{}, std::any(std::vector<std::any>{int32_t{1}, int32_t{5}})}) {
    WinTaskPanel* panel = OpenPanel(param);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(Shown(panel->right_main.get()));
    EXPECT_FALSE(Shown(panel->right_branch.get()));
    ASSERT_EQ(panel->Main_left_Class_list.size(), 8u);
    auto node = [&](int hall, const char* path) { return panel->Main_left_Class_list[hall - 1]->Find(std::string("node/") + path); };
    EXPECT_FALSE(Shown(node(1, "mask")));
    EXPECT_TRUE(Shown(node(1, "Toggle")));
    EXPECT_FALSE(Shown(node(2, "Toggle"))) << "a finished hall tracks nothing";
    EXPECT_TRUE(Shown(node(3, "mask"))) << "a locked hall";
    EXPECT_TRUE(Shown(node(1, "Toggle/on"))) << "the tracked hall";
    // The left column lists the tracked hall's task under the main tab.
    ASSERT_EQ(panel->Main_left_child_list.size(), 1u);
    EXPECT_EQ(panel->Main_left_child_list[0]->name(), "7102");
    panel->Close();
    ASSERT_TRUE(Pump([] { return Listed("WinTaskPanel") == nullptr; }));
  }
}

TEST_F(TaskPanelTest, HallsExpandInTheirOrderATapDuringTheLoadIsIgnoredAndASecondTapCollapses) {
  WinTaskPanel* panel = OpenPanel();
  ASSERT_NE(panel, nullptr);
  auto tab = [&](int hall) { return panel->Main_left_Class_list[hall - 1].get(); };
  panel->OnClickCalssTask(tab(1));
  panel->OnClickCalssTask(tab(2));  // during the load: ignored
  StepFor(0.3);
  // The current task, the next one, then the earlier ones; right after the tab.
  EXPECT_EQ(ShownRows(*panel), (std::vector<std::string>{"1", "7102", "7103", "7101", "2", "3", "4", "5", "6", "7", "8"}));
  panel->OnClickCalssTask(tab(1));
  StepFor(0.3);
  EXPECT_EQ(panel->Main_Select_class, 0) << "collapsed";
  panel->OnClickCalssTask(tab(2));
  StepFor(0.3);
  EXPECT_EQ(ShownRows(*panel), (std::vector<std::string>{"1", "2", "7201", "7202", "3", "4", "5", "6", "7", "8"}));
  panel->OnClickCalssTask(tab(3));
  StepFor(0.3);
  EXPECT_EQ(ShownRows(*panel), (std::vector<std::string>{"1", "2", "3", "7301", "4", "5", "6", "7", "8"}))
      << "a locked hall shows its first task";
  // Away to the branch tab and back: the page is built anew but still
  // names hall 3, so the first tap on it only clears that, the second
  // expands it.
  engine::SceneObject* tabs = panel->left_tip_item.get();
  ASSERT_NE(tabs, nullptr);
  panel->OnClickLeftTip(tabs->FindChild("2"));
  panel->OnClickLeftTip(tabs->FindChild("1"));
  EXPECT_EQ(panel->Main_Select_class, 3);
  panel->OnClickCalssTask(tab(3));
  StepFor(0.3);
  EXPECT_EQ(ShownRows(*panel), (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8"}));
  panel->OnClickCalssTask(tab(3));
  StepFor(0.3);
  EXPECT_EQ(ShownRows(*panel), (std::vector<std::string>{"1", "2", "3", "7301", "4", "5", "6", "7", "8"}));
  // Tracking another hall leaves exactly that one tracked; only the tapped
  // toggle is turned on, the one shown before is left as it stands.
  ASSERT_TRUE(Shown(tab(1)->Find("node/Toggle/on")));
  panel->OnClickTrackMain(tab(3)->Find("node/Toggle"));
  for (int hall = 1; hall <= 8; ++hall)
    EXPECT_EQ(Config::Task::GetTaskClassTrack(Model::User::Me->ID, hall * 100 + 101), hall == 3 ? 1.0f : 0.0f) << hall;
  EXPECT_TRUE(Shown(tab(3)->Find("node/Toggle/on")));
  EXPECT_TRUE(Shown(tab(1)->Find("node/Toggle/on")));
}

TEST_F(TaskPanelTest, TheHallTabsCarryTheirPictureAsTheyAreBuilt) {
  auto* panel = dynamic_cast<WinTaskPanel*>(Open("TaskPanel", "WinTaskPanel"));
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->Main_left_Class_list.size(), 8u);
  // No frame has passed since the page was built: each tab's picture is
  // loaded as the tab is cloned, not on a later frame.
  const std::pair<int, const char*> kHalls[] = {{1, "Tessmar"}, {2, "Gaddon"}, {8, "Yarrin"}};
  for (const auto& [hall, name] : kHalls) {
    engine::SceneObject* node = panel->Main_left_Class_list[static_cast<size_t>(hall - 1)]->Find("node");
    auto* picture = node ? node->GetComponent<engine::Image>() : nullptr;
    ASSERT_NE(picture, nullptr) << name;
    ASSERT_TRUE(picture->sprite()) << name;
    EXPECT_EQ(picture->sprite()->name(), name);
  }
}

TEST_F(TaskPanelTest, RowsShowTheirMarksBarAndMaskByStateAndGoClosesTheWindow) {
  WinTaskPanel* panel = OpenPanel();
  ASSERT_NE(panel, nullptr);
  auto limit = std::make_shared<Config::TaskLimit>();
  limit->limit_id = 7900;
  limit->limit_tips = Config::Array<Config::Text>{"a", "b", "c"};
  Config::TaskLimit::TaskLimikConfigDic.Set(7900, limit);
  auto row = Config::Task::GetTask(7103);
  row->completeValue = Config::Array<int32_t>{7900};
  struct Case {
    int state;
    bool ongoing, init, finish, bar, mask;
  };
  const Case cases[] = {{0, false, true, false, false, true},  {1, false, true, false, false, false},
                        {2, false, true, false, true, false},  {3, true, false, false, true, false},
                        {4, true, false, false, true, false},  {5, false, false, true, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    engine::SceneObject* copy = engine::Instantiate(panel->right_main_Content_child.get(), Content(*panel));
    copy->SetActive(true);
    auto* clone = copy->AddComponent<WinMainTaskClone>();
    if (c.state > 0) MakeTask(7103, static_cast<Model::Task::TaskStateType>(c.state))->TaskClass = 1;
    else Model::User::Me->m_TaskManager->CommonTasksDataDic.Remove(7103);
    clone->SetTaskID(7103);
    clone->InitShow();
    Step();
    EXPECT_EQ(Shown(clone->_state->Find("Ongoing")), c.ongoing);
    EXPECT_EQ(Shown(clone->_state->Find("Init")), c.init);
    EXPECT_EQ(Shown(clone->_state->Find("finish")), c.finish);
    EXPECT_EQ(Shown(clone->_btns.get()), c.bar);
    EXPECT_EQ(Shown(clone->_mask.get()), c.mask);
    EXPECT_FALSE(Shown(clone->_fangqiBtn.get())) << "the abandon button stays hidden once started";
    if (c.state != 1) { EXPECT_EQ(clone->_mid->Find("desc")->GetComponent<engine::Text>()->text(), "a;bc;"); }
  }
  EXPECT_EQ(WinMainTaskClone::TargetText(nullptr), "");
  // Go on the held task pursues it and closes the window.
  auto* held = Content(*panel)->Find("7102");
  panel->OnClickCalssTask(panel->Main_left_Class_list[0].get());
  StepFor(0.3);
  held = Content(*panel)->Find("7102");
  ASSERT_NE(held, nullptr);
  held->GetComponent<WinMainTaskClone>()->OnClickGoto();
  StepFor(0.7);
  EXPECT_EQ(Listed("WinTaskPanel"), nullptr);
}

// A row's reward cells take the whole reward entry: a pet keeps its grade
// label and its other-colour mark, and a nested reward shows its first entry.
TEST_F(TaskPanelTest, RewardCellsShowTheWholeEntryOfTheRowsReward) {
  WinTaskPanel* panel = OpenPanel();
  ASSERT_NE(panel, nullptr);
  constexpr int32_t kPet = 7990001, kItem = 7990002;
  for (auto [id, type] : {std::pair{kPet, 5}, std::pair{kItem, 2}}) {
    auto item = std::make_shared<Config::PropData>();
    item->prop_id = id;
    item->prop_type = type;
    item->prop_icon = "pet_13080001";
    item->prop_quality = 3;
    Config::PropData::PropConfigDic.Set(id, item);
  }
  const auto reward = [](int32_t id, std::vector<Config::Array<int32_t>> entries) {
    auto row = std::make_shared<Config::Game_Reward>();
    row->reward_id = id;
    row->props_id = Config::Array<Config::Array<int32_t>>(std::move(entries));
    Config::Game_Reward::GameRewardConfigDic.Set(id, row);
  };
  using Entry = Config::Array<int32_t>;
  reward(7992, {Entry{2, kItem, 5}});
  reward(7991, {Entry{4, kPet, 1, 0, 99, 0, 10000}, Entry{3, 7992, 1}});
  Config::Task::GetTask(7103)->task_reward = 7991;
  engine::SceneObject* copy = engine::Instantiate(panel->right_main_Content_child.get(), Content(*panel));
  copy->SetActive(true);
  auto* clone = copy->AddComponent<WinMainTaskClone>();
  clone->SetTaskID(7103);
  clone->InitShow();
  engine::SceneObject* root = clone->_rewardRoot.get();
  ASSERT_NE(root, nullptr);
  engine::SceneObject* pet = root->FindChild(std::to_string(kPet));
  engine::SceneObject* item = root->FindChild(std::to_string(kItem));
  ASSERT_NE(pet, nullptr);
  ASSERT_NE(item, nullptr);
  ASSERT_TRUE(Pump([&] { return Shown(pet->Find("Quality")); })) << "the pet's grade label";
  EXPECT_EQ(pet->Find("Quality")->GetComponent<engine::Text>()->text(), "<color=#FFFFFF>?</color>");
  EXPECT_TRUE(Shown(pet->Find("Yise"))) << "the other-colour mark";
  ASSERT_TRUE(Pump([&] { return item->Find("Num")->GetComponent<engine::Text>()->text() == "5"; }));
  EXPECT_FALSE(Shown(item->Find("Quality")));
  EXPECT_FALSE(Shown(item->Find("Yise")));
  for (int32_t id : {kPet, kItem}) Config::PropData::PropConfigDic.Remove(id);
  for (int32_t id : {7991, 7992}) Config::Game_Reward::GameRewardConfigDic.Remove(id);
}

// The window's close, branch switches and ring join sound as common
// buttons; the tabs, the left rows, the halls and their track toggles take
// no click kind of their own.
TEST_F(TaskPanelTest, TheWindowsTapsTakeTheirClickKinds) {
  using K = UIPointerEventTrigger::UIType;
  BranchTask(7503, Model::Task::任务进行中);
  WinTaskPanel* panel = OpenPanel();
  ASSERT_NE(panel, nullptr);
  ASSERT_FALSE(panel->Main_left_child_list.empty());
  ASSERT_FALSE(panel->Branch_Ongoing_List.empty());
  ASSERT_FALSE(panel->Main_left_Class_list.empty());
  const std::pair<engine::SceneObject*, K> taps[] = {
      {panel->Btn_close.get(), K::CommonButton},
      {panel->right_branch_tip_left.get(), K::CommonButton},
      {panel->right_branch_tip_right.get(), K::CommonButton},
      {panel->Run_Join_Btn.get(), K::CommonButton},
      {panel->left_tip_item->FindChild("1"), K::Other},
      {panel->left_tip_item->FindChild("2"), K::Other},
      {panel->left_tip_item->FindChild("3"), K::Other},
      {panel->Main_left_child_list[0].get(), K::Other},
      {panel->Branch_Ongoing_List[0].get(), K::Other},
      {panel->Main_left_Class_list[0].get(), K::Other},
      {panel->Main_left_Class_list[0]->Find("node/Toggle"), K::Other},
  };
  for (const auto& [control, kind] : taps) {
    ASSERT_NE(control, nullptr);
    SCOPED_TRACE(control->name());
    EXPECT_EQ(engine::testing::ClickKinds(control), std::vector<K>{kind});
  }
}

// The left column: only the chosen tab's toggle is on; the tracked hall's
// row joins the group of tab "1", the branch rows that of tab "2", and
// choosing a tab turns every row off again.
TEST_F(TaskPanelTest, TheLeftColumnTurnsOnOnlyTheChosenTabAndItsRowsJoinTheirTabsGroup) {
  BranchTask(7503, Model::Task::任务进行中);
  WinTaskPanel* panel = OpenPanel();
  ASSERT_NE(panel, nullptr);
  engine::SceneObject* column = panel->left_tip_item.get();
  ASSERT_NE(column, nullptr);
  auto on = [column] {
    std::vector<std::string> names;
    for (size_t i = 0; i < static_cast<size_t>(column->childCount()); ++i) {
      auto* toggle = column->GetChild(i)->GetComponent<engine::Toggle>();
      if (toggle && toggle->isOn()) names.push_back(column->GetChild(i)->name());
    }
    return names;
  };
  auto groupOf = [column](const char* row) {
    auto* toggle = column->FindChild(row) ? column->FindChild(row)->GetComponent<engine::Toggle>() : nullptr;
    return toggle ? toggle->group() : nullptr;
  };
  auto tabGroup = [column](const char* tab) { return column->FindChild(tab)->GetComponent<engine::ToggleGroup>(); };
  EXPECT_EQ(on(), std::vector<std::string>{"1"});
  ASSERT_NE(tabGroup("1"), nullptr);
  EXPECT_EQ(groupOf("7102"), tabGroup("1"));
  EXPECT_EQ(groupOf("7503"), tabGroup("2"));
  ASSERT_TRUE(Tap(column->FindChild("7102")));
  EXPECT_EQ(on(), (std::vector<std::string>{"1", "7102"}));
  StepFor(0.3);  // the hall's load
  ASSERT_TRUE(Tap(column->FindChild("2")));
  EXPECT_EQ(on(), std::vector<std::string>{"2"});
  EXPECT_TRUE(Shown(column->FindChild("2")->Find("yes")));
  EXPECT_FALSE(Shown(column->FindChild("1")->Find("yes")));
}

TEST_F(TaskPanelTest, TheBranchTabListsRunningAndAcceptableTasksOnly) {
  for (auto [id, state] : {std::pair{7501, 1}, {7502, 2}, {7503, 3}, {7504, 4}, {7505, 5}})
    BranchTask(id, static_cast<Model::Task::TaskStateType>(state));
  WinTaskPanel* panel = OpenPanel(std::any(int32_t{2}));
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(Shown(panel->right_branch.get()));
  auto names = [](const std::vector<engine::Ref<engine::SceneObject>>& rows) {
    std::vector<std::string> out;
    for (const auto& row : rows) out.push_back(row->name());
    return out;
  };
  EXPECT_EQ(names(panel->Branch_Ongoing_Task_List), (std::vector<std::string>{"7503", "7504"}));
  EXPECT_EQ(names(panel->Branch_CanPick_Task_List), (std::vector<std::string>{"7502"}));
  panel->OnClickBranchRightLable();
  EXPECT_TRUE(Shown(panel->Branch_CanPick_Task_List[0].get()));
  EXPECT_FALSE(Shown(panel->Branch_Ongoing_Task_List[0].get()));
  // Either switch leaves the list where the player scrolled it.
  auto* content = panel->right_branch_Content->GetComponent<engine::RectTransform>();
  ASSERT_NE(content, nullptr);
  content->SetAnchoredPosition({content->anchoredPosition().x, 300});
  panel->OnClickBranchLeftLable();
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 300);
  content->SetAnchoredPosition({content->anchoredPosition().x, 120});
  panel->OnClickBranchRightLable();
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 120);
}

TEST_F(TaskPanelTest, AHallsProgressRoundsToTwoPlacesWithTiesToEven) {
  // Hall 4 under way at its second of eight tasks: one of eight is done.
  Hall(4, 501, {7401, 7402, 7403, 7404, 7405, 7406, 7407, 7408});
  MakeTask(7402, Model::Task::任务进行中)->TaskClass = 4;
  WinTaskPanel* panel = OpenPanel();
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->Main_left_Class_list.size(), 8u);
  auto* jindu = panel->Main_left_Class_list[3]->Find("node/jindu");
  ASSERT_NE(jindu, nullptr);
  EXPECT_EQ(jindu->GetComponent<engine::Text>()->text(), "12%");
  auto* slider = panel->Main_left_Class_list[3]->Find("node/Slider")->GetComponent<engine::Slider>();
  ASSERT_NE(slider, nullptr);
  EXPECT_FLOAT_EQ(slider->value(), 0.12f);
}

}  // namespace
