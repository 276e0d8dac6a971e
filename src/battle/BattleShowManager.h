#pragma once
// BattleShowManager: the presentation of a battle's effects, buffs and HP
// changes, made by the session at login and destroyed with the battle.
//
// The presentation itself is not built yet: this stand-in keeps the frames
// it is handed, in order (kind, message id and unit id of each, the last
// kMaxKept; older ones drop in halves so that keeping costs no allocation
// in a running battle), and counts its other calls, so the session's
// hand-off can be seen. The presentation replaces it with the same calls.
//
// Threads: main thread only.

#include <cstdint>
#include <memory>
#include <vector>

namespace Net {
class NetPacket;
}

class BattleShowManager {
 public:
  using Packet = std::shared_ptr<Net::NetPacket>;
  enum class Kind : uint8_t {
    AddEffect, UpdateEffect, RemoveEffect, AddHpChange, AddBuff, UpdateBuff, RemoveBuff, RemoveUnitBuffs,
  };
  struct Frame {
    Kind kind;
    uint32_t opcode;
    int64_t unitId;
  };
  static constexpr size_t kMaxKept = 1024;

  BattleShowManager();

  // A frame of one of the show kinds (its body decoded by the presentation).
  void Take(Kind kind, const Packet& packet, int64_t unitId = 0);
  // Every buff of a unit goes (its death).
  void RemoveBuff(int64_t unitId);
  void update() { ++updates; }
  void Destory() { destroyed = true; }

  std::vector<Frame> frames;
  int64_t taken = 0;
  int64_t updates = 0;
  bool destroyed = false;
};
