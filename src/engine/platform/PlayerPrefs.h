#pragma once
// Stored preferences: small typed values under string keys that outlive the
// run (launch counters, the last server, sound switches, the language).
//
// Storage. One JSON file, "playerprefs.json" in the persistent folder, one
// member per key holding its type and value:
//     {"MusicSet": {"int": 1}, "username": {"string": "abc"}, "vol": {"float": 0.5}}
// Save writes it atomically (a temporary file renamed over the old one), so
// a crash mid-write leaves the previous file. Set* change memory only; the
// file is written by Save, and by Flush at application quit.
//
// Types. A key holds one type at a time; Set with another type replaces it.
// Get of a different type gives the default, as the platform always did
// (GetInt of a string key is the default, not a conversion).
//
// Loading. The store is read on first use from the current persistent
// folder and read again whenever that folder has changed (tests give each
// case its own folder; unsaved values of the old folder are dropped). A
// file that cannot be read as preferences is reported on the engine log
// and the store starts empty; the next Save replaces the file.
//
// Thread-safe (one lock), though the game uses it from the main thread.

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class PlayerPrefs {
 public:
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  static void SetString(std::string_view key, std::string_view value);
  static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
  static void SetInt(std::string_view key, int32_t value);
  static float GetFloat(std::string_view key, float defaultValue = 0);
  static void SetFloat(std::string_view key, float value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  // Writes the store (also when nothing changed). Failures are logged.
  static void Save();

  // Writes the store if it changed since it was read or saved (quit hook).
  static void Flush();
  // Drops the store in memory; the next call reads the file again.
  static void Reload();
  // The file of the current persistent folder.
  static std::string FilePath();
};

}  // namespace engine
