// A task-state notice (70001) of 10 tasks through the task controller's
// whole handler, on a map of 200 NPCs: each task has three serial steps
// (the first done, the second under way, one task's second step two
// parallel targets), a step NPC of its own and a talk at one of the map's
// NPCs, so every task runs the model update, the task NPC removal and
// creation checks, the NPC task lists and the gather check.
// Goal: under 200 us a notice. Beside it: protobuf's own decode of the same
// notice (the library's floor), and the ratio.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "actors/CharacterManager.h"
#include "actors/Npc.h"
#include "boot/loader/BundleLoader.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "model/Pet.h"
#include "model/Task.h"
#include "model/TaskManager.h"
#include "model/TaskStates.h"
#include "model/User.h"
#include "net/ClientNetManager.h"
#include "net/GlobalEvent.h"
#include "net/NetClient.h"
#include "net/NetDataControllerManager.h"
#include "protocol/NetPacket.h"
#include "protocol/ids/TaskIds.h"
#include "protocol/task/NDCTask.h"
#include "protocol/task/task.pb.h"
#include "qz/Logger.h"
#include "support/BenchProcess.h"
#include "tables/DialogueTables.h"
#include "tables/MapTables.h"
#include "tables/NpcTables.h"
#include "tables/TaskTables.h"
#include "world/MapScene.h"
#include "world/MapSceneManager.h"

namespace {

// Builds one process-wide scene and times the same task notice against it in two ways: through the
// handler registered for its message id, and through a bare protobuf parse. The scene's
// constructor fills the global config tables, creates the standing NPCs, serializes the notice and
// delivers it once before timing. The measured deliveries therefore repeat a notice whose tasks
// are already filed. Both benchmarks share the scene and its notice, so their times can be set
// against each other.
constexpr int kNpcs = 200;
constexpr int kTasks = 10;
constexpr int32_t kTalk = 5;
constexpr int32_t kFight = 6;

// Replaces the scene's lifecycle hooks with empty bodies, so the object serves as the current map
// and carries its config without running the base class's versions of them.
class StandingMapScene : public MapScene {
 protected:
  void OnCreate() override {}
  void OnEnable() override {}
  void OnFrame() override {}
  void OnMapDestroy() override {}
};

Pb::TaskTargetState Leaf(int32_t type, int32_t state) {
  Pb::TaskTargetState leaf;
  leaf.set_type(type);
  leaf.set_state(state);
  leaf.set_data(Pb::TaskTargetStateData_Simple().SerializeAsString());
  return leaf;
}

// Packs the children into the data field as an already serialized message, so each level of
// nesting is serialized again inside its parent. The state is fixed at 2 because the groups built
// here are all under way.
Pb::TaskTargetState Group(int32_t type, const std::vector<Pb::TaskTargetState>& children) {
  Pb::TaskTargetState group;
  group.set_type(type);
  group.set_state(2);
  Pb::TaskTargetStateData_Complex data;
  for (const auto& c : children) *data.add_childs() = c;
  group.set_data(data.SerializeAsString());
  return group;
}

// Files the row in the global table under its id, which is how a task's completeValue refers to
// it. Conditions and speak entries pair up by position: {talk, fight} goes with {700, 0}, where 0
// stands beside a condition that has no talk.
Config::Ptr<Config::TaskLimit> Limit(int32_t id, std::vector<Config::Array<int32_t>> conditions,
                                     std::vector<int32_t> speak, std::vector<int32_t> npcs) {
  auto row = std::make_shared<Config::TaskLimit>();
  row->limit_id = id;
  row->limit_condit = Config::Array<Config::Array<int32_t>>(conditions);
  row->speak_in = Config::Array<int32_t>(speak);
  row->Automatic_submission = Config::Array<int32_t>(npcs);
  Config::TaskLimit::TaskLimikConfigDic.Set(id, row);
  return row;
}

struct Map {
  // Declared first, so it exists before the constructor body creates scene objects and is
  // destroyed after the other members.
  engine::Runtime runtime{engine::ManualClock{}};
  NDCTask* controller = nullptr;
  Net::NetClient::PacketHandler handler;
  std::shared_ptr<Net::NetPacket> packet;
  std::string body;

  Map() {
    Qz::Logger::Init();
    GlobalEvent::InitEventStrings();
    engine::SceneObject::Create(BundleLoader::kObjectName)->AddComponent<BundleLoader>();
    Model::User::Me = std::make_shared<Model::User>(1);
    Model::User::Me->ID = 1;
    auto* sceneObject = engine::SceneObject::Create("MapScene");
    auto* scene = sceneObject->AddComponent<StandingMapScene>();
    scene->mapConfig = std::make_shared<Config::MapData>();
    // Must equal the npc_map of the NPC rows below, which all name map 10.
    scene->mapConfig->map_id = 10;
    scene->mapConfig->map_type = 1;
    MapSceneManager::Sington().nowMapScene = engine::Ref<MapScene>(scene);
    auto& registry = CharacterManager::Singleton();
    for (int i = 0; i < kNpcs; ++i) {
      auto row = std::make_shared<Config::NPCData>(5000 + i);
      row->npc_type = 4;
      row->npc_map = 10;
      Config::NPCData::NPCDataConfigDic.Set(row->tesk_id, row);
      registry.CreateLocalNpc(*row);
    }
    Pb::Task_TaskStateChanged_Notify notice;
    for (int t = 0; t < kTasks; ++t) {
      // Ids derive from t. For t = 3: task 103, limits 1031 to 1033, talk 703 at NPC 5051, step
      // NPC 9003.
      const int32_t id = 100 + t;
      // A step NPC of the task's own, made once, found afterwards.
      auto stepNpc = std::make_shared<Config::NPCData>(9000 + t);
      stepNpc->npc_type = 2;
      stepNpc->npc_map = 10;
      // Only the table row is set here, with no CreateLocalNpc call as for the standing NPCs;
      // making the character is left to the first notice.
      Config::NPCData::NPCDataConfigDic.Set(stepNpc->tesk_id, stepNpc);
      // The stride of 17 spreads the talks over the map and stays within its NPCs: the last is
      // 5000 + 9 * 17 = 5153, below 5200.
      auto talk = std::make_shared<Config::TaskSpeak>(700 + t, 5000 + t * 17);
      Config::TaskSpeak::TaskSpeakConfigDic.Set(talk->talk_id, talk);
      const bool parallel = t == 0;
      Limit(id * 10 + 1, {Config::Array<int32_t>{kFight, 1}}, {0}, {9000 + t});
      if (parallel)
        Limit(id * 10 + 2, {Config::Array<int32_t>{kTalk, 700 + t}, Config::Array<int32_t>{kFight, 2}}, {700 + t, 0},
              {9000 + t});
      else
        Limit(id * 10 + 2, {Config::Array<int32_t>{kTalk, 700 + t}}, {700 + t}, {9000 + t});
      Limit(id * 10 + 3, {Config::Array<int32_t>{kFight, 3}}, {0}, {});
      auto task = std::make_shared<Config::Task>();
      task->id = id;
      task->type = 2;
      // The order matches the children of the notice's serial group: done, under way, not yet
      // begun. Change both together.
      task->completeValue = Config::Array<int32_t>{id * 10 + 1, id * 10 + 2, id * 10 + 3};
      task->acceptNpcId = 5000 + t;
      task->submitNpcId = 5000 + t + 1;
      task->Localization_name = true;
      Config::Task::TaskConfigs.Set(id, task);
      // Mirrors the second limit row: two conditions need a group of two leaves in the same order,
      // talk then fight, while a single condition is a plain leaf.
      const auto second = parallel ? Group(1001, {Leaf(kTalk, 2), Leaf(kFight, 2)}) : Leaf(kTalk, 2);
      auto* entry = notice.add_tasksstate();
      entry->set_key(id);
      entry->mutable_value()->set_taskid(id);
      entry->mutable_value()->set_state(3);
      *entry->mutable_value()->mutable_targetstate() = Group(1000, {Leaf(kFight, 3), second, Leaf(kFight, 1)});
    }
    body = notice.SerializeAsString();
    packet = Net::NetPacket::NewPBPacket(PbID::Message::TaskTaskStateChanged, notice);
    // Registration comes before InitModels, and the instance and its handler are looked up only
    // after both.
    NDCTask::Register();
    NetDataControllerManager::Singleton().InitModels();
    runtime.StepFrames(3, 1.0f / 30);
    controller = NDCTask::Instance();
    auto& handlers = ClientNetManager::Singleton().GetClient(ClientType::Game)
                         ->Handlers[PbID::ToUInt(PbID::Message::TaskTaskStateChanged)];
    if (!handlers.empty()) handler = handlers.front();
    handler(packet);  // tasks filed, step NPCs made
    // Neither benchmark steps the runtime, so frame work left by the first notice has to run here.
    runtime.StepFrames(3, 1.0f / 30);
  }
};

Map& TheMap() {
  return bench::Shared<Map>();
}

void BM_TaskNoticeThroughTheHandler(benchmark::State& state) {
  Map& map = TheMap();
  // No frame runs between deliveries, so the figure covers the handler call alone, without any
  // work deferred to a later frame.
  for (auto _ : state) map.handler(map.packet);
  state.counters["tasks"] = static_cast<double>(Model::User::Me->m_TaskManager->CommonTasksDataDic.Count());
  state.counters["npcs"] = static_cast<double>(CharacterManager::Singleton().allNpcs.size());
}
BENCHMARK(BM_TaskNoticeThroughTheHandler)->Unit(benchmark::kMicrosecond);

// The floor: protobuf's decode of the same body, which the handler starts
// with.
void BM_TaskNoticeDecodeOnly(benchmark::State& state) {
  // Fetched before the loop, which keeps building the scene out of the timing even when this
  // benchmark runs alone.
  Map& map = TheMap();
  for (auto _ : state) {
    // A new message each time, so its construction and destruction are counted too. Nested target
    // data stays as raw bytes, since this parse opens only the outer message.
    Pb::Task_TaskStateChanged_Notify notice;
    benchmark::DoNotOptimize(notice.ParseFromString(map.body));
  }
}
BENCHMARK(BM_TaskNoticeDecodeOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
