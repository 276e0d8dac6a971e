/*
 * Presents a newly gained pet with its name, power, type badges and model. OnInit copies what is
 * needed from the pet, and Start, which relies on those values, finds the scene objects, wires the
 * buttons and fills the window. The model is placed through a callback that checks whether the
 * window and its camera still exist.
 */
#include "pets/roster/WinPetReward.h"

#include <fmt/format.h>

#include "engine/core/AnyParam.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "model/Pet.h"
#include "qz/Tools.h"
#include "tables/BattleTables.h"
#include "tables/PetTables.h"
#include "ui/models/UICharacterModel.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowManager.h"

namespace {

using engine::SceneObject;

}  // namespace

void WinPetReward::Register() { engine::ComponentRegistry::Register<WinPetReward>("WinPetReward"); }

void WinPetReward::OnInit(std::any param) {
  const Model::Pet* pet = nullptr;
  // The pet may be passed as a mutable or a const pointer, and these are different types inside
  // std::any, so both are tried. The values are copied so that the window does not depend on the
  // pet's lifetime; with no pet PetId stays unset.
  if (const auto* p = engine::ParamCast<Model::Pet*>(&param)) pet = *p;
  if (const auto* p = engine::ParamCast<const Model::Pet*>(&param)) pet = *p;
  if (!pet) return;
  PetId = pet->Id;
  PetProtoId = pet->ProtoId;
  PetPower = pet->Power;
}

void WinPetReward::Start() {
  MainWin::Start();
  SceneObject* root = gameObject();
  auto find = [root](const char* path) { return engine::Ref<SceneObject>(root->Find(path)); };
  ConfirmBtn = find("down/ConfirmBtn");
  ShareBtn = find("down/ShareBtn");
  attributeLists = find("mid/list");
  petName = find("top/Text");
  SuperpowersText = find("mid/Superpowers/Text");
  ModelCamera = find("mid/DisplayPetImage/Camera");
  engine::Ref<WinPetReward> self(this);
  AddEventCallBack(std::vector<engine::Ref<SceneObject>>{ConfirmBtn, ShareBtn}, engine::EventTriggerType::PointerClick,
                   UIPointerCallback(self, [this](engine::PointerEventData& e) { ShowMenuUI(e); }), UIType::Other);
  // This comes after the buttons are wired, so a window opened without a pet can still be closed.
  if (PetId == 0) return;
  DisplayPetModel(PetProtoId);
  const auto kind = Config::PetData::GetPetData(PetProtoId);
  // Guard: a kind without a row shows an empty name.
  templateparts::SetLabel(petName.get(), fmt::format("恭喜你获得新的Mirvale“<color=#FCD22A>{0}</color>", kind ? kind->pet_name : ""));
  templateparts::SetLabel(SuperpowersText.get(), std::to_string(PetPower));
  if (kind) {
    ShowAttribute(kind->pet_depa_1);
    ShowAttribute(kind->pet_depa_2);
  }
}

void WinPetReward::ShowMenuUI(engine::PointerEventData& eventData) {
  // Both buttons share this handler and are told apart by object name, so renaming them in the
  // scene would disconnect them.
  SceneObject* clicked = eventData.selectedObject.get();
  if (!clicked) return;
  if (clicked->name() == "ConfirmBtn") OnClick(static_cast<int>(Btn_type::ConfirmBtn));
  if (clicked->name() == "ShareBtn") OnClick(static_cast<int>(Btn_type::ShareBtn));
}

void WinPetReward::OnClick(int _buttonType) {
  if (_buttonType == static_cast<int>(Btn_type::ShareBtn)) {
    if (auto manager = WindowManager::Instance()) manager->ShowTip("-300396", 2.0f);
  } else if (_buttonType == static_cast<int>(Btn_type::ConfirmBtn)) {
    Close();
  }
}

void WinPetReward::ShowAttribute(int _i) {
  SceneObject* list = attributeLists.get();
  // Guard: a type without a badge child would be read out of range.
  if (!list || _i < 0 || _i >= list->childCount()) return;
  // The type is used directly as the child index: type 3 switches on the child at index 3, the
  // fourth. The order of the badges must therefore follow the type numbers.
  list->GetChild(_i)->SetActive(true);
}

void WinPetReward::DisplayPetModel(int _id) {
  const auto kind = Config::PetData::GetPetData(_id);
  if (!kind) return;
  const std::string model = std::to_string(kind->pet_model);
  if (model.empty()) return;
  const auto unit = Config::UnitItem::GetItem(kind->pet_model);
  // A model without a unit row is shown at scale 1.
  const float factor = unit ? unit->UI_scale : 1;
  engine::Ref<WinPetReward> self(this);
  UICharacterModel::CreateUIModel(
      Qz::Tools::GetPetNpcBundleNameByName(model), model, "modelrole", ModelCamera.get(), {-0.3f, -1, 0}, {0, 180, 0},
      {factor, factor, factor}, false,
      [self](UICharacterModel* placed) {
        // The window may be closed before the model is ready, so it is reached through the
        // reference. The loop below counts down with an unsigned index: 3 children are visited as
        // 2, 1, 0, and none at all ends it at once.
        WinPetReward* win = self.get();
        SceneObject* camera = win ? win->ModelCamera.get() : nullptr;
        if (!camera || !placed) return;
        // An earlier model, if any, goes.
        for (size_t i = camera->childCount(); i-- > 0;)
          if (SceneObject* child = camera->GetChild(i); child != placed->gameObject()) engine::DestroyImmediate(child);
      },
      0, false);
}

void WinPetReward::Close() {
  // The camera is destroyed together with the model under it before the window closes. A model
  // that arrives later finds no camera, and the callback returns.
  if (SceneObject* camera = ModelCamera.get()) engine::DestroyImmediate(camera);
  MainWin::Close();
}
