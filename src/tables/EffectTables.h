#pragma once
// Effect, buff, character and voice tables: the row classes and their lookups.
//
// The fields between "@fields" and "@end fields" are generated from
// schema/EffectTables.tables (tools/tablegen/tablegen.py); the rest is written by hand.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "tables/OrderedDict.h"
#include "tables/Rows.h"
#include "tables/JsonBinIndex.h"
#include "tables/TableType.h"

namespace Config {

// One effect. Asset "skill_effectInfo".
struct EffectItem {
  // @fields EffectItem
  using Key = int64_t;  // the type of the lookups' keys
  int64_t id = 0;       // key
  Text bundleName;
  Text resName;
  int32_t hangType = 0;
  float scale = 0;
  Array<float> offset;
  Array<float> rotation;
  int32_t duration = 0;
  int32_t moveType = 0;
  int32_t align = 0;
  Array<float> moveSpeed;
  Array<float> accSpeed;
  int32_t moveTime = 0;
  // @end fields

  static OrderedDict<Key, Ptr<EffectItem>> EffectConfigDic;
  // The index-file road (load-all off): the open index file and the time of
  // each effect's last lookup.
  static JsonBinIndex index;
  static OrderedDict<int64_t, int64_t> configTime;
  static inline const std::string seekConfigName = "skill_effectInfo";

  // With load-all on the row in memory; otherwise read from the index file
  // on first use, kept, and stamped at every lookup.
  static Ptr<EffectItem> GetItem(Key id);
  // Opens the index file and reads its entries; throws (the loader logs it)
  // for a missing file or an entry that runs past its end. A repeated id is
  // logged and the later entry wins.
  static void LoadConfig();
  static void SetConfigTime(int64_t id);
  static void LogCount();
  // With load-all on, a repeated id is logged and the later row wins.
  static void InitConfigs(Rows<EffectItem>& rows);
};

// One buff. Asset "skill_buff".
struct BuffItem {
  // @fields BuffItem
  using Key = int64_t;  // the type of the lookups' keys
  int64_t id = 0;       // key
  int64_t effid = 0;
  int32_t goodorbad = 0;
  Text name;
  int32_t effectType = 0;
  Text icon;
  Text desc;  // text id
  // @end fields

  static OrderedDict<Key, Ptr<BuffItem>> BuffConfigDic;
  static Ptr<BuffItem> GetItem(Key id);
  // The tip's colour by effectType: 1 green, 2 red, otherwise yellow.
  engine::Color32 TipColor() const;
  static void InitConfigs(Rows<BuffItem>& rows);
};

// The voice of one cutscene line. Asset "cg_voice".
struct CGvoice {
  // @fields CGvoice
  using Key = std::string;  // the type of the lookups' keys
  Text id;                  // key
  Text music_id;
  // @end fields

  static OrderedDict<Key, Ptr<CGvoice>> CGvoiceConfigDic;
  static Ptr<CGvoice> GetItem(const Key& id);
  static void InitConfigs(Rows<CGvoice>& rows);
};

// Voices of one NPC model. Asset "model_voice".
struct ModelVoice {
  // @fields ModelVoice
  using Key = int32_t;  // the type of the lookups' keys
  int32_t id = 0;       // key
  Array<Array<int32_t>> music_id;
  // @end fields

  static OrderedDict<Key, Ptr<ModelVoice>> ModelVoiceConfigDic;
  static Ptr<ModelVoice> GetItem(Key id);
  static void InitConfigs(Rows<ModelVoice>& rows);
};

// One speech voice. Asset "speak_voice".
struct SpeakVoice {
  // @fields SpeakVoice
  using Key = int32_t;  // the type of the lookups' keys
  int32_t id = 0;       // key
  Text music_id;
  // @end fields

  static OrderedDict<Key, Ptr<SpeakVoice>> SpeakVoiceConfigDic;
  static Ptr<SpeakVoice> GetItem(Key id);
  static void InitConfigs(Rows<SpeakVoice>& rows);
};

// One sound. Asset "audio".
struct AudioItem {
  // @fields AudioItem
  using Key = int64_t;  // the type of the lookups' keys
  int64_t id = 0;       // key
  Text effid;
  int32_t Type = 0;
  int32_t Type2 = 0;
  Text name;
  // @end fields

  static OrderedDict<Key, Ptr<AudioItem>> AudioConfigsDic;
  // Loaded sound clips by name (the audio layer's own objects).
  static OrderedDict<std::string, std::shared_ptr<void>> AudioClipDic;
  // The row of the id, else the row of id 1 (null without either).
  static Ptr<AudioItem> GetItem(Key id);
  static std::shared_ptr<void> GetClip(const std::string& name);
  // Caches the clip unless the name holds one already (the first stays).
  static void AddClip(std::shared_ptr<void> clip, const std::string& name);
  static void InitConfigs(Rows<AudioItem>& rows);
};

struct SkillInfoItem;

// One unit item. Asset "unit".
struct CharaterItem {
  // @fields CharaterItem
  using Key = int64_t;  // the type of the lookups' keys
  bool IfOpen = false;
  int64_t id = 0;  // key
  int32_t prop_id = 0;
  Text prop_name;
  Text prop_icon;
  Text prop_model;
  int32_t prop_quality = 0;
  int32_t prop_type = 0;
  int32_t prop_type2 = 0;
  Text prop_explain;
  int32_t use_limit = 0;
  int32_t display_type = 0;
  Array<int32_t> sell;
  int32_t chest_reward = 0;
  int32_t fragment_reward = 0;
  // @end fields

  static OrderedDict<Key, Ptr<CharaterItem>> UnitConfigDic;
  // The row of the id, else the row of id 0 (null without either).
  static Ptr<CharaterItem> GetItem(Key id);
  // A unit item names no skills: always none, whatever the id.
  std::optional<Rows<SkillInfoItem>> GetSkillist(int64_t id) const;
  static void InitConfigs(Rows<CharaterItem>& rows);
};

// The loader's description of each class (generated).
// @table types
template <>
const TableType& TableOf<EffectItem>();
template <>
const TableType& TableOf<BuffItem>();
template <>
const TableType& TableOf<CGvoice>();
template <>
const TableType& TableOf<ModelVoice>();
template <>
const TableType& TableOf<SpeakVoice>();
template <>
const TableType& TableOf<AudioItem>();
template <>
const TableType& TableOf<CharaterItem>();
// @end table types

}  // namespace Config
