// The duel centre's reward tip and its date conversion.
#include <any>
#include <string>
#include <vector>

#include "boot/main/Main.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/system/DateTime.h"
#include "model/Arena.h"
#include "model/User.h"
#include "pvp/WinDuelCenter.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "qz/Tools.h"
#include "tables/ArenaTables.h"
#include "tables/RewardTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowManager.h"

namespace {

// The day the daily rank reward counts from.
constexpr int64_t kRewardEpoch = 1569308787;
// Being 64 bits wide, it also makes the product with the day count below 64 bits wide.
constexpr int64_t kDaySeconds = 86400;
// Which entries of a reward the tip adds up.
constexpr int32_t kSummedItem = 2;

}  // namespace

// Takes the time as local: the epoch is moved to local time before the subtraction, so on a clock
// eight hours ahead 1970-01-02 08:00 gives 86400. A fraction of a second is cut off.
int64_t WinDuelCenter::ConvertDateTimeToInt(const engine::DateTime& time) {
  const engine::DateTime start = engine::DateTime::UnixEpoch().ToLocalTime();
  return (time - start).Ticks() / engine::TimeSpan::TicksPerSecond;
}

engine::Routine WinDuelCenter::LateShowRewardTip() {
  co_await Qz::Tools::wait1s25;
  const auto constant = Config::ArenaConstant::GetArenaConstant();
  // Guard: no constants row, no reward day to count to.
  if (!constant) co_return;
  const engine::DateTime day = Qz::Tools::TimeFromUnixstamp(kRewardEpoch).Date();
  // The sum is formed in 64 bits, and just the seconds that remain are narrowed to int32_t.
  const auto left = static_cast<int32_t>(ConvertDateTimeToInt(day) + constant->DayReward_time * kDaySeconds -
                                         static_cast<int64_t>(Main::ServerTime()));
  if (left < 1) co_return;

  const Model::User* me = Model::User::Me.get();
  // Guard: without arena data the rank counts as the first place.
  const int32_t rank = me && me->m_ArenaData ? me->m_ArenaData->rank : 0;
  int64_t sum = 0;
  for (const auto& [id, row] : Config::ArenaRankReward::ArenaRankRewardConfigsDic) {
    // The empty check keeps index 0 valid. At rank 5 a row starting at 5 is passed over and one
    // starting at 6 is added.
    if (!row || row->Arena_rank.empty() || row->Arena_rank[0] <= rank) continue;
    const auto reward = Config::Game_Reward::GetGameReward(row->Arena_Reward);
    if (!reward) {
      // One missing reward ends the whole tip, so a sum that lacks a row is not shown.
      Qz::Logger::LogError(Qz::Format("Game_Reward表找不到这个id；{0}", row->Arena_Reward));
      co_return;
    }
    // An entry {7, 2, 30} adds 30, while {7, 3, 30} adds nothing.
    for (const auto& entry : reward->props_id)
      if (entry.size() > 2 && entry[1] == kSummedItem) sum += entry[2];
  }
  // With 100000 seconds left the text gets 1 day and 3 hours: 100000 / 86400 is 1, and the
  // remaining 13600 / 3600 is 3.
  const std::string text =
      Localization::StrFormat("-300800", left / kDaySeconds, (left % kDaySeconds) / 3600, sum);

  engine::SceneObject* anchor = TargetRewardBtn.get();
  auto manager = WindowManager::Instance();
  if (!manager) co_return;
  engine::Vector3 at = anchor ? anchor->position() : engine::Vector3{};
  at.x -= 0.1f;
  at.y += 0.5f;
  const engine::Ref<WinDuelCenter> self(this);
  manager->CreateWindow(BundlePath::task_ui, MainWinFile::BubbleComponent, "WinBubbleComponent")
      ->SetParam(std::vector<std::any>{text, at})
      .SetShowCoverBack(false)
      .SetOpenWindowCallBack(WindowManager::Winopencallback([self](MainWin* bubble) {
        // The centre may be gone when the bubble opens, so the callback holds a Ref and tests it
        // before use.
        WinDuelCenter* centre = self.get();
        if (centre && bubble) bubble->gameObject()->SetParent(centre->gameObject());
      }))
      .Open();
}
