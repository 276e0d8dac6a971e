#pragma once
// The world-boss list WinLegendBoss ("worldboss_ui" / "LegendBoss") and its
// rows WinLegendBossInforSingle.
//
// The list asks the world-boss controller for the bosses when it starts and
// whenever a world-boss activity (type 21) opens or closes (it hears the
// activity controller's notices). An answer refills its table in the
// answer's order and, when it lists bosses, rebuilds one row per boss from
// the row template (an empty answer leaves the rows on screen). After a
// build the rows are sorted: the bosses up by id, then the others by their
// return time. A list
// opened by a jump with a boss id puts that boss's row first with a tinted
// background. A strip shows the world's date, time, season and weather.
//
// A row shows its boss's name; while the boss is up (state 1) its HP bar
// and percentage, while it is down (state 2) its return time; the first
// attacker and the last hitter by name. A row's rank button shows or hides
// the boss's damage board (one board at a time, tied to the row clicked
// last), unless the player stands at that boss (tip "-300416"). Its go
// button walks to an up boss on the world map and closes the list.
//
// A world-boss activity's data names the boss its jump link goes to:
// WorldBossActivityLinkArgument gives the boss id, 0 without one.
//
// Threads: main thread only.

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "tables/OrderedDict.h"
#include "ui/windows/MainWin.h"

namespace Pb {
class CommonBossInfo;
class Activity_Open_Notify;
class Activity_Closed_Notify;
class WorldBoss_GetInfos_Response;
class WorldBoss_GetBossRankInfo_Response;
}  // namespace Pb

namespace engine {
class Routine;
}

// The jump link's argument of a world-boss activity opening (its data
// bytes): the boss id, or 0 when the data holds no boss.
int32_t WorldBossActivityLinkArgument(const std::string& data);

class WinLegendBossInforSingle;

class WinLegendBoss : public MainWin {
 public:
  static constexpr const char* kBundle = "worldboss_ui";
  static constexpr const char* kFile = "LegendBoss";
  static constexpr int32_t kWorldBossActivity = 21;
  static constexpr const char* kPointStoreTip = "-300396";

  WinLegendBoss();

  // The array [boss id]: that boss's row goes first, highlighted.
  void OnInit(std::any param) override;
  void OnGetWorldBossInfor(std::shared_ptr<Pb::WorldBoss_GetInfos_Response> answer);
  void TimelimitActivityOpen(const Pb::Activity_Open_Notify& notice);
  void TimelimitActivityClose(const Pb::Activity_Closed_Notify& notice);
  void SendGetWorldBossInfor();
  // Orders the rows (see above); waits for destroyed rows to go first.
  void BossSort();
  // Closes the damage board and every row's panels.
  void HidePanel();
  void CloseOutputLeaderboard();
  // Closes the board of the row clicked last and clears that row's flag.
  void RefreshLastClickBossRankState();
  // Redraws the date, time, season and weather strip.
  void RefreshWeatherAndTime();
  static WinLegendBoss* Open();

  // The rows in their order on screen.
  std::vector<WinLegendBossInforSingle*> Rows() const;

  Config::OrderedDict<int32_t, std::shared_ptr<Pb::CommonBossInfo>> _worldBossInforDic;
  int32_t _recordClickRankWorldBossID = 0;
  int32_t _bossID = 0;
  float _nextTime = 0;

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Routine BuildRows();
  engine::Routine WaitRowCount();
  void SortRows();

  engine::Ref<engine::SceneObject> _bossGroup;
  engine::Ref<engine::SceneObject> _rowTemplate;
  engine::Ref<engine::SceneObject> _weatherAndTime;
  engine::RoutineHandle _rowBuild;
  engine::RoutineHandle _rowCountWait;
};

class WinLegendBossInforSingle : public engine::Component {
 public:
  static constexpr const char* kAtBossText = "-300416";
  static constexpr const char* kDeadBossText = "-300417";
  static constexpr const char* kArrivedText = "-300418";
  static constexpr const char* kNoRankText = "-300419";
  static constexpr const char* kNobodyText = "-400692";
  static constexpr const char* kHpText = "-400691";

  void InitData(WinLegendBoss* list, std::shared_ptr<Pb::CommonBossInfo> info);
  void CheakBossState();
  void ClickRank();
  void ClickGoTo();
  void ClickFirstKill();
  void ClickLastHit();
  void HidePanel(bool closeRank);
  void OnGetWorldBossRankInfor(std::shared_ptr<Pb::WorldBoss_GetBossRankInfo_Response> answer);

  const std::shared_ptr<Pb::CommonBossInfo>& WorldBossInfo() const { return _worldBossInfo; }
  int32_t BossId() const;
  std::string BossName() const;

  bool _isClickFirstKill = false;
  bool _isClickLastHit = false;
  bool _isClickRank = false;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  // Whether the home screen's world-boss page shows this boss.
  bool PageShowsThisBoss() const;
  void ShowNames(const char* panelPath, bool open, const std::vector<std::string>& names);
  void RequestRank();

  engine::Ref<WinLegendBoss> _list;
  std::shared_ptr<Pb::CommonBossInfo> _worldBossInfo;
};
