#pragma once
// WinSecurityTask: the security task window ("task_ui"/"SecurityTask"). The
// right panel shows the current round's task (name, description, the reward
// of its difficulty) with go, instant finish and hand-in, or the finished
// view once every round is done; the left panel shows the held medal and the
// reward pool of the bronze medal, whose holder exchanges pool units for
// extra rewards (WinTaskExchange).
//
// Three views: task, finished, and waiting (the state names a task the
// player's list does not hold yet; the last drawing stays while a routine
// looks for it every 0.2 s). Every full refresh may start the automatic
// continuation (WinSecurityTaskCommon.h) anew.
// A hand-in goes out at most once per 3 s.
//
// Threads: main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "net/MessengerListener.h"
#include "tasks/WinSecurityTaskCommon.h"
#include "ui/windows/MainWin.h"

namespace Model {
class TaskSecurityState;
}
namespace Pb {
class Task_SubmitSecurityTask_Response;
}
namespace engine {
class Text;
}
class NDCTask;

class WinSecurityTask : public MainWin {
 public:
  static constexpr const char* kClassName = "WinSecurityTask";
  static constexpr double kSubmitEvery = 3.0;
  static constexpr float kWaitEvery = 0.2f;
  static constexpr int32_t kTaskType = 7;
  static constexpr const char* kMissingTask = "没有找到该治安任务id";

  enum class Btn_type : int32_t {
    exitBtn = 0,
    exchangeBtn = 1,
    buyMedalBtn = 2,
    ExplainBtn = 3,
    ReceiveBtn = 4,
    GotoBtn = 5,
    QuickFinishBtn = 6,
    finishBtn = 7,
    COUNT = 8,
  };
  enum class Medal_Type : int32_t { bronze = 1, silver = 2, gold = 3 };
  static std::optional<Btn_type> ParseBtnType(std::string_view name);

  // Registers the window, its two companions and the pool exchange under
  // their class names.
  static void Register();

  engine::Ref<engine::SceneObject> exitBtn, exchangeBtn, buyMedalBtn, ExplainBtn, ReceiveBtn, GotoBtn, QuickFinishBtn;
  std::vector<engine::Ref<engine::SceneObject>> btnsBtnArray;
  engine::Ref<engine::SceneObject> directBuy, MedalTran;
  engine::Ref<engine::Text> AccumulativeNum, NeedMedalType;
  engine::Ref<engine::SceneObject> Multiple_2, Multiple_3, Multiple_4;
  engine::Ref<engine::Text> taskname, TaskDesc;
  engine::Ref<engine::SceneObject> medaltip, bronzeImage, silverImage, GoldImage;
  engine::Ref<engine::Text> RewardMedalNum, medalTip;
  engine::Ref<engine::SceneObject> quickFinishItem, ConductTran, reward_parent, grid_clone;
  std::shared_ptr<Model::TaskSecurityState> securityTask;
  engine::Ref<NDCTask> modelTask;
  Medal_Type CurrMedalType = Medal_Type::bronze;
  int32_t haveMadalType = 0;
  engine::Ref<engine::SceneObject> _rule_btn, midTran, medalChoose, bronzeTran, noRewardTip, reward_grid_1,
      reward_grid_2;
  engine::Ref<engine::Text> reward_grid_1_num, reward_grid_2_num;
  std::vector<int32_t> tasksecurity_reward_easy, tasksecurity_reward_hard;
  engine::Ref<engine::SceneObject> Gold_Jackpot, bronze_Jackpot, silver_Jackpot, finishText, finishBtn, bgRect;
  MessengerListener _listener;
  bool isTrueFirst = false;
  double interval = -1e9;

  void ShowBtnUI(engine::SceneObject* clicked);
  void OnClick(Btn_type button);
  void Init();
  void InitOnMedalType();
  void ChangeNum();
  void ShowQuickFinishItemShow();
  void SendTaskSubmitSecurityTask();
  void SendTaskFastCompleteScurityTask();
  void OpenRuleDic();
  void OnclickDirectBuy();
  void WinClose();

  void RecTaskSecurityTaskStateChanged();
  void RecTaskSecurityExchangePool();
  void RecTaskSecurityBuyMedalSuc();
  void RecTaskSubmitSecurityTask(std::shared_ptr<Pb::Task_SubmitSecurityTask_Response> response);
  void RecTaskFastCompleteScurityTask();
  void WaitWinRefresh();
  void ReEnterGame();

  // The number of rounds (rows of the security table).
  static int32_t RoundCount();
  // The pool panel's rewards of P units under a multiple M: {easy, hard}.
  static std::pair<int64_t, int64_t> PoolShares(int64_t pool, int64_t multiple, int64_t easyPerUnit,
                                                int64_t hardPerUnit);
  bool continuing() const { return !continuation_.empty(); }
  bool waiting() const { return !waitTask_.empty(); }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void Assignment();
  void StopAutomatic();
  void RestartAutomatic();
  void StartWaitTask();
  void RedrawOrWait(bool onlyWhenRoundsLeft);
  bool HasRoundTask() const;
  void ReadState();
  void Goto();
  engine::Routine InitWhenShown();
  engine::Routine CanAutomaticTask();
  engine::Routine WaitTaskStar();
  engine::Routine CloseMove();

  engine::RoutineHandle continuation_;
  engine::RoutineHandle waitTask_;
};

// The entry button a template may carry: starts the security task.
class SecurityBtn : public MainWin {
 public:
  static constexpr const char* kClassName = "SecurityBtn";
  engine::Ref<NDCTask> modelTask;
  engine::Ref<engine::SceneObject> EntryBtn;
  void OnClick();
  void Close() override;

 protected:
  void Start() override;
};

// The reward rate buttons a template may carry; they send nothing.
class SecurityRewardBtns : public MainWin {
 public:
  static constexpr const char* kClassName = "SecurityRewardBtns";
  enum class Btn_type : int32_t { firstBtn = 1, secendBtn = 2, threadBtn = 3, fourBtn = 4, COUNT = 5 };
  engine::Ref<NDCTask> modelTask;
  engine::Ref<engine::SceneObject> firstBtn, secendBtn, threadBtn, fourBtn;
  std::vector<engine::Ref<engine::SceneObject>> btnsArray;
  void OnClick(Btn_type type);
  void SendTaskSubmitSecurityTask(int32_t rate) { (void)rate; }

 protected:
  void Start() override;
};
