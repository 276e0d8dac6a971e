#pragma once
// BossRoom: what the two boss controllers (NDCWorldBoss, NDCClubBoss) share
// about the boss room the player deals with.
//
// Both controllers handle nine of the same ids (enter, exit, attack, battle
// result, cool-down buy-off and four boss-room notices), and each passes
// every such packet to its own views. An error answer on those ids would
// show the same tip twice; instead only the controller of the active boss
// kind shows it. The active kind is the current map's type while the player
// stands in a boss room (3: a world or family boss room, 4: a road-hall boss
// room), otherwise the room kind of the latest common-boss request (2: the
// road-hall controller, 1 and 3: the world-boss controller).
//
// The helpers also carry the common tip rules of both controllers.
//
// Threads: main thread only.

#include <cstdint>
#include <memory>
#include <string>

class NPC;

namespace BossRoom {

enum class Kind { World, Club };

inline constexpr int32_t kWorldBossMapType = 3;
inline constexpr int32_t kClubBossMapType = 4;
inline constexpr float kTipSeconds = 3;
inline constexpr float kEnterTipSeconds = 5;
inline constexpr uint32_t kLevelTooLow = 10002;
inline constexpr int32_t kEnterTextLevel = 9;

// Remembers the room kind of a common-boss request just sent.
void NoteRequest(int32_t bossType);
// The enter (180001) and attack (180003) requests for a boss actor: its
// room kind and boss id, the kind remembered.
void SendEnter(const NPC& boss);
void SendAttack(const NPC& boss);
// The boss kind whose controller shows the shared ids' error tips.
Kind ActiveKind();
void Reset();

// The error code as a tip of 3 s.
void TipCode(uint32_t code);
// A text id as a tip.
void TipText(const std::string& text, float seconds);
// The enter rule: 10002 for a player of level 9 or lower gives `lowLevelText`
// for 5 s, any other code the code's own tip.
void TipEnterRefusal(uint32_t code, const char* lowLevelText);

}  // namespace BossRoom
