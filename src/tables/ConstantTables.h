#pragma once
// Game constants, prompts and unlock previews: the game-constant row with
// its colour and power-score helpers, short prompts, templates of system
// chat messages, hyperlink jump targets, chat channels, loading-screen tips,
// player levels and the feature unlock previews.
//
// The fields between "@fields" and "@end fields" are generated from
// schema/ConstantTables.tables (tools/tablegen/tablegen.py); the rest is written by hand.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "tables/OrderedDict.h"
#include "tables/Rows.h"
#include "tables/TableType.h"

namespace Config {

// The game's constants; callers read the row with id 1 or the first row.
// Asset "game_constant"; "game_constant_p" instead under the review switch.
//
// A property entry, as GetPropertyValue and GetCrystalZScore read it, is
// [percentage flag, property type, own value, growth value]; a non-zero flag
// marks a percentage property whose values are in ten-thousandths.
struct GameConstant {
  // Which properties a multiplier applies to.
  enum class PROPERTY_MULTIPLE_TYPE : int32_t { AUXILIARY = 0, MAIN = 1, ALL = 2, NONE = 3 };
  // How a property entry grows.
  enum class PROPERTY_MULTIPLE_TYPE2 : int32_t { GROW_UP_ADD = 0, GROW_UP = 1, OWN = 2 };

  // @fields GameConstant
  using Key = int64_t;      // the type of the lookups' keys
  int64_t constant_id = 0;  // key
  Array<int32_t> pet_position;
  int32_t Speak_Limit = 0;
  int32_t riot_rate = 0;
  Array<int32_t> esoteric_pos;
  Array<Array<Text>> character_colour;
  Array<int32_t> name_cost;
  int32_t indivi_prop = 0;
  Array<Array<float>> pk_map_center;
  Array<int32_t> indivi_num;
  Array<double> indivi_coefficient;
  Array<Array<int32_t>> indivi_range;
  Array<int32_t> indivi_refresh_para;
  Array<int32_t> pet_character;
  Array<int32_t> pet_characteristic;
  Array<int32_t> Police_quick;
  int32_t MountFosterCostItemID = 0;
  int32_t illus_guess = 0;
  float champion_prop_rate = 0;
  double light_prop_rate = 0;
  Array<double> combat_power;
  int32_t Chest_cost = 0;
  Array<double> zcrystal_power;
  Array<Text> zcrystal_color;
  int32_t half_exp = 0;
  int32_t teamfbmax = 0;
  int32_t singlefbmax = 0;
  int32_t offline_battle_lv = 0;
  int32_t offline_time_min = 0;
  int32_t offline_time_max = 0;
  double offline_reward_attenuation = 0;
  int32_t offline_ini_point = 0;
  Array<int32_t> balls_prop_id;
  double field_enemy = 0;
  int32_t esoteric_ini_slots = 0;
  Text free_desc1;             // text id
  Text free_desc2;             // text id
  Text free_desc3;             // text id
  Array<Text> team_role;       // text id
  Array<Text> team_role_desc;  // text id
  Array<Text> pet_attr_desc;   // text id
  Array<Text> pet_attr_desc2;  // text id
  Array<Text> pet_attr_desc3;  // text id
  Array<Text> pet_attr_desc4;  // text id
  int32_t tasksecurity_Level = 0;
  Text brasko_resume;   // text id
  Text tidmore_resume;  // text id
  Text velwick_resume;  // text id
  int32_t RoadHallBoss_PunishmentCost = 0;
  int32_t Boss_PunishmentCost = 0;
  Array<int32_t> pet_score;
  Array<Text> pet_score2name;  // text id
  Array<Array<Text>> pet_score2color;
  Array<Array<Text>> pet_characteristiccolor;
  Array<double> Illustrations_position;
  Array<double> Illustrations_rotation;
  int32_t Practice_quicken = 0;
  int32_t Reset_Practice_Time = 0;
  int32_t Reset_Pop = 0;
  int32_t Reset_Practice = 0;
  int32_t Practice_Tidbit__reward = 0;
  int32_t RMB_Diamonds = 0;
  Array<int32_t> tasksecurity_reward_easy;
  Array<int32_t> tasksecurity_reward_hard;
  Text medal_Des;  // text id
  int32_t Share_Diamonds = 0;
  Array<int32_t> mysteryStore_goods_num;
  int32_t mysteryStore_refresh_time = 0;
  Array<int32_t> mysteryStore_refresh_cost;
  Text Rank_Des;  // text id
  Array<int32_t> Establish_Family;
  Text Family_Des;  // text id
  Array<int32_t> Family_Icon;
  int32_t Family_Cost = 0;
  int32_t Family_Name_limit = 0;
  Array<Text> Family_Name;  // text id
  int32_t Family_Notice_limit = 0;
  double capFail_addRate = 0;
  int32_t daily_chest = 0;
  int32_t daily_postcard = 0;
  int32_t arena_battle_point = 0;
  int32_t pk_battle_point = 0;
  int32_t test_battle_point = 0;
  Text DefaultPosStr;
  int32_t pp_init = 0;
  int32_t Blood_strip = 0;
  Array<int32_t> pp_recover_interval;
  Text gene_extract_tips;
  Text activity_Des;
  Array<int32_t> strong_color;
  Array<Text> pet_quality;
  Array<Text> prop_quality;
  Array<Text> pet_stage;
  float help_transfer_cd = 0;
  Array<Text> copy_difficulty;
  Array<Text> type_name;
  Text TeamExp_info;
  Array<Array<int32_t>> TeamExp;
  Array<Array<Text>> pet_depaCol;
  int32_t collect_allchest__reward = 0;
  int32_t collect_allpostcard__reward = 0;
  Text abandon_tips;       // text id
  Text abandon_tips2;      // text id
  Text reward_tips;        // text id
  Text illustration_tips;  // text id
  Array<int32_t> RunTask_Reward;
  Array<Text> evoStageName;  // text id
  Array<int32_t> FamilyBattle_Open_time;
  Array<int32_t> FamilyBattle_tasks;
  Array<double> equip_coefficient;
  int32_t equip_solve_cost = 0;
  int32_t ADNoticeCD = 0;
  float Heterochrome_prop_rate = 0;
  Array<Array<int32_t>> Lighthouse_message;
  int32_t MaxFamilyReNameCount = 0;
  Array<int32_t> FamilyReNameCost;
  Array<float> capture_rate;
  Array<float> rob_coordinates;
  Array<int32_t> FamilyAutomaticRecruitment;
  Array<Text> Code_name;  // text id
  int32_t free_Count = 0;
  int32_t pay_Count = 0;
  Array<int32_t> hangup_Cost;
  int32_t hangup_Maxtime = 0;
  int32_t hangup_UpdateInterval = 0;
  int32_t hangup_FastTime = 0;
  // @end fields

  static OrderedDict<Key, Ptr<GameConstant>> GameConstantConfigDic;

  // The first row of the asset.
  static Ptr<GameConstant> GetItemDefault();
  // The colour of a character type (main or second colour); "#454545"
  // without a row for the type.
  static engine::Color GetColor(int32_t type, bool isMainColor);
  // "#RRGGBB" (the "#" optional) to a colour of alpha 1; the empty text gives
  // all four channels 0. Text that is not hexadecimal reads as 0 (black).
  static engine::Color StringToColor(const std::string& text);
  static engine::Color IntToColor(int32_t value);
  // The power score of a Z-crystal property entry; 0 for none.
  static double GetCrystalZScore(const Array<int32_t>* entry);
  // The value of a property entry grown by type2 (a PROPERTY_MULTIPLE_TYPE2)
  // with `multiple` applied as the multiplier type (a PROPERTY_MULTIPLE_TYPE)
  // says; 0 for none.
  static float GetPropertyValue(const Array<int32_t>* entry, int32_t type2, double multiple, int32_t multipleType);
  // The same value as shown: percentages with "%"; the empty text for none.
  static std::string GetPropertyValueInfo(const Array<int32_t>* entry, int32_t type2, double multiple,
                                          int32_t multipleType);
  static std::string GetStrong_Color(int32_t strongLv);
  // The emoticon code of 1-based index; a bad index is logged and gives the
  // first code.
  static std::string GetEmoticon(const GameConstant& row, int32_t index);

  static void InitConfigs(Rows<GameConstant>& rows);
};

// One prompt. Asset "game_prompt".
struct GamePrompt {
  static constexpr int64_t SelfvaluePromptId = 10001;

  // @fields GamePrompt
  using Key = int64_t;    // the type of the lookups' keys
  int64_t prompt_id = 0;  // key
  Text prompt_string;     // text id
  Text prompt_china;      // text id
  // @end fields

  static OrderedDict<Key, Ptr<GamePrompt>> GamePromptConfigDic;
  static Ptr<GamePrompt> GetItem(Key id);
  static void InitConfigs(Rows<GamePrompt>& rows);
};

// One template of a system message shown in chat. Asset "Message_content".
struct MessageContent {
  // @fields MessageContent
  using Key = int64_t;     // the type of the lookups' keys
  int32_t message_id = 0;  // key
  int32_t notice_type = 0;
  Array<int32_t> messate_type;
  Text messageContent;
  int32_t UI_prefab = 0;
  Array<int32_t> model;
  int32_t jump_id = 0;
  Text messageContent_string;
  Text info;
  Text extra;
  // @end fields

  static OrderedDict<Key, Ptr<MessageContent>> MessageContentConfigDic;
  static Ptr<MessageContent> GetItem(Key id);
  // The same look-up without a missed-look-up line: most chat lines name no
  // template (id 0), which is no miss.
  static Ptr<MessageContent> FindItem(Key id);
  static void InitConfigs(Rows<MessageContent>& rows);
};

// One jump target of a hyperlink. Asset "Hyperlink".
struct HyperlinkItem {
  // @fields HyperlinkItem
  using Key = int32_t;  // the type of the lookups' keys
  int32_t id = 0;       // key
  int32_t type = 0;
  Text info;
  int32_t type1 = 0;
  Text info1;
  int32_t type2 = 0;
  Text info2;
  // @end fields

  static OrderedDict<Key, Ptr<HyperlinkItem>> HyperlinkConfigDic;
  static void InitConfigs(Rows<HyperlinkItem>& rows);
};

// One chat channel. Asset "channel".
struct Channel {
  // @fields Channel
  using Key = int64_t;  // the type of the lookups' keys
  int32_t id = 0;       // key
  Text name;            // text id
  int32_t cd = 0;
  int32_t limit = 0;
  int32_t game_limit = 0;
  Array<Array<int32_t>> game_prop;
  int32_t recove = 0;
  int32_t max_length = 0;
  int32_t off_message = 0;
  // @end fields

  static OrderedDict<Key, Ptr<Channel>> ChannelConfigDic;
  static Ptr<Channel> GetItem(Key id);
  static void InitConfigs(Rows<Channel>& rows);
};

// One tip of the loading screen. Asset "Loading_tips".
struct LoadingTip {
  // @fields LoadingTip
  using Key = int32_t;  // the type of the lookups' keys
  int32_t id = 0;       // key
  Text Textcontent;
  int32_t Type = 0;
  // @end fields

  static OrderedDict<Key, Ptr<LoadingTip>> LoadingTipDic;
  // The tip of an id drawn evenly from 1 to the number of tips; none when no
  // tip has the drawn id.
  static Ptr<LoadingTip> RandomGetLoadingTip();
  static void InitConfigs(Rows<LoadingTip>& rows);
};

// One player level. Asset "player_lvl".
struct PlayerLv {
  // @fields PlayerLv
  using Key = int32_t;  // the type of the lookups' keys
  int32_t lvl_id = 0;   // key
  int32_t lvl_exp = 0;
  int32_t all_exp = 0;
  int32_t lvl_phy = 0;
  double offline_battletime = 0;
  int32_t recommend_capability = 0;
  // @end fields

  static OrderedDict<Key, Ptr<PlayerLv>> PlayerLvConfigDic;
  static Ptr<PlayerLv> GetItem(Key lv);
  // The level whose key comes last (the last level of the asset); none for
  // an empty table.
  static Ptr<PlayerLv> GetMaxLvData();
  static void InitConfigs(Rows<PlayerLv>& rows);
};

// One feature and the player level that opens it. Asset "Unlock_Preview".
struct UnlockPreviewData {
  // @fields UnlockPreviewData
  using Key = int32_t;  // the type of the lookups' keys
  int32_t unlock_limt = 0;
  int32_t id = 0;
  int32_t type = 0;  // key
  Text name;         // text id
  int32_t mode = 0;
  Text Icon_id;
  Text Model_id;
  double Model_Size = 0;
  Text function_Des;  // text id
  Text unlock_Des;    // text id
  // @end fields

  // Feature type to row.
  static OrderedDict<Key, Ptr<UnlockPreviewData>> UnlockPreviewDataConfigs;
  // The rows of UnlockPreviewDataConfigs by rising opening level.
  static Rows<UnlockPreviewData> UnlockPreviewDataList_BySort;
  // Level to the rows opening at it (rows with id 0 left out).
  static OrderedDict<int32_t, Rows<UnlockPreviewData>> UnlockPreviewDataConfigs_RepeatLv;
  // Those groups by the level of their first row.
  static std::vector<Rows<UnlockPreviewData>> UnlockPreviewDataConfigsList_RepeatLv_BySort;

  static Ptr<UnlockPreviewData> GetUnlockPreview(Key type);
  static int32_t GetIDByType(int32_t type);
  static Ptr<UnlockPreviewData> GetUnlockPreviewData(int32_t level);
  // The row before the first sorted row of the type (with an id); none when
  // no row matches or the match is the first row.
  static Ptr<UnlockPreviewData> GetLastUnlockPreview(int32_t type);
  // The feature with the highest opening level; none for an empty table.
  static Ptr<UnlockPreviewData> GetLastUnlockPreviewData();
  static void InitConfigs(Rows<UnlockPreviewData>& rows);
};

// The loader's description of each class (generated).
// @table types
template <>
const TableType& TableOf<GameConstant>();
template <>
const TableType& TableOf<GamePrompt>();
template <>
const TableType& TableOf<MessageContent>();
template <>
const TableType& TableOf<HyperlinkItem>();
template <>
const TableType& TableOf<Channel>();
template <>
const TableType& TableOf<LoadingTip>();
template <>
const TableType& TableOf<PlayerLv>();
template <>
const TableType& TableOf<UnlockPreviewData>();
// @end table types

}  // namespace Config
