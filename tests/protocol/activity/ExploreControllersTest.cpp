// The exploration and air-drop controllers against the fake game server's
// exploration script on loopback, after a real login with an exploration
// record: the chest and postcard answers and what they keep, the stage
// claims, the collection rewards, the chance purchases' tickets; the air
// drop's open and close, its user data, rob results, give-up and the rob
// cool-down the player panels read.

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "net/Messenger.h"
#include "support/WindowProbes.h"
#include "support/AccountFixture.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "fixtures/gameserver/ExploreScript.h"
#include "model/Explore.h"
#include "model/User.h"
#include "protocol/activity/ExploreControllers.h"
#include "protocol/activity/NDCActivity.h"
#include "protocol/activity/airdrop.pb.h"
#include "protocol/activity/explore.pb.h"
#include "items/Rewards.h"
#include "protocol/common/NDCBag.h"
#include "support/RewardWindow.h"
#include "tables/ItemTables.h"
#include "protocol/common/test.pb.h"
#include "protocol/ids/ActivityIds.h"
#include "protocol/ids/CommonIds.h"
#include "protocol/social/NDCSocial.h"
#include "qz/Tools.h"
#include "support/RecordingView.h"
#include "tables/ActivityTables.h"
#include "tables/LocalizationData.h"
#include "ui/localization/Localization.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/tips/WindowTip.h"

namespace exploretest {
namespace {

namespace M = PbID::Message;
using engine::testing::RecordingView;
using fixtures::ExploreScript;
using Cell = engine::testing::RewardCell;

// Every name here gets its own recorder in recorders_ and is hooked to both controllers in SetUp.
// A test that looks up a name left out of this list would insert a null recorder through
// operator[] and then read its args.
const std::vector<std::string> kViews = {
    std::string(NDCProbe::kUnlockView.name),
    std::string(NDCProbe::kAddChanceView.name),
    std::string(NDCProbe::kLookCluesView.name),
    std::string(NDCProbe::kShareView.name),
    std::string(NDCProbe::kTotalAwardView.name),
    std::string(NDCAirDrop::kClosedView.name),
    std::string(NDCAirDrop::kUserDataView.name),
    std::string(NDCAirDrop::kExchangeView.name),
    std::string(NDCAirDrop::kNpcIdView.name),
    std::string(NDCAirDrop::kCarryView.name),
};

// Notes the exchange NPC when the air drop's windows are told it closed.
class NpcWatcher : public engine::Component {
 public:
  // Null until the test sets it, which happens after AddComponent has returned. The int belongs to
  // the test and must stay alive while a close can still be told.
  int32_t* seen = nullptr;

 protected:
  void Awake() override { Receive(NDCAirDrop::kClosedView, &NpcWatcher::Closed); }

 private:
  void Closed() {
    // The NPC is read at the moment of the call, so the stored value tells whether the controller
    // cleared npcId before or after telling its views.
    if (seen) *seen = NDCAirDrop::Instance()->npcId;
  }
};

// Logs a real role in before each test. SetUp adds the listeners, gives the script its user,
// connects and waits for entry; it fills the item tables only then and clears the trace last, so a
// test can count view calls from zero.
class ExploreControllersTest : public accounttest::AccountFixture {
 protected:
  void RegisterTypes() override {
    NDCProbe::Register();
    NDCAirDrop::Register();
    NDCActivity::Register();
    Rewards::Register();
    engine::ComponentRegistry::Register<RecordingView>("RecordingView");
    engine::ComponentRegistry::Register<NpcWatcher>("NpcWatcher");
  }

  void SetUp() override {
    AccountFixture::SetUp();
    // A fatal assertion in the base SetUp only returns from that function, so this one has to stop
    // by itself before it uses server_.
    if (HasFatalFailure()) return;
    LocalizationData::language = 40;
    explore_ = std::make_unique<ExploreScript>(*server_);
    // The login runs as a chain of events: an accepted version sends the login, and entering the
    // game raises entered_. Both listeners must be in place before Connect, or the wait for entry
    // below would time out.
    Messenger::AddGlobalListener<>(NDCAccount::kVersionAcceptedEvent, Messenger::Callback<>([] {
                                     if (auto* a = NetDataControllerManager::Singleton().GetModel<NDCAccount>())
                                       a->SendLogin("ash", "code");
                                   }));
    Messenger::AddGlobalListener<>(NDCAccount::kEnterGameEvent, Messenger::Callback<>([this] { ++entered_; }));
    NetDataControllerManager::Singleton().InitModels();
    Step();
    ASSERT_NE(NDCProbe::Instance(), nullptr);
    ASSERT_NE(NDCAirDrop::Instance(), nullptr);
    views_ = engine::SceneObject::Create("explore views");
    engine::DontDestroyOnLoad(views_);
    // Each name has a separate component, so recorders_ keeps the arguments apart, while all of
    // them write to the one trace_, which keeps the order across views. Hooking a name to both
    // controllers saves the list from saying which of them tells it.
    for (const auto& name : kViews) {
      auto* view = views_->AddComponent<RecordingView>();
      view->trace = trace_;
      view->Listen(name);
      recorders_[name] = view;
      NDCProbe::Instance()->AddView(name, views_);
      NDCAirDrop::Instance()->AddView(name, views_);
    }
    fixtures::AccountScript::Account acc;
    acc.roles = {fixtures::AccountScript::Role(42, "Ash", 20)};
    script_->SetDefaultAccount(acc);
    // The user carries an exploration record stamped with the server's time. It has to be set
    // before Connect, because Explore() is read from what the login delivered.
    Pb::User user = fixtures::AccountScript::FullUser(42, "Ash");
    *user.mutable_userprobe() = ExploreScript::Probe(static_cast<int64_t>(Qz::Tools::ServerTime()));
    script_->SetUser(user);
    Connect();
    ASSERT_TRUE(Pump([&] { return entered_ > 0; })) << "the role did not enter";
    ASSERT_NE(Explore(), nullptr);
    // The reward road as the client has it, with the items the answers grant.
    engine::testing::LoadRewardWindowTables();
    // The grants in these tests use these three ids. 2001 is the highest, yet the order test sends
    // it first, so sorting by id would show there.
    for (int32_t id : {1001, 1002, 2001}) {
      auto item = std::make_shared<Config::PropData>();
      item->prop_id = id;
      item->prop_type = 2;
      item->prop_quality = 1;
      Config::PropData::PropConfigDic.Set(id, item);
    }
    ASSERT_NE(engine::testing::MakeRewardManager(), nullptr);
    // Cleared last, since tests compare absolute counts such as two purchases answered and must
    // not see calls made during login.
    trace_->clear();
  }

  void TearDown() override {
    // The models go first, then the script that was built on server_, and the base fixture last.
    // The config dictionaries are static and would carry their rows into the next test; the
    // air-drop ones are cleared here too, so the derived fixture needs no TearDown.
    NetDataControllerManager::Singleton().ClearModels(false);
    explore_.reset();
    Config::AirDropReward::AirDropRewardDic.Clear();
    Config::AirDropItemData::AirDropItemDic.Clear();
    Config::PropData::PropConfigDic.Clear();
    Config::GameConstant::GameConstantConfigDic.Clear();
    Config::MessageContent::MessageContentConfigDic.Clear();
    Config::ConfigManager::SetSource(nullptr);
    AccountFixture::TearDown();
  }

  // A borrowed pointer into the current user, null without a user or an exploration record. SetUp
  // asserts that it is set, which is why the tests dereference it unchecked.
  static Model::Explore* Explore() { return Model::User::Me ? Model::User::Me->m_ExploreData.get() : nullptr; }
  static NDCProbe& Probe() { return *NDCProbe::Instance(); }
  static NDCAirDrop& Drop() { return *NDCAirDrop::Instance(); }
  int Calls(std::string_view entry) const {
    return static_cast<int>(std::count(trace_->begin(), trace_->end(), entry));
  }

  // False means that the push failed or that `done` did not come true in time. `done` should be
  // false before the push, otherwise its success says nothing about the message; errcode travels
  // with the body, so a refusal can still carry data.
  bool PushUntil(PbID::MessageId id, const google::protobuf::Message& msg, const std::function<bool()>& done,
                 uint32_t errcode = 0) {
    if (!explore_->Push(PbID::ToUInt(id), msg, errcode)) return false;
    return Pump(done);
  }
  // Waits for the view `name` to be told once more than `before`.
  bool WaitView(std::string_view name, int before) {
    // Read `before` ahead of the request. Comparing counts lets one test wait for the same view
    // many times, each time for a new call.
    return Pump([&] { return Calls(name) > before; });
  }
  static std::vector<std::string> Tips() { return engine::testing::TipTexts(); }
  // The cells of the item reward window a grant opened, once it shows them;
  // the window is closed after, so that the next grant shows too.
  std::vector<Cell> RewardShown() {
    // The result is dropped on purpose: if no cell appears, the caller gets an empty list and its
    // comparison fails with the expected cells printed.
    Pump([] { return !engine::testing::RewardCellsShown().empty(); });
    const auto cells = engine::testing::RewardCellsShown();
    engine::testing::CloseRewardWindows();
    return cells;
  }
  // Looks at the present state without pumping. For a check that nothing opened, the message in
  // question must therefore have been handled already.
  static bool RewardAsked() { return engine::testing::WindowAsked(engine::testing::kItemRewardWindow); }
  // A marker the server answers after the notices pushed before it.
  void Flush() {
    // Messages on the connection are handled in order, so once this answer is seen the earlier
    // pushes have had their effect, and a missing effect can be asserted. It costs one more NPC
    // view call, and the answer also sets npcId. A failed assertion here returns from Flush alone,
    // not from the test.
    const int before = Calls(NDCAirDrop::kNpcIdView.name);
    Drop().SendNpcIdAirDrop();
    ASSERT_TRUE(WaitView(NDCAirDrop::kNpcIdView.name, before));
  }

  std::unique_ptr<ExploreScript> explore_;
  // Shared with every recorder, and compared as plain view names by Calls.
  std::shared_ptr<std::vector<std::string>> trace_ = std::make_shared<std::vector<std::string>>();
  // Borrowed pointers; the components belong to views_.
  std::map<std::string, RecordingView*> recorders_;
  engine::SceneObject* views_ = nullptr;
  int entered_ = 0;
};

TEST_F(ExploreControllersTest, ChestCluesOpensAndChancesKeepTheServersValues) {
  // Bound to the live model, so each later read through it sees what the newest answer left.
  Model::ChestInfo& chests = *Explore()->chestInfo;
  // Clues: an opened chest stays opened, one with its clue keeps it, a new
  // one gets its clue.
  for (int32_t chest : {12, 11, 13}) {
    const int before = Calls(NDCProbe::kLookCluesView.name);
    Probe().ProbeLookClues(chest);
    ASSERT_TRUE(WaitView(NDCProbe::kLookCluesView.name, before));
  }
  // Here 1 marks a chest with its clue and 2 an opened one. Chest 12 keeps its 2 although the clue
  // answer would give 1, chest 11 stays at 1, and 13 enters with 1.
  EXPECT_EQ(chests.AlreadyOpList, (std::map<int32_t, int32_t>{{11, 1}, {12, 2}, {13, 1}}));

  // An open of a chest without state records it opened, with the counts.
  Pb::ProbeOpenChest_Response opened;
  // Chest 14 is not in the map compared above, so its entry can only come from this answer, which
  // is pushed without any request.
  opened.set_chestid(14);
  (*opened.mutable_getitems())[1001] = 2;
  opened.set_buysurpluscount(4);
  opened.set_freeopencount(2);
  opened.set_lastfreeopentime(1700000000);
  ASSERT_TRUE(PushUntil(M::ProbeOpenChest, opened, [&] { return chests.AlreadyOpList.count(14) > 0; }));
  EXPECT_EQ(chests.AlreadyOpList[14], 2);
  EXPECT_EQ(chests.BuySurplusCount, 4);
  EXPECT_EQ(chests.FreeOpenCount, 2);
  EXPECT_EQ(chests.LastFreeOpenTime, 1700000000);
  EXPECT_EQ(RewardShown(), (std::vector<Cell>{{"1001", "2"}}));

  // Two purchases: each answer reaches the views, the second's total stays.
  explore_->SetChances(6);
  // Both requests go out before either answer is awaited. Starting from 6, the second answer
  // carries 8, and the model must end on that later total.
  Probe().ProbeBuyChestCount();
  Probe().ProbeBuyChestCount();
  ASSERT_TRUE(Pump([&] { return Calls(NDCProbe::kAddChanceView.name) == 2; }));
  EXPECT_EQ(chests.BuySurplusCount, 8);
  const auto& args = recorders_[std::string(NDCProbe::kAddChanceView.name)]->args;
  using Bought = std::shared_ptr<Pb::ProbeBuyChestCount_Response>;
  // args holds one entry per call, so index 1 is the second answer. any_cast needs the exact
  // shared_ptr type and throws on another.
  EXPECT_EQ(std::any_cast<Bought>(args[1])->buysurpluscount(), 8);

  // A refused purchase tips for its code and tells no view.
  explore_->answers().SetRefuse(PbID::ToUInt(M::ProbeBuyChestCount), 300100);
  Probe().ProbeBuyChestCount();
  ASSERT_TRUE(Pump([&] { return !Tips().empty(); }));
  // Where the table has no text for the code, the code itself is the expected tip; the test holds
  // with or without the localization row.
  EXPECT_EQ(Tips().back(), Localization::GetString("300100").value_or("300100"));
  // The refusal lasts until it is set back to 0. After it, one good purchase takes the calls from
  // 2 to 3 and the total from 8 to 9, so the refused one added to neither.
  explore_->answers().SetRefuse(PbID::ToUInt(M::ProbeBuyChestCount), 0);
  Probe().ProbeBuyChestCount();
  ASSERT_TRUE(Pump([&] { return Calls(NDCProbe::kAddChanceView.name) == 3; }));
  EXPECT_EQ(chests.BuySurplusCount, 9);
}

TEST_F(ExploreControllersTest, StageClaimsMergeOnlyTheirOwnKind) {
  Model::Explore& explore = *Explore();
  // Both maps are the full state expected after the claim, not the change it makes.
  struct Case {
    int32_t type;
    std::map<int32_t, bool> postcards;
    std::map<int32_t, bool> chests;
  };
  // The rounds build on each other and cannot be reordered. Type 1 adds stage 10 to the postcards
  // beside the 5 already there, type 2 adds it to the chests, and type 3 leaves both maps as they
  // were.
  const Case cases[] = {
      {1, {{5, true}, {10, true}}, {}},
      {2, {{5, true}, {10, true}}, {{10, true}}},
      {3, {{5, true}, {10, true}}, {{10, true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    const int before = Calls(NDCProbe::kTotalAwardView.name);
    Probe().ProbeTotalAward(c.type, 10);
    ASSERT_TRUE(WaitView(NDCProbe::kTotalAwardView.name, before));
    EXPECT_EQ(explore.postcardInfo->Stage, c.postcards);
    EXPECT_EQ(explore.chestInfo->stage, c.chests);
    EXPECT_EQ(RewardShown(), (std::vector<Cell>{{"1001", "3"}})) << "every kind shows its reward";
  }
}

TEST_F(ExploreControllersTest, CollectionRewardsShowAtOnceOrTheNewestAtThePreviewClose) {
  Pb::ProbeChestCollectAward_Notify chest;
  (*chest.mutable_getitems())[2001] = 1;
  // The chest reward needs no further event: the window is asked for while the notice is handled.
  ASSERT_TRUE(PushUntil(M::ProbeChestCollectAwardNotify, chest, [&] { return RewardAsked(); }));
  EXPECT_EQ(RewardShown(), (std::vector<Cell>{{"2001", "1"}}));

  Pb::ProbePostcardCollectAward_Notify first;
  (*first.mutable_getitems())[1001] = 2;
  // The first notice holds one item and the second two, so a pending size of 2 shows that the
  // second has arrived. Item 1001 goes from 2 to 1: a final 1 rules out both keeping the old count
  // and adding up to 3.
  Pb::ProbePostcardCollectAward_Notify second;
  (*second.mutable_getitems())[1001] = 1;
  (*second.mutable_getitems())[1002] = 5;
  ASSERT_TRUE(explore_->Push(PbID::ToUInt(M::ProbePostcardCollectAwardNotify), first));
  ASSERT_TRUE(
      PushUntil(M::ProbePostcardCollectAwardNotify, second, [&] { return Probe().pendingItems().size() == 2; }));
  EXPECT_FALSE(RewardAsked()) << "postcard rewards wait for the preview";
  Messenger::Broadcast(NDCProbe::kPreviewCloseEvent);
  EXPECT_EQ(RewardShown(), (std::vector<Cell>{{"1001", "1"}, {"1002", "5"}})) << "the newer notice replaces the older";
  // RewardShown has closed the first window, so a window asked for now could only come from this
  // second broadcast. The first one must have used up the pending items.
  Messenger::Broadcast(NDCProbe::kPreviewCloseEvent);
  EXPECT_FALSE(RewardAsked()) << "a retaken photo shows nothing again";
}

// Every granted reward lists its items in the order the server sent them,
// not by item id; the postcard's as well, kept until the preview closes.
TEST_F(ExploreControllersTest, RewardsListTheirItemsInTheOrderSent) {
  // These bodies hold just the fields beside the items. The items are added when the body is
  // encoded, because protobuf promises no order for the entries of a map it serializes.
  Pb::ProbeChestCollectAward_Notify chest;
  Pb::ProbeOpenChest_Response opened;
  opened.set_chestid(15);
  Pb::ProbeTotalAward_Response stage;
  stage.set_type(3);
  Pb::ProbePostcardCollectAward_Notify postcard;
  struct Case {
    PbID::MessageId id;
    const google::protobuf::Message* body;
    int field;
  };
  const Case cases[] = {
      {M::ProbeChestCollectAwardNotify, &chest, Pb::ProbeChestCollectAward_Notify::kGetItemsFieldNumber},
      {M::ProbeOpenChest, &opened, Pb::ProbeOpenChest_Response::kGetItemsFieldNumber},
      {M::ProbeGetTotleAward, &stage, Pb::ProbeTotalAward_Response::kGetItemsFieldNumber},
      {M::ProbePostcardCollectAwardNotify, &postcard, Pb::ProbePostcardCollectAward_Notify::kGetItemsFieldNumber},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(PbID::ToUInt(c.id));
    // The order 2001, 1001, 1002 differs from the sorted 1001, 1002, 2001, so a reward list that
    // passed through an ordered map would fail.
    const auto body = fixtures::GameServer::EncodeInOrder(*c.body, c.field, {{2001, 1}, {1001, 2}, {1002, 5}});
    ASSERT_TRUE(server_->Send(ClientType::Game, PbID::ToUInt(c.id), body));
    // The postcard notice opens no window by itself. The preview may be closed only once the three
    // items are pending, otherwise the broadcast would come too early and show nothing.
    if (c.id == M::ProbePostcardCollectAwardNotify) {
      ASSERT_TRUE(Pump([&] { return Probe().pendingItems().size() == 3; }));
      Messenger::Broadcast(NDCProbe::kPreviewCloseEvent);
    }
    EXPECT_EQ(RewardShown(), (std::vector<Cell>{{"2001", "1"}, {"1001", "2"}, {"1002", "5"}}));
  }
}

TEST_F(ExploreControllersTest, UnlocksAndSharesKeepTheRecordAndErrorsChangeNothing) {
  Model::PostcardInfo& postcards = *Explore()->postcardInfo;
  Pb::ProbeUnlockPostcard_Response again;
  again.set_postcardid(2);
  again.set_lastunlocktime(1700000050);
  again.set_todayunlockcount(3);
  int before = Calls(NDCProbe::kUnlockView.name);
  ASSERT_TRUE(explore_->Push(PbID::ToUInt(M::ProbeUnlockPostcard), again));
  ASSERT_TRUE(WaitView(NDCProbe::kUnlockView.name, before));
  // Postcard 2 must stand in the list once, while the count and the time are taken from the
  // answer.
  EXPECT_EQ(postcards.UnlockList, (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(postcards.TodayUnlockCount, 3);
  EXPECT_EQ(postcards.LastUnlockTime, 1700000050);

  before = Calls(NDCProbe::kShareView.name);
  Probe().ProbeSharePostcard(2);
  ASSERT_TRUE(WaitView(NDCProbe::kShareView.name, before));
  // The call passes the postcard id alone; this time is the one in the server's answer.
  EXPECT_EQ(postcards.LastShareAwardTime, 1700000100);

  // A refusal tips its code for 3 s and tells nobody.
  again.set_postcardid(9);
  // The refused answer still carries a full body with postcard 9, so the unchanged list shows that
  // the error code is checked before the body is used.
  ASSERT_TRUE(PushUntil(M::ProbeUnlockPostcard, again, [&] { return !Tips().empty(); }, 300200));
  EXPECT_EQ(postcards.UnlockList, (std::vector<int32_t>{1, 2}));
  Flush();
  // The one call is from the first answer. Without the Flush before it, a late call for the
  // refused one could be missed.
  EXPECT_EQ(Calls(NDCProbe::kUnlockView.name), 1);

  // Without the postcard half the answer is dropped with its error line.
  ExpectError("user数据出错！");
  // `postcards` refers to the object released here and must not be read from this point on.
  Explore()->postcardInfo.reset();
  const int claims = Calls(NDCProbe::kTotalAwardView.name);
  Probe().ProbeTotalAward(1, 20);
  // The dropped answer tells no view, so the log line is the sign to wait for.
  ASSERT_TRUE(Pump([&] { return log().Count("user数据出错！") == 1; }));
  Flush();
  EXPECT_EQ(Calls(NDCProbe::kTotalAwardView.name), claims);
}

TEST_F(ExploreControllersTest, PostcardUnlockListReadsPackedAndUnpacked) {
  // Field 1 packed (tag 10: length 2, ids 3 and 4) and unpacked (tag 8).
  const std::string packed("\x0a\x02\x03\x04", 4);
  // A tag is the field number times 8 plus the wire type: 1*8+2 is 0x0a for one block with a
  // length, 1*8+0 is 0x08 in front of each single value. A parser has to accept both forms.
  const std::string unpacked("\x08\x03\x08\x04", 4);
  for (const std::string& wire : {packed, unpacked}) {
    Pb::PostcardInfo info;
    ASSERT_TRUE(info.ParseFromString(wire));
    EXPECT_EQ(std::vector<int32_t>(info.unlocklist().begin(), info.unlocklist().end()), (std::vector<int32_t>{3, 4}));
  }
  Pb::PostcardInfo info;
  info.add_unlocklist(3);
  info.add_unlocklist(4);
  // Writing has one form, the packed one, whichever form was read.
  EXPECT_EQ(info.SerializeAsString(), packed);
}

// Adds the air-drop tables to the logged-in fixture, with helpers that return once the controller
// has handled their notice.
class AirDropControllerTest : public ExploreControllersTest {
 protected:
  void SetUp() override {
    ExploreControllersTest::SetUp();
    if (HasFatalFailure()) return;
    // The time of each row becomes the exchange allowance at an open: row 1 gives 3 and row 2
    // gives 5.
    for (auto [id, time] : {std::pair{1, 3}, std::pair{2, 5}}) {
      auto row = std::make_shared<Config::AirDropReward>();
      row->id = id;
      row->time = time;
      Config::AirDropReward::AirDropRewardDic.Set(id, row);
    }
    auto goods = std::make_shared<Config::AirDropItemData>();
    // The one item with a row. Its name appears in the rob tips, while ids such as 777 and 888
    // stay without one.
    goods->id = 501;
    goods->name = "supplies";
    Config::AirDropItemData::AirDropItemDic.Set(501, goods);
  }
  // The activity notices carry their details as bytes, so the air drop's own message is serialized
  // first and then put into the open or close notice.
  static std::string Data(int32_t npc) {
    Pb::AirDrop_OpenData drop;
    drop.set_npcid(npc);
    return drop.SerializeAsString();
  }
  void Open(int32_t npc) {
    Pb::Activity_Open_Notify open;
    open.set_type(NDCActivity::AirDrop);
    open.set_data(Data(npc));
    // When the drop is already open, the NPC alone tells the new open from the old one, so a
    // second Open needs a different NPC, as 71 after 70.
    ASSERT_TRUE(PushUntil(M::ActivityOpen, open, [&] { return Drop().npcId == npc && Drop().isOpen; }));
  }
  void UserData(const Pb::AirDrop_UserDataChanged_Notify& notice) {
    const int before = Calls(NDCAirDrop::kUserDataView.name);
    ASSERT_TRUE(explore_->Push(PbID::ToUInt(M::AirDropUserDataChanged), notice));
    ASSERT_TRUE(WaitView(NDCAirDrop::kUserDataView.name, before));
  }
};

TEST_F(AirDropControllerTest, AnOpenResetsTheAllowancesAndUserDataMerges) {
  Open(70);
  EXPECT_EQ(Drop().exchangeCount, (std::map<int32_t, int32_t>{{1, 3}, {2, 5}}));
  Pb::AirDrop_UserDataChanged_Notify notice;
  *notice.mutable_data() = ExploreScript::UserData({{501, 2}, {502, 1}}, {{1, 2}});
  UserData(notice);
  *notice.mutable_data() = ExploreScript::UserData({{502, 4}}, {});
  UserData(notice);
  // The second notice replaces 502, giving 4 and not 1+4, and leaves 501 alone. Allowance 1 drops
  // to 2 by the first notice, and 2 keeps its 5 from the open.
  EXPECT_EQ(Drop().myAirDropItems, (std::map<int32_t, int32_t>{{501, 2}, {502, 4}}));
  EXPECT_EQ(Drop().exchangeCount, (std::map<int32_t, int32_t>{{1, 2}, {2, 5}}));
  EXPECT_EQ(Drop().GetAirGoodCount(501), 2);
  EXPECT_EQ(Drop().GetAirGoodCount(999), 0);
  // A new open resets the allowances and empties the goods.
  Open(71);
  EXPECT_TRUE(Drop().myAirDropItems.empty());
  EXPECT_EQ(Drop().GetExchangeCount(1), 3);
  // A notice without data empties both.
  *notice.mutable_data() = ExploreScript::UserData({{501, 1}}, {{1, 1}});
  UserData(notice);
  // Missing data is not the same as empty data: the empty exchange map sent earlier changed no
  // allowance, while a notice with no data at all clears goods and allowances.
  UserData(Pb::AirDrop_UserDataChanged_Notify());
  EXPECT_TRUE(Drop().myAirDropItems.empty());
  EXPECT_TRUE(Drop().exchangeCount.empty());
}

TEST_F(AirDropControllerTest, TheCloseTipsAndTellsTheWindowsBeforeTheNpcGoes) {
  Open(70);
  // -1 is neither the NPC nor the cleared 0, so it would show that the watcher was not told at
  // all.
  int32_t npcWhenTold = -1;
  // It sits on views_, the object already hooked to the closed view, so it needs no AddView of its
  // own.
  auto* watcher = views_->AddComponent<NpcWatcher>();
  watcher->seen = &npcWhenTold;
  Pb::Activity_Closed_Notify closed;
  closed.set_type(NDCActivity::AirDrop);
  closed.set_data(Data(70));
  ASSERT_TRUE(PushUntil(M::ActivityClosed, closed, [&] { return !Drop().isOpen; }));
  EXPECT_EQ(npcWhenTold, 70) << "the windows close while the NPC is known";
  EXPECT_EQ(Drop().npcId, 0);
  // Has to be fatal, because back() on an empty list is undefined.
  ASSERT_FALSE(Tips().empty());
  EXPECT_EQ(Tips().back(), Localization::GetString(NDCAirDrop::kClosedTip).value_or(NDCAirDrop::kClosedTip));
}

TEST_F(AirDropControllerTest, RobResultsNameOnlyTheirSideInArrivalOrderAndTheCoolDownGuardsTheRob) {
  const std::string won = Localization::GetString(NDCAirDrop::kRobWonTip).value_or(NDCAirDrop::kRobWonTip);
  const std::string lost = Localization::GetString(NDCAirDrop::kRobLostTip).value_or(NDCAirDrop::kRobLostTip);
  struct Case {
    bool win;
    std::vector<std::string> tips;  // in the order shown
  };
  // A win names the gained 501 and no loss. A defeat ignores the gained 777 and gives one tip per
  // lost item: the bare text for 888, then the text with the name for 501.
  const Case cases[] = {{true, {won + "supplies"}}, {false, {lost, lost + "supplies"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.win);
    // The tips of the round before would otherwise count towards the size awaited below.
    WindowManager::Instance()->_winTips.clear();
    // The loss map arrives as 888 (not in the table: the text alone), then
    // 501: two bodies one after the other merge into one notice.
    Pb::AirDrop_RobBattleFinished_Notify first, second;
    first.set_iswin(c.win);
    (*first.mutable_gaindropitems())[c.win ? 501 : 777] = 1;
    (*first.mutable_losedropitems())[888] = 1;
    (*second.mutable_losedropitems())[501] = 2;
    // Parsing joined protobuf bodies merges them. The second leaves iswin unset and so does not
    // override the first, and 888 is sure to come before 501, the reverse of their sorted order.
    const std::string bytes = first.SerializeAsString() + second.SerializeAsString();
    ASSERT_TRUE(server_->Send(ClientType::Game, PbID::ToUInt(M::AirDropRobBattleFinished),
                              std::vector<uint8_t>(bytes.begin(), bytes.end()), 0));
    ASSERT_TRUE(Pump([&] { return Tips().size() == c.tips.size(); }));
    // The wait ends as soon as the number of tips fits; the flush gives a surplus tip time to
    // appear before the lists are compared.
    Flush();
    EXPECT_EQ(Tips(), c.tips);
  }
  EXPECT_TRUE(Drop().myAirDropItems.empty()) << "the goods come with the user data";

  // The player panels read the cool-down kept from the user data.
  ASSERT_TRUE(NDCSocial::airDropAttLimitTime);
  Pb::AirDrop_UserDataChanged_Notify notice;
  *notice.mutable_data() = ExploreScript::UserData({}, {}, 1234567);
  UserData(notice);
  // Read through the social controller's hook, which is checked to be set first, since calling an
  // empty function would throw.
  EXPECT_EQ(NDCSocial::airDropAttLimitTime(), 1234567);
}

TEST_F(AirDropControllerTest, AGiveUpAnswerEmptiesTheGoodsWhateverItsCodeAndTheTestRefreshLeaves) {
  Pb::AirDrop_UserDataChanged_Notify notice;
  *notice.mutable_data() = ExploreScript::UserData({{501, 2}}, {});
  // The goods must be there before the give-up, or the wait for IsCarrying to turn false would
  // succeed without an answer.
  UserData(notice);
  explore_->answers().SetRefuse(PbID::ToUInt(M::AirDropAbandon), 300400);
  Drop().SendAirDropGiveUp();
  ASSERT_TRUE(Pump([&] { return !Drop().IsCarrying(); }));
  EXPECT_TRUE(Tips().empty()) << "the give-up answer shows no code";
  // The same notice fills the goods again, so the accepted give-up also starts from a carrying
  // player.
  UserData(notice);
  explore_->answers().SetRefuse(PbID::ToUInt(M::AirDropAbandon), 0);
  Drop().SendAirDropGiveUp();
  ASSERT_TRUE(Pump([&] { return !Drop().IsCarrying(); }));

  // Counts what the server has received, as the refresh is checked by its leaving the client and
  // not by an answer.
  const auto refreshes = [&] {
    return server_->ReceivedAs<Pb::Test_RefreshAirDrop>(ClientType::Game, PbID::ToUInt(M::TestRefreshAirDrop)).size();
  };
  Drop().SendRefreshAirDrop();
  ASSERT_TRUE(Pump([&] { return refreshes() == 1; }));
}

// The carry answer reaches its view decoded, not as the raw packet.
TEST_F(AirDropControllerTest, TheCarryAnswerReachesItsViewDecoded) {
  const int before = Calls(NDCAirDrop::kCarryView.name);
  ASSERT_TRUE(PushUntil(M::AirDropCarryDrop, Pb::AirDrop_CarryDrop_Response(),
                        [&] { return Calls(NDCAirDrop::kCarryView.name) > before; }));
  const std::any& arg = recorders_[std::string(NDCAirDrop::kCarryView.name)]->args.back();
  // The pointer form of any_cast gives null on a wrong type instead of throwing, so a failure can
  // print the type that was really passed.
  EXPECT_NE(std::any_cast<std::shared_ptr<Pb::AirDrop_CarryDrop_Response>>(&arg), nullptr) << arg.type().name();
}

TEST_F(AirDropControllerTest, TheNpcQueryKeepsItsNpcAndANotOpenAnswerOnlyLogs) {
  int before = Calls(NDCAirDrop::kNpcIdView.name);
  Drop().SendNpcIdAirDrop();
  ASSERT_TRUE(WaitView(NDCAirDrop::kNpcIdView.name, before));
  // No open was sent in this test, so the 70 comes from the query's answer.
  EXPECT_EQ(Drop().npcId, 70);
  // The view gets its argument as an int64_t; a narrower integer would make any_cast throw.
  EXPECT_EQ(std::any_cast<int64_t>(recorders_[std::string(NDCAirDrop::kNpcIdView.name)]->args.back()), 99);
  explore_->answers().SetRefuse(PbID::ToUInt(M::AirDropCurrentNpcId), NDCAirDrop::kNotOpenCode);
  Drop().SendNpcIdAirDrop();
  // The log line is awaited, since this refusal is to leave no tip behind.
  ASSERT_TRUE(Pump([&] { return log().Count("空投活动未开启!") == 1; }));
  EXPECT_TRUE(Tips().empty());
}

}  // namespace
}  // namespace exploretest
