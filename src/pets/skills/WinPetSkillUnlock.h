#pragma once
// WinPetSkillUnlock: the unlock window of a locked pet skill. It shows the
// skill's first two unlock conditions (met in blue, unmet in red) and its
// cost rows; OK tips the first unmet condition, or "-300261" when a cost is
// short, or sends the unlock request (30006). It closes on the answer
// "RevPetUnlockSkill" and stays open on a refusal.
//
// Opened with [the Model::Pet*, the skill id].
//
// Threads: main thread only.

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "pets/roster/WinPetParentCost.h"
#include "ui/windows/MainWin.h"

class NDCPet;
class WinPetParent;

namespace Model {
class Pet;
}

class WinPetSkillUnlock : public MainWin {
 public:
  WinPetSkillUnlock() = default;
  WinPetSkillUnlock(const WinPetSkillUnlock& other) : MainWin(other) {}
  ~WinPetSkillUnlock() override;

  int64_t pet = 0;  // the pet's id
  std::string skill_id;
  engine::Ref<engine::SceneObject> info0, info1, item_list, item_clone;
  engine::Ref<NDCPet> modelPet;
  std::unique_ptr<WinPetParent> winPetParent;
  std::unique_ptr<PetCostRows> costRows;
  PetCostRows::Records saveConsumeItems;

  void OnInit(std::any param) override;
  void RevPetUnlockSkill(std::any);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void OnOk();
};
