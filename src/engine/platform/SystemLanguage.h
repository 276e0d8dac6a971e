#pragma once
// The device's language, numbered by a fixed table of this engine:
// the numbers are stored in preferences ("40" is simplified Chinese) and
// compared by game code, so they never change.

#include <optional>
#include <string_view>

namespace engine {

enum class SystemLanguage : int {
  Afrikaans = 0,
  Arabic = 1,
  Basque = 2,
  Belarusian = 3,
  Bulgarian = 4,
  Catalan = 5,
  Chinese = 6,
  Czech = 7,
  Danish = 8,
  Dutch = 9,
  English = 10,
  Estonian = 11,
  Faroese = 12,
  Finnish = 13,
  French = 14,
  German = 15,
  Greek = 16,
  Hebrew = 17,
  Hungarian = 18,
  Icelandic = 19,
  Indonesian = 20,
  Italian = 21,
  Japanese = 22,
  Korean = 23,
  Latvian = 24,
  Lithuanian = 25,
  Norwegian = 26,
  Polish = 27,
  Portuguese = 28,
  Romanian = 29,
  Russian = 30,
  SerboCroatian = 31,
  Slovak = 32,
  Slovenian = 33,
  Spanish = 34,
  Swedish = 35,
  Thai = 36,
  Turkish = 37,
  Ukrainian = 38,
  Vietnamese = 39,
  ChineseSimplified = 40,
  ChineseTraditional = 41,
  Unknown = 42,
};

// The member's name ("ChineseSimplified"); "Unknown" for numbers outside the list.
std::string_view SystemLanguageName(SystemLanguage language);
// A member's name (case-insensitive) or its number ("40").
std::optional<SystemLanguage> ParseSystemLanguage(std::string_view text);

}  // namespace engine
