#pragma once
// RankItem: one row of the ranking window. The window's recycling list
// binds each visible row to one entry of the list shown through the
// window's named binder (WinRank::InstantiateMethod); scrolling binds rows
// again to other entries. A row shows the place (a medal for 1 to 3, the
// number from 4 on), the name, the kind's value text, and the player's head
// or, for a family, the family icon. A tap selects the row and previews its
// entry; the head opens the other player's social panel, the family icon
// the family card (one listener however often the row is re-bound).
//
// The selection is static (Currentrank, CurrentrankItem) so that it
// survives re-binding; the window resets it before it binds a new list.
//
// Threads: main thread only.

#include <any>
#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/EventInterfaces.h"
#include "ui/windows/WinBase.h"

namespace Pb {
class PowerRankInfo;
class PetRankInfo;
class FashionDressRankInfo;
class MountRankInfo;
class RankBaseInfo;
class Family_List_Item;
class RankItem;
}  // namespace Pb
class PlayerIcon;

enum class RankType : int32_t { Power = 1, Pet = 2, Union = 3, Fashion = 4, Mount = 5, Arena = 6, Family = 7, LightHouse = 8 };

class RankItem : public WinBase, public engine::IPointerClickHandler {
 public:
  static constexpr const char* kClassName = "RankItem";

  static inline int Currentrank = -1;
  static inline engine::Ref<RankItem> CurrentrankItem;

  engine::Ref<engine::SceneObject> rank, head, FamilyIcon, userName, userValue, choosed;
  engine::Ref<PlayerIcon> headIcon;
  RankType rankType = RankType::Power;
  int ranking = 0;
  bool IsInit = false;
  int64_t id = 0;

  const Pb::PowerRankInfo* powerRankInfo = nullptr;
  const Pb::PetRankInfo* petRankInfo = nullptr;
  const Pb::FashionDressRankInfo* fashionDressRankInfo = nullptr;
  const Pb::MountRankInfo* mountRankInfo = nullptr;
  const Pb::RankBaseInfo* arenaRankInfo = nullptr;
  const Pb::Family_List_Item* familyRankInfo = nullptr;
  const Pb::RankItem* lightHouseRankInfo = nullptr;

  RankType GetRankType() const { return rankType; }
  const Pb::PowerRankInfo* PowerRankInfo() const { return powerRankInfo; }
  const Pb::PetRankInfo* PetRankInfo() const { return petRankInfo; }
  const Pb::FashionDressRankInfo* FashionDressRankInfo() const { return fashionDressRankInfo; }
  const Pb::MountRankInfo* MountRankInfo() const { return mountRankInfo; }
  const Pb::RankBaseInfo* ArenaRankInfo() const { return arenaRankInfo; }
  const Pb::Family_List_Item* FamilyRankInfo() const { return familyRankInfo; }
  const Pb::RankItem* LightHouseRankInfo() const { return lightHouseRankInfo; }

  // `data` is a pointer to the entry of the window's current kind.
  void SetData(const std::any& data, int index);
  void SetUserInfo(RankType kind, const std::any& entry, int place);
  void OnPointerClick(engine::PointerEventData& eventData) override;
  void OnDefaultThis();
  void Onhead();
  void OnSeeFamilyTip();

 private:
  std::string valueText_;
  void FindParts();
  // border and portrait: the decoration items of slots 1 and 5 (0: none).
  // The value column's text, written into a buffer the row keeps.
  const std::string& Value(std::string_view key, int64_t number);
  void Initialize(const std::string& name, const std::string& value, int level, int32_t border, int32_t portrait,
                  bool isFamily);
};
