#pragma once
// BattleRequests: the novice-guide battle request on the game connection
// (100004), and the battle's own events that features below the battle
// session wait for (declared here, apart from the session's heavy header).
//
// A tutorial task asks for a scripted battle through its target's limit
// condition {100, id, ...}: the id goes out as `noviceGuideId`, followed by
// the broadcast "CreateNoviceGuideBattle". (The task talk's enter window
// sends its own request after its battle pet check.) The battle itself
// arrives, if at all, as a battle-start notice.
//
// Threads: main thread only.

#include <cstdint>
#include <optional>
#include <vector>

#include "net/BattleKeys.h"
#include "net/EventKey.h"

struct BattleRequests {
  // A novice-guide battle was asked for.
  static constexpr EventKey<> kCreateNoviceGuideBattle{"CreateNoviceGuideBattle"};
  // A battle ended (battle type, won); the battle session broadcasts it.
  static constexpr EventKey<int32_t, bool> kBattleFinishNotify = battlekeys::kBattleFinishNotify;
  static constexpr int32_t kNoviceGuideCondition = 100;

  // The novice-guide battle of a limit condition, or none for another type.
  static std::optional<int32_t> NoviceGuideId(const std::vector<int32_t>& condition);
  // Sends the request and broadcasts "CreateNoviceGuideBattle" (the
  // auto-path road, which needs no battle pet check).
  static void SendNoviceGuideBattle(int32_t noviceGuideId);
};
