// Records read from JSON texts the server sends: objects in document order
// with the first member winning, JSON inside a string member, and faults
// returned per record instead of thrown.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tables/DynamicActivityTables.h"
#include "tables/JsonRead.h"

namespace {

using Config::DynamicActivityRecords;
using Config::OrderedDict;

template <class T>
Config::ReadResult ReadWith(const std::string& text, T& out) {
  return Config::Json::ReadTextWith(text, &out, [](Config::Json::Value& v, void* o) {
    return Config::Json::Read(v, *static_cast<T*>(o));
  });
}

TEST(JsonTextTest, ObjectsKeepDocumentOrderAndTheirFirstMember) {
  OrderedDict<std::string, int32_t> byName;
  EXPECT_FALSE(ReadWith(R"({"zeta": 1, "alpha": 2, "zeta": 3, "mid": {"x": 1}})", byName).ok());
  // The nested object is no int: the fault is returned, the members before
  // it kept.
  EXPECT_EQ(byName.Keys(), (std::vector<std::string>{"zeta", "alpha"}));
  ASSERT_TRUE(ReadWith(R"({"zeta": 1, "alpha": 2, "zeta": "not read"})", byName));
  EXPECT_EQ(byName.Keys(), (std::vector<std::string>{"zeta", "alpha"}));
  EXPECT_EQ(*byName.Find("zeta"), 1);
  OrderedDict<int32_t, std::string> byId;
  ASSERT_TRUE(ReadWith(R"({"30": "c", "4": "d", "30": "again"})", byId));
  EXPECT_EQ(byId.Keys(), (std::vector<int32_t>{30, 4}));
  EXPECT_EQ(*byId.Find(30), "c");
  for (const char* bad : {R"({"x1": "a"})", R"({"": "a"})", R"({"99999999999": "a"})"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(ReadWith(bad, byId).ok());
  }
}

// A string member that holds JSON is read in a second step; each step's
// fault is its own.
TEST(JsonTextTest, JsonInsideAStringMemberAndFaultsPerRecord) {
  DynamicActivityRecords::ActivityConfig config;
  const std::string text =
      R"({"IconUrl": "a.png", "unknown": [1, {"x": 2}], "ActivityType": 2.0, "Localization": "[{\"key\":\"k\",\"chinese\":\"文\"}]"})";
  ASSERT_TRUE(Config::ReadJsonText(text, config));
  EXPECT_EQ(config.IconUrl, "a.png");
  EXPECT_EQ(config.ActivityType, 2);
  EXPECT_EQ(config.adId, 0);
  EXPECT_TRUE(config.localization.empty());
  ASSERT_TRUE(Config::ReadJsonText(config.Localization, config.localization));
  ASSERT_EQ(config.localization.size(), 1u);
  EXPECT_EQ(config.localization[0].chinese, "文");
  struct Case {
    const char* text;
    const char* why;
  };
  const Case faults[] = {
      {R"({"ActivityType": "two"})", "a wrong type"},
      {R"({"ActivityType": 2.5})", "a fraction for an int"},
      {R"({"IconUrl": "a.png")", "an unclosed object"},
      {R"({"adId": 1} {"adId": 2})", "text after the record"},
      {"", "no text"},
      {"[1]", "an array for a record"},
  };
  for (const Case& c : faults) {
    SCOPED_TRACE(c.why);
    DynamicActivityRecords::ActivityConfig broken;
    const Config::ReadResult result = Config::ReadJsonText(c.text, broken);
    EXPECT_FALSE(result.ok());
    EXPECT_FALSE(result.error.empty());
  }
  // Nested records and lists of them.
  DynamicActivityRecords::BuyItem buy;
  ASSERT_TRUE(Config::ReadJsonText(R"({"Items": [{"Id": 1, "Price": 9.5, "LimitCount": 2}, {"Id": 2}]})", buy));
  ASSERT_EQ(buy.Items.size(), 2u);
  EXPECT_FLOAT_EQ(buy.Items[0].Price, 9.5f);
  EXPECT_EQ(buy.Items[1].LimitCount, 0);
}

}  // namespace
