/*
 * Logs a failed table look-up the first time its table and key are seen together. The integer
 * overload turns its key into decimal text and calls the string one, so the number 5 and the text
 * "5" count as the same key.
 */
#include "tables/LookupMiss.h"

#include <charconv>
#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/Log.h"

namespace Config {
namespace {

// With std::equal_to<> this lets find take a string_view without building a std::string first.
struct Hash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
using KeySet = std::unordered_set<std::string, Hash, std::equal_to<>>;

// The keys reported so far, by table.
std::unordered_map<std::string, KeySet, Hash, std::equal_to<>>& Reported() {
  static std::unordered_map<std::string, KeySet, Hash, std::equal_to<>> reported;
  return reported;
}

}  // namespace

void ReportMissedLookup(std::string_view table, std::string_view key) {
  auto& reported = Reported();
  auto keys = reported.find(table);
  if (keys == reported.end()) keys = reported.emplace(std::string(table), KeySet{}).first;
  if (keys->second.find(key) != keys->second.end()) return;
  keys->second.emplace(key);
  std::string line(kMissedLookup);
  line.append("table ").append(table).append(", key ").append(key);
  engine::Log::Warning(line);
}

void ReportMissedLookup(std::string_view table, int64_t key) {
  // The longest int64_t takes 20 characters with its sign, so to_chars has room; it writes no
  // terminator, hence the explicit length below.
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, key).ptr;
  ReportMissedLookup(table, std::string_view(digits, static_cast<size_t>(end - digits)));
}

void ForgetMissedLookups() { Reported().clear(); }

}  // namespace Config
