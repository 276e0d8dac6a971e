/*
 * Runs a talk one line at a time, spoken by an NPC, by a copy of the player's body or as
 * narration. A line arrives through OnInit or UpdateDialogContent; init picks the view from type
 * and owner, and StartTyping types the text. A press, CountDown or AutoNext then leads to Next,
 * which opens the challenge panel, calls clickCallBack or closes the window. A line may hide the
 * HUD, joystick and other actors and move the camera, so both ways out, Close and OnDestroy, put
 * them back. Routines and tweens are kept in members so that they can be stopped or replaced.
 */
#include "home/WinNpcDialog.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "actors/ActorWorld.h"
#include "actors/CharacterManager.h"
#include "actors/FirstControl.h"
#include "actors/HomeWindow.h"
#include "actors/Npc.h"
#include "actors/NpcDialogPlug.h"
#include "actors/NpcDialogCalls.h"
#include "actors/NpcTaskGrid.h"
#include "actors/NpcTaskPlug.h"
#include "actors/Player.h"
#include "actors/ThirdCamera.h"
#include "battle/boss/NpcChallengeSend.h"
#include "engine/core/AnyParam.h"
#include "items/RewardCells.h"
#include "protocol/common/NDCAccount.h"
#include "protocol/common/account.pb.h"
#include "boot/main/Main.h"
#include "boot/sound/MainSound.h"
#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/ui/UiTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"
#include "home/HomeParts.h"
#include "model/Club.h"
#include "model/Task.h"
#include "model/TaskManager.h"
#include "model/User.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "net/NetDataController.h"
#include "net/NetDataControllerManager.h"
#include "protocol/pet/ControlGetNewPetData.h"
#include "protocol/pet/NDCPet.h"
#include "protocol/task/NDCTask.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "qz/Tools.h"
#include "tables/BattleTables.h"
#include "tables/NpcTables.h"
#include "tables/RewardTables.h"
#include "tables/TaskRingTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "world/MapScene.h"
#include "world/MapSceneManager.h"
#include "world/MapDramas.h"
#include "tasks/MissonItem.h"

namespace {

using templateparts::NodeRef;
using templateparts::Show;

constexpr const char* kNoNpc = "该地图上没有找到此npc：{0}";
// Parallel to kRingTexts and runbtns: index i belongs to ring type i + 1, so "senior" at index 2
// is type 3 with text "-100704". Reordering one of them alone changes which ring a button asks
// for.
constexpr const char* kRingButtons[] = {"primary", "intermediate", "senior"};
constexpr const char* kRingTexts[] = {"-100702", "-100703", "-100704"};
// The talk gestures: idle, talk1, talk2.
constexpr int32_t kGestures[] = {0, 55, 56};

engine::Ref<engine::Text> TextRef(engine::SceneObject* node) {
  return engine::Ref<engine::Text>(homeparts::Text(node));
}

WindowManager* Windows() { return WindowManager::Instance().get(); }

MainWin* OpenWindow(const char* type) {
  WindowManager* manager = Windows();
  return manager ? manager->GetWindow(type) : nullptr;
}

// Null while there is no CharacterManager or it holds no character, so callers test the result.
Player* Me() { return CharacterManager::Exists() ? CharacterManager::Singleton().myCharacter.get() : nullptr; }

// The NPC an opener names: by the id it is filed under (a local NPC is filed
// under its table id), else a server NPC of that table row.
NPC* NpcOfTableId(int32_t id) {
  if (!CharacterManager::Exists() || id == 0) return nullptr;
  CharacterManager& actors = CharacterManager::Singleton();
  if (NPC* npc = actors.GetNpcById(id)) return npc;
  return actors.GetNpcByProtoId(id);
}

std::string PlayerNick() { return Model::User::Me ? Model::User::Me->Nick : std::string(); }

int32_t PlayerLv() { return Model::User::Me ? Model::User::Me->Lv() : 0; }

// The search goes on behind the inserted text, so a replacement that contains the pattern is not
// expanded again. "[0], hi [0]" with "Al" becomes "Al, hi [0]", the search resumes at 2, finds 7
// and ends with "Al, hi Al". The pattern must not be empty, or the loop would not end.
void Replace(std::string& text, const std::string& what, const std::string& with) {
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
}

void ShowJoyStick(bool show) {
  if (MainWin* joystick = OpenWindow("WinJoyStick")) joystick->gameObject()->SetActive(show);
}

void ShowWorldCanvas(bool show) {
  if (Main* main = Main::Existing())
    if (engine::Canvas* canvas = main->WorldCanvas.get()) canvas->gameObject()->SetActive(show);
}

// Decides two things: whether AutoNext may advance a line, and whether HideOtherObj broadcasts
// kAutoTaskEvent. A kind added here gets both.
bool IsAutomaticTask(const Model::Task& task) {
  switch (task.TaskType) {
    case Config::Task::跑环:
    case Config::Task::试炼:
    case Config::Task::治安任务:
    case Config::Task::家族: return true;
    default: return false;
  }
}

std::shared_ptr<Model::Task> SelectedTask() {
  return MissonItem::SelectTask;
}

}  // namespace

// --- Registration ---

void WinNpcDialog::Register() {
  // The lookup keeps a repeated call from registering the class twice. The hook goes through
  // openedDialog each time it runs, so it does nothing while no dialog is open.
  if (!engine::ComponentRegistry::Find(NpcDialogCalls::kClass))
    engine::ComponentRegistry::Register<WinNpcDialog>(NpcDialogCalls::kClass);
  NpcTaskGridHooks::hideDialogTasks = [] {
    if (WinNpcDialog* dialog = openedDialog.get()) Show(dialog->showTasks.get(), false);
  };
}

// --- Creation ---

void WinNpcDialog::Awake() {
  MainWin::Awake();
  // The newest window takes this slot, and OnDestroy empties it only if it still points at the
  // window being destroyed.
  openedDialog = engine::Ref<WinNpcDialog>(this);
  Receive(TaskTalk::kUpdateDialogContent, &WinNpcDialog::UpdateLine);
  Receive(TaskTalk::kSetClickCallBack, &WinNpcDialog::SetClickCallBack);
  Receive(TaskTalk::kSetCurrTask, &WinNpcDialog::SetCurrTask);
  Receive(TaskTalk::kHideDialogOrPlot, &WinNpcDialog::HideDialogOrPlot);
  Receive(TaskTalk::kHideDialogorPlot, &WinNpcDialog::HideDialogorPlot);
  Receive(NpcDialogCalls::kShowTaskBtn, &WinNpcDialog::ShowTaskBtn);
  Receive(NpcDialogCalls::kShowRunIvl, &WinNpcDialog::ShowRunIvl);
  Receive(NDCPet::kHoldPetCreated, &WinNpcDialog::HoldPetCreated);
  Receive(NDCTask::kRecTaskStartRing, &WinNpcDialog::RecTaskStartRing);
  Receive("RecCampReceiveJoinCampTaskReq", &WinNpcDialog::RecCampReceiveJoinCampTaskReq);
  Receive(NDCAccount::kOnGetOtherUserInfo, &WinNpcDialog::OnGetOtherUserInfo);

  engine::SceneObject* self = gameObject();
  npcdialogTran = NodeRef(self, "DialogTalk");
  engine::SceneObject* talk = npcdialogTran.get();
  npcTalk = NodeRef(talk, "leftTalk");
  npcName = TextRef(templateparts::Child(npcTalk.get(), "namebg/name"));
  playerTalk = NodeRef(talk, "rightTalk");
  playerName = TextRef(templateparts::Child(playerTalk.get(), "namebg/name"));
  talkTran = NodeRef(talk, "talk");
  talkText = TextRef(templateparts::Child(talkTran.get(), "text"));
  showTasks = NodeRef(talk, "ShowTask");
  taskBtns = NodeRef(talk, "ShowTask/Content");
  task_clone = NodeRef(taskBtns.get(), "item");
  NextBtn = NodeRef(talk, "btnNext");
  clickImage = NodeRef(talk, "talk/btnNext/Image");
  mask_obj = NodeRef(talk, "mask");
  showruntran = NodeRef(self, "DialogTalk/ShowRunLvl");
  engine::SceneObject* runContent = templateparts::Child(showruntran.get(), "Content");
  for (size_t i = 0; i < runbtns.size(); ++i) runbtns[i] = NodeRef(runContent, kRingButtons[i]);
  plotTalkTran = NodeRef(self, "PlotTalk");
  bgBtn = NodeRef(plotTalkTran.get(), "bg");
  playerInfo = NodeRef(plotTalkTran.get(), "mid/playerInfo");
  desc = TextRef(templateparts::Child(playerInfo.get(), "Text"));
  skipBtn = NodeRef(plotTalkTran.get(), "mid/exit");
  NpcChallange = NodeRef(self, "NpcChallange");
  engine::SceneObject* challenge = NpcChallange.get();
  Challange_npc_name = TextRef(templateparts::Child(challenge, "bg/top/Text"));
  Challange_limit_type = TextRef(templateparts::Child(challenge, "bg/top/Text (1)"));
  Challange_Limit_tip = TextRef(templateparts::Child(challenge, "bg/top/Text (1)/Text"));
  npc_pets[0] = NodeRef(challenge, "bg/mid/Lineup/grid");
  // The first cell is plain "grid" and the later ones carry their index, so i = 2 looks up
  // "bg/mid/Lineup/grid (2)".
  for (size_t i = 1; i < npc_pets.size(); ++i)
    npc_pets[i] = NodeRef(challenge, Qz::Format("bg/mid/Lineup/grid ({0})", i).c_str());
  Challange_rewards = NodeRef(challenge, "bg/mid/reward");
  npc_rewards[0] = NodeRef(challenge, "bg/mid/reward/grid");
  npc_rewards[1] = NodeRef(challenge, "bg/mid/reward/grid (1)");
  npc_rewards[2] = NodeRef(challenge, "bg/mid/reward/grid (2)");
  // ShowNpcChallange and ShowReward write prop ids into this component, so a cell without one gets
  // it here, while an existing one is kept.
  const auto giveCell = [](const engine::Ref<engine::SceneObject>& cell) {
    if (engine::SceneObject* node = cell.get(); node && !node->GetComponent<ShowRewardGridData>())
      node->AddComponent<ShowRewardGridData>();
  };
  for (const auto& cell : npc_pets) giveCell(cell);
  for (const auto& cell : npc_rewards) giveCell(cell);
  Challange_win = NodeRef(challenge, "bg/mid/Challange_win");
  Challange_begin_Btn = NodeRef(challenge, "bg/mid/Button");
  Challange_leave_Btn = NodeRef(challenge, "bg/mid/Button (1)");

  Show(showTasks.get(), false);
  Show(taskBtns.get(), false);
  // The template row stays hidden; ShowTaskBtn switches on the clones it makes from it.
  Show(task_clone.get(), false);
  ShowRunIvl(false);
  Show(mask_obj.get(), false);
  Show(plotTalkTran.get(), false);
  Show(NpcChallange.get(), false);
  // Cleared because ShowNpcChallange writes this label for two known conditions only and leaves it
  // alone for others.
  templateparts::SetLabel(Challange_limit_type.get(), std::string());
  // The loop count of -1 makes the bobbing endless, so the tween is kept in arrowTween for
  // OnDestroy to kill.
  if (engine::SceneObject* arrow = clickImage.get())
    arrowTween = engine::DOLocalMoveY(arrow, 50, 0.5f).SetLoops(-1, engine::LoopType::Yoyo);
}

void WinNpcDialog::Start() {
  MainWin::Start();
  NetDataControllerManager& controllers = NetDataControllerManager::Singleton();
  _NDCAccount = engine::Ref<NetDataController>(controllers.GetModel(NDCType::NDCAccount));
  modelTask = engine::Ref<NetDataController>(controllers.GetModel(NDCType::NDCTask));
  if (NetDataController* task = modelTask.get()) {
    // Registers this node for the task controller's answers, which the Receive bindings made in
    // Awake route to methods. OnDestroy removes the views again.
    task->AddView(NDCTask::kRecTaskStartRing, gameObject());
    task->AddView("RecCampReceiveJoinCampTaskReq", gameObject());
  }
  if (NetDataController* account = _NDCAccount.get()) account->AddView(NDCAccount::kOnGetOtherUserInfo, gameObject());
  init();
  const engine::Ref<WinNpcDialog> self(this);
  // A button that the layout lacks is skipped, so the other buttons still get their click.
  auto bind = [&](engine::SceneObject* button, auto click) {
    if (!button) return;
    AddEventCallBack(button, engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self, [this, click](engine::PointerEventData&) { click(); }),
                     UIType::CommonButton);
  };
  bind(bgBtn.get(), [this] { Plot_OnClick(); });
  bind(skipBtn.get(), [this] { Plot_OnClick_Skip(); });
  bind(NextBtn.get(), [this] { OnClick(); });
  for (size_t i = 0; i < runbtns.size(); ++i) {
    const std::string name = kRingButtons[i];
    bind(runbtns[i].get(), [this, name] { OnclickRun(name); });
  }
  bind(Challange_begin_Btn.get(), [this] { OnClickChallenge(); });
  bind(Challange_leave_Btn.get(), [this] { Close(); });
  listener.AddListener<int>(GlobalEvent_Type::剧情开始, {this, &WinNpcDialog::OnDramaStart});
  listener.AddListener<int>(GlobalEvent_Type::剧情结束, {this, &WinNpcDialog::OnDramaEnd});
  listener.AddListener<>(GlobalEvent_Type::控制移动_开始, {this, &WinNpcDialog::CloseNow});
  listener.AddListener<>(NDCAccount::kEnterGameEvent, {this, &WinNpcDialog::CloseNow});
  // A window opened in the middle of a cutscene gets no start event, so the handler is called by
  // hand. It has to follow init, which would otherwise switch the panel back on.
  if (MapDramas::MyDrama()) OnDramaStart(0);
}

void WinNpcDialog::OnEnable() {
  MainWin::OnEnable();
  if (MainWin* photo = OpenWindow("WinPhotograph")) photo->Close();
  // The preview is only hidden, not closed. win_pre remembers it so that ShowPreviewAgain can
  // bring it back when the dialog ends.
  if (MainWin* preview = OpenWindow("WinPhotoPreview")) {
    preview->gameObject()->SetActive(false);
    win_pre = engine::Ref<MainWin>(preview);
  }
  HomeWindow::ControlHomeActive(type != 0, false);
  RestartAutoNext();
}

void WinNpcDialog::OnInit(std::any param) {
  MainWin::OnInit(param);
  const auto* values = engine::ParamCast<std::vector<std::any>>(&param);
  // The parameter is a list of NPC table id, text, type and, optionally, a sound name. With fewer
  // than three values the fields keep what they had.
  if (!values || values->size() < 3) return;
  const auto asInt = [](const std::any& value) {
    // Numbers may come boxed in either width; another type counts as 0, just as an unknown text
    // type counts as empty.
    if (const auto* v = engine::ParamCast<int32_t>(&value)) return *v;
    if (const auto* v = engine::ParamCast<int64_t>(&value)) return static_cast<int32_t>(*v);
    return 0;
  };
  const auto asText = [](const std::any& value) {
    if (const auto* v = engine::ParamCast<std::string>(&value)) return *v;
    if (const auto* v = engine::ParamCast<const char*>(&value)) return std::string(*v);
    return std::string();
  };
  speakContent = asText((*values)[1]);
  type = asInt((*values)[2]);
  // An id of 0 leaves owner as it is, unlike in UpdateDialogContent, where 0 clears it.
  if (const int32_t id = asInt((*values)[0]); id != 0) {
    owner = engine::Ref<NPC>(NpcOfTableId(id));
    if (!owner) Qz::Logger::LogError(Qz::Format(kNoNpc, id));
  }
  if (values->size() > 3) Sound_asst = asText((*values)[3]);
}

void WinNpcDialog::UpdateLine(TaskTalk::DialogLine line) {
  UpdateDialogContent(line.npcid, std::move(line.content), line.type, std::move(line.task), std::move(line.sound));
}

void WinNpcDialog::UpdateDialogContent(int32_t npcid, std::string content, int32_t kind,
                                       std::shared_ptr<Model::Task> task, std::string sound) {
  // An id of 0 marks a line without an NPC. An id that finds no NPC is logged and also leaves
  // owner empty, so with type 0 init takes the player's view for it.
  if (npcid != 0) {
    NPC* npc = NpcOfTableId(npcid);
    if (!npc) {
      Qz::Logger::LogError(Qz::Format(kNoNpc, npcid));
    } else {
      // Kept through the player's own lines, when owner is empty, because PlaceTalkCopy stands the
      // player's copy in front of this body.
      lastTalkNpc = npc->mainBody;
    }
    owner = engine::Ref<NPC>(npc);
  } else {
    owner = {};
  }
  type = kind;
  CurrTask = std::move(task);
  speakContent = std::move(content);
  Sound_asst = std::move(sound);
  init();
}

// --- Showing a line ---

void WinNpcDialog::init() {
  // Type -1 is narration on the plot panel and type 0 is a spoken line, by the NPC if owner is set
  // and by the player otherwise. Another type changes no panel and only restarts the AutoNext
  // timer.
  if (type == -1) {
    HomeWindow::ControlHomeActive(true, false);
    Show(npcdialogTran.get(), false);
    Show(plotTalkTran.get(), true);
    narrationRoutine.Stop();
    narrationRoutine = StartRoutine(Narration());
  } else if (type == 0) {
    ShowJoyStick(false);
    HomeWindow::ControlHomeActive(false, false);
    ShowWorldCanvas(false);
    Show(npcdialogTran.get(), true);
    Show(plotTalkTran.get(), false);
    // A wait left from an earlier player line would otherwise call ShowPlayerSpeak later and write
    // over the line shown now.
    playerModelRoutine.Stop();
    if (owner)
      ShowNpcSpeak();
    else
      playerModelRoutine = StartRoutine(WaitPlayerModel());
  }
  RestartAutoNext();
}

void WinNpcDialog::ShowNpcSpeak() {
  NPC* npc = owner.get();
  // The old tween must go before the label is cleared, or it would keep writing the previous line
  // into it.
  StopTyping();
  templateparts::SetLabel(talkText.get(), std::string());
  Show(mainPlayerBody.get(), false);
  Player* me = Me();
  // With a RoomID other than 0 the camera, the other actors and the joystick are left alone, and
  // only the talk panel changes.
  if (!me || me->RoomID == 0) {
    if (npc && npc->DialogPlugin) npc->DialogPlugin->InitCamera(npc->gameObject());
    if (CharacterManager::Exists()) {
      CharacterManager::Singleton().ShowOrHideAllNPC(false, npc ? npc->id : 0);
      CharacterManager::Singleton().ShowOrHideAllPlayer(false, false);
    }
    ShowJoyStick(false);
  }
  // The gesture plays on the first NPC line of a run. ShowPlayerSpeak resets the flag, so the NPC
  // gestures again when the talk returns to it. The bound 3 matches the entries of kGestures and
  // has to change with them, here and in ShowPlayerSpeak.
  if (!IsNpcViewFirst && npc) {
    npc->PlayActionAnimation(kGestures[Qz::Tools::CRandom().Next(0, 3)]);
    IsNpcViewFirst = true;
  }
  Show(npcTalk.get(), true);
  Show(playerTalk.get(), false);
  Show(talkTran.get(), false);
  // The name is the player's own text: it must not add markup.
  templateparts::SetLabel(playerName.get(), Qz::Format(kNpcNameColour, engine::RichText::Escape(PlayerNick())));
  SpeakText = speakContent;
  // "[0]" takes the text of the player's name label, colour markup included, so that label has to
  // be set before this step even though the player's side is hidden.
  Replace(SpeakText, "[0]", playerName ? playerName->text() : std::string());
  Replace(SpeakText, "[1]", npc ? npc->npc_name : std::string());
  StartTyping(talkText.get(), SpeakText);
  templateparts::SetLabel(npcName.get(), Qz::Format("<color=white>{0}</color>", npc ? npc->npc_name : std::string()));
  IsPlayerViewFirst = false;
  // Text and name are already set here, so a missing body costs only its activation and the voice,
  // not the line.
  if (!npc || !npc->mainBody) {
    Qz::Logger::LogError(Qz::Format("Npc:{0}mainBody为空", npc ? npc->tesk_id : 0));
    return;
  }
  npc->mainBody->SetActive(true);
  if (!Sound_asst.empty())
    if (auto* main = engine::SceneObject::FindRootByPath("Main"))
      if (auto* sound = main->GetComponent<MainSound>()) sound->PlayRoleSound(Sound_asst, npc->gameObject());
}

// PlaceTalkCopy clones the player's main body, so the line waits, checking once a frame, until
// that body has loaded.
engine::Routine WinNpcDialog::WaitPlayerModel() {
  for (;;) {
    Player* me = Me();
    if (me && me->LoadMainBodyComplate()) break;
    co_await engine::Yield;
  }
  ShowPlayerSpeak();
}

// Makes the copy once and keeps it for later lines; ShowNpcSpeak merely hides it. It is placed
// under the player's parent, so it does not move with the player and is not part of this window's
// tree.
void WinNpcDialog::PlaceTalkCopy() {
  Player* me = Me();
  if (mainPlayerBody || !me || !me->mainBody) return;
  engine::SceneObject* parent = me->gameObject()->parent();
  engine::SceneObject* copy = engine::Instantiate(me->mainBody.get(), parent);
  copy->SetName(Qz::Format("Talk_{0}", me->id));
  mainPlayerBody = engine::Ref<engine::SceneObject>(copy);
  engine::SceneObject* npc = lastTalkNpc.get();
  // No NPC has spoken through UpdateDialogContent yet, so the copy stands where the player is and
  // keeps the player's rotation.
  if (!npc) {
    engine::Vector3 at = me->position();
    at = ActorWorld::Get().GetRightGroundPos(at, 5);
    copy->SetPosition(at);
    copy->SetRotation(me->gameObject()->rotation());
    return;
  }
  // Two units along the NPC's forward direction, then put on the ground: an NPC at (0, 0, 0)
  // facing +z gets the copy at (0, ground height, 2), turned back towards it.
  engine::Vector3 at = npc->position() + (npc->rotation() * engine::Vector3::forward()) * 2.0f;
  at = ActorWorld::Get().GetRightGroundPos(at, 2.3f);
  copy->SetPosition(at);
  engine::Vector3 facing = npc->position() - at;
  // Dropping the height keeps the copy upright on a slope. The length test skips the turn when
  // both stand on the same spot, where there is no direction to look in.
  facing.y = 0;
  if (facing.sqrMagnitude() > 0) copy->SetRotation(engine::Quaternion::LookRotation(facing.normalized()));
}

void WinNpcDialog::ShowPlayerSpeak() {
  StopTyping();
  templateparts::SetLabel(talkText.get(), std::string());
  PlaceTalkCopy();
  Player* me = Me();
  // In a room, or in or on water, the copy is hidden and the camera stays put, but the name and
  // text below are still shown.
  if (!me || me->RoomID != 0 || me->IsInOrOnWater()) {
    Show(mainPlayerBody.get(), false);
  } else if (engine::SceneObject* copy = mainPlayerBody.get()) {
    copy->SetActive(true);
    // Mirrors IsNpcViewFirst: the copy gestures on the first player line of a run, and
    // ShowNpcSpeak clears the flag.
    if (!IsPlayerViewFirst) {
      gestureRoutine.Stop();
      gestureRoutine = StartRoutine(PlayCopyGesture(kGestures[Qz::Tools::CRandom().Next(0, 3)]));
    }
    IsPlayerViewFirst = true;
    if (CharacterManager::Exists()) {
      CharacterManager::Singleton().ShowOrHideAllNPC(false, 0);
      CharacterManager::Singleton().ShowOrHideAllPlayer(false, false);
    }
    ShowJoyStick(false);
    if (ThirdCamera* camera = FirstControl::thirdCamera.get()) {
      // Puts the camera 2.2 units in front of the copy and 1.3 above it, looking back with a pitch
      // of 6. At yaw 90 the offset is (2.2, 1.3, 0) and the camera's yaw is -90.
      const float yaw = copy->localEulerAngles().y;
      const float rad = yaw * std::numbers::pi_v<float> / 180.0f;
      const engine::Vector3 position = copy->position() + engine::Vector3{2.2f * std::sin(rad), 1.3f, 2.2f * std::cos(rad)};
      camera->NpcTalkView(copy, position, engine::Vector3{6, yaw - 180, 0});
    }
  }
  Show(npcTalk.get(), false);
  Show(playerTalk.get(), true);
  Show(talkTran.get(), false);
  templateparts::SetLabel(playerName.get(), Qz::Format(kPlayerNameColour, engine::RichText::Escape(PlayerNick())));
  SpeakText = speakContent;
  Replace(SpeakText, "[0]", playerName ? playerName->text() : std::string());
  Replace(SpeakText, "[1]", std::string());
  StartTyping(talkText.get(), SpeakText);
  IsNpcViewFirst = false;
}

engine::Routine WinNpcDialog::PlayCopyGesture(int32_t gesture) {
  // The animator is looked up afresh after each wait, because the copy may have been destroyed in
  // the meantime.
  const std::function<engine::Animator*()> animatorOf = [this]() -> engine::Animator* {
    engine::SceneObject* copy = mainPlayerBody.get();
    return copy ? copy->GetComponentInChildren<engine::Animator>() : nullptr;
  };
  if (engine::Animator* animator = animatorOf()) animator->SetBool("interrupt", true);
  static const engine::WaitForSeconds settle{0.2f};
  co_await settle;
  engine::Animator* animator = animatorOf();
  if (!animator) co_return;
  animator->SetBool("interrupt", false);
  animator->SetInteger("actionType", gesture);
  co_await engine::Yield;
  // actionType holds the gesture for a single frame and then returns to 0; the "interrupt" flag
  // was held for 0.2 s before that.
  if (engine::Animator* again = animatorOf()) again->SetInteger("actionType", 0);
}

engine::Routine WinNpcDialog::Narration() {
  StopTyping();
  templateparts::SetLabel(desc.get(), std::string());
  engine::SceneObject* panel = plotTalkTran.get();
  const char* images[] = {"bg", "mid/playerInfo/Image", "mid/playerInfo/Image (1)", "mid/playerInfo/Image (2)"};
  for (const char* path : images)
    if (engine::SceneObject* node = templateparts::Child(panel, path))
      if (auto* image = node->GetComponent<engine::Image>()) {
        // Towards 255 in every channel: the channels saturate within a second.
        auto fade = engine::DOColor(image, engine::Color{255, 255, 255, 255}, 200);
        // Compares pointers, not text, which works because path was taken from images itself. The
        // background thus keeps the default ease and the other three run linearly.
        if (path != images[0]) fade.SetEase(engine::Ease::Linear);
      }
  static const engine::WaitForSeconds half{0.5f};
  co_await half;
  std::string line = speakContent;
  // Narration does not set the name label, so "[0]" takes whatever the last spoken line left in
  // it. "[1]" is removed, as there is no NPC to name.
  Replace(line, "[0]", playerName ? playerName->text() : std::string());
  Replace(line, "[1]", std::string());
  SpeakText = line;
  StartTyping(desc.get(), SpeakText);
}

// Shared by the spoken views and narration; only the spoken text has a box to switch on. Callers
// stop the previous tween first, since TextAnim is simply overwritten here.
void WinNpcDialog::StartTyping(engine::Text* text, const std::string& line) {
  if (text == talkText.get()) Show(talkTran.get(), true);
  const size_t length = engine::utf8::Utf16Length(line);
  time_cd = static_cast<float>(length / kTypingChars) * kTypingStep;
  // Without a text component there is neither a tween nor a count-down, so the line advances by a
  // press or AutoNext.
  if (!text) return;
  text->SetText(std::string());
  text->SetFontSize(kFontSize);
  text->SetSupportRichText(true);
  // An empty line, for one, has no typing time. It is set at once and the count-down starts here,
  // because no tween will finish and start it.
  if (time_cd <= 0) {
    text->SetText(line);
    StartCountDown();
    return;
  }
  // The count-down begins when the typing is done, not when the line appears. TextAnim is emptied
  // first so that the next click sees a finished line and goes on to Next.
  TextAnim = engine::DOText(text, line, time_cd).SetEase(engine::Ease::Linear).OnComplete(this, [this] {
    TextAnim = {};
    StartCountDown();
  });
}

void WinNpcDialog::CompleteTyping() {
  if (TextAnim.IsActive()) TextAnim.Complete();
}

void WinNpcDialog::StopTyping() {
  TextAnim.Kill();
  TextAnim = {};
}

// --- Advancing ---

void WinNpcDialog::StartCountDown() {
  countDownRoutine.Stop();
  countDownRoutine = StartRoutine(CountDown());
}

bool WinNpcDialog::CountDownRunning() const { return countDownRoutine.IsRunning(); }

engine::Routine WinNpcDialog::CountDown() {
  // Above limitLV lines do not advance by this timer; a level equal to limitLV still gets it.
  if (PlayerLv() > limitLV) co_return;
  // EndTime holds the moment the wait began, despite its name. Begun at 12.0 with a Duration of 5,
  // for example, the loop breaks on the first frame at or past 17.0.
  EndTime = engine::Time::time();
  for (;;) {
    // A key or touch ends the timer without advancing, because a press on the button reaches
    // OnClick by itself; doing both could skip a line.
    if (engine::Input::anyKey() || engine::Input::touchCount() > 0) co_return;
    if (engine::Time::time() - EndTime >= static_cast<float>(Duration)) break;
    co_await engine::Yield;
  }
  OnClick();
}

void WinNpcDialog::RestartAutoNext() {
  autoNextRoutine.Stop();
  // A hidden window gets no timer; OnEnable calls this again when it is shown.
  if (gameObject() && gameObject()->activeInHierarchy()) autoNextRoutine = StartRoutine(AutoNext());
}

bool WinNpcDialog::AutoNextRunning() const { return autoNextRoutine.IsRunning(); }

engine::Routine WinNpcDialog::AutoNext() {
  static const engine::WaitForSeconds wait{kAutoNextSeconds};
  co_await wait;
  const auto selected = SelectedTask();
  // Both tasks are read after the wait, so a selection changed meanwhile counts. The line moves on
  // only if its own task is the selected one and of an automatic kind.
  if (CurrTask && selected && selected->TaskID == CurrTask->TaskID && IsAutomaticTask(*selected)) OnClick();
}

void WinNpcDialog::OnClick() {
  // The first click completes the typing and a later one advances. AutoNext can arrive here during
  // typing too, so its timer restarts to give the full line its own wait.
  if (TextAnim.IsActive()) {
    if (talkTran) CompleteTyping();
    RestartAutoNext();
    return;
  }
  Next(false);
  // Last: a line the callback has just shown complete waits for a press.
  countDownRoutine.Stop();
}

void WinNpcDialog::Plot_OnClick() {
  if (TextAnim.IsActive()) {
    CompleteTyping();
    return;
  }
  Next(false);
}

void WinNpcDialog::Plot_OnClick_Skip() {
  // Unlike Plot_OnClick, which first completes the text, skipping drops the tween and advances
  // with this one press.
  StopTyping();
  Next(true);
}

// The order is the rule: a waiting challenge goes before the callback, and the window closes only
// when there is neither.
void WinNpcDialog::Next(bool) {
  if (npcChallengedata) {
    HideDialogOrPlot(true);
    ShowNpcChallange();
  } else if (clickCallBack) {
    // A copy: the callback may close this window or hand it a new one.
    nonParamDelegate callback = clickCallBack;
    callback();
  } else {
    Close();
  }
}

// --- Panels ---

void WinNpcDialog::HideDialogOrPlot(bool ishideother) {
  // Both view flags are reset so that the next line gestures again. With ishideother true, as Next
  // passes it before the challenge panel, the HUD and joystick stay as they are.
  Show(npcdialogTran.get(), false);
  Show(plotTalkTran.get(), false);
  IsNpcViewFirst = false;
  IsPlayerViewFirst = false;
  if (!ishideother) {
    HomeWindow::ControlHomeActive(true, false);
    ShowJoyStick(true);
  }
}

// Differs from HideDialogOrPlot by one letter in the name, but goes further: through HideOtherObj
// it also restores the world canvas, the actors and the camera.
void WinNpcDialog::HideDialogorPlot() {
  Show(npcdialogTran.get(), false);
  Show(plotTalkTran.get(), false);
  IsNpcViewFirst = false;
  IsPlayerViewFirst = false;
  HideOtherObj(true);
}

// The argument means show, whatever the name suggests: true brings the surroundings back and false
// hides them. The camera is recovered in both cases.
void WinNpcDialog::HideOtherObj(bool show) {
  ShowWorldCanvas(show);
  if (CharacterManager::Exists()) {
    CharacterManager::Singleton().ShowOrHideAllPlayer(show, false);
    CharacterManager::Singleton().ShowOrHideAllNPC(show, 0);
  }
  HomeWindow::ControlHomeActive(show, false);
  ShowJoyStick(show);
  if (ThirdCamera* camera = FirstControl::thirdCamera.get()) camera->RecoveryCamera();
  if (show)
    if (const auto selected = SelectedTask(); selected && IsAutomaticTask(*selected)) Messenger::Broadcast(kAutoTaskEvent);
}

void WinNpcDialog::ShowTaskBtn(bool show) {
  engine::SceneObject* content = taskBtns.get();
  // Child 0 is the template and is kept. DestroyImmediate is needed because the loop waits for
  // childCount to fall; a deferred destroy would leave it unchanged and the loop would not end.
  if (content)
    while (content->childCount() > 1) engine::DestroyImmediate(content->GetChild(content->childCount() - 1));
  Show(showTasks.get(), show);
  Show(content, true);
  NPC* npc = owner.get();
  NpcTaskPlug* plug = npc ? npc->TaskPlugin.get() : nullptr;
  // Rows are built only when the NPC carries at least two tasks. Finished ones are left out
  // afterwards, so a list of two can still give a single row.
  if (!plug || plug->taskList.size() < 2 || !content || !task_clone) return;
  for (const auto& [id, task] : plug->taskList) {
    if (!task || task->TaskState == Model::Task::任务已完成) continue;
    // Refreshed before the rows are sorted, since WeightSort compares the stored Weight and does
    // not compute it.
    task->Weight = task->GetWeight(task->TaskType, task->TaskState);
    engine::SceneObject* row = engine::Instantiate(task_clone.get(), content);
    auto* grid = row->AddComponent<NpcTaskGrid>();
    row->SetName(std::to_string(task->TaskID));
    row->SetActive(true);
    grid->taskId = id;
  }
  WeightSort();
}

// Sorts the rows by falling weight, starting at 1 because child 0 is the template. Weights 1, 3, 2
// become 3, 1, 2 in the first pass and 3, 2, 1 in the second. A row whose task is not found ends
// the sort where it stands.
void WinNpcDialog::WeightSort() {
  engine::SceneObject* content = taskBtns.get();
  if (!content || !Model::User::Me || !Model::User::Me->m_TaskManager) return;
  const auto& tasks = Model::User::Me->m_TaskManager->CommonTasksDataDic;
  const auto weightAt = [&](int at) -> const Model::Task* {
    engine::SceneObject* row = content->GetChild(at);
    auto* grid = row ? row->GetComponent<NpcTaskGrid>() : nullptr;
    const auto* task = grid ? tasks.Find(grid->taskId) : nullptr;
    return task ? task->get() : nullptr;
  };
  const int count = content->childCount();
  for (int i = 1; i < count; ++i) {
    for (int j = i; j < count; ++j) {
      const Model::Task* a = weightAt(i);
      const Model::Task* b = weightAt(j);
      if (!a || !b) return;
      if (a->Weight < b->Weight) {
        // Both rows are fetched before either moves, because the first move shifts the indices.
        // Swapping 1 and 3 in T A B C gives T B C A and then T C B A, so the row between ends in
        // its old place.
        engine::SceneObject* rowI = content->GetChild(i);
        engine::SceneObject* rowJ = content->GetChild(j);
        rowI->SetSiblingIndex(j);
        rowJ->SetSiblingIndex(i);
      }
    }
  }
}

void WinNpcDialog::ShowRunIvl(bool show) {
  Show(showruntran.get(), show);
  // The captions are written even when the panel is being hidden. Ring types count from 1, so
  // index 1 uses "-100703" with the count of type 2.
  for (size_t i = 0; i < runbtns.size(); ++i)
    templateparts::SetLabel(templateparts::Child(runbtns[i].get(), "Text"),
                       Localization::StrFormat(kRingTexts[i],
                                               Config::TaskRingType::GetRunTyperingCount(static_cast<int32_t>(i + 1))));
}

void WinNpcDialog::OnclickRun(const std::string& button) {
  // An unknown button name leaves type 0. When AcceptLevel has no level for a type, the click does
  // nothing.
  int32_t ringType = 0;
  for (size_t i = 0; i < std::size(kRingButtons); ++i)
    if (button == kRingButtons[i]) ringType = static_cast<int32_t>(i + 1);
  const std::optional<int32_t> needed = Config::TaskRingType::AcceptLevel(ringType);
  if (!needed) return;
  const int32_t level = *needed;
  // Reaching the level is enough: with 30 needed, a player at 30 sends the request and one at 29
  // gets the tip with 30 in it.
  if (PlayerLv() >= level) {
    TaskTalk::SendTaskStartRing(ringType);
    Close();
  } else {
    templateparts::Tip(Localization::StrFormat("-300334", level), 2, false);
  }
}

void WinNpcDialog::RecTaskStartRing() { Close(); }

void WinNpcDialog::RecCampReceiveJoinCampTaskReq() {
  if (MainWin* trials = OpenWindow("WinCampTrials")) trials->Close();
  Show(npcdialogTran.get(), true);
  if (clickCallBack) {
    // Copied for the same reason as in Next: the callback may replace or destroy the member while
    // it runs.
    nonParamDelegate callback = clickCallBack;
    callback();
  } else {
    Close();
  }
}

// --- Challenge ---

void WinNpcDialog::ShowNpcChallange() {
  Show(NpcChallange.get(), true);
  NPC* npc = owner.get();
  templateparts::SetLabel(Challange_npc_name.get(), npc ? npc->npc_name : std::string());
  const auto& row = npcChallengedata;
  if (!row) return;
  limit = Config::GameLimitItem::GetItem(row->limit_id);
  // The first condition is a pair of kind and value: {kLevelCondition, 30} gives the caption of
  // "-100700" with a colon and the tip "30". An unknown kind still shows its value.
  if (limit && !limit->limit_condit.empty() && limit->limit_condit[0].size() >= 2) {
    const auto& first = limit->limit_condit[0];
    if (first[0] == NpcChallengeSend::kPowerCondition)
      templateparts::SetLabel(Challange_limit_type.get(), homeparts::TextOfId("-100701") + ":");
    else if (first[0] == NpcChallengeSend::kLevelCondition)
      templateparts::SetLabel(Challange_limit_type.get(), homeparts::TextOfId("-100700") + ":");
    templateparts::SetLabel(Challange_Limit_tip.get(), std::to_string(first[1]));
  }
  // Cells are reset first, so pets from an earlier showing do not remain; those beyond the row's
  // monsters keep only their "empty" picture.
  for (auto& ref : npc_pets) {
    engine::SceneObject* cell = ref.get();
    if (!cell) continue;
    for (int c = 0; c < cell->childCount(); ++c) cell->GetChild(c)->SetActive(cell->GetChild(c)->name() == "empty");
    if (auto* grid = cell->GetComponent<ShowRewardGridData>()) grid->game_prop_id = 0;
  }
  for (size_t i = 0; i < npc_pets.size() && i < row->unit_monster.size(); ++i) {
    const auto& entry = row->unit_monster[i];
    if (entry.empty()) continue;
    auto monster = Config::MonsterData::GetMonsterData(entry[0]);
    if (!monster) {
      Qz::Logger::LogError(Qz::Format("MountsMainData表没有改数据{0}", entry[0]));
      continue;
    }
    engine::SceneObject* cell = npc_pets[i].get();
    if (!cell) continue;
    if (auto* grid = cell->GetComponent<ShowRewardGridData>()) {
      // The icon is stored as text and the cell wants a number; atoi gives 0 for text that does
      // not start with one.
      grid->game_prop_id = std::atoi(monster->prop_icon.c_str());
      grid->SetEmpty();
    }
    Show(cell->Find("empty"), false);
  }
  ShowReward();
}

void WinNpcDialog::ShowReward() {
  const auto& row = npcChallengedata;
  const auto& record = Model::User::Me ? Model::User::Me->m_NPCChallengeinfoData : nullptr;
  // row is read without a test, so npcChallengedata must be set; ShowNpcChallange returns before
  // this call when it is not.
  const int32_t npcId = row->npc_id;
  const auto* count = record ? [&]() -> const int32_t* {
    auto it = record->ChallengeInfoDic.find(npcId);
    return it == record->ChallengeInfoDic.end() ? nullptr : &it->second;
  }() : nullptr;
  // No entry for this NPC in ChallengeInfoDic means the possible rewards are previewed and the win
  // mark is hidden. Cells are hidden first, so only those with a reward come back on.
  if (!count) {
    Show(Challange_win.get(), false);
    for (auto& cell : npc_rewards) Show(cell.get(), false);
    auto reward = Config::Game_Reward::GetGameReward(row->reward_id);
    if (!reward) return;
    for (size_t i = 0; i < npc_rewards.size() && i < reward->props_id.size(); ++i) {
      const auto& item = reward->props_id[i];
      engine::SceneObject* cell = npc_rewards[i].get();
      // A reward entry needs three values, of which the second is the prop id and the third the
      // amount: {1, 2001, 5} shows prop 2001 five times.
      if (item.size() < 3 || !cell) continue;
      Show(cell, true);
      auto* grid = cell->GetComponent<ShowRewardGridData>();
      if (!grid) {
        Qz::Logger::LogError("找不到ShowRewardGridData脚本");
        continue;
      }
      grid->game_prop_id = item[1];
      grid->ActualNum = item[2];
    }
    return;
  }
  Show(Challange_win.get(), true);
  // At a count of 2 with a challenge_num of 3 the cells stay as they are; at 3 they are hidden.
  if (*count >= row->challenge_num)
    for (auto& cell : npc_rewards) Show(cell.get(), false);
}

NpcChallengeSend* WinNpcDialog::ChallengeSender() {
  // Added on first use and reused afterwards, so the click and the later user-info answer reach
  // the same component.
  auto* sender = gameObject()->GetComponent<NpcChallengeSend>();
  return sender ? sender : gameObject()->AddComponent<NpcChallengeSend>();
}

void WinNpcDialog::OnClickChallenge() {
  if (!npcChallengedata) return;
  ChallengeSender()->OnClickChallenge(npcChallengedata->npc_id);
}

void WinNpcDialog::OnGetOtherUserInfo(const Pb::GetOtherUserInfo_Response& answer) {
  // Without a challenge row on this dialog the answer is ignored.
  if (!npcChallengedata) return;
  ChallengeSender()->OnGetOtherUserInfo(npcChallengedata->npc_id, answer);
}

// --- Cutscenes ---

void WinNpcDialog::OnDramaStart(int) {
  // Hides the first visible panel and notes which one it was, so that OnDramaEnd can show the same
  // one again.
  if (npcdialogTran && npcdialogTran->activeSelf()) {
    activeIndex = 1;
    npcdialogTran->SetActive(false);
  } else if (plotTalkTran && plotTalkTran->activeSelf()) {
    activeIndex = 2;
    plotTalkTran->SetActive(false);
  } else if (NpcChallange && NpcChallange->activeSelf()) {
    activeIndex = 3;
    NpcChallange->SetActive(false);
  }
}

void WinNpcDialog::OnDramaEnd(int) {
  switch (activeIndex) {
    case 1: Show(npcdialogTran.get(), true); break;
    case 2: Show(plotTalkTran.get(), true); break;
    case 3: Show(NpcChallange.get(), true); break;
    default: break;
  }
  // Starts the current line over, so its text is typed again from the beginning after the
  // cutscene.
  init();
}

// --- Closing ---

void WinNpcDialog::HoldPetCreated(Pb::Pet_Created_Notify notice) { pbmsg = std::move(notice); }

void WinNpcDialog::CloseNow() { Close(); }

void WinNpcDialog::ShowPreviewAgain() {
  if (MainWin* preview = win_pre.get())
    if (engine::SceneObject* node = preview->gameObject()) node->SetActive(true);
  // Emptied so that the call from OnDestroy, after Close has already run, does not switch the
  // preview on a second time.
  win_pre = {};
}

void WinNpcDialog::Close() {
  // Close can be asked for more than once, for instance by OnclickRun and then by the server's
  // answer. The flag makes later calls return, and OnDestroy reads it to see whether the clean-up
  // was done.
  if (closing_) return;
  closing_ = true;
  std::optional<Pb::Pet_Created_Notify> waiting;
  // Taken out before it is handed on, so pbmsg is already empty when the queue runs. A newer
  // notice replaces an older one while the dialog is open.
  waiting.swap(pbmsg);
  if (waiting)
    if (auto* queue = ControlGetNewPetData::Instance()) queue->SetData(*waiting);
  MainWin::Close();
  StopTyping();
  if (Player* me = Me()) me->ShowOrHideFollows(true);
  HideOtherObj(true);
  ShowPreviewAgain();
  npcChallengedata = nullptr;
  autoNextRoutine.Stop();
  countDownRoutine.Stop();
  Messenger::Broadcast(kCloseEvent);
}

void WinNpcDialog::OnDestroy() {
  listener.RemoveAllListener();
  if (NetDataController* task = modelTask.get()) task->RemoveView(gameObject());
  if (NetDataController* account = _NDCAccount.get()) account->RemoveView(gameObject());
  if (openedDialog.get() == this) openedDialog = {};
  // The copy hangs under the player's parent, so it would outlive this window if it were not
  // destroyed here.
  if (engine::SceneObject* copy = mainPlayerBody.get()) engine::Destroy(copy);
  StopTyping();
  arrowTween.Kill();
  // Covers a window destroyed without Close: follows, HUD, actors and camera would otherwise stay
  // as the last line left them.
  if (!closing_) {
    if (Player* me = Me()) me->ShowOrHideFollows(true);
    HideOtherObj(true);
  }
  ShowPreviewAgain();
  npcChallengedata = nullptr;
  MainWin::OnDestroy();
}

// --- Readers ---

engine::SceneObject* WinNpcDialog::Node(const char* path) const { return gameObject() ? gameObject()->Find(path) : nullptr; }

engine::Text* WinNpcDialog::TalkText() const { return talkText.get(); }

engine::Text* WinNpcDialog::NarrationText() const { return desc.get(); }
