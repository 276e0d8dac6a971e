#pragma once
// The cost rows of the pet helper: what an action consumes, one row per
// entry [kind, config id, amount] (kind 1 currency, 2 item, 3 pets chosen
// by a Config::PetConsume rule, 4 item shown with its amount, 5 by name,
// 6 without text, 7 as a tag picture).
//
// A pet row (kind 3) keeps the pets chosen for it per (pet, rule) until it
// is drawn again: every draw starts it with an empty choice. Choosing past
// the rule's count is refused with the tip "-300333". Its "add" button opens the
// pet chooser (WinPetBagChoose, after the open pet window has saved its
// line-up); an evolution's pet row (EVO_PETS) broadcasts
// "SetEvolvementConsumeInfoTS" with a ConsumeInfo when it is drawn and on
// every choice, so the evolution page can estimate its chance.
//
// Threads: main thread only.

#include <cstdint>
#include <map>
#include <optional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "net/EventKey.h"
#include "pets/roster/WinPetParent.h"
#include "tables/Rows.h"

namespace Model {
class Pet;
}

class PetCostRows {
 public:
  // What a row records for its window.
  struct SaveConsumeItems {
    int64_t config_id = 0;
    int64_t type = 0;
    int64_t num = 0;
    int64_t max = 0;
    std::shared_ptr<std::vector<int32_t>> consume_items;  // kind 3: the chosen pets
    bool IsContrast = true;
  };
  using Records = std::vector<std::shared_ptr<SaveConsumeItems>>;
  // The argument of "SetEvolvementConsumeInfoTS": the raised pet, the chosen
  // ids, a copy of the row's record (when the row keeps one), the chooser type.
  struct ConsumeInfo {
    int64_t petId = 0;
    std::shared_ptr<std::vector<int32_t>> choose_pets;
    std::optional<SaveConsumeItems> saveConsumeItems;
    int32_t type = 0;
  };
  static constexpr EventKey<ConsumeInfo> kConsumeInfoEvent{"SetEvolvementConsumeInfoTS"};
  // Whether every compared record owns at least what it needs (a missing
  // list counts as met).
  static bool IsReachConsumeItem(const Records* records);
  // The where-to-get window of `item`.
  static void OpenGetWay(int32_t item);
  // The chooser types of the rows (the pet chooser's kinds).
  static constexpr int32_t CONSUME_PETS = 1;
  static constexpr int32_t EVO_PETS = 6;

  explicit PetCostRows(WinPetParent& helper) : helper_(helper) {}

  // Rebuilds `list_tran` with one row per entry (child i + 1 for entry i);
  // fills `save` when given.
  void RefreshConsumeItemList(Model::Pet* pet, const Config::Array<Config::Array<int32_t>>* array,
                              engine::SceneObject* list_tran, engine::SceneObject* item_clone, Records* save,
                              int32_t type = CONSUME_PETS, WinPetParent::SaveBattlePetInfo* info = nullptr);
  // Binds one row to its entry: drawn now and again whenever the bag's
  // count of its item changes; a click leads to where the item is found.
  // Appends the row's record to `save` when given.
  void RefreshConsumeItem(Model::Pet* pet, const Config::Array<int32_t>& array, engine::SceneObject* tran,
                          Records* save, int32_t type = CONSUME_PETS, WinPetParent::SaveBattlePetInfo* info = nullptr);
  // Draws one row now.
  void ShowConsumeItemInfo(Model::Pet* pet, engine::SceneObject* tran, const Config::Array<int32_t>& array,
                           SaveConsumeItems* record, int32_t type = CONSUME_PETS);
  // The same with the record shared (the chooser keeps it) and the line-up
  // record of the window (or none) that the chooser is given.
  void ShowConsumeItemInfo(Model::Pet* pet, engine::SceneObject* tran, const Config::Array<int32_t>& array,
                           const std::shared_ptr<SaveConsumeItems>& record, int32_t type, WinPetParent::SaveBattlePetInfo* info);
  // The chooser's tap on a candidate of a pet row: adds or removes it;
  // false when refused.
  bool refreshConsumePets(Model::Pet* pet, int32_t rule, engine::SceneObject* tran, SaveConsumeItems* record,
                          int32_t tem_choose_pet, bool isAdd, int32_t type = CONSUME_PETS);
  // The pets chosen so far for a pet row; NewChosen starts it empty.
  std::shared_ptr<std::vector<int32_t>> Chosen(const Model::Pet* pet, int32_t rule);
  std::shared_ptr<std::vector<int32_t>> NewChosen(const Model::Pet* pet, int32_t rule);

 private:
  void DrawPetCount(engine::SceneObject* tran, int64_t max, int64_t num) const;
  void OpenChooser(Model::Pet* pet, int32_t kind, int32_t rule, engine::Ref<engine::SceneObject> tran,
                   std::shared_ptr<SaveConsumeItems> record, int32_t type, WinPetParent::SaveBattlePetInfo* info);
  static void Broadcast(const Model::Pet* pet, const std::shared_ptr<std::vector<int32_t>>& chosen,
                        const SaveConsumeItems* record, int32_t type);

  WinPetParent& helper_;
  std::map<std::pair<int64_t, int32_t>, std::shared_ptr<std::vector<int32_t>>> chosen_;
};
