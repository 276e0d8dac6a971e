#pragma once
// Offline (hang-up) income: the time and reward gathered, the quick claims
// used, the automatic-capture settings and target, the balls it spent and
// the activated positions. Made empty with the player record and refilled
// from the login record and the hang-up controller's answers.
//
// Threads: main thread only.

#include <cstdint>
#include <vector>

#include "model/Setting.h"
#include "protocol/ExtendPB.h"
#include "protocol/pet/pet_records.pb.h"
#include "tables/OrderedDict.h"

namespace Model {

class HangUpReward {
 public:
  // Reward keys that stand for experience.
  static constexpr int32_t kUserExpKey = 100;
  static constexpr int32_t kPetExpKey = 101;

  // Refill; none changes nothing. The awards in the order the server sent
  // them (`wire`: where the message lies in its packet; none: the decoded
  // map's order), then experience above 0 under its key.
  void FormPB(const Pb::HangUpReward* reward, const WireSpot& wire = {});

  int32_t userExp = 0;
  int32_t petExp = 0;
  Config::OrderedDict<int32_t, int64_t> reward;  // item id -> count, in the order above
};

class HangupData {
 public:
  // The player was sent from the offline-income window to fight at a
  // hang-up battlefield and meets its monsters automatically. It outlives
  // the window and the record: the HUD's stop-fighting action clears it,
  // and so does a battle window opening while the server triggers battles
  // (through that action).
  static inline bool IsHangUpBattle = false;

  // Refill; none changes nothing. The reward and the balls spent keep the
  // order the server sent them in (`wire`: where the message lies in its
  // packet; none: the decoded maps' order).
  void FromPB(const Pb::HangupData* data, const WireSpot& wire = {});

  int64_t hangUpTime = 0;
  int32_t freeCount = 0;
  int32_t PayCount = 0;
  Setting HangupSettingData;
  HangUpReward reward;
  int32_t currentHangupPos = 0;
  int32_t capturepetHangPos = 0;
  // Ball item id -> spent (the record's 64-bit key cut to an item id).
  Config::OrderedDict<int32_t, int64_t> cost_balls;
  bool captureOpen = false;
  std::vector<int32_t> activedPos;
};

}  // namespace Model
