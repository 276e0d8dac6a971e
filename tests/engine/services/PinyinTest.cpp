// Chinese to pinyin: full syllables without tones and initials, both lower
// case, with every other character kept as it is.

#include "engine/services/Pinyin.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace engine {
namespace {

TEST(PinyinTest, GivesSyllablesAndInitialsAndKeepsOtherText) {
  struct Case {
    const char* text;
    const char* pinyin;
    const char* initials;
  } cases[] = {
      {"中文", "zhong wen", "zw"},
      {"李小龙", "li xiao long", "lxl"},
      {"王大锤", "wang da chui", "wdc"},
      {"绿", "lu", "l"},                                // tone and umlaut go
      {"重庆", "chong qing", "cq"},                     // the phrase's reading
      {"Tom李", "Tom li", "Toml"},                      // Latin case is kept
      {"abc中文DEF", "abc zhong wen DEF", "abczwDEF"},  // set off on both sides
      {"中 文", "zhong wen", "z w"},                    // an existing space is not doubled
      {"小明_007", "xiao ming _007", "xm_007"},
      {"ＡＢ中é", "ＡＢ zhong é", "ＡＢzé"},            // full-width and accents untouched
      {"。中，", "。 zhong ，", "。z，"},
      {"Player", "Player", "Player"},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Pinyin::GetPinyin(c.text), c.pinyin) << c.text;
    EXPECT_EQ(Pinyin::GetInitials(c.text), c.initials) << c.text;
  }
}

TEST(PinyinTest, InvalidUtf8IsReadAsReplacementCharacters) {
  const std::string text = std::string("\xff") + "中";
  EXPECT_EQ(Pinyin::GetPinyin(text), "\xEF\xBF\xBD zhong");
  EXPECT_EQ(Pinyin::GetInitials(text), "\xEF\xBF\xBDz");
}

TEST(PinyinTest, ConcurrentCallsShareTheConverterSafely) {
  std::vector<std::thread> threads;
  std::vector<std::string> results(4);
  for (size_t t = 0; t < results.size(); ++t)
    threads.emplace_back([&, t] {
      for (int i = 0; i < 50; ++i) results[t] = Pinyin::GetPinyin("天气晴朗");
    });
  for (auto& thread : threads) thread.join();
  for (const auto& r : results) EXPECT_EQ(r, "tian qi qing lang");
}

}  // namespace
}  // namespace engine
