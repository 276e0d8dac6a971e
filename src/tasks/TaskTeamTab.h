#pragma once
// TaskTeamTab: the tracker's team tab, a component on the tracker plug's
// own object. Without a team it shows the create and join buttons (both
// open the team finder); with one, a cell per member (the captain's first)
// and invite buttons in the free places. The tab's on-state opens the team
// window when the team has a captain, the finder otherwise. It turns the
// team controller's results into panel changes, tips and team windows; the
// team windows are opened and told by class name, so this library needs
// none of them.
//
// While it lives it answers the movement controller's and the world map's
// "stop following the captain" through the captain's cell.
//
// Following: every third frame, at most once per 1.5 s, a member in follow
// state 1 walks after the captain when the captain moved 5 units or more; a
// captain on another map is asked for, and the answer routes the walk (or
// the captain call's texts).
//
// Sexes for the team window's figures come from the member records the tab
// fetched; the player's own from the player model.
//
// Threads: main thread only.

#include <any>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "net/EventKey.h"
#include "protocol/common/user_base_info.pb.h"
#include "protocol/social/team.pb.h"
#include "protocol/social/team_notices.pb.h"
#include "protocol/social/team_requests.pb.h"

namespace Pb {
class GetOtherUserInfo_Response;
class GetOtherUserPos_Response;
}

class WinTeammateInforInTaskPanelSingle;
struct TeamFollowStates;

class TaskTeamTab : public engine::Component {
 public:
  static constexpr const char* kClassName = "TaskTeamTab";
  static TaskTeamTab* Instance();
  // The captain's position answered to a captain's call: in a copy, or on
  // the world map (the call window shows where the captain is).
  static constexpr EventKey<Pb::GetOtherUserPos_Response> kCaptainCallInCopyEvent{"SetCaptainCallContentInCopy"};
  static constexpr EventKey<Pb::GetOtherUserPos_Response> kCaptainCallEvent{"SetCaptainCallContent"};

  // --- Operations used by the team windows ---
  void LoadTeammateInfor(bool isNotice);
  void SwicthTeam();
  void InitTeamMemberInfo();
  void ClearTeammate();
  engine::SceneObject* GetTeammateObj(int64_t id) const;
  // The first visible cell of member `id`, or none.
  WinTeammateInforInTaskPanelSingle* GetTeammateInfoSingle(int64_t id) const;
  void HideActionGroups();
  const Pb::UserBaseInfo* GetTeammateInfor(int64_t id) const;
  // 1 male, 2 female; -2147483648 when unknown.
  int32_t GetTeammateSex(int64_t id) const;
  bool IsCreateTeam() const { return _isCreateTeam; }
  // The captain call: the call window marks the next position answer as
  // its own, and a recorded teleport is dropped after `seconds`.
  void SetIsCaptainCall(bool on) { _isCaptainCall = on; }
  bool IsCaptainCall() const { return _isCaptainCall; }
  void SetIsCaptainInCopy(bool on) { _isCaptainInCopy = on; }
  void SendGetCaptainPos();
  // Opens the player panel with a member's fetched record; without one, asks
  // for it and opens the panel on the answer.
  void ShowDetailsWhenFetched(int64_t id);

  // --- Buttons ---
  void ClickCreateTeam();
  void ClickJoinTeam();
  void OnOpenTeamPanel();
  void InviteTeammate();

  // --- Controller views ---
  void OnTeamCreate(const Pb::Team_Create_Response& answer);
  void OnTeamBeReplyInviteTeamCreated(const Pb::Team_BeReplyInviteTeamCreated_Notify& notice);
  void RecOnTeamAddTeammate(const Pb::Team_MemAdded_Notify& notice);
  void OnTeamRemoveTeammate(const Pb::Team_MemRemoved_Notify& notice);
  void OnInviteJoinTeamNotice(const Pb::Team_BeInvitedJoin_Notify& notice);
  void InviteJoinNotice(const Pb::Team_ReplyInviteJoin_Response& answer);
  void ApplyJoinNotice(const Pb::Team_BeAgreeApplyJoin_Notify& notice);
  void AutoReqyuireApply(int64_t id);
  void OnTeamLeave();
  void OnTeamMemberOnline(const Pb::TeamMember& member);
  void OnTeamMemberDataChanged(const Pb::TeamMember& member);
  // Called by the HUD, which hears the leader change.
  void OnTeamLeaderChanged(const Pb::Team_LeaderChanged_Notify& notice);
  void OnTeamGoalLevelChanged(const Pb::Team_GoalLevelChanged_Notify& notice);
  void OnGetOtherUserInfo(const Pb::GetOtherUserInfo_Response& answer);
  void OnCaptainCall(const Pb::Team_BeClumped_Notify& notice);
  void OnGetCaptainPos(const Pb::GetOtherUserPos_Response& answer);
  void OnTeamMemberOffline(int64_t id);
  void OnTeamFollowStateChanged(const TeamFollowStates& changed);
  void OnFollowMemEnterFbFailed(const Pb::Team_FollowMemEnterFbFailed_Notify& notice);

  // --- Following the captain ---
  static constexpr float kFollowInterval = 1.5f;
  static constexpr float kFollowDistance = 5;
  // One follow step (the tab runs it every third frame).
  void FollowStep();
  // Where a copy's captain is reached from the world map: the city of the
  // copy's group; none when no row names one.
  std::optional<engine::Vector3> GetTransferPoint(int32_t copyId);
  engine::Vector3 CapatinPos() const { return _capatinPos; }
  // The notice panels shown (follow failures), newest last.
  std::vector<engine::Ref<engine::SceneObject>> notices;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void Update() override;

 private:
  engine::SceneObject* Node(const char* path) const;
  void TellTeamWindow(const char* call);
  void FollowCaptain();
  // Walks to `target` unless it lies within kFollowDistance of the last walk's.
  void WalkTo(engine::Vector3 target);
  void WalkNow(engine::Vector3 target);
  void ShowNotice(const std::string& text);
  void OpenUserInfo(const Pb::UserBaseInfo& record);

  engine::Ref<engine::SceneObject> _createTeam_Btn, _joinTeam_Btn, _cellTemplate, _inviteTemplate, _noticeTemplate,
      _teammateGroup, createAndJionPanel, TemmatePanel, _teamToggleOn;
  std::map<int64_t, Pb::UserBaseInfo> TeammateInforDic;
  bool _isCreateTeam = false;
  int64_t pendingDetails_ = 0;
  bool _isCaptainCall = false, _isCaptainInCopy = false;
  engine::Vector3 _capatinPos{};
  double _intervalTime = 0;
  int frame_ = 0;
  int32_t _recordCopyInCityID = 0;
  std::vector<engine::Ref<engine::SceneObject>> cells_, invites_;
};
