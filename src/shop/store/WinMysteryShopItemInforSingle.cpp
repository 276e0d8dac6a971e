/*
 * Runs the purchase dialog for one store row: it draws the item, lets the player choose a count
 * and sends the purchase. Init does the full drawing and takes balance, unit price, max and bound
 * from StoreRules::PurchaseOf. The count handlers then change m_CurrentCount and end in Redraw,
 * which writes the labels, the slider and the total. OnBuy compares that total with the balance,
 * so a count changed without Redraw would be checked against an old price. Without a row the count
 * and buy handlers do nothing.
 */
#include "shop/store/WinMysteryShopItemInforSingle.h"

#include <algorithm>
#include <string>

#include "engine/core/AnyParam.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "model/User.h"
#include "net/Messenger.h"
#include "net/NetDataControllerManager.h"
#include "protocol/shop/NDCShop.h"
#include "protocol/shop/shop.pb.h"
#include "shop/store/StoreRules.h"
#include "tables/ItemTables.h"
#include "tables/ShopTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/tips/Dialog.h"
#include "ui/windows/tips/MessageBox.h"
#include "ui/windows/TemplateParts.h"

namespace {

using engine::SceneObject;

constexpr const char* kRoot = "ToolDetailroot/";

// The path is taken below kRoot, so "Buy" looks up "ToolDetailroot/Buy". A null root gives null,
// and callers test the result before they ask it for a component.
SceneObject* DialogNode(SceneObject* root, const std::string& path) {
  return root ? root->Find((std::string(kRoot) + path).c_str()) : nullptr;
}

}  // namespace

void WinMysteryShopItemInforSingle::Register() {
  engine::ComponentRegistry::Register<WinMysteryShopItemInforSingle>(kClassName);
}

void WinMysteryShopItemInforSingle::OnInit(std::any param) {
  MainWin::OnInit(param);
  // The parameter has to hold exactly a std::shared_ptr<Config::StoreShopData>. With another type
  // data stays null, and the drawing in Start and the later handlers are skipped.
  if (const auto* row = engine::ParamCast<std::shared_ptr<Config::StoreShopData>>(&param)) data = *row;
}

void WinMysteryShopItemInforSingle::Start() {
  MainWin::Start();
  _listener.AddListener<>(WindowManager::kFocusChangedEvent,
                          Messenger::Callback<>(this, &WinMysteryShopItemInforSingle::OnFocusChanged));
  if (data) Init(data->prop_id);
}

void WinMysteryShopItemInforSingle::OnFocusChanged() {
  if (data) Init(data->prop_id);
}

void WinMysteryShopItemInforSingle::OnDestroy() {
  // The focus callback was registered with this window's pointer, so it is taken off before the
  // base class tears the window down.
  _listener.RemoveAllListener();
  MainWin::OnDestroy();
}

// A limit_num of 0 means the row has no purchase limit. For a limited row buy_num is the number of
// purchases left, which the count handlers compare with.
bool WinMysteryShopItemInforSingle::Limited() const { return data && data->limit_num != 0; }

void WinMysteryShopItemInforSingle::Bind() {
  // Init runs again after a focus change, so the flag keeps the handlers attached once. A second
  // round would add the slider listener again, and one movement would run OnSlider twice.
  if (bound_once_) return;
  bound_once_ = true;
  SceneObject* root = gameObject();
  const engine::Ref<WinMysteryShopItemInforSingle> self(this);
  auto click = [&](SceneObject* node, auto fn) {
    if (!node) return;
    AddEventCallBack(node, engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self, [this, fn](engine::PointerEventData&) { (this->*fn)(); }), UIType::Other);
  };
  click(DialogNode(root, "ToolCountCtrl/Minus"), &WinMysteryShopItemInforSingle::OnMinus);
  click(DialogNode(root, "ToolCountCtrl/Plug"), &WinMysteryShopItemInforSingle::OnPlus);
  click(DialogNode(root, "ToolCountCtrl/MaxButton"), &WinMysteryShopItemInforSingle::OnMax);
  click(DialogNode(root, "ToolCountSlider/MaxButton"), &WinMysteryShopItemInforSingle::OnMax);
  click(DialogNode(root, "ToolCountCtrl/MinButton"), &WinMysteryShopItemInforSingle::OnMin);
  click(DialogNode(root, "ToolCountSlider/MinButton"), &WinMysteryShopItemInforSingle::OnMin);
  click(DialogNode(root, "Buy"), &WinMysteryShopItemInforSingle::OnBuy);
  if (SceneObject* count = DialogNode(root, "ToolCountCtrl/BuyCount/Count"))
    AddEventCallBack(count, engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self,
                                       [this](engine::PointerEventData&) {
                                         // A tap on the count opens the slider panel, which Init
                                         // hides; the plus and minus buttons open it too.
                                         templateparts::Show(DialogNode(gameObject(), "ToolCountSlider"), true);
                                       }),
                     UIType::Other);
  if (SceneObject* backdrop = root->Find("Mask"))
    AddEventCallBack(backdrop, engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self, [this](engine::PointerEventData&) { Close(); }), UIType::Other);
  if (auto* slider = DialogNode(root, "ToolCountSlider/Slider") ? DialogNode(root, "ToolCountSlider/Slider")->GetComponent<engine::Slider>() : nullptr)
    slider->onValueChanged.AddListener([self](float value) {
      // The slider takes a plain function, not a UIPointerCallback with an owner, so the lambda
      // itself looks the window up through the Ref and does nothing once it is gone.
      if (auto* me = self.get()) me->OnSlider(value);
    });
}

// Draws in two stages: first what holds for a blocked row as well (item, stock, price icon), then
// either the blocked label or the buying controls. The blocked path returns before PurchaseOf, so
// balance, price and bounds keep their former values there.
void WinMysteryShopItemInforSingle::Init(int32_t itemId) {
  mNDCShop = engine::Ref<NDCShop>(NetDataControllerManager::Singleton().GetModel<NDCShop>());
  SceneObject* root = gameObject();
  templateparts::Show(DialogNode(root, "ToolCountSlider"), false);
  m_CurrentCount = 1;
  Bind();
  if (!data) return;
  const auto item = Config::PropData::GetItem(itemId);
  if (item) {
    templateparts::SetLabel(DialogNode(root, "PropIcon/ToolName"), item->prop_name());
    templateparts::SetLabel(DialogNode(root, "PropDescribe"), item->prop_explain());
    ChangeSpriteAsync("prop_icon", item->prop_icon, DialogNode(root, "PropIcon/Icon/Image") ? DialogNode(root, "PropIcon/Icon/Image")->GetComponent<engine::Image>() : nullptr);
    const std::string border = Config::StoreShopData::GetQualityBorderNameInAssetBundle(item->prop_quality);
    if (!border.empty())
      ChangeSpriteAsync("prop_quality", border, DialogNode(root, "PropIcon/Icon") ? DialogNode(root, "PropIcon/Icon")->GetComponent<engine::Image>() : nullptr);
  } else {
    // An item the table lacks shows the row's own name.
    templateparts::SetLabel(DialogNode(root, "PropIcon/ToolName"), data->prop_name);
    templateparts::SetLabel(DialogNode(root, "PropDescribe"), "");
  }
  templateparts::SetLabel(DialogNode(root, "PropIcon/Icon/Num"), std::to_string(data->prop_num));
  // cost[1] is the id of the item paid with, and its icon is stored under that number. Rows with a
  // shorter cost list keep the icon that is there.
  if (data->cost.size() > 1)
    ChangeSpriteAsync("prop_icon", std::to_string(data->cost[1]),
                      DialogNode(root, "Price/CurrentPrice/Image/Coin") ? DialogNode(root, "Price/CurrentPrice/Image/Coin")->GetComponent<engine::Image>() : nullptr);
  const auto held = Model::User::Me ? Model::User::Me->FindPileItems(itemId) : nullptr;
  templateparts::SetLabel(DialogNode(root, "PropIcon/Num/ToolCount"), held ? std::to_string(held->Num) : "0");
  const int32_t level = Model::User::Me ? Model::User::Me->Lv() : 0;
  // BlockedText gives a text when the row cannot be bought at this level or has no purchases left,
  // and an empty result otherwise.
  if (const auto blocked = StoreRules::BlockedText(*data, level)) {
    for (const char* path : {"Price", "ToolCountCtrl", "ToolCountSlider", "Buy"}) templateparts::Show(DialogNode(root,
        path), false);
    SceneObject* label = DialogNode(root, "Label");
    templateparts::Show(label, true);
    templateparts::SetLabel(label, *blocked);
    return;
  }
  // A row that was blocked at an earlier drawing (a focus change redraws)
  // gets its buying controls back; else the label would still say it
  // cannot be bought.
  templateparts::Show(DialogNode(root, "Label"), false);
  // ToolCountSlider is missing from this list because the panel starts closed: it opens when the
  // player taps the count, plus or minus.
  for (const char* path : {"Price", "ToolCountCtrl", "Buy"}) templateparts::Show(DialogNode(root, path), true);
  const StoreRules::Purchase purchase = StoreRules::PurchaseOf(*data);
  currCoin = purchase.balance;
  unitPrice_ = purchase.unitPrice;
  // max_ and bound_ are kept apart: bound_ is the end of the slider and the second number in the
  // count label, while max_ is where OnPlus stops for an unlimited row and the value OnMax falls
  // back to.
  max_ = purchase.max;
  bound_ = purchase.bound;
  // The slider gets its range before Redraw writes the value, so the count is placed on the new
  // scale.
  if (SceneObject* node = DialogNode(root, "ToolCountSlider/Slider"))
    if (auto* slider = node->GetComponent<engine::Slider>()) slider->SetMaxValue(static_cast<float>(bound_));
  ToolID = itemId;
  Redraw(false);
  // Only the slider panel's pair is reset here; the chooser's pair keeps
  // its look.
  templateparts::Show(DialogNode(root, "ToolCountSlider/MinButton"), false);
  templateparts::Show(DialogNode(root, "ToolCountSlider/MaxButton"), true);
}

void WinMysteryShopItemInforSingle::UpdateCost() {
  // The count is widened before the multiplication, so the product is formed in 64 bits and
  // compares directly with currCoin. A count of 3 at a unit price of 250 gives 750.
  currCost = int64_t{m_CurrentCount} * unitPrice_;
  templateparts::SetLabel(DialogNode(gameObject(), "Price/CurrentPrice/Image/Coin/Num"), std::to_string(currCost));
}

// The count label (count/bound, or count/count after the maximum), the
// slider and the total.
void WinMysteryShopItemInforSingle::Redraw(bool countOverCount) {
  SceneObject* root = gameObject();
  templateparts::SetLabel(DialogNode(root, "ToolCountCtrl/BuyCount/Count"),
             std::to_string(m_CurrentCount) + "/" + std::to_string(countOverCount ? m_CurrentCount : bound_));
  // The value is set without notification, since a notified change would call OnSlider, which
  // calls Redraw again.
  if (SceneObject* node = DialogNode(root, "ToolCountSlider/Slider"))
    if (auto* slider = node->GetComponent<engine::Slider>()) slider->SetValueWithoutNotify(static_cast<float>(m_CurrentCount));
  templateparts::SetLabel(DialogNode(root, "ToolCountSlider/Count"), std::to_string(m_CurrentCount));
  UpdateCost();
}

// Switches the pairs of both panels together, with one button of a pair visible at a time: Max
// while the count is below the top, Min once it is there.
void WinMysteryShopItemInforSingle::ShowMaxMin(bool showMin) {
  SceneObject* root = gameObject();
  for (const char* panel : {"ToolCountCtrl/", "ToolCountSlider/"}) {
    templateparts::Show(DialogNode(root, std::string(panel) + "MinButton"), showMin);
    templateparts::Show(DialogNode(root, std::string(panel) + "MaxButton"), !showMin);
  }
}

void WinMysteryShopItemInforSingle::OnMinus() {
  if (!data) return;
  // From 2 the count drops to 1 and the Max buttons come back. At 1 the tap leaves the count alone
  // and just opens the slider panel.
  if (m_CurrentCount > 1) {
    --m_CurrentCount;
    if (m_CurrentCount == 1) ShowMaxMin(false);
  }
  templateparts::Show(DialogNode(gameObject(), "ToolCountSlider"), true);
  Redraw(false);
}

void WinMysteryShopItemInforSingle::OnPlus() {
  if (!data) return;
  // A limited row counts up to its purchases left. With buy_num 5 a tap at 4 gives 5 and switches
  // to the Min buttons, and a further tap stays at 5. Other rows stop at max_ in the same way.
  if (Limited()) {
    if (m_CurrentCount >= data->buy_num) {
      m_CurrentCount = data->buy_num;
    } else {
      ++m_CurrentCount;
      if (m_CurrentCount == data->buy_num) ShowMaxMin(true);
    }
  } else if (m_CurrentCount < max_) {
    ++m_CurrentCount;
    if (m_CurrentCount == max_) ShowMaxMin(true);
  }
  templateparts::Show(DialogNode(gameObject(), "ToolCountSlider"), true);
  Redraw(false);
}

void WinMysteryShopItemInforSingle::OnSlider(float value) {
  // With at most one purchase left there is nothing to choose, so the slider is ignored; OnMax and
  // OnMin have the same test.
  if (!data || (Limited() && data->buy_num <= 1)) return;
  // The cast cuts the fraction, so 2.9 gives 2. Values below 2, 0 included, give 1, so the slider
  // cannot select an empty purchase.
  m_CurrentCount = value < 2 ? 1 : static_cast<int32_t>(value);
  templateparts::SetLabel(DialogNode(gameObject(), "ToolCountSlider/Count"), std::to_string(m_CurrentCount));
  if (m_CurrentCount == 1) ShowMaxMin(false);
  if (m_CurrentCount == bound_) ShowMaxMin(true);
  Redraw(false);
}

void WinMysteryShopItemInforSingle::OnMax() {
  if (!data || (Limited() && data->buy_num <= 1)) return;
  // Takes the smaller of the purchases left and max_ for a limited row: 5 left with a max_ of 20
  // gives 5, and with a max_ of 3 gives 3. The label then reads count over count, such as 3/3.
  m_CurrentCount = Limited() && data->buy_num > 1 && max_ >= data->buy_num ? data->buy_num : max_;
  ShowMaxMin(true);
  Redraw(true);
}

void WinMysteryShopItemInforSingle::OnMin() {
  if (!data || (Limited() && data->buy_num <= 1)) return;
  m_CurrentCount = 1;
  ShowMaxMin(false);
  Redraw(false);
}

void WinMysteryShopItemInforSingle::OnBuy() {
  if (!data) return;
  WindowManager* windows = WindowManager::Instance().get();
  // At a unit price of 30 and a balance of 100, a count of 4 costs 120 and leads to the question,
  // while 3 costs 90 and is sent. The question leaves this dialog open.
  if (currCoin < currCost) {
    if (!windows) return;
    std::string name;
    if (data->cost.size() > 1)
      if (const auto costItem = Config::PropData::GetItem(data->cost[1])) name = costItem->prop_name();
    MessageBox* box = windows->ShowMessageBox(Localization::StrFormat("-300016"), Localization::StrFormat("-300602", name),
                                              MessageBox::ButtonType::MB_OKCANCEL);
    if (!box) return;
    // The OK callback keeps its own share of the row, so it does not depend on the data member
    // when the player answers.
    const auto row = data;
    box->SetButtonMessage(MessageBox::IDOK, Dialog::ClickCallback(engine::Ref<WinMysteryShopItemInforSingle>(this), [row] {
                            WindowManager* manager = WindowManager::Instance().get();
                            // If the recharge window is already open, OK opens nothing further,
                            // the get-way window included.
                            if (!manager || manager->GetWindow("WinReCharge")) return;
                            // A cost that starts with 1, 2 leads to the recharge window. Another
                            // currency goes to the get-way window with its item id, and a cost
                            // list of fewer than two entries opens nothing.
                            if (row->cost.size() > 1 && row->cost[0] == 1 && row->cost[1] == 2)
                              manager->CreateWindow(BundlePath::recharge_ui, MainWinFile::recharge, "WinReCharge")
                                  ->SetShowCoverBack(true)
                                  .Open();
                            else if (row->cost.size() > 1)
                              manager->CreateWindow(BundlePath::getway_ui, MainWinFile::GetWay, "WinGetWay")
                                  ->SetShowCoverBack(true)
                                  .SetParam(std::any(std::vector<int32_t>{row->cost[1]}))
                                  .Open();
                          }));
    return;
  }
  Pb::Store_ItemBuy_Request request;
  // The request names the store row by item_id, not the delivered item by prop_id. The dialog
  // closes without waiting for the answer, which WinMysteryshop handles when it is open.
  request.set_itemid(data->item_id);
  request.set_itemnum(m_CurrentCount);
  request.set_itemcoin(static_cast<int32_t>(currCost));
  if (NDCShop* shop = mNDCShop.get()) shop->OnStore_ItemBuy(request);
  Close();
}
