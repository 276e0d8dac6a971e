#pragma once
// WinCampPetChoose ("camp_ui"/"Camp_exchange_petChooose"): the camp buys
// pets for camp points. It lists the bag's pets that may be sold (not the
// following pet, not in a line-up, identified and not lent to family help,
// not bound, and with nothing absorbed that a rebirth would give back),
// sellable ones first; the player picks them one by one or by stage and
// grade through the batch-selection window, sees the points the picks bring
// and sells them (220018, the picks in picking order). Sold cells hide; the
// list is not rebuilt while open.
//
// A tap refuses a pet lent to family help, in a line-up, in awake practice
// or following; batch selection skips the same pets but those in awake
// practice, which it picks.
// Every press of the sell button sends the picks, answered or not.
//
// Beside it the pet comparison window ("WinPetContrast", opened by class
// name by each new cell while none is open) shows the latest pick, after a
// sale the first cell left, and closes with this window or when no cell is
// left.
//
// Cell: "bg/frame/choose" (picked), "bg/frame/now" (the latest pick),
// "bg/pet_bj/icon0".."icon3" (the badges), drawn like the bag's cells.
//
// Threads: main thread only.

#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/MessageKey.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "family/FamilyParts.h"

class WinPetParent;
namespace Model {
class Pet;
}

class WinCampPetChoose : public FamilyWin {
 public:
  // The named calls it answers, each with the type it carries.
  static constexpr engine::MessageKey<std::map<int32_t, std::vector<bool>>> kBatchReleaseSelect{"BatchReleaseSelect"};
  static constexpr const char* kClassName = "WinCampPetChoose";
  static constexpr int kCellsPerWait = 24;

  WinCampPetChoose();
  WinCampPetChoose(const WinCampPetChoose& other);
  ~WinCampPetChoose() override;

  std::vector<int64_t> pets;
  std::vector<engine::Ref<engine::SceneObject>> Clone_list;
  std::vector<engine::Ref<engine::SceneObject>> choose_pets;
  bool isClose = false;
  // The comparison window, once open.
  engine::Ref<MainWin> winPetContrast;

  void OnInit(std::any param) override;
  void BatchReleaseSelect(const std::map<int32_t, std::vector<bool>>& selected);
  void OnCampPetSell();
  // Drops the ids that may not be sold.
  static void CleanNoSellPet(std::vector<int64_t>& ids);
  // The camp points one pet brings, by its grade (0 without its kind's rows).
  static int64_t PointsOf(const Model::Pet& pet);
  void RefChooseIntegral();
  void ClickCell(engine::SceneObject* cell);
  void Reset();
  void Confirm();
  void WinClose();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void Build();
  engine::Routine MakeCells();
  void ShowItemInfo(int64_t petId);
  void ShowPetBagBattleTip(const Model::Pet* pet, engine::SceneObject* cell);
  void SetPicked(engine::SceneObject* cell, bool picked, bool current);
  bool IsPicked(engine::SceneObject* cell) const;
  std::any ContrastParam(Model::Pet* pet);
  void OpenContrast(Model::Pet* pet);
  void ShowInContrast(Model::Pet* pet);
  void CloseContrast();
  std::unique_ptr<WinPetParent> petParent_;
  // The line-up record the comparison window reads while open.
  struct ContrastState;
  std::unique_ptr<ContrastState> contrast_;
};

namespace CampPetSale {
void Register();
}
