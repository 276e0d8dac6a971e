#include "tables/RechargeTables.h"

#include "tables/Localize.h"

namespace Config {

OrderedDict<GameRecharge::Key, Ptr<GameRecharge>> GameRecharge::AllGameRechargeConfigDic;

Ptr<GameRecharge> GameRecharge::GetItem(Key id) { return AllGameRechargeConfigDic.Get(id); }

void GameRecharge::InitConfigs(Rows<GameRecharge>& rows) {
  AllGameRechargeConfigDic.Clear();
  for (auto& row : rows) {
    LocalizeInPlace(row->Name);
    AllGameRechargeConfigDic.Add(row->recharge_id, row);
  }
}

OrderedDict<GameRechargeConstant::Key, Ptr<GameRechargeConstant>> GameRechargeConstant::GameRechargeConstantConfigDic;

void GameRechargeConstant::InitConfigs(Rows<GameRechargeConstant>& rows) {
  GameRechargeConstantConfigDic.Clear();
  for (auto& row : rows) {
    GameRechargeConstantConfigDic.Set(row->constant_id, row);
  }
}

OrderedDict<GashaponItem::Key, Ptr<GashaponItem>> GashaponItem::GashaponItemConfigDic;

Ptr<GashaponItem> GashaponItem::GetItem(Key id) { return GashaponItemConfigDic.Get(id); }

void GashaponItem::InitConfigs(Rows<GashaponItem>& rows) {
  GashaponItemConfigDic.Clear();
  for (auto& row : rows) {
    LocalizeInPlace(row->gashapon_name);
    LocalizeInPlace(row->Jackpot_Des);
    GashaponItemConfigDic.Set(row->gashapon_id, row);
  }
}

Ptr<GashaponConstant> GashaponConstant::gashaponConstant;

void GashaponConstant::InitConfigs(Rows<GashaponConstant>& rows) {
  for (auto& row : rows) {
    gashaponConstant = row;
  }
}

OrderedDict<GoldSmelt::Key, Ptr<GoldSmelt>> GoldSmelt::GoldSmeltConfigDic;

Ptr<GoldSmelt> GoldSmelt::GetGoldSmeltdata(Key id) { return GoldSmeltConfigDic.Get(id); }

void GoldSmelt::InitConfigs(Rows<GoldSmelt>& rows) {
  GoldSmeltConfigDic.Clear();
  for (auto& row : rows) {
    LocalizeInPlace(row->desc);
    GoldSmeltConfigDic.Set(row->group_id, row);
  }
}

OrderedDict<GoldSmeltFormula::Key, Ptr<GoldSmeltFormula>> GoldSmeltFormula::GoldSmeltFormulaConfigDic;

void GoldSmeltFormula::InitConfigs(Rows<GoldSmeltFormula>& rows) {
  GoldSmeltFormulaConfigDic.Clear();
  for (auto& row : rows) {
    GoldSmeltFormulaConfigDic.Set(row->id, row);
  }
}

OrderedDict<GameLucky::Key, Ptr<GameLucky>> GameLucky::GameLuckyDic;

void GameLucky::InitConfigs(Rows<GameLucky>& rows) {
  GameLuckyDic.Clear();
  for (auto& row : rows) {
    GameLuckyDic.Set(row->Lucky_id, row);
  }
}

OrderedDict<Indiana::Key, Ptr<Indiana>> Indiana::IndianaDic;

void Indiana::InitConfigs(Rows<Indiana>& rows) {
  IndianaDic.Clear();
  for (auto& row : rows) {
    IndianaDic.Set(row->indiana_id, row);
  }
}

OrderedDict<IndianaCategory::Key, Ptr<IndianaCategory>> IndianaCategory::IndianaCategoryDic;

void IndianaCategory::InitConfigs(Rows<IndianaCategory>& rows) {
  IndianaCategoryDic.Clear();
  for (auto& row : rows) {
    IndianaCategoryDic.Set(row->id, row);
  }
}

OrderedDict<IndianaWeekreward::Key, Ptr<IndianaWeekreward>> IndianaWeekreward::IndianaWeekrewardDic;

Ptr<IndianaWeekreward> IndianaWeekreward::GetIndianaWeekItem(Key id) { return IndianaWeekrewardDic.Get(id); }

void IndianaWeekreward::InitConfigs(Rows<IndianaWeekreward>& rows) {
  IndianaWeekrewardDic.Clear();
  for (auto& row : rows) {
    IndianaWeekrewardDic.Set(row->indiana_id, row);
  }
}

}  // namespace Config
