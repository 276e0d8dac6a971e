/*
 * Handles task traffic between the game connection and the client's task data. The Send functions
 * build a protobuf request and pass it to SendOnGame, while Start binds message ids to handlers
 * that decode a packet, update the records under Model::User::Me and then notify screens through
 * UpdateView or Messenger. Model changes come before the view call, so a screen that reads the
 * model when notified finds the new values. Two ids connect requests with their later answers:
 * _submitid for ordinary hand-ins and _currSecurityId for security tasks. The helpers at the top
 * tolerate a missing window manager, user or HUD, because packets can arrive when none of them
 * exists.
 */
#include "protocol/task/NDCTask.h"

#include <unordered_map>
#include <utility>

#include "battle/dungeon/DungeonHooks.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "model/Chat.h"
#include "model/Club.h"
#include "model/Task.h"
#include "model/TaskManager.h"
#include "model/TaskStates.h"
#include "model/User.h"
#include "net/ClientNetManager.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "net/NetDataControllerManager.h"
#include "net/PacketDecode.h"
#include "net/RoleReset.h"
#include "protocol/PbID.h"
#include "protocol/battle/battle_records.pb.h"
#include "protocol/camp/camp.pb.h"
#include "protocol/common/account.pb.h"
#include "protocol/common/NDCBag.h"
#include "protocol/ids/BattleIds.h"
#include "protocol/ids/CampIds.h"
#include "protocol/ids/MapIds.h"
#include "protocol/ids/TaskIds.h"
#include "protocol/map/NDCWorldLevel.h"
#include "protocol/map/map.pb.h"
#include "protocol/task/task.pb.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "tables/ConstantTables.h"
#include "tables/ItemTables.h"
#include "tables/TaskTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/MainWin.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace {
// The one connection used here, both for sending and for registering the handlers; the two must
// agree or answers would arrive where nobody listens.
constexpr ClientType kGame = ClientType::Game;
namespace M = PbID::Message;
using TaskType = Config::Task::TaskType;

// Chat::CreateChat is called with plain integers, so the enum values are cast once here.
constexpr int32_t kChatSystem = static_cast<int32_t>(Model::Chat::ChatType::SYSTEM);
constexpr int32_t kChatTaskReward = static_cast<int32_t>(Model::Chat::Chat_Notice_id::Task_reward);
// Experience has no entry in an answer's item list. These ids let it go through RewardTip like any
// item, with the amount of experience as the count.
constexpr int32_t kRoleExpItem = 100;
constexpr int32_t kPetExpItem = 101;
// The player stands at the world-level cap with a full experience bar.
constexpr const char* kWorldCapText = "-1005520";

// A map sent as entry records, walked in arrival order; a key sent twice
// keeps its first place and its last value.
template <class Entry>
class ArrivalOrder {
 public:
  using Entries = google::protobuf::RepeatedPtrField<Entry>;
  // Keeps a reference to the entries, so the message must outlive this object. The order list
  // stores positions instead of copies, which keeps large values such as task states where they
  // are.
  explicit ArrivalOrder(const Entries& entries) : entries_(entries) {
    order_.reserve(static_cast<size_t>(entries.size()));
    for (int i = 0; i < entries.size(); ++i) {
      bool seen = false;
      // Linear search per entry, so the cost grows with the square of the distinct keys; fine for
      // short lists. Example: entries (5,a), (7,b), (5,c) first give 5 at index 0 and 7 at index
      // 1, then the third entry moves 5 to index 2, so the walk yields (5,c), (7,b).
      for (auto& [key, index] : order_)
        if (key == entries[i].key()) {
          index = i;
          seen = true;
          break;
        }
      if (!seen) order_.emplace_back(entries[i].key(), i);
    }
  }
  // (key, value) in arrival order.
  template <class F>
  void ForEach(F&& f) const {
    // The callback's result is ignored and the walk can't be cut short; a caller that wants to
    // stop early has to keep its own flag, as RecTaskTaskStateChanged does.
    for (const auto& [key, index] : order_) f(key, entries_[index].value());
  }

 private:
  // Borrowed, not owned.
  const Entries& entries_;
  std::vector<std::pair<int32_t, int>> order_;
};

// The temporary lives until the end of this statement, so the borrowed entries need to stay valid
// just for the duration of the call.
template <class Entry, class F>
void InArrivalOrder(const google::protobuf::RepeatedPtrField<Entry>& entries, F&& f) {
  ArrivalOrder<Entry>(entries).ForEach(std::forward<F>(f));
}

// Copies the items out as id and count pairs for SetReward, one pair per distinct id. The result
// no longer depends on the message, which may be moved from afterwards.
std::vector<std::pair<int32_t, int64_t>> Rewards(const google::protobuf::RepeatedPtrField<Pb::Int32Int64Entry>& items) {
  std::vector<std::pair<int32_t, int64_t>> out;
  InArrivalOrder(items, [&out](int32_t id, int64_t count) { out.emplace_back(id, count); });
  return out;
}

// Can be null, so each helper below tests the result before using it.
WindowManager* Windows() { return WindowManager::Instance().get(); }

// Shows one "new reward" tip. An item without a config row still gets its tip, with an empty name,
// so the player sees that something was received.
void RewardTip(int32_t itemId, int64_t count) {
  WindowManager* manager = Windows();
  if (!manager) return;
  std::string name;
  if (auto row = Config::PropData::GetItem(itemId)) name = row->prop_name();
  manager->ShowTip_GetNewReward(-1, std::move(name), itemId, count, NDCTask::kRewardTipSeconds, "", true);
}

// The reward screen is reached through a hook that may be unset, in which case the items are not
// displayed. This concerns display alone: nothing is added to the bag here.
void SetReward(const std::vector<std::pair<int32_t, int64_t>>& items) {
  if (NDCBag::Hooks::RewardManager_SetReward) NDCBag::Hooks::RewardManager_SetReward(items);
}

// A window record of that class, open or still loading.
bool WindowOpen(std::string_view type) {
  WindowManager* manager = Windows();
  if (!manager) return false;
  for (const auto& info : manager->_winInfoList)
    if (info && info->Type() == type) return true;
  return false;
}

// The parameter and cover flag are set before Open so that the window can read them while it
// starts up. An empty std::any means that no parameter is set at all. Without a window manager the
// call does nothing.
void OpenWindow(BundlePath bundle, MainWinFile file, const char* type, bool cover, std::any param = {}) {
  WindowManager* manager = Windows();
  if (!manager) return;
  auto info = manager->CreateWindow(bundle, file, type);
  info->SetShowCoverBack(cover);
  if (param.has_value()) info->SetParam(std::move(param));
  info->Open();
}

// The HUD's task tracker plug, or none.
WinPlug* Tracker() {
  // Looked up anew on each call because the HUD and its plugs can come and go. The returned
  // pointer is borrowed from winPlugs and should not be kept across frames.
  WindowManager* manager = Windows();
  MainWin* home = manager ? manager->GetWindow("WinHome") : nullptr;
  if (!home) return nullptr;
  for (const auto& plug : home->winPlugs)
    if (WinPlug* live = plug.get(); live && live->typeName() == "WinTask") return live;
  return nullptr;
}

// The tracker is shown when its panel is: the HUD collapses the panel and
// leaves the plug itself standing.
bool TrackerShown(WinPlug* tracker) {
  // A null tracker, or one without that panel, counts as not shown. activeInHierarchy also takes
  // inactive parents into account, so a hidden HUD gives false as well.
  engine::SceneObject* panel = tracker ? tracker->gameObject()->Find("MasterControl") : nullptr;
  return panel && panel->activeInHierarchy();
}

// Experience that fills the bar at the given level, read from the row of the next level. Level 42
// reads row 43; level 99 and anything above it read row 100. If that row is missing, the level's
// own row is used, and 0 is returned when neither exists.
int32_t FullExperience(int32_t level) {
  const int32_t next = level > 99 ? 100 : level + 1;
  const auto& rows = Config::PlayerLv::PlayerLvConfigDic;
  if (const auto* row = rows.Find(next); row && *row) return (*row)->lvl_exp;
  if (const auto* row = rows.Find(level); row && *row) return (*row)->lvl_exp;
  return 0;
}

// Takes over a decoded message so that several receivers can share it without copying. Callers
// pass std::move(*decoded), which leaves the decoded object emptied or unspecified; whatever a
// handler still needs from it must be read before this call.
template <class T>
std::shared_ptr<T> MakeShared(T&& message) {
  return std::make_shared<T>(std::forward<T>(message));
}

// Null before a user exists or while the user has no task manager. The pointer is borrowed from
// the user, so fetch it again in each handler instead of storing it.
Model::TaskManager* Tasks() {
  auto& me = Model::User::Me;
  return me ? me->m_TaskManager.get() : nullptr;
}
}  // namespace

NDCTask::NDCTask() = default;

// Makes the component creatable by name and ties StopMapWait to the role-scope reset, so a wait
// started for one role is not carried over to the next.
void NDCTask::Register() {
  engine::ComponentRegistry::Register<NDCTask>("NDCTask");
  RoleReset::Add("NDCTask.mapWait", RoleReset::Scope::Role, &NDCTask::StopMapWait);
}

// May be null when the controller list holds no NDCTask. The static senders therefore test it
// before recording an id, and still send the request without it.
NDCTask* NDCTask::Instance() { return NetDataControllerManager::Singleton().GetModel<NDCTask>(); }

// Binds each message id to its handler and subscribes to the attach event. A new handler needs a
// row in this table, otherwise its packets never reach it.
void NDCTask::Start() {
  NetDataController::Start();
  using Handler = void (NDCTask::*)(const Packet&);
  const std::pair<PbID::MessageId, Handler> table[] = {
      {M::TaskTaskStateChanged, &NDCTask::RecTaskTaskStateChanged},
      {M::TaskTaskStateRemoved, &NDCTask::RecTaskTaskStateRemoved},
      {M::TaskTaskPlotStateChanged, &NDCTask::RecTaskTaskPlotStateChanged},
      {M::TaskAccept, &NDCTask::RecTaskAccept},
      {M::TaskSubmit, &NDCTask::RecTaskSubmit},
      {M::TaskAbandon, &NDCTask::RecTaskAbandon},
      {M::TaskNpcTalk, &NDCTask::RecTaskNpcTalk},
      {M::TaskGatherItem, &NDCTask::RecTaskGatherItem},
      {M::TaskStartRing, &NDCTask::RecTaskStartRing},
      {M::TaskRefreshRingStar, &NDCTask::RecTaskRefreshRingStar},
      {M::TaskFastCompleteRingTask, &NDCTask::RecTaskFastCompleteRingTask},
      {M::TaskTakeRingGoalBonus, &NDCTask::RecTaskTakeRingGoalBonus},
      {M::TaskBuyRingGoalCount, &NDCTask::RecTaskBuyRingGoalCount},
      {M::TaskRingBaseStateChanged, &NDCTask::RecTaskRingBaseStateChanged},
      {M::TaskRingGoalStateChanged, &NDCTask::RecTaskRingGoalStateChanged},
      {M::TaskTakeDailyDayGoalBouns, &NDCTask::RecTaskTakeDailyDayGoalBouns},
      {M::TaskTakeDailyWeekGoalBonus, &NDCTask::RecTaskTakeDailyWeekGoalBonus},
      {M::TaskDailyStateChanged, &NDCTask::RecTaskDailyStateChanged},
      {M::TaskDailyDayGoalChanged, &NDCTask::RecTaskDailyDayGoalChanged},
      {M::TaskDailyWeekGoalChanged, &NDCTask::RecTaskDailyWeekGoalChanged},
      {M::TaskDailyVitalityChanged, &NDCTask::RecTaskDailyVitalityChanged},
      {M::TaskTargetTaskSelectAward, &NDCTask::RecTaskTargetTaskSelectAward},
      {M::TaskTargetTurnOver, &NDCTask::RecTaskTargetTurnOver},
      {M::TaskStartSecurityTask, &NDCTask::RecTaskStartSecurityTask},
      {M::TaskSubmitSecurityTask, &NDCTask::RecTaskSubmitSecurityTask},
      {M::TaskSecurityTaskStateChanged, &NDCTask::RecTaskSecurityTaskStateChanged},
      {M::TaskSecurityExchangePool, &NDCTask::RecTaskSecurityExchangePool},
      {M::TaskSecurityBuyMedalSuc, &NDCTask::RecTaskSecurityBuyMedalSuc},
      {M::TaskHonourSubmitRequest, &NDCTask::RecTaskHonourSubmitRequest},
      {M::TaskHonourCollectWelfare, &NDCTask::RecTaskHonourCollectWelfare},
      {M::TaskHonourUnlockRequest, &NDCTask::RecTaskHonourUnlockRequest},
      {M::TaskUserGuideRequest, &NDCTask::RecUserGuide},
      {M::TaskGetTasksState, &NDCTask::GetTasksStateResponse},
      {M::NpcChallengeResult, &NDCTask::GetNpcChallengeResult},
      {M::TaskCreateDramaBattle, &NDCTask::CreateDramaBattleResponse},
      {M::TaskFastCompleteScurityTask, &NDCTask::RecTaskFastCompleteScurityTask},
      {M::CampReceiveJoinCampTaskReq, &NDCTask::RecCampReceiveJoinCampTaskReq},
      {M::TaskFamilyStateChangedNotify, &NDCTask::RecTaskFamilyStateChangedNotify},
      {M::TaskFamilySubmit, &NDCTask::RecTaskFamilySubmit},
      {M::TaskFamilyFastComplete, &NDCTask::RecTaskFamilyFastComplete},
  };
  // The commands are collected in _commandList first and registered from there; OnDestroy hands
  // the same list back to unregister exactly these entries.
  ClientNetManager::AppendCommands(_commandList, kGame, this, table);
  ClientNetManager::RegisterCommands(_commandList);
  // Lets other code ask for the tasks to be attached to NPCs again without knowing this
  // controller.
  _listener.AddListener<>(kAttachTasksEvent, Messenger::Callback<>(engine::Ref<NDCTask>(this), [this] {
                            AttachAllTaskToNpc();
                          }));
  // The dungeon screens report finished guides through the controller's
  // request (it needs no controller object, so a rebuilt controller list
  // leaves it standing).
  DungeonHooks::completeGuide = [](int32_t id) { SendCompleteGuide(id); };
}

// Undoes Start: the listener and the commands both refer to this object, so they must be gone
// before it is.
void NDCTask::OnDestroy() {
  _listener.RemoveAllListener();
  NetDataController::OnDestroy();
  ClientNetManager::UnRegisterCommands(_commandList);
}

// --- Sending ---

bool NDCTask::SendOnGame(PbID::MessageId id, const google::protobuf::Message& msg) {
  ClientNetManager* net = ClientNetManager::Instance();
  auto client = net ? net->FindClient(kGame) : nullptr;
  // A link that is down holds the packet and sends it once it is back.
  if (!client) {
    Qz::Logger::LogWarning(Qz::Format("#任务# 没有游戏连接，请求{0}未发送", PbID::ToUInt(id)));
    return false;
  }
  // True means that SendPacket accepted the packet, not that the server has answered; the outcome
  // arrives later in the matching handler.
  return client->SendPacket(Net::NetPacket::NewPBPacket(PbID::ToUInt(id), msg)) == 0;
}

void NDCTask::SendTaskAccept(int32_t taskId) {
  Pb::Task_Accept msg;
  msg.set_taskid(taskId);
  SendOnGame(M::TaskAccept, msg);
}

void NDCTask::SendTaskSubmit(int32_t taskId) {
  Qz::Logger::Log(Qz::Format("#任务# 提交任务{0}", taskId));
  // Recorded before sending so that the id is already in place when RecTaskSubmit broadcasts the
  // finish event with it.
  if (NDCTask* self = Instance()) self->_submitid = taskId;
  Pb::Task_Submit msg;
  msg.set_taskid(taskId);
  SendOnGame(M::TaskSubmit, msg);
}

void NDCTask::SendTaskAbandon(const Pb::Task_Abandon& msg) { SendOnGame(M::TaskAbandon, msg); }

void NDCTask::SendTaskNpcTalk(int32_t talkId) {
  Pb::Task_NpcTalk msg;
  msg.set_talkid(talkId);
  SendOnGame(M::TaskNpcTalk, msg);
}

void NDCTask::OnTask_GatherItem(const Pb::Task_GatherItem& msg) { SendOnGame(M::TaskGatherItem, msg); }
void NDCTask::SendTaskStartRing(const Pb::Task_StartRing& msg) { SendOnGame(M::TaskStartRing, msg); }
void NDCTask::SendTaskRefreshRingStar(const Pb::Task_RefreshRingStar& msg) { SendOnGame(M::TaskRefreshRingStar, msg); }
void NDCTask::SendTaskFastCompleteRingTask() { SendOnGame(M::TaskFastCompleteRingTask, Pb::Task_FastCompleteRingTask()); }
void NDCTask::SendTaskTakeRingGoalBonus(const Pb::Task_TakeRingGoalBonus& msg) {
  SendOnGame(M::TaskTakeRingGoalBonus, msg);
}
void NDCTask::SendTaskBuyRingGoalCount(const Pb::Task_BuyRingGoalCount& msg) { SendOnGame(M::TaskBuyRingGoalCount, msg); }
void NDCTask::SendTaskTakeDailyDayGoalBouns(const Pb::Task_TakeDailyDayGoalBouns& msg) {
  SendOnGame(M::TaskTakeDailyDayGoalBouns, msg);
}
void NDCTask::SendTaskTakeDailyWeekGoalBonus(const Pb::Task_TakeDailyWeekGoalBonus& msg) {
  SendOnGame(M::TaskTakeDailyWeekGoalBonus, msg);
}

// Indexes are sent in the caller's order, duplicates included; nothing is sorted or checked here.
// The answer arrives in RecTaskTargetTaskSelectAward.
void NDCTask::SendTaskTargetTaskSelectAward(int32_t taskId, const std::vector<int32_t>& targetIndexes,
                                            int32_t selectAwardIndex) {
  Pb::Task_TargetTaskSelectAward msg;
  msg.set_taskid(taskId);
  for (int32_t index : targetIndexes) msg.add_targetindexes(index);
  msg.set_selectawardindex(selectAwardIndex);
  SendOnGame(M::TaskTargetTaskSelectAward, msg);
}

void NDCTask::SendTaskTargetTurnOver(int32_t taskId, const std::vector<int32_t>& targetIndexes,
                                     const std::vector<int32_t>& itemIds) {
  Pb::Task_TargetTurnOver msg;
  msg.set_taskid(taskId);
  for (int32_t index : targetIndexes) msg.add_targetindexes(index);
  for (int32_t id : itemIds) msg.add_itemids(id);
  SendOnGame(M::TaskTargetTurnOver, msg);
}

void NDCTask::SendTaskStartSecurityTask() { SendOnGame(M::TaskStartSecurityTask, Pb::Task_StartSecurityTask()); }

// The request itself carries no id. It is kept on the controller instead, because SecurityHandIn
// needs it to find the task's config row for the chat line.
void NDCTask::SendTaskSubmitSecurityTask(int32_t securityTaskId) {
  SendOnGame(M::TaskSubmitSecurityTask, Pb::Task_SubmitSecurityTask());
  if (NDCTask* self = Instance()) self->_currSecurityId = securityTaskId;
}

void NDCTask::SendTaskSecurityExchangePool(const Pb::Task_SecurityExchangePool& msg) {
  SendOnGame(M::TaskSecurityExchangePool, msg);
}
void NDCTask::SendTaskFastCompleteScurityTask() {
  SendOnGame(M::TaskFastCompleteScurityTask, Pb::Task_FastCompleteSecurityTask_Request());
}
void NDCTask::SendTaskHonourSubmitRequest() { SendOnGame(M::TaskHonourSubmitRequest, Pb::Task_HonourUpgrade_Request()); }
void NDCTask::SendTaskHonourCollectWelfare(const Pb::Task_HonourCollectWelfare_Request& msg) {
  SendOnGame(M::TaskHonourCollectWelfare, msg);
}
void NDCTask::SendTaskHonourUnlockRequest() { SendOnGame(M::TaskHonourUnlockRequest, Pb::Task_HonourUnlock_Request()); }
void NDCTask::SendGetTasksState(const Pb::Task_TasksState_request& msg) { SendOnGame(M::TaskGetTasksState, msg); }
void NDCTask::SendTaskFamilySubmit() { SendOnGame(M::TaskFamilySubmit, Pb::TaskFamily_Submit_Req()); }
void NDCTask::SendTaskFamilyFastComplete() { SendOnGame(M::TaskFamilyFastComplete, Pb::TaskFamily_FastComplete_Req()); }

// Static and independent of the controller object, which is what lets the dungeon hook call it at
// any time. Without a user, or for a guide that is already listed, nothing is sent.
void NDCTask::SendCompleteGuide(int32_t guideId) {
  auto& me = Model::User::Me;
  if (!me) return;
  auto& done = me->CompleteGuidesList;
  if (std::find(done.begin(), done.end(), guideId) != done.end()) return;
  Pb::NoviceGuideComplete_ReqOrRes msg;
  msg.set_guideid(guideId);
  // Recorded at once, answered or not: a second call never sends again.
  SendOnGame(M::TaskUserGuideRequest, msg);
  me->AddCompleteGuide(guideId);
}

void NDCTask::SendTaskDramaAniFinish(int32_t dramaAnimId) {
  Pb::Trigger_FinishDramaAnim msg;
  msg.set_dramaanimid(dramaAnimId);
  SendOnGame(M::TriggerFinishDramaAnim, msg);
}

// The event goes out whether or not the request could be sent, so listeners must not take it as
// the server's consent; that comes in CreateDramaBattleResponse.
void NDCTask::SendCreateDramaBattle(const Pb::DramaInfo& msg) {
  SendOnGame(M::TaskCreateDramaBattle, msg);
  Messenger::Broadcast(kCreateDramaBattleEvent);
}

// --- Handlers ---

// Decodes the body of a handler that only tells its view.
#define NDCTASK_PASS_ON(Handler, Message)                       \
  void NDCTask::Handler(const Packet& packet) {                 \
    if (Refused(packet)) return;                                \
    auto msg = Net::DecodeOrLog<Pb::Message>(packet, #Handler); \
    if (!msg) return;                                           \
    UpdateView(k##Handler, MakeShared(std::move(*msg)));        \
  }

// Each line expands to a complete handler: stop if refused, decode, then post the message to the
// view constant named k plus the handler's name. That constant must exist and accept a shared
// pointer to the listed message type. Use this form only for answers that leave the model
// untouched.
NDCTASK_PASS_ON(RecTaskAccept, Task_Accept_Response)
NDCTASK_PASS_ON(RecTaskAbandon, Task_Abandon_Response)
NDCTASK_PASS_ON(RecTaskNpcTalk, Task_NpcTalk_Response)
NDCTASK_PASS_ON(RecTaskGatherItem, Task_GatherItem_Response)
NDCTASK_PASS_ON(RecTaskFastCompleteRingTask, Task_FastCompleteRingTask_Response)
NDCTASK_PASS_ON(RecTaskBuyRingGoalCount, Task_BuyRingGoalCount_Response)
NDCTASK_PASS_ON(RecTaskTakeDailyDayGoalBouns, Task_TakeDailyDayGoalBouns_Response)
NDCTASK_PASS_ON(RecTaskTakeDailyWeekGoalBonus, Task_TakeDailyWeekGoalBonus_Response)
NDCTASK_PASS_ON(RecTaskTargetTurnOver, Task_TargetTurnOver_Resonse)
NDCTASK_PASS_ON(RecTaskFamilySubmit, TaskFamily_Submit_Resp)
NDCTASK_PASS_ON(RecTaskFamilyFastComplete, TaskFamily_Submit_Resp)
#undef NDCTASK_PASS_ON

void NDCTask::RecTaskTargetTaskSelectAward(const Packet& packet) {
  // Written out by hand because its view constant does not follow the k-plus-handler naming that
  // the macro relies on.
  if (Refused(packet)) return;
  auto msg = Net::DecodeOrLog<Pb::Task_TargetTaskSelectAward_Response>(packet, "RecTaskTargetTaskSelectAward");
  if (!msg) return;
  UpdateView(kSelectAwardView, MakeShared(std::move(*msg)));
}

// Applies a batch of changed tasks, one entry at a time. Each entry first updates the task
// manager, then its task type decides what follows: achievement, honour and recharge tasks end
// after their own notification, while the other types continue to the NPC, tracker and general
// view steps.
void NDCTask::RecTaskTaskStateChanged(const Packet& packet) {
  if (Refused(packet)) return;
  auto decoded = Net::DecodeOrLog<Pb::Task_TaskStateChanged_Notify>(packet, "RecTaskTaskStateChanged");
  if (!decoded) return;
  Model::TaskManager* tasks = Tasks();
  if (!tasks) return;
  // Shared because several views receive the same notice, some of them more than once during the
  // walk.
  const auto notice = MakeShared(std::move(*decoded));
  // The walk can't be broken off from inside the callback, so this flag turns the remaining calls
  // into no-ops. With tasks A, unknown B and C, A is applied, B is logged and C is skipped.
  bool stopped = false;
  InArrivalOrder(notice->tasksstate(), [&](int32_t key, const Pb::TaskState& entry) {
    if (stopped) return;
    const Pb::TaskState* state = &entry;
    // Must come first: the type and state read below are those of the updated task, not of the raw
    // entry.
    Model::Task* task = tasks->AddOrUpdateTask(*state, false);
    // An unknown task ends the notice: the entries after it are not applied.
    if (!task) {
      Qz::Logger::LogError(Qz::Format("没有这个任务：{0}", key));
      stopped = true;
      return;
    }
    const int32_t id = task->TaskID;
    // The shared record from the dictionary, needed by steps that take a handle instead of a
    // reference. It can be empty although the update returned a task, hence the check further
    // down.
    const TaskRecord record = tasks->AllTasksDataDic.Get(id);
    const int32_t type = task->TaskType;
    // One particular beginner task opens its purchase window as soon as it is in progress. A
    // repeated notice in that state asks for the window again.
    if (type == TaskType::新手 && task->TaskState == Model::Task::任务进行中 && id == kFlyMountTaskId)
      OpenWindow(BundlePath::recharge_ui, MainWinFile::buyFlyMount, "WinBuyFlyMount", true);
    // A main-line task that is in progress becomes the tracked plot, so the tracker follows the
    // story without the player choosing it.
    if (type == TaskType::主线 && task->TaskState == Model::Task::任务进行中) tasks->ChangeTrackPlot(*task);
    switch (type) {
      case TaskType::跑环: UpdateView(kRecRunTaskStateChanged); break;
      case TaskType::成就:
        // An achievement that is merely progressing notifies nobody; its record has been updated
        // and the entry ends here.
        if (task->TaskState == Model::Task::任务可提交) {
          // The HUD's handler takes the state itself (a shared handle would
          // match no receiver, and the notice would be lost).
          UpdateView(kAchieveReach, Pb::TaskState(*state));
          tasks->AddAchieveRedPoint(key);
        }
        return;
      case TaskType::头衔: UpdateView(kHonourReach, notice); return;
      case TaskType::充值:
        Messenger::Broadcast(GlobalEvent_Type::充值_钻石基金_领取奖励);
        UpdateView(kRevRechangeTasksStateResponse);
        return;
      case TaskType::试炼: UpdateView(kRevCampTasksStateResponse); break;
      case TaskType::家族:
        Messenger::Broadcast(kFamilyTaskStateEvent);
        break;
      default:
        break;
    }
    // Each removal comes before its matching add, so the update replaces what the task had on its
    // NPCs. In the reverse order the removal would take away what was just added.
    if (record) {
      DelateTaskNpc(*record);
      CreateTaskNpc(record);
      RemoveNpcTask(*record);
      NpcAddTask(record);
      RefreshTracker(record);
      OnTaskCreateCollection(*record);
    }
    // Receivers get the whole notice once per entry that reaches this point, not once per packet:
    // three such tasks in a notice mean three calls. A receiver that walks the notice itself
    // should expect the repetition.
    UpdateView(kRecTaskTaskStateChanged, notice);
    UpdateView(kTaskFinishView, record);
  });
}

// The tracker gets the record inside a std::any, so its method has to cast to exactly TaskRecord;
// passing another handle type here would break that cast.
void NDCTask::RefreshTracker(const TaskRecord& task) {
  if (WinPlug* tracker = Tracker()) tracker->Invoke("RefreshTaskStata", std::any(task));
}

// Removes finished or withdrawn tasks. For each known id, NPC and collection cleanup runs while
// the record is still registered, then the task is removed, and the tracker, event and view
// follow, so they see a task list without it.
void NDCTask::RecTaskTaskStateRemoved(const Packet& packet) {
  if (Refused(packet)) return;
  auto decoded = Net::DecodeOrLog<Pb::Task_TasksStateRemoved_Notify>(packet, "RecTaskTaskStateRemoved");
  if (!decoded) return;
  Model::TaskManager* tasks = Tasks();
  if (!tasks) return;
  const auto notice = MakeShared(std::move(*decoded));
  for (const auto& entry : notice->tasktasksstateremovednotify()) {
    const int32_t id = entry.value().id();
    // This handle keeps the record usable after RemoveTask. Ids without a record are skipped, and
    // the rest of the notice is still processed.
    const TaskRecord record = tasks->AllTasksDataDic.Get(id);
    if (!record) continue;
    // Set before the removal so that anyone still holding this record sees the task as completed.
    record->TaskState = Model::Task::任务已完成;
    // Achievements take the short way out: no NPC cleanup, no tracker refresh and no completed
    // event.
    if (record->TaskType == TaskType::成就) {
      tasks->RemoveTask(id);
      continue;
    }
    DelateTaskNpc(*record);
    RemoveNpcTask(*record);
    if (record->TaskConfig) RemovedTaskCollection(*record->TaskConfig);
    tasks->RemoveTask(id);
    AfterRemoval();
    Messenger::Broadcast(kTaskCompletedEvent, id);
    UpdateView(kRecTaskStateRemoved, notice);
  }
}

// Brings the tracker up to date after a removal. A visible tracker is rebuilt at once; for a
// collapsed one the rebuild is put off until it is shown again. Without a tracker there is nothing
// to do.
void NDCTask::AfterRemoval() {
  WinPlug* tracker = Tracker();
  if (!tracker) return;
  if (TrackerShown(tracker)) {
    tracker->Invoke("InitTaskShow");
    tracker->Invoke("HIdeSelectTaskFX");
    return;
  }
  // Keeps a single wait alive. If three tasks are removed while the panel is collapsed, the first
  // two waits are stopped and the tracker is rebuilt once by the third.
  if (!_waitTaskShow.empty()) StopRoutine(_waitTaskShow);
  _waitTaskShow = StartRoutine(WaitTaskShow());
}

// Polls ten times a second until the tracker is visible, rebuilds it once and ends. There is no
// time limit, so a tracker that stays collapsed keeps the routine running until it is stopped.
engine::Routine NDCTask::WaitTaskShow() {
  static const engine::WaitForSeconds poll{0.1f};
  for (;;) {
    // Fetched again on every round: the HUD may be destroyed or rebuilt during the wait, and a
    // pointer kept across co_await could dangle.
    WinPlug* tracker = Tracker();
    if (TrackerShown(tracker)) {
      tracker->Invoke("InitTaskShow");
      co_return;
    }
    co_await poll;
  }
}

void NDCTask::RecTaskTaskPlotStateChanged(const Packet& packet) {
  if (Refused(packet)) return;
  auto decoded = Net::DecodeOrLog<Pb::Task_TaskPlotStateChanged_Notify>(packet, "RecTaskTaskPlotStateChanged");
  if (!decoded) return;
  if (!decoded->has_plotstate()) {
    Qz::Logger::LogWarning("RecTaskTaskPlotStateChanged: 没有剧情记录");
    return;
  }
  // Has to run before the message is moved into the view call on the next line.
  if (Model::TaskManager* tasks = Tasks()) tasks->AddComplatedTaskPlot(decoded->plotstate());
  UpdateView(kRecTaskPlotStateChanged, MakeShared(std::move(*decoded)));
}

// Writes the system chat line for a handed-in task. RecTaskSubmit passes false because it may add
// a second line and broadcasts CreateChatStr once after both; SecurityHandIn passes true for its
// single line.
void NDCTask::HandInChat(const Config::Task& row, bool announce) {
  std::vector<std::string> names{const_cast<Config::Task&>(row).name()};
  Model::Chat::CreateChat(kChatSystem, kChatTaskReward, names, "", announce);
}

// Processes the answer to a hand-in: chat lines and reward tips first, then the finish window,
// then the views and events. Missing user, manager, task or config row each drop only the steps
// that depend on them; the tips and the finish event still go out.
void NDCTask::RecTaskSubmit(const Packet& packet) {
  if (Refused(packet)) return;
  auto decoded = Net::DecodeOrLog<Pb::Task_Submit_Response>(packet, "RecTaskSubmit");
  if (!decoded) return;
  const auto answer = MakeShared(std::move(*decoded));
  // The answer names the task whose rows change; the finish event names the
  // last hand-in asked for.
  const int32_t id = answer->taskid();
  Model::TaskManager* tasks = Tasks();
  Model::Task* task = tasks ? tasks->GetTask(id) : nullptr;
  const auto row = Config::Task::GetTask(id);
  auto& me = Model::User::Me;
  // Needs the task's own type, so it depends on the task still being in the manager when the
  // answer arrives; otherwise the tracking entry is left as it is.
  if (task && task->TaskType == TaskType::支线 && me) Model::Task::SetTaskTrack(me->ID, id, 0);
  if (row)
    HandInChat(*row, false);
  else
    Qz::Logger::LogWarning(Qz::Format("RecTaskSubmit: 任务{0}没有配置", id));
  InArrivalOrder(answer->items(), RewardTip);
  if (answer->roleexp() != 0) {
    auto* level = NetDataControllerManager::Singleton().GetModel<NDCWorldLevel>();
    // The cap text needs all of these: a main-line task, world-level info already received, the
    // player's level equal to the limit, and experience equal to a full bar. With a limit of 60, a
    // level 60 player matches when EXP equals the value in row 61. If the text has no translation,
    // the key itself is shown.
    if (task && task->TaskType == TaskType::主线 && level && level->WorldLevelGetInfoResponse && me &&
        me->m_Lv == level->WorldLevelGetInfoResponse->curlimitlv() && me->EXP == FullExperience(me->m_Lv))
      Model::Chat::CreateChat(kChatSystem, Localization::GetString(kWorldCapText).value_or(kWorldCapText), false);
    RewardTip(kRoleExpItem, answer->roleexp());
  }
  // A single broadcast covers the hand-in line and the cap text, both created above without
  // announcing themselves.
  Messenger::Broadcast(Model::Chat::CreateChatStr);
  if (answer->petexp() != 0) RewardTip(kPetExpItem, answer->petexp());
  // A finish window that is open or still loading is reused, so quick successive hand-ins don't
  // stack windows. Both variants share one type name, which is why a single check covers them.
  if (!WindowOpen("WinTaskFinish")) {
    const bool achievement = tasks && tasks->AchieveTasksDataDic.ContainsKey(id);
    if (achievement)
      OpenWindow(BundlePath::achieve_ui, MainWinFile::AchieveFinish, "WinTaskFinish", false);
    else
      OpenWindow(BundlePath::task_ui, MainWinFile::TaskFinish, "WinTaskFinish", false);
  }
  UpdateView(kRecTaskSubmit, answer);
  Messenger::Broadcast(kTaskFinishEvent, _submitid);
  if (!row || !tasks) return;
  if (row->type == TaskType::头衔 || row->type == TaskType::成就) {
    // Honour and achievement answers can carry the task's new state. It is stored before the
    // window is told, so the window reads the updated task.
    if (answer->has_taskstate()) tasks->AddOrUpdateTask(answer->taskstate(), false);
    const bool honour = row->type == TaskType::头衔;
    // These views are sent just when their window has a record; at other times the stored state is
    // enough, to be read when the window opens.
    if (WindowOpen(honour ? "WinHonor" : "WinAchieve")) UpdateView(honour ? kReceiveWinHonor : kReceiveAchieve, answer);
  }
}

// Used when a ring is started and when a ring run is complete. The page number travels as an int
// inside std::any, so the window has to cast to int.
void NDCTask::OpenTaskPanelRingPage() {
  OpenWindow(BundlePath::task_ui, MainWinFile::TaskPanel, "WinTaskPanel", true, std::any(3));
}

void NDCTask::RecTaskStartRing(const Packet& packet) {
  if (Refused(packet)) return;
  auto decoded = Net::DecodeOrLog<Pb::Task_StartRing_Response>(packet, "RecTaskStartRing");
  if (!decoded) return;
  if (!decoded->has_ringstate()) {
    Qz::Logger::LogWarning("RecTaskStartRing: 没有跑环记录");
    return;
  }
  // The ring record is replaced as a whole. The base and goal handlers below patch this object and
  // drop their notices with a warning while it doesn't exist.
  if (auto& me = Model::User::Me) me->m_TaskRingStateData = std::make_shared<Model::TaskRingState>(decoded->ringstate());
  OpenTaskPanelRingPage();
  UpdateView(kRecTaskStartRing, MakeShared(std::move(*decoded)));
}

void NDCTask::RecTaskRefreshRingStar(const Packet& packet) {
  if (Refused(packet)) return;
  auto decoded = Net::DecodeOrLog<Pb::Task_RefreshRingStar_Response>(packet, "RecTaskRefreshRingStar");
  if (!decoded) return;
  auto& me = Model::User::Me;
  // Each level is tested because the star may be refreshed before any ring record exists. The view
  // is notified either way.
  if (me && me->m_TaskRingStateData && me->m_TaskRingStateData->baseState)
    me->m_TaskRingStateData->baseState->CurrentStar = decoded->star();
  UpdateView(kRecTaskRefreshRingStar, MakeShared(std::move(*decoded)));
}

void NDCTask::RecTaskTakeRingGoalBonus(const Packet& packet) {
  if (Refused(packet)) return;
  auto decoded = Net::DecodeOrLog<Pb::Task_TakeRingGoalBonus_Response>(packet, "RecTaskTakeRingGoalBonus");
  if (!decoded) return;
  // An answer without items leaves the reward screen alone.
  if (!decoded->items().empty()) SetReward(Rewards(decoded->items()));
  UpdateView(kRecTaskTakeRingGoalBonus, MakeShared(std::move(*decoded)));
}

void NDCTask::RecTaskRingBaseStateChanged(const Packet& packet) {
  if (Refused(packet)) return;
  auto decoded = Net::DecodeOrLog<Pb::Task_RingBaseStateChanged_Notify>(packet, "RecTaskRingBaseStateChanged");
  if (!decoded) return;
  auto& me = Model::User::Me;
  if (!decoded->has_basestate() || !me || !me->m_TaskRingStateData) {
    Qz::Logger::LogWarning("RecTaskRingBaseStateChanged: 没有跑环记录");
    return;
  }
  auto base = std::make_shared<Model::TaskRingBaseState>(decoded->basestate());
  me->m_TaskRingStateData->baseState = base;
  // Opens the panel when a run is complete but not yet claimed. 20 of 20 steps opens it, 19 of 20
  // does not, and the TotalStep check keeps an empty 0 of 0 record from counting as complete.
  if (base->RunTaskState == Model::TaskRingBaseState::未领取 && base->TotalStep >= 1 &&
      base->CurrentStep >= base->TotalStep)
    OpenTaskPanelRingPage();
  UpdateView(kRecTaskRingBaseStateChanged, MakeShared(std::move(*decoded)));
}

void NDCTask::RecTaskRingGoalStateChanged(const Packet& packet) {
  if (Refused(packet)) return;
  auto decoded = Net::DecodeOrLog<Pb::Task_RingGoalStateChanged_Notify>(packet, "RecTaskRingGoalStateChanged");
  if (!decoded) return;
  auto& me = Model::User::Me;
  if (!decoded->has_goalstate() || !me || !me->m_TaskRingStateData) {
    Qz::Logger::LogWarning("RecTaskRingGoalStateChanged: 没有宝箱记录");
    return;
  }
  auto goal = std::make_shared<Model::TaskRingGoalState>(decoded->goalstate());
  // Keyed by the goal's own ID, so a repeated notice replaces the earlier state instead of adding
  // a second entry.
  me->m_TaskRingStateData->GoalStateDic[goal->ID] = goal;
  Messenger::Broadcast(GlobalEvent_Type::跑环任务_宝箱奖励_可领取);
  UpdateView(kRecTaskRingGoalStateChanged, MakeShared(std::move(*decoded)));
}

void NDCTask::RecTaskDailyStateChanged(const Packet& packet) {
  if (Refused(packet)) return;
  auto decoded = Net::DecodeOrLog<Pb::Task_DailyStateChanged_Notify>(packet, "RecTaskDailyStateChanged");
  if (!decoded) return;
  auto& me = Model::User::Me;
  if (!decoded->has_dailystate() || !me) {
    Qz::Logger::LogWarning("RecTaskDailyStateChanged: 没有日常记录");
    return;
  }
  // An existing record is refilled in place, so holders of the shared pointer see the new values;
  // a new object is made just for the first notice.
  if (me->m_TaskDailyStateData)
    me->m_TaskDailyStateData->FormPB(decoded->dailystate());
  else
    me->m_TaskDailyStateData = std::make_shared<Model::TaskDailyState>(decoded->dailystate());
  UpdateView(kRecTaskDailyStateChanged, MakeShared(std::move(*decoded)));
}

void NDCTask::RecTaskDailyDayGoalChanged(const Packet& packet) {
  if (Refused(packet)) return;
  auto decoded = Net::DecodeOrLog<Pb::Task_DailyDayGoalChanged_Notify>(packet, "RecTaskDailyDayGoalChanged");
  if (!decoded) return;
  auto& me = Model::User::Me;
  if (me && me->m_TaskDailyStateData) {
    // Adds the goal if it was unknown. The red point is recalculated after the write because it
    // depends on the stored states.
    me->m_TaskDailyStateData->DayGoalStateDic[decoded->goalid()] = decoded->state();
    me->m_TaskDailyStateData->UpdateRedPointData();
  }
  UpdateView(kRecTaskDailyDayGoalChanged, MakeShared(std::move(*decoded)));
}

void NDCTask::RecTaskDailyWeekGoalChanged(const Packet& packet) {
  if (Refused(packet)) return;
  auto decoded = Net::DecodeOrLog<Pb::Task_DailyWeekGoalChanged_Notify>(packet, "RecTaskDailyWeekGoalChanged");
  if (!decoded) return;
  auto& me = Model::User::Me;
  // Same pattern as the day goals but for the weekly dictionary. Without a daily record the change
  // is not stored, though the view still receives the notice.
  if (me && me->m_TaskDailyStateData) {
    me->m_TaskDailyStateData->WeekGoalStateDic[decoded->goalid()] = decoded->state();
    me->m_TaskDailyStateData->UpdateRedPointData();
  }
  UpdateView(kRecTaskDailyWeekGoalChanged, MakeShared(std::move(*decoded)));
}

void NDCTask::RecTaskDailyVitalityChanged(const Packet& packet) {
  if (Refused(packet)) return;
  auto decoded = Net::DecodeOrLog<Pb::Task_DailyVitalityChanged_Notify>(packet, "RecTaskDailyVitalityChanged");
  if (!decoded) return;
  auto& me = Model::User::Me;
  if (me && me->m_TaskDailyStateData) {
    // Both values are written before the single red point update, so it never works with a new
    // daily value and an old weekly one.
    me->m_TaskDailyStateData->Vitality = decoded->vitality();
    me->m_TaskDailyStateData->WeekVitality = decoded->weekvitality();
    me->m_TaskDailyStateData->UpdateRedPointData();
  }
  UpdateView(kRecTaskDailyVitalityChanged, MakeShared(std::move(*decoded)));
}

void NDCTask::RecTaskStartSecurityTask(const Packet& packet) {
  if (Refused(packet)) return;
  auto decoded = Net::DecodeOrLog<Pb::Task_StartSecurityTask_Response>(packet, "RecTaskStartSecurityTask");
  if (!decoded) return;
  // The window is requested before the view update, so that it is already known to the window
  // manager when the update goes out.
  OpenWindow(BundlePath::task_ui, MainWinFile::SecurityTask, "WinSecurityTask", true);
  UpdateView(kRecTaskStartSecurityTask, MakeShared(std::move(*decoded)));
}

void NDCTask::RecTaskSubmitSecurityTask(const Packet& packet) { SecurityHandIn(packet, kRecTaskSubmitSecurityTask); }

void NDCTask::RecTaskFastCompleteScurityTask(const Packet& packet) {
  SecurityHandIn(packet, kRecTaskFastCompleteScurityTask);
}

// Common path for the normal and the fast security hand-in, which differ in the view they notify.
// The view's name also labels decode errors in the log.
void NDCTask::SecurityHandIn(const Packet& packet, const View<Pb::Task_SubmitSecurityTask_Response>& view) {
  if (Refused(packet)) return;
  auto decoded = Net::DecodeOrLog<Pb::Task_SubmitSecurityTask_Response>(packet, view.name.data());
  if (!decoded) return;
  // The stored rate selects the finish window, from single to fourfold. Any other value opens
  // none, while the chat line, rewards and view update still follow.
  switch (_securityTasksubmitRate) {
    case 1: OpenWindow(BundlePath::task_ui, MainWinFile::TaskFinish, "WinTaskFinish", false); break;
    case 2: OpenWindow(BundlePath::task_ui, MainWinFile::TaskFinish_double, "WinTaskDoubleFinish", false); break;
    case 3: OpenWindow(BundlePath::task_ui, MainWinFile::TaskFinish_Triple, "WinTaskTripleFinish", false); break;
    case 4: OpenWindow(BundlePath::task_ui, MainWinFile::TaskFinish_fourfold, "WinTaskFourflodFinish", false); break;
    default: break;
  }
  // An id of 0 means that no hand-in was recorded. In that case, and for an id without a config
  // row, the chat line is left out.
  if (auto row = _currSecurityId != 0 ? Config::Task::GetTask(_currSecurityId) : nullptr) HandInChat(*row, true);
  if (decoded->exp() != 0) RewardTip(kRoleExpItem, decoded->exp());
  // The items are copied out here, ahead of the move on the next line. Unlike the ring bonus, an
  // empty list is passed on too.
  SetReward(Rewards(decoded->items()));
  UpdateView(view, MakeShared(std::move(*decoded)));
}

void NDCTask::RecTaskSecurityTaskStateChanged(const Packet& packet) {
  if (Refused(packet)) return;
  auto decoded = Net::DecodeOrLog<Pb::Task_SecurityTaskStateChanged_Notify>(packet, "RecTaskSecurityTaskStateChanged");
  if (!decoded) return;
  auto& me = Model::User::Me;
  if (!decoded->has_state() || !me) {
    Qz::Logger::LogWarning("RecTaskSecurityTaskStateChanged: 没有治安记录");
    return;
  }
  // Must precede the move into the notice below, which empties the decoded message.
  me->m_TaskSecurityStateData = std::make_shared<Model::TaskSecurityState>(decoded->state());
  Qz::Logger::Log(Qz::Format("获取当前治安任务id：{0}", me->m_TaskSecurityStateData->TaskID));
  const auto notice = MakeShared(std::move(*decoded));
  UpdateView(kRecTaskSecurityTaskStateChanged, notice);
  // A second view expects the bare state instead of the whole notice. It gets its own copy with
  // its own handle, since receivers are matched by the exact type they take.
  UpdateView(kSecurityTaskFinish, std::make_shared<Pb::TaskSecurityState>(notice->state()));
}

void NDCTask::RecTaskSecurityExchangePool(const Packet& packet) {
  if (Refused(packet)) return;
  auto decoded = Net::DecodeOrLog<Pb::Task_SecurityExchangePool_Response>(packet, "RecTaskSecurityExchangePool");
  if (!decoded) return;
  auto& me = Model::User::Me;
  if (me && me->m_TaskSecurityStateData) {
    auto& security = *me->m_TaskSecurityStateData;
    // Both dictionaries are cleared first because the answer lists complete contents. If medals
    // were {1:5, 2:3} and the answer holds {1:2}, the result is {1:2}; without the clear, kind 2
    // would linger.
    security.MedalCountDic.clear();
    for (const auto& [kind, count] : decoded->medalcount()) security.MedalCountDic[kind] = count;
    security.PoolDataDic.clear();
    for (const auto& [kind, count] : decoded->pooldata()) security.PoolDataDic[kind] = count;
  }
  InArrivalOrder(decoded->items(), RewardTip);
  UpdateView(kRecTaskSecurityExchangePool, MakeShared(std::move(*decoded)));
}

void NDCTask::RecTaskSecurityBuyMedalSuc(const Packet& packet) {
  if (Refused(packet)) return;
  auto decoded = Net::DecodeOrLog<Pb::Task_SecurityBuyMedalSuc_Notify>(packet, "RecTaskSecurityBuyMedalSuc");
  if (!decoded) return;
  auto& me = Model::User::Me;
  if (me && me->m_TaskSecurityStateData) {
    auto& medals = me->m_TaskSecurityStateData->MedalCountDic;
    // Replaces the medal counts and leaves the pool data untouched, since this notice carries no
    // pool.
    medals.clear();
    for (const auto& [kind, count] : decoded->medalcount()) medals[kind] = count;
  }
  UpdateView(kRecTaskSecurityBuyMedalSuc, MakeShared(std::move(*decoded)));
}

void NDCTask::RecTaskHonourSubmitRequest(const Packet& packet) {
  if (Refused(packet)) return;
  auto decoded = Net::DecodeOrLog<Pb::Task_HonourUpgrade_Response>(packet, "RecTaskHonourSubmitRequest");
  if (!decoded) return;
  // Level and unclaimed ids are stored before the promotion check, which would otherwise judge the
  // old level. The red point event at the end is sent after the view has been updated, and also
  // when there is no user.
  if (auto& me = Model::User::Me) {
    me->CurrentHonourLevel = decoded->currenthonourlevel();
    me->NeverReceiveHonourIDList.assign(decoded->neverreceivedids().begin(), decoded->neverreceivedids().end());
    if (me->m_TaskManager) me->m_TaskManager->RPPPromotionCheckHonorCanReceiveAny();
  }
  UpdateView(kRecTaskHonourSubmitRequest, MakeShared(std::move(*decoded)));
  Messenger::Broadcast(GlobalEvent_Type::红点_头衔_可晋升);
}

void NDCTask::RecTaskHonourCollectWelfare(const Packet& packet) {
  if (Refused(packet)) return;
  auto decoded = Net::DecodeOrLog<Pb::Task_HonourCollectWelfare_Response>(packet, "RecTaskHonourCollectWelfare");
  if (!decoded) return;
  // Collecting welfare refreshes the same two fields as an upgrade but skips the promotion check,
  // then shows the items and signals the welfare red point instead.
  if (auto& me = Model::User::Me) {
    me->CurrentHonourLevel = decoded->currenthonourlevel();
    me->NeverReceiveHonourIDList.assign(decoded->neverreceivehonourids().begin(),
                                        decoded->neverreceivehonourids().end());
  }
  SetReward(Rewards(decoded->items()));
  UpdateView(kRecTaskHonourCollectWelfare, MakeShared(std::move(*decoded)));
  Messenger::Broadcast(GlobalEvent_Type::红点_头衔_福利);
}

void NDCTask::RecTaskHonourUnlockRequest(const Packet& packet) {
  if (Refused(packet)) return;
  auto decoded = Net::DecodeOrLog<Pb::Task_HonourUnlock_Response>(packet, "RecTaskHonourUnlockRequest");
  if (!decoded) return;
  // Unlocking changes the level and repeats the promotion check; the list of unclaimed ids stays
  // as it was, because it is not read from this answer.
  if (auto& me = Model::User::Me) {
    me->CurrentHonourLevel = decoded->currenthonourlevel();
    if (me->m_TaskManager) me->m_TaskManager->RPPPromotionCheckHonorCanReceiveAny();
  }
  UpdateView(kRecTaskHonourUnlockRequest, MakeShared(std::move(*decoded)));
}

// Applied whatever the header's code: the guide is done on the client's side
// already.
void NDCTask::RecUserGuide(const Packet& packet) {
  auto decoded = Net::DecodeOrLog<Pb::NoviceGuideComplete_ReqOrRes>(packet, "RecUserGuide");
  if (!decoded) return;
  // For guides sent by SendCompleteGuide the id has already been recorded, so this confirms it.
  // The event follows even without a user.
  if (auto& me = Model::User::Me) me->AddCompleteGuide(decoded->guideid());
  Messenger::Broadcast(kNoviceGuideCompleteEvent);
}

// Answers a state query for one task type. An error code is logged but doesn't end the handler: if
// the body decodes, it is still used. Types not listed below are ignored.
void NDCTask::GetTasksStateResponse(const Packet& packet) {
  if (packet->errcode() != 0) Qz::Logger::LogError(Qz::Format("GetTasksStateResponse:{0}", packet->errcode()));
  auto decoded = Net::DecodeOrLog<Pb::Task_TasksState_response>(packet, "GetTasksStateResponse");
  if (!decoded) return;
  const auto answer = MakeShared(std::move(*decoded));
  switch (answer->tasktype()) {
    case TaskType::充值: {
      if (Model::TaskManager* tasks = Tasks())
        InArrivalOrder(answer->tasksstate(), [tasks](int32_t id, const Pb::TaskState& state) {
          // Refreshes known recharge tasks and adds none. Each gets a new Task object, so a handle
          // taken earlier keeps showing the old state and should be fetched again.
          if (tasks->AllTasksDataDic.ContainsKey(id)) tasks->AllTasksDataDic.Set(id, std::make_shared<Model::Task>(state));
        });
      Messenger::Broadcast(GlobalEvent_Type::充值_钻石基金_领取奖励);
      UpdateView(kRevRechangeTasksStateResponse);
      break;
    }
    case TaskType::头衔: UpdateView(kGetHonorStateResponse, answer); break;
    case TaskType::成就: UpdateView(kGetAchieveStateResponse, answer); break;
    default:
      break;
  }
}

// An error answer is logged and its body applied all the same.
void NDCTask::GetNpcChallengeResult(const Packet& packet) {
  if (packet->errcode() != 0) Qz::Logger::LogError(Qz::Format("GetTasksStateResponse:{0}", packet->errcode()));
  const auto info = Net::DecodeOrLog<Pb::NpcChallengeInfo>(packet, "GetNpcChallengeResult");
  if (!info) return;
  if (auto& me = Model::User::Me) {
    // An existing record is refilled so that its holders stay valid; the first result creates it.
    if (me->m_NPCChallengeinfoData)
      me->m_NPCChallengeinfoData->FromPB(&*info);
    else
      me->m_NPCChallengeinfoData = std::make_shared<Model::NpcChallengeInfo>(&*info);
  }
  InArrivalOrder(info->awarditems(), RewardTip);
  // The decoded result is const and can't be moved from, so the view gets a copy.
  UpdateView(kChallengeView, std::make_shared<Pb::NpcChallengeInfo>(*info));
}

// Only the code counts: an error shows its tip.
void NDCTask::CreateDramaBattleResponse(const Packet& packet) { Refused(packet); }

void NDCTask::RecCampReceiveJoinCampTaskReq(const Packet& packet) {
  if (packet->errcode() != 0) {
    // On an error the view is notified without a message, which lets a waiting screen react, and
    // Refused then deals with the code. Success uses the same view name with the message attached,
    // so receivers exist in two forms.
    UpdateView("RecCampReceiveJoinCampTaskReq");
    Refused(packet);
    return;
  }
  auto decoded = Net::DecodeOrLog<Pb::Camp_JoinTask_ReceiveResponse>(packet, "RecCampReceiveJoinCampTaskReq");
  if (!decoded) return;
  UpdateView("RecCampReceiveJoinCampTaskReq", MakeShared(std::move(*decoded)));
}

void NDCTask::RecTaskFamilyStateChangedNotify(const Packet& packet) {
  if (Refused(packet)) return;
  auto decoded = Net::DecodeOrLog<Pb::TaskFamily_StateChanged_Notify>(packet, "RecTaskFamilyStateChangedNotify");
  if (!decoded) return;
  auto& me = Model::User::Me;
  // Without a state or a user the notice is dropped, and the view is not told either, so a screen
  // never redraws from a notice that changed nothing.
  if (!decoded->has_state() || !me) {
    Qz::Logger::LogWarning("RecTaskFamilyStateChangedNotify: 没有家族任务记录");
    return;
  }
  // The record is replaced by a new object; code holding the previous pointer keeps the old state.
  me->m_TaskFamilyStateData = std::make_shared<Model::TaskFamilyState>(decoded->state());
  UpdateView(kRecTaskFamilyStateChangedNotify, MakeShared(std::move(*decoded)));
}
