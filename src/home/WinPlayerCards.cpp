/*
 * Shows another player from a record the opener hands over, and turns presses into requests to the
 * net controllers or into other windows. On both cards OnInit only stores the record; Start then
 * finds the nodes, binds the clicks and fills the labels, so OnInit has to come first. A record of
 * an unexpected type leaves the card unfilled. The friend card also enters its root as a view with
 * the social and account controllers, and takes it out again when it goes. Sending a friend
 * request changes no button by itself: that card's buttons follow the answers and notices.
 */
#include "home/WinPlayerCards.h"

#include <map>

#include "boot/loader/BundleLoader.h"
#include "engine/core/AnyParam.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RichText.h"
#include "home/HomeParts.h"
#include "home/WinUserInfo.h"
#include "model/Family.h"
#include "model/Friend.h"
#include "model/Team.h"
#include "model/User.h"
#include "net/NetDataController.h"
#include "net/NetDataControllerManager.h"
#include "protocol/common/NDCAccount.h"
#include "protocol/common/account.pb.h"
#include "protocol/social/NDCSocial.h"
#include "protocol/social/NDCTeam.h"
#include "protocol/social/friend.pb.h"
#include "protocol/social/chat_records.pb.h"
#include "qz/Logger.h"
#include "tables/AppearanceTables.h"
#include "tables/CampTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace {

using templateparts::Child;
using templateparts::NodeRef;
using templateparts::Show;
using templateparts::SetLabel;
using homeparts::TextOfId;

// Text ids, not texts. The level and family ones are formats that take one value through
// StrFormat; the applied and no-team ones go to ShowTip as they are.
constexpr const char* kNoFamilyText = "-300111";
constexpr const char* kCardLevelText = "-400493";
constexpr const char* kFamilyText = "-400687";
constexpr const char* kFriendLevelText = "-300165";
constexpr const char* kAppliedText = "-300166";
constexpr const char* kNoTeamText = "90101";
constexpr int kFriendPage = 0;
// Keys into a player's map of equipped decorations: the head picture and the frame around it.
constexpr int32_t kPictureSlot = 5;
constexpr int32_t kFrameSlot = 1;

// The order is a contract: WinOtherInfo::btns is filled in it and ShowMenuBtns picks buttons by
// position, so a new name belongs at the end. The strings are also the node names OnButton
// compares.
const char* const kButtonNames[] = {"look_info_btn",      "add_friend_btn",  "private_chat_btn",
                                    "add_black_list_btn", "invite_team_btn", "invite_family_btn"};

WindowManager* Manager() { return WindowManager::Instance().get(); }

// The std::any holds its own copy of the record, so the new window does not depend on the card
// that opened it, which may close right after.
void OpenUserInfo(const Pb::UserBaseInfo& user) {
  WindowManager* manager = Manager();
  if (!manager) return;
  auto info = manager->CreateWindow(BundlePath::userinfo_ui, MainWinFile::UserInfo, WinUserInfo::kClassName);
  if (info) info->SetShowCoverBack(true).SetParam(std::any(user)).Open();
}

// The social window on its friends page with `id` as its chat (an open
// one keeps its page).
void OpenSocial(int64_t id) {
  WindowManager* manager = Manager();
  if (!manager) return;
  auto info = manager->CreateWindow(BundlePath::social_ui, MainWinFile::WinSocial, "WinSocial");
  // The parameter is a list in fixed order, page then player. std::any keeps the exact types (int,
  // then int64_t), so changing either one changes what the receiver has to cast to.
  if (info) info->SetShowCoverBack(true).SetParam(std::any(std::vector<std::any>{kFriendPage, id})).Open();
}

// The private chat with `id`: inside the open social window, else in a new
// one.
void OpenChat(int64_t id) {
  WindowManager* manager = Manager();
  if (!manager) return;
  // An open social window is told by message, found by the handler's name, and no second window is
  // created.
  if (MainWin* social = manager->GetWindow("WinSocial")) {
    social->gameObject()->SendMessage("OnJumpChat", std::any(id));
    return;
  }
  OpenSocial(id);
}

// True only with at least one entry in the teammate dictionary; no user, no team data and an empty
// dictionary all count as having no team.
bool HasTeam() {
  const auto& me = Model::User::Me;
  return me && me->m_TeamInfoData && !me->m_TeamInfoData->RecordTeammateSimpleInforDic.empty();
}

// A template because it is given both protobuf maps and std::map. An empty slot gives decoration
// 0: with {5: 301}, slot 5 gives 301 and slot 1 gives 0.
template <class Map>
int32_t Slot(const Map& decorations, int32_t slot) {
  const auto it = decorations.find(slot);
  return it == decorations.end() ? 0 : it->second;
}

// Find gives a pointer to a row pointer, so both are checked; either one null gives the empty
// name.
std::string DecorationIcon(int32_t id) {
  const auto* row = Config::DecorateItem::DecorateItemDic.Find(id);
  return row && *row ? (*row)->prop_icon1 : std::string();
}

engine::Image* CardImage(engine::SceneObject* node) { return node ? node->GetComponent<engine::Image>() : nullptr; }

// A decoration's picture on `node`, under the empty name without its row.
void LoadDecoration(WinBase& window, engine::SceneObject* node, int32_t decoration) {
  window.ChangeSpriteAsync("prop_icon", DecorationIcon(decoration), CardImage(node));
}

}  // namespace

// --- FriendSends ---

void FriendSends::Send(std::string_view name, int64_t id) {
  // Looked up anew at each send, so no pointer outlives the controller between presses.
  NDCSocial* social = NDCSocial::Instance();
  if (!social) {
    Qz::Logger::LogWarningFormat("FriendSends: no social controller, {0} for {1} not sent", std::string(name), id);
    return;
  }
  // The names are compared by content, and one that matches no branch sends nothing and logs
  // nothing. The application carries the player in recvid, the other three requests in id.
  if (name == kApplyAdd) {
    Pb::Friend_ApplyAdd request;
    request.set_recvid(id);
    social->Friend_ApplyAdd(request);
  } else if (name == kRemove) {
    Pb::Friend_Remove request;
    request.set_id(id);
    social->Friend_Remove(request);
  } else if (name == kAddBlackList) {
    Pb::Friend_AddBlackList request;
    request.set_id(id);
    social->Friend_AddBlackList(request);
  } else if (name == kRemoveBlackList) {
    Pb::Friend_RemoveBlackList request;
    request.set_id(id);
    social->Friend_RemoveBlackList(request);
  }
}

// --- WinOtherInfo ---

void WinOtherInfo::OnInit(std::any param) {
  // With another parameter type pb_user stays empty; ShowMenuBtns, InitData and OnButton then
  // return at once, and only the click that closes the card still works.
  if (const auto* user = engine::ParamCast<Pb::UserBaseInfo>(&param)) pb_user = *user;
}

void WinOtherInfo::Start() {
  MainWin::Start();
  engine::SceneObject* root = gameObject();
  bg = NodeRef(root, "bg/bg0");
  engine::SceneObject* card = bg.get();
  name_text = NodeRef(card, "name");
  head_icon = NodeRef(card, "icon");
  head_icon_bg = NodeRef(card, "icon/head");
  icon_level_text = NodeRef(card, "icon/head/level");
  level_text = NodeRef(card, "level");
  jz_name_text = NodeRef(card, "jz");
  btns_list = NodeRef(card, "btns");
  const engine::Ref<WinOtherInfo> self(this);
  AddEventCallBack(root, engine::EventTriggerType::PointerClick,
                   UIPointerCallback(self, [this](engine::PointerEventData&) { Close(); }), UIType::CommonButton);
  // A reference is stored even for a button that was not found, so that the later ones keep their
  // positions; only the click is skipped for it.
  for (const char* name : kButtonNames) {
    btns.push_back(NodeRef(btns_list.get(), name));
    if (engine::SceneObject* button = btns.back().get())
      AddEventCallBack(button, engine::EventTriggerType::PointerClick,
                       UIPointerCallback(self, [this, button](engine::PointerEventData&) { OnButton(button); }),
                       UIType::CommonButton);
  }
  // Has to follow the loop above, since it indexes btns up to 5 without checking the size.
  ShowMenuBtns();
  InitData();
}

void WinOtherInfo::ShowMenuBtns() {
  if (!pb_user) return;
  const auto& me = Model::User::Me;
  const int64_t role = pb_user->roleid();
  // Without friend data the player counts as neither friend nor blacklisted, so adding, chatting
  // and blacklisting are all offered.
  const bool black = me && me->m_FriendsData && me->m_FriendsData->IsBlackList(role);
  const bool isFriend = me && me->m_FriendsData && me->m_FriendsData->IsFriend(role);
  // Positions follow kButtonNames. For a friend who is not blacklisted, only "add friend" of the
  // three friend buttons is hidden; for a blacklisted player all three are, as there is no button
  // here to lift the black list.
  Show(btns[1].get(), !isFriend && !black);
  Show(btns[4].get(), HasTeam());
  Show(btns[5].get(), me && me->m_FamilyData && me->m_FamilyData->FamilyID > 0);
  Show(btns[2].get(), !black);
  Show(btns[3].get(), !black);
  Show(btns[0].get(), true);
}

void WinOtherInfo::InitData() {
  if (!pb_user) return;
  const Pb::UserBaseInfo& user = *pb_user;
  // The name comes from another player's record, so it is escaped before it reaches a rich text
  // label.
  SetLabel(name_text.get(), engine::RichText::Escape(user.username()));
  LoadDecoration(*this, head_icon.get(), Slot(user.equipdecorates(), kPictureSlot));
  LoadDecoration(*this, head_icon_bg.get(), Slot(user.equipdecorates(), kFrameSlot));
  SetLabel(level_text.get(), Localization::StrFormat(kCardLevelText, user.lv()));
  SetLabel(icon_level_text.get(), std::to_string(user.lv()));
  // Only the family name from the record is escaped; the fallback is the game's own text. Both are
  // then set into the same format.
  const std::string family =
      user.familyname().empty() ? TextOfId(kNoFamilyText) : engine::RichText::Escape(user.familyname());
  SetLabel(jz_name_text.get(), Localization::StrFormat(kFamilyText, family));
}

// Chooses the action by the node's name, not its position, so renaming a node disables its action
// while the press still closes the card.
void WinOtherInfo::OnButton(engine::SceneObject* pressed) {
  if (!pressed || !pb_user) return;
  const int64_t role = pb_user->roleid();
  const std::string name = pressed->name();
  if (name == "look_info_btn") {
    OpenUserInfo(*pb_user);
  } else if (name == "add_friend_btn") {
    FriendSends::Send(FriendSends::kApplyAdd, role);
  } else if (name == "private_chat_btn") {
    OpenSocial(role);
  } else if (name == "add_black_list_btn") {
    FriendSends::Send(FriendSends::kAddBlackList, role);
  } else if (name == "invite_team_btn") {
    // Asked again at the press, because the team may have changed since ShowMenuBtns decided
    // whether to show the button.
    if (!HasTeam()) {
      if (WindowManager* manager = Manager()) manager->ShowTip(kNoTeamText, 2);
      return;
    }
    if (auto* team = NetDataControllerManager::Singleton().GetModel<NDCTeam>()) {
      Pb::Team_InviteJoin invite;
      invite.set_userid(role);
      team->SendInviteJoinTeam(invite);
    }
  }
  // The family invitation has no action of its own: the card only closes.
  Close();
}

// --- WinPlayerInfo ---

void WinPlayerInfo::OnInit(std::any param) {
  // Expects [kind, record]. A list that is too short, or one whose first entry is no int, leaves
  // friendType at NotDefine and id at 0, and Start then fills nothing.
  const auto* list = engine::ParamCast<std::vector<std::any>>(&param);
  if (!list || list->size() < 2) return;
  const int* kind = engine::ParamCast<int>(&(*list)[0]);
  if (!kind) return;
  // Stored before the record is looked at: with a good kind and a wrong record the kind stands,
  // but the record member stays empty, and Start checks that member before filling.
  friendType = *kind;
  const std::any& record = (*list)[1];
  switch (friendType) {
    // Friends and blacklisted players arrive as the same record type. In each case id takes the
    // player's id from the record's own field; every later request uses id alone, not the record.
    case Friend:
    case BlackList:
      if (const auto* f = engine::ParamCast<std::shared_ptr<Model::Friend>>(&record); f && *f) {
        friend_ = *f;
        id = friend_->id;
      }
      break;
    case Stranger:
      if (const auto* c = engine::ParamCast<std::shared_ptr<Pb::ChatUserInfo>>(&record); c && *c) {
        chatUserInfo = *c;
        id = chatUserInfo->userid();
      }
      break;
    case Apply:
      if (const auto* a = engine::ParamCast<std::shared_ptr<Model::FriendApplyReq>>(&record); a && *a) {
        friendApplyReq = *a;
        id = friendApplyReq->senderId;
      }
      break;
    case Searched:
      // This kind is passed by value and copied; the others are shared pointers, so the card
      // shares those records with whoever opened it.
      if (const auto* u = engine::ParamCast<Pb::UserBaseInfo>(&record)) {
        userBaseInfo = *u;
        id = u->roleid();
      }
      break;
    default:
      break;
  }
}

void WinPlayerInfo::Start() {
  MainWin::Start();
  engine::SceneObject* root = gameObject();
  Mask = NodeRef(root, "Mask");
  engine::SceneObject* card = Child(root, "palyerInforoot");
  icon = NodeRef(card, "grid/icon");
  headBox = NodeRef(card, "grid/Image");
  campicon = NodeRef(card, "grid/campicon");
  headLevel = NodeRef(card, "grid/Level");
  friendName = NodeRef(card, "name");
  lv = NodeRef(card, "lv/Text");
  guild = NodeRef(card, "Guild/Text");
  chakanxinxi = NodeRef(card, "BtnArr/Chakanxinxi");
  addFriend = NodeRef(card, "BtnArr/AddOrDelectFriend/Add");
  delectFriend = NodeRef(card, "BtnArr/AddOrDelectFriend/Delect");
  chat = NodeRef(card, "BtnArr/Chat");
  addBlackList = NodeRef(card, "BtnArr/AddOrRemoveBlackList/Add");
  removeBlackList = NodeRef(card, "BtnArr/AddOrRemoveBlackList/Remove");
  const engine::Ref<WinPlayerInfo> self(this);
  // Skips a missing button, so a layout without one of them still starts. `click` is captured by
  // value because the parameter is gone by the time the button is pressed.
  auto bind = [&](const engine::Ref<engine::SceneObject>& button, void (WinPlayerInfo::*click)()) {
    if (!button) return;
    AddEventCallBack(button.get(), engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self, [this, click](engine::PointerEventData&) { (this->*click)(); }),
                     UIType::CommonButton);
  };
  bind(chakanxinxi, &WinPlayerInfo::OnChakanxinxi);
  bind(addFriend, &WinPlayerInfo::OnAddFriend);
  bind(delectFriend, &WinPlayerInfo::OnDelectFriend);
  bind(chat, &WinPlayerInfo::OnChat);
  bind(addBlackList, &WinPlayerInfo::OnAddBlackList);
  bind(removeBlackList, &WinPlayerInfo::OnRemoveBlackList);
  bind(Mask, &WinPlayerInfo::OnClose);

  // Receive ties a message to its handler here; AddView below enters the root with the controller
  // under the same message name. A message added to one list needs adding to the other.
  Receive(NDCAccount::kOnGetOtherUserInfo, &WinPlayerInfo::OnGetOtherUserInfo);
  Receive(NDCSocial::kRecFriend_BeAdded_Notify, &WinPlayerInfo::RecFriend_BeAdded_Notify);
  Receive(NDCSocial::kRecFriend_BeRemoved_Notify, &WinPlayerInfo::RecFriend_BeRemoved_Notify);
  Receive(NDCSocial::kRecFriend_BlackListRemoved_Notify, &WinPlayerInfo::RecFriend_BlackListRemoved_Notify);
  Receive(NDCSocial::kRecFriend_AddBlackList_Response, &WinPlayerInfo::RecFriend_AddBlackList_Response);
  Receive(NDCSocial::kRecFriend_ApplyAdd_Response, &WinPlayerInfo::RecFriend_ApplyAdd_Response);
  auto& controllers = NetDataControllerManager::Singleton();
  if (NetDataController* social = controllers.GetModel(NDCType::NDCSocial))
    for (std::string_view view :
         {NDCSocial::kRecFriend_BeAdded_Notify.name, NDCSocial::kRecFriend_BeRemoved_Notify.name,
          NDCSocial::kRecFriend_BlackListRemoved_Notify.name, NDCSocial::kRecFriend_AddBlackList_Response.name,
          NDCSocial::kRecFriend_ApplyAdd_Response.name})
      social->AddView(std::string(view), root);
  if (NetDataController* account = controllers.GetModel(NDCType::NDCAccount))
    account->AddView(NDCAccount::kOnGetOtherUserInfo, root);

  // Brings the four record types down to the same name, level, decorations and camp for Fill. The
  // protobuf maps are copied into std::map for that, and a friend without decorations gives an
  // empty map, so both slots become 0.
  switch (friendType) {
    case Friend:
    case BlackList:
      if (friend_) Fill(friend_->name, friend_->lv, friend_->decorate.value_or(std::map<int32_t, int32_t>{}), friend_->campid);
      break;
    case Stranger:
      if (chatUserInfo) {
        const std::map<int32_t, int32_t> slots(chatUserInfo->equipdecorates().begin(),
                                               chatUserInfo->equipdecorates().end());
        Fill(chatUserInfo->nick(), chatUserInfo->lv(), slots, chatUserInfo->campid());
      }
      break;
    case Apply:
      if (friendApplyReq)
        Fill(friendApplyReq->senderName, friendApplyReq->senderLv, friendApplyReq->senderDecorate,
             friendApplyReq->campid);
      break;
    case Searched:
      if (userBaseInfo) {
        const std::map<int32_t, int32_t> slots(userBaseInfo->equipdecorates().begin(),
                                               userBaseInfo->equipdecorates().end());
        // Without camp information the camp is 0, and SetCampIcon then shows a badge only if the
        // camp table has a row 0.
        Fill(userBaseInfo->nick(), userBaseInfo->lv(), slots,
             userBaseInfo->has_campinfo() ? userBaseInfo->campinfo().id() : 0);
      }
      break;
    default:
      break;
  }
}

// Also covers the ways out that call Close without passing through OnClose, such as OnChat and the
// answer to an application. RemoveView takes only the root, so one call per controller stands for
// all the names entered in Start.
void WinPlayerInfo::OnDestroy() {
  auto& controllers = NetDataControllerManager::Singleton();
  if (engine::SceneObject* root = gameObject()) {
    if (NetDataController* social = controllers.GetModel(NDCType::NDCSocial)) social->RemoveView(root);
    if (NetDataController* account = controllers.GetModel(NDCType::NDCAccount)) account->RemoveView(root);
  }
  MainWin::OnDestroy();
}

// Needs the nodes found by Start and the id set by OnInit, which it reads from the member for the
// buttons.
void WinPlayerInfo::Fill(const std::string& name, int32_t level, const std::map<int32_t, int32_t>& decorations,
                         int32_t camp) {
  SetLabel(friendName.get(), engine::RichText::Escape(name));
  SetLabel(lv.get(), Localization::StrFormat(kFriendLevelText, level));
  SetLabel(headLevel.get(), std::to_string(level));
  UpdateButtonGroup(id);
  SetHeadIcon(Slot(decorations, kPictureSlot), Slot(decorations, kFrameSlot));
  SetCampIcon(camp);
}

// Sets the starting state from the local friend lists. Friendship wins: a player in both lists
// gets "remove friend" together with "add to black list". Without friend data both "add" buttons
// show.
void WinPlayerInfo::UpdateButtonGroup(int64_t shown) {
  const auto& me = Model::User::Me;
  const auto* friends = me ? me->m_FriendsData.get() : nullptr;
  const bool isFriend = friends && friends->IsFriend(shown);
  const bool black = !isFriend && friends && friends->IsBlackList(shown);
  ShowFriendButtons(isFriend);
  ShowBlackButtons(black);
}

// Keeps the pair exclusive: one of the two buttons is switched on and the other off in the same
// call.
void WinPlayerInfo::ShowFriendButtons(bool isFriend) {
  Show(addFriend.get(), !isFriend);
  Show(delectFriend.get(), isFriend);
}

// Kept apart from the friend pair because a notice changes one pair and leaves the other as it
// was.
void WinPlayerInfo::ShowBlackButtons(bool black) {
  Show(removeBlackList.get(), black);
  Show(addBlackList.get(), !black);
}

// Handles both pictures alike: the first pair puts the picture on `icon`, the second the frame on
// `headBox`.
void WinPlayerInfo::SetHeadIcon(int32_t picture, int32_t frame) {
  for (const auto& [decoration, node] : {std::pair{picture, icon.get()}, std::pair{frame, headBox.get()}}) {
    // Without its row there is no picture to ask for.
    const auto* row = Config::DecorateItem::DecorateItemDic.Find(decoration);
    // The node keeps the sprite it has, unlike LoadDecoration, which still asks under the empty
    // name.
    if (!row || !*row) continue;
    // The load ends later, when the image may already be destroyed, so the callback holds a Ref
    // and checks it before use.
    const engine::Ref<engine::Image> image(CardImage(node));
    // Whatever arrives is the picture: anything but a sprite clears it.
    StartRoutine(BundleLoader::LoadAssetAsync(
        "prop_icon", (*row)->prop_icon1,
        [image](std::shared_ptr<engine::Asset> asset) {
          if (engine::Image* target = image.get()) target->SetSprite(std::dynamic_pointer_cast<engine::Sprite>(asset));
        },
        engine::AssetKind::Sprite));
  }
}

void WinPlayerInfo::SetCampIcon(int32_t camp) {
  // An unknown camp leaves the badge node untouched, neither shown nor hidden.
  if (!Config::CampBaseData::CampBaseDataConfigDic.ContainsKey(camp)) return;
  // The sprite is named by the camp's number, so camp 2 asks for "2", in the bundle of the current
  // language.
  if (engine::Image* badge = CardImage(campicon.get()))
    ChangeSpriteAsync(Localization::GetLangBundle(), std::to_string(camp), badge);
  // Does not wait for the sprite to arrive.
  Show(campicon.get(), true);
}

// Only asks. The information window opens in OnGetOtherUserInfo once the answer arrives, and
// without the account controller the press does nothing.
void WinPlayerInfo::OnChakanxinxi() {
  auto* account = NetDataControllerManager::Singleton().GetModel<NDCAccount>();
  if (!account) return;
  Pb::GetOtherUserInfo ask;
  ask.set_id(id);
  account->GetOtherUserInfo(ask);
}

void WinPlayerInfo::OnAddFriend() { FriendSends::Send(FriendSends::kApplyAdd, id); }

void WinPlayerInfo::OnDelectFriend() { FriendSends::Send(FriendSends::kRemove, id); }

void WinPlayerInfo::OnAddBlackList() { FriendSends::Send(FriendSends::kAddBlackList, id); }

void WinPlayerInfo::OnRemoveBlackList() { FriendSends::Send(FriendSends::kRemoveBlackList, id); }

// Opens the chat first, then closes the application list and the add-friend window if they are
// open, and the card last.
void WinPlayerInfo::OnChat() {
  OpenChat(id);
  if (WindowManager* manager = Manager()) {
    for (const char* window : {"WinApplyList", "WinAddFriend"})
      if (MainWin* open = manager->GetWindow(window)) open->Close();
  }
  Close();
}

// The mask's click. It takes the root out of both controllers before closing, so that no further
// notice is sent to a card on its way out.
void WinPlayerInfo::OnClose() {
  auto& controllers = NetDataControllerManager::Singleton();
  if (engine::SceneObject* root = gameObject()) {
    if (NetDataController* social = controllers.GetModel(NDCType::NDCSocial)) social->RemoveView(root);
    if (NetDataController* account = controllers.GetModel(NDCType::NDCAccount)) account->RemoveView(root);
  }
  Close();
}

// The card stays open behind the information window.
void WinPlayerInfo::OnGetOtherUserInfo(const Pb::GetOtherUserInfo_Response& answer) {
  // Every information answer, whoever asked and whomever it is about.
  OpenUserInfo(answer.user());
}

// The friend notices switch the buttons whomever they name.
void WinPlayerInfo::RecFriend_BeAdded_Notify(const Pb::Friend_BeAdded_Notify&) { ShowFriendButtons(true); }

void WinPlayerInfo::RecFriend_BeRemoved_Notify(const Pb::Friend_BeRemoved_Notify&) { ShowFriendButtons(false); }

// Switches the black list pair only; the friend pair changes when its own notice comes.
void WinPlayerInfo::RecFriend_AddBlackList_Response(const Pb::Friend_AddBlackList_Response&) { ShowBlackButtons(true); }

void WinPlayerInfo::RecFriend_BlackListRemoved_Notify(const Pb::Friend_BlackListRemoved_Notify&) {
  ShowBlackButtons(false);
}

void WinPlayerInfo::RecFriend_ApplyAdd_Response() {
  if (WindowManager* manager = Manager()) {
    // Has to come before ShowTip, or it would close the new tip along with the old ones.
    manager->CloseAllTips();
    manager->ShowTip(kAppliedText, 5);
  }
  Close();
}
