#pragma once
// The hub's monthly sign-in page (page "DailyRegistration"): one week of
// the month's calendar at a time in seven day cells (SignDay, Sunday
// first), the signed-day summary and bar, and the signed-day reward boxes
// (TotalSignReward).
//
// The calendar is the sign-in table's rows of a month in table order (days
// 1, 2, ...); February counts 28 or 29 days by the server year, its 29th
// row never shown in a common year. The week shown is recomputed from the
// server date at each page turn; turning stops at the week that holds the
// month's last day and at the week that holds the 1st (one more when the
// 1st is a Sunday: the previous month's last seven days), with a tip.
//
// A day cell signs today, signs a missed day of this month late (free while
// free late signs are left, else paid while paid ones are left, each after
// a confirmation; the paid one only when the player has the price in its
// own currency), or shows why it cannot. A day before the server's opening
// day cannot be signed late. A reward box takes its reward once the signed
// days (on time plus late) reach its threshold.
//
// Threads: main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "tables/ActivityTables.h"
#include "ui/windows/MainWin.h"

namespace Pb {
class ResponseSignData;
}
class SignDay;
class TotalSignReward;

namespace signin {
// The month's day count in a year: February by the Gregorian rule, every
// other month its number of table rows.
int32_t MonthSize(int32_t month, int32_t year);
// The day count of the month before `month` (December before January).
int32_t PreviousMonthSize(int32_t month, int32_t year);
int32_t PreviousMonth(int32_t month);
int32_t NextMonth(int32_t month);
// Days signed on time plus days signed late.
int32_t SignedDays();
}  // namespace signin

class WinDailyRegistration : public MainWin {
 public:
  static constexpr const char* kClassName = "WinDailyRegistration";
  static constexpr const char* kEndOfCalendar = "-300205";

  WinDailyRegistration();

  engine::Ref<engine::SceneObject> registrationbg, registration, retroactive, dayList, calendarContent, leftBtn,
      rightBtn, dayItem, registedDays, registProcessBar, awardList;
  int32_t WeekIndex = 0;
  std::vector<engine::Ref<SignDay>> signDays;
  std::vector<engine::Ref<TotalSignReward>> totalSignRewards;

  // The week of `day` (on weekday `week`, 0 Sunday) of `month`.
  void AdapterCell(int32_t day, int32_t week, int32_t month);
  void OnRightBtn();
  void OnLeftBtn();
  void UpdatePanle();
  void UpdateDisplay();
  void RecWeFareSignIn(const std::shared_ptr<Pb::ResponseSignData>& answer);
  // The sign-in ids the seven cells show (0 for a cell with no row).
  std::vector<int32_t> ShownIds() const;

 protected:
  void Start() override;
  void OnDestroy() override;
};

class SignDay : public MainWin {
 public:
  static constexpr const char* kClassName = "SignDay";

  SignDay();

  engine::Ref<engine::SceneObject> mMask, Bord, DayValue, IconBox, Count, Icon, Buqian, Signin, Signed, NotSign;
  Config::Ptr<Config::ActivitySign> activity;
  bool IsInitialize = false;
  std::vector<std::vector<int32_t>> reward;
  int32_t type = 2;
  int32_t _need = 0;
  // Where the cell's picture loads run: the page, active while the cell's
  // week is hidden.
  engine::Ref<engine::Component> runner;

  void ReUseCell(Config::Ptr<Config::ActivitySign> row);
  void UpdatePanel();
  void UpdateDisplay();
  void OnSignin();
  void OnBuqian();
  void RequestBuqian();
  void OnRewardInfo();
  void RecWeFareSignIn(const std::shared_ptr<Pb::ResponseSignData>& answer);
  // The note's text id shown, or "" when the note is hidden.
  std::string NoteText() const;

 protected:
  void OnDestroy() override;

 private:
  void Initialize();
  std::string note_;
};

class TotalSignReward : public MainWin {
 public:
  static constexpr const char* kClassName = "TotalSignReward";
  static constexpr const char* kTakenTip = "-300010";

  TotalSignReward();

  engine::Ref<engine::SceneObject> Desc, Image, Open, Off;
  Config::Ptr<Config::ActivitySign> activitySign;

  void UpdatePanel();
  void ShowBoxIcon();
  void OnDetail();
  void RecTotalSignInReward(const std::shared_ptr<Pb::ResponseSignData>& answer);
  bool Shaking() const { return shaking_; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void StopShake();
  engine::Tweener shake_;
  bool shaking_ = false;
};
