#pragma once
// ApplyChatActivity: what the HUD's notification row needs of one
// operations activity it is handed (WinApplyChat::kCreateLimitActivity):
// the activity's id, its kind, its icon address on the resource server, its
// end in server seconds, and the activity's record, whose state a tap reads
// as it is then (ended or not).
//
// ApplyChatBattleTimes (model/BattleTimes.h): what the row asks the
// camp-battle controller (NDCType NDCCampFight) by name. The family battle's
// state the row reads from the activity controller's own fields.
//
// Threads: main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/BattleTimes.h"

namespace Model {
class DynamicActivity;
}

struct ApplyChatActivity {
  // The accumulated-recharge kind: the only one whose item opens a window.
  static constexpr int32_t kAccumulateRecharge = 6;

  int32_t id = 0;
  int32_t type = 0;
  std::string icon;
  double endTime = 0;
  std::shared_ptr<const Model::DynamicActivity> record;
};

using ApplyChatActivities = std::vector<ApplyChatActivity>;
