#pragma once
// The client-side configurations of the server-defined activities. They are
// no table assets: the server sends each as JSON text inside its activity
// record (the common configuration, a kind's own configuration, the text
// table inside the common one), and the activity models read them with
// Config::ReadJsonText. Members match the JSON keys exactly; unknown keys
// are skipped and missing ones keep their defaults.
//
// The fields between "@fields" and "@end fields" are generated from
// schema/DynamicActivityTables.tables (tools/tablegen/tablegen.py); the
// rest is written by hand.

#include <cstdint>
#include <string>
#include <vector>

#include "tables/Rows.h"
#include "tables/TableType.h"

namespace Config {

// Holds the records; the activity models name them as their own nested
// types (Model::DynamicActivity::ActivityConfig and so on).
struct DynamicActivityRecords {
  // One text of an activity's text table in three languages.
  struct Activitylocalization {
    // @fields DynamicActivityRecords.Activitylocalization
  std::string key;
  std::string chinese;
  std::string english;
  std::string chineseTraditional;
    // @end fields
  };

  // The common client configuration of every activity.
  struct ActivityConfig {
    // @fields DynamicActivityRecords.ActivityConfig
  std::string IconUrl;
  int32_t ActivityType = 0;
  std::string Localization;
  std::vector<Activitylocalization> localization;
  int32_t adId = 0;
    // @end fields
  };

  // One discounted offer of a sale module.
  struct Sale {
    // @fields DynamicActivityRecords.Sale
  int32_t Id = 0;
  int32_t SaleRewardId = 0;
  std::string Name;
  int32_t Currency = 0;
  float OriPrice = 0;
  float Price = 0;
  int32_t LimitCount = 0;
  int32_t buyCount = 0;  // not in the JSON
    // @end fields
  };

  // A task module's tasks: [task id, permanence flag] pairs.
  struct TaskIds {
    // @fields DynamicActivityRecords.TaskIds
  Array<Array<int32_t>> Tasks;
    // @end fields
  };

  // A sale module's offers.
  struct BuyItem {
    // @fields DynamicActivityRecords.BuyItem
  std::vector<Sale> Items;
    // @end fields
  };

  // One module of a day's content; ExtraData is JSON text of a TaskIds or
  // a BuyItem, which the kind reads into taskids or saleItems.
  struct ActivityModuleConfig {
    // @fields DynamicActivityRecords.ActivityModuleConfig
  int32_t Id = 0;
  std::string Name;
  int32_t Type = 0;
  std::string ExtraData;
  Array<Array<int32_t>> taskids;  // not in the JSON
  std::vector<Sale> saleItems;  // not in the JSON
    // @end fields
  };

  // The turntable kind's configuration.
  struct LuckyWheelActivityConfig {
    // @fields DynamicActivityRecords.LuckyWheelActivityConfig
  float scoreRate = 0;
    // @end fields
  };

  // The draw kind's constants.
  struct LumbroxConstant {
    // @fields DynamicActivityRecords.LumbroxConstant
  int32_t refresh_cost = 0;
  int32_t cd = 0;
  int32_t consumption_id = 0;
  Array<int32_t> cost_num;
  Array<Array<int32_t>> refresh_num;
  Array<Array<int32_t>> integral_box;
    // @end fields
  };

  // One reward of the draw pool.
  struct LumbroxReward {
    // @fields DynamicActivityRecords.LumbroxReward
  int32_t reward_id = 0;
  std::string reward_des;
  std::string icon_url;
  int32_t check_bag_type = 0;
  int32_t reward_type = 0;
  Array<Array<int32_t>> props_id;
  int32_t lumbrox_type = 0;
  int32_t rare_type = 0;
  int32_t refresh_weight = 0;
  int32_t rewrard_weight = 0;
  int32_t notice = 0;
    // @end fields
  };
};

// @table types
template <>
ReadResult ReadJsonText<DynamicActivityRecords::Activitylocalization>(std::string_view text, DynamicActivityRecords::Activitylocalization& out);
template <>
ReadResult ReadJsonText<std::vector<DynamicActivityRecords::Activitylocalization>>(std::string_view text, std::vector<DynamicActivityRecords::Activitylocalization>& out);
template <>
ReadResult ReadJsonText<DynamicActivityRecords::ActivityConfig>(std::string_view text, DynamicActivityRecords::ActivityConfig& out);
template <>
ReadResult ReadJsonText<std::vector<DynamicActivityRecords::ActivityConfig>>(std::string_view text, std::vector<DynamicActivityRecords::ActivityConfig>& out);
template <>
ReadResult ReadJsonText<DynamicActivityRecords::Sale>(std::string_view text, DynamicActivityRecords::Sale& out);
template <>
ReadResult ReadJsonText<std::vector<DynamicActivityRecords::Sale>>(std::string_view text, std::vector<DynamicActivityRecords::Sale>& out);
template <>
ReadResult ReadJsonText<DynamicActivityRecords::TaskIds>(std::string_view text, DynamicActivityRecords::TaskIds& out);
template <>
ReadResult ReadJsonText<std::vector<DynamicActivityRecords::TaskIds>>(std::string_view text, std::vector<DynamicActivityRecords::TaskIds>& out);
template <>
ReadResult ReadJsonText<DynamicActivityRecords::BuyItem>(std::string_view text, DynamicActivityRecords::BuyItem& out);
template <>
ReadResult ReadJsonText<std::vector<DynamicActivityRecords::BuyItem>>(std::string_view text, std::vector<DynamicActivityRecords::BuyItem>& out);
template <>
ReadResult ReadJsonText<DynamicActivityRecords::ActivityModuleConfig>(std::string_view text, DynamicActivityRecords::ActivityModuleConfig& out);
template <>
ReadResult ReadJsonText<std::vector<DynamicActivityRecords::ActivityModuleConfig>>(std::string_view text, std::vector<DynamicActivityRecords::ActivityModuleConfig>& out);
template <>
ReadResult ReadJsonText<DynamicActivityRecords::LuckyWheelActivityConfig>(std::string_view text, DynamicActivityRecords::LuckyWheelActivityConfig& out);
template <>
ReadResult ReadJsonText<std::vector<DynamicActivityRecords::LuckyWheelActivityConfig>>(std::string_view text, std::vector<DynamicActivityRecords::LuckyWheelActivityConfig>& out);
template <>
ReadResult ReadJsonText<DynamicActivityRecords::LumbroxConstant>(std::string_view text, DynamicActivityRecords::LumbroxConstant& out);
template <>
ReadResult ReadJsonText<std::vector<DynamicActivityRecords::LumbroxConstant>>(std::string_view text, std::vector<DynamicActivityRecords::LumbroxConstant>& out);
template <>
ReadResult ReadJsonText<DynamicActivityRecords::LumbroxReward>(std::string_view text, DynamicActivityRecords::LumbroxReward& out);
template <>
ReadResult ReadJsonText<std::vector<DynamicActivityRecords::LumbroxReward>>(std::string_view text, std::vector<DynamicActivityRecords::LumbroxReward>& out);
// @end table types

}  // namespace Config
