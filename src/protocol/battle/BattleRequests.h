#pragma once
// BattleRequests: the novice-guide battle request on the game connection
// (100004) and the result lines of a camp battle.
//
// A tutorial task asks for a scripted battle through its target's limit
// condition {100, id, ...}: the id goes out as `noviceGuideId`, followed by
// the broadcast "CreateNoviceGuideBattle". From the task talk's enter
// window the request needs a battle pet first. The battle itself arrives,
// if at all, as a battle-start notice.
//
// Threads: main thread only.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "protocol/battle/battle_records.pb.h"

struct BattleRequests {
  static constexpr int32_t kNoviceGuideCondition = 100;
  static constexpr int32_t kNoviceGuide = 35;

  // The novice-guide battle of a limit condition, or none for another type.
  static std::optional<int32_t> NoviceGuideId(const std::vector<int32_t>& condition);
  // Sends the request and broadcasts "CreateNoviceGuideBattle" (the
  // auto-path road, which needs no battle pet check).
  static void SendNoviceGuideBattle(int32_t noviceGuideId);
  // The enter window's action: without a battle pet the tip "-300358"
  // (5 s) when the pet bag is empty, else the home screen's pet page, and
  // nothing is sent; with one, the request, guide 35 unless done, and the
  // NPC dialogue hidden. Whether the request went out.
  static bool EnterNoviceGuideBattle(int32_t noviceGuideId);

  // A camp battle's result line: the chat line id and its arguments.
  struct ResultLine {
    int32_t chatId = 0;
    std::vector<std::string> args;
  };
  // Player against player: winners' and losers' nicks joined with "、";
  // 1040, 1039 (winner's count), 1041 (loser's count) or 1042 (both) by
  // which first player's win count is above 1.
  static ResultLine CampBattleResultLine(const std::vector<Pb::BattleResultUserShowData>& winners,
                                         const std::vector<Pb::BattleResultUserShowData>& losers);
};
