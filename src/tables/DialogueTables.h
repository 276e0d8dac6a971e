#pragma once
// Dialogue tables: the row classes and their lookups.
//
// The fields between "@fields" and "@end fields" are generated from
// schema/DialogueTables.tables (tools/tablegen/tablegen.py); the rest is written by hand.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "tables/JsonBinIndex.h"
#include "tables/OrderedDict.h"
#include "tables/Rows.h"
#include "tables/TableType.h"

namespace Config {

struct SharedTexts;

// One dialogue. Asset "speak"; the rows of "speak_a" appended under the review switch.
struct TaskSpeak {
  // One parsed line of the dialogue.
  struct SpeakContent {
    SpeakContent() = default;
    // One line: speaker, text, "true" for the action mark, battle outcome, voice.
    explicit SpeakContent(const Array<Text>& line);
    // The four-value line of the editor (the voice is not written).
    std::vector<std::string> BackToJsonArr() const;
    int32_t npcid = 0;
    std::string content;
    bool controlFlag = false;
    std::string battleControl;
    std::string voide_asset;
  };

  bool speaklistPending = false;  // (see below) first, in the room before the key

  // @fields TaskSpeak
  using Key = int32_t;  // the type of the lookups' keys
  int32_t talk_id = 0;  // key
  int32_t npc_id = 0;
  bool Localization_content = false;    // not in the JSON
  Array<Array<Text>> _content;          // not in the JSON
  std::vector<SpeakContent> Speaklist;  // not in the JSON
  // @end fields

  TaskSpeak() = default;
  TaskSpeak(int32_t talkId, int32_t npcId) : talk_id(talkId), npc_id(npcId) {}

  // The lines; each line's text (value 1) replaced by its text on first read.
  Array<Array<Text>>& content();
  void Setcontent(Array<Array<Text>> lines) {
    _content = std::move(lines);
    contentJson = {};
  }
  // The lines as the table writes them, read into content on first read.
  void Setcontent(RawJson lines) { contentJson = std::move(lines); }
  // Rebuilds Speaklist from content; and back (editor).
  void AnalysisContent();
  void AnalysisContentBack();

  // A row reads its lines (content, Speaklist) on first read through
  // GetTaskSpeak or content(): from their JSON text, which the load checked,
  // and for a row of a full load with the language texts as they were at
  // load. The same lines as building them at load, without the work and the
  // room for the talks nobody opens.
  RawJson contentJson;
  std::shared_ptr<const SharedTexts> textsAtLoad;
  // contentJson read into _content (once).
  void ReadContentJson();

  static OrderedDict<Key, Ptr<TaskSpeak>> TaskSpeakConfigDic;
  // The index-file road, taken only with the load-all setting off.
  static JsonBinIndex index;
  static OrderedDict<int64_t, int64_t> configTime;
  static std::string seekConfigName;
  static Ptr<TaskSpeak> GetTaskSpeak(Key id);
  static void LoadConfig();
  static void SetConfigTime(int64_t id);
  static void LogCount();
  static void InitConfigs(Rows<TaskSpeak>& rows);
};

// One narration. Asset "plot_speak".
struct PlotSpeak {
  // @fields PlotSpeak
  using Key = int32_t;        // the type of the lookups' keys
  int32_t plotspeak_id = 0;   // key
  Array<Text> speak_content;  // text id
  Array<int32_t> npc_id;
  Text npc_bust;
  Array<int32_t> speak_limit;
  // @end fields

  static OrderedDict<Key, Ptr<PlotSpeak>> PlotSpeakConfigDic;
  static Ptr<PlotSpeak> GetItem(Key id);
  static Ptr<PlotSpeak> GetPlotSpeak(Key id) { return GetItem(id); }
  static void InitConfigs(Rows<PlotSpeak>& rows);
};

// One battle quick message. Asset "shout".
struct ShoutData {
  // @fields ShoutData
  using Key = int32_t;   // the type of the lookups' keys
  int32_t shout_id = 0;  // key
  Text shout_text;       // text id
  // @end fields

  static OrderedDict<Key, Ptr<ShoutData>> ShoutDataConfigDic;
  static Ptr<ShoutData> GetItem(Key id);
  static Ptr<ShoutData> GetShout(Key id) { return GetItem(id); }
  static void InitConfigs(Rows<ShoutData>& rows);
};

// One role action (emote). Asset "Action_talk".
struct ActionTalkData {
  // @fields ActionTalkData
  using Key = std::string;  // the type of the lookups' keys
  Text Action_name;         // key
  Text Action_talk;
  // @end fields

  static OrderedDict<Key, Ptr<ActionTalkData>> ActionTalkDataConfigDic;
  static Ptr<ActionTalkData> GetItem(const Key& id);
  static Ptr<ActionTalkData> GetActionData(const Key& id) { return GetItem(id); }
  static void InitConfigs(Rows<ActionTalkData>& rows);
};

// The loader's description of each class (generated).
// @table types
template <>
const TableType& TableOf<TaskSpeak>();
template <>
const TableType& TableOf<PlotSpeak>();
template <>
const TableType& TableOf<ShoutData>();
template <>
const TableType& TableOf<ActionTalkData>();
// @end table types

}  // namespace Config
