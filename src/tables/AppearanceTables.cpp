/*
 * Loads the appearance, rank, title and mail tables into static storage and derives counts,
 * display strings and bonus totals from them. The InitConfigs calls come first: they refill a
 * dictionary by id, with texts localized on the way, except that the world level table keeps just
 * one row behind a static pointer. The counting and summing methods then scan those dictionaries
 * on each call and cache nothing, so they follow a reload at once. The methods that name a
 * property, a value or an asset bundle work from their arguments alone.
 */
#include "tables/AppearanceTables.h"

#include <algorithm>

#include "tables/Localize.h"

namespace Config {

OrderedDict<ClothesMainData::Key, Ptr<ClothesMainData>> ClothesMainData::ClothesMainDataConfigDic{"ClothesMainData"};

Ptr<ClothesMainData> ClothesMainData::GetClothData(Key id) { return ClothesMainDataConfigDic.Get(id); }

// The three text columns are localized before the rows are stored, so GetClothData hands out
// readable text instead of ids.
void ClothesMainData::InitConfigs(Rows<ClothesMainData>& rows) {
  ClothesMainDataConfigDic.Clear();
  LocalizeRows(rows, &ClothesMainData::Clothes_name, &ClothesMainData::prop_explain,
               &ClothesMainData::Acquisition_mode);
  for (auto& row : rows) {
    ClothesMainDataConfigDic.Set(row->Clothes_id, row);
  }
}

OrderedDict<DecorateItem::Key, Ptr<DecorateItem>> DecorateItem::DecorateItemDic{"DecorateItem"};

Ptr<DecorateItem> DecorateItem::GetItem(Key id) { return DecorateItemDic.Get(id); }

void DecorateItem::InitConfigs(Rows<DecorateItem>& rows) {
  DecorateItemDic.Clear();
  LocalizeRows(rows, &DecorateItem::Decorate_name, &DecorateItem::prop_explain, &DecorateItem::Acquisition_mode,
               &DecorateItem::Unlock_Des);
  for (auto& row : rows) {
    DecorateItemDic.Set(row->Decorate_id, row);
  }
}

OrderedDict<TrainerLevel::Key, Ptr<TrainerLevel>> TrainerLevel::TrainerLevelConfigDic{"TrainerLevel"};

Ptr<TrainerLevel> TrainerLevel::GetTrainerLevel(Key id) { return TrainerLevelConfigDic.Get(id); }

void TrainerLevel::InitConfigs(Rows<TrainerLevel>& rows) {
  TrainerLevelConfigDic.Clear();
  LocalizeRows(rows, &TrainerLevel::full_name, &TrainerLevel::name);
  for (auto& row : rows) {
    TrainerLevelConfigDic.Set(row->id, row);
  }
}

OrderedDict<Title::Key, Ptr<Title>> Title::TitleConfigDic{"Title"};

Ptr<Title> Title::GetItem(Key id) { return TitleConfigDic.Get(id); }

void Title::InitConfigs(Rows<Title>& rows) {
  TitleConfigDic.Clear();
  LocalizeRows(rows, &Title::Title_Des);
  for (auto& row : rows) {
    TitleConfigDic.Set(row->Title_id, row);
  }
}

OrderedDict<TitleType::Key, Ptr<TitleType>> TitleType::TitleTypeConfigDic{"TitleType"};

Ptr<TitleType> TitleType::GetItem(Key id) { return TitleTypeConfigDic.Get(id); }

void TitleType::InitConfigs(Rows<TitleType>& rows) {
  TitleTypeConfigDic.Clear();
  // The tabs are kept in ascending id, whatever the table's order.
  Rows<TitleType> sorted = rows;
  // Sorting the copy leaves the caller's list in its own order. The dictionary is filled from the
  // sorted copy, which is what puts the tabs in order; a stable sort keeps rows with equal ids in
  // table order.
  std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a->Type_id < b->Type_id; });
  for (auto& row : sorted) {
    LocalizeInPlace(row->Type_name);
    TitleTypeConfigDic.Set(row->Type_id, row);
  }
}

OrderedDict<ExploitLvl::Key, Ptr<ExploitLvl>> ExploitLvl::ExploitLvlConfigDic{"ExploitLvl"};

Ptr<ExploitLvl> ExploitLvl::GetExploitLvl(Key id) { return ExploitLvlConfigDic.Get(id); }

void ExploitLvl::InitConfigs(Rows<ExploitLvl>& rows) {
  ExploitLvlConfigDic.Clear();
  for (auto& row : rows) {
    ExploitLvlConfigDic.Set(row->lvl_id, row);
  }
}

OrderedDict<MailContentData::Key, Ptr<MailContentData>> MailContentData::MailContentConfigDic{"MailContentData"};

Ptr<MailContentData> MailContentData::GetMailContentData(Key id) { return MailContentConfigDic.Get(id); }

void MailContentData::InitConfigs(Rows<MailContentData>& rows) {
  MailContentConfigDic.Clear();
  for (auto& row : rows) {
    // The localized texts go into fields of their own, so MailTitle and MailContent still hold the
    // ids afterwards.
    row->MailTitle_string = LocalizeText(row->MailTitle);
    row->MailContent_string = LocalizeText(row->MailContent);
    MailContentConfigDic.Set(row->mail_id, row);
  }
}

Ptr<WorldLevel_Constant> WorldLevel_Constant::worldLevel_Constant;

// There is no clearing step: an empty table returns early and leaves the pointer as it was, which
// is null before the first load.
void WorldLevel_Constant::InitConfigs(Rows<WorldLevel_Constant>& rows) {
  // Only the first row is read; the others are neither localized nor kept.
  if (rows.empty()) return;
  LocalizeInPlace(rows.front()->tips);
  LocalizeInPlace(rows.front()->tips2);
  worldLevel_Constant = rows.front();
}

// Counts exact matches of the sex column.
int32_t ClothesMainData::GetThisSexFashionCount(int32_t sex) {
  int32_t count = 0;
  for (const auto& [id, row] : ClothesMainDataConfigDic) count += row->sex == sex ? 1 : 0;
  return count;
}

std::string ClothesMainData::GetPropertyDes(int32_t property) {
  static const char* const ids[] = {"-400326",  "-400327",  "-400328",  "-1004089", "-1004102",
                                    "-1001226", "-1001227", "-1001228", "-1001229", "-1001230",
                                    "-1001231", "-400329",  "-400323",  "-400324",  "-400325"};
  // Properties are numbered from 1 and the array from 0, hence the shift: property 12 reads
  // ids[11], "-400329". The order of the ids is therefore fixed by the property numbers. Numbers
  // outside 1 to 15 give an empty string.
  return property >= 1 && property <= 15 ? LocalizeText(ids[property - 1]) : "";
}

// The first number of the entry selects the form and the third is the value; the second is not
// read here. A value of 30 becomes "30" for the fixed kind and "30%" for any other.
std::string ClothesMainData::GetFashionPropertyValue(const Array<int32_t>& entry) {
  if (entry.size() < 3) return "";  // Guard: a shorter row is not read past its end
  std::string value = std::to_string(entry[2]);
  return entry[0] == 固定值 ? value : value + "%";
}

// The three kinds on top share one bundle. An unknown kind gives an empty name, which the caller
// has to expect.
std::string DecorateItem::GetAssetBundelName(int32_t kind) {
  switch (kind) {
    case 头像边框:
    case 对话框:
    case 头像: return "prop_icon";
    case 足迹: return "footprint";
    case 队标: return "teamlogo";
    default: return "";
  }
}

int32_t TrainerLevel::GetTypeNum(int32_t stage) {
  int32_t count = 0;
  for (const auto& [id, row] : TrainerLevelConfigDic) count += row->type == stage ? 1 : 0;
  return count;
}

// Finds the row by its type and type2 pair, not by id. The first match wins, and null means that
// the stage has no such step.
Ptr<TrainerLevel> TrainerLevel::GetTypeReward(int32_t stage, int32_t step) {
  for (const auto& [id, row] : TrainerLevelConfigDic) {
    if (row->type == stage && row->type2 == step) return row;
  }
  return nullptr;
}

void TrainerLevel::AddDIC(OrderedDict<int32_t, int32_t>& totals, int32_t property, int32_t value) {
  totals[property] += value;
}

// Sums the bonuses of the ranks below the given one. With currentRankId 3, a value of 20 in row 1
// and 30 in row 2 for the same property give 50, while row 3 itself adds nothing.
OrderedDict<int32_t, int32_t> TrainerLevel::GetAttributeAdd(int32_t currentRankId) {
  OrderedDict<int32_t, int32_t> totals;
  for (const auto& [id, row] : TrainerLevelConfigDic) {
    // Skips instead of stopping, so the result does not depend on the rows being in ascending id.
    if (row->id >= currentRankId) continue;
    for (const auto& entry : row->add_prop) {
      if (entry.size() < 3) continue;  // Guard: a shorter row is not read past its end
      int32_t property = entry[1];
      // Only properties 1 to 5 and 10 to 12 enter the totals; entries for others, such as 7, are
      // dropped.
      if ((property >= 1 && property <= 5) || (property >= 10 && property <= 12)) AddDIC(totals, property, entry[2]);
    }
  }
  return totals;
}

}  // namespace Config
