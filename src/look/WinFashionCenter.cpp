/*
 * Runs the fashion page: a list of fashions by body part and sex, a model wearing the chosen
 * outfit, and a detail area with price and buttons. Two outfits drive it, _showing for the
 * player's own sex and _trying for the other, both indexed by part minus one. A tab or sex change
 * rebuilds the list and restarts the preview routine, which picks the detail fashion from the
 * outfit's current slot and dresses the model once both models have arrived. Clicking a cell
 * changes the outfit first and then takes the same preview path. Notices from the shop model
 * refresh the cells and the buttons but leave both outfits alone.
 */
#include "look/WinFashionCenter.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "look/FashionCell.h"
#include "look/LookParts.h"
#include "model/User.h"
#include "net/NetDataControllerManager.h"
#include "protocol/common/appearance.pb.h"
#include "protocol/shop/NDCShop.h"
#include "qz/Logger.h"
#include "tables/AppearanceTables.h"
#include "tables/ShopTables.h"
#include "ui/localization/Localization.h"
#include "ui/models/ModelServices.h"
#include "ui/models/UICharacterModel.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace {

using templateparts::Child;
using templateparts::NodeRef;
using templateparts::Show;
using templateparts::SetLabel;
using lookparts::TextOfId;
using Row = std::shared_ptr<Config::ClothesMainData>;

constexpr const char* kCharacters = "characters";
constexpr const char* kPanel = "FashionRoot/Right/ShopPanel/ShopBag/PanelFashion";

// The row of a fashion id; none for 0 or an id the table does not know.
Row RowOf(int32_t id) {
  if (id == 0) return nullptr;
  const Row* row = Config::ClothesMainData::ClothesMainDataConfigDic.Find(id);
  return row ? *row : nullptr;
}

// The first listed part decides the tab a fashion appears under and the slot it is looked up in. A
// row without parts gives 0, which SlotValue reads as empty and SetSlot ignores.
int32_t MainPart(const Config::ClothesMainData& row) { return row.clothes.empty() ? 0 : row.clothes[0]; }

// Parts 7, 8 and 9 may be left empty by the player; 6 and 10 already fail the test.
bool Removable(int32_t part) { return part >= 7 && part <= 9; }

// Parts count from 1 and the vector from 0: part 3 of {11, 12, 13} is 13. A part below 1 or past
// the end reads as 0, the same as an empty slot.
int32_t SlotValue(const std::vector<int32_t>& outfit, int32_t part) {
  const auto i = static_cast<size_t>(part - 1);
  return part >= 1 && i < outfit.size() ? outfit[i] : 0;
}

void SetSlot(std::vector<int32_t>& outfit, int32_t part, int32_t id) {
  if (part < 1 || part > WinFashionCenter::kSlots) return;
  // A short outfit grows just far enough, with zeros in the gap: writing part 5 into two entries
  // makes five, with parts 3 and 4 empty.
  if (outfit.size() < static_cast<size_t>(part)) outfit.resize(static_cast<size_t>(part), 0);
  outfit[static_cast<size_t>(part - 1)] = id;
}

// Pads a copy to at least kSlots entries and cuts nothing off, so changes made while trying on do
// not reach the user's own list.
std::vector<int32_t> Slots(const std::vector<int32_t>& source) {
  std::vector<int32_t> out(source.begin(), source.end());
  if (out.size() < static_cast<size_t>(WinFashionCenter::kSlots)) out.resize(WinFashionCenter::kSlots, 0);
  return out;
}

bool OwnsFashion(int32_t id) { return Model::User::Me && Model::User::Me->IsHaveThisFashion(id); }

// The sale pair [currency kind, price] of a sold fashion, or none.
const Config::Array<int32_t>* SaleOf(int32_t id) {
  const auto* shop = Config::ShopContentItem::ShopConfigDic.Find(id);
  // Guard: a shop row without its [kind, price] pair is not read past its end.
  if (!shop || !*shop || (*shop)->sale.size() < 2) return nullptr;
  // Points into the table's own row, so it is valid only as long as the table keeps that row;
  // callers read it at once and do not store it.
  return &(*shop)->sale;
}

}  // namespace

void WinFashionCenter::Register() { engine::ComponentRegistry::Register<WinFashionCenter>(kClassName); }

WinFashionCenter::WinFashionCenter() {
  // The bag calls it right after adding the page, before the page wakes.
  Receive(kShowCall, &WinFashionCenter::SetFashionCenterShowOrHide);
  Receive(NDCShop::kOnRecFashionDressEquipChangedNotify, &WinFashionCenter::OnRecFashionDressEquipChangedNotify);
  Receive(NDCShop::kOnRecFashionDressGetNewNotify, &WinFashionCenter::OnRecFashionDressGetNewNotify);
}

// Copies the base window alone: cells, models, outfits and the render texture of the other page
// are not taken over, and Start builds them for this one.
WinFashionCenter::WinFashionCenter(const WinFashionCenter& other) : MainWin(other) {}

int32_t WinFashionCenter::MySex() const { return Model::User::Me ? Model::User::Me->Sex() : 0; }

// Returns the whole pool, including cells recycled because the current list is shorter; only
// entries whose cell is gone are left out.
std::vector<Fashion*> WinFashionCenter::Cells() const {
  std::vector<Fashion*> cells;
  for (const auto& cell : HadInstanced)
    if (Fashion* live = cell.get()) cells.push_back(live);
  return cells;
}

// Null for a sex other than 1 or 2, and also while the model is still loading, so callers must
// check.
UICharacterModel* WinFashionCenter::PreviewModel(int32_t sex) const {
  return sex == 2 ? _girlModel.get() : sex == 1 ? _boyModel.get() : nullptr;
}

void WinFashionCenter::SetFashionCenterShowOrHide(bool isshow) {
  // Looks the node up afresh because _root is filled in Start, which may not have run yet when
  // this call comes.
  if (engine::SceneObject* root = Child(gameObject(), "FashionRoot")) root->SetActive(isshow);
}

// --- start-up ---

void WinFashionCenter::Start() {
  MainWin::Start();
  _NDCShop = engine::Ref<NDCShop>(NetDataControllerManager::Singleton().GetModel<NDCShop>());
  FindControls();
  // The camera draws the model into this texture and the raw image displays it, so both must be
  // given the same object.
  _texture = std::make_shared<engine::RenderTexture>(kTextureSize, kTextureSize, 24);
  _texture->SetAntiAliasing(2);
  _texture->SetName(kTextureName);
  if (engine::SceneObject* image = _roleImage.get())
    if (auto* raw = image->GetComponent<engine::RawImage>()) raw->SetTexture(_texture);
  if (engine::SceneObject* camera = _camera.get())
    if (auto* cam = camera->GetComponent<engine::Camera>()) cam->SetTargetTexture(_texture);
  // The shop's fashion cells start over with this page.
  FashionItem::InSelectedStateCells.clear();
  FashionItem::FashionItems.clear();
  FashionItem::InSelectedZengsongCells.clear();
  const int32_t sex = MySex();
  // The visible button is the one that switches to the other sex, so a player of sex 1 starts with
  // the girl button.
  Show(_girl.get(), sex == 1);
  Show(_boy.get(), sex != 1);
  RegisterControls();
  // The sex and both outfits must be set before the first tab is opened below, since that filters
  // the list by _sex and starts the preview from the outfits. _tryingInit keeps the other sex's
  // starting outfit as the fallback for parts a removed suit leaves bare.
  _sex = sex;
  _showing = Slots(Model::User::Me ? Model::User::Me->Fashions : std::vector<int32_t>{});
  _trying = GetInitialFashionsID(sex == 1 ? 2 : 1);
  _tryingInit = _trying;
  _started = true;
  if (!_tabs.empty()) OnFashionType(_tabs.front().get());
  // Comes after the first preview has started; that routine simply yields until both models are
  // there.
  CreatePreviewModel();
  if (NDCShop* shop = _NDCShop.get()) {
    shop->AddView(NDCShop::kOnRecFashionDressEquipChangedNotify, gameObject());
    shop->AddView(NDCShop::kOnRecFashionDressGetNewNotify, gameObject());
  }
}

void WinFashionCenter::FindControls() {
  engine::SceneObject* root = gameObject();
  _root = NodeRef(root, "FashionRoot");
  engine::SceneObject* panel = Child(root, kPanel);
  _content = NodeRef(panel, "ViewPort/Content");
  _cellTemplate = NodeRef(_content.get(), "ItemCell");
  Show(_cellTemplate.get(), false);
  if (engine::SceneObject* select = Child(panel, "ShizhuangTypeSelect")) {
    // Every child except "Sex" is a tab, and its node name is later read as the part number, so
    // renaming a tab changes what it lists.
    for (int i = 0; i < select->childCount(); ++i)
      if (engine::SceneObject* tab = select->GetChild(i); tab && tab->name() != "Sex") _tabs.emplace_back(tab);
    _girl = NodeRef(select, "Sex/Girl");
    _boy = NodeRef(select, "Sex/Boy");
  }
  _roleImage = NodeRef(root, "FashionRoot/RolePreview/RoleImage");
  _camera = NodeRef(_roleImage.get(), "Camera");
  engine::SceneObject* detail = Child(root, "FashionRoot/FashionDetial");
  _price = NodeRef(detail, "Type/Price");
  _originalPrice = NodeRef(_price.get(), "OriginalPrice");
  _currentPrice = NodeRef(_price.get(), "CurrentPrice");
  _vip = NodeRef(detail, "Type/VIP");
  _shichuan = NodeRef(detail, "Fashion/Shichuan/Button");
  _xiexia = NodeRef(detail, "Fashion/Xiexia/Button");
  _zengsong = NodeRef(detail, "Fashion/Zengsong/Button");
  _goumai = NodeRef(detail, "Fashion/Goumai/Buy");
  _property = NodeRef(detail, "Property/Property_1");
  _propertyBtn = NodeRef(detail, "Property/PropertyBtn");
}

void WinFashionCenter::RegisterControls() {
  const engine::Ref<WinFashionCenter> self(this);
  using engine::EventTriggerType;
  auto click = [&](engine::SceneObject* node, void (WinFashionCenter::*handler)(), UIType type) {
    AddEventCallBack(node, EventTriggerType::PointerClick,
                     UIPointerCallback(self, [this, handler](engine::PointerEventData&) { (this->*handler)(); }), type);
  };
  for (const auto& tab : _tabs) {
    engine::Ref<engine::SceneObject> pressed = tab;
    AddEventCallBack(tab.get(), EventTriggerType::PointerClick, UIPointerCallback(self, [this, pressed](engine::PointerEventData&) {
                       engine::SceneObject* node = pressed.get();
                       if (!node) return;
                       const int32_t part = std::atoi(node->name().c_str());
                       // A click on the open tab is ignored; otherwise it would rebuild the list
                       // and restart the preview for nothing.
                       if (part != _part) OnFashionType(node);
                     }),
                     UIType::Tab);
  }
  click(_girl.get(), &WinFashionCenter::OnGirl, UIType::CommonButton);
  click(_boy.get(), &WinFashionCenter::OnBoy, UIType::CommonButton);
  click(_propertyBtn.get(), &WinFashionCenter::OnProperty, UIType::CommonButton);
  click(_goumai.get(), &WinFashionCenter::OnFashionBuy, UIType::CommonButton);
  click(_xiexia.get(), &WinFashionCenter::OnFashionXiexia, UIType::CommonButton);
  click(_shichuan.get(), &WinFashionCenter::OnGoumaiShichuan, UIType::CommonButton);
  click(_zengsong.get(), &WinFashionCenter::OnZengsong, UIType::CommonButton);
  AddDragEvent(_roleImage.get(), EventTriggerType::Drag, UIPointerCallback(self, [this](engine::PointerEventData& e) {
                 // A zero _lastPosition means no drag is under way, so the first event only
                 // records the pointer; without this the model would jump by the whole x position.
                 // With x going from 400 to 410, ModelRotate gets 10 and the yaw goes from 180 to
                 // 170.
                 if (_lastPosition.x != 0 || _lastPosition.y != 0 || _lastPosition.z != 0) ModelRotate(e.position.x - _lastPosition.x);
                 _lastPosition = engine::Vector3{e.position.x, e.position.y, 0};
               }));
  AddDragEvent(_roleImage.get(), EventTriggerType::EndDrag,
               UIPointerCallback(self, [this](engine::PointerEventData&) { _lastPosition = engine::Vector3{}; }));
}

// Builds an outfit from the rows of this sex with imit 1. The first row in table order wins a
// slot, and a fashion of several parts fills just its main one.
std::vector<int32_t> WinFashionCenter::GetInitialFashionsID(int32_t sex) {
  std::vector<int32_t> outfit(kSlots, 0);
  for (const auto& [id, row] : Config::ClothesMainData::ClothesMainDataConfigDic) {
    if (!row || row->sex != sex || row->imit != 1) continue;
    const int32_t part = MainPart(*row);
    if (part >= 1 && part <= kSlots && outfit[static_cast<size_t>(part - 1)] == 0) outfit[static_cast<size_t>(part - 1)] = id;
  }
  return outfit;
}

void WinFashionCenter::CreatePreviewModel() {
  engine::SceneObject* camera = _camera.get();
  if (!camera) return;
  const engine::Ref<WinFashionCenter> self(this);
  // Both models get the same place and scale, since one is shown at a time and they share the
  // camera.
  const engine::Vector3 pos{0, -1.3f, 4.3f}, angles{0, 180, 0}, scale{1.5f, 1.5f, 1.5f};
  UICharacterModel::CreateUIModel(kCharacters, "man", "UIman", camera, pos, angles, scale, false,
                                  [self](UICharacterModel* model) {
                                    // Loading may finish after the page is gone, so the callback
                                    // goes through the reference and drops the model's assignment
                                    // then. The two may arrive in either order.
                                    if (WinFashionCenter* page = self.get()) page->_boyModel = engine::Ref<UICharacterModel>(model);
                                  },
                                  1000, false);
  UICharacterModel::CreateUIModel(kCharacters, "woman", "UIwoman", camera, pos, angles, scale, false,
                                  [self](UICharacterModel* model) {
                                    if (WinFashionCenter* page = self.get()) page->_girlModel = engine::Ref<UICharacterModel>(model);
                                  },
                                  1000, false);
}

void WinFashionCenter::OnDestroy() {
  // The preview routine may still be waiting for a model; it is stopped before the nodes it works
  // on are torn down.
  _preview.Stop();
  if (engine::SceneObject* camera = _camera.get()) engine::Destroy(camera);
  MainWin::OnDestroy();
}

// --- tabs and the list ---

void WinFashionCenter::OnFashionType(engine::SceneObject* tab) {
  if (!tab) return;
  for (const auto& other : _tabs) Show(Child(other.get(), "Background/Checkmark"), other.get() == tab);
  _part = std::atoi(tab->name().c_str());
  OnSelectFashionType(_part);
}

void WinFashionCenter::OnFashionType(int32_t part) {
  _part = part;
  OnSelectFashionType(part);
}

// Refills the list from a pool of cells matched by index. With 5 cells and 3 rows, the first 3 are
// reused and 2 stay recycled; with 7 rows, 2 more are instantiated. Rows must match the current
// sex and main part and have a display above 0.
void WinFashionCenter::OnSelectFashionType(int32_t type) {
  for (const auto& cell : HadInstanced)
    if (Fashion* live = cell.get()) live->Recycle();
  std::vector<Row> rows;
  for (const auto& [id, row] : Config::ClothesMainData::ClothesMainDataConfigDic)
    if (row && row->sex == _sex && MainPart(*row) == type && row->display > 0) rows.push_back(row);
  // Lowest quality first; equal qualities keep table order.
  std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a->prop_quality < b->prop_quality; });
  const engine::Ref<WinFashionCenter> self(this);
  for (size_t i = 0; i < rows.size(); ++i) {
    Fashion* cell = i < HadInstanced.size() ? HadInstanced[i].get() : nullptr;
    if (!cell) {
      engine::SceneObject* tpl = _cellTemplate.get();
      engine::SceneObject* content = _content.get();
      if (!tpl || !content) break;
      engine::SceneObject* copy = engine::Instantiate(tpl, content, false);
      copy->SetName(std::to_string(rows[i]->Clothes_id));
      // The template was hidden in FindControls and a copy inherits that, so it has to be switched
      // on.
      copy->SetActive(true);
      cell = copy->AddComponent<Fashion>();
      // An entry whose cell has been destroyed is replaced in place, which keeps pool index and
      // row index in step.
      if (i < HadInstanced.size())
        HadInstanced[i] = engine::Ref<Fashion>(cell);
      else
        HadInstanced.emplace_back(cell);
    }
    cell->gameObject()->SetName(std::to_string(rows[i]->Clothes_id));
    cell->ReUse(rows[i], this);
    // Set again on each reuse, and bound to the page by reference so that a cell outliving the
    // page does nothing on a click.
    cell->OnTryFashion = [self](Fashion* clicked) {
      if (WinFashionCenter* page = self.get()) page->OnTryFashion(clicked);
    };
  }
  RestartPreview();
}

void WinFashionCenter::RefreshCells() {
  for (const auto& cell : HadInstanced)
    if (Fashion* live = cell.get(); live && live->gameObject()->activeSelf()) live->UpdateState();
}

// --- the preview ---

void WinFashionCenter::RestartPreview() {
  // Stopping the old routine first keeps at most one waiting for the models. A restart while the
  // page is inactive is dropped, not queued.
  _preview.Stop();
  if (gameObject()->activeInHierarchy()) _preview = StartRoutine(UpdatePreviewModel());
}

engine::Routine WinFashionCenter::UpdatePreviewModel() {
  const bool own = _sex == MySex();
  // An empty slot leaves no detail fashion; the detail area keeps what it
  // shows, but its buttons act on nothing.
  _detail = RowOf(SlotValue(own ? _showing : _trying, _part));
  // Done before the wait, so name-independent details such as price and buttons appear even while
  // the models load.
  if (_detail) UpdateDetail(_detail);
  while (!_boyModel || !_girlModel) co_await engine::Yield;
  UICharacterModel* shown = nullptr;
  if (_sex == 2) {
    _girlModel->gameObject()->SetActive(true);
    _boyModel->gameObject()->SetActive(false);
    shown = _girlModel.get();
  } else if (_sex == 1) {
    _boyModel->gameObject()->SetActive(true);
    _girlModel->gameObject()->SetActive(false);
    shown = _boyModel.get();
  }
  // The outfit is read after the wait, so pieces changed in the meantime are included.
  if (shown) shown->UpdateAllDisplayFashion(kCharacters, _sex == MySex() ? _showing : _trying);
}

void WinFashionCenter::ModelRotate(float x) {
  UICharacterModel* model = PreviewModel(_sex);
  if (!model) return;
  engine::SceneObject* object = model->gameObject();
  const engine::Vector3 angles = object->eulerAngles();
  object->SetEulerAngles(engine::Vector3{angles.x, angles.y - x, angles.z});
}

// --- the detail ---

bool WinFashionCenter::ButtonOn(engine::SceneObject* node) {
  auto* button = node ? node->GetComponent<engine::Button>() : nullptr;
  return button && button->interactable();
}

void WinFashionCenter::SetButton(engine::SceneObject* node, bool on) {
  if (auto* button = node ? node->GetComponent<engine::Button>() : nullptr) button->SetInteractable(on);
}

void WinFashionCenter::UpdateDetail(const Row& row) {
  if (!row) return;
  // Only the first property is shown, and it needs three values; otherwise the label keeps its
  // previous text.
  if (!row->add_prop.empty() && row->add_prop[0].size() >= 3) {
    const auto& first = row->add_prop[0];
    SetLabel(_property.get(), Localization::StrFormat("-300139", Config::ClothesMainData::GetPropertyDes(first[1]),
                                                     Config::ClothesMainData::GetFashionPropertyValue(first)));
  }
  if (const auto* sale = SaleOf(row->Clothes_id)) {
    Show(_vip.get(), false);
    Show(_price.get(), true);
    const int32_t kind = (*sale)[0];
    const int64_t price = (*sale)[1];
    // Kind 2 hides "Money/1" and shows "Money/2" under both prices; a kind beyond these two shows
    // the child named after its number. Kind 0 leaves icons and price texts as they were.
    if (kind != 0) {
      for (engine::SceneObject* group : {_originalPrice.get(), _currentPrice.get()}) {
        Show(Child(group, "Money/1"), kind == 1);
        Show(Child(group, "Money/2"), kind == 2);
        if (kind != 1 && kind != 2)
          if (engine::SceneObject* money = Child(group, "Money")) Show(money->Find(std::to_string(kind)), true);
      }
      SetLabel(Child(_originalPrice.get(), "Text"), TextOfId("-300129") + std::to_string(lookparts::OriginalPrice(price)));
      SetLabel(Child(_currentPrice.get(), "Text"), TextOfId("-300130") + std::to_string(price));
    }
  } else {
    SetLabel(_vip.get(), TextOfId("-300138") + row->Acquisition_mode);
    Show(_vip.get(), true);
    Show(_price.get(), false);
  }
  UpdataBuyFashionState(*row);
}

// Giving needs only a sale entry, whatever the sex or ownership. Buying needs the player's own
// sex, a sale entry and a fashion not yet owned; taking off needs an owned one in a removable part
// that is occupied in the user's outfit.
void WinFashionCenter::UpdataBuyFashionState(const Config::ClothesMainData& row) {
  const bool mine = row.sex == MySex();
  const bool owned = OwnsFashion(row.Clothes_id);
  const bool sold = SaleOf(row.Clothes_id) != nullptr;
  const int32_t part = MainPart(row);
  const bool worn = Model::User::Me && SlotValue(Model::User::Me->Fashions, part) != 0;
  SetButton(_zengsong.get(), sold);
  SetButton(_shichuan.get(), mine);
  SetButton(_xiexia.get(), mine && owned && Removable(part) && worn);
  SetButton(_goumai.get(), mine && !owned && sold);
  if (mine && !owned) Show(_goumai.get(), true);
}

// --- trying on and wearing ---

void WinFashionCenter::OnTryFashion(Fashion* cell) {
  if (!cell || !cell->Clothcontent()) return;
  const Row row = cell->Clothcontent();
  const int32_t part = MainPart(*row);
  // An owned fashion is also put on for real, unless the user's outfit already holds it, which
  // avoids a needless request. The preview below changes at once without waiting for the answer.
  if (row->sex == MySex() && OwnsFashion(row->Clothes_id) && Model::User::Me &&
      SlotValue(Model::User::Me->Fashions, part) != row->Clothes_id) {
    if (NDCShop* shop = _NDCShop.get()) {
      Pb::FashionDress_Equip request;
      request.set_id(row->Clothes_id);
      // The request counts positions from 0: part 3 is sent as 2.
      request.set_pos(part - 1);
      shop->OnFashionDress_Equip(request);
    }
  }
  UpdateShowingFashion(row);
}

// Puts a fashion into the outfit of its own sex and keeps suits whole: a suit's id stands in the
// slot of every part it covers, so replacing one part must clear the others too.
void WinFashionCenter::UpdateShowingFashion(const Row& row) {
  if (!row || row->clothes.empty()) return;
  const bool own = row->sex == MySex();
  std::vector<int32_t>& outfit = own ? _showing : _trying;
  const std::vector<int32_t> fallback =
      own ? Slots(Model::User::Me ? Model::User::Me->InitEquipFashionDressesList : std::vector<int32_t>{}) : _tryingInit;
  const int32_t id = row->Clothes_id, main = MainPart(*row);
  // For the own sex a repeated click stops here, so the preview is not restarted.
  if (own && SlotValue(outfit, main) == id) return;
  // The fashion `held` in the slot of part `p` gives way to this one: a
  // suit returns its other parts to their fallbacks.
  auto displace = [&](int32_t p) {
    const int32_t held = SlotValue(outfit, p);
    if (held == 0) {
      SetSlot(outfit, p, id);
      return true;
    }
    const Row heldRow = RowOf(held);
    if (!heldRow) {
      Qz::Logger::LogError(std::to_string(held) + "在ClothMain里不存在！");
      return false;
    }
    if (heldRow->clothes.size() > 1) {
      // If a held suit covers parts 1 and 3 and a new top goes into part 1, slot 1 takes the new
      // id and slot 3 returns to its fallback, since half a suit cannot stay on.
      for (int32_t q : heldRow->clothes) SetSlot(outfit, q, q == p ? id : SlotValue(fallback, q));
    } else {
      SetSlot(outfit, p, id);
    }
    return true;
  };
  if (row->clothes.size() > 1) {
    // Parts are displaced one by one because each may hold something different. When an old suit
    // over 1 and 3 meets a new one, the first pass resets slot 3 to its fallback and the second
    // then overwrites it.
    for (int32_t p : row->clothes) displace(p);
  } else if (!displace(main)) {
    // An unknown id in the main slot counts as nothing there.
    SetSlot(outfit, main, id);
  }
  RestartPreview();
  RefreshCells();
}

void WinFashionCenter::OnFashionXiexia() {
  if (!ButtonOn(_xiexia.get()) || !_detail) return;
  const Row row = _detail;
  const int32_t part = MainPart(*row);
  if (!OwnsFashion(row->Clothes_id) || !Removable(part)) return;
  if (NDCShop* shop = _NDCShop.get()) {
    Pb::FashionDress_Equip request;
    // Id 0 asks for the slot to be emptied.
    request.set_id(0);
    request.set_pos(part - 1);
    shop->OnFashionDress_Equip(request);
  }
  const Row held = RowOf(SlotValue(_showing, part));
  if (!held) return;
  if (held->clothes.size() <= 1) {
    SetSlot(_showing, part, 0);
    return;
  }
  const std::vector<int32_t> initial =
      Slots(Model::User::Me ? Model::User::Me->InitEquipFashionDressesList : std::vector<int32_t>{});
  for (int32_t q : held->clothes) {
    // For a held suit with parts {8, 2}, slot 8 becomes empty while slot 2 goes back to the user's
    // initial fashion, so a part that is not removable is not simply zeroed.
    if (q == MainPart(*held))
      SetSlot(_showing, part, 0);
    else
      SetSlot(_showing, q, SlotValue(initial, q));
  }
}

// --- buying, giving, properties ---

std::map<int32_t, std::pair<int32_t, int32_t>> WinFashionCenter::CheckTryFashionList() const {
  // Collects what the player is trying on but does not own and could buy, keyed by part. With
  // _showing {0, 205, 301}, 205 owned and 301 on sale, the result is {3: {301, 1}}. Viewing the
  // other sex gives an empty list.
  std::map<int32_t, std::pair<int32_t, int32_t>> list;
  if (_sex != MySex()) return list;
  for (size_t i = 0; i < _showing.size(); ++i) {
    const int32_t id = _showing[i];
    if (id != 0 && !OwnsFashion(id) && SaleOf(id)) list[static_cast<int32_t>(i) + 1] = {id, 1};
  }
  return list;
}

void WinFashionCenter::OpenBuyPanel(fashionorders::FashionBuyOrder order) {
  fashionorders::OpenBuyPanel(fashionorders::kInitPanelCall, order);
}

void WinFashionCenter::OnFashionBuy() {
  if (!ButtonOn(_goumai.get()) || !_detail) return;
  fashionorders::FashionBuyOrder order;
  order.items[MainPart(*_detail)] = {_detail->Clothes_id, 1};
  OpenBuyPanel(std::move(order));
}

void WinFashionCenter::OnGoumaiShichuan() {
  if (!ButtonOn(_shichuan.get())) return;
  if (CheckTryFashionList().empty()) return templateparts::Tip("-300137", 2);
  // The list is taken again once the panel is open: a fashion gained while
  // it loads is not offered.
  const engine::Ref<WinFashionCenter> self(this);
  fashionorders::OpenBuyPanelThen(fashionorders::kInitPanelCall, [self]() -> std::any {
    fashionorders::FashionBuyOrder order;
    // If the page has closed by then, the order goes out with no items.
    if (const WinFashionCenter* page = self.get()) order.items = page->CheckTryFashionList();
    return order;
  });
}

void WinFashionCenter::OnZengsong() {
  if (!ButtonOn(_zengsong.get()) || !_detail) return;
  // The parameter holds a shared pointer to the table row; std::any needs the exact same type when
  // the receiving window unpacks it.
  if (WindowManager* manager = WindowManager::Instance().get())
    manager->CreateWindow(BundlePath::givefashion_ui, MainWinFile::GiveFashion, "WinGiveFashion")->SetParam(std::any(_detail)).SetShowCoverBack(false).Open();
}

void WinFashionCenter::OnProperty() {
  if (WindowManager* manager = WindowManager::Instance().get())
    manager->CreateWindow(BundlePath::shop_ui, MainWinFile::PropertyDetial, "WinProperty")->SetShowCoverBack(false).SetParam(int32_t{1}).Open();
}

// --- sexes ---

void WinFashionCenter::OnBoy() {
  // _sex changes before the list is rebuilt because the row filter and the preview both read it.
  // Neither outfit is reset, so pieces tried on are still there after switching back.
  _sex = 1;
  Show(_boy.get(), false);
  Show(_girl.get(), true);
  OnSelectFashionType(_part);
}

void WinFashionCenter::OnGirl() {
  _sex = 2;
  Show(_girl.get(), false);
  Show(_boy.get(), true);
  OnSelectFashionType(_part);
}

// --- notices ---

void WinFashionCenter::OnRecFashionDressGetNewNotify(const Pb::FashionDress_GetNew_Notify&) {
  RefreshCells();
  // Ownership may have changed, so the buttons are worked out again: a fashion just gained can no
  // longer be bought.
  if (_detail) UpdateDetail(_detail);
}

void WinFashionCenter::OnRecFashionDressEquipChangedNotify(const Pb::FashionDress_EquipChanged_Notify&) {
  // _showing is deliberately not reloaded from the user here, so unowned pieces being tried on
  // stay on the model.
  RefreshCells();
  if (_detail) UpdateDetail(_detail);
}
