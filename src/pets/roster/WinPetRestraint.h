#pragma once
// The type-restraint windows.
//
// WinPetRestraint: the tip panel of one pet's types. Block "Bottom/Cause"
// lists the types its own types hit hard (1.5), weakly (0.5) and very weakly
// (0.25); block "Bottom/Bear" the types that hit it so. A pet with two types
// lists the relations of both (each type once per group). A block grows 25
// units per row of two icons over its base 34; an empty group shows "None".
// The pet is held weakly: a pet released meanwhile shows nothing.
//
// WinPetPropertyRestraintTable: the full table for one type chosen with the
// type buttons "bg/bg2/list/item{i}" (type i + 1): how each type's attacks
// hurt it (lists def_times_2, def_times_1, def_times_1_2) and how its attacks
// hurt each type (att_times_1_2, att_times_1, att_times_2).
//
// Threads: main thread only.

#include <any>
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "ui/windows/MainWin.h"

namespace Model {
class Pet;
}

class WinPetRestraint : public MainWin {
 public:
  static constexpr float kStrong = 1.5f, kWeak = 0.5f, kVeryWeak = 0.25f;

  WinPetRestraint() = default;
  WinPetRestraint(const WinPetRestraint& other) : MainWin(other) {}

  engine::Vector3 pos{20, 260, 0};
  // The pet shown, by id (0: none).
  static inline int64_t currentPet = 0;
  engine::Ref<engine::SceneObject> Restraint, Mask, btn_all;

  static void Register();
  static void ShowPetRestraint(Model::Pet* pet);
  // [position (engine::Vector3)].
  void OnInit(std::any param) override;
  void UpdateBossRestrainTip();
  // The group (1, 2, 3) a factor belongs to; 0 for factors not shown.
  static int GroupOf(float factor);
  // The height of a block whose groups hold these many icons.
  static float BlockHeight(int c1, int c2, int c3);

 protected:
  void Start() override;

 private:
  void ClearBlock(engine::SceneObject* root);
  void AddIcon(engine::SceneObject* root, int group, int type);
  void ShowRestrainTip(engine::SceneObject* root, int attri);
  void ShowbearTip(engine::SceneObject* root, int attri);
  void UpdateRect(engine::SceneObject* root);
  engine::Routine UpdateLayout(engine::Ref<engine::SceneObject> rect);
};

class WinPetPropertyRestraintTable : public MainWin {
 public:
  WinPetPropertyRestraintTable() = default;
  WinPetPropertyRestraintTable(const WinPetPropertyRestraintTable& other) : MainWin(other) {}

  std::vector<engine::Ref<engine::SceneObject>> menubtn;
  engine::Ref<engine::SceneObject> menu_btn_list, def_name, att_name, curr_name, save_tran;
  std::array<engine::Ref<engine::SceneObject>, 6> times;

  void InitData(int id);

 protected:
  void Start() override;

 private:
  void CloneObj(int index, engine::SceneObject* parent);
  void OnClickMenu(engine::PointerEventData& eventData);
};
