#pragma once
// The own pets' battle formation and the steering of the controlled pet.
//
// PetFormationInfo: up to six places, the pet on each, where each stood and
// faced when it joined, and each pet's signed distance and angle from the
// controlled pet's joining place; `isOthersFollow` (the stored preference
// "FightPetControl{0}" of the current player, 1: follow) makes the other
// pets keep their places around the controlled one.
//
// PetFormationMoveControl: a component on each own pet. It turns joystick
// targets into move frames on the battle connection (at most one per 0.2 s;
// a stop 0.2 s after the targets stop, or at once on release) and, for the
// followers, computes their targets around the controlled pet. The server
// moves the units; the client only asks. The controlled pet's control is the
// PetSteering that the movement controller reaches.
//
// Ownership: the formation is held by the battle-unit registry from the
// first own pet until the battle ends; it refers to pets by Ref.
// Threads: main thread only.

#include <array>
#include <cstdint>
#include <memory>

#include "actors/PetSteering.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "protocol/map/map_records.pb.h"

class Pet;

class PetFormationInfo {
 public:
  static constexpr int kPlaces = 6;

  int32_t nowControlStand = -1;
  std::array<engine::Ref<Pet>, kPlaces> formationPets;
  std::array<engine::Vector3, kPlaces> formationPos{};
  std::array<engine::Vector3, kPlaces> formationDir{};
  std::array<float, kPlaces> distanceToControl{};
  std::array<float, kPlaces> angleToControl{};
  bool isOthersFollow = false;

  // The preference "FightPetControl{0}" of the current player.
  PetFormationInfo();
  Pet* GetMainControlPet() const;
  Pet* PetAt(int32_t place) const;
  void AddFormationPet(Pet& pet);
  void ChangeControlPlace(int32_t place);
  int32_t GetPetBattlePlace(int64_t unitId) const;

 private:
  // The distance and angle of `place` from `origin` along the joining
  // direction of `from`.
  void Offset(int32_t from, int32_t place, engine::Vector3 origin);
};

class PetFormationMoveControl : public engine::Component, public PetSteering {
 public:
  static constexpr double kSendInterval = 0.2;

  // The formation of the current battle, or none.
  static inline std::shared_ptr<PetFormationInfo> formationInfo;

  engine::Ref<Pet> ch;
  bool hasSendMsg = false;
  bool isMoving = false;
  double lastSendMoveTime = -1e300;
  bool onControl = false;

  // --- PetSteering ---
  Character* SteeredCharacter() override;
  bool Move(engine::Vector3 target) override;
  void StopMove() override;

  void ChangeMainPlace();
  void CheckChangeMainPlace();

  // The controlled pet's control, or none.
  static PetFormationMoveControl* Controlled();

 protected:
  void Start() override;
  void Update() override;

 private:
  bool IsControlled() const;
  void SendMove();
  // Reused for every send: a steered pet sends up to five moves a second.
  Pb::Map_UnitMove move_;
  Pb::Map_UnitStop stop_;
};
