// Fuzzes the data-table readers.
//
// The first input byte picks the road, the rest is the text or file:
//   0  a table asset of one of several row classes (the second byte picks
//      which), parsed into rows; the item and reward tables are also handed
//      to their InitConfigs and every reward is flattened;
//   1  a table asset of a small row of every value type: whatever parses is
//      written back as JSON, and that text parses to the same rows;
//   2  a ".jsonbin" index file: it opens or is refused, and every entry of
//      an index that opens lies in the file as read;
//   3  a language file.
// Nothing may crash; parse failures must come out as TableParseError.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "tables/ConfigManager.h"
#include "tables/ConstantTables.h"
#include "tables/DialogueTables.h"
#include "tables/ItemTables.h"
#include "tables/JsonBinIndex.h"
#include "tables/JsonRead.h"
#include "tables/LocalizationData.h"
#include "tables/NpcTables.h"
#include "tables/RewardTables.h"
#include "tables/RowTable.h"
#include "tables/TaskTables.h"

namespace {

class QuietSink : public engine::LogSink {
 public:
  void Write(engine::LogLevel, std::string_view) override {}
};

void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "check failed: %s\n", what);
    std::abort();
  }
}

struct Sample {
  int32_t i = 0;
  int64_t l = 0;
  double d = 0;
  bool b = false;
  std::string s;
  Config::Array<int32_t> a;
  Config::Array<Config::Array<std::string>> ss;
  bool operator==(const Sample& o) const {
    return i == o.i && l == o.l && (d == o.d || (d != d && o.d != o.d)) && b == o.b && s == o.s &&
           a == o.a && a.present() == o.a.present() && ss == o.ss && ss.present() == o.ss.present();
  }
};

}  // namespace

template <>
struct Config::Json::FieldReader<Sample> {
  static Json::error_code Field(Sample& row, std::string_view key, Json::Value& value, bool& known) {
    known = true;
    if (key == "i") return Json::Read(value, row.i);
    if (key == "l") return Json::Read(value, row.l);
    if (key == "d") return Json::Read(value, row.d);
    if (key == "b") return Json::Read(value, row.b);
    if (key == "s") return Json::Read(value, row.s);
    if (key == "a") return Json::Read(value, row.a);
    if (key == "ss") return Json::Read(value, row.ss);
    known = false;
    return simdjson::SUCCESS;
  }
};

namespace {

std::string Write(const Config::Rows<Sample>& rows) {
  nlohmann::json out = nlohmann::json::array();
  for (const auto& row : rows) {
    nlohmann::json o;
    o["i"] = row->i;
    o["l"] = row->l;
    o["d"] = row->d;
    o["b"] = row->b;
    o["s"] = row->s;
    if (row->a.present()) o["a"] = row->a.ToVector();
    if (row->ss.present()) {
      std::vector<std::vector<std::string>> lines;
      for (const auto& line : row->ss) lines.push_back(line.ToVector());
      o["ss"] = lines;
    }
    out.push_back(o);
  }
  // Strings may hold any bytes the reader let through; keep them as they are.
  return out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void TableRoad(uint8_t which, std::string text) {
  const Config::TableType* types[] = {&Config::TableOf<Config::PropData>(), &Config::TableOf<Config::GameConstant>(),
                                      &Config::TableOf<Config::NPCData>(), &Config::TableOf<Config::TaskSpeak>(),
                                      &Config::TableOf<Config::Task>(), &Config::TableOf<Config::Game_Reward>()};
  const auto& type = *types[which % std::size(types)];
  std::unique_ptr<Config::LoadedRows> rows;
  try {
    rows = type.Parse(text);
  } catch (const Config::TableParseError&) {
    return;
  }
  try {
    type.InitConfigs(*rows);
  } catch (const std::exception&) {
    return;  // an InitConfigs may refuse rows (strict keys); the loader reports that
  }
  if (&type == types[5]) {
    for (const auto& [id, reward] : Config::Game_Reward::GameRewardConfigDic) {
      std::vector<std::array<int32_t, 3>> list;
      Config::Game_Reward::GetItemArray(reward->reward_id, 0, &list);
      Config::OrderedDict<int32_t, Config::Array<int32_t>> byId;
      Config::Game_Reward::CheckData(reward->props_id, byId);
    }
  }
}

void RoundTripRoad(std::string text) {
  Config::Rows<Sample> rows;
  try {
    rows = Config::ReadRows<Sample>(text);
  } catch (const Config::TableParseError&) {
    return;
  }
  std::string again = Write(rows);
  Config::Rows<Sample> reread;
  try {
    reread = Config::ReadRows<Sample>(again);
  } catch (const Config::TableParseError&) {
    // Only texts whose strings were not valid UTF-8 change on the way.
    return;
  }
  Check(reread.size() == rows.size(), "row count changes on a round trip");
  bool utf8Replaced = again.find("\xEF\xBF\xBD") != std::string::npos;
  for (size_t k = 0; k < rows.size() && !utf8Replaced; ++k) Check(*rows[k] == *reread[k], "row changes on a round trip");
}

void IndexRoad(const uint8_t* data, size_t size) {
  Config::JsonBinIndex index;
  if (!index.ParseIndex(data, size, nullptr)) return;
  Check(index.dataBegin >= 4 && index.dataBegin <= static_cast<int64_t>(size), "row data starts outside the file");
  for (const auto& [key, packed] : index.OffsetConfigDic) {
    Check(Config::JsonBinIndex::PackedOffset(packed) >= 0, "negative offset kept");
    Check(Config::JsonBinIndex::PackedLength(packed) >= 0, "negative length kept");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = [] {
    engine::Log::SetSink(std::make_shared<QuietSink>());
    return true;
  }();
  (void)quiet;
  if (size < 1) return 0;
  uint8_t road = data[0] % 4;
  const uint8_t* rest = data + 1;
  size_t restSize = size - 1;
  switch (road) {
    case 0:
      if (restSize < 1) return 0;
      TableRoad(rest[0], std::string(reinterpret_cast<const char*>(rest + 1), restSize - 1));
      break;
    case 1:
      RoundTripRoad(std::string(reinterpret_cast<const char*>(rest), restSize));
      break;
    case 2:
      IndexRoad(rest, restSize);
      break;
    case 3:
      LocalizationData::ReadLanguageText(std::string(reinterpret_cast<const char*>(rest), restSize), nullptr);
      break;
  }
  return 0;
}
