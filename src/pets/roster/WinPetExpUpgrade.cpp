/*
 * Runs a hold-to-count picker whose outcome is simulated locally until the player confirms.
 * InitItems turns the bag list into cells and loads the running totals TempExp and TempLv; pointer
 * handlers then just set flags, and RepeatRoutine polls those flags and calls StepItem to change
 * one count and roll the totals over the level table. SetPetExp draws the totals, with Cap and
 * StartLv supplying the limit and the level to compare against. OnInit has to run before Start,
 * because the kind decides the subscriptions, the level table and the first preview. OnConfirm
 * sends the counts held in ItemDataList, and the totals never leave the window.
 */
#include "pets/roster/WinPetExpUpgrade.h"

#include "engine/core/AnyParam.h"
#include "engine/core/Routine.h"
#include "protocol/common/NDCBag.h"
#include "protocol/pet/NDCPet.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "model/ItemBase.h"
#include "model/Pet.h"
#include "model/User.h"
#include "net/NetDataControllerManager.h"
#include "pets/roster/RosterShared.h"
#include "protocol/pet/pet.pb.h"
#include "qz/Logger.h"
#include "qz/Tools.h"
#include "tables/EquipTables.h"
#include "tables/ItemTables.h"
#include "tables/PetTables.h"
#include "ui/localization/Localization.h"
#include "ui/pointer/UIPointerEventTrigger.h"
#include "ui/windows/TemplateParts.h"

namespace {

using engine::SceneObject;

// An id without a text is shown as the id itself, so a label is not left blank.
std::string TextOf(const char* id) { return Localization::GetString(id).value_or(id); }

// The template is passed literally here, while SetPetExp hands StrFormat a text id. With 3 chosen
// of 10 the label reads 3/10, the 3 in colour.
std::string CountText(int32_t chosen, int32_t owned) {
  return Localization::StrFormat("<color=#00a8ff>{0}</color>/{1}", chosen, owned);
}

}  // namespace

void WinPetExpUpgrade::Register() { engine::ComponentRegistry::Register<WinPetExpUpgrade>("WinPetExpUpgrade"); }

void WinPetExpUpgrade::OnInit(std::any param) {
  // With an unusable parameter the defaults stay: pet id 0 and kind PET.
  const auto* slots = engine::ParamCast<std::vector<std::any>>(&param);
  // Guard: a parameter of fewer than 2 entries would be read out of range.
  if (!slots || slots->size() < 2) return;
  // The id is kept instead of the pointer, so the pet is looked up again at each use; a null pet
  // becomes id 0.
  if (const auto* p = engine::ParamCast<Model::Pet*>(&(*slots)[0])) save_pet = *p ? (*p)->Id : 0;
  // The kind is accepted in two types, and whichever cast succeeds writes it; if neither does, the
  // kind stays PET.
  if (const auto* k = engine::ParamCast<int32_t>(&(*slots)[1])) exp_upgrade_obj_type = *k;
  if (const auto* k = engine::ParamCast<Config::PropData::EXPUpgradeObjType>(&(*slots)[1]))
    exp_upgrade_obj_type = static_cast<int32_t>(*k);
}

// Can be null while the window is open, so callers check the result and fall back to 0 or do
// nothing.
Model::Pet* WinPetExpUpgrade::Pet() const { return RosterShared::MyPet(save_pet); }

void WinPetExpUpgrade::Awake() {
  MainWin::Awake();
  // Handlers are registered for all kinds here; Start then subscribes to the messages that fit the
  // opened kind.
  Receive(NDCPet::kRevPetUseAddExpItem, &WinPetExpUpgrade::RevPetUseAddExpItem);
  Receive(NDCPet::kRevPetUsePracticeItemResponse, &WinPetExpUpgrade::RevPetUsePracticeItemResponse);
  Receive("RevPetEquipStreng", &WinPetExpUpgrade::RevPetEquipStreng);
  // The experience and bag notices are received and dropped, so the owned counts and the running
  // totals stay as InitItems read them.
  Receive(NDCPet::kRevPetExpChangedNotify, &WinPetExpUpgrade::RevIgnore);
  Receive(NDCBag::kRecBagItemChangeNotify, &WinPetExpUpgrade::RevIgnore);
}

void WinPetExpUpgrade::Start() {
  MainWin::Start();
  // Must exist before InitItems, which uses it without a check to draw the item icons.
  winPetParent = std::make_unique<WinPetParent>(this);
  auto& controllers = NetDataControllerManager::Singleton();
  modelPet = engine::Ref<NDCPet>(controllers.GetModel<NDCPet>());
  modelBag = engine::Ref<NetDataController>(controllers.GetModel(NDCType::NDCBag));
  if (NDCPet* pet = modelPet.get()) {
    if (exp_upgrade_obj_type == PET) {
      pet->AddView(NDCPet::kRevPetUseAddExpItem, gameObject());
      pet->AddView(NDCPet::kRevPetExpChangedNotify, gameObject());
    } else if (exp_upgrade_obj_type == EQUIP) {
      pet->AddView("RevPetEquipStreng", gameObject());
    } else {
      pet->AddView(NDCPet::kRevPetUsePracticeItemResponse, gameObject());
    }
  }
  if (NetDataController* bag = modelBag.get()) bag->AddView(NDCBag::kRecBagItemChangeNotify, gameObject());

  SceneObject* root = gameObject();
  auto find = [root](const char* path) { return engine::Ref<SceneObject>(root->Find(path)); };
  lv_text = find("bg/menu/lv");
  exe_text = find("bg/menu/Slider/Text");
  exe_slider = find("bg/menu/Slider");
  tran_list = find("bg/scroll/list");
  tran_clone = find("bg/scroll/list/item");
  btn_ok = find("bg/btn_ok");
  templateparts::Show(tran_clone.get(), false);
  InitItems();

  const Model::Pet* pet = Pet();
  if (exp_upgrade_obj_type == PET) {
    const int32_t lv = pet ? pet->Lv : 0;
    SetPetExp(pet ? pet->Exp : 0, lv, lv);
  } else if (exp_upgrade_obj_type == EQUIP) {
    // Uses the totals InitItems has just loaded, so that call has to come first. Passing the same
    // level twice selects the label without a level change.
    SetPetExp(TempExp, TempLv, TempLv);
  } else {
    templateparts::SetLabel(btn_ok ? btn_ok->FindChild("Text") : nullptr, TextOf("-1004141"));
    SetPetExp(0, 0, 0);
  }

  engine::Ref<WinPetExpUpgrade> self(this);
  AddEventCallBack(btn_ok.get(), engine::EventTriggerType::PointerClick,
                   UIPointerCallback(self, [this](engine::PointerEventData&) { OnConfirm(); }));
  // The cancel button is a close-type control; the background carries no kind.
  const UIPointerCallback close(self, [this](engine::PointerEventData&) { Close(); });
  AddEventCallBack(root->Find("bg/btn_cancel"), engine::EventTriggerType::PointerClick, close, UIType::UICloseButton);
  AddEventCallBack(root->Find("bg_close"), engine::EventTriggerType::PointerClick, close);
  // Started after InitItems has set IsRunUpdate; with the flag still false the loop would end at
  // once and no press would count.
  StartRoutine(RepeatRoutine());
}

void WinPetExpUpgrade::OnDestroy() {
  // Lowering the flag lets the repeat loop finish at its next check, and lowering the press keeps
  // it from taking up another step.
  IsRunUpdate = false;
  IsPointerDown = false;
  if (NDCPet* pet = modelPet.get()) pet->RemoveView(gameObject());
  if (NetDataController* bag = modelBag.get()) bag->RemoveView(gameObject());
  MainWin::OnDestroy();
}

// The gain of one item is the first entry of its prop_use. An item without a row or with an empty
// list is worth 0: its count still changes, the totals do not.
int32_t WinPetExpUpgrade::ItemValue(int32_t configId) {
  const auto row = Config::PropData::GetItem(configId);
  return row && !row->prop_use.empty() ? row->prop_use.front() : 0;
}

// Resets the choice and reloads the totals from the current pet or worn equipment. JD starts from
// 0 and 0, since its preview shows just the points being added.
void WinPetExpUpgrade::InitItems() {
  ItemDataList.clear();
  IsPointerDown = false;
  IsRunUpdate = true;
  const Model::Pet* pet = Pet();
  TempExp = exp_upgrade_obj_type == PET && pet ? pet->Exp : 0;
  TempLv = exp_upgrade_obj_type == PET && pet ? pet->Lv : 0;
  if (exp_upgrade_obj_type == EQUIP) {
    const Model::EquipInfo* worn = Worn();
    TempExp = worn ? worn->CurrentLv : 0;
    TempLv = worn ? worn->CurrentStrengLv : 0;
  }
  const auto items = Config::PropData::GetBagList(exp_upgrade_obj_type);
  InitListData(tran_list.get(), tran_clone.get(), static_cast<int>(items.size()), 1);
  SceneObject* list = tran_list.get();
  engine::Ref<WinPetExpUpgrade> self(this);
  for (size_t i = 0; list && i < items.size(); ++i) {
    // The template is itself a child of the list, so the filled cells are read from index 1: item
    // 0 uses child 1.
    SceneObject* cell = list->GetChild(static_cast<int>(i + 1));
    if (!cell || !items[i]) continue;
    const int32_t id = items[i]->ConfigID;
    cell->SetName(std::to_string(id));
    ItemData data;
    data.ConfigID = id;
    data.item_num_max = items[i]->Num;
    data.tran = engine::Ref<SceneObject>(cell);
    winPetParent->RefreshItemIcon(id, cell, WinPetParent::LoadImgType::横版, false, "icon");
    templateparts::SetLabel(cell->FindChild("Text"), CountText(0, data.item_num_max));
    SceneObject* minus = cell->FindChild("btn");
    templateparts::Show(minus, false);
    // The cell and its minus button share the same handlers and differ only in the add flag. They
    // capture the config id, not the ItemData, and StepItem finds the entry again in the map.
    for (SceneObject* target : {cell, minus}) {
      if (!target) continue;
      const bool add = target == cell;
      AddEventCallBack(target, engine::EventTriggerType::PointerDown,
                       UIPointerCallback(self, [this, id, add](engine::PointerEventData&) { PressItem(id, add); }));
      AddEventCallBack(target, engine::EventTriggerType::PointerUp,
                       UIPointerCallback(self, [this](engine::PointerEventData&) { ReleaseItem(); }));
    }
    // Keyed by config id, which is also the key sent on confirm, so the bag list is expected to
    // hold an id once.
    ItemDataList[id] = std::move(data);
  }
}

void WinPetExpUpgrade::PressItem(int32_t configId, bool add) {
  IsAdd = add;
  // Restarts the slow phase, so a new press never inherits the fast pace of the previous hold.
  starttime = 0;
  saveItemData = configId;
  IsPointerDown = true;
}

void WinPetExpUpgrade::ReleaseItem() { IsPointerDown = false; }

// The row of a level holds the experience needed to reach it. At level 4 with step 1 this reads
// row 5, the price of going from 4 to 5.
std::pair<bool, int32_t> WinPetExpUpgrade::GetExp(int32_t level, int32_t step) const {
  if (exp_upgrade_obj_type == JD || !HasLevelRow(level + step)) return {true, 0};
  return {false, LevelExp(level + step)};
}

bool WinPetExpUpgrade::HasLevelRow(int32_t level) const {
  if (exp_upgrade_obj_type == PET) return Config::PetLvl::GetItem(level) != nullptr;
  if (exp_upgrade_obj_type == EQUIP) return Config::EquipmentLvl::GetItem(level) != nullptr;
  return false;
}

int32_t WinPetExpUpgrade::LevelExp(int32_t level) const {
  if (exp_upgrade_obj_type == PET)
    if (const auto row = Config::PetLvl::GetItem(level)) return row->pet_exp;
  if (exp_upgrade_obj_type == EQUIP)
    if (const auto row = Config::EquipmentLvl::GetItem(level)) return row->equ_exp;
  return 0;
}

const Model::EquipInfo* WinPetExpUpgrade::Worn() const {
  const Model::Pet* pet = Pet();
  const Model::ItemPtr item = pet && Model::User::Me ? Model::User::Me->GetNoPileItem(pet->EquipId) : nullptr;
  return item ? &item->PetEquipmentData : nullptr;
}

// The highest level the preview may reach. If the equipment, its row or the player is missing the
// cap is 0, which makes RepeatRoutine refuse to add. JD has no cap and its paths do not ask for
// one.
int32_t WinPetExpUpgrade::Cap() const {
  if (exp_upgrade_obj_type == EQUIP) {
    const Model::EquipInfo* worn = Worn();
    const auto row = worn ? Config::EquipmentMain::GetItem(worn->ConfigID) : nullptr;
    return row ? row->equ_max : 0;
  }
  return Model::User::Me ? Model::User::Me->Lv() : 0;
}

// The level before any item is fed, read from the live record and not from TempLv, so SetPetExp
// can tell whether the choice raises it.
int32_t WinPetExpUpgrade::StartLv() const {
  if (exp_upgrade_obj_type == EQUIP) {
    const Model::EquipInfo* worn = Worn();
    return worn ? worn->CurrentStrengLv : 0;
  }
  const Model::Pet* pet = Pet();
  return pet ? pet->Lv : 0;
}

void WinPetExpUpgrade::SetPetExp(int32_t exp, int32_t old_lv, int32_t lv) {
  if (exp_upgrade_obj_type == JD)
    templateparts::SetLabel(lv_text.get(), Localization::StrFormat("-1004138", exp));
  else if (old_lv < lv)
    templateparts::SetLabel(lv_text.get(), Localization::StrFormat("-1004140", old_lv, lv));
  else
    templateparts::SetLabel(lv_text.get(), Localization::StrFormat("-1004139", lv));
  // Points have no level table, so the bar is hidden and the rest is skipped.
  if (exp_upgrade_obj_type == JD) {
    templateparts::Show(exe_slider.get(), false);
    return;
  }
  const auto [none, need] = GetExp(lv, 1);
  auto* bar = exe_slider ? exe_slider->GetComponent<engine::Slider>() : nullptr;
  // Guard: a level row that asks for no experience would divide by zero; it
  // reads as no further level.
  if (!none && lv < Cap() && need > 0) {
    // With 30 experience and a next row of 120 the bar stands at 0.25 and the label reads 30/120.
    if (bar) bar->SetValueWithoutNotify(static_cast<float>(exp) / static_cast<float>(need));
    templateparts::SetLabel(exe_text.get(), Localization::StrFormat("{0}/{1}", exp, need));
  } else {
    if (bar) bar->SetValueWithoutNotify(0);
    templateparts::SetLabel(exe_text.get(), TextOf("-1004137"));
  }
}

// One loop serves all cells for the life of the window. Each path through it reaches a wait before
// it can repeat for long: the refusal below lowers the press, so the next pass idles for a frame.
engine::Routine WinPetExpUpgrade::RepeatRoutine() {
  while (IsRunUpdate) {
    if (!IsPointerDown || !ItemDataList.contains(saveItemData)) {
      co_await engine::NextFrame();
      continue;
    }
    if (exp_upgrade_obj_type != JD && IsAdd) {
      const int32_t cap = Cap();
      const int32_t capExp = LevelExp(cap);
      // One level under the cap with enough experience for the last row counts as capped too: with
      // cap 30, level 29 and row 30 asking 500, an experience of 500 already refuses more.
      // Removing is not tested, so the player can always step back.
      if (TempLv >= cap || (TempLv == cap - 1 && TempExp >= capExp)) {
        IsPointerDown = false;
        templateparts::Tip(TextOf(exp_upgrade_obj_type == EQUIP ? "-1004135" : "-1004136"), 2);
        continue;
      }
    }
    // starttime is 0, 0.2, 0.4 and 0.6 at the first four passes, which gives four slow steps
    // before the short wait takes over.
    if (starttime <= 0.6f) {
      co_await Qz::Tools::wait02s;
      starttime += 0.2f;
    } else {
      const engine::WaitForSeconds shortWait(0.005f);
      co_await shortWait;
      starttime += 0.005f;
    }
    StepItem();
    co_await engine::NextFrame();
  }
  co_await engine::NextFrame();
}

// Moves one item and keeps TempExp and TempLv in step with the counts. At the owned maximum or at
// zero neither branch runs, so the totals stay and the labels are just redrawn.
void WinPetExpUpgrade::StepItem() {
  auto it = ItemDataList.find(saveItemData);
  if (it == ItemDataList.end()) return;
  ItemData& data = it->second;
  const int32_t value = ItemValue(data.ConfigID);
  if (IsAdd && data.item_num < data.item_num_max) {
    ++data.item_num;
    TempExp += value;
  } else if (!IsAdd && data.item_num > 0) {
    --data.item_num;
    TempExp -= value;
  }
  if (!data.tran) return;
  if (exp_upgrade_obj_type == JD) {
    SetPetExp(TempExp, 0, 0);
  } else {
    if (IsAdd) {
      // One item may cross several levels. At level 3 with 80 experience, an item of 250 gives
      // 330; rows 4 and 5 asking 100 and 150 leave level 5 with 80.
      for (auto next = GetExp(TempLv, 1); !next.first && TempExp >= next.second; next = GetExp(TempLv, 1)) {
        TempExp -= next.second;
        ++TempLv;
      }
    } else {
      // The exact reverse of adding: taking the 250 back from level 5 with 80 gives -170, then
      // +150 and +100 return to level 3 with 80. The row of the level being left is refunded
      // before the level drops.
      while (HasLevelRow(TempLv) && TempExp < 0) {
        TempExp += LevelExp(TempLv);
        --TempLv;
      }
    }
    const int32_t cap = Cap();
    // Only the display is clamped to the cap, with an empty bar. TempLv and TempExp keep the
    // overshoot, as removing the item must find its way back to the same values.
    if (TempLv >= cap)
      SetPetExp(0, StartLv(), cap);
    else
      SetPetExp(TempExp, StartLv(), TempLv);
  }
  ShowCount(data);
}

void WinPetExpUpgrade::ShowCount(const ItemData& data) {
  SceneObject* cell = data.tran.get();
  if (!cell) return;
  templateparts::Show(cell->FindChild("btn"), data.item_num >= 1);
  // Reaching zero ends the hold, since the minus button has just been hidden and nothing is left
  // to remove.
  if (data.item_num < 1) IsPointerDown = false;
  templateparts::SetLabel(cell->FindChild("Text"), CountText(data.item_num, data.item_num_max));
}

void WinPetExpUpgrade::OnConfirm() {
  // Strengthen items are not fed through this window: nothing to send.
  if (exp_upgrade_obj_type == EQUIP) return;
  // This tip is for a bag without any practice item. Below, an empty choice gives a tip for PET,
  // while JD just returns.
  if (exp_upgrade_obj_type == JD && ItemDataList.empty()) {
    templateparts::Tip(TextOf("-300487"), 2);
    return;
  }
  google::protobuf::Map<int32_t, int32_t> items;
  // Cells left at zero are not sent.
  for (const auto& [id, data] : ItemDataList)
    if (data.item_num > 0) items[id] = data.item_num;
  if (items.empty()) {
    if (exp_upgrade_obj_type == PET) templateparts::Tip(TextOf("-300487"), 2);
    return;
  }
  const Model::Pet* pet = Pet();
  NDCPet* controller = modelPet.get();
  if (!pet || !controller) return;
  if (exp_upgrade_obj_type == PET) {
    Pb::Pet_UseAddExpItem msg;
    msg.set_id(static_cast<int32_t>(pet->Id));
    *msg.mutable_items() = items;
    // The window stays open after sending; closing is left to the answer's handler.
    controller->SendPetUseAddExpItem(msg);
  } else {
    Pb::Pet_UsePracticeItem msg;
    msg.set_petid(static_cast<int32_t>(pet->Id));
    *msg.mutable_items() = items;
    controller->SendPetUsePracticeItem(msg);
  }
}

void WinPetExpUpgrade::RevPetUseAddExpItem(std::any) {
  Close();
}

void WinPetExpUpgrade::RevPetUsePracticeItemResponse(std::any) {
  Close();
}

// Start subscribes to this message for the EQUIP kind alone.
void WinPetExpUpgrade::RevPetEquipStreng(std::any) { Close(); }
