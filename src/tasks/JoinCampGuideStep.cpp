/*
 * Runs the tracker row that leads a player through the camp talks. A click finds the talk of the
 * first remaining step and walks to its NPC; on arrival the talk is shown line by line in the NPC
 * dialog, each click there asking for the next line. When the lines run out, the first talk
 * advances the stored step directly, while the later ones play a cutscene whose end event advances
 * it. InitShow then rebuilds the row and the user's JoinCampStep list from the stored step, so
 * storing must come before it.
 */
#include "tasks/JoinCampGuideStep.h"

#include <algorithm>
#include <any>

#include "actors/ActorWorld.h"
#include "actors/CharacterManager.h"
#include "actors/HomeWindow.h"
#include "actors/Npc.h"
#include "drama/DramaManager.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "model/User.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "net/NetDataController.h"
#include "net/NetDataControllerManager.h"
#include "protocol/common/NDCAccount.h"
#include "protocol/task/NDCTask.h"
#include "protocol/task/TaskTalk.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "tables/DialogueTables.h"
#include "tables/DungeonTables.h"
#include "tables/MapTables.h"
#include "tables/NpcTables.h"
#include "tables/TaskTables.h"
#include "tasks/TaskRowParts.h"
#include "tasks/WinTask.h"
#include "ui/localization/Localization.h"
#include "ui/windows/MainWin.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/tips/Dialog.h"
#include "world/MapObjectHooks.h"
#include "world/MapPath.h"
#include "world/MapScene.h"
#include "world/MapSceneManager.h"

namespace {

// An id without a text is shown as the id itself.
std::string CampText(const std::string& id) { return Localization::GetString(id).value_or(id); }
// Without a user the level reads as 0, which is below kFirstLevel.
int32_t CampLevel() { return Model::User::Me ? Model::User::Me->Lv() : 0; }
bool CampHeld() { return Model::User::Me && Model::User::Me->m_CampData; }
WindowManager* CampWindows() { return WindowManager::Instance().get(); }

// The HUD's meet-monster mark (WinHome::GetMeetMonster's control), reached
// through the HUD found by its class name: the HUD sits above the tracker.
constexpr const char* kHomeMeetMonster = "MasterControl/RightTop/RightGroup/BT_AutoMeetMonster/MeetMonster";

// The manager, the HUD, its object and the mark may each be absent; then nothing is hidden.
void HideHomeMeetMonster() {
  WindowManager* manager = CampWindows();
  MainWin* home = manager ? manager->GetWindow(HomeWindow::kClass) : nullptr;
  engine::SceneObject* mark = home && home->gameObject() ? home->gameObject()->Find(kHomeMeetMonster) : nullptr;
  if (mark) mark->SetActive(false);
}

// The target method is named by a string and its argument travels in a std::any, so the compiler
// checks neither. The name and the held type must match what the receiving window expects.
void CampCallWin(MainWin* win, const char* name, const std::any& arg = {}) {
  if (win && win->gameObject()) win->gameObject()->SendMessage(name, arg);
}

// The talk of a talk-limit row: the second number of its first condition.
Config::Ptr<Config::TaskSpeak> CampTalkOf(int32_t limitId) {
  auto limit = Config::TaskLimit::GetTaskLimit(limitId);
  // Guard: a row without the talk's number names none instead of reading out of range.
  if (!limit || limit->limit_condit.empty() || limit->limit_condit.front().size() < 2) return nullptr;
  return Config::TaskSpeak::GetTaskSpeak(limit->limit_condit.front()[1]);
}

// Guard: a position of fewer than three numbers reads as the origin instead of out of
// range.
engine::Vector3 CampNpcPosition(const Config::NPCData& npc) {
  const auto& p = npc.npc_position;
  return p.size() >= 3 ? engine::Vector3{p[0], p[1], p[2]} : engine::Vector3{};
}

}  // namespace

JoinCampGuideStep::JoinCampGuideStep() = default;
// Copies the base only. The copy starts at step 0 with no dialog, talk or listeners of its own,
// and its parts stay unset until Awake finds them.
JoinCampGuideStep::JoinCampGuideStep(const JoinCampGuideStep& other) : WinBase(other) {}

// Role 1001 gives the key "1001,加入阵营". Changing the format or the text would make progress already
// saved read as step 0.
std::string JoinCampGuideStep::StepKey(int64_t roleId) { return Qz::Format("{0},{1}", roleId, "加入阵营"); }

int32_t JoinCampGuideStep::StoredStep() {
  // StoredStep and StoreStep must pick the role in the same way, or a step would be written under
  // one key and read under another.
  const int64_t role = Model::User::Me ? Model::User::Me->ID : 0;
  return engine::PlayerPrefs::GetInt(StepKey(role), 0);
}

void JoinCampGuideStep::StoreStep(int32_t step) {
  const int64_t role = Model::User::Me ? Model::User::Me->ID : 0;
  engine::PlayerPrefs::SetInt(StepKey(role), step);
}

void JoinCampGuideStep::Awake() {
  WinBase::Awake();
  TaskRowParts parts = TaskRowParts::Find(gameObject());
  Taskname = parts.Taskname;
  TaskState = parts.TaskState;
  TaskContent_clone = parts.TaskContent_clone;
  // Only names the handler; Start adds this object to the account controller's views for the same
  // notification.
  Receive(NDCAccount::kRecUserExpChanged_Notify, &JoinCampGuideStep::OnExpChanged);
}

void JoinCampGuideStep::Start() {
  WinBase::Start();
  if (Taskname) Taskname->SetText(CampText("-100709"));
  if (TaskState) TaskState->SetText("");
  // The event carries the id of the cutscene that ended, and OpenJoinCamp picks out the three that
  // belong to this row.
  listener.AddListener<int32_t>(GlobalEvent_Type::剧情结束,
                                Messenger::Callback<int32_t>(this, &JoinCampGuideStep::OpenJoinCamp));
  if (NetDataController* account = NetDataControllerManager::Singleton().GetModel(NDCType::NDCAccount))
    account->AddView(NDCAccount::kRecUserExpChanged_Notify, gameObject());
  InitShow();
  AddEventCallBack(gameObject(), engine::EventTriggerType::PointerClick,
                   UIPointerCallback([self = engine::Ref<JoinCampGuideStep>(this)](auto&&...) {
                     if (JoinCampGuideStep* row = self.get()) row->OnClick();
                   }),
                   UIType::CommonButton);
}

void JoinCampGuideStep::OnDestroy() {
  // The listener holds callbacks bound to this object, so they are removed before the row goes
  // away.
  listener.RemoveAllListener();
  WinBase::OnDestroy();
}

void JoinCampGuideStep::OnExpChanged() {
  // Above 15 means from kFirstLevel on. The refresh replaces the level requirement shown at step 1
  // with the tip of the next talk.
  if (CampLevel() > 15) InitShow();
}

// Can be called repeatedly: it discards the list and builds it again from storage. Without a
// content object or a user, or once a camp is held, it returns before touching either the list or
// the row.
void JoinCampGuideStep::InitShow() {
  if (!TaskContent_clone || CampHeld() || !Model::User::Me) return;
  auto& steps = Model::User::Me->JoinCampStep;
  steps.clear();
  // The cap keeps one talk in the list after the last cutscene: a stored 4 becomes 3 and leaves
  // 1301003. A stored 1 leaves 1301001, 1301002 and 1301003.
  currStep = std::min(StoredStep(), 3);
  for (size_t i = static_cast<size_t>(currStep); i < Camp_talk_Types.size(); ++i) steps.push_back(Camp_talk_Types[i]);
  if (steps.empty()) {
    gameObject()->SetActive(false);
    return;
  }
  TaskContent_clone->SetActive(true);
  std::string text;
  // Only the second talk has a level requirement. OnClick makes the same test, so the text and the
  // response to a click agree; change both together.
  if (currStep == 1 && CampLevel() < kFirstLevel) {
    text = Qz::Format(CampText("-300653"), kFirstLevel);
  } else if (auto limit = Config::TaskLimit::GetTaskLimit(steps.front()); limit && !limit->limit_tips.empty()) {
    text = CampText(limit->limit_tips.front());
  }
  if (auto* label = TaskContent_clone->GetComponent<engine::Text>()) label->SetText(text);
}

void JoinCampGuideStep::OnClick() {
  if (!Model::User::Me) return;
  auto& steps = Model::User::Me->JoinCampStep;
  if (steps.empty()) return;
  WindowManager* manager = CampWindows();
  if (currStep == 1 && CampLevel() < kFirstLevel) {
    if (manager) manager->ShowTip("10002", 3);
    return;
  }
  // The list holds talk-limit ids, not talk ids, so each one is resolved through its limit row
  // first.
  auto talk = CampTalkOf(steps.front());
  if (!talk) {
    Qz::Logger::LogError(Qz::Format("对话ID：{0}不存在", steps.front()));
    return;
  }
  // The tracker's selection changes before the NPC is looked up, so the row is selected even when
  // there turns out to be nowhere to walk.
  if (WinTask* tracker = WinTask::_Instance.get()) tracker->SelectJoinCamp();
  if (talk->npc_id == 0) return;
  auto row = Config::NPCData::GetNPCData(talk->npc_id);
  if (!row) return;
  // Not standing here although its row says it lives on this map: nowhere to go.
  MapScene* scene = MapSceneManager::Sington().nowMapScene.get();
  // Without a current map this is 0.
  const int32_t here = scene && scene->mapConfig ? scene->mapConfig->map_id : 0;
  if (!NDCTask::FindNpc(talk->npc_id) && row->npc_map == here) return;
  TrackNpcPos(*row);
}

// The map type decides the route: 1 walks to the NPC or to a copy's entrance, 2 walks only if the
// copy is one of the NPC's, 3 and 4 show a tip, and other types do nothing.
void JoinCampGuideStep::TrackNpcPos(const Config::NPCData& npc) {
  MapScene* scene = MapSceneManager::Sington().nowMapScene.get();
  if (!scene || !scene->mapConfig) return;
  // Both marks are hidden before the map type is checked, so this happens even when no walk
  // follows.
  MapObjectHooks::HideAutoFight();
  HideHomeMeetMonster();
  const int32_t kind = scene->mapConfig->map_type;
  if (kind == 3 || kind == 4) {
    if (WindowManager* manager = CampWindows()) manager->ShowTip("-300283", 5);
    return;
  }
  const auto& copies = npc.npc_copy_main;
  if (kind == 2) {
    // In a copy the NPC does not belong to: out first.
    if (std::find(copies.begin(), copies.end(), scene->fbid) == copies.end()) {
      // No path is kept for afterwards; the player clicks the row again once outside.
      HomeWindow::LeaveCopy();
      return;
    }
  } else if (kind == 1) {
    // On another map: to the entrance of the NPC's first copy.
    if (npc.npc_map != scene->mapConfig->map_id) {
      auto main = copies.empty() ? nullptr : Config::CopyMainData::GetCopyData(copies.front());
      auto entrance = main ? Config::CopyData::GetCopyData(main->group_id) : nullptr;
      // Guard: an entrance without its point of three numbers leads nowhere instead of
      // reading out of range.
      if (!entrance || entrance->copy_point.size() < 3) return;
      const auto& p = entrance->copy_point;
      // This path has no arrival callback, so reaching the entrance starts no talk.
      if (auto path = MapPath::CreatePath(engine::Vector3{p[0], p[1], p[2]}, nullptr)) {
        path->SetMapId(entrance->map_id);
        path->Go();
      }
      return;
    }
  } else {
    return;
  }
  const engine::Ref<JoinCampGuideStep> self(this);
  // The walk can outlast the row, so the callback goes through a Ref and does nothing if the row
  // has been destroyed.
  auto path = MapPath::CreatePath(CampNpcPosition(npc), [self] {
    if (JoinCampGuideStep* row = self.get()) row->MoveToNpc();
  });
  if (!path) return;
  path->SetMapId(npc.npc_map).SetRoomId(npc.npc_room);
  path->Go();
}

// Prefers the dialog this row opened and otherwise takes an open one of the same class. A window
// that is closing counts as none, so ShowSpeak opens a new one instead of writing to it.
MainWin* JoinCampGuideStep::Dialog() {
  if (MainWin* held = npcDialog.get(); held && !held->closedOrClosing) return held;
  WindowManager* manager = CampWindows();
  MainWin* open = manager ? manager->GetWindow(TaskTalk::kDialogClass) : nullptr;
  return open && !open->closedOrClosing ? open : nullptr;
}

// Arrival can come long after the click, so the screen is checked again. The talk starts only with
// WinHome in focus, or with a dialog in focus whose children are all inactive.
void JoinCampGuideStep::MoveToNpc() {
  WindowManager* manager = CampWindows();
  MainWin* focus = manager ? manager->FocusNormalWin() : nullptr;
  if (focus && focus->typeName() == TaskTalk::kDialogClass) {
    engine::SceneObject* dialog = focus->gameObject();
    for (int i = 0; i < dialog->childCount(); ++i)
      if (dialog->GetChild(i)->activeSelf()) {
        Qz::Logger::LogError("对话有激活，关闭寻路回调");
        return;
      }
  } else if (!focus || focus->typeName() != "WinHome") {
    Qz::Logger::LogError(Qz::Format("不是home界面，关闭寻路回调{0}", focus ? focus->typeName() : std::string()));
    return;
  }
  if (!Model::User::Me || Model::User::Me->JoinCampStep.empty()) return;
  // The step is read again here, not carried over from the click, so the talk matches the list as
  // it is on arrival.
  auto talk = CampTalkOf(Model::User::Me->JoinCampStep.front());
  if (!talk) return;
  // AnalysisContent runs on a private copy, which leaves the shared table row as it was loaded.
  auto copy = std::make_shared<Config::TaskSpeak>(talk->talk_id, talk->npc_id);
  copy->_content = talk->_content;
  copy->Localization_content = talk->Localization_content;
  copy->AnalysisContent();
  currSpeak = std::move(copy);
  talkIndex = 0;
  ShowSpeak();
}

void JoinCampGuideStep::WaitBattleFinished(int32_t, bool) {
  // Removed first, because ShowSpeak adds the same listener again if another battle is already
  // running; otherwise one battle's end would call this twice. The callback has to name the same
  // object and method as the one added.
  listener.RemoveListener<int32_t, bool>(
      TaskTalk::kBattleFinishEvent, Messenger::Callback<int32_t, bool>(this, &JoinCampGuideStep::WaitBattleFinished));
  ShowSpeak();
}

// Shows the line at talkIndex or ends the talk. The loop repeats only to pass over lines with
// npcid -2; every other path returns and waits for a click, a battle's end or a window.
void JoinCampGuideStep::ShowSpeak() {
  for (;;) {
    if (ActorWorld::Get().IsInBattle()) {
      // The same sentence comes back after the battle.
      listener.AddListener<int32_t, bool>(TaskTalk::kBattleFinishEvent,
                                          Messenger::Callback<int32_t, bool>(this, &JoinCampGuideStep::WaitBattleFinished));
      CampCallWin(Dialog(), TaskTalk::kHideDialogOrPlot, false);
      return;
    }
    const size_t count = currSpeak ? currSpeak->Speaklist.size() : 0;
    // With three lines, index 3 means the talk is over.
    if (talkIndex < 0 || static_cast<size_t>(talkIndex) >= count) {
      HomeWindow::ControlHomeActive(true, false);
      MainWin* dialog = Dialog();
      // Without an open dialog the talk ends here with the step list and the stored step
      // unchanged, so it can be started again.
      if (!dialog) return;
      dialog->Close();
      npcDialog = {};
      auto& steps = Model::User::Me->JoinCampStep;
      if (!steps.empty()) steps.erase(steps.begin());
      // Steps 1, 2 and 3 play cutscenes 41, 42 and 43. The step isn't stored yet: OpenJoinCamp
      // does that when the cutscene ends, so leaving the game during it brings the same talk back.
      if (currStep >= 1 && currStep <= 3) {
        DramaManager::PlayMyDrama(Camp_Task_Plot[static_cast<size_t>(currStep - 1)]);
      } else if (currStep == 0) {
        // The first talk has no cutscene, so no end event will advance it and the step is stored
        // here. InitShow reads the stored value, which is why StoreStep comes first.
        currStep = 1;
        StoreStep(1);
        InitShow();
      }
      return;
    }
    const auto& line = currSpeak->Speaklist[static_cast<size_t>(talkIndex)];
    if (line.npcid == -2) {
      ++talkIndex;
      continue;
    }
    // The special ids -1 and -3 are passed on as the kind; an ordinary NPC id such as 7001 gives
    // 0.
    const int32_t kind = line.npcid == -1 || line.npcid == -3 ? line.npcid : 0;
    const engine::Ref<JoinCampGuideStep> self(this);
    const TaskTalk::Callback next([self] {
      if (JoinCampGuideStep* row = self.get()) row->SubmitTaskTalk();
    });
    // A dialog that is already open gets the new line and a new click callback, so one window
    // serves the whole talk.
    if (MainWin* dialog = Dialog()) {
      CampCallWin(dialog, TaskTalk::kUpdateDialogContent, TaskTalk::DialogLine{line.npcid, line.content, kind, nullptr, {}});
      CampCallWin(dialog, TaskTalk::kSetClickCallBack, next);
      return;
    }
    WindowManager* manager = CampWindows();
    if (!manager) return;
    auto info = manager->CreateWindow(BundlePath::commonui, MainWinFile::npcDialog, TaskTalk::kDialogClass);
    // The values travel as an untyped list, so their order and types are part of the agreement
    // with the dialog.
    std::vector<std::any> param{std::any(line.npcid), std::any(line.content), std::any(kind), std::any(std::string())};
    info->SetShowCoverBack(false).SetParam(std::any(std::move(param)));
    // The window is handed over through this callback, by which time the row may be gone. Keeping
    // it in npcDialog lets Dialog find it for the next line.
    info->SetOpenWindowCallBack(WindowManager::Winopencallback([self, next](MainWin* win) {
      JoinCampGuideStep* row = self.get();
      if (!row || !win) return;
      row->npcDialog = engine::Ref<MainWin>(win);
      CampCallWin(win, TaskTalk::kSetClickCallBack, next);
    }));
    info->Open();
    return;
  }
}

void JoinCampGuideStep::SubmitTaskTalk() {
  // Stepping past the last line is intended: ShowSpeak takes the out-of-range index as the end of
  // the talk.
  ++talkIndex;
  ShowSpeak();
}

void JoinCampGuideStep::OpenJoinCamp(int32_t id) {
  // Other cutscenes raise the same event and must not move the step.
  if (id != 41 && id != 42 && id != 43) return;
  // After cutscene 41, step 1 becomes 2 and is stored. After 43 the stored value is 4, which
  // InitShow caps, setting currStep back to 3.
  ++currStep;
  StoreStep(currStep);
  InitShow();
}
