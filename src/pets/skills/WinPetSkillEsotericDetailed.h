#pragma once
// WinPetSkillEsotericDetailed: the esoteric learning list inside the skill
// page's esoteric tab (a plug-in of the pet window). Seven quality tabs; each
// lists the esoteric skills of that quality with the count of their book
// item in the bag; books not held are listed (dimmed) only while the toggle
// "bg/show_have_skill_btn" is on. The first visible row is selected after
// every fill; the action buttons ("bg/btn/btn_get", "btn_study",
// "btn_have_study") stay hidden until a row is selected.
//
// Learning sends the skill page's lock flags (30040) and then the learn
// itself (30010), without waiting between them.
// Locks cost diamonds (the game constant's lock prices); a shortage opens
// the recharge box and sends nothing.
//
// Threads: main thread only.

#include <any>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "ui/windows/WinPlug.h"

class NDCBag;
class NDCPet;
class WinPet;
class WinPetParent;

namespace Config {
struct EsotericSkill;
}
namespace Model {
class Pet;
}

class WinPetSkillEsotericDetailed : public WinPlug {
 public:
  struct SaveEsotericSkillData {
    const Config::EsotericSkill* esotericSkill = nullptr;
    int64_t max = 0;  // the book's count in the bag
    bool IsHaveStudy = false;
    engine::Ref<engine::SceneObject> tran;
  };

  WinPetSkillEsotericDetailed() = default;
  WinPetSkillEsotericDetailed(const WinPetSkillEsotericDetailed& other) : WinPlug(other) {}
  ~WinPetSkillEsotericDetailed() override;

  engine::Ref<NDCPet> modelPet;
  engine::Ref<NDCBag> modelBag;
  engine::Ref<engine::SceneObject> show_have_skill_btn, btn_get, btn_study, btn_have_study;
  std::array<engine::Ref<engine::SceneObject>, 7> lv_menu_btns;
  engine::Ref<engine::SceneObject> item_info_text, item_info_tip, item_tip_tran, item_clone_list, item_clone;
  std::vector<SaveEsotericSkillData> save_esoteric_skill_data_list;
  engine::Ref<WinPet> winPet;
  std::unique_ptr<WinPetParent> winPetParent;
  int32_t qualityType = 1;
  // The selected row's index in the list, none while nothing is selected.
  std::optional<size_t> selected;

  void InitData();
  // The skill suits the pet's role.
  static bool IsShowTJ(const Model::Pet* pet, const Config::EsotericSkill* skill);
  // One of the skill's attributes is a core attribute of the pet's kind.
  static bool IsShowHX(const Model::Pet* pet, const Config::EsotericSkill* skill);
  // 1 learned, 0 neither learned nor held, -1 held and not learned.
  static int32_t GetEsotericSkillDataSort(const SaveEsotericSkillData& data);
  void ShowSkillEsotericDetailed(bool show);
  bool GetShowSkillEsotericDetailed() const;
  void HideSkillEsotericDetailed();
  // Whether the toggle lists books not held.
  bool ShowsNotHeld() const;
  void SetShowNotHeld(bool on);

  void RevPetLearnMCSkill(std::any) {}
  void RecBagItemChangeNotify(std::any) {}

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  Model::Pet* Shown() const;
  void RefreshItemInfo(Model::Pet* pet);
  void ReadRow(SaveEsotericSkillData& data, const Model::Pet& pet) const;
  void RowVisibility(size_t i);
  void FillRow(size_t i);
  void Select(size_t i);
  void ShowDescription(const std::string& text, bool core);
  void RefreshShowItemInfo(const SaveEsotericSkillData* data);
  void RunVisibility();
  void OnStudy();
  void SendPair(int64_t petId, int32_t skillId);

  bool notHeld_ = false;
  bool started_ = false;
};
