#include "tables/PetEvoTables.h"

#include "tables/Localize.h"

namespace Config {

OrderedDict<PetEvoData::Key, Ptr<PetEvoData>> PetEvoData::PetEvoDataConfigDic;

Ptr<PetEvoData> PetEvoData::GetItem(Key id) { return PetEvoDataConfigDic.Get(id); }

void PetEvoData::InitConfigs(Rows<PetEvoData>& rows) {
  PetEvoDataConfigDic.Clear();
  for (auto& row : rows) {
    PetEvoDataConfigDic.Set(row->evo_id, row);
  }
}

OrderedDict<int32_t, Ptr<PetEvoConstant>> PetEvoConstant::ConfigDic;

void PetEvoConstant::InitConfigs(Rows<PetEvoConstant>& rows) {
  ConfigDic.Clear();
  for (auto& row : rows) {
    ConfigDic.Set(0, row);
  }
}

OrderedDict<PetStarup::Key, Ptr<PetStarup>> PetStarup::PetStarupConfigDic;

Ptr<PetStarup> PetStarup::GetItem(Key id) { return PetStarupConfigDic.Get(id); }

void PetStarup::InitConfigs(Rows<PetStarup>& rows) {
  PetStarupConfigDic.Clear();
  for (auto& row : rows) {
    PetStarupConfigDic.Set(row->starup_id, row);
  }
}

OrderedDict<StarupBreach::Key, Ptr<StarupBreach>> StarupBreach::StarupBreachConfigDic;

Ptr<StarupBreach> StarupBreach::GetItem(Key id) { return StarupBreachConfigDic.Get(id); }

void StarupBreach::InitConfigs(Rows<StarupBreach>& rows) {
  StarupBreachConfigDic.Clear();
  for (auto& row : rows) {
    StarupBreachConfigDic.Set(row->breach_id, row);
  }
}

OrderedDict<PetAwav::Key, Ptr<PetAwav>> PetAwav::PetAwavConfigDic;

Ptr<PetAwav> PetAwav::GetItem(Key id) { return PetAwavConfigDic.Get(id); }

void PetAwav::InitConfigs(Rows<PetAwav>& rows) {
  PetAwavConfigDic.Clear();
  for (auto& row : rows) {
    PetAwavConfigDic.Set(row->awav_id, row);
  }
}

OrderedDict<AwakeLight::Key, Ptr<AwakeLight>> AwakeLight::AwakeLightConfigDic;

Ptr<AwakeLight> AwakeLight::GetItem(Key id) { return AwakeLightConfigDic.Get(id); }

void AwakeLight::InitConfigs(Rows<AwakeLight>& rows) {
  AwakeLightConfigDic.Clear();
  for (auto& row : rows) {
    AwakeLightConfigDic.Set(row->born_lighted, row);
  }
}

}  // namespace Config
