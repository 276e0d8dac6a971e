#pragma once
// WinNewPersonalChallengeClub: the personal challenge-club bosses
// ("challengeclub_ui"/"NewPersonalChallengeClub"), the twin of the shared
// window over the player's own records (the road-hall model's personal
// bosses, read in place: a count the controller writes shows here). One
// row per record in ascending boss id with the attempts left ("-400725"),
// or "-400726" for a beaten boss without one; for the selected club the
// holder's names, the club NPC's figure, the boss, the last-blow reward
// and the story. Challenge: the world-map test and the walk as in the
// shared window, then 190008 near the NPC (the tip "-300369" without an
// attempt). A beaten boss can be swept (190009, on every press while an
// attempt is left); the answer opens the sweep result and updates its
// boss's row and the buttons by that boss's record, whichever boss is
// selected. The window asks the server nothing of its own.
//
// Threads: main thread only.

#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "model/Club.h"
#include "pvp/ClubWindow.h"

namespace Pb {
class RoadHall_AttackSingleBoss_Response;
class RoadHall_SweepSingleBoss_Response;
class RoadHall_SingleBossCountChanged_Notify;
}  // namespace Pb
namespace Config {
struct ClubBattleData;
}
class NPC;
class NDCMap;

class WinNewPersonalChallengeClub : public ClubWindow {
 public:
  using Record = Model::ClubIndividualChallengeData::RoadHallSingleBossData;
  static constexpr const char* kClassName = "WinNewPersonalChallengeClub";
  static constexpr const char* kBundle = "challengeclub_ui";
  static constexpr const char* kTemplate = "NewPersonalChallengeClub";
  // How long a sweep waits for its answer before another may leave.

  static void Register();

  WinNewPersonalChallengeClub();
  ~WinNewPersonalChallengeClub() override;

  void OnInit(std::any param) override;

  void OnIndividualClubBossAttackCountChange(std::shared_ptr<Pb::RoadHall_SingleBossCountChanged_Notify> notice);
  void OnAttackIndividualClubBoss(std::shared_ptr<Pb::RoadHall_AttackSingleBoss_Response> answer);
  void OnSweepIndividualClubBoss(std::shared_ptr<Pb::RoadHall_SweepSingleBoss_Response> answer);

  void ClickClubItem(engine::SceneObject* row);
  void ClickChallenge();
  void ClickSweep();
  void ClickClose();

  engine::Ref<engine::SceneObject> bg, sweep_btn;

  std::map<int32_t, std::shared_ptr<Record>> PersonalClubBossChallengeData;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  struct Walk;
  engine::Routine SetClubItem();
  void InitialSetUp();
  void ShowClub(int32_t bossId);
  void Highlight(int32_t bossId);
  void SetChallengeNumSingle(engine::SceneObject* row, const Record& record);
  void SetBottomBtnState(int32_t bossId);
  void SlideClose();
  static void Attack(const Walk& walk);
  static void EndFindLoad(const Walk& walk);

  NDCMap* _NDCMap = nullptr;
  engine::RoutineHandle setClubItem;
  bool closing_ = false;
};
