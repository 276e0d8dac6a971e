/*
 * Carries one family list entry from the window parameter to the card's two actions, applying to
 * the family and chatting with its leader. OnInit stores the entry, Awake subscribes to the two
 * answers, and Start binds the taps and asks for the extended data. The stored entry gates the
 * requests and the chat, while joinInteractable, changed through SetJoin together with the button,
 * decides whether a tap on join applies or only tips.
 */
#include "family/WinFamilyTip.h"

#include <cstdint>
#include <vector>

#include "engine/core/AnyParam.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Selectable.h"
#include "model/Family.h"
#include "protocol/family/NDCFamily.h"
#include "ui/localization/Localization.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

using namespace familyparts;
using namespace templateparts;

namespace {

constexpr const char* kAppliedLabel = "220057";
constexpr const char* kAppliedTip = "220008";
constexpr const char* kJoinLabel = "-200393";
constexpr const char* kCardNoticeText = "-400517";

}  // namespace

// The handlers are in place before Start sends the request whose answer they take.
void WinFamilyTip::Awake() {
  FamilyWin::Awake();
  Receive(NDCFamily::kRevFamilyListItemExtend, &WinFamilyTip::RevFamilyListItemExtend);
  Receive(NDCFamily::kRevFamilyJoinResponse, &WinFamilyTip::RevFamilyJoinResponse);
}

// A parameter of another type leaves familyData empty, on which Start closes the card.
void WinFamilyTip::OnInit(std::any param) {
  if (const auto* entry = engine::ParamCast<Pb::Family_List_Item>(&param)) familyData = *entry;
}

void WinFamilyTip::Start() {
  FamilyWin::Start();
  if (NDCFamily* family = Family()) {
    family->AddView(NDCFamily::kRevFamilyListItemExtend, gameObject());
    family->AddView(NDCFamily::kRevFamilyJoinResponse, gameObject());
  }
  OnPlainTap(this, Child(gameObject(), "mask"), [this] { Close(); });
  OnPlainTap(this, Child(gameObject(), "bg/join"), [this] { Join(); });
  OnPlainTap(this, Child(gameObject(), "bg/contact"), [this] { ContactLeader(); });
  // The return matters as much as the Close: the lines after it dereference familyData.
  if (!familyData) {
    Close();
    return;
  }
  Pb::Family_List_Item_Extend_Request request;
  request.set_familyid(familyData->fid());
  if (NDCFamily* family = Family()) family->SendFamilyListItemExtendRequest(request);
  SetJoin(familyData->apply() == 0);
}

// The flag is written before the control is looked up, so Join goes by the right state even when
// the button has no Selectable.
void WinFamilyTip::SetJoin(bool interactable) {
  joinInteractable = interactable;
  if (auto* control = Child(gameObject(), "bg/join") ? Child(gameObject(), "bg/join")->GetComponent<engine::Selectable>() : nullptr)
    control->SetInteractable(interactable);
  SetLabel(Child(gameObject(), "bg/join/Text"), Localization::StrFormat(interactable ? kJoinLabel : kAppliedLabel));
}

void WinFamilyTip::RevFamilyListItemExtend(const Pb::Family_List_Item_Extend& ext) {
  SetLabel(Child(gameObject(), "bg/leader"), Model::FamilyTab::GetGuildMemberName(1) + "：" + Inert(ext.leadername()));
  SetLabel(Child(gameObject(), "bg/notice"), Localization::StrFormat(kCardNoticeText, Inert(ext.notice())));
}

void WinFamilyTip::RevFamilyJoinResponse(const Pb::Family_Join_Response&) {
  SetJoin(false);
}

// The stored entry's apply() is not updated here after an answer, so from then on it is the flag
// that stops a second application.
void WinFamilyTip::Join() {
  if (!joinInteractable) {
    Tip(kAppliedTip, 2);
    return;
  }
  if (!familyData || familyData->apply() != 0) return;
  Pb::Family_Join_Request request;
  request.set_fid(familyData->fid());
  if (NDCFamily* family = Family()) family->SendFamilyJoinRequest(request);
}

void WinFamilyTip::ContactLeader() {
  if (!familyData) return;
  const int64_t leader = familyData->presidentid();
  WindowManager* windows = WindowManager::Instance().get();
  if (!windows) return;
  if (MainWin* social = windows->GetWindow("WinSocial")) {
    social->Invoke("OnJumpChat", leader);
    return;
  }
  if (auto info = windows->CreateWindow(BundlePath::social_ui, MainWinFile::WinSocial, "WinSocial")) {
    // The list is positional, with the leader's id second as an int64_t, and it has to be set
    // before Open.
    info->SetParam(std::vector<std::any>{0, leader}).SetShowCoverBack(true);
    info->Open();
  }
}
