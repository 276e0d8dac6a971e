#pragma once
// WinJoinTeam ("team_ui"/"JoinTeam"): a second finder over the whole target
// table and a level range, paged ten teams at a time and loaded further by a
// pull past the list's end (the loading row goes with the next answer). A
// row's apply locks it for a 10 -> 1 countdown; a click during it restarts
// the countdown without sending. Apply-to-all runs every row's apply.
// A row shows the captain's worn border and head picture (tinted white)
// and, once the picture is in, the captain's level on it.
//
// The backdrop is a capture of the screen. Target option k names goal k,
// option 0 goal -1 (any target); a row shows goal g by the city name of
// target row g + 1, goal -1 by the team's own name. A refused level choice
// puts the previous option back and fetches page 1 again. A pull past the
// answer's count adds nothing and the page number stays where the pull
// took it. The loading row and the loading flag stay until the next answer
// is shown (after an error, further pulls do nothing until a later
// answer). One loading row stands at a time and only it is removed, so a
// listed team is never taken for it.
//
// Threads: main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "protocol/social/team_records.pb.h"
#include "ui/windows/MainWin.h"

namespace engine {
class Dropdown;
}
namespace Pb {
class Team_GetFilterTeams_Response;
}

class WinJoinTeam : public MainWin {
 public:
  static constexpr const char* kClassName = "WinJoinTeam";
  static constexpr int kPageRows = 10;
  static constexpr float kShowDelay = 2;

  void GetFilterTeamInfor(const Pb::Team_GetFilterTeams_Response& answer);
  void OnTargetChange(int index);
  void OnMinChange(int index);
  void OnMaxChange(int index);
  void Refresh();
  void Pull();
  void ApplyAll();
  void CreateTeam();

  int32_t goal() const { return goal_; }
  int32_t page() const { return page_; }
  bool loading() const { return loading_; }
  size_t rowCount() const;

 protected:
  void Start() override;

 private:
  void Fetch(int32_t page, bool clear);
  void ShowLoading();
  void RemoveLoading();
  engine::Routine Display(Pb::Team_GetFilterTeams_Response answer);

  int32_t goal_ = -1, min_ = 1, max_ = 100, page_ = 1;
  bool loading_ = false;
  engine::RoutineHandle display_;
  engine::Ref<engine::SceneObject> content_, rowTemplate_, loadingTemplate_, noTeam_, loadingRow_;
  engine::Ref<engine::Dropdown> target_, minDropdown_, maxDropdown_;
};

class WinTeamInforSingle : public WinBase {
 public:
  static constexpr const char* kClassName = "WinTeamInforSingle";
  static constexpr float kCountdown = 11;

  void SetTeamInfor(const Pb::FilterTeamInfo& record);
  const Pb::FilterTeamInfo& TeamInfor() const { return record_; }
  void Apply();
  bool applied() const { return applied_; }

 private:
  engine::Routine CountDown();

  Pb::FilterTeamInfo record_;
  bool applied_ = false;
  engine::RoutineHandle countdown_;
};
