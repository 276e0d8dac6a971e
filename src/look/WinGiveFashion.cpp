/*
 * Fills a gift window from one fashion row and turns a press on a friend's row into a gift order.
 * OnInit must have stored the fashion before Start runs, because Start only calls Initialize when
 * it is there. Initialize makes one row per suitable friend, and afterwards the rows are only
 * shown or hidden, never rebuilt: typing, searching and going back all work on the same
 * selectedFriends list. The search button's position, the back button and the tip change along
 * with the rows.
 */
#include "look/WinGiveFashion.h"

#include "engine/core/AnyParam.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "look/FashionOrders.h"
#include "look/LookParts.h"
#include "model/Friend.h"
#include "model/User.h"
#include "social/friends/WinInviteFriend.h"
#include "tables/AppearanceTables.h"
#include "tables/ShopTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace {

using templateparts::Child;
using templateparts::NodeRef;
using templateparts::Show;
using templateparts::SetLabel;
using lookparts::TextOfId;

// Two places for the search button: x 30 while it stands alone, x 0 when the back button is shown
// beside it. The height is the same in both.
constexpr engine::Vector2 kSearchAlone{30, -35}, kSearchBeside{0, -35};

// Entry 1 picks the property's description and the value is worked out from the whole row. A row
// with fewer than three entries gives an empty text, so a short table row never reads past its
// end.
std::string PropertyLine(const Config::Array<int32_t>& row) {
  if (row.size() < 3) return "";
  return Localization::StrFormat("-300139", Config::ClothesMainData::GetPropertyDes(row[1]),
                                 Config::ClothesMainData::GetFashionPropertyValue(row));
}

void MoveTo(engine::SceneObject* node, engine::Vector2 position) {
  if (auto* rect = node ? node->GetComponent<engine::RectTransform>() : nullptr) rect->SetAnchoredPosition(position);
}

}  // namespace

void WinGiveFashion::Register() { engine::ComponentRegistry::Register<WinGiveFashion>(kClassName); }

// A parameter of another type leaves the fashion unset. Start then skips Initialize and OnSend
// returns early, so the window shows no friend rows and gives nothing.
void WinGiveFashion::OnInit(std::any param) {
  if (auto* row = engine::ParamCast<std::shared_ptr<Config::ClothesMainData>>(&param)) clothesMainData = *row;
}

SelectedFriend* WinGiveFashion::CurrentFriend() const { return _currentFriend.get(); }

// Leaves out references whose row no longer exists, so callers can use the pointers without a null
// check. The result can therefore be shorter than selectedFriends.
std::vector<SelectedFriend*> WinGiveFashion::Rows() const {
  std::vector<SelectedFriend*> rows;
  for (const auto& row : selectedFriends)
    if (SelectedFriend* live = row.get()) rows.push_back(live);
  return rows;
}

void WinGiveFashion::Start() {
  MainWin::Start();
  engine::SceneObject* root = gameObject();
  _exit = NodeRef(root, "bg/exit");
  engine::SceneObject* left = Child(root, "bg/mid/left");
  _propBox = NodeRef(left, "PropIcon/Icon");
  _propIcon = NodeRef(_propBox.get(), "Image");
  _propName = NodeRef(left, "PropIcon/ToolName");
  _propDesc = NodeRef(left, "PropDescribe/Text");
  _property1 = NodeRef(left, "PropDescribe/Property/Property_1");
  _property2 = NodeRef(left, "PropDescribe/Property/Property_2");
  _originalPrice = NodeRef(left, "Price/OriginalPrice");
  _currentPrice = NodeRef(left, "Price/CurrentPrice");
  engine::SceneObject* right = Child(root, "bg/mid/right");
  _input = NodeRef(right, "Search/InputField");
  _search = NodeRef(right, "Search/Chazhao");
  _back = NodeRef(right, "Search/back");
  _content = NodeRef(right, "ViewPort/Content");
  _template = NodeRef(_content.get(), "FriendItem");
  // The template is hidden before any copy is taken, so it never appears as a row itself and its
  // copies start out hidden as well.
  Show(_template.get(), false);
  _tip = NodeRef(right, "ViewPort/Tip");
  const engine::Ref<WinGiveFashion> self(this);
  using engine::EventTriggerType;
  AddEventCallBack(_exit.get(), EventTriggerType::PointerClick,
                   UIPointerCallback(self, [this](engine::PointerEventData&) { Close(); }), UIType::CommonButton);
  AddEventCallBack(_search.get(), EventTriggerType::PointerClick,
                   UIPointerCallback(self, [this](engine::PointerEventData&) { OnSearch(); }), UIType::CommonButton);
  AddEventCallBack(_back.get(), EventTriggerType::PointerClick,
                   UIPointerCallback(self, [this](engine::PointerEventData&) { OnBack(); }), UIType::CommonButton);
  if (auto* field = _input ? _input->GetComponent<engine::InputField>() : nullptr)
    field->onValueChanged.AddListener([self](const std::string& text) {
      if (WinGiveFashion* window = self.get()) window->SelectFriend(text);
    });
  if (clothesMainData) Initialize();
}

void WinGiveFashion::Initialize() {
  const Config::ClothesMainData& row = *clothesMainData;
  SetLabel(_propName.get(), row.Clothes_name);
  SetLabel(_propDesc.get(), row.prop_explain);
  SetFashionProperty();
  const auto* shop = Config::ShopContentItem::ShopConfigDic.Find(row.Clothes_id);
  // The sale entry holds the currency kind and then the price. With {2, 300} both price groups
  // show the icon named "2", the current price reads 300 and the original price is computed from
  // 300. A missing shop row, a short entry or kind 0 leaves the price area untouched.
  if (shop && *shop && (*shop)->sale.size() >= 2 && (*shop)->sale[0] != 0) {
    const int32_t kind = (*shop)->sale[0];
    const int64_t price = (*shop)->sale[1];
    for (engine::SceneObject* group : {_originalPrice.get(), _currentPrice.get()}) {
      // Both icons are switched off first, so that only the one for this currency remains.
      Show(Child(group, "Money/1"), false);
      Show(Child(group, "Money/2"), false);
      if (engine::SceneObject* money = Child(group, "Money")) Show(money->Find(std::to_string(kind)), true);
    }
    SetLabel(Child(_originalPrice.get(), "Text"), TextOfId("-300129") + std::to_string(lookparts::OriginalPrice(price)));
    SetLabel(Child(_currentPrice.get(), "Text"), TextOfId("-300130") + std::to_string(price));
  }
  if (auto* icon = _propIcon ? _propIcon->GetComponent<engine::Image>() : nullptr; icon && !row.prop_icon.empty())
    ChangeSpriteAsync("prop_icon", row.prop_icon, icon);
  if (auto* frame = _propBox ? _propBox->GetComponent<engine::Image>() : nullptr)
    ChangeSpriteAsync("prop_quality", "p_" + std::to_string(row.prop_quality), frame);
  WinInviteFriend::FriendList friends;
  if (const auto& me = Model::User::Me; me && me->m_FriendsData)
    for (const auto& [id, mate] : me->m_FriendsData->friends)
      if (mate) friends.push_back(mate);
  if (friends.empty()) return ShowTip(WinInviteFriend::kNoFriendText);
  Show(_tip.get(), false);
  engine::SceneObject* tpl = _template.get();
  engine::SceneObject* content = _content.get();
  const engine::Ref<WinGiveFashion> self(this);
  for (const auto& mate : WinInviteFriend::RankByFavor(friends)) {
    // Only friends of the fashion's sex get a row. Without a template or a content node no row is
    // made either, and the tip at the end is shown.
    if (mate->sex != row.sex || !tpl || !content) continue;
    engine::SceneObject* copy = engine::Instantiate(tpl, content, false);
    copy->SetName(std::to_string(mate->id));
    auto* item = copy->AddComponent<SelectedFriend>();
    item->friend_ = mate;
    item->OnSend.push_back([self](SelectedFriend* pressed) {
      if (WinGiveFashion* window = self.get()) window->OnSend(pressed);
    });
    selectedFriends.emplace_back(item);
    // The row is switched on last, when its friend and its send handler are already in place, so
    // it is never active without them.
    copy->SetActive(true);
  }
  // Reached when there are friends but none of them got a row, for instance because all are of the
  // other sex.
  if (selectedFriends.empty()) ShowTip(WinInviteFriend::kNoFriendText);
}

// A single property goes into the second label and the first is emptied. With two or more, the
// first two rows are shown and the rest ignored; with none, both labels keep their text.
void WinGiveFashion::SetFashionProperty() {
  const auto& rows = clothesMainData->add_prop;
  if (rows.size() == 1) {
    SetLabel(_property1.get(), "");
    SetLabel(_property2.get(), PropertyLine(rows[0]));
  } else if (rows.size() >= 2) {
    SetLabel(_property1.get(), PropertyLine(rows[0]));
    SetLabel(_property2.get(), PropertyLine(rows[1]));
  }
}

void WinGiveFashion::ShowTip(const char* textId) {
  SetLabel(_tip.get(), TextOfId(textId));
  Show(_tip.get(), true);
}

// Runs from the input field's change event. An empty text restores the full list and the lone
// search button; any other text shows the matching rows and brings up the back button.
void WinGiveFashion::SelectFriend(const std::string& friendName) {
  if (friendName.empty()) {
    MoveTo(_search.get(), kSearchAlone);
    Show(_back.get(), false);
    if (selectedFriends.empty()) return ShowTip(WinInviteFriend::kNoMatchText);
    Show(_tip.get(), false);
    for (SelectedFriend* row : Rows()) row->gameObject()->SetActive(true);
    return;
  }
  MoveTo(_search.get(), kSearchBeside);
  Show(_back.get(), true);
  bool any = false;
  for (SelectedFriend* row : Rows()) {
    // A row without a friend counts as no match and is hidden while a filter is active.
    const bool match = row->friend_ && WinInviteFriend::Matches(row->friend_->name, friendName);
    row->gameObject()->SetActive(match);
    any = any || match;
  }
  if (any)
    Show(_tip.get(), false);
  else
    ShowTip(WinInviteFriend::kNoMatchText);
}

// Without notify the field changes silently. A notified empty text would run SelectFriend, which
// shows every row again and would undo the result OnSearch has just produced.
void WinGiveFashion::SetSearchText(const std::string& text, bool notify) {
  if (auto* field = _input ? _input->GetComponent<engine::InputField>() : nullptr) {
    if (notify)
      field->SetText(text);
    else
      field->SetTextWithoutNotify(text);
  }
}

void WinGiveFashion::OnSearch() {
  auto* field = _input ? _input->GetComponent<engine::InputField>() : nullptr;
  // A missing input field reads as empty text, so it ends in the same tip and leaves the rows as
  // they are.
  const std::string typed = field ? field->text() : "";
  if (typed.empty()) return templateparts::Tip("-300152", 5);
  Show(_back.get(), true);
  ShowThisFriend(typed);
  SetSearchText("", false);
}

// Compares the whole name and keeps only the first hit. If two friends are both called "Li", the
// earlier row stays and the later one is hidden, because shown is already true by then.
void WinGiveFashion::ShowThisFriend(const std::string& friendName) {
  bool shown = false;
  for (SelectedFriend* row : Rows()) {
    const bool exact = !shown && row->friend_ && row->friend_->name == friendName;
    row->gameObject()->SetActive(exact);
    shown = shown || exact;
  }
  if (shown)
    Show(_tip.get(), false);
  else
    ShowTip(WinInviteFriend::kNoMatchText);
}

// The field is emptied silently since ShowAllFriend brings the rows back itself, and the button
// position is reset here because SelectFriend does not run.
void WinGiveFashion::OnBack() {
  MoveTo(_search.get(), kSearchAlone);
  Show(_back.get(), false);
  SetSearchText("", false);
  ShowAllFriend();
}

void WinGiveFashion::ShowAllFriend() {
  if (selectedFriends.empty()) return ShowTip(WinInviteFriend::kNoFriendText);
  Show(_tip.get(), false);
  for (SelectedFriend* row : Rows()) row->gameObject()->SetActive(true);
}

// Builds the order from the stored fashion and the pressed row's friend, then passes it to the buy
// panel. The row is remembered as the current friend before that, so CurrentFriend already answers
// when the panel opens.
void WinGiveFashion::OnSend(SelectedFriend* row) {
  if (!row || !row->friend_ || !clothesMainData) return;
  _currentFriend = engine::Ref<SelectedFriend>(row);
  fashionorders::FashionGiftOrder order;
  order.fashionId = clothesMainData->Clothes_id;
  order.friendId = row->friend_->id;
  fashionorders::OpenBuyPanel(fashionorders::kInitGiftCall, order);
}
