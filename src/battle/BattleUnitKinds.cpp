/*
 * Builds the battle units from the server's unit records: Init reads the table rows, a bundle load
 * brings the model, PlaceUnitBody hangs it under the unit and kCreatedEvent tells the listeners.
 * Pets and monsters load in a routine and ask for their ground ring after the event; a trap works
 * from a plain callback and gets no ring. Loads can outlast a unit, so the ring and trap callbacks
 * hold a Ref and look it up first. The body must stand before a ring, which is its child and
 * scaled against it.
 */
#include "battle/BattleUnitKinds.h"

#include "actors/Character.h"
#include "actors/CharacterManager.h"
#include "actors/Player.h"
#include "battle/BattleUnits.h"
#include "battle/PetFormation.h"
#include "boot/loader/BundleLoader.h"
#include "boot/sdk/SDKInterface.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Material.h"
#include "engine/assets/SceneObjectTemplate.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/system/LayerMask.h"
#include "model/Pet.h"
#include "model/User.h"
#include "net/Messenger.h"
#include "protocol/battle/battle_records.pb.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "qz/Tools.h"

namespace {

bool IsMe(int64_t id) { return Model::User::Me && Model::User::Me->ID == id; }

// While the review switch is on, pets and monsters load from the one bundle pet_review, whatever
// the model; the asset name asked for stays the same.
std::string ModelBundle(const std::string& modelName) {
  return SDKInterface::IsBanShuReview() ? std::string("pet_review") : Qz::Tools::GetPetNpcBundleNameByName(modelName);
}

std::shared_ptr<engine::SceneObjectTemplate> TemplateOf(const BundleLoader::AssetDictionary& assets,
                                                        const std::string& name) {
  auto* found = assets.Find(name);
  return found ? std::dynamic_pointer_cast<engine::SceneObjectTemplate>(*found) : nullptr;
}

}  // namespace

// The template's scale is read from the fresh instance before SetLocalScale overwrites it. With a
// template scale of 2 and a row scale of 1.5, baseScale is by default 3 and the answer 0.75; a
// ring of 0.75 under a body of 3 comes to 2.25, so the template's own scale cancels out.
engine::Vector3 PlaceUnitBody(FightCharacter& unit, const engine::SceneObjectTemplate& tpl, const Config::UnitItem& row,
                              bool rowScaleOnly) {
  engine::SceneObject* body = engine::Instantiate(tpl, unit.gameObject());
  const engine::Vector3 tplScale = body->localScale();
  unit.baseScale = (rowScaleOnly ? engine::Vector3::one() : tplScale) * row.scale;
  body->SetLocalScale(unit.baseScale);
  body->SetLayer(engine::LayerMask::NameToLayer("RoleModel"));
  body->SetLocalPosition(engine::Vector3::zero());
  unit.mainBody = engine::Ref<engine::SceneObject>(body);
  // A template x of zero would divide by zero; the row's scale stands in then.
  const float halo = tplScale.x != 0 ? row.scale / tplScale.x : row.scale;
  return engine::Vector3::one() * halo;
}

// --- Pet ------------------------------------------------------------------------

bool Pet::IsOwn() const { return IsMe(userid); }

// An own pet without a formation counts as not controlled. Another's pet counts as hostile when
// there is no own player to compare teams with.
std::string Pet::HaloName() const {
  if (IsOwn()) {
    const PetFormationInfo* formation = BattleUnits::Formation();
    return formation && formation->nowControlStand == standPlace ? kHaloControlled : kHaloOwn;
  }
  Player* me = CharacterManager::Exists() ? CharacterManager::Singleton().myCharacter.get() : nullptr;
  return me && me->team == team ? kHaloAlly : kHaloEnemy;
}

void Pet::Init(const Pb::Battle_UnitData& R) {
  FightCharacter::Init(R);
  standPlace = R.standplace();
  config = Config::PetData::GetPetData(R.protoid());
  iconName = std::to_string(R.protoid());
  if (config) {
    depa1 = config->pet_depa_1;
    depa2 = config->pet_depa_2;
  }
  const int64_t model = config ? config->pet_model : 0;
  unitConfig = config ? Config::UnitItem::GetItem(model) : nullptr;
  // Reached without a pet row too: model is then 0, so protoid 1001 logs 1001;0. No nav agent and
  // no load follow.
  if (!unitConfig) {
    Qz::Logger::LogError("unitItem 为空" + std::to_string(R.protoid()) + ";" + std::to_string(model));
    return;
  }
  SetNavAgent(*unitConfig);
  StartRoutine(LoadModel(unitConfig->modelName, R.isheterochrome(), R.hasbossshield()));
}

// The name comes by value, because a reference would depend on the caller's string living across
// the wait.
engine::Routine Pet::LoadModel(std::string modelName, bool heterochrome, bool hasBossShield) {
  std::vector<std::string> names{modelName};
  const std::string variant = modelName + "_b";
  if (heterochrome) names.push_back(variant);
  BundleLoader::AssetDictionary arrived;
  bool done = false;
  BundleLoader::AssetsCallback keep = [&arrived, &done](const BundleLoader::AssetDictionary& assets) {
    arrived = assets;
    done = true;
  };
  auto load = BundleLoader::LoadAssetsAsync(ModelBundle(modelName), names, keep);
  co_await std::move(load);
  // A load that did not call back, one without the model and one with a wrong asset type all end
  // in the same log, with no event sent.
  auto tpl = done ? TemplateOf(arrived, modelName) : nullptr;
  if (!tpl) {
    Qz::Logger::LogError(Qz::Format("宠物模型不存在{0}", modelName));
    co_return;
  }
  guangquanScale_ = PlaceUnitBody(*this, *tpl, *unitConfig);
  // Announced with its body standing, before its tap capsule and its halo.
  const engine::Ref<Pet> alive(this);
  Messenger::Broadcast(Character::kCreatedEvent, static_cast<Character*>(this));
  // A listener may destroy the pet during the broadcast; its members must not be touched after
  // that.
  if (!alive) co_return;
  auto* capsule = gameObject()->GetComponent<engine::CapsuleCollider>();
  if (!capsule) capsule = gameObject()->AddComponent<engine::CapsuleCollider>();
  capsule->SetIsTrigger(true);
  // A height of 2 puts the centre at 0.95, which is 0.05 below half the height.
  capsule->SetCenter({0, unitConfig->height * 0.5f - 0.05f, 0});
  capsule->SetRadius(unitConfig->radius);
  capsule->SetHeight(unitConfig->height);
  // A missing variant material leaves the model's own in place. Each renderer gets its own copy,
  // so replacing values on one touches neither the loaded asset nor the other renderers.
  if (heterochrome) {
    auto* found = arrived.Find(variant);
    if (auto material = found ? std::dynamic_pointer_cast<engine::Material>(*found) : nullptr)
      for (auto* renderer : mainBody->GetComponentsInChildren<engine::SkinnedMeshRenderer>(true))
        renderer->SetSharedMaterial(std::make_shared<engine::Material>(*material));
  }
  Qz::Tools::AddIOClod(gameObject(), 0);
  const std::string halo = HaloName();
  engine::Ref<Pet> self(this);
  BundleLoader::AssetCallback haloArrived = [self, halo](std::shared_ptr<engine::Asset> asset) {
    Pet* pet = self.get();
    // ChangeGuangQuan may have placed a ring while this one was loading; that ring stays.
    if (pet && !pet->guangquanTip) pet->PlaceHalo(asset, halo);
  };
  StartRoutine(BundleLoader::LoadAssetAsync("battle", halo, haloArrived));
  if (hasBossShield && creatShieldRoutine.empty()) creatShieldRoutine = StartRoutine(ShowEffShield());
}

// Does not remove a ring that is already there, so callers check for it or destroy it first. The
// new ring takes the scale that LoadModel kept; on a wrong asset or without a body, ring and
// haloName_ stay as they were.
void Pet::PlaceHalo(const std::shared_ptr<engine::Asset>& asset, const std::string& name) {
  auto tpl = std::dynamic_pointer_cast<engine::SceneObjectTemplate>(asset);
  if (!tpl || !mainBody) return;
  engine::SceneObject* ring = engine::Instantiate(*tpl, mainBody.get());
  ring->SetLocalEulerAngles({0, 90, 0});
  ring->SetLocalPosition({0, 0.01f, 0});
  ring->SetLocalScale(guangquanScale_);
  guangquanTip = engine::Ref<engine::SceneObject>(ring);
  haloName_ = name;
}

// The old ring stays until the new asset has arrived. If the body is not there by then, the
// request is dropped; LoadModel asks HaloName itself once the body stands.
void Pet::ChangeGuangQuan(const std::string& resName) {
  engine::Ref<Pet> self(this);
  auto arrived = [self, resName](std::shared_ptr<engine::Asset> asset) {
    Pet* pet = self.get();
    // Checked before the old ring goes, so a failed load does not leave the pet without one.
    if (!pet || !pet->mainBody || !std::dynamic_pointer_cast<engine::SceneObjectTemplate>(asset)) return;
    if (pet->guangquanTip) engine::DestroyImmediate(pet->guangquanTip.get());
    pet->guangquanTip = {};
    pet->PlaceHalo(asset, resName);
  };
  StartRoutine(BundleLoader::LoadAssetAsync("battle", resName, arrived));
}

void Pet::OnUnitMove(const Pb::Map_UnitMove& msg) {
  AddCanNotMove(kServerAIMove);
  FightCharacter::OnUnitMove(msg);
}

void Pet::OnUnitStop(const Pb::Map_UnitStop& msg) {
  RemoveCanNotMove(kServerAIMove);
  FightCharacter::OnUnitStop(msg);
}

void Pet::OnPointerClick_Do() {
  // petMoveControl is set by BattleUnits::AddFightCharacter, for own pets whose player is found;
  // without it a tap does nothing.
  if (!IsOwn() || IsDead || !petMoveControl) return;
  petMoveControl->ChangeMainPlace();
}

void Pet::CheckFormationPlace() {
  if (IsOwn() && petMoveControl) petMoveControl->CheckChangeMainPlace();
}

// --- Monster ----------------------------------------------------------------------

void Monster::Init(const Pb::Battle_UnitData& R) {
  FightCharacter::Init(R);
  monsterConfig = Config::MonsterData::GetMonsterData(R.protoid());
  int64_t model = 0;
  if (monsterConfig) {
    iconName = monsterConfig->prop_icon;
    depa1 = monsterConfig->pet_depa_1;
    depa2 = monsterConfig->pet_depa_2;
    model = monsterConfig->prop_model;
    unitConfig = Config::UnitItem::GetItem(model);
  }
  // Covers a missing monster row, logged with model 0, and a missing unit row, logged with the
  // model asked for.
  if (!unitConfig) {
    Qz::Logger::LogError("unitItem 为空" + std::to_string(R.protoid()) + ";" + std::to_string(model));
    return;
  }
  SetNavAgent(*unitConfig);
  StartRoutine(LoadModel(unitConfig->modelName, R.hasbossshield()));
}

// Runs like the pet's routine, but without tap capsule, variant material or a choice of ring. When
// nothing comes, arrived stays null and so does the cast.
engine::Routine Monster::LoadModel(std::string modelName, bool hasBossShield) {
  std::shared_ptr<engine::Asset> arrived;
  BundleLoader::AssetCallback keep = [&arrived](std::shared_ptr<engine::Asset> asset) { arrived = std::move(asset); };
  auto load = BundleLoader::LoadAssetAsync(ModelBundle(modelName), modelName, keep);
  co_await std::move(load);
  auto tpl = std::dynamic_pointer_cast<engine::SceneObjectTemplate>(arrived);
  if (!tpl) {
    Qz::Logger::LogError(Qz::Format("怪物模型不存在{0}", modelName));
    co_return;
  }
  const engine::Vector3 haloScale = PlaceUnitBody(*this, *tpl, *unitConfig);
  engine::Ref<Monster> self(this);
  Messenger::Broadcast(Character::kCreatedEvent, static_cast<Character*>(this));
  if (!self) co_return;
  BundleLoader::AssetCallback haloArrived = [self, haloScale](std::shared_ptr<engine::Asset> asset) {
    Monster* monster = self.get();
    auto ring = std::dynamic_pointer_cast<engine::SceneObjectTemplate>(asset);
    if (!monster || !ring || !monster->mainBody) return;
    engine::SceneObject* halo = engine::Instantiate(*ring, monster->mainBody.get());
    halo->SetLocalPosition({0, 0.01f, 0});
    halo->SetLocalScale(haloScale);
    monster->guangquanTip = engine::Ref<engine::SceneObject>(halo);
    monster->haloName_ = Pet::kHaloEnemy;
  };
  StartRoutine(BundleLoader::LoadAssetAsync("battle", Pet::kHaloEnemy, haloArrived));
  if (hasBossShield && creatShieldRoutine.empty()) creatShieldRoutine = StartRoutine(ShowEffShield());
}

// --- Trap -------------------------------------------------------------------------

void Trap::Init(const Pb::Battle_UnitData& R) {
  FightCharacter::Init(R);
  // A trap stands where the server puts it, not on the ground below.
  gameObject()->SetPosition(R.has_pos() ? engine::Vector3{R.pos().x(), R.pos().y(), R.pos().z()}
                                        : engine::Vector3::zero());
  unitConfig = Config::UnitItem::GetItem(R.protoid());
  // A trap without its model row stays without a body, unlogged.
  if (!unitConfig) return;
  SetNavAgent(*unitConfig);
  engine::Ref<Trap> self(this);
  auto arrived = [self](std::shared_ptr<engine::Asset> asset) {
    Trap* trap = self.get();
    if (!trap) return;
    auto tpl = std::dynamic_pointer_cast<engine::SceneObjectTemplate>(asset);
    if (!tpl) {
      Qz::Logger::LogError("Trap创建出错！modelID:" + trap->unitConfig->modelName);
      return;
    }
    // A second arrival, as after a repeated Init, must not hang another body under the unit.
    if (trap->mainBody) return;
    // A trap's base scale is its row's alone.
    PlaceUnitBody(*trap, *tpl, *trap->unitConfig, true);
    // Sent last: a listener may destroy the trap, and nothing here touches it afterwards.
    Messenger::Broadcast(Character::kCreatedEvent, static_cast<Character*>(trap));
  };
  // A trap's model comes from its own bundle, in review as out of it.
  StartRoutine(BundleLoader::LoadAssetAsync(Qz::Tools::GetPetNpcBundleNameByName(unitConfig->modelName),
                                            unitConfig->modelName, arrived));
}
