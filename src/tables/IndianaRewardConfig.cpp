// The treasure wheel's reward records from the server.

#include <charconv>
#include <exception>

#include "qz/Format.h"
#include "qz/Logger.h"
#include "tables/JsonRead.h"
#include "tables/RechargeTables.h"
#include "tables/RewardTables.h"

namespace Config {

OrderedDict<int32_t, Ptr<Game_Reward>> IndianaRewardConfig::RewardConfigs;

namespace {

// A decimal integer in the int range, an optional sign included.
std::optional<int32_t> DecimalKey(const std::string& key) {
  const char* begin = key.data();
  const char* end = begin + key.size();
  // std::from_chars takes a minus sign but no plus, so a leading plus is skipped by hand. An empty
  // text or a lone "+" then leaves begin equal to end and is refused below, as is "12a", where
  // stop falls short of end.
  if (begin != end && *begin == '+') ++begin;
  int32_t value = 0;
  auto [stop, error] = std::from_chars(begin, end, value);
  if (begin == end || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

}  // namespace

void IndianaRewardConfig::InitData(const Entries& entries) {
  // A refused key ends the load there and keeps what was added before it: keys "1", "x", "3" leave
  // reward 1 alone in the table.
  RewardConfigs.Clear();
  for (const auto& [key, record] : entries) {
    auto id = DecimalKey(key);
    if (!id) {
      Qz::Logger::LogErrorFormat("IndianaRewardConfig: reward id \"{0}\" is not a decimal integer", key);
      return;
    }
    // Compares numbers, not texts, since "7", "+7" and "07" are different JSON names for the same
    // id.
    if (RewardConfigs.ContainsKey(*id)) {
      Qz::Logger::LogErrorFormat("IndianaRewardConfig: reward id \"{0}\" repeats {1}", key, *id);
      return;
    }
    RewardConfigs.Add(*id, record);
  }
}

std::optional<IndianaRewardConfig::Entries> IndianaRewardConfig::ParseRewardConfig(std::string_view utf8) {
  // The parser owns the memory that object and its fields point into, so it has to live until the
  // loop is over.
  simdjson::dom::parser parser;
  simdjson::dom::object object;
  auto error = parser.parse(utf8.data(), utf8.size()).get(object);
  if (error) {
    Qz::Logger::LogErrorFormat("IndianaRewardConfig: the reward text is not a JSON object ({0})",
                               simdjson::error_message(error));
    return std::nullopt;
  }
  Entries entries;
  for (auto field : object) {
    std::string text = simdjson::minify(field.value);
    try {
      auto record = std::static_pointer_cast<Game_Reward>(TableOf<Game_Reward>().ParseRow(text));
      entries.emplace_back(std::string(field.key), std::move(record));
    } catch (const std::exception& e) {
      Qz::Logger::LogErrorFormat("IndianaRewardConfig: reward {0} is not a reward record ({1})",
                                 std::string(field.key), e.what());
      // One bad record drops the whole set; OnRewardConfig then skips InitData and the table from
      // before stays in use.
      return std::nullopt;
    }
  }
  return entries;
}

void IndianaRewardConfig::OnRewardConfig(std::string_view utf8) {
  if (auto entries = ParseRewardConfig(utf8)) InitData(*entries);
}

Ptr<Game_Reward> IndianaRewardConfig::GetIndianReward(int32_t id) { return RewardConfigs.Get(id); }

namespace {

int32_t FirstEntryValue(int32_t rewardId, size_t index) {
  const Ptr<Game_Reward> record = IndianaRewardConfig::GetIndianReward(rewardId);
  // An unknown reward and a malformed one both give -1, but this case is not logged.
  if (!record) return -1;
  // The records come from the server: a short or missing first entry is
  // refused with a log line, not read past.
  if (record->props_id.empty() || record->props_id[0].size() < 3) {
    Qz::Logger::LogErrorFormat("IndianaRewardConfig: reward {0} has no first item entry of three values", rewardId);
    return -1;
  }
  // Callers pass index 1 or 2, which the size check above covers: a first entry of {3, 1001, 5}
  // gives 1001 as the prop id and 5 as the item number.
  return record->props_id[0][index];
}

}  // namespace

int32_t IndianaRewardConfig::GetPropIdByRrewardId(int32_t rewardId) {
  return FirstEntryValue(rewardId, 1);
}

int32_t IndianaRewardConfig::GetItemNumberByRrewardId(int32_t rewardId) {
  return FirstEntryValue(rewardId, 2);
}

}  // namespace Config
