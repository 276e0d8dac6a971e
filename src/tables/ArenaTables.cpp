/*
 * Fills the arena tables from loaded rows and answers lookups on them. Each InitConfigs empties
 * its static container before filling it, so a second load replaces the first instead of adding to
 * it, and a lookup made before any load finds no rows. Most lookups go by one key field, while the
 * daily reward is found by scanning rank bands in table order.
 */
#include "tables/ArenaTables.h"

#include "tables/Localize.h"

namespace Config {

OrderedDict<ArenaConstant::Key, Ptr<ArenaConstant>> ArenaConstant::ArenaConstantConfigsDic{"ArenaConstant"};

Ptr<ArenaConstant> ArenaConstant::GetArenaConstant(Key id) { return ArenaConstantConfigsDic.Get(id); }

// Takes the row by position, so a caller need not know its Arena_cd value. The empty check has to
// come before At(0), because an unloaded table has no first entry.
Ptr<ArenaConstant> ArenaConstant::GetArenaConstant() {
  return ArenaConstantConfigsDic.empty() ? nullptr : ArenaConstantConfigsDic.At(0).second;
}

void ArenaConstant::InitConfigs(Rows<ArenaConstant>& rows) {
  ArenaConstantConfigsDic.Clear();
  for (auto& row : rows) {
    ArenaConstantConfigsDic.Set(row->Arena_cd, row);
  }
}

// A plain list rather than a dictionary, because a band is chosen by comparing ranks and not by an
// exact key.
Rows<ArenaDayReward> ArenaDayReward::ArenaDayRewardConfigsDic;

// Scans the whole list without stopping, so a later match replaces an earlier one and table order
// decides the result. With bands starting at 1, 2 and 4, rank 3 matches the first two and returns
// the second. Only the first number of a band is compared, and a rank below every start gives
// null.
Ptr<ArenaDayReward> ArenaDayReward::GetArenaDayReward(int32_t rank) {
  Ptr<ArenaDayReward> kept;
  for (const auto& band : ArenaDayRewardConfigsDic) {
    if (!band->Arena_DayRank.empty() && band->Arena_DayRank[0] <= rank) kept = band;
  }
  return kept;
}

void ArenaDayReward::InitConfigs(Rows<ArenaDayReward>& rows) {
  ArenaDayRewardConfigsDic.clear();
  for (auto& row : rows) {
    ArenaDayRewardConfigsDic.push_back(row);
  }
}

OrderedDict<ArenaRankReward::Key, Ptr<ArenaRankReward>> ArenaRankReward::ArenaRankRewardConfigsDic{"ArenaRankReward"};

Ptr<ArenaRankReward> ArenaRankReward::GetArenaRankReward(Key id) { return ArenaRankRewardConfigsDic.Get(id); }

void ArenaRankReward::InitConfigs(Rows<ArenaRankReward>& rows) {
  ArenaRankRewardConfigsDic.Clear();
  for (auto& row : rows) {
    ArenaRankRewardConfigsDic.Set(row->rank_id, row);
  }
}

OrderedDict<ArenaPlace::Key, Ptr<ArenaPlace>> ArenaPlace::ArenaPlaceConfigsDic{"ArenaPlace"};

Ptr<ArenaPlace> ArenaPlace::GetArenaPlace(Key id) { return ArenaPlaceConfigsDic.Get(id); }

void ArenaPlace::InitConfigs(Rows<ArenaPlace>& rows) {
  ArenaPlaceConfigsDic.Clear();
  for (auto& row : rows) {
    ArenaPlaceConfigsDic.Set(row->Place_id, row);
  }
}

OrderedDict<ArenaRevengeNum::Key, Ptr<ArenaRevengeNum>> ArenaRevengeNum::ArenaRevengeNumConfigDic{"ArenaRevengeNum"};

Ptr<ArenaRevengeNum> ArenaRevengeNum::GetArenaRevengeNum(Key id) { return ArenaRevengeNumConfigDic.Get(id); }

void ArenaRevengeNum::InitConfigs(Rows<ArenaRevengeNum>& rows) {
  ArenaRevengeNumConfigDic.Clear();
  for (auto& row : rows) {
    ArenaRevengeNumConfigDic.Set(row->Arena_RevengerNum, row);
  }
}

OrderedDict<ArenaPowerScreen::Key, Ptr<ArenaPowerScreen>> ArenaPowerScreen::ArenaPowerScreenConfigsDic{"ArenaPowerScreen"};

Ptr<ArenaPowerScreen> ArenaPowerScreen::GetArenaPowerScreen(Key id) { return ArenaPowerScreenConfigsDic.Get(id); }

void ArenaPowerScreen::InitConfigs(Rows<ArenaPowerScreen>& rows) {
  ArenaPowerScreenConfigsDic.Clear();
  for (auto& row : rows) {
    ArenaPowerScreenConfigsDic.Set(row->Arena_Num, row);
  }
}

OrderedDict<ArenaReward::Key, Ptr<ArenaReward>> ArenaReward::ArenaRewardConfigsDic{"ArenaReward"};

Ptr<ArenaReward> ArenaReward::GetArenaReward(Key id) { return ArenaRewardConfigsDic.Get(id); }

void ArenaReward::InitConfigs(Rows<ArenaReward>& rows) {
  ArenaRewardConfigsDic.Clear();
  for (auto& row : rows) {
    ArenaRewardConfigsDic.Set(row->Arena_time, row);
  }
}

}  // namespace Config
