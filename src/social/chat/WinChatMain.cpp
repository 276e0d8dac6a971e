/*
 * Draws the lines of one chat channel into the HUD strip and sends plain text on that channel.
 * Redraws go through InitData, whether they come from start-up, a chat message, a history answer,
 * a channel change or the closing filter panel; it reads the store's list, labels each line
 * through GetChatType and hides filtered channels. IsOnDestroy keeps message-driven redraws out
 * until Start has run and again from OnDestroy on. Filter choices are kept in PlayerPrefs per
 * player and channel, while the purpose of a details request is a member that OnGetOtherUserInfo
 * uses up.
 */
#include "social/chat/WinChatMain.h"

#include <algorithm>

#include "engine/assets/Instantiate.h"
#include "engine/core/AnyParam.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextPic.h"
#include "engine/ui/Toggle.h"
#include "home/WinHome.h"
#include "home/WinRoleAction.h"
#include "model/ChatMessageManager.h"
#include "model/User.h"
#include "net/NetDataController.h"
#include "net/NetDataControllerManager.h"
#include "protocol/common/NDCAccount.h"
#include "protocol/common/account.pb.h"
#include "protocol/social/NDCChat.h"
#include "protocol/social/chat.pb.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "social/chat/ChatEmoji.h"
#include "social/chat/ChatSendRules.h"
#include "social/chat/WinChatPage.h"
#include "tables/ConstantTables.h"
#include "tables/DialogueTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "world/MapScene.h"
#include "world/MapSceneManager.h"

namespace {

using ChatType = Model::Chat::ChatType;

constexpr const char* kStripNoName = "-400489";
// Names of the label backgrounds in a line. ShowChatBtn shows the one whose number equals the
// channel's value, so a channel without a name here leaves them all hidden.
constexpr std::array<const char*, 8> kLabelNames = {"bg0", "bg2", "bg3", "bg4", "bg5", "bg6", "bg7", "bg8"};

// An id without a text comes back as itself, so a gap in the table shows as the raw id and not as
// an empty label.
std::string StripText(const std::string& id) { return Localization::GetString(id).value_or(id); }

Model::ChatMessageManager* StripStore() {
  return Model::User::Me && Model::User::Me->m_ChatData ? Model::User::Me->m_ChatData.get() : nullptr;
}

// Without a current map scene this is false, so details answers are served then too.
bool InBattle() {
  MapScene* scene = MapSceneManager::Sington().nowMapScene.get();
  return scene && scene->IsInBattle();
}

}  // namespace

void WinChatMain::Register() { engine::ComponentRegistry::Register<WinChatMain>(kClassName); }

WinChatMain* WinChatMain::OfHome() {
  WinHome* home = WinHome::OpenedHome.get();
  return home ? home->gameObject()->GetComponentInChildren<WinChatMain>(true) : nullptr;
}

// Besides returning the label, this writes config_chat_type_index into the message, and the label
// of the next copy builds on it. Lines therefore have to be labelled from top to bottom, with
// up_chat being the line directly above. A strip set to a single channel skips all this and labels
// every line with that channel.
ChatType WinChatMain::GetChatType(const Model::Chat* up_chat, Model::Chat* chat, ChatType curr_type,
                                  const ChatList* comprehensive) {
  if (curr_type != ChatType::COMPREHENSIVE) return curr_type;
  if (!chat) return ChatType::COMPREHENSIVE;
  // Messages without a template row, or whose row has an empty type field, carry one channel of
  // their own. The others go by their channel list.
  auto row = chat->TemplateMsgContentId != 0 ? Config::MessageContent::GetItem(chat->TemplateMsgContentId) : nullptr;
  if (!row || row->messate_type.empty()) return static_cast<ChatType>(chat->chatType);
  const auto& channels = chat->config_chat_type_list;
  if (channels.empty()) return ChatType::COMPREHENSIVE;
  const int length = static_cast<int>(channels.size());
  int index = 0;
  // The same SnapshotId as the line above means a further copy of that message, which takes the
  // next channel. The index is read from chat, not from up_chat, so this counts on the copies
  // sharing one Chat object.
  if (up_chat && up_chat->SnapshotId == chat->SnapshotId) {
    index = chat->config_chat_type_index + 1;
  } else {
    chat->config_chat_type_index = 0;
    if (!comprehensive)
      if (auto* store = StripStore()) comprehensive = &store->comprehensive_chats;
    // Finds the unbroken run of copies in the list. With 5 channels and copies at positions 7 and
    // 8, the first index is 7 - 8 - 1 + 5 = 3, so the two lines get channels[3] and channels[4]. A
    // message not found in the list takes its last channel.
    int first = -1, last = -1;
    if (comprehensive)
      for (int i = 0; i < static_cast<int>(comprehensive->size()); ++i) {
        if ((*comprehensive)[static_cast<size_t>(i)]->SnapshotId == chat->SnapshotId) {
          if (first < 0) first = i;
          last = i;
        } else if (first >= 0) {
          break;
        }
      }
    // The run's k copies take the last k channels of the list.
    index = first < 0 ? length - 1 : first - last - 1 + length;
  }
  // A run longer than the channel list falls outside the range: 4 copies with 3 channels start at
  // -1. Such a line is logged and labelled with the first channel, and the stored index stays as
  // it was.
  if (index >= 0 && index < length) {
    chat->config_chat_type_index = index;
    return static_cast<ChatType>(channels[static_cast<size_t>(index)]);
  }
  Qz::Logger::Log("聊天频道计算错误 index = " + std::to_string(index));
  return static_cast<ChatType>(channels.front());
}

void WinChatMain::ShowChatBtn(const std::vector<engine::SceneObject*>& trans, engine::SceneObject* info, ChatType type) {
  const std::string shown = "bg" + std::to_string(static_cast<int32_t>(type));
  for (engine::SceneObject* node : trans)
    if (node) node->SetActive(node->name() == shown);
  // A channel without a table row leaves the label's previous text in place.
  if (auto channel = Config::Channel::GetItem(static_cast<int64_t>(type)))
    if (engine::Text* label = info ? info->GetComponent<engine::Text>() : nullptr) label->SetText(StripText(channel->name));
}

bool WinChatMain::GetShowChannelRecord(ChatType type) {
  // The preference key needs a player id; without a player, each channel counts as shown.
  if (!Model::User::Me) return true;
  const std::string key = Qz::Format(ChannelRecordStr, Model::User::Me->ID, static_cast<int32_t>(type));
  return engine::PlayerPrefs::GetInt(key, 1) == 1;
}

void WinChatMain::SetShowChannelRecord() {
  if (!Model::User::Me) return;
  // Toggle i stands for channel value i + 2, so toggles 0 to 6 cover channels 2 to 8. InitData
  // uses the same shift when it loads them, and the two have to change together.
  for (int i = 0; i < kFilterCount; ++i)
    if (engine::Toggle* toggle = toggles[static_cast<size_t>(i)].get())
      engine::PlayerPrefs::SetInt(Qz::Format(ChannelRecordStr, Model::User::Me->ID, i + 2), toggle->isOn() ? 1 : 0);
  engine::PlayerPrefs::Save();
}

void WinChatMain::Awake() {
  WinPlug::Awake();
  Receive(NDCChat::kRevChatMsgRequest, &WinChatMain::RevChatMsgRequest);
  Receive(NDCChat::kRecChatHistoryData, &WinChatMain::RecChatHistoryData);
  Receive(NDCAccount::kOnGetOtherUserInfo, &WinChatMain::OnGetOtherUserInfo);
  // The HUD reaches its plug by these names when it hides or shows itself
  // (a battle, a full-screen window) and when it collapses its groups.
  Receive(kShowChatMainPage, &WinChatMain::ShowChatMainPage);
  Receive(kCloseActionBtn, &WinChatMain::CloseActionBtn);
}

void WinChatMain::Bind(engine::SceneObject* button, void (WinChatMain::*click)()) {
  if (!button) return;
  const engine::Ref<WinChatMain> self(this);
  AddEventCallBack(button, engine::EventTriggerType::PointerClick,
                   UIPointerCallback(self, [this, click](engine::PointerEventData&) { (this->*click)(); }),
                   UIType::CommonButton);
}

void WinChatMain::Start() {
  WinPlug::Start();
  engine::SceneObject* root = gameObject();
  bg = engine::Ref<engine::SceneObject>(root->Find("bg"));
  list = engine::Ref<engine::SceneObject>(root->Find("bg/scroll/list"));
  item = engine::Ref<engine::SceneObject>(root->Find("bg/scroll/list/item"));
  // The template stays hidden as child 0 of the list, which is why entry i is child i + 1 in Line
  // and InitData, and why ShownLines counts from 1.
  templateparts::Show(item.get(), false);
  down = engine::Ref<engine::SceneObject>(root->Find("bg/down"));
  menu_list = engine::Ref<engine::SceneObject>(root->Find("bg/down/list"));
  bg1 = engine::Ref<engine::SceneObject>(root->Find("bg1"));
  bg2 = engine::Ref<engine::SceneObject>(root->Find("bg2"));
  for (int i = 0; i < kFilterCount; ++i)
    if (engine::SceneObject* node = root->Find(Qz::Format("bg1/bg/list/item{0}", i)))
      toggles[static_cast<size_t>(i)] = engine::Ref<engine::Toggle>(node->GetComponent<engine::Toggle>());
  // This button fits the initial CurrChatType: the one standing outside the menu belongs to the
  // channel on show. Its position is remembered so that SetChooseChatData can put each later
  // choice in the same spot.
  chosen_btn = engine::Ref<engine::SceneObject>(root->Find("bg/down/comprehensive_btn"));
  if (auto* r = chosen_btn ? chosen_btn->GetComponent<engine::RectTransform>() : nullptr) {
    restingX_ = r->anchoredPosition().x;
    restingY_ = r->anchoredPosition().y;
  }
  if (engine::SceneObject* input = root->Find("bg/down/chat_input")) {
    chat_input = engine::Ref<engine::InputField>(input->GetComponent<engine::InputField>());
    if (chat_input) chat_input->SetCharacterLimit(msg_max);
  }

  Bind(bg.get(), &WinChatMain::OnBody);
  Bind(root->Find("bg/btn_bg/dz_btn"), &WinChatMain::OnActions);
  Bind(root->Find("bg/btn_bg/pz_btn"), &WinChatMain::OnPhoto);
  Bind(root->Find("bg/btn_bg/hy_btn"), &WinChatMain::OnFriends);
  Bind(root->Find("bg/btn_bg/email_btn"), &WinChatMain::OnMail);
  Bind(root->Find("bg/btn_bg/pd_btn"), &WinChatMain::OnFilterButton);
  Bind(bg1.get(), &WinChatMain::OnFilterPanel);
  Bind(root->Find("bg/down/send_btn"), &WinChatMain::OnSend);
  const engine::Ref<WinChatMain> self(this);
  const std::array<std::pair<const char*, ChatType>, 5> channels = {{{"bg/down/list/guild_btn", ChatType::FAMILY},
                                                                      {"bg/down/list/ordinary_btn", ChatType::ORDINARY},
                                                                      {"bg/down/list/team_btn", ChatType::TEAM},
                                                                      {"bg/down/list/world_btn", ChatType::WORLD},
                                                                      {"bg/down/comprehensive_btn", ChatType::COMPREHENSIVE}}};
  // The button is captured along with its channel because SetChooseChatData moves it between the
  // menu and the bar. The type needs its own initializer, as a structured binding could not be
  // captured by name before C++20.
  for (const auto& [path, type] : channels)
    if (engine::SceneObject* button = root->Find(path))
      AddEventCallBack(button, engine::EventTriggerType::PointerClick,
                       UIPointerCallback(self, [this, button, type = type](engine::PointerEventData&) {
                         SetChooseChatData(type, button);
                       }),
                       UIType::CommonButton);

  InitData();
  auto& controllers = NetDataControllerManager::Singleton();
  if (auto* chat = controllers.GetModel(NDCType::NDCChat)) {
    chat->AddView(NDCChat::kRevChatMsgRequest, root);
    chat->AddView(NDCChat::kRecChatHistoryData, root);
  }
  if (auto* account = controllers.GetModel(NDCType::NDCAccount))
    account->AddView(NDCAccount::kOnGetOtherUserInfo, root);
  listener.AddListener(Model::Chat::CreateChatStr, MessengerListener::Callback<>(self, [this] { Redraw(); }));
  // Entering the game drops a purpose that is still waiting, so an answer arriving later does not
  // open a window for it.
  listener.AddListener(NDCAccount::kEnterGameEvent, MessengerListener::Callback<>(self, [this] {
                         openOtherUserInfoType = OpenOtherUserInfoType::none;
                       }));
  IsOnDestroy = false;
}

void WinChatMain::OnDestroy() {
  // Set before the teardown, so that a redraw triggered during it does nothing.
  IsOnDestroy = true;
  listener.RemoveAllListener();
  StopAllRoutines();
  WinPlug::OnDestroy();
}

void WinChatMain::ShowChatMainPage(bool isshow) {
  templateparts::Show(bg.get(), isshow);
  if (isshow) ShowNewest();
}

void WinChatMain::CloseActionBtn() { templateparts::Show(bg2.get(), false); }

int WinChatMain::ShownLines() const {
  int shown = 0;
  for (int i = 1; list && i < list->childCount(); ++i) shown += list->GetChild(i)->activeSelf() ? 1 : 0;
  return shown;
}

engine::SceneObject* WinChatMain::Line(int i) const { return list ? list->GetChild(i + 1) : nullptr; }

void WinChatMain::InitData() {
  for (int i = 0; i < kFilterCount; ++i)
    if (engine::Toggle* toggle = toggles[static_cast<size_t>(i)].get())
      toggle->SetIsOnWithoutNotify(GetShowChannelRecord(static_cast<ChatType>(i + 2)));
  auto* store = StripStore();
  if (!store || !list || !item) return;
  ChatList& chats = store->GetChats(static_cast<int32_t>(CurrChatType), 0, 0);
  InitListData(list.get(), item.get(), static_cast<int>(chats.size()), 1);
  auto constants = Config::GameConstant::GetItemDefault();
  for (size_t i = 0; i < chats.size(); ++i) {
    engine::SceneObject* line = list->GetChild(static_cast<int>(i) + 1);
    if (!line) continue;
    const auto& chat = chats[i];
    // Filtered lines are labelled too, since the next copy of a message counts on from this one.
    // Passing the drawn list makes the run be counted on exactly the lines shown here.
    ChatType label = GetChatType(i == 0 ? nullptr : chats[i - 1].get(), chat.get(), CurrChatType, &chats);
    // Notices share the system channel's label and filter setting, so the swap has to come before
    // both are looked up.
    if (label == ChatType::NOTICE) label = ChatType::SYSTEM;
    line->SetActive(GetShowChannelRecord(label));
    std::vector<engine::SceneObject*> labels;
    for (const char* name : kLabelNames) labels.push_back(line->Find(std::string("icon/") + name));
    ShowChatBtn(labels, line->Find("icon/text"), label);
    std::string text;
    if (chat->chatUserInfo) {
      std::string name = chat->chatUserInfo->senderName;
      if (ChatSendRules::Trim(name).empty()) name = StripText(kStripNoName);
      std::string body;
      // A big emoji is shown here as a text taken from the constants row. Without that row, or for
      // other messages, the usual display text is used.
      if (auto emoji = ChatEmoji::ShownBigEmoji(chat->chatContent); emoji && constants)
        body = StripText(Config::GameConstant::GetEmoticon(*constants, std::atoi(emoji->c_str())));
      else
        body = WinChatPage::DisplayText(*chat);
      text = Qz::Format("<color=#F3B21A>{0}：</color>{1}", engine::RichText::Escape(name), body);
    } else {
      text = WinChatPage::DisplayText(*chat);
    }
    engine::SceneObject* textNode = line->Find("text");
    auto* links = textNode ? textNode->GetComponent<engine::TextPic>() : nullptr;
    if (engine::Text* label_ = textNode ? textNode->GetComponent<engine::Text>() : nullptr) {
      // Measured without the link markup, shown with it.
      label_->SetText(links ? links->GetNotLabelText(text) : text);
      auto* r = line->GetComponent<engine::RectTransform>();
      // The layout is rebuilt before the height is read, because the height of wrapped text
      // depends on the width the layout gives it.
      if (r) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(r);
      engine::SceneObject* icon = line->Find("icon");
      const float iconHeight =
          icon && icon->GetComponent<engine::RectTransform>() ? icon->GetComponent<engine::RectTransform>()->sizeDelta().y : 0;
      // The line is as high as the taller of text and icon, plus 2: a text of 20 beside an icon of
      // 26 gives 28. A short text thus never squeezes the icon.
      if (r) r->SetSizeDelta({r->sizeDelta().x, std::max(label_->preferredHeight(), iconHeight) + 2});
      label_->SetText(text);
    }
    // A strip line's links are not followed here: a tap on the strip opens
    // the chat page, where they are.
    if (links) links->onHrefClick.RemoveAllListeners();
  }
  ShowNewest();
}

void WinChatMain::ShowNewest() {
  // A layout pass skips a hidden list: lines made while the body was hidden
  // (the HUD hides it under an NPC talk or in a battle) stand unplaced, so
  // the list is laid out and scrolled to its newest lines when it shows
  // again.
  engine::SceneObject* lines = list.get();
  if (!lines || !lines->activeInHierarchy()) return;
  if (auto* r = lines->GetComponent<engine::RectTransform>()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(r);
  StartRoutine(ScrollToNewest());
}

engine::Routine WinChatMain::ScrollToNewest() {
  // Waits out two frames so that the new line heights have reached the scroll content; a position
  // set earlier would refer to the old height. Position 0 is the bottom, where the newest lines
  // stand. Overlapping runs do no harm, as each sets the same value.
  co_await engine::WaitForEndOfFrame{};
  co_await engine::WaitForEndOfFrame{};
  if (engine::SceneObject* scroll = gameObject()->Find("bg/scroll"))
    if (auto* rect = scroll->GetComponent<engine::ScrollRect>()) rect->SetVerticalNormalizedPosition(0);
}

void WinChatMain::SetChooseChatData(ChatType new_chat_type, engine::SceneObject* obj) {
  // A tap on the current channel's button just opens or closes the menu holding the other
  // channels. Nothing is redrawn.
  if (new_chat_type == CurrChatType) {
    if (menu_list) menu_list->SetActive(!menu_list->activeSelf());
    return;
  }
  CurrChatType = new_chat_type;
  templateparts::Show(menu_list.get(), false);
  // The two buttons swap places: the old one goes back into the menu and the tapped one moves to
  // the bar's resting position. chosen_btn still has to name the old button here, so it is
  // reassigned only after the move.
  if (chosen_btn && menu_list) chosen_btn->SetParent(menu_list.get(), false);
  if (obj && down) {
    obj->SetParent(down.get(), false);
    if (auto* r = obj->GetComponent<engine::RectTransform>()) r->SetAnchoredPosition({restingX_, restingY_});
  }
  chosen_btn = engine::Ref<engine::SceneObject>(obj);
  InitData();
}

void WinChatMain::OnSend() {
  if (!chat_input) return;
  const std::string text = ChatSendRules::Trim(chat_input->text());
  // The check sees the trimmed text, which is also what gets sent, so blanks at either end do not
  // count towards the length. A refusal is shown as a tip and ends the send.
  if (auto refusal = ChatSendRules::CheckText(text)) {
    templateparts::Tip(*refusal, 2, false);
    return;
  }
  // The strip's send is the plain one, on whatever channel it shows: the
  // attachments, the loudspeaker and the cool-downs are the chat page's.
  // The input keeps its text.
  Pb::ChatRequest request;
  request.set_chatcontent(text);
  request.set_chattype(static_cast<int32_t>(CurrChatType));
  if (Model::User::Me) request.set_senderid(Model::User::Me->ID);
  if (NDCChat* chat = NDCChat::Instance()) chat->SendChatMsgRequest(request);
}

void WinChatMain::OnBody() {
  auto* manager = WindowManager::Instance().get();
  // With the page already open a further tap does nothing, so no second page is stacked on the
  // first.
  if (!manager || manager->GetWindow(WinChatPage::kClassName)) return;
  manager->CreateWindow(BundlePath::chat_ui, MainWinFile::chat_page, WinChatPage::kClassName)
      ->SetShowCoverBack(true)
      .Open();
}

void WinChatMain::OnFilterPanel() {
  templateparts::Show(bg1.get(), false);
  // Saving has to come before InitData, which loads the toggles from the preferences. The other
  // way round, the old values would overwrite the player's choices before they were stored.
  SetShowChannelRecord();
  InitData();
}

void WinChatMain::OnFilterButton() {
  CloseActionBtn();
  templateparts::Show(bg1.get(), true);
}

void WinChatMain::OnActions() {
  if (WinHome* home = WinHome::OpenedHome.get()) {
    home->HideMoreGroup();
    home->HideTimelimitSaleDwon();
    home->HideFunctionPreviewGroup();
  }
  if (!bg2) return;
  bg2->SetActive(!bg2->activeSelf());
  if (bg2->activeSelf()) InitRoleActions();
}

void WinChatMain::InitRoleActions() {
  // The template cell lies outside the group, so the group's child count covers just the copies,
  // and 0 means it has not been filled. An empty table leaves it at 0, and the next opening tries
  // again.
  engine::SceneObject* group = bg2 ? bg2->Find("Mask/ActionGroup") : nullptr;
  engine::SceneObject* cell = bg2 ? bg2->Find("Action") : nullptr;
  // Filled once, the first time the panel opens.
  if (!group || !cell || group->childCount() > 0) return;
  templateparts::Show(cell, false);
  for (const auto& [name, row] : Config::ActionTalkData::ActionTalkDataConfigDic) {
    if (!row) continue;
    // The copy comes from a hidden cell, so it has to be activated itself.
    engine::SceneObject* copy = engine::Instantiate(cell, group);
    copy->SetName(row->Action_name);
    copy->SetActive(true);
    copy->AddComponent<WinRoleAction>()->InitData(*row);
  }
}

void WinChatMain::OnPhoto() {
  CloseActionBtn();
  if (WinHome* home = WinHome::OpenedHome.get()) home->ClickPhoto();
}

void WinChatMain::OnFriends() {
  CloseActionBtn();
  if (WinHome* home = WinHome::OpenedHome.get()) home->ClickFriends();
}

void WinChatMain::OnMail() {
  CloseActionBtn();
  if (auto* manager = WindowManager::Instance().get())
    manager->CreateWindow(BundlePath::social_ui, MainWinFile::WinSocial, "WinSocial")
        ->SetParam(std::vector<std::any>{1, 0})
        .SetShowCoverBack(true)
        .Open();
}

// There is one slot, not a queue: a new purpose replaces one that is still waiting.
void WinChatMain::ExpectOtherUserInfo(OpenOtherUserInfoType type) { openOtherUserInfoType = type; }

void WinChatMain::OnGetOtherUserInfo(std::any answer) {
  // In a battle the purpose waits for the next answer.
  if (openOtherUserInfoType == OpenOtherUserInfoType::none || InBattle()) return;
  const OpenOtherUserInfoType type = openOtherUserInfoType;
  // Cleared before the answer is looked at, so an answer of another type or a missing window
  // manager uses the purpose up too, and a later answer is not taken for this one. The local copy
  // keeps the value for the switch.
  openOtherUserInfoType = OpenOtherUserInfoType::none;
  const auto* response = engine::ParamCast<Pb::GetOtherUserInfo_Response>(&answer);
  if (!response) return;
  auto* manager = WindowManager::Instance().get();
  if (!manager) return;
  switch (type) {
    case OpenOtherUserInfoType::OpenSystemChatUser:
      manager->CreateWindow(BundlePath::userinfo_ui, MainWinFile::UserInfo, "WinUserInfo")
          ->SetParam(response->user())
          .SetShowCoverBack(true)
          .Open();
      break;
    case OpenOtherUserInfoType::OpenChatOtherIcon:
      manager->CreateWindow(BundlePath::chat_ui, MainWinFile::other_info, "WinOtherInfo")
          ->SetParam(response->user())
          .SetShowCoverBack(true)
          .Open();
      break;
    case OpenOtherUserInfoType::OpenWinRankRoleModel:
      // The rank window is not created here. If it has been closed in the meantime the answer is
      // dropped; otherwise it receives the whole response, not just the user.
      if (MainWin* rank = manager->GetWindow("WinRank")) rank->Invoke("SetRankUserInfo", *response);
      break;
    default: break;
  }
}
