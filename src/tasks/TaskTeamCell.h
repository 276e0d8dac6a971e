#pragma once
// WinTeammateInforInTaskPanelSingle: one member's cell in the tracker's team
// tab. Name, power, head, captain mark, offline mark and follow state; on
// the captain's cell a member sees follow and stop-following (each request
// at most once a second), the follow button saying whether the player
// follows; the captain's tap on another member opens the
// cell's action group (details, make captain, kick), a second tap on the
// same member closes it, and a tap on the own cell opens the team window.
//
// Threads: main thread only.

#include <cstdint>
#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "model/Team.h"
#include "ui/windows/WinBase.h"

class PlayerIcon;
namespace Pb {
class TeamMember;
}

class WinTeammateInforInTaskPanelSingle : public WinBase {
 public:
  static constexpr const char* kClassName = "WinTeammateInforInTaskPanelSingle";
  static constexpr float kClickGap = 1;
  // How often a cell drawn before the captain's looks for it.
  static constexpr float kCaptainCellPoll = 0.1f;
  // The cell backgrounds in "team_ui": the captain's and the others'.
  static constexpr const char* kCaptainBg = "zudui_di_01";
  static constexpr const char* kMemberBg = "zudui_di_02";

  void InitData(std::shared_ptr<Model::TeamInfo::TeamMember> member, int64_t captainID);
  void UpdateData();
  // A member's data changed: the cell takes the member's record again,
  // redraws and sets the follow buttons for the team's size.
  void UpdateDate(const Pb::TeamMember& member);
  void SetCaptainActiveFollow();
  void CheckFollowState();
  void CheckNetState(bool online);
  void ShowActionGroup(bool shown);
  void ClickTeammate();
  void ClickFollow();
  void ClickCanceFollow();
  // Both follow buttons go (the captain went offline).
  void HideFollowAndHideBtn();
  // The captain went offline: the player, when following, stops.
  void CancelFollow();
  // The captain's follow button reads "following" or "follow" for the
  // player's state; from the player's own cell (id 0) or, with the
  // player's id, from the captain's.
  void SetFollow(bool following, int64_t id);

  int64_t memberId() const { return member_ ? member_->TeammateID : 0; }
  // The member this cell draws (kept after the team record dropped it).
  const Model::TeamInfo::TeamMember* member() const { return member_.get(); }
  bool actionGroupShown() const;

 protected:
  // A head drawn while the tab was hidden loads once the cell shows; so
  // does the captain's follow text waiting on the captain's cell.
  void OnEnable() override;

 private:
  void DrawHead();
  void SetFollowText(bool following);
  // Writes the text on the captain's cell; false while there is none.
  bool WriteFollowText(bool following) const;
  engine::Routine WaitForCaptainCreateDone(bool following);

  std::shared_ptr<Model::TeamInfo::TeamMember> member_;
  int64_t captainId_ = 0;
  bool isInit_ = false;
  bool headPending_ = false;
  engine::RoutineHandle _waitForCaptainCreateDone;
  double lastClickFollowTime = -10, lastClickCancelTime = -10;
  engine::Ref<engine::SceneObject> follow_, cancel_, following_, offline_, captainIcon_, actions_, bg_;
  engine::Ref<PlayerIcon> icon_;
};
