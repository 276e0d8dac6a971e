#pragma once
// NDCTask: the task controller. Every task message of the game server comes
// in here (main, branch and novice tasks, ring, daily, security, family and
// trial tasks, achievements, titles and honour, recharge tasks, guide
// completion, the NPC challenge counts) and every task request goes out from
// here. It keeps the player's task state in the model (Model::User::Me and
// its TaskManager), tells the windows by view name, raises the task events,
// and keeps the map in line with the tasks: task NPCs, the tasks on each
// NPC's task plug-in and the gather points (NDCTaskMap.cpp).
//
// Handlers: an error code in the header shows a 3 s tip and changes nothing,
// except 70050 and 70802 (logged, the body still used), 70800 (applied
// whatever the code), 220007 (its view hears "none" before the tip) and
// 100002 (the code only). A notice whose record
// is absent is logged and changes nothing.
//
// Requests: without a game connection a request is dropped with a log line.
// SendCompleteGuide records a guide as soon as it asked, answered or not.
//
// The running task talk (TaskTalk, on the controller's object) says where
// it is; task NPCs the map side would remove meanwhile wait in its
// `_waitRemoveNpcsList` until the talk ends.
//
// Threads: main thread only.

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/MessageKey.h"
#include "engine/core/RoutineFwd.h"
#include "net/CommandInfo.h"
#include "protocol/PbID.h"
#include "net/MessengerListener.h"
#include "net/EventKey.h"
#include "net/NetDataController.h"
#include "net/TaskKeys.h"
#include "protocol/NetPacket.h"
#include "tables/Rows.h"

namespace google::protobuf {
class Message;
}
namespace Model {
class Task;
}
namespace Config {
struct Task;
struct TaskSpeak;
}
namespace Pb {
class Task_TaskStateChanged_Notify;
class Task_Abandon;
class Task_GatherItem;
class Task_StartRing;
class Task_RefreshRingStar;
class Task_FastCompleteRingTask;
class Task_TakeRingGoalBonus;
class Task_BuyRingGoalCount;
class Task_TakeDailyDayGoalBouns;
class Task_TakeDailyWeekGoalBonus;
class Task_SecurityExchangePool;
class Task_HonourCollectWelfare_Request;
class Task_TasksState_request;
class DramaInfo;
class TaskState;
class TaskSecurityState;
class NpcChallengeInfo;
class Task_Accept_Response;
class Task_Abandon_Response;
class Task_NpcTalk_Response;
class Task_GatherItem_Response;
class Task_FastCompleteRingTask_Response;
class Task_BuyRingGoalCount_Response;
class Task_TakeDailyDayGoalBouns_Response;
class Task_TakeDailyWeekGoalBonus_Response;
class Task_TargetTaskSelectAward_Response;
class Task_TargetTurnOver_Resonse;
class TaskFamily_Submit_Resp;
class TaskFamily_StateChanged_Notify;
class Task_TasksStateRemoved_Notify;
class Task_TaskPlotStateChanged_Notify;
class Task_Submit_Response;
class Task_StartRing_Response;
class Task_RefreshRingStar_Response;
class Task_TakeRingGoalBonus_Response;
class Task_RingBaseStateChanged_Notify;
class Task_RingGoalStateChanged_Notify;
class Task_DailyStateChanged_Notify;
class Task_DailyDayGoalChanged_Notify;
class Task_DailyWeekGoalChanged_Notify;
class Task_DailyVitalityChanged_Notify;
class Task_StartSecurityTask_Response;
class Task_SubmitSecurityTask_Response;
class Task_SecurityTaskStateChanged_Notify;
class Task_SecurityExchangePool_Response;
class Task_SecurityBuyMedalSuc_Notify;
class Task_HonourUpgrade_Response;
class Task_HonourCollectWelfare_Response;
class Task_HonourUnlock_Response;
class Task_TasksState_response;
}
class NPC;

class NDCTask : public NetDataController {
 public:
  using Packet = std::shared_ptr<Net::NetPacket>;
  using TaskRecord = std::shared_ptr<Model::Task>;
  static constexpr float kRewardTipSeconds = 2;

  // --- Views: each answer or notice as it was decoded, unless said ---
  template <class T>
  using View = engine::MessageKey<std::shared_ptr<T>>;
  static constexpr View<Pb::Task_Accept_Response> kRecTaskAccept{"RecTaskAccept"};
  static constexpr View<Pb::Task_Abandon_Response> kRecTaskAbandon{"RecTaskAbandon"};
  static constexpr View<Pb::Task_NpcTalk_Response> kRecTaskNpcTalk{"RecTaskNpcTalk"};
  static constexpr View<Pb::Task_GatherItem_Response> kRecTaskGatherItem{"RecTaskGatherItem"};
  static constexpr View<Pb::Task_FastCompleteRingTask_Response> kRecTaskFastCompleteRingTask{
      "RecTaskFastCompleteRingTask"};
  static constexpr View<Pb::Task_BuyRingGoalCount_Response> kRecTaskBuyRingGoalCount{"RecTaskBuyRingGoalCount"};
  static constexpr View<Pb::Task_TakeDailyDayGoalBouns_Response> kRecTaskTakeDailyDayGoalBouns{
      "RecTaskTakeDailyDayGoalBouns"};
  static constexpr View<Pb::Task_TakeDailyWeekGoalBonus_Response> kRecTaskTakeDailyWeekGoalBonus{
      "RecTaskTakeDailyWeekGoalBonus"};
  static constexpr View<Pb::Task_TargetTaskSelectAward_Response> kSelectAwardView{"RecTaskTargetTaskSelectAward"};
  static constexpr View<Pb::Task_TargetTurnOver_Resonse> kRecTaskTargetTurnOver{"RecTaskTargetTurnOver"};
  static constexpr View<Pb::TaskFamily_Submit_Resp> kRecTaskFamilySubmit{"RecTaskFamilySubmit"};
  static constexpr View<Pb::TaskFamily_Submit_Resp> kRecTaskFamilyFastComplete{"RecTaskFamilyFastComplete"};
  // A ring task's state changed (nothing sent).
  static constexpr engine::MessageKey<> kRecRunTaskStateChanged{"RecRunTaskStateChanged"};
  // An achievement became ready: its state itself.
  static constexpr engine::MessageKey<Pb::TaskState> kAchieveReach{"AchieveReach"};
  static constexpr View<Pb::Task_TaskStateChanged_Notify> kHonourReach{"HonourReach"};
  // The recharge tasks changed (nothing sent).
  static constexpr engine::MessageKey<> kRevRechangeTasksStateResponse{"RevRechangeTasksStateResponse"};
  // A trial task changed (nothing sent).
  static constexpr engine::MessageKey<> kRevCampTasksStateResponse{"RevCampTasksStateResponse"};
  static constexpr View<Pb::Task_TaskStateChanged_Notify> kRecTaskTaskStateChanged{"RecTaskTaskStateChanged"};
  // After each changed task's state: the task's record (none for a task the
  // model does not hold).
  static constexpr engine::MessageKey<TaskRecord> kTaskFinishView{"TaskFinish"};
  static constexpr View<Pb::Task_TasksStateRemoved_Notify> kRecTaskStateRemoved{"RecTaskStateRemoved"};
  static constexpr View<Pb::Task_TaskPlotStateChanged_Notify> kRecTaskPlotStateChanged{"RecTaskPlotStateChanged"};
  static constexpr View<Pb::Task_Submit_Response> kRecTaskSubmit{"RecTaskSubmit"};
  // A title's or an achievement's hand-in answer, while its window is open.
  static constexpr View<Pb::Task_Submit_Response> kReceiveWinHonor{"ReceiveWinHonor"};
  static constexpr View<Pb::Task_Submit_Response> kReceiveAchieve{"ReceiveAchieve"};
  static constexpr View<Pb::Task_StartRing_Response> kRecTaskStartRing{"RecTaskStartRing"};
  static constexpr View<Pb::Task_RefreshRingStar_Response> kRecTaskRefreshRingStar{"RecTaskRefreshRingStar"};
  static constexpr View<Pb::Task_TakeRingGoalBonus_Response> kRecTaskTakeRingGoalBonus{"RecTaskTakeRingGoalBonus"};
  static constexpr View<Pb::Task_RingBaseStateChanged_Notify> kRecTaskRingBaseStateChanged{
      "RecTaskRingBaseStateChanged"};
  static constexpr View<Pb::Task_RingGoalStateChanged_Notify> kRecTaskRingGoalStateChanged{
      "RecTaskRingGoalStateChanged"};
  static constexpr View<Pb::Task_DailyStateChanged_Notify> kRecTaskDailyStateChanged{"RecTaskDailyStateChanged"};
  static constexpr View<Pb::Task_DailyDayGoalChanged_Notify> kRecTaskDailyDayGoalChanged{"RecTaskDailyDayGoalChanged"};
  static constexpr View<Pb::Task_DailyWeekGoalChanged_Notify> kRecTaskDailyWeekGoalChanged{
      "RecTaskDailyWeekGoalChanged"};
  static constexpr View<Pb::Task_DailyVitalityChanged_Notify> kRecTaskDailyVitalityChanged{
      "RecTaskDailyVitalityChanged"};
  static constexpr View<Pb::Task_StartSecurityTask_Response> kRecTaskStartSecurityTask{"RecTaskStartSecurityTask"};
  static constexpr View<Pb::Task_SubmitSecurityTask_Response> kRecTaskSubmitSecurityTask{"RecTaskSubmitSecurityTask"};
  static constexpr View<Pb::Task_SubmitSecurityTask_Response> kRecTaskFastCompleteScurityTask{
      "RecTaskFastCompleteScurityTask"};
  static constexpr View<Pb::Task_SecurityTaskStateChanged_Notify> kRecTaskSecurityTaskStateChanged{
      "RecTaskSecurityTaskStateChanged"};
  // After the security notice: the security state alone.
  static constexpr View<Pb::TaskSecurityState> kSecurityTaskFinish{"SecurityTaskFinish"};
  static constexpr View<Pb::Task_SecurityExchangePool_Response> kRecTaskSecurityExchangePool{
      "RecTaskSecurityExchangePool"};
  static constexpr View<Pb::Task_SecurityBuyMedalSuc_Notify> kRecTaskSecurityBuyMedalSuc{"RecTaskSecurityBuyMedalSuc"};
  static constexpr View<Pb::Task_HonourUpgrade_Response> kRecTaskHonourSubmitRequest{"RecTaskHonourSubmitRequest"};
  static constexpr View<Pb::Task_HonourCollectWelfare_Response> kRecTaskHonourCollectWelfare{
      "RecTaskHonourCollectWelfare"};
  static constexpr View<Pb::Task_HonourUnlock_Response> kRecTaskHonourUnlockRequest{"RecTaskHonourUnlockRequest"};
  static constexpr View<Pb::Task_TasksState_response> kGetHonorStateResponse{"GetHonorStateResponse"};
  static constexpr View<Pb::Task_TasksState_response> kGetAchieveStateResponse{"GetAchieveStateResponse"};
  // The NPC challenge counts (the NPCs' challenge plug-ins hear it too).
  static constexpr auto kChallengeView = taskkeys::kNpcChallengeView;
  static constexpr View<Pb::TaskFamily_StateChanged_Notify> kRecTaskFamilyStateChangedNotify{
      "RecTaskFamilyStateChangedNotify"};
  // "RecCampReceiveJoinCampTaskReq" stays text: a refusal sends it empty,
  // an answer with the decoded body.

  // The main map scene broadcasts it (no argument) once its NPCs stand; the
  // controller then attaches every task to the map (AttachAllTaskToNpc).
  static constexpr auto kAttachTasksEvent = taskkeys::kAttachTasksEvent;
  // Broadcast right after a story-battle request went out.
  static constexpr EventKey<> kCreateDramaBattleEvent{"TaskCreateDramaBattle"};
  // Broadcast when a family task's state changed (the family task window redraws).
  static constexpr EventKey<> kFamilyTaskStateEvent{"RecTaskFamilyStateChanged"};
  // Broadcast (the task id) for each task the server removed as completed.
  static constexpr EventKey<int32_t> kTaskCompletedEvent{"OnTaskCompleted"};
  // Broadcast (the task id) after a hand-in's answer.
  static constexpr auto kTaskFinishEvent = taskkeys::kTaskFinishEvent;
  // Broadcast once the novice guide's tasks are done.
  static constexpr EventKey<> kNoviceGuideCompleteEvent{"NoviceGuideComplete"};
  // The fly-mount purchase window, opened when the novice task 10009 is
  // under way.
  static constexpr int32_t kFlyMountTaskId = 10009;

  NDCTask();
  static void Register();
  // Stops the wait for a map that would place a task's NPCs (the role that
  // asked for them is gone).
  static void StopMapWait();
  // The controller, or none before the manager made it.
  static NDCTask* Instance();

  // --- Requests (any caller; each on the game connection) ---
  static void SendTaskAccept(int32_t taskId);
  // Also keeps the id as the last hand-in (_submitid).
  static void SendTaskSubmit(int32_t taskId);
  static void SendTaskAbandon(const Pb::Task_Abandon& msg);
  static void SendTaskNpcTalk(int32_t talkId);
  static void OnTask_GatherItem(const Pb::Task_GatherItem& msg);
  static void SendTaskStartRing(const Pb::Task_StartRing& msg);
  static void SendTaskRefreshRingStar(const Pb::Task_RefreshRingStar& msg);
  static void SendTaskFastCompleteRingTask();
  static void SendTaskTakeRingGoalBonus(const Pb::Task_TakeRingGoalBonus& msg);
  static void SendTaskBuyRingGoalCount(const Pb::Task_BuyRingGoalCount& msg);
  static void SendTaskTakeDailyDayGoalBouns(const Pb::Task_TakeDailyDayGoalBouns& msg);
  static void SendTaskTakeDailyWeekGoalBonus(const Pb::Task_TakeDailyWeekGoalBonus& msg);
  static void SendTaskTargetTaskSelectAward(int32_t taskId, const std::vector<int32_t>& targetIndexes,
                                            int32_t selectAwardIndex);
  // The items handed in for targets of a task (the hand-in panel's submit).
  static void SendTaskTargetTurnOver(int32_t taskId, const std::vector<int32_t>& targetIndexes,
                                     const std::vector<int32_t>& itemIds);
  static void SendTaskStartSecurityTask();
  // Queues the task id for the answer's chat line once the packet went out.
  static void SendTaskSubmitSecurityTask(int32_t securityTaskId);
  static void SendTaskSecurityExchangePool(const Pb::Task_SecurityExchangePool& msg);
  static void SendTaskFastCompleteScurityTask();
  static void SendTaskHonourSubmitRequest();
  static void SendTaskHonourCollectWelfare(const Pb::Task_HonourCollectWelfare_Request& msg);
  static void SendTaskHonourUnlockRequest();
  static void SendGetTasksState(const Pb::Task_TasksState_request& msg);
  static void SendTaskFamilySubmit();
  static void SendTaskFamilyFastComplete();
  // Once per guide: nothing when the player has it already; recorded at
  // once, without waiting for the answer.
  static void SendCompleteGuide(int32_t guideId);
  static void SendTaskDramaAniFinish(int32_t dramaAnimId);
  // Raises kCreateDramaBattleEvent after sending.
  static void SendCreateDramaBattle(const Pb::DramaInfo& msg);

  // --- Map side ---
  void AttachAllTaskToNpc();
  // The gather points of every common task's current step.
  void OnAllTaskCreateCollection();
  void CreateTaskNpc(const TaskRecord& task);
  NPC* CheckTaskNpc(const Model::Task& task, int32_t npcId);
  void DelateTaskNpc(const Model::Task& task);
  void RemoveNpcTask(const Model::Task& task);
  void NpcAddTask(const TaskRecord& task);
  void OnTaskCreateCollection(const Model::Task& task);
  void CheckTaskCollection(const Model::Task& task, int32_t collectionId);
  static void RemovedTaskCollection(const Config::Task& row);
  // The NPC of that table id on the map (a task NPC or a map NPC), or none.
  static NPC* FindNpc(int32_t npcId);

  // --- State ---
  int32_t _securityTasksubmitRate = 1;
  int32_t _currSecurityId = 0;
  int32_t _submitid = 0;
  std::vector<int32_t> removeNpcs;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  // True when the request went to a live game connection.
  static bool SendOnGame(PbID::MessageId id, const google::protobuf::Message& msg);
  void HandInChat(const Config::Task& row, bool announce);
  void OpenTaskPanelRingPage();

  void RecTaskTaskStateChanged(const Packet& packet);
  void RecTaskTaskStateRemoved(const Packet& packet);
  void RecTaskTaskPlotStateChanged(const Packet& packet);
  void RecTaskAccept(const Packet& packet);
  void RecTaskSubmit(const Packet& packet);
  void RecTaskAbandon(const Packet& packet);
  void RecTaskNpcTalk(const Packet& packet);
  void RecTaskGatherItem(const Packet& packet);
  void RecTaskStartRing(const Packet& packet);
  void RecTaskRefreshRingStar(const Packet& packet);
  void RecTaskFastCompleteRingTask(const Packet& packet);
  void RecTaskTakeRingGoalBonus(const Packet& packet);
  void RecTaskBuyRingGoalCount(const Packet& packet);
  void RecTaskRingBaseStateChanged(const Packet& packet);
  void RecTaskRingGoalStateChanged(const Packet& packet);
  void RecTaskTakeDailyDayGoalBouns(const Packet& packet);
  void RecTaskTakeDailyWeekGoalBonus(const Packet& packet);
  void RecTaskDailyStateChanged(const Packet& packet);
  void RecTaskDailyDayGoalChanged(const Packet& packet);
  void RecTaskDailyWeekGoalChanged(const Packet& packet);
  void RecTaskDailyVitalityChanged(const Packet& packet);
  void RecTaskTargetTaskSelectAward(const Packet& packet);
  void RecTaskTargetTurnOver(const Packet& packet);
  void RecTaskStartSecurityTask(const Packet& packet);
  void RecTaskSubmitSecurityTask(const Packet& packet);
  void RecTaskSecurityTaskStateChanged(const Packet& packet);
  void RecTaskSecurityExchangePool(const Packet& packet);
  void RecTaskSecurityBuyMedalSuc(const Packet& packet);
  void RecTaskHonourSubmitRequest(const Packet& packet);
  void RecTaskHonourCollectWelfare(const Packet& packet);
  void RecTaskHonourUnlockRequest(const Packet& packet);
  void RecUserGuide(const Packet& packet);
  void GetTasksStateResponse(const Packet& packet);
  void GetNpcChallengeResult(const Packet& packet);
  void CreateDramaBattleResponse(const Packet& packet);
  void RecTaskFastCompleteScurityTask(const Packet& packet);
  void RecCampReceiveJoinCampTaskReq(const Packet& packet);
  void RecTaskFamilyStateChangedNotify(const Packet& packet);
  void RecTaskFamilySubmit(const Packet& packet);
  void RecTaskFamilyFastComplete(const Packet& packet);
  // 70025 and 70051: the same steps under their own view name.
  void SecurityHandIn(const Packet& packet, const View<Pb::Task_SubmitSecurityTask_Response>& view);
  void RefreshTracker(const TaskRecord& task);
  void AfterRemoval();

  // Waits.
  engine::Routine WaitMe();
  engine::Routine WaitTaskShow();
  void AttachAll();

  std::vector<CommandInfo> _commandList;
  MessengerListener _listener;
  engine::RoutineHandle _waitMe;
  engine::RoutineHandle _waitTaskShow;
};
