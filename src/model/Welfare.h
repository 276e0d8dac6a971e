#pragma once
// Model::Welfare: the current player's welfare centre (Model::User::
// m_WelfareData): sign-ins, online-time and fortune-cat draws, the Monday
// and evening gifts, and the level, super-power and gacha-count rewards.
// Its red points live in the one Model::WelfaleRPP record of the run.
//
// Two watchers (fortune cat and online time) re-test every 0.1 s whether a
// free draw has become available as online time passes. Each is a routine
// owned by the model through a ModelRoutine: starting one stops the
// previous one of its kind, and both stop when the model goes. A watcher
// ends one pass after a draw became available or the draws ran out.
//
// Clock: the server date and time of day come from Config::TableHooks::
// ServerDateTime (the injected server clock in the client's time zone);
// online time is AllTimeSinceLogin() plus the seconds the server counted.
//
// Threads: main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>

#include "engine/core/Saturate.h"
#include "engine/system/DateTime.h"

#include "model/ModelRoutine.h"
#include "model/Pet.h"
#include "model/SmallRecords.h"
#include "net/GlobalEventFwd.h"
#include "protocol/activity/activity_records.pb.h"
#include "tables/ActivityTables.h"
#include "tables/RechargeTables.h"

namespace Model {

// The welfare red points, one record for the whole run; a later role login
// overwrites its states.
class WelfaleRPP {
 public:
  static WelfaleRPP& Instance();
  RPP::State SignRP = RPP::State::PS_Hide;
  std::map<int32_t, RPP::State> SignRewaRPDic;
  RPP::State OnlineRewaRP = RPP::State::PS_Hide;
  RPP::State ZhaocaiRewaRP = RPP::State::PS_Hide;
  RPP::State MondayRewaRP = RPP::State::PS_Hide;
  RPP::State NightRewaRP = RPP::State::PS_Hide;
  std::map<int32_t, RPP::State> GashaponRewaRP;
  std::map<int32_t, RPP::State> UpgradeRewaRP;
  std::map<int32_t, RPP::State> PowerRewaRP;
};

class ForTuneCatData {
 public:
  void UpdateData(const Pb::ForTuneCatData& data);
  int32_t FreeCount = 0;
  int64_t lastTimes = 0;
  int32_t DiamondCount = 0;
};

class Welfare {
 public:
  // Seconds since the role logged in (Main.AllTimeSinceLogin); the boot
  // layer installs it. Unset: seconds since start-up.
  static inline std::function<int64_t()> allTimeSinceLogin;
  static int64_t AllTimeSinceLogin();

  // Reads the free fortune-cat and online-time stages from the tables.
  Welfare();

  void UpdateData(const Pb::WelFareData& record);
  // None: nothing happens; no red point is recomputed.
  void UpdateGashapon(const Pb::WelGashaponData* data);
  void UpdateRPP();
  void UpdateGashaponRP();
  void UpdateSignInRPP();
  void UpdateSignRewardPP();
  void UpdateForTuneCatRPP();
  void UpdateOnlineRewardRPP();
  void UpdateMondayRP();
  void UpdateNightRP();
  void UpdateGradeRP();
  void UpdatePowerRP();

  // The sign-in day id of a date: the first calendar row of its month and
  // day, 0 when none.
  static int32_t GetSingIDBySeverTime(const engine::DateTime& date);
  int32_t GetForTuneCatTimes(int64_t onlineSeconds) const;
  int32_t GetOnlineRewardTimes(int64_t onlineSeconds) const;
  // Minutes of online time that unlock the stage (an index into
  // FreeGameLuckys / OnlineActivitys); none without its limit row, and such
  // a stage counts as locked.
  std::optional<int32_t> GetForTuneCatLimitTime(int32_t stage) const;
  std::optional<int32_t> GetOnlineRewardLimitTime(int32_t stage) const;

  static bool IsCanSign();
  static bool IsAnySignRewardCanTake();
  static bool IsSignRewardCanTake(int32_t signId);
  static bool AnySignRPP();
  static bool IsCanOnlineReward();
  static bool IsCanForTuneCat();
  bool IsMondayRewardRPP() const;
  bool IsNightRewardRPP() const;
  static bool IsAnyGashaponRPP();
  static bool IsAnyGradeRPP();
  static bool IsAnyPowerRPP();
  static bool IsGashaponReward(int32_t activityId);
  static bool IsGradeReward(int32_t activityId);
  static bool IsPowerReward(int32_t activityId);
  bool AnyWelfareRPP() const;

  // Start the two watchers.
  void ForTuneCatRP();
  void OnlineRewardRP();

  int32_t GashaponCount = 0;
  std::map<int32_t, bool> GashaponData;
  std::map<int32_t, bool> UpgradeData;
  std::map<int32_t, bool> SuperAbilityData;
  bool MondayWelFareData = false;
  bool NightWelFareData = false;
  SignInData signInData;
  ForTuneCatData forTuneCatData;
  OnlineDrawReward onlineDrawReward;
  int64_t OnlineTime = 0;
  int32_t freecount = 0;
  int32_t freeOnlinecount = 0;
  Config::Rows<Config::GameLucky> FreeGameLuckys;
  Config::Rows<Config::ActivityReward> OnlineActivitys;
  bool IsCanDraw = false;
  bool IsChoujiang = false;
  ModelRoutine forTuneCatRP;
  ModelRoutine onlineRewardRP;

 private:
  int64_t OnlineSeconds() const { return engine::AddSat(AllTimeSinceLogin(), OnlineTime); }
  // Starts a draw watcher on `routine`: each 0.1 s pass shows the red point
  // once a draw is available (then `done`, and the next pass ends it) and
  // hides it when the draws are used up.
  void Watch(ModelRoutine& routine, bool& done, RPP::State& rp, GlobalEvent_Type event,
             int32_t (Welfare::*times)(int64_t) const, std::function<bool()> exhausted);
  // One activity type's reward red points against a compared value.
  void UpdateRewardRP(int32_t type, int64_t value, const std::map<int32_t, bool>& taken,
                      std::map<int32_t, RPP::State>& states, GlobalEvent_Type event);
};

}  // namespace Model
