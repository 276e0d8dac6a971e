// [protocol][NDCCamp] The camp controller on the fake game server: joining,
// the escort notices, the robbery's end, the conversion, the experience
// tasks and the prestige; refusals and answers that find no camp model;
// and the requests as they reach the server.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "RoleFixture.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "camp/RegisterCamp.h"
#include "fixtures/gameserver/AccountScript.h"
#include "fixtures/gameserver/CampScript.h"
#include "model/Camp.h"
#include "model/User.h"
#include "net/NetDataControllerManager.h"
#include "protocol/camp/NDCCamp.h"
#include "protocol/camp/camp.pb.h"
#include "protocol/common/NDCBag.h"
#include "protocol/common/player_notices.pb.h"
#include "protocol/common/test.pb.h"
#include "protocol/ids/CampIds.h"
#include "protocol/ids/TaskIds.h"
#include "protocol/task/task.pb.h"
#include "support/RecordGlobalEvents.h"
#include "support/RecordingView.h"
#include "support/RewardWindow.h"
#include "support/WindowProbes.h"
#include "items/Rewards.h"
#include "tables/ItemTables.h"
#include "tables/LocalizationData.h"
#include "tasks/WinCampTask.h"
#include "ui/windows/WindowManager.h"

namespace {

namespace M = PbID::Message;
using fixtures::CampScript;
using engine::testing::RecordingView;

// The names the fixture's views listen under. A view call under a name not listed here leaves no
// trace entry. The pet sale's name must stay in the list, because Deliver waits for it after every
// message.
constexpr const char* kViews[] = {
    NDCCamp::kCampJoined.name.data(), NDCCamp::kCampTransInfo.name.data(), NDCCamp::kCampTransAppect.name.data(),
    NDCCamp::kCampTransRefresh.name.data(), NDCCamp::kCampTransCommitNotify.name.data(),
    NDCCamp::kCampTransAbort.name.data(), NDCCamp::kCampTransRobFinished.name.data(),
    NDCCamp::kCampTransCollectionResult.name.data(), NDCCamp::kCampExchangeSaveResponse.name.data(),
    NDCCamp::kCampExchangeResponse.name.data(), NDCCamp::kOnCampRefreshExpTaskReq.name.data(),
    NDCCamp::kOnCampFinishExpTaskNotify.name.data(), NDCCamp::kOnTaskFastCanSubmitCampExpTask.name.data(),
    NDCCamp::kOnTaskSubmitCampExpTask.name.data(), NDCCamp::kCampAddPrestigeNotify.name.data(),
    NDCCamp::kOnCampPetExchange.name.data(), NDCCamp::kOnCampPetSell.name.data(),
};

// Enters the game as a member of camp 2 and writes view calls, global event 147 and granted
// rewards into one trace, so that a test can compare their order across all three. Tests push
// messages with Deliver, then look at the trace and at the model.
class CampControllerTest : public socialroles::RoleFixture {
 protected:
  void RegisterControllers() override {
    // As the app registers the camps; the task window the 220013 answer opens.
    CampWindows::Register();
    WinCampTask::Register();
    Rewards::Register();
    engine::ComponentRegistry::Register<RecordingView>("RecordingView");
  }
  void MakeScripts() override { script_ = std::make_unique<CampScript>(*server_); }
  void DropScripts() override { script_.reset(); }

  // The order matters: the controller must exist before views are added to it, and the views,
  // tables and reward hook must be in place before the role enters. The trace is cleared last, so
  // each test starts with an empty one.
  void SetUp() override {
    RoleFixture::SetUp();
    if (HasFatalFailure()) return;
    NetDataControllerManager::Singleton().InitModels();
    Step();
    ASSERT_NE(NDCCamp::Instance(), nullptr);
    // One scene object carries a component for each name, and each component listens to its own
    // name only. A view call therefore leaves one entry, although the same object is added under
    // all names.
    engine::SceneObject* views = engine::SceneObject::Create("CampViews");
    for (const char* name : kViews) {
      auto* view = views->AddComponent<RecordingView>();
      view->trace = trace_;
      view->Listen(name);
      NDCCamp::Instance()->AddView(name, views);
    }
    engine::testing::RecordGlobalEvents(trace_, {147});
    // The reward road as the client has it, its hook traced on the way so
    // that the order of the steps shows, with the items the answers grant.
    engine::testing::LoadRewardWindowTables();
    // The items that the deposit and exchange tests grant; the reward window shows them by these
    // ids.
    for (int32_t id : {3, 20001}) {
      auto row = std::make_shared<Config::PropData>();
      row->prop_id = id;
      row->prop_type = 2;
      row->prop_quality = 1;
      Config::PropData::PropConfigDic.Set(id, row);
    }
    ASSERT_NE(engine::testing::MakeRewardManager(), nullptr);
    // Wraps the hook that is set at this point: the capture is evaluated before the assignment, so
    // `shown` keeps the earlier hook and the call is passed on to it. Items {3, 2} are traced as
    // "reward 3x2", and an empty list as a bare "reward".
    NDCBag::Hooks::RewardManager_SetReward = [trace = trace_, shown = NDCBag::Hooks::RewardManager_SetReward](
                                                 const std::vector<std::pair<int32_t, int64_t>>& items) {
      std::string entry = "reward";
      for (const auto& [id, count] : items) entry += " " + std::to_string(id) + "x" + std::to_string(count);
      trace->push_back(entry);
      if (shown) shown(items);
    };
    // The text of the tip that the exchange answer shows; the exchange test looks for it.
    LocalizationData::LangData.Set("-300512", "exchanged");
    // Camp 2 with prestige 40 and 300 points, the starting values the tests count from.
    Pb::User user = fixtures::AccountScript::FullUser(kA, "Ash");
    *user.mutable_campdata() = CampScript::Member(2, 40, 300);
    ASSERT_NO_FATAL_FAILURE(EnterAs(user));
    trace_->clear();
  }
  void TearDown() override {
    // The hook is global and holds this test's trace, so it must not stay for the next test. The
    // tables below are global too and are emptied once the base has shut down.
    NDCBag::Hooks::RewardManager_SetReward = nullptr;
    RoleFixture::TearDown();
    Config::PropData::PropConfigDic.Clear();
    Config::GameConstant::GameConstantConfigDic.Clear();
    Config::MessageContent::MessageContentConfigDic.Clear();
    Config::ConfigManager::SetSource(nullptr);
  }
  // The item reward window's cells once it shows them; the window is closed
  // after, so that the next grant shows too.
  std::vector<engine::testing::RewardCell> RewardShown() {
    // The wait's result is not checked here: if no window comes up, the cells are empty and the
    // caller's comparison fails.
    Pump([] { return !engine::testing::RewardCellsShown().empty(); });
    const auto cells = engine::testing::RewardCellsShown();
    engine::testing::CloseRewardWindows();
    return cells;
  }

  // Pushes `message` under `id` and waits until the client handled it: a
  // sale answer behind it reached its view (and is taken off the trace).
  void Deliver(PbID::MessageId id, const google::protobuf::Message& message, uint32_t errcode = 0) {
    ASSERT_TRUE(server_->SendMessageTo(ClientType::Game, connection_, PbID::ToUInt(id), message, errcode));
    // Both packets take the same connection and are handled in order, so the sale answer works as
    // an end mark. A pet sale answer cannot itself be tested through this method, since it would
    // be taken for the mark.
    ASSERT_TRUE(server_->SendMessageTo(ClientType::Game, connection_, PbID::ToUInt(M::CampPetSell),
                                       Pb::CampPetSell_Resp()));
    // The mark must be the last entry, so whatever the message caused stands before it. After a
    // join the trace reads event:147, the join view, the mark; taking the mark off leaves the
    // first two.
    ASSERT_TRUE(Pump([&] { return !trace_->empty() && trace_->back() == NDCCamp::kOnCampPetSell.name.data(); }))
        << "message " << PbID::ToUInt(id) << " was not handled";
    trace_->pop_back();
  }
  bool TipShown(const std::string& text) const {
    const auto tips = TipTexts();
    return std::find(tips.begin(), tips.end(), text) != tips.end();
  }
  // Only for tests that have a camp model; without one this would dereference null. Tests that
  // remove the model look at m_CampData directly.
  static Model::UserCampData& camp() { return *Model::User::Me->m_CampData; }
  // The star is also the amount of extra reward 1001, so one number checks a plain field and the
  // map. The escort starts as robbed once, which the robbery test builds on.
  static Pb::UserCampTransportData Escort(int32_t transId, int32_t star) {
    Pb::UserCampTransportData data;
    data.set_transid(transId);
    data.set_star(star);
    data.set_berobedcount(1);
    auto* extra = data.add_exreward();
    extra->set_key(1001);
    extra->set_value(star);
    return data;
  }
  // Returns the body of the newest packet with this id. An empty result means either an empty body
  // or no packet at all, so a test for an empty body has to check Sent as well.
  std::vector<std::uint8_t> LastBody(ClientType kind, PbID::MessageId id) const {
    std::vector<std::uint8_t> body;
    for (const auto& packet : server_->Received(kind))
      if (packet.id == PbID::ToUInt(id)) body = packet.body;
    return body;
  }
  size_t Sent(PbID::MessageId id) const {
    size_t n = 0;
    for (const auto& packet : server_->Received(ClientType::Game)) n += packet.id == PbID::ToUInt(id);
    return n;
  }

  // Shared, because the views and the reward hook hold it besides the fixture.
  std::shared_ptr<std::vector<std::string>> trace_ = std::make_shared<std::vector<std::string>>();
  std::unique_ptr<CampScript> script_;
};

// The expected numbers are those SetUp put into the user. Initialising again from a user without
// camp data must remove the model, not leave the old one standing.
TEST_F(CampControllerTest, EnterGameWithACampGivesTheModelAndWithoutNone) {
  EXPECT_EQ(camp().Campid, 2);
  EXPECT_EQ(camp().PrestigueData->Prestigue, 40);
  EXPECT_EQ(Model::User::Me->CampIntegral, 300);
  Pb::User plain = fixtures::AccountScript::FullUser(kA, "Ash");
  Model::User::Me->InitCampData(plain);
  EXPECT_EQ(Model::User::Me->m_CampData, nullptr);
}

TEST_F(CampControllerTest, AJoinNoticeCreatesTheModelWithItsPointsOrRefreshesItKeepingThem) {
  // The model and the points are both taken away, so the values checked below can only come from
  // the notice.
  Model::User::Me->m_CampData.reset();
  Model::User::Me->CampIntegral = 0;
  Pb::Camp_Joined_Notify joined;
  *joined.mutable_campdata() = CampScript::Member(3, 10, 250);
  (*joined.mutable_campdata()->mutable_convertconsumesave())[501] = 90;
  ASSERT_NO_FATAL_FAILURE(Deliver(M::CampJoined, joined));
  ASSERT_NE(Model::User::Me->m_CampData, nullptr);
  EXPECT_EQ(camp().Campid, 3);
  EXPECT_EQ(Model::User::Me->CampIntegral, 250);
  EXPECT_EQ(camp().CampTaskData->Count, 1);
  EXPECT_EQ(camp().ConvertConsumeSave.at(501), 90);
  // The event comes before the view, so a view that reads the model is told last.
  EXPECT_EQ(*trace_, (std::vector<std::string>{"event:147", NDCCamp::kCampJoined.name.data()}));
  // A member's second notice: the escort is reset, the points stay.
  camp().RefreshCampTransportData(Escort(4, 3));
  *joined.mutable_campdata() = CampScript::Member(1, 20, 999);
  // With no escort in the notice, the escort 4 stored just above must go back to an empty record
  // with id 0.
  joined.mutable_campdata()->clear_transportdata();
  ASSERT_NO_FATAL_FAILURE(Deliver(M::CampJoined, joined));
  EXPECT_EQ(camp().Campid, 1);
  EXPECT_EQ(camp().PrestigueData->Prestigue, 20);
  EXPECT_EQ(camp().CampTransportData->TransId, 0);
  // The second notice carried 999 points; the 250 of the first one stay, while camp and prestige
  // are replaced.
  EXPECT_EQ(Model::User::Me->CampIntegral, 250);
}

TEST_F(CampControllerTest, EachEscortNoticeStoresTheWholeRecordThenTellsItsView) {

  Pb::Camp_TransAppect_Notify accept;
  Pb::Camp_TransRefresh_Notify refresh;
  Pb::Camp_TransCommit_Notify commit;
  Pb::Camp_TransAbort_Notify abort;
  // Each row points at a message and at the escort record inside it, so one loop can fill and send
  // four different message types. The messages are declared before the rows and outlive them.
  struct Row {
    PbID::MessageId id;
    const char* view;
    google::protobuf::Message* message;
    Pb::UserCampTransportData* record;
    int32_t transId;
  };
  const Row rows[] = {
      {M::CampTransAppect, NDCCamp::kCampTransAppect.name.data(), &accept, accept.mutable_taskinfo(), 7},
      {M::CampTransRefresh, NDCCamp::kCampTransRefresh.name.data(), &refresh, refresh.mutable_taskinfo(), 0},
      {M::CampTransCommit, NDCCamp::kCampTransCommitNotify.name.data(), &commit, commit.mutable_taskinfo(), 0},
      {M::CampTransAbort, NDCCamp::kCampTransAbort.name.data(), &abort, abort.mutable_taskinfo(), 0},
  };
  // Raised before each use, so the notices carry 2, 3, 4 and 5. Three of the rows share the escort
  // id 0, and only the new star shows that each of these notices was stored.
  int32_t star = 1;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.view);
    *row.record = Escort(row.transId, ++star);
    trace_->clear();
    ASSERT_NO_FATAL_FAILURE(Deliver(row.id, *row.message));
    EXPECT_EQ(*trace_, (std::vector<std::string>{row.view}));
    EXPECT_EQ(camp().CampTransportData->TransId, row.transId);
    EXPECT_EQ(camp().CampTransportData->Star, star);
    EXPECT_EQ(camp().CampTransportData->ExReward.Get(1001), star);
  }
}

TEST_F(CampControllerTest, TheRobberyEndStoresItsRecordOnlyWhenItCarriesOne) {
  // Stored directly, without a message, so there is a robbed count of 1 that the first notice
  // could wrongly overwrite.
  camp().RefreshCampTransportData(Escort(5, 2));
  Pb::Camp_TransRobFinish finish;
  finish.set_isacter(false);
  finish.set_leaderid(kB);
  ASSERT_NO_FATAL_FAILURE(Deliver(M::CampTransRobFinished, finish));
  // The notice had no record. Storing an empty one in its place would give 0 here.
  EXPECT_EQ(camp().CampTransportData->BeRobedCount, 1);
  *finish.mutable_data() = Escort(5, 2);
  finish.mutable_data()->set_berobedcount(2);
  ASSERT_NO_FATAL_FAILURE(Deliver(M::CampTransRobFinished, finish));
  EXPECT_EQ(camp().CampTransportData->BeRobedCount, 2);
  // The view is told both times, with or without a record.
  EXPECT_EQ(*trace_, (std::vector<std::string>{NDCCamp::kCampTransRobFinished.name.data(),
                                               NDCCamp::kCampTransRobFinished.name.data()}));
}

TEST_F(CampControllerTest, DepositsReplaceTheSavedOnesAndTheExchangeClearsThem) {
  Pb::Camp_ExchangeSave_Response saved;
  (*saved.mutable_consume())[501] = 80;
  (*saved.mutable_consume())[502] = 95;
  auto* item = saved.add_items();
  item->set_key(3);
  item->set_value(2);
  ASSERT_NO_FATAL_FAILURE(Deliver(M::CampSaveCampConvert, saved));
  // Compares the whole map, so an entry left from before would fail the test as much as a missing
  // one.
  EXPECT_EQ(camp().ConvertConsumeSave, (std::map<int32_t, int32_t>{{501, 80}, {502, 95}}));
  // The event for the changed deposits comes first, then the reward, and the view last.
  EXPECT_EQ(*trace_, (std::vector<std::string>{"event:147", "reward 3x2",
                                               NDCCamp::kCampExchangeSaveResponse.name.data()}));
  EXPECT_EQ(RewardShown(), (std::vector<engine::testing::RewardCell>{{"3", "2"}}));
  // An empty map empties the deposits and still raises the event.
  trace_->clear();
  ASSERT_NO_FATAL_FAILURE(Deliver(M::CampSaveCampConvert, Pb::Camp_ExchangeSave_Response()));
  EXPECT_TRUE(camp().ConvertConsumeSave.empty());
  // The reward hook is called even for an empty list, which leaves the entry without items.
  EXPECT_EQ(*trace_, (std::vector<std::string>{"event:147", "reward", NDCCamp::kCampExchangeSaveResponse.name.data()}));
  EXPECT_FALSE(engine::testing::WindowAsked(engine::testing::kItemRewardWindow)) << "an empty map shows nothing";
  // The exchange: deposits cleared without the event, the reward, the tip
  // for 5 s.
  camp().ConvertConsumeSave = {{501, 80}};
  trace_->clear();
  Pb::Camp_Exchange_Response exchanged;
  auto* reward = exchanged.add_reward();
  reward->set_key(20001);
  reward->set_value(1);
  ASSERT_NO_FATAL_FAILURE(Deliver(M::CampStoreExchangeReq, exchanged));
  EXPECT_TRUE(camp().ConvertConsumeSave.empty());
  // No event:147 here, unlike the deposit answer, although the deposits are emptied as well.
  EXPECT_EQ(*trace_, (std::vector<std::string>{"reward 20001x1", NDCCamp::kCampExchangeResponse.name.data()}));
  EXPECT_EQ(RewardShown(), (std::vector<engine::testing::RewardCell>{{"20001", "1"}}));
  EXPECT_TRUE(TipShown("exchanged"));
  // 160 frames at 30 a second make about 5.3 s, just past the five seconds (150 frames) the tip
  // stays up.
  StepFrames(160);  // 5.3 s
  EXPECT_FALSE(TipShown("exchanged"));
}

TEST_F(CampControllerTest, ExperienceTaskAnswersKeepTheTaskAndTheFinishNoticeCountsOn) {
  // The sample has no experience row for camp 2: the window says so.
  AllowError("CampExpTaskData配表找不到这个id");
  AllowError("阵营任务id：9101");  // the opened task's id, logged as an error line
  AllowError("阵营任务id：9102");
  Pb::Camp_OpenExpTaskPannel_Resp opened;
  opened.set_taskid(9101);
  ASSERT_NO_FATAL_FAILURE(Deliver(M::CampOpenExpTaskPanelReq, opened));
  EXPECT_EQ(camp().CampTaskData->TaskId, 9101);
  // The answer that opens the panel tells no view; its effects are the stored id and the window.
  EXPECT_TRUE(trace_->empty());
  // The window is not there as soon as the answer is handled, so its opening is waited for.
  ASSERT_TRUE(Pump([] { return WindowManager::Instance()->GetWindow("WinCampTask") != nullptr; }));
  MainWin* first = WindowManager::Instance()->GetWindow("WinCampTask");
  // A second answer while the window is open opens nothing new.
  opened.set_taskid(9102);
  ASSERT_NO_FATAL_FAILURE(Deliver(M::CampOpenExpTaskPanelReq, opened));
  // Gives a second window a few frames to appear before the pointers are compared.
  StepFrames(5);
  EXPECT_EQ(camp().CampTaskData->TaskId, 9102);
  EXPECT_EQ(WindowManager::Instance()->GetWindow("WinCampTask"), first);
  EXPECT_EQ(WindowManager::Instance()->FocusNormalWin(), first);

  Pb::Camp_RefreshExpTask_Resp refreshed;
  refreshed.set_camptaskid(9103);
  ASSERT_NO_FATAL_FAILURE(Deliver(M::CampRefreshExpTaskReq, refreshed));
  EXPECT_EQ(camp().CampTaskData->TaskId, 9103);

  Pb::UserCampTaskData finished;
  // The count 2 is stored as 3, because the task at hand is counted too.
  finished.set_count(2);
  finished.set_star(4);
  finished.set_taskid(9104);
  ASSERT_NO_FATAL_FAILURE(Deliver(M::CampFinishExpTaskNotify, finished));
  EXPECT_EQ(camp().CampTaskData->Count, 3);
  EXPECT_EQ(camp().CampTaskData->Star, 4);
  // An empty notice replaces the whole record: the count becomes 0 + 1 = 1, and the task id 9104
  // goes back to 0.
  ASSERT_NO_FATAL_FAILURE(Deliver(M::CampFinishExpTaskNotify, Pb::UserCampTaskData()));
  EXPECT_EQ(camp().CampTaskData->Count, 1);
  EXPECT_EQ(camp().CampTaskData->TaskId, 0);
}

// The task count counts the one at hand too; the largest count the server
// can send stays the largest (above every day's task number), not the
// smallest.
TEST_F(CampControllerTest, TheLargestFinishedCountStaysAboveEveryTaskNumber) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  // One below the maximum still gains its one and lands on 2147483647; the maximum itself stays,
  // since adding one would overflow; 0 becomes 1.
  for (const auto& [sent, kept] : {std::pair{kMax - 1, kMax}, {kMax, kMax}, {0, 1}}) {
    SCOPED_TRACE(sent);
    Pb::UserCampTaskData finished;
    finished.set_count(sent);
    ASSERT_NO_FATAL_FAILURE(Deliver(M::CampFinishExpTaskNotify, finished));
    EXPECT_EQ(camp().CampTaskData->Count, kept);
  }
}

TEST_F(CampControllerTest, ThePrestigeNoticeReplacesTheStoredPrestige) {
  Pb::AddPrestige_Notify prestige;
  prestige.set_quantity(120);
  ASSERT_NO_FATAL_FAILURE(Deliver(M::CampAddPrestigeNotify, prestige));
  EXPECT_EQ(camp().PrestigueData->Prestigue, 120);
  // Sent twice to show that the amount is set, not added: the 40 from entering does not make it
  // 160, and the repeat does not make it 240.
  ASSERT_NO_FATAL_FAILURE(Deliver(M::CampAddPrestigeNotify, prestige));
  EXPECT_EQ(camp().PrestigueData->Prestigue, 120);
  EXPECT_EQ(*trace_, (std::vector<std::string>{NDCCamp::kCampAddPrestigeNotify.name.data(),
                                               NDCCamp::kCampAddPrestigeNotify.name.data()}));
}

// Every registered id, with what it is told as and a message that decodes.
struct Handled {
  PbID::MessageId id;
  const char* view;  // none for 220013
};
// Both tests below run through this table. A new handler needs a row here, or neither its refusal
// nor its behaviour without a camp model is covered.
const Handled kHandled[] = {
    {M::CampJoined, NDCCamp::kCampJoined.name.data()},
    {M::CampTransInfo, NDCCamp::kCampTransInfo.name.data()},
    {M::CampTransAppect, NDCCamp::kCampTransAppect.name.data()},
    {M::CampTransRefresh, NDCCamp::kCampTransRefresh.name.data()},
    {M::CampTransCommit, NDCCamp::kCampTransCommitNotify.name.data()},
    {M::CampTransAbort, NDCCamp::kCampTransAbort.name.data()},
    {M::CampTransRobFinished, NDCCamp::kCampTransRobFinished.name.data()},
    {M::CampSaveCampConvert, NDCCamp::kCampExchangeSaveResponse.name.data()},
    {M::CampStoreExchangeReq, NDCCamp::kCampExchangeResponse.name.data()},
    {M::CampTransCollectionResult, NDCCamp::kCampTransCollectionResult.name.data()},
    {M::CampRefreshExpTaskReq, NDCCamp::kOnCampRefreshExpTaskReq.name.data()},
    {M::CampOpenExpTaskPanelReq, nullptr},
    {M::CampFinishExpTaskNotify, NDCCamp::kOnCampFinishExpTaskNotify.name.data()},
    {M::TaskFastCanSubmitCampExpTask, NDCCamp::kOnTaskFastCanSubmitCampExpTask.name.data()},
    {M::TaskSubmitCampExpTask, NDCCamp::kOnTaskSubmitCampExpTask.name.data()},
    {M::CampAddPrestigeNotify, NDCCamp::kCampAddPrestigeNotify.name.data()},
    {M::CampPetExchange, NDCCamp::kOnCampPetExchange.name.data()},
};

TEST_F(CampControllerTest, ARefusalOfAnyIdIsItsTipForThreeSecondsAndNothingElse) {
  const int32_t before = camp().Campid;
  // Raised before each use, so the 17 ids get the codes 300101 to 300117. A tip still up from an
  // earlier id therefore cannot pass for the present one.
  uint32_t code = 300100;
  for (const Handled& h : kHandled) {
    SCOPED_TRACE(PbID::ToUInt(h.id));
    trace_->clear();
    ++code;
    ASSERT_NO_FATAL_FAILURE(Deliver(h.id, Pb::Camp_TransInfoReq(), code));
    // Deliver has already taken its own mark off, so an empty trace means no view call, no event
    // and no reward.
    EXPECT_TRUE(trace_->empty());
    EXPECT_TRUE(TipShown(std::to_string(code)));
  }
  EXPECT_EQ(camp().Campid, before);
  // The panel id is among those refused, and its refusal must not open the task window.
  EXPECT_EQ(WindowManager::Instance()->GetWindow("WinCampTask"), nullptr);
}

TEST_F(CampControllerTest, WithoutACampModelEveryHandlerStillTellsItsView) {
  Model::User::Me->m_CampData.reset();
  AllowError("阵营任务id：");
  // Records present where a handler reads them, so only the model is missing.
  Pb::Camp_TransAppect_Notify accept;
  *accept.mutable_taskinfo() = Escort(1, 1);
  Pb::Camp_TransRobFinish finish;
  *finish.mutable_data() = Escort(1, 1);
  Pb::Camp_OpenExpTaskPannel_Resp opened;
  opened.set_taskid(9101);
  for (const Handled& h : kHandled) {
    if (h.id == M::CampJoined) continue;  // creates the model
    SCOPED_TRACE(PbID::ToUInt(h.id));
    trace_->clear();
    const google::protobuf::Message* message = &accept;
    if (h.id == M::CampTransRobFinished) message = &finish;
    if (h.id == M::CampOpenExpTaskPanelReq || h.id == M::CampFinishExpTaskNotify) message = &opened;
    // Decodes as each handler's own class: the fields above share numbers
    // with theirs, or are skipped as unknown.
    ASSERT_NO_FATAL_FAILURE(Deliver(h.id, *message));
    // Counts the view's own entry instead of comparing the whole trace, because some answers also
    // trace a reward. The panel id has no view name, and building a string from null is not
    // allowed.
    if (h.view) { EXPECT_EQ(std::count(trace_->begin(), trace_->end(), std::string(h.view)), 1); }
  }
  // None of the handlers above may create a model on its own; that is left to the join notice.
  EXPECT_EQ(Model::User::Me->m_CampData, nullptr);
  // A camp model without a task record: the task answers skip the model.
  Model::User::Me->m_CampData = std::make_shared<Model::UserCampData>(Pb::UserCampData());
  trace_->clear();
  Pb::Camp_RefreshExpTask_Resp refreshed;
  refreshed.set_camptaskid(3);
  ASSERT_NO_FATAL_FAILURE(Deliver(M::CampRefreshExpTaskReq, refreshed));
  ASSERT_NO_FATAL_FAILURE(Deliver(M::CampAddPrestigeNotify, Pb::AddPrestige_Notify()));
  ASSERT_NO_FATAL_FAILURE(Deliver(M::CampTransCommit, Pb::Camp_TransCommit_Notify()));
  // Three answers and three view calls in the order sent: an absent record holds back the change
  // to the model, not the call to the view.
  EXPECT_EQ(*trace_, (std::vector<std::string>{NDCCamp::kOnCampRefreshExpTaskReq.name.data(),
                                               NDCCamp::kCampAddPrestigeNotify.name.data(),
                                               NDCCamp::kCampTransCommitNotify.name.data()}));
  // The task and escort answers must not create the records they found missing.
  EXPECT_EQ(camp().CampTaskData, nullptr);
  EXPECT_EQ(camp().CampTransportData, nullptr);
}

// All requests are sent without waiting in between; the bodies are compared once the last one has
// arrived.
TEST_F(CampControllerTest, RequestsReachTheServerWithTheirBodies) {
  NDCCamp& c = *NDCCamp::Instance();
  Pb::Camp_ExchangeSave_Request save;
  save.add_petids(7);
  c.SendSaveCampConvert(save);
  Pb::CampPetExChange_Req buy;
  buy.set_id(5);
  buy.set_num(2);
  c.SendCampPetExchange(buy);
  Pb::Camp_TransCommitReq commit;
  commit.set_taskid(4);
  c.SendCampTransCommit(commit);
  c.SendGetCampTransInfo();
  c.SendCampTransAppect();
  c.SendCampTransRefresh();
  c.SendCampTransAbort();
  c.SendStoreExchange();
  c.SendCampOpenExpTaskPanelReq();
  c.SendCampRefreshExpTaskReq();
  const PbID::MessageId last = M::CampRefreshExpTaskReq;
  // The requests share one connection and arrive in the order sent, so seeing the last one means
  // that the earlier ones are there too.
  ASSERT_TRUE(Pump([&] { return Sent(last) == 1; }));
  // The repeated pet ids are packed: tag 0x0A for field 1, a length of 1, then the id 7.
  EXPECT_EQ(LastBody(ClientType::Game, M::CampSaveCampConvert), (std::vector<uint8_t>{0x0A, 0x01, 0x07}));
  // Two varint fields: 0x08 with the id 5, then 0x10 with the number 2.
  EXPECT_EQ(LastBody(ClientType::Game, M::CampPetExchange), (std::vector<uint8_t>{0x08, 0x05, 0x10, 0x02}));
  EXPECT_EQ(LastBody(ClientType::Game, M::CampTransCommit), (std::vector<uint8_t>{0x08, 0x04}));
  for (PbID::MessageId id : {M::CampTransInfo, M::CampTransAppect, M::CampTransRefresh, M::CampTransAbort,
                             M::CampStoreExchangeReq, M::CampOpenExpTaskPanelReq, M::CampRefreshExpTaskReq}) {
    SCOPED_TRACE(PbID::ToUInt(id));
    // Checked together with the body, because LastBody is also empty for a request that never
    // arrived.
    EXPECT_EQ(Sent(id), 1u);
    EXPECT_TRUE(LastBody(ClientType::Game, id).empty());
  }
}

TEST_F(CampControllerTest, TheTestJoinLeavesWithItsCamp) {
  Pb::Test_JoinCamp join;
  join.set_campid(1);
  // Leaves under the same id as the server's join notice, but with a message type of its own, so
  // it is decoded as Test_JoinCamp below.
  NDCCamp::Instance()->SendCampJoined(join);
  ASSERT_TRUE(Pump([&] { return Sent(M::CampJoined) == 1; }));
  Pb::Test_JoinCamp sent;
  const auto body = LastBody(ClientType::Game, M::CampJoined);
  ASSERT_TRUE(sent.ParseFromArray(body.data(), static_cast<int>(body.size())));
  EXPECT_EQ(sent.campid(), 1);
}

}  // namespace
