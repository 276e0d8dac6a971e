// The handbook and hang-up controllers on a real game connection: the
// hang-up record's refill rule (position 0 as 1, unknown positions left
// alone), the settings answer's tips, the counters of a claim, the sends
// with their bodies, and the handbook's level-up answer and new-entry notice
// with the own character's watch test deciding the announcement.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <ostream>

#include "PetTestSupport.h"
#include "actors/CharacterManager.h"
#include "actors/FirstControl.h"
#include "actors/Player.h"
#include "net/GlobalEvent.h"
#include "protocol/ids/PetIds.h"
#include "protocol/pet/ControlGetNewIllustrationData.h"
#include "protocol/pet/NDCHangUp.h"
#include "protocol/pet/NDCIllustration.h"
#include "protocol/pet/NDCPetCapture.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "model/Handbook.h"
#include "model/Hangup.h"
#include "model/User.h"
#include "net/Messenger.h"
#include "net/NetDataControllerManager.h"
#include "protocol/PbID.h"
#include "protocol/pet/capture.pb.h"
#include "qz/Tools.h"
#include "tables/MapObjectTables.h"
#include "ui/windows/WindowManager.h"

namespace pettest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Pair;
namespace M = PbID::Message;

constexpr uint32_t Id(PbID::MessageId m) { return PbID::ToUInt(m); }
// Dereferences User::Me, so call it only once the base set-up has logged the user in.
Model::User& Me() { return *Model::User::Me; }

// SetUp attaches one recording view for each of these names. A view name of the three controllers
// that is left out here does not appear in the trace, so an exact trace match says nothing about
// it.
const std::vector<std::string>& HandbookHangUpViews() {
  static const std::vector<std::string> names = {
      std::string(NDCHangUp::kRevHangupSet.name),
      std::string(NDCHangUp::kRevHangupGetInfo.name),
      std::string(NDCHangUp::kRevHangUpRewardTakeResponse.name),
      std::string(NDCHangUp::kRevHangupSetCapturePetResp.name),
      std::string(NDCHangUp::kRevHangUpSetAutoCaptureResp.name),
      std::string(NDCIllustration::kAddExpView.name),
      std::string(NDCPetCapture::kCaptureResponse.name),
      std::string(NDCPetCapture::kCaptureOperationFail.name),
      std::string(NDCPetCapture::kCaptureRateChange.name),
      std::string(NDCPetCapture::kCaptureFinish.name),
      std::string(NDCPetCapture::kCapturePlayerLeave.name),
      std::string(NDCPetCapture::kShowOtnerPlayerCap.name),
  };
  return names;
}

// The handbook window sits above the controllers: this double, under its
// class name, records each entry whose cell the new-entry queue refreshes.
class HandbookWindowDouble : public MainWin {
 public:
  // Static, so SetUp can hand it over before the window is opened. TearDown resets it, and a
  // refresh with no trace set is dropped.
  static inline std::shared_ptr<std::vector<std::string>> trace;
  void UpdatePetIllustrationData(int32_t id) {
    if (trace) trace->push_back("refresh " + std::to_string(id));
  }

 protected:
  void Awake() override {
    MainWin::Awake();
    Receive(ControlGetNewIllustrationData::kUpdateCell, &HandbookWindowDouble::UpdatePetIllustrationData);
  }
};

// The capture window sits above the controllers: this double, under its
// class name, answers a reconnect's calls and records them.
class CaptureWindowDouble : public MainWin {
 public:
  // Set this before the controller can call in, as the two clearing methods use it without a null
  // check.
  std::shared_ptr<std::vector<std::string>> trace;
  NDCPetCapture::PendingThrow pending;
  // Answers through the pointer and records nothing, so the question itself leaves no mark in the
  // trace and only the two clearing calls show.
  void FirstPendingThrow(NDCPetCapture::PendingThrow* out) { *out = pending; }
  void ClearCapUI() { trace->push_back("clearCapUI"); }
  void ClearPendingThrows() { trace->push_back("clearPending"); }

 protected:
  void Awake() override {
    MainWin::Awake();
    Receive(NDCPetCapture::kFirstPendingThrow, &CaptureWindowDouble::FirstPendingThrow);
    Receive(NDCPetCapture::kClearCapUI, &CaptureWindowDouble::ClearCapUI);
    Receive(NDCPetCapture::kClearPendingThrows, &CaptureWindowDouble::ClearPendingThrows);
  }
};

class HandbookHangUpTest : public PetTest {
 protected:
  void SetUp() override {
    engine::ComponentRegistry::Register<HandbookWindowDouble>(ControlGetNewIllustrationData::kHandbookWindow);
    // The controllers are registered before PetTest::SetUp because hangUp(), illustration() and
    // capture() are used as soon as it returns.
    NDCHangUp::Register();
    NDCIllustration::Register();
    NDCPetCapture::Register();
    PetTest::SetUp();
    // A failed ASSERT in the base set-up only returns from the base, so without this check the
    // code below would go on with objects that may not exist.
    if (HasFatalFailure()) return;
    for (const auto& name : HandbookHangUpViews()) {
      auto* view = viewObject_->AddComponent<RecordingView>();
      view->trace = trace_;
      view->Listen(name);
      views_.push_back(view);
      // Each name is added to all three controllers, so the list need not say which of them calls
      // it.
      hangUp()->AddView(name, viewObject_);
      illustration()->AddView(name, viewObject_);
      capture()->AddView(name, viewObject_);
    }
    for (int e : {14, 15}) {
      // The listener keeps its own share of the trace and does not hold the fixture, so it stays
      // valid however long the Messenger keeps it. Event 14 is the one NewEntryTest expects on an
      // unlock; 15 is recorded too, so that it would break an exact trace match if it fired.
      auto trace = trace_;
      const std::string entry = "event:" + std::to_string(e);
      Messenger::AddGlobalListener<>(GlobalEvent::GetString(static_cast<GlobalEvent_Type>(e)),
                                     Messenger::Callback<>([trace, entry] { trace->push_back(entry); }));
    }
    // Hang-up positions 1 and 2; there is no row 0.
    for (int32_t pos : {1, 2}) {
      auto row = std::make_shared<Config::HangUpPosition>();
      row->position = pos;
      Config::HangUpPosition::HangUpPositionConfigDic.Set(pos, row);
    }
    auto& record = *Me().m_HangupData;
    // A baseline that differs from the defaults. Later tests look for 77, position 2, reward 100:5
    // and balls 30:9 to show that an answer left the record alone, so changing a value here means
    // changing those checks.
    record.hangUpTime = 77;
    record.currentHangupPos = 2;
    record.reward.reward.Clear();
    record.reward.reward.Set(100, 5);
    record.cost_balls.Clear();
    record.cost_balls.Set(30, 9);
    Messenger::AddGlobalListener<>(ControlGetNewIllustrationData::kShowEvent,
                                   Messenger::Callback<>([trace = trace_] { trace->push_back("show"); }));
    HandbookWindowDouble::trace = trace_;
    ASSERT_NE(OpenStandIn(ControlGetNewIllustrationData::kHandbookWindow), nullptr);
    // Comes last, so that whatever the set-up itself put into the trace is not seen by the tests.
    ClearTrace();
  }
  void TearDown() override {
    Config::HangUpPosition::HangUpPositionConfigDic.Clear();
    HandbookWindowDouble::trace.reset();
    // The character and its manager are made by single tests and not by the base, so they are
    // removed here, before the base set-up is undone. Both are checked first, since many tests
    // make neither.
    if (me_) engine::Destroy(me_);
    if (CharacterManager::Exists()) CharacterManager::Destroy();
    PetTest::TearDown();
  }
  static NDCHangUp* hangUp() { return NetDataControllerManager::Singleton().GetModel<NDCHangUp>(); }
  static NDCPetCapture* capture() { return NetDataControllerManager::Singleton().GetModel<NDCPetCapture>(); }
  static NDCIllustration* illustration() {
    return NetDataControllerManager::Singleton().GetModel<NDCIllustration>();
  }

  // An own character standing on land.
  Player* OwnCharacter() {
    // Call this at most once in a test: me_ keeps just the latest object, and that is the one
    // TearDown destroys.
    me_ = engine::SceneObject::Create("me");
    Player* player = me_->AddComponent<Player>();
    CharacterManager::Singleton().myCharacter = engine::Ref<Player>(player);
    return player;
  }

  // A handbook of kinds 11 (locked) and 12 (unlocked, level 2).
  void FillHandbook() {
    // Kind 11 leaves unlock at its default false, so the entry made by NewEntry is a real change.
    // Kind 12 with level 2 and exp 3 is repeated value by value in the test of an unchanged entry,
    // so the two must be kept in step.
    Pb::UserPetIllData data;
    auto* a = data.add_illstates();
    a->set_id(11);
    a->set_lv(1);
    auto* b = data.add_illstates();
    b->set_id(12);
    b->set_unlock(true);
    b->set_lv(2);
    b->set_exp(3);
    Me().m_PetIllustrationData = std::make_shared<Model::UserPetIllData>(&data);
  }

  static Pb::PetIll_GetNew_Notify NewEntry(int32_t getType) {
    Pb::PetIll_GetNew_Notify notice;
    notice.set_gettype(getType);
    auto* s = notice.add_illstates();
    s->set_id(11);
    s->set_unlock(true);
    s->set_lv(1);
    return notice;
  }

  // Sends the notice and a marker after it, and pumps until the marker's view.
  bool SendNotice(const Pb::PetIll_GetNew_Notify& notice, uint32_t errcode = 0) {
    // A notice may call no view at all, so there is nothing of its own to wait for. The marker
    // follows on the same connection and is handled after it, so once the marker's view is called
    // the notice is done. The marker adds RevPetChampionChangedNotify to the end of the trace, and
    // callers have to expect it there.
    if (!server_->SendMessage(ClientType::Game, Id(M::PetIllGetNew), notice, errcode)) return false;
    Pb::Pet_ChampionChanged_Notify marker;
    return SendUntilView(30056, marker, NDCPet::kRevPetChampionChangedNotify);
  }

  engine::SceneObject* me_ = nullptr;
  double now_ = 0;
};

// --- Hang-up ---

TEST_F(HandbookHangUpTest, TheRecordAnswerRefillsOnlyForAKnownPositionAndAlwaysReachesTheView) {
  struct Case {
    int32_t pos;
    bool applied;
  };
  // Position 0 names no row: only the offline-income window reads it as 1.
  for (const Case c : {Case{1, true}, Case{0, false}, Case{9, false}}) {
    SCOPED_TRACE(c.pos);
    // Set back in each round, because the first case is applied and leaves 600 and position 1
    // behind. Without the reset the two later cases would fail against 77 and 2.
    Me().m_HangupData->hangUpTime = 77;
    Me().m_HangupData->currentHangupPos = 2;
    ClearTrace();
    Pb::HangupData data;
    data.set_hanguptime(600);
    data.set_currenthanguppos(c.pos);
    (*data.mutable_costballs())[(int64_t{1} << 40) + 3] = 4;
    ASSERT_TRUE(SendUntilView(Id(M::HangupGetInfo), data, std::string(NDCHangUp::kRevHangupGetInfo.name)));
    EXPECT_THAT(trace(), ElementsAre(NDCHangUp::kRevHangupGetInfo.name));
    EXPECT_EQ(Me().m_HangupData->hangUpTime, c.applied ? 600 : 77);
    EXPECT_EQ(Me().m_HangupData->currentHangupPos, c.applied ? c.pos : 2);
    // The key sent is 2^40 + 3. As 2^40 is a multiple of 2^32, the cut removes it whole and leaves
    // 3. The baseline ball 30 is gone as well, so the answer replaces the list and does not add to
    // it.
    if (c.applied) {
      // A ball key is cut to its 32-bit item id.
      EXPECT_THAT(Me().m_HangupData->cost_balls, ElementsAre(Pair(3, 4)));
    }
  }
}

TEST_F(HandbookHangUpTest, ActivatedPositionsReadTheSameUnpackedAndPacked) {
  // Field 6 = 1, then field 10 as three varints (tag 80) and packed (tag 82).
  const std::vector<uint8_t> unpacked = {48, 1, 80, 3, 80, 5, 80, 7};
  // A varint tag is the field number times 8, so field 6 gives 48 and field 10 gives 80; the
  // packed form adds wire type 2 and gives 82, followed by the length 3. The bodies are written by
  // hand because an encoder would produce just one of the two forms.
  const std::vector<uint8_t> packed = {48, 1, 82, 3, 3, 5, 7};
  for (const auto& body : {unpacked, packed}) {
    // Emptied before each body, otherwise the second one could pass on the values the first one
    // left.
    Me().m_HangupData->activedPos.clear();
    ASSERT_TRUE(SendRawUntilView(Id(M::HangupGetInfo), body, std::string(NDCHangUp::kRevHangupGetInfo.name)));
    EXPECT_THAT(Me().m_HangupData->activedPos, ElementsAre(3, 5, 7));
  }
}

TEST_F(HandbookHangUpTest, ErrorsTipAndChangeNothingAndOnlyTheSettingsAnswerStillTellsItsView) {
  // Each body would change the record if its error were ignored: position 1 has a row, and the
  // other values differ from those checked after the loop.
  Pb::HangupData data;
  data.set_hanguptime(600);
  data.set_currenthanguppos(1);
  Pb::HangUpRewardTake_Response take;
  take.set_freecount(4);
  Pb::HangupSetCapturePet_Resp target;
  target.set_capturepethangpos(2);
  Pb::HangUpSetAutoCapture_Resp open;
  open.set_isopen(true);
  Pb::Setting setting;
  setting.set_autocap(true);
  const std::pair<uint32_t, const google::protobuf::Message*> answers[] = {
      {Id(M::HangupGetInfo), &data}, {Id(M::HangupTakeReward), &take},
      {Id(M::HangupSetCapturePet), &target}, {Id(M::HangupSetAutoCapture), &open}};
  for (const auto& [id, body] : answers) {
    SCOPED_TRACE(id);
    ClearTrace();
    manager().CloseAllTips();
    ASSERT_TRUE(server_->SendMessage(ClientType::Game, id, *body, 8));
    // The settings answer, itself sent with error 9, serves as the marker: it tells its view even
    // on an error, so its call shows that the answer before it was handled. The trace then holds
    // that one call, while the tips show both codes in order, 8 and then 9.
    ASSERT_TRUE(SendUntilView(Id(M::HangupSet), setting, std::string(NDCHangUp::kRevHangupSet.name), 9));
    EXPECT_THAT(trace(), ElementsAre(NDCHangUp::kRevHangupSet.name));
    EXPECT_THAT(TipTexts(), ElementsAre("8", "9"));
  }
  const auto& record = *Me().m_HangupData;
  EXPECT_EQ(record.hangUpTime, 77);
  EXPECT_EQ(record.freeCount, 0);
  EXPECT_EQ(record.capturepetHangPos, 0);
  EXPECT_FALSE(record.captureOpen);
  EXPECT_FALSE(record.HangupSettingData.GetSetting().autocap());

  // The same settings body without an error is now taken over. This shows that the error code kept
  // it out in the loop, and not something in the body.
  manager().CloseAllTips();
  ASSERT_TRUE(SendUntilView(Id(M::HangupSet), setting, std::string(NDCHangUp::kRevHangupSet.name)));
  EXPECT_THAT(TipTexts(), ElementsAre(NDCHangUp::kSavedTip));
  EXPECT_TRUE(Me().m_HangupData->HangupSettingData.GetSetting().autocap());
}

// A settings answer whose body does not decode brings no settings: the saved
// ones stay, and no view hears of a record that never came.
TEST_F(HandbookHangUpTest, ASettingsAnswerThatDoesNotDecodeKeepsTheSavedSettings) {
  // Both flags differ from their default false, so a reset to empty settings would show in the
  // last two checks.
  Pb::Setting saved;
  saved.set_autocap(true);
  saved.set_autobuy(true);
  ASSERT_TRUE(SendUntilView(Id(M::HangupSet), saved, NDCHangUp::kRevHangupSet));
  ClearTrace();
  ExpectError("NDCHangUp.RevHangupSet: body does not decode");
  // A varint cut short, then a record answer (of no known position) to wait for.
  ASSERT_TRUE(server_->Send(ClientType::Game, Id(M::HangupSet), std::vector<uint8_t>{0x08, 0xff}));
  // The broken answer tells no view, so this record answer is what the test waits for. Position 9
  // has no row, which keeps the record as it is while the view is still called.
  Pb::HangupData marker;
  marker.set_currenthanguppos(9);
  ASSERT_TRUE(SendUntilView(Id(M::HangupGetInfo), marker, NDCHangUp::kRevHangupGetInfo));
  EXPECT_THAT(trace(), ElementsAre(NDCHangUp::kRevHangupGetInfo.name));
  const Pb::Setting kept = Me().m_HangupData->HangupSettingData.GetSetting();
  EXPECT_TRUE(kept.autocap());
  EXPECT_TRUE(kept.autobuy());
}

TEST_F(HandbookHangUpTest, AnswersSetTheirFieldsAndAClaimOnlyItsCounters) {
  Pb::HangUpRewardTake_Response take;
  take.set_taketype(1);
  take.set_freecount(2);
  take.set_paycount(3);
  // The claim carries a reward of its own, yet the gathered reward and balls are expected at their
  // baseline below: the controller takes just the two counters from this answer.
  take.mutable_reward()->set_userexp(50);
  ASSERT_TRUE(SendUntilView(Id(M::HangupTakeReward), take, std::string(NDCHangUp::kRevHangUpRewardTakeResponse.name)));
  Pb::HangupSetCapturePet_Resp target;
  target.set_capturepethangpos(2);
  ASSERT_TRUE(SendUntilView(Id(M::HangupSetCapturePet), target, std::string(NDCHangUp::kRevHangupSetCapturePetResp.name)));
  Pb::HangUpSetAutoCapture_Resp open;
  open.set_isopen(true);
  ASSERT_TRUE(SendUntilView(Id(M::HangupSetAutoCapture), open, std::string(NDCHangUp::kRevHangUpSetAutoCaptureResp.name)));
  const auto& record = *Me().m_HangupData;
  EXPECT_EQ(record.freeCount, 2);
  EXPECT_EQ(record.PayCount, 3);
  EXPECT_EQ(record.capturepetHangPos, 2);
  EXPECT_TRUE(record.captureOpen);
  // The window clears the gathered income, not the controller.
  EXPECT_EQ(record.hangUpTime, 77);
  EXPECT_THAT(record.reward.reward, ElementsAre(Pair(100, 5)));
  EXPECT_THAT(record.cost_balls, ElementsAre(Pair(30, 9)));
}

TEST_F(HandbookHangUpTest, SendsGoOutOnTheGameConnectionWithTheirBodies) {
  // Drops what the login and set-up sent, since the ids are compared below as one exact list.
  server_->ClearReceived();
  hangUp()->SendHangupGetInfo();
  Pb::HangUpRewardTake_Request take;
  take.set_taketype(3);
  hangUp()->SendHangUpRewardTakeRequest(take);
  Pb::HangupSetCapturePet target;
  target.set_capturepethangpos(2);
  hangUp()->SendHangupSetCapturePet(target);
  Pb::HangUpSetAutoCapture open;
  open.set_isopen(true);
  hangUp()->SendHangUpSetAutoCapture(open);
  Pb::Setting setting;
  setting.set_autobuy(true);
  hangUp()->SendHangupSet(setting);
  Pb::PetIll_AddExp feed;
  feed.set_id(12);
  feed.add_petids(6);
  feed.add_petids(7);
  illustration()->SendPetIllLvUp(feed);
  // Waits for the last of the six sends. They share one connection and arrive in order, so the
  // first five are there by then too.
  ASSERT_TRUE(Pump([this] { return !server_->ReceivedAs<Pb::PetIll_AddExp>(ClientType::Game, Id(M::PetIllAddExp)).empty(); }));
  std::vector<uint32_t> ids;
  for (const auto& p : server_->Received(ClientType::Game)) ids.push_back(p.id);
  EXPECT_THAT(ids, ElementsAre(30700, 30702, 30703, 30704, 30705, 130002));
  for (const auto& p : server_->Received(ClientType::Game))
    if (p.id == 30700) { EXPECT_THAT(p.body, IsEmpty()); }
  EXPECT_EQ(server_->ReceivedAs<Pb::HangUpRewardTake_Request>(ClientType::Game, Id(M::HangupTakeReward))[0].taketype(), 3);
  EXPECT_TRUE(server_->ReceivedAs<Pb::Setting>(ClientType::Game, Id(M::HangupSet))[0].autobuy());
  EXPECT_THAT(server_->ReceivedAs<Pb::PetIll_AddExp>(ClientType::Game, Id(M::PetIllAddExp))[0].petids(),
              ElementsAre(6, 7));
}

// --- Handbook ---

// A new entry's notice as the own character moves (or without one).
struct NewEntryCase {
  const char* name;
  // When false, move and mount are not used, because there is no character to set them on.
  bool character;
  Character::MoveType move;
  int64_t mount;
  int32_t getType;
  std::vector<std::string> after;  // what follows the unlock's event
  // Lets the test framework print a case by its name in place of its raw bytes.
  friend void PrintTo(const NewEntryCase& c, std::ostream* os) { *os << c.name; }
};

class NewEntryTest : public HandbookHangUpTest, public ::testing::WithParamInterface<NewEntryCase> {};

TEST_P(NewEntryTest, IsAnnouncedOnlyWhileTheOwnCharacterWalksOnLand) {
  const NewEntryCase& c = GetParam();
  FillHandbook();
  // Makes sure that the case without a character does not find a manager left from before.
  if (CharacterManager::Exists()) CharacterManager::Destroy();
  if (c.character) {
    Player* player = OwnCharacter();
    player->moveType = c.move;
    player->MountTeamOwnerID = c.mount;
  }
  ClearTrace();
  ASSERT_TRUE(SendNotice(NewEntry(c.getType)));
  // The unlock and its event come in every case, whatever the character is doing. Only the
  // announcement in between depends on the case, and the last entry is the marker from SendNotice.
  std::vector<std::string> expected = {"event:14"};
  expected.insert(expected.end(), c.after.begin(), c.after.end());
  expected.push_back("RevPetChampionChangedNotify");
  EXPECT_EQ(trace(), expected);
  const auto entry = Me().m_PetIllustrationData->GetPetIllustrationInfor(11);
  EXPECT_TRUE(entry->IsUnlock);
  // Two entries in after mean a refresh followed by show, and only then is the entry still queued.
  // With type 1 the cell is refreshed but the queue is expected to be empty.
  EXPECT_EQ(ControlGetNewIllustrationData::Instance().IllustrationQueue.size(), c.after.size() == 2 ? 1u : 0u);
  // The notice is held even when nothing is announced.
  ASSERT_TRUE(ControlGetNewIllustrationData::Instance().PetIll_GetNew_Notify.has_value());
}

using MT = Character::MoveType;
// The first three rows walk and vary the type: 2 refreshes the cell and shows the entry, 1 only
// refreshes, 3 does neither. The other rows keep type 2 and change one thing about the character,
// and each such change is enough to silence the announcement.
INSTANTIATE_TEST_SUITE_P(
    Moves, NewEntryTest,
    ::testing::Values(NewEntryCase{"walking, type 2", true, MT::MoveOnLand, 0, 2, {"refresh 11", "show"}},
                      NewEntryCase{"walking, type 1", true, MT::MoveOnLand, 0, 1, {"refresh 11"}},
                      NewEntryCase{"walking, type 3", true, MT::MoveOnLand, 0, 3, {}},
                      NewEntryCase{"flying", true, MT::Fly, 0, 2, {}},
                      NewEntryCase{"landing from the sky", true, MT::LandFromSky, 0, 2, {}},
                      NewEntryCase{"riding", true, MT::MoveOnLand, 99, 2, {}},
                      NewEntryCase{"no character", false, MT::MoveOnLand, 0, 2, {}}));

TEST_F(HandbookHangUpTest, AnUnchangedEntryOrAnErrorUnlocksNothingAndAnnouncesNothing) {
  FillHandbook();
  OwnCharacter();
  // The same state again: no event, yet it is queued as the server asks.
  Pb::PetIll_GetNew_Notify same = NewEntry(2);
  // With id 12, level 2 and exp 3 the entry equals the one from FillHandbook, so event 14 is
  // missing from the trace while the refresh and show still come.
  same.mutable_illstates(0)->set_id(12);
  same.mutable_illstates(0)->set_lv(2);
  same.mutable_illstates(0)->set_exp(3);
  ASSERT_TRUE(SendNotice(same));
  EXPECT_THAT(trace(), ElementsAre("refresh 12", "show", "RevPetChampionChangedNotify"));

  // An error answer leaves the held notice and the queue as they were.
  const auto& controller = ControlGetNewIllustrationData::Instance();
  const size_t queued = controller.IllustrationQueue.size();
  ClearTrace();
  manager().CloseAllTips();
  // Without the error this notice would unlock kind 11 and take the place of the held one. The
  // checks below therefore look for 11 still locked and for id 12 still in the held notice.
  ASSERT_TRUE(SendNotice(NewEntry(2), 5));
  EXPECT_THAT(trace(), ElementsAre("RevPetChampionChangedNotify"));
  EXPECT_THAT(TipTexts(), ElementsAre("5"));
  EXPECT_FALSE(Me().m_PetIllustrationData->GetPetIllustrationInfor(11)->IsUnlock);
  ASSERT_TRUE(controller.PetIll_GetNew_Notify.has_value());
  EXPECT_EQ(controller.PetIll_GetNew_Notify->illstates(0).id(), 12);
  EXPECT_EQ(controller.IllustrationQueue.size(), queued);
}

TEST_F(HandbookHangUpTest, TheLevelUpAnswerSetsTheEntryAndTellsTheView) {
  FillHandbook();
  Pb::PetIll_AddExp_Response r;
  r.mutable_illstate()->set_id(12);
  r.mutable_illstate()->set_unlock(true);
  r.mutable_illstate()->set_lv(4);
  r.mutable_illstate()->set_exp(1);
  ASSERT_TRUE(SendUntilView(Id(M::PetIllAddExp), r, std::string(NDCIllustration::kAddExpView.name)));
  const auto entry = Me().m_PetIllustrationData->GetPetIllustrationInfor(12);
  EXPECT_EQ(entry->PetIllustrationLv, 4);
  EXPECT_EQ(entry->PetIllustrationExp, 1);
  // Only the last call is compared, so events that the changed entry sets off before the view do
  // not matter here.
  EXPECT_EQ(trace().back(), NDCIllustration::kAddExpView.name);

  // No state: nothing changes, the view is still told; an error tells no one.
  ClearTrace();
  ASSERT_TRUE(
      SendUntilView(Id(M::PetIllAddExp), Pb::PetIll_AddExp_Response(), std::string(NDCIllustration::kAddExpView.name)));
  EXPECT_EQ(Me().m_PetIllustrationData->GetPetIllustrationInfor(12)->PetIllustrationLv, 4);
  ClearTrace();
  // On an error the level-up view is not called, so the test waits for a marker sent behind the
  // answer instead.
  ASSERT_TRUE(server_->SendMessage(ClientType::Game, Id(M::PetIllAddExp), r, 6));
  ASSERT_TRUE(SendUntilView(30056, Pb::Pet_ChampionChanged_Notify(), NDCPet::kRevPetChampionChangedNotify));
  EXPECT_THAT(trace(), ElementsAre("RevPetChampionChangedNotify"));
}

// --- Capture ---

Pb::UserPetCaptureState State(int64_t user, int32_t count, bool left) {
  Pb::UserPetCaptureState s;
  s.set_userid(user);
  s.set_count(count);
  s.set_isleave(left);
  s.set_protoid(700);
  return s;
}

TEST_F(HandbookHangUpTest, ACourseShowsThePlayerOrTheFirstParticipantStillInAndEndsOnce) {
  struct Case {
    const char* name;
    std::vector<Pb::UserPetCaptureState> states;
    std::vector<std::string> trace;
    // Tells whether a participant was found to show. It decides both InCapturePet and whether
    // CaptureEnd raises its event.
    bool staged;
  };
  // The player, id 42, is shown if still in, even when listed after another, as in the first case.
  // Otherwise the first participant who has not left is taken: in the second case 42 and 7 are
  // out, so 8 is staged. With nobody left the start event still comes, but nothing is staged.
  const Case cases[] = {
      {"the player in", {State(7, 0, false), State(42, 0, false)}, {"stop", "stage 42", "PetCaptureStart"}, true},
      {"the player left", {State(42, 1, true), State(7, 0, true), State(8, 2, false)},
       {"stop", "stage 8", "PetCaptureStart"}, true},
      {"the player missing", {State(7, 0, false)}, {"stop", "stage 7", "PetCaptureStart"}, true},
      {"all left", {State(42, 1, true), State(7, 0, true)}, {"stop", "PetCaptureStart"}, false},
  };
  // The fraction is cut and not rounded: 5000.7 with a length of 30 gives 5030, where rounding
  // would give 5031.
  now_ = 5000.7;
  Qz::Tools::SetServerTimeSource([this] { return now_; });
  // The own character walks: the course's start stops it.
  Player* me = OwnCharacter();
  auto* control = me->gameObject()->AddComponent<FirstControl>();
  control->_ch = engine::Ref<Player>(me);
  me->m_ftControl = engine::Ref<FirstControl>(control);
  Messenger::AddGlobalListener<>(GlobalEvent::GetString(GlobalEvent_Type::控制移动_结束),
                                 Messenger::Callback<>([this] { trace_->push_back("stop"); }));
  Messenger::AddGlobalListener<int64_t>(NDCPetCapture::kStageEvent, Messenger::Callback<int64_t>([this](int64_t id) {
                                          trace_->push_back("stage " + std::to_string(id));
                                        }));
  Messenger::AddGlobalListener<>(NDCPetCapture::kEndEvent,
                                 Messenger::Callback<>([this] { trace_->push_back("end"); }));
  Messenger::AddGlobalListener<>(NDCPetCapture::kStartEvent,
                                 Messenger::Callback<>([this] { trace_->push_back("PetCaptureStart"); }));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each course start stops the character, so it has to be set moving again for every case to
    // get its stop entry.
    control->Move({0, 0, 1});
    ASSERT_TRUE(control->isMoving());
    ClearTrace();
    Pb::PetCaptureCourse course;
    course.set_endtime(30);
    for (const auto& s : c.states) *course.add_userstates() = s;
    capture()->PetCaptureStart(course);
    EXPECT_EQ(trace(), c.trace);
    EXPECT_EQ(capture()->endTime, 5030);
    EXPECT_EQ(capture()->InCapturePet, c.staged);
    // Every participant is kept, including those who have left.
    EXPECT_EQ(capture()->userCaptureStates.Count(), c.states.size());
    ClearTrace();
    // Called twice to show that the second call is silent. A course that was never staged raises
    // no end event at all.
    capture()->CaptureEnd();
    capture()->CaptureEnd();
    EXPECT_EQ(trace(), c.staged ? std::vector<std::string>{"end"} : std::vector<std::string>{});
    // Only a staged scene's end drops the states.
    EXPECT_EQ(capture()->userCaptureStates.Count(), c.staged ? 0u : c.states.size());
  }
  // The source reads now_ through this fixture, so it must be taken out before the fixture is
  // gone.
  Qz::Tools::SetServerTimeSource(nullptr);
}

// The course's end is its length after the server time, held at the clock's
// bounds for the longest and shortest lengths.
TEST_F(HandbookHangUpTest, ACoursesEndIsHeldAtTheClocksBounds) {
  constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  // Worked from server time 5000: kMax - 4000 would end 1000 past the largest value and is held at
  // kMax, while kMin + 5000 still fits and is kept exact.
  const struct {
    int64_t length, end;
  } cases[] = {{30, 5030}, {-30, 4970}, {kMax, kMax}, {kMax - 4000, kMax}, {kMin, kMin + 5000}};
  now_ = 5000.7;
  Qz::Tools::SetServerTimeSource([this] { return now_; });
  for (const auto& c : cases) {
    Pb::PetCaptureCourse course;
    course.set_endtime(c.length);
    *course.add_userstates() = State(7, 1, true);  // all left: nothing is staged
    capture()->PetCaptureStart(course);
    EXPECT_EQ(capture()->endTime, c.end) << c.length;
  }
  Qz::Tools::SetServerTimeSource(nullptr);
}

TEST_F(HandbookHangUpTest, ACourseStartWhileStagedRebuildsALostThrowOrResetsTheAim) {
  // The first course has count 2. With (3, 2) pending, a second start still at count 2 resets the
  // aim, while one at count 3 rebuilds the throw's answer with captype 2 and count 3. With nothing
  // pending, or with participant 7 shown instead of 42, the second start leaves no trace.
  struct Case {
    std::optional<std::pair<int32_t, int32_t>> pending;
    int32_t count;
    std::vector<std::string> trace;
    int64_t shown = 42;  // whose capture the window shows
  };
  const Case cases[] = {
      {std::make_pair(3, 2), 2, {"clearCapUI", "clearPending"}},
      {std::make_pair(3, 2), 3, {std::string(NDCPetCapture::kCaptureResponse.name), "clearPending"}},
      {std::nullopt, 3, {}},
      // Watching another participant: the pending throw is left alone.
      {std::make_pair(3, 2), 2, {}, 7},
  };
  engine::ComponentRegistry::Register<CaptureWindowDouble>(NDCPetCapture::kCaptureWindow);
  auto* window = dynamic_cast<CaptureWindowDouble*>(OpenStandIn(NDCPetCapture::kCaptureWindow));
  ASSERT_NE(window, nullptr);
  window->trace = trace_;
  ExpectError("重连 OnPetCaptureStart");
  ExpectError("重连  OnPetCaptureStart 构建Battle_PetCapture_Capture_Notify");
  for (const Case& c : cases) {
    window->pending = c.pending;
    Pb::PetCaptureCourse first;
    *first.add_userstates() = State(42, 2, false);
    capture()->PetCaptureStart(first);
    // Set between the two starts, so that it is the value the second start finds.
    capture()->showCaptureUserId = c.shown;
    ClearTrace();
    Pb::PetCaptureCourse again;
    *again.add_userstates() = State(42, c.count, false);
    capture()->PetCaptureStart(again);
    EXPECT_EQ(trace(), c.trace);
    // True just for the case that rebuilds the answer; in the others there is no rebuilt message
    // to read.
    if (c.trace.size() == 2 && c.trace[0] == std::string(NDCPetCapture::kCaptureResponse.name)) {
      const auto rebuilt = lastArg<Pb::Battle_PetCapture_Capture_Notify>(std::string(NDCPetCapture::kCaptureResponse.name));
      EXPECT_EQ(rebuilt.userid(), 42);
      EXPECT_EQ(rebuilt.captype(), 2);
      EXPECT_EQ(rebuilt.capstate().count(), 3);
      EXPECT_EQ(rebuilt.actiontype(), 0);
    }
    // Ends the staged course, so that the next case's first start is a fresh one and not another
    // restart.
    capture()->CaptureEnd();
  }
}

TEST_F(HandbookHangUpTest, ThrowAnswersAndCaptureHistoryNotices) {
  capture()->SendCapturePet(2, 4, false);
  ASSERT_TRUE(Pump([this] { return !server_->ReceivedAs<Pb::PetCapture_Capture>(ClientType::Game, Id(M::PetCapture)).empty(); }));
  const auto sent = server_->ReceivedAs<Pb::PetCapture_Capture>(ClientType::Game, Id(M::PetCapture))[0];
  EXPECT_EQ(sent.captype(), 2);
  EXPECT_EQ(sent.actiontype(), 4);
  EXPECT_FALSE(sent.autobuyitem());

  Pb::PetCapture_Capture_Response r;
  r.set_addrate(12);
  ASSERT_TRUE(SendUntilView(Id(M::PetCapture), r, std::string(NDCPetCapture::kCaptureRateChange.name)));
  EXPECT_EQ(lastArg<int32_t>(std::string(NDCPetCapture::kCaptureRateChange.name)), 12);
  manager().CloseAllTips();
  ExpectError("OnPetCaptureResponse7");
  // With an error the failure view is called instead of the rate view, and no tip opens, unlike
  // the hang-up answers, which show their code.
  ASSERT_TRUE(SendUntilView(Id(M::PetCapture), r, std::string(NDCPetCapture::kCaptureOperationFail.name), 7));
  EXPECT_THAT(TipTexts(), IsEmpty());

  // Gives the notices below a capture record to work on.
  Me().m_CaptureData.emplace();
  Pb::Pet_CaptureRecordAdded_Notify add;
  // Id 2 is sent twice and 9 is never added. After the removal just record 1 may be left, so no
  // copy of 2 survives and the unknown 9 does no harm.
  for (int32_t id : {1, 2, 2}) {
    add.mutable_record()->set_id(id);
    ASSERT_TRUE(server_->SendMessage(ClientType::Game, Id(M::PetCaptureRecordAdded), add));
  }
  Pb::Pet_CaptureRecordRemoved_Notify remove;
  remove.add_recordids(2);
  remove.add_recordids(9);
  ASSERT_TRUE(server_->SendMessage(ClientType::Game, Id(M::PetCaptureRecordRemoved), remove));
  Pb::Pet_CaptureFieldCapChanged_Notify field;
  field.set_fieldid(5);
  // The same field is sent twice but must be listed once.
  for (int i = 0; i < 2; ++i)
    ASSERT_TRUE(server_->SendMessage(ClientType::Game, Id(M::PetCaptureFieldCapChanged), field));
  // None of the notices above is waited for, so this marker, sent last on the same connection,
  // shows that all of them were handled.
  ASSERT_TRUE(SendUntilView(30056, Pb::Pet_ChampionChanged_Notify(), NDCPet::kRevPetChampionChangedNotify));
  ASSERT_EQ(Me().m_CaptureData->records_size(), 1);
  EXPECT_EQ(Me().m_CaptureData->records(0).id(), 1);
  EXPECT_THAT(Me().m_CaptureData->battlefieldhascaped(), ElementsAre(5));
}

TEST(CaptureMessagesTest, TheThrowAnswerKeepsAnUnknownField6AndReadsAddRateFromField7) {
  // Field 1 = 2, field 6 = 9 (unknown), field 7 = 15.
  const std::string bytes = {8, 2, 48, 9, 56, 15};
  Pb::PetCapture_Capture_Response r;
  ASSERT_TRUE(r.ParseFromString(bytes));
  EXPECT_EQ(r.captype(), 2);
  EXPECT_EQ(r.addrate(), 15);
  // Only the length is compared, because the encoder may write the unknown field 6 after field 7
  // and so change the order. The search below then checks that its two bytes are still there.
  EXPECT_EQ(r.SerializeAsString().size(), bytes.size());
  EXPECT_NE(r.SerializeAsString().find(std::string{48, 9}), std::string::npos);
}

}  // namespace
}  // namespace pettest
