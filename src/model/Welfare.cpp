/*
 * Turns the server's welfare record into the model's fields, and those into shown or hidden states
 * in the WelfaleRPP record, then raises Messenger events. InitWelfare hands the login record to
 * UpdateData, which stores the fields first and works out the red points last. Rewards tied to a
 * value are compared once per call, while the two timed draws are polled by routines until a draw
 * opens or none is left. Queries such as IsCanSign read only the stored states, so they are as
 * fresh as the last update.
 */
#include "model/Welfare.h"

#include <algorithm>

#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Saturate.h"
#include "model/Gashapon.h"
#include "model/User.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "tables/RewardTables.h"
#include "tables/TableHooks.h"
#include "ui/windows/WindowManager.h"

namespace Model {

namespace {

using State = RPP::State;

bool Shown(State s) { return s == State::PS_Display; }
State ShowIf(bool value) { return value ? State::PS_Display : State::PS_Hide; }

bool AnyShown(const std::map<int32_t, State>& states) {
  return std::any_of(states.begin(), states.end(), [](const auto& e) { return Shown(e.second); });
}

bool IsShown(const std::map<int32_t, State>& states, int32_t id) {
  const auto it = states.find(id);
  return it != states.end() && Shown(it->second);
}

// The second value of the first condition of a limit row; none without the
// row or the value.
std::optional<int32_t> LimitValue(int32_t limit) {
  const auto row = Config::GameLimitItem::GetItem(limit);
  // A guard: a shorter row is not read past its end.
  if (!row || row->limit_condit.empty() || row->limit_condit[0].size() < 2) return std::nullopt;
  // Only the first condition counts: {{3, 30}, {4, 50}} gives 30.
  return row->limit_condit[0][1];
}

// The highest stage (counted from 1) whose unlock minutes lie below the
// online seconds; stages without a limit row count as locked.
template <class Row>
int32_t UnlockedStages(const Config::Rows<Row>& rows, int64_t onlineSeconds) {
  int32_t n = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    const auto minutes = LimitValue(rows[i]->limit);
    // The comparison is strict: a 5 minute stage is still locked at 300 s and opens at 301 s. A
    // locked stage does not end the loop, so limits of 5, none and 10 minutes give 3 at 601 s.
    if (minutes && static_cast<int64_t>(*minutes) * 60 < onlineSeconds) n = static_cast<int32_t>(i) + 1;
  }
  return n;
}

void Broadcast(GlobalEvent_Type event) { Messenger::Broadcast(event); }

}  // namespace

WelfaleRPP& WelfaleRPP::Instance() {
  static WelfaleRPP instance;
  return instance;
}

void ForTuneCatData::UpdateData(const Pb::ForTuneCatData& data) {
  FreeCount = data.freecount();
  lastTimes = data.lasttimes();
  DiamondCount = data.diamondcount();
}

int64_t Welfare::AllTimeSinceLogin() {
  if (allTimeSinceLogin) return allTimeSinceLogin();
  return static_cast<int64_t>(engine::Time::realtimeSinceStartup());
}

Welfare::Welfare()
    : freecount(Config::GameLucky::GetFreeZhaocaiCount()),
      freeOnlinecount(Config::ActivityReward::GetActivityRewardCountByType(Config::ActivityReward::Online)),
      FreeGameLuckys(Config::GameLucky::GetFreeZhaocaiGameLuckys()),
      OnlineActivitys(Config::ActivityReward::GetActivityRewardsByType(Config::ActivityReward::Online)) {}

// Sub-records absent from the message leave the earlier values standing, whereas the two gift
// flags and OnlineTime are assigned regardless, so an unset one falls back to its protobuf
// default.
void Welfare::UpdateData(const Pb::WelFareData& record) {
  MergeByKey(UpgradeData, record.updrgedata());
  MergeByKey(SuperAbilityData, record.superabilitydata());
  UpdateGashapon(record.has_gashapondata() ? &record.gashapondata() : nullptr);
  MondayWelFareData = record.mondaywelfaredata();
  NightWelFareData = record.nightwelfaredata();
  if (record.has_signindata()) signInData.UpdateData(record.signindata());
  if (record.has_fortunecatdata()) forTuneCatData.UpdateData(record.fortunecatdata());
  if (record.has_onlinedrawdata()) onlineDrawReward.UpdateData(record.onlinedrawdata());
  OnlineTime = record.onlinetime();
  // Comes last because the red points are worked out from the fields just stored. It also replaces
  // any draw watcher still running on the old counts.
  UpdateRPP();
}

void Welfare::UpdateGashapon(const Pb::WelGashaponData* data) {
  if (!data) return;
  MergeByKey(GashaponData, data->data());
  GashaponCount = data->count();
}

void Welfare::UpdateRPP() {
  UpdateGashaponRP();
  UpdateSignInRPP();
  UpdateSignRewardPP();
  UpdateForTuneCatRPP();
  UpdateOnlineRewardRPP();
  UpdateMondayRP();
  UpdateNightRP();
  UpdateGradeRP();
  UpdatePowerRP();
}

// Writes a state for each row of the type: shown when the value has reached the limit and the
// reward is not marked taken. With a limit of 30, a value of 30 shows it and 29 does not. An id
// missing from `taken` counts as open; a limit row without a usable value hides the point.
void Welfare::UpdateRewardRP(int32_t type, int64_t value, const std::map<int32_t, bool>& taken,
                             std::map<int32_t, State>& states, GlobalEvent_Type event) {
  for (const auto& [id, row] : Config::ActivityReward::ActivityRewardDic) {
    if (row->activity_type != type) continue;
    // A missing limit row ends the whole pass: states written so far stay, later rows keep their
    // old ones, and the event is not raised.
    if (!Config::GameLimitItem::GetItem(row->limit)) {
      if (auto manager = WindowManager::Instance()) manager->ShowTip("-300219", 5);
      return;
    }
    const auto limit = LimitValue(row->limit);
    const auto it = taken.find(row->activity_id);
    const bool open = it == taken.end() || !it->second;
    states[row->activity_id] = ShowIf(limit && value >= *limit && open);
  }
  Broadcast(event);
}

void Welfare::UpdateGashaponRP() {
  UpdateRewardRP(Config::ActivityReward::Gashapon, GashaponCount, GashaponData, WelfaleRPP::Instance().GashaponRewaRP,
                 GlobalEvent_Type::福利_扭蛋_可领);
}

void Welfare::UpdateGradeRP() {
  const int64_t lv = User::Me ? User::Me->Lv() : 0;
  UpdateRewardRP(Config::ActivityReward::UpdateGrade, lv, UpgradeData, WelfaleRPP::Instance().UpgradeRewaRP,
                 GlobalEvent_Type::福利_升级_可领);
}

void Welfare::UpdatePowerRP() {
  // Limits of this type are compared in units of 10000 with the remainder dropped: a SuperPower of
  // 29999 gives 2 and misses a limit of 3.
  const int64_t power = User::Me ? User::Me->SuperPower / 10000 : 0;
  UpdateRewardRP(Config::ActivityReward::Power, power, SuperAbilityData, WelfaleRPP::Instance().PowerRewaRP,
                 GlobalEvent_Type::福利_超能力_可领);
}

int32_t Welfare::GetSingIDBySeverTime(const engine::DateTime& date) {
  for (const auto& [id, row] : Config::ActivitySign::ActivitySignDic)
    if (row->sign_month == date.Month() && row->sign_day == date.Day()) return row->sign_id;
  return 0;
}

void Welfare::UpdateSignInRPP() {
  const int32_t today = GetSingIDBySeverTime(Config::TableHooks::ServerDateTime());
  WelfaleRPP::Instance().SignRP = ShowIf(signInData.SignIndays.count(today) == 0);
  Broadcast(GlobalEvent_Type::福利_签到_可签);
}

void Welfare::UpdateSignRewardPP() {
  // Ordinary and retroactive sign-ins count alike: 5 and 2 make 7, which reaches a row whose
  // sign_day is 7. Here sign_day serves as a number of days, not as a date.
  const auto n = static_cast<int32_t>(signInData.SignIndays.size() + signInData.RetroActive.size());
  auto& states = WelfaleRPP::Instance().SignRewaRPDic;
  const int32_t month = Config::TableHooks::ServerDateTime().Month();
  for (const auto& row : Config::ActivitySign::GetActivitySignsWithRewardByMonth(month)) {
    const auto it = signInData.TotalSignInReward.find(row->sign_id);
    const bool taken = it != signInData.TotalSignInReward.end() && it->second;
    states[row->sign_id] = ShowIf(n >= row->sign_day && !taken);
  }
  Broadcast(GlobalEvent_Type::福利_签到_奖励);
}

// FreeCount is what is left of freecount, so used draws are subtracted: with freecount 5,
// FreeCount 3 and 3 stages unlocked, 3 + 3 - 5 = 1 draw is open. The result can be negative, which
// the watcher treats as no draw.
int32_t Welfare::GetForTuneCatTimes(int64_t onlineSeconds) const {
  return engine::SaturateCast<int32_t>(int64_t{UnlockedStages(FreeGameLuckys, onlineSeconds)} +
                                       forTuneCatData.FreeCount - freecount);
}

// Count holds the draws already made, the reverse of FreeCount: 3 stages unlocked and a Count of 1
// leave 2.
int32_t Welfare::GetOnlineRewardTimes(int64_t onlineSeconds) const {
  return engine::SaturateCast<int32_t>(int64_t{UnlockedStages(OnlineActivitys, onlineSeconds)} -
                                       onlineDrawReward.Count);
}

// The stage counts from 0 here but from 1 in UnlockedStages, so with 2 stages unlocked, index 2 is
// the next one to wait for.
std::optional<int32_t> Welfare::GetForTuneCatLimitTime(int32_t stage) const {
  if (stage < 0 || static_cast<size_t>(stage) >= FreeGameLuckys.size()) return std::nullopt;
  return LimitValue(FreeGameLuckys[static_cast<size_t>(stage)]->limit);
}

std::optional<int32_t> Welfare::GetOnlineRewardLimitTime(int32_t stage) const {
  if (stage < 0 || static_cast<size_t>(stage) >= OnlineActivitys.size()) return std::nullopt;
  return LimitValue(OnlineActivitys[static_cast<size_t>(stage)]->limit);
}

void Welfare::UpdateForTuneCatRPP() {
  // The old watcher is stopped first, so it cannot overwrite the red point or the flag once this
  // call has set them.
  forTuneCatRP.Stop();
  if (forTuneCatData.FreeCount < 1) {
    WelfaleRPP::Instance().ZhaocaiRewaRP = State::PS_Hide;
    Broadcast(GlobalEvent_Type::福利_招财_可抽);
    return;
  }
  // The flag must be cleared before the start: a watcher that finds it set raises its event and
  // ends without testing for a draw.
  IsCanDraw = false;
  ForTuneCatRP();
}

void Welfare::UpdateOnlineRewardRPP() {
  onlineRewardRP.Stop();
  IsChoujiang = false;
  OnlineRewardRP();
}

// The routine holds references to the flag and the red point, so both must outlive it. Example
// with one unused stage of 5 minutes: at 300 s the point stays hidden; the first pass from 301 s
// on sets `done` and shows it; the pass after that raises the event once more and ends.
void Welfare::Watch(ModelRoutine& routine, bool& done, RPP::State& rp, GlobalEvent_Type event,
                    int32_t (Welfare::*times)(int64_t) const, std::function<bool()> exhausted) {
  routine.Start([this, &done, &rp, event, times, exhausted = std::move(exhausted)]() -> engine::Routine {
    static const engine::WaitForSeconds pass{0.1f};
    while (true) {
      if (done) {
        Broadcast(event);
        co_return;
      }
      if ((this->*times)(OnlineSeconds()) < 1) {
        done = false;
        // The event is raised only when the point changes; otherwise waiting for a stage would
        // raise it every 0.1 s.
        if (Shown(rp)) {
          rp = State::PS_Hide;
          Broadcast(event);
        }
      } else {
        done = true;
        rp = State::PS_Display;
        Broadcast(event);
      }
      // Tested after the draw count so that it has the last word: a point shown just above is
      // hidden again in the same pass when no draws are left.
      if (exhausted()) {
        done = true;
        rp = State::PS_Hide;
        Broadcast(event);
      }
      co_await pass;
    }
  });
}

void Welfare::ForTuneCatRP() {
  Watch(forTuneCatRP, IsCanDraw, WelfaleRPP::Instance().ZhaocaiRewaRP, GlobalEvent_Type::福利_招财_可抽,
        &Welfare::GetForTuneCatTimes, [this] { return forTuneCatData.FreeCount < 1; });
}

void Welfare::OnlineRewardRP() {
  Watch(onlineRewardRP, IsChoujiang, WelfaleRPP::Instance().OnlineRewaRP, GlobalEvent_Type::福利_在线_可抽,
        &Welfare::GetOnlineRewardTimes, [this] { return onlineDrawReward.Count >= freeOnlinecount; });
}

bool Welfare::IsMondayRewardRPP() const {
  return Config::TableHooks::ServerDateTime().GetDayOfWeek() == engine::DayOfWeek::Monday && !MondayWelFareData;
}

// Both ends are excluded: 19:00:00 and 22:00:00 give false, 19:00:01 and 21:59:59 give true while
// the gift is not taken.
bool Welfare::IsNightRewardRPP() const {
  const auto timeOfDay = Config::TableHooks::ServerDateTime().TimeOfDay();
  return timeOfDay > engine::TimeSpan(19, 0, 0) && timeOfDay < engine::TimeSpan(22, 0, 0) && !NightWelFareData;
}

void Welfare::UpdateMondayRP() {
  WelfaleRPP::Instance().MondayRewaRP = ShowIf(IsMondayRewardRPP());
  Broadcast(GlobalEvent_Type::福利_周一_可领);
}

void Welfare::UpdateNightRP() {
  WelfaleRPP::Instance().NightRewaRP = ShowIf(IsNightRewardRPP());
  Broadcast(GlobalEvent_Type::福利_夜间_可领);
}

bool Welfare::IsCanSign() { return Shown(WelfaleRPP::Instance().SignRP); }
bool Welfare::IsAnySignRewardCanTake() { return AnyShown(WelfaleRPP::Instance().SignRewaRPDic); }
bool Welfare::IsSignRewardCanTake(int32_t signId) { return IsShown(WelfaleRPP::Instance().SignRewaRPDic, signId); }
bool Welfare::AnySignRPP() { return IsCanSign() || IsAnySignRewardCanTake(); }
bool Welfare::IsCanOnlineReward() { return Shown(WelfaleRPP::Instance().OnlineRewaRP); }
bool Welfare::IsCanForTuneCat() { return Shown(WelfaleRPP::Instance().ZhaocaiRewaRP); }
bool Welfare::IsAnyGashaponRPP() { return AnyShown(WelfaleRPP::Instance().GashaponRewaRP); }
bool Welfare::IsAnyGradeRPP() { return AnyShown(WelfaleRPP::Instance().UpgradeRewaRP); }
bool Welfare::IsAnyPowerRPP() { return AnyShown(WelfaleRPP::Instance().PowerRewaRP); }
bool Welfare::IsGashaponReward(int32_t id) { return IsShown(WelfaleRPP::Instance().GashaponRewaRP, id); }
bool Welfare::IsGradeReward(int32_t id) { return IsShown(WelfaleRPP::Instance().UpgradeRewaRP, id); }
bool Welfare::IsPowerReward(int32_t id) { return IsShown(WelfaleRPP::Instance().PowerRewaRP, id); }

// The Monday and evening gifts are tested against the clock at the moment of asking, the others
// through stored states, so the answer can turn true just after 19:00 without any update having
// run.
bool Welfare::AnyWelfareRPP() const {
  return IsAnyGashaponRPP() || AnySignRPP() || IsMondayRewardRPP() || IsCanForTuneCat() || IsCanOnlineReward() ||
         IsAnyGradeRPP() || IsAnyPowerRPP() || IsNightRewardRPP();
}

void User::InitWelfare(const Pb::User& user) {
  // A later login refills the same object, so holders of the pointer see the new data.
  if (!m_WelfareData) m_WelfareData = std::make_shared<Welfare>();
  m_WelfareData->UpdateData(user.welfaredata());
}

}  // namespace Model
