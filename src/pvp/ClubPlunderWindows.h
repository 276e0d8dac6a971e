#pragma once
// The club plunder windows ("challengeclub_ui"). WinClubPlunderRecord
// ("ChallengeClubPlunderRecord") slides in and lists the player's plunder
// records as they are when it opens, one row (WinClubPlunderRecordInforSingle)
// per record in list order: the local date and time, the plunderer, the
// plundered player, the damage taken and whether it succeeded. Without
// records a text says so. Its close button slides it away and closes it.
// WinClubPlunderBattleOver ("ClubPlunderBattleOver") shows the player's own
// plunder battle: the win face with the damage gained, or the failure face;
// its back button closes it. Opened with anything but the battle's notice it
// draws nothing.
//
// Threads: main thread only.

#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "model/Club.h"
#include "ui/windows/MainWin.h"
#include "ui/windows/WinBase.h"

namespace Pb {
class RoadHall_RobDmgBattleFinished_Notify;
}

class WinClubPlunderRecordInforSingle : public WinBase {
 public:
  static constexpr const char* kClassName = "WinClubPlunderRecordInforSingle";
  static constexpr const char* kTimeText = "-400721";
  static constexpr const char* kWinText = "-400735";
  static constexpr const char* kLoseText = "-400736";
  using Record = Model::ClubIndividualChallengeData::RoadHallRobRecord;
  void InitPlunderData(const Record& record);
  const Record& PlunderData() const { return _plunderData; }

  engine::Ref<engine::SceneObject> _timeText, _plundererNameText, _defenderNameText, _isWinText, _plunderDamageText;

 private:
  Record _plunderData;
};

class WinClubPlunderRecord : public MainWin {
 public:
  static constexpr const char* kClassName = "WinClubPlunderRecord";
  static void Register();
  void ClickClose();

  engine::Ref<engine::SceneObject> _close_Btn, _recordPrefab, _bg, _noKillRecordObj, _recordGroup;

 protected:
  void Start() override;

 private:
  void BuildRows();
  engine::RoutineHandle closing_;  // the close routine
};

class WinClubPlunderBattleOver : public MainWin {
 public:
  static constexpr const char* kClassName = "WinClubPlunderBattleOver";
  static constexpr const char* kDamageText = "-400734";
  WinClubPlunderBattleOver();
  void OnInit(std::any param) override;
  const std::shared_ptr<Pb::RoadHall_RobDmgBattleFinished_Notify>& BattleFinishedData() const {
    return _battleFinishedData;
  }
  void ClickBack() { Close(); }

  engine::Ref<engine::SceneObject> _back_Btn, _plunderDamageText, _losePrompt, _winPrompt;

 protected:
  void Start() override;

 private:
  void Init();
  std::shared_ptr<Pb::RoadHall_RobDmgBattleFinished_Notify> _battleFinishedData;
};
