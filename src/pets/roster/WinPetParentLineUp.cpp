// WinPetParent: drawing and editing the line-up cells, the held pets, the
// flights between slots and the periodic line-up sender.
#include <fmt/format.h>

#include <algorithm>

#include "engine/core/AnyParam.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "model/Pet.h"
#include "model/User.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "pets/roster/RosterShared.h"
#include "pets/roster/WinPetParent.h"
#include "pets/roster/WinPetSubsetBag.h"
#include "qz/Logger.h"
#include "tables/ConstantTables.h"
#include "ui/controls/CommonControls.h"
#include "ui/localization/Localization.h"
#include "ui/pointer/UIPointerEventTrigger.h"
#include "ui/redpoint/RPPListener.h"
#include "ui/windows/MainWin.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowHooks.h"
#include "ui/windows/WindowManager.h"

namespace {

using RosterShared::MyPet;

using Model::Pet;
using Model::User;
using engine::SceneObject;


// Entries 0 and -1 stand for no pet; anything else is taken as a pet id, even one that MyPet can't
// find.
bool HoldsPet(int64_t entry) { return entry != 0 && entry != -1; }



void Broadcast67() { Messenger::Broadcast(GlobalEvent_Type::红点_宠物_刷新宠物); }

// Cell objects (info.battle_pets) and slot entries (info.battlePets()) are two separate lists
// matched by index: cell i draws entry i. A slot without a cell gives null, so callers must allow
// for it.
SceneObject* CellOf(const WinPetParent::SaveBattlePetInfo& info, int index) {
  // Guard: an index outside info.battle_pets would be read out of range.
  if (index < 0 || static_cast<size_t>(index) >= info.battle_pets.size()) return nullptr;
  return info.battle_pets[static_cast<size_t>(index)].get();
}

bool FrameShown(SceneObject* cell) {
  SceneObject* frame = templateparts::Child(cell, "bg/frame");
  return frame && frame->activeSelf();
}

void StartListening(Pet* pet) {
  if (!pet || pet->listenerAdded) return;
  pet->AddListener();
  pet->RefreshPetAllRedPointInfo(true);
}

}  // namespace

// --- Held pets ---

void WinPetParent::AddBattle(Model::Pet* pet, SaveBattlePetInfo& info) {
  LineUp& slots = info.battlePets();
  // Guard: a line-up without slots has no slot 0.
  if (!pet || slots.empty()) return;
  // Overwrites whatever slot 0 held. This must come before SetCurrBattlePet, which with two nulls
  // picks the first slot whose pet is found, here the new one.
  slots[0] = pet->Id;
  if (!pet->listenerAdded) pet->AddListener();
  pet->RefreshPetAllRedPointInfo(true);
  SetCurrBattlePet(nullptr, nullptr, info);
  if (MainWin* owner = mainwin.get())
    if (auto* bag = owner->GetWinPlug<WinPetSubsetBag>()) bag->InitPetBag(true);
  ShowPetLovePropertyChange(info);
  if (info.UpdateUIInfo) info.UpdateUIInfo();
  Messenger::Broadcast(static_cast<GlobalEvent_Type>(52));
}

// With both a pet and a cell, these become the held pair as given. Otherwise the slots are
// searched: for new_pet if there is one, else for the first entry that is an owned pet. If nothing
// matches, the held pet stays as it was.
void WinPetParent::SetCurrBattlePet(Model::Pet* new_pet, SceneObject* new_tran, SaveBattlePetInfo& info) {
  const Pet* before = info.savePetData.SavePet();
  const int64_t beforeId = before ? before->Id : -1;
  if (new_pet && new_tran) {
    info.savePetData.SetSavePet(new_pet);
    info.savePetData.SaveTran = engine::Ref<SceneObject>(new_tran);
  } else {
    const LineUp& slots = info.battlePets();
    for (size_t i = 0; i < slots.size(); ++i) {
      Pet* pet = MyPet(slots[i]);
      // With slots [-1, 5, 7] and pets 5 and 7 owned, a null new_pet picks 5, and pet 7 picks slot
      // 2.
      if (!pet || (new_pet && pet->Id != new_pet->Id)) continue;
      info.savePetData.SetSavePet(pet);
      info.savePetData.SaveTran = engine::Ref<SceneObject>(CellOf(info, static_cast<int>(i)));
      info.savePetData.SaveIndex = static_cast<int32_t>(i);
      // A pet found by the search ends here without the broadcast below, so a caller that needs it
      // sends it itself, as LineUpDrop does.
      return;
    }
  }
  const Pet* now = info.savePetData.SavePet();
  if (now && now->Id != beforeId) Broadcast67();
}

void WinPetParent::SetCurrTrainPet(Model::Pet* new_pet, SaveBattlePetInfo& info) {
  const Pet* before = info.saveTrainPetData.SavePet();
  const int64_t beforeId = before ? before->Id : -1;
  if (new_pet) {
    info.saveTrainPetData.SetSavePet(new_pet);
  } else {
    if (!User::Me) return;
    for (int64_t id : User::Me->PetBagList()) {
      if (Pet* pet = MyPet(id)) {
        info.saveTrainPetData.SetSavePet(pet);
        return;
      }
    }
    return;
  }
  const Pet* now = info.saveTrainPetData.SavePet();
  if (now && now->Id != beforeId) Broadcast67();
}

void WinPetParent::SetCurrShowPet(Model::Pet* new_pet, SceneObject* new_tran, SaveBattlePetInfo& info) {
  if (info.IsBattlePets)
    SetCurrBattlePet(new_pet, new_tran, info);
  else
    SetCurrTrainPet(new_pet, info);
  // Run after the switch, so the love properties belong to the pet now shown.
  GetPetLoveProperty(GetCurrShowPet(info), info);
}

// --- Drawing the cells ---

void WinPetParent::AddPetRPPListener(int64_t petId, SceneObject* tran, bool isAddRPP) {
  SceneObject* frame = templateparts::Child(tran, "bg/frame");
  if (!frame) return;
  // One listener per frame: the cell may have shown another pet before, whose red point must no
  // longer drive this frame.
  if (auto* old = frame->GetComponent<RPP::RPPListener>()) frame->RemoveComponent(old);
  if (!isAddRPP) {
    templateparts::Show(frame->FindChild("RedPoint"), false);
    return;
  }
  if (!MyPet(petId)) return;
  auto* listener = frame->AddComponent<RPP::RPPListener>();
  // Captures the id, not the pet, so an event after the pet is gone reads as no red point instead
  // of using a dead pointer.
  listener->RegRPPEvents(GlobalEvent::PetAllRedPoint, [petId] {
    const Pet* pet = MyPet(petId);
    return pet && pet->GetPetRedPoint();
  });
  listener->UpdateEvent();
}

void WinPetParent::InitBattleData(SaveBattlePetInfo& info) {
  if (info.IsBattlePets) {
    templateparts::Show(info.battle_pet_list.get(), true);
    templateparts::Show(info.train_pet.get(), false);
    // The cells are reset first, so those beyond the slots, or whose slot is free, don't keep an
    // earlier frame or lock.
    for (const auto& cell : info.battle_pets) {
      if (!cell) continue;
      cell->SetName("-1");
      templateparts::Show(templateparts::Child(cell.get(), "bg/frame"), false);
      templateparts::Show(templateparts::Child(cell.get(), "bg/lock"), false);
    }
    const LineUp slots = info.battlePets();
    for (size_t i = 0; i < slots.size(); ++i) {
      SceneObject* cell = CellOf(info, static_cast<int>(i));
      if (HoldsPet(slots[i]) && MyPet(slots[i])) AddPetRPPListener(slots[i], cell, true);
      SetBattleItemData(MyPet(slots[i]), cell, slots[i], static_cast<int>(i), info);
    }
    return;
  }
  templateparts::Show(info.battle_pet_list.get(), false);
  Pet* train = info.saveTrainPetData.SavePet();
  templateparts::Show(info.train_pet.get(), train != nullptr);
  if (!train) return;
  AddPetRPPListener(train->Id, info.train_pet.get(), true);
  RefreshPetItemInfo(train, info.train_pet.get());
  Broadcast67();
}

// Redraws one cell from its slot entry type: a pet id, LOCK or UNBATTLE. It sets the marks,
// clicks, drag source and drop target, but writes no slot and does not hide the frame of a cell
// without a pet; callers do both. pet is null when the entry holds none.
void WinPetParent::SetBattleItemData(Model::Pet* pet, SceneObject* tran, int64_t type, int index,
                                     SaveBattlePetInfo& info) {
  if (!tran) return;
  tran->SetName(std::to_string(type));
  Messenger::Broadcast(kSetDropPetLoveChangeItemFetter, pet, tran);
  SceneObject* bg = templateparts::Child(tran, "bg");
  SceneObject* frame = templateparts::Child(tran, "bg/frame");
  templateparts::Show(templateparts::Child(frame, "choose"), false);
  if (bg) WinBase::RemoveAllEventCallBack(bg, engine::EventTriggerType::PointerClick);
  const bool isPet = pet && HoldsPet(type);
  // The click this helper put on the frame at an earlier draw goes; a pet
  // cell gets a new one below, ahead of the frame's other clicks.
  std::erase_if(CallBackList, [frame](const FrameClick& entry) {
    if (!entry.frame) return true;
    if (entry.frame.get() != frame) return false;
    WinBase::RemoveEventCallBack(frame, engine::EventTriggerType::PointerClick, entry.callback);
    return true;
  });
  if (isPet) {
    Pet* held = info.savePetData.SavePet();
    // With nobody held yet, the first pet cell drawn becomes the held one. If another pet is held,
    // neither branch runs and the cell stays unmarked.
    if (!held) {
      info.savePetData.SetSavePet(pet);
      info.savePetData.SaveTran = engine::Ref<SceneObject>(tran);
      info.savePetData.SaveIndex = index;
      templateparts::Show(templateparts::Child(frame, "choose"), true);
      // Normal when a window draws its first line-up: worth a trace only.
      Qz::Logger::Log("没有初始选择宠物");
      Broadcast67();
    } else if (held->Id == pet->Id) {
      // The mark goes off at the old cell before it goes on at this one; when both are the same
      // cell, the reverse order would leave it unmarked.
      templateparts::Show(templateparts::Child(info.savePetData.SaveTran.get(), "bg/frame/choose"), false);
      if (info.savePetData.SaveTran.get() != tran) {
        info.savePetData.SaveTran = engine::Ref<SceneObject>(tran);
        info.savePetData.SaveIndex = index;
        // The held pet moved to another cell: follow it.
        Qz::Logger::Log("初始选择宠物错误");
      }
      templateparts::Show(templateparts::Child(frame, "choose"), true);
      Broadcast67();
    }
    const bool chosen = info.savePetData.SavePetId == pet->Id && info.savePetData.SaveTran.get() == tran;
    if (auto* rect = frame ? frame->GetComponent<engine::RectTransform>() : nullptr)
      rect->SetAnchoredPosition({0, chosen ? 36.0f : 25.7f});
    templateparts::Show(frame, true);
    templateparts::Show(templateparts::Child(tran, "bg/lock"), false);
    RefreshPetItemInfo(pet, tran);
    if (frame) {
      const engine::Ref<SceneObject> cell(tran);
      // The click and drop handlers keep a bare pointer to info, so info must stay at the same
      // address for as long as they can run. The cell is held by a Ref, and the click does nothing
      // once it is gone.
      SaveBattlePetInfo* state = &info;
      UIPointerCallback click(engine::Ref<MainWin>(mainwin), [this, cell, state](engine::PointerEventData&) {
        if (SceneObject* c = cell.get()) ClickBattleCell(c, *state);
      });
      WinBase::AddEventCallBack(frame, engine::EventTriggerType::PointerClick, click,
                                WinBase::UIType::CommonButton);
      // The cell's own click runs first of the frame's clicks.
      if (auto* trigger = frame->GetComponent<UIPointerEventTrigger>()) {
        // Moves the new click to the front and keeps the others in order: [a, b, click] becomes
        // [click, a, b].
        auto& list = trigger->delegates;
        const auto at = std::find_if(list.begin(), list.end(), [&click](const UIPointerEventTrigger::UIEntry& e) {
          return e.eventID == engine::EventTriggerType::PointerClick && e.callback == click;
        });
        if (at != list.end()) std::rotate(list.begin(), at, at + 1);
      }
      // Kept so that the next draw can remove exactly this callback and leave the frame's other
      // clicks in place.
      CallBackList.push_back({engine::Ref<SceneObject>(frame), click});
    }
    auto* drag = tran->GetComponent<DragEvent>();
    if (!drag) drag = tran->AddComponent<DragEvent>();
    drag->moveItemClone = engine::Ref<SceneObject>(frame);
    if (auto* layer = info.dragItemParent ? info.dragItemParent->GetComponent<engine::RectTransform>() : nullptr)
      drag->parentTransform = engine::Ref<engine::RectTransform>(layer);
    // Replaced at each draw, since the cell may now hold another pet. Group 1 is what LineUpDrop
    // reads as a drag that started in the line-up.
    DragEventPetData data;
    data.targetPet = pet->Id;
    data.group = 1;
    data.targetItem = engine::Ref<SceneObject>(tran);
    data.index = index;
    drag->parameter = data;
  } else if (auto* drag = tran->GetComponent<DragEvent>()) {
    // Without this a cell that lost its pet could still be dragged with the old pet's id.
    engine::DestroyImmediate(drag);
  }
  if (type == Model::PetBattleContainer::LOCK) {
    SceneObject* lock = templateparts::Child(tran, "bg/lock");
    templateparts::Show(lock, true);
    int32_t unlockLv = 0;
    if (const auto constants = Config::GameConstant::GetItemDefault())
      if (index >= 0 && static_cast<size_t>(index) < constants->pet_position.size())
        unlockLv = constants->pet_position[static_cast<size_t>(index)];
    if (auto* text = templateparts::Child(lock, "text") ? templateparts::Child(lock, "text")->GetComponent<engine::Text>() : nullptr)
      text->SetText(Localization::StrFormat("-400540", unlockLv));
    // A locked cell loses its drop target, so a drop doesn't reach it; LineUpDrop checks the lock
    // again on its own.
    if (auto* drop = tran->GetComponent<DropEvent>()) engine::DestroyImmediate(drop);
  } else {
    templateparts::Show(templateparts::Child(tran, "bg/lock"), false);
    auto* drop = tran->GetComponent<DropEvent>();
    if (!drop) drop = tran->AddComponent<DropEvent>();
    if (auto* image = bg ? bg->GetComponent<engine::Image>() : nullptr)
      drop->containerImage = engine::Ref<engine::Image>(image);
    drop->receiving = engine::Ref<engine::RectTransform>(tran->GetComponent<engine::RectTransform>());
    // Stored as int32_t because the drop handler asks ParamCast for that type and ignores the drop
    // if the cast gives null.
    drop->parameter = static_cast<int32_t>(index);
    SaveBattlePetInfo* state = &info;
    drop->OnDropEvent =
        DropEvent::OnDropDelegate(engine::Ref<MainWin>(mainwin), [this, state](std::any dragData, std::any dropData) {
          const auto* d = engine::ParamCast<DragEventPetData>(&dragData);
          const auto* slot = engine::ParamCast<int32_t>(&dropData);
          if (d && slot) LineUpDrop(*d, *slot, *state);
        });
  }
  const bool free = type == Model::PetBattleContainer::UNBATTLE;
  templateparts::Show(templateparts::Child(tran, "bg/info"), free);
  if (free && bg) {
    SaveBattlePetInfo* state = &info;
    WinBase::AddEventCallBack(bg, engine::EventTriggerType::PointerClick,
                              UIPointerCallback(engine::Ref<MainWin>(mainwin), [state](engine::PointerEventData&) {
                                if (state->OpenPetBag) state->OpenPetBag(true, nullptr);
                              }));
  }
}

void WinPetParent::SetBattleItemTips(bool isopen, SaveBattlePetInfo& info) const {
  for (size_t i = 0; i < info.battlePets().size(); ++i) {
    SceneObject* label = templateparts::Child(CellOf(info, static_cast<int>(i)), "bg/info");
    if (auto* text = label ? label->GetComponent<engine::Text>() : nullptr)
      text->SetText(Localization::GetString(isopen ? "-1001142" : "-1001143").value_or(""));
  }
}

void WinPetParent::ClickBattleCell(SceneObject* cell, SaveBattlePetInfo& info) {
  Pet* pet = nullptr;
  // The pet is looked up from the slot at click time, so a cell whose pet was exchanged after the
  // click was bound still yields the current one.
  for (size_t i = 0; i < info.battle_pets.size(); ++i)
    if (info.battle_pets[i].get() == cell && i < info.battlePets().size()) pet = MyPet(info.battlePets()[i]);
  if (!pet) return;
  const Pet* held = info.savePetData.SavePet();
  // A click on the held pet opens its menu; the first click on another pet only makes it the held
  // one.
  if (held && held->Id == pet->Id) {
    if (OpenPetMenu) OpenPetMenu(cell);
    return;
  }
  // Must run before SaveTran is overwritten, or the old cell would keep its mark.
  templateparts::Show(templateparts::Child(info.savePetData.SaveTran.get(), "bg/frame/choose"), false);
  info.savePetData.SetSavePet(pet);
  info.savePetData.SaveTran = engine::Ref<SceneObject>(cell);
  templateparts::Show(templateparts::Child(cell, "bg/frame/choose"), true);
  GetPetLoveProperty(pet, info);
  if (info.UpdateUIInfo) info.UpdateUIInfo();
  Broadcast67();
}

// --- Drops and flights ---

bool WinPetParent::LineUpDrop(const DragEventPetData& drag, int drop_index, SaveBattlePetInfo& info) {
  // One flight at a time, from either side: a second drop could otherwise
  // put one pet into two slots.
  if (info.IsIsRunMoveMoveBattleChangeItem || (IsBagFlightRunning && IsBagFlightRunning())) return false;
  // A reference, so the writes below change info's line-up directly. The method returns true as
  // soon as the drop is accepted, which for an occupied slot is before the slots change.
  LineUp& slots = info.battlePets();
  SceneObject* target = CellOf(info, drop_index);
  // Guard: an index outside slots would be read out of range.
  if (!target || drop_index < 0 || static_cast<size_t>(drop_index) >= slots.size()) return false;
  // Guard: a locked slot takes no drop, and a pet the player no longer has
  // cannot join.
  if (slots[static_cast<size_t>(drop_index)] == Model::PetBattleContainer::LOCK) return false;
  Pet* P = MyPet(drag.targetPet);
  if (!P) return false;
  const bool fromLineUp = drag.group == 1;
  // Guard: a line-up cell dropped on itself changes nothing.
  if (fromLineUp && drag.index == drop_index) return false;
  // Only a drag from outside the line-up can bring in a pet a second time; a move within it leaves
  // the set of pets the same.
  if (!fromLineUp && User::IsHaveBattlePet(&slots, P->Id)) {
    templateparts::Tip("-300330", 2);
    return false;
  }
  if (!P->isIndentify) {
    RosterShared::OfferAppraisal("-1005467", mainwin.get());
    return false;
  }
  // An occupied slot needs both a pet entry and a visible frame. S can still be null when the
  // entry's pet is no longer found.
  const bool taken = FrameShown(target) && HoldsPet(slots[static_cast<size_t>(drop_index)]);
  Pet* S = taken ? MyPet(slots[static_cast<size_t>(drop_index)]) : nullptr;
  if (!fromLineUp && !User::IsAddBattlePet(P, S, &slots)) {
    templateparts::Tip("-300332", 2);
    return false;
  }
  SceneObject* receive = drag.targetItem.get();
  if (taken) {
    // Stays set until MoveBattleChangeItem is done, and turns away drops in the meantime.
    info.IsIsRunMoveMoveBattleChangeItem = true;
    const int64_t sourceId = slots[static_cast<size_t>(drop_index)];
    SceneObject* copy = WinBase::Clone(target, target->activeSelf(), target->activeSelf());
    if (SceneObject* layer = info.dragItemParent.get()) {
      // The position is taken before the copy changes its parent and is set again after, so the
      // flight starts over the target cell.
      const engine::Vector3 at = target->position();
      copy->SetParent(layer, true);
      copy->SetPosition(at);
      copy->SetLocalScale({1, 1, 1});
      if (auto* from = target->GetComponent<engine::RectTransform>())
        if (auto* to = copy->GetComponent<engine::RectTransform>()) to->SetSizeDelta(from->sizeDelta());
    }
    // This delayed destroy and the routine's own one both aim at the copy; the routine holds it by
    // Ref, so it skips a copy that is already gone.
    engine::Destroy(copy, kFlightSeconds);
    if (MainWin* owner = mainwin.get())
      owner->StartRoutine(MoveBattleChangeItem(engine::Ref<SceneObject>(copy), engine::Ref<SceneObject>(target),
                                               engine::Ref<SceneObject>(receive), sourceId, P->Id, drag.index,
                                               drop_index, fromLineUp, &info));
    return true;
  }
  templateparts::Show(templateparts::Child(target, "bg/frame"), true);
  templateparts::Show(templateparts::Child(target, "bg/info"), false);
  User::SetPetValue(slots, drop_index, P->Id);
  SetBattleItemData(P, target, P->Id, drop_index, info);
  if (fromLineUp) {
    AddPetRPPListener(P->Id, target, true);
    // Pet 7 dragged from slot 2 to slot 0 turns [free, 5, 7] into [7, 5, free].
    User::SetPetValue(slots, drag.index, Model::PetBattleContainer::UNBATTLE);
    // The emptied cell is redrawn as a free slot. Only hidden and renamed,
    // it would keep its drag source with the moved pet, and a drag from the
    // empty cell would put that pet into a second slot.
    SetBattleItemData(nullptr, receive, Model::PetBattleContainer::UNBATTLE, drag.index, info);
    templateparts::Show(templateparts::Child(receive, "bg/frame"), false);
    if (ReSetHand) ReSetHand();
  } else {
    StartListening(MyPet(slots[static_cast<size_t>(drop_index)]));
    SetCurrBattlePet(P, nullptr, info);
    if (ShowPetBattleTipEvent) ShowPetBattleTipEvent();
    if (ReSetHand) ReSetHand();
    Messenger::Broadcast(kSetBattlePetReturn);
  }
  // Falls back to the first pet in the slots when the held one is gone or its cell no longer shows
  // a frame.
  if (!FrameShown(info.savePetData.SaveTran.get()) || !info.savePetData.SavePet())
    SetCurrBattlePet(nullptr, nullptr, info);
  ShowPetLovePropertyChange(info);
  if (info.UpdateUIInfo) info.UpdateUIInfo();
  Broadcast67();
  Messenger::Broadcast(GlobalEvent_Type::宠物_出战位更新);
  Messenger::Broadcast(kSetDropPetLoveChangeFetter, static_cast<Pet*>(P));
  return true;
}

// The names follow the flying copy, not the drag: source and source_pet are the cell dropped on
// and the pet that was in it, receive is the cell the drag came from, and receive_pet is the
// dragged pet. info is a bare pointer and must outlive the flight.
engine::Routine WinPetParent::MoveBattleChangeItem(engine::Ref<SceneObject> copy, engine::Ref<SceneObject> source,
                                                   engine::Ref<SceneObject> receive, int64_t source_pet,
                                                   int64_t receive_pet, int drag_index, int drop_index,
                                                   bool IsSameList, SaveBattlePetInfo* info) {
  if (SceneObject* c = copy.get())
    if (SceneObject* r = receive.get()) engine::DOMove(c, r->position(), kFlightSeconds);
  co_await engine::WaitForSeconds(kFlightSeconds);
  if (SceneObject* c = copy.get()) engine::DestroyImmediate(c);
  Pet* S = MyPet(source_pet);
  Pet* P = MyPet(receive_pet);
  // The slots take their new entries when the flight lands.
  LineUp& slots = info->battlePets();
  // Checked again here because the line-up may have changed size during the wait.
  const auto inRange = [&slots](int i) { return i >= 0 && static_cast<size_t>(i) < slots.size(); };
  if (IsSameList) {
    // With slots [5, 7] and 7 dragged from index 1 onto index 0, pet 5 is drawn in cell 1 and 7 in
    // cell 0, then the swap gives [7, 5]. The draws take their ids from the arguments, so they
    // don't depend on the swap.
    SetBattleItemData(S, receive.get(), source_pet, drag_index, *info);
    SetBattleItemData(P, source.get(), receive_pet, drop_index, *info);
    if (inRange(drop_index) && inRange(drag_index))
      std::swap(slots[static_cast<size_t>(drop_index)], slots[static_cast<size_t>(drag_index)]);
    AddPetRPPListener(source_pet, receive.get(), true);
    AddPetRPPListener(receive_pet, source.get(), true);
  } else {
    const Pet* held = info->savePetData.SavePet();
    const int64_t heldId = held ? held->Id : 0;
    if (inRange(drop_index)) User::SetPetValue(slots, drop_index, receive_pet);
    StartListening(P);
    if (S) S->RemoveListener();
    if (ShowPetBattleTipEvent) ShowPetBattleTipEvent();
    SetBattleItemData(P, source.get(), receive_pet, drop_index, *info);
    AddPetRPPListener(receive_pet, source.get(), true);
    if (P) SetCurrBattlePet(P, nullptr, *info);
    ShowPetLovePropertyChange(*info);
    if (info->UpdateUIInfo) info->UpdateUIInfo();
    Messenger::Broadcast(kSetDropPetLoveChangeFetter, P);
    Qz::Logger::Log(fmt::format("source_pet.Id = {},save_pet_id = {},battle_type={}", source_pet, heldId,
                                static_cast<int32_t>(info->battlePetsType)));
  }
  if (ReSetHand) ReSetHand();
  // The flag falls one frame after the landing, so a drop in the landing frame is still refused.
  co_await engine::NextFrame();
  info->IsIsRunMoveMoveBattleChangeItem = false;
}

void WinPetParent::ShowPetLovePropertyChange(SaveBattlePetInfo& info) {
  // A copy, because GetPetLoveProperty below writes the new names into the same field.
  const std::vector<std::string> before = info.sctivatePetLoveNameArray.value_or(std::vector<std::string>{});
  const bool hadBefore = info.sctivatePetLoveNameArray.has_value() && !before.empty();
  GetPetLoveProperty(GetCurrShowPet(info), info);
  const std::vector<std::string>& now = *info.sctivatePetLoveNameArray;
  if (now.empty()) return;
  std::string message;
  // Lists of equal size are compared place by place, and the last difference wins. Before ["",
  // "A"], now ["B", "A"] announces "B" with text -100377; before ["A"], now [""] announces "A"
  // with -300125.
  if (hadBefore && before.size() == now.size()) {
    for (size_t i = 0; i < now.size(); ++i) {
      if (now[i] == before[i]) continue;
      message = before[i].empty() ? Localization::StrFormat("{0}" + Localization::GetString("-100377").value_or(""),
                                                            now[i])
                                  : Localization::StrFormat("{0}" + Localization::GetString("-300125").value_or(""),
                                                            before[i]);
    }
  } else {
    for (const std::string& name : now) {
      // With no earlier names, blank ones are passed over; if there were some but the size
      // differs, the first name is taken as it is.
      if (hadBefore || !name.empty()) {
        message = Localization::StrFormat("{0}" + Localization::GetString("-100377").value_or(""), name);
        break;
      }
    }
  }
  if (message.empty() || WindowHooks::IsBanShuReview()) return;
  if (auto manager = WindowManager::Instance()) manager->ShowTip(message, 2.0f, false, false);
}

// --- Sending ---

engine::Routine WinPetParent::SendPetSetPetBattleIE(SaveBattlePetInfo* info) {
  // Waits a full interval before the first send. The flag is tested again after the wait because
  // it may have been cleared meanwhile, and then nothing more is sent. IsSendPetSetPetBattle
  // decides in each round whether to send. info must outlive the loop.
  while (IsRunSendPetSetPetBattle) {
    co_await engine::WaitForSeconds(static_cast<float>(kSendIntervalSeconds));
    if (!IsRunSendPetSetPetBattle) break;
    if (IsSendPetSetPetBattle(*info)) SendPetSetPetBattle(*info);
  }
}
