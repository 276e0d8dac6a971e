#pragma once
// NDCTeam: the team controller (NDCType 3). It sends the team requests on
// the game connection, handles their answers and the team notices, keeps
// the player's team record (Model::User::Me->m_TeamInfoData) and hands each
// result by name to the views registered for it.
//
// State lives only in the team record: none (TeamID 0), member, or captain
// (CaptainID is the player). A message that brings a whole team (create,
// fast match, an accepted invitation or application, a team formed from an
// invitation) refreshes the record in place; a leave or the player's own
// removal resets it. The application queue is replaced only by a record
// that lists applications. An answer without its team is logged and read as
// no team.
//
// Applying to a team or accepting an invitation while in a team asks first
// (OK sends the request as the caller built it, Cancel sends nothing); a
// refused invitation is never sent (the server times it out).
//
// Every handler first tests the header's error code: a failure is a tip of
// the code (5 s for 30203, 30211, 30214 and 30221, 2 s for 30204, 3 s for
// the rest), and the record, the views and the events are left alone.
// The controller checks no team rules (captain only, level order): its
// callers do.
//
// Threads: main thread only (handlers run from ClientNetManager::Update).

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "net/CommandInfo.h"
#include "net/NetDataController.h"
#include "protocol/social/team_requests.pb.h"

namespace Pb {
class TeamMember;
class Team_ApplyRemoved_Notify;
class Team_BeAgreeApplyJoin_Notify;
class Team_BeClumped_Notify;
class Team_BeInvitedJoin_Notify;
class Team_BeReplyInviteTeamCreated_Notify;
class Team_Create_Response;
class Team_FollowMemEnterFbFailed_Notify;
class Team_FollowStateChanged_Notify;
class Team_GetFilterTeams_Response;
class Team_GoalLevelChanged_Notify;
class Team_LeaderChanged_Notify;
class Team_MemAdded_Notify;
class Team_MemRemoved_Notify;
class Team_ReplyInviteJoin_Response;
}  // namespace Pb

// The follow-state notice's states (role id, state) in the order the wire
// holds them, which the decoded map forgets; a member named twice keeps its
// first place and its last state. Outside the class so that a receiver's
// header can name it by a declaration alone.
struct TeamFollowStates {
  std::vector<std::pair<int64_t, int32_t>> states;
};

class NDCTeam : public NetDataController {
 public:
  using Packet = std::shared_ptr<Net::NetPacket>;

  // The views this controller updates, each with what it carries.
  static constexpr engine::MessageKey<Pb::Team_Create_Response> kOnTeamCreate{"OnTeamCreate"};
  static constexpr engine::MessageKey<Pb::Team_Create_Response> kAotuTeamShoutCreateTeam{"AotuTeamShoutCreateTeam"};
  static constexpr engine::MessageKey<Pb::Team_BeInvitedJoin_Notify> kOnInviteJoinTeamNotice{"OnInviteJoinTeamNotice"};
  static constexpr engine::MessageKey<Pb::Team_ReplyInviteJoin_Response> kInviteJoinNotice{"InviteJoinNotice"};
  static constexpr engine::MessageKey<int64_t> kAutoReqyuireApply{"AutoReqyuireApply"};
  static constexpr engine::MessageKey<Pb::Team_BeAgreeApplyJoin_Notify> kApplyJoinNotice{"ApplyJoinNotice"};
  static constexpr engine::MessageKey<Pb::Team_ApplyRemoved_Notify> kOnTeamApplyRemoved{"OnTeamApplyRemoved"};
  static constexpr engine::MessageKey<int64_t> kOnTeamMemberOffline{"OnTeamMemberOffline"};
  static constexpr engine::MessageKey<Pb::TeamMember> kOnTeamMemberOnline{"OnTeamMemberOnline"};
  static constexpr engine::MessageKey<void> kOnTeamLeave{"OnTeamLeave"};
  static constexpr engine::MessageKey<Pb::Team_LeaderChanged_Notify> kOnTeamLeaderChanged{"OnTeamLeaderChanged"};
  static constexpr engine::MessageKey<Pb::Team_MemAdded_Notify> kRecOnTeamAddTeammate{"RecOnTeamAddTeammate"};
  static constexpr engine::MessageKey<Pb::Team_MemRemoved_Notify> kOnTeamRemoveTeammate{"OnTeamRemoveTeammate"};
  static constexpr engine::MessageKey<Pb::TeamMember> kOnTeamMemberDataChanged{"OnTeamMemberDataChanged"};
  static constexpr engine::MessageKey<Pb::Team_GoalLevelChanged_Notify> kOnTeamGoalLevelChanged{
      "OnTeamGoalLevelChanged"};
  static constexpr engine::MessageKey<Pb::Team_GoalLevelChanged_Notify> kAotuTeamShoutSetTeamTarget{
      "AotuTeamShoutSetTeamTarget"};
  static constexpr engine::MessageKey<Pb::Team_GetFilterTeams_Response> kGetFilterTeamInfor{"GetFilterTeamInfor"};
  static constexpr engine::MessageKey<TeamFollowStates> kOnTeamFollowStateChanged{"OnTeamFollowStateChanged"};
  static constexpr engine::MessageKey<Pb::Team_BeClumped_Notify> kOnCaptainCall{"OnCaptainCall"};
  static constexpr engine::MessageKey<Pb::Team_FollowMemEnterFbFailed_Notify> kOnFollowMemEnterFbFailed{
      "OnFollowMemEnterFbFailed"};
  static constexpr engine::MessageKey<Pb::Team_BeReplyInviteTeamCreated_Notify> kOnTeamBeReplyInviteTeamCreated{
      "OnTeamBeReplyInviteTeamCreated"};

  std::vector<CommandInfo> _teamCommandsList;

  static void Register();
  static NDCTeam* Instance();

  // The tip time of a failed answer or notice, by message id.
  static float TipSeconds(uint32_t id);
  // Whether the player counts as in a team (a record with TeamID above 0).
  static bool IsInTeam();

  // --- Requests (game connection) ---
  void SendTeamCreate(const Pb::Team_Create& request);
  void SendInviteJoinTeam(const Pb::Team_InviteJoin& request);
  // Sends nothing for a refusal; asks first while the player is in a team.
  void SendProcessInviteJoinTeam(const Pb::Team_ReplyInviteJoin& request);
  // Asks first while the player is in a team.
  void SendApplyJoinTeam(const Pb::Team_ApplyJoin& request);
  void SendBeApplyJoinTeamResult(const Pb::Team_ReplyApplyJoin& request);
  void SendKickTeammate(const Pb::Team_Kick& request);
  void SendTeammateLeaveTeam();
  void SendTransferCaptain(const Pb::Team_TransLeader& request);
  void SendSetTeamTarget(const Pb::Team_SetGoal& request);
  void SendSetTeamLevelLimitMin(const Pb::Team_SetLvLimit& request);
  void SendSetTeamLevelLimitMax(const Pb::Team_SetLvLimit& request);
  void SendTeamGetFilterTeams(const Pb::Team_GetFilterTeams& request);
  void SendTeamFastMatch(const Pb::Team_FastMatch& request);
  void SendTeamSetFollowing();
  void SendTeamCancelFollow();
  void SendCaptainCall();

  // --- Handlers ---
  void OnTeamCreate(const Packet& packet);  // 30200 and 30230
  void OnTeamInviteJoin(const Packet& packet);
  void OnTeamBeInvitedJoin(const Packet& packet);
  void OnTeamReplyInviteJoin(const Packet& packet);
  void OnTeamApplyJoin(const Packet& packet);
  void OnTeamBeAppliedJoin(const Packet& packet);
  void OnTeamReplyApplyJoin(const Packet& packet);
  void OnTeamBeAgreeApplyJoin(const Packet& packet);
  void OnTeamApplyRemoved(const Packet& packet);
  void OnTeamMemberOffline(const Packet& packet);
  void OnTeamMemberOnline(const Packet& packet);
  void OnTeamKick(const Packet& packet);
  void OnTeamLeave(const Packet& packet);
  void OnTeamTransLeader(const Packet& packet);
  void OnTeamLeaderChanged(const Packet& packet);
  void OnTeamAddTeammate(const Packet& packet);
  void OnTeamRemoveTeammate(const Packet& packet);
  void OnTeamMemberDataChanged(const Packet& packet);
  void OnTeamGoalLevelChanged(const Packet& packet);
  void OnTeamGetFilterTeams(const Packet& packet);
  void OnTeamFollowStateChanged(const Packet& packet);
  void OnCaptainCall(const Packet& packet);
  void OnTeamFollowMemEnterFbFailed(const Packet& packet);
  void OnTeamBeReplyInviteTeamCreated(const Packet& packet);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  // Sends `send` at once, or after OK of the "join another team?" box
  // while the player is in a team.
  void ConfirmWhileInTeam(std::function<void()> send);
};
