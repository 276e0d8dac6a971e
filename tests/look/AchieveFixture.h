#pragma once
// The achievement window's stack: the mount windows' stack (the client's
// own registrations, the fake game and map servers on loopback, the
// interface camera for taps) with the fake server's task script answering
// the achievement requests, and achievement rows the tests lay out: each
// achievement its own condition row (goal 10) and reward row.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Slider.h"
#include "items/RewardCells.h"
#include "fixtures/gameserver/TaskScript.h"
#include "MountsFixture.h"
#include "look/WinAchieve.h"
#include "look/WinAchieveRows.h"
#include "model/TaskManager.h"
#include "protocol/ids/TaskIds.h"
#include "protocol/task/task.pb.h"
#include "tables/RewardTables.h"
#include "tables/TaskTables.h"
#include "ui/redpoint/RPPListener.h"
#include "ui/windows/WindowFiles.h"

namespace looktest {

constexpr uint32_t kStates = 70050, kSubmit = 70005;

// One achievement: id, type (11..17), group, points, state, count reached.
struct Achievement {
  int32_t id, type, group, points, state;
  int64_t num = 0;
};

class AchieveFixture : public MountsFixture {
 protected:

  void SetUp() override {
    MountsFixture::SetUp();
    if (HasFatalFailure()) return;
    tasks_ = std::make_unique<fixtures::TaskScript>(*server_);
    Config::ConfigManager::Load<Config::MessageContent>(false);  // the hand-in's chat line
    AllowError("没有找到Bundle");  // reward icons the sample lacks
  }
  void TearDown() override {
    MountsFixture::TearDown();
    tasks_.reset();
    Config::Task::AchieveDataDic.Clear();
    Config::Task::TaskConfigs.Clear();
    Config::TaskLimit::TaskLimikConfigDic.Clear();
    Config::Game_Reward::GameRewardConfigDic.Clear();
  }

  // Table rows in this order, the player's states, and the answer the
  // server gives to the window's state request.
  void Lay(const std::vector<Achievement>& list) {
    Config::Task::AchieveDataDic.Clear();
    Config::Task::TaskConfigs.Clear();
    auto* manager = Model::User::Me->m_TaskManager.get();
    manager->AchieveTasksDataDic.Clear();
    Pb::Task_TasksState_response answer;
    answer.set_tasktype(8);
    for (const Achievement& a : list) {
      auto row = std::make_shared<Config::Task>();
      row->id = a.id;
      row->type = 8;
      row->taskClass = a.type;
      row->taskClass1 = a.group;
      row->achievement_point = a.points;
      row->task_reward = a.id;
      row->completeValue = Config::Array<int32_t>({a.id});
      row->task_name = "成就" + std::to_string(a.id);
      row->task_desc = "目标" + std::to_string(a.id);
      Config::Task::TaskConfigs.Set(a.id, row);
      Config::Task::AchieveDataDic.Set(a.id, row);
      auto limit = std::make_shared<Config::TaskLimit>();
      limit->limit_id = a.id;
      limit->limit_condit = Config::Array<Config::Array<int32_t>>({Config::Array<int32_t>({1, 10})});
      Config::TaskLimit::TaskLimikConfigDic.Set(a.id, limit);
      auto reward = std::make_shared<Config::Game_Reward>();
      reward->reward_id = a.id;
      reward->props_id = Config::Array<Config::Array<int32_t>>({Config::Array<int32_t>({2, 10030001, 1})});
      Config::Game_Reward::GameRewardConfigDic.Set(a.id, reward);
      const Pb::TaskState state = StateOf(a);
      manager->AddOrUpdateTask(state, true);
      Pb::TaskStateEntry* entry = answer.add_tasksstate();
      entry->set_key(a.id);
      *entry->mutable_value() = state;
    }
    answer_ = answer;
    tasks_->SetAnswer(kStates, answer);
  }
  static Pb::TaskState StateOf(const Achievement& a) {
    if (a.state == 3)
      return fixtures::TaskScript::State(a.id, 3, fixtures::TaskScript::Leaf(1, 2, a.num));
    return fixtures::TaskScript::State(a.id, a.state);
  }
  // The server's answer to a hand-in of `id`: received.
  void AnswerSubmit(int32_t id) {
    Pb::Task_Submit_Response answer;
    answer.set_taskid(id);
    *answer.mutable_taskstate() = fixtures::TaskScript::State(id, 5);
    tasks_->SetAnswer(kSubmit, answer);
  }

  WinAchieve* OpenAchieve() {
    manager().CreateWindow(BundlePath::achieve_ui, MainWinFile::Achieve, "WinAchieve")->SetShowCoverBack(false).Open();
    WinAchieve* win = nullptr;
    Pump([&] { return (win = WinAchieve::Open()) != nullptr; });
    // The answer arrives, the panel slides in and the overview's second
    // step fills the list.
    Pump([&] { return win && win->ShownPage() == 0 && win->AllPoints().size() > 0; });
    StepFor(1.1);
    return win;
  }
  size_t SentStates() const {
    return server_->ReceivedAs<Pb::Task_TasksState_request>(ClientType::Game, kStates).size();
  }
  std::vector<Pb::Task_Submit> Submits() const {
    return server_->ReceivedAs<Pb::Task_Submit>(ClientType::Game, kSubmit);
  }

  static engine::SceneObject* Recent(WinAchieve* win) { return win->GetRecentReachAchieveGroup(); }
  static engine::SceneObject* Rows(WinAchieve* win, int page) {
    engine::SceneObject* pages = win->gameObject()->Find("Main/Right/Pages");
    return pages ? pages->GetChild(page)->Find("Scroll/Mask/Content") : nullptr;
  }
  // The ids the container's rows show, in order.
  static std::vector<int32_t> Shown(engine::SceneObject* container) {
    std::vector<int32_t> ids;
    for (int i = 0; container && i < container->childCount(); ++i)
      if (auto* row = container->GetChild(i)->GetComponent<WinAchieveInforSingle>()) ids.push_back(row->ShownId());
    return ids;
  }
  static WinAchieveInforSingle* RowOf(engine::SceneObject* container, int32_t id) {
    for (int i = 0; container && i < container->childCount(); ++i)
      if (auto* row = container->GetChild(i)->GetComponent<WinAchieveInforSingle>(); row && row->ShownId() == id)
        return row;
    return nullptr;
  }
  // Every row, reward cell and red-point listener under the window.
  struct Counts {
    size_t rows = 0, cells = 0, listeners = 0;
    bool operator==(const Counts&) const = default;
  };
  static void CountUnder(engine::SceneObject* node, Counts& counts) {
    if (!node) return;
    if (node->GetComponent<WinAchieveInforSingle>() && node->activeSelf()) ++counts.rows;
    if (node->GetComponent<PropRewardData>()) ++counts.cells;
    if (node->GetComponent<RPP::RPPListener>()) ++counts.listeners;
    for (int i = 0; i < node->childCount(); ++i) CountUnder(node->GetChild(i), counts);
  }
  static Counts CountAll(WinAchieve* win) {
    Counts counts;
    CountUnder(win->gameObject(), counts);
    return counts;
  }
  bool TapTab(WinAchieve* win, const char* name) {
    return Tap(win->gameObject()->Find((std::string("Main/Left/TypeGroup/") + name).c_str()));
  }
  // Taps a row's receive button and waits for the server's answer to land.
  bool Receive(WinAchieveInforSingle* row, int32_t id) {
    AnswerSubmit(id);
    const size_t before = Submits().size();
    if (!Tap(row->gameObject()->Find("BT_Receive"))) return false;
    return Pump([&] { return Submits().size() > before; }) &&
           Pump([&] { return Model::User::Me->m_TaskManager->GetTask(id) &&
                             Model::User::Me->m_TaskManager->GetTask(id)->TaskState == Model::Task::任务已完成; });
  }

  std::unique_ptr<fixtures::TaskScript> tasks_;
  Pb::Task_TasksState_response answer_;
};

}  // namespace looktest
