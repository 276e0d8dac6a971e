#pragma once
// The club challenge lists: one WinChallengeInforSingle cell per boss in
// ascending boss id.
//
// WinNationalChallengeClub ("challengeclub_ui"/"NationalChallengeClub"):
// the shared bosses of the latest 190001 answer (asked at the first frame,
// and only from the unlock level of feature row 14), the shared attempts
// left, the kill-record button and the emblem rank's tip. Later answers
// refresh the cells of their bosses; a boss missing from one keeps its
// cell as it was, a new boss gets none until the list is built again
// (LoginFromDisconnection rebuilds it).
//
// WinPersonalChallengeClub ("challengeclub_ui"/"PersonalChallengeClub"):
// the player's own bosses, the cells holding the model's records, so a
// count the controller writes is the count a cell shows. The panel slides
// in and out; the attack answer closes the list; a sweep answer opens the
// sweep result and updates its boss's cell.
//
// Both are opened by their own cells when a walk to a club ends at a boss
// that cannot be fought now; the parameter (1) changes nothing.
//
// Threads: main thread only.

#include <any>
#include <cstdint>
#include <memory>

#include "engine/core/MessageKey.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "tables/OrderedDict.h"
#include "ui/windows/MainWin.h"

namespace Pb {
class CommonBossInfo;
class RoadHall_GetInfos_Response;
class RoadHall_GlobalDareCountChanged_Notify;
class RoadHall_AttackSingleBoss_Response;
class RoadHall_SweepSingleBoss_Response;
class RoadHall_SingleBossCountChanged_Notify;
}  // namespace Pb
class NDCClubBoss;
class WinChallengeInforSingle;

class WinNationalChallengeClub : public MainWin {
 public:
  // The named calls it answers, each with the type it carries.
  static constexpr engine::MessageKey<> kLoginFromDisconnection{"LoginFromDisconnection"};
  static constexpr const char* kClassName = "WinNationalChallengeClub";
  static constexpr const char* kBundle = "challengeclub_ui";
  static constexpr const char* kTemplate = "NationalChallengeClub";
  static constexpr int32_t kUnlockRow = 14;

  static void Register();

  void OnInit(std::any param) override;

  void SendGetClubBossInfor();
  void ClickClose();
  void LoginFromDisconnection();
  void OnGetClubBossInfor(std::shared_ptr<Pb::RoadHall_GetInfos_Response> answer);
  void OnClubBossAttackCountChangeNotify(std::shared_ptr<Pb::RoadHall_GlobalDareCountChanged_Notify> notice);

  // The cells under the list, in their order on screen.
  std::vector<WinChallengeInforSingle*> Cells() const;

  int32_t openKind = 0;
  // The bosses of the latest answer by id, in the answer's order.
  Config::OrderedDict<int32_t, std::shared_ptr<Pb::CommonBossInfo>> NationalClubBossInforDic;
  engine::Ref<engine::SceneObject> close_btn, killRecord_btn, emblemRank_btn, residualNumberText, emblemNumText,
      content, cellTemplate;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void FirstFrame();
  void BindButtons();
  void Rebuild();
  engine::Routine WaitForBosses();
  engine::Routine CreateCells();
  engine::Routine WaitReconnection();

  NDCClubBoss* _NDCClubBoss = nullptr;
  engine::RoutineHandle waitBosses_, createCells_, reconnect_;
  bool closing_ = false;
};

class WinPersonalChallengeClub : public MainWin {
 public:
  static constexpr const char* kClassName = "WinPersonalChallengeClub";
  static constexpr const char* kBundle = "challengeclub_ui";
  static constexpr const char* kTemplate = "PersonalChallengeClub";

  static void Register();

  void OnInit(std::any param) override;

  void ClickClose();
  void OnIndividualClubBossAttackCountChange(std::shared_ptr<Pb::RoadHall_SingleBossCountChanged_Notify> notice);
  void OnAttackIndividualClubBoss(std::shared_ptr<Pb::RoadHall_AttackSingleBoss_Response> answer);
  void OnSweepIndividualClubBoss(std::shared_ptr<Pb::RoadHall_SweepSingleBoss_Response> answer);

  std::vector<WinChallengeInforSingle*> Cells() const;

  int32_t openKind = 0;
  engine::Ref<engine::SceneObject> close_btn, bg, content, cellTemplate;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine CreateCells();
  WinChallengeInforSingle* CellOf(int32_t bossId) const;

  NDCClubBoss* _NDCClubBoss = nullptr;
  engine::RoutineHandle createCells_;
  bool closing_ = false;
};
