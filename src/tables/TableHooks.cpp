/*
 * Holds the storage of the hooks, which start empty apart from load-all being on, and derives the
 * server's local time and random numbers from Qz::Tools.
 */
#include "tables/TableHooks.h"

#include <cmath>

#include "qz/Tools.h"

namespace Config {

std::function<bool()> TableHooks::isBanShuReview;
bool TableHooks::loadAllConfig = true;
std::function<const PlayerInfo*()> TableHooks::currentPlayer;
std::function<void(const std::string&, float)> TableHooks::showTip;
std::function<std::vector<std::shared_ptr<NpcActor>>()> TableHooks::allNpcs;
std::function<int32_t()> TableHooks::channelCurrency;
std::function<int64_t()> TableHooks::openServerTime;

engine::DateTime TableHooks::ServerDateTime() {
  double seconds = Qz::Tools::ServerTime();
  auto ticks = static_cast<int64_t>(std::llround(seconds * engine::TimeSpan::TicksPerSecond));
  return engine::DateTime::UnixEpoch().AddTicks(ticks).ToLocalTime();
}

int32_t TableHooks::RandomRange(int32_t minInclusive, int32_t maxExclusive) {
  // An empty range returns before the generator is touched, so the shared sequence does not
  // advance: (5, 5) gives 5 without a draw.
  if (maxExclusive <= minInclusive) return minInclusive;
  return Qz::Tools::CRandom().Next(minInclusive, maxExclusive);
}

}  // namespace Config
