// The task cells the second task window layout carries, on copies of its
// templates: the state marks of each cell over the task states, the
// description formatting, the branch cell's first reward and tracking, and
// the daily cell's rewards and hand-in.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "items/RewardCells.h"
#include "model/Task.h"
#include "protocol/ids/TaskIds.h"
#include "protocol/task/task.pb.h"
#include "protocol/task/task_records.pb.h"
#include "tables/ItemTables.h"
#include "tables/RewardTables.h"
#include "tasks/TaskItemCells.h"
#include "tasks/TaskWindowsFixture.h"

namespace {

constexpr int32_t kCellTask = 7901;
constexpr int32_t kCellReward = 9501;

// Opens the task window once per test and works on copies of its cell templates. Held makes the
// task, Copy puts it into a shown cell, and ShownMarks and Label read back what the cell displays.
class TaskItemCellsTest : public taskwindows::TaskWindowsTest {
 protected:
  void SetUp() override {
    TaskWindowsTest::SetUp();
    // A failed ASSERT in the base SetUp only leaves that function, so without this check the setup
    // would go on with a broken fixture.
    if (HasFatalFailure()) return;
    AllowError("没有找到Bundle");
    AllowError("不存在");
    for (int32_t id : {101, 102}) {
      // Rows already in the table are kept. The names made up here matter later: the daily cell's
      // "Item 102*5" is built from one of them.
      if (Config::PropData::GetItem(id)) continue;
      auto item = std::make_shared<Config::PropData>();
      item->prop_id = id;
      item->name = "Item " + std::to_string(id);
      item->prop_quality = 2;
      item->prop_icon = "ball_common";
      Config::PropData::PropConfigDic.Set(id, item);
    }
    auto reward = std::make_shared<Config::Game_Reward>();
    reward->reward_id = kCellReward;
    // In each entry the second number is the item and the third its count: two of 101 and five of
    // 102.
    reward->props_id = Config::Array<Config::Array<int32_t>>{Config::Array<int32_t>{1, 101, 2},
                                                            Config::Array<int32_t>{1, 102, 5}};
    Config::Game_Reward::GameRewardConfigDic.Set(kCellReward, reward);
    show_ = dynamic_cast<WinTaskShow*>(Open("TaskShow", "WinTaskShow"));
    ASSERT_NE(show_, nullptr);
    StepFor(1.1);  // the window's opening
  }
  // Every call uses the same task id, and the reward is set on both the task and its table row.
  // MakeTask has to have left a row for that id, since the row is used without a null check.
  std::shared_ptr<Model::Task> Held(Model::Task::TaskStateType state) {
    auto task = MakeTask(kCellTask, state);
    task->TaskName = "Lost crate";
    task->TaskDesc = "Bring [0] crates/3";
    task->TaskDifficulty = "Easy";
    task->Reward = kCellReward;
    Config::Task::GetTask(kCellTask)->task_reward = kCellReward;
    return task;
  }
  // A shown copy of a cell template with its task, once it started.
  template <class Cell>
  Cell* Copy(engine::SceneObject* tpl, std::shared_ptr<Model::Task> task) {
    engine::SceneObject* copy = engine::Instantiate(tpl, tpl->parent());
    Cell* cell = copy->GetComponent<Cell>();
    if (!cell) cell = copy->AddComponent<Cell>();
    // The task has to be in place before the frames below run, because the cell fills itself from
    // it when it starts.
    cell->taskData = std::move(task);
    // The cell's list page shows, as when the player chose it.
    for (engine::SceneObject* up = copy; up; up = up->parent()) up->SetActive(true);
    StepFor(0.1);
    return cell;
  }
  // Gives the names in the order of btnsArray and skips empty slots. Only the mark's own active
  // flag counts, so a mark under a hidden parent would still be listed.
  static std::vector<std::string> ShownMarks(const TaskItemCell& cell) {
    std::vector<std::string> names;
    for (const auto& mark : cell.btnsArray)
      if (mark && mark->activeSelf()) names.push_back(mark->name());
    return names;
  }
  static std::string Label(const engine::Ref<engine::SceneObject>& node) {
    auto* text = node ? node->GetComponent<engine::Text>() : nullptr;
    return text ? text->text() : "<none>";
  }
  WinTaskShow* show_ = nullptr;
};

// The part after the slash fills [0], and another bracketed span loses its brackets or, with link
// set, becomes an anchor. So "Find [0] in [the mill]/2" reads "Find 2 in the mill" without a link.
// Curly braces are left alone.
TEST(TaskItemCellText, TheDescriptionFillsItsCountAndShowsItsBracketedSpan) {
  struct Case {
    const char* desc;
    bool link;
    const char* shown;
  } cases[] = {
      {"Bring [0] crates/3", false, "Bring 3 crates"},
      {"Talk to [Mira]", false, "Talk to Mira"},
      {"Find [0] in [the mill]/2", true, "Find 2 in <a href=the mill>the mill</a>"},
      {"Find [0] in [the mill]/2", false, "Find 2 in the mill"},
      {"Talk to [Mira", false, "Talk to [Mira"},  // an unbalanced pair stays as written
      {"{0} plain", true, "{0} plain"},
  };
  for (const Case& c : cases) EXPECT_EQ(TaskItemCell::SplitText(c.desc, c.link), c.shown) << c.desc;
}

// The same state can look different in each cell: a running task shows no mark in the main cell,
// "fangqi" in the branch cell and "qianwng" in the daily one.
TEST_F(TaskItemCellsTest, EachCellShowsItsMarkForEveryState) {
  using S = Model::Task::TaskStateType;
  struct Case {
    S state;
    std::vector<std::string> main, branch, daily;
    bool tracked;
  } cases[] = {
      {Model::Task::任务激活, {}, {"weilingqu"}, {"qianwng"}, false},
      {Model::Task::任务可接受, {"kelingqu"}, {"kelingqu"}, {"qianwng"}, false},
      {Model::Task::任务进行中, {}, {"fangqi"}, {"qianwng"}, true},
      {Model::Task::任务可提交, {"kewancheng"}, {"kewancheng"}, {"ketijiao"}, true},
      {Model::Task::任务已完成, {"yiwancheng"}, {"yiwancheng"}, {"yiwancheng"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.state));
    auto* main = Copy<MainTaskItem>(show_->main_clone.get(), Held(c.state));
    auto* branch = Copy<BranchTaskItem>(show_->branch_clone.get(), Held(c.state));
    auto* daily = Copy<DailyTaskItem>(show_->daily_clone.get(), Held(c.state));
    EXPECT_EQ(ShownMarks(*main), c.main);
    EXPECT_EQ(ShownMarks(*branch), c.branch);
    EXPECT_EQ(ShownMarks(*daily), c.daily);
    EXPECT_EQ(branch->zhuizong->activeSelf(), c.tracked) << "the track mark only for running and hand-in tasks";
    EXPECT_EQ(Label(main->taskDis), "Bring 3 crates");
    EXPECT_EQ(Label(branch->taskDis), "Bring [0] crates/3") << "the branch cell shows its description as it is";
    // The copies sit beside their templates in the window, so they are removed before the next
    // state makes its own.
    for (auto* cell : std::vector<TaskItemCell*>{main, branch, daily}) engine::DestroyImmediate(cell->gameObject());
  }
}

TEST_F(TaskItemCellsTest, AMainCellWithOnlyATableRowShowsItAsDoneAndWithNothingHidesItself) {
  // Called only for the table row it leaves behind; the running task it returns is dropped and
  // never reaches the cell.
  Held(Model::Task::任务进行中);
  auto row = Config::Task::GetTask(kCellTask);
  row->task_name = "Table name";
  // Copied by hand because Copy sets taskData, while this cell must start with configTaskData
  // alone.
  engine::SceneObject* copy = engine::Instantiate(show_->main_clone.get(), show_->main_clone->parent());
  auto* cell = copy->GetComponent<MainTaskItem>();
  ASSERT_NE(cell, nullptr) << "the template carries the cell";
  cell->configTaskData = row;
  for (engine::SceneObject* up = copy; up; up = up->parent()) up->SetActive(true);
  StepFor(0.1);
  EXPECT_EQ(ShownMarks(*cell), std::vector<std::string>{"yiwancheng"});
  EXPECT_EQ(Label(cell->Superpowers), "");
  cell->configTaskData = nullptr;
  // The cell has already started, so Init is called directly to make it look at its data again,
  // now with neither a task nor a row.
  cell->Init();
  EXPECT_FALSE(copy->activeSelf());
}

TEST_F(TaskItemCellsTest, TheBranchCellShowsTheFirstRewardAndTracksTheTaskOnTap) {
  auto* branch = Copy<BranchTaskItem>(show_->branch_clone.get(), Held(Model::Task::任务进行中));
  // Active children are named by their item id. The reward holds 101 and 102, but this cell shows
  // just the first.
  std::vector<std::string> cells;
  for (size_t i = 0; i < static_cast<size_t>(branch->reward->childCount()); ++i)
    if (branch->reward->GetChild(i)->activeSelf()) cells.push_back(branch->reward->GetChild(i)->name());
  EXPECT_EQ(cells, std::vector<std::string>{"101"});
  EXPECT_EQ(branch->reward->Find("101")->GetComponent<ShowRewardGridData>()->ActualNum, 2);
  const int64_t me = Model::User::Me->ID;
  // Tracking is stored per player and task, and a value above 0 means tracked. Checking it before
  // the tap shows that the tap is what turns it on; the second tap turns it off again.
  EXPECT_FALSE(Model::Task::GetTaskTrack(me, kCellTask) > 0);
  ASSERT_TRUE(Tap(branch->zhuizong.get()));
  EXPECT_TRUE(Model::Task::GetTaskTrack(me, kCellTask) > 0);
  EXPECT_TRUE(branch->zhuizong->Find("yes")->activeSelf());
  EXPECT_FALSE(branch->zhuizong->Find("no")->activeSelf());
  ASSERT_TRUE(Tap(branch->zhuizong.get()));
  EXPECT_FALSE(Model::Task::GetTaskTrack(me, kCellTask) > 0);
}

// The cells' marks take no click kind of their own, so a tap on them makes
// no click sound.
TEST_F(TaskItemCellsTest, TheCellsMarksTakeNoClickKind) {
  using K = UIPointerEventTrigger::UIType;
  auto* main = Copy<MainTaskItem>(show_->main_clone.get(), Held(Model::Task::任务进行中));
  auto* branch = Copy<BranchTaskItem>(show_->branch_clone.get(), Held(Model::Task::任务进行中));
  auto* daily = Copy<DailyTaskItem>(show_->daily_clone.get(), Held(Model::Task::任务可提交));
  std::vector<engine::SceneObject*> marks{branch->zhuizong.get()};
  // The casts give the three cell types one common pointer type, which the braced list needs.
  // Hidden marks are collected too, not just those shown for the state.
  for (const TaskItemCell* cell : {static_cast<const TaskItemCell*>(main), static_cast<const TaskItemCell*>(branch),
                                   static_cast<const TaskItemCell*>(daily)})
    for (const auto& mark : cell->btnsArray)
      if (mark) marks.push_back(mark.get());
  // Guards against empty mark arrays, with which the loop below would check little more than the
  // track mark.
  ASSERT_GT(marks.size(), 3u);
  for (engine::SceneObject* mark : marks) {
    SCOPED_TRACE(mark->name());
    EXPECT_EQ(engine::testing::ClickKinds(mark), std::vector<K>{K::Other});
  }
}

TEST_F(TaskItemCellsTest, TheDailyCellListsEveryRewardHandsInAndTurnsDoneOnTheNotice) {
  auto task = Held(Model::Task::任务可提交);
  auto* daily = Copy<DailyTaskItem>(show_->daily_clone.get(), task);
  // The label joins the item's name and its count, here five of item 102. Unlike the branch cell,
  // this one lists the second reward too.
  EXPECT_EQ(Label(engine::Ref<engine::SceneObject>(daily->reward_content->Find("102/Text"))), "Item 102*5");
  EXPECT_NE(daily->reward_content->Find("101"), nullptr);
  ASSERT_TRUE(Tap(daily->btnsArray[2].get()));  // "ketijiao"
  ASSERT_TRUE(WaitRequests<Pb::Task_Submit>(PbID::Message::TaskSubmit, 1));
  EXPECT_EQ(Requests<Pb::Task_Submit>(PbID::Message::TaskSubmit)[0].taskid(), kCellTask);
  // The server's notice of the hand-in (the task layout, on the notice's
  // list without a receiver of it, reports that).
  AllowError("RecTaskTaskStateChanged has no receiver! (TaskShow)");
  Pb::Task_TaskStateChanged_Notify notice;
  auto* entry = notice.add_tasksstate();
  // The task id goes in twice, as the entry's key and inside its value.
  entry->set_key(kCellTask);
  entry->mutable_value()->set_taskid(kCellTask);
  entry->mutable_value()->set_state(Model::Task::任务已完成);
  server_->SendMessage(ClientType::Game, PbID::Message::TaskTaskStateChanged, notice);
  // The test does not touch the cell after sending, so the change of its mark has to come from the
  // notice travelling through the game connection.
  EXPECT_TRUE(Pump([&] { return ShownMarks(*daily) == std::vector<std::string>{"yiwancheng"}; }));
}

}  // namespace
