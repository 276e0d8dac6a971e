/*
 * Runs the quick purchase dialog for one tool. OnInit takes the tool id and shop type from the
 * parameter, Start wires the buttons and fills the details, and the count buttons then change one
 * shared count that Buy multiplies into a cost. The store row is looked up afresh from the shop
 * type and tool id whenever it is needed. A purchase only sends a request; the window closes when
 * the completion message arrives.
 */
#include "shop/store/WinBuyToolShortcut.h"

#include <string>
#include <vector>

#include "engine/core/AnyParam.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "model/User.h"
#include "net/NetDataControllerManager.h"
#include "protocol/shop/NDCShop.h"
#include "protocol/shop/shop.pb.h"
#include "tables/ItemTables.h"
#include "tables/ShopTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/TemplateParts.h"

namespace {

using engine::SceneObject;

SceneObject* ShortcutNode(SceneObject* root, const char* path) {
  return root ? root->Find((std::string("ToolDetailroot/") + path).c_str()) : nullptr;
}
engine::Image* ShortcutImage(SceneObject* node) { return node ? node->GetComponent<engine::Image>() : nullptr; }
// Open tips are closed first, so the new one stands alone; without a window manager nothing is
// shown.
void ShortcutTip(const char* id) {
  if (WindowManager* windows = WindowManager::Instance().get()) {
    windows->CloseAllTips();
    templateparts::Tip(id);
  }
}

}  // namespace

void WinBuyToolShortcut::Register() { engine::ComponentRegistry::Register<WinBuyToolShortcut>(kClassName); }

WinBuyToolShortcut::WinBuyToolShortcut() { Receive(NDCShop::kBuyComplate, &WinBuyToolShortcut::BuyComplate); }

void WinBuyToolShortcut::OnInit(std::any param) {
  MainWin::OnInit(param);
  // No parameter clears ID, and Start then skips the details. A parameter of another type or an
  // empty list leaves ID as it was, and a list of one value leaves shop_type unchanged.
  if (!param.has_value()) {
    ID = 0;
    return;
  }
  const auto* list = engine::ParamCast<std::vector<int32_t>>(&param);
  if (!list || list->empty()) return;
  ID = (*list)[0];
  if (list->size() > 1) shop_type = (*list)[1];
}

void WinBuyToolShortcut::Start() {
  MainWin::Start();
  // A second Start would attach every click handler again, so that one press of Plug would count
  // twice.
  if (started_) return;
  started_ = true;
  mNDCShop = engine::Ref<NDCShop>(NetDataControllerManager::Singleton().GetModel<NDCShop>());
  SceneObject* root = gameObject();
  const engine::Ref<WinBuyToolShortcut> self(this);
  auto click = [&](SceneObject* node, void (WinBuyToolShortcut::*fn)(), UIType type) {
    if (!node) return;
    AddEventCallBack(node, engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self, [this, fn](engine::PointerEventData&) { (this->*fn)(); }), type);
  };
  click(ShortcutNode(root, "ToolCountCtrl/Minus"), &WinBuyToolShortcut::MinusCount, UIType::CommonButton);
  click(ShortcutNode(root, "ToolCountCtrl/BuyCount/Count"), &WinBuyToolShortcut::BuyCount, UIType::CommonButton);
  click(ShortcutNode(root, "ToolCountCtrl/Plug"), &WinBuyToolShortcut::Plug, UIType::CommonButton);
  click(ShortcutNode(root, "ToolCountCtrl/MaxButton"), &WinBuyToolShortcut::Max, UIType::CommonButton);
  click(ShortcutNode(root, "ToolCountCtrl/MinButton"), &WinBuyToolShortcut::Min, UIType::CommonButton);
  click(ShortcutNode(root, "Buy"), &WinBuyToolShortcut::Buy, UIType::CommonButton);
  // The mask lies outside ToolDetailroot, so it is looked up from the window's root; a tap on it
  // closes the dialog.
  click(root->Find("Mask"), &WinBuyToolShortcut::Close, UIType::CommonButton);
  m_CurrentCount = 1;
  if (ID != 0) InitToolDetail(ID);
  if (NDCShop* shop = mNDCShop.get()) shop->AddView(NDCShop::kBuyComplate, gameObject());
}

void WinBuyToolShortcut::OnDestroy() {
  // Removed with the same object that Start added, before the base class tears the window down.
  if (NDCShop* shop = mNDCShop.get()) shop->RemoveView(gameObject());
  MainWin::OnDestroy();
}

Config::Ptr<Config::StoreShopData> WinBuyToolShortcut::Row() const {
  return Config::StoreShopData::GetStoreDataByProp_maintype(shop_type, ToolID);
}

void WinBuyToolShortcut::WriteCount() {
  templateparts::SetLabel(ShortcutNode(gameObject(), "ToolCountCtrl/BuyCount/Count"),
               std::to_string(m_CurrentCount) + "/" + std::to_string(kMaxCount));
}

// The two buttons are alternatives: exactly one of them is active after each call.
void WinBuyToolShortcut::ShowMaxMin(bool showMin) {
  if (SceneObject* min = ShortcutNode(gameObject(), "ToolCountCtrl/MinButton")) min->SetActive(showMin);
  if (SceneObject* max = ShortcutNode(gameObject(), "ToolCountCtrl/MaxButton")) max->SetActive(!showMin);
}

void WinBuyToolShortcut::InitToolDetail(int32_t id) {
  SceneObject* root = gameObject();
  m_CurrentCount = 1;
  WriteCount();
  // Row() searches by ToolID, so this must be set before the call below; otherwise the prices
  // would be those of the previous tool.
  ToolID = id;
  const auto item = Config::PropData::GetItem(id);
  templateparts::SetLabel(ShortcutNode(root, "PropIcon/ToolName"), item ? item->prop_name() : "");
  const auto held = Model::User::Me ? Model::User::Me->FindPileItems(id) : nullptr;
  templateparts::SetLabel(ShortcutNode(root, "PropIcon/ToolCount"), held ? std::to_string(held->Num) : "0");
  templateparts::SetLabel(ShortcutNode(root, "PropDescribe"), item ? item->prop_explain() : "");
  const auto row = Row();
  // Index 1 is the currency, whose number also names its icon, and index 2 is the amount, so three
  // values are needed. Without them both prices read "-".
  if (row && row->cost.size() > 2) {
    const std::string currency = std::to_string(row->cost[1]);
    ChangeSpriteAsync("prop_icon", currency, ShortcutImage(ShortcutNode(root, "Price/OriginalPrice/Image")));
    ChangeSpriteAsync("prop_icon", currency, ShortcutImage(ShortcutNode(root, "Price/CurrentPrice/Image")));
    // A shown price of 80 gives 100 as the original; 99 gives 495 / 4 = 123. The product is taken
    // in 64 bits so that it cannot overflow.
    const int32_t shown = Config::StoreShopData::GetPrice(*row);
    // The price before discount is the shown one over 0.8, rounded down.
    templateparts::SetLabel(ShortcutNode(root, "Price/OriginalPrice/Text"),
                 Localization::StrFormat("-300129") + std::to_string(int64_t{shown} * 5 / 4));
    templateparts::SetLabel(ShortcutNode(root, "Price/CurrentPrice/Text"),
                            Localization::StrFormat("-300130") + std::to_string(shown));
  } else {
    templateparts::SetLabel(ShortcutNode(root, "Price/OriginalPrice/Text"), Localization::StrFormat("-300129") + "-");
    templateparts::SetLabel(ShortcutNode(root, "Price/CurrentPrice/Text"), Localization::StrFormat("-300130") + "-");
  }
  if (item) ChangeSpriteAsync("prop_icon", item->prop_icon, ShortcutImage(ShortcutNode(root, "PropIcon/Icon/Image")));
  ShowMaxMin(false);
}

// The buttons switch on a press at an end, not on reaching it.
void WinBuyToolShortcut::MinusCount() {
  // The count can reach 0: a press at 1 gives 0 and leaves the buttons alone, and a further press
  // at 0 keeps the count and brings up the Max button. Buy answers a count of 0 with a tip.
  if (m_CurrentCount >= 1)
    --m_CurrentCount;
  else
    ShowMaxMin(false);
  WriteCount();
}

void WinBuyToolShortcut::Plug() {
  // A press one below the maximum reaches it without switching buttons; the next press leaves the
  // count there and brings up the Min button.
  if (m_CurrentCount <= kMaxCount - 1)
    ++m_CurrentCount;
  else
    ShowMaxMin(true);
  WriteCount();
}

void WinBuyToolShortcut::Max() {
  m_CurrentCount = kMaxCount;
  ShowMaxMin(true);
  WriteCount();
}

void WinBuyToolShortcut::Min() {
  m_CurrentCount = 1;
  ShowMaxMin(false);
  WriteCount();
}

void WinBuyToolShortcut::Buy() {
  const auto row = Row();
  // Checked before the row, so a count of 0 gets its tip even when the tool has no store row; a
  // missing row or short cost ends the purchase silently.
  if (m_CurrentCount == 0) {
    ShortcutTip("-300150");
    return;
  }
  if (!row || row->cost.size() < 3) return;
  // The table amount, not the camp-discounted price the window shows.
  const int64_t cost = int64_t{row->cost[2]} * m_CurrentCount;
  // The cost goes to gold for currency 1 and to diamonds for currency 2, while the other stays 0
  // and does not stand in the way. Two pieces at 300 diamonds need 600: with 500 held, goldOk is
  // true and diamondOk false, which leads to the recharge jump below.
  int64_t goldCost = 0, diamondCost = 0;
  if (row->cost[1] == 1) goldCost = cost;
  if (row->cost[1] == 2) diamondCost = cost;
  const Model::User* me = Model::User::Me.get();
  const bool goldOk = me && me->Gold >= goldCost;
  const bool diamondOk = me && me->Diamond >= diamondCost;
  if (goldOk && diamondOk) {
    Pb::Store_ItemBuy_Request request;
    // The request carries the store row's own id, not the tool id the window was opened with.
    request.set_itemid(row->item_id);
    request.set_itemnum(m_CurrentCount);
    if (NDCShop* shop = mNDCShop.get()) shop->OnStore_ItemBuy(request);
    return;
  }
  // Exactly one currency falls short here: gold gives a tip, diamonds lead on to the recharge
  // centre.
  if (goldOk || diamondOk) {
    if (!goldOk) {
      ShortcutTip("-300045");
    } else if (WindowManager* windows = WindowManager::Instance().get()) {
      windows->CloseAllTips();
      windows->DiamondShortageJumpRecharge();
    }
    return;
  }
  // Reached when both checks fail, as they do when there is no player object.
  ShortcutTip("-300136");
}

// Buy leaves the window open after sending, so this message is what closes it after a purchase.
void WinBuyToolShortcut::BuyComplate() { Close(); }
