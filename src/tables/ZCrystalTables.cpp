#include "tables/ZCrystalTables.h"

#include "tables/Localize.h"

namespace Config {

OrderedDict<ZCrystalMain::Key, Ptr<ZCrystalMain>> ZCrystalMain::ZCrystalMainConfigDic;

Ptr<ZCrystalMain> ZCrystalMain::GetItem(Key id) { return ZCrystalMainConfigDic.Get(id); }

void ZCrystalMain::InitConfigs(Rows<ZCrystalMain>& rows) {
  ZCrystalMainConfigDic.Clear();
  for (auto& row : rows) {
    ZCrystalMainConfigDic.Set(row->zcrystal_id, row);
  }
}

OrderedDict<ZCrystalLvl::Key, Ptr<ZCrystalLvl>> ZCrystalLvl::ZCrystalLvlConfigDic;

Ptr<ZCrystalLvl> ZCrystalLvl::GetItem(Key id) { return ZCrystalLvlConfigDic.Get(id); }

void ZCrystalLvl::InitConfigs(Rows<ZCrystalLvl>& rows) {
  ZCrystalLvlConfigDic.Clear();
  for (auto& row : rows) {
    ZCrystalLvlConfigDic.Set(row->zcrystal_lv, row);
  }
}

OrderedDict<ZCrystaAdd::Key, Ptr<ZCrystaAdd>> ZCrystaAdd::ZCrystaAddConfigDic;

Ptr<ZCrystaAdd> ZCrystaAdd::GetItem(Key id) { return ZCrystaAddConfigDic.Get(id); }

void ZCrystaAdd::InitConfigs(Rows<ZCrystaAdd>& rows) {
  ZCrystaAddConfigDic.Clear();
  for (auto& row : rows) {
    ZCrystaAddConfigDic.Set(row->zcrystal_add_id, row);
  }
}

OrderedDict<ZCrystalAuit::Key, Ptr<ZCrystalAuit>> ZCrystalAuit::ZCrystalAuitConfigDic;

Ptr<ZCrystalAuit> ZCrystalAuit::GetItem(Key id) { return ZCrystalAuitConfigDic.Get(id); }

void ZCrystalAuit::InitConfigs(Rows<ZCrystalAuit>& rows) {
  ZCrystalAuitConfigDic.Clear();
  for (auto& row : rows) {
    LocalizeInPlace(row->auit_2_str);
    LocalizeInPlace(row->auit_3_str);
    LocalizeInPlace(row->auit_4_str);
    LocalizeInPlace(row->depa_name);
    ZCrystalAuitConfigDic.Set(row->zcrystal_auit_id, row);
  }
}

}  // namespace Config
