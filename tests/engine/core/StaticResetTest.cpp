// One call puts every library's registered statics back at their defaults.

#include <gtest/gtest.h>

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

}  // namespace
