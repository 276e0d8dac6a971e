#pragma once
// WinPetPropertyDetailCharacterSuccinct: the character reroll window. It
// plays a roll of ten steps kRollStepSeconds of real time apart through
// random characters of the pet's quality, ending on the pet's real
// character, and resets the character again from its own button. While it
// is open it answers the refresh itself with the automatic replace for the
// answer's pet; the replace answer restarts the roll. A character without
// a row or an empty quality group skips the roll and shows the real state.
//
// The roll's draws come from one engine random generator, seeded by
// SeedRandom (tests) or by the clock.
//
// Template: "bg" (a click closes), "name", "p1/name", "p1/value", "p2/name",
// "p2/value", "btn_refresh" with "cost".
//
// Threads: main thread only.

#include <any>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "pets/roster/WinPetParent.h"
#include "pets/roster/WinPetParentCost.h"
#include "ui/windows/MainWin.h"

class NDCPet;

class WinPetPropertyDetailCharacterSuccinct : public MainWin {
 public:
  static constexpr int refresh_character_num = 10;
  static constexpr float time_offset_value = 0.15f;

  WinPetPropertyDetailCharacterSuccinct() = default;
  WinPetPropertyDetailCharacterSuccinct(const WinPetPropertyDetailCharacterSuccinct& other) : MainWin(other) {}

  int64_t pet = 0;
  engine::Ref<NDCPet> modelPet;
  std::unique_ptr<WinPetParent> winPetParent;
  engine::Ref<engine::SceneObject> name_text, p1_name, p1_value, p2_name, p2_value, gem_btn;
  PetCostRows::Records save_consume_items;
  std::vector<int64_t> pet_character_keys;
  int refresh_character_index = refresh_character_num;
  double start_time = 0;
  bool IsOnDestroy = false;
  // The characters the roll showed, in order (its last is the pet's).
  std::vector<int64_t> shown;

  static void Register();
  static void SeedRandom(int32_t seed);

  void OnInit(std::any param) override;
  void InitData();
  void RefreshCharacterInfo(int64_t key);
  void SendPetReplaceCharacter();
  void RefreshCharacter();
  // The close click: asks first while a refreshed character waits.
  void OnCloseClick();
  void Close() override;
  void RevPetRefreshCharacter(std::any arg);
  void RevPetReplaceCharacter(std::any arg);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  Model::Pet* Pet() const;
  std::unique_ptr<PetCostRows> rows_;
};
