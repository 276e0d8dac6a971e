/*
 * Holds the hook variables that other layers fill and puts them back to empty. Reset and AtDefault
 * both list the hooks one by one, so a new hook has to go into both functions as well.
 */
#include "ui/windows/tips/TipHooks.h"

std::function<void(const std::string&, float)> TipHooks::queueRewardText;
std::function<void(const RewardTipEntry&, int)> TipHooks::queueRewardItem;
std::function<void(const RewardTipEntry&, int)> TipHooks::dropRewardItem;
std::function<engine::SceneObject*()> TipHooks::rewardTipAnchor;
std::function<void()> TipHooks::rewardTipDone;
std::function<std::optional<std::string>(int32_t)> TipHooks::cityOccupier;

void TipHooks::Reset() {
  queueRewardText = nullptr;
  queueRewardItem = nullptr;
  dropRewardItem = nullptr;
  rewardTipAnchor = nullptr;
  rewardTipDone = nullptr;
  cityOccupier = nullptr;
}

bool TipHooks::AtDefault() {
  return !queueRewardText && !queueRewardItem && !dropRewardItem && !rewardTipAnchor && !rewardTipDone && !cityOccupier;
}
