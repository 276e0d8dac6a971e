#pragma once
// WinPetMainSkill: the skill page of the pet window (a plug-in of the hub
// WinPet, created under "bg/right" the first time the skill menu is chosen).
// For the hub's shown pet it has three tabs:
//
//   battle skills   the four battle slots: level, power, next-level gold,
//                   level up by one (30007) or as far as the gold goes
//                   (30008); a closed slot shows its opening condition
//   study           every skill the pet knows, sorted (PetSkillSort), with
//                   unlock (the unlock window), level-up and "put into a
//                   battle slot" (a replace choice that ends in 30009)
//   esoteric        the esoteric slot row (WinPetMainSkillEsoteric.cpp):
//                   opening a closed slot for its item cost (30053), the
//                   player's lock flags and the learning list plug
//
// Only a baby pet may use the study and esoteric tabs and the level-up
// buttons; for other pets they carry "fs_lock" and answer with a tip. Every
// action is a request of NDCPet; the hub's result handlers send the page its
// named redraw (PetPages::kRedraw), which refills the shown tab.
//
// Threads: main thread only.

#include <any>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "ui/windows/WinPlug.h"

class NDCPet;
class WinPet;

namespace Config {
struct SkillInfoItem;
}
namespace engine {
class Component;
class SceneObject;
}  // namespace engine
namespace Model {
class Pet;
}

class WinPetMainSkill : public WinPlug {
 public:
  // WinPet.PET_SKILL_MENU_TYPE.
  enum class MenuType : int32_t { SKILL = 0, SKILL_STUDY = 1, ESOTERIC = 2 };
  static constexpr int kSlots = 4;
  // The unlock preview row of the esoteric function.
  static constexpr int32_t kEsotericUnlockRow = 15;

  WinPetMainSkill() = default;
  WinPetMainSkill(const WinPetMainSkill& other) : WinPlug(other) {}

  std::array<engine::Ref<engine::SceneObject>, 3> skillMenuBtn, skillMenuInfo;
  std::array<engine::Ref<engine::SceneObject>, kSlots> petSkillTrans;
  engine::Ref<engine::SceneObject> skill_study_bg, skill_study_tip;
  engine::Ref<engine::SceneObject> skill_study_item_list, skill_study_item_clone;
  engine::Ref<engine::SceneObject> esoteric_item_clone_list, esoteric_item_clone, esoteric_unlock_item_num;
  // The player's lock choice, one flag per esoteric slot; rebuilt from the
  // stored flags on every fill of the esoteric tab.
  std::vector<bool> esoteric_study_skill_locks;
  engine::Ref<WinPet> winPet;
  engine::Ref<NDCPet> modelPet;

  // The hub (a MainWin* to a WinPet); anything else is ignored.
  void OnInit(std::any param) override;
  void InitPetSkillMenu();
  void InitPetSkillData();
  // Empty: the normal list; a skill id: the replace choice for that battle
  // skill.
  void InitSkillStudyData(const std::string& replaceSkillId);
  void InitSkillEsotericData();
  void ShowCurrencyPos() {}
  void ShowStudyEsotericBtn(bool) {}

  // A skill's type icon under `target` ("icon0" active with "icon_{pp}",
  // "icon1" AI, "icon2" passive, which gets "icon_BEI" once it loads on
  // `owner`).
  static void SetPetSkillTypeIcon(const Config::SkillInfoItem* row, engine::SceneObject* target,
                                  engine::Component* owner);

  // The study order: 0 locked and unlockable now, 1 in a battle slot, 2
  // unlocked, 3 locked; then the table's Index.
  static int32_t GetPetSkillSortValue(const Model::Pet& pet, const std::string& skillId);
  // The skill ids of `pet` in study order (a stable sort; a skill without a
  // table row sorts after those of its value that have one).
  static std::vector<std::string> SortedSkills(const Model::Pet& pet);

  // The level-up checks; each tips its refusal or sends its request.
  void SendPetUpgradeSkill(const Model::Pet& pet, const std::string& skillId);
  void SendPetUpgradeSkillMax(const Model::Pet& pet, const std::string& skillId);
  // The gold for the levels the max button would buy (0: not even one).
  static int64_t UpgradeMaxCost(int32_t skillLv, int32_t petLv, int64_t gold);

  // --- Esoteric slots ---
  void SetSkillEsotericLockItem(int32_t index, const Model::Pet* pet, bool currentLock);
  // Slots not closed; -1 (logged) without a pet.
  static int32_t GetUnlockSkillEsotericNum(const Model::Pet* pet);
  // Locks allowed: 0 while a slot is open and empty, else the lock count of
  // the slot row of that many opened slots.
  static int32_t SearchSkillEsotericLockItemAllNum(const std::vector<int32_t>& mcSkills);
  static int32_t SearchSkillEsotericLockItemNum(const std::vector<bool>& locks);
  // True when no slot is open and empty.
  static bool IsSkillEsoterilock(const std::vector<int32_t>& mcSkills);
  static bool IsSkillEsotericMenuBtnLocked();
  static std::string GetSkillEsotericMenuBtnLockedTip();
  // The diamonds `locks` locks cost: the first `locks` lock prices.
  static int64_t LockPrice(int32_t locks);
  // The number of lock prices there are (a lock beyond them is refused).
  static int32_t LockPriceCount();

 protected:
  void Awake() override;

 private:
  Model::Pet* Shown() const;
  void Redraw(std::any);
  void BuildControls();
  void OnTabClick(engine::SceneObject* clicked);
  void SetPetSkillData(engine::SceneObject* slot, const Model::Pet& pet, const std::string& skillId, int index,
                       bool open);
  void SetSkillStudyData(engine::SceneObject* row, const Model::Pet& pet, const std::string& skillId,
                         const std::string& replaceSkillId);
  void OpenDetail(const Model::Pet& pet, const std::string& skillId);
  void OpenUnlock(Model::Pet& pet, const std::string& skillId);
  void SetSkillEsotericData(engine::SceneObject* slot, Model::Pet& pet, int index);
  void OnEsotericSlotClick(int index);
  void OnOpenSlotConfirmed();
  void RefreshSkillEsotericLockItemNumInfo(const Model::Pet& pet);

  bool creatingDetailed_ = false;
  // The slot opening waiting behind its boxes.
  int64_t openPet_ = 0;
  int32_t openPos_ = 0;
  int64_t openItem_ = 0;
  int64_t openCount_ = 0;
  std::string openName_;
};
