// [tasks][WinTask][MissonItem] The HUD's task tracker as the client builds
// it: the real HUD adds "task_ui"/"Task" at its plug step (WinHome's
// registration makes the tracker known), logged in on the fake game server
// whose task script hands the player tasks of every shown kind. Rows,
// notices, taps, zones, continuation, the guide hand, the side panels and
// the join-camp row, with taps by path where a player would tap.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "TrackerHudTest.h"
#include "actors/ActorStatics.h"
#include "actors/ActorWorld.h"
#include "actors/CharacterManager.h"
#include "actors/Player.h"
#include "boot/loader/BundleLoader.h"
#include "drama/TalkWindows.h"
#include "drama/TrackedTask.h"
#include "drama/WinPlotTalk.h"
#include "drama/WinSpokenTitle.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/sky/SkyWeather.h"
#include "engine/ui/Text.h"
#include "home/HudPlugs.h"
#include "home/WinHome.h"
#include "home/WinNPCInforSingle.h"
#include "home/WinNpcEnter.h"
#include "world/WinWorldMap.h"
#include "model/Pet.h"
#include "model/Task.h"
#include "net/GlobalEvent.h"
#include "protocol/common/NDCAccount.h"
#include "protocol/PbID.h"
#include "protocol/ids/MapIds.h"
#include "protocol/ids/SocialIds.h"
#include "protocol/ids/TaskIds.h"
#include "tables/ConstantTables.h"
#include "model/TaskManager.h"
#include "model/TaskStates.h"
#include "model/User.h"
#include "net/Messenger.h"
#include "protocol/map/map.pb.h"
#include "protocol/social/NDCTeam.h"
#include "protocol/social/team.pb.h"
#include "protocol/task/TaskTalk.h"
#include "protocol/task/task.pb.h"
#include "support/PackedBundle.h"
#include "support/UiDriver.h"
#include "tables/DungeonTables.h"
#include "tables/MapTables.h"
#include "tables/TaskTables.h"
#include "tasks/JoinCampGuideStep.h"
#include "ui/pointer/UIPointerEventTrigger.h"
#include "tasks/MissonItem.h"
#include "tasks/TaskTeamTab.h"
#include "drama/DramaManager.h"
#include "drama/RegisterDramaTypes.h"
#include "engine/timeline/RegisterTimelineTypes.h"
#include "ui/params/RegisterParamTypes.h"
#include "camp/RegisterCampFight.h"
#include "family/RegisterFamilyActivities.h"
#include "camp/WinCampResult.h"
#include "camp/WinCampTrials.h"
#include "model/Camp.h"
#include "model/Family.h"
#include "protocol/activity/NDCActivity.h"
#include "protocol/camp/camp_battle.pb.h"
#include "protocol/family/family_battle.pb.h"
#include "protocol/ids/CampIds.h"
#include "protocol/ids/FamilyIds.h"
#include "qz/Tools.h"
#include "tables/CampTables.h"
#include "world/MapPath.h"
#include "tasks/WinTask.h"
#include "model/Team.h"
#include "ui/localization/Localization.h"
#include "ui/windows/WindowHooks.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "world/GraphicSettings.h"
#include "world/MapSceneManager.h"
#include "world/MapWorld.h"

namespace {

using engine::SceneObject;
using fixtures::TaskScript;
using Model::Task;

constexpr const char* kContent = "MasterControl/ControlChildObj/TaskPanel/Scroll View/Viewport/Content";
constexpr int32_t kMap = 10101;

std::string Text(const char* id) { return Localization::GetString(id).value_or(id); }

// Task rows: id, type, first limit, accept NPC, plot, class.
struct Row {
  int32_t id, type, limit, acceptNpc, plot, klass;
};
constexpr Row kRows[] = {
    {10101, 1, 10100, 1, 0, 0},    {10102, 2, 10100, 1, 201, 1}, {10103, 3, 10100, 1, 0, 0},
    {10104, 6, 10100, 1, 0, 0},    {10105, 7, 10100, 0, 0, 0},   {10106, 13, 10100, 1, 0, 0},
    {10107, 12, 10100, 1, 0, 0},   {10108, 11, 10100, 1, 0, 0},  {10109, 4, 10100, 1, 0, 0},
    {10110, 3, 10100, 1, 0, 0},    {10111, 2, 10100, 1, 301, 2}, {10112, 3, 10101, 1, 0, 0},
    {10113, 3, 10100, 1, 0, 0},    {10114, 3, 10102, 1, 0, 0},   {10115, 1, 10100, 0, 0, 0},
    {10116, 3, 10103, 1, 0, 0},
};

Pb::TaskState Talking(int32_t id, int32_t state, int64_t num = 0) {
  return TaskScript::State(id, state, TaskScript::Serial({TaskScript::Leaf(5, state == 4 ? 3 : 2, num)}));
}

class TrackerTest : public tasktest::TrackerHudTest {
 protected:
  void SetUp() override {
    for (const Row& r : kRows) {
      auto row = AddTask(r.id, r.type, {r.limit}, r.acceptNpc);
      row->plot = r.plot;
      row->taskClass = r.klass;
    }
    AfterRows();
    auto talk = AddLimit(10100, {{5, 10150}});
    talk->limit_tips = Config::Array<Config::Text>{"Talk to <Elder> [0]/1"};
    talk->guide_speak = Config::Array<Config::Text>{"Go and see the elder"};
    AddLimit(10101, {{26, 10160}});
    AddLimit(10102, {{26, 10161}});
    // A talk that wants rain on the map the player stands on.
    auto rainy = AddLimit(10103, {{5, 10150}});
    rainy->weather_map_id = kMap;
    rainy->task_Need_weather = 1;
    for (auto [zone, map] : {std::pair{10160, kMap}, std::pair{10161, kMap + 1}}) {
      auto row = std::make_shared<Config::MapEvent>();
      row->zone_id = zone;
      row->map_id = map;
      row->zone_center = {5, 0, 5};
      row->zone_range = 2;
      Config::MapEvent::MapEventConfigDic.Set(zone, row);
    }
    mapId_ = kMap;
    mapType_ = 1;
    // The camp and family battles whose panels replace the list: their
    // controllers are made with the others at the login.
    CampFightWindows::Register();
    FamilyActivityWindows::Register();
    // The team controller, whose notices the team tab turns into cells.
    NDCTeam::Register();
    TrackerHudTest::SetUp();
    if (HasFatalFailure()) return;
    AllowError("创建WinPlug失败");
    ASSERT_NO_FATAL_FAILURE(PackTrackerBundle("tracker"));
    SceneObject* body = SceneObject::Create("Player-42");
    actor_ = body->AddComponent<Player>();
    CharacterManager::Singleton().myCharacter = engine::Ref<Player>(actor_);
    WinHome::Register();
    HudPlugs::Register();
    // The actors' statics, which the world's registration lists in the
    // client: the tests install their own map answers.
    RegisterActorStatics();
    // The trials the join-camp row and the cutscene open.
    CampTrials::Register();
    BeforeHome();
    ASSERT_NE(OpenHome(), nullptr);
  }
  // What a fixture puts in place before the HUD builds the rows.
  virtual void BeforeHome() {}
  // What a fixture changes in the task rows before the player logs in.
  virtual void AfterRows() {}
  void TearDown() override {
    MapPath::StopRecording();
    NDCActivity::GuildBattleOpen = false;
    CharacterManager::Singleton().myCharacter = {};
    Config::MapEvent::MapEventConfigDic.Clear();
    TrackerHudTest::TearDown();
  }

  static WinTask* tracker() { return WinTask::_Instance.get(); }
  static SceneObject* list() { return tracker() ? tracker()->content() : nullptr; }
  static MissonItem* RowOf(int32_t id) {
    for (MissonItem* row : tracker()->Rows(false))
      if (row->task && row->task->TaskID == id) return row;
    return nullptr;
  }
  // The visible rows' task ids, top to bottom.
  static std::vector<int32_t> Order() {
    std::vector<int32_t> ids;
    for (MissonItem* row : tracker()->Rows(true)) ids.push_back(row->task->TaskID);
    return ids;
  }
  static std::string TextAt(SceneObject* node) {
    auto* text = node ? node->GetComponent<engine::Text>() : nullptr;
    return text ? text->text() : "<none>";
  }
  // A state notice, pumped until the task controller has handled it.
  bool Push(const std::vector<Pb::TaskState>& states) {
    const int before = viewCalls(NDCTask::kRecTaskTaskStateChanged);
    if (!script_->PushStates(states)) return false;
    const bool handled = Pump([&] { return viewCalls(NDCTask::kRecTaskTaskStateChanged) > before; });
    Settle(2);
    return handled;
  }
  // A removal notice, pumped until the task's row is gone.
  bool PushRemoved(int32_t id) {
    Pb::Task_TasksStateRemoved_Notify removed;
    auto* entry = removed.add_tasktasksstateremovednotify();
    entry->set_key(id);
    entry->mutable_value()->set_id(id);
    return script_->Push(PbID::ToUInt(PbID::Message::TaskTaskStateRemoved), removed) &&
           Pump([id] { return RowOf(id) == nullptr; });
  }
  int Sent(PbID::MessageId id) const {
    int n = 0;
    for (const auto& p : server_->Received(ClientType::Game))
      if (p.id == PbID::ToUInt(id)) ++n;
    return n;
  }
  // What the server has seen once the wire has settled: pumps until `n`
  // arrived (or gives up), then a few frames more so a surplus shows too.
  int SentSettled(PbID::MessageId id, int n) {
    Pump([&] { return Sent(id) >= n; }, 60);
    Settle(10);
    return Sent(id);
  }
  bool Tap(MissonItem* row) { return engine::testing::UiDriver(runtime(), kFrameSeconds).Tap(row->gameObject()); }
  void Wait(double seconds) { StepWithIo(static_cast<int>(seconds / kFrameSeconds + 0.5)); }

  Player* actor_ = nullptr;
};

// The player enters holding tasks of every listed kind, a daily task (never
// listed) and a main-line task of a class the tracker does not follow.
class EnterGameTest : public TrackerTest {
 protected:
  EnterGameTest() {
    enter_.tasks = {Talking(10103, 3), Talking(10109, 3), Talking(10101, 3), Talking(10104, 4),
                    Talking(10111, 3), TaskScript::State(10105, 2), Talking(10110, 3), Talking(10102, 3),
                    TaskScript::State(10108, 1)};
  }
};

TEST_F(EnterGameTest, RowsComeInWeightOrderWithNameStateAndColoursByTypeAndState) {
  // Novice 1001, main 901, camp activated 860, security acceptable 820,
  // ring submittable 430, then the two branch tasks of equal weight in the
  // order the player holds them.
  EXPECT_EQ(Order(), (std::vector<int32_t>{10101, 10102, 10108, 10105, 10104, 10103, 10110}));
  struct Case {
    int32_t id;
    const char* typeText;
    int nameColour;
    std::string state;
    int stateColour;  // -1: not set by the row
  };
  const Case cases[] = {
      {10101, "-100674", 0, "", -1},  {10102, "-100675", 1, "", -1},
      {10108, "-100688", 4, "", -1},  {10105, "-100687", 4, Text("-100268"), 6},
      {10104, "-100686", 3, Text("-100267"), 5}, {10103, "-100683", 2, "", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    MissonItem* row = RowOf(c.id);
    ASSERT_NE(row, nullptr);
    SceneObject* name = row->gameObject()->Find("Taskname");
    EXPECT_EQ(TextAt(name), "[" + Text(c.typeText) + "]Task " + std::to_string(c.id));
    EXPECT_EQ(name->GetComponent<engine::Text>()->color(), MissonItem::titleWordTopColor[c.nameColour].ToColor());
    SceneObject* state = row->gameObject()->Find("Taskname/TaskState");
    EXPECT_EQ(TextAt(state), c.state);
    if (c.stateColour >= 0) {
      EXPECT_EQ(state->GetComponent<engine::Text>()->color(), MissonItem::titleWordTopColor[c.stateColour].ToColor());
    }
  }
  // The in-progress target line: the word and the count in colour.
  EXPECT_EQ(TextAt(RowOf(10103)->gameObject()->FindChild("0")),
            "Talk to <color=#00CCFF>Elder</color> <color=#00CCFF>0</color>/1");
  // Activated and acceptable tasks show their one line on the template itself.
  for (int32_t id : {10108, 10105}) {
    SceneObject* row = RowOf(id)->gameObject();
    ASSERT_NE(row->FindChild("TaskContentText"), nullptr) << id;
    EXPECT_TRUE(row->FindChild("TaskContentText")->activeSelf()) << id;
    EXPECT_EQ(row->FindChild("0"), nullptr) << id;
  }
  EXPECT_EQ(TextAt(RowOf(10105)->gameObject()->FindChild("TaskContentText")), RowOf(10105)->task->TaskDesc);
  // No branch chain stored: a branch task without a plot matches the absent preference.
  EXPECT_EQ(RowOf(10103)->task->Weight, 150);
  EXPECT_EQ(RowOf(10109), nullptr);
  EXPECT_EQ(RowOf(10111), nullptr);
  // The security task has no accept NPC: accepted once when its row was built.
  EXPECT_EQ(SentSettled(PbID::Message::TaskAccept, 1), 1);
}

// The main-line class the tracker follows, as a table over the finished
// plots and what is tracked; the player holds class 1 and 2 tasks in progress.
TEST_F(EnterGameTest, TheMainLineClassFollowsTheFinishedPlotsAndTheRememberedChoice) {
  Model::TaskManager& tasks = *Model::User::Me->m_TaskManager;
  struct Case {
    const char* name;
    std::vector<int32_t> finished;
    bool untrackFirst;
    int32_t tracked;
  };
  const Case cases[] = {
      {"a tracked class whose task is under way stays", {201}, false, 201},
      {"nothing tracked: the first open class with a task", {201}, true, 301},
      {"nothing tracked and nothing open: the remembered plot", {201, 301}, true, 301},
      {"all eight finished", {201, 301, 401, 501, 601, 701, 801, 901}, false, 901},
  };
  EXPECT_EQ(Config::Task::GetCurrTaskClassTrack(42), 201) << "at the start";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tasks.complateTaskPlots.Clear();
    for (int32_t plot : c.finished) {
      Pb::TaskPlotState state;
      state.set_plotid(plot);
      // Filed as the enter-game record files them (a finished-plot notice
      // would also move the tracked plot on by itself).
      tasks.complateTaskPlots.Set(plot, std::make_shared<Model::TaskPlotState>(state));
    }
    if (c.untrackFirst) tasks.SelectTrackMainTask(0);
    tracker()->RefreshTask();
    EXPECT_EQ(Config::Task::GetCurrTaskClassTrack(42), c.tracked);
    for (int32_t plot = 201; plot <= 901; plot += 100)
      EXPECT_EQ(Config::Task::GetTaskClassTrack(42, plot) > 0, plot == c.tracked) << plot;
  }
  // The choice outlives a restart of the preference store (written at
  // quit, read again at the next start): class 2 stays, where a forgotten
  // choice would go forward to class 1.
  tasks.complateTaskPlots.Clear();
  tasks.SelectTrackMainTask(301);
  engine::PlayerPrefs::Flush();
  engine::PlayerPrefs::Reload();
  tracker()->RefreshTask();
  EXPECT_EQ(Config::Task::GetCurrTaskClassTrack(42), 301);
  // An unsaved change goes with a restart; the saved choice comes back.
  tasks.SelectTrackMainTask(0);
  engine::PlayerPrefs::Reload();
  tracker()->RefreshTask();
  EXPECT_EQ(Config::Task::GetCurrTaskClassTrack(42), 301);
}

TEST_F(EnterGameTest, NoticesRefreshInPlaceRemoveAtOnceAndAddRows) {
  const int rebuilds = tracker()->layoutRebuilds;
  MissonItem* branch = RowOf(10103);
  // Same target, a new count: the same row, its line rewritten, no layout pass.
  ASSERT_TRUE(Push({Talking(10103, 3, 1)}));
  EXPECT_EQ(RowOf(10103), branch);
  EXPECT_EQ(TextAt(branch->gameObject()->FindChild("0")),
            "Talk to <color=#00CCFF>Elder</color> <color=#00CCFF>1</color>/1");
  EXPECT_EQ(tracker()->layoutRebuilds, rebuilds);
  // Completed: the row goes at once.
  ASSERT_TRUE(Push({Talking(10104, 5)}));
  EXPECT_EQ(RowOf(10104), nullptr);
  // A new task gets a row; a changed main-line task of an untracked class
  // takes over the main-line row.
  ASSERT_TRUE(Push({Talking(10113, 3), Talking(10111, 3)}));
  ASSERT_NE(RowOf(10113), nullptr);
  EXPECT_NE(RowOf(10111), nullptr);
  EXPECT_GT(tracker()->layoutRebuilds, rebuilds);
  // A removal rebuilds from the task manager: the surplus row is destroyed.
  EXPECT_TRUE(PushRemoved(10110));
  const auto order = Order();
  EXPECT_EQ(std::count(order.begin(), order.end(), 10113), 1);
}

// A row's content by its task's state: the template for an activated or an
// acceptable task, the target lines alone for one under way.
class ContentLineTest : public TrackerTest {
 protected:
  static constexpr const char* kDesc = "The guard knows where the bluebells grow.";
  ContentLineTest() { enter_.tasks = {Talking(10105, 2), TaskScript::State(10108, 1), TaskScript::State(10113, 3)}; }
  void AfterRows() override { Config::Task::GetTask(10105)->task_desc = kDesc; }
  // The texts of the row's shown lines below its name, top to bottom.
  static std::vector<std::string> Shown(MissonItem* row) {
    std::vector<std::string> texts;
    SceneObject* object = row ? row->gameObject() : nullptr;
    for (int i = 0; object && i < object->childCount(); ++i) {
      SceneObject* child = object->GetChild(i);
      if (child->name() != "Taskname" && child->activeSelf()) texts.push_back(child->name() + ":" + TextAt(child));
    }
    return texts;
  }
};

TEST_F(ContentLineTest, AnAcceptableRowGoingUnderWayShowsItsStepAndAReusedRowNoneOfTheOldText) {
  MissonItem* guard = RowOf(10105);
  ASSERT_NE(guard, nullptr);
  SceneObject* const guardRow = guard->gameObject();
  EXPECT_EQ(Shown(guard), std::vector<std::string>{std::string("TaskContentText:") + kDesc});
  EXPECT_EQ(Shown(RowOf(10108)), std::vector<std::string>{"TaskContentText:"});
  EXPECT_EQ(Shown(RowOf(10113)), std::vector<std::string>{});
  // Under way with the same target: the step line alone, the template hidden.
  ASSERT_TRUE(Push({Talking(10105, 3, 1)}));
  ASSERT_EQ(RowOf(10105), guard);
  EXPECT_EQ(Shown(guard),
            std::vector<std::string>{"0:Talk to <color=#00CCFF>Elder</color> <color=#00CCFF>1</color>/1"});
  // Back to acceptable, then gone: the rebuild hands its row to the others,
  // and none of them shows its description.
  ASSERT_TRUE(Push({Talking(10105, 2)}));
  EXPECT_EQ(Shown(guard), std::vector<std::string>{std::string("TaskContentText:") + kDesc});
  ASSERT_TRUE(PushRemoved(10105));
  Settle(2);
  const std::vector<MissonItem*> rows = tracker()->Rows(false);
  EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [&](MissonItem* row) { return row->gameObject() == guardRow; }))
      << "the description's row is reused";
  EXPECT_EQ(Shown(RowOf(10108)), std::vector<std::string>{"TaskContentText:"});
  EXPECT_EQ(Shown(RowOf(10113)), std::vector<std::string>{});
}

TEST_F(EnterGameTest, AReEntryReusesTheRowsAndEachBuildAcceptsAgain) {
  std::vector<SceneObject*> before;
  for (MissonItem* row : tracker()->Rows(false)) before.push_back(row->gameObject());
  ASSERT_EQ(SentSettled(PbID::Message::TaskAccept, 1), 1);
  // The team tab is redone too: a team the role now holds shows its members.
  SceneObject* members = tracker()->gameObject()->Find("MasterControl/ControlChildObj/TeamPanel/OpenTeam");
  ASSERT_NE(members, nullptr);
  EXPECT_FALSE(members->activeSelf());
  auto& team = Model::User::Me->m_TeamInfoData;
  if (!team) team = std::make_shared<Model::TeamInfo>(nullptr);
  auto own = std::make_shared<Model::TeamInfo::TeamMember>();
  own->TeammateID = Model::User::Me->ID;
  team->RecordTeammateSimpleInforDic[own->TeammateID] = own;
  team->CaptainID = own->TeammateID;
  Messenger::Broadcast(NDCAccount::kEnterGameEvent);
  Settle(10);
  EXPECT_TRUE(members->activeSelf());
  std::vector<SceneObject*> after;
  for (MissonItem* row : tracker()->Rows(false)) after.push_back(row->gameObject());
  std::sort(before.begin(), before.end());
  std::sort(after.begin(), after.end());
  EXPECT_EQ(before, after);
  // The security task without accept NPC is still acceptable: the rebuilt
  // row asks again.
  EXPECT_EQ(SentSettled(PbID::Message::TaskAccept, 2), 2);
  // A notice of the same state builds the row once more.
  ASSERT_TRUE(Push({TaskScript::State(10105, 2)}));
  EXPECT_EQ(SentSettled(PbID::Message::TaskAccept, 3), 3);
}

TEST_F(EnterGameTest, ATapSelectsAndHighlightsTheRowAndRefusalsKeepTheSelection) {
  // The tap also pursues the task, whose talk target has no talk row here.
  AllowError("对话ID：10150不存在");
  MissonItem* row = RowOf(10103);
  ASSERT_TRUE(Tap(row));
  ASSERT_NE(MissonItem::SelectTask, nullptr);
  EXPECT_EQ(MissonItem::SelectTask->TaskID, 10103);
  EXPECT_EQ(MissonItem::SelectMisson.get(), row);
  EXPECT_EQ(tracker()->currTrackTaskEffect(), row->gameObject());
  EXPECT_TRUE(WinTask::IsTrackTask());
  // The dramas and the never-sleep setting read the same answers.
  ASSERT_TRUE(TrackedTask::Selected());
  EXPECT_EQ(TrackedTask::Selected()->TaskID, 10103);
  EXPECT_TRUE(GraphicSettings::Hooks::isTrackTask());
  tracker()->HIdeSelectTaskFX();
  EXPECT_FALSE(WinTask::IsTrackTask());

  MissonItem* other = RowOf(10110);
  struct Case {
    const char* name;
    std::function<void()> arrange;
    bool staleCleared;
  };
  // The player's own drama, held on the screen until it is closed.
  SceneObject* dramas = SceneObject::Create("Dramas");
  dramas->AddComponent<DramaManager>();
  auto held = std::make_shared<Config::DramaItem>();
  held->id = 102;
  held->prefab = "drama_held";
  Config::DramaItem::DramaItemConfigDic.Set(102, held);
  const Case cases[] = {
      {"a drama playing", [] { DramaManager::PlayMyDrama(102); }, false},
      {"stale battle flag",
       [this] {
         if (Drama* drama = DramaManager::MyDrama()) engine::DestroyImmediate(drama->gameObject());
         Pump([] { return DramaManager::MyDrama() == nullptr; });
         MissonItem::LoadBattleing = true;
       },
       true},
      {"following the captain",
       [this] {
         actor_->FollowCaptainID = 7;
         actor_->m_FollowState = 2;
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.arrange();
    other->OnClick();
    EXPECT_EQ(MissonItem::SelectTask->TaskID, 10103);
    if (c.staleCleared) {
      EXPECT_FALSE(MissonItem::LoadBattleing);
    } else {
      EXPECT_TRUE(DramaManager::MyDrama() || actor_->FollowCaptainID != 0) << "the case stood";
    }
    actor_->FollowCaptainID = 0;
    actor_->m_FollowState = 0;
  }
  EXPECT_NE(std::find(TipTexts().begin(), TipTexts().end(), Text("-300440")), TipTexts().end());
  // The stale flag was cleared, so this tap goes through.
  other->OnClick();
  EXPECT_EQ(MissonItem::SelectTask->TaskID, 10110);
  Config::DramaItem::DramaItemConfigDic.Remove(102);
  engine::DestroyImmediate(dramas);
}

// A row opens its task's plot talk and its title card: once while one is on
// its way or up, never over a task reward.
TEST_F(EnterGameTest, ARowOpensItsPlotTalkAndTitleCardOnceAndNeverOverATaskReward) {
  // The talk windows as the client registers them.
  if (!engine::ComponentRegistry::Find("WinPlotTalk")) RegisterTalkWindows();
  MissonItem* row = RowOf(10103);
  ASSERT_NE(row, nullptr);
  auto open = [](auto* type) {
    using W = std::remove_pointer_t<decltype(type)>;
    size_t n = 0;
    for (W* win : SceneObject::FindComponentsInScene<W>())
      if (!win->gameObject()->isBeingDestroyed() && !win->closedOrClosing) ++n;
    return n;
  };
  row->task->TaskDesc = "Find the elder";
  row->CreatePlotWindow();
  row->CreatePlotWindow();  // on its way: refused
  EXPECT_TRUE(row->dialogWindowCreating());
  ASSERT_TRUE(Pump([&] { return manager().GetWindow<WinPlotTalk>() != nullptr; }));
  EXPECT_FALSE(row->dialogWindowCreating()) << "the open clears the guard";
  Settle(2);
  row->CreatePlotWindow();  // up: refused
  Settle(2);
  EXPECT_EQ(open(static_cast<WinPlotTalk*>(nullptr)), 1u);
  WinPlotTalk* plot = manager().GetWindow<WinPlotTalk>();
  EXPECT_EQ(plot->taskcontent, "Find the elder");
  EXPECT_EQ(plot->PlotID, 0);
  plot->Close();
  ASSERT_TRUE(Pump([&] { return open(static_cast<WinPlotTalk*>(nullptr)) == 0; }));

  // A task reward on the normal layer holds both back.
  SceneObject* reward = SceneObject::Create("TaskReward", manager().NormalUI.get());
  row->CreatePlotWindow();
  row->CreateSpokenWindow(row->task, {5, 6});
  Settle(5);
  EXPECT_FALSE(row->dialogWindowCreating());
  EXPECT_EQ(open(static_cast<WinPlotTalk*>(nullptr)), 0u);
  EXPECT_EQ(open(static_cast<WinSpokenTitle*>(nullptr)), 0u);
  engine::DestroyImmediate(reward);

  // The title card takes one tap per talk id and hands the task in after.
  row->CreateSpokenWindow(row->task, {5, 6});
  row->CreateSpokenWindow(row->task, {7});
  ASSERT_TRUE(Pump([&] { return manager().GetWindow<WinSpokenTitle>() != nullptr; }));
  Settle(2);
  EXPECT_EQ(open(static_cast<WinSpokenTitle*>(nullptr)), 1u);
  WinSpokenTitle* card = manager().GetWindow<WinSpokenTitle>();
  EXPECT_EQ(card->talkIDs(), (std::vector<int32_t>{5, 6}));
  const int submits = Sent(PbID::Message::TaskSubmit);
  engine::testing::UiDriver driver(runtime(), kFrameSeconds);
  for (int tap = 0; tap < 3; ++tap) {
    ASSERT_TRUE(driver.Tap(card->gameObject()->Find("bg")));
    Settle(2);
  }
  EXPECT_EQ(SentSettled(PbID::Message::TaskSubmit, submits + 1), submits + 1);
  EXPECT_TRUE(Pump([&] { return open(static_cast<WinSpokenTitle*>(nullptr)) == 0; }));
}

TEST_F(EnterGameTest, ATrackedRingTaskGoesOnAfterAWonFieldBattleOnly) {
  MissonItem* ring = RowOf(10104);
  ring->OnClick();
  struct Case {
    int32_t battleType;
    bool win;
    bool continues;
    bool forgets;
  };
  const Case cases[] = {{2, true, true, false}, {5, true, false, false}, {2, false, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.battleType);
    ring->OnClick();
    MissonItem::SelectMisson = {};
    Messenger::Broadcast(TaskTalk::kBattleFinishEvent, c.battleType, c.win);
    Wait(0.5);
    EXPECT_EQ(MissonItem::SelectMisson.get(), nullptr) << "not before 1 s";
    Wait(0.7);
    EXPECT_EQ(MissonItem::SelectMisson.get() == ring, c.continues);
    EXPECT_EQ(MissonItem::SelectTask == nullptr, c.forgets);
  }
}

TEST(SplitText, ColoursTheWordAndTheCountAndLeavesUnbalancedMarks) {
  struct Case {
    const char* text;
    int64_t num;
    const char* shown;
  };
  const Case cases[] = {
      {"Catch <Pika> [0]/3", 2, "Catch <color=#00CCFF>Pika</color> <color=#00CCFF>2</color>/3"},
      {"Walk to <the well>", 0, "Walk to <color=#00CCFF>the well</color>"},
      {"Beat [5] foes", 1, "Beat <color=#00CCFF>5</color> foes"},
      {"plain", 1, "plain"},
      {"broken <word", 1, "broken <word"},
      {"broken [0", 1, "broken [0"},
      {"<ok> then [0", 1, "<ok> then [0"},
      // The first three pieces make the line: a second marked word goes.
      {"Bring <bread> to <Mara>", 0, "Bring <color=#00CCFF>bread</color> to "},
  };
  for (const Case& c : cases) EXPECT_EQ(MissonItem::SplitText(c.text, c.num), c.shown) << c.text;
}

// A zone target on the current map and one on the next map.
class ZoneTest : public TrackerTest {
 protected:
  ZoneTest() {
    enter_.tasks = {TaskScript::State(10112, 3, TaskScript::Serial({TaskScript::Leaf(26, 2)})),
                    TaskScript::State(10114, 3, TaskScript::Serial({TaskScript::Leaf(26, 2)}))};
  }
};

TEST_F(ZoneTest, EnteringAZoneReportsItWithOneMarkerAZoneElsewhereWaitsAndARebuildArmsItAgain) {
  MissonItem* here = RowOf(10112);
  MissonItem* there = RowOf(10114);
  ASSERT_NE(here, nullptr);
  ASSERT_NE(there, nullptr);
  ASSERT_TRUE(Pump([&] { return here->MarkerCount() == 1; }));
  // A rebuild lists the zone once more, still under one marker; the entry
  // reports each listing.
  tracker()->InitTaskShow();
  Settle(5);
  EXPECT_EQ(here->mapEventlist().size(), 2u);
  EXPECT_EQ(here->MarkerCount(), 1);
  actor_->gameObject()->SetPosition({5, 0, 5});
  ASSERT_TRUE(Pump([this] { return Sent(PbID::Message::TriggerEnterZone) == 2; }));
  Settle(5);
  EXPECT_EQ(here->MarkerCount(), 0);
  EXPECT_TRUE(here->mapEventlist().empty());
  EXPECT_EQ(there->mapEventlist().size(), 2u) << "the zone elsewhere waits, listed by both builds";
  // A re-entry of the same state arms the zone again, marker and all; the
  // zone walked into again is reported again.
  Messenger::Broadcast(NDCAccount::kEnterGameEvent);
  EXPECT_TRUE(Pump([&] { return here->MarkerCount() == 1; }));
  EXPECT_EQ(here->mapEventlist().size(), 1u);
  actor_->gameObject()->SetPosition({5, 0, 5});
  EXPECT_TRUE(Pump([this] { return Sent(PbID::Message::TriggerEnterZone) == 3; }));
  Settle(10);
  EXPECT_EQ(Sent(PbID::Message::TriggerEnterZone), 3);
  EXPECT_TRUE(here->mapEventlist().empty());
}

TEST_F(ZoneTest, EachTapOnTheRowWalksToTheZone) {
  MissonItem* there = RowOf(10114);
  ASSERT_NE(there, nullptr);
  MapPath::StartRecording();
  ASSERT_TRUE(Tap(there));
  ASSERT_TRUE(Tap(there));
  ASSERT_EQ(MapPath::Recorded().size(), 2u);
  for (const auto& walk : MapPath::Recorded()) {
    EXPECT_EQ(walk.mapId, kMap + 1);
    EXPECT_EQ(walk.point, (engine::Vector3{5, 0, 5}));
  }
}

// The link drops and the client logs in again on its own, as for a player
// whose connection was lost. The player holds an acceptable security task
// without accept NPC, a branch task that hands itself in and a zone target
// on this map; the server takes the accept, the hand-in and the zone report
// and answers none of them, as when they went out just before the link was
// lost.
class ReEntryTest : public TrackerTest {
 protected:
  static constexpr int32_t kHandIn = 10117;
  ReEntryTest() {
    enter_.tasks = {TaskScript::State(10105, 2), Talking(kHandIn, 4),
                    TaskScript::State(10112, 3, TaskScript::Serial({TaskScript::Leaf(26, 2)}))};
  }
  void SetUp() override {
    AddTask(kHandIn, 3, {10100}, 1)->automatic_submission = 1;
    TrackerTest::SetUp();
  }
  // The game connection drops; the client reconnects, logs in and enters
  // again by itself.
  bool ReEnter() {
    AllowError("NetClient.OnClose");
    AllowError("大厅断开");
    const int before = entered_;
    account_->Drop();
    if (!Pump([&] { return entered_ > before; }, 2000)) return false;
    Settle(10);
    return true;
  }
};

TEST_F(ReEntryTest, AZoneReportLostWithTheLinkIsArmedAgainAfterTheReEntry) {
  MissonItem* row = RowOf(10112);
  ASSERT_NE(row, nullptr);
  ASSERT_TRUE(Pump([&] { return row->MarkerCount() == 1; }));
  actor_->gameObject()->SetPosition({5, 0, 5});
  ASSERT_TRUE(Pump([this] { return Sent(PbID::Message::TriggerEnterZone) == 1; }));
  Settle(5);
  EXPECT_EQ(row->MarkerCount(), 0);
  // The player walks off; the report is lost with the link.
  actor_->gameObject()->SetPosition({20, 0, 20});
  ASSERT_TRUE(ReEnter());
  row = RowOf(10112);
  ASSERT_NE(row, nullptr);
  EXPECT_TRUE(Pump([&] { return row->MarkerCount() == 1; })) << "the ground marker is back";
  EXPECT_EQ(row->mapEventlist().size(), 1u);
  EXPECT_EQ(Sent(PbID::Message::TriggerEnterZone), 1) << "nothing before the zone is walked again";
  // Walked again: reported again.
  actor_->gameObject()->SetPosition({5, 0, 5});
  EXPECT_TRUE(Pump([this] { return Sent(PbID::Message::TriggerEnterZone) == 2; }));
  Settle(5);
  EXPECT_EQ(row->MarkerCount(), 0);
}

// The same, with a drama target under way as well.
class DramaReEntryTest : public ReEntryTest {
 protected:
  static constexpr int32_t kDramaTask = 10118, kDrama = 102;
  DramaReEntryTest() {
    enter_.tasks.push_back(TaskScript::State(kDramaTask, 3, TaskScript::Serial({TaskScript::Leaf(30, 2)})));
  }
  void SetUp() override {
    AddTask(kDramaTask, 3, {10104}, 1);
    AddLimit(10104, {{30, kDrama}});
    // The player's own drama, held on the screen until it is closed.
    auto held = std::make_shared<Config::DramaItem>();
    held->id = kDrama;
    held->prefab = "drama_held";
    Config::DramaItem::DramaItemConfigDic.Set(kDrama, held);
    ReEntryTest::SetUp();
  }
  void BeforeHome() override {
    // The drama's timeline and parts, as the client registers them.
    engine::RegisterTimelineTypes();
    RegisterParamTypes();
    RegisterDramaTypes();
    dramas_ = SceneObject::Create("Dramas");
    dramas_->AddComponent<DramaManager>();
  }
  void TearDown() override {
    if (dramas_) engine::DestroyImmediate(dramas_);
    Config::DramaItem::DramaItemConfigDic.Remove(kDrama);
    ReEntryTest::TearDown();
  }
  static bool PlaysTheDrama() {
    Drama* drama = DramaManager::MyDrama();
    return drama && drama->gameObject()->name() == "Drama_my_" + std::to_string(kDrama);
  }
  SceneObject* dramas_ = nullptr;
};

TEST_F(DramaReEntryTest, TheReEntrysRebuildAcceptsHandsInAndPlaysTheDramaAgain) {
  ASSERT_TRUE(Pump([] { return PlaysTheDrama(); })) << "played when its row was built";
  if (Drama* drama = DramaManager::MyDrama()) engine::DestroyImmediate(drama->gameObject());
  ASSERT_TRUE(Pump([] { return DramaManager::MyDrama() == nullptr; }));
  const int accepts = SentSettled(PbID::Message::TaskAccept, 1);
  const int submits = SentSettled(PbID::Message::TaskSubmit, 1);
  EXPECT_GE(accepts, 1);
  EXPECT_GE(submits, 1);
  ASSERT_TRUE(ReEnter());
  struct Case {
    const char* what;
    PbID::MessageId id;
    int before;
  };
  const Case cases[] = {{"the accept of the task without accept NPC", PbID::Message::TaskAccept, accepts},
                        {"the hand-in of the task that hands itself in", PbID::Message::TaskSubmit, submits}};
  for (const Case& c : cases) EXPECT_GT(SentSettled(c.id, c.before + 1), c.before) << c.what;
  EXPECT_TRUE(Pump([] { return PlaysTheDrama(); })) << "the drama target plays again";
}

// A task that hands itself in, named with a completion talk that has no row.
class HandInTest : public TrackerTest {
 protected:
  static constexpr int32_t kTask = 10119;
  HandInTest() { enter_.tasks = {Talking(kTask, 4)}; }
  void SetUp() override {
    auto row = AddTask(kTask, 3, {10100}, 1);
    row->automatic_submission = 1;
    row->refer_talk = 10199;
    TrackerTest::SetUp();
  }
};

TEST_F(HandInTest, ACompletionTalkWithoutItsRowHandsTheTaskInAtOnce) {
  ASSERT_NE(RowOf(kTask), nullptr);
  EXPECT_EQ(SentSettled(PbID::Message::TaskSubmit, 1), 1);
}

// A novice task for the guide hand.
class GuideHandTest : public TrackerTest {
 protected:
  GuideHandTest() { enter_.tasks = {Talking(10115, 3)}; }
};

TEST_F(GuideHandTest, TheHandShowsBelowLevel17AfterTwoIdleSecondsAndNeverAt17OrInReview) {
  SceneObject* hand = tracker()->gameObject()->Find("MasterControl/ControlChildObj/TaskPanel/hand");
  ASSERT_NE(hand, nullptr);
  // The HUD's auto-fight mark: while it shows, the hand stays away.
  SceneObject* autoFight =
      WinHome::OpenedHome->gameObject()->Find("MasterControl/RightTop/RightGroup/BT_AutoMeetMonster/Automatic");
  ASSERT_NE(autoFight, nullptr);
  struct Case {
    int32_t level;
    bool review;
    bool autoFighting;
    bool shows;
  };
  const Case cases[] = {{15, false, false, true}, {17, false, false, false}, {15, true, false, false},
                        {15, false, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.level << (c.review ? " review" : "") << (c.autoFighting ? " auto" : ""));
    Model::User::Me->m_Lv = c.level;
    WindowHooks::isBanShuReview = [r = c.review] { return r; };
    autoFight->SetActive(c.autoFighting);
    hand->SetActive(false);
    Wait(1.0);
    EXPECT_FALSE(hand->activeSelf());
    Wait(1.5);
    if (!c.review) tracker()->SetGuideHandActive(true);
    EXPECT_EQ(hand->activeSelf(), c.shows);
  }
  autoFight->SetActive(false);
  // A notice of the novice task points the bubble at its target's guide
  // sentence.
  Model::User::Me->m_Lv = 15;
  WindowHooks::isBanShuReview = nullptr;
  ASSERT_TRUE(Push({Talking(10115, 3)}));
  EXPECT_EQ(tracker()->taskGuideTip(), "Go and see the elder");
  EXPECT_TRUE(hand->activeSelf());
}

// The click kinds of each tap pick its sounds: the tabs sound as common
// buttons (once), the open toggles as open buttons, the fold button as a
// tab; the copy toggle, the guide hand and the team panel's create and join
// buttons make none.
TEST_F(EnterGameTest, TheTrackersTapsSoundByTheirKinds) {
  using K = UIPointerEventTrigger::UIType;
  const std::pair<const char*, std::vector<K>> taps[] = {
      {"ControlChildObj/ToggleGroup/BT_Task_Toggle_OFF", {K::CommonButton}},
      {"ControlChildObj/ToggleGroup/BT_Team_Toggle_OFF", {K::CommonButton, K::Other}},
      {"ControlChildObj/ToggleGroup/BT_CampFight_Toggle_OFF", {K::CommonButton}},
      {"ControlChildObj/ToggleGroup/BT_FamilyBattle_Toggle_OFF", {K::CommonButton}},
      {"ControlChildObj/ToggleGroup/BT_CopyBattle_Toggle_OFF", {K::Other}},
      {"BT_OpenTask/BT_OpenTask", {K::Tab}},
      {"ControlChildObj/ToggleGroup/BT_Task_Toggle_OFF/Task_Toggle_ON", {K::UIOpenButton}},
      {"ControlChildObj/ToggleGroup/BT_Team_Toggle_OFF/Team_Toggle_ON", {K::UIOpenButton}},
      {"ControlChildObj/TaskPanel/hand", {K::Other}},
      {"ControlChildObj/TeamPanel/CreateAndJion/BT_CreateTeam", {K::Other}},
      {"ControlChildObj/TeamPanel/CreateAndJion/BT_JionTeam", {K::Other}},
  };
  for (const auto& [path, kinds] : taps) {
    SCOPED_TRACE(path);
    SceneObject* control = tracker()->gameObject()->Find(std::string("MasterControl/") + path);
    auto* trigger = control ? control->GetComponent<UIPointerEventTrigger>() : nullptr;
    ASSERT_NE(trigger, nullptr);
    std::vector<K> seen;
    for (const auto& entry : trigger->delegates)
      if (entry.eventID == engine::EventTriggerType::PointerClick) seen.push_back(entry.uiType);
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, kinds);
  }
}

TEST_F(EnterGameTest, TheCampAndFamilyBattlePanelsReplaceTheListAndGiveItBack) {
  SceneObject* root = tracker()->gameObject();
  auto shown = [root](const char* path) {
    SceneObject* node = root->Find(std::string("MasterControl/ControlChildObj/") + path);
    return node && node->activeInHierarchy();
  };
  ASSERT_TRUE(shown("TaskPanel"));
  struct Case {
    const char* join;
    const char* leave;
    const char* panel;
  };
  const Case cases[] = {{"JoinCampBattleSucess", "CampBattleFinished", "CampFightPanel"},
                        {"JoinFamilyBattle", "ExitFamilyBattle", "FamilyBattle"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.panel);
    tracker()->Invoke(c.join);
    EXPECT_TRUE(shown(c.panel));
    EXPECT_FALSE(shown("TaskPanel"));
    EXPECT_FALSE(shown("ToggleGroup/BT_Task_Toggle_OFF"));
    tracker()->Invoke(c.leave);
    EXPECT_FALSE(shown(c.panel));
    EXPECT_TRUE(shown("TaskPanel"));
  }
}

TEST_F(EnterGameTest, AClosedHudLeavesNoTrackerAnswersBehind) {
  WinHome::OpenedHome->Close();
  Settle(5);
  EXPECT_EQ(WinTask::_Instance.get(), nullptr);
  EXPECT_FALSE(TrackedTask::selected);
  EXPECT_FALSE(GraphicSettings::Hooks::isTrackTask);
  // A re-entry with no tracker touches nothing.
  Messenger::Broadcast(NDCAccount::kEnterGameEvent);
  Settle(3);
}

// The join-camp row: a player of level 20 without a camp and without a camp task.
class JoinCampTest : public TrackerTest {
 protected:
  void SetUp() override {
    auto unlock = std::make_shared<Config::UnlockPreviewData>();
    unlock->id = 20;
    unlock->unlock_limt = 16;
    Config::UnlockPreviewData::UnlockPreviewDataConfigs.Set(20, unlock);
    TrackerTest::SetUp();
  }
  void TearDown() override {
    Config::UnlockPreviewData::UnlockPreviewDataConfigs.Remove(20);
    TrackerTest::TearDown();
  }
};

TEST_F(JoinCampTest, TheRowAppearsAStoredFourthStepGoesForTheLastTalkAndEachCutsceneMovesTheStep) {
  SceneObject* row = list()->FindChild("JoinCamp");
  ASSERT_NE(row, nullptr);
  auto* step = row->GetComponent<JoinCampGuideStep>();
  ASSERT_NE(step, nullptr);
  // Step 1 below level 16: only the tip.
  JoinCampGuideStep::StoreStep(1);
  Model::User::Me->m_Lv = 15;
  step->InitShow();
  step->OnClick();
  Settle(3);
  EXPECT_EQ(manager().GetWindow("WinCampTrials"), nullptr);
  // All four talks done: shown as the last step, and a tap goes for the
  // last talk's NPC again, not to the trials.
  constexpr int32_t kLastNpc = 13021;
  AddLimit(1301003, {{5, 13011}});
  AddSpeak(13011, kLastNpc, {1});
  auto last = AddNpc(kLastNpc, 1, kMap + 5, {13031});
  last->npc_position = {7, 0, 8};
  StandOnMap(kMap, 2, 13031);
  Model::User::Me->m_Lv = 20;
  JoinCampGuideStep::StoreStep(4);
  step->InitShow();
  EXPECT_EQ(step->currStep, 3);
  MapPath::StartRecording();
  step->OnClick();
  Settle(3);
  EXPECT_EQ(manager().GetWindow("WinCampTrials"), nullptr);
  ASSERT_EQ(MapPath::Recorded().size(), 1u);
  EXPECT_EQ(MapPath::Recorded()[0].point, (engine::Vector3{7, 0, 8}));
  MapPath::StopRecording();
  StandOnMap(kMap, 1);
  // Cutscene 43 after it opens the trials from the tracker; the step goes
  // from the shown 3 to 4.
  Messenger::Broadcast(GlobalEvent_Type::剧情结束, int32_t{43});
  Settle(3);
  EXPECT_NE(manager().GetWindow("WinCampTrials"), nullptr);
  EXPECT_EQ(JoinCampGuideStep::StoredStep(), 4);
  // Each of cutscenes 41 to 43 moves the step one on; others do not.
  JoinCampGuideStep::StoreStep(1);
  step->InitShow();
  Messenger::Broadcast(GlobalEvent_Type::剧情结束, int32_t{41});
  EXPECT_EQ(JoinCampGuideStep::StoredStep(), 2);
  Messenger::Broadcast(GlobalEvent_Type::剧情结束, int32_t{41});
  EXPECT_EQ(JoinCampGuideStep::StoredStep(), 3);
  Messenger::Broadcast(GlobalEvent_Type::剧情结束, int32_t{40});
  EXPECT_EQ(JoinCampGuideStep::StoredStep(), 3);
}

// Where a tap on the join-camp row walks for its first talk, as a table over
// the map kind, where the NPC lives and the copies it lives in.
TEST_F(JoinCampTest, TheTalkWalkGoesToTheNpcTheNpcsCopyEntranceOrNowhere) {
  constexpr int32_t kNpc = 13020, kCopyMain = 13030, kCopyGroup = 13040, kElsewhere = kMap + 5;
  AddLimit(1301000, {{5, 13010}});
  AddSpeak(13010, kNpc, {1});
  auto npc = AddNpc(kNpc, 1, kMap);
  npc->npc_position = {4, 0, 6};
  npc->npc_room = 3;
  auto main = std::make_shared<Config::CopyMainData>();
  main->copy_id = kCopyMain;
  main->group_id = kCopyGroup;
  Config::CopyMainData::CopyMainConfigDic.Set(kCopyMain, main);
  auto entrance = std::make_shared<Config::CopyData>();
  entrance->copy_id = kCopyGroup;
  entrance->map_id = kMap;
  entrance->copy_point = {9, 0, 9};
  Config::CopyData::CopyDataConfigs.Set(kCopyGroup, entrance);
  SceneObject* row = list()->FindChild("JoinCamp");
  ASSERT_NE(row, nullptr);
  auto* step = row->GetComponent<JoinCampGuideStep>();
  JoinCampGuideStep::StoreStep(0);
  step->InitShow();
  struct Case {
    const char* name;
    int32_t mapType;
    int64_t copy;      // the copy the player stands in
    int32_t npcMap;
    std::vector<int32_t> npcCopies;
    int journeys;
    engine::Vector3 point;
    int32_t mapId;
    bool walks = true;  // the walk starts: the HUD's auto-fight and meet-monster marks hide
  };
  const Case cases[] = {
      {"on another map, in a copy", 1, 0, kElsewhere, {kCopyMain}, 1, {9, 0, 9}, kMap},
      {"on another map, in no copy", 1, 0, kElsewhere, {}, 0, {}, 0},
      {"listed here but not standing", 1, 0, kMap, {}, 0, {}, 0, false},
      {"in its own copy", 2, kCopyMain, kElsewhere, {kCopyMain}, 1, {4, 0, 6}, kElsewhere},
      {"in a copy it does not live in", 2, 777, kElsewhere, {kCopyMain}, 0, {}, 0},
      {"on an arena map", 3, 0, kElsewhere, {}, 0, {}, 0},
  };
  SceneObject* marks = WinHome::OpenedHome->gameObject()->Find("MasterControl/RightTop/RightGroup/BT_AutoMeetMonster");
  ASSERT_NE(marks, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StandOnMap(kMap, c.mapType, c.copy);
    npc->npc_map = c.npcMap;
    npc->npc_copy_main = Config::Array<int32_t>(c.npcCopies);
    for (const char* mark : {"Automatic", "MeetMonster"}) marks->Find(mark)->SetActive(true);
    MapPath::StartRecording();
    const size_t tips = TipTexts().size();
    step->OnClick();
    Settle(2);
    for (const char* mark : {"Automatic", "MeetMonster"}) EXPECT_EQ(marks->Find(mark)->activeSelf(), !c.walks) << mark;
    ASSERT_EQ(static_cast<int>(MapPath::Recorded().size()), c.journeys);
    if (c.journeys == 1) {
      EXPECT_EQ(MapPath::Recorded()[0].point, c.point);
      EXPECT_EQ(MapPath::Recorded()[0].mapId, c.mapId);
    }
    EXPECT_EQ(TipTexts().size() > tips, c.mapType == 3);
    MapPath::StopRecording();
  }
  StandOnMap(kMap, 1);
  Config::CopyMainData::CopyMainConfigDic.Remove(kCopyMain);
  Config::CopyData::CopyDataConfigs.Remove(kCopyGroup);
}

// The sky for weather-bound targets, as a table: the target on this map or
// another, the weather already in force or not, the player at 15 or 16.
class WeatherTest : public TrackerTest {
 protected:
  void SetUp() override {
    Config::TaskLimit::Weather_type_dic.Set(1, "雨天");
    TrackerTest::SetUp();
    if (HasFatalFailure()) return;
    sky_ = SceneObject::Create("Sky")->AddComponent<engine::SkyWeather>();
    rain_ = sky_->AddWeatherType({"雨天", ""});
    clear_ = sky_->AddWeatherType({WinTask::kClearWeather, ""});
    sky_->AddWeatherType({"阴天", ""});
  }
  void TearDown() override {
    Config::TaskLimit::Weather_type_dic.Remove(1);
    MapWorld::DisableSystemWeather = false;
    TrackerTest::TearDown();
  }
  engine::SkyWeather* sky_ = nullptr;
  std::shared_ptr<engine::WeatherType> rain_, clear_;
};

TEST_F(WeatherTest, AWeatherBoundTargetSwitchesTheSkyAfterASecondAndNoneRestoresIt) {
  struct Case {
    const char* name;
    int32_t mapId;
    const char* before;
    int32_t level;
    const char* after;  // the weather 2.5 s after the rows were built
    bool fixedDate;     // the sky set to 2022-04-06 10:00
  };
  const Case cases[] = {
      {"bound target here, level 15", kMap, "阴天", 15, "雨天", true},
      {"bound target here, rain already", kMap, "雨天", 16, "雨天", false},
      {"bound target elsewhere, level 15", kMap + 1, "阴天", 15, WinTask::kClearWeather, true},
      {"bound target elsewhere, level 16", kMap + 1, "阴天", 16, "阴天", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Config::TaskLimit::GetTaskLimit(10103)->weather_map_id = c.mapId;
    Model::User::Me->m_Lv = c.level;
    sky_->ChangeWeatherInstant(sky_->GetWeatherType(c.before));
    sky_->SetDate(2030, 1, 1);
    sky_->SetTime(20, 0);
    ASSERT_TRUE(Push({TaskScript::State(10116, 3, TaskScript::Serial({TaskScript::Leaf(5, 2)}))}));
    Wait(0.5);
    EXPECT_EQ(sky_->currentWeatherName(), c.before) << "nothing before the wait";
    Wait(2.5);
    EXPECT_EQ(sky_->currentWeatherName(), c.after);
    EXPECT_EQ(sky_->dateTime().Year() == 2022 && sky_->dateTime().Hour() == 10, c.fixedDate);
  }
}

// Each look at the rows starts its own switch: a second notice within the
// second does not put off the first one's.
TEST_F(WeatherTest, ASecondNoticeWithinTheSecondLeavesTheFirstSwitchOnTime) {
  Config::TaskLimit::GetTaskLimit(10103)->weather_map_id = kMap;
  Model::User::Me->m_Lv = 16;
  sky_->ChangeWeatherInstant(sky_->GetWeatherType("阴天"));
  ASSERT_TRUE(Push({TaskScript::State(10116, 3, TaskScript::Serial({TaskScript::Leaf(5, 2)}))}));
  Wait(0.6);
  ASSERT_TRUE(Push({TaskScript::State(10116, 3, TaskScript::Serial({TaskScript::Leaf(5, 2)}))}));
  EXPECT_EQ(sky_->currentWeatherName(), "阴天");
  Wait(0.6);
  EXPECT_EQ(sky_->currentWeatherName(), "雨天") << "the first notice's switch, a second after it";
}

// A needed weather the sky does not have: the hint is logged, the switch
// still goes to the sky, and the sky keeps the weather it has.
TEST_F(WeatherTest, AWeatherTheSkyLacksIsLoggedAndLeavesTheSkyAsItIs) {
  ExpectError("没有此类型的天气2");
  Config::TaskLimit::Weather_type_dic.Set(2, "雪天");
  auto limit = Config::TaskLimit::GetTaskLimit(10103);
  limit->weather_map_id = kMap;
  limit->task_Need_weather = 2;
  Model::User::Me->m_Lv = 16;
  sky_->ChangeWeatherInstant(sky_->GetWeatherType("阴天"));
  ASSERT_TRUE(Push({TaskScript::State(10116, 3, TaskScript::Serial({TaskScript::Leaf(5, 2)}))}));
  Wait(1.5);
  EXPECT_TRUE(log().Contains("no weather type to change to")) << "the switch reached the sky";
  EXPECT_EQ(sky_->currentWeatherName(), "阴天");
  EXPECT_TRUE(MapWorld::DisableSystemWeather);
  limit->task_Need_weather = 1;
  Config::TaskLimit::Weather_type_dic.Remove(2);
}

// The HUD hides (a talk, a cutscene, a full-screen window) within the wait:
// the switch and the clear sky still come, on time.
TEST_F(WeatherTest, TheSwitchAndTheClearSkyOutliveAHiddenTracker) {
  struct Case {
    int32_t mapId;
    int32_t level;
    const char* after;
  };
  for (const Case& c : {Case{kMap, 16, "雨天"}, Case{kMap + 1, 15, WinTask::kClearWeather}}) {
    SCOPED_TRACE(c.after);
    Config::TaskLimit::GetTaskLimit(10103)->weather_map_id = c.mapId;
    Model::User::Me->m_Lv = c.level;
    sky_->ChangeWeatherInstant(sky_->GetWeatherType("阴天"));
    ASSERT_TRUE(Push({TaskScript::State(10116, 3, TaskScript::Serial({TaskScript::Leaf(5, 2)}))}));
    Wait(0.5);
    tracker()->gameObject()->SetActive(false);
    Wait(2.5);
    EXPECT_EQ(sky_->currentWeatherName(), c.after);
    tracker()->gameObject()->SetActive(true);
  }
}

// The camp battle as its controller tells it: the join answer shows the
// panel with the player's score, a score change rewrites it, the buttons
// open the result window's pages, a death opens the killed page (a revive
// time passed only closes it), and the finish gives the list back.
// The camp battle's constants name the panel's score steps.
class CampBattleTest : public EnterGameTest {
 protected:
  void SetUp() override {
    auto constant = std::make_shared<Config::CampBattleConstant>();
    constant->Score = Config::Array<int32_t>{0, 300, 200, 100, 10};
    Config::CampBattleConstant::CampConstantConfig = constant;
    EnterGameTest::SetUp();
    // The battle's dressing finds no strongholds on this map.
    AllowError("没有复活点");
  }
  void TearDown() override {
    Config::CampBattleConstant::CampConstantConfig = nullptr;
    EnterGameTest::TearDown();
  }
};

TEST_F(CampBattleTest, TheCampBattlePanelFollowsTheBattleItsScoreAndTheDeaths) {
  SceneObject* root = tracker()->gameObject();
  SceneObject* panel = root->Find("MasterControl/ControlChildObj/CampFightPanel");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(TextAt(panel->Find("bg1/score1")), "+300");
  EXPECT_EQ(TextAt(panel->Find("bg1/score3")), "+100");
  EXPECT_EQ(TextAt(panel->Find("bg2/score")), "+10");
  Pb::CampBattle_Join_Response joined;
  joined.mutable_userdata()->set_score(7);
  ASSERT_TRUE(script_->Push(PbID::ToUInt(PbID::Message::CampBattleJoin), joined));
  ASSERT_TRUE(Pump([&] { return panel->activeInHierarchy(); }));
  EXPECT_EQ(TextAt(panel->Find("bg3/score")), "7");
  EXPECT_FALSE(root->Find("MasterControl/ControlChildObj/TaskPanel")->activeInHierarchy());
  Pb::CampBattle_UserStateBaseInfoChanged_Notify changed;
  changed.set_score(12);
  ASSERT_TRUE(script_->Push(PbID::ToUInt(PbID::Message::CampBattleUserStateBaseInfoChanged), changed));
  EXPECT_TRUE(Pump([&] { return TextAt(panel->Find("bg3/score")) == "12"; }));

  // The page of the open result window (0: none open).
  auto page = [this] {
    auto* open = manager().GetWindow<WinCampResult>();
    return open && !open->closedOrClosing ? static_cast<int32_t>(open->winType) : 0;
  };
  auto closeResult = [this] {
    if (MainWin* open = manager().GetWindow("WinCampResult")) open->Close();
    Pump([this] { return manager().GetWindow("WinCampResult") == nullptr; });
  };
  const std::pair<const char*, int32_t> buttons[] = {{"rank", 1}, {"war", 4}};
  for (const auto& [button, kind] : buttons) {
    SCOPED_TRACE(button);
    ASSERT_TRUE(engine::testing::UiDriver(runtime(), kFrameSeconds).Tap(panel->Find(button)));
    EXPECT_TRUE(Pump([&] { return page() == kind; }));
    closeResult();
  }
  // Killed: the killed page while the revive time lies ahead.
  actor_->isInCampBattle = true;
  actor_->campReliveTime = static_cast<int64_t>(Qz::Tools::ServerTime()) + 30;
  Messenger::Broadcast(Player::kCampBattleDeathEvent);
  EXPECT_TRUE(Pump([&] { return page() == 3; }));
  actor_->campReliveTime = 0;
  Messenger::Broadcast(Player::kCampBattleDeathEvent);
  EXPECT_TRUE(Pump([&] { return manager().GetWindow("WinCampResult") == nullptr; }));
  // Not in the battle: a death notice touches nothing.
  actor_->isInCampBattle = false;
  actor_->campReliveTime = static_cast<int64_t>(Qz::Tools::ServerTime()) + 30;
  Messenger::Broadcast(Player::kCampBattleDeathEvent);
  Settle(5);
  EXPECT_EQ(page(), 0);

  ASSERT_TRUE(script_->Push(PbID::ToUInt(PbID::Message::CampBattleFinished), Pb::CampBattle_Finished_Notify()));
  EXPECT_TRUE(Pump([&] { return !panel->activeInHierarchy(); }));
  EXPECT_TRUE(root->Find("MasterControl/ControlChildObj/TaskPanel")->activeInHierarchy());
}

// A changed team (an invitation answered, an application agreed) brings the
// team tab forward, but not over a battle panel.
TEST_F(EnterGameTest, AChangedTeamBringsTheTeamTabForwardUnlessABattlePanelHoldsTheTracker) {
  SceneObject* root = tracker()->gameObject();
  auto* tab = root->GetComponent<TaskTeamTab>();
  ASSERT_NE(tab, nullptr);
  SceneObject* teamPanel = root->Find("MasterControl/ControlChildObj/TeamPanel");
  ASSERT_NE(teamPanel, nullptr);
  tracker()->OnClickTask();
  ASSERT_FALSE(teamPanel->activeInHierarchy());
  tab->LoadTeammateInfor(false);
  EXPECT_TRUE(teamPanel->activeInHierarchy());
  tracker()->OnClickTask();
  tracker()->showCampFightBtn = true;
  tab->LoadTeammateInfor(false);
  EXPECT_FALSE(teamPanel->activeInHierarchy()) << "the battle panel keeps the tracker";
  tracker()->showCampFightBtn = false;
}

// Puts into the player's model a team of `ids`, all online, led by `captain`.
Model::TeamInfo& OnlineTeam(std::initializer_list<int64_t> ids, int64_t captain) {
  auto& team = Model::User::Me->m_TeamInfoData;
  if (!team) team = std::make_shared<Model::TeamInfo>(nullptr);
  for (int64_t id : ids) {
    auto member = std::make_shared<Model::TeamInfo::TeamMember>();
    member->TeammateID = id;
    member->TeammateNetstat = true;
    team->RecordTeammateSimpleInforDic[id] = member;
  }
  team->CaptainID = captain;
  return *team;
}

// A world map NPC row tapped while following the captain cancels the
// follow through the captain's cell; its tip comes only when the tracker
// had that cell.
TEST_F(EnterGameTest, AWorldMapNpcRowTipsTheFollowCancelOnlyWithTheCaptainsCell) {
  WinNpcEnter::Register();
  AllowError("CheckFollowState Me.followState:");
  auto* tab = tracker()->gameObject()->GetComponent<TaskTeamTab>();
  ASSERT_NE(tab, nullptr);
  const int64_t me = Model::User::Me->ID;
  const int64_t captain = me + 10;
  Model::TeamInfo& team = OnlineTeam({me, captain}, captain);
  tab->LoadTeammateInfor(false);
  Settle(3);
  ASSERT_NE(tab->GetTeammateObj(captain), nullptr);
  SceneObject* row = SceneObject::Create("Row");
  ASSERT_TRUE(WorldMapHooks::initNpcRow);
  WorldMapHooks::initNpcRow(row, nullptr);
  auto* single = row->GetComponent<WinNPCInforSingle>();
  ASSERT_NE(single, nullptr);
  const auto tipped = [&] {
    const auto& tips = TipTexts();
    return std::count(tips.begin(), tips.end(), Text("-300291"));
  };
  struct Case {
    const char* what;
    int64_t captainId;  // the team's captain as the row reads it
    long tips;          // follow-cancel tips so far
  };
  const Case cases[] = {{"the captain's cell is there", captain, 1}, {"no cell for the captain", me + 30, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    team.GetTeammateInfor(me)->TeammateFollowState = 1;
    team.CaptainID = c.captainId;
    single->ClickNPC();
    StepFrames(2);
    EXPECT_EQ(tipped(), c.tips);
  }
  engine::DestroyImmediate(row);
}

// A follow-state notice refreshes the cells of the members it lists up to
// the captain's entry, in the order the entries come on the wire, and
// nothing without a captain.
TEST_F(EnterGameTest, AFollowStateNoticeRefreshesTheCellsUpToTheCaptainsEntry) {
  auto* tab = tracker()->gameObject()->GetComponent<TaskTeamTab>();
  ASSERT_NE(tab, nullptr);
  const int64_t me = Model::User::Me->ID;
  const int64_t captain = me + 10, after = me + 20;
  // The own cell writes its follow state to the error log when it is drawn.
  AllowError("CheckFollowState Me.followState:0");
  ExpectError("CheckFollowState Me.followState:1");
  Model::TeamInfo& team = OnlineTeam({me, captain, after}, captain);
  tab->LoadTeammateInfor(false);
  Settle(3);
  const auto following = [&](int64_t id) {
    SceneObject* cell = tab->GetTeammateObj(id);
    return cell && cell->Find("Follow")->activeSelf();
  };
  ASSERT_FALSE(following(me));
  ASSERT_FALSE(following(after));
  // The notice's entries go on the wire in the given order (one encoded
  // entry after the other). The controller stores the states before the tab
  // sees the notice, so the stored state of `last` tells it has arrived.
  const auto deliver = [&](std::vector<std::pair<int64_t, int32_t>> entries) {
    std::string wire;
    for (const auto& [id, state] : entries) {
      Pb::Team_FollowStateChanged_Notify one;
      (*one.mutable_followstates())[id] = state;
      wire += one.SerializeAsString();
    }
    ASSERT_TRUE(script_->PushRaw(PbID::ToUInt(PbID::Message::TeamFollowStateChanged),
                                 std::vector<uint8_t>(wire.begin(), wire.end())));
    const auto [last, state] = entries.back();
    ASSERT_TRUE(
        Pump([&, last = last, state = state] { return team.GetTeammateInfor(last)->TeammateFollowState == state; }));
  };
  // No captain: the states are stored but no cell is redrawn.
  team.CaptainID = 0;
  ASSERT_NO_FATAL_FAILURE(deliver({{me, 1}, {captain, 0}, {after, 2}}));
  EXPECT_FALSE(following(me));
  team.CaptainID = captain;
  ASSERT_NO_FATAL_FAILURE(deliver({{me, 1}, {captain, 0}, {after, 1}}));
  EXPECT_TRUE(following(me)) << "before the captain's entry";
  EXPECT_FALSE(following(after)) << "after the captain's entry";
  // In the other order the walk meets the other member first and stops
  // before the own entry, whose cell keeps what it showed.
  ASSERT_NO_FATAL_FAILURE(deliver({{after, 2}, {captain, 0}, {me, 0}}));
  EXPECT_TRUE(following(after)) << "before the captain's entry";
  EXPECT_TRUE(following(me)) << "after the captain's entry: not redrawn";
}

// The family battle: the notice shows the panel with the family's name, the
// family's score from the HUD's battle plug and the player's own score, a
// death opens the revive window once, its buttons open the standings and
// the battle map, and leaving the battle gives the list back.
TEST_F(EnterGameTest, TheFamilyBattlePanelShowsTheScoresTheReviveWindowAndLeaves) {
  SceneObject* root = tracker()->gameObject();
  SceneObject* panel = root->Find("MasterControl/ControlChildObj/FamilyBattle");
  SceneObject* list = root->Find("MasterControl/ControlChildObj/TaskPanel");
  ASSERT_NE(panel, nullptr);
  auto& family = *Model::User::Me->m_FamilyData;
  // No family: the notice does nothing.
  actor_->SetIsInFamilyBattle(true);
  Messenger::Broadcast(Model::kGuildBattleStateEvent);
  Settle(3);
  EXPECT_FALSE(panel->activeInHierarchy());

  family.FamilyID = 5;
  family.FamilyName = "Oak<b>";
  // In a family but out of the battle (the notice of every map entry): the
  // panel is put away, and the task list comes back over the team tab.
  actor_->SetIsInFamilyBattle(false);
  tracker()->OnClickTeam();
  Messenger::Broadcast(Model::kGuildBattleStateEvent);
  Settle(3);
  EXPECT_FALSE(root->Find("MasterControl/ControlChildObj/TeamPanel")->activeInHierarchy());
  EXPECT_TRUE(list->activeInHierarchy());
  EXPECT_FALSE(panel->activeInHierarchy());
  tracker()->OnClickTask();
  actor_->SetIsInFamilyBattle(true);
  NDCActivity::GuildBattleOpen = true;
  // The player's own score is that of the city the map scene stands in.
  struct InCity : ActorWorld {
    bool HasMapScene() const override { return true; }
  };
  ActorWorld::Install(std::make_unique<InCity>());
  actor_->CityScoresDic[0] = 33;
  actor_->familyBattleReliveTime = static_cast<int64_t>(Qz::Tools::ServerTime()) + 30;
  Messenger::Broadcast(Model::kGuildBattleStateEvent);
  ASSERT_TRUE(Pump([&] { return panel->activeInHierarchy(); }));
  EXPECT_FALSE(list->activeInHierarchy());
  EXPECT_TRUE(root->Find("MasterControl/ControlChildObj/ToggleGroup/BT_FamilyBattle_Toggle_OFF/Camp_Toggle_ON")
                  ->activeInHierarchy());
  EXPECT_TRUE(Pump([this] { return manager().GetWindow("WinFamilyBattleResult") != nullptr; }));
  // A second notice reruns the open window's countdown; no second window.
  Messenger::Broadcast(Model::kGuildBattleStateEvent);
  Settle(5);
  EXPECT_EQ(WindowCount("WinFamilyBattleResult"), 1);

  Pb::Family_Battle_Familys families;
  auto* mine = families.add_families();
  mine->set_id(5);
  (*mine->mutable_scores())[0] = 120.5;
  ASSERT_TRUE(script_->Push(PbID::ToUInt(PbID::Message::FamilyBattleFamilys), families));
  EXPECT_TRUE(Pump([&] { return TextAt(panel->Find("bg/familyintegral")) == "120"; }));
  EXPECT_EQ(TextAt(panel->Find("bg/familyname")), engine::RichText::Escape("Oak<b>"));
  EXPECT_EQ(TextAt(panel->Find("bg/individualpoints")), "33");

  auto close = [this](const char* window) {
    if (MainWin* open = manager().GetWindow(window)) open->Close();
    Pump([&] { return manager().GetWindow(window) == nullptr; });
  };
  close("WinFamilyBattleResult");
  const std::pair<const char*, const char*> buttons[] = {{"ranking", "WinFamilyBattleResult"},
                                                         {"logbuch", "WinBattleMap"}};
  for (const auto& [button, window] : buttons) {
    SCOPED_TRACE(button);
    ASSERT_TRUE(engine::testing::UiDriver(runtime(), kFrameSeconds).Tap(panel->Find(button)));
    EXPECT_TRUE(Pump([&, w = window] { return manager().GetWindow(w) != nullptr; }));
    close(window);
  }

  actor_->SetIsInFamilyBattle(false);
  Messenger::Broadcast(Model::kGuildBattleStateEvent);
  Settle(3);
  EXPECT_FALSE(panel->activeInHierarchy());
  EXPECT_TRUE(list->activeInHierarchy());
}

// A player of level 20 who has joined camp 1 and done two experience tasks,
// holding a trial task: its progress line, and no join-camp row.
class CampPlayerTest : public TrackerTest {
 protected:
  CampPlayerTest() {
    enter_.tasks = {Talking(10107, 3)};
    enter_.level = 20;
    Pb::UserCampData camp;
    camp.set_campid(1);
    camp.mutable_taskdata()->set_count(2);
    enter_.camp = camp;
  }
  void SetUp() override {
    auto unlock = std::make_shared<Config::UnlockPreviewData>();
    unlock->id = 20;
    unlock->unlock_limt = 16;
    Config::UnlockPreviewData::UnlockPreviewDataConfigs.Set(20, unlock);
    band_ = std::make_shared<Config::CampExpTaskData>();
    band_->id = 1;
    band_->task_number = 10;
    Config::CampExpTaskData::CampExpTaskDataConfigDic.Set(1, band_);
    TrackerTest::SetUp();
  }
  void TearDown() override {
    Config::UnlockPreviewData::UnlockPreviewDataConfigs.Remove(20);
    Config::CampExpTaskData::CampExpTaskDataConfigDic.Remove(1);
    TrackerTest::TearDown();
  }
  Config::Ptr<Config::CampExpTaskData> band_;
};

TEST_F(CampPlayerTest, ATrialTaskCountsTheCampTasksAndNoJoinCampRowIsOffered) {
  ASSERT_NE(Model::User::Me->m_CampData, nullptr);
  MissonItem* trial = RowOf(10107);
  ASSERT_NE(trial, nullptr);
  SceneObject* state = trial->gameObject()->Find("Taskname/TaskState");
  // The current task's number (two done, the third under way) of the band's ten.
  EXPECT_EQ(TextAt(state), "3/10");
  EXPECT_EQ(state->GetComponent<engine::Text>()->color(), MissonItem::titleWordTopColor[6].ToColor());
  EXPECT_EQ(list()->FindChild("JoinCamp"), nullptr);
}

// A running escort takes the list, the team tab and the slide button, and
// shows the HUD's escort anchor; handed in, they come back.
TEST_F(CampPlayerTest, ARunningEscortTakesTheListAndShowsTheEscortAnchorUntilHandedIn) {
  SceneObject* root = tracker()->gameObject();
  SceneObject* home = WinHome::OpenedHome->gameObject();
  SceneObject* anchor = home->Find("MasterControl/CampTransportationPos");
  ASSERT_NE(anchor, nullptr);
  auto shown = [root](const char* path) {
    SceneObject* node = root->Find(std::string("MasterControl/") + path);
    return node && node->activeInHierarchy();
  };
  ASSERT_TRUE(shown("ControlChildObj/TaskPanel"));
  auto& camp = *Model::User::Me->m_CampData;
  camp.CampTransportData = std::make_unique<Model::UserCampData::UserCampTransportData>();
  camp.CampTransportData->TransId = 3;
  // As the camp record tells the HUD after an escort change.
  home->BroadcastMessage(WinTask::kCheckCampTransportation);
  Settle(2);
  EXPECT_FALSE(shown("ControlChildObj/TaskPanel"));
  EXPECT_FALSE(shown("ControlChildObj/ToggleGroup/BT_Team_Toggle_OFF"));
  EXPECT_FALSE(shown("BT_OpenTask/BT_OpenTask"));
  EXPECT_TRUE(anchor->activeSelf());
  // Handed in at the escort NPC.
  camp.CampTransportData->TransId = 0;
  home->BroadcastMessage(WinTask::kShowCampTransPanel, false);
  Settle(2);
  EXPECT_TRUE(shown("ControlChildObj/TaskPanel"));
  EXPECT_TRUE(shown("ControlChildObj/ToggleGroup/BT_Team_Toggle_OFF"));
  EXPECT_FALSE(anchor->activeSelf());
}

}  // namespace
