// The activity controller against the fake game server's activity script on
// loopback, after a real login: the registry through the login list, new
// activities, removals and changes; the continuous-recharge table; the
// million-diamond answers and the routing of kind answers; the invitation
// queue and its box; what other layers read of the controller.

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "support/AccountFixture.h"
#include "engine/core/ComponentRegistry.h"
#include "fixtures/gameserver/DynamicActivityScript.h"
#include "model/DynamicActivity.h"
#include "protocol/activity/NDCActivity.h"
#include "protocol/activity/dynamic_activity.pb.h"
#include "protocol/activity/million_diamond.pb.h"
#include "items/Rewards.h"
#include "protocol/common/NDCBag.h"
#include "support/RewardWindow.h"
#include "support/WindowProbes.h"
#include "tables/ItemTables.h"
#include "protocol/ids/ActivityIds.h"
#include "qz/Tools.h"
#include "support/RecordGlobalEvents.h"
#include "support/RecordingView.h"
#include "tables/LocalizationData.h"
#include "ui/hyperlink/HyperLinkManager.h"
#include "ui/windows/WindowHooks.h"
#include "ui/windows/tips/MessageBox.h"

namespace {

namespace M = PbID::Message;
using fixtures::DynamicActivityScript;
using engine::testing::RecordingView;

// StartModels adds one RecordingView per name in this order, so a position here is also the
// component's index on views_. The removals test reads index 3 for kActivityTaskStateChange; a
// name inserted before it shifts that index.
const std::vector<std::string> kViews = {
    std::string(NDCActivity::kRecDynamicActivities.name),
    std::string(NDCActivity::kInitDynamicActivity.name),
    std::string(NDCActivity::kDynamicGlobalStateChange.name),
    std::string(NDCActivity::kActivityTaskStateChange.name),
    std::string(NDCActivity::kRecSubmitActivityTask.name),
    std::string(NDCActivity::kUpdateCarveTeamMem.name),
    std::string(NDCActivity::kUpdateMillionDiamondGroupTaken.name),
    std::string(NDCActivity::kRecTakenDiamondRepsonse.name),
    std::string(NDCActivity::kRecActivityInviteJoinTeam_Repsonse.name),
    std::string(NDCActivity::kRecBeInviteJoinedTeam_Response.name),
    std::string(NDCActivity::kRecActivityReplyJoinTeam_Response.name),
    std::string(NDCActivity::kRecTeamMemCountChanged_Notify.name),
    std::string(NDCActivity::kRecRateChanged_Notify.name),
    std::string(NDCActivity::kTotalRechargeInfoView.name),
    std::string(NDCActivity::kTotalRechargeTakeAwardView.name),
};

// A million-diamond record as its kind would make it: it counts the answers
// routed to it.
class CountingCarve : public Model::DynamicActivity {
 public:
  using DynamicActivity::DynamicActivity;
  // The conindex of each answer the kind's reaction received, in arrival order. A vector rather
  // than a counter, so a test can tell which claim arrived as well as how many.
  std::vector<int32_t> groups;
};

// Each test drives the controller from the server side: it pushes a notice or answer through
// activities_, pumps until a view name or "event:N" turns up in trace_, then reads the controller.
// Views and global events write into the same trace, which lets a test compare the whole vector
// and so pin their relative order.
class ActivityControllerTest : public accounttest::AccountFixture {
 protected:
  void RegisterTypes() override {
    NDCActivity::Register();
    Rewards::Register();
    engine::ComponentRegistry::Register<RecordingView>("RecordingView");
  }

  // The order matters: the listeners are in place before Connect, because the login is sent from
  // the version-accepted event and the wait at the end counts enter-game events. The account and
  // user are also given to the script before the connection can ask for them.
  void SetUp() override {
    AccountFixture::SetUp();
    // A failed ASSERT in the base SetUp returns from that function alone, so without this check
    // the lines below would go on with a half-built server.
    if (HasFatalFailure()) return;
    // Language 40 takes the chinese column of an activity's text table, which is why the tests
    // expect names such as 转盘活动 for keys such as act_name.
    LocalizationData::language = 40;
    activities_ = std::make_unique<DynamicActivityScript>(*server_);
    Messenger::AddGlobalListener<>(NDCAccount::kVersionAcceptedEvent, Messenger::Callback<>([] {
                                     if (auto* a = NetDataControllerManager::Singleton().GetModel<NDCAccount>())
                                       a->SendLogin("ash", "code");
                                   }));
    Messenger::AddGlobalListener<>(NDCAccount::kEnterGameEvent, Messenger::Callback<>([this] { ++entered_; }));
    // These events are traced as "event:151", "event:156" and so on, the form that Calls and
    // PushUntil match. An event outside this list leaves no entry, so a test that needs another
    // one must add it here.
    engine::testing::RecordGlobalEvents(trace_, {151, 156, 157, 158, 159});
    // The reward road as the client has it, with the items a take answer grants.
    engine::testing::LoadRewardWindowTables();
    // The ids that the recharge test's take answer grants. The table is static, so TearDown clears
    // it again.
    for (int32_t id : {2, 3, 5, 7}) {
      auto item = std::make_shared<Config::PropData>();
      item->prop_id = id;
      item->prop_type = 1;
      item->prop_quality = 1;
      Config::PropData::PropConfigDic.Set(id, item);
    }
    ASSERT_NE(engine::testing::MakeRewardManager(), nullptr);
    // StartModels asserts inside itself, and a failure there would end that function alone; the
    // wrapper makes it end SetUp too.
    ASSERT_NO_FATAL_FAILURE(StartModels());
    fixtures::AccountScript::Account acc;
    acc.roles = {fixtures::AccountScript::Role(42, "Ash", 20)};
    script_->SetDefaultAccount(acc);
    script_->SetUser(fixtures::AccountScript::FullUser(42, "Ash"));
    Connect();
    ASSERT_TRUE(Pump([&] { return entered_ > 0; })) << "the role did not enter";
    // Connecting and entering may already have traced something. Tests compare the full trace, so
    // they start from an empty one.
    trace_->clear();
  }

  // The models go first, while the script and tables they may use still exist, and activities_
  // goes before the base TearDown because it was built on *server_. Kinds, item tables and the
  // configuration source are static: left alone, the CountingCarve factory of one test would build
  // the kind 5 records of the next.
  void TearDown() override {
    NetDataControllerManager::Singleton().ClearModels(false);
    activities_.reset();
    NDCActivity::ResetKinds();
    Config::PropData::PropConfigDic.Clear();
    Config::GameConstant::GameConstantConfigDic.Clear();
    Config::MessageContent::MessageContentConfigDic.Clear();
    Config::ConfigManager::SetSource(nullptr);
    AccountFixture::TearDown();
  }

  // Also called a second time by the invitation test after ClearModels. Views are attached to one
  // controller, so a new controller needs a new set of them; trace_ is kept, and counts from
  // before the restart stay in it.
  void StartModels() {
    NetDataControllerManager::Singleton().InitModels();
    Step();
    ASSERT_NE(controller(), nullptr);
    views_ = engine::SceneObject::Create("activity views");
    engine::DontDestroyOnLoad(views_);
    for (const auto& name : kViews) {
      auto* view = views_->AddComponent<RecordingView>();
      view->trace = trace_;
      view->Listen(name);
      controller()->AddView(name, views_);
    }
  }

  // Looked up on each call and not cached, because ClearModels followed by InitModels puts another
  // controller in place; a pointer kept across that would dangle.
  static NDCActivity* controller() { return NDCActivity::Instance(); }

  // Keeps the registry's own order, so comparing the result checks the place of a replaced or
  // added activity as well as its presence.
  std::vector<int32_t> Ids() const {
    std::vector<int32_t> ids;
    for (const auto& record : controller()->dynamicActivities) ids.push_back(record->id);
    return ids;
  }
  // Counts exact matches since the last trace_->clear(). A misspelt entry counts 0 and makes a
  // wait time out rather than fail at once.
  int Calls(std::string_view entry) const {
    return static_cast<int>(std::count(trace_->begin(), trace_->end(), entry));
  }

  // Pushes and pumps until `entry` (a view or "event:N") was traced once
  // more.
  bool PushUntil(PbID::MessageId id, const google::protobuf::Message& msg, std::string_view entry,
                 uint32_t errcode = 0) {
    // Taken before the push, since the entry may already be in the trace from an earlier notice.
    // Waiting for growth rather than presence lets the same view be awaited several times without
    // clearing, as the two removals in a row do.
    const int before = Calls(entry);
    if (!activities_->Push(PbID::ToUInt(id), msg, errcode)) return false;
    return Pump([&] { return Calls(entry) > before; });
  }
  template <class T>
  std::vector<T> Sent(PbID::MessageId id) const {
    // Reads what the server received, which trace_->clear() does not touch. The requests of one
    // test add up, so size checks count from the start of the connection.
    return server_->ReceivedAs<T>(ClientType::Game, id);
  }

  void Login(const Pb::DynamicActivity_LoginActivityDatas_Notify& list) {
    const int before = Calls(NDCActivity::kRecDynamicActivities.name);
    // Sent as raw bytes because StatesFirst puts the states ahead of the definitions they belong
    // to, an order the generated serializer would not produce. Each login through this helper
    // therefore also checks that the controller can hold a state until its activity is read.
    ASSERT_TRUE(activities_->PushRaw(PbID::ToUInt(M::DynamicActivityLoginActivityDatas),
                                     DynamicActivityScript::StatesFirst(list)));
    ASSERT_TRUE(Pump([&] { return Calls(NDCActivity::kRecDynamicActivities.name) > before; }));
  }

  // The team count becomes the left part of the "n/8" in the box: the default gives "2/8", and the
  // third invitation passes 5 to give "5/8".
  static Pb::DynamicActivity_MillionDiamond_BeInviteJoinedTeam_Notify Invite(int32_t activity, int64_t sender,
                                                                           const std::string& name, int32_t team = 2) {
    Pb::DynamicActivity_MillionDiamond_BeInviteJoinedTeam_Notify notice;
    notice.set_activityid(activity);
    notice.mutable_req()->set_senderid(sender);
    notice.mutable_req()->set_sendername(name);
    notice.mutable_req()->set_teammemcount(team);
    return notice;
  }

  std::unique_ptr<DynamicActivityScript> activities_;
  // Shared by the views and the event recorder, and created with the fixture so that SetUp can
  // hand it out. Empty it with clear(); assigning a new vector pointer would leave the recorders
  // writing to the old one.
  std::shared_ptr<std::vector<std::string>> trace_ = std::make_shared<std::vector<std::string>>();
  engine::SceneObject* views_ = nullptr;
  int entered_ = 0;
};

TEST_F(ActivityControllerTest, TheLoginListRegistersTheBuiltKindsAndSkipsWhatDoesNotRead) {
  // Expected errors are declared before the login that logs them. All three faults sit in one
  // list, so the checks below also show that a bad record does not stop the ones after it.
  ExpectError("activity 300 of kind 6 is skipped");
  ExpectError("the user state of activity 108 does not decode");
  ExpectError("activity 110: the text table stops");
  Login(DynamicActivityScript::LoginList());
  // Kinds 3 to 13 in arrival order; 2, 14 and 99 and the malformed 300 are
  // not registered; the second 107 replaced the first in its place.
  EXPECT_EQ(Ids(), (std::vector<int32_t>{103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113}));
  // The exact counts pin one log line per fault, so a record that is read or reported twice fails
  // here.
  EXPECT_EQ(log().Count("does not decode"), 1u);
  EXPECT_EQ(log().Count("is skipped"), 1u);
  // The cast checks the class and not just the id: kind 7 has to be built as the turntable's own
  // record for its config to exist.
  const auto wheel = std::dynamic_pointer_cast<Model::LuckyWheelActivity>(controller()->FindDynamicActivity(107));
  ASSERT_NE(wheel, nullptr);
  EXPECT_EQ(wheel->name, "wheel again");
  EXPECT_FLOAT_EQ(wheel->config.scoreRate, 1.5f);
  // The states on the wire before their definitions reached them.
  EXPECT_EQ(wheel->state, Model::DynamicActivity::State::Start);
  EXPECT_EQ(controller()->FindDynamicActivity(105)->userUpdateTime, 77);
  EXPECT_EQ(controller()->FindDynamicActivity(104)->state, Model::DynamicActivity::State::Idle);
  // The repeated text key: the texts before it, and the activity is there.
  EXPECT_EQ(controller()->FindDynamicActivity(110)->name, "排行");
  EXPECT_EQ(controller()->FindDynamicActivity(103)->name, "转盘活动");
  // Comparing the whole trace shows that one list gives one view call and then one event 156,
  // whatever the number of activities, states and faults in it.
  EXPECT_EQ(*trace_, (std::vector<std::string>{std::string(NDCActivity::kRecDynamicActivities.name), "event:156"}));

  // A second list empties the registry first.
  Pb::DynamicActivity_LoginActivityDatas_Notify second;
  *second.add_activities() = DynamicActivityScript::Definition(7, 7, "w");
  *second.add_activities() = DynamicActivityScript::Definition(14, 14, "offer");
  *second.add_activities() = DynamicActivityScript::Definition(2, 2, "old");
  // Of the three definitions just kind 7 is registered; 14 and 2 are passed over as in the first
  // list. None of the eleven earlier activities remains.
  Login(second);
  EXPECT_EQ(Ids(), (std::vector<int32_t>{7}));
  EXPECT_NE(std::dynamic_pointer_cast<Model::LuckyWheelActivity>(controller()->FindDynamicActivity(7)), nullptr);
}

TEST_F(ActivityControllerTest, NewActivitiesRemovalsAndChangesKeepTheOthers) {
  Pb::DynamicActivity_LoginActivityDatas_Notify list;
  for (int32_t id : {1, 2, 3}) *list.add_activities() = DynamicActivityScript::Definition(id, 11, "n");
  Login(list);
  trace_->clear();
  // New: one added last, one held replaced in place; a state for each.
  Pb::DynamicActivity_ActivityGetNew_Notify added;
  *added.add_activities() = DynamicActivityScript::Definition(4, 7, "four");
  *added.add_activities() = DynamicActivityScript::Definition(2, 9, "two again");
  *added.add_globalstates() = DynamicActivityScript::Global(1, 3);
  ASSERT_TRUE(PushUntil(M::DynamicActivityActivityGetNew, added, NDCActivity::kInitDynamicActivity.name));
  // Activity 2 keeps its second place although it was sent after 4, and 4 goes to the end. Its
  // type becomes 9, so here the record is replaced, unlike a changed notice, which keeps the kind.
  EXPECT_EQ(Ids(), (std::vector<int32_t>{1, 2, 3, 4}));
  EXPECT_EQ(controller()->FindDynamicActivity(2)->type, 9);
  EXPECT_EQ(controller()->FindDynamicActivity(1)->state, Model::DynamicActivity::State::End);
  // New activities are told through kInitDynamicActivity. The full-list view stays silent, which
  // the clear() after the login makes countable as 0.
  EXPECT_EQ(Calls(NDCActivity::kRecDynamicActivities.name), 0);
  EXPECT_EQ(Calls("event:156"), 1);
  // Removal: an id twice goes once, an unknown id changes nothing; the view
  // is told either way.
  Pb::DynamicActivity_ActivityRemoved_Notify removed;
  for (int32_t id : {3, 3, 99}) removed.add_activityids(id);
  ASSERT_TRUE(PushUntil(M::DynamicActivityActivityRemoved, removed, NDCActivity::kInitDynamicActivity.name));
  EXPECT_EQ(Ids(), (std::vector<int32_t>{1, 2, 4}));
  Pb::DynamicActivity_ActivityRemoved_Notify unknown;
  unknown.add_activityids(500);
  ASSERT_TRUE(PushUntil(M::DynamicActivityActivityRemoved, unknown, NDCActivity::kInitDynamicActivity.name));
  EXPECT_EQ(Ids(), (std::vector<int32_t>{1, 2, 4}));
  // A task notice for the turntable changes nothing but names the id.
  Pb::DynamicActivity_TaskStateChanged_Notify tasks;
  tasks.set_activityid(4);
  tasks.add_taskstates()->set_taskid(77);
  ASSERT_TRUE(PushUntil(M::DynamicActivityTaskStateChanged, tasks, NDCActivity::kActivityTaskStateChange.name));
  // any_cast needs the exact type: an id passed as int64_t would not convert but throw, so the
  // argument's type is part of what a view relies on.
  EXPECT_EQ(views_->GetComponents<RecordingView>()[3]->args.back().type(), typeid(int32_t));
  EXPECT_EQ(std::any_cast<int32_t>(views_->GetComponents<RecordingView>()[3]->args.back()), 4);
  // A changed definition: texts as sent, new times; kind and id stay.
  Pb::DynamicActivity_ActivityChanged_Notify changed;
  *changed.mutable_activity() = DynamicActivityScript::Definition(1, 3, "act_name",
                                                                  DynamicActivityScript::Config("client_common"));
  changed.mutable_activity()->set_endtime(1234);
  Pb::DynamicActivity_UserStateChanged_Notify user;
  *user.mutable_userstate() = DynamicActivityScript::User(1, 11, {}, 55);
  // Pushed without a wait: the pump inside the next PushUntil delivers this notice and then the
  // user state, and the checks below read the effect of both, the name from the first and the time
  // 55 from the second.
  ASSERT_TRUE(activities_->Push(PbID::ToUInt(M::DynamicActivityActivityChanged), changed));
  ASSERT_TRUE(PushUntil(M::DynamicActivityUserStateChanged, user, "event:156"));
  const auto one = controller()->FindDynamicActivity(1);
  EXPECT_EQ(one->name, "act_name");
  EXPECT_EQ(one->endTime, 1234);
  // The changed notice carried kind 3; the record was built as 11 and keeps it.
  EXPECT_EQ(one->type, 11);
  EXPECT_EQ(one->icon, "activity/icon_wheel.png");
  EXPECT_EQ(one->userUpdateTime, 55);
  Pb::DynamicActivity_ActivityGlobalStateChanged_Notify global;
  *global.add_activitystate() = DynamicActivityScript::Global(4, 1);
  *global.add_activitystate() = DynamicActivityScript::Global(77, 2);
  // Id 77 is not held. Its state must not disturb the one before it, and the view is still told.
  ASSERT_TRUE(
      PushUntil(M::DynamicActivityActivityGlobalStateChanged, global, NDCActivity::kDynamicGlobalStateChange.name));
  EXPECT_EQ(controller()->FindDynamicActivity(4)->state, Model::DynamicActivity::State::Shown);
  // The hyperlinks ask for the first activity of a kind.
  EXPECT_EQ(HyperLinkManager::hooks.serverActivityId(11), std::optional<int64_t>(1));
  EXPECT_EQ(HyperLinkManager::hooks.serverActivityId(5), std::nullopt);
  EXPECT_EQ(NDCActivity::ActivityPicPath, WindowHooks::PictureCacheFolder().string());
}

TEST_F(ActivityControllerTest, ContinuousRechargeTiersTheirNoticesAndTheTakeRequest) {
  Pb::DynamicActivity_LoginActivityDatas_Notify list;
  *list.add_activities() = DynamicActivityScript::Definition(8, 8, "recharge");
  *list.add_userstates() = DynamicActivityScript::RechargeTiers(8, {{1, 2}, {2, 5}});
  *list.add_userstates() = DynamicActivityScript::RechargeTiers(8, {{3, 1}});
  Login(list);
  // Each pair is a recharge id and its day. The second user state, {3, 1}, replaces the table that
  // {1, 2} and {2, 5} had filled; merging would leave three entries here.
  ASSERT_EQ(controller()->TotalRechargeUserInfo_Dic.size(), 1u);
  EXPECT_EQ(controller()->TotalRechargeUserInfo_Dic.at(3).day, 1);
  Pb::totalRechargeUserInfo tier;
  tier.set_rechargeid(3);
  tier.set_day(4);
  (*tier.mutable_istakeaward())[1] = true;
  ASSERT_TRUE(
      PushUntil(M::DynamicActivityTotalRechargeUserInfoChangeNotify, tier, NDCActivity::kTotalRechargeInfoView.name));
  EXPECT_EQ(Calls("event:159"), 1);
  // A tier notice updates by recharge id: the day of tier 3 goes from 1 to 4 without another login
  // list.
  EXPECT_EQ(controller()->TotalRechargeUserInfo_Dic.at(3).day, 4);
  EXPECT_TRUE(controller()->TotalRechargeUserInfo_Dic.at(3).isTakeAward.at(1));

  Pb::totalRechargeTakeAward take;
  take.set_rechargeid(3);
  take.set_day(5);
  take.set_activityid(8);
  controller()->SendDynamicActivityTotalRechargeTakeAward(take);
  ASSERT_TRUE(Pump([&] { return Calls(NDCActivity::kTotalRechargeTakeAwardView.name) == 1; }));
  const auto sent = Sent<Pb::totalRechargeTakeAward>(M::DynamicActivityTotalRechargeTakeAward);
  ASSERT_EQ(sent.size(), 1u);
  // Comparing the bytes covers every field of the request at once, including a field sent by
  // mistake.
  EXPECT_EQ(sent[0].SerializeAsString(), take.SerializeAsString());
  EXPECT_FALSE(engine::testing::WindowAsked(engine::testing::kItemRewardWindow)) << "an empty getItems shows no reward";
  // The granted items are listed in the order the server sent them, not by id.
  ASSERT_TRUE(
      activities_->PushRaw(PbID::ToUInt(M::DynamicActivityTotalRechargeTakeAward),
                           fixtures::GameServer::EncodeInOrder(Pb::totalRechargeTakeAward_Resp(),
                                                               Pb::totalRechargeTakeAward_Resp::kGetItemsFieldNumber,
                                                               {{7, 70}, {2, 30}, {5, 50}, {3, 10}})));
  ASSERT_TRUE(Pump([&] { return Calls(NDCActivity::kTotalRechargeTakeAwardView.name) == 2; }));
  // The reward window may fill some steps after the view was told, so its cells are awaited
  // separately.
  ASSERT_TRUE(Pump([] { return !engine::testing::RewardCellsShown().empty(); }));
  EXPECT_EQ(engine::testing::RewardCellsShown(),
            (std::vector<engine::testing::RewardCell>{{"7", "70"}, {"2", "30"}, {"5", "50"}, {"3", "10"}}));
}

// The answers of one kind go to the kind's reaction when the id is held and
// of that kind; the view and the event follow in every case; a refused
// group claim shows its code and leaves the group untaken.
TEST_F(ActivityControllerTest, KindAnswersAreRoutedByTheRecordsKindAndARefusedGroupClaimShowsItsCode) {
  // Must come before Login, because records are made while the list is read. It takes the place of
  // the built-in kind 5 until ResetKinds.
  NDCActivity::RegisterKind(5, [](const Pb::DynamicActivity& d) { return std::make_shared<CountingCarve>(d); });
  NDCActivity::SetKindAnswer(M::DynamicActivityMillionDiamondTakeGroupBonuse, 5,
                             [](Model::DynamicActivity& record, const google::protobuf::Message& answer) {
                               const auto& taken =
                                   static_cast<const Pb::DynamicActivity_MillionDiamond_TakeGroupBonuse_Response&>(answer);
                               // The static_cast holds because the reaction runs just for held
                               // records of kind 5, and the factory above makes those
                               // CountingCarve. Registering one without the other would make this
                               // cast undefined.
                               static_cast<CountingCarve&>(record).groups.push_back(taken.conindex());
                             });
  Pb::DynamicActivity_LoginActivityDatas_Notify list;
  *list.add_activities() = DynamicActivityScript::Definition(50, 5, "carve");
  *list.add_activities() = DynamicActivityScript::Definition(70, 7, "wheel");
  Login(list);
  auto carve = std::dynamic_pointer_cast<CountingCarve>(controller()->FindDynamicActivity(50));
  ASSERT_NE(carve, nullptr);
  ExpectError("names activity 70 of kind 7, not of kind 5");
  auto push = [&](int32_t activity, uint32_t errcode) {
    Pb::DynamicActivity_MillionDiamond_TakeGroupBonuse_Response taken;
    taken.set_activityid(activity);
    taken.set_conindex(1);
    return activities_->Push(PbID::ToUInt(M::DynamicActivityMillionDiamondTakeGroupBonuse), taken, errcode);
  };
  // Held with the right kind, not held, held with another kind. Activity 50 comes first, so groups
  // is {1} after it and must stay {1} through 99 and 70; only 70 logs the kind error.
  for (const int32_t activity : {50, 99, 70}) {
    SCOPED_TRACE(activity);
    trace_->clear();
    ASSERT_TRUE(push(activity, 0));
    ASSERT_TRUE(Pump([&] { return Calls(NDCActivity::kUpdateMillionDiamondGroupTaken.name) >= 1; }));
    EXPECT_EQ(*trace_,
              (std::vector<std::string>{"event:157", std::string(NDCActivity::kUpdateMillionDiamondGroupTaken.name)}));
    EXPECT_EQ(carve->groups, std::vector<int32_t>{1});
  }
  EXPECT_EQ(log().Count("not of kind 5"), 1u);
  EXPECT_TRUE(TipTexts().empty());
  trace_->clear();
  ASSERT_TRUE(push(50, 7));
  ASSERT_TRUE(Pump([&] { return !TipTexts().empty(); }));
  // Absence needs time to be shown: the extra steps give a wrongly sent event or view the chance
  // to arrive before the trace is checked.
  StepWithIo(3);
  EXPECT_TRUE(trace_->empty()) << "a refused claim tells no window the group is taken";
  EXPECT_EQ(carve->groups, std::vector<int32_t>{1});
  // The other million-diamond answers: views with or without the answer.
  trace_->clear();
  ASSERT_TRUE(PushUntil(M::DynamicActivityMillionDiamondGetTeamInfo,
                        Pb::DynamicActivity_MillionDiamond_GetTeamInfo_Response(),
                        NDCActivity::kUpdateCarveTeamMem.name));
  // Both answers have no fields, so zero bytes are a complete message. Waiting for the later one
  // is enough, as the trace then has to hold both in the order sent.
  ASSERT_TRUE(activities_->PushRaw(PbID::ToUInt(M::DynamicActivityMillionDiamondInviteJoinTeam), {}));
  ASSERT_TRUE(activities_->PushRaw(PbID::ToUInt(M::DynamicActivityMillionDiamondReplyJoinTeam), {}));
  ASSERT_TRUE(Pump([&] { return Calls(NDCActivity::kRecActivityReplyJoinTeam_Response.name) == 1; }));
  EXPECT_EQ(*trace_, (std::vector<std::string>{std::string(NDCActivity::kUpdateCarveTeamMem.name),
                                               std::string(NDCActivity::kRecActivityInviteJoinTeam_Repsonse.name),
                                               std::string(NDCActivity::kRecActivityReplyJoinTeam_Response.name)}));
  // A refused task claim: the tip, no events, no view.
  trace_->clear();
  // The refusal stays set for this message id until it is set back to 0 below, which lets the same
  // request be tried both ways.
  activities_->answers().SetRefuse(PbID::ToUInt(M::DynamicActivitySubmitTask), 31);
  controller()->SendSubmitActivityTask(50, 9);
  ASSERT_TRUE(Pump([&] { return !TipTexts().empty(); }));
  StepWithIo(3);
  EXPECT_TRUE(trace_->empty());
  const auto submitted = Sent<Pb::DynamicActivity_SubmitTask>(M::DynamicActivitySubmitTask);
  // The refused claim did reach the server; the refusal lies in the answer, not in the controller
  // holding the request back.
  ASSERT_EQ(submitted.size(), 1u);
  EXPECT_EQ(submitted[0].activityid(), 50);
  EXPECT_EQ(submitted[0].taskid(), 9);
  activities_->answers().SetRefuse(PbID::ToUInt(M::DynamicActivitySubmitTask), 0);
  controller()->SendSubmitActivityTask(50, 9);
  ASSERT_TRUE(Pump([&] { return Calls(NDCActivity::kRecSubmitActivityTask.name) == 1; }));
  EXPECT_EQ(*trace_, (std::vector<std::string>{"event:151", "event:158",
                                               std::string(NDCActivity::kRecSubmitActivityTask.name)}));
}

TEST_F(ActivityControllerTest, InvitationsShowOneAtATimeAndOkAccepts) {
  Pb::DynamicActivity_LoginActivityDatas_Notify list;
  *list.add_activities() = DynamicActivityScript::Definition(50, 5, "carve");
  Pb::DynamicActivity ended = DynamicActivityScript::Definition(51, 5, "over");
  // The activity is registered although its end time has passed, and its invitation is queued like
  // the others: the box for "Late" appears second.
  ended.set_endtime(1000);
  *list.add_activities() = ended;
  Login(list);
  // {0} takes the sender's name and {1} the team count, so the checks below can look for both in
  // the message.
  LocalizationData::LangData["-300666"] = "{0} invites you ({1})";
  // Three together, the second for an activity already over.
  for (const auto& invite : {Invite(50, 1, "<color=red>Red</color>"), Invite(51, 2, "Late"), Invite(50, 3, "Blue", 5)})
    ASSERT_TRUE(activities_->Push(PbID::ToUInt(M::DynamicActivityMillionDiamondBeInviteJoinedTeam), invite));
  // The view is told of each invitation on arrival, three times here, while just one box is open.
  ASSERT_TRUE(Pump([&] { return Calls(NDCActivity::kRecBeInviteJoinedTeam_Response.name) == 3; }));
  StepWithIo(2);
  ASSERT_EQ(Boxes().size(), 1u);
  const std::string first = Boxes().front()->message();
  // The sender's tag shows as text: no tag can start at its '<'.
  EXPECT_NE(first.find("<\u200Bcolor=red>Red<\u200B/color>"), std::string::npos) << first;
  EXPECT_EQ(first.find("<color=red>"), std::string::npos) << first;
  EXPECT_NE(first.find("2/8"), std::string::npos) << first;
  // Cancel sends nothing and shows the next at once.
  ASSERT_TRUE(ui().Tap(Boxes().front()->gameObject()->Find("group/btn_cancel")));
  // Size 1 alone would also hold for the old box, so the next one is recognised by its different
  // text. This is why the three invitations have different senders.
  ASSERT_TRUE(StepUntil([&] { return Boxes().size() == 1 && Boxes().front()->message() != first; }, 10));
  const std::string second = Boxes().front()->message();
  EXPECT_NE(second.find("Late"), std::string::npos) << second;
  ASSERT_TRUE(ui().Tap(Boxes().front()->gameObject()->Find("group/btn_cancel")));
  ASSERT_TRUE(StepUntil([&] { return Boxes().size() == 1 && Boxes().front()->message() != second; }, 10));
  const std::string third = Boxes().front()->message();
  EXPECT_NE(third.find("Blue"), std::string::npos) << third;
  EXPECT_NE(third.find("5/8"), std::string::npos) << third;
  ASSERT_TRUE(ui().Tap(Boxes().front()->gameObject()->Find("group/btn_ok")));
  ASSERT_TRUE(Pump([&] { return !Sent<Pb::DynamicActivity_MillionDiamond_ReplyJoinTeam>(
                                      M::DynamicActivityMillionDiamondReplyJoinTeam).empty(); }));
  const auto replies = Sent<Pb::DynamicActivity_MillionDiamond_ReplyJoinTeam>(M::DynamicActivityMillionDiamondReplyJoinTeam);
  // One reply after two cancels and one OK shows that cancelling sends nothing. The user id 3 is
  // the third invitation's sender, so the reply belongs to the box that was tapped.
  ASSERT_EQ(replies.size(), 1u);
  EXPECT_EQ(replies[0].activityid(), 50);
  EXPECT_EQ(replies[0].userid(), 3);
  EXPECT_TRUE(replies[0].isagree());
  StepWithIo(3);
  EXPECT_TRUE(Boxes().empty());
  EXPECT_FALSE(controller()->IsShowInviteReqBox);

  // A burst from many senders, one of them twice: one box, every other
  // invitation waiting its turn.
  for (int64_t sender = 100; sender < 150; ++sender)
    ASSERT_TRUE(activities_->Push(PbID::ToUInt(M::DynamicActivityMillionDiamondBeInviteJoinedTeam),
                                  Invite(50, sender, "S" + std::to_string(sender))));
  // Sender 101 again, making 51 pushes. With the 3 earlier invitations the view count reaches 54;
  // one of the 51 is in the box and 50 wait, so a repeated sender is queued and not merged.
  ASSERT_TRUE(activities_->Push(PbID::ToUInt(M::DynamicActivityMillionDiamondBeInviteJoinedTeam), Invite(50, 101, "S101")));
  ASSERT_TRUE(Pump([&] { return Calls(NDCActivity::kRecBeInviteJoinedTeam_Response.name) == 54; }));
  EXPECT_EQ(controller()->InviteReq.size(), 50u);
  EXPECT_EQ(Boxes().size(), 1u);

  // A new controller after the models are cleared keeps nothing of the old
  // one: no box, no queue.
  NetDataControllerManager::Singleton().ClearModels(false);
  StepWithIo(2);
  EXPECT_TRUE(Boxes().empty());
  ASSERT_NO_FATAL_FAILURE(StartModels());
  EXPECT_TRUE(controller()->InviteReq.empty());
  EXPECT_TRUE(controller()->dynamicActivities.empty());
}

}  // namespace
