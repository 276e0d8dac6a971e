#include "engine/platform/PlayerPrefs.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <variant>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"

namespace engine {
namespace {

constexpr const char* kFileName = "playerprefs.json";

using Value = std::variant<int32_t, float, std::string>;

struct Store {
  std::mutex mutex;
  bool loaded = false;
  std::string folder;  // persistent folder the values belong to
  std::map<std::string, Value, std::less<>> values;
  bool dirty = false;
};

Store& TheStore() {
  static Store store;
  return store;
}

std::string FileIn(const std::string& folder) { return folder + "/" + kFileName; }

void ReadFile(Store& s) {
  s.values.clear();
  s.dirty = false;
  const std::string path = FileIn(s.folder);
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return;

  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  if (!in && !in.eof()) {
    Log::Error(fmt::format("PlayerPrefs: cannot read {}; starting with empty preferences", path));
    return;
  }
  nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded() || !doc.is_object()) {
    Log::Error(fmt::format("PlayerPrefs: {} is not a preferences file (corrupt?); starting with empty preferences",
                           path));
    return;
  }
  for (auto& [key, entry] : doc.items()) {
    if (entry.is_object() && entry.size() == 1) {
      if (auto it = entry.find("int"); it != entry.end() && it->is_number_integer()) {
        bool fits = it->is_number_unsigned() ? it->get<uint64_t>() <= INT32_MAX
                                             : it->get<int64_t>() >= INT32_MIN && it->get<int64_t>() <= INT32_MAX;
        if (fits) {
          auto v = it->get<int64_t>();
          s.values[key] = static_cast<int32_t>(v);
          continue;
        }
      } else if (auto it = entry.find("float"); it != entry.end() && it->is_number()) {
        s.values[key] = it->get<float>();
        continue;
      } else if (auto it = entry.find("string"); it != entry.end() && it->is_string()) {
        s.values[key] = it->get<std::string>();
        continue;
      }
    }
    Log::Error(fmt::format("PlayerPrefs: {} has an unreadable entry \"{}\"; it is dropped", path, key));
  }
}

// Locks the store and makes sure it belongs to the current persistent folder.
std::unique_lock<std::mutex> Use(Store& s) {
  // Read the folder before locking: Application does not call back into here.
  std::string folder = Application::persistentDataPath();
  std::unique_lock lock(s.mutex);
  if (!s.loaded || s.folder != folder) {
    s.folder = folder;
    s.loaded = true;
    ReadFile(s);
  }
  return lock;
}

void WriteFile(Store& s) {
  nlohmann::json doc = nlohmann::json::object();
  for (const auto& [key, value] : s.values) {
    if (auto* i = std::get_if<int32_t>(&value)) {
      doc[key] = {{"int", *i}};
    } else if (auto* f = std::get_if<float>(&value)) {
      doc[key] = {{"float", static_cast<double>(*f)}};
    } else {
      doc[key] = {{"string", std::get<std::string>(value)}};
    }
  }
  std::string text;
  try {
    text = doc.dump(2);
  } catch (const nlohmann::json::exception& e) {
    // A value that is not valid UTF-8 cannot be written as JSON text; write
    // it with replacement characters rather than lose every other value.
    Log::Error(fmt::format("PlayerPrefs: a value is not valid UTF-8 ({}); it is stored with replacements", e.what()));
    text = doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
  }
  text += '\n';

  const std::string path = FileIn(s.folder);
  const std::string temp = path + ".tmp";
  std::error_code ec;
  std::filesystem::create_directories(s.folder, ec);
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.flush();
    if (!out) {
      Log::Error(fmt::format("PlayerPrefs: cannot write {}; preferences not saved", temp));
      std::filesystem::remove(temp, ec);
      return;
    }
  }
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    Log::Error(fmt::format("PlayerPrefs: cannot replace {} ({}); preferences not saved", path, ec.message()));
    std::filesystem::remove(temp, ec);
    return;
  }
  s.dirty = false;
}

template <typename T>
T Get(std::string_view key, T fallback) {
  auto& s = TheStore();
  auto lock = Use(s);
  auto it = s.values.find(key);
  if (it == s.values.end()) return fallback;
  if (auto* v = std::get_if<T>(&it->second)) return *v;
  return fallback;
}

void Put(std::string_view key, Value value) {
  auto& s = TheStore();
  auto lock = Use(s);
  auto it = s.values.find(key);
  if (it == s.values.end()) {
    s.values.emplace(std::string(key), std::move(value));
  } else {
    it->second = std::move(value);
  }
  s.dirty = true;
}

}  // namespace

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  return Get<std::string>(key, std::string(defaultValue));
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value) { Put(key, std::string(value)); }
int32_t PlayerPrefs::GetInt(std::string_view key, int32_t defaultValue) { return Get<int32_t>(key, defaultValue); }
void PlayerPrefs::SetInt(std::string_view key, int32_t value) { Put(key, value); }
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) { return Get<float>(key, defaultValue); }
void PlayerPrefs::SetFloat(std::string_view key, float value) { Put(key, value); }

bool PlayerPrefs::HasKey(std::string_view key) {
  auto& s = TheStore();
  auto lock = Use(s);
  return s.values.find(key) != s.values.end();
}

void PlayerPrefs::DeleteKey(std::string_view key) {
  auto& s = TheStore();
  auto lock = Use(s);
  if (auto it = s.values.find(key); it != s.values.end()) {
    s.values.erase(it);
    s.dirty = true;
  }
}

void PlayerPrefs::DeleteAll() {
  auto& s = TheStore();
  auto lock = Use(s);
  if (!s.values.empty()) s.dirty = true;
  s.values.clear();
}

void PlayerPrefs::Save() {
  auto& s = TheStore();
  auto lock = Use(s);
  WriteFile(s);
}

void PlayerPrefs::Flush() {
  auto& s = TheStore();
  std::lock_guard lock(s.mutex);
  // Only a store that was read can have changes, and they belong to the
  // folder it was read from.
  if (s.loaded && s.dirty) WriteFile(s);
}

void PlayerPrefs::Reload() {
  auto& s = TheStore();
  std::lock_guard lock(s.mutex);
  s.loaded = false;
  s.values.clear();
  s.dirty = false;
}

std::string PlayerPrefs::FilePath() { return FileIn(Application::persistentDataPath()); }

}  // namespace engine
