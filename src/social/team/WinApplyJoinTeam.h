#pragma once
// The team finder ("team_ui"/"NewJoinTeam"): a player without a team picks a
// type (custom, copy, activity) and a target of that type, and pages through
// the open teams the server lists for them; each row applies to its team or
// opens the action menu on its captain. Create and quick match send and
// close at once: the tracker reacts to the server's answer.
//
// The spinner of a page request turns until the next answer (an error
// answer reaches no view, so it turns on). The page label always shows the
// page plus one.
//
// Also here: the row TeamInfoItem and the small notice
// WinApplyJoinTeamNotice ("TeamNotice") shown when a captain accepted the
// player's application.
//
// Threads: main thread only.

#include <any>
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "protocol/social/team_notices.pb.h"
#include "protocol/social/team_records.pb.h"
#include "ui/windows/MainWin.h"

namespace Pb {
class Team_GetFilterTeams_Response;
}
class PlayerIcon;

class WinApplyJoinTeam : public MainWin {
 public:
  static constexpr const char* kClassName = "WinApplyJoinTeam";

  void OnInit(std::any param) override;

  // --- Controller view ---
  void GetFilterTeamInfor(const Pb::Team_GetFilterTeams_Response& answer);

  // --- State (read by tests) ---
  int32_t teamType() const { return teamType_; }
  int32_t teamTarget() const { return teamTarget_; }
  int32_t page() const { return page_; }
  bool loading() const { return loading_; }
  const std::vector<engine::Ref<engine::SceneObject>>& rows() const { return rows_; }

 protected:
  void Awake() override;
  void Start() override;

 private:
  void MarkTypeButtons();
  void BuildTargetList();
  void MarkTargets();
  void SelectType(engine::SceneObject* button);
  void SelectTarget(engine::SceneObject* item);
  void Page(engine::SceneObject* button);
  void Refresh();
  void QuickMatch();
  void CreateTeam();
  void FrontPage(engine::SceneObject* button);
  void SendListRequest();
  void SendPageRequest();
  void ShowSpinner();
  void HideSpinner();
  void WritePageLabel();

  int32_t teamType_ = 1;
  int32_t teamTarget_ = 1;
  int32_t page_ = 0;
  bool loading_ = false;
  std::array<engine::Ref<engine::SceneObject>, 3> typeButtons_;
  engine::Ref<engine::SceneObject> targetList_, copyItem_, activityItem_, mask_, content_, rowTemplate_, teamTip_,
      loadingNode_, spinner_, pageLabel_, title_, frontPage_;
  std::vector<engine::Ref<engine::SceneObject>> rows_;
};

class TeamInfoItem : public MainWin {
 public:
  static constexpr const char* kClassName = "TeamInfoItem";

  void SetRecord(const Pb::FilterTeamInfo& record);
  const Pb::FilterTeamInfo& record() const { return record_; }

 protected:
  void Start() override;

 private:
  void Fill();
  void Apply();
  void OpenCaptainMenu();

  Pb::FilterTeamInfo record_;
  bool hasRecord_ = false;
  engine::Ref<PlayerIcon> icon_;
};

class WinApplyJoinTeamNotice : public MainWin {
 public:
  static constexpr const char* kClassName = "WinApplyJoinTeamNotice";

  void OnInit(std::any param) override;
  const Pb::Team_BeAgreeApplyJoin_Notify& notice() const { return notice_; }

 protected:
  void Start() override;

 private:
  Pb::Team_BeAgreeApplyJoin_Notify notice_;
};
