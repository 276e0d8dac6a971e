#pragma once
// WinChallengeInforSingle: one boss of the club challenge lists, added by
// the list to each copy of its cell template. A national cell shows a
// shared boss (state 1: HP and challengers with the challenge button;
// state 2: the count-down to its return and the unavailable button); a
// personal cell shows one of the player's own bosses (the model's record
// in place: attempts left, the challenge and sweep buttons once beaten, or
// the no-sweep face). Below the level limit the mask hides the buttons.
// The background is tinted while the player stands within 5 units of the
// club NPC.
//
// Challenge needs a world map; near the NPC it attacks (190008) or enters
// (180001, or the 200-diamond entry without a shared attempt); from
// farther away the player walks there, the open lists close, and the
// arrival acts on what the cell kept (it may be gone by then): attack or
// enter, or the list opens again when the boss cannot be fought.
//
// A count-down that reaches 0 asks the open national list for fresh
// bosses; one that starts already due asks after one second and leaves its
// text as it was.
//
// Threads: main thread only.

#include <array>
#include <cstdint>
#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "model/Club.h"
#include "ui/windows/WinBase.h"

namespace Pb {
class CommonBossInfo;
}
namespace Config {
struct ClubBattleData;
}
class NDCClubBoss;

class WinChallengeInforSingle : public WinBase {
 public:
  using Record = Model::ClubIndividualChallengeData::RoadHallSingleBossData;
  static constexpr const char* kClassName = "WinChallengeInforSingle";
  static constexpr const char* kNoSweepName = "BT_NoSweep";
  enum Button { kChallenge = 0, kSweep = 1, kUnavailable = 2 };
  enum Panel { kFight = 0, kSweepPanel = 1, kWait = 2 };

  WinChallengeInforSingle();
  WinChallengeInforSingle(const WinChallengeInforSingle& other);
  ~WinChallengeInforSingle() override;

  void InitPersonalChallengeData(std::shared_ptr<Record> record);
  void InitNationalChallengeData(const Pb::CommonBossInfo& info);
  void RefreshNationalChallengeBossData(const Pb::CommonBossInfo& info);
  void RefreshChallengeCountText(int32_t count);
  void LoadIcon();

  void ClickChallenge();
  void ClickSweep();

  // The boss id of the cell (0 before it is filled).
  int32_t BossID() const;
  const std::shared_ptr<Record>& PersonalClubBossChallengeData() const { return _personalClubBossChallengeData; }
  const std::shared_ptr<Pb::CommonBossInfo>& NationalClubBossChallengeData() const {
    return _nationalClubBossChallengeData;
  }
  const std::shared_ptr<const Config::ClubBattleData>& ClubBattleData_Config() const { return _clubBattleData_Config; }

  std::array<engine::Ref<engine::SceneObject>, 3> buttons, statePanels;
  engine::Ref<engine::SceneObject> nameText, levelText, challengeIcon, bossIcon, propertyIcon, levelMask, rewardGroup,
      rewardItem, hpSlider, hpText, challengeText, sweepText, timeText, noSweep;

 private:
  struct Walk;
  void Fill();
  void FindControls();
  void CheakBossState();
  void Tint();
  void MakeNoSweep();
  engine::Routine CountDown(int32_t seconds);
  static void Act(const Walk& walk, bool arrived);
  static void EndFindLoad(const Walk& walk);

  NDCClubBoss* _NDCClubBoss = nullptr;
  std::shared_ptr<Record> _personalClubBossChallengeData;
  std::shared_ptr<Pb::CommonBossInfo> _nationalClubBossChallengeData;
  std::shared_ptr<const Config::ClubBattleData> _clubBattleData_Config;
  engine::RoutineHandle _countDowm;
  bool controlsFound_ = false;
};
