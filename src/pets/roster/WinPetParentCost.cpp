/*
 * Draws the cost rows of a pet action and tracks what the player owns or has chosen against what
 * is needed. RefreshConsumeItemList builds the rows, RefreshConsumeItem ties a row to its item's
 * count and its click, and ShowConsumeItemInfo draws it and fills its record. On a pet row the
 * "add" click goes through OpenChooser, whose callback leads back to refreshConsumePets, which
 * edits the list in chosen_ and redraws the count. Records and lists are shared pointers, so a
 * redraw or a choice shows up in the records that IsReachConsumeItem checks.
 */
#include "pets/roster/WinPetParentCost.h"

#include <algorithm>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "model/Pet.h"
#include "net/Messenger.h"
#include "pets/roster/WinPet.h"
#include "pets/roster/WinPetBagChoose.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "model/User.h"
#include "pets/roster/RosterShared.h"
#include "items/ShowConsumeItemInfo.h"
#include "pets/roster/WinPetParent.h"
#include "qz/Logger.h"
#include "tables/ItemTables.h"
#include "tables/PetTables.h"
#include "tables/SkillTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/MainWin.h"
#include "ui/windows/WinBase.h"

namespace {

using engine::SceneObject;

constexpr const char* kShort = "#ff0000";
constexpr const char* kEnough = "#00a8ff";

// Here max is the owned or chosen amount and num the required one: 2 of 5 gives a red "2" before
// "/5", while 5 of 5 is already blue.
std::string Counted(int64_t max, int64_t num) {
  return Localization::StrFormat("<color={0}>{1}</color>/{2}", max < num ? kShort : kEnough, max, num);
}

}  // namespace

std::shared_ptr<std::vector<int32_t>> PetCostRows::Chosen(const Model::Pet* pet, int32_t rule) {
  // A new key inserts a null pointer, which the next line replaces with an empty list, so callers
  // never get null. A null pet uses the id 0.
  auto& list = chosen_[{pet ? pet->Id : 0, rule}];
  if (!list) list = std::make_shared<std::vector<int32_t>>();
  return list;
}

std::shared_ptr<std::vector<int32_t>> PetCostRows::NewChosen(const Model::Pet* pet, int32_t rule) {
  auto& list = chosen_[{pet ? pet->Id : 0, rule}];
  // Puts a new list in place instead of clearing the old one, so whoever still holds the old
  // pointer keeps its contents unchanged.
  list = std::make_shared<std::vector<int32_t>>();
  return list;
}

bool PetCostRows::IsReachConsumeItem(const Records* records) {
  if (!records) return true;
  for (const auto& record : *records)
    if (record && record->IsContrast && record->max < record->num) return false;
  return true;
}

void PetCostRows::Broadcast(const Model::Pet* pet, const std::shared_ptr<std::vector<int32_t>>& chosen,
                            const SaveConsumeItems* record, int32_t type) {
  ConsumeInfo info;
  info.petId = pet ? pet->Id : 0;
  info.choose_pets = chosen;
  // The record is copied, so later changes to its numbers don't reach the listeners, but
  // consume_items inside the copy still points to the same list.
  if (record) info.saveConsumeItems = *record;
  info.type = type;
  Messenger::Broadcast(kConsumeInfoEvent, info);
}

void PetCostRows::RefreshConsumeItemList(Model::Pet* pet, const Config::Array<Config::Array<int32_t>>* array,
                                         SceneObject* list_tran, SceneObject* item_clone, Records* save,
                                         int32_t type, WinPetParent::SaveBattlePetInfo* info) {
  // Cleared before the check of list_tran, so that without a list object the window is not left
  // with records of an earlier cost.
  if (save) save->clear();
  if (!list_tran) return;
  const int count = array ? static_cast<int>(array->size()) : 0;
  WinBase::InitListData(list_tran, item_clone, count, 1);
  for (int i = 0; i < count; ++i) {
    const auto& entry = (*array)[static_cast<size_t>(i)];
    SceneObject* row = list_tran->GetChild(i + 1);
    // An empty entry is not switched on here and adds no record: [1,5,10], [], [2,7,3] leave two
    // records, so a record's index can differ from its entry's.
    if (row && !entry.empty()) row->SetActive(true);
    RefreshConsumeItem(pet, entry, row, save, type, info);
  }
}

void PetCostRows::RefreshConsumeItem(Model::Pet* pet, const Config::Array<int32_t>& entry, SceneObject* row,
                                     Records* save, int32_t type, WinPetParent::SaveBattlePetInfo* info) {
  if (!row) return;
  // Done before the test for an empty entry, so a reused row never keeps the click of the item it
  // showed before.
  WinBase::RemoveAllEventCallBack(row, engine::EventTriggerType::PointerClick);
  if (entry.empty()) return;
  std::shared_ptr<SaveConsumeItems> record;
  if (save) {
    // The same record goes into save and into the redraw below, so every redraw updates the
    // numbers the window checks.
    record = std::make_shared<SaveConsumeItems>();
    save->push_back(record);
  }
  // The row redraws now and whenever the bag's count of its item changes.
  auto* watch = row->GetComponent<::ShowConsumeItemInfo>();
  if (!watch) watch = row->AddComponent<::ShowConsumeItemInfo>();
  // The redraw keeps the pet's id and a Ref to the row rather than pointers. The pet is looked up
  // again at each redraw, and a row that is gone is skipped.
  const int64_t petId = pet ? pet->Id : 0;
  const engine::Ref<SceneObject> rowRef(row);
  auto redraw = [this, petId, rowRef, entry, record, type, info] {
    if (rowRef) ShowConsumeItemInfo(RosterShared::MyPet(petId), rowRef.get(), entry, record, type, info);
  };
  using Redraw = ::ShowConsumeItemInfo::ShowConsumeItemInfoDelegate;
  const int32_t item = entry.size() >= 2 ? entry[1] : 0;
  watch->AddItemNumListenerData(
      item, helper_.mainwin ? Redraw(helper_.mainwin, std::move(redraw)) : Redraw(std::move(redraw)), true);
  // The row leads to where its item is found.
  auto source = [item](engine::PointerEventData&) { OpenGetWay(item); };
  WinBase::AddEventCallBack(row, engine::EventTriggerType::PointerClick,
                            helper_.mainwin ? UIPointerCallback(helper_.mainwin, source) : UIPointerCallback(source));
}

void PetCostRows::OpenGetWay(int32_t item) {
  if (auto manager = WindowManager::Instance())
    manager->CreateWindow(BundlePath::getway_ui, MainWinFile::GetWay, "WinGetWay")
        ->SetParam(std::vector<int32_t>{item})
        .SetShowCoverBack(true)
        .Open();
}

// Wraps the bare pointer in a shared_ptr that has no owner and so never deletes it. On a pet row
// the "add" click captures it, so the record must live as long as that click can happen.
void PetCostRows::ShowConsumeItemInfo(Model::Pet* pet, SceneObject* tran, const Config::Array<int32_t>& array,
                                      SaveConsumeItems* record, int32_t type) {
  // Not owned here: the caller keeps the record alive.
  ShowConsumeItemInfo(pet, tran, array, std::shared_ptr<SaveConsumeItems>(std::shared_ptr<void>(), record), type,
                      nullptr);
}

void PetCostRows::ShowConsumeItemInfo(Model::Pet* pet, SceneObject* tran, const Config::Array<int32_t>& array,
                                      const std::shared_ptr<SaveConsumeItems>& shared, int32_t type,
                                      WinPetParent::SaveBattlePetInfo* info) {
  SaveConsumeItems* record = shared.get();
  // Guard: a cost of fewer than three values would be read out of range.
  if (!tran || array.size() < 3) return;
  // Each draw of a pet row adds a new "add" click, so the old one goes first; a row reused for
  // another kind is left without it.
  if (SceneObject* add = tran->FindChild("add")) WinBase::RemoveAllEventCallBack(add, engine::EventTriggerType::PointerClick);
  const int32_t kind = array[0];
  const int32_t config = array[1];
  int64_t num = array[2];
  int64_t max = 0;
  if (record) record->type = kind;
  if (kind == 3) {
    // For a pet row array[2] is the id of a PetConsume rule and not an amount; the amount is the
    // rule's consume_num, or 0 when the rule isn't found.
    const auto rule = Config::PetConsume::GetItem(array[2]);
    num = rule ? rule->consume_num : 0;
    // Every draw starts the row's choice anew: a redraw forgets earlier
    // choices.
    auto chosen = NewChosen(pet, array[2]);
    if (record) record->consume_items = chosen;
    max = static_cast<int64_t>(chosen->size());
    std::vector<int64_t> candidates;
    if (Model::User::Me) Model::User::Me->GetConsumePetsByConfig(pet, config, array[2], candidates);
    if (SceneObject* add = tran->FindChild("add")) {
      // The red point tells that the player has enough candidates, not that enough are chosen:
      // with 3 required it shows from 3 candidates on.
      templateparts::Show(add->FindChild("RedPoint"), static_cast<int64_t>(candidates.size()) >= num);
      const int32_t rule = array[2];
      engine::Ref<SceneObject> row(tran);
      MainWin* owner = helper_.mainwin.get();
      const int64_t petId = pet ? pet->Id : 0;
      WinBase::AddEventCallBack(add, engine::EventTriggerType::PointerClick,
                                UIPointerCallback(engine::Ref<MainWin>(owner), [this, petId, config, rule, row, shared,
                                                                                type, info](engine::PointerEventData&) {
                                  OpenChooser(RosterShared::MyPet(petId), config, rule, row, shared, type, info);
                                }));
    }
    // Filled here as well as further down, because Broadcast copies the record and would otherwise
    // send the numbers of the previous draw.
    if (type == EVO_PETS && record) {
      record->config_id = config;
      record->num = num;
      record->max = max;
    }
    if (type == EVO_PETS) Broadcast(pet, chosen, record, type);
  } else if (kind == 2) {
    const auto item = Model::User::Me ? Model::User::Me->FindPileItems(config) : nullptr;
    max = item ? item->Num : 0;
    // IsContrast false takes this item out of IsReachConsumeItem, so a shortage of it does not
    // fail the cost check.
    if (type == EVO_PETS && record && Config::PropData::GetQJItem(config)) record->IsContrast = false;
  } else if (kind == 1) {
    max = Config::SkillInfoItem::GetCurrencyNum(static_cast<int64_t>(config));
  }
  if (record) {
    record->config_id = config;
    record->num = num;
    record->max = max;
  }
  SceneObject* unified = tran->FindChild("unified_pet_icon");
  templateparts::Show(unified, kind == 3);
  templateparts::Show(tran->FindChild("add"), unified && kind == 3);
  helper_.RefreshItemIcon(config, tran, WinPetParent::LoadImgType::横版, false, "icon");
  SceneObject* text = tran->FindChild("text");
  SceneObject* tip = tran->FindChild("tip");
  templateparts::Show(tip, false);
  templateparts::Show(text, kind != 6 && kind != 7);
  switch (kind) {
    case 1:
      templateparts::SetLabel(text, max < num ? Localization::StrFormat("<color={0}>{1}</color>", kShort, num) : std::to_string(num));
      break;
    case 4: templateparts::SetLabel(text, std::to_string(num)); break;
    case 5: {
      const auto item = Config::PropData::GetItem(config);
      templateparts::SetLabel(text, item ? item->prop_name() : std::string());
      break;
    }
    case 6: break;
    case 7:
      if (array[2] > 0 && tip) {
        tip->SetActive(true);
        if (MainWin* owner = helper_.mainwin.get())
          WinBase::ChangeSpriteAsync(Localization::GetLangBundle(), "icon_tip_" + std::to_string(array[2]),
                                     tip->GetComponent<engine::Image>(), owner, true, false);
      }
      break;
    default: templateparts::SetLabel(text, Counted(max, num)); break;
  }
}

void PetCostRows::OpenChooser(Model::Pet* pet, int32_t kind, int32_t rule, engine::Ref<SceneObject> tran,
                              std::shared_ptr<SaveConsumeItems> record, int32_t type,
                              WinPetParent::SaveBattlePetInfo* info) {
  if (!pet || !Model::User::Me) return;
  std::vector<int64_t> candidates;
  Model::User::Me->GetConsumePetsByConfig(pet, kind, rule, candidates);
  const auto row = Config::PetConsume::GetItem(rule);
  auto chosen = Chosen(pet, rule);
  engine::Ref<MainWin> owner(helper_.mainwin.get());
  const int64_t petId = pet->Id;
  // Called back by the chooser. It returns false once the window is gone, and looks the pet up by
  // id each time.
  WinPetBagChoose::RefreshConsumePets refresh = [this, owner, petId, rule, tran, record, type](int64_t id,
                                                                                             bool isAdd) {
    if (!owner) return false;
    return refreshConsumePets(RosterShared::MyPet(petId), rule, tran.get(), record.get(), static_cast<int32_t>(id),
                              isAdd, type);
  };
  Model::Pet* shown = info ? WinPetParent::GetCurrShowPet(*info) : nullptr;
  // The values carry no names, so the chooser can tell them apart only by position; a change of
  // order or type here must be matched in WinPetBagChoose.
  std::vector<std::any> param{std::any(static_cast<WinPetBagChoose::PetBagChooseType>(type)),
                              std::any(candidates),
                              std::any(chosen),
                              std::any(refresh),
                              std::any(row ? Localization::GetString(row->desc).value_or(row->desc) : std::string()),
                              std::any(info),
                              std::any(pet->ProtoId),
                              std::any(shown),
                              std::any(record)};
  // Captures param by value because the hub may run this after OpenChooser has returned.
  auto open = [param] {
    auto manager = WindowManager::Instance();
    if (!manager) return;
    manager->CreateWindow(BundlePath::pet_ui, MainWinFile::pet_bag_choose, "WinPetBagChoose")
        ->SetParam(std::any(param))
        .SetShowCoverBack(true)
        .Open();
  };
  if (WinPet* hub = WinPet::Find()) {
    hub->OpenWhenLineUpSaved(open);
    return;
  }
  open();
}

bool PetCostRows::refreshConsumePets(Model::Pet* pet, int32_t rule, SceneObject* tran, SaveConsumeItems* record,
                                     int32_t tem_choose_pet, bool isAdd, int32_t type) {
  auto chosen = Chosen(pet, rule);
  const auto row = Config::PetConsume::GetItem(rule);
  const int64_t num = row ? row->consume_num : 0;
  bool accepted = false;
  const auto at = std::find(chosen->begin(), chosen->end(), tem_choose_pet);
  if (isAdd) {
    // The limit is tested before duplicates. With num 2 and [7] chosen, adding 9 gives [7, 9], and
    // adding 4 then gets the tip; adding 7 to [7] is logged and refused.
    if (static_cast<int64_t>(chosen->size()) >= num) {
      templateparts::Tip("-300333", 2);
    } else if (at != chosen->end()) {
      Qz::Logger::LogError("添加消耗宠物发现有重复的pet id");
    } else {
      chosen->push_back(tem_choose_pet);
      accepted = true;
    }
  } else if (at == chosen->end()) {
    Qz::Logger::LogError("移除消耗宠物未发现pet id");
  } else {
    chosen->erase(at);
    accepted = true;
  }
  const int64_t max = static_cast<int64_t>(chosen->size());
  if (record) {
    record->max = max;
    record->consume_items = chosen;
  }
  DrawPetCount(tran, max, num);
  // Sent for every type and after a refusal too, while a draw broadcasts only for EVO_PETS;
  // listeners can tell by the type in the message.
  Broadcast(pet, chosen, record, type);
  return accepted;
}

void PetCostRows::DrawPetCount(SceneObject* tran, int64_t max, int64_t num) const {
  if (tran) templateparts::SetLabel(tran->FindChild("text"), Counted(max, num));
}
