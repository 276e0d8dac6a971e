// The NPC's dialogue plug-in on a live map: the entrance window (who offers
// something, the eighth-frame check, the range, the hand-over to a nearer
// NPC without a second greeting, the close after leaving), the dialogue by
// task count and state, the talk camera, and a tap on the NPC's collider.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "actors/FirstControl.h"
#include "actors/ThirdCamera.h"
#include "actors/Npc.h"
#include "actors/NpcEnterMenu.h"
#include "actors/NpcKey.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/events/EventSystem.h"
#include "fixtures/gameserver/NpcScript.h"
#include "model/Task.h"
#include "model/TaskStates.h"
#include "protocol/ids/TaskIds.h"
#include "protocol/task/task.pb.h"
#include "tables/DialogueTables.h"
#include "tables/EffectTables.h"
#include "tables/TaskTables.h"
#include "ui/localization/Localization.h"
#include "ui/pointer/RenderTexturePhysicsRaycaster.h"
#include "ui/windows/WindowInfo.h"
#include "world/NpcMapFixture.h"

namespace maptest {
namespace {

using fixtures::MapScript;
using fixtures::NpcScript;

class NpcDialogueTest : public NpcMapFixture {};

TEST_F(NpcDialogueTest, TheEntranceWindowFollowsTheNearestNpcThatOffersSomething) {
  Stand(0);
  // A lone NULL function offers nothing; NULL beside a shop does.
  NPC* nothing = Push(31, *Row(31, {0}), 1);
  auto shopRow = Row(32, {0, 7}, 5, 2);  // range 5 x 2
  shopRow->npc_talk_Sound = {{0, 77, 1}};
  auto voice = std::make_shared<Config::SpeakVoice>();
  voice->id = 77;
  voice->music_id = "event:/voice/npc_hello";
  Config::SpeakVoice::SpeakVoiceConfigDic.Set(77, voice);
  NPC* shop = Push(33, *shopRow, 12);
  NPC* nearer = Push(34, *Row(34, {7}, 10), 5);
  nearer->SetPositionNow({-20, 0, 0});  // out of range for now

  // Beyond 10 nothing opens; at exactly 10 it does, on the NPC's eighth frame.
  Stand(2 - 0.01f);
  Pump([&] { return false; }, 24);
  EXPECT_EQ(Listed("WinNpcEnter"), nullptr);
  Stand(2);
  int64_t checkedOn = -1;
  ASSERT_TRUE(Pump([&] {
    if (checkedOn < 0 && shop->DialogPlugin->isNpcEnterCreating) checkedOn = engine::Time::frameCount();
    return Entrance() != nullptr && shop->DialogPlugin->winEnter;
  }));
  EXPECT_EQ(checkedOn % 8, std::llabs(shop->id) % 8);
  EXPECT_EQ(Entrance()->npc.get(), shop);
  EXPECT_EQ(Listed("WinNpcEnter")->Layer(), WindowManager::WindowLayer::SceneUI);
  EXPECT_FALSE(Listed("WinNpcEnter")->Show_cover_back());
  EXPECT_EQ(shop->DialogPlugin->asset, "event:/voice/npc_hello");
  EXPECT_TRUE(shop->DialogPlugin->isCanPalySound);
  EXPECT_FALSE(nothing->DialogPlugin->isNpcEnterCreating);
  EXPECT_FALSE(nothing->DialogPlugin->winEnter);

  // A strictly nearer NPC takes the shown window, without greeting again.
  nearer->SetPositionNow({5, 0, 0});
  ASSERT_TRUE(Pump([&] { return Entrance() && Entrance()->npc.get() == nearer; }));
  EXPECT_EQ(Entrance()->resetCount, 1);
  EXPECT_EQ(nearer->DialogPlugin->winEnter.get(), Entrance());
  EXPECT_FALSE(shop->DialogPlugin->winEnter);
  EXPECT_FALSE(nearer->DialogPlugin->isCanPalySound);

  // Leaving the range closes it at the next check and re-arms the greeting.
  Stand(-30);
  ASSERT_TRUE(Pump([&] { return Listed("WinNpcEnter") == nullptr; }));
  EXPECT_FALSE(nearer->DialogPlugin->winEnter);

  // Leaving while it still opens: it opens, then the next check closes it.
  Stand(11);
  ASSERT_TRUE(Pump([&] { return nearer->DialogPlugin->isNpcEnterCreating || shop->DialogPlugin->isNpcEnterCreating; }));
  Stand(-30);
  ASSERT_TRUE(Pump([&] { return Entrance() != nullptr; }));
  ASSERT_TRUE(Pump([&] { return Listed("WinNpcEnter") == nullptr; }));
}

TEST_F(NpcDialogueTest, AWindowOpeningForASwitchedOffNpcClosesWithoutTheNpc) {
  NPC* shop = Push(41, *Row(41, {7}), 1);
  Stand(0);
  ASSERT_TRUE(Pump([&] { return shop->DialogPlugin->isNpcEnterCreating; }));
  shop->DialogPlugin->SetEnabled(false);
  ASSERT_TRUE(Pump([&] { return Listed("WinNpcEnter") == nullptr; }));
  EXPECT_FALSE(shop->DialogPlugin->winEnter);
  Step();
  EXPECT_EQ(CharacterManager::Singleton().GetNpcById(MapNpcKey(41)), shop);
}

TEST_F(NpcDialogueTest, TheDialogueGoesByTaskCountAndState) {
  ClientNetManager::Singleton().GetClient(ClientType::Game)->authenticated = true;
  std::vector<std::pair<int32_t, int32_t>> talks;  // (task, talk row)
  NpcDialogPlug::showTaskSpeak = [&](const std::shared_ptr<Model::Task>& task,
                                     const std::shared_ptr<Config::TaskSpeak>& row) {
    talks.emplace_back(task->TaskID, row ? row->talk_id : 0);
  };
  for (int32_t id : {900, 901, 902, 903}) Config::TaskSpeak::TaskSpeakConfigDic.Set(id, std::make_shared<Config::TaskSpeak>(id, 0));
  auto taskRow = [](int32_t id, int32_t refer, int32_t receive) {
    auto row = std::make_shared<Config::Task>();
    row->id = id;
    row->refer_talk = refer;
    row->receive_talk = receive;
    Config::Task::TaskConfigs.Set(id, row);
  };
  taskRow(1, 900, 903);
  taskRow(2, 0, 0);
  auto task = [](int32_t id, Model::Task::TaskStateType state) {
    Pb::TaskState record;
    record.set_taskid(id);
    auto t = std::make_shared<Model::Task>(record);
    t->TaskState = state;
    t->TaskProcessTargetList.clear();
    return t;
  };
  auto limit = std::make_shared<Config::TaskLimit>();
  limit->limit_condit = {{4, 0}, {5, 901}};
  limit->speak_in = {902, 0};
  auto target = [&](int32_t index) {
    auto t = std::make_shared<Model::TaskTargetState>(Pb::TaskTargetState());
    t->taskLimit = limit;
    t->ConditIndex = index;
    return t;
  };

  NPC* npc = Push(51, *Row(51, {19, 3}), 40);
  auto& tasks = npc->TaskPlugin->taskList;
  struct Case {
    const char* name;
    std::vector<std::shared_ptr<Model::Task>> tasks;
    std::vector<std::pair<int32_t, int32_t>> talks;
    bool dialog;
  };
  auto inProgress = [&](int index) {
    auto t = task(1, Model::Task::任务进行中);
    t->TaskProcessTargetList = {target(index)};
    return t;
  };
  const Case cases[] = {
      {"hand-in talk", {task(1, Model::Task::任务可提交)}, {{1, 900}}, false},
      {"in progress, a talk target", {inProgress(1)}, {{1, 901}}, false},
      {"in progress, another target", {inProgress(0)}, {{1, 902}}, false},
      {"acceptable", {task(1, Model::Task::任务可接受)}, {{1, 903}}, false},
      {"finished", {task(1, Model::Task::任务已完成)}, {}, false},
      {"in progress without targets", {task(1, Model::Task::任务进行中)}, {}, true},
      {"two tasks", {task(1, Model::Task::任务可接受), task(2, Model::Task::任务可接受)}, {}, true},
  };
  for (const auto& c : cases) {
    tasks.clear();
    for (const auto& t : c.tasks) tasks[t->TaskID] = t;
    talks.clear();
    npc->DialogPlugin->CreateNpcDiaglogWindow();
    EXPECT_EQ(talks, c.talks) << c.name;
    auto record = Listed("WinNpcDialog");
    ASSERT_EQ(record != nullptr, c.dialog) << c.name;
    if (!record) continue;
    EXPECT_FALSE(record->Show_cover_back());
    const auto param = ParamOf(record);
    ASSERT_EQ(param.size(), 3u) << c.name;
    EXPECT_EQ(std::any_cast<int32_t>(param[0]), static_cast<int32_t>(npc->id));
    EXPECT_EQ(std::any_cast<std::string>(param[1]), Text("-400407"));
    // Two tasks: the dialogue shows its task list once it is up.
    ASSERT_TRUE(Pump([&] { return Windows().GetWindow("WinNpcDialog") != nullptr; })) << c.name;
    EXPECT_EQ(DialogShows("DialogTalk/ShowTask"), c.tasks.size() == 2) << c.name;
    // A second ask while the window is up opens nothing more.
    talks.clear();
    npc->DialogPlugin->CreateDiaglogWindow();
    EXPECT_TRUE(talks.empty());
    ASSERT_NO_FATAL_FAILURE(CloseDialog());
    EXPECT_FALSE(npc->DialogPlugin->dialogwindowcreating);
  }

  // Ready to hand in without a hand-in talk: the error line, then the camp
  // task window and the security task's start (no round yet).
  tasks.clear();
  tasks[2] = task(2, Model::Task::任务可提交);
  server_->ClearReceived();
  ExpectError("任务2没有提交对话");
  npc->DialogPlugin->CreateDiaglogWindow();
  EXPECT_NE(Listed("WinCampTask"), nullptr);
  EXPECT_TRUE(Listed("WinCampTask")->Show_cover_back());
  ASSERT_TRUE(Pump([&] { return !server_->ReceivedAs<Pb::Task_StartSecurityTask>(ClientType::Game, PbID::Message::TaskStartSecurityTask).empty(); }));
}

TEST_F(NpcDialogueTest, WithoutTasksARandomLineOfTheNpcsTalkWithItsVoice) {
  auto row = Row(61, {7});
  row->npc_talk = 910;
  row->npc_talk_Sound = {{0, 78, 1}};
  auto voice = std::make_shared<Config::SpeakVoice>();
  voice->id = 78;
  voice->music_id = "event:/voice/npc_talk";
  Config::SpeakVoice::SpeakVoiceConfigDic.Set(78, voice);
  auto talk = std::make_shared<Config::TaskSpeak>(910, 61);
  talk->Setcontent({{"61", "line one"}, {"61", "line two"}});
  Config::TaskSpeak::TaskSpeakConfigDic.Set(910, talk);
  NPC* npc = Push(61, *row, 40);
  ASSERT_TRUE(FirstControl::thirdCamera);
  ThirdCamera* camera = FirstControl::thirdCamera.get();
  std::set<std::string> lines;
  // The line is drawn at random: open until both have come (two lines
  // missing one in 64 draws is 2^-63 likely), not a fixed number of times
  // that a run of one line would fail.
  for (int i = 0; i < 64 && lines.size() < 2; ++i) {
    // The plain dialogue hands the camera back to following the player.
    camera->IsAutoMove = true;
    camera->SetIsFollowTarget(false);
    npc->DialogPlugin->CreateDiaglogWindow();
    EXPECT_FALSE(camera->IsAutoMove);
    EXPECT_TRUE(camera->IsFollowTarget());
    const auto param = ParamOf(Listed("WinNpcDialog"));
    ASSERT_EQ(param.size(), 4u);
    lines.insert(std::any_cast<std::string>(param[1]));
    EXPECT_EQ(std::any_cast<std::string>(param[3]), "event:/voice/npc_talk");
    // The plain line shows no task list.
    ASSERT_TRUE(Pump([&] { return Windows().GetWindow("WinNpcDialog") != nullptr; }));
    EXPECT_FALSE(DialogShows("DialogTalk/ShowTask"));
    ASSERT_NO_FATAL_FAILURE(CloseDialog());
  }
  EXPECT_EQ(lines, (std::set<std::string>{talk->content()[0][1], talk->content()[1][1]}));

  // Without a talk row the line is the common one. The plain dialogue
  // shows the open HUD first (the dialogue then clears it while its line
  // shows).
  Config::TaskSpeak::TaskSpeakConfigDic.Clear();
  WinHome::calls.clear();
  npc->DialogPlugin->CreateDiaglogWindow();
  EXPECT_EQ(std::any_cast<std::string>(ParamOf(Listed("WinNpcDialog"))[1]), Text("-400407"));
  ASSERT_FALSE(WinHome::calls.empty());
  EXPECT_EQ(WinHome::calls.front(), "ControlHomeActive 1 0");
}

TEST_F(NpcDialogueTest, TheTalkCameraStandsInFrontAboveAndPitchedDown) {
  ASSERT_TRUE(FirstControl::thirdCamera);
  auto row = Row(71, {7});
  row->position_camera = {1.5f, 4};
  NPC* npc = Push(71, *row, 40);
  npc->position_camera = row->position_camera;
  npc->SetPositionNow({10, 0, 20});
  npc->gameObject()->SetLocalEulerAngles({0, 90, 0});
  npc->DialogPlugin->InitCamera(npc->gameObject());
  engine::SceneObject* camera = FirstControl::thirdCamera->gameObject();
  const engine::Vector3 at = camera->position();
  const engine::Vector3 forward = camera->rotation() * engine::Vector3::forward();
  EXPECT_TRUE(FirstControl::thirdCamera->IsAutoMove);
  EXPECT_NEAR(at.x, 14, 1e-4);
  EXPECT_NEAR(at.y, 1.5f, 1e-4);
  EXPECT_NEAR(at.z, 20, 1e-4);
  // Facing the NPC (towards -x), pitched 6 degrees down.
  EXPECT_NEAR(forward.x, -std::cos(6 * 3.14159265f / 180), 1e-4);
  EXPECT_NEAR(forward.y, -std::sin(6 * 3.14159265f / 180), 1e-4);
  EXPECT_NEAR(forward.z, 0, 1e-4);
}

// A tap on the NPC's collider reaches its click handler through the event
// system's physics ray: from nearer than 10 units the battle start asks.
TEST_F(NpcDialogueTest, ATapOnTheNpcsColliderReachesItsClickHandler) {
  int asked = 0;
  NpcHooks::bossPenaltyActive = [&](int32_t) {
    ++asked;
    return true;
  };
  auto row = Row(81, {});
  row->npc_type = 5;
  NPC* boss = Push(81, *row, 0, 8);
  auto* cameraObject = engine::SceneObject::Create("TapCamera");
  // Looking at the NPC from the side, past the own role.
  cameraObject->SetPosition({10, 1, 8});
  cameraObject->SetEulerAngles({0, -90, 0});
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  cameraObject->AddComponent<RenderTexturePhysicsRaycaster>()->m_EventCamera = engine::Ref<engine::Camera>(camera);
  const engine::Vector3 screen = camera->WorldToScreenPoint(boss->position() + engine::Vector3{0, 1, 0});
  auto tap = [&] {
    engine::Input::InjectTouchBegan(0, {screen.x, screen.y});
    Step();
    engine::Input::InjectTouchEnded(0, {screen.x, screen.y});
    Step();
  };
  ASSERT_NE(engine::EventSystem::current(), nullptr);
  Stand(0, -2);  // exactly 10 away
  tap();
  EXPECT_EQ(asked, 0);
  Stand(0, -1.9f);
  tap();
  EXPECT_EQ(asked, 1);
  engine::Destroy(cameraObject);
}

}  // namespace
}  // namespace maptest
