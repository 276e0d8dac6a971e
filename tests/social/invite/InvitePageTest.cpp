/*
 * Drives the invitation page by taps in the opened social window while a scripted loopback
 * back-end answers its web calls, then tests the record parser on its own. Tapping the section
 * header starts four reads: reward list, own code, sign code and code state. Their answers fill
 * the banner and the rows, and a claim or an accepted code posts and then reads the list again. An
 * answer has to be scripted before the tap that asks for it. The counter rewardListsApplied stands
 * at 1 after the opening, so tests wait for 2 or 3 to know that a later read was handled.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "InviteFixture.h"
#include "boot/main/Main.h"
#include "engine/system/DateTime.h"
#include "engine/web/WebRequest.h"
#include "engine/ui/InputField.h"
#include "items/RewardCells.h"
#include "social/invite/InviteRecords.h"

namespace invitetest {
namespace {

using nlohmann::json;

// Received and arrived start false here because progress comes separately, in reward_state. An
// entry of type 1 gets a row and one of type 3 gets none. The json::array() default keeps an empty
// reward as [], where a default json would be null.
json InviteEntry(int id, int level, int num, int type = 1, json reward = json::array()) {
  return {{"id", id}, {"need_lvl", level}, {"num", num}, {"received", false}, {"arrived", false},
          {"reward", reward}, {"type", type}};
}

// Invitee rewards carry no num, so the level alone tells them apart.
json InvitedEntry(int level, json reward = json::array()) {
  return {{"need_lvl", level}, {"received", false}, {"reward", reward}};
}

// Inviter rewards: 5/1 unreached, 10/1 reached, 20/3 claimed, and a type-3
// entry; invitee rewards for levels 3, 10 and 30 (the first claimed when
// `claimedInvitee`).
std::string RewardList(bool claimedInvitee = false) {
  // The two "type" numbers differ in meaning: in reward_state, type 2 points into Invite and type
  // 1 into BeInvited, while an Invite entry's own type decides whether it is listed. Progress
  // finds its reward by level and num, so level 10, num 1, type 2 marks the 10/1 entry as arrived.
  // The 5/1 entry has no progress and stays unreached.
  json lists = {
      {"reward_list",
       {{"Invite",
         {{"5", {{"1", InviteEntry(1, 5, 1)}}},
          {"10", {{"1", InviteEntry(2, 10, 1, 1, json::array({json::array({1, 10030001, 2})}))}}},
          {"20", {{"3", InviteEntry(3, 20, 3)}, {"9", InviteEntry(4, 20, 9, 3)}}}}},
        {"BeInvited", {{"3", InvitedEntry(3)}, {"10", InvitedEntry(10)}, {"30", InvitedEntry(30)}}}}},
      {"reward_state",
       {{{"level", 10}, {"num", 1}, {"type", 2}, {"received", false}, {"arrived", true}},
        {{"level", 20}, {"num", 3}, {"type", 2}, {"received", true}, {"arrived", true}},
        {{"level", 3}, {"num", 0}, {"type", 1}, {"received", claimedInvitee}, {"arrived", true}}}}};
  // The list leaves as a string because Data() stores it as text in the answer's data field, so
  // the page receives JSON inside JSON.
  return lists.dump();
}

// Adds the steps the page tests share: opening the page at a given level and code state, finding
// its two row lists and typing a code.
class InvitePageTest : public InviteFixture {
 protected:
  // The page opened from its section header, its first reads answered.
  WinSocialInvite* OpenPage(int32_t level, int state = 40000) {
    // The level has to be in place before the page draws, because the invitee banner depends on
    // it.
    Model::User::Me->SetLv(level);
    Answer(RewardList(), state);
    if (!Open()) return nullptr;
    // Allowed before the tap, since drawing the reward cells may log this error.
    AllowError(PropRewardData::kMissingItem);
    if (!Tap(At(kHeader))) return nullptr;
    // Gives up with nullptr unless all four reads were handled, so a test that scripts a failing
    // read cannot open the page through this method.
    if (!Loaded()) return nullptr;
    StepFrames(2);
    return Page();
  }
  // Rows in this list are named by level, as in "3"; those in the invitation list are named
  // level_num, as in "10_1".
  engine::SceneObject* InvitedList() { return InPage("Invited/Scroll View/Viewport/Content"); }
  engine::SceneObject* InvitationList() { return InPage("Invitation/Scroll View/Viewport/Content"); }
  // Only looks whether the button is visible in a visible row and taps nothing. A null row or a
  // missing button gives false.
  static bool Clickable(engine::SceneObject* row, const char* button) {
    return row && row->activeInHierarchy() && Shown(row->Find(button));
  }
  // Needs the page to be built, because the field is used without a null check. The text goes in
  // as given, with its spaces.
  void Type(const std::string& code) {
    InPage("Invited/Banner/Unfilled/InputField")->GetComponent<engine::InputField>()->SetText(code);
  }
};

// Code state 40000, the default of OpenPage, leaves the page without an entered code, which is why
// the reached level 3 row shows its greyed button here.
TEST_F(InvitePageTest, TheFirstOpeningReadsOnceAndTheRowsComeClaimableFirstAndClaimedLast) {
  WinSocialInvite* page = OpenPage(5);
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(Shown(At(kPage)));
  EXPECT_TRUE(Shown(InPage("Invited")));
  EXPECT_FALSE(Shown(InPage("Invitation")));
  EXPECT_EQ(TextOf(InPage("InviteCode")), "MV7K");
  // Invitee rows: level 3 is reached but greyed until a code is entered.
  EXPECT_EQ(Rows(InvitedList()), (std::vector<std::string>{"3", "10", "30"}));
  engine::SceneObject* three = InvitedList()->Find("3");
  EXPECT_TRUE(Clickable(three, "btn_CanNotGet"));
  EXPECT_FALSE(Clickable(three, "btn_Get"));
  EXPECT_EQ(TextOf(three->Find("Text")), "reach 3");

  ASSERT_TRUE(TapPage("ToggleGroup/Invitation"));
  EXPECT_TRUE(Shown(InPage("Invitation")));
  EXPECT_FALSE(Shown(InPage("Invited")));
  // The reached 10/1 before the unreached lower 5/1, the claimed 20/3 last;
  // the type-3 entry 20/9 is never listed.
  EXPECT_EQ(Rows(InvitationList()), (std::vector<std::string>{"10_1", "5_1", "20_3"}));
  engine::SceneObject* reached = InvitationList()->Find("10_1");
  EXPECT_TRUE(Clickable(reached, "btn_Get"));
  EXPECT_EQ(TextOf(reached->Find("Text")), "1 friends to 10");
  // The 10/1 entry carries a single reward, so cell 0 is shown and cell 1 stays hidden.
  EXPECT_TRUE(Shown(reached->Find("Content")->GetChild(0)));
  EXPECT_FALSE(Shown(reached->Find("Content")->GetChild(1)));
  EXPECT_TRUE(Shown(InvitationList()->Find("20_3")->Find("Got")));
  EXPECT_FALSE(Clickable(InvitationList()->Find("20_3"), "btn_Get"));
  // The greyed button still takes taps: it answers with the words of -300664 instead of a claim.
  ASSERT_TRUE(Tap(InvitationList()->Find("5_1/btn_CanNotGet")));
  EXPECT_TRUE(Tipped("not yet"));

  // Another section and back: the page sends nothing more.
  ASSERT_TRUE(Tap(At("bg/mid/left/FriendContent/Friend/ViewPort/Content/Stranger/TapControl")));
  EXPECT_FALSE(Shown(At(kPage)));
  ASSERT_TRUE(Tap(At(kHeader)));
  // Ten frames give a repeated read the time to reach the back-end before the requests are
  // counted.
  StepFrames(10);
  EXPECT_TRUE(Shown(At(kPage)));
  for (const char* path : {WinSocialInvite::kRewardListPath, WinSocialInvite::kInviteCodePath,
                           WinSocialInvite::kSignCodePath, WinSocialInvite::kCodeStatePath})
    EXPECT_EQ(backend_.RequestsFor(std::string(path) + "/open-7/zintu_cn").size(), 1u) << path;
  // Every call carries the access token in its header, and no log line does.
  for (const auto& request : backend_.Requests())
    EXPECT_EQ(request.Header("Authorization"), std::string("Bearer ") + kAccessToken) << request.path;
  EXPECT_FALSE(log().Contains(kAccessToken));
}

TEST_F(InvitePageTest, TheInviteeBannerFollowsTheLevelAndTheEnteredCode) {
  struct Case {
    int32_t level;
    int state;
    const char* shown;
  };
  // Levels 20 and 21 sit on both sides of the limit for entering a code. The third case shows that
  // an entered code (state 20000) wins over the level: 35 is past the limit, yet the banner is
  // "Filled".
  for (const Case& c : {Case{20, 40000, "Unfilled"}, Case{21, 40000, "Not"}, Case{35, 20000, "Filled"}}) {
    SCOPED_TRACE(c.level);
    WinSocialInvite* page = OpenPage(c.level, c.state);
    ASSERT_NE(page, nullptr);
    for (const char* part : {"Unfilled", "Not", "Filled"})
      EXPECT_EQ(Shown(InPage(std::string("Invited/Banner/") + part)), std::string(part) == c.shown) << part;
    if (std::string(c.shown) == "Not") {
      EXPECT_EQ(TextOf(InPage("Invited/Banner/Not/Text")), "only to 20");
    }
    if (std::string(c.shown) == "Unfilled") {
      EXPECT_EQ(TextOf(InPage("Invited/Banner/Unfilled/Tips")), "up to 20");
    }
    // After a code, a reached invitee row is claimable.
    EXPECT_EQ(Clickable(InvitedList()->Find("3"), "btn_Get"), c.state == 20000);
    Social()->Close();
    // The old window must be gone before the next round. Social() finds it by class name, so
    // Open() would otherwise be satisfied at once by the window that is closing.
    ASSERT_TRUE(Pump([] { return Social() == nullptr; }));
    backend_.ClearRequests();
  }
}

TEST_F(InvitePageTest, AnEnteredCodeIsPostedAsTypedWithANumericPlayerIdAndTheListIsReadAgain) {
  WinSocialInvite* page = OpenPage(12);
  ASSERT_NE(page, nullptr);
  // A refused code tips and leaves the banner.
  backend_.QueueAnswer(WinSocialInvite::kSetCodePath, fixtures::ScriptedAnswer(200, "{\"code\":40001}"));
  // An empty field posts nothing, so the queued refusal is still there for the first real code.
  Type("");
  ASSERT_TRUE(TapPage("Invited/Banner/Unfilled/btn_Confirm"));
  StepFrames(5);
  EXPECT_TRUE(backend_.PostsTo(WinSocialInvite::kSetCodePath).empty());
  // The spaces around the code show that the page does not trim it; the body below must hold them
  // too.
  Type(" FRIEND9 ");
  ASSERT_TRUE(TapPage("Invited/Banner/Unfilled/btn_Confirm"));
  ASSERT_TRUE(Pump([this] { return Tipped("refused"); }));
  EXPECT_TRUE(Shown(InPage("Invited/Banner/Unfilled")));

  backend_.SetAnswer(WinSocialInvite::kSetCodePath, fixtures::ScriptedAnswer(200, "{\"code\":20000}"));
  ASSERT_TRUE(TapPage("Invited/Banner/Unfilled/btn_Confirm"));
  // Both conditions are needed: isInputCode tells that the code was accepted, and a count of 2
  // that the list read after it was handled.
  ASSERT_TRUE(Pump([page] { return page->isInputCode && page->rewardListsApplied >= 2; }));
  const auto posts = backend_.PostsTo(WinSocialInvite::kSetCodePath);
  // One refused and one accepted post; the empty field added none.
  ASSERT_EQ(posts.size(), 2u);
  EXPECT_EQ(posts[1].Header("Content-Type"), "application/json");
  const json body = json::parse(posts[1].body);
  EXPECT_EQ(body["be_invited"], " FRIEND9 ");
  EXPECT_EQ(body["open_id"], "open-7");
  EXPECT_EQ(body["sdk_id"], "zintu_cn");
  // This call sends the player id as a number, whereas a claim sends it as the string "42".
  ASSERT_TRUE(body["player_id"].is_number_integer());
  EXPECT_EQ(body["player_id"].get<int64_t>(), kRoleId);
  // The order of the keys in the body is checked too. Plain json sorts its keys when parsing, so
  // the body is parsed again as ordered_json, which keeps them as sent.
  EXPECT_EQ(std::vector<std::string>({"open_id", "server_id", "be_invited", "player_id", "sdk_id"}), [&] {
    std::vector<std::string> keys;
    const auto ordered = nlohmann::ordered_json::parse(posts[1].body);
    for (const auto& item : ordered.items()) keys.push_back(item.key());
    return keys;
  }());
  EXPECT_TRUE(Shown(InPage("Invited/Banner/Filled")));
  EXPECT_TRUE(Clickable(InvitedList()->Find("3"), "btn_Get"));
}

TEST_F(InvitePageTest, AClaimPostsItsRowAndThenReadsTheListAgain) {
  WinSocialInvite* page = OpenPage(12);
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(TapPage("ToggleGroup/Invitation"));
  backend_.SetAnswer(WinSocialInvite::kReceiveInvitePath, fixtures::ScriptedAnswer(200, "{\"code\":20000,\"message\":\"\"}"));
  ASSERT_TRUE(Tap(InvitationList()->Find("10_1/btn_Get")));
  // The opening applied the first list, so 2 means the read that follows the claim has been
  // handled.
  ASSERT_TRUE(Pump([page] { return page->rewardListsApplied >= 2; }));
  const auto posts = backend_.PostsTo(WinSocialInvite::kReceiveInvitePath);
  ASSERT_EQ(posts.size(), 1u);
  const json body = json::parse(posts[0].body);
  EXPECT_EQ(body["level"], 10);
  EXPECT_EQ(body["num"], 1);
  EXPECT_EQ(body["player_id"], "42");
  // A refused claim reads the list too (it tells the true state).
  backend_.SetAnswer(WinSocialInvite::kReceiveInvitePath, fixtures::ScriptedAnswer(200, "{\"code\":50000}"));
  // The row can be tapped again because the scripted list is unchanged and still reports 10/1 as
  // arrived but not received.
  ASSERT_TRUE(Tap(InvitationList()->Find("10_1/btn_Get")));
  ASSERT_TRUE(Pump([page] { return page->rewardListsApplied >= 3; }));
}

// The page does not hold back a second tap while the first claim is under way. Each claim brings
// its own list read, so the count ends at 3: one from the opening and two from the claims.
TEST_F(InvitePageTest, EveryTapOnAClaimSendsItsCall) {
  WinSocialInvite* page = OpenPage(12);
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(TapPage("ToggleGroup/Invitation"));
  backend_.SetAnswer(WinSocialInvite::kReceiveInvitePath, fixtures::ScriptedAnswer(200, "{\"code\":20000}"));
  ASSERT_TRUE(Tap(InvitationList()->Find("10_1/btn_Get")));
  ASSERT_TRUE(Tap(InvitationList()->Find("10_1/btn_Get")));
  ASSERT_TRUE(Requested(WinSocialInvite::kReceiveInvitePath, 2));
  ASSERT_TRUE(Pump([page] { return page->rewardListsApplied >= 3; }));
}

// Without a login token the back-end hears of the player by the account
// name of the last login request.
TEST_F(InvitePageTest, WithoutALoginTokenThePageGoesByTheLoginsAccountName) {
  // The fixture logged in with a token, so it is cleared before the page opens. The answers below
  // are scripted by hand because Answer() builds its paths from openId_, not from the account
  // name.
  account_()->ClearToken();
  Main::userName = "acct-3";
  const std::string tail = "/acct-3/zintu_cn";
  backend_.SetAnswer(std::string(WinSocialInvite::kRewardListPath) + tail, Data(RewardList()));
  backend_.SetAnswer(std::string(WinSocialInvite::kInviteCodePath) + tail, Data("MV7K"));
  backend_.SetAnswer(std::string(WinSocialInvite::kSignCodePath) + tail, Data("sign-1"));
  backend_.SetAnswer(std::string(WinSocialInvite::kCodeStatePath) + tail, fixtures::ScriptedAnswer(200, "{\"code\":40000}"));
  backend_.SetAnswer(WinSocialInvite::kSetCodePath, fixtures::ScriptedAnswer(200, "{\"code\":20000}"));
  ASSERT_NE(Open(), nullptr);
  ASSERT_TRUE(Tap(At(kHeader)));
  ASSERT_TRUE(Requested(std::string(WinSocialInvite::kCodeStatePath) + tail, 1));
  ASSERT_TRUE(Requested(std::string(WinSocialInvite::kRewardListPath) + tail, 1));
  Type("FRIEND9");
  // Called directly instead of tapping the button: the waits above only prove that the requests
  // went out, so the banner holding the button may not be drawn yet.
  Page()->onInputInviteCode();
  ASSERT_TRUE(Requested(WinSocialInvite::kSetCodePath, 1));
  EXPECT_EQ(json::parse(backend_.PostsTo(WinSocialInvite::kSetCodePath)[0].body)["open_id"], "acct-3");
  // The answer comes back before the test ends.
  Settle();
  // The name is static and would carry over into later tests.
  Main::userName.clear();
}

TEST_F(InvitePageTest, ALongThenAShortListLeavesNoStaleRow) {
  // State 20000 makes the reached level 3 row claimable, and its claim is what triggers the second
  // list read.
  WinSocialInvite* page = OpenPage(12, 20000);
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(Rows(InvitedList()).size(), 3u);
  json shorter = {{"reward_list", {{"Invite", {{"5", {{"1", InviteEntry(1, 5, 1)}}}}}, {"BeInvited", {{"30", InvitedEntry(30)}}}}},
                  {"reward_state", json::array()}};
  // The shorter list has to replace the first one before the tap, because the claim reads the list
  // again by itself.
  backend_.SetAnswer(RewardListPath(), Data(shorter.dump()));
  backend_.SetAnswer(WinSocialInvite::kReceiveBeInvitePath, fixtures::ScriptedAnswer(200, "{\"code\":20000}"));
  ASSERT_TRUE(Tap(InvitedList()->Find("3/btn_Get")));
  ASSERT_TRUE(Pump([page] { return page->rewardListsApplied >= 2; }));
  EXPECT_EQ(Rows(InvitedList()), (std::vector<std::string>{"30"}));
  // Rows() skips hidden rows, so this loop looks at the children left behind the single "30" row
  // and makes sure none of them shows.
  for (int i = 1; i < InvitedList()->childCount(); ++i) EXPECT_FALSE(Shown(InvitedList()->GetChild(i)));
  EXPECT_EQ(json::parse(backend_.PostsTo(WinSocialInvite::kReceiveBeInvitePath)[0].body)["level"], 3);
}

// A list whose progress names a reward it does not define is logged and
// changes nothing: the rows drawn before stay.
TEST_F(InvitePageTest, AListWhoseProgressNamesNoRewardChangesNothing) {
  AllowError("邀请");
  WinSocialInvite* page = OpenPage(12, 20000);
  ASSERT_NE(page, nullptr);
  const auto before = Rows(InvitedList());
  ASSERT_EQ(before.size(), 3u);
  // The progress speaks of level 99 while level 30 is the sole reward defined. ReadRewardList
  // returns such a list with the stray entry counted in unknownStates; it is the page that does
  // not apply it.
  json odd = {{"reward_list", {{"BeInvited", {{"30", InvitedEntry(30)}}}}},
              {"reward_state", {{{"level", 99}, {"type", 1}, {"received", true}}}}};
  backend_.SetAnswer(RewardListPath(), Data(odd.dump()));
  backend_.SetAnswer(WinSocialInvite::kReceiveBeInvitePath, fixtures::ScriptedAnswer(200, "{\"code\":20000}"));
  ASSERT_TRUE(Tap(InvitedList()->Find("3/btn_Get")));
  // The test waits on the log line because rewardListsApplied does not move for a refused list.
  ASSERT_TRUE(Pump([this] { return log().Contains("name no reward"); }));
  StepFrames(3);
  EXPECT_EQ(page->rewardListsApplied, 1);
  EXPECT_EQ(Rows(InvitedList()), before);
}

TEST_F(InvitePageTest, TheCopyAndInviteButtonsWaitForTheirRepliesAndFailuresLeaveThePageUsable) {
  AllowError("邀请");
  // OpenPage() is no use here: it waits for Loaded(), which needs all the reads to succeed.
  Model::User::Me->SetLv(5);
  Answer(RewardList());
  // The own code and the code state answer 500, the list is no JSON.
  const std::string tail = "/open-7/zintu_cn";
  // Three of the four reads are broken; the sign code keeps the good answer set by Answer().
  backend_.SetAnswer(std::string(WinSocialInvite::kInviteCodePath) + tail, fixtures::ScriptedAnswer(500, "oops"));
  backend_.SetAnswer(std::string(WinSocialInvite::kCodeStatePath) + tail, fixtures::ScriptedAnswer(500, "oops"));
  backend_.SetAnswer(RewardListPath(), Data("{not json"));
  ASSERT_NE(Open(), nullptr);
  // The delay is set before the header tap, so the buttons can be tapped while the reads are still
  // under way.
  backend_.SetDelay(std::chrono::milliseconds(1500));
  ASSERT_TRUE(Tap(At(kHeader)));
  StepFrames(3);
  // Nothing arrived yet: neither button does anything.
  ASSERT_TRUE(TapPage("Copy"));
  ASSERT_TRUE(TapPage("ToggleGroup/Invitation"));
  ASSERT_TRUE(TapPage("Invitation/Banner/bg/btn_Invite"));
  StepFrames(3);
  EXPECT_FALSE(engine::testing::WindowAsked(WinInvite::kClassName));
  // Every read ends as a failure.
  ASSERT_TRUE(Pump([] { return engine::WebRequest::ActiveCount() == 0; }, 6000));
  backend_.SetDelay(std::chrono::milliseconds(0));
  StepFrames(3);
  EXPECT_TRUE(log().Contains("邀请 getInviteCode failed"));
  EXPECT_FALSE(Page()->bannerReady);
  EXPECT_TRUE(Page()->inviteCode.empty());
  ASSERT_TRUE(TapPage("Copy"));
  // Copy goes through Android's ClipData, so no newPlainText call on the bridge means nothing was
  // copied.
  EXPECT_TRUE(bridge_->CallsTo("android.content.ClipData", "newPlainText").empty());
  // The toggles still switch.
  ASSERT_TRUE(TapPage("ToggleGroup/Invited"));
  EXPECT_TRUE(Shown(InPage("Invited")));
  // The text of an unreadable answer must not end up in the log.
  EXPECT_FALSE(log().Contains("{not json"));
}

TEST_F(InvitePageTest, TheOpenersSubPageOpensThePageOnItsOwn) {
  Model::User::Me->SetLv(5);
  Answer(RewardList());
  AllowError(PropRewardData::kMissingItem);
  // The parameter holds the page (0, friends), a player id (0, nobody) and the sub-page (1,
  // Invitation). The integer widths matter, because a std::any gives its value back only as the
  // exact type stored.
  ASSERT_NE(Open(std::any(std::vector<std::any>{int32_t{0}, int64_t{0}, int32_t{1}})), nullptr);
  ASSERT_TRUE(Loaded());
  EXPECT_TRUE(Shown(InPage("Invitation")));
  EXPECT_FALSE(Shown(InPage("Invited")));
  EXPECT_EQ(Rows(InvitationList()).front(), "10_1");
  // The page was opened without a header tap, and the list is still read just once.
  EXPECT_EQ(backend_.RequestsFor(RewardListPath()).size(), 1u);
}

class OddOpenIdTest : public InvitePageTest {
 protected:
  // Set in the constructor because SetUp() copies openId_ into the login token before the test
  // body runs.
  OddOpenIdTest() { openId_ = "a/b?c d"; }
};

TEST_F(OddOpenIdTest, AnOpenIdHoldingPathCharactersArrivesEscaped) {
  Model::User::Me->SetLv(5);
  Answer(RewardList());
  AllowError(PropRewardData::kMissingItem);
  AllowError("邀请");
  ASSERT_NE(Open(), nullptr);
  ASSERT_TRUE(Tap(At(kHeader)));
  ASSERT_TRUE(Pump([this] { return backend_.Requests().size() >= 4; }));
  // Without this flag the loop would pass even if no reward list request had arrived.
  bool seen = false;
  for (const auto& request : backend_.Requests())
    if (request.target.rfind(WinSocialInvite::kRewardListPath, 0) == 0) {
      seen = true;
      // The slash, question mark and space of "a/b?c d" become %2F, %3F and %20, so the id stays
      // one path segment. An unescaped question mark would end the path and start a query, which
      // the next check rules out.
      EXPECT_EQ(request.target, std::string(WinSocialInvite::kRewardListPath) + "/a%2Fb%3Fc%20d/zintu_cn");
      EXPECT_TRUE(request.query.empty());
    }
  EXPECT_TRUE(seen);
}

// --- The download invitation ---

class DownloadInvitationTest : public InvitePageTest {
 protected:
  static constexpr const char* kFile = "Tumlo/update/Android/channels/url.json";
  // Takes the player's way to the download window: page, Invitation toggle, invite button. The
  // button does nothing before the first reads are in, which OpenPage() waits for. A failed step
  // gives nullptr.
  WinInvite* OpenDownload() {
    if (!OpenPage(5)) return nullptr;
    if (!TapPage("ToggleGroup/Invitation") || !TapPage("Invitation/Banner/bg/btn_Invite")) return nullptr;
    if (!Pump([] { return Download() != nullptr; })) return nullptr;
    StepFrames(3);
    return Download();
  }
  // Collects the first argument of each ShareText call made over the bridge, in call order; an
  // empty result means nothing was shared.
  std::vector<std::string> Shares() const {
    std::vector<std::string> texts;
    for (const auto& call : bridge_->Calls())
      if (call.member == "ShareText" && !call.args.empty()) texts.push_back(std::get<std::string>(call.args[0]));
    return texts;
  }
};

TEST_F(DownloadInvitationTest, ShareWaitsForTheLineAndSendsTheTextWithoutTags) {
  // The role's name, not the nick, names the player.
  Model::User::Me->UserName = "<b>Ash</b>";
  Model::User::Me->Nick = "Nicky";
  update_->WriteFile(kFile, R"({"url_list": {"com.qz.sdk.mirvale": {"Dvr": "https://x.example/dl?a=1", "other": "no"}}})");
  // The delay keeps the link away long enough for the first tap on Share to come too early.
  update_->SetDelay(std::chrono::milliseconds(400));
  // Taken before the window asks for the file, as the lower bound for the ticks in the query.
  const int64_t before = engine::DateTime::UtcNow().Ticks();
  WinInvite* window = OpenDownload();
  ASSERT_NE(window, nullptr);
  const std::string shown = TextOf(window->txt_Des.get());
  EXPECT_NE(shown.find("Ash"), std::string::npos) << shown;
  EXPECT_EQ(shown.find("Nicky"), std::string::npos) << shown;
  ASSERT_TRUE(Tap(window->gameObject()->Find("bg/btn_Share")));
  EXPECT_TRUE(Shares().empty());
  ASSERT_TRUE(Pump([window] { return window->isGetUrl; }));
  EXPECT_EQ(TextOf(window->txt_Download.get()), "Get it: https://x.example/dl?a=1");
  ASSERT_TRUE(Tap(window->gameObject()->Find("bg/btn_Share")));
  ASSERT_EQ(Shares().size(), 1u);
  // Traced: -300655 is filled with the name "<b>Ash</b>", the place and 0 kinds; the color tags of
  // the wording and the b tags of the name are removed; then a line break and the download line
  // follow.
  EXPECT_EQ(Shares()[0], "I am Ash in 米尔谷 with 0 kinds\r\nGet it: https://x.example/dl?a=1");
  // The query is the UTC time in ticks.
  const auto asked = update_->RequestsFor("/Tumlo/update/Android/channels/url.json");
  ASSERT_EQ(asked.size(), 1u);
  const int64_t ticks = std::stoll(asked[0].query);
  EXPECT_GE(ticks, before);
  EXPECT_LE(ticks, engine::DateTime::UtcNow().Ticks());
}

TEST_F(DownloadInvitationTest, AMissingChannelGivesNoLineAndNoShare) {
  AllowError("邀请");
  // The package is listed but its "Dvr" channel is not, and the "other" link must not be taken in
  // its place.
  update_->WriteFile(kFile, R"({"url_list": {"com.qz.sdk.mirvale": {"other": "https://x.example"}}})");
  WinInvite* window = OpenDownload();
  ASSERT_NE(window, nullptr);
  // Waits for the log line because isGetUrl stays false, so there is no flag to wait on.
  ASSERT_TRUE(Pump([this] { return log().Contains("邀请 url.json unreadable"); }));
  EXPECT_FALSE(window->isGetUrl);
  EXPECT_EQ(TextOf(window->txt_Download.get()), "");
  ASSERT_TRUE(Tap(window->gameObject()->Find("bg/btn_Share")));
  EXPECT_TRUE(Shares().empty());
  ASSERT_TRUE(Tap(window->gameObject()->Find("bg/exit")));
  EXPECT_TRUE(Pump([] { return Download() == nullptr; }));
}

// --- Answers as outside input ---

TEST(InviteRecordsTest, BadRewardListsAreRefusedAndUnknownProgressIsCounted) {
  // Each payload breaks one rule: the top level must be an object, a number must fit its type
  // (99999999999 exceeds 32 bits), a string does not pass for a number, each reward must be an
  // array, received must be a boolean and reward_state must be an array.
  const char* bad[] = {
      "[1,2]",
      R"({"reward_list": {"Invite": {"5": {"1": {"need_lvl": 99999999999}}}}})",
      R"({"reward_list": {"Invite": {"5": {"1": {"need_lvl": "5"}}}}})",
      R"({"reward_list": {"BeInvited": {"5": {"need_lvl": 5, "reward": [1, 2]}}}})",
      R"({"reward_list": {"BeInvited": {"5": {"need_lvl": 5, "received": 1}}}})",
      R"({"reward_state": {"level": 1}})",
  };
  for (const char* payload : bad) {
    // A fresh string for each payload, so a message left by an earlier one cannot satisfy the
    // check.
    std::string error;
    EXPECT_FALSE(InviteRecords::ReadRewardList(payload, &error)) << payload;
    EXPECT_FALSE(error.empty()) << payload;
  }
  std::string error;
  const auto lists = InviteRecords::ReadRewardList(
      R"({"reward_list": {"BeInvited": {"5": {"need_lvl": 5}}}, "reward_state": [{"level": 6, "type": 1}, {"level": 5, "num": 2, "type": 2}, {"level": 5, "type": 7}]})",
      &error);
  ASSERT_TRUE(lists);
  // Level 6 has no BeInvited row and 5/2 has no Invite row, which makes 2. The type 7 entry
  // belongs to neither list and is not counted. Fields left out, such as num or received, do not
  // refuse the list.
  EXPECT_EQ(lists->unknownStates, 2);

  // A long answer is read whole: every row, every reward and every number.
  json reward = json::array();
  for (int i = 0; i < 20; ++i)
    reward.push_back(json::array({1, 100 + i, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7}));
  json byLevel = json::object();
  // Plain json sorts these keys as text, which puts "99" after "250". All levels therefore share
  // the same reward, and the checks on back() hold whichever row comes last.
  for (int level = 1; level <= 250; ++level) byLevel[std::to_string(level)] = {{"need_lvl", level}, {"reward", reward}};
  const auto whole = InviteRecords::ReadRewardList(json{{"reward_list", {{"BeInvited", byLevel}}}}.dump(), &error);
  ASSERT_TRUE(whole) << error;
  ASSERT_EQ(whole->invited.size(), 250u);
  ASSERT_EQ(whole->invited.back().reward.size(), 20u);
  EXPECT_EQ(whole->invited.back().reward.back().size(), 18u);
  // The 7 closes a run of zeros, so a cut or zero-filled reward would be noticed.
  EXPECT_EQ(whole->invited.back().reward.back().back(), 7);

  EXPECT_FALSE(InviteRecords::ReadCode("{\"message\": \"x\"}", &error));
  // Only the innermost pair counts as a tag: in "<c<d>e>" the part "<d>" goes, and the "<ce>" left
  // by joining the rest stays, as the result is not scanned again.
  EXPECT_EQ(InviteRecords::StripTags("a<color=#fff>b</color><c<d>e>"), "ab<ce>");
}

}  // namespace
}  // namespace invitetest
