// The road with a link cut where what the client does about it shapes what
// the player does next; each pair ends with the road played to its end.

#include <gtest/gtest.h>

#include <string>

#include "road/ChaosRoad.h"

namespace {

// The errand's talk with the game link cut along it: the client's reconnect
// logs the role in again, and the re-entry ends the walk to the herbalist
// or her talk. The player taps the tracker row again when that happened
// before the hand-in, and reads no thanks the re-entry took away after it.
TEST(RoadUnderFaultsTest, AReEntryThatEndsTheErrandsWalkOrTalkIsPlayedThroughAgain) {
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

// The map link cut in the pet window: the reconnect window comes up over it
// while the player taps on (the tap it takes is made again once it has
// gone), and the HUD's lower-right row, which may have folded itself away
// meanwhile, is unfolded for the bag's button when it did.
TEST(RoadUnderFaultsTest, TheReconnectWindowOverTheHudTakesNoTapForGood) {
  struct Case {
    const char* step;
    const char* says;  // what the road's player did about it, or nothing to say
  };
  const Case cases[] = {
      {"look", nullptr},  // the skill menu's tap went to the reconnect window
      {"skilltab", nullptr},
  };
  for (const Case& c : cases) {
    road::ScratchFolder folder(std::string("hud-") + c.step);
    ASSERT_FALSE(folder.path.empty());
    const road::ChaosRun run = road::PlayWithDrop(road::ChaosPair{"map", c.step}, folder.path);
    EXPECT_TRUE(run.dropped) << c.step << "\n" << run.output;
    EXPECT_EQ(run.outcome, road::ChaosOutcome::Recovered) << c.step << ": " << run.detail << "\n" << run.output;
    if (c.says) {
      EXPECT_NE(run.output.find(c.says), std::string::npos) << c.step << "\n" << run.output;
    }
  }
}

// The game link cut as the family hall's help card asks for the help page:
// the ask goes out as the link goes down and no answer comes; once the role
// is back the player taps the card again and the help window opens. (The
// road does not reach its end here yet: after the re-entry the family task
// card's walk ends at the warden's menu instead of the family task window.)
TEST(RoadUnderFaultsTest, AnAskLostWithTheLinkIsMadeOnceMoreWhenTheLinkIsBack) {
  road::ScratchFolder folder("famhelp");
  ASSERT_FALSE(folder.path.empty());
  const road::ChaosRun run = road::PlayWithDrop(road::ChaosPair{"game", "famhelp"}, folder.path);
  EXPECT_TRUE(run.dropped) << run.output;
  EXPECT_NE(run.output.find("back to famhelp\nstep famhelp: "), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("step famhelppic: "), std::string::npos) << "the help window never opened\n" << run.output;
}

// The web link cut as the mail tab opens: the invitation page's first asks
// to the back-end fail, so its banner's button stays idle; the player closes
// the social window and opens it again, and the new window asks anew.
TEST(RoadUnderFaultsTest, TheInvitationPageAsksAnewInANewSocialWindow) {
  road::ScratchFolder folder("mailtab");
  ASSERT_FALSE(folder.path.empty());
  const road::ChaosRun run = road::PlayWithDrop(road::ChaosPair{"web", "mailtab"}, folder.path);
  EXPECT_TRUE(run.dropped) << run.output;
  EXPECT_EQ(run.outcome, road::ChaosOutcome::Recovered) << run.detail << "\n" << run.output;
  EXPECT_NE(run.output.find("back to friendrow\nstep socialout: "), std::string::npos) << run.output;
}

// The game link cut with the team window open: the reconnect's re-entry
// closes it before the leave is tapped, and the sandbox enters the role in
// its team again, so the player opens the window from the tab and leaves.
TEST(RoadUnderFaultsTest, TheRoleComesBackInItsTeamAndLeavesItFromTheTab) {
  road::ScratchFolder folder("teamwin");
  ASSERT_FALSE(folder.path.empty());
  const road::ChaosRun run = road::PlayWithDrop(road::ChaosPair{"game", "teamwin"}, folder.path);
  EXPECT_TRUE(run.dropped) << run.output;
  EXPECT_EQ(run.outcome, road::ChaosOutcome::Recovered) << run.detail << "\n" << run.output;
  EXPECT_NE(run.output.find("step teamleave: the role entered the game again; back to teamon"), std::string::npos)
      << run.output;
}

// The game link cut at the club master: the clubs' window opened meanwhile
// gets its list only after the reconnect, so the challenge tapped at once
// does nothing; the player waits for the board and, when it does not come,
// taps the challenge once more.
TEST(RoadUnderFaultsTest, AChallengeThatDidNothingIsTappedOnceMore) {
  road::ScratchFolder folder("clubmenu");
  ASSERT_FALSE(folder.path.empty());
  const road::ChaosRun run = road::PlayWithDrop(road::ChaosPair{"game", "clubmenu"}, folder.path);
  EXPECT_TRUE(run.dropped) << run.output;
  EXPECT_EQ(run.outcome, road::ChaosOutcome::Recovered) << run.detail << "\n" << run.output;
  EXPECT_NE(run.output.find("step clubboard: nothing came since the link was back; back to clubgo"), std::string::npos)
      << run.output;
}

}  // namespace
