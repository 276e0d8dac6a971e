#pragma once
// WinTeammateInforInTaskPanelSingle: one member's cell in the tracker's team
// tab. Name, power, head, captain mark, offline mark and follow state; on
// the captain's cell a member sees follow and stop-following (each request
// at most once a second); the captain's tap on another member opens the
// cell's action group (details, make captain, kick), a second tap on the
// same member closes it, and a tap on the own cell opens the team window.
//
// Threads: main thread only.

#include <cstdint>
#include <memory>

#include "engine/core/Ref.h"
#include "model/Team.h"
#include "ui/windows/WinBase.h"

class PlayerIcon;

class WinTeammateInforInTaskPanelSingle : public WinBase {
 public:
  static constexpr const char* kClassName = "WinTeammateInforInTaskPanelSingle";
  static constexpr float kClickGap = 1;

  void InitData(std::shared_ptr<Model::TeamInfo::TeamMember> member, int64_t captainID);
  void UpdateData();
  void CheckFollowState();
  void CheckNetState(bool online);
  void ShowActionGroup(bool shown);
  void ClickTeammate();
  void ClickFollow();
  void ClickCanceFollow();

  int64_t memberId() const { return member_ ? member_->TeammateID : 0; }
  // The member this cell draws (kept after the team record dropped it).
  const Model::TeamInfo::TeamMember* member() const { return member_.get(); }
  bool actionGroupShown() const;

 protected:
  // A head drawn while the tab was hidden loads once the cell shows.
  void OnEnable() override;

 private:
  void DrawHead();

  std::shared_ptr<Model::TeamInfo::TeamMember> member_;
  int64_t captainId_ = 0;
  bool isInit_ = false;
  bool headPending_ = false;
  double lastClickFollowTime = -10, lastClickCancelTime = -10;
  engine::Ref<engine::SceneObject> follow_, cancel_, following_, offline_, captainIcon_, actions_;
  engine::Ref<PlayerIcon> icon_;
};
