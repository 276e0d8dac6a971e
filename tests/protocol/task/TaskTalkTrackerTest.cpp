// [protocol][task][TaskTalk] The task talk's steps beside the HUD's task
// tracker, as the client builds them: the real HUD with its tracker on the
// sample templates, the NPC dialogue, the battle entry and the task pursuit
// registered as the app registers them, the role logged in on the fake game
// server holding a ring task that gathers and a task that wins a story
// battle. A talk's story battle holds the tracker rows back while it loads;
// a talk's gathering makes its task the tracked one, which the tracker goes
// on with once the gathering and the talk are over.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "TrackerHudTest.h"
#include "actors/CharacterManager.h"
#include "actors/Player.h"
#include "world/Collection.h"
#include "boot/loader/BundleLoader.h"
#include "drama/TalkWindows.h"
#include "drama/WinSpeakDramaEnter.h"
#include "engine/core/SceneObject.h"
#include "engine/assets/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "fixtures/gameserver/PlayerRecords.h"
#include "home/HudPlugs.h"
#include "home/WinHome.h"
#include "home/WinNpcDialog.h"
#include "model/Task.h"
#include "model/TaskManager.h"
#include "model/User.h"
#include "net/Messenger.h"
#include "protocol/PbID.h"
#include "protocol/battle/battle_requests.pb.h"
#include "protocol/ids/BattleIds.h"
#include "protocol/ids/TaskIds.h"
#include "protocol/task/TaskTalk.h"
#include "protocol/task/task.pb.h"
#include "support/PackedBundle.h"
#include "support/UiDriver.h"
#include "tables/DialogueTables.h"
#include "tables/TaskTables.h"
#include "tasks/MissonItem.h"
#include "tasks/TaskGotoPath.h"
#include "tasks/WinTask.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "world/MapPath.h"

namespace {

using fixtures::TaskScript;

constexpr int32_t kMap = 10101;
constexpr int32_t kGatherTask = 12001;
constexpr int32_t kBattleTask = 12002;
constexpr int32_t kGatherPoint = 12050;

class TalkTrackerTest : public tasktest::TrackerHudTest {
 protected:
  void SetUp() override {
    // Two tasks under way: a ring task gathers at a point of this map, a
    // novice task wins a story battle.
    AddTask(kGatherTask, 6, {12010}, 1);
    AddTask(kBattleTask, 1, {12011}, 1);
    AddLimit(12010, {{9, kGatherPoint, 1}})->limit_tips = Config::Array<Config::Text>{"Gather [0]/1"};
    AddLimit(12011, {{11, 0}})->limit_tips = Config::Array<Config::Text>{"Win the fight"};
    AddCollection(kGatherPoint, kMap, {}, 1);
    enter_.tasks = {TaskScript::State(kGatherTask, 3, TaskScript::Serial({TaskScript::Leaf(9, 2)})),
                    TaskScript::State(kBattleTask, 3, TaskScript::Serial({TaskScript::Leaf(11, 2)}))};
    // A pet in the attack line-up: the story battle may start.
    shapeUser_ = [](Pb::User& user) {
      Pb::User pets =
          fixtures::PlayerRecordBuilder(42, "Ash").Pet(fixtures::PetRecord(5, 1, 10)).LineUp(1, {5, -1, -1}).Build();
      *user.mutable_pets() = pets.pets();
      *user.mutable_battlecon() = pets.battlecon();
    };
    mapId_ = kMap;
    mapType_ = 1;
    TrackerHudTest::SetUp();
    if (HasFatalFailure()) return;
    AllowError("创建WinPlug失败");
    ASSERT_NO_FATAL_FAILURE(PackTrackerBundle("talk"));
    engine::SceneObject* body = engine::SceneObject::Create("Player-42");
    CharacterManager::Singleton().myCharacter = engine::Ref<Player>(body->AddComponent<Player>());
    // As the app registers them.
    WinHome::Register();
    HudPlugs::Register();
    WinNpcDialog::Register();
    TaskTalk::Register();
    RegisterTalkWindows();
    TaskGotoPath::Register();
    ASSERT_NE(OpenHome(), nullptr);
    ASSERT_NE(RowOf(kGatherTask), nullptr);
    ASSERT_NE(RowOf(kBattleTask), nullptr);
    MapPath::StartRecording();
  }
  void TearDown() override {
    MapPath::StopRecording();
    CharacterManager::Singleton().myCharacter = {};
    TrackerHudTest::TearDown();
  }

  static MissonItem* RowOf(int32_t id) {
    WinTask* tracker = WinTask::_Instance.get();
    if (!tracker) return nullptr;
    for (MissonItem* row : tracker->Rows(false))
      if (row->task && row->task->TaskID == id) return row;
    return nullptr;
  }
  // Whether the tracker draws the row of `id` as the one being pursued.
  static bool Highlighted(int32_t id) {
    MissonItem* row = RowOf(id);
    auto* image = row ? row->gameObject()->GetComponent<engine::Image>() : nullptr;
    return image && image->sprite() && image->sprite()->name() == "task_frame";
  }
  static std::shared_ptr<Model::Task> Held(int32_t id) {
    const auto* task = Model::User::Me->m_TaskManager->CommonTasksDataDic.Find(id);
    return task ? *task : nullptr;
  }
  static WinNpcDialog* Dialog() { return WinNpcDialog::openedDialog.get(); }
  static std::string Line() {
    WinNpcDialog* dialog = Dialog();
    return dialog && dialog->NarrationText() ? dialog->NarrationText()->text() : std::string("<none>");
  }
  // A talk of narration lines ({text, control, outcome}), the narration
  // panel showing them.
  static std::shared_ptr<Config::TaskSpeak> Talk(int32_t id, std::vector<std::vector<std::string>> lines) {
    auto talk = std::make_shared<Config::TaskSpeak>(id, 0);
    std::vector<Config::Array<std::string>> content;
    for (auto& line : lines) {
      line.insert(line.begin(), "-1");
      content.push_back(Config::Array<std::string>(std::move(line)));
    }
    talk->Setcontent(Config::Array<Config::Array<std::string>>(std::move(content)));
    talk->Localization_content = true;
    Config::TaskSpeak::TaskSpeakConfigDic.Set(id, talk);
    return talk;
  }
  // Starts the talk and taps past its lines up to its control line.
  ::testing::AssertionResult TalkToTheStep(int32_t task, const std::shared_ptr<Config::TaskSpeak>& talk,
                                           const std::string& controlLine) {
    // Narration names the speaker -1, which no NPC of the map is.
    ExpectError("该地图上没有找到此npc：-1");
    TaskTalk::Instance()->ShowTaskSpeak(Held(task), talk);
    if (!Pump([&] { return Line() == controlLine; })) return ::testing::AssertionFailure() << "shows " << Line();
    Settle(2);
    Dialog()->OnClick();
    Settle(2);
    return ::testing::AssertionSuccess();
  }
  bool Tap(MissonItem* row) { return engine::testing::UiDriver(runtime(), kFrameSeconds).Tap(row->gameObject()); }
  void Wait(double seconds) { StepWithIo(static_cast<int>(seconds / kFrameSeconds + 0.5)); }
  size_t Walks() const { return MapPath::Recorded().size(); }
};

TEST_F(TalkTrackerTest, AStoryBattleFromATalkHoldsTheTrackerRowsBackWhileItLoads) {
  ASSERT_TRUE(TalkToTheStep(kBattleTask, Talk(12100, {{"Fight!", "true"}, {"Won.", "", "win"}}), "Fight!"));
  WinSpeakDramaEnter* enter = nullptr;
  ASSERT_TRUE(Pump([&] { return (enter = manager().GetWindow<WinSpeakDramaEnter>()) != nullptr; }));
  Settle(2);
  ASSERT_TRUE(engine::testing::UiDriver(runtime(), kFrameSeconds).Tap(enter->gameObject()->Find("bg/Button")));
  const auto battles = [this] {
    return server_->ReceivedAs<Pb::DramaInfo>(ClientType::Game, PbID::Message::TaskCreateDramaBattle);
  };
  ASSERT_TRUE(Pump([&] { return !battles().empty(); }));
  EXPECT_EQ(battles()[0].id(), kBattleTask);
  EXPECT_EQ(std::count(trace().begin(), trace().end(), "event:TaskCreateDramaBattle"), 1);
  // A row's click while the battle loads (the guide hand's, the automatic
  // continuation's: the HUD is hidden behind the talk) is refused.
  const size_t walks = Walks();
  RowOf(kGatherTask)->OnClick();
  Settle(4);
  EXPECT_FALSE(Highlighted(kGatherTask));
  EXPECT_FALSE(MissonItem::SelectTask);
  EXPECT_EQ(Walks(), walks);
}

TEST_F(TalkTrackerTest, AGatheringFromATalkTracksItsTaskAndTheTrackerGoesOnWithItAfterTheTalk) {
  ASSERT_TRUE(TalkToTheStep(kGatherTask, Talk(12101, {{"Gather a herb.", "true"}}), "Gather a herb."));
  // The talk walks to the gather point with the task's row selected.
  ASSERT_EQ(Walks(), 1u);
  EXPECT_EQ(MissonItem::SelectMisson.get(), RowOf(kGatherTask));
  ASSERT_NE(MissonItem::SelectTask, nullptr);
  EXPECT_EQ(MissonItem::SelectTask->TaskID, kGatherTask);
  EXPECT_FALSE(Highlighted(kGatherTask));
  // The gathering ends and with it the talk; the dialogue's close goes on
  // with the tracked ring task: a second later its row pursues it again.
  Messenger::Broadcast(Collection::kFinishedEvent);
  ASSERT_TRUE(Pump([] { return Dialog() == nullptr; }));
  Wait(0.5);
  EXPECT_EQ(Walks(), 1u) << "not before 1 s";
  Wait(0.7);
  EXPECT_TRUE(Highlighted(kGatherTask));
  EXPECT_EQ(Walks(), 2u);
}

// A row already selected stays the tracked one.
TEST_F(TalkTrackerTest, AGatheringFromATalkKeepsARowTheTrackerAlreadySelected) {
  ASSERT_TRUE(Tap(RowOf(kBattleTask)));
  ASSERT_EQ(MissonItem::SelectMisson.get(), RowOf(kBattleTask));
  ASSERT_TRUE(TalkToTheStep(kGatherTask, Talk(12102, {{"Gather a herb.", "true"}}), "Gather a herb."));
  EXPECT_EQ(MissonItem::SelectMisson.get(), RowOf(kBattleTask));
  EXPECT_EQ(MissonItem::SelectTask->TaskID, kBattleTask);
}

// The HUD folds the tracker's panel away and leaves its plug standing: a
// task removed meanwhile waits for the panel, keeping the pursued row's
// highlight, and the rows are rebuilt once the panel shows again.
TEST_F(TalkTrackerTest, ARemovalWhileTheTrackerPanelIsFoldedAwayRebuildsTheRowsOnceItShows) {
  ASSERT_TRUE(Tap(RowOf(kBattleTask)));
  ASSERT_TRUE(Pump([] { return Highlighted(kBattleTask); }));
  WinHome::OpenedHome->SetActiveOrHideTask(false);
  Settle(2);
  ASSERT_TRUE(WinTask::_Instance->gameObject()->activeInHierarchy());
  Pb::Task_TasksStateRemoved_Notify removed;
  auto* entry = removed.add_tasktasksstateremovednotify();
  entry->set_key(kGatherTask);
  entry->mutable_value()->set_id(kGatherTask);
  ASSERT_TRUE(PushUntilView(PbID::ToUInt(PbID::Message::TaskTaskStateRemoved), removed, "RecTaskStateRemoved"));
  Settle(10);
  EXPECT_TRUE(Highlighted(kBattleTask));
  EXPECT_NE(RowOf(kGatherTask), nullptr) << "no rebuild while the panel is away";
  WinHome::OpenedHome->SetActiveOrHideTask(true);
  EXPECT_TRUE(Pump([] { return RowOf(kGatherTask) == nullptr; }));
  EXPECT_TRUE(Highlighted(kBattleTask));
}

// A talk hides the HUD and with it the tracker; meanwhile the game link
// drops and the client logs the role in again, with a task more. The
// re-entry ends the talk, and the tracker builds the new task's row once the
// HUD is back.
TEST_F(TalkTrackerTest, AReEntryDuringATalkBuildsTheNewTasksRowOnceTheHudIsBack) {
  constexpr int32_t kNewTask = 12003;
  AddTask(kNewTask, 3, {12010}, 1);
  auto talk = std::make_shared<Config::TaskSpeak>(12103, 0);
  talk->Setcontent({{"0", "Hello there."}});
  talk->Localization_content = true;
  Config::TaskSpeak::TaskSpeakConfigDic.Set(12103, talk);
  TaskTalk::Instance()->ShowTaskSpeak(Held(kGatherTask), talk);
  ASSERT_TRUE(Pump([] { return Dialog() != nullptr; }));
  Settle(5);
  ASSERT_FALSE(WinTask::_Instance->gameObject()->activeInHierarchy()) << "the talk hides the HUD";
  Pb::User user = fixtures::AccountScript::FullUser(42, "Ash");
  user.set_lv(20);
  TaskScript::EnterGame again = enter_;
  again.tasks.push_back(TaskScript::State(kNewTask, 3, TaskScript::Serial({TaskScript::Leaf(9, 2)})));
  TaskScript::Fill(user, again);
  shapeUser_(user);
  account_->SetUser(user);
  AllowError("NetClient.OnClose");
  AllowError("大厅断开");
  const int before = entered_;
  account_->Drop();
  ASSERT_TRUE(Pump([&] { return entered_ > before; }, 2000));
  EXPECT_TRUE(Pump([] { return Dialog() == nullptr; })) << "the re-entry ends the talk";
  EXPECT_TRUE(Pump([] { return RowOf(kNewTask) != nullptr; })) << "the new task's row";
}

}  // namespace
