// The gacha controller against the fake game server's gacha script on
// loopback, after a real login: the draw answers and the first-open view,
// errors as tips of their length, the mystery answers before and after any
// gacha state, the re-roll's empty offer, and the unpacked candidate list.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "support/AccountFixture.h"
#include "engine/core/ComponentRegistry.h"
#include "fixtures/gameserver/GashaponScript.h"
#include "model/Gashapon.h"
#include "model/User.h"
#include "protocol/activity/NDCGashapon.h"
#include "protocol/activity/gashapon.pb.h"
#include "protocol/ids/ActivityIds.h"
#include "support/RecordGlobalEvents.h"
#include "support/RecordingView.h"
#include "tables/LocalizationData.h"

namespace {

namespace M = PbID::Message;
using fixtures::GashaponScript;
using engine::testing::RecordingView;

// The draw test compares the whole trace, so a name added here that is told during a draw also
// changes the sequences expected there.
const std::vector<std::string> kGachaViews = {
    std::string(NDCGashapon::kOpenWinFirstGashapon.name),
    std::string(NDCGashapon::kRecOnGashaponLotResponse.name),
    std::string(NDCGashapon::kRecOnRefreshMysteryPoolResponse.name),
    std::string(NDCGashapon::kRecOnSelectMysteryPoolResponse.name),
    std::string(NDCGashapon::kRecOnGetMysteryInfo.name),
    std::string(NDCGashapon::kReceiveMysteryFirstOpenRewardNotify.name),
};

// Logs a role in through the account script and records the gacha views and one global event in a
// single trace. Each test then sets the user's gacha state itself, through InitGashaponData or a
// reset, where the state from login does not suit it.
class GashaponControllerTest : public accounttest::AccountFixture {
 protected:
  void RegisterTypes() override {
    NDCGashapon::Register();
    engine::ComponentRegistry::Register<RecordingView>("RecordingView");
  }

  void SetUp() override {
    AccountFixture::SetUp();
    if (HasFatalFailure()) return;
    LocalizationData::language = 40;
    gacha_ = std::make_unique<GashaponScript>(*server_);
    // These listeners carry the login from the accepted version to the entered game, so they have
    // to be added before Connect.
    Messenger::AddGlobalListener<>(NDCAccount::kVersionAcceptedEvent, Messenger::Callback<>([] {
                                     if (auto* a = NetDataControllerManager::Singleton().GetModel<NDCAccount>())
                                       a->SendLogin("ash", "code");
                                   }));
    Messenger::AddGlobalListener<>(NDCAccount::kEnterGameEvent, Messenger::Callback<>([this] { ++entered_; }));
    // Event 160 goes into the same trace as the views, as "event:160", which lets a test check
    // that the broadcast comes before the view call.
    engine::testing::RecordGlobalEvents(trace_, {160});
    NetDataControllerManager::Singleton().InitModels();
    Step();
    ASSERT_NE(NDCGashapon::Instance(), nullptr);
    views_ = engine::SceneObject::Create("gacha views");
    engine::DontDestroyOnLoad(views_);
    for (const auto& name : kGachaViews) {
      auto* view = views_->AddComponent<RecordingView>();
      view->trace = trace_;
      view->Listen(name);
      NDCGashapon::Instance()->AddView(name, views_);
    }
    fixtures::AccountScript::Account acc;
    acc.roles = {fixtures::AccountScript::Role(42, "Ash", 20)};
    script_->SetDefaultAccount(acc);
    script_->SetUser(fixtures::AccountScript::FullUser(42, "Ash"));
    Connect();
    ASSERT_TRUE(Pump([&] { return entered_ > 0; })) << "the role did not enter";
    // Drops whatever the login recorded, so that a test can expect an exact trace or a first call.
    trace_->clear();
  }

  void TearDown() override {
    // The models are cleared while the server still exists, and the script built on server_ goes
    // before the base fixture.
    NetDataControllerManager::Singleton().ClearModels(false);
    gacha_.reset();
    AccountFixture::TearDown();
  }

  int Calls(std::string_view entry) const {
    return static_cast<int>(std::count(trace_->begin(), trace_->end(), entry));
  }
  bool PushUntil(PbID::MessageId id, const google::protobuf::Message& msg, std::string_view entry,
                 uint32_t errcode = 0) {
    // The count is taken before the push, so an older call of the same view cannot end the wait.
    // This suits messages that reach a view; refused ones are pushed directly and awaited by their
    // tips.
    const int before = Calls(entry);
    if (!gacha_->Push(PbID::ToUInt(id), msg, errcode)) return false;
    return Pump([&] { return Calls(entry) > before; });
  }
  // Sends a draw through the controller and waits for its answer's view.
  bool DrawUntilAnswered(PbID::MessageId id) {
    // Both kinds of draw are answered through the same view, so one wait serves both paths.
    const int before = Calls(NDCGashapon::kRecOnGashaponLotResponse.name);
    Pb::GashaponLot lot;
    lot.set_lottype(id == M::GashaponLot ? 1 : 4);
    lot.set_lotnum(1);
    // The id picks the controller's entry point, not just the lot type: the plain draw goes
    // through OnExtraction with type 1, the other through OnExtraction_Limit with type 4.
    if (id == M::GashaponLot) NDCGashapon::Instance()->OnExtraction(lot);
    else NDCGashapon::Instance()->OnExtraction_Limit(lot);
    return Pump([&] { return Calls(NDCGashapon::kRecOnGashaponLotResponse.name) > before; });
  }
  // Null when the user has no gacha state. Ask again after each answer, InitGashaponData or reset
  // rather than keep the pointer, since the state it points into may have been replaced.
  static Model::MysteryGashaponInfo* Mystery() {
    auto& data = Model::User::Me->m_GashaponData;
    return data ? data->mysteryGashaponInfo.get() : nullptr;
  }

  std::unique_ptr<GashaponScript> gacha_;
  std::shared_ptr<std::vector<std::string>> trace_ = std::make_shared<std::vector<std::string>>();
  engine::SceneObject* views_ = nullptr;
  int entered_ = 0;
};

TEST_F(GashaponControllerTest, ADrawThatRaisesTheFirstOpenFlagOffersItBeforeTheAnswerAndOnlyUnder30300) {
  // `before` is the first-open flag the player holds and `after` the one in the answer. The offer
  // needs a plain draw and a change from clear to set; a flag already set, one that stays clear,
  // or the other draw gives none.
  struct Case {
    PbID::MessageId id;
    bool before, after;
    bool offered;
  };
  const Case cases[] = {
      {M::GashaponLot, false, true, true},   {M::GashaponLot, true, true, false},
      {M::GashaponLot, false, false, false}, {M::DynamicActivityGashaponLot, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(PbID::ToUInt(c.id)) + (c.before ? " set" : " clear") + (c.after ? "-set" : "-clear"));
    // Each round starts from zeros, so the values checked after the draw must come from the
    // answer.
    Model::User::Me->InitGashaponData(GashaponScript::State(0, 0, 0, {}, {}, 0, c.before));
    gacha_->SetNewest(GashaponScript::State(1, 77, 30, {GashaponScript::OpenPool(101, 5, 99)}, {}, 0, c.after));
    // The exact comparison below must see this draw alone.
    trace_->clear();
    ASSERT_TRUE(DrawUntilAnswered(c.id));
    const std::vector<std::string> expected =
        c.offered ? std::vector<std::string>{std::string(NDCGashapon::kOpenWinFirstGashapon.name),
                                           std::string(NDCGashapon::kRecOnGashaponLotResponse.name)}
                  : std::vector<std::string>{std::string(NDCGashapon::kRecOnGashaponLotResponse.name)};
    // The offer has to be recorded first. As the wait ends on the answer's view, an offer told
    // only later would be missing from the trace.
    EXPECT_EQ(*trace_, expected);
    // The state is the answer's, whole.
    const auto& lot = *Model::User::Me->m_GashaponData->gashaponLotInfo;
    EXPECT_EQ(lot.AlreadyFreeLotCnt, 1);
    EXPECT_EQ(lot.LastFreeLotTime, 77);
    ASSERT_EQ(Mystery()->selectedPools.size(), 1u);
    EXPECT_EQ(Mystery()->Power, 30);
  }
  // No gacha state before: the old flag counts as clear.
  Model::User::Me->m_GashaponData.reset();
  // With the player's state gone and the flag set in the answer, a missing old state has to be
  // read as a clear flag for the offer to appear.
  gacha_->SetNewest(GashaponScript::State(0, 0, 0, {}, {}, 0, true));
  trace_->clear();
  ASSERT_TRUE(DrawUntilAnswered(M::GashaponLot));
  EXPECT_EQ(Calls(NDCGashapon::kOpenWinFirstGashapon.name), 1);
}

TEST_F(GashaponControllerTest, ErrorsAreTipsOfTheirLengthAndChangeNothing) {
  // Nonzero values and a set flag, so that an applied error answer would show as a change.
  Model::User::Me->InitGashaponData(GashaponScript::State(2, 5, 40, {}, {101}, 3, true));
  gacha_->answers().SetRefuse(PbID::ToUInt(M::GashaponLot), 300001);
  Pb::GashaponLot lot;
  lot.set_lotnum(1);
  NDCGashapon::Instance()->OnExtraction(lot);
  // The draw's tip is awaited before the notice is sent, so both tips are up and their order is
  // known.
  ASSERT_TRUE(Pump([&] { return !TipTexts().empty(); }));
  ASSERT_TRUE(gacha_->Push(PbID::ToUInt(M::RechargeMysteryFirstOpenRewardNotify),
                           Pb::ReceiveMysteryFirstOpenReward_Notify(), 300002));
  ASSERT_TRUE(Pump([&] { return TipTexts().size() >= 2; }));
  // Neither a view nor event 160 may follow an error.
  EXPECT_TRUE(trace_->empty());
  EXPECT_EQ(Model::User::Me->m_GashaponData->gashaponLotInfo->AlreadyFreeLotCnt, 2);
  // The refused notice leaves its flag at the default false, so a flag that is still true shows
  // that the body was not applied.
  EXPECT_TRUE(Mystery()->CanGetFirstOpenGashaponReward);
  // The notice's tip goes after 2 s, the draw's after 3 s.
  for (int i = 0; i < 25; ++i) Step(0.1);
  // 25 steps of 0.1 s make 2.5 s, past the notice's 2 s and short of the draw's 3 s, so one tip is
  // left.
  EXPECT_EQ(TipTexts().size(), 1u);
  // Ten more steps reach 3.5 s, beyond the longer tip as well.
  for (int i = 0; i < 10; ++i) Step(0.1);
  EXPECT_TRUE(TipTexts().empty());
}

TEST_F(GashaponControllerTest, MysteryAnswersBeforeAnyStateBuildOneAndTheNoticeAlwaysBroadcasts) {
  // (The enter-game record builds one; this player has none yet.)
  Model::User::Me->m_GashaponData.reset();
  Pb::ReceiveMysteryFirstOpenReward_Notify notice;
  notice.set_cangetfirstopengashaponreward(true);
  ASSERT_TRUE(PushUntil(M::RechargeMysteryFirstOpenRewardNotify, notice,
                        NDCGashapon::kReceiveMysteryFirstOpenRewardNotify.name));
  EXPECT_EQ(*trace_, (std::vector<std::string>{"event:160",
                                               std::string(NDCGashapon::kReceiveMysteryFirstOpenRewardNotify.name)}));
  // The notice broadcasts without state but does not create one; that is left to the mystery
  // answer below.
  EXPECT_EQ(Model::User::Me->m_GashaponData, nullptr);

  const Pb::GashaponData server = GashaponScript::State(0, 0, 120, {GashaponScript::OpenPool(102, 7, 1234)}, {101, 103}, 2);
  // The script keeps this state for the re-roll further down, whose answer is built from it.
  gacha_->SetState(server);
  const Pb::MysteryGashaponInfo& info = server.mysteryinfo();
  // Only the mystery half is sent, and it has to be enough to build the player's gacha state.
  ASSERT_TRUE(PushUntil(M::GetMysteryLotInfo, info, NDCGashapon::kRecOnGetMysteryInfo.name));
  ASSERT_NE(Mystery(), nullptr);
  EXPECT_EQ(Mystery()->Power, 120);
  EXPECT_EQ(Mystery()->unSelectPools, (std::vector<int32_t>{101, 103}));
  EXPECT_EQ(Mystery()->remainCount, 2);
  ASSERT_EQ(Mystery()->selectedPools.size(), 1u);
  EXPECT_EQ(Mystery()->selectedPools[0]->Count, 7);
  EXPECT_EQ(Mystery()->selectedPools[0]->End_time, 1234);

  // A re-roll with no candidates leaves none and sets the re-rolls left.
  gacha_->SetCandidates({});
  const int before = Calls(NDCGashapon::kRecOnRefreshMysteryPoolResponse.name);
  NDCGashapon::Instance()->OnRefreshMysteryPool(Pb::RefreshMysteryPool_Req());
  ASSERT_TRUE(Pump([&] { return Calls(NDCGashapon::kRecOnRefreshMysteryPoolResponse.name) > before; }));
  EXPECT_TRUE(Mystery()->unSelectPools.empty());
  // One of the 2 re-rolls is used up. The power of 120 and the opened pool stay, so the re-roll's
  // answer replaces the candidates and the number left and nothing else.
  EXPECT_EQ(Mystery()->remainCount, 1);
  EXPECT_EQ(Mystery()->Power, 120);
  EXPECT_EQ(Mystery()->selectedPools.size(), 1u);
}

TEST_F(GashaponControllerTest, AnUnpackedCandidateListReadsAsThePackedOne) {
  // Field 3 as one tag per value (0x18), then field 1 (power 5).
  const std::vector<uint8_t> unpacked = {0x18, 101, 0x18, 102, 0x08, 5};
  // Sent as raw bytes, because the generated serializer chooses the form itself and could not be
  // made to write one tag per value for a packed field.
  ASSERT_TRUE(gacha_->PushRaw(PbID::ToUInt(M::GetMysteryLotInfo), unpacked));
  ASSERT_TRUE(Pump([&] { return Calls(NDCGashapon::kRecOnGetMysteryInfo.name) == 1; }));
  EXPECT_EQ(Mystery()->unSelectPools, (std::vector<int32_t>{101, 102}));
  EXPECT_EQ(Mystery()->Power, 5);
  // The re-roll answer's list likewise.
  Model::User::Me->InitGashaponData(GashaponScript::State(0, 0, 0));
  // Tag 0x08 is field 1 given once per candidate, and 0x10 is field 2 with the 4 re-rolls left.
  // 103 comes before 101 to show that the list keeps the order sent.
  ASSERT_TRUE(gacha_->PushRaw(PbID::ToUInt(M::RefreshMysteryPool), {0x08, 103, 0x08, 101, 0x10, 4}));
  ASSERT_TRUE(Pump([&] { return Calls(NDCGashapon::kRecOnRefreshMysteryPoolResponse.name) == 1; }));
  EXPECT_EQ(Mystery()->unSelectPools, (std::vector<int32_t>{103, 101}));
  EXPECT_EQ(Mystery()->remainCount, 4);
}

}  // namespace
