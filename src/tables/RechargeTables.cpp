/*
 * Fills the recharge, gacha, smelting and lottery tables from loaded rows and answers lookups on
 * them. Each InitConfigs takes the rows of one table and stores the shared row objects in static
 * members, which the getters then read, so a table must be initialised before its getters are of
 * use. Smelting groups need one more step: GetGoldSmeltType builds the per-tab lists from the
 * dictionary that InitConfigs filled. Lookups of a single integer field answer -1 when nothing
 * matches.
 */
#include "tables/RechargeTables.h"

#include <algorithm>

#include "tables/Localize.h"
#include "tables/TableHooks.h"

namespace Config {

OrderedDict<GameRecharge::Key, Ptr<GameRecharge>> GameRecharge::AllGameRechargeConfigDic{"GameRecharge"};

Ptr<GameRecharge> GameRecharge::GetItem(Key id) { return AllGameRechargeConfigDic.Get(id); }

OrderedDict<GameRecharge::Key, Ptr<GameRecharge>> GameRecharge::GameRechargeConfigDic{"GameRecharge.GameRechargeConfigDic"};
OrderedDict<int32_t, Rows<GameRecharge>> GameRecharge::GameRechargeList;

// The result points into GameRechargeList, so it must not be kept across InitConfigs, which clears
// that dictionary.
const Rows<GameRecharge>* GameRecharge::GetGameRechargeList(int32_t rechargeType) {
  return GameRechargeList.Find(rechargeType);
}

// The currency matters only for consume type 0: (0, 2) gives "$", while (0, 1) gives a localized
// text. An unknown consume type gives an empty string.
std::string GameRecharge::GetRechargeConsumeTypeName(int32_t consumeType, int32_t currencyType) {
  switch (consumeType) {
    case 现实货币: return currencyType == 美元 ? "$" : LocalizeText("-400318");
    case 水晶: return LocalizeText("-400319");
    case 金币: return LocalizeText("-300092");
    case 转盘次数: return LocalizeText("-400320");
    default: return "";
  }
}

void GameRecharge::InitConfigs(Rows<GameRecharge>& rows) {
  AllGameRechargeConfigDic.Clear();
  GameRechargeConfigDic.Clear();
  // The lists grow by push_back, so without this clear a second load would list the offers twice.
  GameRechargeList.Clear();
  // Without a channel hook the currency is 0, and only rows whose currency_type is 0 pass the
  // filter below.
  const int32_t currency = TableHooks::channelCurrency ? TableHooks::channelCurrency() : 0;
  LocalizeRows(rows, &GameRecharge::Name);
  for (auto& row : rows) {
    AllGameRechargeConfigDic.Add(row->recharge_id, row);
    // With currency 2, a row of currency_type 1 stays reachable through GetItem but is absent from
    // the per-type lists.
    if (row->currency_type == currency) {
      GameRechargeConfigDic.Set(row->recharge_id, row);
      GameRechargeList[row->recharge_type].push_back(row);
    }
  }
}

Ptr<GameRechargeConstant> GameRechargeConstant::GetItemDefault() {
  if (GameRechargeConstantConfigDic.empty()) {
    ReportMissedLookup("GameRechargeConstant", "its first row");
    return nullptr;
  }
  // The first row in dictionary order stands for the whole table; the emptiness test above keeps
  // begin() from being dereferenced on an empty dictionary.
  return GameRechargeConstantConfigDic.begin()->second;
}

OrderedDict<std::string, Rows<GoldSmelt>> GoldSmelt::GetGoldSmeltTypeByString;

// Must run again after each InitConfigs, which refills GoldSmeltConfigDic but leaves these tab
// lists as they were.
void GoldSmelt::GetGoldSmeltType() {
  GetGoldSmeltTypeByString.Clear();
  auto groups = GoldSmeltConfigDic.Values();
  // Sorting before grouping orders the rows inside each tab and also the first appearance of the
  // tabs: groups 3 "A", 1 "B", 2 "A" are visited as 1, 2, 3, so "A" receives 2 and then 3.
  std::stable_sort(groups.begin(), groups.end(), [](const auto& a, const auto& b) { return a->group_id < b->group_id; });
  for (auto& group : groups) GetGoldSmeltTypeByString[group->desc].push_back(group);
}

// The table is keyed by id, so a group and level pair is found by a scan; the first matching row
// wins and no match gives null.
Ptr<GoldSmeltFormula> GoldSmeltFormula::GetGoldSmeltFormuladata(int32_t group, int32_t level) {
  for (const auto& [id, row] : GoldSmeltFormulaConfigDic) {
    if (row->group_id == group && row->lv == level) return row;
  }
  return nullptr;
}

Rows<GameLucky> GameLucky::GetFreeZhaocaiGameLuckys() {
  Rows<GameLucky> list;
  for (const auto& [id, row] : GameLuckyDic) {
    if (row->Lucky_type == Free) list.push_back(row);
  }
  return list;
}

// Builds the full list on each call just to take its size.
int32_t GameLucky::GetFreeZhaocaiCount() { return static_cast<int32_t>(GetFreeZhaocaiGameLuckys().size()); }

// Several slots may share a reward id; the label of the first one in dictionary order is returned.
int32_t Indiana::GetLabelByRrewardId(int32_t rewardId) {
  for (const auto& [id, row] : IndianaDic) {
    if (row->reward_id == rewardId) return row->label;
  }
  return -1;
}

int32_t Indiana::GetIndianaIdByKey(int32_t key) {
  auto row = IndianaDic.Get(key);
  return row ? row->indiana_id : -1;
}

namespace {

// Guard: a first entry too short for the value reads as none (-1).
int32_t FirstEntry(const Array<Array<int32_t>>& entries, size_t index) {
  // For entries {{7, 1001, 5}}, index 1 gives 1001 and index 2 gives 5; for {{7, 1001}}, index 2
  // gives -1.
  if (entries.empty() || entries[0].size() <= index) return -1;
  return entries[0][index];
}

}  // namespace

// The kind is used directly as the row id, so the DolphinType values have to match the ids in the
// table.
int32_t IndianaCategory::GetIdByDolphinType(int32_t kind) {
  auto row = IndianaCategoryDic.Get(kind);
  return row ? FirstEntry(row->cost, 1) : -1;
}

int32_t IndianaCategory::GetTimesByDolphinType(int32_t kind) {
  auto row = IndianaCategoryDic.Get(kind);
  return row ? FirstEntry(row->cost, 2) : -1;
}

int32_t IndianaCategory::GetIntegralpropByDolphinType(int32_t kind) {
  auto row = IndianaCategoryDic.Get(kind);
  return row ? FirstEntry(row->integral_prop, 1) : -1;
}

int32_t IndianaCategory::GetIntegralpropNumByDolphinType(int32_t kind) {
  auto row = IndianaCategoryDic.Get(kind);
  return row ? FirstEntry(row->integral_prop, 2) : -1;
}

int32_t IndianaWeekreward::GetIndianaIdByKey(int32_t key) {
  auto row = IndianaWeekrewardDic.Get(key);
  return row ? row->indiana_id : -1;
}

OrderedDict<GameRechargeConstant::Key, Ptr<GameRechargeConstant>> GameRechargeConstant::GameRechargeConstantConfigDic{"GameRechargeConstant"};

void GameRechargeConstant::InitConfigs(Rows<GameRechargeConstant>& rows) {
  GameRechargeConstantConfigDic.Clear();
  for (auto& row : rows) {
    GameRechargeConstantConfigDic.Set(row->constant_id, row);
  }
}

OrderedDict<GashaponItem::Key, Ptr<GashaponItem>> GashaponItem::GashaponItemConfigDic{"GashaponItem"};

Ptr<GashaponItem> GashaponItem::GetItem(Key id) { return GashaponItemConfigDic.Get(id); }

void GashaponItem::InitConfigs(Rows<GashaponItem>& rows) {
  GashaponItemConfigDic.Clear();
  LocalizeRows(rows, &GashaponItem::gashapon_name, &GashaponItem::Jackpot_Des);
  for (auto& row : rows) {
    GashaponItemConfigDic.Set(row->gashapon_id, row);
  }
}

Ptr<GashaponConstant> GashaponConstant::gashaponConstant;

void GashaponConstant::InitConfigs(Rows<GashaponConstant>& rows) {
  for (auto& row : rows) {
    // Each row overwrites the one before, so the last row stays. With no rows the previous pointer
    // is kept.
    gashaponConstant = row;
  }
}

OrderedDict<GoldSmelt::Key, Ptr<GoldSmelt>> GoldSmelt::GoldSmeltConfigDic{"GoldSmelt"};

Ptr<GoldSmelt> GoldSmelt::GetGoldSmeltdata(Key id) { return GoldSmeltConfigDic.Get(id); }

void GoldSmelt::InitConfigs(Rows<GoldSmelt>& rows) {
  GoldSmeltConfigDic.Clear();
  // Runs before GetGoldSmeltType can group the rows, so the tab keys are the desc values left by
  // this call.
  LocalizeRows(rows, &GoldSmelt::desc);
  for (auto& row : rows) {
    GoldSmeltConfigDic.Set(row->group_id, row);
  }
}

OrderedDict<GoldSmeltFormula::Key, Ptr<GoldSmeltFormula>> GoldSmeltFormula::GoldSmeltFormulaConfigDic{"GoldSmeltFormula"};

void GoldSmeltFormula::InitConfigs(Rows<GoldSmeltFormula>& rows) {
  GoldSmeltFormulaConfigDic.Clear();
  for (auto& row : rows) {
    GoldSmeltFormulaConfigDic.Set(row->id, row);
  }
}

OrderedDict<GameLucky::Key, Ptr<GameLucky>> GameLucky::GameLuckyDic{"GameLucky"};

void GameLucky::InitConfigs(Rows<GameLucky>& rows) {
  GameLuckyDic.Clear();
  for (auto& row : rows) {
    GameLuckyDic.Set(row->Lucky_id, row);
  }
}

OrderedDict<Indiana::Key, Ptr<Indiana>> Indiana::IndianaDic{"Indiana"};

void Indiana::InitConfigs(Rows<Indiana>& rows) {
  IndianaDic.Clear();
  for (auto& row : rows) {
    IndianaDic.Set(row->indiana_id, row);
  }
}

OrderedDict<IndianaCategory::Key, Ptr<IndianaCategory>> IndianaCategory::IndianaCategoryDic{"IndianaCategory"};

void IndianaCategory::InitConfigs(Rows<IndianaCategory>& rows) {
  IndianaCategoryDic.Clear();
  for (auto& row : rows) {
    IndianaCategoryDic.Set(row->id, row);
  }
}

OrderedDict<IndianaWeekreward::Key, Ptr<IndianaWeekreward>> IndianaWeekreward::IndianaWeekrewardDic{"IndianaWeekreward"};

Ptr<IndianaWeekreward> IndianaWeekreward::GetIndianaWeekItem(Key id) { return IndianaWeekrewardDic.Get(id); }

void IndianaWeekreward::InitConfigs(Rows<IndianaWeekreward>& rows) {
  IndianaWeekrewardDic.Clear();
  for (auto& row : rows) {
    IndianaWeekrewardDic.Set(row->indiana_id, row);
  }
}

}  // namespace Config
