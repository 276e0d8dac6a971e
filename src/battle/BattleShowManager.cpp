#include "battle/BattleShowManager.h"

#include "protocol/NetPacket.h"

BattleShowManager::BattleShowManager() { frames.reserve(kMaxKept); }

void BattleShowManager::Take(Kind kind, const Packet& packet, int64_t unitId) {
  if (frames.size() >= kMaxKept) frames.erase(frames.begin(), frames.begin() + kMaxKept / 2);
  frames.push_back({kind, packet ? packet->opcode() : 0u, unitId});
  ++taken;
}

void BattleShowManager::RemoveBuff(int64_t unitId) { Take(Kind::RemoveUnitBuffs, nullptr, unitId); }
