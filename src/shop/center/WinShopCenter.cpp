/*
 * Runs the shop centre window: a store side with goods cells built from server answers, and a
 * lucky draw page with two wheels of fourteen cells. A menu or tab choice goes through
 * UpdateShopProp, which draws from the answers kept per store or asks the server, and the answer
 * comes back through ApplyAnswer to the same drawing. The draw page is built the first time it is
 * needed, and _diamond (0 or 2) then picks its prizes, costs, record and bonus boxes. A draw
 * answer fills a queue of prizes; Update walks the highlight round the ring until the queue is
 * empty, and FinishRun hands over the rewards. The six page buttons are unbound from the answer
 * until FinishRun, so a click on them cannot start a draw while the ring turns.
 */
#include "shop/center/WinShopCenter.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/AnyParam.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/system/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "home/WinCurrency.h"
#include "model/Camp.h"
#include "model/FeatureRecords.h"
#include "model/User.h"
#include "net/NetDataControllerManager.h"
#include "protocol/activity/activity.pb.h"
#include "protocol/common/NDCAccount.h"
#include "protocol/common/NDCBag.h"
#include "protocol/shop/NDCShop.h"
#include "protocol/shop/shop.pb.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "qz/Tools.h"
#include "shop/recharge/WinReCharge.h"
#include "tables/CampTables.h"
#include "tables/ItemTables.h"
#include "tables/RechargeTables.h"
#include "tables/RewardTables.h"
#include "tables/ShopTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowHooks.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/tips/MessageBox.h"
#include "ui/windows/TemplateParts.h"

namespace {

using engine::SceneObject;
using templateparts::Child;
using templateparts::NodeRef;
using templateparts::SetLabel;
using templateparts::Show;

// Null when the node is null or carries no image, so callers can pass a failed child lookup
// straight in.
engine::Image* ImageOf(SceneObject* node) { return node ? node->GetComponent<engine::Image>() : nullptr; }
void CopySprite(SceneObject* from, SceneObject* to) {
  engine::Image* source = ImageOf(from);
  engine::Image* target = ImageOf(to);
  if (source && target) target->SetSprite(source->sprite());
}
// A missing node or image counts as different. SwitchPage relies on this: in doubt it resets the
// highlight.
bool SameSprite(SceneObject* a, SceneObject* b) {
  engine::Image* x = ImageOf(a);
  engine::Image* y = ImageOf(b);
  return x && y && x->sprite() == y->sprite();
}
WindowManager* Windows() { return WindowManager::Instance().get(); }
// Reads the number that this window writes into, or expects in, a node's name. The whole name must
// be the number: "12" gives 12, "12a" gives nothing because only two of its three characters are
// used, and "Treasure" or a number too large for int makes stoi throw, which also gives nothing.
std::optional<int32_t> NameNumber(const SceneObject* node) {
  if (!node) return std::nullopt;
  try {
    size_t used = 0;
    const int value = std::stoi(node->name(), &used);
    if (used != node->name().size()) return std::nullopt;
    return value;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}
// Zero without a logged-in user, so the price checks then see an empty bag.
int64_t Held(int64_t item) { return Model::User::Me ? Model::User::Me->GetPileItemsCount(item) : 0; }
int64_t Points() { return Model::User::Me ? Model::User::Me->Points : 0; }

// One price or item entry from the tables. OnClickBtnQues pays kind 1 from Points and kind 2 from
// the held items with this id.
struct Triple {
  int32_t kind = 0, id = 0, amount = 0;
};
// Reads the first entry and ignores later ones. An empty list, or an entry with fewer than three
// numbers, gives kind 0, which matches neither way of paying on the integral wheel.
Triple First(const Config::Array<Config::Array<int32_t>>& list) {
  Triple t;
  if (list.empty() || list[0].size() < 3) return t;
  t.kind = list[0][0];
  t.id = list[0][1];
  t.amount = list[0][2];
  return t;
}
// The category is 1 or 2 for one and five draws on the integral wheel, and 3 or 4 on the diamond
// wheel. An unknown category gives the zero Triple.
Triple IntegralProp(int32_t category) {
  const auto row = Config::IndianaCategory::IndianaCategoryDic.Get(category);
  return row ? First(row->integral_prop) : Triple{};
}
Triple Cost(int32_t category) {
  const auto row = Config::IndianaCategory::IndianaCategoryDic.Get(category);
  return row ? First(row->cost) : Triple{};
}

void OpenRecharge() {
  if (WindowManager* windows = Windows()) {
    windows->CreateWindow(BundlePath::recharge_ui, MainWinFile::recharge, "WinReCharge")->SetShowCoverBack(true).Open();
    WinReCharge::rechargeType = 1;
  }
}

// The shop centre's camp discount: the player's prestige rank's (0 without
// camp data).
int32_t PlayerCampDiscount() {
  const Model::User* me = Model::User::Me.get();
  if (!me || !me->m_CampData || !me->m_CampData->PrestigueData) return 0;
  return Config::CampData::GetCampDiscount(
      Config::CampData::GetCampDataByPrestigue(me->m_CampData->PrestigueData->Prestigue));
}

}  // namespace

// Highlight positions by ring index, clockwise: index 0 is on the left side, 1 the top left
// corner, 6 the right side, 12 the bottom left corner, and 13 leads back to 0. The order must
// match Prop1 to Prop14, because StepRing uses one index for both the position and the cell.
const float WinShopCenter::kRing[kCells][2] = {
    {-325, -190}, {-325, -90}, {-165, -90}, {-5, -90},   {155, -90},   {315, -90},   {315, -190},
    {315, -290},  {315, -390}, {155, -390}, {-5, -390},  {-165, -390}, {-325, -390}, {-325, -290},
};

void WinShopCenter::Register() { engine::ComponentRegistry::Register<WinShopCenter>(kClassName); }

// Each named message is tied to its handler here. The integral and diamond messages can arrive
// before the draw page exists, which is why SwitchPage builds it on demand.
WinShopCenter::WinShopCenter() {
  Receive(NDCShop::kOnStore_List_Response, &WinShopCenter::OnStore_List_Response);
  Receive(NDCShop::kOnStore_Refreash_Response, &WinShopCenter::OnStore_Refreash_Response);
  Receive(NDCShop::kOnStore_ItemBuy_Response, &WinShopCenter::OnStore_ItemBuy_Response);
  Receive(NDCShop::kOnItemLuckLottery, &WinShopCenter::OnItemLuckLottery);
  Receive(NDCShop::kOnOpenBox, &WinShopCenter::OnOpenBox);
  // The currency bar names the coupon as a 64-bit item id.
  Receive(kGoSelectPropPanel, &WinShopCenter::OnGoSelectPropPanel);
  Receive(kOnClickIntegralBtn, &WinShopCenter::OnClickIntegralBtn);
  Receive(kOnClickDiamondBtn, &WinShopCenter::OnClickDiamondBtn);
  // Laps the highlight makes before it may stop, drawn anew for each answer. It is kept as a
  // replaceable function; when it is empty, OnItemLuckLottery takes 1.
  drawRandoms = [] { return Qz::Tools::CRandom().Next(1, 3); };
}

// Takes an optional list of {store, item to open, wheel}. A shorter list, or an entry that is
// neither a 32-bit nor a 64-bit integer, leaves that field at its default. Start and InitShop
// consume these values later.
void WinShopCenter::OnInit(std::any param) {
  MainWin::OnInit(param);
  const auto* array = engine::ParamCast<std::vector<std::any>>(&param);
  if (!array) return;
  auto number = [](const std::any& value) -> std::optional<int32_t> {
    if (const auto* i = engine::ParamCast<int32_t>(&value)) return *i;
    if (const auto* l = engine::ParamCast<int64_t>(&value)) return static_cast<int32_t>(*l);
    return std::nullopt;
  };
  if (array->size() > 0)
    if (auto v = number((*array)[0])) _currentSaleType = *v;
  if (array->size() > 1)
    if (auto v = number((*array)[1])) _initializeToolID = *v;
  if (array->size() > 2)
    if (auto v = number((*array)[2])) _initTreasuertype = *v;
}

// Picks the currency bar's type from the wheel currently set; SwitchPage changes it again when the
// wheel changes.
void WinShopCenter::OnInitCurrency() {
  MainWin::OnInitCurrency();
  BorrowCurrency(_coinPos.get(), static_cast<int>(_diamond != 0 ? WinCurrency::CurrencyType::CT_DiamondCoin
                                                                 : WinCurrency::CurrencyType::CT_IntegralCoin));
}

// Looks up the nodes and hides the templates and the draw page. Start clones the templates and
// needs these references, so the lookups belong here.
void WinShopCenter::Awake() {
  MainWin::Awake();
  SceneObject* root = gameObject();
  // The template's root is "ShopCenterRoot".
  _root = engine::Ref<SceneObject>(root);
  SceneObject* r = _root.get();
  _close = NodeRef(r, "Bg/Btn_Close");
  _coinPos = NodeRef(r, "CoinPos");
  _rightContent = NodeRef(r, "Bg/RightContent");
  _normalSale = NodeRef(r, "Bg/RightContent/NormalSale");
  _cellContent = NodeRef(_normalSale.get(), "bg/SaleProp/ViewPort/Content");
  _cellTemplate = NodeRef(_cellContent.get(), "Prop");
  _saleTip = NodeRef(_normalSale.get(), "bg/SaleProp/ViewPort/NormalSaleTip");
  _leftContent = NodeRef(r, "Bg/LeftMenue/ViewPort/Content");
  _menuTemplate = NodeRef(_leftContent.get(), "item");
  _snatch = NodeRef(r, "Bg/Snatch");
  Show(_cellTemplate.get(), false);
  Show(_menuTemplate.get(), false);
  Show(_snatch.get(), false);
}

void WinShopCenter::Start() {
  MainWin::Start();
  // A second run would add the tabs again and bind a second click handler to the same nodes.
  if (_started) return;
  _started = true;
  _NDCShop = engine::Ref<NDCShop>(NetDataControllerManager::Singleton().GetModel<NDCShop>());
  if (SceneObject* menu = Child(_normalSale.get(), "bg/RightPropMenue"))
    for (int k = 0; k < menu->childCount(); ++k) _propTabs.emplace_back(menu->GetChild(k));
  if (WindowHooks::IsBanShuReview())
    for (const auto& tab : _propTabs)
      if (tab && tab->name() == "1") tab->SetActive(false);
  const engine::Ref<WinShopCenter> self(this);
  if (SceneObject* close = _close.get())
    AddEventCallBack(close, engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self, [this](engine::PointerEventData&) { MainWin::Close(); }), UIType::CommonButton);
  for (const auto& tab : _propTabs)
    if (SceneObject* t = tab.get())
      AddEventCallBack(t, engine::EventTriggerType::PointerClick,
                       UIPointerCallback(self, [this, target = tab](engine::PointerEventData&) { OnPropType(target.get()); }),
                       UIType::CommonButton);
  // Registered before UpdateShopProp below sends the first request, so that its answer has a view
  // to go to. The two draw answers are registered later, in InitSnatch.
  if (NDCShop* shop = _NDCShop.get()) {
    shop->AddView(NDCShop::kOnStore_List_Response, gameObject());
    shop->AddView(NDCShop::kOnStore_Refreash_Response, gameObject());
    shop->AddView(NDCShop::kOnStore_ItemBuy_Response, gameObject());
  }
  CreateLeftMenue();
  Show(_normalSale.get(), true);
  SetSelectPropTab(_currentPropType);
  UpdateShopProp();
  // Draw and box requests go through this controller; while it is null they return without sending
  // anything.
  _NDCAccount = engine::Ref<NDCAccount>(NetDataControllerManager::Singleton().GetModel<NDCAccount>());
  // The same node that InitSnatch looks up again. Having it from here on lets the countdown run
  // before the draw page is built.
  _timeRemaining = NodeRef(_snatch.get(), "NormalSale/bg/SaleProp/TimeRemaining");
}

void WinShopCenter::OnDestroy() {
  // Takes the window out of the controller's views, the ones added in Start as well as those added
  // in InitSnatch.
  if (NDCShop* shop = _NDCShop.get()) shop->RemoveView(gameObject());
  RemoveAllClickEvent();
  MainWin::OnDestroy();
}

// --- The store side ---

void WinShopCenter::CreateLeftMenue() {
  SceneObject* content = _leftContent.get();
  SceneObject* menuTemplate = _menuTemplate.get();
  if (!content || !menuTemplate) return;
  std::vector<int32_t> types;
  // Several goods rows share a store type, so each type is taken once: rows of types 3, 3, 5, 3
  // give two buttons, 3 and 5.
  if (const auto* rows = Config::StoreShopData::StoreShopDataConfigsDicByMainType.Find(_shopBigType))
    for (const auto& row : *rows)
      if (std::find(types.begin(), types.end(), row->shop_type) == types.end()) types.push_back(row->shop_type);
  const engine::Ref<WinShopCenter> self(this);
  for (int32_t type : types) {
    SceneObject* button = Clone(menuTemplate, false, true);
    if (!button) continue;
    button->SetName(std::to_string(type));
    const std::string label = Config::StoreShopData::GetShopNameByType(type);
    SetLabel(Child(button, "Text"), label);
    SetLabel(Child(button, "Btn_top_Off/Text"), label);
    const engine::Ref<SceneObject> target(button);
    // The display first, silent; then the store choice, with its sound.
    AddEventCallBack(button, engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self,
                                       [this, target](engine::PointerEventData&) {
                                         Show(Child(target.get(), "Btn_top_Off"), true);
                                         Show(Child(_raidersBtn.get(), "Btn_top_Off"), false);
                                         ShowStoreSide();
                                       }),
                     UIType::Other);
    // Separate from the display handler because OnShopMenue returns early when the store is
    // already the current one. Coming back from the draw page to that same store must still swap
    // the pages, and the first handler does this.
    AddEventCallBack(button, engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self, [this, target](engine::PointerEventData&) { OnShopMenue(target.get()); }),
                     UIType::CommonButton);
    _leftMenueDic[type] = target;
    if (type == _currentSaleType) SetSelectShopTab(type);
  }
  SceneObject* raiders = Clone(menuTemplate, false, true);
  if (!raiders) return;
  raiders->SetName("Treasure");
  SetLabel(Child(raiders, "Text"), Localization::StrFormat("-1005808"));
  SetLabel(Child(raiders, "Btn_top_Off/Text"), Localization::StrFormat("-1005808"));
  _raidersBtn = engine::Ref<SceneObject>(raiders);
  AddEventCallBack(raiders, engine::EventTriggerType::PointerClick,
                   UIPointerCallback(self, [this](engine::PointerEventData&) { OnClickRaidersBtn(); }), UIType::Other);
  // Must come after the loop and after _raidersBtn is set: OnClickRaidersBtn clears the markers of
  // the buttons in _leftMenueDic and sets the one on _raidersBtn. A wheel choice other than 0 or 1
  // keeps the integral wheel that InitSnatch starts with.
  if (_currentSaleType == Treasure) {
    OnClickRaidersBtn();
    if (_initTreasuertype == 1) OnClickDiamondBtn();
    else if (_initTreasuertype == 0) OnClickIntegralBtn();
  }
  if (WindowHooks::IsBanShuReview()) raiders->SetActive(false);
}

// Marks the button named after the type and clears its siblings. The draw button is cleared too,
// since its name is no number.
void WinShopCenter::SetSelectShopTab(int32_t type) {
  SceneObject* content = _leftContent.get();
  if (!content) return;
  const std::string name = std::to_string(type);
  for (int k = 0; k < content->childCount(); ++k)
    if (SceneObject* child = content->GetChild(k)) Show(Child(child, "Btn_top_Off"), child->name() == name);
}

void WinShopCenter::SetSelectPropTab(int32_t type) {
  const std::string name = std::to_string(type);
  // The template's marker shows the tabs not chosen.
  for (const auto& tab : _propTabs) Show(Child(tab.get(), "Background/Checkmark"), !tab || tab->name() != name);
}

// Changes only the filter. When the store's answer is already kept, UpdateShopProp redraws from it
// without a request.
void WinShopCenter::OnPropType(SceneObject* tab) {
  const auto type = NameNumber(tab);
  if (!type || *type == _currentPropType) return;
  _currentPropType = *type;
  SetSelectPropTab(*type);
  UpdateShopProp();
}

// The check against the current type avoids a needless redraw; the page swap has already been done
// by the button's other handler.
void WinShopCenter::OnShopMenue(SceneObject* button) {
  const auto type = NameNumber(button);
  if (!type || *type == _currentSaleType) return;
  _currentSaleType = *type;
  SetSelectShopTab(*type);
  UpdateShopProp();
}

void WinShopCenter::ShowStoreSide() {
  Show(_rightContent.get(), true);
  // Before the page is built it is still hidden from Awake, so there is nothing to hide.
  if (_snatchBuilt) Show(_snatch.get(), false);
}

// Jumps to the prop store and opens the purchase window for one item. The id must be set before
// UpdateShopProp, because InitShop consumes it, either at once from a kept answer or later when
// the answer arrives.
void WinShopCenter::GoSelectPropPanel(int32_t id) {
  _currentSaleType = Prop;
  _initializeToolID = id;
  SetSelectShopTab(Prop);
  UpdateShopProp();
  ShowStoreSide();
}

void WinShopCenter::OnGoSelectPropPanel(int64_t id) { GoSelectPropPanel(static_cast<int32_t>(id)); }

// Draws the current store from its kept answer, or requests it when there is none. Only
// SendShopList brings newer counts for a store that is already kept.
void WinShopCenter::UpdateShopProp() {
  if (auto cached = _storeList.find(_currentSaleType); cached != _storeList.end()) InitShop(cached->second);
  else SendShopList();
}

void WinShopCenter::SendShopList() {
  NDCShop* shop = _NDCShop.get();
  if (!shop) return;
  Pb::Store_List_Request request;
  request.set_mode(_currentSaleType);
  request.set_maintype(_shopBigType);
  shop->OnStore_List(request);
}

// Keeps the answer and then draws it through UpdateShopProp. The entry must be stored first:
// otherwise UpdateShopProp would find nothing for this store and send another request.
void WinShopCenter::ApplyAnswer(const Pb::MysteryStoreRefresh& data) {
  Pb::MysteryStoreRefresh sorted;
  sorted.set_rfcount(data.rfcount());
  sorted.set_nextrefreshtime(data.nextrefreshtime());
  sorted.set_nextcoin(data.nextcoin());
  // protobuf maps keep no order; InitShop walks the ids ascending.
  *sorted.mutable_items() = data.items();
  // The answer names no store: it is the goods of the store shown now.
  _storeList[_currentSaleType] = std::move(sorted);
  UpdateShopProp();
}

void WinShopCenter::OnStore_List_Response(const Pb::Store_List_Response& response) {
  if (response.has_rfdata()) ApplyAnswer(response.rfdata());
}

void WinShopCenter::OnStore_Refreash_Response(const Pb::Store_Refreash_Response& response) {
  if (response.has_rfdata()) ApplyAnswer(response.rfdata());
}

void WinShopCenter::OnStore_ItemBuy_Response(const Pb::Store_ItemBuy_Response&) {
  if (WindowManager* windows = Windows()) {
    windows->CloseAllTips();
    windows->ShowTip("-300113", 2);
  }
  // Asks the server directly instead of calling UpdateShopProp, which would redraw the kept answer
  // with the counts from before the purchase.
  SendShopList();
}

// Lists the cells in use, in pool order; spare cells that InitShop switched off are left out. The
// pointers are borrowed from the scene and not meant to be stored.
std::vector<SceneObject*> WinShopCenter::ShownCells() const {
  std::vector<SceneObject*> shown;
  for (const auto& cell : _normalHadInstanced)
    if (SceneObject* live = cell.get(); live && live->activeSelf()) shown.push_back(live);
  return shown;
}

// Draws one store's answer into a pool of cells. Cells are switched off first, then reused from
// the front and cloned only when the pool runs out. With ten cells in the pool and four matching
// goods, cells 0 to 3 are shown and six stay hidden.
void WinShopCenter::InitShop(const Pb::MysteryStoreRefresh& data) {
  for (const auto& cell : _normalHadInstanced) {
    if (SceneObject* live = cell.get()) {
      // Without this a reused cell would keep its old click handler, and one click would open the
      // purchase window more than once.
      RemoveAllEventCallBack(live);
      live->SetActive(false);
    }
  }
  std::vector<int32_t> ids;
  for (const auto& [id, count] : data.items()) ids.push_back(id);
  std::sort(ids.begin(), ids.end());
  std::vector<std::shared_ptr<Config::StoreShopData>> rows;
  for (int32_t id : ids) {
    // Ids the table does not know are skipped, so the answer may hold more entries than the shop
    // shows.
    const auto row = Config::StoreShopData::GetStoreData(id);
    if (!row) continue;
    row->buy_num = data.items().at(id);
    rows.push_back(row);
  }
  // A bubble sort by order: equal orders keep their ascending ids.
  for (size_t a = 0; a + 1 < rows.size(); ++a)
    for (size_t b = 0; b + 1 < rows.size() - a; ++b)
      if (rows[b + 1]->order < rows[b]->order) std::swap(rows[b], rows[b + 1]);
  const engine::Ref<WinShopCenter> self(this);
  size_t filled = 0;
  for (const auto& row : rows) {
    // Filtered goods do not advance filled, so the shown cells stay without gaps and the empty tip
    // follows what is really shown.
    if (_currentPropType != All && row->shop_subtype != _currentPropType) continue;
    SceneObject* cell = nullptr;
    if (filled < _normalHadInstanced.size()) cell = _normalHadInstanced[filled].get();
    if (!cell) {
      cell = Clone(_cellTemplate.get(), false, true);
      if (!cell) break;
      // A pool slot whose cell is gone is refilled in place. Appending instead would leave the
      // dead slot to be met again on the next draw.
      if (filled < _normalHadInstanced.size()) _normalHadInstanced[filled] = engine::Ref<SceneObject>(cell);
      else _normalHadInstanced.emplace_back(cell);
    }
    cell->SetActive(true);
    cell->SetSiblingIndex(static_cast<int>(filled) + 1);
    // The click handler reads this name back as the row id for OpenBuyItem, so it must be the
    // item_id and not the prop's id.
    cell->SetName(std::to_string(row->item_id));
    FillGoodsCell(cell, *row, false);
    AddEventCallBack(cell, engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self, [this, target = engine::Ref<SceneObject>(cell)](engine::PointerEventData&) {
                       OnOpenBuyItem(target.get());
                     }),
                     UIType::CommonButton);
    ++filled;
  }
  Show(_saleTip.get(), filled == 0);
  // The requested item stays pending while the shown store's table does not sell it, and can still
  // open after a later store change. The id is cleared before the window opens, so later redraws
  // do not open it again.
  if (_initializeToolID != 0)
    if (const auto row = Config::StoreShopData::GetStoreDataByProp(_currentSaleType, _initializeToolID)) {
      _initializeToolID = 0;
      OpenBuyItem(row->item_id);
    }
}

// Fills one goods cell. With crystal set, the discount label uses the localized form in every
// language and the limit text is left to the caller.
void WinShopCenter::FillGoodsCell(SceneObject* cell, const Config::StoreShopData& row, bool crystal) {
  SetLabel(Child(cell, "PropName"), Localization::StrFormat(row.prop_name));
  if (const auto item = Config::PropData::GetItem(row.prop_id)) {
    const std::string border = Config::StoreShopData::GetQualityBorderNameInAssetBundle(item->prop_quality);
    if (!border.empty()) ChangeSpriteSync("prop_quality", border, ImageOf(Child(cell, "PropBord")));
    ChangeSpriteSync("prop_icon", item->prop_icon, ImageOf(Child(cell, "PropBord/PropIcon")));
  }
  // The cost list holds the currency item at index 1 and the amount at index 2. A shorter list
  // shows price 0.
  const int32_t price = row.cost.size() > 2 ? row.cost[2] : 0;
  SetLabel(Child(cell, "NowPrice"), std::to_string(price));
  if (row.cost.size() > 1) ChangeSpriteSync("prop_icon", std::to_string(row.cost[1]), ImageOf(Child(cell, "NowPrice/Image")));
  // The discount is in tenths of the full price, and 0 means none. Goods of main type 2 take the
  // player's camp discount instead of the row's own.
  const int32_t d = row.main_type == 2 ? PlayerCampDiscount() : row.discount;
  Show(Child(cell, "Discount"), d != 0);
  // Single precision, truncated: 9 at discount 3 reads 29.
  const int32_t original = d == 0 ? price : static_cast<int32_t>(static_cast<float>(price) / (static_cast<float>(d) / 10.0f));
  SetLabel(Child(cell, "OriginalPrice"), Localization::StrFormat("-1001160", original));
  if (d != 0) {
    const std::string lang = Localization::GetLangBundle();
    const bool chinese = lang == "localization_chinesesimplified" || lang == "localization_chinesetraditional";
    // The Chinese label names the tenths that are paid, the other one the part saved: discount 8
    // reads "20% off", from 10 - 8 = 2 followed by "0% off".
    SetLabel(Child(cell, "Discount/Text"),
            chinese || crystal ? Localization::StrFormat("-300019", d) : std::to_string(10 - d) + "0% off");
  }
  SceneObject* limit = Child(cell, "BuyLimit");
  Show(limit, row.limit_num != 0);
  if (row.limit_num != 0 && !crystal) {
    // Shows the count from the server's answer against the table's limit, such as 2/5, and turns
    // red when that count is 0.
    std::string text = Config::StoreShopData::GetLimitType(row.limit_type) + ": " + std::to_string(row.buy_num) + "/" +
                       std::to_string(row.limit_num);
    if (row.buy_num == 0) text = std::string(kRed) + text + "</color>";
    SetLabel(limit, text);
  }
}

void WinShopCenter::OnOpenBuyItem(SceneObject* cell) {
  const auto id = NameNumber(cell);
  if (!id || *id == 0) return;
  OpenBuyItem(*id);
}

// Opens the purchase window for a row of the current store. It needs a kept answer that contains
// the row; a row that is in the table but not in the answer opens nothing.
void WinShopCenter::OpenBuyItem(int32_t rowId) {
  const auto table = Config::StoreShopData::GetStoreData(rowId);
  if (!table) return;
  const auto cached = _storeList.find(_currentSaleType);
  if (cached == _storeList.end()) return;
  const auto left = cached->second.items().find(table->item_id);
  if (left == cached->second.items().end()) return;
  // The window gets its own copy of the row, so setting the count here does not touch the table's
  // row.
  auto row = std::make_shared<Config::StoreShopData>(*table);
  row->buy_num = left->second;
  if (WindowManager* windows = Windows())
    windows->CreateWindow(BundlePath::mysteryshop_ui, MainWinFile::ToolStoreItem, "WinMysteryShopItemInforSingle")
        ->SetShowCoverBack(true)
        .SetParam(std::any(row))
        .Open();
}

// --- The lucky draw ---

Model::Turntable* WinShopCenter::Record(int32_t diamond) const {
  const Model::User* me = Model::User::Me.get();
  if (!me || !me->m_IndianaData) return nullptr;
  const auto found = me->m_IndianaData->IndianaDic.find(diamond == 0 ? 1 : 2);
  return found == me->m_IndianaData->IndianaDic.end() ? nullptr : found->second.get();
}

// Shows the draw page and leaves _currentSaleType alone, so the store side comes back on the store
// it was showing.
void WinShopCenter::OnClickRaidersBtn() {
  if (!_snatchBuilt) InitSnatch();
  for (const auto& [type, button] : _leftMenueDic) Show(Child(button.get(), "Btn_top_Off"), false);
  Show(Child(_raidersBtn.get(), "Btn_top_Off"), true);
  Show(_rightContent.get(), false);
  Show(_snatch.get(), true);
}

// Builds the draw page once; callers test _snatchBuilt first. A second run would append the
// fourteen cells and five boxes again. SetItem renames the cells, so the template names Prop1 to
// Prop14 can be looked up only before it has run.
void WinShopCenter::InitSnatch() {
  _snatchBuilt = true;
  SceneObject* bg = Child(_snatch.get(), "NormalSale/bg");
  const std::string content = "SaleProp/ViewPort/Content/";
  for (int k = 1; k <= kCells; ++k) _propArray.push_back(NodeRef(bg, content + "Prop" + std::to_string(k)));
  _onceBtn = NodeRef(bg, content + "OnceBtn");
  _fiveBtn = NodeRef(bg, content + "FiveTimesBtn");
  _integralBtn = NodeRef(bg, "SaleProp/IntegralBtn");
  _diamondBtn = NodeRef(bg, "SaleProp/DiamondBtn");
  _crystalBtn = NodeRef(bg, "SaleProp/CrystalShopBtn");
  _helpBtn = NodeRef(bg, "SaleProp/HelpBtn");
  _trgImg = NodeRef(bg, "SaleProp/TrgImg");
  _orgImg = NodeRef(bg, "SaleProp/OrgImg");
  _selectImg = NodeRef(bg, "SaleProp/SelectBtnImg");
  _noSelectImg = NodeRef(bg, "SaleProp/NoSelectBtnImg");
  _highlight = NodeRef(bg, content + "FX_ui_scg04");
  _water = NodeRef(bg, content + "CrystalBall/WaterImage/FX_ui_scg02");
  _flash = NodeRef(bg, content + "FX_ui_scg05");
  _awardsShow = NodeRef(bg, content + "AwardsShow");
  _awardsBg = NodeRef(_awardsShow.get(), "AwardsShowBg");
  _awardsItem = NodeRef(_awardsBg.get(), "AwardsShowItem");
  Show(_awardsItem.get(), false);
  _luckyValue = NodeRef(bg, content + "LuckyValue");
  _timeRemaining = NodeRef(bg, "SaleProp/TimeRemaining");
  _aggregateValue = NodeRef(bg, "AddedBonus/AggregateValue");
  for (int k = 1; k <= 5; ++k) _addedBonusBtn.push_back(NodeRef(bg, "AddedBonus/Menue/" + std::to_string(k)));
  _go.assign(5, engine::Ref<SceneObject>());
  // The order must match the handlers array in AddAllClickEvent, which pairs button and handler by
  // index.
  _sixButtons = {_onceBtn, _fiveBtn, _integralBtn, _diamondBtn, _crystalBtn, _helpBtn};
  AddAllClickEvent();
  const Model::Turntable* record = Record(0);
  SetLabel(_aggregateValue.get(), std::to_string(record ? record->hadOpenCount : 0));
  if (NDCShop* shop = _NDCShop.get()) {
    shop->AddView(NDCShop::kOnItemLuckLottery, gameObject());
    shop->AddView(NDCShop::kOnOpenBox, gameObject());
  }
  const int64_t lucky = record ? record->luckyVal : 0;
  SetLabel(_luckyValue.get(), std::to_string(lucky));
  _lastLuckyValue = static_cast<float>(lucky);
  // Must run before SetItem, which draws from the lists filled here.
  GetItemInfo();
  _diamond = 0;
  SetItem();
  SetBtn(1, 2);
  if (SceneObject* water = _water.get()) {
    // Read through the rect transform, which places a fresh copy first:
    // otherwise that first placing, when the page shows, undoes the raise.
    auto* rect = water->GetComponent<engine::RectTransform>();
    _waterY = rect ? rect->localPosition().y : water->localPosition().y;
    water->SetLocalPosition({0, _waterY + static_cast<float>(lucky) / 1.4f, 0});
  }
  SetAddedBonus(1);
}

// Splits the prize table into three parallel lists per wheel: item, count and label. Position c in
// each list belongs to ring cell c, so the three must always be added to together. Clearing them
// first keeps a repeated call from doubling the lists.
void WinShopCenter::GetItemInfo() {
  _integralId.clear();
  _integralNum.clear();
  _integralLable.clear();
  _diamondId.clear();
  _diamondNum.clear();
  _diamondLable.clear();
  for (const auto& [id, row] : Config::Indiana::IndianaDic) {
    if (!row) continue;
    const int32_t item = Config::IndianaRewardConfig::GetPropIdByRrewardId(row->reward_id);
    const int32_t count = Config::IndianaRewardConfig::GetItemNumberByRrewardId(row->reward_id);
    const int32_t label = Config::Indiana::GetLabelByRrewardId(row->reward_id);
    if (row->indiana_type == 1) {
      _integralId.push_back(item);
      _integralNum.push_back(count);
      _integralLable.push_back(label);
    } else if (row->indiana_type == 2) {
      _diamondId.push_back(item);
      _diamondNum.push_back(count);
      _diamondLable.push_back(label);
    }
  }
}

void WinShopCenter::SetItem() {
  const bool diamond = _diamond != 0;
  const auto& ids = diamond ? _diamondId : _integralId;
  const auto& nums = diamond ? _diamondNum : _integralNum;
  const auto& labels = diamond ? _diamondLable : _integralLable;
  const engine::Ref<WinShopCenter> self(this);
  // Stops at fourteen cells even if the table has more prizes. With fewer prizes, or an unknown
  // item, the cell only gets its plain background back and keeps its former texts.
  for (int c = 0; c < kCells && c < static_cast<int>(_propArray.size()); ++c) {
    SceneObject* cell = _propArray[c].get();
    if (!cell) continue;
    CopySprite(_orgImg.get(), cell);
    if (c >= static_cast<int>(ids.size())) continue;
    const auto item = Config::PropData::GetItem(ids[c]);
    if (!item) continue;
    // OnClickItem decodes this name: cell 2 is "2" on the integral wheel and "16" on the diamond
    // wheel.
    cell->SetName(std::to_string(diamond ? c + kCells : c));
    SetLabel(Child(cell, "PropNum"), "X" + std::to_string(nums[c]));
    SetLabel(Child(cell, "PropName"), item->prop_name());
    const int32_t label = labels[c];
    // Labels 0 to 2 set all three marks, so nothing from the other wheel remains. Any other label
    // leaves the marks as they were.
    if (label == 2 || label == 1 || label == 0) {
      Show(Child(cell, "Precious"), label == 2);
      Show(Child(cell, "Discount"), label == 1);
      Show(Child(cell, "FX_ui_scg01"), label == 1);
    }
    SceneObject* icon = Child(cell, "PropIcon");
    ChangeSpriteAsync("prop_icon", item->prop_icon, ImageOf(icon));
    if (icon) {
      // SetItem runs again on each wheel change; without this the icon would collect one more
      // click handler every time.
      RemoveAllEventCallBack(icon);
      AddEventCallBack(icon, engine::EventTriggerType::PointerClick,
                       UIPointerCallback(self, [this, target = engine::Ref<SceneObject>(icon)](
                                                   engine::PointerEventData&) { OnClickItem(target.get()); }),
                       UIType::Other);
    }
  }
}

// Shows on each button what a draw would use: the prop while enough is held, otherwise the cost.
// If both categories name the same prop and 3 are held, the single draw shows the prop and the
// five draw shows its cost.
void WinShopCenter::SetBtn(int32_t once, int32_t five) {
  const Triple pOnce = IntegralProp(once), pFive = IntegralProp(five), cOnce = Cost(once), cFive = Cost(five);
  auto draw = [this](SceneObject* button, int32_t id, int32_t amount, int n) {
    if (!button) return;
    ChangeSpriteAsync("prop_icon", std::to_string(id), ImageOf(Child(button, "Image")));
    SetLabel(Child(button, "Text"), std::to_string(amount) + "(" + Localization::StrFormat("-300698", n) + ")");
  };
  // The thresholds are one and five whatever the table's amounts say.
  if (Held(pOnce.id) <= 0) {
    draw(_onceBtn.get(), cOnce.id, cOnce.amount, 1);
    draw(_fiveBtn.get(), cFive.id, cFive.amount, 5);
    return;
  }
  if (Held(pOnce.id) >= 1) draw(_onceBtn.get(), pOnce.id, pOnce.amount, 1);
  else draw(_onceBtn.get(), cOnce.id, cOnce.amount, 1);
  if (Held(pFive.id) >= 5) draw(_fiveBtn.get(), pFive.id, pFive.amount, 5);
  else draw(_fiveBtn.get(), cFive.id, cFive.amount, 5);
}

void WinShopCenter::OnClickIntegralBtn() { SwitchPage(0); }
void WinShopCenter::OnClickDiamondBtn() { SwitchPage(2); }

// Switches the page to wheel 0 or 2. _diamond must be set before SetItem, and before
// SetAddedBonus, because both read it to choose the lists, the record and the box numbers.
void WinShopCenter::SwitchPage(int32_t diamond) {
  if (!_snatchBuilt) InitSnatch();
  if (auto* bar = dynamic_cast<WinCurrency*>(MainWin::FindHomeCurrency()))
    bar->ChangeCurrencyActiveByType(diamond ? WinCurrency::CurrencyType::CT_DiamondCoin
                                            : WinCurrency::CurrencyType::CT_IntegralCoin);
  _diamond = diamond;
  SetItem();
  if (diamond) SetBtn(3, 4);
  else SetBtn(1, 2);
  SceneObject* chosen = diamond ? _diamondBtn.get() : _integralBtn.get();
  SceneObject* other = diamond ? _integralBtn.get() : _diamondBtn.get();
  // The chosen button already carries the selected sprite when its wheel is shown, so pressing it
  // again leaves the highlight where it is. This test must come before the sprites are copied, or
  // it would always find them equal.
  if (!SameSprite(chosen, _selectImg.get())) SetHangover();
  CopySprite(_selectImg.get(), chosen);
  CopySprite(_noSelectImg.get(), other);
  const Model::Turntable* record = Record(diamond);
  const int64_t lucky = record ? record->luckyVal : 0;
  SetLabel(_luckyValue.get(), std::to_string(lucky));
  // The next answer raises the water by the difference from this value, so it must follow the
  // wheel being shown.
  _lastLuckyValue = static_cast<float>(lucky);
  if (SceneObject* water = _water.get()) water->SetLocalPosition({0, static_cast<float>(lucky) / 1.4f - 10, 0});
  SetLabel(_aggregateValue.get(), std::to_string(record ? record->hadOpenCount : 0));
  SetAddedBonus(diamond ? 6 : 1);
}

// Puts the highlight back to its starting place and the ring index to 0. Switching it off and on
// around the move restarts it at the new place.
void WinShopCenter::SetHangover() {
  if (SceneObject* highlight = _highlight.get()) {
    highlight->SetActive(false);
    highlight->SetLocalPosition({-325, -90, 0});
    highlight->SetActive(true);
  }
  _i = 0;
}

void WinShopCenter::Prompt(const std::string& text, std::function<void()> ok) {
  WindowManager* windows = Windows();
  if (!windows) return;
  MessageBox* box =
      windows->ShowMessageBox(Localization::StrFormat("-300016"), text, MessageBox::ButtonType::MB_OKCANCEL);
  if (!box) return;
  box->SetButtonMessage(MessageBox::IDOK, Dialog::ClickCallback(engine::Ref<WinShopCenter>(this), std::move(ok)));
}

// Adding 1 or 2 to _diamond gives the category: 1 and 2 on the integral wheel, 3 and 4 on the
// diamond wheel. This is why the diamond wheel is stored as 2 and not as 1.
void WinShopCenter::OncikOnceBtn() { OnClickBtnQues(_diamond + 1); }
void WinShopCenter::OnclickFiveTimesBtn() { OnClickBtnQues(_diamond + 2); }

// Checks whether the player can pay for a draw, then sends it or offers a way to get what is
// missing. The check only reads the local counts and deducts nothing.
void WinShopCenter::OnClickBtnQues(int32_t category) {
  auto send = [this, category] {
    NDCAccount* account = _NDCAccount.get();
    if (!account) return;
    Pb::TurnTableReq request;
    request.set_id(category);
    // Remembers which wheel was asked, since the player may switch before the answer arrives.
    // OnItemLuckLottery compares it and goes back if needed.
    _pendingDraw = _diamond;
    account->LuckLottery(request);
  };
  const Triple p = IntegralProp(category), c = Cost(category);
  auto recharge = [this] { Prompt(Localization::StrFormat("-1006045"), [] { OpenRecharge(); }); };
  // The diamond wheel accepts only its cost item. When that is short, the prompt leads to the prop
  // store with the item preselected.
  if (_diamond != 0) {
    if (Held(c.id) >= c.amount) return send();
    const int32_t coupon = c.id;
    Prompt(Localization::StrFormat("-400783"), [self = engine::Ref<WinShopCenter>(this), coupon] {
      if (WinShopCenter* live = self.get()) live->GoSelectPropPanel(coupon);
    });
    return;
  }
  // The prop is tried first. When it is an item and too few are held, or when it is points and the
  // player has none, control falls through to the cost below.
  if (p.kind == 2 && Held(p.id) >= p.amount) return send();
  if (p.kind == 1 && Points() > 0) {
    // Some points but too few: the recharge, even with a coupon held.
    if (Points() >= p.amount) return send();
    return recharge();
  }
  if (c.kind == 2) {
    if (Held(c.id) >= c.amount) return send();
    const std::string text =
        Qz::Format(Localization::GetString("-1004116").value_or("-1004116"), std::string("积分券"));
    Prompt(text, [] {
      if (WindowManager* windows = Windows()) windows->ShowTip(Localization::GetString("积分夺宝券不够").value_or("积分夺宝券不够"), 3);
    });
    return;
  }
  if (c.kind == 1) {
    if (Points() >= c.amount) return send();
    recharge();
  }
}

// Binds the six page buttons. The flag makes repeated calls harmless: a second handler on the draw
// button would send two draws for one click.
void WinShopCenter::AddAllClickEvent() {
  if (_buttonsBound) return;
  _buttonsBound = true;
  const engine::Ref<WinShopCenter> self(this);
  using Fn = void (WinShopCenter::*)();
  const Fn handlers[] = {&WinShopCenter::OncikOnceBtn,        &WinShopCenter::OnclickFiveTimesBtn,
                         &WinShopCenter::OnClickIntegralBtn,  &WinShopCenter::OnClickDiamondBtn,
                         &WinShopCenter::OnClickCrystalShopBtn, &WinShopCenter::OnClickHelpBtn};
  for (size_t k = 0; k < _sixButtons.size(); ++k)
    if (SceneObject* button = _sixButtons[k].get())
      AddEventCallBack(button, engine::EventTriggerType::PointerClick,
                       UIPointerCallback(self, [this, fn = handlers[k]](engine::PointerEventData&) { (this->*fn)(); }),
                       UIType::Other);
}

// Also clears the flag, without which FinishRun's call to AddAllClickEvent would do nothing.
// Before the page is built the list is empty and this has no effect.
void WinShopCenter::RemoveAllClickEvent() {
  _buttonsBound = false;
  for (const auto& button : _sixButtons)
    if (SceneObject* live = button.get()) RemoveAllEventCallBack(live);
}

// Takes a draw's answer: updates the record and labels, queues the prize cells for the ring and
// leaves the rest to Update. Nothing is handed out here unless no prize can be shown; the rewards
// wait in _items for FinishRun.
void WinShopCenter::OnItemLuckLottery(const Pb::TurnTableRsp& response) {
  // Guard: the page registers for draw answers only once it is built.
  if (!_snatchBuilt) return;
  ++_drawAnswers;
  // Guard: the answer belongs to the wheel it was asked for. Drawn on the
  // wheel the player switched to meanwhile, its lucky value, draw count and
  // boxes would be written into that other wheel's record, so the page goes
  // back to the asked wheel first.
  if (_pendingDraw && *_pendingDraw != _diamond) SwitchPage(*_pendingDraw);
  _pendingDraw.reset();
  RemoveAllClickEvent();
  Model::Turntable* record = Record(_diamond);
  if (record) record->luckyVal = response.currentluckyval();
  SetLabel(_luckyValue.get(), std::to_string(response.currentluckyval()));
  _allIndianaIds.clear();
  _stopSteps.clear();
  _steps = 0;
  _randoms = drawRandoms ? drawRandoms() : 1;
  // The first step comes after 0.03 seconds. WheelRotation then lengthens the delay while the ring
  // turns, so it slows down.
  _waitTime = _waitTimeDelay = 0.03f;
  _indianIdIndex = 0;
  _items.clear();
  // Taken from the whole answer and apart from the prize ids, so a prize dropped from the ring
  // below still reaches the reward display.
  for (const auto& [id, count] : response.items()) _items[id] = count;
  // Prize ids count from 1 over both wheels: 1 to 14 belong to the integral wheel and 15 to 28 to
  // the diamond wheel. Id 17 becomes index 16, which is cell 2 of the diamond wheel.
  const int64_t offset = _diamond ? kCells : 0;
  for (int64_t id : response.indianaids()) {
    const int64_t index = id - 1;
    // Guard: a prize off the shown wheel would never stop the highlight, so
    // the ring would spin for good with the six buttons unbound.
    if (index < offset || index >= offset + kCells) {
      Qz::Logger::LogFormat("OnItemLuckLottery: prize {0} is not on the shown wheel; dropped", id);
      continue;
    }
    // Guard: the result strip has five slots; a sixth prize's stop would
    // write its result past them, so it is dropped.
    if (_allIndianaIds.size() >= 5) {
      Qz::Logger::LogFormat("OnItemLuckLottery: prize {0} past the fifth; dropped", id);
      continue;
    }
    _allIndianaIds.push_back(index);
  }
  if (SceneObject* water = _water.get()) {
    const auto at = water->localPosition();
    // Moves by the change alone, so the base height the water was placed at is kept: from 70 to 84
    // it rises by 14 / 1.4 = 10. It must run before _lastLuckyValue is overwritten.
    water->SetLocalPosition({0, at.y + (static_cast<float>(response.currentluckyval()) - _lastLuckyValue) / 1.4f, 0});
  }
  _lastLuckyValue = static_cast<float>(response.currentluckyval());
  SetLabel(_aggregateValue.get(), std::to_string(response.hadopencount()));
  if (record) {
    record->hadOpenCount = response.hadopencount();
    // As many boxes as the answer has entries, from this wheel's first on.
    const int32_t first = FirstBox();
    for (int32_t k = 0; k < response.opentrail_size(); ++k)
      if (const auto found = response.opentrail().find(first + k); found != response.opentrail().end())
        record->openTrail[first + k] = found->second;
  }
  if (_diamond) SetBtn(3, 4);
  else SetBtn(1, 2);
  // Reads the box states back from the record, so it has to follow the copying above.
  SetAddedBonus(FirstBox());
  _running = true;
  // An answer without a prize on this wheel never starts the highlight;
  // without this the six buttons would stay unbound for good.
  if (_allIndianaIds.empty()) FinishRun();
}

void WinShopCenter::Update() {
  MainWin::Update();
  WheelRotation();
}

// Runs each frame and turns the ring while prizes are queued. With the queue empty it stops after
// the countdown, which also keeps StepRing from starting the closing routine twice.
void WinShopCenter::WheelRotation() {
  DrawCountdown();
  if (_allIndianaIds.empty()) return;
  const float dt = engine::Time::deltaTime();
  // The delay grows by 0.05 seconds per second of turning: after two seconds a step takes 0.13
  // seconds instead of 0.03. At most one step is made per frame, however long the frame was.
  _waitTimeDelay += dt * 0.05f;
  _waitTime -= dt;
  if (_waitTime > 0) return;
  StepRing();
}

// Lights the cell at _i, restores the one before it and checks for a stop. With one lap to go,
// starting at cell 0 and a prize in cell 3, step 4 passes it, step 14 at cell 13 ends the lap, and
// step 18 stops on it.
void WinShopCenter::StepRing() {
  ++_steps;
  if (SceneObject* highlight = _highlight.get()) highlight->SetLocalPosition({kRing[_i][0], kRing[_i][1], 0});
  if (_i < static_cast<int>(_propArray.size())) CopySprite(_trgImg.get(), _propArray[_i].get());
  // Cell 0 follows cell 13, so the cell to restore wraps round.
  const int before = _i == 0 ? kCells - 1 : _i - 1;
  if (before < static_cast<int>(_propArray.size())) CopySprite(_orgImg.get(), _propArray[before].get());
  // Counted before the stop test, so a prize in the last cell can stop the ring on the very step
  // that ends the lap.
  if (_i == kCells - 1) --_randoms;
  const int64_t at = _diamond ? _i + kCells : _i;
  // Only the front of the queue is compared, so prizes are shown in the answer's order even when a
  // later one is passed first.
  if (_allIndianaIds.front() == at && _randoms <= 0) {
    _stopSteps.push_back(_steps);
    Show(_awardsShow.get(), true);
    // Guard: the queue holds at most five prizes, so the slot is in range.
    if (_indianIdIndex < 5) {
      SceneObject* result = Clone(_awardsItem.get(), false, true);
      if (result) {
        SceneObject* cell = _i < static_cast<int>(_propArray.size()) ? _propArray[_i].get() : nullptr;
        // The strip entry copies the picture and count from the ring cell, which is why the cells
        // must still show the wheel that was drawn.
        CopySprite(Child(cell, "PropIcon"), Child(result, "PropIcon"));
        if (auto* num = Child(cell, "PropNum"); num && num->GetComponent<engine::Text>())
          SetLabel(Child(result, "PropNum"), num->GetComponent<engine::Text>()->text());
        result->SetActive(true);
      }
      _go[_indianIdIndex] = engine::Ref<SceneObject>(result);
    }
    // The next prize needs the ring to pass cell 13 once more, so two equal prizes in a row still
    // give a visible lap between them.
    _randoms = 1;
    _waitTime = 1.5f;
    // Starts below zero because WheelRotation keeps adding to it during the 1.5 second pause:
    // -0.045 + 1.5 * 0.05 = 0.03, the speed of a fresh start.
    _waitTimeDelay = -0.045f;
    const int next = (_i + 1) % kCells;
    if (SceneObject* flash = _flash.get()) {
      flash->SetLocalPosition({kRing[next][0], kRing[next][1], 0});
      if (auto* particles = Child(flash, "wz01") ? Child(flash, "wz01")->GetComponent<engine::ParticleSystem>() : nullptr)
        particles->Play();
    }
    ++_indianIdIndex;
    _allIndianaIds.pop_front();
  } else {
    _waitTime = _waitTimeDelay;
  }
  if (_allIndianaIds.empty()) {
    _indianIdIndex = 0;
    // Runs once per draw, right after the last prize has stopped. The pause leaves that prize on
    // the strip for a moment before FinishRun clears it.
    _closing = StartRoutine(WaiteForAnimation(_items, 0.8f));
  }
  // Not reset at the end of a draw, so the next one goes on from the cell after the last prize
  // unless SetHangover runs in between.
  _i = (_i + 1) % kCells;
}

// The items are taken by value, so the coroutine holds its own copy across its waits and puts it
// back into _items before FinishRun reads it.
engine::Routine WinShopCenter::WaiteForAnimation(std::map<int32_t, int64_t> items, float seconds) {
  float timer = 0;
  while (timer < seconds) {
    co_await engine::NextFrame{};
    timer += engine::Time::deltaTime();
  }
  _items = std::move(items);
  FinishRun();
}

// The closing step: the prizes to the reward display, the strip emptied
// and the buttons bound again.
void WinShopCenter::FinishRun() {
  _running = false;
  // With no hook set or nothing won, no reward display is asked for, but the strip and buttons
  // below are still restored.
  if (NDCBag::Hooks::RewardManager_SetReward && !_items.empty())
    NDCBag::Hooks::RewardManager_SetReward(std::vector<std::pair<int32_t, int64_t>>(_items.begin(), _items.end()));
  for (auto& result : _go) {
    if (SceneObject* live = result.get()) engine::Destroy(live);
    // The five slots stay in place, emptied, because StepRing writes into them by index on the
    // next draw.
    result = engine::Ref<SceneObject>();
  }
  Show(_awardsShow.get(), false);
  AddAllClickEvent();
}

// Called before the queue check in WheelRotation, so the text keeps up with the server time while
// the ring stands still.
void WinShopCenter::DrawCountdown() {
  if (SceneObject* label = _timeRemaining.get())
    SetLabel(label, Qz::Tools::GetwhatDay(static_cast<int64_t>(Qz::Tools::ServerTime())));
}

// Draws the five boxes from the record's states. The given first box must fit the current wheel,
// since DrawBox works out the number again from FirstBox. A missing record or entry counts as
// state 0.
void WinShopCenter::SetAddedBonus(int32_t first) {
  const Model::Turntable* record = Record(_diamond);
  for (int k = 0; k < 5 && k < static_cast<int>(_addedBonusBtn.size()); ++k) {
    const int32_t b = first + k;
    int32_t state = 0;
    if (record)
      if (auto found = record->openTrail.find(b); found != record->openTrail.end()) state = found->second;
    DrawBox(k, state);
  }
}

// State 1 can be opened, 2 has been opened, and anything else is not ready; the last two show the
// reward's contents on a click. The index must be within _addedBonusBtn, which callers check.
void WinShopCenter::DrawBox(int k, int32_t state) {
  SceneObject* box = _addedBonusBtn[k].get();
  if (!box) return;
  const int32_t b = FirstBox() + k;
  if (const auto row = Config::IndianaWeekreward::GetIndianaWeekItem(b))
    SetLabel(Child(box, "Num"), std::to_string(row->num) + Localization::GetString("-300185").value_or(""));
  Show(Child(box, "CanClick"), false);
  // A box changes its handler with its state. If the old one stayed, a box just opened would send
  // the open request again on the next click.
  RemoveAllEventCallBack(box);
  const engine::Ref<WinShopCenter> self(this);
  const engine::Ref<SceneObject> target(box);
  auto bind = [&](void (WinShopCenter::*fn)(SceneObject*)) {
    AddEventCallBack(
        box, engine::EventTriggerType::PointerClick,
        UIPointerCallback(self, [this, fn, target](engine::PointerEventData&) { (this->*fn)(target.get()); }),
        UIType::Other);
  };
  if (state == 1) {
    Show(Child(box, "CanClick"), true);
    Show(Child(box, "FX_ui_scg01"), true);
    bind(&WinShopCenter::OnClickOpenBox);
  } else if (state == 2) {
    SetLabel(Child(box, "Num"), Localization::StrFormat("-100035"));
    Show(Child(box, "FX_ui_scg01"), false);
    bind(&WinShopCenter::OnClickBonusReward);
  } else {
    Show(Child(box, "FX_ui_scg01"), false);
    bind(&WinShopCenter::OnClickBonusReward);
  }
}

void WinShopCenter::OnClickBonusReward(SceneObject* box) {
  const auto n = NameNumber(box);
  if (!n) return;
  // The box nodes are named 1 to 5 on both wheels, so the diamond wheel adds 5: box "2" there is
  // week reward 7. OnClickOpenBox numbers them the same way.
  const int32_t b = _diamond ? *n + 5 : *n;
  const auto row = Config::IndianaWeekreward::GetIndianaWeekItem(b);
  if (!row) return;
  const auto reward = Config::IndianaRewardConfig::GetIndianReward(row->reward_id);
  if (!reward) return;
  if (WindowManager* windows = Windows())
    windows->CreateWindow(BundlePath::explore_ui, MainWinFile::BaoxiangDetail, "WinRewardDetail")
        ->SetShowCoverBack(true)
        .SetParam(std::any(reward))
        .Open();
}

// Only sends the request. The box keeps its look until OnOpenBox gets the answer.
void WinShopCenter::OnClickOpenBox(SceneObject* box) {
  const auto n = NameNumber(box);
  if (!n) return;
  NDCAccount* account = _NDCAccount.get();
  if (!account) return;
  Pb::OpenTurnTableTreasureBoxReq request;
  request.set_boxid(_diamond ? *n + 5 : *n);
  account->OpenBox(request);
}

void WinShopCenter::OnOpenBox(const Pb::OpenTurnTableTreasureBoxRsp& response) {
  if (NDCBag::Hooks::RewardManager_SetReward && response.items_size() > 0) {
    std::vector<std::pair<int32_t, int64_t>> items(response.items().begin(), response.items().end());
    // The protobuf map has no fixed order; sorting shows the rewards by ascending id.
    std::sort(items.begin(), items.end());
    NDCBag::Hooks::RewardManager_SetReward(items);
  }
  if (!_snatchBuilt) return;
  const int32_t box = static_cast<int32_t>(response.boxid());
  if (Model::Turntable* record = Record(_diamond)) record->openTrail[box] = 2;
  // Turns the box number back into a slot, so that just this box is redrawn. With a first box of
  // 6, box 7 is slot 1; a number outside the shown five is not drawn.
  const int k = box - FirstBox();
  if (k >= 0 && k < static_cast<int>(_addedBonusBtn.size())) DrawBox(k, 2);
}

// Opens the item's source window for a ring cell. The icon takes the click, but the number is in
// its parent's name, where SetItem wrote it.
void WinShopCenter::OnClickItem(SceneObject* icon) {
  SceneObject* cell = icon ? icon->parent() : nullptr;
  auto n = NameNumber(cell);
  if (!n) return;
  // Undoes the offset from SetItem: "16" on the diamond wheel is list position 2. The range check
  // below also covers a name that does not fit the shown wheel.
  int32_t index = _diamond ? *n - kCells : *n;
  const auto& ids = _diamond ? _diamondId : _integralId;
  if (index < 0 || index >= static_cast<int32_t>(ids.size()) || !Config::PropData::GetItem(ids[index])) return;
  if (WindowManager* windows = Windows())
    windows->CreateWindow(BundlePath::getway_ui, MainWinFile::GetWay, "WinGetWay")
        ->SetShowCoverBack(true)
        .SetParam(std::any(std::vector<int32_t>{ids[index]}))
        .Open();
}

void WinShopCenter::OnClickHelpBtn() {
  if (WindowManager* windows = Windows())
    windows->CreateWindow(BundlePath::rule_dic_ui, MainWinFile::TipPanel_LuckyWheel, "WinRuleDic")
        ->SetShowCoverBack(false)
        .SetParam(std::any(std::vector<std::any>{1, Localization::GetString("-1005015").value_or("")}))
        .Open();
}

void WinShopCenter::OnClickCrystalShopBtn() {
  if (WindowManager* windows = Windows())
    windows->CreateWindow(BundlePath::shop_ui, MainWinFile::ShopCrystal, "WinShopCrystal")->Open();
}
