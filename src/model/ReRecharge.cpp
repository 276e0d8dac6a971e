/*
 * Loads the recharge record at login and answers the card, offer and fund checks from it. FromPB
 * fills the flags, end times and daily-limit map; later changes to single offers go in through
 * SetLimitDailyBuyTag. No time-based answer is stored: the card and limit checks compare the held
 * times with the server clock at the moment of the call. The fund checks read the current player's
 * TaskManager instead of this object.
 */
#include "model/ReRecharge.h"

#include "model/Task.h"
#include "model/TaskManager.h"
#include "model/User.h"
#include "qz/Tools.h"
#include "tables/TaskTables.h"

namespace Model {

namespace {

int64_t ServerSeconds() { return static_cast<int64_t>(Qz::Tools::ServerTime()); }

engine::DateTime LocalDate(int64_t unixTime) { return Qz::Tools::TimeFromUnixstamp(unixTime); }

// False for an index past the end, an empty slot or no current player, so the callers need not
// test for these first.
bool FundTaskCanSubmit(const Config::Rows<Config::Task>& rows, size_t index) {
  if (index >= rows.size() || !rows[index] || !User::Me || !User::Me->m_TaskManager) return false;
  const Task* task = User::Me->m_TaskManager->GetTask(rows[index]->id);
  return task && task->TaskState == Task::任务可提交;
}

}  // namespace

void ReRecharge::FromPB(const Pb::RechargeData* rr, const Records* records) {
  // Both calls stand before the null test because they apply without a recharge record too.
  SetExceedBeforeSaveDay();
  InitRechargesRecordData(records);
  if (!rr) return;
  _isHadRechargeInTotalGame = rr->hadrechargeintotalgame();
  _isfirstRechargedReceived = rr->firstrechargedreceived();
  _isHadReceiveMonthCardDayReward = rr->hadreceivemonthcarddayreward();
  _isHadReceiveWeekCardDayReward = rr->hadreceiveweekcarddayreward();
  _isHadBoughtGift = rr->hadboughtgift();
  _monthCardEndTime = rr->endtimem();
  _weeklyCardEndTime = rr->endtimew();
  InitLimitDailyBuyTag(rr->limitdailybuytag());
  _receiveTime = rr->isreceive();
}

void ReRecharge::InitRechargesRecordData(const Records* records) {
  RechargesRecordDic.clear();
  if (records) RechargesRecordDic.insert(records->begin(), records->end());
}

bool ReRecharge::GetRechargesRecordItem(int32_t key) const {
  const auto it = RechargesRecordDic.find(key);
  return it != RechargesRecordDic.end() && it->second;
}

void ReRecharge::InitLimitDailyBuyTag(const google::protobuf::Map<int32_t, Pb::CampLimitBuy>& tags) {
  // Cleared first, so an offer the new map lacks counts as never bought and GetRechargeXGResult
  // lets it through.
  LimitDailyBuyTagDic.clear();
  for (const auto& [id, tag] : tags) LimitDailyBuyTagDic.emplace(id, CampLimitBuy(tag));
}

void ReRecharge::SetLimitDailyBuyTag(int32_t rechargeid, const Pb::CampLimitBuy& tag) {
  // The first purchase of an offer makes its entry here; later ones overwrite it.
  LimitDailyBuyTagDic[rechargeid].FromPB(tag);
}

int64_t ReRecharge::GetRechargeCardEndDays(Config::GameRecharge::RechargeType kind) const {
  // Stays 0 for another kind of card, which makes the remaining time negative and the answer 0.
  int64_t end = 0;
  if (kind == Config::GameRecharge::周卡)
    end = _weeklyCardEndTime;
  else if (kind == Config::GameRecharge::月卡)
    end = _monthCardEndTime;
  const int64_t remaining = end - ServerSeconds();
  if (remaining < 1) return 0;
  // Rounds up by the remainder: 86400 s left give 1 + 0 = 1 day, 86401 s give 1 + 1 = 2.
  return remaining / OneDayToSecond + (remaining % OneDayToSecond != 0 ? 1 : 0);
}

bool ReRecharge::RPPCheckMonthCardGetState() const {
  return GetRechargeCardEndDays(Config::GameRecharge::月卡) >= 1 && !_isHadReceiveMonthCardDayReward;
}

bool ReRecharge::RPPCheckWeeklyCardGetState() const {
  return GetRechargeCardEndDays(Config::GameRecharge::周卡) >= 1 && !_isHadReceiveWeekCardDayReward;
}

bool ReRecharge::RPPCheckReChargeJJCanSubmit(int32_t list, int32_t index) const {
  if (index < 0) return false;
  const auto& rows = list == 1 ? Config::Task::ConfigRechargeJJList : Config::Task::ConfigRechargeJJSecendList;
  return FundTaskCanSubmit(rows, static_cast<size_t>(index));
}

bool ReRecharge::RPPCheckReChargeJJCanSubmit() const {
  for (size_t i = 0; i < Config::Task::ConfigRechargeJJList.size(); ++i)
    if (FundTaskCanSubmit(Config::Task::ConfigRechargeJJList, i)) return true;
  for (size_t i = 0; i < Config::Task::ConfigRechargeJJSecendList.size(); ++i)
    if (FundTaskCanSubmit(Config::Task::ConfigRechargeJJSecendList, i)) return true;
  return false;
}

bool ReRecharge::GetRechargeXGTimeResult(int64_t time) const {
  if (time == 0) return true;
  const engine::DateTime now = LocalDate(ServerSeconds());
  const engine::DateTime then = LocalDate(time);
  // A later year or month lifts the limit at once; within a month the days
  // count, and the next day lifts it from 05:00:02.
  if (now.Year() > then.Year()) return true;
  if (now.Month() > then.Month()) return true;
  const int32_t days = now.Day() - then.Day();
  if (days > 1) return true;
  // Covers the same day, so something bought at 04:00 is still limited at 06:00 that day.
  if (days < 1) return false;
  // The next day: lifted from 05:00:02.
  if (now.Hour() != 5) return now.Hour() > 5;
  if (now.Minute() != 0) return now.Minute() > 0;
  return now.Second() > 1;
}

bool ReRecharge::GetRechargeXGResult(int32_t rechargeid) const {
  const auto it = LimitDailyBuyTagDic.find(rechargeid);
  return it == LimitDailyBuyTagDic.end() || GetRechargeXGTimeResult(it->second.IsBoughtTime());
}

void ReRecharge::SetExceedBeforeSaveDay() {
  const engine::DateTime today = LocalDate(ServerSeconds());
  year = today.Year();
  month = today.Month();
  day = today.Day();
}

// Year, month and day compare each on its own.
bool ReRecharge::IsExceedBeforeSaveDay() const {
  const engine::DateTime today = LocalDate(ServerSeconds());
  // Saved on 31 January and asked on 1 February, 31 < 1 fails, but 1 < 2 in the month answers
  // true.
  return year < today.Year() || month < today.Month() || day < today.Day();
}

}  // namespace Model
