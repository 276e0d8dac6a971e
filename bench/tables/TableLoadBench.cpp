// Start-up table loading at production size.
//
// The data set is generated when the benchmark starts, never stored: every
// table of the start-up schedule gets rows made from its own field list
// (numbers, text ids, names, arrays and arrays of arrays of typical sizes),
// the large tables many (dialogues, tasks, rewards, items, skills, effects,
// monsters, units), the rest a few hundred each: about 120,000 rows and 35 MB
// of JSON. A language file of 100,000 texts goes with it, and the tables'
// text ids refer to its keys, the tasks' conditions and next tasks to rows
// of the condition and task tables, and talk conditions to talks (so that
// the load's checks pass as on content, instead of writing a warning each).
//
// BM_LoadAllTables measures what the start-up does: the language file read
// into the language table, then the 16 steps of the schedule (each asset's
// text copied out of memory as a bundle hands it over, parsed, and given to
// its InitConfigs), into empty tables. BM_ReloadAllTables does the same over
// loaded tables, as a return to the login does (the old rows are freed on
// the way). Counters: MB of JSON, rows, and the peak memory the first load
// of the process needs beyond what it held before (the generated texts are
// held before), in MB and as a multiple of the table JSON and of all JSON,
// and what of it the loaded tables keep (retained_MB); the largest table
// text (the parser's buffers grow with it); the warnings a load writes
// (load_warnings, per load).
//
// The JSON reader's own floors on the same input (every table text and the
// language file): each text copied as the load copies it, then every value
// of it visited by the reader alone, with no rows built. BM_SimdjsonFloor is
// the On-Demand reader the load itself uses; BM_SimdjsonDomFloor the DOM
// reader (which picks the widest kernel the machine runs). BM_LoadAllTables
// reports its mean time over each floor's mean time of passes measured
// beside it in the same run (x_simdjson_floor, x_simdjson_dom_floor), so
// that both sides of a ratio are the same kind of figure.

#include <benchmark/benchmark.h>
#include "tables/Simdjson.h"

#include <algorithm>
#include <chrono>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <random>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Allocator.h"
#include "qz/Logger.h"
#include "support/BenchProcess.h"
#include "tables/ConfigLoadSchedule.h"
#include "tables/ConfigManager.h"
#include "tables/LocalizationData.h"
#include "tables/PaddedText.h"
#include "tables/TableSource.h"

namespace {

constexpr int kTexts = 100000;

// Rows of the large tables; every other scheduled table gets kOtherRows.
const std::map<std::string, int> kLargeTables = {
    {"speak", 12000},        {"task", 6000},          {"task_limit", 9000},   {"game_reward", 12000},
    {"game_prop", 5000},     {"skills", 2500},        {"monster_skill", 3500}, {"skill_effectInfo", 7000},
    {"skill_buff", 1500},    {"pet_main", 1200},      {"npc", 2500},          {"monster_main", 2500},
    {"units", 2500},         {"copy_battle", 3000},   {"battle_field", 600},  {"Map_event", 1500},
    {"triggers", 1500},      {"plot_speak", 2000},    {"store", 2000},        {"Equip_base", 1500},
};
constexpr int kOtherRows = 240;

// Number fields that name a row of another table get keys of that table, as
// content does: the load then checks them as it checks real content, instead
// of writing a warning per unresolved id (which the client's content does not
// have).
const std::map<std::pair<std::string, std::string>, std::string> kReferences = {
    {{"Task", "completeValue"}, "task_limit"},
    {{"Task", "next_task"}, "task"},
};

class MemorySource : public Config::TableSource {
 public:
  std::map<std::string, std::string, std::less<>> texts;
  std::optional<std::string> LoadText(std::string_view name) override {
    std::string text;
    if (!LoadTextInto(name, text)) return std::nullopt;
    return text;
  }
  bool LoadTextInto(std::string_view name, std::string& text) override {
    auto it = texts.find(name);
    if (it == texts.end()) return false;
    Config::PaddedCopyInto(it->second, text);  // a copy, as the bundle source writes it
    return true;
  }
};

// Counts what the loads log, so that the run fails when they log anything
// (the lines themselves would be the loads' own, and long).
class QuietSink : public engine::LogSink {
 public:
  size_t errors = 0, warnings = 0;
  void Write(engine::LogLevel level, std::string_view) override {
    if (level >= engine::LogLevel::Error) ++errors;
    if (level == engine::LogLevel::Warning) ++warnings;
  }
};

class Generator {
 public:
  std::mt19937 random{12345};
  int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); }

  std::string typeName;  // the table being written

  void Scalar(std::string& out, const Config::FieldInfo& field, int row, bool inArray) {
    switch (field.kind) {
      case Config::FieldInfo::Int:
      case Config::FieldInfo::Long:
        if (auto ref = kReferences.find({typeName, field.name}); ref != kReferences.end()) {
          out += std::to_string(100000 + Int(0, kLargeTables.at(ref->second) - 1));
        } else if (field.isKey && !inArray) {
          out += std::to_string(100000 + row);
        } else {
          int magnitude = Int(0, 3);
          out += std::to_string(magnitude == 0 ? Int(0, 9) : magnitude == 1 ? Int(10, 999) : magnitude == 2 ? Int(1000, 99999) : Int(1000000, 99999999));
        }
        break;
      case Config::FieldInfo::Float:
      case Config::FieldInfo::Double: {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.2f", Int(0, 100000) / 100.0);
        out += buffer;
        break;
      }
      case Config::FieldInfo::Bool:
        out += Int(0, 1) ? "true" : "false";
        break;
      case Config::FieldInfo::String:
        out += '"';
        if (field.isKey && !inArray) {
          out += 'k';
          out += std::to_string(100000 + row);
        } else {
          // Texts, and the other strings too: several loaders read strings
          // the schema does not mark as texts through the language table, so
          // every string is a text id the language file holds (a missed one
          // would be a warning inside the timed load).
          out += '-';
          out += std::to_string(1000000 + Int(0, kTexts - 1));
        }
        out += '"';
        break;
      case Config::FieldInfo::Object:
        out += "null";
        break;
    }
  }

  void Value(std::string& out, const Config::FieldInfo& field, int row, int depth) {
    if (depth == 1 && typeName == "TaskLimit" && std::strcmp(field.name, "limit_condit") == 0) {
      // One condition: its kind, then its values; a talk condition (5)
      // names a talk.
      const int kind = Int(1, 9);
      out += '[' + std::to_string(kind) + ',' +
             std::to_string(kind == 5 ? 100000 + Int(0, kLargeTables.at("speak") - 1) : Int(0, 99999));
      for (int i = Int(0, 2); i > 0; --i) out += ',' + std::to_string(Int(0, 999));
      out += ']';
      return;
    }
    if (depth == 0) {
      Scalar(out, field, row, false);
      return;
    }
    out += '[';
    int count = depth == 1 ? Int(0, 6) : Int(1, 4);
    for (int i = 0; i < count; ++i) {
      if (i) out += ',';
      if (depth == 1) {
        Scalar(out, field, row, true);
      } else {
        Value(out, field, row, depth - 1);
      }
    }
    out += ']';
  }

  std::string Table(const Config::TableType& type, int rows, size_t* count) {
    typeName = type.name;
    std::string out = "[\n";
    for (int r = 0; r < rows; ++r) {
      if (r) out += ",\n";
      out += '{';
      bool first = true;
      for (const auto& field : type.fields) {
        if (!first) out += ", ";
        first = false;
        out += '"';
        out += field.name;
        out += "\": ";
        Value(out, field, r, field.arrayDepth);
      }
      if (type.name == "TaskSpeak") {  // dialogue lines go through a property
        out += first ? "" : ", ";
        out += "\"content\": [";
        int lines = Int(2, 8);
        for (int l = 0; l < lines; ++l) {
          out += (l ? ", " : "") + std::string("[\"") + std::to_string(Int(-1, 3000)) + "\", \"-" +
                 std::to_string(1000000 + Int(0, kTexts - 1)) + "\", \"false\"]";
        }
        out += ']';
      }
      out += '}';
    }
    out += "\n]\n";
    *count += static_cast<size_t>(rows);
    return out;
  }

  std::string Language() {
    static const char* const kWords[] = {"宠物", "进化", "技能", "任务", "奖励", "地图", "城市", "阵营",
                                         "家族", "宝箱", "攻击", "防御", "速度", "完成", "获得", "等级"};
    std::string out = "{\"items\": [\n";
    for (int i = 0; i < kTexts; ++i) {
      if (i) out += ",\n";
      out += "{\"key\": \"-" + std::to_string(1000000 + i) + "\", \"value\": \"";
      int words = Int(4, 16);
      for (int w = 0; w < words; ++w) out += kWords[Int(0, 15)];
      out += "{0}\"}";
    }
    out += "\n]}\n";
    return out;
  }
};

struct DataSet {
  std::shared_ptr<MemorySource> source = std::make_shared<MemorySource>();
  std::string language;
  size_t tableBytes = 0;
  size_t rows = 0;
};

const DataSet& Data() {
  static const DataSet data = [] {
    DataSet d;
    Generator gen;
    for (const auto* type : Config::ConfigLoadSchedule::AllTables()) {
      std::string asset = *type->AssetName;
      auto large = kLargeTables.find(asset);
      int rows = large != kLargeTables.end() ? large->second : kOtherRows;
      if (type->fields.size() > 60) rows = 1;  // the one-row constant tables
      d.source->texts[asset] = gen.Table(*type, rows, &d.rows);
      d.tableBytes += d.source->texts[asset].size();
    }
    // The skill table reads its monster skills itself.
    d.source->texts["monster_skill"] = d.source->texts["skills"];
    d.tableBytes += d.source->texts["monster_skill"].size();
    d.rows += kLargeTables.at("skills");
    d.language = gen.Language();
    return d;
  }();
  return data;
}

long ProcStatusKb(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  size_t n = std::strlen(field);
  while (std::getline(status, line)) {
    if (line.compare(0, n, field) == 0) return std::stol(line.substr(n + 1));
  }
  return -1;
}

// Resets the peak-memory mark to the present size.
void ResetPeak() {
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5";
}

void ReadLanguage(const DataSet& data) {
  LocalizationData::LangData.clear();  // as loading a language does
  LocalizationData::ReadLanguageText(Config::PaddedCopy(data.language), nullptr);  // as LoadLang copies it
}

void LoadEverything(const DataSet& data) {
  ReadLanguage(data);
  Config::ConfigLoadSchedule::RunAll();
}

// Empties every table (and the language table) as at process start.
void EmptyEverything() {
  LocalizationData::LangData = {};
  std::string none = "[]";
  for (const auto* type : Config::ConfigLoadSchedule::AllTables()) {
    auto rows = type->Parse(none);
    type->InitConfigs(*rows);
  }
}

// Visits every scalar below `value`; returns how many.
size_t Walk(simdjson::ondemand::value value) {
  switch (value.type()) {
    case simdjson::ondemand::json_type::array: {
      size_t n = 0;
      for (auto element : value.get_array()) n += Walk(element.value());
      return n;
    }
    case simdjson::ondemand::json_type::object: {
      size_t n = 0;
      for (auto field : value.get_object()) n += Walk(field.value());
      return n;
    }
    case simdjson::ondemand::json_type::string:
      benchmark::DoNotOptimize(value.get_string().value());
      return 1;
    case simdjson::ondemand::json_type::number:
      benchmark::DoNotOptimize(value.get_double().value());
      return 1;
    default:
      return 1;
  }
}

// The texts a load reads: every table, then the language file.
template <class Visit>
void ForEachText(const DataSet& data, Visit&& visit) {
  for (const auto& [name, text] : data.source->texts) visit(text);
  visit(data.language);
}

// One pass of the On-Demand floor over every text; returns the values seen.
size_t FloorPass(const DataSet& data, simdjson::ondemand::parser& parser) {
  size_t values = 0;
  ForEachText(data, [&](const std::string& text) {
    simdjson::padded_string copy(text);
    auto doc = parser.iterate(copy);
    values += Walk(doc.get_value().value());
  });
  return values;
}

// Visits every scalar below `element`; returns how many.
size_t WalkDom(simdjson::dom::element element) {
  switch (element.type()) {
    case simdjson::dom::element_type::ARRAY: {
      size_t n = 0;
      simdjson::dom::array array = element.get_array().value_unsafe();
      for (auto child : array) n += WalkDom(child);
      return n;
    }
    case simdjson::dom::element_type::OBJECT: {
      size_t n = 0;
      simdjson::dom::object object = element.get_object().value_unsafe();
      for (auto field : object) n += WalkDom(field.value);
      return n;
    }
    case simdjson::dom::element_type::STRING:
      benchmark::DoNotOptimize(element.get_string().value_unsafe());
      return 1;
    case simdjson::dom::element_type::INT64:
    case simdjson::dom::element_type::UINT64:
    case simdjson::dom::element_type::DOUBLE:
      benchmark::DoNotOptimize(element.get_double().value_unsafe());
      return 1;
    default:
      return 1;
  }
}

// One pass of the DOM floor over every text; returns the values seen.
size_t DomFloorPass(const DataSet& data, simdjson::dom::parser& parser) {
  size_t values = 0;
  ForEachText(data, [&](const std::string& text) {
    simdjson::padded_string copy(text);
    values += WalkDom(parser.parse(copy).value());
  });
  return values;
}

// A floor's mean time per pass over a few passes, in milliseconds: the load
// is reported as a mean too.
template <class Pass>
double MeanMs(Pass&& pass) {
  constexpr int kPasses = 5;
  pass();  // warm: the parser's buffers are allocated once, as the load's are
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kPasses; ++i) benchmark::DoNotOptimize(pass());
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / kPasses;
}

void BM_LoadAllTables(benchmark::State& state) {
  const DataSet& data = Data();
  Qz::Logger::Init();
  auto sink = std::make_shared<QuietSink>();
  auto previous = engine::Log::SetSink(sink);
  Config::ConfigManager::SetSource(data.source);

  // The first load of the process, measured for memory only (later loads
  // replace tables that are already there).
  static double retainedMb = 0;
  static const double extraMb = [&data] {
    long before = ProcStatusKb("VmRSS:");
    ResetPeak();
    LoadEverything(data);
    long peak = ProcStatusKb("VmHWM:");
    retainedMb = (ProcStatusKb("VmRSS:") - before) * 1024 / 1e6;
    return (peak - before) * 1024 / 1e6;
  }();

  double loadMs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    EmptyEverything();
    state.ResumeTiming();
    auto start = std::chrono::steady_clock::now();
    LoadEverything(data);
    benchmark::ClobberMemory();
    loadMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }
  const double meanLoadMs = loadMs / static_cast<double>(state.iterations());
  simdjson::ondemand::parser onDemand;
  const double floorMs = MeanMs([&] { return FloorPass(data, onDemand); });
  simdjson::dom::parser dom;
  const double domFloorMs = MeanMs([&] { return DomFloorPass(data, dom); });
  state.counters["load_ms"] = meanLoadMs;
  state.counters["simdjson_floor_ms"] = floorMs;
  state.counters["x_simdjson_floor"] = meanLoadMs / floorMs;
  state.counters["simdjson_dom_floor_ms"] = domFloorMs;
  state.counters["x_simdjson_dom_floor"] = meanLoadMs / domFloorMs;
  state.SetLabel("on-demand kernel " + std::string(simdjson::builtin_implementation()->name()) + ", dom kernel " +
                 std::string(simdjson::get_active_implementation()->name()));
  double jsonMb = data.tableBytes / 1e6;
  state.counters["table_json_MB"] = jsonMb;
  state.counters["language_MB"] = data.language.size() / 1e6;
  state.counters["rows"] = static_cast<double>(data.rows);
  state.counters["peak_extra_MB"] = extraMb;
  state.counters["peak_extra_x_table_json"] = extraMb / jsonMb;
  // What the loaded tables and texts keep once the load is over.
  state.counters["retained_MB"] = retainedMb;
  size_t largest = 0;
  for (const auto& [name, text] : data.source->texts) largest = std::max(largest, text.size());
  state.counters["largest_table_MB"] = largest / 1e6;
  state.counters["peak_extra_x_all_json"] = extraMb / (jsonMb + data.language.size() / 1e6);
  state.counters["load_errors"] = static_cast<double>(sink->errors);
  state.counters["load_warnings"] = static_cast<double>(sink->warnings) / static_cast<double>(state.iterations() + 1);
  engine::Log::SetSink(previous);
  if (sink->errors || sink->warnings)
    state.SkipWithError(("the loads logged " + std::to_string(sink->errors) + " errors and " +
                         std::to_string(sink->warnings) + " warnings").c_str());
}
BENCHMARK(BM_LoadAllTables)->Unit(benchmark::kMillisecond)->MinTime(3);

void BM_ReloadAllTables(benchmark::State& state) {
  const DataSet& data = Data();
  auto sink = std::make_shared<QuietSink>();
  auto previous = engine::Log::SetSink(sink);
  Config::ConfigManager::SetSource(data.source);
  LoadEverything(data);
  for (auto _ : state) {
    LoadEverything(data);
    benchmark::ClobberMemory();
  }
  engine::Log::SetSink(previous);
  if (sink->errors || sink->warnings) state.SkipWithError("the reloads logged errors or warnings");
}
BENCHMARK(BM_ReloadAllTables)->Unit(benchmark::kMillisecond)->MinTime(3);

void BM_SimdjsonFloor(benchmark::State& state) {
  const DataSet& data = Data();
  simdjson::ondemand::parser parser;
  size_t values = 0;
  for (auto _ : state) values = FloorPass(data, parser);
  state.counters["values"] = static_cast<double>(values);
  state.counters["table_json_MB"] = data.tableBytes / 1e6;
}
BENCHMARK(BM_SimdjsonFloor)->Unit(benchmark::kMillisecond)->MinTime(1);

void BM_SimdjsonDomFloor(benchmark::State& state) {
  const DataSet& data = Data();
  simdjson::dom::parser parser;
  size_t values = 0;
  for (auto _ : state) values = DomFloorPass(data, parser);
  state.counters["values"] = static_cast<double>(values);
  state.counters["table_json_MB"] = data.tableBytes / 1e6;
}
BENCHMARK(BM_SimdjsonDomFloor)->Unit(benchmark::kMillisecond)->MinTime(1);

void BM_LanguageFile(benchmark::State& state) {
  const DataSet& data = Data();
  for (auto _ : state) {
    state.PauseTiming();
    LocalizationData::LangData = {};
    state.ResumeTiming();
    LocalizationData::ReadLanguageText(Config::PaddedCopy(data.language), nullptr);
    benchmark::ClobberMemory();
  }
  state.counters["texts"] = kTexts;
}
BENCHMARK(BM_LanguageFile)->Unit(benchmark::kMillisecond);

}  // namespace

// The client's allocator settings, so that the load and the reload cost what
// they cost in the client.
int main(int argc, char** argv) {
  bench::PrepareProcess(argc > 0 ? argv[0] : nullptr);
  engine::TuneAllocator();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  bench::EndShared();
  benchmark::Shutdown();
  return 0;
}
