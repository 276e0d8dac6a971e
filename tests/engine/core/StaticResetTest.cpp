// One call puts every library's registered statics back at their defaults.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/StaticReset.h"

namespace {

int counter = 0;
std::string label = "default";
int resets_of_label = 0;

TEST(StaticResetTest, OneCallResetsEveryRegisteredStaticAndTheCheckSaysSo) {
  engine::RegisterStaticReset(
      "test.counter", [] { counter = 0; }, [] { return counter == 0; });
  engine::RegisterStaticReset(
      "test.label",
      [] {
        label = "default";
        ++resets_of_label;
      },
      [] { return label == "default"; });
  counter = 7;
  label = "changed";
  const std::vector<std::string> off = engine::StaticsOffDefault();
  EXPECT_NE(std::find(off.begin(), off.end(), "test.counter"), off.end());
  EXPECT_NE(std::find(off.begin(), off.end(), "test.label"), off.end());

  engine::ResetStatics();
  EXPECT_EQ(counter, 0);
  EXPECT_EQ(label, "default");
  EXPECT_TRUE(engine::StaticsOffDefault().empty());

  // A registration run again replaces its entry rather than adding one.
  const size_t before = engine::RegisteredStatics().size();
  engine::RegisterStaticReset(
      "test.label",
      [] {
        label = "default";
        ++resets_of_label;
      },
      [] { return label == "default"; });
  EXPECT_EQ(engine::RegisteredStatics().size(), before);
  resets_of_label = 0;
  engine::ResetStatics();
  EXPECT_EQ(resets_of_label, 1);
}

// What the resets of the ordering test ran, in order.
std::vector<std::string> ran;

size_t At(const std::vector<std::string>& names, const std::string& name) {
  return static_cast<size_t>(std::find(names.begin(), names.end(), name) - names.begin());
}

TEST(StaticResetTest, AResetNamedToRunBeforeAnotherDoesSoWhicheverRegistersFirst) {
  ran.clear();
  engine::RegisterStaticReset("test.bus", [] { ran.push_back("bus"); });
  engine::RegisterStaticReset("test.after", [] { ran.push_back("after"); });
  // Registered after the bus, the record still goes first; registering it
  // again keeps it there.
  for (int twice = 0; twice < 2; ++twice)
    engine::RegisterStaticResetBefore("test.record", "test.bus", [] { ran.push_back("record"); });
  // Named before one not listed yet: that one comes later anyway.
  engine::RegisterStaticResetBefore("test.early", "test.late", [] { ran.push_back("early"); });
  engine::RegisterStaticReset("test.late", [] { ran.push_back("late"); });

  const std::vector<std::string> names = engine::RegisteredStatics();
  EXPECT_LT(At(names, "test.record"), At(names, "test.bus"));
  EXPECT_LT(At(names, "test.early"), At(names, "test.late"));
  engine::ResetStatics();
  const std::vector<std::string> order = {"record", "bus", "after", "early", "late"};
  std::vector<std::string> mine;
  for (const std::string& name : ran)
    if (std::find(order.begin(), order.end(), name) != order.end()) mine.push_back(name);
  EXPECT_EQ(mine, order);
}

TEST(StaticResetTest, AResetThatRegistersOthersRunsThemInTheSamePassAndEachOnce) {
  ran.clear();
  engine::RegisterStaticReset("test.host", [] { ran.push_back("host"); });
  engine::RegisterStaticReset("test.registrar", [] {
    ran.push_back("registrar");
    // One listed ahead of everything run so far, one at the end, and the
    // registrar itself again.
    engine::RegisterStaticResetBefore("test.ahead", "test.host", [] { ran.push_back("ahead"); });
    engine::RegisterStaticReset("test.behind", [] { ran.push_back("behind"); });
    engine::RegisterStaticReset("test.registrar", [] { ran.push_back("registrar"); });
  });
  engine::ResetStatics();
  EXPECT_EQ(std::count(ran.begin(), ran.end(), "host"), 1);
  EXPECT_EQ(std::count(ran.begin(), ran.end(), "registrar"), 1);
  EXPECT_EQ(std::count(ran.begin(), ran.end(), "ahead"), 1);
  EXPECT_EQ(std::count(ran.begin(), ran.end(), "behind"), 1);
  ran.clear();
  engine::ResetStatics();
  const std::vector<std::string> names = engine::RegisteredStatics();
  EXPECT_LT(At(names, "test.ahead"), At(names, "test.host"));
  EXPECT_EQ(std::count(ran.begin(), ran.end(), "ahead"), 1);
}

}  // namespace
