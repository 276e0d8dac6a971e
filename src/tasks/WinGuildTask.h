#pragma once
// WinGuildTask: the family task window ("guild_ui"/"Guild_Task"). A family
// member runs up to five rounds a day; the window shows the round's task
// (conditions as the camp task window draws them, the reward of the
// player's level band and the round) with go, instant finish and hand-in,
// or the no-task view once the rounds are used up, when the state names no
// task the player holds, or when the level bands lack the level or round.
//
// Every focus change onto the window redraws it, and every full refresh
// starts the automatic continuation (WinSecurityTaskCommon.h) anew.
//
// Threads: main thread only.

#include <cstdint>
#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "net/MessengerListener.h"
#include "tasks/WinSecurityTaskCommon.h"
#include "ui/windows/MainWin.h"

namespace Model {
class Task;
}
namespace Pb {
class TaskFamily_Submit_Resp;
class TaskFamily_StateChanged_Notify;
}  // namespace Pb
class NDCTask;

class WinGuildTask : public MainWin {
 public:
  static constexpr const char* kClassName = "WinGuildTask";
  static constexpr int32_t kTaskType = 13;
  static void Register();

  engine::Ref<engine::SceneObject> bg, top, mid, TaskContent, rewards, grid_clone, ReceiveTask, Goto, FastFinishBtn,
      NoTaskTip, Line;
  std::shared_ptr<Model::Task> currTaskdate;
  engine::Ref<NDCTask> _ndcTask;
  bool CanFastFinish = false;
  MessengerListener _listener;

  void ShowFinishTask(bool istrue);
  void InitShow();
  void ShowQuickFinishItemShow();
  void OnClickReceiveAwardBtn();
  void OnClickFastFinish();
  void OnClickGoDoneTaskBtn();
  void OnClickClose();
  void WinClose();
  void RecTaskFamilySubmit(std::shared_ptr<Pb::TaskFamily_Submit_Resp> response);
  void RecTaskFamilyFastComplete(std::shared_ptr<Pb::TaskFamily_Submit_Resp> response);
  void RecTaskFamilyStateChangedNotify();
  void ReEnterGame();
  void WaitWinRefresh();

  bool continuing() const { return !continuation_.empty(); }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void HandInResult(const Pb::TaskFamily_Submit_Resp& response);
  void StopAutomatic(bool clearSelected);
  void RestartAutomatic();
  engine::Routine CanAutomaticTask();

  engine::RoutineHandle continuation_;
};
