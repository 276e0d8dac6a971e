// The road with a link cut where what the client does about it shapes what
// the player does next; each pair ends with the road played to its end.

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "road/ChaosRoad.h"

namespace {

// The client's output with each step line's wall time left out ("step
// leave: 0 frames, 0.000 s, not tapped: ..." reads "step leave: 0 frames,
// not tapped: ..."): the real time a step took is the machine's, and a
// busy one stretches even a step that ends in the frame it began.
std::string WithoutWallTimes(const std::string& output) {
  static const std::regex wall("(^|\n)(step [^:\n]*: [0-9]+ frames), [0-9]+\\.[0-9]+ s");
  return std::regex_replace(output, wall, "$1$2");
}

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
      {"track", "step line1: the role entered the game again; back to track"},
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

// The map link cut where the map's re-login undoes what the player did
// meanwhile: the server puts the role back where it last saw it (the walk
// to an NPC made while the link was down is undone), the bag's reload under
// the reconnect window selects its first item, the HUD's rebuilt activity
// entries fold the carnival's drop-down, and the capture stage throws and
// leaves by itself while the reconnect window covers it. The player does it
// again once the link is back, or goes on without the taps the stage no
// longer needs. A game cut as the chest opens keeps the player waiting for
// the reward that the held request brings after the re-entry.
TEST(RoadUnderFaultsTest, WhatTheMapsReLoginUndidIsDoneAgain) {
  struct Case {
    const char* link;
    const char* step;
    const char* says;     // what the road's player did about it
    const char* notSays;  // what it must not have done, or nullptr
  };
  const Case cases[] = {
      {"map", "police", "step policetap: nothing came since the link was back; back to police", nullptr},
      {"map", "ball", "step usecount: nothing came since the link was back; back to chest", nullptr},
      {"map", "shopgone", "step continuous: nothing came since the link was back; back to carnival5", nullptr},
      {"map", "capture", "step leave: 0 frames, not tapped: WinCapturePet had closed by itself", nullptr},
      {"game", "chest", "step gain: ", "back to chest"},
  };
  for (const Case& c : cases) {
    road::ScratchFolder folder(std::string("relogin-") + c.step);
    ASSERT_FALSE(folder.path.empty());
    const road::ChaosRun run = road::PlayWithDrop(road::ChaosPair{c.link, c.step}, folder.path);
    EXPECT_TRUE(run.dropped) << c.step << "\n" << run.output;
    EXPECT_EQ(run.outcome, road::ChaosOutcome::Recovered) << c.step << ": " << run.detail << "\n" << run.output;
    const std::string output = WithoutWallTimes(run.output);
    EXPECT_NE(output.find(c.says), std::string::npos) << c.step << "\n" << run.output;
    if (c.notSays) {
      EXPECT_EQ(output.find(c.notSays), std::string::npos) << c.step << "\n" << run.output;
    }
  }
}

// The bluebell errand with a link cut along it. The game link: the re-entry
// ends the offer or the warden's talk, which the player starts again from
// the tracker row, and a bluebell picked while the link was down counts once
// the server hears of it, so the player walks on to the second one. The map
// link: the reconnect window covers the talk's next line; the player's tap
// on it holds the line's automatic next (a low-level role's talk goes on by
// itself after 5 s without a touch), and after the reconnect the tracker
// walks on to the hand-in talk by itself, which the player finds open.
TEST(RoadUnderFaultsTest, TheErrandsTalksAndGatheringGoOnAfterACutLink) {
  struct Case {
    const char* link;
    const char* step;  // where the link is cut
    const char* says;  // what the road's player did about it
  };
  const Case cases[] = {
      {"game", "offer", "step accept: the role entered the game again; back to offer"},
      {"game", "acceptpic", "step wardenline: the role entered the game again; back to warden"},
      {"game", "gather", "came before the player went back"},
      {"map", "warden", "the reconnect window took a tap first"},
      {"map", "gather", "not tapped: WinNpcDialog opened by itself"},
  };
  for (const Case& c : cases) {
    road::ScratchFolder folder(std::string("errand-") + c.link + "-" + c.step);
    ASSERT_FALSE(folder.path.empty());
    const road::ChaosRun run = road::PlayWithDrop(road::ChaosPair{c.link, c.step}, folder.path);
    EXPECT_TRUE(run.dropped) << c.step << "\n" << run.output;
    EXPECT_EQ(run.outcome, road::ChaosOutcome::Recovered) << c.step << ": " << run.detail << "\n" << run.output;
    EXPECT_NE(run.output.find(c.says), std::string::npos) << c.step << "\n" << run.output;
  }
}

// The game link cut as the family hall's help card asks for the help page:
// the ask goes out as the link goes down and no answer comes; once the role
// is back the player taps the card again and the help window opens. The
// re-entry's record keeps the family rounds and the guides completed, so the
// task card's walk still ends at the family task window with the round's
// hand-in, and the road reaches its end.
TEST(RoadUnderFaultsTest, AnAskLostWithTheLinkIsMadeOnceMoreWhenTheLinkIsBack) {
  road::ScratchFolder folder("famhelp");
  ASSERT_FALSE(folder.path.empty());
  const road::ChaosRun run = road::PlayWithDrop(road::ChaosPair{"game", "famhelp"}, folder.path);
  EXPECT_TRUE(run.dropped) << run.output;
  EXPECT_NE(run.output.find("back to famhelp\nstep famhelp: "), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("step famhelppic: "), std::string::npos) << "the help window never opened\n" << run.output;
  EXPECT_EQ(run.outcome, road::ChaosOutcome::Recovered) << run.detail << "\n" << run.output;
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

// The game link cut where what the player did is lost or undone, and the
// player does it again once the link is back:
// - with the team window open: the reconnect's re-entry closes it before
//   the leave is tapped, and the sandbox enters the role in its team again,
//   so the player opens the window from the tab and leaves;
// - at the club master: the clubs' window opened meanwhile gets its list
//   only after the reconnect, so the challenge tapped at once does nothing;
//   the player waits for the board and, when it does not come, taps the
//   challenge once more.
TEST(RoadUnderFaultsTest, WhatTheGamesReEntryLostIsDoneAgain) {
  struct Case {
    const char* step;  // where the game link is cut
    const char* says;  // what the road's player did about it
  };
  const Case cases[] = {
      {"teamwin", "step teamleave: the role entered the game again; back to teamon"},
      {"clubmenu", "step clubboard: nothing came since the link was back; back to clubgo"},
  };
  for (const Case& c : cases) {
    road::ScratchFolder folder(c.step);
    ASSERT_FALSE(folder.path.empty());
    const road::ChaosRun run = road::PlayWithDrop(road::ChaosPair{"game", c.step}, folder.path);
    EXPECT_TRUE(run.dropped) << c.step << "\n" << run.output;
    EXPECT_EQ(run.outcome, road::ChaosOutcome::Recovered) << c.step << ": " << run.detail << "\n" << run.output;
    EXPECT_NE(run.output.find(c.says), std::string::npos) << c.step << "\n" << run.output;
  }
}

// The game link cut as the escort window opens or its accept is tapped: the
// accept goes out held until the role is back, and the window stays open
// meanwhile. It is not the hand-in window come by itself: the player waits
// for the escort panel's link, taps it once the accept came, and hands the
// escort in where the walk ends.
TEST(RoadUnderFaultsTest, AnEscortAcceptedUnderACutIsRiddenToTheHandIn) {
  for (const char* step : {"escortmenu", "escortaccept"}) {
    road::ScratchFolder folder(std::string("escort-") + step);
    ASSERT_FALSE(folder.path.empty());
    const road::ChaosRun run = road::PlayWithDrop(road::ChaosPair{"game", step}, folder.path);
    EXPECT_TRUE(run.dropped) << step << "\n" << run.output;
    EXPECT_EQ(run.outcome, road::ChaosOutcome::Recovered) << step << ": " << run.detail << "\n" << run.output;
    EXPECT_EQ(run.output.find("not tapped: WinCampMateriel opened by itself"), std::string::npos) << step << "\n"
                                                                                               << run.output;
  }
}

// The game link cut just before the payment order: the back-end takes the
// order while the role is away, and the game server's recharge notice waits
// for the role's session; the client's network probe, which connects first
// and says nothing, does not take it. The first-recharge window opens after
// the reconnect, with no second order.
TEST(RoadUnderFaultsTest, ARechargeNoticeHeldThroughAReconnectReachesTheRole) {
  road::ScratchFolder folder("rechargeload");
  ASSERT_FALSE(folder.path.empty());
  const road::ChaosRun run = road::PlayWithDrop(road::ChaosPair{"game", "rechargeload"}, folder.path);
  EXPECT_TRUE(run.dropped) << run.output;
  EXPECT_EQ(run.outcome, road::ChaosOutcome::Recovered) << run.detail << "\n" << run.output;
  EXPECT_EQ(run.output.find("back to rechargeorder"), std::string::npos) << run.output;
}

}  // namespace
