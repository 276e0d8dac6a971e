/*
 * Runs the store window: a left menu of shops, a grid of goods, the balances and, for one shop
 * type, a timed or paid refresh. SelectShop sets _shopType, which the drawing and the requests
 * read, and LoadShopList draws from the _storeList cache or asks the server. Answers carry no
 * shop, so they are filed under the shop selected when they arrive, cached by ApplyList and drawn
 * by SetDataAndClone into reused cells. A tap on a cell opens the purchase dialog for the row
 * whose id is the cell's name.
 */
#include "shop/store/WinMysteryshop.h"

#include <algorithm>
#include <string>
#include <utility>

#include "actors/HomeWindow.h"
#include "engine/core/AnyParam.h"
#include "engine/core/ColorUtility.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "home/WinHome.h"
#include "model/Camp.h"
#include "model/User.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "net/NetDataControllerManager.h"
#include "protocol/shop/NDCShop.h"
#include "protocol/shop/shop.pb.h"
#include "qz/Logger.h"
#include "shop/store/StoreRules.h"
#include "tables/CampTables.h"
#include "tables/ConstantTables.h"
#include "tables/ItemTables.h"
#include "tables/ShopTables.h"
#include "ui/controls/TextEffects.h"
#include "ui/localization/Localization.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/tips/Dialog.h"
#include "ui/windows/tips/MessageBox.h"
#include "ui/windows/TemplateParts.h"

namespace {

using engine::SceneObject;

engine::Image* StoreImage(SceneObject* node) { return node ? node->GetComponent<engine::Image>() : nullptr; }
WindowManager* StoreWindows() { return WindowManager::Instance().get(); }

// Without a user the level is 0, so rows with a level requirement are drawn as not yet reached.
int32_t PlayerLevel() { return Model::User::Me ? Model::User::Me->Lv() : 0; }

// Whether two goods rows fill a cell alike (the fields a cell shows).
bool SameGoods(const Config::StoreShopData& a, const Config::StoreShopData& b) {
  // SetDataAndClone skips FillCell when this holds, so a field that FillCell starts to use has to
  // be compared here too, or a reused cell would keep its old look. item_id counts because the
  // cell's name, and so its click, depends on it.
  return a.item_id == b.item_id && a.main_type == b.main_type && a.prop_id == b.prop_id && a.prop_num == b.prop_num &&
         a.limit_type == b.limit_type && a.limit_num == b.limit_num && a.lv == b.lv && a.discount == b.discount &&
         a.buy_num == b.buy_num && a.cost == b.cost && a.prop_name == b.prop_name;
}

// The camp discount mark of the player's prestige (0 without camp data).
int32_t PlayerCampDiscount() {
  // The camp data and its prestige part can each be absent, so both are tested before the prestige
  // value is looked up in the table.
  const Model::User* me = Model::User::Me.get();
  if (!me || !me->m_CampData || !me->m_CampData->PrestigueData) return 0;
  return Config::CampData::GetCampDiscount(
      Config::CampData::GetCampDataByPrestigue(me->m_CampData->PrestigueData->Prestigue));
}

void OpenGetWay(int32_t id) {
  if (WindowManager* windows = StoreWindows())
    windows->CreateWindow(BundlePath::getway_ui, MainWinFile::GetWay, "WinGetWay")
        ->SetShowCoverBack(true)
        .SetParam(std::any(std::vector<int32_t>{id}))
        .Open();
}

void OpenRecharge() {
  if (WindowManager* windows = StoreWindows())
    windows->CreateWindow(BundlePath::recharge_ui, MainWinFile::recharge, "WinReCharge")->SetShowCoverBack(true).Open();
}

}  // namespace

void WinMysteryshop::Register() { engine::ComponentRegistry::Register<WinMysteryshop>(kClassName); }

// These registrations name the handlers for the three store answers. Start adds the window's
// object as a view for the same three keys, and OnDestroy removes it.
WinMysteryshop::WinMysteryshop() {
  Receive(NDCShop::kOnStore_List_Response, &WinMysteryshop::OnStore_List_Response);
  Receive(NDCShop::kOnStore_Refreash_Response, &WinMysteryshop::OnStore_Refreash_Response);
  Receive(NDCShop::kOnStore_ItemBuy_Response, &WinMysteryshop::OnStore_ItemBuy_Response);
}

void WinMysteryshop::OnInit(std::any param) {
  MainWin::OnInit(param);
  // Three forms are accepted: no parameter selects the gold shop, a list shorter than two selects
  // the mysterious shop, and a full list gives panel type and shop type in that order.
  if (!param.has_value()) {
    _initType = Qz_Gold;
    return;
  }
  // A parameter of another kind is the opener's fault: it is logged by the
  // reading (a throwing cast would end the client) and the defaults stay.
  const auto* array = engine::ParamCast<std::vector<std::any>>(&param);
  if (!array) return;
  if (array->size() < 2) {
    _initType = Qz_Mysterious;
    return;
  }
  // The entries are read one by one, so an entry that is not an int leaves its own default and
  // does not affect the other.
  if (const int* panel = engine::ParamCast<int>(&(*array)[0])) _panelType = *panel;
  if (const int* shop = engine::ParamCast<int>(&(*array)[1])) _initType = *shop;
}

// Looks the nodes up once and keeps them as Refs. Parents come before their children, since
// _update, _camp, _coin and _golds are the starting points for later lookups.
void WinMysteryshop::Awake() {
  MainWin::Awake();
  SceneObject* root = gameObject();
  _bg0 = templateparts::NodeRef(root, "bg0");
  _bg = templateparts::NodeRef(root, "Bg");
  SceneObject* bg = _bg.get();
  _close = templateparts::NodeRef(bg, "Title/Close");
  _titleText = templateparts::NodeRef(bg, "Title/Text");
  _rule = templateparts::NodeRef(bg, "Title/Rule");
  _content = templateparts::NodeRef(bg, "Center/Mask/ViewPort/Content");
  _template = templateparts::NodeRef(bg, "Center/Mask/ViewPort/Content/GoodsItem");
  _leftContent = templateparts::NodeRef(bg, "Left/ViewPort/Content");
  _menuTemplate = templateparts::NodeRef(bg, "Left/ViewPort/Content/item");
  _update = templateparts::NodeRef(bg, "Update");
  _updateCost = templateparts::NodeRef(_update.get(), "Diamond/Num");
  _updateTime = templateparts::NodeRef(_update.get(), "Time/Text");
  _camp = templateparts::NodeRef(bg, "Camp");
  _campDetail = templateparts::NodeRef(_camp.get(), "CampDetail");
  _prestige = templateparts::NodeRef(_camp.get(), "Prestige/Value");
  _discount = templateparts::NodeRef(_camp.get(), "Discount/Value");
  _coin = templateparts::NodeRef(bg, "Coin");
  _coinAdd = templateparts::NodeRef(_coin.get(), "Add");
  _coinText = templateparts::NodeRef(_coin.get(), "Text");
  _coinImage = templateparts::NodeRef(_coin.get(), "Image");
  _golds = templateparts::NodeRef(bg, "golds");
  _goldsAdd = templateparts::NodeRef(_golds.get(), "Add");
  _goldsText = templateparts::NodeRef(_golds.get(), "Text");
  // Both templates live inside the content nodes they are cloned into, so they are hidden to keep
  // them from showing as an empty cell and an empty menu entry.
  if (SceneObject* first = _template.get()) first->SetActive(false);
  if (SceneObject* item = _menuTemplate.get()) item->SetActive(false);
  SetCaptureScreenBg(StoreImage(_bg0.get()));
  _NDCShop = engine::Ref<NDCShop>(NetDataControllerManager::Singleton().GetModel<NDCShop>());
}

// The order matters here: the model views are added before the first request, and CheckShopType
// builds the menu buttons before the initial shop's button is looked up by name.
void WinMysteryshop::Start() {
  MainWin::Start();
  const engine::Ref<WinMysteryshop> self(this);
  auto bind = [&](SceneObject* button, UIType type, auto fn) {
    if (!button) return;
    AddEventCallBack(button, engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self, [this, fn](engine::PointerEventData&) { (this->*fn)(); }), type);
  };
  bind(_close.get(), UIType::UICloseButton, &WinMysteryshop::Close);
  bind(_update.get(), UIType::Other, &WinMysteryshop::OnClickUpdateList);
  bind(_coinAdd.get(), UIType::Other, &WinMysteryshop::OnClickCoinAdd);
  bind(_goldsAdd.get(), UIType::Other, &WinMysteryshop::OnClickGoldsAdd);
  bind(_rule.get(), UIType::Other, &WinMysteryshop::OpenRuleDic);
  if (SceneObject* detail = _campDetail.get())
    AddEventCallBack(detail, engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self,
                                       [](engine::PointerEventData&) {
                                         if (WindowManager* windows = StoreWindows())
                                           windows
                                               ->CreateWindow(BundlePath::camp_ui, MainWinFile::PrestigePropertyDetial,
                                                              "PrestigeDetial")
                                               ->SetShowCoverBack(false)
                                               .Open();
                                       }),
                     UIType::Other);
  // Both money events lead to the same handler, which rewrites whichever balances the current shop
  // shows.
  listener.AddListener<>(GlobalEvent_Type::货币_金币更新, Messenger::Callback<>(this, &WinMysteryshop::OnDiamondsChange));
  listener.AddListener<>(GlobalEvent_Type::货币_钻石更新, Messenger::Callback<>(this, &WinMysteryshop::OnDiamondsChange));
  if (NDCShop* shop = _NDCShop.get()) {
    shop->AddView(NDCShop::kOnStore_List_Response, gameObject());
    shop->AddView(NDCShop::kOnStore_Refreash_Response, gameObject());
    shop->AddView(NDCShop::kOnStore_ItemBuy_Response, gameObject());
  }
  if (_panelType == PT_Mysteryshop) _shopType = Qz_Gold;
  DrawTitle();
  CheckShopType();
  const auto first = Config::StoreShopData::GetStoreListForType(_initType);
  // The first row's cost stands for the whole shop: its first two entries name the currency whose
  // balance is shown.
  if (!first.empty()) _currCoinType.assign(first.front()->cost.begin(), first.front()->cost.end());
  OnDiamondsChange();
  // When a PT_Mysteryshop panel opens on Qz_Gold, _shopType already has that value and
  // OnClickSelectShop below returns at once, so this request is what fetches the goods.
  if (_initType == Qz_Mysterious || _initType == Qz_Gold || _panelType == PT_FamilyStore) SendList();
  const std::string name = std::to_string(_initType);
  if (SceneObject* button = templateparts::Child(_leftContent.get(), name.c_str())) {
    // The toggle is set without notification because the selection itself is made by the direct
    // call that follows.
    if (auto* toggle = button->GetComponent<engine::Toggle>()) toggle->SetIsOnWithoutNotify(true);
    OnClickSelectShop(button);
  }
  // Repeated here because OnClickSelectShop returns before its own ShowBlocks when the shop is
  // already selected, and is not called when the button is missing.
  ShowBlocks();
  if (_panelType == PT_CampStore) InitCampStore();
}

void WinMysteryshop::OnDestroy() {
  listener.RemoveAllListener();
  if (NDCShop* shop = _NDCShop.get()) shop->RemoveView(gameObject());
  MainWin::OnDestroy();
}

void WinMysteryshop::Close() {
  HomeWindow::ControlHomeActive(true, false);
  // The countdown is stopped on closing, or it would go on ticking and could send a list request
  // when it ran out.
  _countdown.Stop();
  MainWin::Close();
}

void WinMysteryshop::DrawTitle() {
  SceneObject* title = _titleText.get();
  switch (_panelType) {
    case PT_FamilyStore:
      // The family store's title depends on the selected shop, so SelectShop draws it again for
      // that panel; the other titles are fixed for the window's life.
      templateparts::SetLabel(title, Config::StoreShopData::GetStoreNameByMainTypeAndShopType(_panelType, _shopType));
      break;
    case PT_CampStore:
      templateparts::SetLabel(title, Localization::StrFormat("-300110"));
      break;
    case PT_Mysteryshop:
      templateparts::SetLabel(title, Localization::StrFormat("-300109"));
      break;
    default:
      break;
  }
}

// The refresh button and the extra gold balance follow the selected shop, while the camp block
// follows the panel, so this has to run after _shopType changes.
void WinMysteryshop::ShowBlocks() {
  templateparts::Show(_update.get(), _shopType == Qz_Mysterious);
  templateparts::Show(_golds.get(), _shopType == Qz_Mysterious);
  templateparts::Show(_camp.get(), _panelType == PT_CampStore);
}

void WinMysteryshop::CheckShopType() {
  SceneObject* content = _leftContent.get();
  SceneObject* menuTemplate = _menuTemplate.get();
  if (!content || !menuTemplate) return;
  std::vector<int32_t> types;
  // Collects the distinct shop types in table order: rows of types 3, 1, 3, 2 give the buttons 3,
  // 1, 2. A panel without rows gets no buttons.
  if (const auto* rows = Config::StoreShopData::StoreShopDataConfigsDicByMainType.Find(_panelType))
    for (const auto& row : *rows)
      if (std::find(types.begin(), types.end(), row->shop_type) == types.end()) types.push_back(row->shop_type);
  const engine::Ref<WinMysteryshop> self(this);
  for (int32_t type : types) {
    SceneObject* button = Clone(menuTemplate, false, true);
    if (!button) continue;
    // The name carries the shop type: OnClickSelectShop parses it back to a number, and Start
    // finds the initial button by it.
    button->SetName(std::to_string(type));
    const std::string label = Config::StoreShopData::GetShopNameByType(type);
    templateparts::SetLabel(templateparts::Child(button, "Text1"), label);
    templateparts::SetLabel(templateparts::Child(button, "Text2"), label);
    // Text1 and Text2 hold the same words in two looks. Text2 alone is the unselected state, and
    // OnClickSelectShop swaps them.
    templateparts::Show(templateparts::Child(button, "Text1"), false);
    templateparts::Show(templateparts::Child(button, "Text2"), true);
    AddEventCallBack(button, engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self, [this, target = engine::Ref<SceneObject>(button)](
                                                 engine::PointerEventData&) { OnClickSelectShop(target.get()); }),
                     UIType::Other);
    _leftMenueDic[type] = engine::Ref<SceneObject>(button);
  }
}

void WinMysteryshop::OnClickSelectShop(SceneObject* button) {
  if (!button) return;
  int32_t type = 0;
  try {
    type = std::stoi(button->name());
  } catch (const std::exception&) {
    // A button whose name is not a number is ignored, since std::stoi throws for it.
    return;
  }
  // A second tap on the selected shop changes nothing and sends no request.
  if (type == _shopType) return;
  // The old button is put back before SelectShop overwrites _shopType, which is the key to find
  // it. A former type without a button is passed over.
  if (auto old = _leftMenueDic.find(_shopType); old != _leftMenueDic.end()) {
    templateparts::Show(templateparts::Child(old->second.get(), "Text2"), true);
    templateparts::Show(templateparts::Child(old->second.get(), "Text1"), false);
  }
  templateparts::Show(templateparts::Child(button, "Text1"), true);
  templateparts::Show(templateparts::Child(button, "Text2"), false);
  SelectShop(type);
}

void WinMysteryshop::SelectShop(int32_t type) {
  // Set first, because the title, the blocks, the balances and the goods list below are all chosen
  // by _shopType.
  _shopType = type;
  if (_panelType == PT_FamilyStore) DrawTitle();
  ShowBlocks();
  const auto rows = Config::StoreShopData::GetStoreListForType(type);
  // The currency is read from the first row, so an empty list has to stop here before front() is
  // called.
  if (rows.empty()) return;
  _currCoinType.assign(rows.front()->cost.begin(), rows.front()->cost.end());
  OnDiamondsChange();
  DrawCoinImage();
  LoadShopList();
}

void WinMysteryshop::DrawCoinImage() {
  engine::Image* image = StoreImage(_coinImage.get());
  if (!image) return;
  // The mysterious shop shows the diamond balance beside this icon, so it uses sprite "2" whatever
  // its rows cost. Other shops use the id of their currency item, and without one the icon stays
  // as it is.
  const std::string sprite =
      _shopType == Qz_Mysterious ? "2" : (_currCoinType.size() > 1 ? std::to_string(_currCoinType[1]) : "");
  if (!sprite.empty()) ChangeSpriteAsync("prop_icon", sprite, image);
}

void WinMysteryshop::OnDiamondsChange() {
  const Model::User* me = Model::User::Me.get();
  // The mysterious shop shows two balances, gold and diamonds, and both read 0 without a user.
  // Other shops show one, looked up by the first two entries of the cost.
  if (_shopType == Qz_Mysterious) {
    templateparts::SetLabel(_goldsText.get(), std::to_string(me ? me->Gold : 0));
    templateparts::SetLabel(_coinText.get(), std::to_string(me ? me->Diamond : 0));
    return;
  }
  // Currency kind and item id are both needed for the lookup, so the label is left alone until a
  // row has supplied them.
  if (_currCoinType.size() < 2) return;
  templateparts::SetLabel(_coinText.get(), std::to_string(Config::StoreShopData::GetCurrCoin(_currCoinType[0],
                                                                                             _currCoinType[1])));
}

void WinMysteryshop::SendList() {
  NDCShop* shop = _NDCShop.get();
  if (!shop) return;
  Pb::Store_List_Request request;
  request.set_mode(_shopType);
  request.set_maintype(_panelType);
  shop->OnStore_List(request);
}

void WinMysteryshop::LoadShopList() {
  // A shop visited before is drawn from its last answer without a new request. Otherwise the grid
  // is redrawn from an empty message and the answer, when it comes, draws it again through
  // ApplyList.
  if (auto cached = _storeList.find(_shopType); cached != _storeList.end())
    SetDataAndClone(cached->second);
  else {
    SetDataAndClone(Pb::MysteryStoreRefresh());
    SendList();
  }
}

void WinMysteryshop::OnStore_List_Response(const Pb::Store_List_Response& response) {
  if (!response.has_rfdata()) return;
  const Pb::MysteryStoreRefresh& data = response.rfdata();
  // The answer names no shop: it is the goods of the shop selected now.
  const int32_t mode = _shopType;
  // The flag is cleared before the broadcast, so a listener that reads it finds the new value.
  if (Model::User* me = Model::User::Me.get()) me->IsRefreshTime = false;
  Messenger::Broadcast(GlobalEvent_Type::红点_百事屋_刷新);
  if (WindowManager* windows = StoreWindows())
    if (auto* home = windows->GetWindow<WinHome>()) home->TimeLoop(data.nextrefreshtime());
  if (const auto constant = Config::GameConstant::GetItemDefault()) {
    const auto& cost = constant->mysteryStore_refresh_cost;
    // A list answer gives the number of refreshes made, and the price is worked out from the
    // table's cost list. The answer to a paid refresh brings the next price itself.
    _currCost = StoreRules::RefreshCost(std::vector<int32_t>(cost.begin(), cost.end()), data.rfcount());
  }
  templateparts::SetLabel(_updateCost.get(), std::to_string(_currCost));
  // _isStartTime is true while no countdown runs. Lists also arrive after purchases, and without
  // this test each of them would start another routine and the time would fall by more than one
  // per second.
  if (_shopType == Qz_Mysterious && _isStartTime) {
    _isStartTime = false;
    // The value is used as seconds left, since UpdateTime takes one off after each second.
    _currTime = data.nextrefreshtime();
    DrawCountdown();
    _countdown = StartRoutine(UpdateTime());
  }
  ApplyList(mode, data);
}

void WinMysteryshop::ApplyList(int32_t mode, const Pb::MysteryStoreRefresh& data) {
  // The answer is stored before the redraw. LoadShopList then finds it in the cache; without the
  // entry it would send another request, whose answer would lead back here.
  _storeList[mode] = data;
  if (mode == _shopType) LoadShopList();
}

void WinMysteryshop::OnStore_Refreash_Response(const Pb::Store_Refreash_Response& response) {
  if (!response.has_rfdata()) return;
  const int32_t mode = _shopType;
  // nextcoin is the price of the following refresh. It is kept because the confirmation text, the
  // diamond check and the next request all use _currCost.
  _currCost = response.rfdata().nextcoin();
  templateparts::SetLabel(_updateCost.get(), std::to_string(_currCost));
  if (_currCoinType.empty()) Qz::Logger::LogError("_currCoinType为null");
  else OnDiamondsChange();
  ApplyList(mode, response.rfdata());
}

void WinMysteryshop::OnStore_ItemBuy_Response(const Pb::Store_ItemBuy_Response&) {
  if (WindowManager* windows = StoreWindows()) {
    // Earlier tips are closed first, so the success tip does not pile up on them when purchases
    // follow quickly.
    windows->CloseAllTips();
    windows->ShowTip("-300113", kTipSeconds);
  }
  if (_currCoinType.empty()) Qz::Logger::LogError("_currCoinType为null");
  else OnDiamondsChange();
  // The cached list still has the old purchases left, so a fresh one is requested; its answer
  // replaces the entry and redraws the cells.
  SendList();
}

std::vector<SceneObject*> WinMysteryshop::ShownCells() const {
  std::vector<SceneObject*> shown;
  // The pool also holds hidden cells left from a longer list, and a Ref may have lost its object,
  // so both are filtered out.
  for (const auto& cell : _cells)
    if (SceneObject* live = cell.get(); live && live->activeSelf()) shown.push_back(live);
  return shown;
}

// Returns the pooled cell at the index or adds one at the end. The caller asks for 0, 1, 2 and so
// on, so a new cell lands at the index asked for. Null means the stored cell is gone or the clone
// failed.
SceneObject* WinMysteryshop::CellAt(size_t index) {
  if (index < _cells.size()) return _cells[index].get();
  SceneObject* cell = Clone(_template.get(), false, true);
  if (!cell) return nullptr;
  const engine::Ref<WinMysteryshop> self(this);
  AddEventCallBack(cell, engine::EventTriggerType::PointerClick,
                   UIPointerCallback(self,
                                     [this, target = engine::Ref<SceneObject>(cell)](engine::PointerEventData&) {
                                       if (SceneObject* live = target.get()) {
                                         // A guard: a name that is no number would throw.
                                         try {
                                           // The id is read from the name at the time of the
                                           // click, because cells are reused: a cell first filled
                                           // for row 101 and later for row 205 has to open 205.
                                           OnOpenBuyItem(std::stoi(live->name()));
                                         } catch (const std::exception&) {
                                         }
                                       }
                                     }),
                   UIType::Other);
  _cells.emplace_back(cell);
  return cell;
}

// Draws the rows into the cell pool and refills just those cells whose content would differ, so a
// redraw after a purchase touches few of them.
void WinMysteryshop::SetDataAndClone(const Pb::MysteryStoreRefresh& data) {
  const auto rows = StoreRules::GoodsRows(data, StoreRules::CurrentViewer());
  const int32_t campDiscount = PlayerCampDiscount();
  const int32_t level = PlayerLevel();
  size_t shown = 0;
  for (const auto& row : rows) {
    SceneObject* cell = CellAt(shown);
    if (!cell) break;
    cell->SetActive(true);
    // Child 0 of the content is the hidden template, so the first row belongs at place 1 and the
    // third at place 3. The index is set only when the cell is not already there.
    const int place = static_cast<int>(shown) + 1;
    if (SceneObject* parent = cell->parent(); !parent || place >= parent->childCount() || parent->GetChild(place) != cell)
      cell->SetSiblingIndex(place);
    // Remembers what the cell was last filled with. A new cell has no row yet and is always
    // filled. Level and camp discount are part of the record because they change the text and
    // ribbon while the row stays the same.
    CellFill& last = _cellFills[cell];
    auto item = Config::PropData::GetItem(row->prop_id);
    if (!last.row || !SameGoods(*last.row, *row) || last.item.get() != item.get() || last.campDiscount != campDiscount ||
        last.level != level) {
      FillCell(cell, *row, campDiscount);
      last = CellFill{row, std::move(item), campDiscount, level};
    }
    ++shown;
  }
  // Cells beyond the list are hidden and kept for later. If eight cells exist and five rows are
  // drawn, cells 5 to 7 are switched off.
  for (size_t i = shown; i < _cells.size(); ++i) templateparts::Show(_cells[i].get(), false);
}

void WinMysteryshop::FillCell(SceneObject* cell, const Config::StoreShopData& row, int32_t campDiscount) {
  // The click handler from CellAt parses this name, so it has to be the store row's id and not
  // prop_id.
  cell->SetName(std::to_string(row.item_id));
  templateparts::SetLabel(templateparts::Child(cell, "Name"), row.prop_name);
  CellSprites& sprites = _cellSprites[cell];
  const auto item = Config::PropData::GetItem(row.prop_id);
  if (item) {
    const std::string border = Config::StoreShopData::GetQualityBorderNameInAssetBundle(item->prop_quality);
    if (!border.empty()) LoadCellSprite(sprites.border, "prop_quality", border, templateparts::Child(cell, "IconBord"));
    LoadCellSprite(sprites.icon, "prop_icon", item->prop_icon, templateparts::Child(cell, "IconBord/Image"));
  }
  templateparts::SetLabel(templateparts::Child(cell, "IconBord/Num"), std::to_string(row.prop_num));
  // The cost list is read by position: entry 1 is the currency item, whose icon is drawn below,
  // and entry 2 is the amount. A shorter list leaves the price text empty.
  templateparts::SetLabel(templateparts::Child(cell, "Price/Text"),
                          row.cost.size() > 2 ? std::to_string(row.cost[2]) : "");
  if (row.cost.size() > 1)
    LoadCellSprite(sprites.currency, "prop_icon", std::to_string(row.cost[1]), templateparts::Child(cell,
                                                                                                    "Price/Image"));
  // Camp rows show the discount of the player's rank in place of their own table value. A discount
  // of 0 hides the ribbon.
  const int32_t discount = row.main_type == PT_CampStore ? campDiscount : row.discount;
  SceneObject* discountNode = templateparts::Child(cell, "Discount");
  templateparts::Show(discountNode, discount != 0);
  if (discount != 0) {
    const std::string ribbon = Config::StoreShopData::GetDiscountImage(discount);
    if (!ribbon.empty()) LoadCellSprite(sprites.ribbon, "uires_public", ribbon, discountNode);
    templateparts::SetLabel(templateparts::Child(cell, "Discount/Text"), Localization::StrFormat("-300019", discount));
  }
  SceneObject* lv = templateparts::Child(cell, "LV");
  templateparts::Show(lv, row.lv != 0);
  if (row.lv != 0) {
    std::string text = Localization::StrFormat("-300114", row.lv);
    // The requirement is always shown when the row has one, and turns red while the player is
    // below it: a row for level 30 is red at 29 and plain at 30.
    if (PlayerLevel() < row.lv) text = std::string(kRed) + text + "</color>";
    templateparts::SetLabel(lv, text);
  }
  SceneObject* limit = templateparts::Child(cell, "LimitNum");
  templateparts::Show(limit, row.limit_num != 0);
  if (row.limit_num != 0) {
    // The text shows purchases left over the limit, so 2 left of 5 ends in "2/5". At 0 left it
    // turns red.
    std::string text = Localization::StrFormat(Config::StoreShopData::GetLimitType(row.limit_type) + ": {0}/{1}",
                                               row.buy_num, row.limit_num);
    if (row.buy_num == 0) text = std::string(kRed) + text + "</color>";
    templateparts::SetLabel(limit, text);
  }
}

// A reused cell keeps the sprites it shows: only a new name is loaded.
void WinMysteryshop::LoadCellSprite(std::string& shown, const char* bundle, const std::string& name, SceneObject* node) {
  if (shown == name) return;
  // The name is noted when the load is requested, not when it ends, so a redraw in the meantime
  // does not ask for the same sprite again.
  shown = name;
  ChangeSpriteAsync(bundle, name, StoreImage(node));
}

void WinMysteryshop::OnOpenBuyItem(int32_t itemId) {
  const auto table = Config::StoreShopData::GetStoreData(itemId);
  if (!table) return;
  // The row is copied because buy_num is about to be overwritten with this player's purchases
  // left, and the table's row is shared with other readers.
  auto row = std::make_shared<Config::StoreShopData>(*table);
  if (auto cached = _storeList.find(_shopType); cached != _storeList.end()) {
    const auto& items = cached->second.items();
    // The cached answer maps row ids to purchases left. A row it does not mention keeps the
    // table's buy_num.
    if (auto left = items.find(itemId); left != items.end()) row->buy_num = left->second;
  }
  // The parameter has to stay a std::shared_ptr<Config::StoreShopData>, the exact type the
  // dialog's OnInit reads.
  if (WindowManager* windows = StoreWindows())
    windows->CreateWindow(BundlePath::mysteryshop_ui, MainWinFile::ToolStoreItem, "WinMysteryShopItemInforSingle")
        ->SetShowCoverBack(true)
        .SetParam(std::any(row))
        .Open();
}

// A refresh is confirmed first. The new goods are not drawn here but when
// OnStore_Refreash_Response brings them.
void WinMysteryshop::OnClickUpdateList() {
  WindowManager* windows = StoreWindows();
  if (!windows) return;
  MessageBox* box = windows->ShowMessageBox(Localization::StrFormat("-300016"),
                                            Localization::StrFormat("-300112", _currCost),
                                            MessageBox::ButtonType::MB_OKCANCEL);
  if (!box) return;
  const engine::Ref<WinMysteryshop> self(this);
  box->SetButtonMessage(MessageBox::IDOK, Dialog::ClickCallback(self, [this] {
                          const Model::User* me = Model::User::Me.get();
                          // The balance is read when OK is pressed, not when the box opens, as it
                          // may have changed in between. A balance equal to the price is enough;
                          // with less, or without a user, the player is led to recharging.
                          if (!me || me->Diamond < _currCost) {
                            if (WindowManager* manager = StoreWindows()) {
                              manager->CloseAllTips();
                              manager->DiamondShortageJumpRecharge();
                            }
                            return;
                          }
                          Pb::Store_Refreash_Request request;
                          request.set_mode(_shopType);
                          // The price the player was charged by on this side goes along with the
                          // request.
                          request.set_usecoin(_currCost);
                          if (NDCShop* shop = _NDCShop.get()) shop->OnStore_Refreash(request);
                        }));
}

// Fills the camp block with the player's rank name, its colour and the discount. Without camp data
// or a matching rank the block keeps the texts it has.
void WinMysteryshop::InitCampStore() {
  const Model::User* me = Model::User::Me.get();
  if (!me || !me->m_CampData || !me->m_CampData->PrestigueData) return;
  const auto rank = Config::CampData::GetCampDataByPrestigue(me->m_CampData->PrestigueData->Prestigue);
  if (!rank) return;
  SceneObject* prestige = _prestige.get();
  templateparts::SetLabel(prestige, Localization::StrFormat(rank->prestige_name));
  if (prestige && !rank->prestige_color.empty()) {
    auto* gradient = prestige->GetComponent<QzGradient>();
    engine::Color top, bottom;
    // Two colours and a gradient component give a gradient from the first to the second. Otherwise
    // the gradient is switched off, so that it does not cover the single colour set on the label.
    if (rank->prestige_color.size() >= 2 && gradient) {
      gradient->SetEnabled(true);
      // The table holds the colours without the leading "#" that the parser needs. A colour that
      // cannot be parsed leaves the present one in place.
      if (engine::ColorUtility::TryParseHtmlString("#" + rank->prestige_color[0], top)) gradient->topColor = engine::Color32::FromColor(top);
      if (engine::ColorUtility::TryParseHtmlString("#" + rank->prestige_color[1], bottom)) gradient->bottomColor = engine::Color32::FromColor(bottom);
    } else {
      if (gradient) gradient->SetEnabled(false);
      if (auto* label = prestige->GetComponent<engine::Text>();
          label && engine::ColorUtility::TryParseHtmlString("#" + rank->prestige_color[0], top))
        label->SetColor(top);
    }
  }
  const int32_t discount = Config::CampData::GetCampDiscount(rank);
  // A rank without a discount gets a text of its own in place of a formatted 0.
  templateparts::SetLabel(_discount.get(), discount != 0 ? Localization::StrFormat("-300019",
      discount) : Localization::StrFormat("-300111"));
}

void WinMysteryshop::OpenRuleDic() {
  // The rule text is chosen by panel, not by shop, so switching shops within a panel keeps the
  // same rules. A panel without a text opens no window.
  const char* id = _panelType == PT_FamilyStore  ? "-1005305"
                   : _panelType == PT_CampStore  ? "-1005304"
                   : _panelType == PT_Mysteryshop ? "-1004306"
                                                  : nullptr;
  if (!id) return;
  if (WindowManager* windows = StoreWindows())
    windows->CreateWindow(BundlePath::rule_dic_ui, MainWinFile::TipPanel_Little, "WinRuleDic")
        ->SetParam(std::vector<std::any>{0, Localization::StrFormat(id)})
        .SetShowCoverBack(false)
        .Open();
}

void WinMysteryshop::OnClickCoinAdd() {
  // In the mysterious shop this balance is diamonds, so the button leads to recharging. Elsewhere
  // it leads to the ways of getting the shop's currency item.
  if (_shopType == Qz_Mysterious) {
    OpenRecharge();
    return;
  }
  if (_currCoinType.size() >= 2) OpenGetWay(_currCoinType[1]);
}

void WinMysteryshop::OnClickGoldsAdd() {
  // The button sits in the block that ShowBlocks shows for the mysterious shop, and it uses the
  // currency of that shop's first row.
  if (_currCoinType.size() > 1) OpenGetWay(_currCoinType[1]);
}

void WinMysteryshop::DrawCountdown() { templateparts::SetLabel(_updateTime.get(),
                                                               StoreRules::GetTimeForTimeStamp(_currTime)); }

engine::Routine WinMysteryshop::UpdateTime() {
  // Starting from 3 the label shows 2, 1 and 0 after one, two and three seconds, and then the loop
  // ends. A start value of 0 skips the loop and goes straight to the request.
  while (_currTime >= 1) {
    co_await engine::WaitForSeconds(1);
    --_currTime;
    DrawCountdown();
  }
  // Set before the request, so that the answer finds no countdown running and can start the next
  // one.
  _isStartTime = true;
  // SendList asks for the selected shop, so with another shop open the request would fetch the
  // wrong list and is left out.
  if (_shopType != Qz_Mysterious) co_return;
  SendList();
}
