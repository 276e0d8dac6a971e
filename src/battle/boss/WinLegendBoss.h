#pragma once
// The world-boss list WinLegendBoss and its rows WinLegendBossInforSingle.
// The list asks the world-boss controller for the bosses when it starts and
// whenever a world-boss activity (type 21) opens or closes; an answer
// empties its table and, when it lists bosses, rebuilds one row per boss
// (an empty answer leaves the rows on screen). A row shows its boss's HP
// while the boss is up (state 1) and its return time while it is down
// (state 2), nothing of either otherwise. A row's rank button asks for the
// boss's damage ranking, unless the player stands at that boss (tip
// "-300416") or the row was the one clicked last and its board is open (the
// board closes). Only the row clicked last acts on a ranking answer: an
// empty ranking tips "-300419", any other opens the damage board with it.
//
// A world-boss activity's data names the boss its jump link goes to:
// WorldBossActivityLinkArgument gives the boss id, 0 without one.
//
// Threads: main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "tables/OrderedDict.h"
#include "ui/windows/MainWin.h"

namespace Pb {
class CommonBossInfo;
class WorldBoss_GetInfos_Response;
class WorldBoss_GetBossRankInfo_Response;
}  // namespace Pb

// The jump link's argument of a world-boss activity opening (its data
// bytes): the boss id, or 0 when the data holds no boss.
int32_t WorldBossActivityLinkArgument(const std::string& data);

class WinLegendBossInforSingle;

class WinLegendBoss : public MainWin {
 public:
  static constexpr const char* kBundle = "worldboss_ui";
  static constexpr const char* kFile = "LegendBoss";
  static constexpr int32_t kWorldBossActivity = 21;

  WinLegendBoss();

  void OnGetWorldBossInfor(std::shared_ptr<Pb::WorldBoss_GetInfos_Response> answer);
  void TimelimitActivityOpen(int32_t type);
  void TimelimitActivityClose(int32_t type);
  static WinLegendBoss* Open();

  Config::OrderedDict<int32_t, std::shared_ptr<Pb::CommonBossInfo>> _worldBossInforDic;
  std::vector<engine::Ref<WinLegendBossInforSingle>> rows;
  int32_t recordClickRankWorldBossID = 0;

 protected:
  void Start() override;
  void OnDestroy() override;
};

class WinLegendBossInforSingle : public engine::Component {
 public:
  static constexpr const char* kAtBossText = "-300416";
  static constexpr const char* kNoRankText = "-300419";

  WinLegendBossInforSingle();

  void Init(WinLegendBoss* list, std::shared_ptr<Pb::CommonBossInfo> info);
  void ClickRank();
  void OnGetWorldBossRankInfor(std::shared_ptr<Pb::WorldBoss_GetBossRankInfo_Response> answer);

  int32_t bossId = 0;
  bool hpShown = false;
  bool refreshTimeShown = false;
  std::string hpText;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Ref<WinLegendBoss> _list;
};
