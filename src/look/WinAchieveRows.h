#pragma once
// WinAchieveInforSingle: one row of the achievement window (WinAchieve.h).
// A group row shows a chain's first achievement and opens a child area
// with one single row per later achievement of the chain (built on first
// opening; opening one group closes the others of its page). A single row
// shows one achievement: on the overview's recent-reach list or in a group's
// child area.
//
// A row shows the name, the progress text ("-400747": description, count
// reached, count needed), the points, the reward cells of the task's reward
// (a refill clears the earlier cells first) and one of three state marks
// on its receive button (in progress, receivable, received). The state is
// read by id from the window when drawn and when tapped, so a row made
// while its achievement was in progress receives once it is receivable.
// The receive button sends 70005 only while the receivable mark shows; the
// answer ("ReceiveAchieve", from the task controller) marks the row, moves
// a recent-list row to the list's end or puts the achievement into the
// list, and sinks a fully received group to the end of its page.
//
// Threads: main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "tables/Rows.h"
#include "ui/windows/WinBase.h"

namespace Config {
struct Task;
}
namespace Pb {
class Task_Submit_Response;
}
class WinAchieve;

class WinAchieveInforSingle : public WinBase {
 public:
  static constexpr const char* kClassName = "WinAchieveInforSingle";
  static constexpr const char* kProgressText = "-400747";
  using Rows = std::vector<Config::Ptr<Config::Task>>;

  static void Register();

  WinAchieveInforSingle();
  WinAchieveInforSingle(const WinAchieveInforSingle& other);

  void InitCanOpenAchieveData(const Rows& group);
  void InitNotOpenAchieveData(const Config::Ptr<Config::Task>& row, bool defer);
  void InitAchieveInfor(bool groupRow);
  void ShowCurrentAchieveProgressText(const Config::Task& row);
  void SetReceiveState(int32_t state, bool recent);
  void ClickReceive();
  void ReceiveAchieve(const std::shared_ptr<Pb::Task_Submit_Response>& answer);
  void ClickAchieveOpenChild();
  void SetAchieveChildOpen(bool open);
  void CheckAchieveGroupAllReceive(const Rows& group);
  engine::SceneObject* GetAchieveChildGroup() const { return _achieveChildGroup.get(); }

  // The achievement the row shows: a group's first, or the single one.
  int32_t ShownId() const;
  bool IsGroupRow() const { return !AchieveDataList_Config_CanOpen.empty(); }
  int32_t CurrentAchieveState() const { return _currentAchieveState; }
  bool IsInRecentReachAchieveGroup() const { return _isInRecentReachAchieveGroup; }
  void SetIsInRecentReachAchieveGroup(bool value) { _isInRecentReachAchieveGroup = value; }
  const Config::Ptr<Config::Task>& AchieveData_Config_NotOpen() const { return _achieveData_Config_NotOpen; }
  bool ChildOpen() const { return _isClick; }
  // The shown mark: 0 in progress, 1 receivable, 2 received, -1 none.
  int ShownMark() const;

  Rows AchieveDataList_Config_CanOpen;

 private:
  void LookUpParts(bool groupRow);
  void WireOnce();
  static WinAchieve* Window();

  int32_t _currentAchieveState = 3;
  Config::Ptr<Config::Task> _achieveData_Config_NotOpen;
  engine::Ref<engine::SceneObject> _receive_Btn, _epithetIcon, _toggle, _achieveNameText, _achieveContentText,
      _achievePointText, _rewardTemplate, _left, _rewardGroup, _achieveChilds, _achieveChildGroup;
  engine::Ref<engine::SceneObject> _receiveState[3];
  bool _isInRecentReachAchieveGroup = false;
  bool _isClick = false;
  bool _isCreateAchieve = false;
  bool _wired = false;
  int32_t _recordCurrentAchievePoints = 0;
};
