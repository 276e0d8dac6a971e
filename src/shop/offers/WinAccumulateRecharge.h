#pragma once
// WinAccumulateRecharge ("recharge_ui"/"AccumulateRecharge" or
// "LimitRecharge"): one accumulated recharge activity (kind 6), opened with
// its id. A row per task (WinAccumulateRechargeInforSingle) by ascending
// task id, the reward panel of the chosen task (cells made the first time
// it shows), the amount recharged so far, the chosen amount (the digits of
// the task's name), the activity's dates (with a model preview) or a
// count-down (negative past the end), and the go-recharge button while the
// chosen task runs.
//
// The chosen task: the first ready to claim; else the first task when none
// is ready or done, the last when all are, the first in progress otherwise.
// A tap on a ready row claims it (240007), on every tap. The picture: "Dresses" with two entries
// dresses the model preview, any other number loads each entry's address
// through the window framework's picture loader.
//
// Rows: a ready row shakes its icon until its state changes, it is claimed
// or it goes; the row chosen last by a tap is kept as a weak handle shared
// by all rows.
//
// Threads: main thread only.

#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "ui/windows/MainWin.h"

namespace Model {
class Task;
}
namespace Pb {
class DynamicActivity_SubmitTask_Response;
}
class NDCActivity;
class RechargeActivity;
class WinModleIcon;
class WinAccumulateRecharge;

class WinAccumulateRechargeInforSingle : public WinBase {
 public:
  static constexpr const char* kClassName = "WinAccumulateRechargeInforSingle";
  WinAccumulateRechargeInforSingle() = default;
  WinAccumulateRechargeInforSingle(const WinAccumulateRechargeInforSingle& other) : WinBase(other) {}

  // The row chosen last by a tap, across windows; a destroyed row is none.
  static inline engine::Ref<WinAccumulateRechargeInforSingle> CurrentRecharge;

  engine::Ref<engine::SceneObject> _icon, _receiveOverObj, _redPoint, _chooseBorder, _moneyText;
  std::shared_ptr<Model::Task> _rechargeData;
  bool _isDo = false;
  engine::Ref<WinAccumulateRecharge> window;

  void InitData(const std::shared_ptr<Model::Task>& task, WinAccumulateRecharge* owner);
  void CheckRechargeState();
  void OnClick();
  void StopShake();

 protected:
  void OnDestroy() override;
};

class WinAccumulateRecharge : public MainWin {
 public:
  static constexpr const char* kClassName = "WinAccumulateRecharge";

  WinAccumulateRecharge() = default;
  WinAccumulateRecharge(const WinAccumulateRecharge& other) : MainWin(other) {}

  engine::Ref<NDCActivity> _NDCActivity;
  engine::Ref<WinModleIcon> modleIcon;
  engine::Ref<engine::SceneObject> picIcon, _close_Btn, _accumulateRecharge_Btn, _rechargeGroup, _propPanelGroup;
  engine::Ref<engine::SceneObject> cellTemplate, panelTemplate, rowTemplate;
  engine::Ref<engine::SceneObject> _currentAccumulateRechargeMoneyText, _rechargeMoneyText, _activityTimeText;
  int32_t _dynamicID = 0;
  std::shared_ptr<RechargeActivity> _rechargeActivity;
  std::shared_ptr<Model::Task> _currentRechargeData;
  int32_t _recordCurrentRechargeID = 0;
  std::vector<std::shared_ptr<Model::Task>> _accumulateRechargeDataList;
  std::map<int32_t, bool> _isCreateRechargeDic;
  std::map<int32_t, engine::Ref<engine::SceneObject>> _propPanelDic;
  std::map<int32_t, engine::Ref<WinAccumulateRechargeInforSingle>> rows;

  void OnInit(std::any param) override;
  void Close() override;
  int32_t GetAccumulateRechargeID() const { return _dynamicID; }
  void Refresh(const std::shared_ptr<Model::Task>& task);
  void RefreshData(bool isRefreshData);
  void RecSubmitActivityTask(const Pb::DynamicActivity_SubmitTask_Response& response);
  void ActivityTaskStateChange(int32_t activityId);
  // Sends the claim of `taskId`, on every click.
  void Claim(int32_t taskId);
  // The digits of a task name ("累计充值648" -> "648").
  static std::string Digits(const std::string& name);
  // The count-down text of `seconds` left (negative past the end).
  static std::string CountdownText(int64_t seconds);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void Init();
  void SetActivityTime();
  void SwitchPanel(int32_t id);
  void CheckCurrentRechargeState(int32_t state);
  engine::Routine Countdown();
  engine::RoutineHandle countdown_{};
  bool countdownRunning_ = false;
};
