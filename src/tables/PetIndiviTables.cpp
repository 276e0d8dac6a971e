#include "tables/PetIndiviTables.h"

#include "tables/Localize.h"

namespace Config {

OrderedDict<int64_t, Ptr<PetIndivi>> PetIndivi::PetIndiviConfigDic;

Ptr<PetIndivi> PetIndivi::GetItem(int64_t id) { return PetIndiviConfigDic.Get(id); }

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

OrderedDict<int64_t, Ptr<PetIndiviRatio>> PetIndiviRatio::PetIndiviRatioConfigDic;

Ptr<PetIndiviRatio> PetIndiviRatio::GetItem(int64_t id) { return PetIndiviRatioConfigDic.Get(id); }

void PetIndiviRatio::InitConfigs(Rows<PetIndiviRatio>& rows) {
  PetIndiviRatioConfigDic.Clear();
  for (auto& row : rows) {
    PetIndiviRatioConfigDic.Set(row->evoStep, row);
  }
}

OrderedDict<int64_t, Ptr<PetIndiviRefresh>> PetIndiviRefresh::PetIndiviRefreshConfigDic;

Ptr<PetIndiviRefresh> PetIndiviRefresh::GetItem(int64_t id) { return PetIndiviRefreshConfigDic.Get(id); }

void PetIndiviRefresh::InitConfigs(Rows<PetIndiviRefresh>& rows) {
  PetIndiviRefreshConfigDic.Clear();
  for (auto& row : rows) {
    PetIndiviRefreshConfigDic.Set(row->indivi_type, row);
  }
}

OrderedDict<int64_t, Ptr<PetCharacter>> PetCharacter::PetCharacterConfigDic;

Ptr<PetCharacter> PetCharacter::GetItem(int64_t id) { return PetCharacterConfigDic.Get(id); }

void PetCharacter::InitConfigs(Rows<PetCharacter>& rows) {
  PetCharacterConfigDic.Clear();
  for (auto& row : rows) {
    LocalizeInPlace(row->character_name);
    LocalizeInPlace(row->character_explain);
    PetCharacterConfigDic.Set(row->character_id, row);
  }
}

OrderedDict<int64_t, Ptr<PetCharacterQuality>> PetCharacterQuality::PetCharacterQualityConfigDic;

Ptr<PetCharacterQuality> PetCharacterQuality::GetItem(int64_t id) { return PetCharacterQualityConfigDic.Get(id); }

void PetCharacterQuality::InitConfigs(Rows<PetCharacterQuality>& rows) {
  PetCharacterQualityConfigDic.Clear();
  for (auto& row : rows) {
    PetCharacterQualityConfigDic.Set(row->quality, row);
  }
}

OrderedDict<int64_t, Ptr<PetCharacteristic>> PetCharacteristic::PetCharacteristicConfigDic;

Ptr<PetCharacteristic> PetCharacteristic::GetItem(int64_t id) { return PetCharacteristicConfigDic.Get(id); }

void PetCharacteristic::InitConfigs(Rows<PetCharacteristic>& rows) {
  PetCharacteristicConfigDic.Clear();
  for (auto& row : rows) {
    LocalizeInPlace(row->characteristic_name);
    LocalizeInPlace(row->characteristic_explain);
    PetCharacteristicConfigDic.Set(row->characteristic_id, row);
  }
}

OrderedDict<int64_t, Ptr<PetCharacteristicQuality>> PetCharacteristicQuality::PetCharacteristicQualityConfigDic;

Ptr<PetCharacteristicQuality> PetCharacteristicQuality::GetItem(int64_t id) { return PetCharacteristicQualityConfigDic.Get(id); }

void PetCharacteristicQuality::InitConfigs(Rows<PetCharacteristicQuality>& rows) {
  PetCharacteristicQualityConfigDic.Clear();
  for (auto& row : rows) {
    PetCharacteristicQualityConfigDic.Set(row->quality, row);
  }
}

OrderedDict<int64_t, Ptr<PetPredestined>> PetPredestined::PetPredestinedConfigDic;

Ptr<PetPredestined> PetPredestined::GetItem(int64_t id) { return PetPredestinedConfigDic.Get(id); }

void PetPredestined::InitConfigs(Rows<PetPredestined>& rows) {
  PetPredestinedConfigDic.Clear();
  for (auto& row : rows) {
    LocalizeInPlace(row->feel_name);
    PetPredestinedConfigDic.Set(row->feel_id, row);
  }
}

}  // namespace Config
