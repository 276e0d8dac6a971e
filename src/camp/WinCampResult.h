#pragma once
// WinCampResult ("camp_ui"/"CampFightResult"): the camp battle's pages, one
// window class for four modes chosen by its opening parameter (an int32
// CampRankType): a camp's player ranking, the final result, the death
// screen with its revive wait, and the battle progress (how much of each
// camp's boss and elites still stands).
//
// The camp tabs ("BG/Left/1" to "3") switch the ranking in every mode but
// the progress; each switch hides the rows until the camp's answer fills
// them again. The own player's row is highlighted green. The progress page
// rebuilds its elite rows on every answer.
//
// Threads: main thread only.

#include <any>
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "family/FamilyParts.h"

class NDCCampFight;
namespace Pb {
class CampBattle_GetRankInfo_Response;
class CampBattle_GetGlobalFullData_Response;
}  // namespace Pb

class WinCampResult : public FamilyWin {
 public:
  static constexpr const char* kClassName = "WinCampResult";
  enum class CampRankType : int32_t { Rank = 1, Result = 2, BeKill = 3, BattleProgress = 4 };

  CampRankType winType = CampRankType::Rank;
  engine::Ref<engine::SceneObject> resultTran, rankOrZhank, beKilledTran, rightRank, rightMonster, rankItem;
  engine::Ref<NDCCampFight> ndcCampFight;
  engine::Ref<engine::SceneObject> campRankObj;
  engine::Ref<engine::SceneObject> killRecond;
  std::vector<engine::Ref<engine::SceneObject>> rankItemlist;
  std::array<engine::Ref<engine::SceneObject>, 3> campTabs;
  std::array<engine::Ref<engine::SceneObject>, 3> campScores;
  std::array<engine::Ref<engine::SceneObject>, 3> killerNames;
  double lastDiamondReliveTime = -1e9;
  engine::Ref<engine::SceneObject> ownerRankTran;
  int32_t lastCampId = 0;

  void OnInit(std::any param) override;
  void RecCampBattleRankInfo(const std::shared_ptr<Pb::CampBattle_GetRankInfo_Response>& answer);
  void RecCampBattleMonsterlData(const std::shared_ptr<Pb::CampBattle_GetGlobalFullData_Response>& answer);
  void OnClickCampTab(engine::SceneObject* tab);
  void ClickDeadlist();
  void ClickDiamondRelive();
  void ClickRelive();
  void ClickExitCampFight();
  void OnClickChargeOrReturnButton(engine::SceneObject* button);
  void GetCampMonsterInfo();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void InitCampRank(int32_t campId);
  void AddRankOrZhanK();
  void AutoSetButton();
  void InitResult();
  void UpdateCampScore();
  void InitCampFightBekilled();
  engine::Routine WaitPunishTime();
  std::vector<engine::Ref<engine::SceneObject>> eliteRows_;
};
