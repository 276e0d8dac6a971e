// Main-thread time of a task-state notice (240006) of 100 task states for a
// family all-together activity whose window is open: the controller decodes
// and routes it and tells the views (the window is none of them), then the
// window's refresh for the family answer after the first (its times, the
// donation box, the slider, the box rewards and its 100 task rows: names,
// counts, locks, time windows and red points, in place).
// Goal: under 1 ms a notice. Beside it, protobuf's own floor: parsing the
// same notice; the counter "ratio" reports the whole / the floor.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "activity/events/WinAllTogether.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RegisterUiTypes.h"
#include "engine/ui/Text.h"
#include "model/AllTogetherActivity.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "net/NetDataControllerManager.h"
#include "protocol/NetPacket.h"
#include "protocol/activity/NDCActivity.h"
#include "protocol/activity/dynamic_activity.pb.h"
#include "protocol/family/family_unity.pb.h"
#include "protocol/ids/ActivityIds.h"
#include "tables/ActivityTables.h"

namespace {

using engine::SceneObject;
constexpr int kTasks = 100;
constexpr int32_t kActivity = 4004;

SceneObject* Node(const char* name, SceneObject* parent, bool label = false) {
  SceneObject* node = SceneObject::Create(name, parent);
  node->AddComponent<engine::RectTransform>();
  if (label) node->AddComponent<engine::Text>();
  return node;
}

// The parts of the sample template the refresh touches.
SceneObject* WindowTree() {
  SceneObject* root = Node("AllTogether", nullptr);
  SceneObject* bg = Node("Bg", Node("AllTogetherRoot", root));
  Node("RedPoint", Node("Btn_top_On", bg));
  Node("Btn_down_On", bg);
  SceneObject* box = Node("DownBox", Node("TopPanel", bg));
  Node("Text", Node("Item_Me", box), true);
  Node("Text", Node("Item_Famliy", box), true);
  Node("DonatedNum", box, true);
  Node("RedPoint", Node("Btn_Donate", box));
  SceneObject* down = Node("DownPanel", bg);
  SceneObject* list = Node("Content", Node("ViewPort", Node("Scroll View", Node("Down", down))));
  SceneObject* task = Node("TaskItem", list);
  Node("Image", Node("Icon", task));
  Node("Text", Node("Title", task), true);
  Node("Des", task, true);
  Node("RedPoint", Node("Starttask", task));
  Node("over", task);
  Node("TimeLimit", task);
  Node("Time", task, true);
  Node("Text", Node("LockDes", Node("Lock", task)), true);
  return root;
}

std::string Config() {
  std::string tasks;
  for (int i = 0; i < kTasks; ++i) {
    if (i) tasks += ",";
    tasks += R"({"Id":)" + std::to_string(i + 1) + R"(,"Name":"task )" + std::to_string(i) +
             R"(","Desc":"do it","Sub_type":)" + std::to_string(i % 9 + 1) +
             R"(,"Award_num":1,"Rate":1,"Team_double":false,"Complete_num":3,"Target_value":20})";
  }
  return R"({"Submit_RewardId":1,"AwardInfos":[{"Nodeid":1,"RewardId":1,"Activity_Num":300}],"Task_Config":[)" + tasks +
         "]}";
}

Pb::DynamicActivity_TaskStateChanged_Notify Notice() {
  Pb::DynamicActivity_TaskStateChanged_Notify notice;
  notice.set_activityid(kActivity);
  for (int i = 0; i < kTasks; ++i) {
    Pb::TaskState* state = notice.add_taskstates();
    state->set_taskid(i + 1);
    state->set_state(i % 2 ? 3 : 4);
  }
  return notice;
}

double FloorNs(const std::string& bytes) {
  constexpr int kRounds = 2000;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kRounds; ++i) {
    Pb::DynamicActivity_TaskStateChanged_Notify parsed;
    parsed.ParseFromString(bytes);
    benchmark::DoNotOptimize(parsed.taskstates_size());
  }
  return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() / kRounds;
}

void BM_TaskNoticeOf100WithTheWindowOpen(benchmark::State& state) {
  engine::Runtime runtime{engine::ManualClock{}};
  engine::RegisterUiTypes();
  GlobalEvent::InitEventStrings();
  Messenger::ResetForTesting();
  NDCActivity::Register();
  NetDataControllerManager::Singleton().InitModels();
  runtime.Step(1.0 / 30);
  NDCActivity* controller = NDCActivity::Instance();
  if (!controller) {
    state.SkipWithError("no activity controller");
    return;
  }
  // The activity overview rows the task kinds take their times, level
  // limits and pictures from.
  for (int32_t overview : {4, 20, 21, 22, 23, 24, 25, 29}) {
    auto row = std::make_shared<Config::ActivityOverview>();
    row->id = overview;
    row->limit = 10;
    row->pic_path = "overview";
    row->main_type = "1";
    Config::ActivityOverview::ActivityConfigDic.Set(overview, row);
  }
  Pb::DynamicActivity definition;
  definition.set_id(kActivity);
  definition.set_type(4);
  definition.set_starttime(0);
  definition.set_endtime(4102444800);
  definition.set_removetime(4102444800);
  definition.set_extradata(Config());
  auto activity = std::make_shared<Model::AllTogetherActivity>(definition);
  Pb::FamilyUnityUserState user;
  user.set_familyid(7);
  user.set_actitemnum(3);
  for (int i = 1; i <= kTasks; i += 3) (*user.mutable_submittaskinfo())[i] = 1;
  activity->m_userData = user;
  controller->dynamicActivities.push_back(activity);
  SceneObject* root = WindowTree();
  auto* window = root->AddComponent<WinAllTogether>();
  window->OnInit(std::any(kActivity));
  runtime.Step(1.0 / 30);
  window->UpdateFamilyUnityInfoWin();
  if (window->taskCells.size() != kTasks) state.SkipWithError("the task rows were not built");
  const auto notice = Notice();
  auto pkt = Net::NetPacket::NewPBPacket(PbID::ToUInt(PbID::Message::DynamicActivityTaskStateChanged), notice);
  pkt->Pack();
  pkt->DecodeHeader();
  std::chrono::steady_clock::duration spent{};
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    controller->RecActivityTaskStateChange(pkt);
    window->UpdateFamilyUnityInfoWin();
    spent += std::chrono::steady_clock::now() - start;
  }
  const double perNoticeNs =
      std::chrono::duration<double, std::nano>(spent).count() / static_cast<double>(state.iterations());
  const double floorNs = FloorNs(notice.SerializeAsString());
  state.counters["notice_bytes"] = static_cast<double>(notice.ByteSizeLong());
  state.counters["floor_ns"] = floorNs;
  state.counters["ratio"] = perNoticeNs / floorNs;
}
BENCHMARK(BM_TaskNoticeOf100WithTheWindowOpen)->Unit(benchmark::kMicrosecond);

}  // namespace
