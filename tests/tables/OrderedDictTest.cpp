// The dictionary the tables keep their rows in.

#include <gtest/gtest.h>

#include <algorithm>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "tables/LookupMiss.h"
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

// A table's dictionary logs a row it is asked for and lacks, once per key;
// the questions whether a key is there log nothing, nor does a dictionary
// without a table name. Assigning rows keeps the name.
// Many keys, stepping by round numbers and below zero, through growth,
// removals, a clear and a refill, a copy and a move: every look-up agrees
// with a plain list of the entries in order.
TEST(OrderedDictTest, AgreesWithAListThroughGrowthRemovalsAndARefill) {
  Config::OrderedDict<int, int> dict;
  std::vector<std::pair<int, int>> model;
  auto check = [&](const Config::OrderedDict<int, int>& d, const char* when) {
    ASSERT_EQ(d.Count(), model.size()) << when;
    size_t i = 0;
    for (const auto& [key, value] : d) {
      EXPECT_EQ(key, model[i].first) << when;
      EXPECT_EQ(value, model[i].second) << when;
      ++i;
    }
    for (const auto& [key, value] : model) {
      const int* found = d.Find(key);
      ASSERT_NE(found, nullptr) << when << " " << key;
      EXPECT_EQ(*found, value) << when;
    }
    EXPECT_FALSE(d.ContainsKey(7)) << when;
  };
  auto fill = [&](int count, int step) {
    for (int i = 0; i < count; ++i) {
      const int key = (i - count / 2) * step;
      dict.Set(key, i);
      model.emplace_back(key, i);
    }
  };
  fill(3000, 1024);
  dict.Set(0, -1);  // a present key keeps its place
  for (auto& entry : model)
    if (entry.first == 0) entry.second = -1;
  check(dict, "filled");
  for (int key : {-1536000, 1024, 1534976}) {
    EXPECT_TRUE(dict.Remove(key));
    model.erase(std::find_if(model.begin(), model.end(), [key](const auto& e) { return e.first == key; }));
  }
  check(dict, "after removals");
  Config::OrderedDict<int, int> copy = dict;
  dict.Clear();
  EXPECT_EQ(dict.Find(1024 * 5), nullptr);
  std::vector<std::pair<int, int>> copied = model;
  model.clear();
  fill(500, 4096);
  check(dict, "refilled");
  EXPECT_THROW(dict.Add(4096, 0), Config::DuplicateKeyError);
  Config::OrderedDict<int, int> moved = std::move(dict);
  check(moved, "moved");
  model = copied;
  check(copy, "copy");
}

TEST(OrderedDictTest, ANamedDictionaryLogsAMissedRowOnce) {
  Config::ForgetMissedLookups();
  engine::ScopedLogCapture log;
  OrderedDict<int64_t, std::shared_ptr<int>> rows("PetData");
  rows.Set(42, std::make_shared<int>(10));
  EXPECT_EQ(*rows.Get(42), 10);
  EXPECT_FALSE(rows.Find(13080001));
  EXPECT_FALSE(rows.ContainsKey(13080001));
  std::shared_ptr<int> out;
  EXPECT_FALSE(rows.TryGetValue(13080001, out));
  EXPECT_TRUE(log->Lines().empty());

  EXPECT_EQ(rows.Get(13080001), nullptr);
  EXPECT_EQ(rows.Get(13080001), nullptr);
  EXPECT_EQ(rows.Get(-7), nullptr);
  EXPECT_EQ(log->Count("missed look-up: table PetData, key 13080001"), 1u);
  EXPECT_EQ(log->Count("missed look-up: table PetData, key -7"), 1u);
  EXPECT_EQ(log->Lines().size(), 2u);

  rows = OrderedDict<int64_t, std::shared_ptr<int>>();
  EXPECT_EQ(rows.Get(42), nullptr);
  EXPECT_EQ(log->Count("missed look-up: table PetData, key 42"), 1u);

  OrderedDict<std::string, std::shared_ptr<int>> unnamed;
  EXPECT_EQ(unnamed.Get("x"), nullptr);
  OrderedDict<std::string, std::shared_ptr<int>> texts("Hyperlink");
  EXPECT_EQ(texts.Get("link_7"), nullptr);
  EXPECT_EQ(log->Count("missed look-up: "), 4u);
  EXPECT_EQ(log->Count("missed look-up: table Hyperlink, key link_7"), 1u);
}

}  // namespace
