#pragma once
// BattleUnits: the registry of the current battle's units, kept under their
// unit ids (CharacterManager's fight characters). The battle session's
// frame handlers, the presentation and the battle window reach the units
// only through it:
//
//   FightCharacter* unit = BattleUnits::GetFightCharacter(id);   // or none
//   for (FightCharacter* u : BattleUnits::Units()) ...           // in order made
//   PetFormationInfo* formation = BattleUnits::Formation();      // own pets
//   Pet* steered = BattleUnits::ControlledPet();
//
// A record of a known id refreshes its unit; a new id makes one (types 2, 4
// and 8 only; others make none and the caller skips them) and joins the
// summoned units of the player named by `roleid` when that player is on the
// map and is not the unit itself. The own player's first pet sets the own
// actor's team and starts the formation; the pet on the lowest place ends up
// controlled.
//
// Install() points CharacterManager::BattleEnd, the session's fighting-pet
// count and the movement controller's PetSteering at this registry.
//
// Ownership: the units are scene objects under the character holder; the
// registry holds Refs (a unit destroyed elsewhere reads as absent).
// Threads: main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"

namespace Pb {
class Battle_UnitData;
class Fight_UnitRevive;
}  // namespace Pb

class FightCharacter;
class Pet;
class PetFormationInfo;
class Player;

class BattleUnits {
 public:
  static void Install();
  // Forgets everything (tests; the scene's end).
  static void Reset();

  // --- Lookups ---
  static FightCharacter* GetFightCharacter(int64_t id);
  // Every living registration, in the order the units were made.
  static const std::vector<FightCharacter*>& Units();
  static size_t Count();
  static PetFormationInfo* Formation();
  static Pet* ControlledPet();
  // Player.GetFightPetCount: the own player's summoned units of type Pet.
  static int GetFightPetCount();

  // --- Changes ---
  // The unit now filed under R's id: refreshed, made, or none.
  static FightCharacter* AddFightCharacter(const Pb::Battle_UnitData& R);
  static void ClearFightCharacter(int64_t id);
  static void CharacterDie(int64_t id);
  static void CharacterRelive(const Pb::Fight_UnitRevive& V);
  // Removes every unit and forgets the formation.
  static void BattleEnd();

 private:
  static void AddSummonCharacter(Player& player, FightCharacter& unit);
  // An own pet joins the formation, the first one making it.
  static void JoinFormation(Pet& pet);
};
