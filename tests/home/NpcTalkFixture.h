#pragma once
// The NPC menus' fixture: the NPC map (the fake map server's NPCs near the
// own role) with the client's own NPC function menu, NPC dialogue and task
// talk registered as the app registers them, the task controller and the
// battle entry window, the sample package's "npcentrance" and "npcDialog"
// templates, and helpers that make tasks, talks and the dialogue's lines.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "support/WindowProbes.h"
#include "actors/CharacterManager.h"
#include "actors/Npc.h"
#include "actors/NpcTaskPlug.h"
#include "tasks/MissonItem.h"
#include "drama/TalkWindows.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "home/WinNpcDialog.h"
#include "home/WinNpcEnter.h"
#include "model/Task.h"
#include "model/TaskManager.h"
#include "model/PetBattleContainer.h"
#include "model/TaskStates.h"
#include "model/User.h"
#include "net/ClientNetManager.h"
#include "protocol/PbID.h"
#include "protocol/ids/TaskIds.h"
#include "protocol/task/NDCTask.h"
#include "protocol/task/TaskTalk.h"
#include "protocol/task/task.pb.h"
#include "tables/DialogueTables.h"
#include "tables/TaskTables.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/tips/Dialog.h"
#include "ui/windows/tips/WindowTip.h"
#include "world/NpcMapFixture.h"

namespace npctest {

using maptest::WinHome;

// The defeat window a lost story battle's talk ends with (built with the
// dungeon results): a plain window under its class name.
class WinDefeatedPop : public MainWin {};

class NpcTalkTest : public maptest::NpcMapFixture {
 public:
  // The game requests of `id` the server has had.
  template <class T>
  std::vector<T> Requests(PbID::MessageId id) const {
    return server_->ReceivedAs<T>(ClientType::Game, id);
  }
  template <class T>
  bool WaitRequests(PbID::MessageId id, size_t n) {
    return Pump([&] { return Requests<T>(id).size() >= n; });
  }

 protected:
  void RegisterTypes() override {
    NpcMapFixture::RegisterTypes();
    if (!engine::ComponentRegistry::Find("NDCTask")) NDCTask::Register();
    if (!engine::ComponentRegistry::Find("WinSpeakDramaEnter")) RegisterTalkWindows();
    if (!engine::ComponentRegistry::Find("WinDefeatedPop"))
      engine::ComponentRegistry::Register<WinDefeatedPop>("WinDefeatedPop");
    // As the app registers them.
    WinNpcEnter::Register();
    WinNpcDialog::Register();
    TaskTalk::Register();
  }
  void SetUp() override {
    NpcMapFixture::SetUp();
    if (HasFatalFailure()) return;
    ClientNetManager::Singleton().GetClient(ClientType::Game)->authenticated = true;
    Model::User::Me->Nick = "Ann";
    Model::User::Me->m_TaskManager = std::make_shared<Model::TaskManager>(Model::User::Me.get());
    // A pet in the attack line-up: story and guide battles may start.
    Model::User::Me->m_PetBattleContainerData = std::make_shared<Model::PetBattleContainer>();
    Model::User::Me->m_PetBattleContainerData->BattlePetsList = {5, 0, 0};
    // The test NPCs have no model: their talk lines say so.
    AllowError("mainBody为空");
  }
  void TearDown() override {
    MissonItem::SelectTask = nullptr;
    NpcEnterMenu::ishide = false;
    NpcMapFixture::TearDown();
  }

  // The test NPCs load no model: `npc` gets a plain body to show and hide.
  static NPC* WithBody(NPC* npc) {
    if (npc && !npc->mainBody)
      npc->mainBody = engine::Ref<engine::SceneObject>(engine::SceneObject::Create("body", npc->gameObject()));
    return npc;
  }

  static TaskTalk& Talk() { return *TaskTalk::Instance(); }
  static WinNpcDialog* Dialog() { return WinNpcDialog::openedDialog.get(); }
  static WinNpcEnter* Menu() { return dynamic_cast<WinNpcEnter*>(NpcEnterMenu::Opened()); }

  // A task record in `state`, known to the task manager.
  static std::shared_ptr<Model::Task> MakeTask(int32_t id, Model::Task::TaskStateType state,
                                               Config::Task::TaskType type = Config::Task::主线) {
    if (!Config::Task::TaskConfigs.Find(id)) {
      auto row = std::make_shared<Config::Task>();
      row->id = id;
      row->type = static_cast<int32_t>(type);
      Config::Task::TaskConfigs.Set(id, row);
    }
    Pb::TaskState record;
    record.set_taskid(id);
    auto task = std::make_shared<Model::Task>(record);
    task->TaskState = state;
    task->TaskType = type;
    task->TaskProcessTargetList.clear();
    Model::User::Me->m_TaskManager->CommonTasksDataDic.Set(id, task);
    Model::User::Me->m_TaskManager->AllTasksDataDic.Set(id, task);
    return task;
  }
  // Puts a target under way on `task` whose condition row is `condition`.
  static void Target(Model::Task& task, std::vector<int32_t> condition) {
    auto limit = std::make_shared<Config::TaskLimit>();
    limit->limit_id = task.TaskID;
    limit->limit_condit = {Config::Array<int32_t>(std::move(condition))};
    auto target = std::make_shared<Model::TaskTargetState>(Pb::TaskTargetState());
    target->taskLimit = limit;
    target->ConditIndex = 0;
    task.TaskProcessTargetList = {target};
  }
  // A talk row of `lines` ({speaker, text, control, outcome, voice}).
  static std::shared_ptr<Config::TaskSpeak> MakeTalk(int32_t id, std::vector<std::vector<std::string>> lines) {
    auto talk = std::make_shared<Config::TaskSpeak>(id, 0);
    std::vector<Config::Array<std::string>> content;
    for (auto& line : lines) content.push_back(Config::Array<std::string>(std::move(line)));
    talk->Setcontent(Config::Array<Config::Array<std::string>>(std::move(content)));
    talk->Localization_content = true;  // sample texts, not text ids
    Config::TaskSpeak::TaskSpeakConfigDic.Set(id, talk);
    return talk;
  }
  // Starts `talk` and waits for the dialogue to show its first line.
  ::testing::AssertionResult StartTalk(const std::shared_ptr<Model::Task>& task,
                                       const std::shared_ptr<Config::TaskSpeak>& talk) {
    Talk().ShowTaskSpeak(task, talk);
    if (!Pump([] { return Dialog() != nullptr && Dialog()->TalkText() != nullptr; }))
      return ::testing::AssertionFailure() << "no dialogue";
    Step();
    return ::testing::AssertionSuccess();
  }
  static std::string Line() {
    WinNpcDialog* dialog = Dialog();
    return dialog && dialog->TalkText() ? dialog->TalkText()->text() : std::string("<none>");
  }
  static std::vector<std::string> Tips() { return engine::testing::TipTexts(); }
};

}  // namespace npctest
