#pragma once
// WinPetPropertyDetailSelfvalueAll: the individual-value page of the
// property page. Six rows (hit points, attack, defence, special attack,
// special defence, attack speed) and their sum as bars against the shown
// maxima; up to five rows locked; a refresh mode chosen from the modes'
// table; train sends 30001 with the six lock flags in row order. A row at
// 0.88 of its shown maximum or more glows, and the player is asked once per
// pet before re-rolling while such a row is unlocked. Locks belong to the
// pet: they stay for the same pet and are cleared for another.
//
// A shown maximum of 0 draws an empty bar without glow.
//
// Template: "rows/item{0..5}" (each "slider" with "Text" and "glow", "unlock"
// with "lock", "icon", "add"), "myself" ("slider", "glow", "num"), "btn_train"
// ("fs_lock"), "btn_choose", "consume" (the chosen mode's cost row), "bg2"
// (the chooser: "scroll/list/item"), "rule", "gj0", "gj1" (grey overlays of
// the attack and special-attack rows).
//
// Threads: main thread only.

#include <any>
#include <array>
#include <cstdint>
#include <map>
#include <memory>

#include "engine/core/Ref.h"
#include "pets/roster/WinPetParent.h"
#include "pets/roster/WinPetParentCost.h"
#include "tables/PetIndiviTables.h"
#include "ui/windows/WinPlug.h"

class NDCPet;
class WinPet;

class WinPetPropertyDetailSelfvalueAll : public WinPlug {
 public:
  static constexpr int kRows = 6;
  static constexpr float kGlowRatio = 0.88f;
  static constexpr int kMaxLocks = kRows - 1;

  WinPetPropertyDetailSelfvalueAll() = default;
  WinPetPropertyDetailSelfvalueAll(const WinPetPropertyDetailSelfvalueAll& other) : WinPlug(other) {}

  Config::Ptr<Config::PetIndiviRefresh> savePetIndiviRefresh;
  std::array<engine::Ref<engine::SceneObject>, kRows> selfvalue_property;
  engine::Ref<engine::SceneObject> myself, gtz_num_text, btn_train, btn_choose, consume_choose_item_myself, bg2,
      choose_list, choose_clone, rule_btn;
  std::array<engine::Ref<engine::SceneObject>, kRows + 1> selfvalue_property_img_tx;
  std::array<bool, kRows> selfvalue_property_lock_field{};
  std::map<int, bool> SuccinctHighAttributeDic;
  bool IsSuccinctHighAttributeUnlock = false;
  int64_t save_up_pet_id = -1;
  std::array<engine::Ref<engine::SceneObject>, 2> awake_property_gjs;
  engine::Ref<NDCPet> modelPet;
  std::unique_ptr<WinPetParent> winPetParent;
  // The glow's texture offset and the real time of its last step.
  float time_value = 0;
  double start_time = 0;

  static void Register();

  // A boxed int32 item id (the hub's jump parameter) or nothing.
  void OnInit(std::any param) override;
  void InitPropertyData();
  void OpenConsumeChoosePage(bool isopen);
  int CurrPropertyLockNum() const;
  int32_t CurrNeedItemNum(const Config::PetIndiviRefresh* mode) const;
  void ToggleLock(int row);
  void OnTrain();
  // The hub's flag that its shown pet changed: false without the hub, and
  // setting it then does nothing.
  bool IsNewChooseBattlePet() const;
  void SetIsNewChooseBattlePet(bool value);
  void RevPetRefreshIndivi(std::any arg);
  // The shown maximum of a row (single precision, halves to even) and the
  // fill of its bar (0 for a maximum of 0).
  static int32_t ShownMax(int64_t num_max, double ratio);
  static float Fill(int64_t num, int32_t shownMax);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  Model::Pet* Pet() const;
  void Build();
  void InitSliderData(engine::SceneObject* tran, int64_t num, int64_t num_max, double ratio, int index, int type,
                      bool isself, bool isaddratio);
  void InitConsumeChooseItem(const Config::PetIndiviRefresh* mode, engine::SceneObject* tran, bool is_tj);
  void DrawModes();
  // Draws a mode's row from the bag's count now and the count the locks ask.
  void RedrawModeCount(const Config::PetIndiviRefresh* mode, engine::SceneObject* row);
  void ReRoll();
  void OnReRollConfirmed();
  void OnReRollCancelled();
  void ShowLock(int row);
  std::unique_ptr<PetCostRows> rows_;
  bool built_ = false;
};
