/*
 * Reads the editors' tables from JSON files into the keyed stores. LoadConfigs is the entry: for
 * each table LoadConfig first resolves the key field with KeyField, then takes the rows from
 * LoadJsonConfig and their keys from KeysOf, and pairs the two lists by index. The globals
 * configDir and reviewId steer which files are read, so they must be set before LoadConfigs runs.
 * Errors leave as exceptions, apart from a table class without an asset name, which is logged and
 * leaves its store empty.
 */
#include "editor/Config4Editor.h"

#include <filesystem>

#include "qz/Format.h"
#include "qz/Logger.h"
#include "tables/BattleTables.h"
#include "tables/BossTables.h"
#include "tables/HandbookTables.h"
#include "tables/DialogueTables.h"
#include "tables/DungeonTables.h"
#include "tables/JsonRead.h"
#include "tables/LocalizationData.h"
#include "tables/MapObjectTables.h"
#include "tables/MapTables.h"
#include "tables/NpcTables.h"
#include "tables/PetTables.h"
#include "tables/RewardTables.h"
#include "tables/TaskTables.h"
#include "tables/TableSource.h"

namespace Config4Editor {

bool configLoaded = false;
std::string configDir;
// Zero or less reads the plain tables only.
int32_t reviewId = 0;

namespace detail {

std::unique_ptr<Config::LoadedRows> LoadJsonConfig(const Config::TableType& type, const std::string& dirPath) {
  if (!type.AssetName) {
    Qz::Logger::LogError(Qz::Format("{0}没有找到AssetName属性", type.name));
    return nullptr;
  }
  const std::filesystem::path folder(dirPath);
  auto readRows = [&type](const std::filesystem::path& file) {
    auto text = Config::ReadWholeFile(file);
    if (!text) throw std::runtime_error(Qz::Format("Could not find file \"{0}\"", file.string()));
    return type.Parse(*text);
  };
  auto rows = readRows(folder / (*type.AssetName + ".json"));
  // AssetAddName only switches this step on. A missing added file is skipped, while a missing main
  // file raises in readRows.
  if (reviewId > 0 && type.AssetAddName) {
    auto added = folder / Qz::Format("pingshen{0}", reviewId) / (*type.AssetName + "_a.json");
    if (std::filesystem::exists(added)) type.Append(*rows, std::move(*readRows(added)));
  }
  return rows;
}

namespace {

std::string FieldTypeName(const Config::FieldInfo& field) {
  // Indexed by field.kind, so the order of the names must follow the numbering of the kinds. Kind
  // 0 with an arrayDepth of 2 gives System.Int32[][].
  static const char* const names[] = {"System.Int32",  "System.Int64",   "System.Single", "System.Double",
                                      "System.Boolean", "System.String", "System.Object"};
  std::string name = names[field.kind];
  for (int i = 0; i < field.arrayDepth; ++i) name += "[]";
  return name;
}

}  // namespace

const Config::FieldInfo& KeyField(const Config::TableType& type, const std::string& mainkey) {
  const Config::FieldInfo* field = nullptr;
  for (const auto& f : type.fields) {
    if (mainkey == f.name) field = &f;
  }
  if (!field) throw std::runtime_error(Qz::Format("类型{0}没有字段{1}", "Config." + type.name, mainkey));
  return *field;
}

std::vector<int32_t> KeysOf(const Config::TableType& type, const Config::LoadedRows& rows,
                            const Config::FieldInfo& key) {
  const Config::FieldInfo* field = &key;
  const std::string mainkey = key.name;
  const std::string typeName = "Config." + type.name;
  std::vector<int32_t> keys;
  // An empty table returns before the type check, so a key field of an unsupported type raises
  // only once the table has rows.
  if (rows.Count() == 0) return keys;
  bool integer = field->arrayDepth == 0 && (field->kind == Config::FieldInfo::Int || field->kind == Config::FieldInfo::Long);
  if (!integer) {
    throw std::runtime_error(Qz::Format("类型{0}的字段{1}为不支持的类型{2}", typeName, mainkey, FieldTypeName(*field)));
  }
  // The rows' own JSON form carries every field, so the key is read back by name.
  std::string text = type.Write(rows);
  simdjson::dom::parser parser;
  simdjson::dom::array array;
  if (auto error = parser.parse(text).get(array)) throw std::runtime_error(simdjson::error_message(error));
  for (auto row : array) {
    // One key goes out per row even when the field is absent or holds another kind, which leaves
    // 0. LoadConfig matches keys[i] to typed[i], so no row may be skipped. A double loses its
    // fraction: 12.0 gives 12.
    int64_t value = 0;
    auto key = row[mainkey];
    if (key.error() == simdjson::SUCCESS) {
      if (key.is_int64()) {
        value = key.get_int64().value_unsafe();
      } else if (key.is_double()) {
        value = static_cast<int64_t>(key.get_double().value_unsafe());
      }
    }
    keys.push_back(static_cast<int32_t>(value));
  }
  return keys;
}

}  // namespace detail

void LoadConfigs() {
  LocalizationData::Init();
  LoadConfig<Config::TriggerItem>("id");
  LoadConfig<Config::CopyMainData>("copy_id");
  LoadConfig<Config::GameLimitItem>("limit_id");
  LoadConfig<Config::MapEvent>("zone_id");
  LoadConfig<Config::GuideBattle>("id");
  LoadConfig<Config::BattleField>("battle_id");
  LoadConfig<Config::CollectionData>("collection_id");
  LoadConfig<Config::DramaItem>("id");
  LoadConfig<Config::PetData>("pet_id");
  LoadConfig<Config::CityData>("city_id");
  LoadConfig<Config::RoomData>("roomId");
  LoadConfig<Config::RoadHall>("Hall_id");
  LoadConfig<Config::MapData>("map_id");
  LoadConfig<Config::DramaBattle>("id");
  LoadConfig<Config::Game_Reward>("reward_id");
  LoadConfig<Config::MonsterData>("monster_id");
  LoadConfig<Config::TaskSpeak>("talk_id");
  LoadConfig<Config::TaskLimit>("limit_id");
  LoadConfig<Config::NPCData>("tesk_id");
  LoadConfig<Config::Task>("id");
  // Goes through the stored rows, so it has to follow the load of TaskSpeak.
  for (auto& [id, speak] : Configs<Config::TaskSpeak>::Datas) speak->AnalysisContent();
  // Set last, so an exception from any table skips it.
  configLoaded = true;
}

}  // namespace Config4Editor
