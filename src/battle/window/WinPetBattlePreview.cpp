/*
 * Fills the slots of the team picture in Start: the team size picks the background sprite and the
 * slot order, then each line-up entry gets a render texture shared by its slot's camera and raw
 * image, and winPetParent builds the model in front of that camera. The line-up comes from info,
 * which OnInit stores and Start reads; without it the line-up counts as empty and the slots used
 * are hidden. Slot, camera and line-up entry share one index k, so their orders must stay in step.
 * OnDestroy destroys the slot cameras before the base class cleans up.
 */
#include "battle/window/WinPetBattlePreview.h"

#include <fmt/format.h>

#include <string>

#include "engine/core/AnyParam.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "model/Pet.h"
#include "model/User.h"
#include "tables/ItemTables.h"
#include "tables/PetTables.h"
#include "ui/windows/WindowFiles.h"

// Every list names all six roles once, the first n being the places of the pets. For n = 2 the
// list starts 3, 5, so line-up entry 0 stands on role3 and entry 1 on role5; the other roles
// follow so that they get hidden. No list may exceed kSlots, because Start uses its positions to
// index tran_roles_camera.
std::vector<int> WinPetBattlePreview::SlotOrder(int n) {
  switch (n) {
    case 1: return {4, 0, 1, 2, 3, 5};
    case 2: return {3, 5, 0, 1, 2, 4};
    case 3: return {1, 3, 5, 0, 2, 4};
    case 4: return {1, 3, 4, 5, 0, 2};
    case 5: return {0, 2, 3, 4, 5, 1};
    case 6: return {1, 0, 2, 3, 4, 5};
    default: return {};
  }
}

void WinPetBattlePreview::OnInit(std::any param) {
  // A parameter of another type or a null pointer leaves info null. The pointer is borrowed, so
  // the opener's state has to live until Start has read it.
  if (auto* given = engine::ParamCast<WinPetParent::SaveBattlePetInfo*>(&param); given && *given) info = *given;
}

void WinPetBattlePreview::Start() {
  MainWin::Start();
  winPetParent = std::make_unique<WinPetParent>(this);
  engine::SceneObject* root = gameObject();
  bg = engine::Ref<engine::SceneObject>(root->Find("bg/center/bg"));
  std::array<engine::SceneObject*, kSlots> roles{};
  for (int k = 0; k < kSlots; ++k)
    roles[static_cast<size_t>(k)] = bg ? bg->Find(fmt::format("role{}", k)) : nullptr;

  const auto type = info ? info->battlePetsType : WinPetParent::BattlePetsType::ATT;
  // Without a user n is 0, SlotOrder returns an empty list and the loop below touches no slot.
  const int n = Model::User::Me ? Model::User::Me->GetBattlePetPos(type) : 0;
  if (const auto bundle = GetBundlePathName(static_cast<int>(BundlePath::prop_quality)))
    ChangeSpriteAsync(*bundle, fmt::format("zhanli_02_0{}", n), bg ? bg->GetComponent<engine::Image>() : nullptr);

  const WinPetParent::LineUp empty;
  const WinPetParent::LineUp& pets = info ? info->battlePets() : empty;
  tran_roles.clear();
  for (int role : SlotOrder(n)) tran_roles.emplace_back(roles[static_cast<size_t>(role)]);
  for (size_t k = 0; k < tran_roles.size(); ++k) {
    engine::SceneObject* slot = tran_roles[k].get();
    engine::SceneObject* cameraObject = slot ? slot->Find("Camera") : nullptr;
    tran_roles_camera[k] = engine::Ref<engine::SceneObject>(cameraObject);
    // A line-up shorter than six is read as if filled up with -1.
    const int64_t entry = k < pets.size() ? pets[k] : -1;
    Model::Pet* pet = entry != -1 && entry != 0 && Model::User::Me ? Model::User::Me->GetPet(entry) : nullptr;
    const auto petRow = pet ? Config::PetData::GetPetData(pet->ProtoId) : nullptr;
    const auto itemRow = pet ? Config::PropData::GetItem(pet->ProtoId) : nullptr;
    if (!slot || !petRow || !itemRow) {
      // An empty place (-1 or 0). Guard: a pet the player does not hold, or
      // one without its pet or item row, hides its slot too.
      if (slot) slot->SetActive(false);
      continue;
    }
    // The slot camera draws into this texture and the raw image shows it; textures_ holds a share
    // of it for the window's lifetime.
    auto texture = std::make_shared<engine::RenderTexture>(kTextureSize, kTextureSize, 24,
                                                           engine::RenderTextureFormat::ARGB32);
    texture->SetName(kTextureName);
    textures_.push_back(texture);
    if (auto* raw = slot->GetComponent<engine::RawImage>()) raw->SetTexture(texture);
    if (auto* camera = cameraObject ? cameraObject->GetComponent<engine::Camera>() : nullptr)
      camera->SetTargetTexture(texture);
    const auto& place = petRow->pet_ui_position;
    const float x = place.size() > 0 ? static_cast<float>(place[0]) : 0;
    const float y = place.size() > 1 ? static_cast<float>(place[1]) : 0;
    // The last argument is this slot's own distance: k = 0 gives -100000, k = 2 gives -300000.
    winPetParent->CreatePetRoleModel(*petRow, *itemRow, pet->isHeterochrome, cameraObject, {x, y, 0}, {0, 180, 0},
                                     {1, 1, 1}, std::to_string(pet->ProtoId), pet->Id, nullptr,
                                     kCameraSpacing * static_cast<float>(k + 1));
  }

  engine::Ref<WinPetBattlePreview> self(this);
  AddEventCallBack(root, engine::EventTriggerType::PointerClick,
                   UIPointerCallback(self, [this](engine::PointerEventData&) { Close(); }), UIType::Other);
}

void WinPetBattlePreview::OnDestroy() {
  for (auto& camera : tran_roles_camera)
    if (engine::SceneObject* object = camera.get()) engine::Destroy(object);
  MainWin::OnDestroy();
}
