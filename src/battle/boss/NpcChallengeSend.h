#pragma once
// NpcChallengeSend: the NPC dialogue's challenge button (the part of
// WinNpcDialog that sends 70801). Before the challenge goes out it checks the
// limit row named by the NPC's challenge row: condition 9 the power,
// condition 4 the level, each against the condition's value. Inside a team
// the captain's data counts instead (for the level only when the player is
// not the captain): it is asked for, and the dialogue hands every
// information answer it hears while it serves the challenge to
// OnGetOtherUserInfo, which checks it the same way.
// A failed check tips the row's limit text for 2 s and sends nothing; a row
// of any other condition, or no limit row, sends nothing.
//
// Threads: main thread only.

#include <cstdint>
#include <string>

#include "engine/core/Component.h"

namespace Pb {
class GetOtherUserInfo_Response;
}

class NpcChallengeSend : public engine::Component {
 public:
  static constexpr int32_t kLevelCondition = 4;
  static constexpr int32_t kPowerCondition = 9;

  // The challenge of the NPC of table id `npcId`.
  void OnClickChallenge(int32_t npcId);
  // The captain's data, for the challenge of the NPC of table id `npcId`.
  void OnGetOtherUserInfo(int32_t npcId, const Pb::GetOtherUserInfo_Response& answer);

  // The last captain's power heard.
  int64_t captain_power = 0;

 private:
  // Reads the NPC's limit row; false without a usable one.
  bool ReadLimit(int32_t npcId);
  // Whether `level` / `power` pass the condition; a tip when not.
  bool Passes(int64_t level, int64_t power);
  void Send();

  int32_t _npcId = 0;
  int32_t _condition = -1;
  int64_t _value = 0;
  std::string _tips;
};
