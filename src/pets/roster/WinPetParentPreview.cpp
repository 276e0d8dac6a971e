// WinPetParent: a kind's type badges, the aptitude block, the attached
// rates, the equipment box, the crystal strip and the 3D preview of a pet.
#include <fmt/format.h>

#include <cmath>
#include <span>

#include "boot/loader/BundleLoader.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneObjectTemplate.h"
#include "engine/core/Routine.h"
#include "engine/system/LayerMask.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "model/ItemBase.h"
#include "model/Pet.h"
#include "model/User.h"
#include "pets/roster/WinPetParent.h"
#include "qz/Logger.h"
#include "qz/Tools.h"
#include "tables/BattleTables.h"
#include "tables/ConstantTables.h"
#include "tables/EquipTables.h"
#include "tables/ItemTables.h"
#include "tables/PetTables.h"
#include "tables/ZCrystalTables.h"
#include "ui/localization/Localization.h"
#include "ui/models/UICharacterModel.h"
#include "ui/windows/MainWin.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowHooks.h"

namespace {

using engine::SceneObject;

// A null object and an object without an image both give null, so callers need a single test.
engine::Image* ImageOf(SceneObject* object) { return object ? object->GetComponent<engine::Image>() : nullptr; }

// A sprite load on the owner; an element without an image, or a row that
// names no sprite, keeps what it shows.
void Sprite(const std::string& bundle, const std::string& name, SceneObject* object, MainWin* owner) {
  engine::Image* image = ImageOf(object);
  if (!image || !owner || name.empty()) return;
  WinBase::ChangeSpriteAsync(bundle, name, image, owner, true, false);
}

// Depth first: a child's whole subtree is searched before its next sibling, and the first match
// wins when a name occurs twice. The root's own name is not compared.
SceneObject* FindDeep(SceneObject* root, std::string_view name) {
  if (!root) return nullptr;
  for (int i = 0; i < root->childCount(); ++i) {
    SceneObject* child = root->GetChild(i);
    if (child->name() == name) return child;
    if (SceneObject* found = FindDeep(child, name)) return found;
  }
  return nullptr;
}

// The root is used without a test, so callers must pass a live object.
void SetLayerDeep(SceneObject* root, int32_t layer) {
  root->SetLayer(layer);
  for (int i = 0; i < root->childCount(); ++i) SetLayerDeep(root->GetChild(i), layer);
}

}  // namespace

// --- Badges, aptitude block, rates ---

void WinPetParent::RefreshPetPropertyValue(int32_t pet_protoI_id, SceneObject* img_sx0, SceneObject* img_sx1) const {
  const auto kind = Config::PetData::GetPetData(pet_protoI_id);
  // A kind without a table row leaves both badges as they were.
  if (!kind) return;
  MainWin* owner = mainwin.get();
  const std::pair<SceneObject*, int32_t> badges[] = {{img_sx0, kind->pet_depa_1}, {img_sx1, kind->pet_depa_2}};
  for (const auto& [badge, type] : badges) {
    if (!badge) continue;
    // Type 0 means no type. With pet_depa_1 = 4 and pet_depa_2 = 0 the first badge shows S_P_4 and
    // the second is hidden.
    badge->SetActive(type != 0);
    if (type != 0) Sprite(Localization::GetLangBundle(), fmt::format("S_P_{}", type), badge, owner);
  }
}

void WinPetParent::RefreshPropertyAptitudeData(const Model::Pet* pet, const std::array<SceneObject*, 7>& texts) {
  // Labels 2 and 3 carry their quality in the sibling "Text0".
  auto quality = [&texts](size_t i) -> SceneObject* {
    // Goes up to the label's parent to reach the sibling, and yields null when the label or its
    // parent is missing.
    SceneObject* label = texts[i];
    return label && label->parent() ? label->parent()->FindChild("Text0") : nullptr;
  };
  // Without a pet the labels are emptied; a pet not yet identified shows red question marks in all
  // seven, so its values stay hidden.
  if (!pet || !pet->isIndentify) {
    // The question marks are escaped because two of them followed by an angle bracket form a
    // trigraph for an opening brace in language modes that have trigraphs, which would also upset
    // the format string.
    const std::string unknown = pet ? fmt::format("<color={}>\?\?\?</color>", "#ff0a0c") : std::string();
    for (SceneObject* label : texts) templateparts::SetLabel(label, unknown);
    // Cleared in both cases, or the quality of the pet shown before would remain beside the new
    // text.
    templateparts::SetLabel(quality(2), "");
    templateparts::SetLabel(quality(3), "");
    return;
  }
  // The order is a contract with the caller: values[i] goes to texts[i]. Character and
  // characteristic must stay at 2 and 3, because the quality texts are placed beside those two
  // labels.
  const std::string values[7] = {pet->GetPetAptitudeName(),
                                 pet->GetIndiviRatioStr(),
                                 pet->GetPetCharacterNameByColor(),
                                 pet->GetPetCharacteristicNameByColor(),
                                 pet->GetMcSkillBornPosCountStr(),
                                 pet->IsOriStr(),
                                 pet->GetLightStr()};
  for (size_t i = 0; i < texts.size(); ++i) templateparts::SetLabel(texts[i], values[i]);
  templateparts::SetLabel(quality(2), pet->GetPetCharacterPropertyQualityNameByColor());
  templateparts::SetLabel(quality(3), pet->GetCharacteristicQualityNameByColor());
}

void WinPetParent::RefreshPropertyAttachData(const Model::Pet* pet, const std::array<SceneObject*, 6>& texts,
                                             const SaveBattlePetInfo* info) {
  // Unlike the aptitude block, a null pet leaves the old texts standing.
  if (!pet) return;
  const auto& a = pet->BattleAttrs;
  // A given info takes its rates from the saved set, otherwise the pet's current battle attributes
  // are used. Both sources must keep one order: hit, crit, hurt up, dodge, uncrit, hurt down.
  const Values values =
      info ? GetPetAttachPropertyValues(pet, *info)
           : Values{static_cast<float>(a.FinalHitRate),    static_cast<float>(a.FinalCritRate),
                    static_cast<float>(a.FinalHurtUp),     static_cast<float>(a.FinalDodgeRate),
                    static_cast<float>(a.FinalUncritRate), static_cast<float>(a.FinalHurtDown)};
  // Rates are stored in hundredths of a percent, so 1250 is shown as 12.50%.
  for (size_t i = 0; i < texts.size(); ++i) templateparts::SetLabel(texts[i], fmt::format("{:.2f}%", values[i] / 100.0));
}

// --- Crystal strip and equipment box ---

void WinPetParent::ShowCrystalZIconInfo(const Model::Pet* curr_pet,
                                        const std::vector<SceneObject*>& btn_shuijing_icons) const {
  MainWin* owner = mainwin.get();
  int64_t score = 0;
  for (size_t k = 0; k < btn_shuijing_icons.size(); ++k) {
    SceneObject* icon = btn_shuijing_icons[k];
    // The index is also the slot number, so a missing icon keeps its place in the vector. Its
    // crystal is then left out of the score as well.
    if (!icon) continue;
    Model::ItemPtr crystal;
    if (curr_pet) {
      const auto slot = static_cast<int32_t>(k);
      // A test set replaces the pet's own crystals completely: a slot empty in the set stays empty
      // even if the pet has a crystal there.
      crystal = curr_pet->TestSavePetEquipAndCrystalZ ? curr_pet->TestSavePetEquipAndCrystalZ->GetCrystalZItem(slot)
                                                      : curr_pet->GetCrystal(slot);
    }
    const auto row = crystal ? Config::ZCrystalMain::GetItem(crystal->ConfigID) : nullptr;
    icon->SetActive(crystal != nullptr);
    if (!crystal) continue;
    // A crystal without a table row still shows its icon, with the sprite it already had, and
    // still counts towards the score.
    if (row) Sprite("prop_quality", fmt::format("jiejing_{}", row->zcrystal_depa), icon, owner);
    // Each score is cut to a whole number before adding, so 10.7 and 20.6 give 30, not 31. Without
    // a score function the total stays 0.
    if (GetZcrystalScore) score += static_cast<int64_t>(std::trunc(GetZcrystalScore(*crystal)));
  }
  // The total's label is found through the first icon's parent, so no total is written when the
  // first entry is null, even if others are set. With no pet the total is 0.
  SceneObject* first = btn_shuijing_icons.empty() ? nullptr : btn_shuijing_icons.front();
  if (first && first->parent())
    templateparts::SetLabel(first->parent()->FindChild("ScoreText"), Localization::GetString("-100615").value_or("") + std::to_string(score));
}

void WinPetParent::showItemInfo(int32_t EquipId, SceneObject* img, SceneObject* text) const {
  const Model::ItemPtr item = Model::User::Me ? Model::User::Me->GetNoPileItem(EquipId) : nullptr;
  const auto row = item ? Config::PropData::GetItem(item->ConfigID) : nullptr;
  MainWin* owner = mainwin.get();
  // No user, an unknown id and an item without a row all lead to the "add" picture and the default
  // text.
  Sprite("prop_icon", row ? row->prop_icon : std::string("add"), img, owner);
  templateparts::SetLabel(text, row ? row->prop_name() : std::string("圣物"));
}

// Resolves the id and hands over to the item overload; an id that finds nothing arrives there as
// null and empties the box.
void WinPetParent::showItemInfo(int32_t EquipId, SceneObject* trans) const {
  showItemInfo(Model::User::Me ? Model::User::Me->GetNoPileItem(EquipId) : nullptr, trans);
}

void WinPetParent::showItemInfo(const std::shared_ptr<Model::ItemBase>& Equip, SceneObject* trans) const {
  if (!trans) return;
  SceneObject* picture = trans->FindChild("Image");
  SceneObject* border = trans->FindChild("Border");
  const auto row = Equip ? Config::PropData::GetItem(Equip->ConfigID) : nullptr;
  // A missing item and an item without a property row are treated alike: pictures off, texts
  // empty.
  if (!row) {
    for (SceneObject* o : {picture, border})
      if (o) o->SetActive(false);
    templateparts::SetLabel(trans->FindChild("Num"), "");
    templateparts::SetLabel(trans->FindChild("Lv"), "");
    templateparts::SetLabel(trans->FindChild("Text"), "");
    return;
  }
  MainWin* owner = mainwin.get();
  // An earlier call for an empty box may have switched these off.
  for (SceneObject* o : {picture, border})
    if (o) o->SetActive(true);
  Sprite("prop_icon", row->prop_icon, picture, owner);
  Sprite("prop_quality", Config::PropData::GetQualityBorderNameInAssetBundle(row->prop_quality), border, owner);
  const auto equip = Config::EquipBaseData::GetEquipBaseDataByID(Equip->ConfigID);
  std::string occupation = equip ? Config::EquipBaseData::GetEquipOccupationName(equip->job) : std::string();
  const int32_t strong = Equip->PetEquipmentData.CurrentStrengLv;
  // Level 0 adds no suffix. The FF after the colour is its alpha part, so the table's colour text
  // must be six hex digits without a hash sign.
  if (strong > 0)
    occupation = fmt::format("{}<color=#{}FF>+{}</color>", occupation, Config::GameConstant::GetStrong_Color(strong),
                             strong);
  templateparts::SetLabel(trans->FindChild("Num"), occupation);
  templateparts::SetLabel(trans->FindChild("Lv"), "LV." + std::to_string(Equip->PetEquipmentData.CurrentLv));
  // Guard: a quality without a colour text shows the name plain.
  const size_t q = row->prop_quality >= 1 ? static_cast<size_t>(row->prop_quality - 1) : QualityColor.size();
  const std::string name = row->prop_name();
  templateparts::SetLabel(trans->FindChild("Text"), q < QualityColor.size() ? fmt::format("<color={}>{}</color>", QualityColor[q], name)
                                                            : name);
}

// --- Preview model ---

uint64_t WinPetParent::PreviewGeneration(const SceneObject* camera) const {
  // Uses find so that asking about a camera adds no entry. 0 means no request yet, since the first
  // request gets 1.
  const auto it = previewGenerations_->find(camera);
  return it == previewGenerations_->end() ? 0 : it->second;
}

uint64_t WinPetParent::CreatePetRoleModel(const Config::PetData& petData, const Config::PropData& item,
                                          bool isHeterochrome, SceneObject* pet_platform_camera, engine::Vector3 pos,
                                          engine::Vector3 angles, engine::Vector3 scale,
                                          const std::string& ModelRoleName, int64_t pet_id, SceneObject* camera_parent,
                                          float camera_pos_offset_x) {
  const auto unit = Config::UnitItem::GetItem(petData.pet_model);
  // Without a unit row the model keeps the caller's scale and the effect scale stays empty.
  const float uiScale = unit ? unit->UI_scale : 1.0f;
  // In review mode only the bundle changes; the asset name is still the item's model.
  const std::string bundle =
      WindowHooks::IsBanShuReview() ? std::string("pet_review") : Qz::Tools::GetPetNpcBundleNameByName(item.prop_model);
  // Copied because the values are needed only after the load has finished, when the effect is
  // attached.
  std::vector<float> effectScale;
  if (unit) effectScale.assign(unit->effect_scale.begin(), unit->effect_scale.end());
  return CreatePetRoleModel(uiScale, bundle, item.prop_model, isHeterochrome, pet_platform_camera, pos, angles, scale,
                            ModelRoleName, pet_id, camera_parent, camera_pos_offset_x, std::move(effectScale));
}

uint64_t WinPetParent::CreatePetRoleModel(float UI_scale, const std::string& bundle_path, const std::string& assetname,
                                          bool isHeterochrome, SceneObject* pet_platform_camera, engine::Vector3 pos,
                                          engine::Vector3 angles, engine::Vector3 scale,
                                          const std::string& ModelRoleName, int64_t _pet_id,
                                          SceneObject* camera_parent, float camera_pos_offset_x,
                                          std::vector<float> effect_scale) {
  // 0 is never given to a real request, so callers can tell that nothing was started.
  if (!pet_platform_camera) return 0;
  // Counted before the load starts, which makes older loads for this camera stale at once. If
  // requests 1 and 2 overlap, load 1 finds 1 != 2 and its model is destroyed, whichever finishes
  // first. Counters are per camera, so previews on different cameras don't cancel each other.
  const uint64_t generation = ++(*previewGenerations_)[pet_platform_camera];
  // The callback holds a raw this, and the map's lifetime stands in for the helper's. That works
  // only while no one else keeps a lasting strong reference to the map.
  std::weak_ptr<std::map<const SceneObject*, uint64_t>> alive = previewGenerations_;
  // The scene may drop these objects during the load, so they are held as references that can be
  // tested afterwards.
  engine::Ref<SceneObject> camera(pet_platform_camera);
  engine::Ref<SceneObject> parent(camera_parent);
  auto done = [this, alive, camera, generation, parent, camera_pos_offset_x, _pet_id,
               effect_scale = std::move(effect_scale)](UICharacterModel* model) {
    const auto generations = alive.lock();
    // The order matters: the map must be locked before it is read, and the camera tested before it
    // serves as the key.
    if (!generations || !camera || (*generations)[camera.get()] != generation) {
      // Guard: the helper is gone, or a newer request was made for this
      // camera since: that one's model is the one to show. Kept, an older
      // load finishing last would clear the newer model and show the pet
      // the player has left.
      if (model) engine::Destroy(model->gameObject());
      return;
    }
    PreviewLoaded(model, camera, generation, parent, camera_pos_offset_x, _pet_id, effect_scale);
  };
  const engine::Vector3 scaled{scale.x * UI_scale, scale.y * UI_scale, scale.z * UI_scale};
  UICharacterModel::CreateUIModel(bundle_path, assetname, ModelRoleName, pet_platform_camera, pos, angles, scaled,
                                  false, std::move(done), 0, isHeterochrome);
  return generation;
}

void WinPetParent::PreviewLoaded(UICharacterModel* model, engine::Ref<SceneObject> camera, uint64_t generation,
                                 engine::Ref<SceneObject> camera_parent, float camera_pos_offset_x, int64_t pet_id,
                                 std::vector<float> effect_scale) {
  (void)generation;
  // Not tested here, because the completion callback has already checked that the camera is alive
  // and the request current.
  SceneObject* cam = camera.get();
  SceneObject* shown = model ? model->gameObject() : nullptr;
  // Clears earlier models but keeps the new one; a failed load leaves shown null, so every child
  // goes. Walking backwards keeps the indices still to visit valid when a child is removed.
  for (int i = cam->childCount() - 1; i >= 0; --i)
    if (SceneObject* child = cam->GetChild(i); child != shown) engine::Destroy(child);
  cam->SetParent(camera_parent.get(), false);
  engine::Vector3 local = cam->localPosition();
  local.x += camera_pos_offset_x;
  cam->SetLocalPosition(local);

  const Model::Pet* pet = Model::User::Me ? Model::User::Me->GetPet(pet_id) : nullptr;
  MainWin* owner = mainwin.get();
  // The effect is an extra: without it the model simply stays as placed above.
  if (!pet || !shown || !owner || !pet->IsPetAptitudeLight()) return;
  // Index 4 gives the suffix 01 and index 5 gives 02.
  const std::string effect = fmt::format("FX_chongwujibie_0{}", pet->GetPetAptitudeIndex() - 3);
  // The pet may be gone or the model replaced before the effect arrives, so the callback keeps a
  // testable reference and an id to look up again, not raw pointers.
  engine::Ref<SceneObject> target(shown);
  const int64_t id = pet_id;
  // Runs on the main window, and the callback doesn't capture this, so it doesn't depend on the
  // helper still existing.
  owner->StartRoutine(BundleLoader::LoadAssetAsync(
      "pet_effect", effect,
      [target, id, effect_scale](std::shared_ptr<engine::Asset> asset) {
        // A failed load or an asset of another type gives null, and the pet is shown without the
        // effect.
        auto tpl = std::dynamic_pointer_cast<engine::SceneObjectTemplate>(asset);
        if (!tpl) return;
        SceneObject* copy = engine::Instantiate(*tpl, nullptr);
        const bool petThere = Model::User::Me && Model::User::Me->GetPet(id);
        if (!petThere || !target) {
          // The copy has no parent yet, so it must be destroyed here or it would be left behind in
          // the scene.
          engine::Destroy(copy);
          Qz::Logger::LogError("pet or tem_tran is null");
          return;
        }
        SceneObject* point = FindDeep(target.get(), "fxpoint");
        // The anchor is fxpoint if the model has one, then Bip001, and finally the model's root.
        if (!point) point = FindDeep(target.get(), "Bip001");
        // Parent first: the position, angles and scale set next are relative to it.
        copy->SetParent(point ? point : target.get(), false);
        copy->SetLocalPosition({0, 0, 0});
        copy->SetLocalEulerAngles({0, 0, 0});
        copy->SetLocalScale(Qz::Tools::ArrayToVector3(std::span<const float>(effect_scale)));
        // The effect's children carry layers of their own, so the whole tree is changed. An
        // unknown layer name gives a negative number, and the copy then keeps its layers.
        if (const int32_t layer = engine::LayerMask::NameToLayer("UICharacterModel"); layer >= 0)
          SetLayerDeep(copy, layer);
      },
      engine::AssetKind::SceneObjectTemplate));
}
