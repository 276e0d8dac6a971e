// WinSocial's friends page: the three sections, jumping to a player's chat,
// the private chat and the friend notices.
#include <algorithm>
#include <cstdlib>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "model/ChatMessageManager.h"
#include "model/Friend.h"
#include "model/User.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "net/NetDataControllerManager.h"
#include "protocol/common/NDCAccount.h"
#include "protocol/common/account.pb.h"
#include "protocol/social/NDCChat.h"
#include "protocol/social/chat.pb.h"
#include "protocol/social/friend.pb.h"
#include "qz/Format.h"
#include "qz/Tools.h"
#include "social/chat/ChatEmoji.h"
#include "social/chat/DialogItem.h"
#include "social/friends/FriendItem.h"
#include "social/friends/WinSocial.h"
#include "tables/ConstantTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowManager.h"

#include "social/mail/SocialUi.h"

namespace {

using namespace SocialUi;

constexpr int32_t kPrivateChat = 1;
constexpr float kArrowSeconds = 0.3f;

engine::SceneObject* ListOf(const engine::Ref<engine::SceneObject>& section) {
  return section ? section->Find("FriendList") : nullptr;
}

engine::SceneObject* ArrowOf(const engine::Ref<engine::SceneObject>& section) {
  return section ? section->Find("TapControl/arrow") : nullptr;
}

void TurnArrow(engine::SceneObject* arrow, float degrees) {
  if (arrow) engine::DOLocalRotate(arrow, {0, 0, degrees}, kArrowSeconds);
}

void Rebuild(engine::SceneObject* node) {
  if (auto* rect = node ? node->GetComponent<engine::RectTransform>() : nullptr)
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
}

std::shared_ptr<Model::Friend> Lookup(const Model::FriendDic& list, int64_t id) {
  auto it = list.find(id);
  return it == list.end() ? nullptr : it->second;
}

bool Blank(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); });
}

void DestroyCell(const engine::Ref<FriendItem>& cell) {
  if (FriendItem* item = cell.get()) {
    if (FriendItem::CurrentFriend.get() == item) FriendItem::CurrentFriend = {};
    engine::Destroy(item->gameObject());
  }
}

}  // namespace

WinSocial::FriendList WinSocial::RankFriendByMSG(const Model::FriendDic& friendDic) {
  const Model::ChatMessageManager* store = Conversations();
  FriendList withMessages, online, offline;
  for (const auto& [id, record] : friendDic) {
    if (!record) continue;
    if (store && store->GetThisFriendMessageCount(id) >= 1) withMessages.push_back(record);
    else if (record->isOnline) online.push_back(record);
    else offline.push_back(record);
  }
  RankByFavor(online);
  RankByFavor(offline);
  withMessages.insert(withMessages.end(), online.begin(), online.end());
  withMessages.insert(withMessages.end(), offline.begin(), offline.end());
  return withMessages;
}

void WinSocial::RankByFavor(FriendList& friends) {
  for (size_t i = 0; i < friends.size(); ++i)
    for (size_t j = i + 1; j < friends.size(); ++j)
      if (friends[i]->favor < friends[j]->favor) std::swap(friends[i], friends[j]);
}

FriendItem* WinSocial::CreateFriendCell(engine::SceneObject* parent, std::shared_ptr<Model::Friend> friend_,
                                        FriendType type) {
  engine::SceneObject* cellTemplate = parent ? parent->Find("FriendItem") : nullptr;
  if (!cellTemplate || !friend_) return nullptr;
  engine::SceneObject* copy = WinBase::Clone(cellTemplate, false, true);
  copy->SetName(std::to_string(friend_->id));
  auto* cell = copy->AddComponent<FriendItem>();
  cell->friend_ = friend_;
  const engine::Ref<WinSocial> self(this);
  cell->OnOpenChatPanel.push_back([self](FriendItem* chosen) {
    if (WinSocial* open = self.get()) open->UpdateChatPanel(chosen);
  });
  const engine::Ref<FriendItem> ref(cell);
  switch (type) {
    case FriendType::Friend:
      friends[friend_->id] = ref;
      friendOrder.push_back(ref);
      break;
    case FriendType::Stranger: strangers[friend_->id] = ref; break;
    case FriendType::BlackList: blackLists[friend_->id] = ref; break;
  }
  return cell;
}

void WinSocial::InitFriend() {
  if (IsFriendInit) return;
  // Built first: the friends header's own jump then runs before any cell is
  // made, so a partner asked for by id is asked of the server once; the
  // answer finds the cell made below and is ignored.
  IsFriendInit = true;
  OnGoodFriendTip();
  if (Model::FriendsData* data = Relations()) {
    for (const auto& record : RankFriendByMSG(data->friends)) CreateFriendCell(ListOf(goodFriend), record, FriendType::Friend);
    for (const auto& [id, record] : data->strangers) CreateFriendCell(ListOf(stranger), record, FriendType::Stranger);
    for (const auto& [id, record] : data->blackList) CreateFriendCell(ListOf(blacklist), record, FriendType::BlackList);
  }
  UpdateFriendTip();
  if (IsJampInvite) {
    // The invitation page (a component added by class name) opens itself;
    // without it the bare page shows.
    IsJampInvite = false;
    if (!gameObject()->SendMessage(kOpenInviteMessage)) ShowRight(Right::Invite);
  } else {
    OnJumpChat(DefaultChatID);
  }
  StartRoutine(UpdateLayoutIE());
}

void WinSocial::OpenInvitePage() {
  isInviteActive = true;
  for (const auto* section : {&goodFriend, &stranger, &blacklist}) {
    if (engine::SceneObject* list = ListOf(*section)) list->SetActive(false);
    TurnArrow(*section ? (*section)->Find("TapControl/arrow") : nullptr, 0);
  }
  TurnArrow(ArrowOf(inviteSection), 90);
  ShowRight(Right::Invite);
  StartRoutine(UpdateLayoutIE(sectionsContent));
}

bool WinSocial::InvitePageShown() const { return invitePage && invitePage->activeSelf(); }

bool WinSocial::SectionOpen(engine::SceneObject* section) const {
  engine::SceneObject* list = section ? section->Find("FriendList") : nullptr;
  return list && list->activeSelf();
}

void WinSocial::ToggleSection(engine::SceneObject* own, engine::SceneObject* other1, engine::SceneObject* other2) {
  isInviteActive = false;
  for (engine::SceneObject* other : {other1, other2}) {
    if (engine::SceneObject* list = other ? other->Find("FriendList") : nullptr) list->SetActive(false);
    TurnArrow(other ? other->Find("TapControl/arrow") : nullptr, 0);
  }
  TurnArrow(ArrowOf(inviteSection), 0);
  const bool open = SectionOpen(own);
  TurnArrow(own ? own->Find("TapControl/arrow") : nullptr, open ? 0 : 90);
  if (engine::SceneObject* list = own ? own->Find("FriendList") : nullptr) list->SetActive(!open);
  ChatOrNoFriendTip();
}

void WinSocial::OnGoodFriendTip() {
  ToggleSection(goodFriend.get(), stranger.get(), blacklist.get());
  if (IsFriendInit && !ChattingFriend) OnJumpChat(DefaultChatID);
  StartRoutine(UpdateLayoutIE(sectionsContent));
}

void WinSocial::OnStrangerTip() {
  ToggleSection(stranger.get(), goodFriend.get(), blacklist.get());
  StartRoutine(UpdateLayoutIE(sectionsContent));
}

void WinSocial::OnBlackListTip() {
  ToggleSection(blacklist.get(), goodFriend.get(), stranger.get());
  StartRoutine(UpdateLayoutIE(sectionsContent));
}

engine::Routine WinSocial::UpdateLayoutIE(engine::Ref<engine::SceneObject> rect) {
  co_await engine::WaitForEndOfFrame{};
  Rebuild(rect.get());
}

engine::Routine WinSocial::UpdateLayoutIE() {
  co_await engine::WaitForEndOfFrame{};
  co_await engine::WaitForEndOfFrame{};
  engine::SceneObject* list = ListOf(goodFriend);
  Rebuild(list);
  Rebuild(goodFriend.get());
  Rebuild(sectionsContent.get());
}

void WinSocial::OnJumpChat(int64_t chatID) {
  auto select = [this](FriendItem* cell, const engine::Ref<engine::SceneObject>& section,
                       void (WinSocial::*open)()) {
    cell->OnChoosed();
    if (!SectionOpen(section.get())) (this->*open)();
  };
  if (chatID == 0) {
    for (const auto& cell : friendOrder)
      if (FriendItem* first = cell.get()) {
        select(first, goodFriend, &WinSocial::OnGoodFriendTip);
        return;
      }
    return;
  }
  if (auto it = friends.find(chatID); it != friends.end() && it->second) {
    select(it->second.get(), goodFriend, &WinSocial::OnGoodFriendTip);
    return;
  }
  if (auto it = blackLists.find(chatID); it != blackLists.end() && it->second) {
    select(it->second.get(), blacklist, &WinSocial::OnBlackListTip);
    return;
  }
  if (auto it = strangers.find(chatID); it != strangers.end() && it->second) {
    select(it->second.get(), stranger, &WinSocial::OnStrangerTip);
    return;
  }
  if (auto* account = NetDataControllerManager::Singleton().GetModel<NDCAccount>()) {
    Pb::GetOtherUserInfo ask;
    ask.set_id(chatID);
    account->GetOtherUserInfo(ask);
  }
  if (!SectionOpen(stranger.get())) OnStrangerTip();
}

void WinSocial::UpdateChatPanel(FriendItem* friendItem) {
  if (!friendItem) return;
  ShowRight(Right::Chat);
  ClearDialogMessage();
  ChattingFriend = engine::Ref<FriendItem>(friendItem);
  if (engine::SceneObject* line = partnerLine.get())
    if (auto* label = line->GetComponent<engine::Text>())
      label->SetText(Localization::StrFormat(kPartnerText,
                                             engine::RichText::Escape(friendItem->friend_ ? friendItem->friend_->name : "")));
  Rebuild(sectionsContent.get());
  ShowChatMSG(friendItem);
}

void WinSocial::SeeConversation(int64_t partner) {
  if (NDCChat* controller = NDCChat::Instance()) controller->SeeConversation(partner);
}

void WinSocial::ShowChatMSG(FriendItem* friendItem) {
  const int64_t partner = friendItem ? friendItem->Id() : 0;
  if (Model::ChatMessageManager* store = Conversations()) {
    auto it = store->FriendChatMSG.find(partner);
    if (it != store->FriendChatMSG.end()) {
      SeeConversation(partner);
      const auto messages = it->second.MsgList;
      for (const auto& message : messages)
        if (message) CreatDialogCell(message->chatResponse);
    }
  }
  Messenger::Broadcast(GlobalEvent_Type::消息通知_未读私聊消息);
}

void WinSocial::CreatDialogCell(const Pb::ChatResponse& message) {
  const bool mine = message.has_chatuserinfo() && message.chatuserinfo().userid() == MyId();
  engine::SceneObject* bubble = WinBase::Clone((mine ? myChatItem : friendChatItem).get(), false, true);
  if (!bubble) return;
  bubble->SetAsLastSibling();
  auto* cell = bubble->AddComponent<DialogItem>();
  cell->winSocial = engine::Ref<MainWin>(this);
  cell->SetSendContent(message);
  DialogMessage.emplace_back(bubble);
}

void WinSocial::CreateNewMyChatMessage(const Pb::ChatResponse& message) { CreatDialogCell(message); }
void WinSocial::CreateNewFriendChatMessage(const Pb::ChatResponse& message) { CreatDialogCell(message); }

void WinSocial::ClearDialogMessage() {
  for (auto& bubble : DialogMessage)
    if (engine::SceneObject* node = bubble.get()) engine::DestroyImmediate(node);
  DialogMessage.clear();
}

void WinSocial::RevChatMsgRequest(const Pb::ChatResponse& message) {
  if (message.chattype() != kPrivateChat || !message.has_chatuserinfo() || !ChatShown()) return;
  FriendItem* partner = ChattingFriend.get();
  const int64_t sender = message.chatuserinfo().userid();
  if (sender == MyId()) {
    CreateNewMyChatMessage(message);
    return;
  }
  if (!partner || sender != partner->Id()) return;
  CreateNewFriendChatMessage(message);
  SeeConversation(sender);
  Messenger::Broadcast(GlobalEvent_Type::消息通知_未读私聊消息);
}

void WinSocial::OnSend() {
  std::string content;
  if (BigImageData && !Blank(*BigImageData)) content = *BigImageData;
  else if (engine::InputField* input = inputField.get()) content = std::string(input->text());
  if (content.empty()) {
    templateparts::Tip(kEmptyText, WinSocial::kTipSeconds);
    return;
  }
  if (Qz::Utf16Length(content) > static_cast<size_t>(Max_Message)) {
    templateparts::Tip(Localization::StrFormat(kTooLongText, Max_Message), WinSocial::kTipSeconds);
    return;
  }
  FriendItem* partner = ChattingFriend.get();
  if (!partner) return;
  const Model::FriendsData* data = Relations();
  if (data && data->IsBlackList(partner->Id())) {
    templateparts::Tip(kBlackListedText, WinSocial::kTipSeconds);
    return;
  }
  Pb::ChatRequest request;
  request.set_chatcontent(content);
  request.set_chattype(kPrivateChat);
  request.set_senderid(partner->Id());
  if (NDCChat* controller = NDCChat::Instance()) controller->SendChatMsgRequest(request);
  BigImageData.reset();
  if (engine::InputField* input = inputField.get()) input->SetTextWithoutNotify("");
}

void WinSocial::OnEmojiIcon() {
  if (engine::SceneObject* area = emojiArea.get()) area->SetActive(!area->activeSelf());
}

// The input's own change listener sees these edits as it sees typing: an
// edit while a big emoji is pending drops it and empties the input.
void WinSocial::OnSendSmallEmoji(const std::string& emojiName) {
  if (engine::InputField* input = inputField.get()) input->SetText(std::string(input->text()) + emojiName);
}

void WinSocial::OnSendBigEmoji(const std::string& emojiName) {
  FriendItem* partner = ChattingFriend.get();
  const Model::FriendsData* data = Relations();
  if (partner && data && data->IsBlackList(partner->Id())) {
    templateparts::Tip(kBlackListedText, WinSocial::kTipSeconds);
    return;
  }
  const auto number = ChatEmoji::GetBigEmojiImage(emojiName);
  const int32_t n = number && !number->empty() ? std::atoi(number->c_str()) : 0;
  if (engine::InputField* input = inputField.get())
    if (auto constants = Config::GameConstant::GetItemDefault()) {
      const std::string name = Config::GameConstant::GetEmoticon(*constants, n);
      input->SetText(Localization::GetString(name).value_or(name));
    }
  BigImageData = emojiName;
}

void WinSocial::OnClickThis(engine::SceneObject* selected) {
  engine::SceneObject* area = emojiArea.get();
  if (!area || !area->activeSelf()) return;
  engine::SceneObject* bar = chat ? chat->Find("down") : nullptr;
  if (selected && (selected == bar || selected == area)) return;
  area->SetActive(false);
}

// --- Friend notices ---

void WinSocial::UpdateFriendTip() {
  const Model::FriendsData* data = Relations();
  if (!data) return;
  auto write = [](const engine::Ref<engine::SceneObject>& section, const std::string& words) {
    if (engine::SceneObject* node = section ? section->Find("TapControl/Tip") : nullptr)
      if (auto* label = node->GetComponent<engine::Text>()) label->SetText(words);
  };
  write(goodFriend, Qz::Format("{0}/{1}", data->GetFriendsOnlineCount(), data->friends.size()));
  write(blacklist, Qz::Format("{0}/{1}", data->GetBlackListOnlineCount(), data->blackList.size()));
  write(stranger, Qz::Format("{0}", data->strangers.size()));
}

void WinSocial::SettleSelection() {
  if (FriendItem::CurrentFriend || current_page != Menue_Page::Friend) return;
  FriendItem* first = nullptr;
  for (const auto& cell : friendOrder)
    if ((first = cell.get())) break;
  if (!first) {
    ShowRight(Right::Tip, kNoFriendText);
    return;
  }
  ShowRight(Right::Chat);
  first->OnChoosed();
}

void WinSocial::RemoveCell(std::map<int64_t, engine::Ref<FriendItem>>& cells, int64_t id) {
  auto it = cells.find(id);
  if (it == cells.end()) return;
  DestroyCell(it->second);
  if (&cells == &friends)
    std::erase_if(friendOrder, [&](const engine::Ref<FriendItem>& cell) { return cell.get() == it->second.get(); });
  cells.erase(it);
}

void WinSocial::RecFriend_BeAdded_Notify(const Pb::Friend_BeAdded_Notify& notice) {
  Model::FriendsData* data = Relations();
  for (const auto& entry : notice.friends()) {
    if (!friends.count(entry.id())) {
      auto record = data ? Lookup(data->friends, entry.id()) : nullptr;
      CreateFriendCell(ListOf(goodFriend), record ? record : std::make_shared<Model::Friend>(entry), FriendType::Friend);
    }
    RemoveCell(strangers, entry.id());
    if (data) data->strangers.erase(entry.id());
  }
  SettleSelection();
  StartRoutine(UpdateLayoutIE());
  UpdateFriendTip();
}

void WinSocial::RecFriend_BeRemoved_Notify(const Pb::Friend_BeRemoved_Notify& notice) {
  for (int64_t id : notice.ids()) {
    auto it = friends.find(id);
    if (it == friends.end()) continue;
    if (FriendItem::CurrentFriend.get() == it->second.get()) FriendItem::CurrentFriend = {};
    RemoveCell(friends, id);
  }
  SettleSelection();
  StartRoutine(UpdateLayoutIE());
  UpdateFriendTip();
}

void WinSocial::RefreshCell(int64_t id, bool isFriend, void (FriendItem::*redraw)()) {
  const Model::FriendsData* data = Relations();
  if (!data) return;
  auto& cells = isFriend ? friends : blackLists;
  auto it = cells.find(id);
  if (it == cells.end() || !it->second) return;
  auto record = Lookup(isFriend ? data->friends : data->blackList, id);
  if (!record) return;
  FriendItem* cell = it->second.get();
  cell->friend_ = record;
  (cell->*redraw)();
}

void WinSocial::RecFriend_Online_Notify(const Pb::Friend_Online_Notify& notice) {
  RefreshCell(notice.data().id(), notice.isfriend(), &FriendItem::UpdateOnlineState);
  UpdateFriendTip();
}

void WinSocial::RecFriend_Offline_Notify(const Pb::Friend_Offline_Notify& notice) {
  RefreshCell(notice.id(), notice.isfriend(), &FriendItem::UpdateOnlineState);
  UpdateFriendTip();
}

void WinSocial::RecFriend_DataChanged_Notify(const Pb::Friend_DataChanged_Notify& notice) {
  RefreshCell(notice.data().id(), notice.isfriend(), &FriendItem::InitPanel);
  UpdateFriendTip();
}

void WinSocial::RecFriend_BlackListRemoved_Notify(const Pb::Friend_BlackListRemoved_Notify& notice) {
  for (int64_t id : notice.ids()) RemoveCell(blackLists, id);
  StartRoutine(UpdateLayoutIE());
  UpdateFriendTip();
}

void WinSocial::RecFriend_AddBlackList_Response(const Pb::Friend_AddBlackList_Response& answer) {
  Model::FriendsData* data = Relations();
  const auto& entry = answer.black();
  if (!blackLists.count(entry.id())) {
    auto record = data ? Lookup(data->blackList, entry.id()) : nullptr;
    CreateFriendCell(ListOf(blacklist), record ? record : std::make_shared<Model::Friend>(entry), FriendType::BlackList);
  }
  RemoveCell(strangers, entry.id());
  if (data) data->strangers.erase(entry.id());
  StartRoutine(UpdateLayoutIE());
  UpdateFriendTip();
}

void WinSocial::RecFriendFavorChanged(const Pb::Friend_FavorChanged_Notify& notice) {
  RefreshCell(notice.friendid(), true, &FriendItem::UpdateFavor);
}

void WinSocial::OnGetOtherUserInfo(const Pb::GetOtherUserInfo_Response& answer) {
  if (!answer.has_user()) return;
  const Pb::UserBaseInfo& user = answer.user();
  // The player action menu asked: the answer fills the menu.
  if (auto* manager = WindowManager::Instance().get(); manager && manager->GetWindow("WinSocialPanel")) return;
  if (friends.count(user.roleid()) || blackLists.count(user.roleid())) return;
  if (auto it = strangers.find(user.roleid()); it != strangers.end() && it->second) {
    if (current_page == Menue_Page::Friend) it->second->OnChoosed();
    return;
  }
  auto record = std::make_shared<Model::Friend>();
  record->id = user.roleid();
  record->name = user.nick();
  record->lv = user.lv();
  record->vipLv = user.viplv();
  record->isOnline = false;
  record->decorate = std::map<int32_t, int32_t>(user.equipdecorates().begin(), user.equipdecorates().end());
  if (Model::FriendsData* data = Relations()) data->strangers.emplace(record->id, record);
  FriendItem* cell = CreateFriendCell(ListOf(stranger), record, FriendType::Stranger);
  ShowRight(Right::Chat);
  if (cell && current_page == Menue_Page::Friend) cell->OnChoosed();
  StartRoutine(UpdateLayoutIE());
  UpdateFriendTip();
}
