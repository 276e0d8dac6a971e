#include "tables/ActivityTables.h"

#include "tables/Localize.h"

namespace Config {

OrderedDict<ActivityOverview::Key, Ptr<ActivityOverview>> ActivityOverview::ActivityConfigDic;

Ptr<ActivityOverview> ActivityOverview::GetItem(Key id) { return ActivityConfigDic.Get(id); }

void ActivityOverview::InitConfigs(Rows<ActivityOverview>& rows) {
  ActivityConfigDic.Clear();
  for (auto& row : rows) {
    LocalizeInPlace(row->name);
    LocalizeInPlace(row->info);
    ActivityConfigDic.Set(row->id, row);
  }
}

OrderedDict<ActivityOverviewReward::Key, Ptr<ActivityOverviewReward>> ActivityOverviewReward::ActivityOverviewRewardConfigDic;

void ActivityOverviewReward::InitConfigs(Rows<ActivityOverviewReward>& rows) {
  ActivityOverviewRewardConfigDic.Clear();
  for (auto& row : rows) {
    ActivityOverviewRewardConfigDic.Set(row->id, row);
  }
}

OrderedDict<ActivityConstant::Key, Ptr<ActivityConstant>> ActivityConstant::ActivityConstantDic;

void ActivityConstant::InitConfigs(Rows<ActivityConstant>& rows) {
  ActivityConstantDic.Clear();
  for (auto& row : rows) {
    // Only the second keyword of each list and the first string of each
    // rule line are text ids.
    if (row->powerup_keywords.size() > 1) LocalizeInPlace(row->powerup_keywords[1]);
    if (row->gashapon_keywords.size() > 1) LocalizeInPlace(row->gashapon_keywords[1]);
    for (auto& line : row->online_reward_rules) {
      if (!line.empty()) LocalizeInPlace(line[0]);
    }
    LocalizeInPlace(row->online_reward_rules2);
    LocalizeInPlace(row->online_reward_desc);
    LocalizeInPlace(row->monday_reward_desc);
    LocalizeInPlace(row->evening_reward_desc);
    ActivityConstantDic.Set(row->activity_constantID, row);
  }
}

OrderedDict<ActivityReward::Key, Ptr<ActivityReward>> ActivityReward::ActivityRewardDic;

void ActivityReward::InitConfigs(Rows<ActivityReward>& rows) {
  ActivityRewardDic.Clear();
  for (auto& row : rows) {
    LocalizeInPlace(row->activity_string);
    ActivityRewardDic.Set(row->activity_id, row);
  }
}

OrderedDict<ActivitySign::Key, Ptr<ActivitySign>> ActivitySign::ActivitySignDic;

void ActivitySign::InitConfigs(Rows<ActivitySign>& rows) {
  ActivitySignDic.Clear();
  for (auto& row : rows) {
    ActivitySignDic.Set(row->sign_id, row);
  }
}

OrderedDict<AdbouncedData::Key, Ptr<AdbouncedData>> AdbouncedData::adbouncedData;

Ptr<AdbouncedData> AdbouncedData::GetAdbouncedDataByID(Key id) { return adbouncedData.Get(id); }

void AdbouncedData::InitConfigs(Rows<AdbouncedData>& rows) {
  adbouncedData.Clear();
  for (auto& row : rows) {
    adbouncedData.Set(row->ad_id, row);
  }
}

OrderedDict<AirDropConstant::Key, Ptr<AirDropConstant>> AirDropConstant::AirDropConstantDic;

void AirDropConstant::InitConfigs(Rows<AirDropConstant>& rows) {
  AirDropConstantDic.Clear();
  for (auto& row : rows) {
    AirDropConstantDic.Set(row->id, row);
  }
}

OrderedDict<AirDropItemData::Key, Ptr<AirDropItemData>> AirDropItemData::AirDropItemDic;

Ptr<AirDropItemData> AirDropItemData::GetDropItem(Key id) { return AirDropItemDic.Get(id); }

void AirDropItemData::InitConfigs(Rows<AirDropItemData>& rows) {
  AirDropItemDic.Clear();
  for (auto& row : rows) {
    AirDropItemDic.Set(row->id, row);
  }
}

OrderedDict<AirDropReward::Key, Ptr<AirDropReward>> AirDropReward::AirDropRewardDic;

void AirDropReward::InitConfigs(Rows<AirDropReward>& rows) {
  AirDropRewardDic.Clear();
  for (auto& row : rows) {
    AirDropRewardDic.Set(row->id, row);
  }
}

OrderedDict<AirDropTransform::Key, Ptr<AirDropTransform>> AirDropTransform::AirDropTransformDic;

Ptr<AirDropTransform> AirDropTransform::GetItemById(Key id) { return AirDropTransformDic.Get(id); }

void AirDropTransform::InitConfigs(Rows<AirDropTransform>& rows) {
  AirDropTransformDic.Clear();
  for (auto& row : rows) {
    AirDropTransformDic.Set(row->id, row);
  }
}

}  // namespace Config
