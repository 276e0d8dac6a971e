#include "tables/PetTables.h"

#include "tables/Localize.h"

namespace Config {

OrderedDict<int64_t, Ptr<PetData>> PetData::PetDataConfigDic;

Ptr<PetData> PetData::GetPetData(int64_t id) { return PetDataConfigDic.Get(id); }

void PetData::InitConfigs(Rows<PetData>& rows) {
  PetDataConfigDic.Clear();
  for (auto& row : rows) {
    LocalizeInPlace(row->pet_name);
    LocalizeInPlace(row->illus_desc);
    PetDataConfigDic.Set(row->pet_id, row);
  }
}

OrderedDict<int64_t, Ptr<PetLvl>> PetLvl::PetLvlConfigDic;

Ptr<PetLvl> PetLvl::GetItem(int64_t id) { return PetLvlConfigDic.Get(id); }

void PetLvl::InitConfigs(Rows<PetLvl>& rows) {
  PetLvlConfigDic.Clear();
  for (auto& row : rows) {
    PetLvlConfigDic.Set(row->lvl_id, row);
  }
}

OrderedDict<int64_t, Ptr<PetConsume>> PetConsume::PetConsumeConfigDic;

Ptr<PetConsume> PetConsume::GetItem(int64_t id) { return PetConsumeConfigDic.Get(id); }

void PetConsume::InitConfigs(Rows<PetConsume>& rows) {
  PetConsumeConfigDic.Clear();
  for (auto& row : rows) {
    LocalizeInPlace(row->desc);
    PetConsumeConfigDic.Set(row->consume_id, row);
  }
}

Rows<PetPackageConstant> PetPackageConstant::PetPackageConstantConfigList;

void PetPackageConstant::InitConfigs(Rows<PetPackageConstant>& rows) {
  PetPackageConstantConfigList.clear();
  for (auto& row : rows) {
    PetPackageConstantConfigList.push_back(row);
  }
}

OrderedDict<int32_t, Ptr<PetLimit>> PetLimit::PetLimitConfigDic;

Ptr<PetLimit> PetLimit::GetItem(int32_t id) { return PetLimitConfigDic.Get(id); }

void PetLimit::InitConfigs(Rows<PetLimit>& rows) {
  PetLimitConfigDic.Clear();
  for (auto& row : rows) {
    PetLimitConfigDic.Set(row->limit_id, row);
  }
}

OrderedDict<int64_t, Ptr<PetDepa>> PetDepa::PetDepaConfigDic;

Ptr<PetDepa> PetDepa::GetItem(int64_t id) { return PetDepaConfigDic.Get(id); }

void PetDepa::InitConfigs(Rows<PetDepa>& rows) {
  PetDepaConfigDic.Clear();
  for (auto& row : rows) {
    PetDepaConfigDic.Set(row->depa_id, row);
  }
}

Rows<PetRebornConst> PetRebornConst::PetRebornConstConfigList;

void PetRebornConst::InitConfigs(Rows<PetRebornConst>& rows) {
  PetRebornConstConfigList.clear();
  for (auto& row : rows) {
    PetRebornConstConfigList.push_back(row);
  }
}

}  // namespace Config
