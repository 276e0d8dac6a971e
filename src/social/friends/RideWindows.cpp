/*
 * Shows the ride notices and sends the player's answers through the NDCMounts controller. The two
 * request windows keep their notice in OnInit, write its text in Start and answer from the
 * buttons; the two reply windows write their text directly in OnInit and only close. Invitation
 * windows also share InviteRideDataSingleton: agreeing sends the acceptance first, then refuses
 * the other recorded invitations it walks through and empties the registry, while refusing takes
 * out a single entry. Applications have no such registry, so each of those windows answers for
 * itself alone.
 */
#include "social/friends/RideWindows.h"

#include "engine/core/AnyParam.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RichText.h"
#include "net/NetDataControllerManager.h"
#include "protocol/common/NDCMounts.h"
#include "social/mail/SocialUi.h"
#include "ui/localization/Localization.h"
#include "ui/windows/TemplateParts.h"

namespace {

constexpr const char* kContentPath = "Bg/ContentText";

NDCMounts* Mounts() { return NetDataControllerManager::Singleton().GetModel<NDCMounts>(); }

// isAgress is 1 to accept and 0 to refuse. Without the mount controller nothing is sent, yet the
// callers still update the registry and close their windows.
void SendInviteAnswer(int32_t isAgress, int64_t inviter) {
  Pb::HandleBeInviteRideMount answer;
  answer.set_isagress(isAgress);
  answer.set_inviteuserid(inviter);
  if (NDCMounts* mounts = Mounts()) mounts->SendMountBeInviteRideNotify(answer);
}

// Only the name is escaped, before it goes into the localized text: markup typed into a name shows
// as plain characters, while markup in the text itself keeps working.
std::string Content(const char* textId, const std::string& name) {
  return Localization::StrFormat(textId, engine::RichText::Escape(name));
}

}  // namespace

// --- WinInviteRide ---

void WinInviteRide::OnInit(std::any param) {
  // A parameter of another type leaves RideMountData as an empty message, so the window must be
  // opened with the notice itself.
  if (auto* notice = engine::ParamCast<Pb::BeInviteRideMount_Notify>(&param)) RideMountData = *notice;
}

void WinInviteRide::Start() {
  MainWin::Start();
  templateparts::SetLabel(gameObject()->Find(kContentPath), Content(kContentText, RideMountData.invitename()));
  templateparts::OnTap(this, templateparts::Child(gameObject(), "Bg/BT_Agree"), [this] { OnAgree(); }, UIType::CommonButton);
  templateparts::OnTap(this, templateparts::Child(gameObject(), "Bg/BT_Refuse"), [this] { OnRefuse(); }, UIType::CommonButton);
}

void WinInviteRide::OnAgree() {
  _processRideMountData.set_isagress(1);
  _processRideMountData.set_inviteuserid(RideMountData.inviteuserid());
  SendInviteAnswer(1, RideMountData.inviteuserid());
  // The registry also counts the invitation being accepted, so a size of 1 means there is nobody
  // else to refuse.
  if (InviteRideDataSingleton::Instance().InviteRideNoticeDic().size() > 1) {
    ProcessMoreInvite();
    return;
  }
  InviteRideDataSingleton::Instance().Clear();
  Close();
}

void WinInviteRide::ProcessMoreInvite() {
  auto& registry = InviteRideDataSingleton::Instance();
  // This must be a copy: Remove changes the registry inside the loop, which would upset the
  // indexes of a live list.
  const auto snapshot = registry.InviteRideNoticeDic();
  // Guard: the own inviter, whose invitation this window has just accepted,
  // is never refused; a refusal right after the acceptance would contradict
  // the player's Agree.
  const int64_t own = RideMountData.inviteuserid();
  // With invitations from 11, 12 and 13 recorded in that order and 11 accepted, the loop sends
  // refusals to 12 and 13 and closes their windows.
  for (size_t i = 1; i < snapshot.size(); ++i) {
    const auto& [inviter, window] = snapshot[i];
    if (inviter == own) continue;
    SendInviteAnswer(0, inviter);
    // The recorded window may already be gone, in which case the refusal is still sent and only
    // the closing is skipped.
    if (MainWin* other = window.get(); other && other != this) other->Close();
    registry.Remove(inviter);
  }
  // Drops what the loop left, the accepted inviter's own entry among it.
  registry.Clear();
  Close();
}

void WinInviteRide::OnRefuse() {
  _processRideMountData.set_isagress(0);
  _processRideMountData.set_inviteuserid(RideMountData.inviteuserid());
  SendInviteAnswer(0, RideMountData.inviteuserid());
  // Only this inviter's entry goes; the other invitations stay recorded and their windows stay
  // open for their own answers.
  InviteRideDataSingleton::Instance().Remove(RideMountData.inviteuserid());
  Close();
}

// --- WinApplicationRide ---

void WinApplicationRide::OnInit(std::any param) {
  if (auto* notice = engine::ParamCast<Pb::BeApplyRideMount_Notify>(&param)) BeApplyUserData = *notice;
}

void WinApplicationRide::Start() {
  MainWin::Start();
  templateparts::SetLabel(gameObject()->Find(kContentPath), Content(kContentText, BeApplyUserData.applyname()));
  templateparts::OnTap(this, templateparts::Child(gameObject(), "Bg/BT_Agree"), [this] { Answer(1); }, UIType::CommonButton);
  templateparts::OnTap(this, templateparts::Child(gameObject(), "Bg/BT_Refuse"), [this] { Answer(0); }, UIType::CommonButton);
}

// Serves both buttons: 1 agrees, 0 refuses. The window closes whether or not a controller was
// there to send the answer.
void WinApplicationRide::Answer(int32_t isAgress) {
  Pb::HandleBeApplyRideMount answer;
  answer.set_isagress(isAgress);
  answer.set_applyuserid(BeApplyUserData.applyuserid());
  if (NDCMounts* mounts = Mounts()) mounts->SendMountBeApplyRideNotify(answer);
  Close();
}

// --- Replies ---

void WinInviteRideReply::OnInit(std::any param) {
  auto* reply = engine::ParamCast<Pb::ReplyInviteMount_Notify>(&param);
  // The reply is not stored, so the label has to be written here, and that needs the scene object
  // to exist already.
  if (!reply || !gameObject()) return;
  // Another answer keeps the template's text.
  if (reply->isagress() == 1 || reply->isagress() == 0)
    templateparts::SetLabel(gameObject()->Find(kContentPath),
                    Content(reply->isagress() == 1 ? "-400598" : "-400597", reply->beinvitename()));
}

void WinInviteRideReply::Start() {
  MainWin::Start();
  templateparts::OnTap(this, templateparts::Child(gameObject(), "Bg/BT_Close"), [this] { Close(); }, UIType::UICloseButton);
}

void WinApplicationRideReply::OnInit(std::any param) {
  auto* reply = engine::ParamCast<Pb::ReplyApplyMount_Notify>(&param);
  if (!reply || !gameObject()) return;
  // A value such as 2 matches neither answer, and the label keeps the template's text.
  if (reply->isagress() == 1 || reply->isagress() == 0)
    templateparts::SetLabel(gameObject()->Find(kContentPath),
                    Content(reply->isagress() == 1 ? "-400594" : "-400593", reply->beapplyname()));
}

void WinApplicationRideReply::Start() {
  MainWin::Start();
  templateparts::OnTap(this, templateparts::Child(gameObject(), "Bg/BT_Close"), [this] { Close(); }, UIType::UICloseButton);
}

namespace RideWindows {

// Each window is registered under its kClassName, so that name has to stay the same as the one
// used to open it.
void Register() {
  engine::ComponentRegistry::Register<WinInviteRide>(WinInviteRide::kClassName);
  engine::ComponentRegistry::Register<WinApplicationRide>(WinApplicationRide::kClassName);
  engine::ComponentRegistry::Register<WinInviteRideReply>(WinInviteRideReply::kClassName);
  engine::ComponentRegistry::Register<WinApplicationRideReply>(WinApplicationRideReply::kClassName);
}

}  // namespace RideWindows
