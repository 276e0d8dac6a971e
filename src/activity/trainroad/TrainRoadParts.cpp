/*
 * Helpers that the folder's windows call for texts, pictures, reward popups and times. Missing
 * nodes, managers or names make the picture and reward helpers return without effect, so callers
 * need no checks of their own.
 */
#include "activity/trainroad/TrainRoadParts.h"

#include <cmath>
#include <vector>

#include "boot/main/Main.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "items/RewardManager.h"
#include "qz/Format.h"
#include "qz/Tools.h"
#include "tables/RewardTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/WinBase.h"
#include "ui/windows/WindowManager.h"

namespace trainroadparts {

std::string TextOf(std::string_view id) { return Localization::GetString(id).value_or(std::string(id)); }

WindowManager* Windows() { return WindowManager::Instance().get(); }

int64_t ServerNow() { return static_cast<int64_t>(std::floor(Main::ServerTime())); }

// The sprite is loaded asynchronously with the runner window passed along; an empty name leaves
// the image as it is.
void Picture(WinBase* runner, engine::SceneObject* node, const std::string& bundle, const std::string& name,
             bool nativeSize) {
  auto* image = node ? node->GetComponent<engine::Image>() : nullptr;
  if (!image || !runner || name.empty()) return;
  WinBase::ChangeSpriteAsync(bundle, name, image, runner, false, nativeSize);
}

void ShowRewardRows(const Config::Game_Reward& reward) {
  RewardManager::Items items;
  // A row of [1, 5001, 20] becomes the pair (5001, 20); rows shorter than three values are
  // skipped.
  for (const auto& row : reward.props_id)
    if (row.size() >= 3) items.emplace_back(row[1], row[2]);
  if (RewardManager* rewards = RewardManager::Instance(); rewards && !items.empty()) rewards->SetReward(items);
}

void ShowItems(const std::vector<std::pair<int32_t, int64_t>>& items) {
  if (items.empty()) return;
  if (RewardManager* rewards = RewardManager::Instance()) rewards->SetReward(items);
}

std::string MonthDayTime(int64_t seconds) {
  const engine::DateTime time = Qz::Tools::GetTime(seconds);
  // Month and day are written without leading zeros, as in 3-7.
  return Qz::Format("{0}-{1} {2}", time.Month(), time.Day(), time.TimeOfDay().ToString());
}

std::string DateTime(int64_t seconds) {
  std::string text = Qz::Tools::GetTime(seconds).ToString();
  // Only the slashes change; digits and padding stay as ToString gives them.
  for (char& c : text)
    if (c == '/') c = '-';
  return text;
}

}  // namespace trainroadparts
