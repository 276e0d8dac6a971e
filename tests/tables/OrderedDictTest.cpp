// The dictionary the tables keep their rows in.

#include <gtest/gtest.h>

#include "tables/OrderedDict.h"

namespace {

using Config::OrderedDict;

TEST(OrderedDictTest, IteratesInInsertionOrderAndReplacesInPlace) {
  OrderedDict<int, std::string> dict;
  dict.Set(3, "a");
  dict.Set(1, "b");
  dict.Set(2, "c");
  dict.Set(3, "d");  // keeps the first position
  std::vector<std::pair<int, std::string>> seen(dict.begin(), dict.end());
  EXPECT_EQ(seen, (std::vector<std::pair<int, std::string>>{{3, "d"}, {1, "b"}, {2, "c"}}));
  EXPECT_EQ(dict.Count(), 3u);
  EXPECT_EQ(dict.Get(1), "b");
  EXPECT_EQ(dict.Get(9), "");
  EXPECT_EQ(dict.Find(9), nullptr);
}

TEST(OrderedDictTest, AddRefusesAPresentKeyAndLeavesTheDictionaryAsItWas) {
  OrderedDict<int, int> dict;
  dict.Add(5, 1);
  try {
    dict.Add(5, 2);
    FAIL() << "a repeated key was added";
  } catch (const Config::DuplicateKeyError& e) {
    EXPECT_STREQ(e.what(), "An item with the same key has already been added. Key: 5");
  }
  EXPECT_EQ(dict.Get(5), 1);
  EXPECT_EQ(dict.Count(), 1u);
}

TEST(OrderedDictTest, RemoveKeepsTheOrderOfTheOthers) {
  OrderedDict<std::string, int> dict;
  for (auto key : {"a", "b", "c", "d"}) dict.Set(key, 0);
  EXPECT_TRUE(dict.Remove("b"));
  EXPECT_FALSE(dict.Remove("b"));
  dict.Set("e", 1);
  EXPECT_EQ(dict.Keys(), (std::vector<std::string>{"a", "c", "d", "e"}));
  EXPECT_TRUE(dict.ContainsKey("d"));
  dict["f"] += 2;
  EXPECT_EQ(dict.Get("f"), 2);
}

}  // namespace
