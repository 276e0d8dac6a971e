#pragma once
// The small task-progress models: the ring and security task states the
// player record holds, a finished plot, the daily and family task states,
// and one node of a task's target tree. Each is built from its protocol
// record; the ring, security and daily states merge a later record in place.
//
// Threads: main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "protocol/task/task_records.pb.h"

namespace Model {

class TaskRingBaseState {
 public:
  enum RunState : int32_t { 领取 = 1, 未领取 = 2 };
  enum RunType : int32_t { 简单 = 1, 一般 = 2, 困难 = 3 };
  // What a star refresh is paid with.
  enum CurrencyType : int32_t { 金币 = 1, 钻石 = 2 };

  TaskRingBaseState() = default;
  explicit TaskRingBaseState(const Pb::TaskRingBaseState& record) { FormPB(record); }
  void FormPB(const Pb::TaskRingBaseState& record);

  RunState RunTaskState = RunState{};
  RunType m_RingType = RunType{};
  int64_t UpdateTime = 0;
  int32_t CurrentStep = 0;
  int32_t CurrentStar = 0;
  int32_t TotalStep = 0;
  int32_t TaskID = 0;
};

// One reward box of the ring, by box id.
class TaskRingGoalState {
 public:
  TaskRingGoalState() = default;
  explicit TaskRingGoalState(const Pb::TaskRingGoalState& record) { FormPB(record); }
  void FormPB(const Pb::TaskRingGoalState& record);

  int32_t ID = 0;
  int32_t ResidualCount = 0;
  int32_t BuyFlopCount = 0;
  std::vector<int32_t> AwardIndexeList;
  std::vector<int32_t> takenIndexes;
};

class TaskRingState {
 public:
  explicit TaskRingState(const Pb::TaskRingState& record) { FormPB(record); }
  // Merges in place: goals the record lacks are kept.
  void FormPB(const Pb::TaskRingState& record);

  std::shared_ptr<TaskRingBaseState> baseState;
  std::map<int32_t, std::shared_ptr<TaskRingGoalState>> GoalStateDic;
};

class TaskSecurityState {
 public:
  enum TaskDiffType : int32_t { SecurityDifficult_None = 0, SecurityDifficult_Easy = 1, SecurityDifficult_Hard = 2 };

  explicit TaskSecurityState(const Pb::TaskSecurityState& record) { FormPB(record); }
  // Medal kinds and pool entries the record lacks keep their values.
  void FormPB(const Pb::TaskSecurityState& record);

  int32_t Round = 0;
  int32_t TaskID = 0;
  int64_t UpdateTime = 0;
  TaskDiffType Difficult = SecurityDifficult_None;
  std::map<int32_t, int32_t> MedalCountDic;
  std::map<int32_t, int32_t> PoolDataDic;
};

// One finished storyline.
class TaskPlotState {
 public:
  explicit TaskPlotState(const Pb::TaskPlotState& record)
      : plotId_(record.plotid()), endTaskId_(record.endtaskid()) {}
  int32_t PlotID() const { return plotId_; }
  int32_t EndTaskId() const { return endTaskId_; }

 private:
  int32_t plotId_ = 0;
  int32_t endTaskId_ = 0;
};

// The day's daily tasks, activity points and chest (goal) states.
class TaskDailyState {
 public:
  explicit TaskDailyState(const Pb::TaskDailyState& record) { FormPB(record); }
  // Goal entries the record lacks keep their values; broadcasts the chest
  // red-point event.
  void FormPB(const Pb::TaskDailyState& record);
  void UpdateRedPointData();
  bool RPDailyBaoxiangCanGet(int32_t id) const;
  bool RPWeekBaoxiangCanGet(int32_t id) const;
  bool AnyBaoxiangCanGet() const;
  // A chest to take, or else a resource-recovery task of the current player.
  bool AnyActivityRP() const;

  int64_t UpdateTime = 0;
  std::vector<int32_t> TaskList;
  int32_t Vitality = 0;
  std::map<int32_t, int32_t> DayGoalStateDic;
  int32_t WeekVitality = 0;
  std::map<int32_t, int32_t> WeekGoalStateDic;
};

class TaskFamilyState {
 public:
  explicit TaskFamilyState(const Pb::TaskFamilyState& record) { FromPB(record); }
  void FromPB(const Pb::TaskFamilyState& record) {
    Round = record.round();
    TaskID = record.taskid();
    UpdateTime = record.updatetime();
  }

  int32_t Round = 0;
  int32_t TaskID = 0;
  int64_t UpdateTime = 0;
};

}  // namespace Model

namespace Config {
struct TaskLimit;
}

namespace Model {

// One node of a task's target tree: a group (serial 1000, parallel 1001)
// with children, or a simple target with a progress count. The owning task
// binds simple targets to their condition row.
class TaskTargetState {
 public:
  enum TaskTargetType : int32_t {
    任意宠物升级 = 1,
    指定宠物升级 = 2,
    任意宠物数量 = 3,
    角色升级 = 4,
    NPC对话 = 5,
    指定杀怪数 = 6,
    击败battleFiled遇敌 = 7,
    通关副本 = 8,
    采集 = 9,
    捕捉宠物 = 10,
    剧情战斗胜利 = 11,
    登录客户端 = 12,
    任意宠物升星次数 = 13,
    任意宠物觉醒次数 = 14,
    任意宠物技能升级次数 = 15,
    任意宠物个体值重置次数 = 16,
    消费指定数量的金币 = 17,
    消费指定数量的钻石 = 18,
    在商城中购买任意道具数量 = 19,
    挖宝次数 = 20,
    明信片收集次数 = 21,
    选中目标奖励 = 22,
    上缴指定物品 = 23,
    通关指定副本次数 = 24,
    宠物升级次数 = 25,
    进入指定区域 = 26,
    治安任务 = 27,
    扭蛋 = 28,
    完成一场竞技场战斗 = 29,
    剧情动画完成 = 30,
    玩家超能力达到XXX = 31,
    获得金币达到XXX = 32,
    获得钻石达到XXX = 33,
    好友数量达到XXX = 34,
    完成任务达到XXX = 35,
    完成所有任务的总数量达到XXX = 36,
    星级达到A星的宠物数量达到B = 37,
    拥有A阶进化阶段及以上宠物数量达到B = 38,
    拥有A级的宠物数量达到B = 39,
    拥有资质为A及以上的宠物数量达到B = 40,
    拥有超能力A以上的宠物数量达到B = 41,
    鉴定宠物次数达到XXX = 42,
    竞技场累计胜利次数XXX = 43,
    竞技场最高排名达到XXX = 44,
    野外PVE战斗胜利次数达到XXX = 45,
    拥有时装总数量达到XXX = 46,
    拥有坐骑总数量达到XXX = 47,
    坐骑等级达到XXX = 48,
    充值钻石达到XXX = 49,
    捕捉次数达到XXX = 50,
    好感度超过200的好友数量达到XXX = 51,
    拥有不重复的宠物总数量达到XXX = 52,
    上阵宠物总等级达到XXX = 53,
    拥有闪光的宠物数量达到XXX = 54,
    宠物基因转换次数达到XXX = 55,
    世界BOSS最后一击数量达到XXX = 56,
    野外PVP战斗胜利次数达到XXX = 57,
    累积拥有XXX个头像框 = 58,
    累积拥有XXX个足迹 = 59,
    进入世界BOSS次数 = 60,
    累积拥有XXX个对话框 = 61,
    累积拥有XXX个队标 = 62,
    去过的城镇数量达到XXX = 63,
    获取空投次数达到XXX = 64,
    消耗XXX道具超过XXX个 = 65,
    拥有XXX只技能总等级超过XXX的宠物 = 66,
    拥有XXX只修行点超过XXX的宠物 = 67,
    拥有XXX只秘传技能总等级超过XXX的宠物 = 68,
    累计获得XXX个道具 = 69,
    拥有XXX个XXX级以上的X星Z纯晶 = 70,
    累计完成宠物进化XXX次 = 71,
    累计宠物阶达到XXX = 72,
    累计击败训练家达到XXX个 = 73,
    击败指定训练家 = 74,
    道馆挑战个人场次达到XXX场 = 75,
    道馆挑战全民场次达到XXX场 = 76,
    空投宝箱开启XXX个 = 77,
    家族喂养XXX次 = 78,
    家族鉴定帮助别人XXX次 = 79,
    家族BOSS战斗场次达到XXX场 = 80,
    明雷 = 90,
    完成历练任务次数 = 91,
    完成押镖次数 = 92,
    开箱子 = 93,
    引导战斗必定能抓固定的宠物 = 100,
    累计完成空投活动兑奖多少次 = 101,
    累计完成副本多少次 = 102,
    完成家族任务 = 103,
    参加家族领土战 = 104,
    获得多少次胜利 = 105,
    总积分达到多少 = 106,
    百事屋购买 = 107,
    成功捕获几个Mirvale = 108,
    完成跑环任务次数 = 109,
    活动累计充值 = 110,
    累计登陆天数 = 111,
    组队通关副本次数 = 112,
    拍卖行购买次数 = 113,
    个人全民道馆挑战次数 = 114,
    玩家取得世界Boss名次 = 115,
    充值钻石总量 = 116,
    世界频道累计发言次数 = 117,
    世界频道分享Mirvale次数 = 118,
    日活跃度达到X次数 = 119,
    累计解锁Mirvale技能次数 = 120,
    在交易所出售商品次数 = 121,
    升级z结晶次数 = 122,
    玩家取得世界BOSS前X名次数 = 123,
    要求完成x次npc挑战 = 124,
    阵营战积分达到 = 126,
    参与一次阵营战 = 127,
    获得阵营战胜利 = 128,
    阵营战期间击败 = 129,
    TaskTargetType_PetNumBattleMonsterNumWonInArea = 130,
    TaskTargetType_GetGoldCardNum = 131,
    TaskTargetType_UsedTreasureMapNum = 132,
    TaskTargetType_ArenaWinRepeatedlyTimes = 133,
    TaskTargetType_ArenaWinRepeatedlyTimesOnThatDay = 134,
    TaskTargetType_PassDungeonNoExtraThingHappenTimes = 135,
    TaskTargetType_RobTransportTimes = 136,
    TaskTargetType_BeRobbedBySamePlayerTimes = 137,
    TaskTargetType_BossLastAttackTimes = 138,
    TaskTargetType_IntimacyWithOnePlayer = 139,
    TaskTargetType_IncreaseQualityTimesWithEvote = 140,
    TaskTargetType_FinishAllPrincipalAndBranchLine = 141,
    TaskTargetType_GetWhatQUalityPetNumWithEvote = 142,
    TaskTargetType_LightMapWithDefeated = 143,
    TaskTargetType_PassWhatSingleCopyBySelf = 144,
    TaskTargetType_OpenChestQuantityInMap = 145,
    TaskTargetType_GetPostcardQuantity = 146,
    TaskTargetType_ShareGameContentTimes = 147,
    TaskTargetType_GetWhatMountQuantity = 148,
    TaskTargetType_CaptureWithWhatBallFailedContinuity = 149,
    TaskTargetType_MedalNumUpgradeLevel = 150,
    TaskTargetType_RemainderBossBloodAndStayHowLong = 151,
    TaskTargetType_EscapeWhenRemainderBossBlood = 152,
    TaskTargetType_PlayerFamilyContribute = 153,
    TaskTargetType_FinishTaskTimes = 154,
    TaskTargetType_GetScoreHowManyTimesFamilyBattle = 155,
    TaskTargetType_OccupiedOneCityContinuilyTimes = 156,
    TaskTargetType_CommonFamilyGuardianBeastFeedTimes = 157,
    TaskTargetType_JoinFamilyGuardianBeastChallengeTimes = 158,
    TaskTargetType_GuardianBeastChallengeContinuilyFirst = 159,
    TaskTargetType_GuardianBeastChallengeLastAttackTimes = 160,
    TaskTargetType_FamilyHelpIdentifyTimes = 161,
    TaskTargetType_HelpIdentityWhatQualityPetQuantity = 162,
    TaskTargetType_FamilyApplyIdentifyTimes = 163,
    TaskTargetType_FamilyApplyIdentifyWhatPetsQuantity = 164,
    TaskTargetType_FamilyStoreGetGashaponTicketQuantity = 165,
    TaskTargetType_WhatTeamRoleWhatLevelQuantity = 166,
    TaskTargetType_SameCharacterQuantityWhatLevel = 167,
    TaskTargetType_IsLightQuantityWhatLevel = 168,
    TaskTargetType_WhatSkillQuantityWhatLevel = 169,
    TaskTargetType_HavePetAllSkillUnlockQuantity = 170,
    TaskTargetType_HavePetAllMcSkillUnlockQuantity = 171,
    TaskTargetType_UnlockRucksackQuantity = 172,
    TaskTargetType_StayFamilyDays = 173,
    TaskTargetType_RevengeSamePlayerTimes = 174,
    TaskTargetType_FailedTimesInEvoteSuccessRate = 175,
    TaskTargetType_WhatCopyAttackTimesAndWhatStarPassed = 176,
    TaskTargetType_FinishRingTaskTimes = 177,
    神秘商店购买物品 = 200,
    装备升级或者强化 = 201,
    灯塔战斗 = 202,
    TaskTargetType_CampTransRobTimes = 203,
    TaskTargetType_CampTransJoinRobTimes = 204,
    Simple_COUNT = 205,
    线行 = 1000,
    并行 = 1001,
  };
  enum TaskTargetStateType : int32_t { 可领取 = 1, 进行中 = 2, 已完成 = 3 };

  // A tree goes no deeper than this below its root: a group at this depth
  // reads as an empty one. No task needs more than a few levels, and each
  // level of the wire nests its children as bytes inside its own bytes, so
  // the decoder's own nesting limit never applies.
  static constexpr int kMaxDepth = 32;

  // Decodes the node and, for a group, its children from `data`. Bytes that
  // do not parse read as an empty record (no children, count 0) and are
  // logged, as is a group at kMaxDepth; `depth` is the node's below the root.
  explicit TaskTargetState(const Pb::TaskTargetState& record, int depth = 0);

  static bool IsGroup(int32_t type) { return type == 线行 || type == 并行; }

  TaskTargetType type = TaskTargetType{};
  TaskTargetStateType state = TaskTargetStateType{};
  std::shared_ptr<Config::TaskLimit> taskLimit;
  int32_t ConditIndex = 0;
  int32_t Num = 0;
  std::vector<std::shared_ptr<TaskTargetState>> ChildTaskTargetList;
};

}  // namespace Model
