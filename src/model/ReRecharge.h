#pragma once
// Model::ReRecharge: the player's recharge state as the server reports it:
// offers bought, the month and week cards (end times and today's reward
// taken), the daily-limited offers, the limited gift and the first-recharge
// reward, with the rules the recharge windows and red points read.
//
// Days are taken in the client's time zone (engine::TimeZoneSetting) of the
// server clock (Qz::Tools::ServerTime, whole seconds). A daily limit lifts at
// 05:00:02 local time of the next calendar day, or at once two days on.
//
// The model never changes a flag itself: the recharge controller writes the
// properties from its answers.
//
// Threads: main thread only.

#include <cstdint>
#include <map>

#include "protocol/activity/activity_records.pb.h"
#include "tables/RechargeTables.h"

namespace Model {

class ReRecharge {
 public:
  static constexpr int64_t OneDayToSecond = 86400;

  class CampLimitBuy {
   public:
    CampLimitBuy() = default;
    explicit CampLimitBuy(const Pb::CampLimitBuy& tag) { FromPB(tag); }
    void FromPB(const Pb::CampLimitBuy& tag) {
      _isBoughtTime = tag.boughttime();
      _buyCount = tag.times();
    }
    int64_t IsBoughtTime() const { return _isBoughtTime; }
    void SetIsBoughtTime(int64_t value) { _isBoughtTime = value; }
    int32_t BuyCount() const { return _buyCount; }
    void SetBuyCount(int32_t value) { _buyCount = value; }

   private:
    int64_t _isBoughtTime = 0;
    int32_t _buyCount = 0;
  };

  using Records = google::protobuf::Map<int32_t, bool>;

  // At role login: saves today's date and replaces the purchase records;
  // with a recharge record also the flags, card ends, daily limits and the
  // gift time (none leaves those as they were).
  void FromPB(const Pb::RechargeData* rr, const Records* records);

  void InitRechargesRecordData(const Records* records);
  void SetRechargesRecordItem(int32_t key, bool value) { RechargesRecordDic[key] = value; }
  bool GetRechargesRecordItem(int32_t key) const;
  void InitLimitDailyBuyTag(const google::protobuf::Map<int32_t, Pb::CampLimitBuy>& tags);
  void SetLimitDailyBuyTag(int32_t rechargeid, const Pb::CampLimitBuy& tag);

  // Whole days left on the month (3) or week (4) card, rounded up; 0 once it
  // has ended and for any other kind.
  int64_t GetRechargeCardEndDays(Config::GameRecharge::RechargeType kind) const;
  bool RPPCheckMonthCardGetState() const;
  bool RPPCheckWeeklyCardGetState() const;
  // A fund task (list 1, else list 2, at that index) is ready to submit in
  // the current player's tasks; the overload asks every index of both lists.
  bool RPPCheckReChargeJJCanSubmit() const;
  bool RPPCheckReChargeJJCanSubmit(int32_t list, int32_t index) const;

  // The daily limit of an action done at `time` has been lifted (0: never
  // done, lifted).
  bool GetRechargeXGTimeResult(int64_t time) const;
  bool GetRechargeXGResult(int32_t rechargeid) const;
  bool IsReceiveXGReward() const { return GetRechargeXGTimeResult(ReceiveTime()); }

  // The day-change test of the card views.
  void SetExceedBeforeSaveDay();
  bool IsExceedBeforeSaveDay() const;

  // --- properties ---
  int64_t ReceiveTime() const { return _receiveTime; }
  void SetReceiveTime(int64_t v) { _receiveTime = v; }
  bool IsHadRechargeInTotalGame() const { return _isHadRechargeInTotalGame; }
  void SetIsHadRechargeInTotalGame(bool v) { _isHadRechargeInTotalGame = v; }
  bool IsfirstRechargedReceived() const { return _isfirstRechargedReceived; }
  void SetIsfirstRechargedReceived(bool v) { _isfirstRechargedReceived = v; }
  bool IsHadReceiveMonthCardDayReward() const { return _isHadReceiveMonthCardDayReward; }
  void SetIsHadReceiveMonthCardDayReward(bool v) { _isHadReceiveMonthCardDayReward = v; }
  bool IsHadReceiveWeekCardDayReward() const { return _isHadReceiveWeekCardDayReward; }
  void SetIsHadReceiveWeekCardDayReward(bool v) { _isHadReceiveWeekCardDayReward = v; }
  bool IsHadBoughtGift() const { return _isHadBoughtGift; }
  void SetIsHadBoughtGift(bool v) { _isHadBoughtGift = v; }
  int64_t MonthCardEndTime() const { return _monthCardEndTime; }
  void SetMonthCardEndTime(int64_t v) { _monthCardEndTime = v; }
  int64_t WeeklyCardEndTime() const { return _weeklyCardEndTime; }
  void SetWeeklyCardEndTime(int64_t v) { _weeklyCardEndTime = v; }

  std::map<int32_t, bool> RechargesRecordDic;
  std::map<int32_t, CampLimitBuy> LimitDailyBuyTagDic;
  int32_t year = 0;
  int32_t month = 0;
  int32_t day = 0;

 private:
  int64_t _receiveTime = 0;
  bool _isHadRechargeInTotalGame = false;
  bool _isfirstRechargedReceived = false;
  bool _isHadReceiveMonthCardDayReward = false;
  bool _isHadReceiveWeekCardDayReward = false;
  bool _isHadBoughtGift = false;
  int64_t _monthCardEndTime = 0;
  int64_t _weeklyCardEndTime = 0;
};

}  // namespace Model
