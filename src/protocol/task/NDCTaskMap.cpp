// The map side of the task controller: task NPCs, the tasks on the NPCs'
// task plug-ins, gather points, and the waits for the player, the map and
// the HUD's task tracker.
#include <algorithm>

#include "actors/CharacterManager.h"
#include "actors/Npc.h"
#include "actors/NpcTaskPlug.h"
#include "boot/main/Main.h"
#include "engine/core/Routine.h"
#include "model/Task.h"
#include "model/TaskManager.h"
#include "model/User.h"
#include "protocol/task/NDCTask.h"
#include "protocol/task/TaskTalk.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "tables/DialogueTables.h"
#include "tables/MapObjectTables.h"
#include "tables/MapTables.h"
#include "tables/NpcTables.h"
#include "tables/TaskTables.h"
#include "world/Collection.h"
#include "world/MapScene.h"
#include "world/MapSceneManager.h"

namespace {
using TargetType = Model::TaskTargetState::TaskTargetType;
constexpr int32_t kTaskNpcType = 2;
// Values of a map row's map_type. kWorldMap and kWorldBoss are also compared with an NPC row's
// npc_map, where they match by kind of map instead of by a single map id.
constexpr int32_t kWorldMap = 1;
constexpr int32_t kDungeon = 2;
constexpr int32_t kWorldBoss = 3;

// The current map scene once it has its map row, or none.
MapScene* ReadyScene() {
  // The pointer is borrowed from the scene manager, so fetch it again after a wait instead of
  // keeping it. The character manager has to exist too, because callers go on to look up or create
  // NPCs through it.
  MapScene* scene = MapSceneManager::Sington().nowMapScene.get();
  return scene && scene->mapConfig && CharacterManager::Exists() ? scene : nullptr;
}

// The entries are widened to 64 bits for the comparison, so a value beyond the int32 range matches
// nothing instead of being cut down to a false match.
bool Contains(const Config::Array<int32_t>& list, int64_t value) {
  return std::any_of(list.begin(), list.end(), [value](int32_t v) { return v == value; });
}

void AddOnce(std::vector<int32_t>& list, int32_t id) {
  if (std::find(list.begin(), list.end(), id) == list.end()) list.push_back(id);
}

void Drop(std::vector<int32_t>& list, int32_t id) { list.erase(std::remove(list.begin(), list.end(), id), list.end()); }

// The condition row of a target: its limit's row at the target's index, or
// none (logged) when the index is out of range.
const Config::Array<int32_t>* ConditionOf(const Model::TaskTargetState& target) {
  if (!target.taskLimit) return nullptr;
  const auto& rows = target.taskLimit->limit_condit;
  // The sign is tested before the cast, since -1 as size_t would become a huge index. With 2 rows,
  // indexes 0 and 1 pass, and 2 or -1 logs and gives none.
  if (target.ConditIndex < 0 || static_cast<size_t>(target.ConditIndex) >= rows.size()) {
    Qz::Logger::LogWarning(
        Qz::Format("限制{0}没有条件{1}", target.taskLimit->limit_id, target.ConditIndex));
    return nullptr;
  }
  return &rows[static_cast<size_t>(target.ConditIndex)];
}

// The talk id with which a target is done at an NPC: parameter 1 of a talk
// condition, else the limit's speak_in entry at the target's index; 0 for
// none (an index out of range logs).
int32_t TalkOf(const Model::TaskTargetState& target) {
  const auto* condition = ConditionOf(target);
  // A condition {NPC对话, 305} gives talk 305 at once. A condition of another type, or with fewer
  // than two entries, falls through to speak_in. An index outside both tables therefore logs
  // twice, once in ConditionOf and once below.
  if (condition && condition->size() > 1 && (*condition)[0] == TargetType::NPC对话) return (*condition)[1];
  if (!target.taskLimit) return 0;
  const auto& speak = target.taskLimit->speak_in;
  if (target.ConditIndex < 0 || static_cast<size_t>(target.ConditIndex) >= speak.size()) {
    Qz::Logger::LogWarning(Qz::Format("限制{0}没有对话{1}", target.taskLimit->limit_id, target.ConditIndex));
    return 0;
  }
  return speak[static_cast<size_t>(target.ConditIndex)];
}

// None covers both an NPC that is not on the map and one without a task plug-in, so callers need a
// single test.
NpcTaskPlug* PlugOf(int32_t npcId) {
  NPC* npc = NDCTask::FindNpc(npcId);
  return npc ? npc->TaskPlugin.get() : nullptr;
}

// The map wait: each frame until the map has its row, then the task's NPCs.
// It runs on Main (a map change destroys no Main) and ends with the
// controller.
engine::Routine WaitMapLoad(engine::Ref<NDCTask> owner, NDCTask::TaskRecord task) {
  // The controller is looked up again in each frame, because it may be destroyed while the routine
  // sleeps on another component. The task record is held by value and so outlives its removal from
  // the model.
  for (;;) {
    NDCTask* self = owner.get();
    if (!self) co_return;
    if (ReadyScene()) {
      self->CreateTaskNpc(task);
      co_return;
    }
    co_await engine::NextFrame{};
  }
}

// One slot serves all tasks. The host is kept beside the handle because the routine must be
// stopped on the component that started it, which is either Main or the controller.
engine::RoutineHandle mapWait;
engine::Ref<engine::Component> mapWaitHost;
}  // namespace

// Can be called when nothing waits: an empty host skips the stop, and both slots are simply
// cleared again.
void NDCTask::StopMapWait() {
  if (engine::Component* host = mapWaitHost.get()) host->StopRoutine(mapWait);
  mapWaitHost = {};
  mapWait = {};
}

NPC* NDCTask::FindNpc(int32_t npcId) {
  if (!CharacterManager::Exists()) return nullptr;
  auto& characters = CharacterManager::Singleton();
  if (NPC* npc = characters.GetNpcById(npcId)) return npc;
  // A server NPC is filed under its map key; its row id is its prototype.
  return characters.GetNpcByProtoId(npcId);
}

void NDCTask::AttachAllTaskToNpc() {
  if (!Model::User::Me || !Model::User::Me->m_TaskManager) {
    // A second call before the player's record exists replaces the running wait, so the tasks are
    // attached once and not once per call.
    if (!_waitMe.empty()) StopRoutine(_waitMe);
    _waitMe = StartRoutine(WaitMe());
    return;
  }
  AttachAll();
}

void NDCTask::AttachAll() {
  // A copy: creating an NPC may report back into the task list.
  const auto tasks = Model::User::Me->m_TaskManager->CommonTasksDataDic;
  for (const auto& [id, task] : tasks) {
    if (!task) continue;
    // The NPC comes first: NpcAddTask finds the plug-in through the NPC on the map and does
    // nothing when that NPC does not stand there yet.
    CreateTaskNpc(task);
    NpcAddTask(task);
    OnTaskCreateCollection(*task);
  }
}

void NDCTask::OnAllTaskCreateCollection() {
  Qz::Logger::Log("开始创建任务采集物------");
  // Guard: before the player's record exists there are no tasks to read.
  if (!Model::User::Me || !Model::User::Me->m_TaskManager) return;
  // A copy, as for the map's attach.
  const auto tasks = Model::User::Me->m_TaskManager->CommonTasksDataDic;
  for (const auto& [id, task] : tasks)
    if (task) OnTaskCreateCollection(*task);
}

engine::Routine NDCTask::WaitMe() {
  static const engine::WaitForSeconds poll{0.1f};
  while (!Model::User::Me || !Model::User::Me->m_TaskManager) co_await poll;
  // Nothing suspends between the last test above and this call, so the player and the task manager
  // that AttachAll dereferences are still there.
  AttachAll();
}

NPC* NDCTask::CheckTaskNpc(const Model::Task& task, int32_t npcId) {
  const auto row = Config::NPCData::GetNPCData(npcId);
  if (!row) {
    Qz::Logger::LogError(Qz::Format("任务{0}的关联npc{1}配置不存在！", task.TaskID, npcId));
    return nullptr;
  }
  // Only task NPCs are created here. An NPC of another type is just looked up, and the result is
  // none when it is not on the map.
  if (row->npc_type != kTaskNpcType) return FindNpc(npcId);
  auto& characters = CharacterManager::Singleton();
  if (NPC* known = characters.GetNpcById(row->tesk_id)) return known;
  // Needs a scene that ReadyScene accepts; CreateTaskNpc tests for it before it comes here.
  MapScene* scene = ReadyScene();
  const auto& map = *scene->mapConfig;
  // An example: on a map of type 1, a row with npc_map 1 belongs on it whatever the map's id,
  // while a row with npc_map 205 belongs only on map 205. In a dungeon the scene's fbid may also
  // be listed in npc_copy_main.
  const bool here = (map.map_type == kWorldBoss && row->npc_map == kWorldBoss) ||
                    (map.map_type == kDungeon && Contains(row->npc_copy_main, scene->fbid)) ||
                    (map.map_type == kWorldMap && row->npc_map == kWorldMap) || row->npc_map == map.map_id;
  if (here) return characters.CreateLocalNpc(*row);
  Qz::Logger::LogWarning(Qz::Format("任务{0}的非剧情npc{1}未找到！", task.TaskID, npcId));
  return nullptr;
}

void NDCTask::CreateTaskNpc(const TaskRecord& task) {
  if (!task) return;
  // Without a ready scene the work is put off, and WaitMapLoad calls this method again. The state
  // is read only then, so a task that moved on meanwhile gets the NPCs of its new state.
  if (!ReadyScene()) {
    // Only the latest task waits; the map's own attach covers the others.
    if (mapWaitHost) mapWaitHost->StopRoutine(mapWait);
    // Main is preferred because it outlives map changes. The controller itself is the fallback
    // when there is no Main.
    engine::Component* host = Main::Existing();
    if (!host) host = this;
    mapWaitHost = engine::Ref<engine::Component>(host);
    mapWait = host->StartRoutine(WaitMapLoad(engine::Ref<NDCTask>(this), task));
    return;
  }
  switch (task->TaskState) {
    case Model::Task::任务可提交:
      if (task->SubmitNpcId != 0 && !CharacterManager::Singleton().GetNpcById(task->SubmitNpcId))
        CheckTaskNpc(*task, task->SubmitNpcId);
      break;
    // Every target of the current step counts here, each with all the NPC ids of its limit.
    // OnTaskCreateCollection, by contrast, looks at one target only.
    case Model::Task::任务进行中:
      for (const auto& target : task->TaskProcessTargetList)
        if (target && target->taskLimit)
          for (int32_t id : target->taskLimit->Automatic_submission) CheckTaskNpc(*task, id);
      break;
    case Model::Task::任务可接受:
      if (task->AcceptNpcId != 0) CheckTaskNpc(*task, task->AcceptNpcId);
      break;
    default:
      break;
  }
}

// Collects candidate ids, takes out those still needed by a step or by the running talk, and
// clears the rest from the map. Call it after the task's state and targets were updated, since
// both decide what is still needed. In states other than completed and in progress, the list stays
// empty.
void NDCTask::DelateTaskNpc(const Model::Task& task) {
  if (!CharacterManager::Exists()) return;
  std::vector<int32_t> ids;
  // The running talk keeps its speakers until it ends (TaskTalk removes them).
  TaskTalk* talk = TaskTalk::Instance();
  // The size is cast to signed so that a negative index still counts as talking; an index equal to
  // the size means that the talk has run out of lines.
  const bool talking = talk && talk->_currSpeak && talk->_talkIndex < static_cast<int32_t>(talk->_currSpeak->Speaklist.size());
  if (task.TaskState == Model::Task::任务已完成) {
    for (const auto& leaf : task.AllSimpleTargetList)
      if (leaf && leaf->taskLimit)
        for (int32_t id : leaf->taskLimit->Automatic_submission) AddOnce(ids, id);
    // If the finished task used NPCs 11 and 12 and the next task's first step uses 12, only 11
    // remains to be removed. A next task that is merely activated or acceptable keeps none.
    if (Model::TaskManager* tasks = Model::User::Me ? Model::User::Me->m_TaskManager.get() : nullptr)
      if (Model::Task* next = tasks->GetNextTask(task);
          next && next->TaskState != Model::Task::任务激活 && next->TaskState != Model::Task::任务可接受 &&
          !next->TaskProcessTargetList.empty()) {
        // The next task's first step keeps the NPCs it shares with this one.
        if (const auto& first = next->TaskProcessTargetList.front(); first && first->taskLimit)
          for (int32_t id : first->taskLimit->Automatic_submission) Drop(ids, id);
      }
    // Only the last target's NPCs are put off until the talk ends; those of earlier targets go
    // now. Ids already dropped for the next task are not queued, or the talk's end would remove
    // them after all.
    if (talking && !task.AllSimpleTargetList.empty()) {
      if (const auto& last = task.AllSimpleTargetList.back(); last && last->taskLimit)
        for (int32_t id : last->taskLimit->Automatic_submission)
          if (std::find(ids.begin(), ids.end(), id) != ids.end()) {
            Drop(ids, id);
            AddOnce(talk->_waitRemoveNpcsList, id);
          }
    }
  } else if (task.TaskState == Model::Task::任务进行中) {
    // The step just finished supplies the candidates, and the step now running takes back those it
    // shares. With 11 and 12 done and 12 needed again, 11 is left.
    if (task.LastDoneTaskLimit)
      for (int32_t id : task.LastDoneTaskLimit->Automatic_submission) AddOnce(ids, id);
    if (!task.TaskProcessTargetList.empty()) {
      const auto& first = task.TaskProcessTargetList.front();
      if (!first || !first->taskLimit) {
        const int32_t limitId =
            task.TaskConfig && !task.TaskConfig->completeValue.empty() ? task.TaskConfig->completeValue[0] : 0;
        Qz::Logger::LogWarning(Qz::Format("没找到任务{0}的limitid:{1}", task.TaskID, limitId));
        // Leaves before anything is removed: without the current step's limit it is unknown which
        // NPCs must stay.
        return;
      }
      for (int32_t id : first->taskLimit->Automatic_submission) Drop(ids, id);
    }
    if (talking) {
      const auto& lines = talk->_currSpeak->Speaklist;
      for (size_t i = static_cast<size_t>(std::max(talk->_talkIndex, 0)); i < lines.size(); ++i)
        if (std::find(ids.begin(), ids.end(), lines[i].npcid) != ids.end()) {
          Drop(ids, lines[i].npcid);
          AddOnce(talk->_waitRemoveNpcsList, lines[i].npcid);
        }
    }
  }
  for (int32_t id : ids) {
    const auto row = Config::NPCData::GetNPCData(id);
    // The limits may also name ordinary map NPCs, which belong to the map and must stay when a
    // task ends.
    if (row && row->npc_type == kTaskNpcType) CharacterManager::Singleton().ClearNpc(id);
  }
}

void NDCTask::RemoveNpcTask(const Model::Task& task) {
  // The list is a member and keeps the ids of the latest call until the next one. It may hold an
  // NPC twice, for instance when the accepting NPC was also a speaker.
  removeNpcs.clear();
  switch (task.TaskState) {
    case Model::Task::任务激活:
    case Model::Task::任务可接受:
      break;
    case Model::Task::任务进行中:
    case Model::Task::任务可提交:
      if (task.AcceptNpcId != 0) removeNpcs.push_back(task.AcceptNpcId);
      for (const auto& leaf : task.AllSimpleTargetList) {
        // Speakers of unfinished targets keep the task, as the player still has to talk to them.
        if (!leaf || !leaf->taskLimit || leaf->state != Model::TaskTargetState::已完成) continue;
        const int32_t talkId = TalkOf(*leaf);
        if (talkId <= 0) continue;
        if (auto talk = Config::TaskSpeak::GetTaskSpeak(talkId)) removeNpcs.push_back(talk->npc_id);
      }
      break;
    default:
      // Reached by a completed task, among others. By then the task has left the accepting NPC and
      // the speakers in the earlier states, so only the submitting NPC is handled.
      if (task.SubmitNpcId != 0) removeNpcs.push_back(task.SubmitNpcId);
      break;
  }
  for (int32_t id : removeNpcs)
    if (NpcTaskPlug* plug = PlugOf(id)) plug->RemoveTask(task);
}

void NDCTask::NpcAddTask(const TaskRecord& task) {
  if (!task || !Config::Task::GetTask(task->TaskID)) return;
  switch (task->TaskState) {
    case Model::Task::任务可提交:
      if (NpcTaskPlug* plug = PlugOf(task->SubmitNpcId)) plug->AddTask(task);
      break;
    case Model::Task::任务可接受:
      if (NpcTaskPlug* plug = PlugOf(task->AcceptNpcId)) plug->AddTask(task);
      break;
    case Model::Task::任务进行中:
      for (const auto& target : task->TaskProcessTargetList) {
        // A target without conditions is skipped before TalkOf, so a speak_in entry alone does not
        // put the task on an NPC.
        if (!target || !target->taskLimit || target->taskLimit->limit_condit.empty()) {
          Qz::Logger::LogWarning(Qz::Format("taskLimit empty{0}", task->TaskID));
          continue;
        }
        const int32_t talkId = TalkOf(*target);
        if (talkId < 1) continue;
        if (auto talk = Config::TaskSpeak::GetTaskSpeak(talkId)) {
          // The talk goes along with the task, unlike in the two other states, because several
          // targets of one step may lead to different talks.
          if (NpcTaskPlug* plug = PlugOf(talk->npc_id)) plug->AddTask(task, talk);
        } else {
          // The line names the condition's own parameter, whichever column
          // gave the talk.
          const auto* condition = ConditionOf(*target);
          const int32_t named = condition && condition->size() > 1 ? (*condition)[1] : 0;
          Qz::Logger::LogWarning(Qz::Format("任务{0}对话内容{1}不存在！", task->TaskID, named));
        }
      }
      break;
    default:
      break;
  }
}

void NDCTask::OnTaskCreateCollection(const Model::Task& task) {
  if (task.TaskState != Model::Task::任务进行中) return;
  MapScene* scene = ReadyScene();
  if (!scene) return;
  if (task.CurrTaskParallelTargetList.empty()) {
    Qz::Logger::LogWarning(Qz::Format("{0}的任务解析结构出错", task.TaskID));
    return;
  }
  // Only the first parallel target is used, but all conditions of its limit are scanned, not just
  // the one at the target's index.
  const auto& first = task.CurrTaskParallelTargetList.front();
  if (!first || !first->taskLimit) {
    Qz::Logger::LogWarning(Qz::Format("限制id{0}不存在", task.TaskID));
    return;
  }
  const auto& map = *scene->mapConfig;
  for (const auto& condition : first->taskLimit->limit_condit) {
    if (condition.size() < 2 || condition[0] != TargetType::采集) continue;
    const auto row = Config::CollectionData::GetCollection(condition[1]);
    if (!row) continue;
    // In a dungeon the scene's fbid must be listed in copy_main_id; on a world map the map id must
    // equal Scenes. Other map types get no gather points from here.
    const bool here = (map.map_type == kDungeon && Contains(row->copy_main_id, scene->fbid)) ||
                      (map.map_type == kWorldMap && map.map_id == row->Scenes);
    if (here) CheckTaskCollection(task, condition[1]);
  }
}

void NDCTask::CheckTaskCollection(const Model::Task& task, int32_t collectionId) {
  const auto row = Config::CollectionData::GetCollection(collectionId);
  if (!row) {
    Qz::Logger::LogError(Qz::Format("任务{0}的采集物{1}配置不存在！", task.TaskID, collectionId));
    return;
  }
  const int32_t left = task.GetCollectionLeftCount(collectionId);
  if (left <= 0) return;
  const auto present = Collection::mapCollections.find(row->collection_id);
  // The count is cast to signed so that the subtraction below can go negative: 2 left and 5 on the
  // map gives -3, and nothing is created.
  const int32_t onMap = present == Collection::mapCollections.end() ? 0 : static_cast<int32_t>(present->second.size());
  // The points already there count against what is missing; the rest is
  // the number the map is filled up to.
  const int32_t wanted = left - onMap;
  if (wanted > 0) Collection::CreateCollectionsUpTo(row, wanted);
}

void NDCTask::RemovedTaskCollection(const Config::Task& row) {
  // Goes through all limits of the task's row, not only the current step. Points are matched by
  // collection id alone, so those another task put there under the same id go too.
  for (int32_t limitId : row.completeValue) {
    const auto limit = Config::TaskLimit::GetTaskLimit(limitId);
    if (!limit) continue;
    for (const auto& condition : limit->limit_condit) {
      if (condition.size() < 2 || condition[0] != TargetType::采集) continue;
      const auto found = Collection::mapCollections.find(condition[1]);
      if (found == Collection::mapCollections.end()) continue;
      // A copy, so the loop stays valid if destroying a point changes the list in mapCollections.
      // Entries whose point is already gone give none and are passed over.
      const auto points = found->second;
      for (const auto& point : points)
        if (Collection* live = point.get()) live->DestroyCollection();
    }
  }
}
