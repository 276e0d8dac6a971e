#pragma once
// WinPetPropertyDetailCharacteristicSuccinct: the characteristic reroll
// window. It shows the pet's characteristic and the candidates a refresh
// gave it, one row each with a replace button (30003 with the row's index),
// and refreshes again from its own button (30002). A refresh made here
// hides the replace buttons and rolls ten steps kRollStepSeconds of real
// time apart through random characteristics of the pet's pool; the tenth
// shows the real candidates with their buttons. An empty pool skips the
// roll. Rows past the candidates are hidden, and so is a candidate without
// a table row, together with its button.
//
// The roll's draws come from one engine random generator, seeded by
// SeedRandom (tests) or by the clock.
//
// Template: "bg/now" ("name", "p1", "icon"), "bg/list/item{0,1,2}" ("icon",
// "name", "p1", "btn_replace"), "bg/btn_refresh" with "cost"; a click on the
// backdrop asks to close.
//
// Threads: main thread only.

#include <any>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "pets/roster/WinPetParent.h"
#include "pets/roster/WinPetParentCost.h"
#include "ui/windows/MainWin.h"

class NDCPet;

class WinPetPropertyDetailCharacteristicSuccinct : public MainWin {
 public:
  static constexpr int refresh_characteristic_num = 10;
  static constexpr float time_offset_value = 0.15f;
  static constexpr int kRows = 3;

  WinPetPropertyDetailCharacteristicSuccinct() = default;
  WinPetPropertyDetailCharacteristicSuccinct(const WinPetPropertyDetailCharacteristicSuccinct& other)
      : MainWin(other) {}

  int64_t pet = 0;
  engine::Ref<NDCPet> modelPet;
  std::unique_ptr<WinPetParent> winPetParent;
  std::array<engine::Ref<engine::SceneObject>, kRows> list_items;
  engine::Ref<engine::SceneObject> now_item, gem_btn;
  PetCostRows::Records save_consume_items;
  std::vector<int32_t> SaveRefreshCharistics;
  std::vector<int32_t> petCharacteristicList;
  int refresh_characteristic_index = refresh_characteristic_num;
  double start_time = 0;
  bool IsOnDestroy = false;
  // Every step of the last roll showed three rows; its count.
  int rollSteps = 0;

  static void Register();
  static void SeedRandom(int32_t seed);

  void OnInit(std::any param) override;
  void InitData(bool IsReplaceCharistic);
  void RefreshCharacteristicInfo(const std::vector<int32_t>& list, bool is_random);
  void ShowCharisticReplaceBtn(bool isshow);
  void ReplaceCharistic();
  void OnCloseClick();
  void Close() override;
  void RevPetRefreshCharistic(std::any arg);
  void RevPetReplaceCharistic(std::any arg);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  Model::Pet* Pet() const;
  std::unique_ptr<PetCostRows> rows_;
};
