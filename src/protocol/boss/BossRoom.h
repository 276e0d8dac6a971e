#pragma once
// BossRoom: what the two boss controllers (NDCWorldBoss, NDCClubBoss) share
// about the boss room the player deals with.
//
// Both controllers handle nine of the same ids (enter, exit, attack, battle
// result, cool-down buy-off and four boss-room notices), and each passes
// every such packet to its own views. An error answer on those ids
// therefore shows two tips, one from each controller, each by its own rule
// (below level 10 a refused enter reads "-300450" from the world-boss
// controller and "-300507" from the road-hall one).
//
// The helpers carry the common requests and tip rules of both controllers,
// and the views both send under one name with the same answer: a boss HUD
// registers with either controller and receives them under that name.
//
// Threads: main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/MessageKey.h"

class NPC;

namespace Pb {
class CommonBoss_BattleFinished_Notify;
class CommonBoss_KillDeadCd_Response;
class Map_CommonBossUserDataChanged_Notify;
}  // namespace Pb

namespace BossRoom {

inline constexpr float kTipSeconds = 3;
inline constexpr float kEnterTipSeconds = 5;
inline constexpr uint32_t kLevelTooLow = 10002;
inline constexpr int32_t kEnterTextLevel = 9;

// The views both controllers send: each answer or notice as it was decoded.
template <class T>
using View = engine::MessageKey<std::shared_ptr<T>>;
inline constexpr View<Pb::CommonBoss_BattleFinished_Notify> kOnBattleFinished{"OnBattleFinished"};
inline constexpr View<Pb::CommonBoss_KillDeadCd_Response> kBossKillDeadCd{"BossKillDeadCd"};
inline constexpr View<Pb::Map_CommonBossUserDataChanged_Notify> kOnMapCommonBossUserDataChanged{
    "OnMapCommonBossUserDataChanged"};

// The enter (180001) and attack (180003) requests for a boss actor: its
// room kind and boss id.
void SendEnter(const NPC& boss);
void SendAttack(const NPC& boss);

// The enter rule: 10002 for a player of level 9 or lower gives `lowLevelText`
// for 5 s, any other code the code's own tip.
void TipEnterRefusal(uint32_t code, const char* lowLevelText);

}  // namespace BossRoom
