/*
 * Moves team traffic between the game connection, the player's team record and the views. Start
 * binds message ids to handlers; the request methods only send and leave the record alone, so
 * local state changes when an answer or notice arrives. A handler stops first on a refused header,
 * then, where it reads a body, on one that does not decode. Record changes made here come before
 * the view updates, so a view that reads the record finds the new state. UpdateView takes the
 * message last because it is often moved into that call.
 */
#include "protocol/social/NDCTeam.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/ComponentRegistry.h"
#include "model/Chat.h"
#include "model/ChatMessageManager.h"
#include "model/Team.h"
#include "model/User.h"
#include "net/ClientNetManager.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "net/NetDataControllerManager.h"
#include "net/PacketDecode.h"
#include "protocol/ExtendPB.h"
#include "protocol/PbID.h"
#include "protocol/ids/SocialIds.h"
#include "protocol/social/team.pb.h"
#include "protocol/social/team_notices.pb.h"
#include "qz/Logger.h"
#include "ui/localization/Localization.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/tips/MessageBox.h"

namespace {

namespace M = PbID::Message;

// The two sent texts go to templateparts::Tip as they stand, while the join-another pair is
// resolved through Localization before it reaches the box.
constexpr const char* kInviteSentText = "-300468";
constexpr const char* kApplySentText = "-300470";
constexpr const char* kJoinAnotherTitle = "-300016";
constexpr const char* kJoinAnotherText = "-300694";

// Borrowed pointer, null while there is no user or no record yet. Handlers fetch it anew for each
// packet and skip the record change on null, but still update their views.
Model::TeamInfo* TeamRecord() {
  Model::User* me = Model::User::Me.get();
  return me ? me->m_TeamInfoData.get() : nullptr;
}

// The player's team record from a message's team: refreshed in place when it
// exists (whoever holds it keeps the same object), as at role entry; the
// application queue is replaced only by a team that lists applications. No
// team (absent) resets it.
void ReplaceTeamRecord(const Pb::TeamInfo* team, const char* handler) {
  Model::User* me = Model::User::Me.get();
  // Without a user there is nothing to write to, so this leaves before the warning and logs
  // nothing.
  if (!me) return;
  // Only a warning: the null team goes on to the constructor or to FormPB below, so both have to
  // accept null.
  if (!team) Qz::Logger::LogWarningFormat("{0}: the answer carries no team; the team record is reset", handler);
  if (!me->m_TeamInfoData) {
    me->m_TeamInfoData = std::make_shared<Model::TeamInfo>(team);
    return;
  }
  me->m_TeamInfoData->FormPB(team);
}

// Tells an absent team from an empty one. Protobuf's team() returns a default instance when the
// field is unset, so its address alone is never null. The pointer leads into the message: use it
// before the message is moved or destroyed.
template <class T>
const Pb::TeamInfo* TeamOf(const T& message) {
  return message.has_team() ? &message.team() : nullptr;
}

}  // namespace

void NDCTeam::Register() { engine::ComponentRegistry::Register<NDCTeam>("NDCTeam"); }

NDCTeam* NDCTeam::Instance() { return NetDataControllerManager::Singleton().GetModel<NDCTeam>(); }

// Chosen by the id of the failed packet: TeamApplyJoin gives 2, while TeamKick matches neither
// test and gives 3.
float NDCTeam::TipSeconds(uint32_t id) {
  using PbID::ToUInt;
  if (id == ToUInt(M::TeamReplyInviteJoin) || id == ToUInt(M::TeamTransLeader) || id == ToUInt(M::TeamMemRemoved) ||
      id == ToUInt(M::TeamMemberDataChanged))
    return 5;
  if (id == ToUInt(M::TeamApplyJoin)) return 2;
  return 3;
}

// A missing user, a missing record and a record with TeamID 0 all count as no team. The answer
// stays true after a leave request until OnTeamLeave resets the record.
bool NDCTeam::IsInTeam() {
  const Model::TeamInfo* record = TeamRecord();
  return record && record->TeamID > 0;
}

void NDCTeam::Start() {
  NetDataController::Start();
  using Handler = void (NDCTeam::*)(const Packet&);
  // A message without a row here never reaches this controller. TeamFastMatch shares OnTeamCreate,
  // so its answer is decoded as a Team_Create_Response. Goal, level limit, follow and clump
  // requests have no row under their own ids; the related changes are handled through
  // TeamGoalLevelChanged, TeamFollowStateChanged and TeamBeClumped.
  const std::pair<PbID::MessageId, Handler> game[] = {
      {M::TeamCreate, &NDCTeam::OnTeamCreate},
      {M::TeamInviteJoin, &NDCTeam::OnTeamInviteJoin},
      {M::TeamBeInvitedJoin, &NDCTeam::OnTeamBeInvitedJoin},
      {M::TeamReplyInviteJoin, &NDCTeam::OnTeamReplyInviteJoin},
      {M::TeamApplyJoin, &NDCTeam::OnTeamApplyJoin},
      {M::TeamBeAppliedJoin, &NDCTeam::OnTeamBeAppliedJoin},
      {M::TeamReplyApplyJoin, &NDCTeam::OnTeamReplyApplyJoin},
      {M::TeamBeAgreeApplyJoin, &NDCTeam::OnTeamBeAgreeApplyJoin},
      {M::TeamApplyRemoved, &NDCTeam::OnTeamApplyRemoved},
      {M::TeamMemOffline, &NDCTeam::OnTeamMemberOffline},
      {M::TeamMemOnline, &NDCTeam::OnTeamMemberOnline},
      {M::TeamKick, &NDCTeam::OnTeamKick},
      {M::TeamLeave, &NDCTeam::OnTeamLeave},
      {M::TeamTransLeader, &NDCTeam::OnTeamTransLeader},
      {M::TeamLeaderChanged, &NDCTeam::OnTeamLeaderChanged},
      {M::TeamMemAdded, &NDCTeam::OnTeamAddTeammate},
      {M::TeamMemRemoved, &NDCTeam::OnTeamRemoveTeammate},
      {M::TeamMemberDataChanged, &NDCTeam::OnTeamMemberDataChanged},
      {M::TeamGoalLevelChanged, &NDCTeam::OnTeamGoalLevelChanged},
      {M::TeamGetFilterTeams, &NDCTeam::OnTeamGetFilterTeams},
      {M::TeamFollowStateChanged, &NDCTeam::OnTeamFollowStateChanged},
      {M::TeamBeClumped, &NDCTeam::OnCaptainCall},
      {M::TeamFollowMemEnterFbFailed, &NDCTeam::OnTeamFollowMemEnterFbFailed},
      {M::TeamBeReplyInviteTeamCreated, &NDCTeam::OnTeamBeReplyInviteTeamCreated},
      {M::TeamFastMatch, &NDCTeam::OnTeamCreate},
  };
  // The list has to be filled before it is registered, and it stays a member because OnDestroy
  // unregisters with the same list.
  ClientNetManager::AppendCommands(_teamCommandsList, ClientType::Game, this, game);
  ClientNetManager::RegisterCommands(_teamCommandsList);
}

void NDCTeam::OnDestroy() {
  NetDataController::OnDestroy();
  // The commands were built with this object as their target, so they have to be withdrawn before
  // it goes away.
  ClientNetManager::UnRegisterCommands(_teamCommandsList);
}

// --- Requests ---

namespace {

// Takes the protobuf base class, so one helper serves every request type; the id and the type must
// be paired correctly by the caller, as nothing here checks them.
void SendTeamBody(PbID::MessageId id, const google::protobuf::Message& request) {
  ClientNetManager::SendPB(ClientType::Game, id, request);
}

// The requests without fields go as the header alone.
void SendTeamHeader(PbID::MessageId id) {
  // Goes to the client directly because there is no message to hand to SendPB. Without a manager
  // or a game client the request is dropped silently.
  ClientNetManager* net = ClientNetManager::Instance();
  if (!net) return;
  if (auto client = net->GetClient(ClientType::Game)) client->SendPacket(Net::NetPacket::NewPBPacket(id, nullptr));
}

}  // namespace

// `send` may run long after this call has returned, from the button's callback, so it must own
// what it uses. The team check is made now and not repeated on OK.
void NDCTeam::ConfirmWhileInTeam(std::function<void()> send) {
  if (!IsInTeam()) {
    send();
    return;
  }
  WindowManager* windows = WindowManager::Instance().get();
  MessageBox* box = windows ? windows->ShowMessageBox(Localization::GetString(kJoinAnotherTitle),
                                                      Localization::StrFormat(kJoinAnotherText),
                                                      MessageBox::ButtonType::MB_OKCANCEL)
                            : nullptr;
  // If no box could be shown, the request is dropped rather than sent without the player's
  // consent.
  if (!box) return;
  // Only OK gets a callback, so closing the box any other way sends nothing from here.
  box->SetButtonMessage(MessageBox::IDOK, Dialog::ClickCallback(engine::Ref<NDCTeam>(this), std::move(send)));
}

void NDCTeam::SendTeamCreate(const Pb::Team_Create& request) { SendTeamBody(M::TeamCreate, request); }

void NDCTeam::SendInviteJoinTeam(const Pb::Team_InviteJoin& request) { SendTeamBody(M::TeamInviteJoin, request); }

void NDCTeam::SendProcessInviteJoinTeam(const Pb::Team_ReplyInviteJoin& request) {
  if (!request.isagree()) return;
  // The request is captured by value: the caller's reference may be gone by the time OK is
  // pressed.
  ConfirmWhileInTeam([request] { SendTeamBody(M::TeamReplyInviteJoin, request); });
}

void NDCTeam::SendApplyJoinTeam(const Pb::Team_ApplyJoin& request) {
  // Captured by value for the same reason as in SendProcessInviteJoinTeam.
  ConfirmWhileInTeam([request] { SendTeamBody(M::TeamApplyJoin, request); });
}

// Leaves the application queue as it is; the single entry is taken out in OnTeamApplyRemoved.
void NDCTeam::SendBeApplyJoinTeamResult(const Pb::Team_ReplyApplyJoin& request) {
  SendTeamBody(M::TeamReplyApplyJoin, request);
}

void NDCTeam::SendKickTeammate(const Pb::Team_Kick& request) { SendTeamBody(M::TeamKick, request); }

// The record is kept until OnTeamLeave gets an answer that is not refused, so a refused leave
// needs no undoing.
void NDCTeam::SendTeammateLeaveTeam() { SendTeamHeader(M::TeamLeave); }

void NDCTeam::SendTransferCaptain(const Pb::Team_TransLeader& request) { SendTeamBody(M::TeamTransLeader, request); }

void NDCTeam::SendSetTeamTarget(const Pb::Team_SetGoal& request) { SendTeamBody(M::TeamSetGoal, request); }

// Minimum and maximum share one message type and differ only in the message id, so a mixed-up id
// would compile and set the wrong limit.
void NDCTeam::SendSetTeamLevelLimitMin(const Pb::Team_SetLvLimit& request) {
  SendTeamBody(M::TeamSetLvLimitMin, request);
}

void NDCTeam::SendSetTeamLevelLimitMax(const Pb::Team_SetLvLimit& request) {
  SendTeamBody(M::TeamSetLvLimitMax, request);
}

void NDCTeam::SendTeamGetFilterTeams(const Pb::Team_GetFilterTeams& request) {
  SendTeamBody(M::TeamGetFilterTeams, request);
}

// The answer arrives in OnTeamCreate, which replaces the record as for a newly created team.
void NDCTeam::SendTeamFastMatch(const Pb::Team_FastMatch& request) { SendTeamBody(M::TeamFastMatch, request); }

void NDCTeam::SendTeamSetFollowing() { SendTeamHeader(M::TeamSetFollowing); }

void NDCTeam::SendTeamCancelFollow() { SendTeamHeader(M::TeamCancelFollow); }

void NDCTeam::SendCaptainCall() { SendTeamHeader(M::TeamClump); }

// --- Handlers ---

void NDCTeam::OnTeamCreate(const Packet& packet) {
  // The opcode is read from the packet because this handler serves both TeamCreate and
  // TeamFastMatch.
  if (Refused(packet, TipSeconds(packet->opcode()))) return;
  auto answer = Net::DecodeOrLog<Pb::Team_Create_Response>(packet, "OnTeamCreate");
  if (!answer) return;
  // Has to precede the move below, since TeamOf points into the answer.
  ReplaceTeamRecord(TeamOf(*answer), "OnTeamCreate");
  // Passed without a move because the second update still needs the answer; only the last use
  // gives it away.
  UpdateView(kOnTeamCreate, *answer);
  UpdateView(kAotuTeamShoutCreateTeam, std::move(*answer));
}

void NDCTeam::OnTeamInviteJoin(const Packet& packet) {
  if (Refused(packet, TipSeconds(packet->opcode()))) return;
  // The body is not decoded: a header without an error is all the tip needs.
  templateparts::Tip(kInviteSentText, 2);
}

void NDCTeam::OnTeamBeInvitedJoin(const Packet& packet) {
  if (Refused(packet, TipSeconds(packet->opcode()))) return;
  auto notice = Net::DecodeOrLog<Pb::Team_BeInvitedJoin_Notify>(packet, "OnTeamBeInvitedJoin");
  if (!notice) return;
  // An invitation changes no record; the team arrives later, once the invitation has been
  // accepted.
  UpdateView(kOnInviteJoinTeamNotice, std::move(*notice));
}

void NDCTeam::OnTeamReplyInviteJoin(const Packet& packet) {
  if (Refused(packet, TipSeconds(packet->opcode()))) return;
  auto answer = Net::DecodeOrLog<Pb::Team_ReplyInviteJoin_Response>(packet, "OnTeamReplyInviteJoin");
  if (!answer) return;
  ReplaceTeamRecord(TeamOf(*answer), "OnTeamReplyInviteJoin");
  UpdateView(kInviteJoinNotice, std::move(*answer));
}

void NDCTeam::OnTeamApplyJoin(const Packet& packet) {
  if (Refused(packet, TipSeconds(packet->opcode()))) return;
  templateparts::Tip(kApplySentText, 2);
}

void NDCTeam::OnTeamBeAppliedJoin(const Packet& packet) {
  if (Refused(packet, TipSeconds(packet->opcode()))) return;
  auto notice = Net::DecodeOrLog<Pb::Team_BeAppliedJoin_Notify>(packet, "OnTeamBeAppliedJoin");
  if (!notice) return;
  // Without a record the application is not queued, yet the view below is still told of it.
  if (Model::TeamInfo* record = TeamRecord()) record->AddTeamApplyInfo(notice->req());
  UpdateView(kAutoReqyuireApply, static_cast<int64_t>(notice->req().userid()));
}

// Success does nothing here; the call is made for the tip that Refused shows on failure, and its
// result is not needed.
void NDCTeam::OnTeamReplyApplyJoin(const Packet& packet) { Refused(packet, TipSeconds(packet->opcode())); }

void NDCTeam::OnTeamBeAgreeApplyJoin(const Packet& packet) {
  if (Refused(packet, TipSeconds(packet->opcode()))) return;
  auto notice = Net::DecodeOrLog<Pb::Team_BeAgreeApplyJoin_Notify>(packet, "OnTeamBeAgreeApplyJoin");
  if (!notice) return;
  ReplaceTeamRecord(TeamOf(*notice), "OnTeamBeAgreeApplyJoin");
  UpdateView(kApplyJoinNotice, std::move(*notice));
}

void NDCTeam::OnTeamApplyRemoved(const Packet& packet) {
  if (Refused(packet, TipSeconds(packet->opcode()))) return;
  auto notice = Net::DecodeOrLog<Pb::Team_ApplyRemoved_Notify>(packet, "OnTeamApplyRemoved");
  if (!notice) return;
  if (Model::TeamInfo* record = TeamRecord()) record->RemoveTeamApplyInfo(notice->userid());
  // Sent after the removal, so a listener that reads the queue does not find the old entry.
  Messenger::Broadcast(GlobalEvent_Type::消息通知_队伍申请);
  UpdateView(kOnTeamApplyRemoved, std::move(*notice));
}

void NDCTeam::OnTeamMemberOffline(const Packet& packet) {
  if (Refused(packet, TipSeconds(packet->opcode()))) return;
  auto notice = Net::DecodeOrLog<Pb::Team_MemOffline_Notify>(packet, "OnTeamMemberOffline");
  if (!notice) return;
  // Going offline is not leaving: the member stays in the record and only the flag is cleared. An
  // id the record does not know changes nothing.
  if (Model::TeamInfo* record = TeamRecord())
    if (auto member = record->GetTeammateInfor(notice->userid())) member->TeammateNetstat = false;
  UpdateView(kOnTeamMemberOffline, static_cast<int64_t>(notice->userid()));
}

void NDCTeam::OnTeamMemberOnline(const Packet& packet) {
  if (Refused(packet, TipSeconds(packet->opcode()))) return;
  auto notice = Net::DecodeOrLog<Pb::Team_MemOnline_Notify>(packet, "OnTeamMemberOnline");
  if (!notice) return;
  // Unlike the offline notice, this one carries the whole member, so the entry is refreshed from
  // it rather than just flagged.
  if (Model::TeamInfo* record = TeamRecord()) record->UpdateTeammateInfor(notice->member());
  UpdateView(kOnTeamMemberOnline, notice->member());
}

// Shows a tip on failure only; the member is taken out of the record in OnTeamRemoveTeammate.
void NDCTeam::OnTeamKick(const Packet& packet) { Refused(packet, TipSeconds(packet->opcode())); }

void NDCTeam::OnTeamLeave(const Packet& packet) {
  if (Refused(packet, TipSeconds(packet->opcode()))) return;
  if (Model::TeamInfo* record = TeamRecord()) record->ResetTeamInfor();
  // The team chat's number is zeroed before the red-dot broadcast, so listeners that read it count
  // from 0.
  if (Model::User* me = Model::User::Me.get(); me && me->m_ChatData)
    me->m_ChatData->SaveDynamicNums[static_cast<int32_t>(Model::Chat::ChatType::TEAM)] = 0;
  Messenger::Broadcast(GlobalEvent_Type::聊天_新消息_红点);
  UpdateView(kOnTeamLeave);
  Messenger::Broadcast(GlobalEvent_Type::消息通知_队伍申请);
}

// Shows a tip on failure only; the record gets its new captain in OnTeamLeaderChanged.
void NDCTeam::OnTeamTransLeader(const Packet& packet) { Refused(packet, TipSeconds(packet->opcode())); }

void NDCTeam::OnTeamLeaderChanged(const Packet& packet) {
  if (Refused(packet, TipSeconds(packet->opcode()))) return;
  auto notice = Net::DecodeOrLog<Pb::Team_LeaderChanged_Notify>(packet, "OnTeamLeaderChanged");
  if (!notice) return;
  if (Model::TeamInfo* record = TeamRecord()) record->TransferCaptainChangeTeamData(*notice);
  UpdateView(kOnTeamLeaderChanged, std::move(*notice));
}

void NDCTeam::OnTeamAddTeammate(const Packet& packet) {
  if (Refused(packet, TipSeconds(packet->opcode()))) return;
  auto notice = Net::DecodeOrLog<Pb::Team_MemAdded_Notify>(packet, "OnTeamAddTeammate");
  if (!notice) return;
  // A joining member goes through UpdateTeamInfor, while changes to a present one go through
  // UpdateTeammateInfor; the names are close but the calls are not interchangeable.
  if (Model::TeamInfo* record = TeamRecord()) record->UpdateTeamInfor(notice->member());
  UpdateView(kRecOnTeamAddTeammate, std::move(*notice));
}

void NDCTeam::OnTeamRemoveTeammate(const Packet& packet) {
  if (Refused(packet, TipSeconds(packet->opcode()))) return;
  auto notice = Net::DecodeOrLog<Pb::Team_MemRemoved_Notify>(packet, "OnTeamRemoveTeammate");
  if (!notice) return;
  // The notice names no team: the player's own id ends whatever team is held.
  if (Model::TeamInfo* record = TeamRecord()) {
    // With a player id of 7, a notice for 7 resets the whole record, while one for 9 takes out
    // member 9 alone.
    if (Model::User::Me && notice->userid() == Model::User::Me->ID)
      record->ResetTeamInfor();
    else
      record->RemoveTeamInfor(notice->userid());
  }
  UpdateView(kOnTeamRemoveTeammate, std::move(*notice));
}

void NDCTeam::OnTeamMemberDataChanged(const Packet& packet) {
  if (Refused(packet, TipSeconds(packet->opcode()))) return;
  auto notice = Net::DecodeOrLog<Pb::Team_MemberDataChanged_Notify>(packet, "OnTeamMemberDataChanged");
  if (!notice) return;
  if (Model::TeamInfo* record = TeamRecord()) record->UpdateTeammateInfor(notice->member());
  UpdateView(kOnTeamMemberDataChanged, notice->member());
}

void NDCTeam::OnTeamGoalLevelChanged(const Packet& packet) {
  if (Refused(packet, TipSeconds(packet->opcode()))) return;
  auto notice = Net::DecodeOrLog<Pb::Team_GoalLevelChanged_Notify>(packet, "OnTeamGoalLevelChanged");
  if (!notice) return;
  // The HUD tracker's view writes the new goal and limits into the record.
  UpdateView(kOnTeamGoalLevelChanged, *notice);
  // Comes after the update whose view writes the record; swapped, a receiver reading the record
  // here could still find the old goal.
  UpdateView(kAotuTeamShoutSetTeamTarget, std::move(*notice));
}

void NDCTeam::OnTeamGetFilterTeams(const Packet& packet) {
  if (Refused(packet, TipSeconds(packet->opcode()))) return;
  auto answer = Net::DecodeOrLog<Pb::Team_GetFilterTeams_Response>(packet, "OnTeamGetFilterTeams");
  if (!answer) return;
  // The found teams are handed to the view only and are not kept in the record.
  UpdateView(kGetFilterTeamInfor, std::move(*answer));
}

void NDCTeam::OnTeamFollowStateChanged(const Packet& packet) {
  if (Refused(packet, TipSeconds(packet->opcode()))) return;
  auto notice = Net::DecodeOrLog<Pb::Team_FollowStateChanged_Notify>(packet, "OnTeamFollowStateChanged");
  if (!notice) return;
  // The record takes the decoded notice, where order does not matter; the views get the list
  // rebuilt from the raw body below.
  if (Model::TeamInfo* record = TeamRecord()) record->UpdateTeammateFollowState(*notice);
  TeamFollowStates ordered;
  // The body is read a second time, in place, so the packet has to outlive the walk; the caller's
  // shared pointer sees to that.
  const auto body = packet->Body();
  ExtendPB::ForEachMapEntryOnWire(
      {reinterpret_cast<const char*>(body.data()), body.size()}, {}, 1, [&ordered](uint64_t key, uint64_t value) {
        // Wire values come as unsigned 64-bit numbers; the casts bring back the sign, so a state
        // of -1 sent as 64 set bits is -1 again.
        const auto id = static_cast<int64_t>(key);
        const auto state = static_cast<int32_t>(value);
        auto& states = ordered.states;
        // Entries (5, 1), (8, 0), (5, 2) end as (5, 2), (8, 0): the repeated id overwrites its
        // state where it stands. A linear search is enough for a list the size of a team.
        auto held = std::find_if(states.begin(), states.end(), [id](const auto& entry) { return entry.first == id; });
        if (held != states.end())
          held->second = state;
        else
          states.emplace_back(id, state);
      });
  UpdateView(kOnTeamFollowStateChanged, ordered);
}

void NDCTeam::OnCaptainCall(const Packet& packet) {
  if (Refused(packet, TipSeconds(packet->opcode()))) return;
  auto notice = Net::DecodeOrLog<Pb::Team_BeClumped_Notify>(packet, "OnCaptainCall");
  if (!notice) return;
  // Only passed on: this handler neither changes the record nor answers the call.
  UpdateView(kOnCaptainCall, std::move(*notice));
}

void NDCTeam::OnTeamFollowMemEnterFbFailed(const Packet& packet) {
  if (Refused(packet, TipSeconds(packet->opcode()))) return;
  auto notice = Net::DecodeOrLog<Pb::Team_FollowMemEnterFbFailed_Notify>(packet, "OnTeamFollowMemEnterFbFailed");
  if (!notice) return;
  UpdateView(kOnFollowMemEnterFbFailed, std::move(*notice));
}

void NDCTeam::OnTeamBeReplyInviteTeamCreated(const Packet& packet) {
  if (Refused(packet, TipSeconds(packet->opcode()))) return;
  auto notice =
      Net::DecodeOrLog<Pb::Team_BeReplyInviteTeamCreated_Notify>(packet, "OnTeamBeReplyInviteTeamCreated");
  if (!notice) return;
  // Stored before the view update, so IsInTeam already reflects the new team when the view is
  // told.
  ReplaceTeamRecord(TeamOf(*notice), "OnTeamBeReplyInviteTeamCreated");
  UpdateView(kOnTeamBeReplyInviteTeamCreated, std::move(*notice));
}
