#pragma once
// WinPetMainEvolvement: the evolution page of the pet window. It lays out the
// shown pet's whole evolution family (the main line and its branch lines in
// their containers, arrows between forms, the fork image), lets the player
// pick the target where the family forks, shows the step to the target (its
// condition, the gold, the evolution stone and the pet row), makes the arrow
// towards the target blink, estimates the chance that the evolution lifts the
// aptitude grade, and sends Pb::Pet_Evo (30013).
//
// The chance estimate listens to "SetEvolvementConsumeInfoTS" (a pet row's
// choice, or the stone toggle) and broadcasts its text as
// "RefreshEvolvementConsumeInfoTS" (this page's chance line and the chooser
// show it). Counters that ask for no pet leave nothing to average: it then
// shows 0.00%.
//
// The evolve click checks the cost list's rows; the stone and gold cells
// are drawn but left to the server.
//
// Threads: main thread only.

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "net/MessengerListener.h"
#include "pets/roster/WinPetParentCost.h"
#include "tables/PetEvoTables.h"
#include "ui/windows/WinPlug.h"

class NDCPet;
class WinPet;

namespace engine {
class SceneObject;
class Toggle;
}  // namespace engine

namespace Model {
class Pet;
}

class WinPetMainEvolvement : public WinPlug {
 public:
  using PetEvoItemData = Config::PetEvoData::PetEvoItemData;
  static constexpr EventKey<std::string> RefreshEvolvementConsumeInfoTSStr{"RefreshEvolvementConsumeInfoTS"};

  WinPetMainEvolvement() = default;
  WinPetMainEvolvement(const WinPetMainEvolvement& other) : WinPlug(other) {}

  static void Register();

  engine::Ref<engine::SceneObject> evolvement_pet_item_old, evolvement_pet_item_new, evolvement_jiantou_obj,
      evolvement_condition_text, evolvement_consume_item_list, evolvement_consume_item_clone,
      evolvement_consume_gold_item, evolvement_consume_qj_jhs_item, evolvement_consume_qj_jhs_bg,
      evolvement_consume_zf, evolvement_consume_info_ts, evolvement_consume_menu1, evolvement_btn,
      evolvement_pet_preview, evolvement_pet_preview_item_scroll, evolvement_pet_preview_item_list;
  engine::Ref<engine::Toggle> evolvement_consume_toggle_ts;
  std::array<engine::Ref<engine::SceneObject>, 9> evolvement_pet_preview_item_clones;
  engine::Ref<WinPet> winPet;
  engine::Ref<NDCPet> modelPet;
  std::vector<engine::Ref<engine::SceneObject>> savePetEvolvementItemList;
  std::vector<engine::Ref<engine::SceneObject>> savePetEvolvementItemImgList;
  // The last consumption choice received (the stone toggle asks again with it).
  std::optional<PetCostRows::ConsumeInfo> save;
  engine::Ref<engine::SceneObject> save_up_jiantou_tran;
  std::optional<PetEvoItemData> savePetEvoItemDataNext;
  engine::Ref<engine::SceneObject> SaveEvolvementPetItem;
  // The records of the last drawing: stone, gold, then the list rows.
  PetCostRows::Records records;

  // The hub attaches the page; it is set up on its first frame.
  void OnInit(std::any param) override;
  void InitPetEvolvementData();
  void ChooseEvolvementPet(Model::Pet* pet, engine::SceneObject* cell, int32_t pet_proto_id);
  void ShowEvolvementPropertyInfo(Model::Pet* pet, const PetEvoItemData* petEvoItemDataNext,
                                  engine::SceneObject* jiantou_tran);
  // The evolve click.
  void OnEvolve();
  void Redraw(std::any) { InitPetEvolvementData(); }

  // The evolution-stage label of a kind: "<color={0}>{1}</color>" with the
  // stage's first colour of pet_depaCol and its name of evoStageName; the
  // label's outlines take the stage's further colours.
  static void GetPetJHName(int64_t ProtoId, engine::SceneObject* text);

  // --- The aptitude-grade chance ---
  void SetEvolvementConsumeInfoTS(const PetCostRows::ConsumeInfo& pam);
  void RefreshEvolvementConsumeInfoTS(std::string str);
  // The text for a choice: what SetEvolvementConsumeInfoTS broadcasts, none
  // for a choice of another kind than the evolution's.
  static std::optional<std::string> ChanceText(const Model::Pet* pet, const std::vector<int32_t>& chosen,
                                               const PetCostRows::SaveConsumeItems* counters, bool stoneOn);
  static double getRate(double a, double b, double c, double d, double A, double B, double C, double D,
                        double targetScore);
  static std::string GetEvolvementConsumeInfoTSColorStr(double ratio);
  static double CeilToDouble(double value) { return value > 0 ? value : 0; }
  static double GetPropertyScoreChance(double new_value, double sdl, double cur_value) {
    return new_value <= 0 ? 0 : (new_value - cur_value) * sdl;
  }

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void InitPetEvolvementUI();
  void LayOut(const Config::PetEvoData::Chains& lines, Model::Pet* pet, const PetEvoItemData** current,
              engine::SceneObject** currentCell, size_t* arrowsUsed);
  void OnPreviewClick(Model::Pet* pet, const PetEvoItemData& entry, engine::SceneObject* cell);
  MessengerListener listener_;
  std::unique_ptr<PetCostRows> rows_;
  // The click's inputs of the last drawing.
  int32_t limit_ = -1;
  int32_t evoId_ = 0;
};
