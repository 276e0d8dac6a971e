#pragma once
// The handbook's side of the world maps, and a stand-in for the item
// details window it reaches before that exists:
//
//   - Register() registers the world map and the offline-income picker
//     (when no one has); they reach the handbook's marker behaviour, the
//     kind filter and the handbook's own close by class name.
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

#include "ui/windows/MainWin.h"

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
  // Binds mapOpen, CheackIsCanHangup and closeMap to the offline-income
  // picker.
  static void BindPicker();
};

namespace HandbookMapStandIns {
// Registers the map windows and stand-ins whose names no one has taken, and
// binds the offline-income picker.
void Register();
}  // namespace HandbookMapStandIns
