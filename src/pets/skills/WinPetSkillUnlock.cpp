/*
 * Shows what a skill's unlock requires and sends the request once conditions and costs are met.
 * OnInit stores the pet id and skill id, Awake subscribes to the answer, and Start draws the
 * conditions and fills saveConsumeItems along with the cost rows. OnOk tests that same record
 * before sending. Sending leaves the window open; the answer handler closes it.
 */
#include "pets/skills/WinPetSkillUnlock.h"

#include <vector>

#include "engine/core/AnyParam.h"
#include "engine/core/SceneObject.h"
#include "model/Pet.h"
#include "model/User.h"
#include "net/NetDataControllerManager.h"
#include "pets/roster/WinPetParent.h"
#include "pets/skills/SkillPageParts.h"
#include "protocol/pet/NDCPet.h"
#include "protocol/pet/pet.pb.h"
#include "tables/PetTables.h"
#include "tables/SkillTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/TemplateParts.h"

namespace {

using Model::Pet;

}  // namespace

// Defined here because WinPetParent is only forward-declared in the header, and the unique_ptr
// needs the full type to delete it.
WinPetSkillUnlock::~WinPetSkillUnlock() = default;

void WinPetSkillUnlock::OnInit(std::any param) {
  const auto* args = engine::ParamCast<std::vector<std::any>>(&param);
  // Guard: a parameter of fewer than 2 entries would be read out of range.
  if (!args || args->size() < 2) return;
  // Each entry is read on its own. A wrong type leaves that field at its default, and a null pet
  // gives id 0.
  if (const auto* p = engine::ParamCast<Pet*>(&(*args)[0])) pet = *p ? (*p)->Id : 0;
  if (const auto* id = engine::ParamCast<std::string>(&(*args)[1])) skill_id = *id;
}

void WinPetSkillUnlock::Awake() {
  MainWin::Awake();
  Receive(NDCPet::kRevPetUnlockSkill, &WinPetSkillUnlock::RevPetUnlockSkill);
}

void WinPetSkillUnlock::Start() {
  MainWin::Start();
  winPetParent = std::make_unique<WinPetParent>(this);
  // The cost rows are built on *winPetParent, so it must exist first. costRows is declared after
  // it in the class and is therefore destroyed before it.
  costRows = std::make_unique<PetCostRows>(*winPetParent);
  modelPet = engine::Ref<NDCPet>(NetDataControllerManager::Singleton().GetModel<NDCPet>());
  // Paired with RemoveView in OnDestroy, which passes the same object.
  if (NDCPet* controller = modelPet.get()) controller->AddView(NDCPet::kRevPetUnlockSkill, gameObject());
  engine::SceneObject* root = gameObject();
  info0 = engine::Ref<engine::SceneObject>(root->Find("bg/dir1"));
  info1 = engine::Ref<engine::SceneObject>(root->Find("bg/dir2"));
  item_list = engine::Ref<engine::SceneObject>(root->Find("bg/list"));
  item_clone = engine::Ref<engine::SceneObject>(item_list ? item_list->FindChild("item") : nullptr);
  // The row inside the list serves as the pattern for the cost rows, so it is hidden itself.
  templateparts::Show(item_clone.get(), false);
  Pet* owner = SkillPageParts::MyPet(pet);
  const auto row = Config::SkillInfoItem::GetItem(skill_id);
  // A missing pet, table row or condition list gives no lines, which blanks both labels. With a
  // single condition the first label shows it and the second is empty.
  const std::vector<std::string> lines =
      owner && row ? owner->GetLimitConditionInfos(row->skill_limit).value_or(std::vector<std::string>{})
                   : std::vector<std::string>{};
  templateparts::SetLabel(info0.get(), lines.size() > 0 ? lines[0] : std::string());
  templateparts::SetLabel(info1.get(), lines.size() > 1 ? lines[1] : std::string());
  // Emptied before the fill so that OnOk judges only the rows drawn here.
  saveConsumeItems.clear();
  if (owner && row)
    costRows->RefreshConsumeItemList(owner, &row->skill_spend, item_list.get(), item_clone.get(), &saveConsumeItems,
                                     PetCostRows::CONSUME_PETS);
  templateparts::OnTap(this, root->Find("bg/btn_ok"), [this] { OnOk(); }, UIPointerEventTrigger::UIType::CommonButton, templateparts::EarlierTaps::Replace);
  templateparts::OnTap(this, root->Find("bg/btn_cencel"), [this] { Close(); }, UIPointerEventTrigger::UIType::CommonButton, templateparts::EarlierTaps::Replace);
  AddEventCallBack(root, engine::EventTriggerType::PointerClick,
                   UIPointerCallback(engine::Ref<WinPetSkillUnlock>(this),
                                     [this](engine::PointerEventData& e) {
                                       if (e.pointerPress.get() == gameObject()) Close();
                                     }),
                   UIType::CommonButton);
}

void WinPetSkillUnlock::OnDestroy() {
  // Done before the base teardown, while the window's object is still at hand.
  if (NDCPet* controller = modelPet.get()) controller->RemoveView(gameObject());
  MainWin::OnDestroy();
}

void WinPetSkillUnlock::OnOk() {
  // Pet and row are looked up again, since the pet may have changed or gone since Start drew the
  // window.
  const Pet* owner = SkillPageParts::MyPet(pet);
  const auto row = Config::SkillInfoItem::GetItem(skill_id);
  if (!owner || !row) return;  // guard: the pet or the skill's row is gone
  // An empty string means that every condition is met. Conditions come before costs, so when both
  // fall short the condition is the one shown.
  const std::string unmet = owner->GetLimitCondits(row->skill_limit);
  if (!unmet.empty()) {
    templateparts::Tip(unmet, 2);
    return;
  }
  if (!PetCostRows::IsReachConsumeItem(&saveConsumeItems)) {
    templateparts::Tip(SkillPageParts::Text("-300261"), 2);
    return;
  }
  Pb::Pet_UnlockSkill msg;
  msg.set_id(static_cast<int32_t>(owner->Id));
  msg.set_skillid(skill_id);
  if (NDCPet* controller = modelPet.get()) controller->SendPetUnlockSkill(msg);
}

void WinPetSkillUnlock::RevPetUnlockSkill(std::any) { Close(); }
