/*
 * Offers a choice of pets for a first recharge, each drawn live by its own camera into a texture
 * on the window. Start reads the reward ids, fills the texts, sets up cameras and model loads, and
 * starts a routine that animates the pets in turn. One slot index links a button, camera, texture,
 * model and reward id. Models and effects arrive later through callbacks, which check that the
 * window still lives and that IsRunPlayRoleModel is set. DestryModel clears that flag, so late
 * arrivals are destroyed instead of being attached.
 */
#include "shop/offers/WinFirstRecharge.h"

#include <string>

#include "boot/loader/BundleLoader.h"
#include "boot/sdk/SDKHooks.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneObjectTemplate.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "model/ReRecharge.h"
#include "model/User.h"
#include "protocol/activity/NDCRechargesRecord.h"
#include "qz/Logger.h"
#include "qz/Tools.h"
#include "shop/recharge/RechargeParts.h"
#include "shop/recharge/WinReCharge.h"
#include "tables/BattleTables.h"
#include "tables/ConstantTables.h"
#include "tables/ItemTables.h"
#include "tables/PetTables.h"
#include "tables/RechargeTables.h"
#include "tables/RewardTables.h"
#include "ui/localization/Localization.h"
#include "ui/models/UICharacterModel.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace {

using engine::SceneObject;
using rechargeparts::Child;
using rechargeparts::NodeRef;
using rechargeparts::SetLabel;
using rechargeparts::Show;
using UIType = UIPointerEventTrigger::UIType;

// The pause follows each slot's turn, also when the slot had no animator. The second value is
// added to the length of the animation being played.
constexpr float kPauseSeconds = 2;
constexpr float kAfterActionSeconds = 1;

// A missing record counts as never having recharged, so the buttons then lead to the recharge
// window instead of sending a request.
bool EverRecharged() {
  const Model::ReRecharge* record = rechargeparts::Record();
  return record && record->IsHadRechargeInTotalGame();
}

// The first entry of a reward group (the pet entry), or none.
const Config::Array<int32_t>* PetEntry(int32_t rewardId) {
  const auto group = Config::Game_Reward::GetGameReward(rewardId);
  if (!group || group->props_id.empty()) return nullptr;
  return &group->props_id[0];
}

// Reads a position of a reward entry, with 0 when the entry is too short. The positions used here
// are 1 for the pet id, 4 for the grade and 6 for the variant mark.
int32_t At(const Config::Array<int32_t>& entry, size_t i) { return i < entry.size() ? entry[i] : 0; }

void OpenRechargeCentre() {
  if (WindowManager* manager = rechargeparts::Windows())
    manager->CreateWindow(BundlePath::recharge_ui, MainWinFile::recharge, WinReCharge::kClassName)
        ->SetShowCoverBack(true)
        .Open();
}

}  // namespace

void WinFirstRecharge::Register() {
  rechargeparts::RegisterOnce<WinFirstRecharge>(kClassName);
}

// The started_ flag keeps a second call from registering the view again and starting a second
// animation routine. The constant tables are loaded first, because the reward ids and the grade
// and role texts come from them.
void WinFirstRecharge::Start() {
  MainWin::Start();
  if (started_) return;
  started_ = true;
  gameRechargeConstant = Config::GameRechargeConstant::GetItemDefault();
  gameConstant = Config::GameConstant::GetItemDefault();
  SceneObject* root = gameObject();
  Show(Child(root, "bg/bg/scroll/list/item"), false);
  btn = NodeRef(root, "bg/btn/btn0");
  // These node names count from 0, while the pet, item and name nodes used further down count from
  // 1.
  for (int i = 0; i < kSlots; ++i) SendBtns[i] = NodeRef(root, "bg/btn/BtnSelect_" + std::to_string(i));
  exit = NodeRef(root, "bg/btn_exit");
  // The general recharge button is for players who have not recharged yet. The slot buttons are
  // not hidden and decide what to do when pressed.
  Show(btn.get(), !EverRecharged());

  modelRechargesRecord = engine::Ref<NDCRechargesRecord>(NDCRechargesRecord::Instance());
  if (NDCRechargesRecord* record = modelRechargesRecord.get())
    record->AddView(NDCRechargesRecord::kFirstReceiveView, root);
  Receive(NDCRechargesRecord::kFirstReceiveView, &WinFirstRecharge::RevFirstReceive);

  // The slot number is captured by value, since it is also the index that SendTest puts into the
  // request.
  for (int i = 0; i < kSlots; ++i)
    rechargeparts::OnTap(this, SendBtns[i].get(), [this, i] { SendTest(i); }, UIType::CommonButton,
                         rechargeparts::EarlierTaps::Replace);
  rechargeparts::OnTap(this, btn.get(), [this] { GoRecharge(); }, UIType::CommonButton,
                       rechargeparts::EarlierTaps::Replace);
  rechargeparts::OnTap(this, exit.get(), [this] { Close(); }, UIType::CommonButton,
                       rechargeparts::EarlierTaps::Replace);

  // The list may be shorter or longer than kSlots, so each loop that reads it is bounded by both
  // sizes.
  if (gameRechargeConstant) {
    const auto& ids = gameRechargeConstant->first_reward_id;
    firstRwardIds.assign(ids.begin(), ids.end());
  }
  if (firstRwardIds.size() < static_cast<size_t>(kSlots))
    Qz::Logger::LogError(Qz::Format("WinFirstRecharge: first_reward_id names {0} of {1} pets; the others stay empty",
                                    firstRwardIds.size(), kSlots));
  // The cameras must exist before the routine starts, because it searches for the models beneath
  // them. The models themselves may still be loading; a slot without one simply passes its turn.
  InitData();
  InitPetRawimg();
  StartRoutine(PlayRoleModel());
}

// The models go first, which also clears the running flag, so a load that finishes later finds the
// window closed.
void WinFirstRecharge::OnDestroy() {
  DestryModel();
  if (NDCRechargesRecord* record = modelRechargesRecord.get()) record->RemoveView(gameObject());
  MainWin::OnDestroy();
}

// Nothing is redrawn on the answer, since SendTest closes the window right after sending the
// request.
void WinFirstRecharge::RevFirstReceive() {}

// The static value is set before the recharge window is created, so it is already in place when
// that window starts.
void WinFirstRecharge::GoRecharge() {
  WinReCharge::rechargeType = 1;
  OpenRechargeCentre();
  Close();
}

// Whether the player has recharged is asked at the press, not remembered from Start, so a recharge
// made while the window is open counts. The window closes on both paths.
void WinFirstRecharge::SendTest(int index) {
  if (EverRecharged()) {
    if (NDCRechargesRecord* record = modelRechargesRecord.get()) record->SendFirstRechargeReq(index);
  } else {
    OpenRechargeCentre();
  }
  Close();
}

// Effects start above grade 3 and are numbered from 1: grade 5 gives "FX_chongwujibie_02", while
// grade 3 gives an empty name, meaning no effect.
std::string WinFirstRecharge::GradeEffectName(int32_t grade) {
  return grade > 3 ? "FX_chongwujibie_0" + std::to_string(grade - 3) : std::string();
}

// The random grade is answered before the tables are consulted. For other grades a missing name or
// colour is logged and the text is still built, with an empty name or in white.
std::string WinFirstRecharge::GradeText(int32_t grade) const {
  if (grade == kRandomGrade) return kRandomGradeText;
  if (!gameConstant) return {};
  const auto& names = gameConstant->pet_score2name;
  const auto& colors = gameConstant->pet_score2color;
  std::string name, color = "#FFFFFF";
  if (grade >= 0 && static_cast<size_t>(grade) < names.size())
    name = Localization::StrFormat(names[grade]);
  else
    Qz::Logger::LogError(Qz::Format("WinFirstRecharge: grade {0} has no name", grade));
  if (grade >= 0 && static_cast<size_t>(grade) < colors.size() && !colors[grade].empty())
    color = colors[grade][0];
  else
    Qz::Logger::LogError(Qz::Format("WinFirstRecharge: grade {0} has no colour", grade));
  return "<color=" + color + ">" + name + "</color>";
}

// An attribute of 0 hides its icon. Otherwise the number forms the sprite name, so 3 gives
// "S_P_3", taken from the current language's bundle because the picture depends on the language.
void WinFirstRecharge::RefreshPetPropertyValue(const Config::PetData& pet, SceneObject* img1, SceneObject* img2) {
  const std::string bundle = Localization::GetLangBundle();
  const auto icon = [&](int32_t depa, SceneObject* img) {
    Show(img, depa != 0);
    if (depa == 0 || !img) return;
    WinBase::ChangeSpriteSync(bundle, "S_P_" + std::to_string(depa), img->GetComponent<engine::Image>());
  };
  icon(pet.pet_depa_1, img1);
  icon(pet.pet_depa_2, img2);
}

void WinFirstRecharge::InitData() {
  SceneObject* root = gameObject();
  // Reward k fills the nodes numbered k + 1, so the first one goes to Item1, name1 and
  // Heterochrome_1. A reward without a pet is logged and skipped, and the remaining slots are
  // still filled.
  for (size_t k = 0; k < firstRwardIds.size() && k < static_cast<size_t>(kSlots); ++k) {
    const std::string i = std::to_string(k + 1);
    const Config::Array<int32_t>* entry = PetEntry(firstRwardIds[k]);
    const auto pet = entry ? Config::PetData::GetPetData(At(*entry, 1)) : nullptr;
    if (!pet) {
      Qz::Logger::LogError(Qz::Format("WinFirstRecharge: reward group {0} names no pet", firstRwardIds[k]));
      continue;
    }
    RefreshPetPropertyValue(*pet, Child(root, "bg/Item" + i + "/List/Img1"), Child(root, "bg/Item" + i + "/List/Img2"));
    std::string role;
    // A role number outside the table leaves `role` empty, which clears the label instead of
    // keeping the text from the layout.
    if (gameConstant && pet->team_role >= 0 && static_cast<size_t>(pet->team_role) < gameConstant->team_role.size())
      role = Localization::StrFormat(gameConstant->team_role[pet->team_role]);
    SetLabel(Child(root, "bg/Item" + i + "/Text"), role);
    SetLabel(Child(root, "bg/Names/name" + i),
             Localization::StrFormat(pet->pet_name) + "（" + GradeText(At(*entry, 4)) + "）");
    Show(Child(root, "bg/Heterochrome/Heterochrome_" + i), At(*entry, 6) == kVariant);
  }
}

// Works in two passes. The first gives each slot a texture, even one without a reward; the second
// loads models only where the pet and item rows both exist.
void WinFirstRecharge::InitPetRawimg() {
  SceneObject* root = gameObject();
  for (int k = 0; k < kSlots; ++k) {
    pets[k] = NodeRef(root, "bg/PetAll/Pet_" + std::to_string(k + 1));
    petCameras[k] = NodeRef(pets[k].get(), "Camera");
    // Camera and image share one texture: the camera draws into it and the image displays it. The
    // copy in `textures` keeps it owned by the window.
    auto texture = std::make_shared<engine::RenderTexture>(kTextureSide, kTextureSide, 24);
    texture->SetName("new:WinFirstRecharge-modelTexture" + std::to_string(k));
    if (auto* cam = petCameras[k] ? petCameras[k]->GetComponent<engine::Camera>() : nullptr) cam->SetTargetTexture(texture);
    if (auto* raw = pets[k] ? pets[k]->GetComponent<engine::RawImage>() : nullptr) raw->SetTexture(texture);
    textures[k] = std::move(texture);
  }
  for (int k = 0; k < kSlots && static_cast<size_t>(k) < firstRwardIds.size(); ++k) {
    const Config::Array<int32_t>* entry = PetEntry(firstRwardIds[k]);
    if (!entry || !petCameras[k]) continue;
    const int32_t petId = At(*entry, 1);
    const int32_t grade = At(*entry, 4);
    const auto pet = Config::PetData::GetPetData(petId);
    const auto item = Config::PropData::GetItem(petId);
    if (!pet || !item) continue;
    const auto unit = Config::UnitItem::GetItem(pet->pet_model);
    const float scale = unit ? unit->UI_scale : 1.0f;
    const auto& at = pet->pet_ui_position;
    // Only x and y come from the pet's row, each 0 when missing; the depth is fixed at 2.7.
    const engine::Vector3 pos{at.size() > 0 ? static_cast<float>(at[0]) : 0.0f,
                              at.size() > 1 ? static_cast<float>(at[1]) : 0.0f, 2.7f};
    // The callback holds a reference instead of a bare `this`, because the window may be gone by
    // the time the model has loaded.
    const engine::Ref<WinFirstRecharge> self(this);
    UICharacterModel::CreateUIModel(
        Qz::Tools::GetPetNpcBundleNameByName(item->prop_model), item->prop_model, "modelrole", petCameras[k].get(),
        pos, {0, 200, 0}, {scale, scale, scale}, false,
        [self, k, petId, grade](UICharacterModel* model) {
          // DestryModel has already run in this case and will not see this model, so it has to be
          // destroyed here.
          WinFirstRecharge* window = self.get();
          if (!window || !window->IsRunPlayRoleModel) {
            if (model) engine::Destroy(model->gameObject());
            return;
          }
          // The model is stored before its effect is requested, so DestryModel can find it while
          // the effect is still loading.
          window->models[k] = engine::Ref<UICharacterModel>(model);
          window->AddGradeEffect(model, petId, grade);
        },
        5.0f * k, At(*entry, 6) == kVariant);
  }
}

// Grades up to 3 leave early because they have no effect name, and no load is started for them.
void WinFirstRecharge::AddGradeEffect(UICharacterModel* model, int64_t petId, int32_t grade) {
  if (!model || grade == 0) return;
  const std::string effect = GradeEffectName(grade);
  if (effect.empty()) return;
  // Guard: a pet or unit row missing, or a scale of fewer than three
  // numbers, leaves the effect at its own scale.
  std::vector<float> effectScale{1, 1, 1};
  if (const auto pet = Config::PetData::GetPetData(petId))
    if (const auto unit = Config::UnitItem::GetItem(pet->pet_model); unit && unit->effect_scale.size() >= 3)
      effectScale.assign(unit->effect_scale.begin(), unit->effect_scale.end());
  const engine::Ref<UICharacterModel> target(model);
  const engine::Ref<WinFirstRecharge> self(this);
  // The load runs on Main; an effect that arrives after the window has
  // closed its models is destroyed at once.
  engine::Component* main = SDKHooks::Main();
  (main ? main : static_cast<engine::Component*>(this))->StartRoutine(BundleLoader::LoadAssetAsync(
      kEffectBundle, effect,
      [target, self, effectScale](std::shared_ptr<engine::Asset> asset) {
        // A failed load and an asset of another type both give null here, and the model stays
        // without an effect.
        auto tpl = std::dynamic_pointer_cast<engine::SceneObjectTemplate>(asset);
        if (!tpl) return;
        SceneObject* copy = engine::Instantiate(*tpl, nullptr);
        UICharacterModel* shown = target.get();
        if (!shown || !self || !self->IsRunPlayRoleModel) {
          engine::Destroy(copy);
          return;
        }
        SceneObject* body = shown->gameObject();
        // The dedicated effect point is preferred, and "Bip001" serves models that lack it.
        SceneObject* point = Qz::Tools::GetChildByName(body, "fxpoint", false);
        if (!point) point = Qz::Tools::GetChildByName(body, "Bip001", false);
        // Guard: a model with neither point carries the effect at its root.
        copy->SetParent(point ? point : body, false);
        // Parenting with false keeps the copy's own local values, so they are reset to place the
        // effect exactly on the point at the unit's scale.
        copy->SetLocalPosition({0, 0, 0});
        copy->SetLocalEulerAngles({0, 0, 0});
        copy->SetLocalScale(Qz::Tools::ArrayToVector3(std::span<const float>(effectScale)));
        // The effect gets the same layer name as UI models, so a camera limited to that layer
        // draws both.
        Qz::Tools::ChangeLayers(copy, UICharacterModel::kLayerName);
      },
      engine::AssetKind::SceneObjectTemplate));
}

// Plays one random action on one slot at a time, endlessly. The flag is checked only at the start
// of a turn, so after closing the routine may still finish its current waits; the references it
// resolves again after each wait cover that time.
engine::Routine WinFirstRecharge::PlayRoleModel() {
  int index = 0;
  for (;;) {
    if (!IsRunPlayRoleModel) {
      co_await engine::NextFrame();
      co_return;
    }
    actingSlot = index;
    // The animator is looked up anew on each turn, because a model may have finished loading since
    // the last one.
    engine::Ref<engine::Animator> animator;
    if (SceneObject* camera = petCameras[index].get())
      if (SceneObject* role = Qz::Tools::GetChildByName(camera, "modelrole", false))
        animator = engine::Ref<engine::Animator>(role->GetComponentInChildren<engine::Animator>(true));
    // The result indexes kActions, so the bounds must stay in step with that array.
    const int r = Qz::Tools::CRandom().Next(0, 3);
    if (engine::Animator* a = animator.get()) {
      a->SetBool("interrupt", false);
      a->SetInteger("actionType", kActions[r]);
    }
    // The wait lets the animator take up the action before actionType returns to 0 and the length
    // of its state is read. Resetting it at once could cancel the action.
    co_await Qz::Tools::waitEndOfFrame;
    if (engine::Animator* a = animator.get()) {
      a->SetInteger("actionType", 0);
      // A state of 1.5 seconds waits 2.5 here, and with the 2 second pause the next slot starts
      // after about 4.5.
      co_await engine::WaitForSeconds(a->GetCurrentAnimatorStateInfo(0).length + kAfterActionSeconds);
      if (engine::Animator* still = animator.get()) still->SetBool("interrupt", true);
    }
    co_await engine::WaitForSeconds(kPauseSeconds);
    index = (index + 1) % kSlots;
  }
}

// Clearing the flag is what stops the routine and makes late model and effect callbacks discard
// their objects. References that no longer resolve are skipped.
void WinFirstRecharge::DestryModel() {
  // The models go with their cameras, also one the preview put elsewhere.
  for (auto& model : models)
    if (UICharacterModel* shown = model.get()) engine::Destroy(shown->gameObject());
  for (auto& camera : petCameras)
    if (SceneObject* object = camera.get()) engine::Destroy(object);
  IsRunPlayRoleModel = false;
}
