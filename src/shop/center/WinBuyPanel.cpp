/*
 * Turns one order into rows and, on Buy, the rows into one network message. Each entry method
 * stores the buy type, runs Init and then adds rows by cloning the hidden template cell. A click
 * on a row's button ends in SetTimeLimit, which updates that row's option and price and, for
 * fashion, reports the option back to the panel's try-on map. OnBuy works from the rows' own ID,
 * TimeLimit and Money; the map serves to count what is left after a cancel.
 */
#include "shop/center/WinBuyPanel.h"

#include <cmath>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "look/FashionOrders.h"
#include "model/DecorateData.h"
#include "model/User.h"
#include "net/NetDataControllerManager.h"
#include "protocol/shop/NDCShop.h"
#include "protocol/shop/shop.pb.h"
#include "tables/AppearanceTables.h"
#include "tables/ShopTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/TemplateParts.h"

namespace {

using engine::SceneObject;

void PanelTextColor(SceneObject* node, engine::Color color) {
  if (auto* label = node ? node->GetComponent<engine::Text>() : nullptr) label->SetColor(color);
}
engine::Image* PanelImage(SceneObject* node) { return node ? node->GetComponent<engine::Image>() : nullptr; }

// The price array of a time option: currency then price.
const Config::Array<int32_t>* PriceOf(const Config::ShopContentItem& row, int32_t option) {
  // The result points into row, so it is valid only while the caller holds that row. Null means
  // the number is no time option.
  switch (option) {
    case BuyItem::Seven: return &row.sale_7day;
    case BuyItem::Fourteen: return &row.sale_14day;
    case BuyItem::Thirty: return &row.sale_1month;
    case BuyItem::Forever: return &row.sale;
    default: return nullptr;
  }
}

// Button nodes are told apart by their names in the prefab, so renaming a node there breaks its
// button. 0 is outside TimeOption and means the name is no option.
int32_t OptionOf(const std::string& name) {
  if (name == "Seven") return BuyItem::Seven;
  if (name == "Fourteen") return BuyItem::Fourteen;
  if (name == "Thirty") return BuyItem::Thirty;
  if (name == "Forever") return BuyItem::Forever;
  return 0;
}

}  // namespace

// --- A row ---

void BuyItem::Init() {
  // SetInfo calls this each time; a second pass would attach the click handlers again and one
  // click would then run twice.
  if (inited_) return;
  inited_ = true;
  SceneObject* root = gameObject();
  mBord = templateparts::NodeRef(root, "ItemNomal");
  mIcon = templateparts::NodeRef(root, "ItemNomal/Image");
  Name = templateparts::NodeRef(root, "Name");
  Price = templateparts::NodeRef(root, "Price");
  OriginalPrice = templateparts::NodeRef(Price.get(), "OriginalPrice/Text");
  CurrentPrice = templateparts::NodeRef(Price.get(), "CurrentPrice/Text");
  mTimeDes = templateparts::NodeRef(root, "SelectGroup/TimeDes");
  SevenBtn = templateparts::NodeRef(root, "SelectGroup/Panel/Seven");
  FourteenBtn = templateparts::NodeRef(root, "SelectGroup/Panel/Fourteen");
  ThirtyBtn = templateparts::NodeRef(root, "SelectGroup/Panel/Thirty");
  ForeverBtn = templateparts::NodeRef(root, "SelectGroup/Panel/Forever");
  CancelBtn = templateparts::NodeRef(root, "ItemNomal/Cancel");
  // The five buttons share one handler, which passes the clicked node along; SetTimeLimit reads
  // from the node's name which one it was.
  const engine::Ref<BuyItem> self(this);
  for (const auto& button : {SevenBtn, FourteenBtn, ThirtyBtn, ForeverBtn, CancelBtn})
    if (SceneObject* live = button.get())
      AddEventCallBack(live, engine::EventTriggerType::PointerClick,
                       UIPointerCallback(self, [this, button](engine::PointerEventData&) { UpdataSelect(button.get()); }),
                       UIType::CommonButton);
}

void BuyItem::SetInfo(WinBuyPanel* panel, int32_t type, int32_t id, int32_t key) {
  panel_ = engine::Ref<WinBuyPanel>(panel);
  buyType = type;
  ID = id;
  // The key is the body part under which the panel's map holds this article. The other buy types
  // have no such map, so their Key stays 0.
  if (type == WinBuyPanel::Fashion) Key = key;
  std::string icon;
  int32_t quality = 0;
  // Fashion and gift rows both take their picture from the clothes table. With no table row the
  // icon is left as it is and the quality frame becomes p_0.
  if (type == WinBuyPanel::Decorate) {
    if (const auto row = Config::DecorateItem::GetItem(id)) {
      icon = row->prop_icon;
      quality = row->prop_quality;
    }
  } else if (const auto row = Config::ClothesMainData::GetClothData(id)) {
    icon = row->prop_icon;
    quality = row->prop_quality;
  }
  // Has to come before the code below, which works on the node references that Init fills in.
  Init();
  const auto shop = Config::ShopContentItem::GetItem(id);
  // A price array holds currency and price, so fewer than two entries means there is no seven-day
  // price. That array alone decides; an article without a shop row also counts as permanent only.
  isOnlyForever = !shop || shop->sale_7day.size() <= 1;
  if (isOnlyForever) {
    // TimeLimit starts as Seven, and OnBuy sends whatever it holds, so a permanent-only row must
    // be moved to Forever here, without a click.
    TimeLimit = Forever;
    for (const auto& button : {SevenBtn, FourteenBtn, ThirtyBtn})
      if (auto* selectable = button ? button->GetComponent<engine::Selectable>() : nullptr)
        selectable->SetInteractable(false);
    SetGroupButtonOnSelect(ForeverBtn.get());
  } else {
    SetGroupButtonOnSelect(SevenBtn.get());
  }
  // The marks are nodes named by currency number. All are hidden first, then the matching pair is
  // shown: with sale[0] = 2 these are OriginalPrice/Money/2 and CurrentPrice/Money/2.
  for (const char* mark : {"OriginalPrice/Money/1", "OriginalPrice/Money/2", "CurrentPrice/Money/1", "CurrentPrice/Money/2"})
    templateparts::Show(Price ? Price->Find(mark) : nullptr, false);
  if (shop && !shop->sale.empty()) {
    const std::string currency = std::to_string(shop->sale[0]);
    templateparts::Show(Price ? Price->Find("OriginalPrice/Money/" + currency) : nullptr, true);
    templateparts::Show(Price ? Price->Find("CurrentPrice/Money/" + currency) : nullptr, true);
  }
  if (shop) {
    // Has to match the button marked above: seven days, or permanent for a permanent-only row. For
    // example sale_7day {2, 99} gives Money {2, 99}.
    const auto& start = isOnlyForever ? shop->sale : shop->sale_7day;
    if (start.size() > 1) Money = {start[0], start[1]};
    templateparts::SetLabel(Name.get(), Localization::StrFormat(shop->prop_name));
  }
  ShowPrice(Money.second);
  if (!icon.empty()) ChangeSpriteAsync("prop_icon", icon, PanelImage(mIcon.get()));
  ChangeSpriteAsync("prop_quality", "p_" + std::to_string(quality), PanelImage(mBord.get()));
}

// The original price is not read from a table but worked back from the current one as if that were
// 80 percent of it, rounded down: 99 / 0.8 = 123.75 shows 123. It is for display; Money is not
// changed.
void BuyItem::ShowPrice(int32_t price) {
  templateparts::SetLabel(OriginalPrice.get(),
            Localization::StrFormat("-300129") + std::to_string(static_cast<int64_t>(std::floor(price / 0.8))));
  templateparts::SetLabel(CurrentPrice.get(), Localization::StrFormat("-300130") + std::to_string(price));
}

void BuyItem::SetGroupButtonOnSelect(SceneObject* button) {
  // A second click on the marked button must stop here. Otherwise button and previous would be the
  // same node, and it would be unmarked right after being marked.
  if (!button || button == CurrentSelect.get()) return;
  templateparts::Show(button->Find("Choosed"), true);
  PanelTextColor(button->Find("Text"), engine::Color{1, 1, 1, 1});
  // Empty on the row's first selection, when there is nothing to unmark.
  if (SceneObject* previous = CurrentSelect.get()) {
    templateparts::Show(previous->Find("Choosed"), false);
    PanelTextColor(previous->Find("Text"), engine::Color{26 / 255.0f, 42 / 255.0f, 84 / 255.0f, 1});
  }
  CurrentSelect = engine::Ref<SceneObject>(button);
}

void BuyItem::UpdataSelect(SceneObject* button) { SetTimeLimit(button); }

void BuyItem::SetTimeLimit(SceneObject* button) {
  if (!button) return;
  const std::string& name = button->name();
  if (name == "Cancel") {
    // RemoveRow destroys this row's cell or closes the whole panel, so nothing of the row is
    // touched after it.
    if (WinBuyPanel* panel = panel_.get()) panel->RemoveRow(this);
    return;
  }
  const int32_t option = OptionOf(name);
  // On a permanent-only row every option click ends here, the one on Forever included, since
  // SetInfo has already selected it.
  if (option == 0 || isOnlyForever) return;
  TimeLimit = option;
  // Keeps the panel's map in step with the row. Decoration and gift orders are not in that map.
  if (buyType == WinBuyPanel::Fashion)
    if (WinBuyPanel* panel = panel_.get()) panel->SetOption(Key, ID, TimeLimit);
  if (const auto shop = Config::ShopContentItem::GetItem(ID))
    if (const auto* price = PriceOf(*shop, option); price && price->size() > 1) {
      // Money is what OnBuy adds up, so the label and the sum come from the same pair. Choosing
      // Thirty with sale_1month {2, 240} makes it {2, 240}.
      Money = {(*price)[0], (*price)[1]};
      ShowPrice(Money.second);
    }
  SetGroupButtonOnSelect(button);
}

// --- The panel ---

void WinBuyPanel::Register() { engine::ComponentRegistry::Register<WinBuyPanel>(kClassName); }

// The handlers are tied to their call names at construction, before Init has found any node; that
// is why each handler runs Init itself.
WinBuyPanel::WinBuyPanel() {
  Receive(fashionorders::kInitPanelCall, &WinBuyPanel::InitPanel);
  Receive(fashionorders::kInitDecorateCall, &WinBuyPanel::InitBuyDecoratePanel);
  Receive(fashionorders::kInitGiftCall, &WinBuyPanel::InitGiftFashion);
}

// Reads _buyType for the texts, so callers must set it first. Later calls do nothing, and the
// texts stay those of the first order.
void WinBuyPanel::Init() {
  if (ifInit) return;
  ifInit = true;
  _NDCShop = engine::Ref<NDCShop>(NetDataControllerManager::Singleton().GetModel<NDCShop>());
  SceneObject* root = gameObject();
  _bg = templateparts::NodeRef(root, "Bg");
  _content = templateparts::NodeRef(_bg.get(), "Panel/ViewPort/Content");
  _template = templateparts::NodeRef(_content.get(), "ItemCell");
  // The template stays hidden in the content node; AddRow activates each clone.
  templateparts::Show(_template.get(), false);
  _buy = templateparts::NodeRef(_bg.get(), "Buy");
  _title = templateparts::NodeRef(_bg.get(), "TopTitle/Text");
  _mask = templateparts::NodeRef(root, "Mask");
  const engine::Ref<WinBuyPanel> self(this);
  if (SceneObject* mask = _mask.get())
    AddEventCallBack(mask, engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self, [this](engine::PointerEventData&) { Close(); }), UIType::CommonButton);
  if (SceneObject* buy = _buy.get())
    AddEventCallBack(buy, engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self, [this](engine::PointerEventData&) { OnBuy(); }), UIType::CommonButton);
  // A gift uses one text for both title and button; fashion and decoration share a title and have
  // a separate button text.
  const char* title = _buyType == Gift ? "-300149" : "-300147";
  templateparts::SetLabel(_title.get(), Localization::StrFormat(title));
  templateparts::SetLabel(_buy ? _buy->Find("Text") : nullptr,
                          Localization::StrFormat(_buyType == Gift ? "-300149" : "-300148"));
}

// Changes the width relative to its current value, so each widening needs an equal negative step
// when the row goes away.
void WinBuyPanel::Widen(float by) {
  if (auto* rect = _bg ? _bg->GetComponent<engine::RectTransform>() : nullptr) {
    auto size = rect->sizeDelta();
    size.x += by;
    rect->SetSizeDelta(size);
  }
}

float WinBuyPanel::width() const {
  auto* rect = _bg ? _bg->GetComponent<engine::RectTransform>() : nullptr;
  return rect ? rect->sizeDelta().x : 0;
}

BuyItem* WinBuyPanel::AddRow(int32_t id, int32_t key) {
  SceneObject* cell = Clone(_template.get(), false, true);
  if (!cell) return nullptr;
  cell->SetActive(true);
  auto* row = cell->AddComponent<BuyItem>();
  if (!row) return nullptr;
  // The list holds references that become empty when a cell is destroyed; the scene owns the cells
  // themselves.
  _money.emplace_back(row);
  row->SetInfo(this, _buyType, id, key);
  return row;
}

// Skips references whose row is gone, so the result can be shorter than _money.
std::vector<BuyItem*> WinBuyPanel::Rows() const {
  std::vector<BuyItem*> rows;
  for (const auto& row : _money)
    if (BuyItem* live = row.get()) rows.push_back(live);
  return rows;
}

void WinBuyPanel::InitPanel(const fashionorders::FashionBuyOrder& order) {
  _buyType = static_cast<int32_t>(order.type);
  Init();
  // One row per clothes id, however many parts it covers.
  std::vector<std::pair<int32_t, int32_t>> kept;  // (part, clothes id)
  // The items map a body part to (clothes id, option). For example 1:(501, 1), 2:(501, 1), 3:(620,
  // 1) keeps (1, 501) and (3, 620): two rows, with the first row keyed by part 1, the lowest part
  // of its clothes.
  for (const auto& [part, entry] : order.items) {
    bool taken = false;
    for (const auto& [p, id] : kept) taken = taken || id == entry.first;
    if (!taken) kept.emplace_back(part, entry.first);
  }
  HadTryFashionId = order.items;
  for (size_t i = 0; i < kept.size(); ++i) {
    // Four rows add 150 each and the fifth adds 80, so five rows add 680. Further rows add
    // nothing.
    if (i < 4) Widen(kRowWidth);
    else if (i == 4) Widen(kFifthRowWidth);
  }
  _money.clear();
  for (const auto& [part, id] : kept) AddRow(id, part);
}

void WinBuyPanel::InitBuyDecoratePanel(const fashionorders::DecorateBuyOrder& order) {
  _buyType = Decorate;
  Init();
  Widen(kRowWidth);
  _money.clear();
  AddRow(order.decorateId, 0);
}

void WinBuyPanel::InitGiftFashion(const fashionorders::FashionGiftOrder& order) {
  friendID = order.friendId;
  _buyType = Gift;
  Init();
  Widen(kRowWidth);
  _money.clear();
  AddRow(order.fashionId, 0);
}

// Replaces the part's whole entry, or creates it if the part is not in the map.
void WinBuyPanel::SetOption(int32_t key, int32_t id, int32_t option) { HadTryFashionId[key] = {id, option}; }

void WinBuyPanel::RemoveRow(BuyItem* row) {
  // A decoration or gift order has a single row, so cancelling it cancels the order.
  if (_buyType != Fashion) {
    Close();
    return;
  }
  if (!row) return;
  HadTryFashionId.erase(row->Key);
  std::erase_if(_money, [row](const engine::Ref<BuyItem>& kept) { return kept.get() == row || !kept; });
  // Must follow the erase, because it judges by the number of parts that remain. The cell is
  // destroyed last, since row is still read up to then.
  UpdataPanelWidth();
  if (SceneObject* cell = row->gameObject()) engine::Destroy(cell);
}

void WinBuyPanel::UpdataPanelWidth() {
  // By the parts left in the try-on map.
  const size_t n = HadTryFashionId.size();
  if (n > 4) return;
  // Takes back the step that the removed entry had added. Going from five to four gives back 80,
  // from four to three 150; with more than four left, the removed one had added no width.
  if (n == 4) Widen(-kFifthRowWidth);
  else if (n >= 1) Widen(-kRowWidth);
  else Close();
}

// Without a user both balances count as 0. A balance equal to the price is enough.
bool WinBuyPanel::IsMoneyEnough(int64_t Coins, int64_t Diamonds) {
  const Model::User* me = Model::User::Me.get();
  const int64_t gold = me ? me->Gold : 0;
  const int64_t diamond = me ? me->Diamond : 0;
  const bool goldOk = gold >= Coins, diamondOk = diamond >= Diamonds;
  if (goldOk && diamondOk) return true;
  WindowManager* windows = WindowManager::Instance().get();
  if (!windows) return false;
  windows->CloseAllTips();
  // Only a shortage of diamonds alone leads to the recharge jump; the cases that lack gold show a
  // tip.
  if (!goldOk && !diamondOk) windows->ShowTip("-300136");
  else if (!goldOk) windows->ShowTip("-300045");
  else windows->DiamondShortageJumpRecharge();
  return false;
}

void WinBuyPanel::OnBuy() {
  const auto rows = Rows();
  // Guard: a decoration or gift purchase names its one row; without it
  // there is nothing to read. (A fashion panel emptied by cancels still sends
  // its purchase, with no entries.)
  if (rows.empty() && _buyType != Fashion) return;
  // Summed in 64 bits, so several 32-bit prices cannot overflow. Rows with {1, 300}, {2, 80} and
  // {2, 120} give 300 coins and 200 diamonds.
  int64_t coins = 0, diamonds = 0;
  for (const BuyItem* row : rows) {
    if (row->Money.first == 1) coins += row->Money.second;
    else if (row->Money.first == 2) diamonds += row->Money.second;
  }
  NDCShop* shop = _NDCShop.get();
  // On a shortage the panel stays open, so the player can pick cheaper options or cancel rows.
  if (!shop || !IsMoneyEnough(coins, diamonds)) return;
  switch (_buyType) {
    case Fashion: {
      Pb::Shop_BuyFashionDress message;
      // Keyed by clothes id, not by body part, with the option the row shows now.
      for (const BuyItem* row : rows) (*message.mutable_items())[row->ID] = row->TimeLimit;
      shop->BuyFashionDress(message);
      break;
    }
    case Decorate: {
      Pb::Shop_BuyDecorate message;
      // front() is valid in this case and the gift case because an empty list has returned above.
      message.set_decorateid(rows.front()->ID);
      message.set_buytype(rows.front()->TimeLimit);
      shop->OnShop_BuyDecorate(message);
      break;
    }
    case Gift: {
      Pb::Shop_GiftFashionDress message;
      message.set_userid(friendID);
      message.set_shopid(rows.front()->ID);
      message.set_buytype(rows.front()->TimeLimit);
      shop->OnGiftFashion(message);
      break;
    }
    default:
      return;
  }
  // Closes as soon as the message is handed over, without waiting for an answer.
  Close();
}
