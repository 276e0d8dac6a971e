#pragma once
// The boss-room HUDs. WinWorldBoss serves the world boss (NPC kind 5) and
// the family boss (kind 10) with the world-boss controller: inspires bought
// with diamonds, the damage board WinOutputLeaderboard, the buy-off. It
// binds the boss record NDCWorldBoss.bossData and the boss's table row when
// it finds the boss NPC (the controller keeps the last room's record, so
// the page binds nothing before); a room notice that comes before the NPC
// waits for the row, looking every 0.1 s. WinClubBoss
// serves the road-hall boss (NPC kind 7) with the club-boss controller and
// its board WinOutputLeaderboard_Club: it finds the boss among the NPCs (a
// room notice that came first waits for the boss's row and the board,
// looking every 0.1 s while the page lives), walks to it and attacks on arrival (a joystick move ends the
// walk), shows the cool-down in minutes and seconds, marks the boss dead
// when its bar reaches 0 and opens the plunder battle's result by class
// name. Both are BossRoomHuds, plugs of the map's HUD; the HUD shows
// and hides their pages by the named calls ControlWorldBossActive and
// ControlClubBossActive (a bool).
//
// Threads: main thread only.

#include <memory>
#include <string>

#include "battle/boss/BossRoomHud.h"
#include "engine/core/MessageKey.h"
#include "engine/core/Ref.h"
#include "net/MessengerListener.h"
#include "tables/Rows.h"

class Character;
class NPC;

namespace Config {
struct BossBattleData;
struct ClubBattleData;
struct MonsterData;
}  // namespace Config

namespace Pb {
class Map_CommonBossMapInfo_Notify;
class Map_CommonBossMapDmgChanged_Notify;
class Map_CommonBossMapFamilyDmgChanged_Notify;
class Map_CommonBossMapAtterChanged_Notify;
class Map_CommonBossMapStateChanged;
class Map_CommonBossUserDataChanged_Notify;
class CommonBoss_KillDeadCd_Response;
class RoadHall_RobDmgBattleFinished_Notify;
}  // namespace Pb

class WinWorldBoss : public BossRoomHud {
 public:
  static constexpr const char* kBundle = "worldboss_ui";
  static constexpr const char* kFile = "WorldBoss";
  static constexpr const char* kInspireTitle = "-400701";
  static constexpr const char* kInspireText = "-400702";
  static constexpr const char* kNoInspireText = "-300377";
  static constexpr const char* kInspireBonusText = "-400708";
  static constexpr const char* kInspireCountText = "-400709";
  static constexpr const char* kExitText = "-400703";
  static constexpr engine::MessageKey<bool> kControlCall{"ControlWorldBossActive"};
  // The cool-down texts: minutes and seconds (seconds 11 and more, or 10
  // and less), and seconds alone under a minute.
  static constexpr const char* kCoolDownLongText = "-400705";
  static constexpr const char* kCoolDownShortText = "-400706";
  static constexpr const char* kCoolDownSecondsText = "-400707";
  static std::string CoolDownTextFor(int64_t left);
  // The title naming what the boss is weak to: the skill attributes whose
  // factor against the boss's attribute (1 to 18) is exactly 2, one to five
  // of them in the texts "-400696" to "-400700"; none or more than five
  // leave `current`; attribute 0 empties it.
  static constexpr const char* kWeakTitleTexts[5] = {"-400696", "-400697", "-400698", "-400699", "-400700"};
  static std::string WeakTitle(int32_t attribute, const std::string& current);
  // Draws the boss panel from the bound record and the boss's row: loads the
  // icon `icon` from "prop_icon", sets the bar, its percentage and the
  // level, and writes the weakness title of `attribute`.
  void InitWorldBossData(const std::string& icon, int32_t attribute);
  // The whole minutes and the remaining seconds of the running cool-down
  // (0 and 0 when none runs); the NPC dialogue refuses to attack while
  // either is above 0.
  int32_t RecordPenaltyMinutes() const { return static_cast<int32_t>(penaltySeconds / 60); }
  int32_t RecordPenaltySeconds() const { return static_cast<int32_t>(penaltySeconds % 60); }

  // Shows or hides the page (the HUD's named call kControlCall).
  void ControlWorldBossActive(bool show) { ControlActive(show); }

  // Offers the next inspire: counts it, looks up its row and asks.
  void ClickInspire();
  void ExitWorldBoss();
  // The page's buttons: the rules panel, the reward preview (opened by
  // class name with the boss record, no cover) and the boss list (with the
  // cover).
  static constexpr const char* kRewardPreviewFile = "WorldBossRewardPreview";
  static constexpr const char* kRewardPreviewClass = "WinWorldBossRewardPreview";
  static constexpr const char* kLegendBossFile = "LegendBoss";
  static constexpr const char* kLegendBossClass = "WinLegendBoss";
  // The boss NPC of the map (NPC kind 5 the world boss, 10 the family
  // boss): found among the live NPCs when the page starts and at each NPC's
  // creation ("NpcCreateComplate"); an NPC of another kind changes nothing.
  // The boss binds the controller's record and its table row: the world
  // boss's row by the record's boss id, the family boss's monster row by the
  // family's boss level. The family boss hides the rules, preview, boss-list
  // and inspire buttons and shows the family call "zj_btn"; the world boss
  // the reverse.
  static constexpr int32_t kWorldBossNpcType = 5;
  static constexpr int32_t kFamilyBossNpcType = 10;
  void GetWorldBossData(Character* npc);
  void ShowMenuBtn(bool worldBoss);
  // The family call: the family's boss window answers this event with its
  // own cooldown check, request and tips (the family library sits above
  // this one).
  static constexpr EventKey<> kFamilyCallEvent{"FamilyBossCallTogether"};
  void CallFamilyTogether();
  // The call's cooldown cover "zj_btn/cd_hui" with its "time", each second,
  // when the family boss is found and when the family controller says a call
  // was refused while cooling down.
  void ReFreshCallTogetherCDTime();
  int32_t savedNpcType = 0;
  bool IsFamilyBoss() const { return savedNpcType == kFamilyBossNpcType; }
  NPC* Save_NPC() const;
  // Whether the boss's table row is known (the world boss's or the family
  // boss's); a room notice waits for it.
  bool BossRowKnown() const { return _bossBattleData_Config || _monsterData_familyBoss_Config; }
  // The shown name of the boss the page is at: the family boss's monster
  // name, the world boss's copy name, otherwise (or without its row) empty.
  std::string GetBossName() const;
  engine::SceneObject* GetOutputLeaderboardPos() const { return OutputLeaderboardPos(); }
  void ShowRulePanel();
  void HideRulePanel();
  void OpenRewardPreview();
  void OpenLegendBoss();

  void OnMapWorldBossMapInforNotify(std::shared_ptr<Pb::Map_CommonBossMapInfo_Notify> notice);
  void OnWorldBossMapAtterChangedNotify(std::shared_ptr<Pb::Map_CommonBossMapAtterChanged_Notify> notice);
  void OnWorldBossMapDmgChangedNotify(std::shared_ptr<Pb::Map_CommonBossMapDmgChanged_Notify> notice);
  void OnMapCommonBossMapFamilyDmgChanged(std::shared_ptr<Pb::Map_CommonBossMapFamilyDmgChanged_Notify> notice);
  void OnWorldBossMapStateChangedNotify(std::shared_ptr<Pb::Map_CommonBossMapStateChanged> notice);
  void OnMapCommonBossUserDataChanged(std::shared_ptr<Pb::Map_CommonBossUserDataChanged_Notify> notice);
  void OnBattleFinished(std::shared_ptr<Pb::CommonBoss_BattleFinished_Notify> result);
  void OnWorldBossInspire(int32_t count);
  // The inspire's bonus on "Inspire/InspireText" and the count on the
  // inspire button, once a boss NPC is saved.
  void ShowBossAttHit(int32_t count);
  void BossKillDeadCd(std::shared_ptr<Pb::CommonBoss_KillDeadCd_Response> answer);

  // The open HUD's world-boss plug, or none.
  static WinWorldBoss* Open();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  int64_t PunishmentCost() const override;
  NetDataController* Controller() const override;
  int32_t ResultKind() const override { return 1; }
  void SendBuyOff() override;
  std::string CoolDownText(int64_t left) const override { return CoolDownTextFor(left); }
  // The penalty button blinks: its canvas group fades over a second to the
  // seconds left, mod 2.
  void CountDownStep(int64_t left) override;

 private:
  void OnInspireConfirmed();
  void OnInspireCancelled();
  void OnExitConfirmed();
  void WireButtons();
  void CheckWorldBoss();
  // The room notice once the boss's row is known: the inspire, then the
  // board (at once or when it opens).
  void ShowRoomNotice(std::shared_ptr<Pb::Map_CommonBossMapInfo_Notify> notice);
  engine::Routine WaitBossRow(std::shared_ptr<Pb::Map_CommonBossMapInfo_Notify> notice);
  MessengerListener _npcListener;
  MessengerListener _secondListener;
  engine::Ref<NPC> _saveNpc;
  Config::Ptr<Config::BossBattleData> _bossBattleData_Config;
  Config::Ptr<Config::MonsterData> _monsterData_familyBoss_Config;
  engine::RoutineHandle _waitBossBattleData_Config;
  // The diamonds the open inspire offer named: its OK pays what it asked.
  int32_t _offeredInspireCost = 0;
};

class WinClubBoss : public BossRoomHud {
 public:
  // The named calls it answers, each with the type it carries.
  static constexpr engine::MessageKey<bool> kSetAutoBattleState{"SetAutoBattleState"};
  static constexpr const char* kBundle = "challengeclub_ui";
  static constexpr const char* kFile = "ClubBoss";
  static constexpr const char* kDeadText = "-400733";
  static constexpr const char* kExitText = "-400732";
  static constexpr const char* kAttackLineupText = "-300396";
  static constexpr engine::MessageKey<bool> kControlCall{"ControlClubBossActive"};
  static constexpr int32_t kClubBossNpcType = 7;
  // The page's buttons and the auto-attack's two faces ("ON" shows while it
  // is off, "OFF" while the walk runs).
  static constexpr const char* kLeavePath = "Control/ButtonGroup/BT_Leave";
  static constexpr const char* kAttackLineupPath = "Control/ButtonGroup/BT_AttackLineup";
  static constexpr const char* kDefendLineupPath = "Control/ButtonGroup/BT_DefendLineup";
  static constexpr const char* kAutoBattlePath = "Control/ButtonGroup/BT_AutoBattle";
  static constexpr const char* kBossHeadPath = "Control/BossStatePos/BossSatae/BossHead";
  // The plunder battle's result window, opened by class name.
  static constexpr const char* kPlunderResultFile = "ClubPlunderBattleOver";
  static constexpr const char* kPlunderResultClass = "WinClubPlunderBattleOver";

  // Shows or hides the page (the HUD's named call kControlCall).
  void ControlClubBossActive(bool show) { ControlActive(show); }

  void ExitClubBoss();
  // The boss check: a type-7 NPC becomes the room's boss (the last one
  // checked wins); any other NPC changes nothing.
  void GetClubBossData(Character* npc);
  // Walks to the boss and attacks it on arrival, or stops the walk.
  void ClickAutoBattle();
  // The toggle and its faces; a joystick move turns it off.
  void SetAutoBattleState(bool on);
  bool AutoBattleOn() const { return _isClickAutoBattle; }
  bool IsBossDeath() const { return bossDead; }
  // The whole minutes and the remaining seconds of the running cool-down
  // (0 and 0 when none runs); the NPC dialogue refuses to attack while
  // either is above 0.
  int32_t RecordPenaltyMinutes() const { return static_cast<int32_t>(penaltySeconds / 60); }
  int32_t RecordPenaltySeconds() const { return static_cast<int32_t>(penaltySeconds % 60); }
  engine::SceneObject* GetOutputLeaderboardPos() const { return OutputLeaderboardPos(); }
  NPC* ClubBossNPCData() const;
  const Config::Ptr<Config::ClubBattleData>& ClubBossBattleData_Config() const { return _bossRow; }

  void OnClubBossMapInforNotify(std::shared_ptr<Pb::Map_CommonBossMapInfo_Notify> notice);
  void OnClubBossMapAtterChangedNotify(std::shared_ptr<Pb::Map_CommonBossMapAtterChanged_Notify> notice);
  void OnClubBossMapDmgChangedNotify(std::shared_ptr<Pb::Map_CommonBossMapDmgChanged_Notify> notice);
  void OnMapCommonBossUserDataChanged(std::shared_ptr<Pb::Map_CommonBossUserDataChanged_Notify> notice);
  void OnBattleFinished(std::shared_ptr<Pb::CommonBoss_BattleFinished_Notify> result);
  void OnPlunderClubBossFinish(std::shared_ptr<Pb::RoadHall_RobDmgBattleFinished_Notify> result);
  void OnWorldBossMapStateChangedNotify(std::shared_ptr<Pb::Map_CommonBossMapStateChanged>) {}
  void BossKillDeadCd(std::shared_ptr<Pb::CommonBoss_KillDeadCd_Response> answer);

  // The open HUD's road-hall boss plug, or none.
  static WinClubBoss* Open();

  bool bossDead = false;
  // The latest room notice.
  std::shared_ptr<Pb::Map_CommonBossMapInfo_Notify> roomInfo;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  int64_t PunishmentCost() const override;
  NetDataController* Controller() const override;
  int32_t ResultKind() const override { return 2; }
  void SendBuyOff() override;
  std::string CoolDownText(int64_t left) const override { return WinWorldBoss::CoolDownTextFor(left); }
  // The road hall reads only the seconds part: a press in a second that
  // shows a whole minute (1:00, 2:00) is ignored.
  bool CanBuyOff() const override { return RecordPenaltySeconds() >= 1; }
  // The penalty button pulses with the seconds: its group fades over 1 s to
  // alpha 1 on odd seconds and 0 on even ones.
  void CountDownStep(int64_t left) override;

 private:
  void OnExitConfirmed();
  void WireButtons();
  void CheckClubBoss();
  void OnArrivedAtBoss();
  void ShowBoss();
  MessengerListener _npcListener;
  engine::Ref<NPC> _boss;
  Config::Ptr<Config::ClubBattleData> _bossRow;
  bool _isClickAutoBattle = false;
};
