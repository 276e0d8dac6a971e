/*
 * Fills one shop cell from a fashion row and keeps its ownership, wear label and choice mark in
 * step with the player's data. InitFashionCell binds the row and enters the cell in the shared
 * maps; taps then move the choice within a body part and either send a wear request or fire the
 * try callback. Server notices come back through the two OnRec handlers, which refresh the label
 * or complete the wearing. Time-limited fashions run a count-down routine that ends in OnTimeOut.
 * Most steps need a row, so a cell does little until it is filled.
 */
#include "look/ShopFashionItem.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "look/FashionCell.h"
#include "look/FashionDetialAdpter.h"
#include "look/LookParts.h"
#include "model/User.h"
#include "net/NetDataControllerManager.h"
#include "protocol/common/appearance.pb.h"
#include "protocol/shop/NDCShop.h"
#include "qz/Tools.h"
#include "tables/AppearanceTables.h"
#include "tables/ShopTables.h"
#include "ui/windows/MainWin.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowManager.h"

namespace {

using templateparts::NodeRef;
using templateparts::Show;
using templateparts::SetLabel;
using lookparts::TextOfId;
using ShopMarks = std::map<int32_t, FashionItem*>;

// The maps hold base pointers, so the cast also yields null for a cell of another FashionItem
// kind.
ShopFashionItem* ShopMarked(const ShopMarks& marks, int32_t part) {
  auto it = marks.find(part);
  return it == marks.end() ? nullptr : dynamic_cast<ShopFashionItem*>(it->second);
}

// Parts count from 1 and the worn list from 0: part 3 reads Fashions[2]. A part of 0, a part past
// the list or no player gives 0, meaning nothing is worn.
int32_t ShopWornIn(int32_t part) {
  const auto& me = Model::User::Me;
  const auto slot = static_cast<size_t>(part - 1);
  return me && part >= 1 && slot < me->Fashions.size() ? me->Fashions[slot] : 0;
}

bool ShopSold(int32_t id) { return Config::ShopContentItem::ShopConfigDic.Find(id) != nullptr; }

MainWin* ShopWindowOpen() {
  WindowManager* manager = WindowManager::Instance().get();
  return manager ? manager->GetWindow(ShopFashionItem::kShopWindow) : nullptr;
}

}  // namespace

void ShopFashionItem::Register() { engine::ComponentRegistry::Register<ShopFashionItem>(kClassName); }

// The current cells are cleared along with the maps, as a leftover CurrentCell would decide which
// branch SetFashionDefault takes.
void ShopFashionItem::StartShop() {
  FashionItem::Reset();
  CurrentCell = {};
  ZengsongCurrentCell = {};
  FashionDetialAdpter::fashionitem = {};
}

ShopFashionItem* ShopFashionItem::CellOf(int32_t id) {
  auto it = FashionItems.find(id);
  return it == FashionItems.end() ? nullptr : dynamic_cast<ShopFashionItem*>(it->second);
}

ShopFashionItem::ShopFashionItem() {
  Receive(NDCShop::kOnRecFashionDressEquipChangedNotify, &ShopFashionItem::OnRecFashionDressEquipChangedNotify);
  Receive(NDCShop::kOnRecFashionDressGetNewNotify, &ShopFashionItem::OnRecFashionDressGetNewNotify);
}

// A copy is a new cell: it is in no map until it is filled.
ShopFashionItem::ShopFashionItem(const ShopFashionItem& other) : WinBase(other), FashionItem() {
  // The row, the node handles, _looked and OnTryFashion are not copied but start at their
  // defaults. The copy therefore looks up its own nodes when filled, and its try callback has to
  // be set on it separately.
  Receive(NDCShop::kOnRecFashionDressEquipChangedNotify, &ShopFashionItem::OnRecFashionDressEquipChangedNotify);
  Receive(NDCShop::kOnRecFashionDressGetNewNotify, &ShopFashionItem::OnRecFashionDressGetNewNotify);
}

// The first entry of the clothes list decides the part; 0 stands for no row or an empty list and
// is never a valid part.
int32_t ShopFashionItem::MainPart() const { return _row && !_row->clothes.empty() ? _row->clothes[0] : 0; }

bool ShopFashionItem::Chosen() const { return ItemChoose && ItemChoose->activeSelf(); }

bool ShopFashionItem::CountingDown() const { return TimeLoop.IsRunning(); }

// True only with both a row and a player, which is why callers may use the player without a
// further check once this holds.
bool ShopFashionItem::MySex() const { return _row && Model::User::Me && _row->sex == Model::User::Me->Sex(); }

void ShopFashionItem::SetMark(bool shown) { Show(ItemChoose.get(), shown); }

void ShopFashionItem::FireTry() {
  if (OnTryFashion) OnTryFashion(this);
}

// The lookup, the views and the tap handler are set up once, since repeating them would register
// the cell twice. The part after the lookup runs on every fill.
void ShopFashionItem::IntObj() {
  if (!_looked) {
    _NDCShop = engine::Ref<NDCShop>(NetDataControllerManager::Singleton().GetModel<NDCShop>());
    engine::SceneObject* root = gameObject();
    ItemNomal = NodeRef(root, "ItemNomal");
    ItemChoose = NodeRef(root, "ItemChoose");
    ItemLock = NodeRef(root, "LockIcon");
    ItemName = NodeRef(root, "Text");
    OwnStateText = NodeRef(root, "ItemNomal/OwnState");
    WearText = NodeRef(root, "ItemNomal/Wear");
    PropIcon = NodeRef(root, "ItemNomal/Icon");
    if (NDCShop* shop = _NDCShop.get()) {
      shop->AddView(NDCShop::kOnRecFashionDressEquipChangedNotify, root);
      shop->AddView(NDCShop::kOnRecFashionDressGetNewNotify, root);
    }
    const engine::Ref<ShopFashionItem> self(this);
    AddEventCallBack(root, engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self, [this](engine::PointerEventData&) { OnPointerClick(); }));
    _looked = true;
  }
  SetLabel(OwnStateText.get(), "");
  // UpdateState changes this flag only when it finds a record of the id, so a refilled cell would
  // otherwise keep the ownership of its previous fashion.
  IsHaveThisFashion = false;
  mFashionState = FashionState::Non;
}

// The row must be stored before SetDefaultEquip and UpdateState, which return at once without one.
// A null row leaves the cell untouched.
void ShopFashionItem::InitFashionCell(std::shared_ptr<Config::ClothesMainData> SI) {
  if (!SI) return;
  IntObj();
  _row = std::move(SI);
  Clothcontent = _row->Clothes_id;
  SetLabel(ItemName.get(), TextOfId(_row->Clothes_name));
  SetDefaultEquip();
  UpdateState();
  const int32_t m = MainPart();
  // The first cell filled for an id stays the one CellOf returns; later cells of the same id do
  // not replace it.
  if (!CellOf(_row->Clothes_id)) FashionItems[_row->Clothes_id] = this;
  // The first sold cell of each part of the other sex is that part's first choice.
  if (!MySex() && ShopSold(_row->Clothes_id) && !ShopMarked(InSelectedZengsongCells, m)) InSelectedZengsongCells[m] = this;
}

// The art is chosen from the row present at this moment, so the cell should be filled before it
// starts. A quality of 3 loads the frame "p_3".
void ShopFashionItem::Start() {
  WinBase::Start();
  if (!_row) return;
  if (auto* icon = PropIcon ? PropIcon->GetComponent<engine::Image>() : nullptr; icon && !_row->prop_icon.empty())
    ChangeSpriteAsync("prop_icon", _row->prop_icon, icon, true);
  if (auto* frame = ItemNomal ? ItemNomal->GetComponent<engine::Image>() : nullptr)
    ChangeSpriteAsync("prop_quality", "p_" + std::to_string(_row->prop_quality), frame, true);
}

// Moves the part's mark to this cell if the player wears its fashion, and otherwise changes
// nothing. No try is fired and no label is written here.
void ShopFashionItem::SetDefaultEquip() {
  if (!_row || ShopWornIn(MainPart()) != _row->Clothes_id) return;
  const int32_t m = MainPart();
  ShopFashionItem* marked = ShopMarked(InSelectedStateCells, m);
  if (marked == this) return;
  if (marked) marked->SetMark(false);
  InSelectedStateCells[m] = this;
  SetMark(true);
}

void ShopFashionItem::UpdateState() {
  if (!_row) return;
  const auto& me = Model::User::Me;
  const int32_t id = _row->Clothes_id;
  if (me) {
    const double now = Qz::Tools::ServerTime();
    // Several records of one id: the last one decides.
    for (const auto& dress : me->FashionDressList) {
      if (dress.id() != id) continue;
      if (!dress.istimelimit()) {
        // A count-down of an earlier time-limited record would overwrite
        // the permanent text and, at its end, take the fashion away.
        StopCountDown();
        SetLabel(OwnStateText.get(), TextOfId("-300143"));
        mFashionState = FashionState::Have;
        IsHaveThisFashion = true;
      } else if (now < static_cast<double>(dress.expiredtime())) {
        mFashionState = FashionState::Have;
        IsHaveThisFashion = true;
        StartCountDown(dress.expiredtime());
      } else {
        mFashionState = FashionState::NotHave;
        IsHaveThisFashion = false;
      }
    }
  }
  // The final state is derived from the ownership flag and the worn list, replacing what the loop
  // stored: an owned fashion that is also worn becomes HaveAndWearing.
  mFashionState = !IsHaveThisFashion                ? FashionState::NotHave
                  : ShopWornIn(MainPart()) == id ? FashionState::HaveAndWearing
                                                    : FashionState::Have;
  ChangeWearState(mFashionState);
  // The detail panel shows this very cell, so it has to be told that the state may have changed.
  if (FashionDetialAdpter::fashionitem.get() == this) FireTry();
}

void ShopFashionItem::ChangeWearState(FashionState wear) {
  SetLabel(WearText.get(), Fashion::WearLabel(wear));
}

// The part's earlier cell loses its mark and its worn label, falling back to owned or not owned.
// The new cell's own label is left to the caller.
void ShopFashionItem::ChangeSelectState() {
  const int32_t m = MainPart();
  ShopFashionItem* marked = ShopMarked(InSelectedStateCells, m);
  if (marked == this) return;
  if (marked) {
    marked->SetMark(false);
    marked->mFashionState = marked->IsHaveThisFashion ? FashionState::Have : FashionState::NotHave;
    marked->ChangeWearState(marked->mFashionState);
  }
  InSelectedStateCells[m] = this;
  SetMark(true);
}

void ShopFashionItem::OnPointerClick() {
  // A repeated tap on the current cell of the player's sex is ignored, so it cannot send the wear
  // request twice in a row.
  if (!_row || CurrentCell.get() == this) return;
  const int32_t m = MainPart(), id = _row->Clothes_id;
  if (MySex()) {
    CurrentCell = engine::Ref<ShopFashionItem>(this);
    ChangeSelectState();
    const bool owned = Model::User::Me->IsHaveThisFashion(id);
    if (owned && ShopWornIn(m) != id) {
      // Worn once the server's equip notice names it.
      if (NDCShop* shop = _NDCShop.get()) {
        Pb::FashionDress_Equip request;
        request.set_id(id);
        // The request counts positions from 0, so part 1 is sent as 0.
        request.set_pos(m - 1);
        shop->OnFashionDress_Equip(request);
      }
      // No try is fired yet; OnRecFashionDressEquipChangedNotify does that when the server
      // confirms the id.
      return;
    }
    if (!owned) SetLabel(WearText.get(), TextOfId("-300146"));
  } else {
    ZengsongCurrentCell = engine::Ref<ShopFashionItem>(this);
    // The other sex has its own map, so looking at a gift leaves the player's own choices as they
    // are. The earlier cell's label is emptied rather than set to an ownership text.
    ShopFashionItem* marked = ShopMarked(InSelectedZengsongCells, m);
    if (marked != this) {
      if (marked) {
        marked->SetMark(false);
        SetLabel(marked->WearText.get(), "");
      }
      InSelectedZengsongCells[m] = this;
      SetLabel(WearText.get(), TextOfId("-300146"));
      SetMark(true);
    }
  }
  FireTry();
}

void ShopFashionItem::SetFashionDefault() {
  const int32_t m = MainPart();
  if (!CurrentCell) {
    CurrentCell = engine::Ref<ShopFashionItem>(this);
    SetMark(true);
  } else {
    // The mark moves within one part only; the former current cell keeps its mark if it belongs to
    // another part.
    ShopFashionItem* marked = ShopMarked(InSelectedStateCells, m);
    if (marked != this) {
      if (marked) marked->SetMark(false);
      InSelectedStateCells[m] = this;
    }
    CurrentCell = engine::Ref<ShopFashionItem>(this);
    SetMark(true);
  }
  if (ShopFashionItem* current = CurrentCell.get()) current->FireTry();
}

void ShopFashionItem::OnZengsongDefault() {
  const int32_t m = MainPart();
  if (!ZengsongCurrentCell) {
    ZengsongCurrentCell = engine::Ref<ShopFashionItem>(this);
    SetMark(true);
  } else {
    ShopFashionItem* marked = ShopMarked(InSelectedZengsongCells, m);
    if (marked != this) {
      if (marked) marked->SetMark(false);
      InSelectedZengsongCells[m] = this;
    }
    ZengsongCurrentCell = engine::Ref<ShopFashionItem>(this);
    SetMark(true);
  }
  if (ShopFashionItem* current = ZengsongCurrentCell.get()) current->FireTry();
  // Written after the try has fired, so this text stands whatever the callback did to the label.
  SetLabel(WearText.get(), TextOfId("-300146"));
}

// Replaces any earlier choice of the part, unlike InitFashionCell, and neither shows the mark nor
// fires a try.
void ShopFashionItem::SetZengsongDefault() { InSelectedZengsongCells[MainPart()] = this; }

void ShopFashionItem::OnNotSelected() {
  SetMark(false);
  // An owned fashion of the player's sex keeps its label, since that tells ownership and not just
  // the choice.
  if (!(MySex() && _row && Model::User::Me->IsHaveThisFashion(_row->Clothes_id))) SetLabel(WearText.get(), "");
}

// Takes the fashion off the preview. One not owned gives way to the worn fashion of its part; an
// owned one of part 7 or higher is also taken off at the server, with id 0 and, for part 7,
// position 6. Parts up to 6 never send that request.
void ShopFashionItem::OnDischarge() {
  if (!_row) return;
  const int32_t m = MainPart();
  if (!IsHaveThisFashion) {
    mFashionState = FashionState::NotHave;
    ChangeWearState(mFashionState);
    if (m <= 6 || ShopWornIn(m) != 0) {
      // Back to what is worn in the part, in the detail and on the preview.
      if (ShopFashionItem* worn = CellOf(ShopWornIn(m)); worn && worn != this) {
        worn->SetDefaultEquip();
        // Set before UpdateState, which fires the try only for the cell the detail holds; that is
        // how the preview returns to the worn fashion.
        FashionDetialAdpter::fashionitem = engine::Ref<ShopFashionItem>(worn);
        worn->UpdateState();
        CurrentCell = engine::Ref<ShopFashionItem>(worn);
      }
      SetMark(false);
      return;
    }
  } else if (m >= 7) {
    if (NDCShop* shop = _NDCShop.get()) {
      Pb::FashionDress_Equip request;
      request.set_id(0);
      request.set_pos(m - 1);
      shop->OnFashionDress_Equip(request);
    }
  }
  if (MainWin* shop = ShopWindowOpen()) shop->Invoke(kDischargeAdorn, _row);
  SetMark(false);
}

void ShopFashionItem::OnRecFashionDressGetNewNotify(const Pb::FashionDress_GetNew_Notify& notice) {
  if (!_row) return;
  // UpdateState reads the player's dress list and not the notice, so the list must already contain
  // the new record when this runs.
  if (notice.has_dress() && notice.dress().id() == _row->Clothes_id) UpdateState();
}

void ShopFashionItem::OnRecFashionDressEquipChangedNotify(const Pb::FashionDress_EquipChanged_Notify& notice) {
  if (!_row) return;
  for (const auto& entry : notice.changedequips()) {
    // Only the cell whose id is named as newly worn reacts, which completes the tap that sent the
    // request.
    if (entry.value() != _row->Clothes_id) continue;
    FireTry();
    SetLabel(WearText.get(), TextOfId("-300141"));
  }
}

// An expired fashion that is still its part's choice goes on as a try-on; one that is not becomes
// Non. With no choice in the part the state stays as it was.
void ShopFashionItem::OnTimeOut() {
  IsHaveThisFashion = false;
  if (ShopFashionItem* marked = ShopMarked(InSelectedStateCells, MainPart()))
    mFashionState = marked == this ? FashionState::Try : FashionState::Non;
  ChangeWearState(mFashionState);
}

void ShopFashionItem::StartCountDown(int64_t expiredTime) {
  // Keeps it to one loop per cell; two would write the same label in turn.
  StopCountDown();
  // On Main, so that hiding the cell does not pause it; it ends by itself
  // once the cell is gone.
  auto loop = [](engine::Ref<ShopFashionItem> cell, int64_t expiry) -> engine::Routine {
    // The routine outlives this call, so the lambda captures nothing and takes the cell and expiry
    // as parameters, which are kept in the routine itself. The weak handle is tested again after
    // each frame.
    while (cell) {
      const double remaining = static_cast<double>(expiry) - Qz::Tools::ServerTime();
      if (remaining <= 0) {
        SetLabel(cell->OwnStateText.get(), "");
        cell->OnTimeOut();
        break;
      }
      std::string text;
      // The label is rewritten only when the helper reports a text, not on every frame.
      if (Fashion::CountDownText(remaining, text)) SetLabel(cell->OwnStateText.get(), std::move(text));
      co_await engine::Yield;
    }
  };
  TimeLoop = WindowManager::StartOnMain(loop(engine::Ref<ShopFashionItem>(this), expiredTime));
}

void ShopFashionItem::StopCountDown() {
  TimeLoop.Stop();
  // Emptying the handle also lets a later stop act on no routine at all, as happens for cells that
  // never had a count-down.
  TimeLoop = {};
}

void ShopFashionItem::OnDestroy() {
  // The loop runs on Main and not on this cell, so destroying the cell does not stop it by itself
  // at this point.
  StopCountDown();
  if (NDCShop* shop = _NDCShop.get()) shop->RemoveView(gameObject());
  WinBase::OnDestroy();
}
