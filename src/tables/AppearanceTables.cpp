#include "tables/AppearanceTables.h"

#include "tables/Localize.h"

namespace Config {

OrderedDict<ClothesMainData::Key, Ptr<ClothesMainData>> ClothesMainData::ClothesMainDataConfigDic;

Ptr<ClothesMainData> ClothesMainData::GetClothData(Key id) { return ClothesMainDataConfigDic.Get(id); }

void ClothesMainData::InitConfigs(Rows<ClothesMainData>& rows) {
  ClothesMainDataConfigDic.Clear();
  for (auto& row : rows) {
    LocalizeInPlace(row->Clothes_name);
    LocalizeInPlace(row->prop_explain);
    LocalizeInPlace(row->Acquisition_mode);
    ClothesMainDataConfigDic.Set(row->Clothes_id, row);
  }
}

OrderedDict<DecorateItem::Key, Ptr<DecorateItem>> DecorateItem::DecorateItemDic;

Ptr<DecorateItem> DecorateItem::GetItem(Key id) { return DecorateItemDic.Get(id); }

void DecorateItem::InitConfigs(Rows<DecorateItem>& rows) {
  DecorateItemDic.Clear();
  for (auto& row : rows) {
    LocalizeInPlace(row->Decorate_name);
    LocalizeInPlace(row->prop_explain);
    LocalizeInPlace(row->Acquisition_mode);
    LocalizeInPlace(row->Unlock_Des);
    DecorateItemDic.Set(row->Decorate_id, row);
  }
}

OrderedDict<TrainerLevel::Key, Ptr<TrainerLevel>> TrainerLevel::TrainerLevelConfigDic;

Ptr<TrainerLevel> TrainerLevel::GetTrainerLevel(Key id) { return TrainerLevelConfigDic.Get(id); }

void TrainerLevel::InitConfigs(Rows<TrainerLevel>& rows) {
  TrainerLevelConfigDic.Clear();
  for (auto& row : rows) {
    LocalizeInPlace(row->full_name);
    LocalizeInPlace(row->name);
    TrainerLevelConfigDic.Set(row->id, row);
  }
}

OrderedDict<Title::Key, Ptr<Title>> Title::TitleConfigDic;

Ptr<Title> Title::GetItem(Key id) { return TitleConfigDic.Get(id); }

void Title::InitConfigs(Rows<Title>& rows) {
  TitleConfigDic.Clear();
  for (auto& row : rows) {
    LocalizeInPlace(row->Title_Des);
    TitleConfigDic.Set(row->Title_id, row);
  }
}

OrderedDict<TitleType::Key, Ptr<TitleType>> TitleType::TitleTypeConfigDic;

Ptr<TitleType> TitleType::GetItem(Key id) { return TitleTypeConfigDic.Get(id); }

void TitleType::InitConfigs(Rows<TitleType>& rows) {
  TitleTypeConfigDic.Clear();
  for (auto& row : rows) {
    LocalizeInPlace(row->Type_name);
    TitleTypeConfigDic.Set(row->Type_id, row);
  }
}

OrderedDict<ExploitLvl::Key, Ptr<ExploitLvl>> ExploitLvl::ExploitLvlConfigDic;

Ptr<ExploitLvl> ExploitLvl::GetExploitLvl(Key id) { return ExploitLvlConfigDic.Get(id); }

void ExploitLvl::InitConfigs(Rows<ExploitLvl>& rows) {
  ExploitLvlConfigDic.Clear();
  for (auto& row : rows) {
    ExploitLvlConfigDic.Set(row->lvl_id, row);
  }
}

OrderedDict<MailContentData::Key, Ptr<MailContentData>> MailContentData::MailContentConfigDic;

Ptr<MailContentData> MailContentData::GetMailContentData(Key id) { return MailContentConfigDic.Get(id); }

void MailContentData::InitConfigs(Rows<MailContentData>& rows) {
  MailContentConfigDic.Clear();
  for (auto& row : rows) {
    MailContentConfigDic.Set(row->mail_id, row);
  }
}

Ptr<WorldLevel_Constant> WorldLevel_Constant::worldLevel_Constant;

void WorldLevel_Constant::InitConfigs(Rows<WorldLevel_Constant>& rows) {
  for (auto& row : rows) {
    LocalizeInPlace(row->tips);
    LocalizeInPlace(row->tips2);
  }
  if (!rows.empty()) worldLevel_Constant = rows.front();
}

}  // namespace Config
