#include "social/team/RegisterTeam.h"

#include "engine/core/ComponentRegistry.h"
#include "social/team/WinApplyJoinTeam.h"
#include "social/team/WinCaptainCall.h"
#include "social/team/WinCreateTeam.h"
#include "social/team/WinInviteJoinTeam.h"
#include "social/team/WinInvitePartner.h"
#include "social/team/WinJoinTeam.h"
#include "social/team/WinTeamShout.h"
#include "social/team/WinTeammateInfor.h"

namespace SocialTeam {

namespace {
template <class T>
void Once(const char* name) {
  if (!engine::ComponentRegistry::Find(name)) engine::ComponentRegistry::Register<T>(name);
}
}  // namespace

void Register() {
  Once<WinApplyJoinTeam>(WinApplyJoinTeam::kClassName);
  Once<TeamInfoItem>(TeamInfoItem::kClassName);
  Once<WinApplyJoinTeamNotice>(WinApplyJoinTeamNotice::kClassName);
  Once<WinCreateTeam>(WinCreateTeam::kClassName);
  Once<WinTeammateInfor>(WinTeammateInfor::kClassName);
  Once<WinTeamShout>(WinTeamShout::kClassName);
  Once<WinControlApplyList>(WinControlApplyList::kClassName);
  Once<WinApplyInforSingle>(WinApplyInforSingle::kClassName);
  Once<WinInviteJoinTeam>(WinInviteJoinTeam::kClassName);
  Once<TeamNotice_Button>(TeamNotice_Button::kClassName);
  Once<WinInviteJoinTeamNotice>(WinInviteJoinTeamNotice::kClassName);
  Once<WinInvitePartner>(WinInvitePartner::kClassName);
  Once<WinCaptainCall>(WinCaptainCall::kClassName);
  Once<WinJoinTeam>(WinJoinTeam::kClassName);
  Once<WinTeamInforSingle>(WinTeamInforSingle::kClassName);
  Once<WinTeammateInforInInvitePanelSingle>(WinTeammateInforInInvitePanelSingle::kClassName);
}

}  // namespace SocialTeam
