/*
 * Runs the invitation page from node lookup to web calls. Awake finds the nodes and binds the
 * taps; OnInvite opens the page and, the first time, starts the reads, whose answers may come in
 * any order. Reward data reaches the screen through two stale flags: a read sets them, and
 * ShowSubPage draws the page it shows and clears that page's flag. A drawn row carries its claim's
 * parameters in its node name, and the claim methods parse them back. An accepted code and a
 * readable claim answer both lead back to StartRewardList, so the rows follow the server's list.
 */
#include "social/invite/WinSocialInvite.h"

#include <algorithm>
#include <climits>
#include <string_view>

#include "boot/main/Main.h"
#include "boot/sdk/SDKInterface.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/web/WebRequest.h"
#include "items/RewardCells.h"
#include "model/User.h"
#include "qz/Logger.h"
#include "social/friends/WinSocial.h"
#include "social/invite/InviteWeb.h"
#include "ui/controls/TextEffects.h"
#include "ui/localization/Localization.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

// The window adds this page by class name, so a rename on one side only must fail the build
// instead of leaving the window without its page.
static_assert(std::string_view(WinSocial::kInvitePageClass) == WinSocialInvite::kClassName);

namespace {

using engine::SceneObject;
using templateparts::NodeRef;
using templateparts::SetLabel;
using templateparts::Show;

// A sub-page toggle switched on or off, its value-changed event told.
void SetToggle(SceneObject* node, bool on) {
  if (!node) return;
  if (auto* toggle = node->GetComponent<engine::Toggle>()) {
    // Set silently, then announced by hand: listeners hear exactly one event, even when the toggle
    // already had this value.
    toggle->SetIsOnWithoutNotify(on);
    toggle->onValueChanged.Invoke(on);
  }
  if (SceneObject* mark = node->Find("ON")) mark->SetActive(on);
}

// "0" stands in when there is no Main or no server config; the back-end gets the server as text.
std::string ServerId() {
  const Main* main = Main::Existing();
  return std::to_string(main && main->serverConfig ? main->serverConfig->active : 0);
}

int64_t PlayerId() { return Model::User::Me ? Model::User::Me->ID : 0; }

// The numbers of a row name ("12" or "12_3"); nothing for another text.
std::optional<int32_t> Number(const std::string& text) {
  // Guard: more than ten digits is no 32-bit number, and summing them could overflow.
  if (text.empty() || text.size() > 10) return std::nullopt;
  // Ten digits reach at most 9999999999, which fits 64 bits, so the sum cannot overflow before the
  // range check: "2147483647" passes and "2147483648" gives nothing. A sign or an underscore is no
  // digit, so "-5" and an unsplit "12_3" give nothing too.
  int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value > INT32_MAX) return std::nullopt;
  return static_cast<int32_t>(value);
}

}  // namespace

// The social window is a component of the same node. Callers check for null before they use it.
WinSocial* WinSocialInvite::Social() const { return gameObject()->GetComponent<WinSocial>(); }

// Without a user the level is 0, which is never above the limit of 20, so the code entry stays
// open and no level reward counts as reached.
int32_t WinSocialInvite::Level() const { return Model::User::Me ? Model::User::Me->Lv() : 0; }

void WinSocialInvite::Awake() {
  WinBase::Awake();
  InitInvite();
}

// Adds a click and never replaces one. Code that can run again for the same node has to remove the
// old callbacks first, as InitBanner does for the confirm button.
void WinSocialInvite::Bind(SceneObject* node, void (WinSocialInvite::*click)(), UIType kind) {
  if (!node) return;
  const engine::Ref<WinSocialInvite> self(this);
  AddEventCallBack(node, engine::EventTriggerType::PointerClick,
                   UIPointerCallback(self, [this, click](engine::PointerEventData&) { (this->*click)(); }), kind);
}

void WinSocialInvite::InitInvite() {
  SceneObject* root = gameObject();
  page = NodeRef(root, "bg/mid/right/Invite");
  SceneObject* p = page.get();
  invitedToggle = NodeRef(p, "ToggleGroup/Invited");
  invitationToggle = NodeRef(p, "ToggleGroup/Invitation");
  rewardTemplate = NodeRef(p, "Reward");
  copyButton = NodeRef(p, "Copy");
  codeText = NodeRef(p, "InviteCode");
  invited = NodeRef(p, "Invited");
  invitation = NodeRef(p, "Invitation");
  bannerNot = NodeRef(invited.get(), "Banner/Not");
  bannerUnfilled = NodeRef(invited.get(), "Banner/Unfilled");
  bannerFilled = NodeRef(invited.get(), "Banner/Filled");
  inputField = NodeRef(invited.get(), "Banner/Unfilled/InputField");
  invitedList = NodeRef(invited.get(), "Scroll View/Viewport/Content");
  invitationList = NodeRef(invitation.get(), "Scroll View/Viewport/Content");
  inviteButton = NodeRef(invitation.get(), "Banner/bg/btn_Invite");
  // The template only serves as the source of copies, so it is hidden here and RowAt switches each
  // copy on.
  Show(rewardTemplate.get(), false);

  const engine::Ref<WinSocialInvite> self(this);
  // The section header sits in the friends list on the left, outside the page's own node, so it is
  // searched from the window's root. It passes true, which lets OnInvite ignore a tap while the
  // page is already open.
  if (SceneObject* header = root->Find("bg/mid/left/FriendContent/Friend/ViewPort/Content/Invite/TapControl"))
    AddEventCallBack(header, engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self, [this](engine::PointerEventData&) { OnInvite(true); }), UIType::PullDownBtn);
  AddEventCallBack(invitedToggle.get(), engine::EventTriggerType::PointerClick,
                   UIPointerCallback(self, [this](engine::PointerEventData&) { OnBtnInvited(true); }),
                   UIType::PullDownBtn);
  AddEventCallBack(invitationToggle.get(), engine::EventTriggerType::PointerClick,
                   UIPointerCallback(self, [this](engine::PointerEventData&) { OnBtnInvitation(true); }),
                   UIType::PullDownBtn);
  Bind(copyButton.get(), &WinSocialInvite::OnCopy, UIType::Other);
  Receive(WinSocial::kOpenInviteMessage, &WinSocialInvite::OnInviteCall);
}

// The named call is no tap: with false, OnInvite still starts a page that is already shown but has
// not read its data yet.
void WinSocialInvite::OnInviteCall() { OnInvite(false); }

void WinSocialInvite::OnCopy() {
  // The code is empty until getInviteCode has answered; a tap before that leaves the clipboard as
  // it was. The raw code is copied, not the escaped text of the label.
  if (!inviteCode.empty()) CopyTool::CopyToClipboard(inviteCode);
}

void WinSocialInvite::OnInvite(bool fromClick) {
  WinSocial* social = Social();
  if (!social) return;
  // A second tap on the open page's header does nothing; the window's own
  // call (its opener asked for a sub-page) still starts the page.
  if (social->InvitePageShown() && (fromClick || isInit)) return;
  social->OpenInvitePage();
  // nowPage decides which sub-page is drawn. Another value than 0 or 1 draws neither, but the
  // reads below still start.
  if (social->nowPage == 0) {
    SetToggle(invitedToggle.get(), true);
    SetToggle(invitationToggle.get(), false);
    // Called without fromClick, since nowPage is already 0 here and ShowSubPage would drop a click
    // on the current page.
    OnBtnInvited();
  } else if (social->nowPage == 1) {
    SetToggle(invitedToggle.get(), false);
    SetToggle(invitationToggle.get(), true);
    OnBtnInvitation();
  }
  if (isInit) return;
  // Set before the routines start, so a second call cannot start the same reads again.
  isInit = true;
  // Must come before the reads: each of them builds its address from openID.
  openID = InviteWeb::OpenId();
  StartRewardList();
  StartRoutine(GetInviteCode());
  StartRoutine(GetSignCode());
  StartRoutine(GetCodeState());
}

void WinSocialInvite::OnBtnInvited(bool fromClick) { ShowSubPage(0, fromClick); }

void WinSocialInvite::OnBtnInvitation(bool fromClick) { ShowSubPage(1, fromClick); }

// Page 0 is the code entry (the player as invitee), page 1 the player's own
// invitations; each redraws its rewards once after new data came while it
// was hidden.
void WinSocialInvite::ShowSubPage(int page, bool fromClick) {
  WinSocial* social = Social();
  if (!social) return;
  // Only a tap on the current sub-page is dropped. Calls from code pass for the same page, and the
  // routines below use that to redraw what is on screen.
  if (fromClick && social->nowPage == page) return;
  social->nowPage = page;
  const bool entry = page == 0;
  SetToggle(invitedToggle.get(), entry);
  SetToggle(invitationToggle.get(), !entry);
  Show(invited.get(), entry);
  Show(invitation.get(), !entry);
  // A reference, so that clearing it clears the member. After a list read both flags are set: with
  // page 0 shown, the invited rows are drawn at once, while isRefreshInvitation stays set until
  // page 1 is opened and then causes one redraw.
  bool& stale = entry ? isRefreshInvited : isRefreshInvitation;
  if (!stale) return;
  stale = false;
  if (entry)
    SetInvitedRewards();
  else
    SetInvitationRewards();
}

// --- Banners and code entry ---

void WinSocialInvite::InitBanner() {
  // Runs after the code state is read and again after a code is accepted. That is why callbacks
  // are removed before they are added; otherwise one tap would open the window once per run.
  bannerReady = true;
  if (SceneObject* button = inviteButton.get()) {
    RemoveAllEventCallBack(button, engine::EventTriggerType::PointerClick);
    AddEventCallBack(button, engine::EventTriggerType::PointerClick,
                     UIPointerCallback(engine::Ref<WinSocialInvite>(this),
                                       [](engine::PointerEventData&) {
                                         if (WindowManager* windows = WindowManager::Instance().get())
                                           windows->CreateWindow(BundlePath::social_ui, MainWinFile::WinInvite, "WinInvite")
                                               ->SetShowCoverBack(true)
                                               .Open();
                                       }),
                     UIType::Other);
  }
  // An entered code wins over the level, so exactly one banner is shown. With the limit 20 and no
  // code, level 20 still gets the entry field and level 21 the "Not" banner; with a code, level 35
  // gets the filled one.
  const bool tooHigh = !isInputCode && Level() > levelLimit;
  Show(bannerFilled.get(), isInputCode);
  Show(bannerNot.get(), tooHigh);
  Show(bannerUnfilled.get(), !isInputCode && !tooHigh);
  if (isInputCode) return;
  if (tooHigh) {
    SetLabel(NodeRef(invited.get(), "Banner/Not/Text").get(), Localization::StrFormat(kTooHighText, levelLimit));
    return;
  }
  // Only the entry banner has a confirm button and a tip, so they are set up after the other two
  // cases have returned.
  if (SceneObject* confirm = invited ? invited->Find("Banner/Unfilled/btn_Confirm") : nullptr) {
    RemoveAllEventCallBack(confirm, engine::EventTriggerType::PointerClick);
    Bind(confirm, &WinSocialInvite::onInputInviteCode, UIType::Other);
  }
  SetLabel(NodeRef(invited.get(), "Banner/Unfilled/Tips").get(), Localization::StrFormat(kLevelTipText, levelLimit));
}

// Checks the level again at the tap, because the player may have passed the limit since the banner
// was drawn. A missing input field leaves the code empty, and an empty code sends nothing.
void WinSocialInvite::onInputInviteCode() {
  std::string code;
  if (SceneObject* field = inputField.get())
    if (auto* input = field->GetComponent<engine::InputField>()) code = input->text();
  if (Level() > levelLimit && !isInputCode) {
    templateparts::Tip(Localization::StrFormat(kTooHighText, levelLimit), 3, false);
    return;
  }
  // The code goes as typed.
  if (code.empty()) return;
  StartRoutine(SetCode(std::move(code)));
}

// --- Rows ---

SceneObject* WinSocialInvite::RowAt(SceneObject* list, size_t index, size_t count) {
  // Rows past the list's length stay but are hidden (their buttons with
  // them); missing ones are copied from the template.
  (void)count;
  // The list's children serve as a pool in index order. With 3 rows, index 4 adds two copies, for
  // the indexes 3 and 4. Callers check the template first, as it is copied here without a test.
  while (list->childCount() <= static_cast<int>(index)) {
    SceneObject* row = engine::Instantiate(rewardTemplate.get(), list, false);
    row->SetLocalScale({1, 1, 1});
    row->SetLocalPosition({0, 0, 0});
    row->SetActive(true);
  }
  // A row kept from an earlier, longer list may still be hidden; SetReward switches it on once it
  // is filled.
  return list->GetChild(static_cast<int>(index));
}

// Climbs from the content node to the nearest ancestor with a ScrollRect and stops there, so an
// outer scroll area keeps its place. Position 1 is the top.
void WinSocialInvite::ScrollTop(SceneObject* list) {
  for (SceneObject* n = list; n; n = n->parent())
    if (auto* scroll = n->GetComponent<engine::ScrollRect>()) {
      scroll->SetVerticalNormalizedPosition(1);
      return;
    }
}

// The text id itself is shown when the localization has no entry for it.
void WinSocialInvite::NotReachedTip() { templateparts::Tip(Localization::GetString(kNotReachedText).value_or(kNotReachedText), 2, false); }

void WinSocialInvite::SetInvitationRewards() {
  SceneObject* list = invitationList.get();
  if (!list || !rewardTemplate) return;
  // Sorts the member itself, so the stored list and the rows share one order. The comparison is
  // three-way and a negative result puts x first; being stable, the sort keeps equal rewards in
  // the order they were read.
  std::stable_sort(InvitationRewards.begin(), InvitationRewards.end(),
                   [](const auto& x, const auto& y) { return InviteRecords::SortInvitationReward(x, y) < 0; });
  const size_t count = InvitationRewards.size();
  for (size_t i = 0; i < count; ++i) {
    const auto& e = InvitationRewards[i];
    SceneObject* row = RowAt(list, i, count);
    // The name is the claim's data: a reward for 5 players at level 30 is named "30_5", and
    // GetInvitationRewards splits it again. Rows are reused, so the name is written on each draw.
    // The text below takes the two numbers the other way round.
    row->SetName(std::to_string(e.need_lvl) + "_" + std::to_string(e.num));
    SetLabel(row->Find("Text"), Localization::StrFormat(kInvitationText, std::to_string(e.num), std::to_string(e.need_lvl)));
    SetRewardRow(row, e.received, !e.received && e.arrived, e.reward, &WinSocialInvite::GetInvitationRewards);
  }
  // Surplus rows from a longer earlier list are hidden, not destroyed, so RowAt can use them
  // again.
  for (int i = static_cast<int>(count); i < list->childCount(); ++i) list->GetChild(i)->SetActive(false);
  ScrollTop(list);
}

void WinSocialInvite::SetInvitedRewards() {
  SceneObject* list = invitedList.get();
  if (!list || !rewardTemplate) return;
  // Read once, so that the sort and the claim buttons of one draw judge by the same level.
  const int32_t level = Level();
  std::stable_sort(InvitedRewards.begin(), InvitedRewards.end(), [level](const auto& x, const auto& y) {
    return InviteRecords::SortInvitedReward(x, y, level) < 0;
  });
  const size_t count = InvitedRewards.size();
  for (size_t i = 0; i < count; ++i) {
    const auto& e = InvitedRewards[i];
    SceneObject* row = RowAt(list, i, count);
    row->SetName(std::to_string(e.need_lvl));
    SetLabel(row->Find("Text"), Localization::StrFormat(kInvitedText, std::to_string(e.need_lvl)));
    // Whether a reward can be claimed is worked out here, not taken from the list: at level 18 a
    // reward for level 15 is claimable once a code is entered; before that its row shows the
    // not-yet button.
    SetRewardRow(row, e.received, !e.received && level >= e.need_lvl && isInputCode, e.reward,
                 &WinSocialInvite::GetInvitedRewards);
  }
  for (int i = static_cast<int>(count); i < list->childCount(); ++i) list->GetChild(i)->SetActive(false);
  ScrollTop(list);
}

// Shows one of three states: received, claimable or not yet. Callers pass claimable only for a
// reward not yet received, which keeps the states exclusive.
void WinSocialInvite::SetRewardRow(SceneObject* row, bool received, bool claimable,
                                   const std::vector<InviteRecords::Reward>& rewardData,
                                   void (WinSocialInvite::*claim)(SceneObject*)) {
  const engine::Ref<WinSocialInvite> self(this);
  SceneObject* get = row->Find("btn_Get");
  SceneObject* cannot = row->Find("btn_CanNotGet");
  // A reused row still has the callbacks of its last draw. Without this, one tap would send
  // several claims, or a row that became claimable would keep its old tip.
  RemoveAllEventCallBack(get, engine::EventTriggerType::PointerClick);
  RemoveAllEventCallBack(cannot, engine::EventTriggerType::PointerClick);
  Show(row->Find("Got"), received);
  Show(get, claimable);
  Show(cannot, !received && !claimable);
  if (claimable && get)
    AddEventCallBack(get, engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self, [this, get, claim](engine::PointerEventData&) { (this->*claim)(get); }),
                     UIType::Other);
  else if (!received && cannot)
    AddEventCallBack(cannot, engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self, [this](engine::PointerEventData&) { NotReachedTip(); }), UIType::Other);
  SetReward(row, rewardData);
}

// The template fixes the number of slots in "Content". With 4 slots and 2 rewards, the last two
// are hidden. A slot gets its PropRewardData once and keeps it for later draws.
void WinSocialInvite::SetReward(SceneObject* row, const std::vector<InviteRecords::Reward>& rewardData) {
  if (!row) return;
  if (SceneObject* content = row->Find("Content"))
    for (int k = 0; k < content->childCount(); ++k) {
      SceneObject* slot = content->GetChild(k);
      if (k < static_cast<int>(rewardData.size())) {
        auto* cell = slot->GetComponent<PropRewardData>();
        if (!cell) cell = slot->AddComponent<PropRewardData>();
        cell->InitPropData(rewardData[k], this);
        slot->SetActive(true);
      } else {
        slot->SetActive(false);
      }
    }
  // Comes last and also brings back a row that a shorter list had hidden.
  row->SetActive(true);
}

// --- Claims ---

void WinSocialInvite::GetInvitationRewards(SceneObject* button) {
  SceneObject* row = button ? button->parent() : nullptr;
  if (!row) return;
  const std::string name = row->name();
  // For "30_5" the cut is at 2, giving level 30 and count 5. A name without an underscore, or with
  // a part that is no number, sends nothing.
  const auto cut = name.find('_');
  if (cut == std::string::npos) return;
  const auto level = Number(name.substr(0, cut));
  const auto num = Number(name.substr(cut + 1));
  if (!level || !num) return;
  StartRoutine(Claim(InviteWeb::Address(kReceiveInvitePath),
                     InviteRecords::GetInvite(openID, PlayerId(), ServerId(), *level, *num, SDKInterface::SDK_Id())));
}

void WinSocialInvite::GetInvitedRewards(SceneObject* button) {
  SceneObject* row = button ? button->parent() : nullptr;
  if (!row) return;
  // Here the whole name is the level, as SetInvitedRewards wrote it.
  const auto level = Number(row->name());
  if (!level) return;
  StartRoutine(Claim(InviteWeb::Address(kReceiveBeInvitePath),
                     InviteRecords::GetBeInvite(openID, PlayerId(), ServerId(), *level, SDKInterface::SDK_Id())));
}

// --- Calls ---

void WinSocialInvite::StartRewardList() {
  ++rewardListReads;
  StartRoutine(GetRewardData());
}

engine::Routine WinSocialInvite::GetRewardData() {
  auto request = InviteWeb::Get(InviteWeb::Address(kRewardListPath, {openID, SDKInterface::SDK_Id()}));
  co_await request->SendWebRequest();
  const auto body = InviteWeb::Body(*request, "rewardList");
  // Nothing is stored until the answer has passed every check, so a failed read leaves the old
  // lists and rows in place.
  if (!body) co_return;
  std::string error;
  const auto data = InviteRecords::ReadData(*body, &error);
  const auto lists = data ? InviteRecords::ReadRewardList(data->data, &error) : std::nullopt;
  if (!lists) {
    Qz::Logger::LogErrorFormat("邀请 rewardList unreadable: {0}", error);
    co_return;
  }
  // One progress record without a matching reward rejects the whole answer, so the page never
  // shows a partly matched list.
  if (lists->unknownStates > 0) {
    Qz::Logger::LogErrorFormat("邀请 rewardList: {0} progress records name no reward", lists->unknownStates);
    co_return;
  }
  // RedrawInvited takes a count above 0 to mean that there are rows to redraw.
  ++rewardListsApplied;
  InvitationRewards = lists->invitation;
  InvitedRewards = lists->invited;
  // Both lists are new, so both flags are set before the shown sub-page is redrawn; ShowSubPage
  // draws nothing without its flag.
  isRefreshInvitation = true;
  isRefreshInvited = true;
  WinSocial* social = Social();
  if (social && social->nowPage == 1) OnBtnInvitation();
  else if (social && social->nowPage == 0) OnBtnInvited();
}

engine::Routine WinSocialInvite::GetInviteCode() {
  std::optional<std::string> data;
  // FetchData writes through a pointer into this routine's frame, which stays alive because the
  // routine waits here.
  co_await FetchData(kInviteCodePath, "getInviteCode", &data);
  if (!data) co_return;
  inviteCode = std::move(*data);
  SetInviteCode();
}

// Escaped, so that markup characters in the code are shown as they are and do not format the
// label.
void WinSocialInvite::SetInviteCode() { SetLabel(codeText.get(), engine::RichText::Escape(inviteCode)); }

engine::Routine WinSocialInvite::GetSignCode() {
  std::optional<std::string> data;
  co_await FetchData(kSignCodePath, "getSignCode", &data);
  if (data) signCode = std::move(*data);
}

// The arguments are bare pointers kept across the web call, so they must outlive it: the callers
// pass constants and a local of the routine that waits.
engine::Routine WinSocialInvite::FetchData(const char* path, const char* call, std::optional<std::string>* data) {
  auto request = InviteWeb::Get(InviteWeb::Address(path, {openID, SDKInterface::SDK_Id()}));
  co_await request->SendWebRequest();
  const auto body = InviteWeb::Body(*request, call);
  if (!body) co_return;
  std::string error;
  auto read = InviteRecords::ReadData(*body, &error);
  if (!read) {
    Qz::Logger::LogErrorFormat("邀请 {0} unreadable: {1}", call, error);
    co_return;
  }
  *data = std::move(read->data);
}

engine::Routine WinSocialInvite::GetCodeState() {
  auto request = InviteWeb::Get(InviteWeb::Address(kCodeStatePath, {openID, SDKInterface::SDK_Id()}));
  co_await request->SendWebRequest();
  const auto body = InviteWeb::Body(*request, "getBeInviteState");
  if (!body) co_return;
  std::string error;
  const auto code = InviteRecords::ReadCode(*body, &error);
  if (!code) {
    Qz::Logger::LogErrorFormat("邀请 getBeInviteState unreadable: {0}", error);
    co_return;
  }
  // Any readable code other than success counts as no code entered yet.
  isInputCode = *code == InviteRecords::kSuccessCode;
  // The state must be set first, because InitBanner chooses the banner by it.
  InitBanner();
  // Whether an invitee row can be claimed depends on the code: rows drawn
  // before this answer are drawn again.
  RedrawInvited();
}

void WinSocialInvite::RedrawInvited() {
  // Before the first list there is nothing to redraw; when it arrives, it is drawn with the code
  // state known by then.
  if (rewardListsApplied == 0) return;
  isRefreshInvited = true;
  WinSocial* social = Social();
  if (social && social->nowPage == 0) OnBtnInvited();
}

// Takes the code by value, as the routine is still running after the tap's local string is gone.
engine::Routine WinSocialInvite::SetCode(std::string code) {
  auto request = InviteWeb::Post(InviteWeb::Address(kSetCodePath),
                                 InviteRecords::SetInviteCode(openID, ServerId(), code, PlayerId(), SDKInterface::SDK_Id()));
  co_await request->SendWebRequest();
  const auto body = InviteWeb::Body(*request, "setUserInvite");
  if (!body) co_return;
  std::string error;
  const auto answer = InviteRecords::ReadCode(*body, &error);
  if (!answer) {
    Qz::Logger::LogErrorFormat("邀请 setUserInvite unreadable: {0}", error);
    co_return;
  }
  if (*answer != InviteRecords::kSuccessCode) {
    templateparts::Tip(Localization::GetString(kRefusedText).value_or(kRefusedText), 2, false);
    co_return;
  }
  // Set before both calls below: the banner turns to the filled one, and the rows drawn from the
  // new list count level rewards as claimable.
  isInputCode = true;
  InitBanner();
  StartRewardList();
}

engine::Routine WinSocialInvite::Claim(std::string address, std::string body) {
  auto request = InviteWeb::Post(address, std::move(body));
  co_await request->SendWebRequest();
  const auto reply = InviteWeb::Body(*request, "receive");
  if (!reply) co_return;
  std::string error;
  // Only readability is tested here; an unreadable answer ends the claim without reading the list
  // again.
  if (!InviteRecords::ReadCode(*reply, &error)) {
    Qz::Logger::LogErrorFormat("邀请 receive unreadable: {0}", error);
    co_return;
  }
  // Whatever the code: the list read next tells the true state.
  StartRewardList();
}
