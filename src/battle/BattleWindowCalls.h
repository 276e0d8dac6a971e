#pragma once
// BattleWindowCalls: what the battle presentation asks of the battle window
// (damage numbers, buff texts, the start presentations' portraits and versus
// screen). The window implements it; until the window exists a recording
// stand-in does (BattleWindowStandIn), and `open` tells the presentation
// which implementation is the open window.
//
// Threads: main thread only.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Pb {
class Fight_HPChange;
}
namespace Config {
struct BuffItem;
}
class FightCharacter;

class BattleWindowCalls {
 public:
  virtual ~BattleWindowCalls() = default;
  virtual void ShowDamage(const Pb::Fight_HPChange& H) = 0;
  virtual void ShowBuffTip(const Config::BuffItem& B, FightCharacter& unit) = 0;
  virtual void AddRoleImageShow(int64_t unitId) = 0;
  virtual void ShowVSAnimation() = 0;
  virtual void HideVSAnimation() = 0;
  virtual void HalfWayBattleStart() = 0;

  // The open battle window, or none. Whoever opens the window sets it (a
  // provider that reads a weak handle, so a closed window reads as none).
  static inline std::function<BattleWindowCalls*()> open;
  static BattleWindowCalls* Open() { return open ? open() : nullptr; }
};
