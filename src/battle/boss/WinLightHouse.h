#pragma once
// The light-house window WinLightHouse ("lighthouse_ui" / "LightHouse") as
// far as a battle result moves it: the current layer, whether the whole
// tower is passed, the first passer, the rank text and the rewards of the
// last climb. HomeLightHouseResult is the home screen's part of a result:
// registered with the light-house controller under
// "OnLIghtHouseBattleFinish" while it lives, it shows the hidden window
// again and, for a result with progress, lets the window climb.
//
// Threads: main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "ui/windows/MainWin.h"

namespace Pb {
class OnLIghtHouseBattleFinish;
class LightHouseFirstPassData;
}  // namespace Pb

class WinLightHouse : public MainWin {
 public:
  static constexpr const char* kBundle = "lighthouse_ui";
  static constexpr const char* kFile = "LightHouse";
  static constexpr const char* kNotRankedText = "-1005069";

  // Stores the new progress, moves to the layer after the passed one (at
  // most the top layer, the tower then passed in full) and shows the first
  // passer, the rank and the rewards.
  void RiseTower(const Pb::OnLIghtHouseBattleFinish& finish);
  // The window that is open, or none.
  static WinLightHouse* Open();

  int32_t currentLayer = 1;
  bool isPassedAll = false;
  std::shared_ptr<Pb::LightHouseFirstPassData> firstPass;
  std::string rankText;
  std::vector<std::pair<int32_t, int64_t>> rewards;
};

class HomeLightHouseResult : public engine::Component {
 public:
  void OnLIghtHouseBattleFinish(std::shared_ptr<Pb::OnLIghtHouseBattleFinish> finish);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};
