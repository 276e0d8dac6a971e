/*
 * Keeps the register of the battle's units by id and ties new units to their players.
 * AddFightCharacter updates a known id; a new unit is created, registered and added to its
 * player's summoned units, and an own pet also joins the formation. ClearFightCharacter takes a
 * unit out of the register and its player's list before clearing it, and BattleEnd does so for the
 * whole register. The register holds Refs, so a unit that went with its scene reads as null.
 */
#include "battle/BattleUnits.h"

#include <algorithm>
#include <unordered_map>

#include "actors/CharacterManager.h"
#include "actors/PetSteering.h"
#include "actors/Player.h"
#include "battle/BattleShowManager.h"
#include "battle/BattleUnitKinds.h"
#include "battle/FightCharacter.h"
#include "battle/PetFormation.h"
#include "battle/BattleMoveOrder.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StaticReset.h"
#include "model/Pet.h"
#include "model/User.h"
#include "net/RoleReset.h"
#include "protocol/battle/battle_records.pb.h"
#include "protocol/battle/fight.pb.h"
#include "qz/Logger.h"

namespace {

// byId and order hold the same ids and change together; live is the buffer behind Units, with raw
// pointers from its last call.
struct Store {
  std::unordered_map<int64_t, engine::Ref<FightCharacter>> byId;
  // Ids in the order made; Units() reads the live ones.
  std::vector<int64_t> order;
  std::vector<FightCharacter*> live;
  bool liveDirty = true;
};

Store& store() {
  static Store s;
  return s;
}

bool IsMe(int64_t id) { return Model::User::Me && Model::User::Me->ID == id; }

}  // namespace

void BattleUnits::Install() {
  CharacterManager::onBattleEnd = [] { BattleEnd(); };
  PetSteering::controlled = []() -> PetSteering* { return PetFormationMoveControl::Controlled(); };
  InstallSpecialMoveLookups();
  // A role left in a battle leaves its units and its pets' formation here.
  RoleReset::Add("BattleUnits", RoleReset::Scope::Role, &BattleUnits::Reset);
  // The battle presentation's caches outlive a battle.
  engine::RegisterStaticReset("BattleShowManager", &BattleShowManager::ResetStatics,
                              &BattleShowManager::StaticsAtDefault);
}

// Forgets the units without clearing them or touching the players' lists; BattleEnd clears them
// first.
void BattleUnits::Reset() {
  Store& s = store();
  s.byId.clear();
  s.order.clear();
  s.live.clear();
  s.liveDirty = true;
  PetFormationMoveControl::formationInfo = nullptr;
}

FightCharacter* BattleUnits::GetFightCharacter(int64_t id) {
  Store& s = store();
  auto it = s.byId.find(id);
  return it == s.byId.end() ? nullptr : it->second.get();
}

// Callers get the shared buffer itself: the next Units or Count call refills it, so neither may be
// called while walking the list.
const std::vector<FightCharacter*>& BattleUnits::Units() {
  Store& s = store();
  // Units can die outside the registry (a scene teardown): read afresh.
  s.live.clear();
  for (int64_t id : s.order)
    if (FightCharacter* unit = GetFightCharacter(id)) s.live.push_back(unit);
  return s.live;
}

size_t BattleUnits::Count() { return Units().size(); }

PetFormationInfo* BattleUnits::Formation() { return PetFormationMoveControl::formationInfo.get(); }

Pet* BattleUnits::ControlledPet() {
  PetFormationInfo* formation = Formation();
  return formation ? formation->GetMainControlPet() : nullptr;
}

// Pets that have died but still have their object count too; Refs whose object is gone are
// skipped.
int BattleUnits::GetFightPetCount() {
  Player* me = CharacterManager::Exists() ? CharacterManager::Singleton().myCharacter.get() : nullptr;
  if (!me) return 0;
  int count = 0;
  for (const auto& ref : me->SummonCharacterList)
    if (Character* unit = ref.get(); unit && unit->type == Character::CharacterType::Pet) ++count;
  return count;
}

FightCharacter* BattleUnits::AddFightCharacter(const Pb::Battle_UnitData& R) {
  if (FightCharacter* known = GetFightCharacter(R.id())) {
    known->OnDataUpdate(R);
    return known;
  }
  // Guard: the own pets stand on the formation's six places; a record
  // naming any other place would index past them, so it is refused before a
  // unit (and its move control) exists.
  if (R.type() == static_cast<int32_t>(Character::CharacterType::Pet) && IsMe(R.roleid()) &&
      (R.standplace() < 0 || R.standplace() >= PetFormationInfo::kPlaces)) {
    Qz::Logger::LogErrorFormat("宠物 {0} 的站位无效：{1}", R.id(), R.standplace());
    return nullptr;
  }
  FightCharacter* unit = FightCharacter::CreateFightCharacter(R);
  if (!unit) return nullptr;
  Store& s = store();
  s.byId[R.id()] = engine::Ref<FightCharacter>(unit);
  // The id may remain from a unit whose object is gone. With the order 5, 8 and 5 made anew, the
  // result is 8, 5 and not 5, 8, 5.
  std::erase(s.order, R.id());
  s.order.push_back(R.id());
  if (CharacterManager::Exists()) {
    Player* owner = CharacterManager::Singleton().GetPlayer(R.roleid());
    if (owner && owner->id != unit->id) {
      if (IsMe(owner->id) && unit->type == Character::CharacterType::Pet) {
        // HaloName tells allied from hostile pets by the own player's team, which is taken from
        // the own pets here.
        owner->team = unit->team;
        auto* pet = static_cast<Pet*>(unit);
        auto* control = unit->gameObject()->AddComponent<PetFormationMoveControl>();
        control->ch = engine::Ref<Pet>(pet);
        pet->petMoveControl = engine::Ref<PetFormationMoveControl>(control);
      }
      // Comes after the move control is linked, since an own pet goes from here into the
      // formation.
      AddSummonCharacter(*owner, *unit);
    }
  }
  return unit;
}

// The unit joins the player's summoned units (Player.AddSummonCharacter)
// and an own pet joins the formation; a pet knows its owner.
void BattleUnits::AddSummonCharacter(Player& player, FightCharacter& unit) {
  if (unit.type == Character::CharacterType::Pet) static_cast<Pet&>(unit).owner = engine::Ref<Character>(&player);
  auto& list = player.SummonCharacterList;
  const bool listed = std::any_of(list.begin(), list.end(), [&](const auto& ref) { return ref.get() == &unit; });
  // Keeps a second call for the same unit from joining the formation twice.
  if (listed) return;
  player.AddSummonCharacter(&unit);
  if (IsMe(player.id) && unit.type == Character::CharacterType::Pet) JoinFormation(static_cast<Pet&>(unit));
}

void BattleUnits::JoinFormation(Pet& pet) {
  if (pet.standPlace < 0 || pet.standPlace >= PetFormationInfo::kPlaces) return;
  auto& formation = PetFormationMoveControl::formationInfo;
  if (!formation) {
    formation = std::make_shared<PetFormationInfo>();
    formation->nowControlStand = pet.standPlace;
  }
  formation->AddFormationPet(pet);
  // The lowest place takes control: pets arriving at places 3, 1 and 4 give it to 3, then to 1,
  // and 4 changes nothing. Equality lets the first pet, whose place was just stored, go through
  // ChangeControlPlace as well. The pet is added before this, so control does not move to a place
  // it has yet to join.
  if (formation->nowControlStand >= pet.standPlace) formation->ChangeControlPlace(pet.standPlace);
}

void BattleUnits::ClearFightCharacter(int64_t id) {
  Store& s = store();
  auto it = s.byId.find(id);
  if (it == s.byId.end()) return;
  FightCharacter* unit = it->second.get();
  // Out of the register first, so a lookup during ClearCharacter no longer finds the unit; the
  // pointer is read before the entry goes.
  s.byId.erase(it);
  std::erase(s.order, id);
  if (!unit) return;
  if (CharacterManager::Exists())
    if (Player* owner = CharacterManager::Singleton().GetPlayer(unit->userid))
      std::erase_if(owner->SummonCharacterList, [&](const auto& ref) { return ref.get() == unit || !ref; });
  unit->ClearCharacter();
}

void BattleUnits::CharacterDie(int64_t id) {
  if (FightCharacter* unit = GetFightCharacter(id)) unit->OnUnitDie();
}

void BattleUnits::CharacterRelive(const Pb::Fight_UnitRevive& V) {
  if (FightCharacter* unit = GetFightCharacter(V.id())) unit->OnUnitRelive(V);
}

void BattleUnits::BattleEnd() {
  Store& s = store();
  // A copy, because ClearFightCharacter erases from s.order while the loop runs.
  std::vector<int64_t> ids = s.order;
  for (int64_t id : ids) ClearFightCharacter(id);
  Reset();
}
