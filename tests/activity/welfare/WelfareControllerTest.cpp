// The welfare controller against the fake server's welfare script after a
// real login: which views each answer reaches, what it changes in the
// welfare model, the items it shows in the reward window (through the
// reward road the client registers), the notices, and refusals.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

#include "WelfareFixture.h"
#include "engine/core/ComponentRegistry.h"
#include "support/RecordingView.h"
#include "support/RewardWindow.h"

namespace welfaretest {
namespace {

using engine::testing::RecordingView;
using fixtures::WelfareScript;
using Cell = engine::testing::RewardCell;

// An answer that notifies a name outside this list leaves no entry in the trace, so the exact
// trace comparisons below rule out only the names listed here.
constexpr std::string_view kViews[] = {
    NDCWelfare::kRecActivityWelFare.name,   NDCWelfare::kRecWeFareSignIn.name,
    NDCWelfare::kRecTotalSignInReward.name, NDCWelfare::kRecForTuneCat.name,
    NDCWelfare::kRecOnlineDraw.name,        NDCWelfare::kRecOnlineDrawfault.name,
    NDCWelfare::kRecRefreshWelfare.name,    NDCWelfare::kRecWelFareGashaponRefresh.name};

// Drives the real controller and records which views it notifies. The views append to one trace,
// so a test can check both who was called and that nobody else in kViews was.
class WelfareControllerTest : public WelfareFixture {
 protected:
  void RegisterTypes() override {
    WelfareFixture::RegisterTypes();
    engine::ComponentRegistry::Register<RecordingView>("RecordingView");
  }
  void SetUp() override {
    WelfareFixture::SetUp();
    // A fatal assertion in the base SetUp only returns from that function, so without this check
    // the login would run on a half-built fixture.
    if (HasFatalFailure()) return;
    ASSERT_NO_FATAL_FAILURE(Enter());
    ASSERT_NE(Controller(), nullptr);
    // One scene object carries a recorder per name and is registered with the controller under
    // each of them. The recorders share trace_, which keeps calls to different views in a single
    // order.
    views_ = engine::SceneObject::Create("welfare views");
    for (std::string_view key : kViews) {
      const std::string name(key);
      auto* view = views_->AddComponent<RecordingView>();
      view->trace = trace_;
      view->Listen(name);
      Controller()->AddView(name, views_);
    }
  }
  int Calls(std::string_view view) const { return static_cast<int>(std::count(trace_->begin(), trace_->end(), view)); }
  // Sends a request and waits for its answer to reach `view`.
  bool AnswerReaches(const std::function<void()>& send, std::string_view view) {
    // The count is taken before sending, so entries left by earlier answers cannot end the wait.
    // With two calls already in the trace, only a third one counts.
    const int before = Calls(view);
    send();
    return Pump([&] { return Calls(view) > before; });
  }
  // Like AnswerReaches, but for a message the server sends unasked. A failed push returns at once
  // instead of waiting for a call that cannot come.
  bool PushUntil(uint32_t id, const google::protobuf::Message& message, std::string_view view, uint32_t code = 0) {
    const int before = Calls(view);
    if (!welfare_->Push(id, message, code)) return false;
    return Pump([&] { return Calls(view) > before; });
  }
  // Request and answer of a claim share this message type, so the tests also use the result as the
  // base of a scripted answer and add the state and items to it.
  static Pb::RequestReward Claim(int32_t type, int32_t id) {
    Pb::RequestReward request;
    request.set_ntype(type);
    request.set_id(id);
    return request;
  }

  // The cells of the item reward window an answer opened, once it shows
  // them; the window is closed after, so that the next answer shows too.
  std::vector<Cell> RewardShown() {
    // The wait's result is not checked here: if no cells appear, the list comes back empty and the
    // caller's comparison reports it.
    Pump([] { return !engine::testing::RewardCellsShown().empty(); });
    const auto cells = engine::testing::RewardCellsShown();
    CloseRewards();
    return cells;
  }
  engine::SceneObject* views_ = nullptr;
  // Shared ownership lets the recorders and the fixture hold the same vector, whichever of them is
  // destroyed first.
  std::shared_ptr<std::vector<std::string>> trace_ = std::make_shared<std::vector<std::string>>();
};

TEST_F(WelfareControllerTest, SignInAnswersReachTheirOwnViewsAndShowTheirItems) {
  for (int32_t type : {1, 2, 3}) {
    SCOPED_TRACE(type);
    trace_->clear();
    Pb::RequestSignIn request;
    request.set_nsignintype(type);
    // Kinds 1 and 2 get different days, 1114 + 1 = 1115 and 1114 + 2 = 1116, so the model checks
    // after the loop can tell the on-time sign from the late one.
    request.set_nsigninday(type == 3 ? 1107 : 1114 + type);
    const std::string view(type == 3 ? NDCWelfare::kRecTotalSignInReward.name : NDCWelfare::kRecWeFareSignIn.name);
    ASSERT_TRUE(AnswerReaches([&] { Controller()->SendSignIn(request); }, view));
    // The trace was cleared at the top of the pass, so equality means one call to the expected
    // view and none to the other listed ones.
    EXPECT_EQ(*trace_, std::vector<std::string>{view});
    // A day's sign gives the day's prize (the 15th three map pieces, the
    // 16th two balls); the total reward the script's own ball.
    const std::vector<Cell> prize = type == 1   ? std::vector<Cell>{{"10060003", "3"}}
                                    : type == 2 ? std::vector<Cell>{{"10030001", "2"}}
                                                : std::vector<Cell>{{"10030001", "1"}};
    EXPECT_EQ(RewardShown(), prize);
  }
  // Kind 1 is stored among the on-time days and kind 2 among the late ones.
  EXPECT_EQ(Welfare().signInData.SignIndays.count(1115), 1u);
  EXPECT_EQ(Welfare().signInData.RetroActive.count(1116), 1u);
  EXPECT_TRUE(Welfare().signInData.TotalSignInReward.at(1107));
  EXPECT_EQ(Welfare().signInData.FreeTimes, 0) << "the free late sign was used";
  // The wire: kind and day as the sender filled them.
  const auto sent = Sent<Pb::RequestSignIn>(WelfareScript::kSignIn);
  // The size is asserted first because sent[2] is read next; requests are in loop order, so index
  // 2 is kind 3.
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[2].nsignintype(), 3);
  EXPECT_EQ(sent[2].nsigninday(), 1107);
}

TEST_F(WelfareControllerTest, ClaimAnswersSetTheFlagOfTheirKind) {
  struct Case {
    int32_t type, id;
    bool bState;
    std::function<bool()> claimed;
  };
  // Kind 8 is the inverted one: its gift counts as taken when the flag is false, so its answer
  // carries false. The map kinds look for the key before calling at(), which would throw on a
  // missing row.
  const Case cases[] = {
      {4, 4002, true, [] { return Welfare().UpgradeData.count(4002) && Welfare().UpgradeData.at(4002); }},
      {5, 5001, true, [] { return Welfare().SuperAbilityData.count(5001) && Welfare().SuperAbilityData.at(5001); }},
      {7, 7001, true, [] { return Welfare().MondayWelFareData; }},
      {8, 8001, false, [] { return !Welfare().NightWelFareData; }},
      {9, 9002, true, [] { return Welfare().GashaponData.count(9002) && Welfare().GashaponData.at(9002); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    auto answer = std::make_shared<Pb::RequestReward>(Claim(c.type, c.id));
    answer->set_bstate(c.bState);
    (*answer->mutable_items())[10030002] = 2;
    // The scripted answer must be in place before the request goes out, or the fake server would
    // reply with something else.
    welfare_->SetAnswer(WelfareScript::kReward, answer);
    ASSERT_TRUE(
        AnswerReaches([&] { Controller()->SendReward(Claim(c.type, c.id)); }, NDCWelfare::kRecActivityWelFare.name));
    EXPECT_TRUE(c.claimed());
    EXPECT_EQ(RewardShown(), (std::vector<Cell>{{"10030002", "2"}}));
  }
  // The Monday flag takes the server's value: false opens the gift again.
  auto reopened = std::make_shared<Pb::RequestReward>(Claim(7, 7001));
  // The loop's kind 7 case left the flag true, so finding it false afterwards shows that the
  // answer's value is stored, not just that a claim happened.
  reopened->set_bstate(false);
  welfare_->SetAnswer(WelfareScript::kReward, reopened);
  ASSERT_TRUE(AnswerReaches([&] { Controller()->SendReward(Claim(7, 7001)); }, NDCWelfare::kRecActivityWelFare.name));
  EXPECT_FALSE(Welfare().MondayWelFareData);

  // Another kind changes nothing, but its items show and its view hears.
  const auto upgrade = Welfare().UpgradeData;
  // These are copies, not references, so comparing them after the answer reveals any row it added
  // or changed.
  const auto power = Welfare().SuperAbilityData;
  const auto gacha = Welfare().GashaponData;
  auto other = std::make_shared<Pb::RequestReward>(Claim(6, 6001));
  other->set_bstate(true);
  (*other->mutable_items())[10030001] = 4;
  welfare_->SetAnswer(WelfareScript::kReward, other);
  ASSERT_TRUE(AnswerReaches([&] { Controller()->SendReward(Claim(6, 6001)); }, NDCWelfare::kRecActivityWelFare.name));
  EXPECT_EQ(Welfare().UpgradeData, upgrade);
  EXPECT_EQ(Welfare().SuperAbilityData, power);
  EXPECT_EQ(Welfare().GashaponData, gacha);
  // The flag was false before this answer, which carries true, so a kind 6 claim that wrote to it
  // would show here.
  EXPECT_FALSE(Welfare().MondayWelFareData);
  EXPECT_EQ(RewardShown(), (std::vector<Cell>{{"10030001", "4"}}));
}

// A sign-in's and a claim's items are listed in the order the server sent
// them, not by item id.
TEST_F(WelfareControllerTest, SignInAndClaimItemsShowInTheOrderSent) {
  Pb::ResponseSignData sign;
  sign.set_type(1);
  const Pb::RequestReward claimed = Claim(6, 6001);
  struct Case {
    uint32_t id;
    const google::protobuf::Message* body;
    int field;
    std::string_view view;
  };
  const Case cases[] = {
      {WelfareScript::kSignIn, &sign, Pb::ResponseSignData::kItemsFieldNumber, NDCWelfare::kRecWeFareSignIn.name},
      {WelfareScript::kReward, &claimed, Pb::RequestReward::kItemsFieldNumber, NDCWelfare::kRecActivityWelFare.name},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const int before = Calls(c.view);
    // Protobuf does not define the order in which a map field is serialized, so the body is
    // encoded by hand. The ids are neither ascending nor descending, so sorting by id either way
    // would fail the comparison.
    const auto body = fixtures::GameServer::EncodeInOrder(*c.body, c.field,
                                                          {{10060003, 3}, {10010001, 1}, {10030002, 2}, {10030001, 4}});
    ASSERT_TRUE(server_->Send(ClientType::Game, c.id, body));
    ASSERT_TRUE(Pump([&] { return Calls(c.view) > before; }));
    EXPECT_EQ(RewardShown(),
              (std::vector<Cell>{{"10060003", "3"}, {"10010001", "1"}, {"10030002", "2"}, {"10030001", "4"}}));
  }
}

TEST_F(WelfareControllerTest, NoticesMergeWithoutLosingClaimedRows) {
  Pb::WelFareData empty;
  // Only the online time is filled in; the other parts stay absent, which is what the checks below
  // rely on.
  empty.set_onlinetime(60);
  for (int i = 0; i < 3; ++i)
    ASSERT_TRUE(PushUntil(WelfareScript::kRefresh, empty, NDCWelfare::kRecRefreshWelfare.name));
  // at() throws if the row is gone, so this covers both a lost row and one reset to unclaimed.
  EXPECT_TRUE(Welfare().UpgradeData.at(4001));
  EXPECT_TRUE(Welfare().SuperAbilityData.at(5000));
  EXPECT_EQ(Welfare().signInData.SignIndays.size(), 9u) << "a record without its sign-in part keeps the calendar";
  EXPECT_EQ(Welfare().forTuneCatData.FreeCount, 2);
  EXPECT_EQ(Welfare().OnlineTime, 60);
  // Each kind's watcher runs once, whatever number of records came.
  EXPECT_TRUE(Welfare().forTuneCatRP.IsRunning());
  EXPECT_TRUE(Welfare().onlineRewardRP.IsRunning());

  Pb::WelGashaponData gacha;
  gacha.set_count(99);
  (*gacha.mutable_data())[9002] = true;
  // Read before the push, as the last check compares the red point state on both sides of the
  // notice.
  const auto before = Model::WelfaleRPP::Instance().GashaponRewaRP;
  ASSERT_TRUE(PushUntil(WelfareScript::kGashaponNotice, gacha, NDCWelfare::kRecWelFareGashaponRefresh.name));
  // The count is replaced by the notice's value, while the rows are merged key by key.
  EXPECT_EQ(Welfare().GashaponCount, 99);
  EXPECT_TRUE(Welfare().GashaponData.at(9002));
  EXPECT_TRUE(Welfare().GashaponData.at(9001)) << "the record's entry the notice does not name stays";
  EXPECT_EQ(Model::WelfaleRPP::Instance().GashaponRewaRP, before) << "the notice leaves the red points to the next record";
}

TEST_F(WelfareControllerTest, RefusalsShowTheCodeForFiveSecondsAndChangeNothing) {
  // Taken before the refusals, as the reference for the draw count checked after the loop.
  const Pb::WelFareData record = welfare_->record();
  for (uint32_t id : {WelfareScript::kReward, WelfareScript::kSignIn, WelfareScript::kFortuneCat,
                      WelfareScript::kOnlineDraw, WelfareScript::kRefresh, WelfareScript::kGashaponNotice}) {
    SCOPED_TRACE(id);
    ClearTips();
    trace_->clear();
    // The body is empty and only the code is non-zero, so the refusal has to be recognised from
    // the code alone.
    ASSERT_TRUE(server_->Send(ClientType::Game, id, {}, 300209));
    ASSERT_TRUE(Pump([] { return !Tips().empty(); }));
    EXPECT_TRUE(HasTip("300209"));
    // A refused online draw is the exception: it notifies a view of its own, while the other five
    // ids must leave the trace empty.
    if (id == WelfareScript::kOnlineDraw) {
      ASSERT_EQ(*trace_, std::vector<std::string>{std::string(NDCWelfare::kRecOnlineDrawfault.name)});
    } else {
      // Absence can only be checked after giving a late call time to arrive; the tip alone does
      // not prove that no view follows.
      Settle();
      EXPECT_TRUE(trace_->empty());
    }
  }
  EXPECT_EQ(Welfare().onlineDrawReward.Count, record.onlinedrawdata().count());
  EXPECT_EQ(Welfare().signInData.SignIndays.size(), 9u);
  EXPECT_EQ(Welfare().GashaponCount, 12);
  // A refusal's tip is still up just before five seconds and gone after.
  ClearTips();
  // A fresh refusal, sent after clearing the tips, gives the timing below a known start.
  ASSERT_TRUE(server_->Send(ClientType::Game, WelfareScript::kReward, {}, 300210));
  ASSERT_TRUE(Pump([] { return !Tips().empty(); }));
  // The two steps bracket the limit: 4.8 seconds is still inside it, and 4.8 + 0.4 = 5.2 is past
  // it.
  StepFor(4.8);
  EXPECT_FALSE(Tips().empty());
  StepFor(0.4);
  EXPECT_TRUE(Tips().empty());
}

}  // namespace
}  // namespace welfaretest
