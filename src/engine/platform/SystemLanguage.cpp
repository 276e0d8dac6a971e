#include "engine/platform/SystemLanguage.h"

#include <array>
#include <charconv>

#include "engine/core/AsciiText.h"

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
    if (engine::AsciiEqualsIgnoreCase(text, kNames[i])) return static_cast<SystemLanguage>(i);
  }
  return std::nullopt;
}

}  // namespace engine
