/*
 * Plays a task's dialogue one line at a time in the NPC window and runs the game step that a
 * control line stands for. ShowTaskSpeak prepares a private copy of the lines and ShowSpeak draws
 * the one at _talkIndex; the window's click comes back to SubmitTaskTalk, which moves on or, for a
 * task in progress, hands over to RunStep. A step that takes time leaves _talkIndex where it is,
 * and its completion method raises the index and calls ShowSpeak again. _currTask, _currSpeak and
 * _talkIndex together hold the position in the talk, and an index past the last line leads to
 * EndTalk.
 */
#include "net/TaskKeys.h"
#include "protocol/task/TaskTalk.h"

#include <any>

#include "actors/ActorWorld.h"
#include "actors/CharacterManager.h"
#include "actors/HomeWindow.h"
#include "actors/NpcDialogPlug.h"
#include "actors/NpcTaskGrid.h"
#include "actors/Player.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "items/WinSubmitItem.h"
#include "model/Task.h"
#include "model/TaskManager.h"
#include "model/TaskStates.h"
#include "model/User.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "net/NetDataController.h"
#include "net/NetDataControllerManager.h"
#include "protocol/PbID.h"
#include "protocol/battle/battle_requests.pb.h"
#include "protocol/ids/BattleIds.h"
#include "protocol/ids/TaskIds.h"
#include "protocol/map/map.pb.h"
#include "protocol/task/NDCTask.h"
#include "protocol/task/task.pb.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "tables/DialogueTables.h"
#include "tables/EffectTables.h"
#include "tables/MapObjectTables.h"
#include "tables/MapTables.h"
#include "tables/NpcTables.h"
#include "tables/RewardTables.h"
#include "tables/TaskTables.h"
#include "ui/windows/MainWin.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/tips/Dialog.h"
#include "world/Collection.h"
#include "world/MapPath.h"
#include "world/MapScene.h"
#include "world/MapSceneManager.h"
#include "world/MapGuideEvents.h"
#include "world/MapDramas.h"

namespace {

WindowManager* TalkWindows() { return WindowManager::Instance().get(); }

// A null window, or one without an object, is skipped silently, so callers can pass the result of
// Dialog() unchecked. The argument travels type-erased and has to hold exactly the type the header
// names for the message.
void Call(MainWin* win, const char* name, const std::any& arg = {}) {
  if (win && win->gameObject()) win->gameObject()->SendMessage(name, arg);
}

// The condition row of a target ({type, parameter 1, parameter 2, ...}), or
// none when its index is out of the limit row's range (logged).
const Config::Array<int32_t>* ConditionOf(const Model::Task::Target& target) {
  if (!target || !target->taskLimit) return nullptr;
  // A negative index wraps to a huge value here; the sign test two lines down rejects it before
  // the value is used.
  const auto index = static_cast<size_t>(target->ConditIndex);
  const auto& conditions = target->taskLimit->limit_condit;
  if (target->ConditIndex < 0 || index >= conditions.size()) {
    Qz::Logger::LogError(Qz::Format("任务条件下标越界：{0} {1}", target->taskLimit->limit_id, target->ConditIndex));
    return nullptr;
  }
  // Points into the limit row itself, so the result is for immediate use and not for keeping.
  return &conditions[index];
}

// A parameter the row leaves out reads as 0. For {22, 7}, parameter 1 is 7 and parameter 2 is 0,
// which RunStep takes as "no drama".
int32_t Param(const Config::Array<int32_t>& condition, size_t at) { return at < condition.size() ? condition[at] : 0; }

}  // namespace

// --- Registration ---

void TaskTalk::Register() {
  if (!engine::ComponentRegistry::Find("TaskTalk")) engine::ComponentRegistry::Register<TaskTalk>("TaskTalk");
  // The hooks look the talk up at each call instead of capturing it, because the component goes
  // away with its controller.
  NpcDialogPlug::showTaskSpeak = [](const std::shared_ptr<Model::Task>& task,
                                    const std::shared_ptr<Config::TaskSpeak>& talk) {
    if (TaskTalk* talker = Instance()) talker->ShowTaskSpeak(task, talk);
  };
  NpcTaskGridHooks::showTaskSpeak = [](Model::Task& task, const Config::Ptr<Config::TaskSpeak>& talk) {
    TaskTalk* talker = Instance();
    if (!talker || !Model::User::Me || !Model::User::Me->m_TaskManager) return;
    // The row names its task by id; the talk keeps the manager's record.
    auto& tasks = Model::User::Me->m_TaskManager->CommonTasksDataDic;
    // A task id that is not in the manager's dictionary starts no talk.
    if (const auto* record = tasks.Find(task.TaskID)) talker->ShowTaskSpeak(*record, talk);
  };
  // The hand-in panel this talk opens submits its picks through the controller.
  if (Messenger::ListenerCount(WinSubmitItem::kSubmitEvent) == 0)
    Messenger::AddGlobalListener<int32_t, std::vector<int32_t>, std::vector<int32_t>>(
        WinSubmitItem::kSubmitEvent,
        Messenger::Callback<int32_t, std::vector<int32_t>, std::vector<int32_t>>(
            [](int32_t task, std::vector<int32_t> targets, std::vector<int32_t> items) {
              // Captures nothing, so a submission does not depend on a talk being alive.
              NDCTask::SendTaskTargetTurnOver(task, targets, items);
            }));
}

TaskTalk* TaskTalk::Instance() {
  NetDataController* controller = NetDataControllerManager::Singleton().GetModel(NDCType::NDCTask);
  engine::SceneObject* object = controller ? controller->gameObject() : nullptr;
  if (!object) return nullptr;
  // The existing component has to be preferred: a second one would have its own index and
  // subscriptions, and completions would reach the wrong talk.
  if (auto* talk = object->GetComponent<TaskTalk>()) return talk;
  return object->AddComponent<TaskTalk>();
}

// The step callbacks are bound to this object, so a broadcast after its destruction must no longer
// find them.
void TaskTalk::OnDestroy() { _listener.RemoveAllListener(); }

// --- The talk ---

void TaskTalk::ShowTaskSpeak(std::shared_ptr<Model::Task> task, const Config::Ptr<Config::TaskSpeak>& talk) {
  // A null talk returns before anything is touched, so a talk already running keeps its task,
  // lines and index.
  if (!talk) return;
  _currTask = std::move(task);
  // The talk works on its own copy because the battle completions erase lines from Speaklist.
  // Erasing from the table's row would lose those lines for the next time the same talk is played.
  auto copy = std::make_shared<Config::TaskSpeak>(talk->talk_id, talk->npc_id);
  copy->Setcontent(talk->content());
  copy->Localization_content = true;  // the row's texts, already localised
  copy->AnalysisContent();
  _currSpeak = std::move(copy);
  _talkIndex = 0;
  _waitRemoveNpcsList.clear();
  isfirstPlaySound = false;
  ShowSpeak();
}

// A window that is closing counts as no window, so ShowSpeak opens a new one instead of writing
// into one about to vanish. The lookup by class name also picks up a dialogue window that this
// talk did not open itself.
MainWin* TaskTalk::Dialog() {
  if (MainWin* held = _npcDialog.get(); held && !held->closedOrClosing) return held;
  WindowManager* manager = TalkWindows();
  MainWin* open = manager ? manager->GetWindow(kDialogClass) : nullptr;
  if (open && open->closedOrClosing) open = nullptr;
  _npcDialog = engine::Ref<MainWin>(open);
  return open;
}

// The line's own voice wins over one drawn from the speaker's sound list. The flag is raised only
// by a successful draw, and from then on the talk's later lines get an empty voice until
// ShowTaskSpeak resets it. Speakers of 0 or below have no row to draw from.
std::string TaskTalk::ChooseVoice(int32_t speaker, const std::string& lineVoice) {
  if (isfirstPlaySound) return {};
  if (!lineVoice.empty()) return lineVoice;
  auto row = speaker > 0 ? Config::NPCData::GetNPCData(speaker) : nullptr;
  if (!row || row->npc_talk_Sound.empty()) return {};
  const auto* entry = row->GetNpcSoundByWeight(row->npc_talk_Sound, 2);
  // Index 1 of the drawn entry is the SpeakVoice id, so an entry with a single value yields no
  // voice.
  if (!entry || entry->size() < 2) return {};
  auto voice = Config::SpeakVoice::GetItem((*entry)[1]);
  if (!voice) return {};
  isfirstPlaySound = true;
  return voice->music_id;
}

void TaskTalk::ShowSpeak() {
  if (ActorWorld::Get().IsInBattle()) {
    // The same line again once the battle is over.
    const Messenger::Callback<int32_t, bool> wait(this, &TaskTalk::WaitBattleFinished);
    // Removal relies on a callback built anew from the same object and method matching the one
    // added earlier; the completion methods below depend on the same thing.
    _listener.RemoveListener<int32_t, bool>(kBattleFinishEvent, wait);
    _listener.AddListener<int32_t, bool>(kBattleFinishEvent, wait);
    HideDialog(false);
    return;
  }
  // The conditional yields a temporary copy of the lines, kept alive by the reference. The line
  // taken from it stays valid even if a nested call changes the talk's own list.
  const auto& lines = _currSpeak ? _currSpeak->Speaklist : std::vector<Config::TaskSpeak::SpeakContent>{};
  // With three lines, index 3 ends the talk; a missing or empty list ends it at index 0.
  if (_talkIndex < 0 || static_cast<size_t>(_talkIndex) >= lines.size()) {
    EndTalk();
    return;
  }
  const auto& line = lines[static_cast<size_t>(_talkIndex)];
  // A line with speaker -2 is not shown: its step runs at once, without waiting for a click.
  if (line.npcid == -2) {
    SubmitTaskTalk();
    return;
  }
  // Only -1 and -3 are kinds of their own; a real speaker such as 1203, or the player's 0, gives
  // 0.
  const int32_t kind = line.npcid == -1 ? -1 : line.npcid == -3 ? -3 : 0;
  // Chosen once, ahead of the two ways to show the line, because the choice can raise the
  // first-sound flag and a second call would then return nothing.
  const std::string voice = ChooseVoice(line.npcid, line.voide_asset);
  // The window may still hold its callback after the component is gone, so the callback goes
  // through a reference it checks and not through a bare this.
  const engine::Ref<TaskTalk> self(this);
  const Callback next([self] {
    if (TaskTalk* talk = self.get()) talk->SubmitTaskTalk();
  });
  if (MainWin* dialog = Dialog()) {
    Call(dialog, kUpdateDialogContent, DialogLine{line.npcid, line.content, kind, _currTask, voice});
    Call(dialog, kSetClickCallBack, next);
    return;
  }
  WindowManager* manager = TalkWindows();
  if (!manager) return;
  auto info = manager->CreateWindow(BundlePath::commonui, MainWinFile::npcDialog, kDialogClass);
  // The order is speaker, text, kind, voice. The task is not among them; it follows through
  // SetCurrTask once the window is open.
  std::vector<std::any> param{std::any(line.npcid), std::any(line.content), std::any(kind), std::any(voice)};
  info->SetShowCoverBack(false).SetParam(std::any(std::move(param)));
  // Set before Open(), so that the new window cannot come up without its click callback.
  info->SetOpenWindowCallBack(WindowManager::Winopencallback([self, next](MainWin* win) {
    TaskTalk* talk = self.get();
    if (!talk || !win) return;
    talk->_npcDialog = engine::Ref<MainWin>(win);
    Call(win, kSetClickCallBack, next);
    Call(win, kSetCurrTask, talk->_currTask);
  }));
  info->Open();
}

void TaskTalk::EndTalk() {
  HomeWindow::ControlHomeActive(true, false);
  CloseDialog();
  // A lost battle only raises this flag, and the defeat window waits until the talk has played its
  // remaining lines. The flag is cleared afterwards so that the next talk does not show it again.
  if (_isFinishBattleFalse) {
    if (CharacterManager::Exists())
      if (Player* me = CharacterManager::Singleton().myCharacter.get()) me->AutoMeetMonster(false);
    if (WindowManager* manager = TalkWindows())
      manager->CreateWindow(BundlePath::gamecopy_ui, MainWinFile::DefeatedPop, "WinDefeatedPop")->SetShowCoverBack(false).Open();
    _isFinishBattleFalse = false;
  }
  RemovePutOffNpcs();
}

void TaskTalk::RemovePutOffNpcs() {
  // An id without a row ends the pass and the list stays as it is.
  for (int32_t id : _waitRemoveNpcsList) {
    auto row = Config::NPCData::GetNPCData(id);
    if (!row) {
      Qz::Logger::LogError(Qz::Format("找不到此npc{0}", id));
      return;
    }
    // Only NPCs of type 2 are taken out of the world; other ids just leave the list when the pass
    // completes.
    if (row->npc_type == 2 && CharacterManager::Exists()) CharacterManager::Singleton().ClearNpc(id);
  }
  _waitRemoveNpcsList.clear();
}

// Acts on the line at _talkIndex, whether a click or a -2 line brought it here. An index outside
// the list goes back to ShowSpeak, which ends the talk.
void TaskTalk::SubmitTaskTalk() {
  const size_t count = _currSpeak ? _currSpeak->Speaklist.size() : 0;
  if (_talkIndex < 0 || static_cast<size_t>(_talkIndex) >= count) {
    ShowSpeak();
    return;
  }
  // A line without the control flag, or a talk started without a task, has no step to run and just
  // moves on.
  if (!_currSpeak->Speaklist[static_cast<size_t>(_talkIndex)].controlFlag || !_currTask) {
    Advance();
    return;
  }
  // Accepting and handing in do not wait for the server's answer: the request goes out and the
  // next line appears. Only a task in progress can hold the talk on its line.
  switch (_currTask->TaskState) {
    case Model::Task::任务可提交:
      NDCTask::SendTaskSubmit(_currTask->TaskID);
      Advance();
      return;
    case Model::Task::任务可接受:
      NDCTask::SendTaskAccept(_currTask->TaskID);
      Advance();
      return;
    case Model::Task::任务进行中:
      RunStep();
      return;
    default:
      Advance();
      return;
  }
}

// To be called once per finished step, since a second call would skip a line. It may run further
// steps before it returns, because ShowSpeak passes straight through -2 lines.
void TaskTalk::Advance() {
  ++_talkIndex;
  ShowSpeak();
}

// Only the first target in the list is looked at. Each branch decides by itself whether to advance
// now or leave the index for a completion method, so a new step type needs one or the other.
void TaskTalk::RunStep() {
  const auto& targets = _currTask->TaskProcessTargetList;
  const Config::Array<int32_t>* condition = targets.empty() ? nullptr : ConditionOf(targets.front());
  // No target under way (or one without a type): the talk stays on its line.
  if (!condition || condition->empty()) return;
  const auto& target = targets.front();
  // Read once before the step acts. Battles and the item hand-in start only from an open dialogue;
  // the other waiting steps run without one and merely have nothing to hide.
  const bool held = Dialog() != nullptr;
  switch ((*condition)[0]) {
    case NpcTalk:
      // For a condition {5, 1203} the report carries 1203.
      NDCTask::SendTaskNpcTalk(Param(*condition, 1));
      Advance();
      return;
    case Gather: {
      auto row = Config::CollectionData::GetCollection(Param(*condition, 1));
      // Without a collection row the broadcast carries 0 as the collection id, and the wait for
      // the end of gathering starts all the same.
      Messenger::Broadcast(kTrackCollectionEvent, _currTask->TaskID, row ? row->collection_id : int32_t{0});
      _listener.AddListener<>(Collection::kFinishedEvent, Messenger::Callback<>(this, &TaskTalk::CollectionFinish));
      if (held) HideDialogAndScene();
      return;
    }
    case StoryBattle:
      if (held) OpenBattleEntry(Callback(this, &TaskTalk::EnterStoryBattle));
      return;
    case GuideBattle: {
      const int32_t guide = Param(*condition, 1);
      if (held) {
        const engine::Ref<TaskTalk> self(this);
        // The id is captured by value because the click comes after this call has returned, when
        // the condition pointer may no longer be valid.
        OpenBattleEntry(Callback([self, guide] {
          if (TaskTalk* talk = self.get()) talk->EnterGuideBattle(guide);
        }));
      }
      return;
    }
    case ChooseReward: {
      // Parameter 2 decides the form of the choice: {22, 501, 77} plays drama 77, while {22, 501,
      // 0} opens the choice window, provided that reward 501 exists.
      const int32_t drama = Param(*condition, 2);
      if (drama != 0) {
        MapDramas::PlayMyDrama(drama);
      } else if (Config::Game_Reward::GetGameReward(Param(*condition, 1))) {
        if (WindowManager* manager = TalkWindows()) {
          // For task 40, reward 501 and condition index 1 the window receives the two lists {40,
          // 501, 1} and {0, 1}.
          std::vector<int32_t> first{_currTask->TaskID, Param(*condition, 1), target->ConditIndex};
          std::vector<int32_t> second{0, target->ConditIndex};
          manager->CreateWindow(BundlePath::task_ui, MainWinFile::task_choose_pet, "WinTaskChoosePet")
              ->SetShowCoverBack(true)
              .SetParam(std::any(std::vector<std::any>{std::any(first), std::any(second)}))
              .Open();
        }
      }
      _listener.AddListener(taskkeys::kSelectRewardFinishEvent, Messenger::Callback<>(this, &TaskTalk::SelectRewardFinish));
      if (held) HideDialog(false);
      return;
    }
    case HandInItems: {
      if (!held) return;
      WindowManager* manager = TalkWindows();
      if (!manager) return;
      const engine::Ref<TaskTalk> self(this);
      // Going ahead hides the dialogue and leaving closes it; neither callback moves _talkIndex.
      auto info = manager->CreateWindow(BundlePath::bag_ui, MainWinFile::SubmitItem, "WinSubmitItem");
      info->SetShowCoverBack(false).SetParam(std::any(std::vector<std::any>{std::any(_currTask), std::any(target)}));
      info->SetOpenWindowCallBack(WindowManager::Winopencallback([self](MainWin* win) {
        if (!win || !self) return;
        const Callback hide([self] {
          if (TaskTalk* talk = self.get()) talk->HideDialog(false);
        });
        const Callback exit([self] {
          if (TaskTalk* talk = self.get()) talk->CloseDialog();
        });
        Call(win, "SetClickCallBack", hide);
        Call(win, "SetExitCallBack", exit);
      }));
      info->Open();
      return;
    }
    case EnterArea: {
      auto row = Config::MapEvent::GetMapItem(Param(*condition, 1));
      if (!row) {
        Qz::Logger::LogError(Qz::Format("没有这个区域：{0}", Param(*condition, 1)));
        return;
      }
      MapScene* scene = MapSceneManager::Sington().nowMapScene.get();
      const Config::MapData* map = scene ? scene->mapConfig.get() : nullptr;
      // The event row names its dungeon by the dungeon's id, which the scene
      // keeps apart from its map row.
      const bool inOtherDungeon = map && map->map_type == Config::MapData::普通副本 && row->map_ref_id != 0 &&
                                  row->map_ref_id != scene->fbid;
      // With the scene's fbid at 12, an event row naming 15 makes the player leave the dungeon,
      // while 12 or 0 lets the walk start here. Without a scene the walk is chosen too. Leaving
      // creates no path, so MoveToDestination is not called from that branch.
      if (inOtherDungeon) {
        HomeWindow::LeaveCopy();
      } else {
        const engine::Ref<TaskTalk> self(this);
        auto path = MapPath::CreatePath(row->zone_center, [self] {
          if (TaskTalk* talk = self.get()) talk->MoveToDestination();
        });
        auto eventMap = Config::MapData::GetMapItem(row->map_id);
        // The path takes the map row's own map_id and falls back to the event's value only if
        // there is no such row.
        path->SetMapId(eventMap ? eventMap->map_id : row->map_id);
        path->Go();
      }
      if (held) HideDialogAndScene();
      return;
    }
    case StoryAnimation:
      MapDramas::PlayMyDrama(Param(*condition, 1));
      AddDramaFinishCallBack();
      if (held) HideDialog(false);
      return;
    default:
      return;
  }
}

// Shared by the story and guide battles, which differ only in the enter action. Leaving the entry
// window closes the dialogue with the index still on the battle line.
void TaskTalk::OpenBattleEntry(Callback enter) {
  WindowManager* manager = TalkWindows();
  if (!manager) return;
  const engine::Ref<TaskTalk> self(this);
  auto info = manager->CreateWindow(BundlePath::commonui, MainWinFile::SpeakDramaEnter, "WinSpeakDramaEnter");
  info->SetShowCoverBack(false);
  info->SetOpenWindowCallBack(WindowManager::Winopencallback([self, enter](MainWin* win) {
    if (!win || !self) return;
    const Callback exit([self] {
      if (TaskTalk* talk = self.get()) talk->CloseDialog();
    });
    Call(win, "SetClickCallBack", enter);
    Call(win, "SetExitCallBack", exit);
  }));
  info->Open();
}

// Not a pure query: when it returns false it has already opened the pet page or shown the tip, so
// callers just return. A player with three pets but none in the line-up gets the page.
bool TaskTalk::HasBattlePet() {
  const auto& me = Model::User::Me;
  if (me && me->GetBattlePetsCount() >= 1) return true;
  if (me && me->PetCount() > 0) {
    HomeWindow::OpenWinPetPage();
  } else if (WindowManager* manager = TalkWindows()) {
    manager->ShowTip("-300358", 5);
  }
  return false;
}

void TaskTalk::EnterStoryBattle() {
  if (!HasBattlePet() || !_currTask) return;
  Pb::DramaInfo info;
  info.set_id(_currTask->TaskID);
  // Through the controller, which tells the tracker rows that a battle loads.
  NDCTask::SendCreateDramaBattle(info);
  _listener.AddListener<int32_t, bool>(kBattleFinishEvent,
                                       Messenger::Callback<int32_t, bool>(this, &TaskTalk::DramaBattleFinish));
  HideDialog(false);
}

void TaskTalk::EnterGuideBattle(int32_t noviceGuideId) {
  if (!HasBattlePet()) return;
  Pb::NoviceGuideBattleReqOrRsp request;
  request.set_noviceguideid(noviceGuideId);
  ClientNetManager::SendPB(ClientType::Game, PbID::Message::CreateNoviceGuideBattle, request);
  Messenger::Broadcast(kNoviceGuideBattleEvent);
  // The guide battle's skill guide starts with it (the guides skip it once
  // completed).
  Messenger::Broadcast(MapGuideEvents::kStartGuide, int32_t{kNoviceGuide});
  _listener.AddListener<int32_t, bool>(kBattleFinishEvent,
                                       Messenger::Callback<int32_t, bool>(this, &TaskTalk::GuideBattleFinish));
  if (Dialog()) HideDialog(false);
}

void TaskTalk::AddDramaFinishCallBack() {
  const Messenger::Callback<int> finish(this, &TaskTalk::DramaAniFinish);
  // Dropped before it is added, so that one cutscene end cannot call DramaAniFinish twice and skip
  // a line.
  _listener.RemoveListener<int>(GlobalEvent::GetString(GlobalEvent_Type::剧情结束), finish);
  _listener.AddListener<int>(GlobalEvent_Type::剧情结束, finish);
}

// --- The window ---

void TaskTalk::HideDialog(bool ishideother) { Call(Dialog(), kHideDialogOrPlot, ishideother); }

// This message name differs from HideDialog's only in the case of one letter and takes no
// argument; mixing them up changes what gets hidden.
void TaskTalk::HideDialogAndScene() { Call(Dialog(), kHideDialogorPlot); }

void TaskTalk::CloseDialog() {
  if (MainWin* dialog = Dialog()) dialog->Close();
  _npcDialog = {};
}

// --- Completions ---

void TaskTalk::DramaBattleFinish(int32_t battleType, bool isWin) {
  // Battles of other types are ignored and the subscription stays, so the talk goes on waiting for
  // its own battle.
  if (battleType != kDramaBattle) return;
  _listener.RemoveListener<int32_t, bool>(kBattleFinishEvent,
                                          Messenger::Callback<int32_t, bool>(this, &TaskTalk::DramaBattleFinish));
  ++_talkIndex;
  const std::string outcome = isWin ? "win" : "lose";
  if (!isWin) _isFinishBattleFalse = true;
  if (_currSpeak)
    std::erase_if(_currSpeak->Speaklist, [&](const Config::TaskSpeak::SpeakContent& line) {
      return !line.battleControl.empty() && line.battleControl != outcome;
    });
  ShowSpeak();
}

// Same steps as DramaBattleFinish, for the guide's battle type; a change to how outcomes filter
// lines belongs in both.
void TaskTalk::GuideBattleFinish(int32_t battleType, bool isWin) {
  if (battleType != kGuideBattleType) return;
  _listener.RemoveListener<int32_t, bool>(kBattleFinishEvent,
                                          Messenger::Callback<int32_t, bool>(this, &TaskTalk::GuideBattleFinish));
  ++_talkIndex;
  const std::string outcome = isWin ? "win" : "lose";
  if (!isWin) _isFinishBattleFalse = true;
  if (_currSpeak)
    std::erase_if(_currSpeak->Speaklist, [&](const Config::TaskSpeak::SpeakContent& line) {
      return !line.battleControl.empty() && line.battleControl != outcome;
    });
  ShowSpeak();
}

// The end of a battle of whatever type or outcome will do, since nothing was started by the talk.
// The index is untouched, and if another battle is already running ShowSpeak subscribes again.
void TaskTalk::WaitBattleFinished(int32_t, bool) {
  _listener.RemoveListener<int32_t, bool>(kBattleFinishEvent,
                                          Messenger::Callback<int32_t, bool>(this, &TaskTalk::WaitBattleFinished));
  ShowSpeak();
}

void TaskTalk::SelectRewardFinish() {
  // Unsubscribed before Advance, because Advance may run straight into another step that
  // subscribes to the same event; removing afterwards would drop that new wait.
  _listener.RemoveListener(taskkeys::kSelectRewardFinishEvent, Messenger::Callback<>(this, &TaskTalk::SelectRewardFinish));
  Advance();
}

void TaskTalk::CollectionFinish() {
  _listener.RemoveListener<>(Collection::kFinishedEvent, Messenger::Callback<>(this, &TaskTalk::CollectionFinish));
  Advance();
}

// Nothing to unsubscribe: the arrival comes through the path's own callback and not through
// _listener.
void TaskTalk::MoveToDestination() { Advance(); }

void TaskTalk::DramaAniFinish(int32_t dramaId) {
  _listener.RemoveListener<int>(GlobalEvent::GetString(GlobalEvent_Type::剧情结束),
                                Messenger::Callback<int>(this, &TaskTalk::DramaAniFinish));
  // The cutscene end can be awaited without a talk, since AddDramaFinishCallBack is public; the
  // report below is then still sent, but there is no line to move to.
  if (_currSpeak) Advance();
  NDCTask::SendTaskDramaAniFinish(dramaId);
}

void TaskTalk::SendTaskStartRing(int32_t ringType) {
  Pb::Task_StartRing request;
  request.set_ringtype(ringType);
  NDCTask::SendTaskStartRing(request);
}
