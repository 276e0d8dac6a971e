#pragma once
// WinChallengeClubKillRecord: the recent kills of the shared club bosses
// ("challengeclub_ui"/"ChallengeClubRecord"). The panel slides in and asks
// for the records (190007); each record of the answer becomes a row
// (WinChallengeClubKillRecordInforSingle) in the answer's order, with the
// local date and time, the boss and the first killer, whose drops appear
// one by one 0.2 s apart. Without records a text says so. A record without
// a killer name or without its boss row is skipped with a log. The close
// button slides the panel away and closes the window half-way.
//
// Threads: main thread only.

#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "protocol/battle/battle_records.pb.h"
#include "ui/windows/MainWin.h"
#include "ui/windows/WinBase.h"

namespace Pb {
class RoadHall_GetGlobalBossKillRecord_Response;
}

class WinChallengeClubKillRecordInforSingle : public WinBase {
 public:
  static constexpr const char* kClassName = "WinChallengeClubKillRecordInforSingle";
  static constexpr float kDropSeconds = 0.2f;

  // Fills the row; its drops follow on `runner` (the window, which is
  // active while the row may still be hidden by the panel's slide-in).
  void InitKillData(const Pb::RoadHallGlobalKillRecord& record, engine::Component* runner);
  const Pb::RoadHallGlobalKillRecord& KillData() const { return _killData; }

  engine::Ref<engine::SceneObject> _timeText, _challengeObjNameText, _winnerNameText, rewardItem, _rewardGroup;

 private:
  engine::Routine LoadRecord(engine::Ref<WinChallengeClubKillRecordInforSingle> self);
  Pb::RoadHallGlobalKillRecord _killData;
};

class WinChallengeClubKillRecord : public MainWin {
 public:
  static constexpr const char* kClassName = "WinChallengeClubKillRecord";
  static void Register();

  void OnGetClubBossKillRecord(std::shared_ptr<Pb::RoadHall_GetGlobalBossKillRecord_Response> answer);
  void ClickClose();

  engine::Ref<engine::SceneObject> _bg, _recordGroup, _close_Btn, recordItem, _noKillRecordObj;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::RoutineHandle closing_;  // the close routine
};
