/*
 * Lays out honour levels and tasks and drives the honour window against them. A test calls Lay
 * first and OpenHonor after it: Lay fills the static configuration tables and gives the same task
 * states to the client's task manager and to the scripted server answer, so the window finds one
 * picture whichever it reads. OpenHonor then waits for the window and for its request for the
 * states. The other helpers read the shown rows, tap nodes, count requests and wait for message
 * boxes. TearDown empties the tables because their rows would otherwise reach later tests.
 */
#pragma once
// The honour windows' stack: the mount windows' stack (the client's own
// registrations, the fake game and map servers on loopback, the interface
// camera for taps) with the fake server's task script answering the honour
// requests, and honour levels and tasks the tests lay out.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "MountsFixture.h"
#include "fixtures/gameserver/TaskScript.h"
#include "look/LookParts.h"
#include "look/WinHonor.h"
#include "look/WinHonorRows.h"
#include "look/WinHonorShows.h"
#include "model/TaskManager.h"
#include "protocol/task/task.pb.h"
#include "tables/AppearanceTables.h"
#include "tables/RewardTables.h"
#include "tables/TaskTables.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/tips/MessageBox.h"

namespace looktest {

constexpr uint32_t kHonourStates = 70050, kHonourSubmit = 70005, kPromote = 70501, kWelfare = 70502, kUnlock = 70504;

// One honour task: id, state, condition [kind, p1, p2, need], whether an
// in-progress task has a process target (of the condition's kind), count.
struct HonourTask {
  // The id is also the key of the task's limit and reward rows, so it has to be unique in a list
  // and must not fall on a level's reward id, 8801 for level 1 and so on. State 3 is the one in
  // progress.
  int32_t id, state;
  std::vector<int32_t> condition = {41, 30, 0, 5};
  bool target = true;
  int64_t num = 0;
};

// One level: its tasks, welfare price kind and price, bonus rows.
struct HonourLevel {
  // These ids should also be in the task list given to Lay, which does not check it. An empty name
  // is replaced by one made from the level's number.
  std::vector<int32_t> tasks;
  std::vector<int32_t> cost = {0, 0};
  std::vector<std::vector<int32_t>> bonus = {{0, 1, 10}};
  int32_t stage = 1, position = 1;
  std::string name{};
};

class HonorFixture : public MountsFixture {
 protected:
  void SetUp() override {
    MountsFixture::SetUp();
    if (HasFatalFailure()) return;
    // The script attaches to the fake server, so it can be built only after the base set-up has
    // succeeded.
    tasks_ = std::make_unique<fixtures::TaskScript>(*server_);
    Config::ConfigManager::Load<Config::MessageContent>(false);
    AllowError("没有找到Bundle");
  }
  void TearDown() override {
    // The base is taken down while the script still exists, and the tables are cleared last. All
    // of this also works after a set-up that stopped early, when tasks_ is null.
    MountsFixture::TearDown();
    tasks_.reset();
    Config::TrainerLevel::TrainerLevelConfigDic.Clear();
    Config::Task::TaskConfigs.Clear();
    Config::TaskLimit::TaskLimikConfigDic.Clear();
    Config::Game_Reward::GameRewardConfigDic.Clear();
  }

  // Levels 1..n, the tasks in their states, the player's level.
  void Lay(const std::vector<HonourLevel>& levels, const std::vector<HonourTask>& list, int32_t myLevel) {
    // Only the levels are cleared here. Tasks, limits and rewards are set over by key, so a second
    // Lay in one test keeps earlier tasks that its list does not name.
    Config::TrainerLevel::TrainerLevelConfigDic.Clear();
    for (size_t i = 0; i < levels.size(); ++i) {
      auto row = std::make_shared<Config::TrainerLevel>();
      row->id = static_cast<int32_t>(i) + 1;
      row->full_name = levels[i].name.empty() ? "阶" + std::to_string(row->id) : levels[i].name;
      row->name = "名" + std::to_string(row->id);
      row->type = levels[i].stage;
      row->type2 = levels[i].position;
      row->target = Config::Array<int32_t>(levels[i].tasks);
      std::vector<Config::Array<int32_t>> bonus;
      for (const auto& b : levels[i].bonus) bonus.emplace_back(b);
      row->add_prop = Config::Array<Config::Array<int32_t>>(std::move(bonus));
      // Both rewards of a level share one row, for example 8803 for level 3, which is added to the
      // reward table below.
      row->reward = 8800 + row->id;
      row->Stage_reward = 8800 + row->id;
      row->reward_cost = Config::Array<int32_t>(levels[i].cost);
      Config::TrainerLevel::TrainerLevelConfigDic.Set(row->id, row);
      auto reward = std::make_shared<Config::Game_Reward>();
      reward->reward_id = row->reward;
      reward->props_id = Config::Array<Config::Array<int32_t>>({Config::Array<int32_t>({2, 10030001, 1})});
      Config::Game_Reward::GameRewardConfigDic.Set(reward->reward_id, reward);
    }
    auto* manager = Model::User::Me->m_TaskManager.get();
    Pb::Task_TasksState_response answer;
    answer.set_tasktype(9);
    for (const HonourTask& t : list) {
      auto row = std::make_shared<Config::Task>();
      row->id = t.id;
      row->type = 9;
      row->task_reward = t.id;
      row->completeValue = Config::Array<int32_t>({t.id});
      row->task_name = "头衔" + std::to_string(t.id);
      Config::Task::TaskConfigs.Set(t.id, row);
      auto limit = std::make_shared<Config::TaskLimit>();
      limit->limit_id = t.id;
      limit->limit_tips = Config::Array<Config::Text>({"完成[0]"});
      limit->limit_condit = Config::Array<Config::Array<int32_t>>({Config::Array<int32_t>(t.condition)});
      Config::TaskLimit::TaskLimikConfigDic.Set(t.id, limit);
      auto reward = std::make_shared<Config::Game_Reward>();
      // The first item comes twice, with counts 1 and 3 around another item, so a display that
      // adds equal items up to 4 can be told from one that lists three entries.
      reward->reward_id = t.id;
      reward->props_id = Config::Array<Config::Array<int32_t>>(
          {Config::Array<int32_t>({2, 10030001, 1}), Config::Array<int32_t>({2, 10030002, 2}),
           Config::Array<int32_t>({2, 10030001, 3})});
      Config::Game_Reward::GameRewardConfigDic.Set(t.id, reward);
      // One state object feeds both the manager and the answer, so the reply to the window's
      // request cannot contradict what the client already holds.
      const Pb::TaskState state = StateOf(t);
      manager->AddOrUpdateTask(state, true);
      Pb::TaskStateEntry* entry = answer.add_tasksstate();
      entry->set_key(t.id);
      *entry->mutable_value() = state;
    }
    tasks_->SetAnswer(kHonourStates, answer);
    Model::User::Me->CurrentHonourLevel = myLevel;
  }
  static Pb::TaskState StateOf(const HonourTask& t) {
    // Only a task in progress carries a process target. It takes its kind from the condition's
    // first number, so the condition must not be empty: the default condition with num 2 gives a
    // leaf of kind 41 with count 2.
    if (t.state == 3 && t.target)
      return fixtures::TaskScript::State(t.id, 3, fixtures::TaskScript::Leaf(t.condition[0], 2, t.num));
    return fixtures::TaskScript::State(t.id, t.state);
  }

  WinHonor* OpenHonor() {
    manager().CreateWindow(BundlePath::honor_ui, MainWinFile::Honor, "WinHonor")->SetShowCoverBack(false).Open();
    WinHonor* win = nullptr;
    Pump([&] { return (win = WinHonor::Open()) != nullptr; });
    // This counts every states request since the received messages were last cleared. When a
    // window is opened a second time, clear them first, or the wait ends at once on the old
    // request.
    Pump([&] { return Sent(kHonourStates) > 0; });
    // The request's arrival says nothing about the reply, so this leaves time for the answer to
    // come back and the rows to be filled.
    StepFor(0.2);
    return win;
  }
  template <class T = Pb::Task_TasksState_request>
  size_t Sent(uint32_t id) const {
    return server_->ReceivedAs<T>(ClientType::Game, id).size();
  }
  static engine::SceneObject* List(WinHonor* win) { return win->gameObject()->Find("Root/bg/mid/mid/Slide/Scroll View/Viewport/Content"); }
  // The shown rows, in order.
  static std::vector<HonorMainData*> Rows(WinHonor* win) {
    std::vector<HonorMainData*> rows;
    engine::SceneObject* list = List(win);
    // Hidden children are left out, and a missing list gives an empty result.
    for (int i = 0; list && i < list->childCount(); ++i)
      if (auto* row = list->GetChild(i)->GetComponent<HonorMainData>(); row && list->GetChild(i)->activeSelf())
        rows.push_back(row);
    return rows;
  }
  bool TapAt(WinHonor* win, const char* path) {
    engine::SceneObject* node = win->gameObject()->Find(path);
    // A wrong path is reported with its text and returns false, without a tap on a null node.
    EXPECT_NE(node, nullptr) << path;
    return node && Tap(node);
  }
  // Take Boxes() before the action and pass it in: with one box open, this waits for a second and
  // returns the newest. It returns null if none comes, and the window manager keeps ownership of
  // the box.
  MessageBox* LatestBox(size_t shown) {
    MessageBox* box = nullptr;
    Pump([&] {
      const auto& boxes = WindowManager::Instance()->_winMsgBoxs;
      return boxes.size() > shown && (box = boxes.back().get()) != nullptr;
    });
    return box;
  }
  static size_t Boxes() { return WindowManager::Instance()->_winMsgBoxs.size(); }

  std::unique_ptr<fixtures::TaskScript> tasks_;
};

}  // namespace looktest
