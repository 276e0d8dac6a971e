#pragma once
// WinReChargeTZ: the recharge centre's diamond fund ("recharge_tz"). The
// player buys the fund (its first task activates it); it then pays out
// through fund tasks claimable once their level is reached. The first level
// (rows of type 5, tasks of class 18) gives way to the second (type 12,
// class 20) once every first-level task is claimed. Each task cell shows
// its condition with the progress in red below the target and in green at
// it, its rewards, and claim / claimed / not-yet buttons by the task's
// state; a claim is a task hand-in (70005) whose answer redraws the page.
//
// Threads: main thread only.

#include <cstdint>
#include <memory>

#include "engine/core/Ref.h"
#include "tables/RechargeTables.h"
#include "tables/TaskTables.h"
#include "ui/windows/WinPlug.h"

class NDCRechargesRecord;
class NDCTask;

class WinReChargeTZ : public WinPlug {
 public:
  static constexpr const char* kClassName = "WinReChargeTZ";
  static void Register();

  engine::Ref<NDCRechargesRecord> modelRechargesRecord;
  engine::Ref<NDCTask> modelTask;
  Config::Rows<Config::GameRecharge> recharges;
  engine::Ref<engine::SceneObject> Top_bg_1, Top_bg_2, recharge_jj_activate_btn, recharge_jj_activate_btn_hui,
      recharge_jj_item_clone_list, recharge_jj_item_clone, Top_bg_1_first_china, Top_bg_1_first_english,
      Top_bg_2_first_china, Top_bg_2_first_english;
  int32_t CurrRechargeType = Config::GameRecharge::基金;

  void InitShow();
  void InitJJData() { FillLevel(1, Config::Task::ConfigRechargeJJList); }
  void InitJJSecendData() { FillLevel(2, Config::Task::ConfigRechargeJJSecendList); }
  void ShowTop();
  void initJJItemInfo(int32_t level, const Config::Ptr<Config::Task>& task, engine::SceneObject* cell, bool unused,
                      int32_t index);
  // The condition text of a cell: `shown` of `target`, red below it.
  static std::string ConditionText(const std::string& tips, int32_t shown, int32_t target);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void FillLevel(int32_t level, const Config::Rows<Config::Task>& tasks);
};
