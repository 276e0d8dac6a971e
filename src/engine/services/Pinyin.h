#pragma once
// Chinese to pinyin, for the name searches of the friend and gift windows.
//
// GetPinyin gives the full pinyin of every Chinese character, without
// tones, in lower case: "中文" -> "zhong wen". Each syllable is one word:
// it is set off by one space from the next syllable and from text around
// it ("Tom李" -> "Tom li"), unless a space is already there. Characters
// that are not Chinese are kept exactly as they are (no case change, no
// width folding, no accent stripping).
//
// GetInitials gives the first letter of each syllable, lower case, with the
// other characters kept as they are and nothing inserted: "中文" -> "zw",
// "Tom李" -> "Toml".
//
// Readings come from ICU's Han-Latin transliteration, which reads a run of
// Chinese characters together, so common phrases get their usual reading
// ("重庆" -> "chong qing"); a character ICU has no reading for is kept.
// Invalid UTF-8 is read as U+FFFD.
//
// Threads: any; calls are serialised on one shared transliterator.

#include <string>
#include <string_view>

namespace engine {

class Pinyin {
 public:
  static std::string GetPinyin(std::string_view text);
  static std::string GetInitials(std::string_view text);
};

}  // namespace engine
