#pragma once
// WinPetRank: one pet kind's ranking: one row per entry in server order
// (medals for places 1 to 3, the place as text after), the player's own
// entry (by role id, and by pet id when a pet was given) marked, and the
// player's own power and place. Player names are shown as plain text.
//
// WinPetRankChoose: the kinds of one evolution stage; kinds the player does
// not own are greyed. Picking one shows its ranking through the pet window
// when that is open, else asks for it and opens WinPetRank on the answer.
//
// Threads: main thread only.

#include <any>
#include <array>
#include <memory>
#include <optional>

#include "engine/core/Ref.h"
#include "pets/roster/WinPetParent.h"
#include "protocol/rank/rank.pb.h"
#include "ui/windows/MainWin.h"

class NDCRank;
class VerticalScrollRect;
class WinPet;

class WinPetRank : public MainWin {
 public:
  WinPetRank() = default;
  WinPetRank(const WinPetRank& other) : MainWin(other) {}

  Pb::Rank_GetPetRank_Response rr;
  std::optional<Pb::PetSingleRankInfo> myselft_info;
  int64_t pet = 0;  // the pet given, by id
  WinPetParent::SaveBattlePetInfo* info = nullptr;
  std::unique_ptr<WinPetParent> winPetParent;
  // The recycling list ("bg/scroll") and its content and row template.
  engine::Ref<VerticalScrollRect> loopVertical;
  engine::Ref<engine::SceneObject> list, item_clone;

  static void Register();
  // [Model::Pet* or null, Pb::Rank_GetPetRank_Response, SaveBattlePetInfo* or null].
  void OnInit(std::any param) override;
  // The player's own entry of a ranking (by role id, and pet id when not 0).
  static std::optional<Pb::PetSingleRankInfo> OwnEntry(const Pb::Rank_GetPetRank_Response& rr, int64_t petId);
  void InitData();
  // A row coming into view: [entry, row object, list index].
  void ScrollCellIndex(const std::array<std::any, 3>& _objs);
  void InitItemData(const Pb::PetSingleRankInfo& entry, engine::SceneObject* tran);

 protected:
  void Start() override;
};

class WinPetRankChoose : public MainWin {
 public:
  WinPetRankChoose() = default;
  WinPetRankChoose(const WinPetRankChoose& other) : MainWin(other) {}

  int32_t evoType = 1;
  engine::Ref<WinPet> winPet;
  engine::Ref<NDCRank> _NDCRank;
  WinPetParent::SaveBattlePetInfo* info = nullptr;
  std::unique_ptr<WinPetParent> winPetParent;
  // The recycling list ("bg/bg/scroll") and its content and cell template.
  engine::Ref<VerticalScrollRect> loopVertical;
  engine::Ref<engine::SceneObject> list, item_clone;
  std::array<engine::Ref<engine::SceneObject>, 5> menu_btns;

  void OnInit(std::any param) override;
  static bool IsHaveByPetBag(int32_t protoId);
  void InitData();
  // A cell coming into view: [pet row, cell object, list index].
  void ScrollCellIndex(const std::array<std::any, 3>& _objs);
  void InitItemData(const Config::PetData& petData, engine::SceneObject* tran);
  void Pick(int32_t protoId);
  void RevRankGetPetRankResponse(std::any arg);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};
