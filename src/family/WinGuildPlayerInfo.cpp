/*
 * Drives a card about one family member: it is filled from the record it is opened with, and its
 * buttons turn that record's role id into a request or another window. OnInit has to run before
 * Start, because Start reads the record and the close chain stored there. A change of position and
 * a removal go out as the same family request and differ only in the position number. Appoint,
 * Expel, AddFriend and Chat close the card even when nothing could be sent, while Details leaves
 * it open so that the answer can still reach OnGetOtherUserInfo.
 */
#include "family/WinGuildPlayerInfo.h"

#include <string>
#include <vector>

#include "engine/core/AnyParam.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "model/Family.h"
#include "net/NetDataControllerManager.h"
#include "protocol/common/NDCAccount.h"
#include "protocol/family/NDCFamily.h"
#include "protocol/social/NDCSocial.h"
#include "protocol/social/friend.pb.h"
#include "qz/Logger.h"
#include "qz/Tools.h"
#include "tables/ConstantTables.h"
#include "ui/controls/CommonControls.h"
#include "ui/localization/Localization.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/tips/MessageBox.h"

using namespace familyparts;
using namespace templateparts;

namespace {

// One past the appointable positions 1 to 5; sent in the position request, it removes the member
// instead of moving them.
constexpr int32_t kExpel = 6;

}  // namespace

void WinGuildPlayerInfo::Awake() {
  FamilyWin::Awake();
  // Binds the handler to the message name. Start adds this object to the account controller as a
  // view under the same name, so the two places must keep using the same constant.
  Receive(NDCAccount::kOnGetOtherUserInfo, &WinGuildPlayerInfo::OnGetOtherUserInfo);
}

void WinGuildPlayerInfo::OnInit(std::any param) {
  // Items are recognised by type and not by place, so their order is free and an item of another
  // type is skipped. A parameter that is not a list leaves the record at its defaults.
  const auto* items = engine::ParamCast<std::vector<std::any>>(&param);
  if (!items) return;
  for (const auto& item : *items) {
    if (const auto* member = engine::ParamCast<Pb::Family_Member_list_Item>(&item)) save_item = *member;
    if (const auto* chain = engine::ParamCast<CloseChain>(&item)) chain_ = *chain;
  }
}

void WinGuildPlayerInfo::Start() {
  FamilyWin::Start();
  JoinChain(chain_);
  if (auto* account = NetDataControllerManager::Singleton().GetModel<NDCAccount>())
    account->AddView(NDCAccount::kOnGetOtherUserInfo, gameObject());
  if (engine::SceneObject* head = Child(gameObject(), "bg/head")) {
    // A head that already carries the icon component keeps it, so a second one is not stacked on
    // the same object.
    auto* icon = head->GetComponent<PlayerIcon>();
    if (!icon) icon = head->AddComponent<PlayerIcon>();
    icon->SetPlayer(save_item.headframe(), save_item.icon(), save_item.level(), 0);
  }
  SetLabel(Child(gameObject(), "bg/name"), Inert(save_item.name()));
  SetLabel(Child(gameObject(), "bg/date"), Qz::Tools::TimeFromUnixstamp(save_item.jointime()).ToString("yyyy-MM-dd"));
  const int32_t mine = MyPosition();
  const int32_t theirs = save_item.position();
  // A smaller number is a higher rank. With the player at 2 and the member at 4, lowest becomes 3
  // and appoint shows because 2 < 4; entries 3 and 5 are offered, and 4 is left out as the
  // position already held. For a player outside 1 to 3 the value stays 6, past the last entry.
  int32_t lowest = 6;  // the highest position the player may give
  if (mine == 1) lowest = 1;
  if (mine == 2) lowest = 3;
  if (mine == 3) lowest = 4;
  appointShown = mine >= 1 && mine <= 3 && mine < theirs;
  expelShown = mine == 1 || mine == 2;
  Show(Child(gameObject(), "bg/btns/appoint"), appointShown);
  Show(Child(gameObject(), "bg/btns/expel"), expelShown);
  Show(Child(gameObject(), "bg/positions"), false);
  const auto constants = Config::GameConstant::GetItemDefault();
  // Without the constants row the count is 0, so no entry is relabelled.
  const size_t titles = constants ? constants->Family_Name.size() : 0;
  for (int32_t k = 1; k <= 5; ++k) {
    engine::SceneObject* entry = Child(gameObject(), "bg/positions/" + std::to_string(k));
    if (!entry) continue;
    // A title list shorter than the entries leaves the later entries as laid out.
    if (static_cast<size_t>(k) <= titles) SetLabel(entry->Find("Text"), Model::FamilyTab::GetGuildMemberName(k));
    if (mine >= 1 && mine <= 3) Show(entry, k >= lowest && k != theirs);
    // Captures k by value, so each entry's handler keeps its own position after the loop has moved
    // on.
    OnPlainTap(this, entry, [this, k] { Appoint(k); });
  }
  OnPlainTap(this, Child(gameObject(), "bg/btns/appoint"), [this] {
    // Start has hidden the panel, so the first tap opens it and the next one folds it away.
    if (engine::SceneObject* panel = Child(gameObject(), "bg/positions")) panel->SetActive(!panel->activeSelf());
  });
  OnPlainTap(this, Child(gameObject(), "bg/btns/friend"), [this] { AddFriend(); });
  OnPlainTap(this, Child(gameObject(), "bg/btns/chat"), [this] { Chat(); });
  OnPlainTap(this, Child(gameObject(), "bg/btns/expel"), [this] { Expel(); });
  OnPlainTap(this, Child(gameObject(), "bg/btns/close"), [this] { Close(); });
  OnPlainTap(this, Child(gameObject(), "bg/btns/details"), [this] { Details(); });
  OnPlainTap(this, Child(gameObject(), "bg/positions/shade"),
             [this] { Show(Child(gameObject(), "bg/positions"), false); });
  OnPlainTap(this, Child(gameObject(), "shade"), [this] { Close(); });
}

void WinGuildPlayerInfo::Appoint(int32_t position) {
  Pb::Family_Member_Position_Set_Request request;
  request.set_roleid(save_item.roleid());
  request.set_position(position);
  if (NDCFamily* family = Family()) family->SendFamilyMemberPositionSetRequest(request);
  Close();
}

void WinGuildPlayerInfo::Expel() {
  WindowManager* windows = WindowManager::Instance().get();
  MessageBox* box = windows ? windows->ShowMessageBox(std::string("提示"),
                                                      Localization::StrFormat("是否踢{0}出家族", Inert(save_item.name())),
                                                      MessageBox::ButtonType::MB_OKCANCEL)
                            : nullptr;
  // Copied out because the card closes below, before the player answers the box; the callback must
  // not touch the card or its record. For the same reason it fetches the family controller afresh
  // when OK is pressed.
  const int64_t id = save_item.roleid();
  if (box)
    box->SetButtonMessage(MessageBox::IDOK, Dialog::ClickCallback([id] {
                            Pb::Family_Member_Position_Set_Request request;
                            request.set_roleid(id);
                            request.set_position(kExpel);
                            if (NDCFamily* family = NDCFamily::Instance())
                              family->SendFamilyMemberPositionSetRequest(request);
                          }));
  Close();
}

void WinGuildPlayerInfo::AddFriend() {
  Pb::Friend_ApplyAdd request;
  request.set_recvid(save_item.roleid());
  if (auto* social = NetDataControllerManager::Singleton().GetModel<NDCSocial>()) social->SendFriendApplyAdd(request);
  Close();
}

void WinGuildPlayerInfo::Chat() {
  WindowManager* windows = WindowManager::Instance().get();
  if (windows) {
    // A social window that is already open is told to jump to this member's chat; otherwise a new
    // one is created and gets the role id as its second parameter.
    if (MainWin* social = windows->GetWindow("WinSocial")) {
      social->Invoke("OnJumpChat", save_item.roleid());
    } else if (auto info = windows->CreateWindow(BundlePath::social_ui, MainWinFile::WinSocial, "WinSocial")) {
      info->SetParam(std::vector<std::any>{0, save_item.roleid()}).SetShowCoverBack(true);
      info->Open();
    }
  }
  Close();
}

void WinGuildPlayerInfo::Details() {
  Pb::GetOtherUserInfo request;
  request.set_id(save_item.roleid());
  // Only asks. The window opens in OnGetOtherUserInfo once the answer arrives, which is why the
  // card is not closed here.
  if (auto* account = NetDataControllerManager::Singleton().GetModel<NDCAccount>()) account->GetOtherUserInfo(request);
}

void WinGuildPlayerInfo::OnGetOtherUserInfo(const Pb::GetOtherUserInfo_Response& answer) {
  // Without its player the answer names nobody: a zeroed record would open
  // the information window on a nameless player 0.
  if (!answer.has_user()) {
    Qz::Logger::LogWarning("WinGuildPlayerInfo.OnGetOtherUserInfo: answer without its player, ignored");
    return;
  }
  WindowManager* windows = WindowManager::Instance().get();
  // With no window manager info is null and the answer is dropped without opening anything.
  if (auto info = windows ? windows->CreateWindow(BundlePath::userinfo_ui, MainWinFile::UserInfo, "WinUserInfo") : nullptr) {
    info->SetParam(answer.user()).SetShowCoverBack(true);
    info->Open();
  }
}
