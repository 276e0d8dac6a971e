#pragma once
// Stand-ins for the map windows the handbook reaches before they exist:
//
//   - WinWorldMapStandIn, registered as "WinWorldMap" while no world map is:
//     keeps the pet row it was opened with and holds the marker parent
//     "PetAreaGroup"; closing it closes an open handbook with its slide-out,
//     as the world map does.
//   - WInRewardItemInfoStandIn, registered as "WInRewardItemInfo": keeps the
//     item kind and id it was opened with.
//   - OfflineIncomeHooks: the offline-income map and window (whether the map
//     is open, whether an area can be chosen for idle capture, handing the
//     chosen area to the window, closing the map). Unset hooks: no map.
//
// Threads: main thread only.

#include <any>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "tables/PetTables.h"
#include "ui/windows/MainWin.h"

class WinWorldMapStandIn : public MainWin {
 public:
  WinWorldMapStandIn() = default;
  WinWorldMapStandIn(const WinWorldMapStandIn& other) : MainWin(other) {}
  Config::Ptr<Config::PetData> param;
  engine::Ref<engine::SceneObject> _petAreaGroup;
  void OnInit(std::any p) override;
  void Close() override;

 protected:
  void Awake() override;
};

class WInRewardItemInfoStandIn : public MainWin {
 public:
  WInRewardItemInfoStandIn() = default;
  WInRewardItemInfoStandIn(const WInRewardItemInfoStandIn& other) : MainWin(other) {}
  std::vector<int32_t> param;
  void OnInit(std::any p) override;
};

struct OfflineIncomeHooks {
  // WinWorldMapOfflineIncome is open.
  static inline std::function<bool()> mapOpen;
  // WinWorldMapOfflineIncome.CheackIsCanHangup for an area.
  static inline std::function<bool(int64_t battleId)> CheackIsCanHangup;
  // WinOffLineIncome.SetBattleId, when that window is open.
  static inline std::function<void(int64_t battleId)> SetBattleId;
  // Closes the offline-income map.
  static inline std::function<void()> closeMap;
  static void Reset();
};

namespace HandbookMapStandIns {
// Registers the stand-ins whose names no real window has taken.
void Register();
}  // namespace HandbookMapStandIns
