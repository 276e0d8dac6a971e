/*
 * Lets a player find others by name, apply to recommended ones and answer incoming applications.
 * Requests go out through NDCSocial, and the windows change their lists when the answers or
 * notices come back, not when a button is pressed. Each result is a clone of a hidden template
 * with a cell component; the window hands the cell its data right after adding it, and the cell's
 * Start draws it. WinAddFriend switches between recommendations and search results, while
 * WinApplyList mirrors the pending applications held in the relations model.
 */
#include "social/friends/AddFriendWindows.h"

#include <charconv>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "model/Friend.h"
#include "net/MessengerListener.h"
#include "net/NetDataControllerManager.h"
#include "protocol/NetPacket.h"
#include "net/PacketDecode.h"
#include "protocol/common/NDCAccount.h"
#include "protocol/common/account.pb.h"
#include "protocol/social/NDCSocial.h"
#include "protocol/social/friend.pb.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "qz/Tools.h"
#include "social/mail/SocialUi.h"
#include "tables/AppearanceTables.h"
#include "tables/CampTables.h"
#include "ui/controls/CommonControls.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace {

using namespace SocialUi;
using templateparts::NodeRef;
using templateparts::SetLabel;
using templateparts::Show;

constexpr float kTipSeconds = 5;

// Called before a new tip where older ones should not stay beside it.
void CloseTips() {
  if (auto* manager = WindowManager::Instance().get()) manager->CloseAllTips();
}

// A slot that is not in the map reads as 0, so callers cannot tell it from a stored 0.
template <class Map>
int32_t Slot(const Map& decorations, int32_t slot) {
  auto it = decorations.find(slot);
  return it == decorations.end() ? 0 : it->second;
}

// The head icon from two decoration ids; a missing picture keeps the
// template's art for both.
void ShowHead(PlayerIcon* icon, int32_t borderDecoration, int32_t portraitDecoration, int32_t lv, int32_t camp) {
  if (!icon) return;
  // Both pictures have to resolve. If one is missing, the template's art stays and only the level
  // text is written, so the level is still right.
  const auto border = DecorationArt(borderDecoration), portrait = DecorationArt(portraitDecoration);
  if (border && portrait) icon->SetPlayer(*border, *portrait, lv, camp);
  else SetLabel(icon->gameObject()->Find("border/level"), std::to_string(lv));
}

// Returns null when the cell has no head node; ShowHead accepts that and does nothing.
PlayerIcon* AddHead(MainWin& cell, std::function<void()> onTap) {
  engine::SceneObject* head = cell.gameObject()->Find("head_icon");
  if (!head) return nullptr;
  auto* icon = head->AddComponent<PlayerIcon>();
  templateparts::OnTap(&cell, head, std::move(onTap));
  return icon;
}

engine::SceneObject* CloneUnder(const engine::Ref<engine::SceneObject>& cellTemplate) {
  return WinBase::Clone(cellTemplate.get(), false, true);
}

// Can be null, so each caller tests it before sending or registering.
NDCSocial* Social() { return NDCSocial::Instance(); }

}  // namespace

std::optional<int32_t> DecorationArt(int32_t decorationId) {
  const auto* row = Config::DecorateItem::DecorateItemDic.Find(decorationId);
  if (!row || !*row) return std::nullopt;
  const std::string& text = (*row)->prop_icon1;
  int32_t value = 0;
  // The whole text must be a number that fits in 32 bits. "1024" gives 1024; "12a" stops early and
  // is refused by the end check, and an empty, signed with plus or too large text is refused as
  // well.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

// The id travels in a std::any as int64_t, so whoever reads it must ask for exactly that type.
// Without a window manager nothing opens.
void OpenSocialPanel(int64_t roleId) {
  if (auto* manager = WindowManager::Instance().get())
    manager->CreateWindow(BundlePath::userinfo_ui, MainWinFile::UserSocialInfor, "WinSocialPanel")
        ->SetParam(std::any(roleId))
        .SetShowCoverBack(false)
        .Open();
}

// --- Cells ---

void FriendSearchItem::Start() {
  MainWin::Start();
  // The window assigns friend_ just after AddComponent, so Start has to run later than that. A
  // cell without data keeps the template's look.
  if (!friend_) return;
  // The id is copied so that the tap handler does not depend on friend_.
  const int64_t id = friend_->roleid();
  PlayerIcon* icon = AddHead(*this, [id] { OpenSocialPanel(id); });
  ShowHead(icon, Slot(friend_->equipdecorates(), PlayerIcon::kBorderDecorate),
           Slot(friend_->equipdecorates(), PlayerIcon::kIconDecorate), friend_->lv(), 0);
  // The nick is text from another player; escaping shows any markup in it as plain characters.
  SetLabel(gameObject()->Find("name"), Qz::Format("{0}", engine::RichText::Escape(friend_->nick())));
  SetLabel(gameObject()->Find("level"), Localization::StrFormat("-300165", friend_->lv()));
  Show(NodeRef(gameObject(), "time"), false);
  const int32_t camp = friend_->has_campinfo() ? friend_->campinfo().id() : 0;
  if (engine::SceneObject* campIcon = gameObject()->Find("head_icon/CampIcon")) {
    // The camp picture is shown only for a camp the table knows; for others the node is hidden and
    // no sprite is requested.
    const bool known = Config::CampBaseData::CampBaseDataConfigDic.Find(camp) != nullptr;
    campIcon->SetActive(known);
    if (known) ChangeSpriteAsync(Localization::GetLangBundle(), std::to_string(camp), campIcon->GetComponent<engine::Image>());
  }
}

void RecommendItem::Start() {
  MainWin::Start();
  if (!friend_) return;
  const int64_t id = friend_->id();
  PlayerIcon* icon = AddHead(*this, [id] { OpenSocialPanel(id); });
  // A camp that the table does not know is passed on as 0.
  const int32_t camp = Config::CampBaseData::CampBaseDataConfigDic.Find(friend_->campid()) ? friend_->campid() : 0;
  ShowHead(icon, Slot(friend_->decorate(), PlayerIcon::kBorderDecorate), Slot(friend_->decorate(), PlayerIcon::kIconDecorate),
           friend_->lv(), camp);
  Show(NodeRef(gameObject(), "Left/Add"), true);
  Show(NodeRef(gameObject(), "Left/Added"), false);
  SetLabel(gameObject()->Find("name"), Qz::Format("{0}", engine::RichText::Escape(friend_->name())));
  // The tap only reports to the window. The button changes in ShowApplied, once the server's
  // answer has arrived.
  templateparts::OnTap(this, gameObject()->Find("Left/Add"), [this] {
    if (onApply) onApply(this);
  });
}

void RecommendItem::ShowApplied() {
  Show(NodeRef(gameObject(), "Left/Add"), false);
  Show(NodeRef(gameObject(), "Left/Added"), true);
}

std::string FriendApplyItem::TimeText(int64_t time) {
  const engine::DateTime sent = Qz::Tools::TimeFromUnixstamp(time);
  const engine::DateTime now = Qz::Tools::TimeFromUnixstamp(static_cast<int64_t>(Qz::Tools::ServerTime()));
  // Counts elapsed whole days, not calendar dates. An application sent at 23:00 and viewed at
  // 01:00 is two hours old, so it gives 0 and shows "23:00"; after 25 hours it shows 1 followed by
  // the day text.
  const int32_t days = (now - sent).Days();
  if (days != 0) return std::to_string(days) + Lang("-300158");
  // D2 pads to two digits, so five past nine reads "09:05".
  return Qz::Format("{0:D2}:{1:D2}", sent.Hour(), sent.Minute());
}

void FriendApplyItem::Start() {
  MainWin::Start();
  templateparts::OnTap(this, gameObject()->Find("BtnArr/Refuse"), [this] { Reply(false); });
  templateparts::OnTap(this, gameObject()->Find("BtnArr/Accept"), [this] { Reply(true); });
  // Relies on CreateCell having set mFriendApplyReq before Start runs; Fill returns at once
  // without it.
  Fill();
}

void FriendApplyItem::Fill() {
  if (!mFriendApplyReq) return;
  const Model::FriendApplyReq& req = *mFriendApplyReq;
  const int64_t id = req.senderId;
  engine::SceneObject* head = gameObject()->Find("head_icon");
  if (head) {
    auto* icon = head->AddComponent<PlayerIcon>();
    templateparts::OnTap(this, head, [id] { OpenSocialPanel(id); });
    const int32_t border = Slot(req.senderDecorate, PlayerIcon::kBorderDecorate);
    const int32_t portrait = Slot(req.senderDecorate, PlayerIcon::kIconDecorate);
    if (border && portrait) icon->SetPlayer(border, portrait, req.senderLv, 0);
  }
  SetLabel(gameObject()->Find("name"), Qz::Format("{0}", engine::RichText::Escape(req.senderName)));
  SetLabel(gameObject()->Find("level"), Qz::Format("{0}级", req.senderLv));
  SetLabel(gameObject()->Find("time"), TimeText(req.time));
}

// Sends the answer and leaves the cell alone. The cell goes when the removal notice reaches
// WinApplyList.
void FriendApplyItem::Reply(bool agree) {
  if (!mFriendApplyReq) return;
  Pb::Friend_ReplyAddApply request;
  request.set_senderid(mFriendApplyReq->senderId);
  request.set_isagree(agree);
  if (NDCSocial* social = Social()) social->Friend_ReplyAddApply(request);
}

// --- WinAddFriend ---

void WinAddFriend::Register() {
  engine::ComponentRegistry::Register<WinAddFriend>(kClassName);
  engine::ComponentRegistry::Register<WinApplyList>(WinApplyList::kClassName);
  engine::ComponentRegistry::Register<FriendSearchItem>(FriendSearchItem::kClassName);
  engine::ComponentRegistry::Register<RecommendItem>(RecommendItem::kClassName);
  engine::ComponentRegistry::Register<FriendApplyItem>(FriendApplyItem::kClassName);
  // The last player applied to belongs to the role that applied.
  static MessengerListener roleChange;
  // The listener is static, so it is emptied first; registering again then leaves one handler, not
  // two.
  roleChange.RemoveAllListener();
  // Without the reset, an id remembered for one role could still match a cell after another role
  // enters the game.
  roleChange.AddListener<>(NDCAccount::kEnterGameEvent, MessengerListener::Callback<>([] { RecommendItem::ID = 0; }));
}

void WinAddFriend::Awake() {
  MainWin::Awake();
  // These three handlers pair with the AddView calls in Start, which use the names of the same
  // messages.
  Receive(NDCSocial::kRecGetOtherUserInfoByName, &WinAddFriend::RecGetOtherUserInfoByName);
  Receive(NDCSocial::kRecFriendGetRecommend, &WinAddFriend::RecFriendGetRecommend);
  Receive(NDCSocial::kRecFriend_ApplyAdd_Response, &WinAddFriend::RecFriend_ApplyAdd_Response);
}

void WinAddFriend::Start() {
  MainWin::Start();
  engine::SceneObject* root = gameObject();
  applyGroup = NodeRef(root, "bg/mid/Apply");
  applyList = NodeRef(root, "bg/mid/Apply/ApplyList/Viewport/Content");
  applyTemplate = NodeRef(applyList.get(), "FriendItem");
  recommendGroup = NodeRef(root, "bg/mid/Recommend");
  recommendList = NodeRef(root, "bg/mid/Recommend/RecommendList/Viewport/Content");
  recommendTemplate = NodeRef(recommendList.get(), "FriendItem");
  searchBar = NodeRef(root, "bg/mid/Search");
  input = NodeRef(root, "bg/mid/Search/InputField");
  back = NodeRef(root, "bg/mid/Search/back");
  tip = NodeRef(root, "bg/mid/Tip");
  Show(applyTemplate, false);
  Show(recommendTemplate, false);
  templateparts::OnTap(this, root->Find("bg/top/Close"), [this] { Close(); });
  templateparts::OnTap(this, root->Find("bg/mid/Search/Chazhao"), [this] { OnSearch(); });
  templateparts::OnTap(this, back.get(), [this] { OnBack(); });
  // Signs this window up under the three message names. OnDestroy takes it out again with
  // RemoveView.
  if (NDCSocial* social = Social())
    for (std::string_view view : {NDCSocial::kRecGetOtherUserInfoByName.name, NDCSocial::kRecFriendGetRecommend.name,
                                  NDCSocial::kRecFriend_ApplyAdd_Response.name})
      social->AddView(std::string(view), root);
  Show(applyGroup, false);
  Show(recommendGroup, true);
  Show(back, false);
  // Asked last, when the lists and templates the answer needs have been found. The page shows an
  // empty recommendation list until then.
  if (NDCSocial* social = Social()) social->FriendGetRecommend(Pb::Friend_GetRecommend());
}

void WinAddFriend::OnDestroy() {
  if (NDCSocial* social = Social()) social->RemoveView(gameObject());
  MainWin::OnDestroy();
}

// A null id clears the line.
void WinAddFriend::SetTip(const char* textId) { SetLabel(tip, textId ? Lang(textId) : std::string()); }

void WinAddFriend::ClearResults() {
  // A cell may already have been destroyed elsewhere; its Ref then yields null and is skipped. The
  // vector is emptied in either case.
  for (auto& cell : searchResult)
    if (FriendSearchItem* item = cell.get()) engine::DestroyImmediate(item->gameObject());
  searchResult.clear();
}

void WinAddFriend::OnSearch() {
  auto* field = input ? input->GetComponent<engine::InputField>() : nullptr;
  const std::string name = field ? field->text() : std::string();
  // A missing input field also ends here, because it reads as an empty name. That is why `field`
  // can be used below without another check.
  if (name.empty()) {
    templateparts::Tip("-300152", kTipSeconds);
    return;
  }
  Pb::GetOtherUserInfoByName request;
  request.set_name(name);
  if (NDCSocial* social = Social()) social->GetOtherUserInfoByName(request);
  field->SetTextWithoutNotify("");
  // The old result goes as soon as the new search is sent, so it cannot be mistaken for the answer
  // to the new name.
  ClearResults();
}

void WinAddFriend::RecGetOtherUserInfoByName(std::shared_ptr<Net::NetPacket> pkt) {
  if (!pkt) return;
  // The page switches to search results before the error check, so a failed search also lands
  // there, with its message and the back button.
  Show(applyGroup, true);
  Show(recommendGroup, false);
  // The bar's parent moves 30 units left while the back button is shown; OnBack returns it to x =
  // 0.
  if (auto* rect = searchBar ? searchBar->parent()->GetComponent<engine::RectTransform>() : nullptr)
    rect->SetAnchoredPosition({-30, -30});
  Show(back, true);
  // A failed search gives two messages: a passing tip, and a line that stays on the page until
  // SetTip is called again.
  if (pkt->errcode() != 0) {
    CloseTips();
    templateparts::Tip("-300168", kTipSeconds);
    SetTip("-300169");
    return;
  }
  SetTip(nullptr);
  auto answer = Net::DecodeOrLog<Pb::GetOtherUserInfoByName_Response>(pkt, "WinAddFriend.RecGetOtherUserInfoByName");
  if (!answer) return;
  // Guard: without its player the answer names nobody; a zeroed record would
  // list a nameless player 0 as found, whose head opens the menu on no one.
  if (!answer->has_user()) {
    Qz::Logger::LogWarning("WinAddFriend.RecGetOtherUserInfoByName: answer without its player, nothing listed");
    return;
  }
  engine::SceneObject* copy = CloneUnder(applyTemplate);
  if (!copy) return;
  auto* cell = copy->AddComponent<FriendSearchItem>();
  // Set before the cell's Start, which draws from it.
  cell->friend_ = answer->user();
  searchResult.emplace_back(cell);
}

void WinAddFriend::OnBack() {
  Show(applyGroup, false);
  Show(recommendGroup, true);
  ClearResults();
  if (auto* rect = searchBar ? searchBar->parent()->GetComponent<engine::RectTransform>() : nullptr)
    rect->SetAnchoredPosition({0, -30});
  Show(back, false);
  // The hidden template counts as a child, so one child means no recommendations. Only from two
  // children on is there a real entry, and the line is cleared.
  SetTip(recommendList && recommendList->childCount() < 2 ? "-300167" : nullptr);
}

void WinAddFriend::RecFriendGetRecommend(const Pb::Friend_GetRecommend_Response& answer) {
  Show(applyGroup, false);
  Show(recommendGroup, true);
  if (answer.recommonds().empty()) {
    SetTip("-300167");
    return;
  }
  SetTip(nullptr);
  for (const auto& entry : answer.recommonds()) {
    engine::SceneObject* copy = CloneUnder(recommendTemplate);
    // All cells come from the same template, so if one clone fails there is no point in trying the
    // rest.
    if (!copy) break;
    auto* cell = copy->AddComponent<RecommendItem>();
    cell->friend_ = entry;
    // The cell hands itself back through this callback, so it needs to know nothing about the
    // window that owns it.
    cell->onApply = [this](RecommendItem* applied) { Apply(applied); };
    recommendations.emplace_back(cell);
  }
}

void WinAddFriend::Apply(RecommendItem* cell) {
  if (!cell || !cell->friend_) return;
  Pb::Friend_ApplyAdd request;
  request.set_recvid(cell->friend_->id());
  // Remembered before sending, because the response handler does not read the player from the
  // answer and finds the cell by this id.
  RecommendItem::ID = cell->friend_->id();
  if (NDCSocial* social = Social()) social->Friend_ApplyAdd(request);
}

void WinAddFriend::RecFriend_ApplyAdd_Response(const Pb::Friend_ApplyAdd_Response&) {
  for (auto& cell : recommendations) {
    RecommendItem* applied = cell.get();
    // Destroyed cells and cells without data are passed over. The loop does not stop at a match,
    // so a player listed twice is marked in both places.
    if (!applied || !applied->friend_ || applied->friend_->id() != RecommendItem::ID) continue;
    CloseTips();
    templateparts::Tip("-300166", kTipSeconds);
    applied->ShowApplied();
  }
}

// --- WinApplyList ---

void WinApplyList::Awake() {
  MainWin::Awake();
  Receive(NDCSocial::kRecFriend_ApplyReqAdded_Notify, &WinApplyList::RecFriend_ApplyReqAdded_Notify);
  Receive(NDCSocial::kRecFriend_ApplyReqRemoved_Notify, &WinApplyList::RecFriend_ApplyReqRemoved_Notify);
}

void WinApplyList::Start() {
  MainWin::Start();
  engine::SceneObject* root = gameObject();
  list = NodeRef(root, "bg/mid/Apply/ApplyList/Viewport/Content");
  cellTemplate = NodeRef(list.get(), "FriendItem");
  countTip = NodeRef(root, "bg/mid/Apply/CountTip");
  Show(cellTemplate, false);
  templateparts::OnTap(this, root->Find("bg/top/Close"), [this] { Close(); });
  templateparts::OnTap(this, root->Find("bg/mid/btnArr/RefuseAll"), [this] { ReplyAll(false); });
  templateparts::OnTap(this, root->Find("bg/mid/btnArr/AcceptAll"), [this] { ReplyAll(true); });
  UpdateCountTip();
  // Draws the applications already in the model; later ones come in through the notices. These
  // cells share the request object with the model.
  if (Model::FriendsData* data = Relations())
    for (const auto& [id, request] : data->friendApplyReqs) CreateCell(request);
  if (NDCSocial* social = Social())
    for (std::string_view view :
         {NDCSocial::kRecFriend_ApplyReqAdded_Notify.name, NDCSocial::kRecFriend_ApplyReqRemoved_Notify.name})
      social->AddView(std::string(view), root);
}

void WinApplyList::UpdateCountTip() {
  const Model::FriendsData* data = Relations();
  // The line stands for an empty list, so it shows when there are no applications and also when
  // there is no relations data.
  Show(countTip, !data || data->friendApplyReqs.empty());
}

void WinApplyList::CreateCell(std::shared_ptr<Model::FriendApplyReq> request) {
  if (!request) return;
  engine::SceneObject* copy = CloneUnder(cellTemplate);
  if (!copy) return;
  auto* cell = copy->AddComponent<FriendApplyItem>();
  cell->mFriendApplyReq = request;
  // One entry per sender. Assigning replaces a reference left behind by an earlier cell of the
  // same player.
  ApplyObj[request->senderId] = engine::Ref<FriendApplyItem>(cell);
}

void WinApplyList::ReplyAll(bool agree) {
  const Model::FriendsData* data = Relations();
  // Judged by the model and not by the cells on screen. With nothing pending, a tip appears and no
  // request is sent.
  if (!data || data->friendApplyReqs.empty()) {
    templateparts::Tip("-300170", kTipSeconds);
    return;
  }
  Pb::Friend_ReplyAddApplyMul request;
  request.set_isagree(agree);
  // One request answers all applications at once. The cells stay until the removal notice lists
  // their ids.
  if (NDCSocial* social = Social()) social->Friend_ReplyAddApplyMul(request);
}

void WinApplyList::RecFriend_ApplyReqAdded_Notify(const Pb::Friend_ApplyReqAdded_Notify& notice) {
  // The count is read from the model, so the line is right only if the model has taken in the
  // notice before this handler runs.
  UpdateCountTip();
  const int64_t sender = notice.req().senderid();
  // A repeated notice for a sender whose cell is still alive is ignored. If the entry is there but
  // its cell is gone, a new cell is made.
  if (auto it = ApplyObj.find(sender); it != ApplyObj.end() && it->second) return;
  // The cell gets its own copy of the request, built from the notice.
  CreateCell(std::make_shared<Model::FriendApplyReq>(notice.req()));
}

void WinApplyList::RecFriend_ApplyReqRemoved_Notify(const Pb::Friend_ApplyReqRemoved_Notify& notice) {
  UpdateCountTip();
  for (int64_t id : notice.ids()) {
    auto it = ApplyObj.find(id);
    if (it == ApplyObj.end()) continue;
    // The cell may already be gone, so it is tested before being destroyed; the map entry is
    // erased either way. The loop walks the notice's ids and not the map, so erasing does not
    // disturb it.
    if (FriendApplyItem* cell = it->second.get()) engine::DestroyImmediate(cell->gameObject());
    ApplyObj.erase(it);
  }
}

void WinApplyList::Close() {
  // Undoes the AddView calls from Start before the base class closes the window.
  if (NDCSocial* social = Social()) social->RemoveView(gameObject());
  MainWin::Close();
}
