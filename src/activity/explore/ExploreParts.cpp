/*
 * Gives the exploration windows short calls onto the localization, window, clock and reward
 * services; Windows() can yield null, so callers test it before use.
 */
#include "activity/explore/ExploreParts.h"

#include <cmath>
#include <vector>

#include "boot/main/Main.h"
#include "engine/core/SceneObject.h"
#include "items/RewardManager.h"
#include "ui/localization/Localization.h"
#include "ui/windows/WinBase.h"
#include "ui/windows/WindowManager.h"

namespace exploreparts {

std::string TextOf(std::string_view id) { return Localization::GetString(id).value_or(std::string(id)); }

WindowManager* Windows() { return WindowManager::Instance().get(); }

// Floor rounds down where a bare cast drops the fraction: 12.9 gives 12 either way, but -0.5 gives
// -1.
int64_t ServerNow() { return static_cast<int64_t>(std::floor(Main::ServerTime())); }

void ShowItems(ItemCounts items) {
  if (items.empty()) return;
  if (RewardManager* rewards = RewardManager::Instance())
    rewards->SetReward(RewardManager::ItemDictionary{{items.begin(), items.end()}});
}

}  // namespace exploreparts
