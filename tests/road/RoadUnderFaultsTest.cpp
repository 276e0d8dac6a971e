// The errand's talk with the game link cut along it: the client's reconnect
// logs the role in again, and the re-entry ends the walk to the herbalist
// or her talk. The player taps the tracker row again when that happened
// before the hand-in, and reads no thanks the re-entry took away after it;
// each way the road ends.

#include <gtest/gtest.h>

#include <string>

#include "road/ChaosRoad.h"

namespace {

TEST(RoadReEntryTest, AReEntryThatEndsTheErrandsWalkOrTalkIsPlayedThroughAgain) {
  struct Case {
    const char* step;  // where the game link is cut
    const char* says;  // what the road's player did about the re-entry
  };
  const Case cases[] = {
      {"track", "step dialog: the role entered the game again; back to track"},
      {"dialog", "step line1: the role entered the game again; back to track"},
      {"control", "not tapped: the role's re-entry closed WinNpcDialog"},
  };
  for (const Case& c : cases) {
    road::ScratchFolder folder(std::string("reentry-") + c.step);
    ASSERT_FALSE(folder.path.empty());
    const road::ChaosRun run = road::PlayWithDrop(road::ChaosPair{"game", c.step}, folder.path);
    EXPECT_TRUE(run.dropped) << c.step << "\n" << run.output;
    EXPECT_EQ(run.outcome, road::ChaosOutcome::Recovered) << c.step << ": " << run.detail << "\n" << run.output;
    EXPECT_NE(run.output.find(c.says), std::string::npos) << c.step << "\n" << run.output;
  }
}

}  // namespace
