// WinPetMainSkill: the esoteric tab. The slot row (closed, open and empty,
// or a skill; common slots before the pet's born ones), opening the next
// closed slot behind two message boxes and the item check (30053), the
// player's lock flags with the lock counter, and the learning list plug.
#include <fmt/format.h>

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "model/Pet.h"
#include "model/User.h"
#include "net/GlobalEvent.h"
#include "pets/roster/WinPet.h"
#include "pets/roster/WinPetParent.h"
#include "pets/skills/SkillPageParts.h"
#include "pets/skills/WinPetMainSkill.h"
#include "pets/skills/WinPetSkillEsotericDetailed.h"
#include "protocol/pet/NDCPet.h"
#include "protocol/pet/pet.pb.h"
#include "qz/Logger.h"
#include "tables/ConstantTables.h"
#include "tables/ItemTables.h"
#include "tables/SkillTables.h"
#include "ui/localization/Localization.h"
#include "ui/redpoint/RPPListener.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WinBase.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/tips/MessageBox.h"

namespace {

using engine::SceneObject;
using Model::Pet;
using SkillEvent = GlobalEvent_Type;

}  // namespace

// In McSkills, -1 is a closed slot, 0 an open empty one, and other values are ids of
// Config::EsotericSkill rows. Counting everything but -1 gives the opened slots: {7, 0, -1, -1}
// yields 2. The slot click adds 1 to this to find the position to open next.
int32_t WinPetMainSkill::GetUnlockSkillEsotericNum(const Pet* pet) {
  if (!pet) {
    Qz::Logger::Log("GetUnlockSkillEsotericNum pet is null !");
    return -1;
  }
  return static_cast<int32_t>(std::count_if(pet->McSkills.begin(), pet->McSkills.end(), [](int32_t v) { return v != -1; }));
}

// Closed slots don't count as empty, so {7, -1} is true and {7, 0, -1} is false. A list without
// any 0 is true even when it is empty or wholly closed.
bool WinPetMainSkill::IsSkillEsoterilock(const std::vector<int32_t>& mcSkills) {
  return std::find(mcSkills.begin(), mcSkills.end(), 0) == mcSkills.end();
}

// With {7, 9, -1} no slot is empty and two are open, so the answer is pos_locking of row 2. With
// {7, 0, -1} it is 0 before the table is read. An open count without a table row also allows no
// locks.
int32_t WinPetMainSkill::SearchSkillEsotericLockItemAllNum(const std::vector<int32_t>& mcSkills) {
  if (!IsSkillEsoterilock(mcSkills)) return 0;
  const auto open = std::count_if(mcSkills.begin(), mcSkills.end(), [](int32_t v) { return v != -1; });
  const auto row = Config::EsotericPos::GetItem(open);
  return row ? row->pos_locking : 0;
}

int32_t WinPetMainSkill::SearchSkillEsotericLockItemNum(const std::vector<bool>& locks) {
  return static_cast<int32_t>(std::count(locks.begin(), locks.end(), true));
}

bool WinPetMainSkill::IsSkillEsotericMenuBtnLocked() { return !Model::User::IsOpenPetMenu(kEsotericUnlockRow); }

std::string WinPetMainSkill::GetSkillEsotericMenuBtnLockedTip() {
  const auto row = Config::UnlockPreviewData::GetUnlockPreview(kEsotericUnlockRow);
  return row ? row->unlock_Des : std::string();
}

// With prices {10, 20, 30}, two locks cost 30. Five locks cost 60, because the sum stops at the
// end of the table without reporting it; compare with LockPriceCount to notice that case. Zero or
// negative locks cost 0.
int64_t WinPetMainSkill::LockPrice(int32_t locks) {
  const auto constants = Config::GameConstant::GetItemDefault();
  int64_t price = 0;
  if (!constants) return 0;
  for (int32_t k = 0; k < locks && static_cast<size_t>(k) < constants->esoteric_pos.size(); ++k)
    price += constants->esoteric_pos[static_cast<size_t>(k)];
  return price;
}

int32_t WinPetMainSkill::LockPriceCount() {
  const auto constants = Config::GameConstant::GetItemDefault();
  return constants ? static_cast<int32_t>(constants->esoteric_pos.size()) : 0;
}

// The flags must be rebuilt before the slots are filled and the counter is refreshed, since both
// read them. Any toggle made through SetSkillEsotericLockItem that is not yet in mcSkillsLockData
// is lost here.
void WinPetMainSkill::InitSkillEsotericData() {
  Pet* pet = Shown();
  if (!pet) {
    Qz::Logger::Log("InitSkillEsotericData pet is null!!!");
    return;
  }
  // One flag per slot, all false first, so slots beyond a shorter mcSkillsLockData stay unlocked
  // and a longer one is cut off.
  esoteric_study_skill_locks.assign(pet->McSkills.size(), false);
  for (size_t i = 0; i < esoteric_study_skill_locks.size() && i < pet->mcSkillsLockData.size(); ++i)
    esoteric_study_skill_locks[i] = pet->mcSkillsLockData[i];
  if (SceneObject* list = esoteric_item_clone_list.get()) {
    WinBase::InitListData(list, esoteric_item_clone.get(), static_cast<int>(pet->McSkills.size()), 1);
    // Slot i is child i + 1 of the list; SetSkillEsotericLockItem relies on the same offset.
    for (size_t i = 0; i < pet->McSkills.size(); ++i)
      if (SceneObject* slot = list->GetChild(static_cast<int>(i) + 1)) SetSkillEsotericData(slot, *pet, static_cast<int>(i));
  }
  if (WinPet* hub = winPet.get()) {
    if (auto* plug = hub->GetWinPlug<WinPetSkillEsotericDetailed>()) {
      plug->InitData();
    } else if (!creatingDetailed_) {  // guard: one plug while its load is under way
      creatingDetailed_ = true;
      const engine::Ref<WinPetMainSkill> self(this);
      hub->AddWinPlug(BundlePath::pet_ui, PlugWinFile::pet_skill_esoteric_detailed, "WinPetSkillEsotericDetailed",
                      hub->gameObject(), MainWin::WinplugCompleted(self, [self](WinPlug* plug) {
                        if (!self) return;
                        // Cleared even when no plug arrived, so a later fill can try the load
                        // again.
                        self->creatingDetailed_ = false;
                        if (plug && self->skillMenuInfo[2]) plug->gameObject()->SetParent(self->skillMenuInfo[2].get(), true);
                      }));
    }
  }
  RefreshSkillEsotericLockItemNumInfo(*pet);
}

// The index must lie inside pet.McSkills; it is not checked here, and the fill loop guarantees it.
void WinPetMainSkill::SetSkillEsotericData(SceneObject* slot, Pet& pet, int index) {
  const int32_t value = pet.McSkills[static_cast<size_t>(index)];
  const int64_t petId = pet.Id;
  // The condition keeps the pet's id and looks the pet up on each evaluation, so it holds no
  // reference to a pet that may be gone by then. A pet that is not found gives no red point.
  SkillPageParts::RedPoint(slot, {SkillEvent::红点_宠物_秘传更新, SkillEvent::红点_宠物_刷新宠物}, [petId, index] {
    const Pet* p = SkillPageParts::MyPet(petId);
    return p && p->GetMCSkillSlotEmptyValue(index);
  });
  // The born slots are the last mcSkillBornPosCount entries: with 8 slots and a count of 2,
  // indexes 6 and 7 are born.
  const bool born = index >= static_cast<int>(pet.McSkills.size()) - pet.mcSkillBornPosCount;
  const std::string bundle =
      WindowFileNames::BundlePathName(static_cast<int>(BundlePath::pet_skill_property)).value_or("pet_skill_property");
  SkillPageParts::Sprite(this, bundle, born ? "xiyou_01" : "putong_01", slot->FindChild("bg"));
  SkillPageParts::Sprite(this, bundle, born ? "xiyou_02" : "putong_02", slot->Find("bg/bg1"));
  const bool filled = value != -1 && value != 0;
  templateparts::Show(slot->Find("bg/bg0"), filled);
  templateparts::Show(slot->Find("bg/bg1"), filled);
  templateparts::Show(slot->FindChild("lock"), value == -1);
  // Slots are filled again on redraws, so the mark is hidden first and the level text emptied
  // below. A value without a table row then shows nothing left over from the earlier skill.
  templateparts::Show(slot->Find("bg/tuijian"), false);
  if (filled) {
    templateparts::SetLabel(slot->Find("bg/bg1/lv"), "");
    if (const auto row = Config::EsotericSkill::GetItem(value)) {
      if (WinPet* hub = winPet.get(); hub && hub->winPetParent)
        hub->winPetParent->RefreshItemIcon(row->prop_id, slot->Find("bg/bg0"), WinPetParent::LoadImgType::横版, false);
      templateparts::SetLabel(slot->Find("bg/bg1/lv"), std::to_string(row->prop_quality));
      templateparts::Show(slot->Find("bg/tuijian"), WinPetSkillEsotericDetailed::IsShowTJ(&pet, row.get()));
    }
  }
  templateparts::Show(slot->Find("bg/FX_ui_jnxx_waiguang01"), filled && pet.isHeterochrome);
  // This mark sits under bg/bg0, which is shown for filled slots only, so a flag on an empty or
  // closed slot stays out of sight.
  templateparts::Show(slot->Find("bg/bg0/icon/lock"),
            static_cast<size_t>(index) < esoteric_study_skill_locks.size() && esoteric_study_skill_locks[index]);
  // Each fill registers the tap again; replacing the earlier one keeps a single tap from running
  // the handler several times.
  templateparts::OnTap(this, slot, [this, index] { OnEsotericSlotClick(index); }, UIPointerEventTrigger::UIType::CommonButton, templateparts::EarlierTaps::Replace);
}

// The slot's value decides the outcome: an empty slot does nothing, a closed one starts the
// opening dialogue, and a filled one opens the lock window.
void WinPetMainSkill::OnEsotericSlotClick(int index) {
  Pet* pet = Shown();
  // Guard: an index outside pet->McSkills would be read out of range.
  if (!pet || index < 0 || static_cast<size_t>(index) >= pet->McSkills.size()) return;
  const int32_t value = pet->McSkills[static_cast<size_t>(index)];
  if (value == 0) return;
  auto manager = WindowManager::Instance();
  if (!manager) return;
  if (value == -1) {
    // Slots open in order whichever closed one was tapped: for {7, 0, -1, -1}, tapping index 3
    // still offers position 3, which is index 2. Positions count from 1.
    const int32_t pos = GetUnlockSkillEsotericNum(pet) + 1;
    const auto row = Config::EsotericPos::GetItem(pos);
    if (!row) {
      templateparts::Tip(SkillPageParts::Text("-1001574"), 2);
      return;
    }
    // guard: a first cost row too short to hold an item id and count reads as none
    if (row->unlock_cost.empty() || row->unlock_cost[0].size() < 3) {
      templateparts::Tip(SkillPageParts::Text("-1001573"), 2);
      return;
    }
    // The offer is kept in members because the confirmation runs later, after this method has
    // returned; OnOpenSlotConfirmed reads them back.
    openPet_ = pet->Id;
    openPos_ = pos;
    openItem_ = row->unlock_cost[0][1];
    openCount_ = row->unlock_cost[0][2];
    const auto item = Config::PropData::GetItem(openItem_);
    openName_ = item ? item->prop_name() : std::string();
    MessageBox* box = manager->ShowMessageBox(SkillPageParts::Text("-300016"), Localization::StrFormat("-1001572", pos, openCount_, openName_),
                                              MessageBox::ButtonType::MB_OKCANCEL);
    if (box)
      box->SetButtonMessage(MessageBox::IDOK, Dialog::ClickCallback(this, &WinPetMainSkill::OnOpenSlotConfirmed));
    return;
  }
  const int32_t locked = SearchSkillEsotericLockItemNum(esoteric_study_skill_locks);
  const int32_t allowed = SearchSkillEsotericLockItemAllNum(pet->McSkills);
  const bool current =
      static_cast<size_t>(index) < esoteric_study_skill_locks.size() && esoteric_study_skill_locks[index];
  // The parameters are read by position, and std::any_cast needs the exact stored type, so the
  // order and types here (int, three int32_t, Pet*, bool) must match what the window expects.
  manager->CreateWindow(BundlePath::pet_ui, MainWinFile::pet_skill_lock, "WinPetSkillLock")
      ->SetParam(std::any(std::vector<std::any>{index, locked, allowed, value, pet, current}))
      .SetShowCoverBack(true)
      .Open();
}

void WinPetMainSkill::OnOpenSlotConfirmed() {
  // The pet is looked up again by id, since it or the shown pet may have changed while the box was
  // open.
  const Pet* pet = SkillPageParts::MyPet(openPet_);
  if (!pet || !Model::User::Me) return;
  const auto stack = Model::User::Me->FindPileItems(openItem_);
  // No stack of the item counts as holding 0, which leads to the shortage box.
  const int64_t held = stack ? stack->Num : 0;
  if (held < openCount_) {
    auto manager = WindowManager::Instance();
    if (!manager) return;
    MessageBox* box = manager->ShowMessageBox(SkillPageParts::Text("-300016"), Localization::StrFormat("-1001571", openName_),
                                              MessageBox::ButtonType::MB_OKCANCEL);
    // Copied by value so the second box keeps its item even if another slot tap overwrites
    // openItem_.
    const int32_t item = static_cast<int32_t>(openItem_);
    if (box)
      box->SetButtonMessage(MessageBox::IDOK,
                            Dialog::ClickCallback(engine::Ref<WinPetMainSkill>(this), [item] { SkillPageParts::OpenGetWay(item); }));
    return;
  }
  // Only the request is sent; McSkills is not changed here, so the slot still looks closed until
  // the page is redrawn with new data.
  Pb::Pet_UnLockMcSkillSlot msg;
  msg.set_petid(static_cast<int32_t>(pet->Id));
  msg.set_solt(openPos_);
  if (NDCPet* controller = modelPet.get()) controller->SendPetUnlockMcSkillSolt(msg);
}

void WinPetMainSkill::RefreshSkillEsotericLockItemNumInfo(const Pet& pet) {
  templateparts::SetLabel(esoteric_unlock_item_num.get(),
           Localization::StrFormat("-1000213", SearchSkillEsotericLockItemNum(esoteric_study_skill_locks),
                                   SearchSkillEsotericLockItemAllNum(pet.McSkills)));
}

// The new flag is the opposite of currentLock, not of the stored flag, so the caller must pass the
// state it showed. Only the page's own flags change, and no request is sent.
void WinPetMainSkill::SetSkillEsotericLockItem(int32_t index, const Pet* pet, bool currentLock) {
  if (!pet) {
    Qz::Logger::Log("SetSkillEsotericLockItem pet is null !!!");
    return;
  }
  // Both sizes are checked because the flags were sized at the last fill and may not match this
  // pet's slots.
  if (index < 0 || static_cast<size_t>(index) >= pet->McSkills.size() ||
      static_cast<size_t>(index) >= esoteric_study_skill_locks.size()) {
    Qz::Logger::Log("SetSkillEsotericLockItem index is error !!!");
    return;
  }
  esoteric_study_skill_locks[static_cast<size_t>(index)] = !currentLock;
  // Just this slot's mark is updated; a full refill would reload the stored flags and undo the
  // toggle.
  if (SceneObject* list = esoteric_item_clone_list.get())
    if (SceneObject* slot = list->GetChild(index + 1)) templateparts::Show(slot->Find("bg/bg0/icon/lock"), !currentLock);
  RefreshSkillEsotericLockItemNumInfo(*pet);
}
