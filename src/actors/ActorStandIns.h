#pragma once
// The least the player actor calls on the subsystems built after it: the
// social panel of the player panels and the battle's pet formation (which
// stays a hook: the battle units lie above the actors). Each keeps what the actors read and
// counts what they ask, so tests can see the calls.
//
// Threads: main thread only.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "actors/CampTrans.h"
#include "actors/FollowSummon.h"
#include "actors/RideMount.h"
#include "actors/TeamFollowControl.h"
#include "tables/MountTables.h"

namespace Pb {
class Map_UnitMove;
class Map_UnitStop;
}  // namespace Pb

class Character;
class Player;

// The windows the player actor opens: the social panel (WinSocialPanel),
// which lives above it, and the black transition.
struct PlayerWindows {
  // Opens WinSocialPanel for the player. Installed by the social windows'
  // registration (SocialFriends::Register); unset, a tap opens nothing.
  static inline std::function<void(Player&)> openSocialPanel;
  // Opens the black transition window (MapBlackMask) for a transfer of
  // `player`; when it has not confirmed within 3 s (it cannot open, or
  // never confirms), the confirm runs anyway. `confirm` runs once.
  static void OpenBlackTransition(Player& player, std::function<void()> confirm);
  static void Reset() { openSocialPanel = nullptr; }
};

// The battle layer's pet formation: the own player's battle pets join it
// as they are added (PetFormationInfo.AddFormationPet). Installed by the
// battle units (BattleUnits::Install); unset, nothing joins.
struct BattleSummonHooks {
  static inline std::function<void(Player& owner, Character& pet)> addFormationPet;
  static void Reset() { addFormationPet = nullptr; }
};
