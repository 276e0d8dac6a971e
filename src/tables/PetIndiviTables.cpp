#include "tables/PetIndiviTables.h"

#include "tables/Localize.h"

namespace Config {

OrderedDict<PetIndivi::Key, Ptr<PetIndivi>> PetIndivi::PetIndiviConfigDic;

Ptr<PetIndivi> PetIndivi::GetItem(Key id) { return PetIndiviConfigDic.Get(id); }

void PetIndivi::InitConfigs(Rows<PetIndivi>& rows) {
  PetIndiviConfigDic.Clear();
  for (auto& row : rows) {
    PetIndiviConfigDic.Set(row->indivi_id, row);
  }
}

Rows<PetIndiviInitRate> PetIndiviInitRate::PetIndiviInitRateConfigList;

void PetIndiviInitRate::InitConfigs(Rows<PetIndiviInitRate>& rows) {
  PetIndiviInitRateConfigList.clear();
  for (auto& row : rows) {
    PetIndiviInitRateConfigList.push_back(row);
  }
}

OrderedDict<PetIndiviRatio::Key, Ptr<PetIndiviRatio>> PetIndiviRatio::PetIndiviRatioConfigDic;

Ptr<PetIndiviRatio> PetIndiviRatio::GetItem(Key id) { return PetIndiviRatioConfigDic.Get(id); }

void PetIndiviRatio::InitConfigs(Rows<PetIndiviRatio>& rows) {
  PetIndiviRatioConfigDic.Clear();
  for (auto& row : rows) {
    PetIndiviRatioConfigDic.Set(row->evoStep, row);
  }
}

OrderedDict<PetIndiviRefresh::Key, Ptr<PetIndiviRefresh>> PetIndiviRefresh::PetIndiviRefreshConfigDic;

Ptr<PetIndiviRefresh> PetIndiviRefresh::GetItem(Key id) { return PetIndiviRefreshConfigDic.Get(id); }

void PetIndiviRefresh::InitConfigs(Rows<PetIndiviRefresh>& rows) {
  PetIndiviRefreshConfigDic.Clear();
  for (auto& row : rows) {
    PetIndiviRefreshConfigDic.Set(row->indivi_type, row);
  }
}

OrderedDict<PetCharacter::Key, Ptr<PetCharacter>> PetCharacter::PetCharacterConfigDic;

Ptr<PetCharacter> PetCharacter::GetItem(Key id) { return PetCharacterConfigDic.Get(id); }

void PetCharacter::InitConfigs(Rows<PetCharacter>& rows) {
  PetCharacterConfigDic.Clear();
  for (auto& row : rows) {
    LocalizeInPlace(row->character_name);
    LocalizeInPlace(row->character_explain);
    PetCharacterConfigDic.Set(row->character_id, row);
  }
}

OrderedDict<PetCharacterQuality::Key, Ptr<PetCharacterQuality>> PetCharacterQuality::PetCharacterQualityConfigDic;

Ptr<PetCharacterQuality> PetCharacterQuality::GetItem(Key id) { return PetCharacterQualityConfigDic.Get(id); }

void PetCharacterQuality::InitConfigs(Rows<PetCharacterQuality>& rows) {
  PetCharacterQualityConfigDic.Clear();
  for (auto& row : rows) {
    PetCharacterQualityConfigDic.Set(row->quality, row);
  }
}

OrderedDict<PetCharacteristic::Key, Ptr<PetCharacteristic>> PetCharacteristic::PetCharacteristicConfigDic;

Ptr<PetCharacteristic> PetCharacteristic::GetItem(Key id) { return PetCharacteristicConfigDic.Get(id); }

void PetCharacteristic::InitConfigs(Rows<PetCharacteristic>& rows) {
  PetCharacteristicConfigDic.Clear();
  for (auto& row : rows) {
    LocalizeInPlace(row->characteristic_name);
    LocalizeInPlace(row->characteristic_explain);
    PetCharacteristicConfigDic.Set(row->characteristic_id, row);
  }
}

OrderedDict<PetCharacteristicQuality::Key, Ptr<PetCharacteristicQuality>> PetCharacteristicQuality::PetCharacteristicQualityConfigDic;

Ptr<PetCharacteristicQuality> PetCharacteristicQuality::GetItem(Key id) { return PetCharacteristicQualityConfigDic.Get(id); }

void PetCharacteristicQuality::InitConfigs(Rows<PetCharacteristicQuality>& rows) {
  PetCharacteristicQualityConfigDic.Clear();
  for (auto& row : rows) {
    PetCharacteristicQualityConfigDic.Set(row->quality, row);
  }
}

OrderedDict<PetPredestined::Key, Ptr<PetPredestined>> PetPredestined::PetPredestinedConfigDic;

Ptr<PetPredestined> PetPredestined::GetItem(Key id) { return PetPredestinedConfigDic.Get(id); }

void PetPredestined::InitConfigs(Rows<PetPredestined>& rows) {
  PetPredestinedConfigDic.Clear();
  for (auto& row : rows) {
    LocalizeInPlace(row->feel_name);
    PetPredestinedConfigDic.Set(row->feel_id, row);
  }
}

}  // namespace Config
