#pragma once
// RPPData: the red-point states of one player's tasks, kept by the task
// manager. Per task id, a small map from the kind of red point to its state:
// task-panel points (can be accepted, completed), achievements and honour
// targets (can be claimed). The task manager sets an entry to PS_Display
// and then broadcasts the event the matching button's listener watches.
// Plain data; main thread.

#include <cstdint>
#include <unordered_map>

#include "ui/redpoint/RPPState.h"

class RPPData {
 public:
  enum class RPPType : int { 可接取 = 0, 完成 = 1 };
  enum class AchieveRPPType : int { 可领取 = 0 };
  enum class HonorRPPType : int { 可领取 = 0 };

  std::unordered_map<int32_t, std::unordered_map<RPPType, RPP::State>> UItask_RPDic;
  std::unordered_map<int32_t, std::unordered_map<AchieveRPPType, RPP::State>> AchieveRPDic;
  std::unordered_map<int32_t, std::unordered_map<HonorRPPType, RPP::State>> HonorRPDic;
};
