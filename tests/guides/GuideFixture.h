#pragma once
// The guides' fixture: the task controller's fixture (the fake game server
// with the account and task scripts, the role entering with the tasks a
// test gives, a current map scene), the real HUD with its task tracker on
// the sample templates, and the guides registered as the client does.
// Guide rows are made by each test and put back when it ends.

#include <fstream>
#include <initializer_list>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "TrackerHudTest.h"
#include "actors/CharacterManager.h"
#include "actors/Player.h"
#include "boot/loader/BundleLoader.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "guides/GuideBase.h"
#include "guides/GuideManager.h"
#include "guides/GuideRegistration.h"
#include "guides/WinGuide.h"
#include "home/HudPlugs.h"
#include "home/WinHome.h"
#include "look/WinHonor.h"
#include "look/WinHonorRows.h"
#include "model/Pet.h"
#include "model/User.h"
#include "protocol/PbID.h"
#include "protocol/ids/TaskIds.h"
#include "protocol/task/task.pb.h"
#include "support/PackedBundle.h"
#include "support/UiDriver.h"
#include "tables/ItemTables.h"
#include "tables/TaskTables.h"
#include "tasks/MissonItem.h"
#include "tasks/WinTask.h"
#include "tasks/WinTaskPanel.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace guidetest {

using fixtures::TaskScript;

inline Pb::TaskState Talking(int32_t id, int32_t state = 3) {
  return TaskScript::State(id, state, TaskScript::Serial({TaskScript::Leaf(5, 2, 0)}));
}

class GuideTest : public tasktest::TrackerHudTest {
  friend class GuideStepRunner;

 protected:
  // Item rows that picture the given pet kinds (or items) in cells: quality
  // 3, the icon "pet1".
  static void PictureItems(std::initializer_list<int32_t> ids) {
    for (int32_t id : ids) {
      auto row = std::make_shared<Config::PropData>();
      row->prop_id = id;
      row->prop_quality = 3;
      row->prop_icon = "pet1";
      Config::PropData::PropConfigDic.Set(id, row);
    }
  }

  // The tasks a test may hold (a talk each) and the ones the role enters
  // with (set in a derived constructor).
  std::vector<int32_t> held_;

  void SetUp() override {
    for (int32_t id : {10000, 10001, 10002, 10003, 10004, 10005, 10006, 10007, 10008, 10017, 10019, 10020, 10021, 999})
      AddTask(id, 1, {10100}, 1);
    AddLimit(10100, {{5, 10150}});
    for (int32_t id : held_) enter_.tasks.push_back(Talking(id));
    mapId_ = 10101;
    mapType_ = 1;
    // The real task window, before the task fixture stands in for it: the
    // task change guide waits for its pages.
    WinTaskPanel::Register();
    // So is the honour window, which the honour guide points into.
    WinHonor::Register();
    HonorMainData::Register();
    TrackerHudTest::SetUp();
    if (HasFatalFailure()) return;
    AllowError("创建WinPlug失败");
    // A row's tap walks nowhere: the tasks' talk is not on this map.
    AllowError("对话ID：10150不存在");
    ASSERT_NO_FATAL_FAILURE(PackTrackerBundle("guide"));
    engine::SceneObject* body = engine::SceneObject::Create("Player-42");
    CharacterManager::Singleton().myCharacter = engine::Ref<Player>(body->AddComponent<Player>());
    WinHome::Register();
    HudPlugs::Register();
    Guides::Register();
    Config::GuideData::GuideDataConfigDic.Clear();
    ASSERT_NE(OpenHome(), nullptr);
  }
  void TearDown() override {
    Config::GuideData::GuideDataConfigDic.Clear();
    CharacterManager::Singleton().myCharacter = {};
    TrackerHudTest::TearDown();
  }

  static GuideManager& guides() { return GuideManager::Sington(); }
  static Config::Ptr<Config::GuideData> AddGuide(int32_t id, std::vector<std::vector<int32_t>> conds,
                                                 int32_t maxLevel = 100, int32_t force = 0) {
    auto row = std::make_shared<Config::GuideData>();
    row->Guide_id = id;
    std::vector<Config::Array<int32_t>> rows;
    for (auto& c : conds) rows.emplace_back(c);
    row->activeConds = Config::Array<Config::Array<int32_t>>(std::move(rows));
    row->Max_level = maxLevel;
    row->isforce = force;
    Config::GuideData::GuideDataConfigDic.Set(id, row);
    return row;
  }
  static GuideBase* Running(int32_t id) {
    auto it = guides().GuideCollection.find(id);
    return it == guides().GuideCollection.end() ? nullptr : it->second.get();
  }
  static WinGuide* Window(int32_t id) {
    GuideBase* guide = Running(id);
    return guide ? guide->window() : nullptr;
  }
  // The completions the server has seen for a guide id, once the wire has
  // settled.
  int Completions(int32_t id) {
    const auto count = [&] {
      int n = 0;
      for (const auto& p : server_->Received(ClientType::Game)) {
        if (p.id != PbID::ToUInt(PbID::Message::TaskUserGuideRequest)) continue;
        Pb::NoviceGuideComplete_ReqOrRes msg;
        if (msg.ParseFromArray(p.body.data(), static_cast<int>(p.body.size())) && msg.guideid() == id) ++n;
      }
      return n;
    };
    Pump([&] { return count() > 0; }, 60);
    Settle(10);
    return count();
  }
  static engine::SceneObject* Row(int32_t task) {
    WinTask* tracker = WinTask::_Instance.get();
    return tracker ? tracker->gameObject()->Find(
                         "MasterControl/ControlChildObj/TaskPanel/Scroll View/Viewport/Content/" + std::to_string(task))
                   : nullptr;
  }
  // The server's notice that a task is done (the task controller then says
  // "OnTaskCompleted").
  bool RemoveTask(int32_t task) {
    Pb::Task_TasksStateRemoved_Notify removal;
    auto* entry = removal.add_tasktasksstateremovednotify();
    entry->set_key(task);
    entry->mutable_value()->set_id(task);
    return PushUntilView(PbID::ToUInt(PbID::Message::TaskTaskStateRemoved), removal, "RecTaskStateRemoved");
  }
  engine::testing::UiDriver Driver() { return engine::testing::UiDriver(runtime(), kFrameSeconds); }
  void Wait(double seconds) { StepWithIo(static_cast<int>(seconds / kFrameSeconds + 0.5)); }
};

}  // namespace guidetest
