/*
 * Runs the frame of the social window: it takes the opening parameter, finds the panel's nodes,
 * switches the two left pages and the right-hand panel, keeps the red points and closes the
 * window. OnInit only stores the request; Awake binds the answers and starts the slide, and Start
 * wires nodes, mailbox, buttons and controllers before it opens the requested page. Both toggles
 * set current_page, pick the right-hand panel through ShowRight and then let ShowInit fill the
 * page, so these steps share current_page and depend on that order. Mail answers arrive at the
 * window, because its root is the registered view, and pass straight on to the mailbox. OnDestroy
 * takes the root out of the controllers again.
 */
#include "social/friends/WinSocial.h"

#include <utility>

#include "actors/HomeWindow.h"
#include "boot/sdk/SDKInterface.h"
#include "engine/core/AnyParam.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "model/ChatMessageManager.h"
#include "model/Friend.h"
#include "model/Mail.h"
#include "model/User.h"
#include "net/GlobalEvent.h"
#include "net/NetDataController.h"
#include "net/NetDataControllerManager.h"
#include "pets/handbook/NewIllustrationStage.h"
#include "protocol/common/NDCAccount.h"
#include "protocol/social/NDCChat.h"
#include "protocol/social/NDCMail.h"
#include "protocol/social/NDCSocial.h"
#include "protocol/social/mail.pb.h"
#include "social/chat/WinEmojiPanle.h"
#include "social/friends/FriendItem.h"
#include "social/friends/SocialTexts.h"
#include "social/mail/EmailCells.h"
#include "social/mail/SocialMailbox.h"
#include "ui/localization/Localization.h"
#include "ui/redpoint/RPPListener.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "tables/MapTables.h"
#include "world/MapScene.h"
#include "world/MapSceneManager.h"

#include "protocol/common/account.pb.h"
#include "protocol/social/friend.pb.h"
#include "social/mail/SocialUi.h"
#include "ui/windows/WindowFiles.h"

namespace {

using namespace SocialUi;
using templateparts::Child;
using templateparts::NodeRef;
using templateparts::SetLabel;
using templateparts::Show;

// Start hands these names to the mail controller. kRecMailRead stays in the list although it is
// registered earlier, so the loop there has to skip it.
constexpr std::string_view kMailViews[] = {
    NDCMail::kRecMailRead.name,     NDCMail::kRecMailTakeAttach.name,     NDCMail::kRecMailDelete.name,
    NDCMail::kRecMailReceived.name, NDCMail::kRecMailDeleteMultiple.name, NDCMail::kRecMailTakeAttachMultiple.name};
// The relation events that Start registers on the social controller. Each one also has a Receive
// line in Awake.
constexpr std::string_view kFriendViews[] = {
    NDCSocial::kRecFriend_BeAdded_Notify.name,        NDCSocial::kRecFriend_BeRemoved_Notify.name,
    NDCSocial::kRecFriend_Online_Notify.name,         NDCSocial::kRecFriend_Offline_Notify.name,
    NDCSocial::kRecFriend_DataChanged_Notify.name,    NDCSocial::kRecFriend_BlackListRemoved_Notify.name,
    NDCSocial::kRecFriend_AddBlackList_Response.name, NDCSocial::kRecFriendFavorChanged.name};
// The index of a name is the value of its Btn_type: "receiveBtn" is at 4 and Btn_type::receiveBtn
// is 4. ShowMenuUI casts the index, so a new button must go in the same place in both lists and
// COUNT must equal the length.
constexpr const char* kButtonNames[] = {"exit",       "DeleteReadBtn", "OnekeycollectionBtn",
                                        "OnekeydeletionBtn", "receiveBtn", "deleteBtn"};



// Tests the node's own active flag, so a node under a hidden parent can still count as shown. An
// empty reference counts as hidden.
bool Shown(const engine::Ref<engine::SceneObject>& node) { return node && node->activeSelf(); }




// Only the friends list counts, not strangers or the black list. Relation data that is not there
// yet reads as having no friends.
bool HasFriends() {
  const Model::FriendsData* data = Relations();
  return data && !data->friends.empty();
}

// Callers may pass the page or an id as a 64-bit number, a 32-bit number or a Menue_Page, and
// std::any matches exact types only, so each is tried in turn. Anything else gives 0, which as a
// page means the friends page.
int64_t NumberOf(const std::any& value) {
  if (auto* v = engine::ParamCast<int64_t>(&value)) return *v;
  if (auto* v = engine::ParamCast<int32_t>(&value)) return *v;
  if (auto* v = engine::ParamCast<WinSocial::Menue_Page>(&value)) return static_cast<int64_t>(*v);
  return 0;
}

}  // namespace

void WinSocial::Register() { engine::ComponentRegistry::Register<WinSocial>(kClassName); }

// Constructor and destructor are defined here because the header only forward-declares
// SocialMailbox, and unique_ptr needs the complete type to destroy it.
WinSocial::WinSocial() : mailbox_(std::make_unique<SocialMailbox>()) {}
WinSocial::~WinSocial() = default;

// Reads the list by position. {Menue_Page::Friend, int64_t{42}, int32_t{1}} gives menue_Page 0,
// DefaultChatID 42 and nowPage 1. A parameter that is not a list leaves the defaults, so the
// window opens on the friends page.
void WinSocial::OnInit(std::any param) {
  auto* list = engine::ParamCast<std::vector<std::any>>(&param);
  if (!list) return;
  if (list->size() > 0) menue_Page = static_cast<int32_t>(NumberOf((*list)[0]));
  if (list->size() > 1) DefaultChatID = NumberOf((*list)[1]);
  // The mere presence of a third entry asks for the invitation page; its value only chooses the
  // sub-page, so 0 counts as well.
  if (list->size() > 2) {
    nowPage = static_cast<int32_t>(NumberOf((*list)[2]));
    isInviteActive = true;
    IsJampInvite = true;
  }
}

// Apart from kOnJumpChat, each name bound here is also given to a controller in Start. A new
// answer needs both: the Receive line for the method and the AddView entry for the delivery.
void WinSocial::Awake() {
  MainWin::Awake();
  Receive(kOnJumpChat, &WinSocial::OnJumpChat);
  Receive(NDCChat::kRevChatMsgRequest, &WinSocial::RevChatMsgRequest);
  Receive(NDCSocial::kRecFriend_BeAdded_Notify, &WinSocial::RecFriend_BeAdded_Notify);
  Receive(NDCSocial::kRecFriend_BeRemoved_Notify, &WinSocial::RecFriend_BeRemoved_Notify);
  Receive(NDCSocial::kRecFriend_Online_Notify, &WinSocial::RecFriend_Online_Notify);
  Receive(NDCSocial::kRecFriend_Offline_Notify, &WinSocial::RecFriend_Offline_Notify);
  Receive(NDCSocial::kRecFriend_DataChanged_Notify, &WinSocial::RecFriend_DataChanged_Notify);
  Receive(NDCSocial::kRecFriend_BlackListRemoved_Notify, &WinSocial::RecFriend_BlackListRemoved_Notify);
  Receive(NDCSocial::kRecFriend_AddBlackList_Response, &WinSocial::RecFriend_AddBlackList_Response);
  Receive(NDCSocial::kRecFriendFavorChanged, &WinSocial::RecFriendFavorChanged);
  Receive(NDCAccount::kOnGetOtherUserInfo, &WinSocial::OnGetOtherUserInfo);
  Receive(NDCMail::kRecMailRead, &WinSocial::RecMailRead);
  Receive(NDCMail::kRecMailTakeAttach, &WinSocial::RecMailTakeAttach);
  Receive(NDCMail::kRecMailDelete, &WinSocial::RecMailDelete);
  Receive(NDCMail::kRecMailReceived, &WinSocial::RecMailReceived);
  Receive(NDCMail::kRecMailDeleteMultiple, &WinSocial::RecMailDeleteMultiple);
  Receive(NDCMail::kRecMailTakeAttachMultiple, &WinSocial::RecMailTakeAttachMultiple);
  // Found this early because the slide below needs it. Start takes its panel from the same
  // reference, and the nodes it looks up hang from it.
  bg = NodeRef(gameObject(), "bg");
  // The panel starts 800 units above and drops in.
  if (bg) DoMoveUI({0, -kSlide}, bg.get(), true, kSlideSeconds);
  const engine::Ref<WinSocial> self(this);
  AddEventCallBack(gameObject(), engine::EventTriggerType::PointerClick,
                   UIPointerCallback(self, [this](engine::PointerEventData& data) {
                     // With no selected object the raw press target is used instead. Both may be
                     // empty, so OnClickThis can be given null.
                     OnClickThis(data.selectedObject ? data.selectedObject.get() : data.rawPointerPress.get());
                   }),
                   UIType::Other);
}

// Nodes are looked up from the panel downwards, and each later lookup starts from an earlier one,
// so the order of these lines matters: the section headers need sectionsContent, which needs
// friendContent. The first page is opened last, when all of this is in place.
void WinSocial::Start() {
  MainWin::Start();
  engine::SceneObject* root = gameObject();
  auto& controllers = NetDataControllerManager::Singleton();
  NetDataController* mail = controllers.GetModel(NDCType::NDCMail);
  if (mail) mail->AddView(NDCMail::kRecMailRead, root);

  engine::SceneObject* panel = bg.get();
  friendToggle = NodeRef(panel, "mid/left/ToggleGroup/Friend_Toggle");
  emailToggle = NodeRef(panel, "mid/left/ToggleGroup/Email_Toggle");
  friendContent = NodeRef(panel, "mid/left/FriendContent");
  emailContent = NodeRef(panel, "mid/left/EmailContent");
  mailPanel = NodeRef(panel, "mid/right/Email");
  chat = NodeRef(panel, "mid/right/chat");
  tip = NodeRef(panel, "mid/right/Tip");
  invitePage = NodeRef(panel, "mid/right/Invite");
  sectionsContent = NodeRef(friendContent.get(), "Friend/ViewPort/Content");
  goodFriend = NodeRef(sectionsContent.get(), "GoodFriend");
  stranger = NodeRef(sectionsContent.get(), "Stranger");
  blacklist = NodeRef(sectionsContent.get(), "Blacklist");
  inviteSection = NodeRef(sectionsContent.get(), "Invite");
  dialogList = NodeRef(chat.get(), "mid/bg/DialogList/Viewport/Content");
  myChatItem = NodeRef(dialogList.get(), "MyChatItem");
  friendChatItem = NodeRef(dialogList.get(), "FriendChatItem");
  partnerLine = NodeRef(chat.get(), "top/Text");
  emojiArea = NodeRef(chat.get(), "down/EmojiList");
  emojiIcon = NodeRef(chat.get(), "down/emojiIcon");
  if (engine::SceneObject* input = chat ? chat->Find("down/InputField") : nullptr)
    inputField = engine::Ref<engine::InputField>(input->GetComponent<engine::InputField>());
  // The two chat bubbles and the FriendItem cell in each section belong to the layout itself; they
  // are switched off so that they do not appear as entries.
  Show(myChatItem, false);
  Show(friendChatItem, false);
  for (auto* section : {&goodFriend, &stranger, &blacklist})
    if (engine::SceneObject* cell = (*section) ? (*section)->Find("FriendList/FriendItem") : nullptr)
      cell->SetActive(false);
  // The mailbox is bound to the root before any page opens, since the email toggle at the end of
  // Start may call InitEmail at once.
  mailbox_->Bind(root);
  // The mailbox asks for a panel through these callbacks instead of showing one itself, so
  // ShowRight stays the one place that hides the other three.
  mailbox_->showMailPanel = [this] { ShowRight(Right::Mail); };
  mailbox_->showEmptyTip = [this](const char* text) { ShowRight(Right::Tip, text); };
  // Reads current_page at the time of the call, so the mailbox can tell whether its page is the
  // chosen one when an answer arrives.
  mailbox_->mailboxShown = [this] { return current_page == Menue_Page::Email; };

  if (engine::SceneObject* area = emojiArea.get()) {
    // If the plug is not a WinEmojiPanle the cast gives null, the reference stays empty and no
    // emoji callback is attached.
    emojiPanel = engine::Ref<WinEmojiPanle>(dynamic_cast<WinEmojiPanle*>(AddWinPlug(area, WinEmojiPanle::kClassName)));
    if (WinEmojiPanle* emoji = emojiPanel.get()) {
      const engine::Ref<WinSocial> self(this);
      // The emoji panel holds these callbacks, so they reach the window through a Ref and do
      // nothing once it is gone.
      emoji->SendSmallEmojiCallBack.push_back([self](const std::string& markup) {
        if (WinSocial* open = self.get()) open->OnSendSmallEmoji(markup);
      });
      emoji->SendBigEmojiCallBack.push_back([self](const std::string& markup) {
        if (WinSocial* open = self.get()) open->OnSendBigEmoji(markup);
      });
    }
  }
  // In review mode the emoji icon is hidden and the tip uses its "pinshen" node instead of
  // "normal". SetTipText tests the same flag, so the words go to the variant that is visible.
  const bool review = SDKInterface::IsBanShuReview();
  Show(emojiIcon, !review);
  Show(NodeRef(tip.get(), "pinshen"), review);
  Show(NodeRef(tip.get(), "normal"), !review);

  using templateparts::OnTap;
  OnTap(this, emailToggle.get(), [this] { OnEmailToggle(); }, UIType::Tab);
  OnTap(this, friendToggle.get(), [this] { OnFriendToggle(); }, UIType::Tab);
  OnTap(this, Child(friendContent.get(), "btnFriend/AddFriend"), [this] { OnAddFriend(); }, UIType::CommonButton);
  OnTap(this, Child(friendContent.get(), "btnFriend/ApplyList"), [this] { OnApplyList(); }, UIType::CommonButton);
  OnTap(this, Child(goodFriend.get(), "TapControl"), [this] { OnGoodFriendTip(); }, UIType::PullDownBtn);
  OnTap(this, Child(stranger.get(), "TapControl"), [this] { OnStrangerTip(); }, UIType::PullDownBtn);
  OnTap(this, Child(blacklist.get(), "TapControl"), [this] { OnBlackListTip(); }, UIType::PullDownBtn);
  OnTap(this, Child(panel, "top/Rule"), [this] { OpenRuleDic(); }, UIType::CommonButton);
  OnTap(this, Child(chat.get(), "down/send"), [this] { OnSend(); }, UIType::CommonButton);
  OnTap(this, emojiIcon.get(), [this] { OnEmojiIcon(); }, UIType::CommonButton);
  // The voice button has no action.
  OnTap(this, Child(chat.get(), "down/voice"), [this] { OnVoice(); }, UIType::CommonButton);
  const engine::Ref<WinSocial> self(this);
  // A button may sit in the top bar, the mail button row or the mail panel. The areas are searched
  // in that order and the first match wins; a name found in none of them is skipped.
  for (const char* name : kButtonNames) {
    engine::SceneObject* button = nullptr;
    for (engine::SceneObject* area : {panel ? panel->Find("top") : nullptr, emailContent ? emailContent->Find("btnMail") : nullptr,
                                      mailPanel.get()})
      if (area && !button) button = area->FindChild(name);
    if (!button) continue;
    AddEventCallBack(button, engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self, [this, button](engine::PointerEventData&) { ShowMenuUI(button); }),
                     UIType::CommonButton);
  }
  if (engine::InputField* input = inputField.get())
    input->onValueChanged.AddListener(engine::Delegate<void(std::string)>(self, [this](std::string) {
      // Any edit, typed or an emoji's, drops a pending big emoji and the
      // input starts again.
      if (!BigImageData) return;
      // The image data is dropped before the field is cleared, and the clearing sends no
      // notification, so this listener does not set itself off again.
      BigImageData.reset();
      if (engine::InputField* field = inputField.get()) field->SetTextWithoutNotify("");
    }));

  // Adds the remaining mail views; the read answer was registered at the top of Start and would
  // otherwise be added twice.
  if (mail)
    for (std::string_view view : kMailViews)
      if (view != NDCMail::kRecMailRead.name) mail->AddView(std::string(view), root);
  if (auto* chatController = controllers.GetModel(NDCType::NDCChat))
    chatController->AddView(NDCChat::kRevChatMsgRequest, root);
  if (auto* social = controllers.GetModel(NDCType::NDCSocial))
    for (std::string_view view : kFriendViews) social->AddView(std::string(view), root);
  if (auto* account = controllers.GetModel(NDCType::NDCAccount))
    account->AddView(NDCAccount::kOnGetOtherUserInfo, root);
  AddRedPoints();
  if (review) Show(inviteSection, false);
  // The invitation page's own component, when the client registered one.
  if (engine::ComponentRegistry::Find(kInvitePageClass)) root->AddComponent(kInvitePageClass);
  // Both selections are static and outlive a window, so they are emptied before the first page is
  // built. Otherwise a choice from an earlier opening would still stand.
  FriendItem::CurrentFriend = {};
  emailitem::CurrentSelected = {};
  // The toggle handlers can be called directly because current_page starts as Non, which passes
  // their check for a repeated tap. With menue_Page 2 neither branch runs and both pages wait for
  // a tap.
  if (menue_Page == 1) OnEmailToggle();
  else if (menue_Page == 0) OnFriendToggle();
}

// The four controllers are the ones Start registered with; RemoveView takes the root, not the
// single view names, so a further view on one of them needs no change here.
void WinSocial::OnDestroy() {
  engine::SceneObject* root = gameObject();
  auto& controllers = NetDataControllerManager::Singleton();
  for (NDCType type : {NDCType::NDCAccount, NDCType::NDCChat, NDCType::NDCSocial, NDCType::NDCMail})
    if (auto* controller = controllers.GetModel(type)) controller->RemoveView(root);
  // Ends a ClosingIE that is still waiting, so it cannot resume on a destroyed window.
  StopAllRoutines();
  MainWin::OnDestroy();
}

// Puts one listener on each node, tied to the event that changes its count. The four private chat
// points share one event but use different checks, so a single new message has them all counted
// again.
void WinSocial::AddRedPoints() {
  const engine::Ref<WinSocial> self(this);
  // Wraps a member check so that the listener holds a Ref and not a bare pointer. After the window
  // is gone the check answers false.
  auto rule = [self](bool (WinSocial::*check)()) -> RPP::RPPListener::CheckFun {
    return [self, check] {
      WinSocial* open = self.get();
      return open && (open->*check)();
    };
  };
  struct Line {
    engine::SceneObject* node;
    GlobalEvent_Type event;
    bool (WinSocial::*check)();
  };
  const Line lines[] = {
      {emailToggle.get(), GlobalEvent_Type::消息通知_未读邮件更新, &WinSocial::EmailCountRPP},
      {friendToggle.get(), GlobalEvent_Type::消息通知_未读私聊消息, &WinSocial::NotReadMSGRPP},
      {NodeRef(goodFriend.get(), "TapControl").get(), GlobalEvent_Type::消息通知_未读私聊消息, &WinSocial::GoodFriendTipRPP},
      {NodeRef(stranger.get(), "TapControl").get(), GlobalEvent_Type::消息通知_未读私聊消息, &WinSocial::StrangerTipRPP},
      {NodeRef(blacklist.get(), "TapControl").get(), GlobalEvent_Type::消息通知_未读私聊消息, &WinSocial::BlackListTipRPP},
      {NodeRef(friendContent.get(), "btnFriend/ApplyList").get(), GlobalEvent_Type::消息通知_好友申请,
       &WinSocial::ApplyListRPP},
  };
  for (const Line& line : lines) {
    if (!line.node) continue;
    // The check is registered first and then run once by hand, so that the state at opening is
    // taken up without waiting for the next event.
    auto* listener = line.node->AddComponent<RPP::RPPListener>();
    listener->RegRPPEvents({line.event}, rule(line.check));
    listener->OnUpdateEvent();
  }
}

namespace {

// Does both halves of a red point check: it writes the number and returns whether there is
// anything to show. The text is written for 0 too, and a missing node or label does not change the
// result.
bool WriteCount(const engine::Ref<engine::SceneObject>& node, int32_t count) {
  if (engine::SceneObject* n = node.get()) SetLabel(n->Find("RedPoint/Text"), SocialTexts::CountText(count));
  return count > 0;
}

}  // namespace

// This and the checks below run on each event of their listener and read the model afresh, so no
// count is stored in the window. Missing model data counts as 0 and gives false.
bool WinSocial::EmailCountRPP() {
  const auto* box = Model::User::Me ? Model::User::Me->m_MailData.get() : nullptr;
  return WriteCount(emailToggle, box ? box->GetNotReadEmailCount() : 0);
}

bool WinSocial::NotReadMSGRPP() {
  const auto* store = Conversations();
  return WriteCount(friendToggle, store ? store->GetAllNotReadMSGCount() : 0);
}

bool WinSocial::GoodFriendTipRPP() {
  const auto* store = Conversations();
  return WriteCount(NodeRef(goodFriend.get(), "TapControl"), store ? store->GetGoodFriendMSGCount() : 0);
}

bool WinSocial::StrangerTipRPP() {
  const auto* store = Conversations();
  return WriteCount(NodeRef(stranger.get(), "TapControl"), store ? store->GetStrangerMSGCount() : 0);
}

bool WinSocial::BlackListTipRPP() {
  const auto* store = Conversations();
  return WriteCount(NodeRef(blacklist.get(), "TapControl"), store ? store->GetBlackListMSGCount() : 0);
}

bool WinSocial::ApplyListRPP() {
  const Model::FriendsData* data = Relations();
  return WriteCount(NodeRef(friendContent.get(), "btnFriend/ApplyList"),
                    data ? static_cast<int32_t>(data->friendApplyReqs.size()) : 0);
}

// --- Right side ---

void WinSocial::SetTipText(const char* textId) {
  // Without a text id the tip keeps the words it had.
  if (!textId) return;
  const std::string words = Lang(textId);
  if (SDKInterface::IsBanShuReview()) SetLabel(tip ? tip->Find("pinshen") : nullptr, words);
  else SetLabel(tip ? tip->Find("normal/bg/Text") : nullptr, words);
}

// Switches all four panels on every call, which keeps exactly one of them on:
// ShowRight(Right::Mail) turns the mail panel on and the chat, tip and invitation off. The text
// argument matters for Right::Tip only.
void WinSocial::ShowRight(Right shown, const char* tipText) {
  Show(chat, shown == Right::Chat);
  Show(mailPanel, shown == Right::Mail);
  Show(tip, shown == Right::Tip);
  Show(invitePage, shown == Right::Invite);
  if (shown == Right::Tip) SetTipText(tipText);
}

// Chooses the right side of the friends page when no invitation was asked for. A player with
// strangers but no friends still gets the tip.
void WinSocial::ChatOrNoFriendTip() {
  if (HasFriends()) ShowRight(Right::Chat);
  else ShowRight(Right::Tip, kNoFriendText);
}

bool WinSocial::ChatShown() const { return Shown(chat); }

// --- Toggles ---

void WinSocial::OnFriendToggle() {
  // A tap on the page already shown does nothing, so the page is not filled again and the
  // right-hand panel stays as it is.
  if (current_page == Menue_Page::Friend) return;
  // Set before anything else, because ShowInit at the end chooses what to fill from current_page.
  current_page = Menue_Page::Friend;
  Show(NodeRef(friendToggle.get(), "ON"), true);
  Show(NodeRef(emailToggle.get(), "ON"), false);
  Show(friendContent, true);
  Show(emailContent, false);
  // An opening with an invitation sub-page takes the right side first; otherwise the chat or the
  // tip is shown before InitFriend fills the page.
  if (isInviteActive) ShowRight(Right::Invite);
  else ChatOrNoFriendTip();
  ShowInit();
}

void WinSocial::OnEmailToggle() {
  if (current_page == Menue_Page::Email) return;
  // Must change before ShowInit: the choice there and the mailbox's mailboxShown callback both
  // read it.
  current_page = Menue_Page::Email;
  Show(NodeRef(emailToggle.get(), "ON"), true);
  Show(NodeRef(friendToggle.get(), "ON"), false);
  Show(emailContent, true);
  Show(friendContent, false);
  // No user, no mail data and an empty mailbox all end at the same tip.
  const auto* box = Model::User::Me ? Model::User::Me->m_MailData.get() : nullptr;
  if (!box || box->mails.empty()) ShowRight(Right::Tip, kNoMailText);
  else ShowRight(Right::Mail);
  ShowInit();
}

// Fills the page that current_page names; with Non nothing happens.
void WinSocial::ShowInit() {
  if (current_page == Menue_Page::Email) mailbox_->InitEmail();
  else if (current_page == Menue_Page::Friend) InitFriend();
}

// --- Buttons ---

void WinSocial::ShowMenuUI(engine::SceneObject* clicked) {
  // Finds the action by the node's name, so renaming a button in the layout cuts it off without an
  // error. A name outside kButtonNames is ignored.
  if (!clicked) return;
  for (int i = 0; i < static_cast<int>(Btn_type::COUNT); ++i)
    if (clicked->name() == kButtonNames[i]) {
      OnClick(static_cast<Btn_type>(i));
      return;
    }
}

void WinSocial::OnClick(Btn_type type) {
  switch (type) {
    case Btn_type::exit:
      // Exit runs the routine and not Close, because the window has to stay for part of the slide.
      StartRoutine(ClosingIE());
      break;
    case Btn_type::DeleteReadBtn: mailbox_->DelectAllReaded(); break;
    case Btn_type::OnekeycollectionBtn: mailbox_->TakeAttrachAll(); break;
    case Btn_type::receiveBtn: mailbox_->OnTakeAttrach(); break;
    case Btn_type::deleteBtn: mailbox_->OnDelectThisMail(); break;
    // One-key deletion has no action.
    default: break;
  }
}

void WinSocial::OpenRuleDic() {
  // Without a window manager the tap has no effect; the two openers below behave the same way. The
  // rule window takes its parameter as a list: the number 1, then the rule text already localized.
  if (auto* manager = WindowManager::Instance().get())
    manager->CreateWindow(BundlePath::rule_dic_ui, MainWinFile::TipPanel_Large, "WinRuleDic")
        ->SetShowCoverBack(false)
        .SetParam(std::any(std::vector<std::any>{int32_t{1}, Lang(kRuleText)}))
        .Open();
}

void WinSocial::OnAddFriend() {
  if (auto* manager = WindowManager::Instance().get())
    manager->CreateWindow(BundlePath::social_ui, MainWinFile::WinAddFriend, "WinAddFriend")->SetShowCoverBack(true).Open();
}

void WinSocial::OnApplyList() {
  if (auto* manager = WindowManager::Instance().get())
    manager->CreateWindow(BundlePath::social_ui, MainWinFile::WinApplyList, "WinApplyList")->SetShowCoverBack(true).Open();
}

// --- Closing ---

void WinSocial::HomeRestore() {
  // With no current map or no map configuration the HUD is left as it is, since the map type
  // cannot be checked.
  MapScene* scene = MapSceneManager::Sington().nowMapScene.get();
  if (!scene || !scene->mapConfig) return;
  const auto type = static_cast<MapScene::MapType>(scene->mapConfig->map_type);
  if (type == MapScene::MapType::WorldBoss || type == MapScene::MapType::RoadHallBoss) return;
  if (NewIllustrationStage::Instance().IsShow()) return;
  HomeWindow::ControlHomeActive(true, false);
}

// The slide lasts kSlideSeconds, 1 second, while the wait is kCloseDelay, 0.5, so the window
// closes halfway through the movement. The HUD is restored before the wait and is back while the
// panel is still leaving.
engine::Routine WinSocial::ClosingIE() {
  if (bg) DoMoveUI({0, kSlide}, bg.get(), false, kSlideSeconds);
  HomeRestore();
  co_await engine::WaitForSeconds(kCloseDelay);
  // Calls the base method on purpose: this class's own Close would start the slide and restore the
  // HUD a second time.
  MainWin::Close();
}

// The path for closing from outside. It starts the same slide and restores the HUD but does not
// wait, and a window already closed or closing returns at once, so neither is repeated.
void WinSocial::Close() {
  if (closedOrClosing) return;
  if (bg) DoMoveUI({0, kSlide}, bg.get(), false, kSlideSeconds);
  HomeRestore();
  MainWin::Close();
}

// --- Mailbox views ---

void WinSocial::RecMailRead(const Pb::Mail_Read_Response& answer) { mailbox_->RecMailRead(answer); }
// Like the other mail handlers here it only forwards; the window keeps no mail state of its own,
// so changes to how an answer is treated belong in SocialMailbox.
void WinSocial::RecMailTakeAttach(const Pb::Mail_TakeAttach_Response& answer) { mailbox_->RecMailTakeAttach(answer); }
void WinSocial::RecMailDelete(const Pb::Mail_Delete_Response& answer) { mailbox_->RecMailDelete(answer); }
void WinSocial::RecMailReceived(const Pb::Mail_Received_Notify& notice) { mailbox_->RecMailReceived(notice); }
void WinSocial::RecMailDeleteMultiple(const Pb::Mail_DeleteMultiple_Response& answer) {
  mailbox_->RecMailDeleteMultiple(answer);
}
void WinSocial::RecMailTakeAttachMultiple(const Pb::Mail_TakeAttachMultiple_Response& answer) {
  mailbox_->RecMailTakeAttachMultiple(answer);
}
