#pragma once
// WinPetUpgradeSuccessEffect: the window that celebrates a growth step of a
// pet (evolution, star-up, break-through, level-up, awakening): the cell
// before and after, the six properties with their gains counted up frame by
// frame, the power before with its gain; for an evolution first a panel of
// the qualities before and after, switched to the property panel by a tap.
//
// Parameter: std::vector<std::any>{Upgrade_Effect_Type, pet (Model::Pet* or
// its int64 id)}. Show() closes an open instance first, then opens anew.
//
// The before-state is the window's own copy of the pet's snapshot
// (SavePetBefore), taken when the window starts, so a later growth answer
// that rewrites the snapshot does not change what an open window shows.
// When the window goes it brings the snapshot up to date with the pet, but
// only if no growth answer has written the snapshot since it started (it
// hears the pet events those answers broadcast after their model step): a
// window closed by a newer growth answer leaves the snapshot that answer
// wrote, so the new window shows that step's own gains.
//
// Threads: main thread only.

#include <any>
#include <array>
#include <cstdint>
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "net/EventKey.h"
#include "net/MessengerListener.h"
#include "pets/roster/WinPetParent.h"
#include "ui/windows/MainWin.h"

namespace Model {
class Pet;
}

class WinPet;

class WinPetUpgradeSuccessEffect : public MainWin {
 public:
  enum class Upgrade_Effect_Type : int32_t {
    EVOLVEMENT = 0,
    UPGRADE_STAR = 1,
    UPGRADE_STAR_BREACH = 2,
    UPGRADE = 3,
    AWAKE = 4,
  };
  static constexpr EventKey<> kCloseEvent{"WinPetUpgradeSuccessEffectClose"};

  WinPetUpgradeSuccessEffect();
  WinPetUpgradeSuccessEffect(const WinPetUpgradeSuccessEffect& other);
  ~WinPetUpgradeSuccessEffect() override;

  static void Register();
  // Closes an open success window, then opens one for `petId`.
  static void Show(Upgrade_Effect_Type type, int64_t petId);
  // The count-up step for a total of `max`.
  static float GetAddNum(float max);

  Upgrade_Effect_Type upgrade_Effect_Type = Upgrade_Effect_Type::EVOLVEMENT;
  engine::Ref<engine::SceneObject> bg, titie_rect, item_old, jiantou, item_new, evo_property_tran;
  std::array<engine::Ref<engine::SceneObject>, 4> evo_property_imgs;
  engine::Ref<engine::SceneObject> property_bg, property_bg0;
  engine::Vector2 start_property_bg_vector, end_property_bg_vector;
  engine::Vector2 start_evo_property_bg_vector, end_evo_property_bg_vector;
  std::array<engine::Ref<engine::SceneObject>, 6> property_rects, property_text0s, property_text1s;
  std::array<engine::Ref<engine::SceneObject>, 7> evo_property_text0s, evo_property_text1s;
  engine::Ref<engine::SceneObject> tip_obj, chaonengli_text0, chaonengli_text1, btn;
  int64_t petId = 0;
  std::array<float, 6> save_pet_property_values_add{};
  std::array<float, 6> save_pet_property_values_add_num{};
  engine::Ref<WinPet> winPet;
  int64_t power_before = 0;
  int32_t power = 0;
  std::unique_ptr<WinPetParent> winPetParent;
  bool IsShowProperty = false;
  int32_t IsSwitchEvoPropertyState = 0;
  engine::RoutineHandle PlayAnmiRoutine;
  bool IsPlayAnmi = true;
  // The window's own copy of the pet's snapshot when it started.
  std::unique_ptr<Model::Pet> before;

  void OnInit(std::any param) override;
  void ShowEvoProperty(Model::Pet* pet, const std::array<engine::SceneObject*, 7>& texts, engine::SceneObject* img1,
                       engine::SceneObject* img2);
  void SetBasePropertyEndValue();
  void SetPropertyEndValue();
  void EndPlayAnmi();
  engine::Routine WaitSwitchEvoPropertyState();
  engine::Routine ShowSwitchEvoPropertyUI();
  engine::Routine PlayAnmi();
  // The text a slot's gain shows.
  std::string GainText(int slot, float value) const;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  Model::Pet* Pet() const;
  MessengerListener listener_;
  bool snapshotWritten_ = false;
};
