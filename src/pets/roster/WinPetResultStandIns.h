#pragma once
// Stand-ins for what the pet window opens on growth results until their
// windows are built: the upgrade success window and the evolution scene.
// Each is registered under the class name the real one will take, only when
// that name is free, and records what it was given.
//
// Threads: main thread only.

#include <any>
#include <cstdint>

#include "engine/core/Component.h"
#include "ui/windows/MainWin.h"

// The upgrade success window: [kind, pet] with the kind of growth.
class WinPetUpgradeSuccessEffect : public MainWin {
 public:
  enum class Upgrade_Effect_Type : int32_t { UPGRADE_STAR = 1, UPGRADE_STAR_BREACH = 2, UPGRADE = 3, AWAKE = 4 };
  WinPetUpgradeSuccessEffect() = default;
  WinPetUpgradeSuccessEffect(const WinPetUpgradeSuccessEffect& other) : MainWin(other) {}
  void OnInit(std::any param) override;
  Upgrade_Effect_Type kind = Upgrade_Effect_Type::UPGRADE;
  int64_t petId = 0;
};

// The evolution scene, started with the evolved pet.
class WinPetEvoEffect : public engine::Component {
 public:
  WinPetEvoEffect() = default;
  WinPetEvoEffect(const WinPetEvoEffect& other) : engine::Component(other) {}
  void OnInit(int64_t pet) { petId = pet; }
  int64_t petId = 0;
};

namespace PetResultStandIns {
void Register();
}
