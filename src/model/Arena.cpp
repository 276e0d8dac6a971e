/*
 * Copies the server's arena records into client structs and announces the changes to the red dots.
 * User::InitArenaData creates, refills or drops the player's ArenaUserData, whose FormPB rebuilds
 * the nested records and then broadcasts three events. Opponent positions are read separately into
 * ArenaUserPosData and sorted in one class-wide list. A FormPB may run on an object already
 * filled, so what it clears, keeps or merges matters.
 */
#include "model/Arena.h"

#include <algorithm>

#include "model/User.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "protocol/ExtendPB.h"

namespace Model {

// Leaves refreshCount alone, as the record does not carry it; refilling an existing object
// therefore keeps that count.
void ArenaUserDataBase::FormPB(const Pb::ArenaUserDataBase& record) {
  updateTime = record.updatetime();
  hasLastRank = record.haslastrank();
  winCount = record.wincount();
  revFreeCount = record.revfreecount();
  remainBuyRevCount = record.remainbuyrevcount();
  buyRevCount = record.buyrevcount();
  duelCount = record.duelcount();
  remainRefreshCount = record.remainrefreshcount();
  refreshNextTime = record.refreshnexttime();
}

void ArenaEnemyRecord::FormPB(const Pb::ArenaEnemyRecord& record) {
  id = record.id();
  for (const auto& [slot, adornment] : record.decorate()) decorate[slot] = adornment;
  lv = record.lv();
  name = ExtendPB::ToText(record.name());
  count = record.count();
  power = record.power();
}

void ArenaBattleRecord::FormPB(const Pb::ArenaBattleRecord& record) {
  attId = record.attid();
  attName = ExtendPB::ToText(record.attname());
  defId = record.defid();
  defName = ExtendPB::ToText(record.defname());
  isWin = record.iswin();
  attRank = record.attrank();
  defRank = record.defrank();
  time = record.time();
  addRank = record.addrank();
  IsRead = record.isread();
}

void ArenaPosEnemyInfo::FormPB(const Pb::ArenaPosEnemyInfo& record) {
  // Cleared first because the slots are assigned one by one: on a refill, slots missing from the
  // record would otherwise survive.
  pets.clear();
  decorate.clear();
  enemyId = record.enemyid();
  for (const auto& [slot, adornment] : record.decorate()) decorate[slot] = adornment;
  lv = record.lv();
  name = ExtendPB::ToText(record.name());
  rank = record.rank();
  power = record.power();
  pets.assign(record.pets().begin(), record.pets().end());
}

void ArenaUserPosData::FormPB(const Pb::ArenaUserPosData& record) {
  index = record.index();
  state = static_cast<Arena_state>(record.state());
  enemyId = record.enemyid();
  // Dropped before the state is checked, so a position that leaves state 1 loses its former
  // opponent. SortPosdata relies on this to tell filled positions from the others.
  enemyInfo.reset();
  if (state == Arena_state::Refresh_finish) enemyInfo = std::make_unique<ArenaPosEnemyInfo>(record.enemyinfo());
}

void ArenaUserPosData::SortPosdata() {
  std::stable_sort(ArenaPosDatas.begin(), ArenaPosDatas.end(), [](const auto& a, const auto& b) {
    // Two positions without an opponent compare as equal, and the stable sort keeps their order.
    // Ranks none, 30, 5 become 5, 30, none. The list must hold no null pointers.
    if (!a->enemyInfo || !b->enemyInfo) return a->enemyInfo && !b->enemyInfo;
    return a->enemyInfo->rank < b->enemyInfo->rank;
  });
}

ArenaRankInfo::ArenaRankInfo(const Pb::RankBaseInfo& record)
    : roleid(record.roleid()),
      username(ExtendPB::ToText(record.username())),
      nick(ExtendPB::ToText(record.nick())),
      lv(record.lv()),
      vipLv(record.viplv()),
      sex(record.sex()),
      title(record.title()),
      equipDecorates(record.equipdecorates().begin(), record.equipdecorates().end()),
      exp(record.exp()),
      power(record.power()),
      petCount(record.petcount()),
      dressCount(record.dresscount()),
      mountCount(record.mountcount()),
      rideMount(record.ridemount()) {}

void ArenaUserData::FormPB(const Pb::ArenaUserData& record) {
  enemys.clear();
  battleRecords.clear();
  if (record.has_basedata()) {
    // Refilled in place rather than replaced, because a new object would start with refreshCount
    // at 0.
    if (baseData)
      baseData->FormPB(record.basedata());
    else
      baseData = std::make_unique<ArenaUserDataBase>(record.basedata());
  }
  for (const auto& enemy : record.enemys()) enemys.emplace_back(enemy);
  for (const auto& battle : record.battlerecords()) battleRecords.emplace_back(battle);
  rank = record.rank();
  lastRank = record.lastrank();
  lastRankTaken = record.lastranktaken();
  // Goals absent from the record keep their former state, unlike the lists above.
  for (const auto& [goal, state] : record.achivedata()) achiveData[goal] = state;
  if (!lastRankTaken) arenareddot.target_RPDic = RPP::State::PS_Display;
  if (isAchiveReward()) arenareddot.daily_RPDic = RPP::State::PS_Display;
  if (isRevenge()) arenareddot.Revenge_RPDic = RPP::State::PS_Display;
  // Sent last, so that listeners read the new data, and sent even when no state was raised.
  Messenger::Broadcast(GlobalEvent_Type::红点_竞技场_目标奖励_可领取);
  Messenger::Broadcast(GlobalEvent_Type::红点_竞技场_每日奖励_可领取);
  Messenger::Broadcast(GlobalEvent_Type::红点_竞技场_复仇_有仇敌);
}

bool ArenaUserData::isAchiveReward() const {
  return std::any_of(achiveData.begin(), achiveData.end(), [](const auto& goal) {
    return goal.second == static_cast<int32_t>(achive_state::ArenaGoalState_CanTake);
  });
}

}  // namespace Model

namespace Model {

void User::InitArenaData(const Pb::User& user) {
  if (!user.has_arenadata()) {
    if (m_ArenaData) {
      // Emptied before the release because other holders of the shared pointer may keep the object
      // alive; they then see no enemies, battles or goals.
      m_ArenaData->enemys.clear();
      m_ArenaData->battleRecords.clear();
      m_ArenaData->achiveData.clear();
    }
    m_ArenaData.reset();
    return;
  }
  if (m_ArenaData)
    m_ArenaData->FormPB(user.arenadata());
  else
    m_ArenaData = std::make_shared<ArenaUserData>(user.arenadata());
}

}  // namespace Model
