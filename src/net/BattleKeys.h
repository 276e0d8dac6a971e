#pragma once
// The battle's events that code below the battle's libraries hears: the map
// stops a gathering and the joystick at a battle's start, gives the
// joystick back at its end, and names a character standing up again; the
// boss bar hears the boss's hit points. The battle (src/protocol/battle,
// src/battle) raises them and names them as its own members; they are
// spelled here once because the map stands below those libraries.

#include <cstdint>

#include "net/EventKey.h"

class Character;
namespace Pb {
class Fight_HPChange;
}

namespace battlekeys {
// A battle was created (no argument).
inline constexpr EventKey<> kCreatBattle{"CreatBattle"};
// A battle ended: its battle type, and whether the player won.
inline constexpr EventKey<int32_t, bool> kBattleFinishNotify{"BattleFinishNotify"};
// A fighter stood up again.
inline constexpr EventKey<Character*> kFightCharacterRelive{"FightCharacterRelive"};
// A boss's hit points changed, as the server reported them.
inline constexpr EventKey<Pb::Fight_HPChange*> kBossHPChange{"BossHPChange"};
}  // namespace battlekeys
