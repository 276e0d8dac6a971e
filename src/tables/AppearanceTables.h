#pragma once
// Appearance, title and honour tables: the row classes and their lookups.
//
// The fields between "@fields" and "@end fields" are generated from
// schema/AppearanceTables.tables (tools/tablegen/tablegen.py); the rest is written by hand.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "tables/OrderedDict.h"
#include "tables/Rows.h"
#include "tables/TableType.h"

namespace Config {

// One fashion piece. Asset "Clothes_Main"; "Clothes_Main_p" instead under the review switch.
struct ClothesMainData {
  // @fields ClothesMainData
  using Key = int32_t;     // the type of the lookups' keys
  int32_t Clothes_id = 0;  // key
  Text Clothes_name;       // text id
  Text prop_icon;
  Text prop_model;
  int32_t is_model = 0;
  int32_t prop_quality = 0;
  Array<int32_t> clothes;
  int32_t imit = 0;
  int32_t sex = 0;
  Text mount_point;
  Array<Array<int32_t>> add_prop;
  Array<Array<int32_t>> colour;
  Text prop_explain;      // text id
  Text Acquisition_mode;  // text id
  int32_t use_limit = 0;
  int32_t limit = 0;
  int32_t dyeing_num = 0;
  int32_t display = 0;
  // @end fields

  static OrderedDict<Key, Ptr<ClothesMainData>> ClothesMainDataConfigDic;
  enum FashionPartType : int32_t { 头发 = 1, 脸部 = 2, 上衣 = 3, 裤子 = 4, 鞋子 = 5, 手 = 6, 背部 = 7, 颈部 = 8, 眼部 = 9 };
  enum FashionPropertyType : int32_t { 固定值 = 0, 百分比 = 1 };
  enum FashionPropertyInfoType : int32_t {
    生命值 = 1, 攻击 = 2, 防御 = 3, 特攻 = 4, 特防 = 5, 命中率 = 6, 闪避率 = 7, 暴击率 = 8, 抗暴击率 = 9,
    伤害加成 = 10, 伤害减免 = 11, 攻击速度 = 12, 移动速度 = 13, 攻击距离 = 14, 警戒范围 = 15,
  };
  static Ptr<ClothesMainData> GetClothData(Key id);
  static int32_t GetThisSexFashionCount(int32_t sex);
  static std::string GetPropertyDes(int32_t property);
  // The third number, with "%" unless the first is 0 (a fixed value).
  static std::string GetFashionPropertyValue(const Array<int32_t>& entry);
  static void InitConfigs(Rows<ClothesMainData>& rows);
};

// One adornment. Asset "Decorate".
struct DecorateItem {
  // @fields DecorateItem
  using Key = int32_t;      // the type of the lookups' keys
  int32_t Decorate_id = 0;  // key
  Text Decorate_name;       // text id
  int32_t Decorate_initial = 0;
  int32_t Type = 0;
  Array<int32_t> value;
  Text prop_icon;
  Text prop_icon1;
  int32_t prop_Type = 0;
  int32_t prop_quality = 0;
  int32_t sex = 0;
  Array<Array<int32_t>> add_prop;
  Text prop_explain;      // text id
  Text Acquisition_mode;  // text id
  int32_t use_limit = 0;
  int32_t limit = 0;
  Text Unlock_Des;  // text id
  // @end fields

  static OrderedDict<Key, Ptr<DecorateItem>> DecorateItemDic;
  enum AdornType : int32_t { 头像边框 = 1, 足迹 = 2, 对话框 = 3, 队标 = 4, 头像 = 5, Count = 6 };
  static Ptr<DecorateItem> GetItem(Key id);
  static std::string GetAssetBundelName(int32_t kind);
  static void InitConfigs(Rows<DecorateItem>& rows);
};

// One honour rank. Asset "Trainer_level".
struct TrainerLevel {
  // @fields TrainerLevel
  using Key = int32_t;  // the type of the lookups' keys
  int32_t id = 0;       // key
  Text full_name;       // text id
  Text name;            // text id
  int32_t type = 0;
  int32_t type2 = 0;
  Array<int32_t> target;
  Array<Array<int32_t>> add_prop;
  int32_t reward = 0;
  Array<int32_t> reward_cost;
  int32_t Stage_reward = 0;
  // @end fields

  static OrderedDict<Key, Ptr<TrainerLevel>> TrainerLevelConfigDic;
  static Ptr<TrainerLevel> GetTrainerLevel(Key id);
  static int32_t GetTypeNum(int32_t stage);
  static Ptr<TrainerLevel> GetTypeReward(int32_t stage, int32_t step);
  // The summed bonuses (properties 1..5 and 10..12) of every rank below the
  // current one, in the order the properties first occur. Each call returns
  // its own map, so a caller may keep two ranks' totals side by side.
  static OrderedDict<int32_t, int32_t> GetAttributeAdd(int32_t currentRankId);
  static void AddDIC(OrderedDict<int32_t, int32_t>& totals, int32_t property, int32_t value);

  static void InitConfigs(Rows<TrainerLevel>& rows);
};

// One title. Asset "Title"; "Title_p" instead under the review switch.
struct Title {
  // @fields Title
  using Key = int64_t;   // the type of the lookups' keys
  int32_t Title_id = 0;  // key
  Text Title_name;
  int32_t Title_type = 0;
  int32_t achievement_id = 0;
  Text Title_Icon_ID;
  Text Title_IconShow_ID;
  Text Title_Des;  // text id
  Array<Array<int32_t>> add_prop;
  // @end fields

  static OrderedDict<Key, Ptr<Title>> TitleConfigDic;
  static Ptr<Title> GetItem(Key id);
  static void InitConfigs(Rows<Title>& rows);
};

// One tab of the title panel. Asset "TitleType".
struct TitleType {
  // @fields TitleType
  using Key = int32_t;  // the type of the lookups' keys
  int32_t Type_id = 0;  // key
  Text Type_name;       // text id
  // @end fields

  static OrderedDict<Key, Ptr<TitleType>> TitleTypeConfigDic;
  static Ptr<TitleType> GetItem(Key id);
  static void InitConfigs(Rows<TitleType>& rows);
};

// One exploit level. Asset "exploit".
struct ExploitLvl {
  // @fields ExploitLvl
  using Key = int32_t;  // the type of the lookups' keys
  int32_t lvl_id = 0;   // key
  int32_t exploit_exp = 0;
  int32_t exploit_allexp = 0;
  // @end fields

  static OrderedDict<Key, Ptr<ExploitLvl>> ExploitLvlConfigDic;
  static Ptr<ExploitLvl> GetExploitLvl(Key id);
  static void InitConfigs(Rows<ExploitLvl>& rows);
};

// The texts of one system mail. Asset "Mail_content".
struct MailContentData {
  // @fields MailContentData
  using Key = int32_t;  // the type of the lookups' keys
  int32_t mail_id = 0;  // key
  Text MailTitle;
  Text MailTitle_string;
  Text MailContent;
  Text MailContent_string;
  // @end fields

  static OrderedDict<Key, Ptr<MailContentData>> MailContentConfigDic;
  static Ptr<MailContentData> GetMailContentData(Key id);
  static void InitConfigs(Rows<MailContentData>& rows);
};

// The world-level constants, one row. Asset "worldLevel_constant".
struct WorldLevel_Constant {
  // @fields WorldLevel_Constant
  int32_t averagePlayerNum = 0;
  Array<double> bossLvPara;
  Array<int32_t> refreshTime;
  Text tips;   // text id
  Text tips2;  // text id
  // @end fields

  static Ptr<WorldLevel_Constant> worldLevel_Constant;
  static void InitConfigs(Rows<WorldLevel_Constant>& rows);
};

// The loader's description of each class (generated).
// @table types
template <>
const TableType& TableOf<ClothesMainData>();
template <>
const TableType& TableOf<DecorateItem>();
template <>
const TableType& TableOf<TrainerLevel>();
template <>
const TableType& TableOf<Title>();
template <>
const TableType& TableOf<TitleType>();
template <>
const TableType& TableOf<ExploitLvl>();
template <>
const TableType& TableOf<MailContentData>();
template <>
const TableType& TableOf<WorldLevel_Constant>();
// @end table types

}  // namespace Config
