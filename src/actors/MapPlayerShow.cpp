/*
 * Builds a player's display model from a base record. CreatePlayerShow makes and places the
 * object, then InitModel starts separate loads for pet and body, which may finish in either order;
 * followPetBody and mainBody stay empty until then, so users have to test them. The created event
 * goes out once the body stands, before its clothes are on and with no promise of a pet. The
 * static dressing functions use no show state: they turn clothes ids into part names, merge the
 * dress and load the adornments.
 */
#include "actors/MapPlayerShow.h"

#include <algorithm>

#include "actors/ActorWorld.h"
#include "actors/CharacterManager.h"
#include "actors/FollowSummon.h"
#include "boot/loader/BundleLoader.h"
#include "boot/sdk/SDKInterface.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneObjectTemplate.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "net/Messenger.h"
#include "protocol/common/user_base_info.pb.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "qz/Tools.h"
#include "tables/AppearanceTables.h"
#include "tables/BattleTables.h"
#include "tables/BossTables.h"
#include "tables/PetTables.h"
#include "ui/models/UICharacterModel.h"
#include "ui/windows/WindowManager.h"

namespace {
constexpr const char* kLayer = "RoleModel";

std::shared_ptr<engine::SceneObjectTemplate> TemplateOf(const BundleLoader::AssetDictionary& assets,
                                                        const std::string& name) {
  const auto* found = assets.Find(name);
  return found ? std::dynamic_pointer_cast<engine::SceneObjectTemplate>(*found) : nullptr;
}
}  // namespace

// --- Creation ---

MapPlayerShow* MapPlayerShow::CreatePlayerShow(const Pb::UserBaseInfo& userInfo, int32_t cityId, bool isStatue) {
  engine::SceneObject* object = engine::SceneObject::Create(std::to_string(userInfo.roleid()));
  object->SetParent(CharacterManager::Singleton().mapShowPlayerHolder(), false);
  auto* show = object->AddComponent<MapPlayerShow>();
  const auto halls = Config::RoadHall::GetRoadHallByCityId(cityId);
  if (!halls.empty() && halls.front()) {
    const auto& hall = halls.front();
    const auto& stance = isStatue ? hall->statue_Stance : hall->Patriarchal_Stance;
    Place(object, std::span<const float>(stance.data(), stance.size()));
    // Has to be set before InitModel, which creates a pet only for a show with a hall. A city
    // without one leaves the object unplaced and without a pet.
    show->roadHall = hall;
  }
  show->InitModel(userInfo, cityId, isStatue);
  return show;
}

void MapPlayerShow::Place(engine::SceneObject* object, std::span<const float> stance) {
  // Index 6 is the last one read, so a shorter stance is ignored as a whole and the object keeps
  // its transform.
  if (stance.size() < 7) return;
  object->SetPosition({stance[0], stance[1], stance[2]});
  object->SetLocalEulerAngles({stance[3], stance[4], stance[5]});
  object->SetLocalScale(engine::Vector3::one() * stance[6]);
}

void MapPlayerShow::InitModel(const Pb::UserBaseInfo& userInfo, int32_t city, bool statue) {
  familyName = userInfo.familyname();
  nickName = userInfo.nick();
  followPet = userInfo.followpetid();
  cityId = city;
  petHeterochrome = userInfo.followpetheterochrome();
  isStatue = statue;
  if (followPet != 0 && roadHall && !isStatue) CreateFollowPet();
  // The sex value serves as the unit id. Without a row no body is loaded, though a pet load
  // started above goes on.
  auto unit = Config::UnitItem::GetItem(userInfo.sex());
  if (!unit) {
    Qz::Logger::LogError(Qz::Format("{0}模型未找到", userInfo.sex()));
    return;
  }
  std::vector<int32_t> fashions(userInfo.equipfashiondresses().begin(), userInfo.equipfashiondresses().end());
  WindowManager::StartOnMain(LoadBody(unit->modelName, unit->scale, std::move(fashions)));
}

engine::Routine MapPlayerShow::LoadBody(std::string modelName, float scale, std::vector<int32_t> fashions) {
  // This routine runs on the main runner, so the show can be destroyed during the load. The Ref is
  // asked after the wait, and members are reached through `show` from there on.
  engine::Ref<MapPlayerShow> self(this);
  BundleLoader::AssetDictionary assets;
  // The callback writes into a local of this routine, which lives in the coroutine frame and so
  // outlasts the wait.
  BundleLoader::AssetsCallback keep = [&assets](const BundleLoader::AssetDictionary& arrived) { assets = arrived; };
  auto load = BundleLoader::LoadAssetsAsync(kBundle, {modelName, kPedestal}, keep);
  co_await std::move(load);
  MapPlayerShow* show = self.get();
  if (!show) co_return;
  auto body = TemplateOf(assets, modelName);
  auto pedestal = TemplateOf(assets, kPedestal);
  if (!body || !pedestal) Qz::Logger::LogError(Qz::Format("{0}模型未找到", modelName));
  // A missing pedestal is logged for both kinds but stops only a statue; a missing body stops
  // either.
  if (!body || (show->isStatue && !pedestal)) co_return;
  engine::SceneObject* self_object = show->gameObject();
  if (show->isStatue) engine::Instantiate(*pedestal, self_object)->SetName(kPedestal);
  engine::SceneObject* made = engine::Instantiate(*body, self_object);
  made->SetLocalScale(engine::Vector3::one() * scale);
  // The height is local, so the stance's scale applies to it: at scale 2 the body is raised 1.06,
  // not 0.53.
  made->SetLocalPosition({0, show->isStatue ? kStatueHeight : 0.0f, 0});
  show->mainBody = engine::Ref<engine::SceneObject>(made);
  Qz::Tools::ChangeLayers(self_object, kLayer);
  // mainBody is set before this, so listeners can use it, but the model is still undressed.
  Messenger::Broadcast(kCreatedEvent, show);
  UpdateAllDisplayFashion(fashions, made);
}

void MapPlayerShow::CreateFollowPet() {
  auto pet = Config::PetData::GetPetData(followPet);
  auto unit = pet ? Config::UnitItem::GetItem(pet->pet_model) : nullptr;
  if (!unit) {
    // The number logged tells the cases apart: the model id when the unit row is missing, the pet
    // id when the pet row is.
    Qz::Logger::LogError(Qz::Format("单位{0}-未在bundle中找到", pet ? pet->pet_model : followPet));
    return;
  }
  std::vector<std::string> names{unit->modelName};
  // The order counts: LoadFollowPet takes the first name as the model and the second as its
  // colouring.
  if (petHeterochrome) names.push_back(Qz::Format("{0}_b", unit->modelName));
  std::string bundle =
      SDKInterface::IsBanShuReview() ? "pet_review" : Qz::Tools::GetPetNpcBundleNameByName(unit->modelName);
  StartRoutine(LoadFollowPet(std::move(bundle), std::move(names)));
}

// Members are used after the wait without the Ref test of LoadBody, so this has to be started on
// the show and not on the main runner.
engine::Routine MapPlayerShow::LoadFollowPet(std::string bundle, std::vector<std::string> names) {
  BundleLoader::AssetDictionary assets;
  BundleLoader::AssetsCallback keep = [&assets](const BundleLoader::AssetDictionary& arrived) { assets = arrived; };
  auto load = BundleLoader::LoadAssetsAsync(bundle, names, keep);
  co_await std::move(load);
  auto model = TemplateOf(assets, names.front());
  if (!model) {
    Qz::Logger::LogError(Qz::Format("单位{0}-未在bundle中找到", names.front()));
    co_return;
  }
  engine::SceneObject* pet = engine::Instantiate(*model, CharacterManager::Singleton().mapShowPlayerHolder());
  if (roadHall) Place(pet, std::span<const float>(roadHall->pet_Stance.data(), roadHall->pet_Stance.size()));
  Qz::Tools::ChangeLayers(pet, kLayer);
  followPetBody = engine::Ref<engine::SceneObject>(pet);
  if (!petHeterochrome || names.size() < 2) co_return;
  // If the colouring did not arrive, the pet stays in its ordinary look.
  if (const auto* alt = assets.Find(names[1])) FollowSummon::ApplyHeterochrome(pet, *alt);
}

// --- The city check ---

void MapPlayerShow::CheckScriptActive() {
  if (isBeingDestroyed()) return;
  auto& world = ActorWorld::Get();
  if (!world.HasMapScene()) {
    engine::Destroy(gameObject());
    return;
  }
  const bool here = cityId == world.NowCityId();
  if (gameObject()->activeSelf() != here) gameObject()->SetActive(here);
  // Switching the show does not reach the pet, a sibling object, so it is switched by itself. A
  // pet that arrives while the show is hidden is hidden at the next check.
  if (engine::SceneObject* pet = followPetBody.get(); pet && pet->activeSelf() != here) pet->SetActive(here);
}

void MapPlayerShow::OnDestroy() {
  // The pet stands beside the show, not under it: it goes with the show.
  if (engine::SceneObject* pet = followPetBody.get()) engine::Destroy(pet);
  Messenger::Broadcast(kDestroyedEvent, this);
}

// --- Dressing ---

std::vector<std::string> MapPlayerShow::DressParts(const std::vector<int32_t>& fashionName) {
  std::vector<std::string> dress;
  for (size_t slot = 0; slot < 6; ++slot) {
    // A list shorter than six counts as id 0 in the open slots, which is logged like an unknown
    // id. Such slots add no entry, so a position in the result need not be the slot number.
    const int32_t id = slot < fashionName.size() ? fashionName[slot] : 0;
    auto row = id != 0 ? Config::ClothesMainData::GetClothData(id) : nullptr;
    if (!row) {
      Qz::Logger::LogError(Qz::Format("Dress slot {0}: clothes {1} has no row, no part", slot, id));
      continue;
    }
    dress.push_back(row->prop_model);
  }
  return dress;
}

std::vector<std::string> MapPlayerShow::AdornParts(const std::vector<int32_t>& fashionName,
                                                   const std::vector<std::string>& dress) {
  std::vector<std::string> adorn;
  // Each slot gives one entry, so entry 0 belongs to slot 6: eight ids give two entries, six or
  // fewer give none. Here id 0 simply means nothing worn and is not logged.
  for (size_t slot = 6; slot < fashionName.size(); ++slot) {
    const int32_t id = fashionName[slot];
    auto row = id != 0 ? Config::ClothesMainData::GetClothData(id) : nullptr;
    if (id != 0 && !row) Qz::Logger::LogError(Qz::Format("Dress slot {0}: clothes {1} has no row, no part", slot, id));
    // Repeats are found by model name, not by id, so two ids sharing a model count as one.
    const bool repeated = row && std::find(dress.begin(), dress.end(), row->prop_model) != dress.end();
    adorn.push_back(!row || repeated ? "0" : row->prop_model);
  }
  return adorn;
}

void MapPlayerShow::UpdateAllDisplayFashion(const std::vector<int32_t>& fashionName, engine::SceneObject* go) {
  if (!go) return;
  std::vector<std::string> dress = DressParts(fashionName);
  // Has to come before the next call, which moves `dress` away.
  const std::vector<std::string> adorn = AdornParts(fashionName, dress);
  UpdateDressFashion(std::move(dress), go);
  UpdateAbornFashion(adorn, go);
}

void MapPlayerShow::UpdateDressFashion(std::vector<std::string> currentFashions, engine::SceneObject* go) {
  if (go && !currentFashions.empty()) Qz::Tools::CombineFashion(go, std::move(currentFashions), nullptr);
}

void MapPlayerShow::UpdateAbornFashion(const std::vector<std::string>& adornFashion, engine::SceneObject* go) {
  std::vector<std::string> names;
  for (const auto& name : adornFashion)
    if (name != "0") names.push_back(name);
  if (names.empty() || !go) return;
  engine::Ref<engine::SceneObject> body(go);
  // The names are copied into the callback here, before the last line moves them into the load.
  // The body is held as a Ref because it may be gone when the parts arrive.
  auto arrived = [body, names](const BundleLoader::AssetDictionary& assets) {
    engine::SceneObject* target = body.get();
    if (!target) return;
    for (const auto& name : names) {
      auto tpl = TemplateOf(assets, name);
      if (!tpl) {
        Qz::Logger::LogError(Qz::Format("时装{0}未在bundle中找到", name));
        continue;
      }
      int32_t id = 0;
      try {
        // A part's asset name doubles as its clothes id. std::stoi stops at the first non-digit,
        // so "120a" reads as 120, while "a120" throws and the part is skipped.
        id = std::stoi(name);
      } catch (const std::exception&) {
        continue;
      }
      auto row = Config::ClothesMainData::GetClothData(id);
      // Only adornment slots (above 6) hang on a bone. A part without its
      // bone is not made at all: left unattached it would stand alone at the
      // world origin.
      if (!row || row->clothes.size() == 0 || row->clothes[0] <= 6) continue;
      engine::SceneObject* bone = target->FindDescendant(row->mount_point);
      if (!bone) continue;
      engine::SceneObject* part = engine::Instantiate(*tpl, bone);
      part->SetName(name);
      // Clears any offset from the template, so the part sits exactly on its bone and moves with
      // it.
      part->SetLocalPosition(engine::Vector3::zero());
      part->SetLocalRotation(engine::Quaternion::identity());
      part->SetLocalScale(engine::Vector3::one());
      // Parts arrive after LoadBody has set the layer of the show, so each one needs it set again.
      Qz::Tools::ChangeLayers(part, kLayer);
    }
  };
  // Started on the main runner because this function is static and has no show to run on.
  WindowManager::StartOnMain(BundleLoader::LoadAssetsAsync(kBundle, std::move(names), arrived));
}

void MapPlayerShow::SetUIMat(engine::SceneObject* model) { UICharacterModel::SetUIMat(model); }
