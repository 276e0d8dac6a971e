/*
 * Builds a logged-in client against a fake game server, then gives tests helpers to push packets
 * and inspect what came out. SetUp prepares the engine, bundles and windows first, then the server
 * scripts, then listeners and views, and connects last, so the login runs through hooks that are
 * already in place. Views and event listeners append to one shared trace, which the push helpers
 * poll while pumping frames. Chat and window queries read the live client state instead. The row
 * builders write into static config tables, which TearDown empties so that nothing leaks into the
 * next test.
 */
#include "TaskTestSupport.h"

#include "actors/CharacterManager.h"
#include "boot/loader/BundleLoader.h"
#include "boot/sdk/SDKHooks.h"
#include "boot/sdk/SDKInterface.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RegisterRenderTypes.h"
#include "home/ControlTipGetNewRewardData.h"
#include "model/Chat.h"
#include "model/ChatMessageManager.h"
#include "model/Task.h"
#include "model/User.h"
#include "model/UserStatics.h"
#include "net/ClientNetManager.h"
#include "net/GlobalEvent.h"
#include "net/HeartbeatTicker.h"
#include "net/Messenger.h"
#include "net/NetClock.h"
#include "net/NetDataControllerManager.h"
#include "protocol/common/NDCAccount.h"
#include "protocol/map/NDCWorldLevel.h"
#include "support/PackedBundle.h"
#include "support/RecordGlobalEvents.h"
#include "tables/ConstantTables.h"
#include "tables/DialogueTables.h"
#include "tables/MapTables.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/tips/TipHooks.h"
#include "world/Collection.h"
#include "world/MapSceneManager.h"

namespace tasktest {

// Built once on first use and returned by reference. SetUp creates one recording view per entry in
// this order, so a view name missing here gets no recorder and waiting for it can't succeed.
const std::vector<std::string>& ViewNames() {
  // Every view the controller sends (the join-camp answer's stays text: it is
  // sent both empty and with its body).
  static const std::vector<std::string> names = {
      std::string(NDCTask::kRecTaskTaskStateChanged.name),
      std::string(NDCTask::kTaskFinishView.name),
      std::string(NDCTask::kRecRunTaskStateChanged.name),
      std::string(NDCTask::kAchieveReach.name),
      std::string(NDCTask::kHonourReach.name),
      std::string(NDCTask::kRevRechangeTasksStateResponse.name),
      std::string(NDCTask::kRevCampTasksStateResponse.name),
      std::string(NDCTask::kRecTaskStateRemoved.name),
      std::string(NDCTask::kRecTaskPlotStateChanged.name),
      std::string(NDCTask::kRecTaskAccept.name),
      std::string(NDCTask::kRecTaskAbandon.name),
      std::string(NDCTask::kRecTaskNpcTalk.name),
      std::string(NDCTask::kRecTaskGatherItem.name),
      std::string(NDCTask::kRecTaskTargetTurnOver.name),
      std::string(NDCTask::kRecTaskStartSecurityTask.name),
      std::string(NDCTask::kRecTaskSubmit.name),
      std::string(NDCTask::kReceiveWinHonor.name),
      std::string(NDCTask::kReceiveAchieve.name),
      std::string(NDCTask::kRecTaskStartRing.name),
      std::string(NDCTask::kRecTaskRefreshRingStar.name),
      std::string(NDCTask::kRecTaskFastCompleteRingTask.name),
      std::string(NDCTask::kRecTaskTakeRingGoalBonus.name),
      std::string(NDCTask::kRecTaskBuyRingGoalCount.name),
      std::string(NDCTask::kRecTaskRingGoalStateChanged.name),
      std::string(NDCTask::kRecTaskRingBaseStateChanged.name),
      std::string(NDCTask::kRecTaskTakeDailyDayGoalBouns.name),
      std::string(NDCTask::kRecTaskTakeDailyWeekGoalBonus.name),
      std::string(NDCTask::kRecTaskDailyStateChanged.name),
      std::string(NDCTask::kRecTaskDailyDayGoalChanged.name),
      std::string(NDCTask::kRecTaskDailyWeekGoalChanged.name),
      std::string(NDCTask::kRecTaskDailyVitalityChanged.name),
      std::string(NDCTask::kSelectAwardView.name),
      std::string(NDCTask::kRecTaskSubmitSecurityTask.name),
      std::string(NDCTask::kRecTaskFastCompleteScurityTask.name),
      std::string(NDCTask::kRecTaskSecurityTaskStateChanged.name),
      std::string(NDCTask::kRecTaskSecurityExchangePool.name),
      std::string(NDCTask::kRecTaskSecurityBuyMedalSuc.name),
      std::string(NDCTask::kSecurityTaskFinish.name),
      std::string(NDCTask::kRecTaskHonourSubmitRequest.name),
      std::string(NDCTask::kRecTaskHonourCollectWelfare.name),
      std::string(NDCTask::kRecTaskHonourUnlockRequest.name),
      std::string(NDCTask::kGetHonorStateResponse.name),
      std::string(NDCTask::kGetAchieveStateResponse.name),
      std::string(NDCTask::kChallengeView.name),
      "RecCampReceiveJoinCampTaskReq",
      std::string(NDCTask::kRecTaskFamilyStateChangedNotify.name),
      std::string(NDCTask::kRecTaskFamilySubmit.name),
      std::string(NDCTask::kRecTaskFamilyFastComplete.name),
  };
  return names;
}

namespace {
// The events the controller raises, recorded as "event:<name>".
const std::vector<std::string> kEvents = {std::string(NDCTask::kTaskCompletedEvent.name),
                                          std::string(NDCTask::kTaskFinishEvent.name),
                                          Model::Chat::CreateChatStr,
                                          std::string(NDCTask::kFamilyTaskStateEvent.name),
                                          std::string(NDCTask::kNoviceGuideCompleteEvent.name),
                                          std::string(NDCTask::kCreateDramaBattleEvent.name)};
// These are recorded by a separate helper into the same trace, so their order relative to views
// and named events can be checked.
const std::vector<int> kGlobalEvents = {28, 103, 104, 144};
const std::vector<std::string> kWindows = {"WinTaskFinish", "WinTaskDoubleFinish", "WinTaskTripleFinish",
                                           "WinTaskFourflodFinish", "WinSecurityTask", "WinTaskPanel",
                                           "WinBuyFlyMount", "WinHonor", "WinAchieve"};
}  // namespace

NDCTask* TaskTest::task() { return NetDataControllerManager::Singleton().GetModel<NDCTask>(); }

// The ASSERT macros return from this function on failure, so a failed step leaves the later
// members null. The models are registered here well before InitModels runs.
void TaskTest::SetUp() {
  SamplePackageFixture::SetUp();
  UsePackage(PackageFolder::Build);
  // Heartbeats and network time are tied to the stepped runtime instead of the wall clock, before
  // any connection exists. TearDown puts both back.
  ClientNetManager::SetHeartbeatTicker(std::make_shared<Net::SteppedHeartbeatTicker>());
  Net::NetClock::FollowRuntime(runtime());
  GlobalEvent::InitEventStrings();
  SDKInterface::RegisterTypes();
  SDKInterface::Init();
  RegisterWindowTypes();
  engine::RegisterRenderTypes();
  NDCAccount::Register();
  NDCTask::Register();
  NDCWorldLevel::Register();
  // The lookup comes first so that a binary which has already registered a real window class under
  // one of these names keeps it.
  for (const auto& type : kWindows)
    if (!engine::ComponentRegistry::Find(type)) engine::ComponentRegistry::Register<StandInWindow>(type);
  // A fatal assertion inside a helper only leaves that helper. The wrapper makes SetUp stop as
  // well.
  ASSERT_NO_FATAL_FAILURE(StartBundleLoader());
  ASSERT_NO_FATAL_FAILURE(StartWindowManager());
  // The templates of the windows the controller opens, which later screens
  // bring with their own bundles.
  const std::map<std::string, std::vector<std::string>> templates = {
      {"task_ui", {"TaskFinish", "TaskFinish_double", "TaskFinish_Triple", "TaskFinish_fourfold", "SecurityTask",
                   "TaskPanel"}},
      {"achieve_ui", {"AchieveFinish"}},
      {"recharge_ui", {"buyFlyMount"}},
  };
  for (const auto& [bundle, names] : templates) {
    std::map<std::string, std::string> files;
    // Each template is a minimal object holding just its name: TaskPanel becomes
    // templates/TaskPanel.json with the content {"name": "TaskPanel"}.
    for (const auto& name : names) files["templates/" + name + ".json"] = R"({"name": ")" + name + R"("})";
    // The package's own bundle of that name, if any, makes way.
    if (const auto* held = BundleLoader::bundlesLoaded.Find(bundle); held && *held) (*held)->Unload(false);
    BundleLoader::bundlesLoaded.Remove(bundle);
    // Packed beside the persistent folder under a prefixed name, such as task-achieve_ui, while
    // the loader still knows the bundle by its plain name.
    auto packed = engine::testing::PackBundle(persistentFolder().parent_path() / ("task-" + bundle), bundle, files);
    ASSERT_TRUE(packed);
    BundleLoader::bundlesLoaded.Set(bundle, packed);
  }
  // The system line of a hand-in.
  auto reward = std::make_shared<Config::MessageContent>();
  // The row id must match the key it is stored under below.
  reward->message_id = 1001;
  reward->messageContent = "-1001";
  Config::MessageContent::MessageContentConfigDic.Set(1001, reward);
  // Network traffic is processed at the start of every runtime frame, so stepping or pumping
  // frames is what moves packets along. The null check skips frames in which no client manager
  // exists.
  runtime().AddFrameHook(engine::FramePhase::BeginFrame, [] {
    if (auto* net = ClientNetManager::Instance()) net->Update();
  });
  // The reward-tip queue as the client installs it, watched on its way in.
  ControlTipGetNewRewardData::Install();
  // Taken after Install, so the wrapper below forwards to the installed queue. Taking it earlier
  // would capture whatever the hook held before.
  auto queue = TipHooks::queueRewardItem;
  TipHooks::queueRewardItem = [this, queue](const RewardTipEntry& item, int battleType) {
    // Recorded before forwarding, so a tip is noted whatever the real queue then does with it.
    rewardTips_.emplace_back(item.id, item.num);
    queue(item, battleType);
  };
  // The scene has to stand before the login, because the entering player's tasks may be handled
  // against the current map. With mapId_ 0 no scene is made here.
  if (mapId_ != 0) StandOnMap(mapId_, mapType_);
  // Both scripts are built on a reference to the server, so it is created first and TearDown
  // releases it last.
  server_ = std::make_unique<fixtures::GameServer>();
  account_ = std::make_unique<fixtures::AccountScript>(*server_);
  script_ = std::make_unique<fixtures::TaskScript>(*server_);
  fixtures::AccountScript::Account acc;
  // The role list and the full record below describe the same role: id 42, level 20.
  acc.roles = {fixtures::AccountScript::Role(42, "Ash", 20)};
  account_->SetDefaultAccount(acc);
  Pb::User user = fixtures::AccountScript::FullUser(42, "Ash");
  user.set_lv(20);
  fixtures::TaskScript::Fill(user, enter_);
  // Runs after the level and tasks are filled in, so a test can override either, and before the
  // record is handed to the account script.
  if (shapeUser_) shapeUser_(user);
  account_->SetUser(user);
  // First link of the login chain: the accepted version triggers the login request, and entering
  // the game later raises the event that increments entered_.
  Messenger::AddGlobalListener<>(NDCAccount::kVersionAcceptedEvent, Messenger::Callback<>([] {
                                   if (auto* a = NetDataControllerManager::Singleton().GetModel<NDCAccount>())
                                     a->SendLogin("acc", "code");
                                 }));
  SDKHooks::serverInfo = [] { return std::optional<SDKServerInfo>(SDKServerInfo{7, "seven", "127.0.0.1", 0}); };
  Messenger::AddGlobalListener<>(NDCAccount::kEnterGameEvent, Messenger::Callback<>([this] { ++entered_; }));
  for (const auto& name : kEvents) {
    // The listeners capture their own shared pointer to the trace, so the vector stays alive as
    // long as they do, independent of the fixture.
    auto trace = trace_;
    const std::string entry = "event:" + name;
    // These two events carry an int32 id and need a listener of that signature. Their entry ends
    // with the id, for example the event name followed by " 15", while the other events leave the
    // bare name.
    if (name == NDCTask::kTaskCompletedEvent.name || name == NDCTask::kTaskFinishEvent.name)
      Messenger::AddGlobalListener<int32_t>(
          name, Messenger::Callback<int32_t>([trace, entry](int32_t id) { trace->push_back(entry + " " + std::to_string(id)); }));
    else
      Messenger::AddGlobalListener<>(name, Messenger::Callback<>([trace, entry] { trace->push_back(entry); }));
  }
  engine::testing::RecordGlobalEvents(trace_, kGlobalEvents);
  NetDataControllerManager::Singleton().InitModels();
  Step();
  // One object carries all the recording views and is kept across scene loads, so a map change
  // does not remove them.
  viewObject_ = engine::SceneObject::Create("task views");
  engine::DontDestroyOnLoad(viewObject_);
  for (const auto& name : ViewNames()) {
    auto* view = viewObject_->AddComponent<RecordingView>();
    // Sharing one trace keeps the order between different views and events visible.
    view->trace = trace_;
    view->Listen(name);
    views_.push_back(view);
    task()->AddView(name, viewObject_);
  }
  // Connecting comes last: the login's answers may raise events and call views as soon as frames
  // are pumped.
  ClientNetManager::Singleton().GetClient(ClientType::Game)->Connect("127.0.0.1", server_->port(ClientType::Game));
  // Both conditions are needed: the enter event must have been raised and the player object must
  // exist, since the tests read it.
  ASSERT_TRUE(Pump([this] { return entered_ > 0 && Model::User::Me; })) << "the role did not enter";
  // Lets the remaining login traffic arrive before the records are wiped, so tests start from an
  // empty trace and no tips. Chat lines and windows are not reset, so compare those with a count
  // taken beforehand.
  Settle();
  ClearTrace();
  rewardTips_.clear();
}

TaskTest::TaskTest() { Model::RegisterUserStatics(); }

// Order matters: models are cleared while the client manager still exists, the client is shut down
// before the server goes, and the scripts are released before the server they refer to.
void TaskTest::TearDown() {
  NetDataControllerManager::Singleton().ClearModels(false);
  ClientNetManager::Shutdown();
  ClientNetManager::SetHeartbeatTicker(nullptr);
  Net::NetClock::UseSteadyClock();
  script_.reset();
  account_.reset();
  server_.reset();
  // The map scene manager outlives the test, so its reference to this fixture's scene is dropped
  // before the base class tears down.
  MapSceneManager::Sington().nowMapScene = {};
  Collection::mapCollections.clear();
  // Asking Exists first avoids creating the manager just to destroy it.
  if (CharacterManager::Exists()) CharacterManager::Destroy();
  SamplePackageFixture::TearDown();
  // Whole tables are emptied, not just the rows a test added, and only after the base teardown has
  // run.
  Config::Task::TaskConfigs.Clear();
  Config::TaskLimit::TaskLimikConfigDic.Clear();
  Config::NPCData::NPCDataConfigDic.Clear();
  Config::TaskSpeak::TaskSpeakConfigDic.Clear();
  Config::CollectionData::CollectionDataConfigDic.Clear();
  Config::MessageContent::MessageContentConfigDic.Clear();
}

// Returns false if the packet can't be pushed or the view isn't called in time. With an empty view
// it settles for the default 20 frames and returns true whatever happened, so the caller must
// check the effect itself.
bool TaskTest::PushUntilView(uint32_t id, const google::protobuf::Message& msg, const std::string& view,
                             uint32_t errcode) {
  const std::string bytes = msg.SerializeAsString();
  // Counted before the push, so earlier calls don't satisfy the wait: with 2 calls already in the
  // trace, it waits for a third.
  const int before = viewCalls(view);
  if (!script_->PushRaw(id, std::vector<uint8_t>(bytes.begin(), bytes.end()), errcode)) return false;
  if (view.empty()) {
    Settle();
    return true;
  }
  return Pump([&] { return viewCalls(view) > before; });
}

// The condition should be false before the call, because one that already holds says nothing about
// this packet.
bool TaskTest::PushRawUntil(uint32_t id, const std::vector<uint8_t>& body, const std::function<bool()>& done,
                            uint32_t errcode) {
  if (!script_->PushRaw(id, body, errcode)) return false;
  return Pump(done);
}

// Compares whole entries and counts since the last ClearTrace. Events carry the "event:" prefix,
// so they are never mistaken for a view of the same name, but can be counted by passing the full
// entry.
int TaskTest::viewCalls(const std::string& view) const {
  int n = 0;
  for (const auto& entry : *trace_) n += entry == view ? 1 : 0;
  return n;
}

// Zero can mean an empty group, but also that there is no player, chat data or group yet.
size_t TaskTest::SystemChatCount() const {
  auto& me = Model::User::Me;
  if (!me || !me->m_ChatData) return 0;
  auto* list = me->m_ChatData->GetChatGroup(7);
  return list ? list->size() : 0;
}

std::string TaskTest::LastSystemChat() const {
  auto& me = Model::User::Me;
  if (!me || !me->m_ChatData) return {};
  auto* list = me->m_ChatData->GetChatGroup(7);
  if (!list || list->empty()) return {};
  const auto& names = list->back()->chatAttachNamesByColor;
  // The first attached name wins when there is one; otherwise the line's plain content is
  // returned.
  return names && !names->empty() ? names->front() : list->back()->chatContent;
}

int TaskTest::WindowCount(const std::string& type) const {
  int n = 0;
  for (const auto& info : WindowManager::Instance()->_winInfoList) n += info && info->Type() == type ? 1 : 0;
  return n;
}

// Gives the parameter of the first matching record in list order. An empty result can also mean
// that no such window exists, so check WindowCount when the difference matters.
std::any TaskTest::WindowParam(const std::string& type) const {
  for (const auto& info : WindowManager::Instance()->_winInfoList)
    if (info && info->Type() == type) return info->Param();
  return {};
}

// The returned pointer refers to the same row the table holds, so a test can set further fields
// after adding it. The other builders that return a row work the same way.
Config::Ptr<Config::Task> TaskTest::AddTask(int32_t id, int32_t type, std::vector<int32_t> limits, int32_t acceptNpc,
                                            int32_t submitNpc, int32_t next) {
  auto row = std::make_shared<Config::Task>();
  row->id = id;
  row->type = type;
  row->completeValue = Config::Array<int32_t>(limits);
  row->acceptNpcId = acceptNpc;
  row->submitNpcId = submitNpc;
  row->next_task = next;
  row->Setname(Config::Text("Task " + std::to_string(id)));
  row->Localization_name = true;
  Config::Task::TaskConfigs.Set(id, row);
  return row;
}

Config::Ptr<Config::TaskLimit> TaskTest::AddLimit(int32_t id, std::vector<std::vector<int32_t>> conditions,
                                                  std::vector<int32_t> speakIn, std::vector<int32_t> npcs) {
  auto row = std::make_shared<Config::TaskLimit>();
  row->limit_id = id;
  std::vector<Config::Array<int32_t>> rows;
  // Each inner list becomes its own array and lengths may differ: {{1, 5}, {2}} gives two rows, of
  // two values and one.
  for (const auto& c : conditions) rows.emplace_back(c);
  row->limit_condit = Config::Array<Config::Array<int32_t>>(rows);
  row->speak_in = Config::Array<int32_t>(speakIn);
  row->Automatic_submission = Config::Array<int32_t>(npcs);
  Config::TaskLimit::TaskLimikConfigDic.Set(id, row);
  return row;
}

Config::Ptr<Config::NPCData> TaskTest::AddNpc(int32_t id, int32_t type, int32_t map, std::vector<int32_t> copies) {
  auto row = std::make_shared<Config::NPCData>(id);
  row->npc_type = type;
  row->npc_map = map;
  row->npc_copy_main = Config::Array<int32_t>(copies);
  Config::NPCData::NPCDataConfigDic.Set(id, row);
  return row;
}

void TaskTest::AddSpeak(int32_t id, int32_t npc, std::vector<int32_t> speakers) {
  auto row = std::make_shared<Config::TaskSpeak>(id, npc);
  // One line per speaker, in the given order and with repeats kept: speakers {7, 0, 7} give three
  // lines that differ only in npcid.
  for (int32_t speaker : speakers) {
    Config::TaskSpeak::SpeakContent line;
    line.npcid = speaker;
    line.content = "line";
    row->Speaklist.push_back(line);
  }
  Config::TaskSpeak::TaskSpeakConfigDic.Set(id, row);
}

Config::Ptr<Config::CollectionData> TaskTest::AddCollection(int32_t id, int32_t scene, std::vector<int32_t> copies,
                                                            int points) {
  auto row = std::make_shared<Config::CollectionData>();
  row->collection_id = id;
  row->Scenes = scene;
  row->copy_main_id = Config::Array<int32_t>(copies);
  std::vector<Config::Array<float>> region;
  // Points lie one unit apart along the first axis: 3 points give (0, 0, 2), (1, 0, 2) and (2, 0,
  // 2), and 0 points leave the region empty.
  for (int i = 0; i < points; ++i) region.push_back(Config::Array<float>{static_cast<float>(i), 0, 2});
  row->region = Config::Array<Config::Array<float>>(region);
  row->collection_model = "caoyao";
  row->collection_scale = {1, 1, 1};
  row->time = 60;
  row->refuerbish = 1;
  Config::CollectionData::CollectionDataConfigDic.Set(id, row);
  return row;
}

// Can be called repeatedly in a test: the same scene object is reused, so the returned pointer
// stays the same and belongs to that object. Leaving out dungeon sets fbid back to 0.
MapScene* TaskTest::StandOnMap(int32_t mapId, int32_t mapType, int64_t dungeon) {
  if (!mapObject_) {
    mapObject_ = engine::SceneObject::Create("TaskMapScene");
    mapObject_->AddComponent<StandingMapScene>();
  }
  auto* scene = mapObject_->GetComponent<StandingMapScene>();
  if (mapId == 0) {
    // With map id 0 the scene still becomes the current one, but has no map row, and mapType is
    // ignored.
    scene->mapConfig = nullptr;
  } else {
    // A new row per call, so a row kept from an earlier call isn't changed.
    scene->mapConfig = std::make_shared<Config::MapData>();
    scene->mapConfig->map_id = mapId;
    scene->mapConfig->map_type = mapType;
  }
  scene->fbid = dungeon;
  // Called for its side effect: the character manager exists from here on, and TearDown destroys
  // it.
  CharacterManager::Singleton();
  MapSceneManager::Sington().nowMapScene = engine::Ref<MapScene>(scene);
  return scene;
}

}  // namespace tasktest
