/*
 * Lists the online friends who are not in the team, ranked by favour, and invites the chosen ones
 * through the CarveDiamondActivity given to OnInit. Start resolves the nodes and then Initialize
 * clones one SelectedFriend cell per friend into selectedFriends. From then on searching only
 * shows or hides these cells; it neither creates nor reorders them. A cell's Send button calls
 * back through its OnSend handlers into the window, which sends the invitation and swaps the
 * button for the "Over" mark. Each cell also follows favour changes by registering as a view of
 * NDCSocial until it is destroyed.
 */
#include "social/friends/WinInviteFriend.h"

#include <algorithm>
#include <cctype>

#include "engine/core/AnyParam.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/services/Pinyin.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RichText.h"
#include "model/CarveDiamondActivity.h"
#include "model/Friend.h"
#include "net/NetDataControllerManager.h"
#include "protocol/social/NDCSocial.h"
#include "protocol/social/friend.pb.h"
#include "qz/Format.h"
#include "social/friends/AddFriendWindows.h"
#include "social/mail/SocialUi.h"
#include "ui/controls/CommonControls.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/tips/MessageBox.h"

namespace {

using namespace SocialUi;
using templateparts::NodeRef;
using templateparts::SetLabel;
using templateparts::Show;

// Works byte by byte. The unsigned char parameter matters: std::tolower is undefined for negative
// values, which the bytes of non-ASCII names can be where char is signed.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

std::string WithoutSpaces(std::string text) {
  std::erase(text, ' ');
  return text;
}

}  // namespace

// --- SelectedFriend ---

void SelectedFriend::Awake() {
  MainWin::Awake();
  Receive(NDCSocial::kRecFriendFavorChanged, &SelectedFriend::RecFriendFavorChanged);
}

void SelectedFriend::Start() {
  MainWin::Start();
  // Pairs with RemoveView in OnDestroy, which keeps NDCSocial from holding on to a destroyed cell.
  if (NDCSocial* social = NDCSocial::Instance()) social->AddView(NDCSocial::kRecFriendFavorChanged, gameObject());
  templateparts::OnTap(this, gameObject()->Find("Send"), [this] {
    // Iterates over a copy so that a handler may change OnSend while it runs.
    const auto handlers = OnSend;
    for (const auto& handler : handlers)
      if (handler) handler(this);
  });
  // friend_ has to be set before Start, because the name and head are filled in only here; a later
  // notice touches nothing but the favour.
  if (!friend_) return;
  const int64_t id = friend_->id;
  PlayerIcon* icon = nullptr;
  if (engine::SceneObject* head = gameObject()->Find("head_icon")) {
    icon = head->AddComponent<PlayerIcon>();
    templateparts::OnTap(this, head, [id] { OpenSocialPanel(id); });
  }
  // Gives 0 both when the friend has no decoration map and when the map lacks the key.
  auto slot = [&](int32_t key) {
    if (!friend_->decorate) return 0;
    auto it = friend_->decorate->find(key);
    return it == friend_->decorate->end() ? 0 : it->second;
  };
  const auto border = DecorationArt(slot(PlayerIcon::kBorderDecorate));
  const auto portrait = DecorationArt(slot(PlayerIcon::kIconDecorate));
  // Without both decoration rows the cell keeps the template's head, name and favour.
  if (!border || !portrait) return;
  if (icon) icon->SetPlayer(*border, *portrait, friend_->lv, friend_->campid);
  SetLabel(gameObject()->Find("Name"), Qz::Format("{0}", engine::RichText::Escape(friend_->name)));
  SetLabel(gameObject()->Find("Intimacy/Text"), std::to_string(friend_->favor));
}

void SelectedFriend::OnDestroy() {
  if (NDCSocial* social = NDCSocial::Instance()) social->RemoveView(gameObject());
  MainWin::OnDestroy();
}

void SelectedFriend::RecFriendFavorChanged(const Pb::Friend_FavorChanged_Notify& notice) {
  // A notice names one friend, so every other cell ignores it.
  if (!friend_ || notice.friendid() != friend_->id) return;
  // Only the label changes. The cell keeps its place in the list, since the ranking is made once,
  // when the window starts.
  SetLabel(gameObject()->Find("Intimacy/Text"), std::to_string(notice.favor()));
}

// --- WinInviteFriend ---

void WinInviteFriend::Register() {
  engine::ComponentRegistry::Register<WinInviteFriend>(kClassName);
  engine::ComponentRegistry::Register<SelectedFriend>(SelectedFriend::kClassName);
}

// Sorts a copy by swapping, highest favour first: 5, 9, 7 becomes 9, 5, 7 and then 9, 7, 5. Equal
// favours may change their relative order: with A 5, B 5 and C 9, C swaps with A and the result is
// C, B, A. Entries must not be null, as favor is read without a check.
WinInviteFriend::FriendList WinInviteFriend::RankByFavor(const FriendList& friends) {
  FriendList ordered = friends;
  for (size_t i = 0; i < ordered.size(); ++i)
    for (size_t j = i + 1; j < ordered.size(); ++j)
      if (ordered[i]->favor < ordered[j]->favor) std::swap(ordered[i], ordered[j]);
  return ordered;
}

// Tries the name as typed, case included, then its pinyin with the spaces taken out, then its
// initials. If the pinyin reads "xiao ming", typing "XiaoM" is lowered to "xiaom" and found in
// "xiaoming". Only the typed text is lowered, so the last two tests count on lower-case pinyin.
bool WinInviteFriend::Matches(const std::string& name, const std::string& typed) {
  if (name.find(typed) != std::string::npos) return true;
  const std::string lower = Lower(typed);
  if (WithoutSpaces(engine::Pinyin::GetPinyin(name)).find(lower) != std::string::npos) return true;
  return engine::Pinyin::GetInitials(name).find(lower) != std::string::npos;
}

void WinInviteFriend::OnInit(std::any param) {
  // A null activity is ignored like a wrong type; the list still opens, but Send then does
  // nothing.
  if (auto* given = engine::ParamCast<std::shared_ptr<Model::CarveDiamondActivity>>(&param); given && *given)
    activity = *given;
}

void WinInviteFriend::Start() {
  MainWin::Start();
  engine::SceneObject* root = gameObject();
  list = NodeRef(root, "bg/mid/Apply/ApplyList/Viewport/Content");
  cellTemplate = NodeRef(list.get(), "FriendItem");
  tip = NodeRef(root, "bg/mid/Apply/ApplyList/Viewport/Tip");
  input = NodeRef(root, "bg/mid/Search/InputField");
  back = NodeRef(root, "bg/mid/Search/back");
  Show(cellTemplate, false);
  Show(back, false);
  templateparts::OnTap(this, root->Find("bg/top/Close"), [this] { Close(); });
  templateparts::OnTap(this, back.get(), [this] { OnBack(); });
  if (auto* field = input ? input->GetComponent<engine::InputField>() : nullptr) {
    const engine::Ref<WinInviteFriend> self(this);
    field->onValueChanged.AddListener(
        engine::Delegate<void(std::string)>(self, [this](std::string text) { OnInput(text); }));
  }
  // Has to stay last: Initialize clones cellTemplate and writes to tip, both resolved above.
  Initialize();
}

// A null textId hides the tip; otherwise the tip is shown with that text.
void WinInviteFriend::SetTip(const char* textId) {
  Show(tip, textId != nullptr);
  if (textId) SetLabel(tip, Lang(textId));
}

void WinInviteFriend::Initialize() {
  const Model::FriendsData* data = Relations();
  const FriendList online = data ? data->GetOnlineFriendExceptTeam() : FriendList{};
  for (const auto& mate : RankByFavor(online)) CreateFriendItem(mate);
  // Tests the cells actually made, so the tip also appears when there is no friend data or when
  // cloning failed.
  SetTip(selectedFriends.empty() ? kNoFriendText : nullptr);
}

void WinInviteFriend::CreateFriendItem(std::shared_ptr<Model::Friend> friend_) {
  engine::SceneObject* copy = WinBase::Clone(cellTemplate.get(), false, true);
  if (!copy) return;
  auto* cell = copy->AddComponent<SelectedFriend>();
  cell->friend_ = std::move(friend_);
  // The handler holds the window by bare pointer, so a cell must not outlive the window that made
  // it.
  cell->OnSend.push_back([this](SelectedFriend* chosen) { OnSend(chosen); });
  selectedFriends.emplace_back(cell);
}

void WinInviteFriend::Invite(const engine::Ref<SelectedFriend>& cell) {
  SelectedFriend* chosen = cell.get();
  if (!chosen || !chosen->friend_ || !activity) return;
  activity->SendInviteJoinTeam(chosen->friend_->id);
  // The swap follows the send at once, without waiting for an answer, and takes away the button so
  // the same friend is not invited twice from this cell.
  Show(NodeRef(chosen->gameObject(), "Send"), false);
  Show(NodeRef(chosen->gameObject(), "Over"), true);
}

void WinInviteFriend::OnSend(SelectedFriend* cell) {
  // Guard: without an activity there is no team to invite into.
  if (!cell || !activity) return;
  // The box only warns: either button closes it, and the invitation goes.
  if (activity->teamMemCount < 1)
    if (WindowManager* manager = WindowManager::Instance().get())
      manager->ShowMessageBox(std::string(), Lang(kEmptyTeamText), MessageBox::ButtonType::MB_OKCANCEL);
  Invite(engine::Ref<SelectedFriend>(cell));
}

void WinInviteFriend::OnInput(const std::string& text) { SelectFriend(text); }

void WinInviteFriend::SelectFriend(const std::string& text) {
  // An empty search has to be caught before Matches, where an empty string is found in every name;
  // here it also hides the back button.
  if (text.empty()) {
    Show(back, false);
    if (selectedFriends.empty()) {
      SetTip(kNoMatchText);
      return;
    }
    SetTip(nullptr);
    for (auto& cell : selectedFriends)
      if (cell) cell->gameObject()->SetActive(true);
    return;
  }
  Show(back, true);
  bool any = false;
  for (auto& cell : selectedFriends) {
    // Cells without a friend have no name to test and keep their current visibility.
    if (!cell || !cell->friend_) continue;
    const bool match = Matches(cell->friend_->name, text);
    cell->gameObject()->SetActive(match);
    any = any || match;
  }
  // One match is enough to hide the tip; it shows only when the search has hidden every tested
  // cell.
  SetTip(any ? nullptr : kNoMatchText);
}

void WinInviteFriend::OnBack() {
  Show(back, false);
  if (auto* field = input ? input->GetComponent<engine::InputField>() : nullptr) field->SetText("");
  // Runs after the field is cleared, so that its tip is the one that stays: if clearing reaches
  // OnInput, SelectFriend would put the no-match text on an empty list, and this replaces it with
  // the no-friend text.
  ShowAllFriend();
}

void WinInviteFriend::ShowAllFriend() {
  if (selectedFriends.empty()) {
    SetTip(kNoFriendText);
    return;
  }
  SetTip(nullptr);
  for (auto& cell : selectedFriends)
    if (cell) cell->gameObject()->SetActive(true);
}

void WinInviteFriend::ShowThisFriend(const std::string& name) {
  for (auto& cell : selectedFriends) {
    if (!cell || !cell->friend_) continue;
    // Compares the whole name exactly, case included, with none of the partial or pinyin matching
    // that Matches does.
    if (cell->friend_->name == name) {
      cell->gameObject()->SetActive(true);
      SetTip(nullptr);
      return;
    }
    cell->gameObject()->SetActive(false);
  }
  SetTip(kNoMatchText);
}
