#include "tables/PetTables.h"

#include "tables/Localize.h"

namespace Config {

OrderedDict<PetData::Key, Ptr<PetData>> PetData::PetDataConfigDic;

Ptr<PetData> PetData::GetPetData(Key id) { return PetDataConfigDic.Get(id); }

void PetData::InitConfigs(Rows<PetData>& rows) {
  PetDataConfigDic.Clear();
  for (auto& row : rows) {
    LocalizeInPlace(row->pet_name);
    LocalizeInPlace(row->illus_desc);
    PetDataConfigDic.Set(row->pet_id, row);
  }
}

OrderedDict<PetLvl::Key, Ptr<PetLvl>> PetLvl::PetLvlConfigDic;

Ptr<PetLvl> PetLvl::GetItem(Key id) { return PetLvlConfigDic.Get(id); }

void PetLvl::InitConfigs(Rows<PetLvl>& rows) {
  PetLvlConfigDic.Clear();
  for (auto& row : rows) {
    PetLvlConfigDic.Set(row->lvl_id, row);
  }
}

OrderedDict<PetConsume::Key, Ptr<PetConsume>> PetConsume::PetConsumeConfigDic;

Ptr<PetConsume> PetConsume::GetItem(Key id) { return PetConsumeConfigDic.Get(id); }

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

OrderedDict<PetLimit::Key, Ptr<PetLimit>> PetLimit::PetLimitConfigDic;

Ptr<PetLimit> PetLimit::GetItem(Key id) { return PetLimitConfigDic.Get(id); }

void PetLimit::InitConfigs(Rows<PetLimit>& rows) {
  PetLimitConfigDic.Clear();
  for (auto& row : rows) {
    PetLimitConfigDic.Set(row->limit_id, row);
  }
}

OrderedDict<PetDepa::Key, Ptr<PetDepa>> PetDepa::PetDepaConfigDic;

Ptr<PetDepa> PetDepa::GetItem(Key id) { return PetDepaConfigDic.Get(id); }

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
