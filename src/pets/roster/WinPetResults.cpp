// WinPet: the growth results of the pet controller that the window hears
// (skills, experience, star, stage, evolution, awakening, equipment,
// crystals, individual values), the success window and the evolution scene.
#include "engine/core/AnyParam.h"
#include "protocol/pet/NDCPet.h"
#include "model/Pet.h"
#include "model/User.h"
#include "net/Messenger.h"
#include "pets/roster/PetPageRedraw.h"
#include "pets/roster/RosterShared.h"
#include "pets/roster/WinPet.h"
#include "pets/roster/PetShowHooks.h"
#include "pets/roster/WinPetEvoEffect.h"
#include "pets/roster/WinPetUpgradeSuccessEffect.h"
#include "protocol/pet/pet.pb.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WinInit.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowHooks.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace {

using Model::Pet;
using engine::SceneObject;
using Effect = WinPetUpgradeSuccessEffect::Upgrade_Effect_Type;

constexpr int32_t kSkillStudy = 1;  // WinPet.PET_SKILL_MENU_TYPE
constexpr int32_t kEsoteric = 2;

}  // namespace

// The list is built on the first call and shared afterwards. It holds views, not copies, so the
// characters behind each name must stay alive as long as the list is used.
const std::vector<std::string_view>& WinPet::PetViewNames() {
  static const std::vector<std::string_view> names = {
      NDCPet::kRevPetSetPetBattle.name,
      NDCPet::kRevPetFollowChangedNotify.name,
      NDCPet::kRevPetPowerChangedNotify.name,
      NDCPet::kRevPetRemovedNotifyBefore.name,
      NDCPet::kRevPetUpgradeSkill.name,
      NDCPet::kRevPetUpgradeSkillMax.name,
      NDCPet::kRevPetReplaceBattleSkill.name,
      NDCPet::kRevPetUnlockSkill.name,
      NDCPet::kRevPetLearnMCSkill.name,
      NDCPet::kRevPetUnlockMcSkillSolt.name,
      NDCPet::kRevPetUseAddExpItem.name,
      NDCPet::kRevPetUpgradeStar.name,
      NDCPet::kRevPetUpgradeStage.name,
      NDCPet::kRevPetEvo.name,
      NDCPet::kRevPetAwake.name,
      NDCPet::kRevPetTakeOnEquip.name,
      NDCPet::kRevPetEquipCrystal.name,
      NDCPet::kRevPetEquipCrystalList.name,
      NDCPet::kRevPetUsePracticeItemResponse.name,
      NDCPet::kRevPetRefreshIndivi.name,
      NDCPet::kRevPetChampionChangedNotify.name,
  };
  return names;
}

// The parameter is a two-slot list, growth kind then pet. The kind is cast back to the enum
// because the value is stored with its exact type, and a plain integer would not be recognised as
// an Upgrade_Effect_Type.
void WinPet::OpenUpgradeSuccessEffect(int32_t kind, Model::Pet* pet) {
  auto manager = WindowManager::Instance();
  if (!manager) return;
  // Results can follow each other quickly; closing the earlier window leaves only the latest
  // result on screen.
  if (MainWin* open = manager->GetWindow("WinPetUpgradeSuccessEffect")) open->Close();
  manager->CreateWindow(BundlePath::pet_ui, MainWinFile::pet_upgrade_success_effect, "WinPetUpgradeSuccessEffect")
      ->SetParam(std::vector<std::any>{static_cast<Effect>(kind), pet})
      .SetShowCoverBack(true)
      .Open();
}

// True shows the interface and false hides it. Each part is handled separately, so a missing
// window, hook or mask does not stop the rest, and the broadcast is sent in every case.
void WinPet::PlayPetEvoEffectHideUi(bool isShow) {
  if (WinPet* hub = Find())
    if (SceneObject* bg = hub->gameObject()->FindChild("bg")) bg->SetActive(isShow);
  // The home HUD, the joystick and banners, the map's entry pop-ups.
  if (PetShowHooks::showHomeInterface) PetShowHooks::showHomeInterface(isShow);
  if (auto manager = WindowManager::Instance())
    if (SceneObject* mask = manager->gameObject()->Find("NormalUI/mask")) mask->SetActive(isShow);
  Messenger::Broadcast(kOnPlayPetEvoEffectHideUi, isShow);
}

void WinPet::RevPetUpgradeSkill(std::any) {
  WindowHooks::PlayUISound("event:/UI/old/Battleup");
  // Any skill submenu except the esoteric one is redrawn, whereas RevPetReplaceBattleSkill redraws
  // only the study submenu and RevPetLearnMCSkill only the esoteric one. The superpowers are
  // refreshed whichever page is open.
  if (currPetMenu == PET_MENU::btn_skill && currPetSkillMenuType != kEsoteric)
    if (WinPlug* page = Page(PET_MENU::btn_skill))
      page->Invoke(PetPages::kRedraw, std::any(static_cast<MainWin*>(this)));
  ShowPetsuperpowers(GetCurrShowPet());
}

void WinPet::RevPetReplaceBattleSkill(std::any) {
  if (currPetMenu == PET_MENU::btn_skill && currPetSkillMenuType == kSkillStudy)
    if (WinPlug* page = Page(PET_MENU::btn_skill))
      page->Invoke(PetPages::kRedraw, std::any(static_cast<MainWin*>(this)));
}

void WinPet::RevPetLearnMCSkill(std::any) {
  if (currPetMenu == PET_MENU::btn_skill && currPetSkillMenuType == kEsoteric)
    if (WinPlug* page = Page(PET_MENU::btn_skill))
      page->Invoke(PetPages::kRedraw, std::any(static_cast<MainWin*>(this)));
}

void WinPet::RevPetUseAddExpItem(std::any) {
  Pet* pet = GetCurrShowPet();
  // A level gain is found by comparing with the state saved before the item was used: from 10 to
  // 12 opens one success window, while experience within the same level only updates the display.
  // Without a saved state no window opens.
  if (Model::User::Me && pet && pet->SavePetBefore() && pet->Lv > pet->SavePetBefore()->Lv)
    OpenUpgradeSuccessEffect(static_cast<int32_t>(Effect::UPGRADE), pet);
  UpdateUIInfo();
}

void WinPet::RevPetUpgradeStar(std::any arg) {
  // The pet is looked up by the id in the answer rather than taken from the display, as the player
  // may have selected another one meanwhile. If it is no longer owned, only the display is
  // updated.
  if (const auto* r = engine::ParamCast<Pb::Pet_UpgradeStar_Response>(&arg))
    if (Pet* pet = RosterShared::MyPet(r->id())) OpenUpgradeSuccessEffect(static_cast<int32_t>(Effect::UPGRADE_STAR), pet);
  UpdateUIInfo();
}

void WinPet::RevPetUpgradeStage(std::any arg) {
  if (const auto* r = engine::ParamCast<Pb::Pet_UpgradeStage_Response>(&arg))
    if (Pet* pet = RosterShared::MyPet(r->id()))
      OpenUpgradeSuccessEffect(static_cast<int32_t>(Effect::UPGRADE_STAR_BREACH), pet);
  UpdateUIInfo();
}

// Requests the evolution scene and finishes it in a callback, which may run after this method has
// returned. The display update at the end does not wait for the scene.
void WinPet::RevPetEvo(std::any arg) {
  const auto* r = engine::ParamCast<Pb::Pet_Evo_Response>(&arg);
  Pet* pet = r ? RosterShared::MyPet(r->id()) : nullptr;
  auto manager = WindowManager::Instance();
  if (pet && manager) {
    // The callback keeps the id instead of the pointer, since the pet may be released before the
    // scene arrives.
    const int64_t id = pet->Id;
    engine::Ref<WinPet> self(this);
    manager->CreateFromTemplate(WindowFileNames::BundlePathName(static_cast<int>(BundlePath::pet_ui)).value_or("pet_ui"), "scense",
                                "scense", nullptr, {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, "WinPetEvoEffect", false,
                                // Not bound to the window: a scene arriving after it died must go too.
                                WindowManager::CreateFromTemplateDelegate([self, id](SceneObject* scene) {
                                  auto* effect = scene ? scene->GetComponent<WinPetEvoEffect>() : nullptr;
                                  if (!effect) return;
                                  // Both the window and the pet must still exist. Otherwise the
                                  // scene is removed before a hide token is taken, so the
                                  // interface is not left hidden for it.
                                  if (!self || !RosterShared::MyPet(id)) {
                                    engine::DestroyImmediate(scene);
                                    return;
                                  }
                                  // A second evolution replaces the scene of the first, so at most
                                  // one is tracked in winPetEvoEffect.
                                  if (engine::Component* old = self->winPetEvoEffect.get())
                                    engine::Destroy(old->gameObject());
                                  self->winPetEvoEffect = engine::Ref<engine::Component>(effect);
                                  InitWindow(effect, std::any(id));
                                  // Counted: the interface comes back when the show ends by any path.
                                  effect->hideToken = PetEvoHideToken::Acquire();
                                }));
  }
  UpdateUIInfo();
}

void WinPet::RevPetAwake(std::any arg) {
  const auto* r = engine::ParamCast<Pb::Pet_Awake_Response>(&arg);
  // An answer of the wrong type counts as a failure. On success the tip appears even when the pet
  // is no longer found; only the success window needs the pet.
  if (r && r->issuc()) {
    if (Pet* pet = RosterShared::MyPet(r->id())) OpenUpgradeSuccessEffect(static_cast<int32_t>(Effect::AWAKE), pet);
    templateparts::Tip("-300488", 2);
  } else {
    templateparts::Tip("-300489", 2);
  }
  UpdateUIInfo();
}

void WinPet::RevPetTakeOnEquip(std::any) {
  // The equipment icon belongs to the shown pet, so the display is read again instead of the
  // answer. With no pet shown, the icon is left as it is.
  if (const Pet* pet = GetCurrShowPet())
    winPetParent->showItemInfo(pet->EquipId, btnsarray[static_cast<size_t>(PET_MENU::btn_equip)].get());
}

void WinPet::RevPetEquipCrystal(std::any) {
  std::vector<SceneObject*> icons;
  // The position in icons is the crystal slot, icon0 to icon5. A child that is not found still
  // adds an entry, which keeps later slots in place; without the button the list stays empty.
  if (SceneObject* crystal = btnsarray[static_cast<size_t>(PET_MENU::btn_shuijing)].get())
    for (int k = 0; k < 6; ++k) icons.push_back(crystal->FindChild("icon" + std::to_string(k)));
  winPetParent->ShowCrystalZIconInfo(GetCurrShowPet(), icons);
}

void WinPet::RevPetRefreshIndivi(std::any) { ShowPetsuperpowers(GetCurrShowPet()); }
