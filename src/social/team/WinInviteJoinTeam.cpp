/*
 * Shows received team invitations and sends the answers. Each invitation window registers itself
 * under its sender's id in a shared registry when it is initialised, and leaves through its own
 * refusal or through the acceptance of any invitation. Accepting agrees to one sender, sends a
 * refusal to every other registered sender, closes their windows and empties the registry. Two
 * small notice windows, one with a confirm button and one that reports how an invitation was
 * answered, stand beside this flow and do not use the registry.
 */
#include "social/team/WinInviteJoinTeam.h"

#include <vector>

#include "engine/core/AnyParam.h"
#include "engine/core/SceneObject.h"
#include "protocol/common/NDCAccount.h"
#include "protocol/social/NDCTeam.h"
#include "social/team/TeamParts.h"
#include "tables/FamilyTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/TemplateParts.h"

namespace {

using templateparts::Child;
using templateparts::SetLabel;
using templateparts::Show;

}  // namespace

// --- InviteDataSingleton ---

InviteDataSingleton& InviteDataSingleton::Instance() {
  static InviteDataSingleton instance;  // made once, also from two first uses
  return instance;
}

InviteDataSingleton::InviteDataSingleton() {
  // A new role starts with no invitation of the last one.
  listener_.AddListener<>(NDCAccount::kEnterGameEvent, MessengerListener::Callback<>([this] { Clear(); }));
}

// The map holds one window per sender, so a second invitation from the same sender replaces the
// handle of the first.
void InviteDataSingleton::Enter(int64_t sender, WinInviteJoinTeam* window) {
  InviteJoinTeamNoticeDic[sender] = engine::Ref<WinInviteJoinTeam>(window);
}

void InviteDataSingleton::Drop(int64_t sender) { InviteJoinTeamNoticeDic.erase(sender); }

// --- WinInviteJoinTeam ---

void WinInviteJoinTeam::OnInit(std::any param) {
  // A parameter of another type ends the set-up here: the labels keep the template's text and the
  // window is never registered.
  const auto* notice = engine::ParamCast<Pb::Team_BeInvitedJoin_Notify>(&param);
  if (!notice) return;
  notice_ = *notice;
  engine::SceneObject* root = gameObject();
  const Pb::TeamInviteReq& req = notice_.req();
  SetLabel(Child(root, "BG/ContentText"), Localization::StrFormat("-400674", teamparts::Escaped(req.sendername())));
  // A goal id of -1 marks a custom target, whose name comes in the request itself. Other ids are
  // looked up in the table, and an id without a row leaves the label untouched.
  if (req.teamgoalid() == -1) {
    SetLabel(Child(root, "BG/TeamTargeText"),
             Localization::StrFormat("-400675", teamparts::Escaped(req.targetname())));
  } else if (const auto row = Config::TeamData::GetTeamData(req.teamgoalid())) {
    SetLabel(Child(root, "BG/TeamTargeText"),
             Localization::StrFormat("-400670", teamparts::TextOf(row->CopyNText_id)));
  }
  InviteDataSingleton::Instance().Enter(req.senderid(), this);
}

// Lays the window out by map type. Type 1 is the one on which Accept works; types 2 to 4 move the
// texts up and show the prompt, and other types keep the template's layout.
void WinInviteJoinTeam::Start() {
  MainWin::Start();
  engine::SceneObject* root = gameObject();
  const int32_t type = teamparts::MapType();
  engine::SceneObject* content = Child(root, "BG/ContentText");
  engine::SceneObject* target = Child(root, "BG/TeamTargeText");
  if (type == 1) {
    if (content) content->SetLocalPosition(engine::Vector3{0, 30, 0});
    if (target) target->SetLocalPosition(engine::Vector3{0, -23, 0});
    Show(Child(root, "BG/PromptText"), false);
  } else if (type >= 2 && type <= 4) {
    if (content) content->SetLocalPosition(engine::Vector3{0, 60, 0});
    if (target) target->SetLocalPosition(engine::Vector3{0, 13, 0});
    Show(Child(root, "BG/PromptText"), true);
  }
  const auto click = engine::EventTriggerType::PointerClick;
  AddEventCallBack(Child(root, "BG/BT_Agree"), click, UIPointerCallback([this](auto&&...) { Accept(); }),
                   UIType::CommonButton);
  AddEventCallBack(Child(root, "BG/BT_Cancel"), click, UIPointerCallback([this](auto&&...) { Refuse(); }),
                   UIType::CommonButton);
}

void WinInviteJoinTeam::Accept() {
  // Elsewhere the click does nothing and the window stays open, so the invitation can still be
  // accepted after a change of map.
  if (teamparts::MapType() != 1) return;
  reply_.set_userid(senderId());
  reply_.set_isagree(true);
  NDCTeam* team = teamparts::Controller();
  if (team) team->SendProcessInviteJoinTeam(reply_);
  auto& registry = InviteDataSingleton::Instance();
  // Copied first: the walk closes windows while it runs.
  std::vector<std::pair<int64_t, engine::Ref<WinInviteJoinTeam>>> others;
  for (const auto& [sender, window] : registry.InviteJoinTeamNoticeDic)
    if (sender != senderId()) others.emplace_back(sender, window);
  for (auto& [sender, window] : others) {
    // The refusal goes out even when the window behind the entry is already gone; the handle is
    // needed just for closing.
    Pb::Team_ReplyInviteJoin refusal;
    refusal.set_userid(sender);
    refusal.set_isagree(false);
    if (team) team->SendProcessInviteJoinTeam(refusal);
    if (WinInviteJoinTeam* other = window.get()) other->Close();
  }
  // Also removes this window's own entry, which the copy above left out.
  registry.Clear();
  Close();
}

// Works on every map type, unlike Accept, and leaves the other invitations alone. The sender's id
// is read from this window's notice, so the entry is dropped before the window closes.
void WinInviteJoinTeam::Refuse() {
  reply_.set_userid(senderId());
  reply_.set_isagree(false);
  if (NDCTeam* team = teamparts::Controller()) team->SendProcessInviteJoinTeam(reply_);
  InviteDataSingleton::Instance().Drop(senderId());
  Close();
}

// --- TeamNotice_Button ---

void TeamNotice_Button::SetNoticenContent(const std::string& text) {
  engine::SceneObject* root = gameObject();
  SetLabel(Child(root, "Bg/Content"), text);
  engine::SceneObject* confirm = Child(root, "Bg/BT_Confitm");
  // Removing the old listeners is what keeps repeated calls from stacking several on the button.
  RemoveAllEventCallBack(confirm, engine::EventTriggerType::PointerClick);
  AddEventCallBack(confirm, engine::EventTriggerType::PointerClick, UIPointerCallback([this](auto&&...) { Close(); }),
                   UIType::CommonButton);
}

std::string TeamNotice_Button::content() const { return teamparts::LabelOf(Child(gameObject(), "Bg/Content")); }

// --- WinInviteJoinTeamNotice ---

void WinInviteJoinTeamNotice::OnInit(std::any param) {
  const auto* answer = engine::ParamCast<Pb::Team_ReplyInviteJoin_Response>(&param);
  if (!answer) return;
  SetLabel(Child(gameObject(), "Bg/Message"), teamparts::TextOf(answer->isagree() ? "-400676" : "-400677"));
}

void WinInviteJoinTeamNotice::Start() {
  MainWin::Start();
  AddEventCallBack(Child(gameObject(), "Bg/BT_Close"), engine::EventTriggerType::PointerClick,
                   UIPointerCallback([this](auto&&...) { Close(); }), UIType::UICloseButton);
}
