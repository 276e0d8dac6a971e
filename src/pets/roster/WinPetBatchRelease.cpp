/*
 * Offers a grid of toggles, one row per evolution stage, in which only stage and grade
 * combinations that match a releasable pet can be ticked. Start finds the template parts and then
 * runs CheckType, SetToggles and SetInfo; SetToggles needs the flags that CheckType leaves in
 * checkList. The ticks live in the toggle components themselves, so confirming reads them back
 * through Selection and passes them to the open choosers before closing. No pet is changed here.
 */
#include "pets/roster/WinPetBatchRelease.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "model/Pet.h"
#include "model/User.h"
#include "pets/roster/RosterShared.h"
#include "pets/roster/WinPetBagChoose.h"
#include "tables/ConstantTables.h"
#include "tables/PetTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/WindowManager.h"

namespace {
using engine::SceneObject;
}

void WinPetBatchRelease::Register() {
  engine::ComponentRegistry::Register<WinPetBatchRelease>("WinPetBatchRelease");
}

// The window takes no parameter; what it shows comes from the user model and the tables.
void WinPetBatchRelease::OnInit(std::any) {}

std::vector<SceneObject*> WinPetBatchRelease::Toggles(int r) const {
  std::vector<SceneObject*> out;
  SceneObject* list = TypeList.get();
  SceneObject* row = list ? list->GetChild(r) : nullptr;
  SceneObject* group = row ? row->FindChild("SelectGroup") : nullptr;
  // The group test sits in the loop condition, so a missing list, row or group gives an empty
  // vector.
  for (int g = 0; group && g < group->childCount(); ++g) out.push_back(group->GetChild(g));
  return out;
}

void WinPetBatchRelease::Start() {
  MainWin::Start();
  SceneObject* root = gameObject();
  MainBg = engine::Ref<SceneObject>(root->FindChild("bg"));
  InnerBg = engine::Ref<SceneObject>(MainBg ? MainBg->FindChild("inner") : nullptr);
  TypeList = engine::Ref<SceneObject>(InnerBg ? InnerBg->FindChild("list") : nullptr);
  if (SceneObject* list = TypeList.get()) {
    ZerothLevel = engine::Ref<SceneObject>(list->GetChild(0));
    FirstLevel = engine::Ref<SceneObject>(list->GetChild(1));
    SecondLevel = engine::Ref<SceneObject>(list->GetChild(2));
  }
  Btn_Confirm = engine::Ref<SceneObject>(MainBg ? MainBg->FindChild("btn_confirm") : nullptr);
  engine::Ref<WinPetBatchRelease> self(this);
  AddEventCallBack(root, engine::EventTriggerType::PointerClick,
                   UIPointerCallback(this, &WinPetBatchRelease::onClickThis));
  AddEventCallBack(Btn_Confirm.get(), engine::EventTriggerType::PointerClick,
                   UIPointerCallback(this, &WinPetBatchRelease::onClickConfirm));
  CheckType();
  SetToggles();
  SetInfo();
}

void WinPetBatchRelease::CheckType() {
  checkList.clear();
  const size_t rows = TypeList ? static_cast<size_t>(TypeList->childCount()) : 0;
  // All three rows are filled with false before the user is looked up, so the early return below
  // still leaves a complete table and SetToggles disables every toggle.
  for (int r = 0; r < kRows; ++r) checkList[r] = std::vector<bool>(rows, false);
  Model::User* me = Model::User::Me.get();
  if (!me) return;
  std::vector<int64_t> pets;
  me->GetReleasePets(pets);
  for (int64_t id : pets) {
    const Model::Pet* pet = me->GetPet(id);
    if (!pet || WinPetBagChoose::BusyOf(*pet, false) != WinPetBagChoose::Busy::None) continue;
    const auto row = Config::PetData::GetPetData(pet->ProtoId);
    // A kind without a table row gets stage 0, which the range check then drops.
    const int32_t stage = row ? row->pet_stage : 0;
    const int32_t grade = pet->GetPetAptitudeIndex();
    // Guard: a stage outside the three rows would be read out of range.
    if (stage < 1 || stage > kRows) continue;
    auto& flags = checkList[stage - 1];
    // Stage and grade count from 1, the table from 0: a pet of stage 2 and grade 3 sets
    // checkList[1][2]. Grade 0, or a grade beyond the row's flags, sets nothing.
    if (grade >= 1 && static_cast<size_t>(grade) <= flags.size()) flags[static_cast<size_t>(grade - 1)] = true;
  }
}

void WinPetBatchRelease::SetToggles() {
  engine::Ref<WinPetBatchRelease> self(this);
  for (int r = 0; r < kRows; ++r) {
    const auto toggles = Toggles(r);
    for (size_t g = 0; g < toggles.size(); ++g) {
      SceneObject* object = toggles[g];
      auto* toggle = object->GetComponent<engine::Toggle>();
      // A toggle with no flag of its own counts as off.
      const bool on = g < checkList[r].size() && checkList[r][g];
      if (toggle) toggle->SetInteractable(on);
      // Clearing first keeps a repeated call from stacking tip handlers, and frees a toggle that
      // has become available from its old one.
      RemoveAllEventCallBack(object);
      if (!on)
        AddEventCallBack(object, engine::EventTriggerType::PointerClick,
                         UIPointerCallback(this, &WinPetBatchRelease::onDisableClick), UIType::Other);
    }
  }
}

void WinPetBatchRelease::SetInfo() {
  const auto constants = Config::GameConstant::GetItemDefault();
  if (!constants) return;
  const Config::Text* texts[kRows] = {&constants->free_desc1, &constants->free_desc2, &constants->free_desc3};
  for (int r = 0; r < kRows; ++r) {
    SceneObject* list = TypeList.get();
    SceneObject* row = list ? list->GetChild(r) : nullptr;
    SceneObject* income = row ? row->FindChild("Income") : nullptr;
    // A text without a translation is shown as its raw table value.
    if (auto* label = income ? income->GetComponent<engine::Text>() : nullptr)
      label->SetText(Localization::GetString(*texts[r]).value_or(*texts[r]));
  }
}

std::map<int32_t, std::vector<bool>> WinPetBatchRelease::Selection() const {
  std::map<int32_t, std::vector<bool>> selected;
  for (int r = 0; r < kRows; ++r) {
    // Taking the reference creates the entry even when the row has no toggles, so the result holds
    // keys 0 to 2 in every case.
    auto& flags = selected[r];
    for (SceneObject* object : Toggles(r)) {
      auto* toggle = object->GetComponent<engine::Toggle>();
      // An object without a Toggle component still adds false, which keeps position g matched to
      // grade g + 1.
      flags.push_back(toggle && toggle->isOn());
    }
  }
  return selected;
}

void WinPetBatchRelease::onClickConfirm(engine::PointerEventData&) {
  const auto selected = Selection();
  // The two deliveries are independent: each chooser that is open receives the same selection, and
  // with neither open the window just closes.
  if (auto manager = WindowManager::Instance()) {
    if (auto* chooser = manager->GetWindow<WinPetBagChoose>()) chooser->BatchReleaseSelect(selected);
    // The camp pet chooser takes the same selection by name.
    if (MainWin* camp = manager->GetWindow("WinCampPetChoose")) camp->Invoke("BatchReleaseSelect", selected);
  }
  Close();
}

// Only a tap on the backdrop itself: one on the panel reaches this handler
// too.
void WinPetBatchRelease::onClickThis(engine::PointerEventData& e) {
  if (e.rawPointerPress.get() == gameObject()) Close();
}

void WinPetBatchRelease::onDisableClick(engine::PointerEventData&) {
  if (auto manager = WindowManager::Instance()) manager->ShowTip("-300372", 5);
}
