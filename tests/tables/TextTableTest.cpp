// The flat language table: adding, replacing, erasing (entries that probed
// past an erased one stay found), copying, and texts that stay valid while
// the table grows.

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>

#include "tables/Text.h"
#include "tables/TextTable.h"

namespace {

using Config::TextTable;

// The table against a std::map under a random mix of sets and erases on a
// small key space, so that probe runs collide, wrap and are cut by erases.
TEST(TextTableTest, AgreesWithAMapUnderSetsAndErases) {
  TextTable table;
  std::map<std::string, std::string> expected;
  std::mt19937 random(7);
  for (int step = 0; step < 20000; ++step) {
    std::string key = "-" + std::to_string(random() % 700);
    if (random() % 3 == 0) {
      EXPECT_EQ(table.erase(key), expected.erase(key) == 1) << key;
    } else {
      std::string text = "text " + std::to_string(step) + std::string(random() % 40, 'x');
      EXPECT_EQ(table.Set(key, text), expected.count(key) == 0) << key;
      expected[key] = text;
    }
    ASSERT_EQ(table.size(), expected.size());
  }
  for (int k = 0; k < 700; ++k) {
    std::string key = "-" + std::to_string(k);
    auto it = expected.find(key);
    auto found = table.Find(key);
    ASSERT_EQ(found.has_value(), it != expected.end()) << key;
    if (found) { EXPECT_EQ(*found, it->second) << key; }
  }
  size_t visited = 0;
  table.ForEach([&](std::string_view key, std::string_view text) {
    ++visited;
    EXPECT_EQ(expected.at(std::string(key)), text);
  });
  EXPECT_EQ(visited, expected.size());
}

TEST(TextTableTest, EmptyKeysAndTextsAndTextsHeldWhileItGrows) {
  TextTable table;
  EXPECT_FALSE(table.Find("").has_value());
  EXPECT_TRUE(table.Set("", "no key"));
  EXPECT_TRUE(table.Set("-1", ""));
  ASSERT_TRUE(table.Find("-1").has_value());
  EXPECT_EQ(*table.Find("-1"), "");
  EXPECT_EQ(*table.Find(""), "no key");

  std::string_view held = *table.Find("");
  for (int i = 0; i < 50000; ++i) table.Set("k" + std::to_string(i), std::string(30, 'a' + i % 26));
  EXPECT_EQ(held, "no key");  // the arena's blocks never move
  EXPECT_EQ(*table.Find("k49999"), std::string(30, 'a' + 49999 % 26));
  EXPECT_FALSE(table.Find("k50000").has_value());
}

TEST(TextTableTest, CopiesAndAssignmentsAreIndependent) {
  TextTable table = {{"-1", "one"}, {"-2", "two"}};
  TextTable copy = table;
  table["-1"] = "uno";
  table.erase("-2");
  EXPECT_EQ(*copy.Find("-1"), "one");
  EXPECT_EQ(*copy.Find("-2"), "two");
  EXPECT_EQ(*table.Find("-1"), "uno");
  EXPECT_FALSE(table.Find("-2").has_value());

  table = copy;
  EXPECT_EQ(*table.Find("-2"), "two");
  // A list built from the table's own texts.
  table = {{*table.Find("-1"), *table.Find("-2")}};
  EXPECT_EQ(table.size(), 1u);
  EXPECT_EQ(*table.Find("one"), "two");

  TextTable moved = std::move(table);
  EXPECT_EQ(*moved.Find("one"), "two");
  table = {};
  EXPECT_TRUE(table.empty());
  EXPECT_FALSE(table.Find("one").has_value());
}

// A snapshot reads the table as it was shared, through later sets, erases,
// growth and a clear, and keeps its texts alive.
TEST(TextTableTest, ASnapshotKeepsTheTableAsItWasShared) {
  TextTable table = {{"-1", "one"}, {"-2", "two"}};
  TextTable::Snapshot before = table.Share();
  table["-1"] = "uno";
  table.erase("-2");
  for (int i = 0; i < 1000; ++i) table.Set("k" + std::to_string(i), "v");  // grows the index
  EXPECT_EQ(*before.Find("-1"), "one");
  EXPECT_EQ(*before.Find("-2"), "two");
  EXPECT_FALSE(before.Find("k1").has_value());
  EXPECT_EQ(before.size(), 2u);
  EXPECT_EQ(*table.Find("-1"), "uno");
  EXPECT_FALSE(table.Find("-2").has_value());

  TextTable::Snapshot grown = table.Share();
  table.clear();
  table = {{"-1", "eins"}};
  EXPECT_EQ(*before.Find("-1"), "one");
  EXPECT_EQ(*grown.Find("-1"), "uno");
  EXPECT_EQ(*grown.Find("k999"), "v");
  EXPECT_EQ(*table.Find("-1"), "eins");
  EXPECT_TRUE(TextTable().Share().empty());
  EXPECT_FALSE(TextTable().Share().Find("-1").has_value());
}

// A cleared table is filled again in the room the last fill took, which a
// snapshot of the old texts must still see unchanged.
TEST(TextTableTest, RefillingAClearedTableLeavesNoOldTextAndNoSnapshotChanged) {
  TextTable table;
  auto fill = [&table](const std::string& prefix, int count) {
    table.reserve(static_cast<size_t>(count), static_cast<size_t>(count) * 16);
    for (int i = 0; i < count; ++i) table.Set("-" + std::to_string(i), prefix + std::to_string(i));
  };
  fill("old", 2000);
  TextTable::Snapshot shared = table.Share();
  table.clear();
  EXPECT_FALSE(table.Find("-5").has_value());
  fill("new", 1000);
  table.clear();
  fill("third", 1500);
  EXPECT_EQ(table.size(), 1500u);
  EXPECT_EQ(*table.Find("-1499"), "third1499");
  EXPECT_FALSE(table.Find("-1500").has_value());
  EXPECT_EQ(*shared.Find("-1999"), "old1999");
  EXPECT_EQ(*shared.Find("-0"), "old0");
  size_t count = 0;
  table.ForEach([&count](std::string_view, std::string_view text) { count += text.starts_with("third"); });
  EXPECT_EQ(count, 1500u);
}

// Found texts end with a NUL (a row's text hands them out as C strings), and
// a block kept by its handle is not written again when the cleared table is
// refilled with texts of the same size.
TEST(TextTableTest, TextsEndWithANulAndAKeptBlockOutlivesARefill) {
  TextTable table{{"-1", "first"}, {"-2", ""}, {"", "empty key"}};
  for (std::string_view key : {"-1", "-2", ""}) {
    auto text = table.Find(key);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->data()[text->size()], '\0') << key;
  }
  auto text = *table.Find("-1");
  ASSERT_TRUE(table.BlockHolding(text.data()));
  std::shared_ptr<const char[]> kept = *table.BlockHolding(text.data());
  EXPECT_FALSE(table.BlockHolding("first"));  // characters of no block of the table
  table.clear();
  table.Set("-1", "again");
  EXPECT_EQ(text, "first");
  EXPECT_EQ(*table.Find("-1"), "again");
}

// Keys and texts of every length class the entries encode (one, two and
// three bytes of length), in a table reserved too small, so that entries
// spill into new blocks; every text is still found whole, with its NUL,
// and in the block BlockHolding names.
TEST(TextTableTest, LongKeysAndTextsAndAFillPastTheReserve) {
  TextTable table;
  table.reserve(4, 64);
  std::map<std::string, std::string> expected;
  for (size_t length : {0u, 1u, 127u, 128u, 300u, 16383u, 16384u, 70000u}) {
    expected[std::string(length, 'k') + "#"] = std::string(length, 't');
    expected["-" + std::to_string(length)] = std::string(length + 1, 'u');
  }
  for (const auto& [key, text] : expected) EXPECT_TRUE(table.Set(key, text));
  for (int i = 0; i < 3000; ++i) expected["n" + std::to_string(i)] = std::string(static_cast<size_t>(i % 200), 'v');
  for (int i = 0; i < 3000; ++i) table.Set("n" + std::to_string(i), std::string(static_cast<size_t>(i % 200), 'v'));
  ASSERT_EQ(table.size(), expected.size());
  for (const auto& [key, text] : expected) {
    auto found = table.Find(key);
    ASSERT_TRUE(found) << key.size();
    EXPECT_EQ(*found, text) << key.size();
    EXPECT_EQ(found->data()[found->size()], '\0');
    if (!text.empty()) {
      ASSERT_TRUE(table.BlockHolding(found->data()));
      EXPECT_TRUE(table.BlockHolding(found->data() + found->size() - 1) == table.BlockHolding(found->data()));
    }
  }
  TextTable::Snapshot shared = table.Share();
  table.clear();
  EXPECT_EQ(*shared.Find(std::string(16384, 'k') + "#"), std::string(16384, 't'));
  EXPECT_EQ(*shared.Find("n2999"), std::string(2999 % 200, 'v'));
}

// Languages read one after another into one table, each sized by its own
// reserve: the table takes them all, however many there are.
TEST(TextTableTest, ManySmallReservesKeepTakingTexts) {
  TextTable table;
  for (int i = 0; i < 500; ++i) {
    table.reserve(1, 8);
    ASSERT_TRUE(table.Set("k" + std::to_string(i), "t" + std::to_string(i))) << i;
  }
  ASSERT_EQ(table.size(), 500u);
  EXPECT_EQ(*table.Find("k0"), "t0");
  EXPECT_EQ(*table.Find("k499"), "t499");
}

// A text views characters kept elsewhere only as the reader or the
// localizer sets it up; a copy, or any text assigned in code, owns its
// characters, even when assigned from a part of itself.
TEST(TextTableTest, ARowTextCopiesWhatItDoesNotView) {
  char characters[] = "viewed";
  Config::Text viewed = Config::Text::View(characters, 6);
  Config::Text copy = viewed;
  Config::Text assigned;
  assigned = viewed;
  Config::Text moved = Config::Text::View(characters, 6);
  Config::Text to = std::move(moved);
  characters[0] = 'V';
  EXPECT_EQ(viewed, "Viewed");
  EXPECT_TRUE(viewed.viewed());
  EXPECT_EQ(to, "Viewed");  // a move takes the view
  for (const Config::Text* text : {&copy, &assigned}) {
    EXPECT_EQ(*text, "viewed");
    EXPECT_FALSE(text->viewed());
    EXPECT_STREQ(text->c_str(), "viewed");
  }
  Config::Text self("a long text of its own");
  self = self.view().substr(2);
  EXPECT_EQ(self, "long text of its own");
  EXPECT_EQ(Config::Text().c_str(), std::string());
  EXPECT_EQ("<" + self + ">", "<long text of its own>");
}

}  // namespace
