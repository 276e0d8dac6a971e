#pragma once
// The handbook's side of the world maps, and a stand-in for the item
// details window it reaches before that exists:
//
//   - Register() registers the world map and the offline-income picker
//     (when no one has); they reach the handbook's marker behaviour, the
//     kind filter and the handbook's own close by class name.
//   - WInRewardItemInfoStandIn, registered as "WInRewardItemInfo": keeps the
//     item kind and id it was opened with.
//
// Threads: main thread only.

#include <any>
#include <cstdint>
#include <vector>

#include "ui/windows/MainWin.h"

class WInRewardItemInfoStandIn : public MainWin {
 public:
  WInRewardItemInfoStandIn() = default;
  WInRewardItemInfoStandIn(const WInRewardItemInfoStandIn& other) : MainWin(other) {}
  std::vector<int32_t> param;
  void OnInit(std::any p) override;
};

namespace HandbookMapStandIns {
// Registers the map windows and stand-ins whose names no one has taken.
void Register();
}  // namespace HandbookMapStandIns
