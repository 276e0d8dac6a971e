// The HUD's task tracker holding 30 in-progress tasks (branch, ring and
// security rows with a counted target line each), built from the sample
// package's "task_ui"/"Task" template:
// - one task's notice with the same target and a new count, through
//   RefreshTaskStata: the in-place path (goal under 0.1 ms; the "rows made"
//   counter must stay 0);
// - the full rebuild a re-entry runs (the class choice and every row
//   re-initialised, rows reused; goal under 2 ms).
// The tracker draws on no outside library here, so no floor runs beside it.

#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "boot/loader/BundleLoader.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneObjectTemplate.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RegisterUiTypes.h"
#include "model/Pet.h"
#include "model/Task.h"
#include "model/TaskManager.h"
#include "model/User.h"
#include "net/GlobalEvent.h"
#include "protocol/task/task_records.pb.h"
#include "qz/Logger.h"
#include "support/BenchProcess.h"
#include "support/Bundles.h"
#include "tables/ConstantTables.h"
#include "tables/TaskTables.h"
#include "tasks/MissonItem.h"
#include "tasks/WinTask.h"
#include "ui/localization/Localization.h"
#include "ui/pointer/UiPointerTypes.h"

namespace {

constexpr int kTasks = 30;

Pb::TaskState InProgress(int32_t id, int64_t num) {
  Pb::TaskTargetState leaf;
  leaf.set_type(5);
  leaf.set_state(2);
  Pb::TaskTargetStateData_Simple data;
  data.set_num(num);
  leaf.set_data(data.SerializeAsString());
  Pb::TaskTargetState serial;
  serial.set_type(1000);
  serial.set_state(2);
  Pb::TaskTargetStateData_Complex children;
  *children.add_childs() = leaf;
  serial.set_data(children.SerializeAsString());
  Pb::TaskState state;
  state.set_taskid(id);
  state.set_state(3);
  *state.mutable_targetstate() = serial;
  return state;
}

struct Tracker {
  engine::Runtime runtime{engine::ManualClock{}};
  WinTask* tracker = nullptr;
  std::shared_ptr<Model::Task> changed;

  Tracker() {
    Qz::Logger::Init();
    GlobalEvent::InitEventStrings();
    engine::RegisterUiTypes();
    RegisterUiPointerTypes();
    engine::SceneObject::Create(BundleLoader::kObjectName)->AddComponent<BundleLoader>();
    Model::User::Me = std::make_shared<Model::User>(1);
    Model::User::Me->ID = 1;
    Model::User::Me->m_Lv = 30;
    auto limit = std::make_shared<Config::TaskLimit>();
    limit->limit_id = 1;
    limit->limit_condit = Config::Array<Config::Array<int32_t>>{Config::Array<int32_t>{5, 1, 3}};
    limit->limit_tips = Config::Array<Config::Text>{"Talk to <Elder> [0]/3"};
    Config::TaskLimit::TaskLimikConfigDic.Set(1, limit);
    static const int32_t kTypes[3] = {3, 6, 7};
    auto* tasks = Model::User::Me->m_TaskManager.get();
    for (int t = 0; t < kTasks; ++t) {
      auto row = std::make_shared<Config::Task>();
      row->id = 100 + t;
      row->type = kTypes[t % 3];
      row->completeValue = Config::Array<int32_t>{1};
      row->acceptNpcId = 1;
      row->Setname(Config::Text("Task " + std::to_string(row->id)));
      row->Localization_name = true;
      Config::Task::TaskConfigs.Set(row->id, row);
      tasks->AddOrUpdateTask(InProgress(row->id, 0), false);
    }
    // The camp tab's language art.
    bench::PackPictures(Localization::GetLangBundle(), {"zhenyingz_zk", "zhenyingz_ph"});
    // The rows' guide hand, a picture of the common bundle.
    bench::PackPictures("commonui", {"guide_hand"});
    // The team cells' default head.
    bench::PackPictures("prop_icon", {"head_default"});
    // The fold button, a picture of the tracker's own bundle.
    bench::PackPictures("task_ui", {"btn_fold"});
    std::ifstream in(std::string(MIRVALE_SOURCE_DIR) + "/content/bundles/task_ui/templates/Task.json");
    const std::string json{std::istreambuf_iterator<char>(in), {}};
    std::string error;
    auto tree = engine::TemplateTree::ParseTemplate(json, &error);
    auto tpl = std::make_shared<engine::SceneObjectTemplate>("Task", std::move(*tree));
    engine::SceneObject* plug = engine::Instantiate(tpl, nullptr);
    tracker = plug->AddComponent<WinTask>();
    // The unlock row of the join-camp row, out of reach for this player.
    auto unlock = std::make_shared<Config::UnlockPreviewData>();
    unlock->id = 20;
    unlock->unlock_limt = 99;
    Config::UnlockPreviewData::UnlockPreviewDataConfigs.Set(20, unlock);
    runtime.StepFrames(5, 1.0f / 30);
    changed = std::make_shared<Model::Task>(InProgress(100, 1));
  }
  int Rows() const { return static_cast<int>(tracker->Rows(false).size()); }
};

Tracker& TheTracker() {
  return bench::Shared<Tracker>();
}

void BM_RefreshOneRowInPlace(benchmark::State& state) {
  Tracker& t = TheTracker();
  const auto before = t.tracker->content()->GetComponentsInChildren<MissonItem>(true).size();
  const int rebuilds = t.tracker->layoutRebuilds;
  for (auto _ : state) t.tracker->RefreshTaskStata(t.changed);
  const auto after = t.tracker->content()->GetComponentsInChildren<MissonItem>(true).size();
  state.counters["rows"] = t.Rows();
  state.counters["rows made"] = static_cast<double>(after - before);
  state.counters["layout passes"] = t.tracker->layoutRebuilds - rebuilds;
}
BENCHMARK(BM_RefreshOneRowInPlace)->Unit(benchmark::kMicrosecond);

void BM_FullRebuildAfterReEntry(benchmark::State& state) {
  Tracker& t = TheTracker();
  for (auto _ : state) {
    t.tracker->RefreshTask();
    t.runtime.StepFrames(1, 1.0f / 30);
  }
  state.counters["rows"] = t.Rows();
}
BENCHMARK(BM_FullRebuildAfterReEntry)->Unit(benchmark::kMicrosecond);

}  // namespace
