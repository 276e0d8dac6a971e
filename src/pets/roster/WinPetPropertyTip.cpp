/*
 * Two windows are registered here by class name: a text bubble and a before/after table of a pet's
 * properties. In both, OnInit unpacks a boxed vector into fields and Start draws the template from
 * them, so OnInit has to come first or the defaults are shown. A tap on the window's root closes
 * it. The table holds the pet as an id and the hub as a Ref, and takes its property texts from a
 * WinPetParent helper.
 */
#include "pets/roster/WinPetPropertyTip.h"

#include "engine/core/AnyParam.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "model/Pet.h"
#include "pets/roster/RosterShared.h"
#include "pets/roster/WinPet.h"
#include "pets/roster/WinPetMainEvolvement.h"
#include "ui/windows/TemplateParts.h"

namespace {

using engine::SceneObject;

}  // namespace

void WinPetPropertyTip::Register() {
  engine::ComponentRegistry::Register<WinPetPropertyTip>("WinPetPropertyTip");
  engine::ComponentRegistry::Register<WinPetPropertyEsotericPreview>("WinPetPropertyEsotericPreview");
}

void WinPetPropertyTip::OnInit(std::any param) {
  const auto* slots = engine::ParamCast<std::vector<std::any>>(&param);
  // Guard: a parameter of fewer than 2 entries would be read out of range.
  if (!slots || slots->size() < 2) return;
  // A slot of another type fails its cast and leaves the field at its default, so a wrong position
  // still opens the bubble, placed from 0, 0, 0.
  if (const auto* text = engine::ParamCast<std::string>(&(*slots)[0])) info = *text;
  if (const auto* at = engine::ParamCast<engine::Vector3>(&(*slots)[1])) vo = *at;
  if (slots->size() >= 3)
    if (const auto* callback = engine::ParamCast<SetInfoData>(&(*slots)[2])) setInfoDataEvent = *callback;
}

void WinPetPropertyTip::Start() {
  MainWin::Start();
  SceneObject* root = gameObject();
  bg = engine::Ref<SceneObject>(root->Find("bg"));
  info_text = engine::Ref<SceneObject>(root->Find("bg/list/text"));
  // For a point at (5, 1, 0) the bubble lands at (2.3, 1.2, 0).
  if (SceneObject* bubble = bg.get()) bubble->SetPosition({vo.x - 2.7f, vo.y + 0.2f, vo.z});
  if (auto* label = info_text ? info_text->GetComponent<engine::Text>() : nullptr) label->SetText(info);
  // Runs after position and text are set, so what the callback changes on the root is not
  // overwritten here.
  if (setInfoDataEvent) setInfoDataEvent(root);
  templateparts::OnTap(this, gameObject(), [this] { Close(); }, UIPointerEventTrigger::UIType::Other);
}

void WinPetPropertyEsotericPreview::OnInit(std::any param) {
  const auto* slots = engine::ParamCast<std::vector<std::any>>(&param);
  // Guard: a parameter of fewer than 2 entries would be read out of range.
  if (!slots || slots->size() < 2) return;
  // A null pet is stored as 0; Start looks the pet up again by this id instead of keeping the
  // pointer.
  if (const auto* pet = engine::ParamCast<Model::Pet*>(&(*slots)[0])) save_pet = *pet ? (*pet)->Id : 0;
  WinPet* hub = nullptr;
  if (const auto* asHub = engine::ParamCast<WinPet*>(&(*slots)[1]))
    hub = *asHub;
  else if (const auto* asWindow = engine::ParamCast<MainWin*>(&(*slots)[1]))
    hub = dynamic_cast<WinPet*>(*asWindow);
  // A window that is no WinPet leaves the hub null, and Start then skips the tips and uses an
  // empty info.
  winPet = engine::Ref<WinPet>(hub);
  // The after column shows the step the evolution page has chosen.
  const WinPetMainEvolvement* page = hub ? hub->GetWinPlug<WinPetMainEvolvement>() : nullptr;
  // Read once while opening: a step chosen on the page afterwards does not reach this window.
  nextKind = page && page->savePetEvoItemDataNext ? page->savePetEvoItemDataNext->pet_config_id : -1;
}

void WinPetPropertyEsotericPreview::Start() {
  MainWin::Start();
  winPetParent = std::make_unique<WinPetParent>(this);
  std::array<SceneObject*, 6> before{}, after{};
  std::vector<SceneObject*> beforeTips, afterTips;
  for (int i = 0; i < 6; ++i) {
    before[static_cast<size_t>(i)] = gameObject()->Find("bg/bg/0/item" + std::to_string(i) + "/Text");
    after[static_cast<size_t>(i)] = gameObject()->Find("bg/bg/1/item" + std::to_string(i) + "/Text");
    beforeTips.push_back(gameObject()->Find("bg/bg/0/item" + std::to_string(i) + "/btn"));
    afterTips.push_back(gameObject()->Find("bg/bg/1/item" + std::to_string(i) + "/btn"));
  }
  // Each value's button explains its property, as on the hub's pages.
  if (WinPet* hub = winPet.get()) {
    hub->ShowPropertyTip(beforeTips, WinPet::Property_Tip_Type::FAMILY);
    hub->ShowPropertyTip(afterTips, WinPet::Property_Tip_Type::FAMILY);
  }
  // Lives to the end of Start, so the reference below stays valid when there is no hub.
  const WinPetParent::SaveBattlePetInfo empty;
  const WinPetParent::SaveBattlePetInfo& info = winPet ? winPet->saveBattlePetInfo : empty;
  const Model::Pet* pet = RosterShared::MyPet(save_pet);
  // Both columns describe the same pet; only the breakdown type and the kind passed last differ.
  WinPetParent::RefreshPropertyData(pet, before, WinPetParent::Pet_Property_Type::FAMILY, info, -1);
  WinPetParent::RefreshPropertyData(pet, after, WinPetParent::Pet_Property_Type::EVOLVEMENT, info, nextKind);
  templateparts::OnTap(this, gameObject(), [this] { Close(); }, UIPointerEventTrigger::UIType::Other);
}
