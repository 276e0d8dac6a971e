#include "engine/platform/SystemLanguage.h"

#include <array>
#include <charconv>

namespace engine {
namespace {

constexpr std::array<std::string_view, 43> kNames = {
    "Afrikaans", "Arabic",   "Basque",    "Belarusian", "Bulgarian",  "Catalan",       "Chinese",
    "Czech",     "Danish",   "Dutch",     "English",    "Estonian",   "Faroese",       "Finnish",
    "French",    "German",   "Greek",     "Hebrew",     "Hungarian",  "Icelandic",     "Indonesian",
    "Italian",   "Japanese", "Korean",    "Latvian",    "Lithuanian", "Norwegian",     "Polish",
    "Portuguese", "Romanian", "Russian",  "SerboCroatian", "Slovak",  "Slovenian",     "Spanish",
    "Swedish",   "Thai",     "Turkish",   "Ukrainian",  "Vietnamese", "ChineseSimplified",
    "ChineseTraditional", "Unknown",
};

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

}  // namespace

std::string_view SystemLanguageName(SystemLanguage language) {
  auto n = static_cast<int>(language);
  return n >= 0 && n < static_cast<int>(kNames.size()) ? kNames[n] : "Unknown";
}

std::optional<SystemLanguage> ParseSystemLanguage(std::string_view text) {
  int number = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (ec == std::errc() && end == text.data() + text.size()) {
    if (number < 0 || number >= static_cast<int>(kNames.size())) return std::nullopt;
    return static_cast<SystemLanguage>(number);
  }
  for (size_t i = 0; i < kNames.size(); ++i) {
    if (EqualsIgnoreCase(text, kNames[i])) return static_cast<SystemLanguage>(i);
  }
  return std::nullopt;
}

}  // namespace engine
