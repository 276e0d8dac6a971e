// Pet practice on a real game connection: the practice controller's answers
// and notices (error tips, the light tip before the handler's own view, the
// pet and its snapshot alike, places, tidbits), the practice-item answer of
// the pet controller, and the pet controller's one-second tick (the
// practice countdown with its subscribers, the family fetch of every
// second, the broadcasts of every second).

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <tuple>

#include "PetTestSupport.h"
#include "net/GlobalEvent.h"
#include "protocol/common/NDCAccount.h"
#include "protocol/ids/PetIds.h"
#include "protocol/pet/NDCPractice.h"
#include "fixtures/gameserver/PracticeScript.h"
#include "engine/platform/LocalTime.h"
#include "model/Family.h"
#include "model/Gashapon.h"
#include "model/ReRecharge.h"
#include "model/User.h"
#include "model/UserPetPracticeData.h"
#include "net/Messenger.h"
#include "net/NetDataControllerManager.h"
#include "protocol/PbID.h"
#include "qz/Tools.h"
#include "tables/FamilyTables.h"
#include "ui/windows/WindowManager.h"

namespace pettest {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
namespace M = PbID::Message;

constexpr uint32_t Id(PbID::MessageId m) { return PbID::ToUInt(m); }

// Both helpers dereference without a check, so they need an entered player and a pet that player
// holds. A test that takes the player away must not use them meanwhile.
Model::User& Me() { return *Model::User::Me; }
Model::Pet& PetOf(int64_t id) { return *Me().GetPet(id); }

// Eleven handler views and the light tip, which the controller calls ahead of the quicken or bonus
// view when a pet lights up.
const std::vector<std::string>& PracticeViews() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (std::string_view name : {
        NDCPractice::kRevPracticeRefreshPlace.name, NDCPractice::kRevPracticePetStartPractice.name,
        NDCPractice::kRevPracticeQuikenPetPractice.name, NDCPractice::kRevPracticeTakePetPracticeBonuse.name,
        NDCPractice::kRevPracticeShareTidbit.name, NDCPractice::kRevPracticeAddPetPropLevel.name,
        NDCPractice::kRevPracticeResetPropLevel.name, NDCPractice::kRevPracticePetPracticeDataChangedNotify.name,
        NDCPractice::kRevPracticeTidbitUnlockNotify.name, NDCPractice::kRevPracticeTidbitAllUnlockNotify.name,
        NDCPractice::kRevPracticePlaceUnlockNotify.name, std::string_view(NDCPractice::kLightTipView)})
      out.emplace_back(name);
    return out;
  }();
  return names;
}

// The tick's events besides the pet events the base records: bus name and
// trace entry.
std::vector<std::pair<std::string, std::string>> TickEvents() {
  // Numbered events are traced as "event:N", the form events() picks out. The two named ones are
  // traced under their own names, so events() leaves them out but tickTrace() keeps them.
  std::vector<std::pair<std::string, std::string>> out;
  for (int e : {70, 33, 142, 143, 145, 160})
    out.emplace_back(GlobalEvent::GetString(static_cast<GlobalEvent_Type>(e)), "event:" + std::to_string(e));
  for (std::string_view name : {NDCPet::kOpenCountDownTime.name, NDCPet::kTestExceedBeforeSaveDay.name})
    out.emplace_back(name, name);
  return out;
}

// Adds the practice views and the tick's events to the base trace, so the order between views and
// events can be checked, and puts the server time in the test's hands through now_.
class PracticeTest : public PetTest {
 protected:
  void SetUp() override {
    PetTest::SetUp();
    // A fatal failure in the base SetUp only returns from that function. Without this check the
    // lines below would use a player that may not have entered.
    if (HasFatalFailure()) return;
    // The source captures this fixture, so TearDown must remove it before the fixture is
    // destroyed.
    Qz::Tools::SetServerTimeSource([this] { return now_; });
    for (const auto& name : PracticeViews()) {
      auto* view = viewObject_->AddComponent<RecordingView>();
      view->trace = trace_;
      view->Listen(name);
      views_.push_back(view);
      practice()->AddView(name, viewObject_);
    }
    for (const auto& [name, entry] : TickEvents()) {
      // Each listener holds its own share of the trace, so a late broadcast cannot write into a
      // freed vector.
      auto trace = trace_;
      Messenger::AddGlobalListener<>(name, Messenger::Callback<>([trace, entry = entry] { trace->push_back(entry); }));
    }
    auto& data = *Me().m_PracticeData;
    // A known starting record: the error test expects the refresh time to stay 100 and place 1 to
    // stay the only unlocked one, and the place test builds on the same values.
    data.NextRefreshTime = 100;
    data.RefreshPlacesList = {1, 2, 3};
    data.UnlockPlacesList = {1};
    ClearTrace();
  }
  void TearDown() override {
    // Time source and family hooks are static, and the hooks capture a test's local counters by
    // reference, so they must be gone before the next test.
    Qz::Tools::SetServerTimeSource(nullptr);
    Model::FamilyTab::Hooks::sendFamilyBossReq = nullptr;
    Model::FamilyTab::Hooks::sendFamilyHelpRequest = nullptr;
    Config::FamilyActiyBossConstant::FamilyActiyBossConstantConfigDic.clear();
    PetTest::TearDown();
  }
  static NDCPractice* practice() { return NetDataControllerManager::Singleton().GetModel<NDCPractice>(); }

  // Only the tick's own entries of the trace (its events and 70).
  std::vector<std::string> tickTrace() const {
    // Leaves out views and pet events that fall into the same steps. Events 70 and 160 are kept,
    // so a test that expects just the six broadcasts also fails when one of these slips in.
    std::vector<std::string> out;
    for (const auto& e : trace())
      if (e == "event:70" || e == "event:33" || e == "OpenCountDownTime" || e == "event:142" || e == "event:143" ||
          e == "event:145" || e == "TestExceedBeforeSaveDay" || e == "event:160")
        out.push_back(e);
    return out;
  }

  // Server time in seconds. Changing it runs no tick, and stepping the runtime does not change it;
  // a test drives the two separately.
  double now_ = 1'000'000;
};

// --- The practice controller ---

TEST_F(PracticeTest, EveryRegistrationShowsAnErrorCodeAsATipAndChangesNothing) {
  // Ties the id range of the loop below to the registrations: 160001 to 160011 are eleven ids. A
  // new command has to extend both.
  ASSERT_EQ(practice()->commands.size(), 11u);
  // A body that would change pet 5 and the player's record if it were read.
  Pb::Practice_AddPetPropLevel_Response body;
  body.set_petid(5);
  body.set_propid(2);
  body.set_lv(3);
  body.set_point(9);
  const std::string bytes = body.SerializeAsString();
  const std::vector<uint8_t> raw(bytes.begin(), bytes.end());
  // A packet with an error code calls no view, so there is nothing to wait for. This harmless
  // packet follows it on the same connection, and once its view is called the earlier one has been
  // handled.
  Pb::Pet_ChampionChanged_Notify marker;
  for (uint32_t id = 160001; id <= 160011; ++id) {
    SCOPED_TRACE(id);
    ClearTrace();
    // Tips stay up across packets, so they are closed to leave each id with just its own.
    manager().CloseAllTips();
    ASSERT_TRUE(server_->Send(ClientType::Game, id, raw, 7));
    ASSERT_TRUE(SendUntilView(30056, marker, NDCPet::kRevPetChampionChangedNotify));
    EXPECT_THAT(TipTexts(), ElementsAre("7"));
    // The marker's view is the only entry, which shows that the failed packet raised neither a
    // view nor a recorded event.
    EXPECT_THAT(trace(), ElementsAre("RevPetChampionChangedNotify"));
    EXPECT_EQ(PetOf(5).practiceData.point, 0);
    EXPECT_TRUE(PetOf(5).practiceData.propLvData.empty());
    EXPECT_EQ(Me().m_PracticeData->NextRefreshTime, 100);
    EXPECT_EQ(Me().m_PracticeData->UnlockPlacesList, (std::vector<int32_t>{1}));
  }
}

TEST_F(PracticeTest, QuickenAndBonusCallTheLightTipFirstOnlyWhenThePetLightsUp) {
  struct Case {
    uint32_t id;
    int32_t petId;
    bool litBefore;
    bool lit;
    std::vector<std::string> trace;
  };
  const std::string quick = "RevPracticeQuikenPetPractice", bonus = "RevPracticeTakePetPracticeBonuse";
  const std::string tip = NDCPractice::kLightTipView;
  // The tip stands only in the rows where a held pet goes from unlit to lit. Being lit already,
  // going dark, staying dark and an unheld pet each leave it out.
  const Case cases[] = {
      {Id(M::PracticeQuikenPetPractice), 5, false, true, {tip, "event:54", quick}},
      {Id(M::PracticeTakePetPracticeBonuse), 5, false, true, {tip, "event:54", bonus}},
      {Id(M::PracticeTakePetPracticeBonuse), 5, true, true, {"event:54", bonus}},
      {Id(M::PracticeTakePetPracticeBonuse), 5, true, false, {"event:54", bonus}},
      {Id(M::PracticeQuikenPetPractice), 5, false, false, {"event:54", quick}},
      // A pet the player does not hold: the event and the view all the same.
      {Id(M::PracticeTakePetPracticeBonuse), 77, false, true, {"event:54", bonus}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.id << " pet " << c.petId << " " << c.litBefore << "->" << c.lit);
    PetOf(5).IsLight = c.litBefore;
    // Pet and snapshot start alike in each row; otherwise the state left by the row before would
    // decide the outcome.
    PetOf(5).SavePetBefore()->IsLight = c.litBefore;
    PetOf(5).practiceData.point = 1;
    ClearTrace();
    // The bonus message is sent under both ids, so the test relies on the quicken answer having
    // the same wire layout for these fields.
    Pb::Practice_TakePetPracticeBonuse_Response r;
    r.set_petid(c.petId);
    // The answer's point is the new total and addpoint is not added to it: from 1, with addpoint
    // 30 and point 40, the pet ends at 40 and not at 31.
    r.set_addpoint(30);
    r.set_islight(c.lit);
    r.set_point(40);
    ASSERT_TRUE(SendUntilView(c.id, r, c.id == Id(M::PracticeQuikenPetPractice) ? quick : bonus));
    EXPECT_EQ(trace(), c.trace);
    const bool held = c.petId == 5;
    EXPECT_EQ(PetOf(5).IsLight, held ? c.lit : c.litBefore);
    EXPECT_EQ(PetOf(5).SavePetBefore()->IsLight, PetOf(5).IsLight);
    EXPECT_EQ(PetOf(5).practiceData.point, held ? 40 : 1);
    if (held) {
      EXPECT_EQ(PetOf(5).SavePetBefore()->practiceData.point, 40);
    }
  }
}

TEST_F(PracticeTest, LevelsAndResetKeepPetAndSnapshotAlikeWhilePracticeItemsChangeOnlyThePet) {
  Pb::Practice_AddPetPropLevel_Response level;
  level.set_petid(5);
  level.set_propid(4);
  level.set_lv(2);
  level.set_point(11);
  // The total cost does not enter the result: points become the 11 that was sent, with nothing
  // taken off for the 99.
  level.set_costtotalpoint(99);
  ASSERT_TRUE(SendUntilView(Id(M::PracticeAddPetPropLevel), level, NDCPractice::kRevPracticeAddPetPropLevel));
  EXPECT_THAT(events(), ElementsAre("event:53"));
  // The handler has to write the live pet and its snapshot, so both go through the same checks.
  for (const Model::Pet* p : {&PetOf(5), PetOf(5).SavePetBefore()}) {
    EXPECT_EQ(p->practiceData.GetPropLvDataValue(4), 2);
    EXPECT_EQ(p->practiceData.point, 11);
  }

  Pb::Practice_ResetPropLevel_Response reset;
  reset.set_petid(5);
  reset.set_point(30);
  ClearTrace();
  ASSERT_TRUE(SendUntilView(Id(M::PracticeResetPropLevel), reset, NDCPractice::kRevPracticeResetPropLevel));
  EXPECT_THAT(events(), ElementsAre("event:53"));
  for (const Model::Pet* p : {&PetOf(5), PetOf(5).SavePetBefore()}) {
    // A reset empties the level table as a whole, rather than setting the one raised property back
    // to zero.
    EXPECT_TRUE(p->practiceData.propLvData.empty());
    EXPECT_EQ(p->practiceData.point, 30);
  }

  Pb::Pet_UsePracticeItem_Response items;
  items.set_petid(5);
  items.set_point(45);
  ClearTrace();
  ASSERT_TRUE(SendUntilView(Id(M::PetUsePracticeItem), items, NDCPet::kRevPetUsePracticeItemResponse));
  EXPECT_EQ(PetOf(5).practiceData.point, 45);
  // The snapshot still holds the 30 from the reset while the live pet has moved on to 45, so from
  // here the two differ.
  EXPECT_EQ(PetOf(5).SavePetBefore()->practiceData.point, 30);
  // The item answer changes the points alone: no points event goes out.
  EXPECT_THAT(trace(), ElementsAre("RevPetUsePracticeItemResponse"));
}

TEST_F(PracticeTest, PlacesStartNoticeAndTidbitsKeepThePlayersRecord) {
  auto& data = *Me().m_PracticeData;
  Pb::Practice_RefreshPlace_Response places;
  places.set_nextrefreshtime(500);
  places.add_refreshplaces(9);
  places.add_refreshplaces(4);
  ASSERT_TRUE(SendUntilView(Id(M::PracticeRefreshPlace), places, NDCPractice::kRevPracticeRefreshPlace));
  // The list is replaced, not extended: 1, 2 and 3 are gone, and 9 and 4 keep the order they were
  // sent in.
  EXPECT_EQ(data.RefreshPlacesList, (std::vector<int32_t>{9, 4}));
  EXPECT_EQ(data.NextRefreshTime, 500);

  // The start answer moves the refresh time only; the notice starts the pet.
  Pb::Practice_PetStartPractice_Response start;
  start.set_nextrefreshtime(600);
  ClearTrace();
  ASSERT_TRUE(SendUntilView(Id(M::PracticePetStartPractice), start, NDCPractice::kRevPracticePetStartPractice));
  EXPECT_THAT(trace(), ElementsAre("event:70", "RevPracticePetStartPractice"));
  EXPECT_EQ(data.NextRefreshTime, 600);
  EXPECT_EQ(data.RefreshPlacesList, (std::vector<int32_t>{9, 4}));
  // The start answer names no pet, so pet 6 is still idle until the notice arrives.
  EXPECT_EQ(PetOf(6).practiceData.state, 0);
  int counted = 0;
  // The returned subscription must be kept in a variable, because it ends when its holder is
  // destroyed.
  auto sub = pet()->UpdatePetAwakePractice([&](Model::Pet& p) { counted += p.Id == 6 ? 1 : 0; });
  Pb::Practice_PetPracticeDataChanged_Notify changed;
  changed.set_petid(6);
  changed.set_state(1);
  changed.set_endtime(1'000'100);
  changed.set_placeid(9);
  ASSERT_TRUE(SendUntilView(Id(M::PracticePetPracticeDataChanged), changed,
                            "RevPracticePetPracticeDataChangedNotify"));
  for (const Model::Pet* p : {&PetOf(6), PetOf(6).SavePetBefore()}) {
    EXPECT_EQ(p->practiceData.state, 1);
    EXPECT_EQ(p->practiceData.endTime, 1'000'100);
    EXPECT_EQ(p->practiceData.placeId, 9);
  }
  // The notice leaves the stored remaining time and tells no subscriber;
  // asking the state puts the practice on the countdown (101 s with the end
  // second), and the next step counts it.
  EXPECT_EQ(PetOf(6).practiceData.awakePracticeCountDownTime, 0);
  EXPECT_EQ(counted, 0);
  EXPECT_EQ(PetOf(6).practiceData.PetAwakePracticeState(), 1);
  EXPECT_EQ(PetOf(6).practiceData.awakePracticeCountDownTime, 101);
  now_ += 1;
  // Nothing between the state query and this call pumps the client, so the routine cannot slip in
  // a step of its own and the count is exactly 1.
  pet()->PetAwakePracticeCountDownStep();
  EXPECT_EQ(counted, 1);

  // A duplicate place notice changes nothing.
  Pb::Practice_PlaceUnlock_Notify unlock;
  unlock.set_unlockplaceid(2);
  ASSERT_TRUE(SendUntilView(Id(M::PracticePlaceUnlock), unlock, NDCPractice::kRevPracticePlaceUnlockNotify));
  ASSERT_TRUE(SendUntilView(Id(M::PracticePlaceUnlock), unlock, NDCPractice::kRevPracticePlaceUnlockNotify));
  EXPECT_EQ(data.UnlockPlacesList, (std::vector<int32_t>{1, 2}));

  // A tidbit the record never listed gets a state of its own.
  Pb::Practice_TidbitUnlock_Notify tidbit;
  tidbit.set_tidbitid(31);
  (*tidbit.mutable_items())[1001] = 5;
  ASSERT_TRUE(SendUntilView(Id(M::PracticeTidbitUnlock), tidbit, NDCPractice::kRevPracticeTidbitUnlockNotify));
  ASSERT_NE(data.GetTidbitState(31), nullptr);
  EXPECT_TRUE(data.GetTidbitState(31)->Unlock);
  EXPECT_FALSE(data.GetTidbitState(31)->Shared);
  Pb::Practice_ShareTidbit_Response share;
  share.set_tidbitid(31);
  ASSERT_TRUE(SendUntilView(Id(M::PracticeShareTidbit), share, NDCPractice::kRevPracticeShareTidbit));
  EXPECT_TRUE(data.GetTidbitState(31)->Unlock);
  EXPECT_TRUE(data.GetTidbitState(31)->Shared);
  // Tidbit 32 was not unlocked by any notice. Sharing it still creates a state, but one with only
  // Shared set.
  share.set_tidbitid(32);
  ASSERT_TRUE(SendUntilView(Id(M::PracticeShareTidbit), share, NDCPractice::kRevPracticeShareTidbit));
  EXPECT_FALSE(data.GetTidbitState(32)->Unlock);
  EXPECT_TRUE(data.GetTidbitState(32)->Shared);

  Pb::Practice_TidbitAllUnlock_Notify all;
  all.set_getalltidbitbonus(true);
  ASSERT_TRUE(SendUntilView(Id(M::PracticeTidbitAllUnlock), all, NDCPractice::kRevPracticeTidbitAllUnlockNotify));
  EXPECT_TRUE(data.GetAllTidbitBonus);
}

// --- The one-second tick ---

void StartPractice(Model::Pet& pet, int64_t endTime) {
  pet.practiceData.state = 1;
  pet.practiceData.endTime = endTime;
}

TEST_F(PracticeTest, TheRemainingTimeCountsTheEndSecondItself) {
  StartPractice(PetOf(5), 2000);
  // The remaining time is end minus current whole second plus one. At 2000.9 that is 2000 - 2000 +
  // 1 = 1 and practice still runs; at 2001.0 it is 0 and the state turns to 2.
  now_ = 2000.9;
  EXPECT_EQ(PetOf(5).practiceData.PetAwakePracticeState(), 1);
  EXPECT_EQ(PetOf(5).practiceData.awakePracticeCountDownTime, 1);
  now_ = 2001.0;
  EXPECT_EQ(PetOf(5).practiceData.PetAwakePracticeState(), 2);
  EXPECT_EQ(PetOf(5).practiceData.awakePracticeCountDownTime, 0);
}

TEST_F(PracticeTest, ThePracticeCountdownCallsSubscribersPerCountedPetAndRaises70InTheStepItEnds) {
  std::vector<std::pair<int64_t, int64_t>> calls;
  auto sub = pet()->UpdatePetAwakePractice(
      [&](Model::Pet& p) { calls.emplace_back(p.Id, p.practiceData.awakePracticeCountDownTime); });
  // Pet 5 and 6 end together, pet 7 ends a step later; pet 8's practice was
  // never asked for.
  const int64_t t = static_cast<int64_t>(now_);
  StartPractice(PetOf(5), t + 2);
  StartPractice(PetOf(6), t + 2);
  StartPractice(PetOf(7), t + 3);
  StartPractice(PetOf(8), t + 1);
  // Asking the state is what puts a pet on the countdown. Pet 8 is left out on purpose: it would
  // end first, at t + 1, yet it must not show up in any call.
  for (int64_t id : {5, 6, 7}) PetOf(id).practiceData.PetAwakePracticeState();
  EXPECT_EQ(PetOf(5).practiceData.awakePracticeCountDownTime, 3);
  ClearTrace();
  std::vector<std::vector<std::string>> seventies;
  for (int step = 0; step < 5; ++step) {
    now_ += 1;
    calls.clear();
    ClearTrace();
    // Called directly, so one loop pass is exactly one step, whatever the runtime clock does.
    pet()->PetAwakePracticeCountDownStep();
    std::vector<std::string> got;
    for (const auto& e : trace())
      if (e == "event:70") got.push_back(e);
    seventies.push_back(got);
    if (step == 0) {
      // One second has passed: pets 5 and 6 have (t + 2) - (t + 1) + 1 = 2 seconds left, and pet 7
      // has 3.
      EXPECT_EQ(calls, (std::vector<std::pair<int64_t, int64_t>>{{5, 2}, {6, 2}, {7, 3}}));
    }
    if (step == 2) {
      // The step that reaches zero still calls the subscribers, with 0, and only then drops the
      // pet: 5 and 6 are absent from the next step.
      EXPECT_EQ(calls, (std::vector<std::pair<int64_t, int64_t>>{{5, 0}, {6, 0}, {7, 1}}));
    }
    if (step == 3) {
      EXPECT_EQ(calls, (std::vector<std::pair<int64_t, int64_t>>{{7, 0}}));
    }
    if (step == 4) {
      EXPECT_THAT(calls, IsEmpty());
    }
  }
  const std::vector<std::string> none, one = {"event:70"};
  // Pets 5 and 6 end in the same step and share one event 70. Pet 7 ends a step later and raises
  // another.
  EXPECT_EQ(seventies, (std::vector<std::vector<std::string>>{none, none, one, one, none}));
}

TEST_F(PracticeTest, ASubscriptionEndsWithItsHolderAndNoStepRunsAfterTheControllerGoes) {
  StartPractice(PetOf(5), static_cast<int64_t>(now_) + 10);
  PetOf(5).practiceData.PetAwakePracticeState();
  int first = 0, second = 0, late = 0;
  // Filled by the first call of the callback below; the check for an empty value there keeps later
  // calls from subscribing again.
  std::optional<NDCPet::PracticeSubscription> lateSub;
  auto a = pet()->UpdatePetAwakePractice([&](Model::Pet&) {
    ++first;
    // Subscribing from inside a call joins after the step.
    if (!lateSub) lateSub = pet()->UpdatePetAwakePractice([&](Model::Pet&) { ++late; });
  });
  // Held by pointer so the test can end this subscription in the middle while the other one lives
  // on.
  auto b = std::make_unique<NDCPet::PracticeSubscription>(pet()->UpdatePetAwakePractice([&](Model::Pet&) {
    ++second;
  }));
  pet()->PetAwakePracticeCountDownStep();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(late, 0);
  b.reset();
  // What remains is the first subscription and the one made from inside its callback.
  EXPECT_EQ(pet()->PracticeSubscriberCount(), 2u);
  pet()->PetAwakePracticeCountDownStep();
  EXPECT_EQ(first, 2);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(late, 1);

  // The controllers go; the windows still hold their subscriptions.
  NetDataControllerManager::Singleton().ClearModels(false);
  // Two seconds of the clock would bring two more ticks if the routine were still running, so
  // first staying at 2 shows that it ended with the controller.
  Step(1.0);
  Step(1.0);
  EXPECT_EQ(first, 2);
  EXPECT_FALSE(a.Connected());
  // Letting go of a subscription after its controller is gone must work, because windows can
  // outlive the controllers.
  a.Reset();
}

TEST_F(PracticeTest, TheTickBroadcastsItsSixEventsEverySecondAlsoWithoutAPlayer) {
  const std::vector<std::string> six = {"event:33",  "OpenCountDownTime", "event:142",
                                        "event:143", "event:145",         "TestExceedBeforeSaveDay"};
  // The routine takes one step per second of the clock.
  ClearTrace();
  Step(1.0);
  // One second gives one tick and the half second is carried over. The next half completes the
  // second tick and the last full second brings the third, hence three rounds in the trace.
  Step(0.5);
  EXPECT_EQ(tickTrace(), six);
  Step(0.5);
  Step(1.0);
  std::vector<std::string> three;
  for (int i = 0; i < 3; ++i) three.insert(three.end(), six.begin(), six.end());
  EXPECT_EQ(tickTrace(), three);

  // The player is parked in a local and put back at the end. The check in between is an EXPECT,
  // which does not return, so the player comes back even when it fails.
  auto me = std::move(Model::User::Me);
  ClearTrace();
  pet()->PetAwakePracticeCountDownStep();
  EXPECT_EQ(tickTrace(), six);
  Model::User::Me = std::move(me);
}

TEST_F(PracticeTest, TheFamilyFetchSendsBothRequestsEverySecondUntilBothRecordsAreHeld) {
  auto constants = std::make_shared<Config::FamilyActiyBossConstant>();
  constants->unlock_lv = 10;
  // Goes into a static table, which TearDown empties again.
  Config::FamilyActiyBossConstant::FamilyActiyBossConstantConfigDic.push_back(constants);
  int boss = 0, help = 0;
  Model::FamilyTab::Hooks::sendFamilyBossReq = [&] { ++boss; };
  Model::FamilyTab::Hooks::sendFamilyHelpRequest = [&] { ++help; };
  auto& family = *Me().m_FamilyData;
  family.FamilyID = 5;
  // The routine's own steps, one a second of the clock: a pair each.
  Step(1.0);
  // Read rather than assumed to be 1, so the later counts are relative and do not depend on how
  // many ticks came first.
  const int stepped = boss;
  EXPECT_GE(stepped, 1);
  Step(1.0);
  Step(1.0);
  EXPECT_EQ(boss, stepped + 2);
  EXPECT_EQ(help, boss);
  for (int i = 0; i < 300; ++i) pet()->PetAwakePracticeCountDownStep();
  // Two clocked steps and 300 direct ones each send a pair, 302 in total. The fetch neither slows
  // down nor gives up while a record is absent.
  EXPECT_EQ(boss, stepped + 302);
  EXPECT_EQ(help, boss);

  // The boss record alone is not enough; both held, nothing goes.
  family.family_Boss_Response.emplace();
  pet()->PetAwakePracticeCountDownStep();
  // With only the boss record held, one more pair goes out, boss request included: the two are
  // sent together or not at all.
  EXPECT_EQ(boss, stepped + 303);
  family.family_Help_Page_Response.emplace();
  for (int i = 0; i < 20; ++i) pet()->PetAwakePracticeCountDownStep();
  EXPECT_EQ(boss, stepped + 303);
  EXPECT_EQ(help, boss);

  // Without a family nothing goes.
  family.family_Boss_Response.reset();
  // The boss record was dropped again just above, so absent records alone would call for requests.
  // Only the family id of 0 holds them back.
  family.FamilyID = 0;
  pet()->PetAwakePracticeCountDownStep();
  EXPECT_EQ(boss, stepped + 303);
}

TEST_F(PracticeTest, ARunningCardsRewardReopensOnTheFirstStepOfANewLocalDayOnly) {
  // The zone decides where midnight falls. In UTC this moment is 15:59:59, and one second later
  // would still be the same day.
  ASSERT_TRUE(engine::TimeZoneSetting::Set("Asia/Shanghai"));
  auto& recharge = *Me().m_ReRechargeData;
  now_ = 1774972799;  // 2026-03-31 23:59:59 in Shanghai
  // Saves the current date as the day to compare with, so now_ has to be set first.
  recharge.SetExceedBeforeSaveDay();
  recharge.SetMonthCardEndTime(static_cast<int64_t>(now_) + 17280);  // 0.2 days left
  recharge.SetWeeklyCardEndTime(static_cast<int64_t>(now_) - 10);   // ended
  recharge.SetIsHadReceiveMonthCardDayReward(true);
  recharge.SetIsHadReceiveWeekCardDayReward(true);
  pet()->PetAwakePracticeCountDownStep();
  // Still the saved day at 23:59:59, so the step leaves the claimed reward alone.
  EXPECT_TRUE(recharge.IsHadReceiveMonthCardDayReward());

  now_ += 1;  // local midnight
  pet()->PetAwakePracticeCountDownStep();
  EXPECT_FALSE(recharge.IsHadReceiveMonthCardDayReward());
  // The weekly card ended ten seconds before the first step, so its reward stays claimed although
  // the day is new.
  EXPECT_TRUE(recharge.IsHadReceiveWeekCardDayReward());
  EXPECT_EQ(std::make_tuple(recharge.year, recharge.month, recharge.day), std::make_tuple(2026, 4, 1));

  // The server clock goes back across the month end: year, month and day
  // are each compared on their own, and the saved day 1 is below the 31st,
  // so it counts as a new day.
  recharge.SetIsHadReceiveMonthCardDayReward(true);
  // An hour back from midnight on 1 April is 23:00 on 31 March. The saved date follows the clock
  // back as well.
  now_ -= 3600;
  pet()->PetAwakePracticeCountDownStep();
  EXPECT_FALSE(recharge.IsHadReceiveMonthCardDayReward());
  EXPECT_EQ(std::make_tuple(recharge.year, recharge.month, recharge.day), std::make_tuple(2026, 3, 31));
}

TEST_F(PracticeTest, TheMysteryGashaponEventGoesOutUntilItsEndOnceMoreThenNever) {
  // The entered record need not bring gashapon data, so whatever is absent is made here before the
  // test sets its fields.
  if (!Me().m_GashaponData) Me().m_GashaponData = std::make_shared<Model::Gashapon>(Me(), Pb::GashaponData{});
  auto& gashapon = *Me().m_GashaponData;
  if (!gashapon.mysteryGashaponInfo) gashapon.mysteryGashaponInfo = std::make_shared<Model::MysteryGashaponInfo>();
  auto& info = *gashapon.mysteryGashaponInfo;
  info.CanGetFirstOpenGashaponReward = true;
  info.EndTime = static_cast<int64_t>(now_) + 2;
  std::vector<int> heard;
  for (int step = 0; step < 5; ++step) {
    ClearTrace();
    pet()->PetAwakePracticeCountDownStep();
    int n = 0;
    for (const auto& e : trace()) n += e == "event:160" ? 1 : 0;
    heard.push_back(n);
    // The clock moves after the step, so the five steps run 0 to 4 seconds from the start with the
    // end at 2. The event goes out at 0, 1 and 2, the end second included, and then stops.
    now_ += 1;
  }
  EXPECT_EQ(heard, (std::vector<int>{1, 1, 1, 0, 0}));
  EXPECT_FALSE(info.CanGetFirstOpenGashaponReward);
}

TEST_F(PracticeTest, TheFakesEnterGamePlayerBringsPracticeCardsFamilyAndGacha) {
  Pb::User user = FixtureUser();
  fixtures::PracticeScript::PracticeUser(user, 1'000'000);
  // Runs the enter-game steps straight on the live player with the enlarged record, so no second
  // login is needed.
  NDCAccount::EnterGameSteps(Me(), user);
  const auto& practice = *Me().m_PracticeData;
  EXPECT_EQ(practice.RefreshPlacesList, (std::vector<int32_t>{1000, 1001}));
  // The times are offsets from the 1,000,000 handed to PracticeUser: 600 seconds to the next
  // refresh here, and 17,280 seconds for the month card below.
  EXPECT_EQ(practice.NextRefreshTime, 1'000'600);
  ASSERT_NE(practice.TidbitStatesDic.Get(1000), nullptr);
  EXPECT_TRUE(practice.TidbitStatesDic.Get(1000)->Unlock);
  // Tidbit 1001 is listed but locked, so the record holds an unlocked and a locked one side by
  // side.
  EXPECT_FALSE(practice.TidbitStatesDic.Get(1001)->Unlock);
  EXPECT_EQ(Me().m_ReRechargeData->MonthCardEndTime(), 1'000'000 + 17280);
  EXPECT_TRUE(Me().m_ReRechargeData->IsHadReceiveMonthCardDayReward());
  EXPECT_EQ(Me().m_FamilyData->FamilyID, 5);
  EXPECT_TRUE(Me().m_GashaponData->mysteryGashaponInfo->CanGetFirstOpenGashaponReward);
}

}  // namespace
}  // namespace pettest
