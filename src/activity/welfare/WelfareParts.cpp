/*
 * Shared lookups and small node helpers for the welfare pages. The user and the model are fetched
 * anew at each call and can be null, so callers test them before use. Reward lists come from one
 * recursive walk over the reward table, which the first-item lookup uses as well. Nothing is kept
 * here between calls.
 */
#include "activity/welfare/WelfareParts.h"

#include "engine/core/Saturate.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "model/User.h"
#include "model/Welfare.h"
#include "protocol/activity/NDCWelfare.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "tables/RewardTables.h"
#include "ui/windows/WinBase.h"
#include "ui/windows/WindowManager.h"

namespace welfareparts {

namespace {

// Appends depth first, so nested items land where their entry stood: row A = {1,100,5}, {3,B},
// {1,300,1} with row B = {1,200,2} lists items 100, 200, 300. Duplicates are kept.
void AppendRewardItems(int32_t rewardId, int depth, std::vector<std::vector<int32_t>>& out) {
  const auto row = Config::Game_Reward::GetGameReward(rewardId);
  if (!row) {
    Qz::Logger::LogErrorFormat("welfare: reward {0} missing", rewardId);
    return;
  }
  for (size_t i = 0; i < row->props_id.size(); ++i) {
    const auto& entry = row->props_id[i];
    std::vector<int32_t> item(entry.begin(), entry.end());
    if (item.size() >= 2 && item[0] == kNestedRewardKind) {
      // The outermost row has depth 0 and calls reach depth 8, so a row with one plain item that
      // also names itself lists that item nine times. Only the nested entry is dropped; the rest
      // of the row is still read.
      if (depth >= kMaxRewardDepth) {
        Qz::Logger::LogErrorFormat("welfare: reward {0} nests too deep", rewardId);
        continue;
      }
      AppendRewardItems(item[1], depth + 1, out);
      continue;
    }
    out.push_back(std::move(item));
  }
}

}  // namespace

NDCWelfare* Controller() { return NDCWelfare::Instance(); }
Model::User* Me() { return Model::User::Me.get(); }
Model::Welfare* Welfare() { return Model::User::Me ? Model::User::Me->m_WelfareData.get() : nullptr; }

int64_t OnlineSeconds() {
  const Model::Welfare* welfare = Welfare();
  return engine::AddSat(Model::Welfare::AllTimeSinceLogin(), welfare ? welfare->OnlineTime : int64_t{0});
}

std::optional<int32_t> LimitMinutes(int32_t limitId) {
  const auto row = Config::GameLimitItem::GetItem(limitId);
  // A first condition of {5, 30} gives 30; later conditions are not looked at.
  if (!row || row->limit_condit.empty() || row->limit_condit[0].size() < 2) return std::nullopt;
  return row->limit_condit[0][1];
}

std::vector<std::vector<int32_t>> RewardItems(int32_t rewardId) {
  std::vector<std::vector<int32_t>> out;
  AppendRewardItems(rewardId, 0, out);
  return out;
}

std::optional<std::vector<int32_t>> FirstRealItem(int32_t rewardId) {
  // Three values are required, so callers may read indexes 0 to 2 of the result without a size
  // check.
  for (auto& item : RewardItems(rewardId))
    if (item.size() >= 3) return item;
  return std::nullopt;
}

void SetInteractable(engine::SceneObject* node, bool interactable) {
  if (auto* button = node ? node->GetComponent<engine::Button>() : nullptr) button->SetInteractable(interactable);
}

// A null node or one without a button counts as interactable.
bool Interactable(engine::SceneObject* node) {
  auto* button = node ? node->GetComponent<engine::Button>() : nullptr;
  return !button || button->interactable();
}

// Minutes do not roll over into hours: 125 gives "2:05" and 3600 gives "60:00".
std::string Countdown(int64_t seconds) { return Qz::Format("{0}:{1:D2}", seconds / 60, seconds % 60); }

}  // namespace welfareparts
