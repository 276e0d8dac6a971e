/*
 * Runs the chat panel: it slides in, draws one channel's messages as reused rows, and sends typed
 * text, big emoji and shared items or pets. Start builds the tabs and controls, then InitData
 * draws the channel in curr_type; tab clicks, arriving messages and timed removals lead back to
 * InitData. Child 0 of a list is the hidden template and message i sits in child i + 1, with
 * tem_save_curr_chats recording the last drawing. Sending runs from OnSendClick through the checks
 * and cost in SendChatMsg to SendChatMsgRequest, with a wait for BuyComplate when an item must be
 * bought first.
 */
#include "social/chat/WinChatPage.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "actors/CharacterManager.h"
#include "actors/Player.h"
#include "boot/loader/BundleLoader.h"
#include "boot/sdk/SDKInterface.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneObjectTemplate.h"
#include "engine/core/AnyParam.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextPic.h"
#include "engine/ui/Toggle.h"
#include "home/WinHome.h"
#include "model/Camp.h"
#include "model/ItemBase.h"
#include "model/Pet.h"
#include "model/PetBattleContainer.h"
#include "model/ChatMessageManager.h"
#include "model/Family.h"
#include "model/Team.h"
#include "model/User.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "net/NetDataController.h"
#include "net/NetDataControllerManager.h"
#include "protocol/common/NDCAccount.h"
#include "protocol/common/account.pb.h"
#include "protocol/shop/NDCShop.h"
#include "protocol/social/NDCChat.h"
#include "protocol/social/NDCTeam.h"
#include "protocol/social/chat.pb.h"
#include "protocol/social/team_requests.pb.h"
#include "protocol/common/item_records.pb.h"
#include "pets/roster/WinPetParent.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "qz/Tools.h"
#include "social/chat/ChatEmoji.h"
#include "social/chat/ChatSendRules.h"
#include "social/chat/WinChatMain.h"
#include "social/chat/WinEmojiPanle.h"
#include "tables/AppearanceTables.h"
#include "tables/ConstantTables.h"
#include "tables/ItemTables.h"
#include "tables/RewardTables.h"
#include "ui/controls/CommonControls.h"
#include "ui/controls/ScrollPool.h"
#include "ui/localization/Localization.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/tips/MessageBox.h"

namespace {

using ChatType = Model::Chat::ChatType;
using ChatAttachType = Model::Chat::ChatAttachType;

// Paired by index with kTabChannels: path 3 is the tab of the fourth channel there, FAMILY.
// Reordering one array without the other makes a tab open the wrong channel.
constexpr std::array<const char*, WinChatPage::kTabCount> kTabPaths = {
    "left/bg/comprehensiveBtn", "left/bg/wordBtn",  "left/bg/ordinaryBtn", "left/bg/LabourUnionBtn",
    "left/bg/RanksBtn",         "left/bg/groupBtn", "left/bg/campBtn",     "left/bg/systemBtn"};
// Besides GetChatType and GetMenuBtnIndex, two other places depend on this order: UnlockOrder
// repeats it from index 1, and Start hides tabs 4, 5 and 6 by number.
constexpr std::array<ChatType, WinChatPage::kTabCount> kTabChannels = {
    ChatType::COMPREHENSIVE, ChatType::WORLD, ChatType::ORDINARY, ChatType::FAMILY,
    ChatType::TEAM,          ChatType::GROUP, ChatType::CAMP,     ChatType::SYSTEM};

// These ids are text keys, not numbers; they go through TextOf, and some of the resulting texts
// are patterns that StrFormat fills.
constexpr const char* kNewMessagesTip = "-1005050";
constexpr const char* kNoTeamTip = "-300484";
constexpr const char* kNoCampTip = "-300485";
constexpr const char* kPetShareText = "-1005045";
constexpr const char* kCostWithStock = "-400490";
constexpr const char* kCostToBuy = "-1005048";
constexpr const char* kCostTitle = "-300016";
constexpr const char* kSendLabel = "-200155";
constexpr const char* kNoNameText = "-400489";
constexpr const char* kJoinLabel = "-100138";
constexpr const char* kHelpLabel = "-1005051";
constexpr const char* kNoFamilyTip = "-1005052";
// Scroll values run from 0 at the newest line to 1 at the oldest. A reader at or below this value
// counts as following the chat, so a redraw takes them to the newest line.
constexpr float kNearNewest = 0.3f;
// The channel backgrounds of a row's label; the private channel has none.
constexpr std::array<const char*, 8> kChannelLabels = {"bg0", "bg2", "bg3", "bg4", "bg5", "bg6", "bg7", "bg8"};
constexpr const char* kDecorationBundle = "prop_icon";
// Taken off the message area's height on the world channel, the one channel where InitData also
// shows dlb_bg_toggle.
constexpr float kWorldAreaShrink = 43;

// An id without a translation comes back as the id itself, so a missing text shows on screen as
// its key instead of a blank.
std::string TextOf(const std::string& id) { return Localization::GetString(id).value_or(id); }

// Reads the node itself when no path is given. A missing node, child or Text component gives null,
// which lets callers cope with rows that lack an optional part.
engine::Text* TextAt(engine::SceneObject* node, const char* path = nullptr) {
  engine::SceneObject* at = node && path ? node->Find(path) : node;
  return at ? at->GetComponent<engine::Text>() : nullptr;
}

engine::RectTransform* RectOf(engine::SceneObject* node) {
  return node ? node->GetComponent<engine::RectTransform>() : nullptr;
}

// A row's text as it is measured: without its link and colour markup.
std::string Unmarked(engine::SceneObject* info, const std::string& text) {
  // Text is returned unchanged when the node has no TextPic, since nothing there would interpret
  // the markup.
  auto* links = info ? info->GetComponent<engine::TextPic>() : nullptr;
  return links ? links->GetNotLabelText(text) : text;
}

void SetY(engine::SceneObject* node, float y) {
  if (auto* r = RectOf(node)) r->SetAnchoredPosition({r->anchoredPosition().x, y});
}

void SetHeight(engine::SceneObject* node, float h) {
  if (auto* r = RectOf(node)) r->SetSizeDelta({r->sizeDelta().x, h});
}

void SetWidth(engine::SceneObject* node, float w) {
  if (auto* r = RectOf(node)) r->SetSizeDelta({w, r->sizeDelta().y});
}

// Null until both the user and the chat data exist. The pointer is borrowed from the user, so
// callers fetch it again each time instead of keeping it.
Model::ChatMessageManager* Store() {
  return Model::User::Me && Model::User::Me->m_ChatData ? Model::User::Me->m_ChatData.get() : nullptr;
}

// A line without a sender belongs to nobody, so it is not the player's own either.
bool IsMine(const Model::Chat& chat) {
  return chat.chatUserInfo && Model::User::Me && chat.chatUserInfo->userId == Model::User::Me->ID;
}

// Gives 0 when there is no family data; callers treat a value below 1 as having no family.
int64_t FamilyId() {
  return Model::User::Me && Model::User::Me->m_FamilyData ? Model::User::Me->m_FamilyData->FamilyID : 0;
}

std::string ItemName(int64_t protoId) {
  auto row = Config::PropData::GetItem(static_cast<int32_t>(protoId));
  return row ? row->prop_name() : std::string();
}

void OpenWindow(BundlePath bundle, MainWinFile asset, const char* type, std::any param) {
  if (auto* manager = WindowManager::Instance().get())
    manager->CreateWindow(bundle, asset, type)->SetParam(std::move(param)).SetShowCoverBack(true).Open();
}

// The key of an attachment link: kind, id and proto id joined by "@".
std::optional<std::string> LinkKey(const Model::Chat::ChatAttach& attach) {
  // OnClickText compares this key with the clicked link. An item with Id 77 and ProtoId 1203 gives
  // "1@77@1203"; a player with id 42 gives "0@42@" with an empty last part. The leading digit is
  // written out here and is not taken from ChatAttachType. A kind with no record attached gives no
  // key.
  switch (static_cast<ChatAttachType>(attach.type)) {
    case ChatAttachType::ATTACH_USER:
      if (attach.chatAttachPlayer) return Qz::Format("{0}@{1}@{2}", 0, attach.chatAttachPlayer->UserId, "");
      break;
    case ChatAttachType::ATTACH_ITEM:
      if (attach.chatAttachItem)
        return Qz::Format("{0}@{1}@{2}", 1, attach.chatAttachItem->Id, attach.chatAttachItem->ProtoId);
      break;
    case ChatAttachType::ATTACH_PET:
      if (attach.chatAttachPet)
        return Qz::Format("{0}@{1}@{2}", 2, attach.chatAttachPet->Id, attach.chatAttachPet->ProtoId);
      break;
    default: break;
  }
  return std::nullopt;
}

// A team-recruitment message of the group channel: the server's (with a
// team record) or a player's shout.
struct JoinInfo {
  bool is_join_server = false;
  bool is_join = false;
  int64_t recordUser = 0;
};

// The two marks are found differently: the server's team record may sit anywhere among the
// attachments, while a shout is recognised by its first attachment alone. Both can be true for one
// message, and OnLink then prefers the sender. Outside the group channel, or without attachments,
// both stay false.
JoinInfo TestGroupJoinInfo(ChatType type, const Model::Chat& chat) {
  JoinInfo info;
  if (type != ChatType::GROUP || chat.chatAttaches.empty()) return info;
  for (const auto& attach : chat.chatAttaches)
    if (attach.type == static_cast<int32_t>(ChatAttachType::Attach_TeamInfo) && attach.chatAttachTeamInfo) {
      info.is_join_server = true;
      info.recordUser = attach.chatAttachTeamInfo->UserId;
      break;
    }
  info.is_join = chat.chatAttaches.front().type == static_cast<int32_t>(ChatAttachType::ATTACH_TEAM_ID);
  return info;
}

// Looks at the first attachment alone; a message without attachments matches no kind.
bool FirstAttachIs(const Model::Chat& chat, ChatAttachType kind) {
  return !chat.chatAttaches.empty() && chat.chatAttaches.front().type == static_cast<int32_t>(kind);
}

// Asks for another player's details; the HUD's strip opens the window the
// purpose names when the answer comes.
void AskOtherUserInfo(WinChatMain::OpenOtherUserInfoType purpose, int64_t roleId) {
  // The purpose is recorded before the request goes out, so it is already in place when the answer
  // arrives.
  if (WinChatMain* strip = WinChatMain::OfHome()) strip->ExpectOtherUserInfo(purpose);
  if (auto* account = NetDataControllerManager::Singleton().GetModel<NDCAccount>()) {
    Pb::GetOtherUserInfo ask;
    ask.set_id(roleId);
    account->GetOtherUserInfo(ask);
  }
}

// A row's head icon whose pictures load on the page: the first rows are
// drawn while the panel is still hidden before its slide-in.
class RowHeadIcon : public PlayerIcon {
 public:
  // The component that the picture loads run on. ShowSender sets it to the page right after adding
  // the icon and before SetPlayer is called; while it is unset the icon itself is used.
  engine::Ref<engine::Component> runner;

 protected:
  void LoadSprite(const std::string& bundle, const std::string& asset, engine::Image* image, bool inReview) override {
    engine::Component* mono = runner ? runner.get() : this;
    if (inReview) WinBase::ChangeSpriteAsyncInReview(bundle, asset, image, mono);
    else WinBase::ChangeSpriteAsync(bundle, asset, image, mono, false, false);
  }
};

}  // namespace

void WinChatPage::Register() { engine::ComponentRegistry::Register<WinChatPage>(kClassName); }

// An index outside the tabs falls back to COMPREHENSIVE, the channel of tab 0.
WinChatPage::ChatType WinChatPage::GetChatType(int index) {
  return index >= 0 && index < kTabCount ? kTabChannels[static_cast<size_t>(index)] : ChatType::COMPREHENSIVE;
}

// The reverse of GetChatType. A channel without a tab of its own, such as NOTICE, gives 0.
int WinChatPage::GetMenuBtnIndex(ChatType type) {
  for (int i = 0; i < kTabCount; ++i)
    if (kTabChannels[static_cast<size_t>(i)] == type) return i;
  return 0;
}

// Kept in tab order without COMPREHENSIVE, so a channel's position plus one is its tab index:
// FAMILY is at position 2 here and at tab 3. BuildTabs relies on this offset.
const std::array<ChatType, 7>& WinChatPage::UnlockOrder() {
  static const std::array<ChatType, 7> order = {ChatType::WORLD, ChatType::ORDINARY, ChatType::FAMILY,
                                                ChatType::TEAM,  ChatType::GROUP,    ChatType::CAMP,
                                                ChatType::SYSTEM};
  return order;
}

// A message older than day_seconds by the server's clock shows its date and minutes; a newer one
// shows the time of day with seconds. An age of exactly day_seconds still counts as new.
std::string WinChatPage::GetFormatTime(int64_t time) {
  const engine::DateTime local = Qz::Tools::TimeFromUnixstamp(time);
  const bool old = Qz::Tools::ServerTime() - static_cast<double>(time) > static_cast<double>(day_seconds);
  return local.ToString(old ? "yyyy-MM-dd HH:mm" : "HH:mm:ss");
}

std::string WinChatPage::DisplayText(Model::Chat& chat) {
  // Client lines (no sender) carry the client's own markup.
  if (!chat.chatUserInfo) return chat.GetChatMessage();
  // Escaping comes before the formatting below: markup typed by a player is shown as plain
  // characters, while the coloured attachment names put in afterwards keep their markup.
  const std::string body = engine::RichText::Escape(chat.chatContent);
  if (!chat.chatAttachNamesByColor || chat.chatAttachNamesByColor->empty()) return body;
  std::vector<Qz::FormatArg> args(chat.chatAttachNamesByColor->begin(), chat.chatAttachNamesByColor->end());
  // The content is a pattern whose numbered places take the attachment names: "{0}" with one name
  // becomes that name. Since players can type braces as well, the pattern may be malformed; the
  // exception is caught here so that one bad line cannot stop the drawing of the whole list.
  try {
    return Qz::FormatArgs(body, std::span<const Qz::FormatArg>(args.data(), args.size()));
  } catch (const std::exception&) {
    return "数据格式错误，" + body;
  }
}

// Finds the attachment behind a clicked link by building each one's key again and comparing it
// with the link. Nothing happens when no key matches, for instance when the link is not an
// attachment link.
void WinChatPage::OnClickText(const std::shared_ptr<Model::Chat>& chat, const std::string& hrefName) {
  if (!chat || chat->chatAttaches.empty()) return;
  for (size_t i = 0; i < chat->chatAttaches.size(); ++i) {
    const auto& attach = chat->chatAttaches[i];
    // LinkKey gives a key only if the record for that kind is present, so the cases below read
    // chatAttachPlayer and chatAttachItem without testing them again.
    const auto key = LinkKey(attach);
    if (!key || *key != hrefName) continue;
    switch (static_cast<ChatAttachType>(attach.type)) {
      case ChatAttachType::ATTACH_USER: {
        AskOtherUserInfo(WinChatMain::OpenOtherUserInfoType::OpenSystemChatUser, attach.chatAttachPlayer->UserId);
        break;
      }
      case ChatAttachType::ATTACH_PET:
        // The store is given the message's snapshot id and the attachment's position within it, so
        // the index has to be the one from the full chatAttaches list.
        if (auto* store = Store()) store->OpenAttachWin(chat->SnapshotId, static_cast<int32_t>(i));
        break;
      case ChatAttachType::ATTACH_ITEM: {
        auto row = Config::PropData::GetItem(attach.chatAttachItem->ProtoId);
        if (!row) break;
        // Items of prop_type 3 have a details window. While the store still holds the message, it
        // opens the attachment from there; otherwise the window gets just the prototype id. Other
        // items go to the window that takes a list of prototype ids.
        if (row->prop_type == 3) {
          if (auto* store = Store(); store && store->IsHaveChatMess(chat->SnapshotId))
            store->OpenAttachWin(chat->SnapshotId, static_cast<int32_t>(i));
          else
            OpenWindow(BundlePath::petequipment_ui, MainWinFile::PetEquipmentSingleDetailsMain,
                       "WinPetEquipmentSingleDetailsMain", std::any(attach.chatAttachItem->ProtoId));
        } else {
          OpenWindow(BundlePath::getway_ui, MainWinFile::GetWay, "WinGetWay",
                     std::any(std::vector<int32_t>{attach.chatAttachItem->ProtoId}));
        }
        break;
      }
      default: break;
    }
  }
}

// Expects a list of at least three values: channel, attachment kind and the thing shared. A
// shorter list is ignored whole, and an element of another type leaves its field as it was. Start
// depends on the results, in BuildTabs for the channel and in ApplyShare for the shared thing.
void WinChatPage::OnInit(std::any param) {
  auto* list = engine::ParamCast<std::vector<std::any>>(&param);
  if (!list || list->size() < 3) return;
  if (auto* type = engine::ParamCast<int32_t>(&(*list)[0])) curr_type = static_cast<ChatType>(*type);
  if (auto* kind = engine::ParamCast<int32_t>(&(*list)[1])) chatAttachType = static_cast<ChatAttachType>(*kind);
  // The third value is tried as an item and as a pet. One std::any holds a single type, so at most
  // one of the two is stored.
  if (auto* item = engine::ParamCast<Pb::ChatAttachItem>(&(*list)[2])) save_pb_item = *item;
  if (auto* pet = engine::ParamCast<Pb::ChatAttachPet>(&(*list)[2])) save_pb_pet = *pet;
}

void WinChatPage::Awake() {
  MainWin::Awake();
  // These five events are the same ones Start hands to the chat, shop and team controllers through
  // AddView. An event added here needs its counterpart there.
  Receive(NDCChat::kRevChatMsgRequest, &WinChatPage::RevChatMsgRequest);
  Receive(NDCChat::kRecChatHistoryData, &WinChatPage::RecChatHistoryData);
  Receive(NDCChat::kRevChatGetDetailInfo, &WinChatPage::RevChatGetDetailInfo);
  Receive(NDCShop::kBuyComplate, &WinChatPage::BuyComplate);
  Receive(NDCTeam::kOnTeamLeave, &WinChatPage::OnTeamLeave);
  engine::SceneObject* root = gameObject();
  bg = engine::Ref<engine::SceneObject>(root->Find("bg"));
  // The panel starts 605 units to the left, hidden, and slides in.
  if (bg) DoMoveUI({kSlide, 0}, bg.get(), true, kSlideSeconds);
}

// Ties a click on a node to a member function. A missing node is skipped, so a panel without one
// of the optional buttons still opens.
void WinChatPage::Bind(engine::SceneObject* button, void (WinChatPage::*click)(), UIType kind) {
  if (!button) return;
  const engine::Ref<WinChatPage> self(this);
  AddEventCallBack(button, engine::EventTriggerType::PointerClick,
                   UIPointerCallback(self, [this, click](engine::PointerEventData&) { (this->*click)(); }), kind);
}

// Settles which channel the page opens on and marks its tab. The requested channel is kept if it
// is unlocked; otherwise the first unlocked one in UnlockOrder is taken. With none unlocked the
// page stays on COMPREHENSIVE and no tab is marked.
void WinChatPage::BuildTabs() {
  engine::SceneObject* panel = bg.get();
  for (int i = 0; i < kTabCount; ++i) menu_btn[static_cast<size_t>(i)] = engine::Ref<engine::SceneObject>(panel->Find(kTabPaths[static_cast<size_t>(i)]));
  int chosen = -1;
  if (ChatSendRules::CheckChannelUnLock(static_cast<int32_t>(curr_type))) {
    const auto& order = UnlockOrder();
    const auto at = std::find(order.begin(), order.end(), curr_type);
    // The added one skips the comprehensive tab: a request for TEAM, at position 3 in the order,
    // marks tab 4.
    chosen = at == order.end() ? 1 : static_cast<int>(at - order.begin()) + 1;
  } else {
    curr_type = ChatType::COMPREHENSIVE;
    const auto& order = UnlockOrder();
    for (size_t i = 0; i < order.size(); ++i) {
      const bool unlocked = ChatSendRules::CheckChannelUnLock(static_cast<int32_t>(order[i]));
      if (engine::SceneObject* tab = menu_btn[i + 1].get()) templateparts::Show(tab->Find("lock"), !unlocked);
      if (unlocked) {
        curr_type = order[i];
        chosen = static_cast<int>(i) + 1;
        break;
      }
    }
  }
  if (chosen >= 0) SetMenuButton(chosen);
  else
    for (auto& tab : menu_btn) templateparts::Show(tab ? tab->Find("yes") : nullptr, false);
  const engine::Ref<WinChatPage> self(this);
  for (auto& tab : menu_btn) {
    if (!tab) continue;
    // The handler carries the tab's node, and RefreshMsgData turns it back into an index by
    // looking it up in menu_btn.
    engine::SceneObject* node = tab.get();
    AddEventCallBack(node, engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self, [this, node](engine::PointerEventData&) { RefreshMsgData(node); }),
                     UIType::CommonButton);
  }
}

void WinChatPage::Start() {
  MainWin::Start();
  engine::SceneObject* panel = bg.get();
  if (!panel) return;
  // Comes before any drawing because it may change curr_type, and InitData reads that to choose
  // the list, the lower bar and the messages.
  BuildTabs();
  BuildTabRedPoints();
  scroll0 = engine::Ref<engine::SceneObject>(panel->Find("center/bg/scroll0"));
  scroll1 = engine::Ref<engine::SceneObject>(panel->Find("center/bg/scroll1"));
  msg_item_list0 = engine::Ref<engine::SceneObject>(panel->Find("center/bg/scroll0/list"));
  msg_item_list1 = engine::Ref<engine::SceneObject>(panel->Find("center/bg/scroll1/list"));
  // The template rows are the first child of each list. They stay hidden and in place, which is
  // why loops over rows start at child 1.
  msg_item_clone0 = engine::Ref<engine::SceneObject>(panel->Find("center/bg/scroll0/list/item"));
  msg_item_clone1 = engine::Ref<engine::SceneObject>(panel->Find("center/bg/scroll1/list/item"));
  templateparts::Show(msg_item_clone0.get(), false);
  templateparts::Show(msg_item_clone1.get(), false);
  Msgtip = engine::Ref<engine::SceneObject>(panel->Find("center/bg/Msgtip"));
  Msgtiptext = engine::Ref<engine::SceneObject>(panel->Find("center/bg/Msgtip/bg/Text"));
  down_tran = engine::Ref<engine::SceneObject>(panel->Find("down"));
  // The index of a lower bar has a meaning in InitData: 0 holds the input field, 1 the button for
  // joining a family, 2 the group channel's filters.
  for (size_t i = 0; i < down_bgs.size(); ++i)
    down_bgs[i] = engine::Ref<engine::SceneObject>(panel->Find(("down/bg" + std::to_string(i)).c_str()));
  FindGroupFilters();
  if (engine::SceneObject* input = panel->Find("down/bg0/chat_input"))
    chat_input = engine::Ref<engine::InputField>(input->GetComponent<engine::InputField>());
  expression_btn = engine::Ref<engine::SceneObject>(panel->Find("down/bg0/expression_btn"));
  send_btn = engine::Ref<engine::SceneObject>(panel->Find("down/bg0/send_btn"));
  send_btn_text = engine::Ref<engine::SceneObject>(panel->Find("down/bg0/send_btn/Text"));
  dlb_bg_toggle = engine::Ref<engine::SceneObject>(panel->Find("down/bg0/dlb_bg"));
  templateparts::Show(dlb_bg_toggle.get(), false);
  jiantou = engine::Ref<engine::SceneObject>(panel->Find("right/jiantou"));
  rect = engine::Ref<engine::SceneObject>(panel->Find("center/bg"));
  // The full height is remembered once. InitData works from this value on each drawing, so the
  // world channel's reduction does not add up over repeated redraws.
  if (auto* r = RectOf(rect.get())) rect_height = r->sizeDelta().y;
  InitGroupTargetList();

  // The emoji picker under the emoji area, which starts hidden.
  if (engine::SceneObject* area = panel->Find("center/bg1")) {
    area->SetActive(false);
    const engine::Ref<WinChatPage> self(this);
    AddWinPlug(BundlePath::social_ui, PlugWinFile::EmojiList, WinEmojiPanle::kClassName, area,
               WinplugCompleted(self, [this](WinPlug* plug) {
                 if (auto* emoji = dynamic_cast<WinEmojiPanle*>(plug)) {
                   StartRoutine(SetBigEmojiContentIE(engine::Ref<WinEmojiPanle>(emoji)));
                   // The picker's callback holds a reference to the page and checks it at the
                   // moment an emoji is chosen, so a choice made after the page is gone does
                   // nothing.
                   const engine::Ref<WinChatPage> page(this);
                   emoji->SendBigEmojiCallBack.push_back([page](const std::string& markup) {
                     if (WinChatPage* open = page.get()) open->RevBigImageData(markup);
                   });
                 }
               }));
  }
  Bind(expression_btn.get(), &WinChatPage::OnExpression);
  // Fills the field before the change listener is attached below; it also sets the text without
  // notifying, so the share is not mistaken for typing.
  ApplyShare();
  if (chat_input) {
    const engine::Ref<WinChatPage> self(this);
    chat_input->onValueChanged.AddListener(
        engine::Delegate<void(std::string)>(self, [this](std::string) { OnInputChanged(); }));
  }
  Bind(send_btn.get(), &WinChatPage::OnSendClick);
  Bind(panel->Find("down/bg0/qp_btn"), &WinChatPage::OnBubbleClick);
  Bind(Msgtip.get(), &WinChatPage::OnTipClick);
  Bind(jiantou.get(), &WinChatPage::ClosePage, UIType::UICloseButton);
  Bind(gameObject(), &WinChatPage::ClosePage, UIType::UICloseButton);
  // A click on the panel itself only folds the emoji area away; it never
  // closes the page.
  Bind(panel, &WinChatPage::HideChatChildPage);
  Bind(panel->Find("down/bg1/join_btn"), &WinChatPage::OnJoinFamily);
  // A drag that ends at the newest message reads the channel.
  for (engine::SceneObject* view : {scroll0.get(), scroll1.get()}) {
    if (!view) continue;
    // A view that lacks the scroll control gets one here, together with the scroll view's own
    // vertical bar. A control that is already on the view keeps its bar.
    auto* control = view->GetComponent<ScrollRectControl>();
    if (!control) {
      control = view->AddComponent<ScrollRectControl>();
      if (auto* scroll = view->GetComponent<engine::ScrollRect>())
        control->bar = engine::Ref<engine::Scrollbar>(scroll->verticalScrollbar());
    }
    control->OnInit(ScrollRectControl::AddNewItem(engine::Ref<WinChatPage>(this), [this](int num) { RefreshNewItem(num); }));
  }

  // Drawn with false because no tab was clicked: the list is not hidden while it settles, and the
  // jump to the newest line depends on the usual conditions.
  InitData(false);
  StartRoutine(ChatCountDownIE());

  auto& controllers = NetDataControllerManager::Singleton();
  engine::SceneObject* root = gameObject();
  if (auto* chat = controllers.GetModel(NDCType::NDCChat))
    for (std::string_view view :
         {NDCChat::kRevChatMsgRequest.name, NDCChat::kRecChatHistoryData.name, NDCChat::kRevChatGetDetailInfo.name})
      chat->AddView(std::string(view), root);
  if (auto* shop = controllers.GetModel(NDCType::NDCShop)) shop->AddView(NDCShop::kBuyComplate, root);
  if (auto* team = controllers.GetModel(NDCType::NDCTeam)) team->AddView(NDCTeam::kOnTeamLeave, root);
  const engine::Ref<WinChatPage> self(this);
  // ChatCountDownIE broadcasts this event each second, and the send button's label is refreshed
  // through it. OnDestroy removes these listeners together.
  listener.AddListener(GlobalEvent_Type::聊天_倒计时_刷新, MessengerListener::Callback<>(self, [this] { ChatCountDown(); }));
  listener.AddListener(Model::Chat::CreateChatStr, MessengerListener::Callback<>(self, [this] { RevCreateChat(); }));
  listener.AddListener(NDCAccount::kEnterGameEvent, MessengerListener::Callback<>(self, [this] { RevUserOnEnterGame(); }));
  IsOnDestroy = false;

  if (SDKInterface::IsBanShuReview()) {
    // By the order of kTabChannels these are the team, group and camp tabs.
    for (int i : {4, 5, 6}) templateparts::Show(menu_btn[static_cast<size_t>(i)].get(), false);
    templateparts::Show(expression_btn.get(), false);
    templateparts::Show(panel->Find("down/bg0/qp_btn"), false);
  }
}

// The flags are set first, so a handler or routine that still gets to run sees them and leaves
// early. Listeners and routines are dropped next, and the base class is torn down last.
void WinChatPage::OnDestroy() {
  IsOnDestroy = true;
  IsRunChatCountDown = false;
  listener.RemoveAllListener();
  StopAllRoutines();
  MainWin::OnDestroy();
}

// Shows a preview of what is being shared, for an item its name in square brackets. The preview is
// not what gets sent: SendChatMsgRequest replaces it with a placeholder and packs the item or pet
// itself.
void WinChatPage::ApplyShare() {
  if (!chat_input) return;
  if (chatAttachType == ChatAttachType::ATTACH_ITEM && save_pb_item) {
    chat_input->SetTextWithoutNotify(Qz::Format("[{0}]", ItemName(save_pb_item->protoid())));
  } else if (chatAttachType == ChatAttachType::ATTACH_PET && save_pb_pet) {
    std::string aptitude;
    if (auto constants = Config::GameConstant::GetItemDefault()) {
      const auto& names = constants->pet_score2name;
      const int64_t q = save_pb_pet->quality();
      // Guard: a quality without its name reads empty instead of out of range.
      if (q >= 0 && static_cast<size_t>(q) < names.size()) aptitude = TextOf(names[static_cast<size_t>(q)]);
    }
    chat_input->SetTextWithoutNotify(Localization::StrFormat(TextOf(kPetShareText), aptitude, ItemName(save_pb_pet->protoid())));
  }
}

// A pending share or big emoji is all or nothing: the first edit of its preview drops it and
// empties the field, including the character just typed. With nothing pending, ordinary typing is
// left alone.
void WinChatPage::OnInputChanged() {
  const bool pending = chatAttachType != ChatAttachType::NONE || !ChatSendRules::Trim(BigImageData).empty();
  if (pending) ClearChatInputData();
}

// Attachment kind, saved item, saved pet and emoji markup are cleared together so that no half of
// a share is left for the next message. The text is set without notifying, which keeps
// OnInputChanged from being called again from here.
void WinChatPage::ClearChatInputData() {
  chatAttachType = ChatAttachType::NONE;
  if (chat_input) chat_input->SetTextWithoutNotify("");
  save_pb_item.reset();
  save_pb_pet.reset();
  BigImageData.clear();
}

void WinChatPage::RevBigImageData(const std::string& str) {
  // Clearing has to come first, because it empties BigImageData as well; the new markup is stored
  // at the end. Choosing an emoji therefore also replaces a pending item or pet.
  ClearChatInputData();
  const auto number = ChatEmoji::GetBigEmojiImage(str);
  int32_t n = 0;
  // The number picks the emoticon text shown in the field. A missing or unreadable number leaves
  // 0. The markup itself is not shown; it waits in BigImageData for OnSendClick.
  if (number && !number->empty()) n = std::atoi(number->c_str());
  if (chat_input)
    if (auto constants = Config::GameConstant::GetItemDefault())
      chat_input->SetTextWithoutNotify(TextOf(Config::GameConstant::GetEmoticon(*constants, n)));
  BigImageData = str;
}

// These channels are drawn in scroll1 with the simpler row layout, and InitData shows none of the
// lower bars for them. The other channels use scroll0.
bool WinChatPage::IsSystemChannel(ChatType type) const {
  return type == ChatType::COMPREHENSIVE || type == ChatType::SYSTEM || type == ChatType::NOTICE;
}

engine::ScrollRect* WinChatPage::ShownScroll() const {
  engine::SceneObject* view = IsSystemChannel(curr_type) ? scroll1.get() : scroll0.get();
  return view ? view->GetComponent<engine::ScrollRect>() : nullptr;
}

engine::SceneObject* WinChatPage::ShownList() const {
  return IsSystemChannel(curr_type) ? msg_item_list1.get() : msg_item_list0.get();
}

// Counts active children and leaves out the template at child 0. Spare rows that ReuseRows has
// hidden are not counted.
int WinChatPage::ShownRows() const {
  engine::SceneObject* list = ShownList();
  int shown = 0;
  for (int i = 1; list && i < list->childCount(); ++i) shown += list->GetChild(i)->activeSelf() ? 1 : 0;
  return shown;
}

// Finds a row through the list saved at the last drawing, so it depends on ReuseRows having
// recorded exactly what the rows show. Messages are compared by address, not by content.
engine::SceneObject* WinChatPage::RowOf(const Model::Chat* chat) const {
  engine::SceneObject* list = ShownList();
  for (size_t i = 0; list && i < tem_save_curr_chats.size(); ++i)
    if (tem_save_curr_chats[i].get() == chat) return list->GetChild(static_cast<int>(i) + 1);
  return nullptr;
}

// Makes children 1 to n available for n messages. The difference d compares the children present
// with n rows plus the template. With 6 children and 8 messages d is -3, and three rows are
// cloned; with 11 children and 8 messages d is 2, and two rows are hidden and moved behind the
// others.
void WinChatPage::ReuseRows(engine::SceneObject* list, engine::SceneObject* clone, const ChatList& chats) {
  const int n = static_cast<int>(chats.size());
  const int d = list->childCount() - (n + 1);
  if (d < 0) {
    for (int i = 0; i < -d; ++i) Clone(clone, false, false);
  } else if (d > 0) {
    // Counts down because moving a child to the end shifts the ones after it: with d at 2, child 2
    // goes first and child 1 is still child 1. Counting up would skip a row.
    for (int i = d; i >= 1; --i) {
      engine::SceneObject* child = list->GetChild(i);
      child->SetActive(false);
      child->SetAsLastSibling();
    }
  } else {
    // Rows keep the messages they showed: the rows of the messages that fell
    // off the old end move to the end, for the new ones.
    size_t i = 0;
    // Counts the old messages at the front that are no longer in the new list. If A B C D becomes
    // C D E F, i is 2: the rows of A and B move to the end for E and F, and C and D keep their
    // rows along with any emoji picture already loaded.
    while (i < tem_save_curr_chats.size() &&
           std::find(chats.begin(), chats.end(), tem_save_curr_chats[i]) == chats.end())
      ++i;
    // If no old message survived there is nothing to line up, and the rows are refilled where they
    // are.
    if (i < tem_save_curr_chats.size())
      for (size_t k = 0; k < i; ++k) list->GetChild(1)->SetAsLastSibling();
  }
  // Stored last, because the comparison above still needs the previous drawing.
  tem_save_curr_chats = chats;
}

// Redraws the current channel from the store: picks list and lower bar, reuses rows, fills them in
// order, then decides whether to jump to the newest line. is_menu is true after a tab click, which
// always jumps. Without chat data or a panel nothing is drawn.
void WinChatPage::InitData(bool is_menu) {
  auto* store = Store();
  engine::SceneObject* panel = bg.get();
  if (!store || !panel) return;
  HideGroupLists();
  ChatList& chats = store->GetChats(static_cast<int32_t>(curr_type), curr_group_require_index, curr_group_require_nd_index);
  SetHeight(rect.get(), rect_height);
  templateparts::Show(dlb_bg_toggle.get(), false);
  const bool system = IsSystemChannel(curr_type);
  templateparts::Show(scroll1.get(), system);
  templateparts::Show(scroll0.get(), !system);
  if (chat_input) chat_input->SetCharacterLimit(system ? 0 : ChatSendRules::kMaxLength);
  // Index into down_bgs; -1 hides all of them. The group channel gets its filters, the family
  // channel without a family gets the join bar, and the rest get the input field.
  int bar = -1;
  if (!system) {
    if (curr_type == ChatType::GROUP) {
      RefreshGroupRequireList();
      bar = 2;
    }
    else if (curr_type == ChatType::FAMILY && FamilyId() < 1) bar = 1;
    else bar = 0;
    if (curr_type == ChatType::WORLD) {
      SetHeight(rect.get(), rect_height - kWorldAreaShrink);
      templateparts::Show(dlb_bg_toggle.get(), true);
    }
  }
  for (size_t i = 0; i < down_bgs.size(); ++i) templateparts::Show(down_bgs[i].get(), static_cast<int>(i) == bar);

  engine::SceneObject* list = system ? msg_item_list1.get() : msg_item_list0.get();
  engine::SceneObject* clone = system ? msg_item_clone1.get() : msg_item_clone0.get();
  if (!list || !clone) return;
  // The emoji loader works through AddCreateBQList, whose entries point at holders inside the
  // rows. It is stopped and the queue emptied before rows change their messages; filling the rows
  // below queues what is still needed.
  if (!feelRoutine_.empty()) feelRoutine_.Stop();
  feelRoutine_ = {};
  AddCreateBQList.clear();
  // The walk reads a copy: kind-2 removals found on the way apply after it.
  const ChatList shown = chats;
  ReuseRows(list, clone, shown);
  // While this is set, DelChatMsgModel puts kind-2 lines aside in removeAfterWalk_ and leaves the
  // store's list alone.
  walking_ = true;
  for (size_t i = 0; i < shown.size(); ++i) {
    engine::SceneObject* row = list->GetChild(static_cast<int>(i) + 1);
    row->SetActive(true);
    // The previous message goes along because the row needs it for two choices: whether its time
    // is shown and which channel label it gets.
    SetMsgItemInfo(row, shown[i], system, i == 0 ? nullptr : shown[i - 1].get(), shown);
  }
  walking_ = false;
  // The queue is swapped for an empty one before the removals start. They run without a refresh,
  // since that would call InitData from inside itself, so the removed lines stay visible until the
  // next drawing.
  for (const auto& gone : std::exchange(removeAfterWalk_, {})) DelChatMsg(gone, curr_type, false);
  if (!AddCreateBQList.empty()) feelRoutine_ = StartRoutine(CreateFeelIE());
  // The rebuild has to come before the measurements below: the content height used for the fit
  // test would otherwise still be that of the previous rows.
  if (auto* r = RectOf(list)) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(r);
  engine::ScrollRect* scroll = ShownScroll();
  engine::Scrollbar* bar_ = scroll ? scroll->verticalScrollbar() : nullptr;
  const float value = bar_ ? bar_->value() : scroll ? scroll->verticalNormalizedPosition() : 1;

  bool follow = false;
  // The player's own newest line pulls the view down even when they have scrolled up. The group
  // channel is left out, as are system channels and tab changes, which jump anyway.
  if (!is_menu && !chats.empty() && !system && curr_type != ChatType::GROUP && IsMine(*chats.back())) follow = true;
  if (scroll) {
    // A list that fits its view follows as well.
    auto* view = RectOf(scroll->gameObject());
    auto* content = RectOf(list);
    if (value == 1 && view && content && content->rect().height <= view->rect().height) follow = true;
    // Someone at 0.25 is taken to the newest line. Someone reading at 0.6 stays where they are and
    // keeps the unread count, unless their own line has just arrived or the tab changed.
    if (value <= kNearNewest || follow || is_menu) {
      if (bar_) bar_->SetValue(0);
      // After a tab change the list is hidden so that the jump is not seen. ScrollToNewestIE shows
      // it again, so the start of that routine below must not be skipped.
      if (is_menu) list->SetActive(false);
      // The routine being stopped may be the one that was about to show a hidden list; the new one
      // started next takes over that duty.
      if (!scrollRoutine_.empty()) scrollRoutine_.Stop();
      scrollRoutine_ = StartRoutine(ScrollToNewestIE(engine::Ref<engine::ScrollRect>(scroll), engine::Ref<engine::SceneObject>(list)));
      RefreshNewItemByChatType(1, curr_type);
    }
  } else {
    Qz::Logger::Log("save_scroll is null");
  }
  // Both the unread tip and the send button depend on the channel, so they are refreshed even if
  // the view did not move.
  SetMsgTipText(curr_type);
  ChatCountDown();
}

// Fills one reused row completely. Whatever the previous message set, such as buttons, click
// handlers, heights, bubble and visible side, has to be set again or cleared here. System channels
// use a flat layout; the others show one of three sides, for the player, another player or a line
// without sender. The link handler is attached at the end for both.
void WinChatPage::SetMsgItemInfo(engine::SceneObject* row, const std::shared_ptr<Model::Chat>& chat, bool isSystem,
                                 const Model::Chat* up_chat, const ChatList& chats) {
  const engine::Ref<WinChatPage> self(this);
  // The channel the row stands for: a template message filed under several
  // channels is labelled with the next of them on each of its rows.
  ChatType channel = WinChatMain::GetChatType(up_chat, chat.get(), curr_type, &chats);
  // Notices are labelled as system lines.
  if (channel == ChatType::NOTICE) channel = ChatType::SYSTEM;
  std::string text = DisplayText(*chat);
  // The time is shown on the first row and wherever the gap to the previous message reaches
  // kTimeGap. The absolute value covers messages whose times are not in ascending order.
  const bool timeShown = !up_chat || std::llabs(chat->msgtime - up_chat->msgtime) >= kTimeGap;
  // Without a time line the parts of the row move up by 30 and the row gets 30 shorter. The name,
  // for example, sits at -53 with the time shown and at -23 without.
  const float b = timeShown ? 0 : 30;
  engine::SceneObject* info = nullptr;
  bool bigEmoji = false;
  if (isSystem) {
    if (auto shown = Config::Channel::GetItem(static_cast<int64_t>(channel)))
      if (auto* label = TextAt(row, "icon/text")) label->SetText(TextOf(shown->name));
    // Hidden first for a reused row; a template with a button prefab shows it again below.
    templateparts::Show(row->Find("btn"), false);
    if (chat->chatUserInfo) {
      std::string name = chat->chatUserInfo->senderName;
      // A blank sender name is replaced by a fixed text, so the line does not begin with a bare
      // colon.
      if (ChatSendRules::Trim(name).empty()) name = TextOf(kNoNameText);
      text = "<color=#05B0ED>" + engine::RichText::Escape(name) + "：</color>" + text;
    }
    bool buttons = false;
    // Id 0 names no template: it is not looked up (and not reported missing).
    if (auto content = chat->AttachConfigId != 0 ? Config::MessageContent::GetItem(chat->AttachConfigId) : nullptr) {
      const std::vector<int32_t> model(content->model.begin(), content->model.end());
      buttons = content->UI_prefab != 0;
      templateparts::Show(row->Find("btn"), buttons);
      if (buttons)
        for (const char* path : {"btn/btn_cancel", "btn/btn_ok"})
          if (engine::SceneObject* button = row->Find(path)) {
            // The button may still carry the handler of the message this row showed before, and
            // adding without removing would act on both.
            RemoveAllEventCallBack(button, engine::EventTriggerType::PointerClick);
            // Held weakly so that the button does not keep a removed message alive. The channel is
            // captured by value because curr_type may have changed by the time of the click.
            const std::weak_ptr<Model::Chat> weak = chat;
            AddEventCallBack(button, engine::EventTriggerType::PointerClick,
                             UIPointerCallback(self,
                                               [this, weak, drawnIn = curr_type, model](engine::PointerEventData&) {
                                                 if (auto line = weak.lock()) DelChatMsgModel(line, drawnIn, model);
                                               }),
                             UIType::CommonButton);
          }
      // The template's removal rule also applies on being drawn, without a click: kind 3 starts
      // its timer here and kind 2 is queued until the walk ends.
      if (!model.empty()) DelChatMsgModel(chat, curr_type, model);
    }
    // Leaves NOTICE as the one system-layout channel whose rows show a time.
    const bool time = curr_type != ChatType::SYSTEM && curr_type != ChatType::COMPREHENSIVE;
    templateparts::Show(row->Find("time"), time);
    if (auto* label = TextAt(row, "time")) label->SetText(GetFormatTime(chat->msgtime));
    info = row->Find("info");
    if (auto* label = TextAt(info)) {
      label->SetText(Unmarked(info, text));
      const float h = label->preferredHeight();
      SetHeight(info, h);
      // Adds 5 units of margin, and 40 more when a time or buttons need room under the text: a
      // text 30 high gives a row of 35, or 75 with buttons.
      SetHeight(row, h + 5 + (time || buttons ? 40 : 0));
    }
  } else {
    const char* kind = !chat->chatUserInfo ? "sys" : IsMine(*chat) ? "myself" : "other";
    for (const char* node : {"myself", "other", "sys"}) templateparts::Show(row->Find(node), std::string_view(node) == kind);
    engine::SceneObject* side = row->Find(kind);
    // A row without the wanted side is left as it is, and no link handler is attached to it.
    if (!side) return;
    // Has a value when the content is a big emoji. The message is then drawn as a picture in
    // img_bg, with the text bubble hidden and its text empty.
    const auto emoji = ChatEmoji::GetBigEmojiImage(chat->chatContent);
    bigEmoji = emoji.has_value();
    engine::SceneObject* bubble = side->Find("info_bg");
    info = side->Find("info_bg/info");
    templateparts::Show(side->Find("time"), timeShown);
    if (auto* label = TextAt(side, "time")) label->SetText(GetFormatTime(chat->msgtime));
    if (!emoji) {
      const JoinInfo join = TestGroupJoinInfo(curr_type, *chat);
      const bool familyCall = curr_type == ChatType::FAMILY && FirstAttachIs(*chat, ChatAttachType::ATTACH_FAMILY_CALL);
      const bool help = curr_type == ChatType::FAMILY && FirstAttachIs(*chat, ChatAttachType::Attach_HelpFamilyIdentify);
      // Adds the link that OnLink acts on. Its target is one of the page's own keys, kJoinKey or
      // kHelpKey, and not an attachment key. It is added before measuring, so the bubble has room
      // for the label.
      if (join.is_join_server || join.is_join || familyCall || help)
        text = Qz::Format("{0}<a href={1}><color=#00ccff>[{2}]</color></a>", text, help ? kHelpKey : kJoinKey,
                          TextOf(help ? kHelpLabel : kJoinLabel));
    }
    templateparts::Show(bubble, !emoji);
    float h = 0;
    if (!emoji) {
      // The text wraps at the full bubble's width while it is measured.
      SetWidth(bubble, kBubbleMax);
      // Forced at once because the wrapped height read next depends on the label's new width, and
      // a normal layout pass would come too late.
      if (auto* r = RectOf(bubble)) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(r);
    }
    if (auto* label = TextAt(info)) {
      label->SetText(emoji ? std::string() : Unmarked(info, text));
      h = label->preferredHeight();
      if (!emoji) {
        // A line without a sender keeps the full bubble width.
        if (chat->chatUserInfo) SetWidth(bubble, std::min(label->preferredWidth() + kBubblePad, kBubbleMax));
        // The bubble adds 40 units around a player's text and 20 around a line without sender; the
        // fuller layout also places it lower, at b - 64 against b - 32.
        SetHeight(bubble, h + (chat->chatUserInfo ? 40 : 20));
        SetY(bubble, chat->chatUserInfo ? b - 64 : b - 32);
      }
    }
    if (chat->chatUserInfo) {
      // Names come from other players, so they are escaped to keep typed markup from being
      // interpreted.
      if (auto* name = TextAt(side, "name")) name->SetText(engine::RichText::Escape(chat->chatUserInfo->senderName));
      ShowSender(side, *chat->chatUserInfo);
      std::vector<engine::SceneObject*> labels;
      for (const char* background : kChannelLabels) labels.push_back(side->Find(std::string("icon/") + background));
      WinChatMain::ShowChatBtn(labels, side->Find("icon/text"), channel);
      SetY(side->Find("name"), b - 53);
      SetY(side->Find("head_icon"), b - 75.6f);
      SetY(side->Find("icon"), b - 43.6f);
      SetY(side->Find("time"), -17);
      engine::SceneObject* holder = side->Find("img_bg");
      templateparts::Show(holder, emoji.has_value());
      if (emoji && holder) {
        SetY(holder, b - 75);
        // A holder that already shows this emoji keeps its picture.
        const bool kept = holder->childCount() == 1 && holder->GetChild(0)->name() == *emoji;
        // The old pictures are destroyed immediately because the loop ends on childCount; a
        // delayed destroy would leave the count unchanged.
        if (!kept) {
          while (holder->childCount() > 0) engine::DestroyImmediate(holder->GetChild(0));
          // The picture is loaded later by CreateFeelIE, which names it after the emoji. That name
          // is what the check above recognises on the next drawing.
          AddCreateBQList.emplace_back(*emoji, engine::Ref<engine::SceneObject>(holder));
        }
      }
      // One line of text up to 20 high fits the basic height; more text adds its excess. With the
      // time shown, h of 60 gives 160 and h of 15 gives 120. An emoji row has a fixed height of
      // 215, or 185 without the time.
      SetHeight(row, emoji ? 215 - b : 120 - b + std::max(0.0f, h - 20));
      if (engine::SceneObject* head = side->Find("head_icon")) {
        RemoveAllEventCallBack(head, engine::EventTriggerType::PointerClick);
        // Both values are copied into the handler, so a later click does not need the message to
        // exist any more.
        const bool mine = IsMine(*chat);
        const int64_t sender = chat->chatUserInfo->userId;
        AddEventCallBack(head, engine::EventTriggerType::PointerClick,
                         UIPointerCallback(self, [mine, sender](engine::PointerEventData&) {
                           if (mine) {
                             Qz::Logger::Log("选中的是自己");
                             return;
                           }
                           AskOtherUserInfo(WinChatMain::OpenOtherUserInfoType::OpenChatOtherIcon, sender);
                         }),
                         UIType::CommonButton);
      }
    } else {
      // A line without sender takes its text height plus 55 with the time or 25 without: 20
      // becomes 75 or 45.
      SetHeight(row, h + (timeShown ? 55 : 25));
    }
  }
  // Measured without markup, shown with it.
  if (auto* label = TextAt(info)) label->SetText(bigEmoji ? std::string() : text);
  if (auto* links = info ? info->GetComponent<engine::TextPic>() : nullptr) {
    // Clears the listeners of the message shown here before; otherwise one click on a reused row
    // would also act for the older message.
    links->onHrefClick.RemoveAllListeners();
    const std::weak_ptr<Model::Chat> weak = chat;
    links->onHrefClick.AddListener(engine::Delegate<void(std::string)>(self, [this, weak](std::string key) {
      if (auto line = weak.lock()) OnLink(line, key);
    }));
  }
}

// Draws the sender's head icon and bubble from the decorations sent along with the message. A slot
// that is not filled counts as decoration 0.
void WinChatPage::ShowSender(engine::SceneObject* side, const Model::Chat::ChatUserInfo& sender) {
  const auto slot = [&sender](int32_t key) {
    auto it = sender.equipDecorates.find(key);
    return it == sender.equipDecorates.end() ? 0 : it->second;
  };
  if (engine::SceneObject* head = side->Find("head_icon")) {
    PlayerIcon* icon = head->GetComponent<PlayerIcon>();
    // The icon component is added the first time a row needs one and stays on the row, so later
    // messages in it only call SetPlayer again.
    if (!icon) {
      auto* own = head->AddComponent<RowHeadIcon>();
      own->runner = engine::Ref<engine::Component>(this);
      icon = own;
    }
    icon->SetPlayer(slot(PlayerIcon::kBorderDecorate), slot(PlayerIcon::kIconDecorate), sender.lv, 0);
  }
  engine::SceneObject* bubble = side->Find("info_bg");
  engine::Image* frame = bubble ? bubble->GetComponent<engine::Image>() : nullptr;
  if (!frame) return;
  const std::string sprite = BubbleSprite(slot(kBubbleDecorate));
  // A reused row must not keep the bubble of the sender it showed before.
  if (sprite.empty()) frame->SetSprite(nullptr);
  else ChangeSpriteAsync(kDecorationBundle, sprite, frame);
}

// Gives an empty name for decoration 0 and for an id without a table row; ShowSender then clears
// the bubble's sprite.
std::string WinChatPage::BubbleSprite(int32_t decoration) {
  auto row = decoration != 0 ? Config::DecorateItem::GetItem(decoration) : nullptr;
  return row ? row->prop_icon1 : std::string();
}

// Sorts a clicked link by its key: the page's join and help links are handled here, and other keys
// go to OnClickText as attachment links.
void WinChatPage::OnLink(const std::shared_ptr<Model::Chat>& chat, const std::string& key) {
  if (key == kJoinKey) {
    const JoinInfo join = TestGroupJoinInfo(curr_type, *chat);
    const bool familyCall = curr_type == ChatType::FAMILY && FirstAttachIs(*chat, ChatAttachType::ATTACH_FAMILY_CALL);
    // Whom the application goes to: for a shout or a family call the sender of the line, for the
    // server's recruitment the user in its team record. If neither can be found, nothing is sent.
    int64_t user = 0;
    // Guard: a shout always carries its sender; without one the record decides.
    if ((join.is_join || familyCall) && chat->chatUserInfo) user = chat->chatUserInfo->userId;
    else if (join.is_join_server) user = join.recordUser;
    else {
      Qz::Logger::Log("发送组队申请出现未知数据");
      return;
    }
    Pb::Team_ApplyJoin request;
    request.set_userid(user);
    if (auto* team = NetDataControllerManager::Singleton().GetModel<NDCTeam>()) team->SendApplyJoinTeam(request);
  } else if (key == kHelpKey) {
    if (FamilyId() < 1) {
      templateparts::Tip(TextOf(kNoFamilyTip), WinChatPage::kTipSeconds, false);
      return;
    }
    if (WinHome* home = WinHome::OpenedHome.get()) {
      // The data for the family window is stored before the request is sent, so it is there when
      // the reply is handled.
      home->Save_Family_Main_Data = std::vector<std::any>{3, 0, 4, std::any()};
      home->SendFamilyRequest();
    }
  } else {
    OnClickText(chat, key);
  }
}

void WinChatPage::SetMenuButton(int index) {
  for (int i = 0; i < kTabCount; ++i)
    if (engine::SceneObject* tab = menu_btn[static_cast<size_t>(i)].get()) templateparts::Show(tab->Find("yes"), i == index);
}

// Switches channel on a tab click. The checks run in order, first the channel's own limit, then
// camp, then team. curr_type changes only after they pass, so a refused click leaves the old tab
// and its messages in place.
void WinChatPage::RefreshMsgData(engine::SceneObject* tab) {
  if (!tab) return;
  int index = 0;
  for (int i = 0; i < kTabCount; ++i)
    if (menu_btn[static_cast<size_t>(i)].get() == tab) index = i;
  const ChatType type = GetChatType(index);
  // A game_limit of 0 means the channel has no condition. Otherwise a non-empty text lists what is
  // not met, and it is shown as the tip.
  if (auto row = Config::Channel::GetItem(static_cast<int64_t>(type)); row && row->game_limit != 0) {
    const std::string conditions = Config::GameLimitItem::GetLimitCondits(row->game_limit, engine::LocalParts{});
    if (!conditions.empty()) {
      templateparts::Tip(conditions, WinChatPage::kTipSeconds, false);
      return;
    }
  }
  auto& me = Model::User::Me;
  if (type == ChatType::CAMP && (!me || !me->m_CampData)) {
    templateparts::Tip(TextOf(kNoCampTip), WinChatPage::kTipSeconds, false);
    return;
  }
  if (type == ChatType::TEAM && (!me || !me->m_TeamInfoData || me->m_TeamInfoData->TeamID < 1)) {
    templateparts::Tip(TextOf(kNoTeamTip), WinChatPage::kTipSeconds, false);
    return;
  }
  // Clicking the open tab again does nothing, so it neither redraws nor moves the scroll position.
  if (type == curr_type) return;
  curr_type = type;
  SetMenuButton(index);
  InitData(true);
}

int WinChatPage::GetMsgNumByType(ChatType type) const {
  auto* store = Store();
  if (!store) return 0;
  auto it = store->SaveDynamicNums.find(static_cast<int32_t>(type));
  return it == store->SaveDynamicNums.end() ? 0 : it->second;
}

// More than a query: the unread count of a locked channel is reset to 0 here, so messages the
// player cannot open do not light the red point.
bool WinChatPage::IsShowChatRedPoint(ChatType type) {
  auto* store = Store();
  if (store && !ChatSendRules::CheckChannelUnLock(static_cast<int32_t>(type)))
    store->SaveDynamicNums[static_cast<int32_t>(type)] = 0;
  return GetMsgNumByType(type) > 0;
}

// num is tested only for its sign: a negative value is ignored, and any other clears the whole
// unread count of the channel, whatever its size.
void WinChatPage::RefreshNewItemByChatType(int num, ChatType type) {
  if (num < 0) return;
  if (auto* store = Store()) store->SaveDynamicNums[static_cast<int32_t>(type)] = 0;
  SetMsgTipText(type);
}

void WinChatPage::SetMsgTipText(ChatType type) {
  const int count = GetMsgNumByType(type);
  if (count < 1) {
    templateparts::Show(Msgtip.get(), false);
  } else {
    templateparts::Show(Msgtip.get(), true);
    if (auto* label = TextAt(Msgtiptext.get())) label->SetText(Localization::StrFormat(TextOf(kNewMessagesTip), count));
  }
  // Sent whether or not the tip is visible, so the red points follow a count that has dropped to 0
  // as well.
  Messenger::Broadcast(GlobalEvent_Type::聊天_新消息_红点);
}

void WinChatPage::OnBubbleClick() {
  if (auto* manager = WindowManager::Instance().get())
    manager->CreateWindow(BundlePath::userinfo_ui, MainWinFile::AdornCenter, "WinChangeAdorn")->SetShowCoverBack(false).Open();
}

void WinChatPage::OnTipClick() {
  if (engine::ScrollRect* scroll = ShownScroll()) {
    // The bar and the scroll view are both set, since InitData reads the position from the bar
    // when there is one and from the view when there is none.
    if (auto* bar = scroll->verticalScrollbar()) bar->SetValue(0);
    scroll->SetVerticalNormalizedPosition(0);
  } else {
    Qz::Logger::Log("save_scroll is null");
  }
  RefreshNewItemByChatType(1, curr_type);
  SetMsgTipText(curr_type);
}

// Folds away the emoji area and the two filter lists. ClosePage tests the same three paths, so a
// new fold-out part has to be added in both places.
void WinChatPage::HideChatChildPage() {
  if (engine::SceneObject* panel = bg.get()) {
    templateparts::Show(panel->Find("center/bg1"), false);
    templateparts::Show(panel->Find("down/bg2/target/scroll"), false);
    templateparts::Show(panel->Find("down/bg2/require/scroll"), false);
  }
}

void WinChatPage::OnJoinFamily() {
  if (WinHome* home = WinHome::OpenedHome.get()) home->SendFamilyRequest();
  HideGroupLists();
  ClosePage();
}

// Closes in two steps: while the emoji area or a filter list is open, the first call only folds
// them away, and the next one closes the page.
void WinChatPage::ClosePage() {
  if (engine::SceneObject* panel = bg.get()) {
    bool open = false;
    for (const char* path : {"center/bg1", "down/bg2/target/scroll", "down/bg2/require/scroll"})
      if (engine::SceneObject* child = panel->Find(path)) open = open || child->activeSelf();
    if (open) {
      HideChatChildPage();
      return;
    }
  }
  // Callbacks are removed before the slide starts, so further clicks during it cannot start a
  // second closing or send a message.
  RemoveAllEventCallBack();
  StartRoutine(ClosePageIE());
}

engine::Routine WinChatPage::ClosePageIE() {
  if (bg) DoMoveUI({-kSlide, 0}, bg.get(), false, kSlideSeconds);
  // Waits as long as the slide lasts; closing earlier would cut the movement off.
  co_await engine::WaitForSeconds(kSlideSeconds);
  Close();
}

// The two kinds of message part here: nullopt means the text is to be read from the input field,
// and a value is the markup of a big emoji.
void WinChatPage::OnSendClick() {
  const std::string emoji = ChatSendRules::Trim(BigImageData);
  SendChatMsg(emoji.empty() ? std::nullopt : std::optional<std::string>(BigImageData));
}

// Checks a message and settles its cost before anything is sent. There are four ways on: a refusal
// shown as a tip, the settings window, a send without cost, or a box asking the player to pay with
// items.
void WinChatPage::SendChatMsg(std::optional<std::string> str0) {
  const int32_t channel = static_cast<int32_t>(curr_type);
  // The toggle counts only while it is visible, so a state left on from the world channel has no
  // effect elsewhere. Big emoji are not checked as loud either.
  const bool loud = dlb_bg_toggle && dlb_bg_toggle->activeInHierarchy() && dlb_bg_toggle->GetComponent<engine::Toggle>() &&
                    dlb_bg_toggle->GetComponent<engine::Toggle>()->isOn();
  const ChatSendRules::Verdict verdict =
      ChatSendRules::Check(channel, chat_input ? chat_input->text() : std::string(), loud && !str0, str0.has_value());
  if (verdict.refusal) {
    templateparts::Tip(*verdict.refusal, WinChatPage::kTipSeconds, false);
    return;
  }
  if (verdict.settings) {
    if (auto* manager = WindowManager::Instance().get())
      manager->CreateWindow(BundlePath::commonui, MainWinFile::GraphicSetting, "GraphicSettings")
          ->SetShowCoverBack(false)
          .Open();
    return;
  }
  const auto [item, count] = verdict.cost;
  if (count <= 0) {
    SendChatMsgRequest(str0);
    return;
  }
  const int32_t have = ChatSendRules::Stock(item);
  // With a cost of 3 and a stock of 1, 2 are bought. With a stock of 5 the result is -2, which the
  // confirmation below treats as nothing to buy.
  const int32_t buy = count - have;
  const std::string name = ItemName(item);
  const std::string message = have >= count ? Localization::StrFormat(TextOf(kCostWithStock), count, name)
                                            : Localization::StrFormat(TextOf(kCostToBuy), count, name, have, buy);
  auto* manager = WindowManager::Instance().get();
  MessageBox* box = manager ? manager->ShowMessageBox(TextOf(kCostTitle), message, MessageBox::ButtonType::MB_OKCANCEL)
                            : nullptr;
  if (!box) return;
  const engine::Ref<WinChatPage> self(this);
  box->SetButtonMessage(MessageBox::IDOK, Dialog::ClickCallback([self, str0, item = item, buy] {
    // The box can be answered after the page has closed, so the handler holds a reference and
    // looks again before using it.
    WinChatPage* page = self.get();
    if (!page || page->IsOnDestroy) return;
    if (buy < 1) {
      page->SendChatMsgRequest(str0);
      return;
    }
    // The send waits for this purchase; the shop's report makes it.
    page->pending_ = PendingPurchase{str0};
    // The pending entry is set before the purchase begins, so the shop's report finds it. If the
    // purchase is turned down at once, the entry is dropped again; otherwise some later report
    // would send this message.
    if (Model::User::Me && !Model::User::Me->BuyItem(item, buy)) page->pending_.reset();
  }));
}

void WinChatPage::SendChatMsgRequest(std::optional<std::string> str0) {
  std::string content;
  if (!str0) {
    content = ChatSendRules::Trim(chat_input ? chat_input->text() : std::string());
    // The text is read and checked again, because after a purchase the field may no longer hold
    // what SendChatMsg checked.
    if (auto refusal = ChatSendRules::CheckText(content)) {
      templateparts::Tip(*refusal, WinChatPage::kTipSeconds, false);
      return;
    }
  } else {
    content = *str0;
  }
  const int32_t channel = static_cast<int32_t>(curr_type);
  // The cooldown starts when the message is sent and does not wait for the server's answer.
  ChatSendRules::StartCooldown(channel);
  Pb::ChatRequest request;
  request.set_chatcontent(content);
  request.set_chattype(channel);
  if (Model::User::Me) request.set_senderid(Model::User::Me->ID);
  if (curr_type == ChatType::WORLD) {
    engine::Toggle* toggle = dlb_bg_toggle ? dlb_bg_toggle->GetComponent<engine::Toggle>() : nullptr;
    // Only world messages carry this flag, and a big emoji is sent with it off whatever the toggle
    // says.
    request.set_loudspeaker(!str0 && toggle && toggle->isOn());
  }
  if (chatAttachType != ChatAttachType::NONE) {
    // For a shared pet or item the preview text is replaced by "{0}", the place where DisplayText
    // puts the attachment's coloured name. A kind with no saved pet or item is sent as a bare
    // type, and the typed content stays.
    if (chatAttachType == ChatAttachType::ATTACH_PET && save_pb_pet) {
      request.set_chatcontent("{0}");
      NDCChat::PackAttachTo(request, *save_pb_pet, static_cast<int32_t>(chatAttachType));
      if (curr_type == ChatType::WORLD) request.set_sharetag(1);
    } else if (chatAttachType == ChatAttachType::ATTACH_ITEM && save_pb_item) {
      request.set_chatcontent("{0}");
      NDCChat::PackAttachTo(request, *save_pb_item, static_cast<int32_t>(chatAttachType));
    } else {
      request.add_chatattaches()->set_type(static_cast<int32_t>(chatAttachType));
    }
  }
  if (NDCChat* chat = NDCChat::Instance()) chat->SendChatMsgRequest(request);
  // Empties the field and any pending share or emoji, so a second click does not send the same
  // thing again.
  ClearChatInputData();
}

void WinChatPage::BuyComplate() {
  if (IsOnDestroy || !pending_) return;
  // Guard: a purchase report sends only while a purchase this page started
  // is pending, and once: sending on every report would publish a line the
  // player never sent (an unrelated shop purchase, a kept big emoji again). The channel's rules were
  // passed before the purchase and are not asked again.
  const PendingPurchase pending = *pending_;
  pending_.reset();
  SendChatMsgRequest(pending.text);
}

engine::Routine WinChatPage::ChatCountDownIE() {
  static const engine::WaitForSeconds second{1};
  while (IsRunChatCountDown) {
    co_await second;
    // Tested again after the wait, because the page may have been destroyed during that second.
    if (!IsRunChatCountDown) break;
    // Counts the cooldowns down by one step, then the broadcast brings each listener's label up to
    // date; in the other order the label would lag a second behind.
    ChatSendRules::TickCooldowns();
    Messenger::Broadcast(GlobalEvent_Type::聊天_倒计时_刷新);
  }
}

// Shows the remaining seconds of the current channel, such as "5s", and the normal send text once
// less than 1 is left.
void WinChatPage::ChatCountDown() {
  engine::Text* label = TextAt(send_btn_text.get());
  if (!label) return;
  const int32_t left = ChatSendRules::RemainingCooldown(static_cast<int32_t>(curr_type));
  label->SetText(left < 1 ? TextOf(kSendLabel) : Qz::Format("{0}s", left));
}

void WinChatPage::RevChatMsgRequest(const std::any& rr) {
  if (IsOnDestroy) return;
  const auto* response = engine::ParamCast<Pb::ChatResponse>(&rr);
  auto* store = Store();
  if (response && store) {
    const ChatList& chats =
        store->GetChats(static_cast<int32_t>(curr_type), curr_group_require_index, curr_group_require_nd_index);
    // Redraws only if the arriving message is the newest of the channel on screen, with the group
    // filters applied. A message for another channel or filter just updates the red points.
    if (!chats.empty() && chats.back()->SnapshotId == response->snapshotid()) {
      InitData(false);
      return;
    }
  }
  Messenger::Broadcast(GlobalEvent_Type::聊天_新消息_红点);
}

void WinChatPage::RecChatHistoryData(std::any) {
  if (IsOnDestroy) return;
  Messenger::Broadcast(GlobalEvent_Type::聊天_新消息_红点);
}

void WinChatPage::OnTeamLeave() {
  if (IsOnDestroy) return;
  // The team's unread count is cleared, since its tab can no longer be opened without a team.
  RefreshNewItemByChatType(1, ChatType::TEAM);
}

void WinChatPage::RevCreateChat() {
  if (IsOnDestroy) return;
  // Lines made by the client redraw the page only on the system channel; elsewhere the red points
  // are enough.
  if (curr_type == ChatType::SYSTEM) InitData(false);
  else Messenger::Broadcast(GlobalEvent_Type::聊天_新消息_红点);
}

void WinChatPage::RevUserOnEnterGame() {
  if (IsOnDestroy) return;
  InitData(false);
}

// The first number of the model is the kind of removal. {3, 10} removes the line after 10 seconds
// and {3} after 0; {2} removes it at once, or after the walk if a drawing is under way. Other
// kinds leave the line in place.
void WinChatPage::DelChatMsgModel(const std::shared_ptr<Model::Chat>& chat, ChatType drawnIn,
                                  const std::vector<int32_t>& model) {
  if (model.empty()) {
    Qz::Logger::Log("error model is null");
    return;
  }
  if (model[0] == 3) {
    // Every drawing starts a timer; the first to run removes the line and the
    // later ones find it gone.
    StartRoutine(DelChatMsgByTime(chat, drawnIn, model.size() > 1 ? static_cast<float>(model[1]) : 0.0f));
  } else if (model[0] == 2) {
    if (walking_) removeAfterWalk_.push_back(chat);
    else
      DelChatMsg(chat, drawnIn, false);
  }
}

// System lines are drawn only on system channels, whose lists are the
// channel's own: no goal filter picks among them.
void WinChatPage::DelChatMsg(const std::shared_ptr<Model::Chat>& chat, ChatType drawnIn, bool is_refresh) {
  auto* store = Store();
  if (!store || !chat) return;
  ChatList& chats = store->GetChats(static_cast<int32_t>(drawnIn), 0, 0);
  // Looked up by the message's own pointer. A line that is already gone ends the call here, which
  // is what lets several timers run for the same message.
  const auto at = std::find(chats.begin(), chats.end(), chat);
  if (at == chats.end()) return;
  store->RemoveChat(chats, at);
  if (is_refresh) InitData(false);
}

// Holds the message weakly during the wait, so the timer does not keep alive a line that was
// removed in the meantime. The channel is the one it was drawn in, even if the player has since
// changed tabs.
engine::Routine WinChatPage::DelChatMsgByTime(std::weak_ptr<Model::Chat> chat, ChatType drawnIn, float seconds) {
  co_await engine::WaitForSeconds(seconds);
  auto line = chat.lock();
  if (!line) co_return;
  DelChatMsg(line, drawnIn, true);
}

namespace {

// Also shows the rows again, which ends the hiding that InitData does after a tab change.
void HoldAtNewest(engine::ScrollRect* view, engine::SceneObject* rows) {
  if (!view) return;
  if (auto* bar = view->verticalScrollbar()) bar->SetValue(0);
  view->SetVerticalNormalizedPosition(0);
  if (rows) rows->SetActive(true);
}

}  // namespace

// The layout settles over two frames: the list is held at its newest line
// through them and shown again.
engine::Routine WinChatPage::ScrollToNewestIE(engine::Ref<engine::ScrollRect> scroll, engine::Ref<engine::SceneObject> list) {
  if (engine::ScrollRect* view = scroll.get()) {
    if (auto* bar = view->verticalScrollbar()) bar->SetValue(0);
    view->SetVerticalNormalizedPosition(0);
  }
  co_await engine::Yield;
  // The references are read afresh after each wait, since the view or the list may have been
  // destroyed in between.
  HoldAtNewest(scroll.get(), list.get());
  co_await engine::Yield;
  HoldAtNewest(scroll.get(), list.get());
  // An empty handle tells InitData that there is no routine left to stop.
  scrollRoutine_ = {};
}

engine::Routine WinChatPage::CreateFeelIE() {
  co_await engine::Yield;
  const std::string bundle = Localization::GetChatEmojiBundle();
  // Newest first, one picture a frame.
  while (!AddCreateBQList.empty()) {
    // Rows are queued from oldest to newest, so the last entry is the newest, the one nearest the
    // end the view normally shows.
    auto [name, holder] = AddCreateBQList.back();
    AddCreateBQList.pop_back();
    // A holder that has been destroyed while it waited is skipped, and the rest of the queue goes
    // on.
    if (engine::SceneObject* parent = holder.get()) {
      auto prefab = BundleLoader::LoadAssetSync<engine::SceneObjectTemplate>(bundle, name);
      if (engine::SceneObject* picture = prefab ? engine::Instantiate(prefab, parent) : nullptr) {
        // The name is the mark by which SetMsgItemInfo recognises a picture it can keep; without
        // it the picture would be loaded again on each drawing.
        picture->SetName(name);
        picture->SetLocalPosition({0, 0, 0});
        picture->SetLocalScale({1, 1, 1});
        if (auto* r = RectOf(picture)) {
          r->SetAnchorMin({0.5f, 0.5f});
          r->SetAnchorMax({0.5f, 0.5f});
          r->SetPivot({0.5f, 0.5f});
          r->SetAnchoredPosition({0, 0});
        }
      }
    }
    if (!AddCreateBQList.empty()) co_await engine::Yield;
  }
  feelRoutine_ = {};
}

engine::Routine WinChatPage::SetBigEmojiContentIE(engine::Ref<WinEmojiPanle> panel) {
  // The picker is sized only after two frames have passed; the reference is checked afterwards
  // because it may have closed by then.
  co_await engine::Yield;
  co_await engine::Yield;
  if (WinEmojiPanle* emoji = panel.get()) {
    emoji->SetRectFill();
    emoji->SetBigEmojiContentCenter(15);
    emoji->SetRectTransform({0, 0, 405.18f, 225.25f});
  }
}

void WinChatPage::OnExpression() {
  engine::SceneObject* area = bg ? bg->Find("center/bg1") : nullptr;
  if (!area) return;
  const bool show = !area->activeSelf();
  area->SetActive(show);
  // Placed each time it opens, because the height depends on the channel: it sits higher on the
  // world channel, where the toggle is shown and the message area is shortened.
  if (show) SetY(area, curr_type == ChatType::WORLD ? 267 : 230.75f);
}

namespace {

// The pet the comparison window shows and its line-up record, kept until
// the next detail opens (the window holds plain pointers to them).
struct SharedPetDetail {
  std::unique_ptr<Model::Pet> pet;
  std::unique_ptr<WinPetParent::SaveBattlePetInfo> info;
};

SharedPetDetail& SharedDetail() {
  static SharedPetDetail held;
  return held;
}

}  // namespace

// Opens the window for an attachment whose full data has arrived. The type decides how the bytes
// in extradata are parsed, and data that does not parse opens nothing.
void WinChatPage::OpenHrefWindow(const Pb::ChatFullAttach& full) {
  if (full.type() == static_cast<int32_t>(ChatAttachType::ATTACH_PET)) {
    Pb::ChatPetDetailInfo detail;
    if (!detail.ParseFromString(full.extradata())) return;
    SharedPetDetail& held = SharedDetail();
    // Replacing the held pet frees the one from the previous detail, so pointers from an earlier
    // comparison must not be used after this line.
    held.pet = std::make_unique<Model::Pet>(detail.pet(), false, true, false);
    held.pet->TestSavePetEquipAndCrystalZ = std::make_unique<Model::Pet::PetEquipAndCrystalZ>(detail.equipinfo());
    held.info = std::make_unique<WinPetParent::SaveBattlePetInfo>();
    held.info->battlePetsType = WinPetParent::BattlePetsType::ATT;
    if (Model::User::Me && Model::User::Me->m_PetBattleContainerData)
      held.info->attbattlePets = Model::User::Me->m_PetBattleContainerData->BattlePetsList;
    OpenWindow(BundlePath::pet_ui, MainWinFile::pet_contrast, "WinPetContrast",
               std::any(std::vector<std::any>{std::vector<Model::Pet*>{held.pet.get(), nullptr, nullptr},
                                              held.info.get(), static_cast<MainWin*>(nullptr), false}));
  } else if (full.type() == static_cast<int32_t>(ChatAttachType::ATTACH_ITEM)) {
    Pb::Item item;
    if (!item.ParseFromString(full.extradata())) return;
    auto made = Model::ItemBase::NewItemFromPb(item);
    // If no item can be made from the data, no window opens.
    if (!made) return;
    auto row = Config::PropData::GetItem(item.configid());
    // The details window gets the finished item here, with the received data in it, while
    // OnClickText without a stored message can pass only a prototype id.
    if (row && row->prop_type == 3)
      OpenWindow(BundlePath::petequipment_ui, MainWinFile::PetEquipmentSingleDetailsMain,
                 "WinPetEquipmentSingleDetailsMain", std::any(made));
    else
      OpenWindow(BundlePath::getway_ui, MainWinFile::GetWay, "WinGetWay",
                 std::any(std::vector<int32_t>{item.configid()}));
  }
}

// Does nothing: the page handles its events through the handlers registered in Awake.
void WinChatPage::ReceiveMsgEvent(int32_t, const std::string&, bool) {}

// True when the two camps differ and at least one of the players is in the IsCampTrans state;
// camps 1 and 2 with neither in it give false. It is also false when either player cannot be found
// or there is no camp data.
bool WinChatPage::IsOtherRoleCamp(int64_t userId) const {
  const Player* own = CharacterManager::Singleton().myCharacter.get();
  const Player* other = CharacterManager::Singleton().GetPlayer(userId);
  if (!own || !other || !Model::User::Me || !Model::User::Me->m_CampData) return false;
  return own->CampID != other->CampID && (own->IsCampTrans() || other->IsCampTrans());
}

// Without team data the answer is false, the same as for a user who is not in the record.
bool WinChatPage::IsRecordTeammateSimple(int64_t userId) const {
  const auto& me = Model::User::Me;
  return me && me->m_TeamInfoData && me->m_TeamInfoData->RecordTeammateSimpleInforDic.count(userId) != 0;
}
