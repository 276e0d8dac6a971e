/*
 * Ties the team window and cell classes to the names they are created by. Register hands each
 * class to templateparts::RegisterOnce together with that class's own kClassName, so the
 * registered string and the one other code reads from the class are a single constant. It opens no
 * window and keeps no state of its own, so it has to run before something asks for one of these
 * classes by name.
 */
#include "social/team/RegisterTeam.h"

#include "social/team/WinApplyJoinTeam.h"
#include "social/team/WinCaptainCall.h"
#include "social/team/WinCreateTeam.h"
#include "social/team/WinInviteJoinTeam.h"
#include "social/team/WinInvitePartner.h"
#include "social/team/WinJoinTeam.h"
#include "social/team/WinTeamShout.h"
#include "social/team/WinTeammateInfor.h"
#include "ui/windows/TemplateParts.h"

namespace SocialTeam {

void Register() {
  templateparts::RegisterOnce<WinApplyJoinTeam>(WinApplyJoinTeam::kClassName);
  // Row cells such as TeamInfoItem are listed beside whole windows, because both are looked up by
  // class name.
  templateparts::RegisterOnce<TeamInfoItem>(TeamInfoItem::kClassName);
  templateparts::RegisterOnce<WinApplyJoinTeamNotice>(WinApplyJoinTeamNotice::kClassName);
  templateparts::RegisterOnce<WinCreateTeam>(WinCreateTeam::kClassName);
  templateparts::RegisterOnce<WinTeammateInfor>(WinTeammateInfor::kClassName);
  templateparts::RegisterOnce<WinTeamShout>(WinTeamShout::kClassName);
  templateparts::RegisterOnce<WinControlApplyList>(WinControlApplyList::kClassName);
  templateparts::RegisterOnce<WinApplyInforSingle>(WinApplyInforSingle::kClassName);
  templateparts::RegisterOnce<WinInviteJoinTeam>(WinInviteJoinTeam::kClassName);
  templateparts::RegisterOnce<TeamNotice_Button>(TeamNotice_Button::kClassName);
  templateparts::RegisterOnce<WinInviteJoinTeamNotice>(WinInviteJoinTeamNotice::kClassName);
  templateparts::RegisterOnce<WinInvitePartner>(WinInvitePartner::kClassName);
  templateparts::RegisterOnce<WinCaptainCall>(WinCaptainCall::kClassName);
  templateparts::RegisterOnce<WinJoinTeam>(WinJoinTeam::kClassName);
  templateparts::RegisterOnce<WinTeamInforSingle>(WinTeamInforSingle::kClassName);
  templateparts::RegisterOnce<WinTeammateInforInInvitePanelSingle>(WinTeammateInforInInvitePanelSingle::kClassName);
}

}  // namespace SocialTeam
