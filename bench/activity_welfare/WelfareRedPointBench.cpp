// The nine welfare red-point checks, one full pass as the hub's entries and
// the HUD's welfare button run them after a welfare event, over a full
// record: 60 level, 60 power and 60 gacha-count reward rows (half taken),
// a year of sign-in rows with eight signed-day thresholds a month, the
// month's sign days, the wheel and the fortune cat. Goal: under 5 µs per
// pass, one core. The checks stand on no library: no floor beside them.
#include <benchmark/benchmark.h>

#include <memory>

#include "model/User.h"
#include "model/Welfare.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "protocol/activity/activity_records.pb.h"
#include "protocol/common/user.pb.h"
#include "tables/ActivityTables.h"
#include "tables/RewardTables.h"

namespace {

constexpr int kRowsPerKind = 60;

void LayWelfareTables() {
  Config::Rows<Config::ActivityReward> rewards;
  Config::Rows<Config::GameLimitItem> limits;
  int32_t id = 1;
  for (int32_t kind : {4, 5, 9}) {
    for (int i = 0; i < kRowsPerKind; ++i, ++id) {
      auto row = std::make_shared<Config::ActivityReward>();
      row->activity_id = id;
      row->activity_type = kind;
      row->activity_stage = i + 1;
      row->limit = id;
      rewards.push_back(row);
      auto limit = std::make_shared<Config::GameLimitItem>();
      limit->limit_id = id;
      limit->limit_condit = Config::Array<Config::Array<int32_t>>({Config::Array<int32_t>({4, i})});
      limits.push_back(limit);
    }
  }
  Config::GameLimitItem::GameLimitItemConfigDic.Clear();
  for (const auto& limit : limits) Config::GameLimitItem::GameLimitItemConfigDic.Set(limit->limit_id, limit);
  Config::ActivityReward::InitConfigs(rewards);
  Config::Rows<Config::ActivitySign> signs;
  for (int32_t month = 1; month <= 12; ++month)
    for (int32_t day = 1; day <= 31; ++day) {
      auto row = std::make_shared<Config::ActivitySign>();
      row->sign_id = month * 100 + day;
      row->sign_month = month;
      row->sign_day = day;
      row->total_reward = day % 4 == 0 ? 1 : 0;
      signs.push_back(row);
    }
  Config::ActivitySign::InitConfigs(signs);
}

Pb::WelFareData FullRecord() {
  Pb::WelFareData record;
  for (int32_t id = 1; id <= 3 * kRowsPerKind; id += 2) {
    (*record.mutable_updrgedata())[id] = true;
    (*record.mutable_superabilitydata())[id] = true;
    (*record.mutable_gashapondata()->mutable_data())[id] = true;
  }
  record.mutable_gashapondata()->set_count(40);
  for (int32_t day = 1; day <= 20; ++day) (*record.mutable_signindata()->mutable_signindays())[1100 + day] = true;
  (*record.mutable_signindata()->mutable_totalsigninreward())[1104] = true;
  record.mutable_fortunecatdata()->set_freecount(2);
  record.mutable_onlinedrawdata()->set_count(1);
  record.set_onlinetime(1800);
  return record;
}

void BM_WelfareRedPointPass(benchmark::State& state) {
  GlobalEvent::InitEventStrings();
  LayWelfareTables();
  Model::User::Me = std::make_shared<Model::User>(1);
  Model::User::Me->SuperPower = 30 * 10000;
  Model::User::Me->InitWelfare(Pb::User());
  Model::Welfare& welfare = *Model::User::Me->m_WelfareData;
  welfare.UpdateData(FullRecord());
  using W = Model::Welfare;
  for (auto _ : state) {
    int shown = 0;
    shown += W::IsAnyGashaponRPP();
    shown += W::IsCanSign();
    shown += W::IsAnySignRewardCanTake();
    shown += W::IsAnyGradeRPP();
    shown += W::IsAnyPowerRPP();
    shown += W::IsCanOnlineReward();
    shown += W::IsCanForTuneCat();
    shown += welfare.IsMondayRewardRPP();
    shown += welfare.IsNightRewardRPP();
    benchmark::DoNotOptimize(shown);
  }
  Model::User::Me.reset();
}
BENCHMARK(BM_WelfareRedPointPass);

}  // namespace
