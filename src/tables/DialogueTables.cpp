/*
 * Fills and serves the lookups for dialogues, narrations, battle messages and role actions. The
 * last three are plain: InitConfigs rebuilds a dictionary and GetItem reads it. TaskSpeak takes
 * one of two roads by TableHooks::loadAllConfig. With it on, InitConfigs stores the loaded rows
 * and GetTaskSpeak builds a row's lines at its first lookup; with it off, LoadConfig opens an
 * index file from which GetTaskSpeak parses single rows and keeps them. Either way the lines pass
 * from contentJson through _content, where text ids are replaced, into Speaklist.
 */
#include "tables/DialogueTables.h"

#include <charconv>
#include <chrono>
#include <exception>
#include <filesystem>

#include "engine/platform/Application.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "tables/JsonRead.h"
#include "tables/JsonText.h"
#include "tables/Localize.h"
#include "tables/TableHooks.h"

namespace Config {

// Short lines are accepted: a value that is not there leaves its field at the default.
TaskSpeak::SpeakContent::SpeakContent(const Array<Text>& line) {
  if (line.size() > 0) {
    std::string_view speaker = line[0];
    int32_t value = 0;
    auto [end, error] = std::from_chars(speaker.data(), speaker.data() + speaker.size(), value);
    // The whole value must be a number that fits: "1001" gives 1001, while "1001a", " 1001" and
    // the empty text give 0.
    npcid = error == std::errc() && end == speaker.data() + speaker.size() ? value : 0;
  }
  if (line.size() > 1) content = line[1];
  controlFlag = line.size() > 2 && line[2] == "true";
  if (line.size() >= 4) battleControl = line[3];
  if (line.size() > 4) voide_asset = line[4];
}

std::vector<std::string> TaskSpeak::SpeakContent::BackToJsonArr() const {
  return {std::to_string(npcid), content, controlFlag ? "true" : "false", battleControl};
}

void TaskSpeak::ReadContentJson() {
  // Empty when the lines were already read or were set directly, so _content is not overwritten.
  if (contentJson.text.empty()) return;
  const RawJson json = std::move(contentJson);
  auto result = Json::ReadTextWith(json.text, &_content, [](Json::Value& v, void* lines) {
    return Json::Read(v, *static_cast<Array<Array<Text>>*>(lines));
  });
  // The load checked the text, so this does not fail.
  if (!result.ok()) Qz::Logger::LogError(Qz::Format("TaskSpeak {0}: {1}", talk_id, result.error));
}

Array<Array<Text>>& TaskSpeak::content() {
  ReadContentJson();
  // The flag keeps the replacement to one pass; a second would look up the finished texts as if
  // they were ids.
  if (!Localization_content) {
    // Rows of a full load use the texts shared at load, even if the language has changed since;
    // other rows use the current ones.
    if (textsAtLoad) {
      for (auto& line : _content) {
        if (line.size() > 1) LocalizeInPlace(line[1], *textsAtLoad);
      }
    } else {
      for (auto& line : _content) {
        if (line.size() > 1) LocalizeInPlace(line[1]);
      }
    }
    Localization_content = true;
  }
  // Gives up this row's share of the load-time texts, which have no further use once the lines are
  // replaced.
  textsAtLoad.reset();
  return _content;
}

void TaskSpeak::AnalysisContent() {
  speaklistPending = false;
  Speaklist.clear();
  // Must come before the test below, since _content is filled only by this read.
  ReadContentJson();
  if (!_content.present()) return;
  for (const auto& line : content()) Speaklist.emplace_back(line);
}

void TaskSpeak::AnalysisContentBack() {
  std::vector<Array<Text>> lines;
  for (const auto& entry : Speaklist) {
    std::vector<std::string> line = entry.BackToJsonArr();
    lines.emplace_back(std::vector<Text>(line.begin(), line.end()));
  }
  _content.Assign(std::move(lines));
  // Drops JSON that is still unread; otherwise the next read would replace the lines just
  // assigned.
  contentJson = {};
}

OrderedDict<TaskSpeak::Key, Ptr<TaskSpeak>> TaskSpeak::TaskSpeakConfigDic{"TaskSpeak"};
JsonBinIndex TaskSpeak::index;
OrderedDict<int64_t, int64_t> TaskSpeak::configTime;
std::string TaskSpeak::seekConfigName = "speak";

Ptr<TaskSpeak> TaskSpeak::GetTaskSpeak(Key id) {
  if (TableHooks::loadAllConfig) {
    Ptr<TaskSpeak> row = TaskSpeakConfigDic.Get(id);
    // Only the first request pays for building Speaklist; AnalysisContent clears the mark.
    if (row && row->speaklistPending) row->AnalysisContent();
    return row;
  }
  if (const Ptr<TaskSpeak>* row = TaskSpeakConfigDic.Find(id)) {
    SetConfigTime(id);
    return *row;
  }
  auto text = index.ReadRow(id);
  if (!text) return nullptr;
  Ptr<TaskSpeak> row;
  try {
    row = std::static_pointer_cast<TaskSpeak>(TableOf<TaskSpeak>().ParseRow(*text));
  } catch (const std::exception& e) {
    Qz::Logger::LogError(Qz::Format("{0}.jsonbin:{1},{2}", seekConfigName, id, e.what()));
    // The failed row is not stored, so a later request for the id reads and parses it again.
    return nullptr;
  }
  // Done before the row is stored, so a row found in the dictionary on this road already has its
  // Speaklist.
  row->AnalysisContent();
  TaskSpeakConfigDic.Set(id, row);
  SetConfigTime(id);
  return row;
}

void TaskSpeak::LoadConfig() {
  configTime.Clear();
  std::string error;
  auto path = std::filesystem::path(engine::Application::persistentDataPath()) / (seekConfigName + ".jsonbin");
  if (!index.Open(path, &error)) Qz::Logger::LogError(Qz::Format("{0}.jsonbin:{1}", seekConfigName, error));
}

void TaskSpeak::SetConfigTime(int64_t id) {
  if (TableHooks::loadAllConfig) return;
  auto now = std::chrono::system_clock::now().time_since_epoch();
  // Time of the last request in steps of 100 nanoseconds: one second counts as 10,000,000.
  configTime.Set(id, std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() / 100);
}

void TaskSpeak::LogCount() {
  Qz::Logger::LogError("================================");
  Qz::Logger::LogError("TaskSpeak  OffsetConfigDic  " + std::to_string(index.OffsetConfigDic.Count()));
  Qz::Logger::LogError("TaskSpeak  TaskSpeakConfigDic  " + std::to_string(TaskSpeakConfigDic.Count()));
}

void TaskSpeak::InitConfigs(Rows<TaskSpeak>& rows) {
  TaskSpeakConfigDic.Clear();
  // On the index road the passed rows are not used; the dictionary starts empty and fills as talks
  // are requested.
  if (!TableHooks::loadAllConfig) {
    LoadConfig();
    return;
  }
  // The lines are read on first read, from the texts as they are now.
  auto texts = LocalizationData::ShareTexts();
  TaskSpeakConfigDic.Reserve(rows.size());
  for (auto& row : rows) {
    if (!row->Localization_content) row->textsAtLoad = texts;
    row->speaklistPending = true;
    TaskSpeakConfigDic.Set(row->talk_id, row);
  }
}

OrderedDict<PlotSpeak::Key, Ptr<PlotSpeak>> PlotSpeak::PlotSpeakConfigDic{"PlotSpeak"};

Ptr<PlotSpeak> PlotSpeak::GetItem(Key id) { return PlotSpeakConfigDic.Get(id); }

void PlotSpeak::InitConfigs(Rows<PlotSpeak>& rows) {
  PlotSpeakConfigDic.Clear();
  LocalizeRows(rows, &PlotSpeak::speak_content);
  for (auto& row : rows) {
    PlotSpeakConfigDic.Set(row->plotspeak_id, row);
  }
}

OrderedDict<ShoutData::Key, Ptr<ShoutData>> ShoutData::ShoutDataConfigDic{"ShoutData"};

Ptr<ShoutData> ShoutData::GetItem(Key id) { return ShoutDataConfigDic.Get(id); }

void ShoutData::InitConfigs(Rows<ShoutData>& rows) {
  ShoutDataConfigDic.Clear();
  LocalizeRows(rows, &ShoutData::shout_text);
  for (auto& row : rows) {
    ShoutDataConfigDic.Set(row->shout_id, row);
  }
}

OrderedDict<ActionTalkData::Key, Ptr<ActionTalkData>> ActionTalkData::ActionTalkDataConfigDic{"ActionTalkData"};

Ptr<ActionTalkData> ActionTalkData::GetItem(const Key& id) { return ActionTalkDataConfigDic.Get(id); }

// Neither field is a text id, so there is no localizing step here.
void ActionTalkData::InitConfigs(Rows<ActionTalkData>& rows) {
  ActionTalkDataConfigDic.Clear();
  for (auto& row : rows) {
    ActionTalkDataConfigDic.Set(row->Action_name, row);
  }
}

}  // namespace Config
