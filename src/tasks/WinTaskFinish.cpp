/*
 * Implements the windows shown around handing in a task: self-closing banners, an explanation
 * text, a hand-in dialog and a reward window. The banners share one Start, which begins the shake
 * and the closing timer, and differ in the delay their constructors pass. In the dialog a click
 * sends the task's id, and the submit event then runs RecTaskSubmit, which looks the task up again
 * and closes. Dialog and reward window both get their task from the opening parameter through
 * TaskOfParam.
 */
#include "tasks/WinTaskFinish.h"

#include "engine/core/AnyParam.h"
#include "tasks/TaskWindowParts.h"

#include "actors/CharacterManager.h"
#include "actors/FirstControl.h"
#include "actors/HomeWindow.h"
#include "actors/Npc.h"
#include "actors/ThirdCamera.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Easing.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "model/Task.h"
#include "model/User.h"
#include "protocol/task/NDCTask.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "tables/ConstantTables.h"
#include "tables/DialogueTables.h"
#include "tables/TaskTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/WindowHooks.h"

namespace {

using taskparts::HeldTask;
using taskparts::NodeRef;
using taskparts::PartRef;

// The task a caller opened the window with: a record or a plain pointer to one.
std::shared_ptr<Model::Task> TaskOfParam(const std::any& param) {
  // A shared record is returned as it came, even when it is empty.
  if (const auto* record = engine::ParamCast<std::shared_ptr<Model::Task>>(&param)) return *record;
  // A plain pointer carries no ownership, so it is used just for its id, and the record the player
  // holds under that id is returned.
  if (const auto* task = engine::ParamCast<Model::Task*>(&param); task && *task) return HeldTask((*task)->TaskID);
  return nullptr;
}

}  // namespace

// A window class is entered here under its own kClassName. The shared banner base has no entry:
// its constructor is protected and it serves only through the derived forms.
void TaskFinishWindows::Register() {
  taskparts::RegisterOnce<WinTaskFinish>(WinTaskFinish::kClassName);
  taskparts::RegisterOnce<WinTaskDoubleFinish>(WinTaskDoubleFinish::kClassName);
  taskparts::RegisterOnce<WinTaskTripleFinish>(WinTaskTripleFinish::kClassName);
  taskparts::RegisterOnce<WinTaskFourflodFinish>(WinTaskFourflodFinish::kClassName);
  taskparts::RegisterOnce<WinTaskExplain>(WinTaskExplain::kClassName);
  taskparts::RegisterOnce<WinTaskFinshDialog>(WinTaskFinshDialog::kClassName);
  taskparts::RegisterOnce<WinTaskReward>(WinTaskReward::kClassName);
}

// --- Banners ---

void WinTaskFinishBanner::Start() {
  MainWin::Start();
  content = NodeRef(gameObject(), "Content");
  if (engine::SceneObject* shaken = content.get())
    engine::DOShakeScale(shaken, 1, 1, 10, 90, true).SetEase(engine::Ease::InOutQuint);
  // If Start runs again, the earlier timer is stopped; otherwise it would close the banner before
  // the new delay has passed.
  if (!cloceFinish.empty()) StopRoutine(cloceFinish);
  cloceFinish = StartRoutine(CloceFinish());
}

// The delay is the one given to the constructor, so the derived forms need no routine of their
// own.
engine::Routine WinTaskFinishBanner::CloceFinish() {
  co_await engine::WaitForSeconds(seconds_);
  Close();
}

// The sound belongs to this form alone; the double, triple and fourfold banners inherit the base
// Start and play none here.
void WinTaskFinish::Start() {
  WindowHooks::PlayUISound(kSound);
  WinTaskFinishBanner::Start();
}

// --- Medal explanation ---

void WinTaskExplain::OnInit(std::any param) {
  // The text must be read before param is moved into the base on the next line.
  if (const auto* text = engine::ParamCast<std::string>(&param)) descstring = *text;
  MainWin::OnInit(std::move(param));
}

void WinTaskExplain::Start() {
  MainWin::Start();
  bgBtn = NodeRef(gameObject(), "bgBtn");
  desc = PartRef<engine::Text>(gameObject(), "bg/mid/Text");
  if (bgBtn) {
    const engine::Ref<WinTaskExplain> self(this);
    AddEventCallBack(bgBtn.get(), engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self, [this](engine::PointerEventData&) { OnClick(); }), UIType::CommonButton);
  }
  if (engine::Text* label = desc.get()) {
    const auto constants = Config::GameConstant::GetItemDefault();
    // medal_Des serves as the localization key and, when no string is found for it, as the text
    // itself. Without a constants row the label becomes empty.
    const std::string medal = constants ? Localization::GetString(constants->medal_Des).value_or(constants->medal_Des)
                                        : std::string();
    label->SetText(Qz::Format("{0}", medal));
  }
}

void WinTaskExplain::OnClick() { Close(); }

// --- Hand-in dialog ---

void WinTaskFinshDialog::OnInit(std::any param) {
  // The task is taken out first because param is moved away right after.
  CurrTask = TaskOfParam(param);
  MainWin::OnInit(std::move(param));
}

void WinTaskFinshDialog::Start() {
  MainWin::Start();
  engine::SceneObject* root = gameObject();
  myTran = engine::Ref<engine::SceneObject>(root);
  showTran = NodeRef(root, "show");
  npcTalk = NodeRef(root, "leftTalk");
  npcName = PartRef<engine::Text>(npcTalk.get(), "namebg/name");
  playerTalk = NodeRef(root, "rightTalk");
  // Both speakers use the same path below their own node, so the parent passed in decides which
  // name label is found.
  playerName = PartRef<engine::Text>(playerTalk.get(), "namebg/name");
  talkTran = NodeRef(root, "talk");
  talkText = PartRef<engine::Text>(root, "talk/text");
  btnNext = NodeRef(talkTran.get(), "btnNext");
  mask_obj = NodeRef(root, "mask");
  clickImage = NodeRef(root, "talk/btnNext/Image");
  NextBtn = NodeRef(root, "Button");
  if (engine::SceneObject* mask = mask_obj.get()) mask->SetActive(false);
  // A loop count of -1 repeats without end, so the arrow keeps moving up and down while the dialog
  // waits for a click.
  if (engine::SceneObject* image = clickImage.get())
    engine::DOLocalMoveY(image, 50, 0.5f).SetLoops(-1, engine::LoopType::Yoyo);
  // This registration is undone by RemoveView in OnDestroy, which passes the same root node.
  if (NDCTask* task = NDCTask::Instance()) task->AddView(NDCTask::kRecTaskSubmit, root);
  Receive(NDCTask::kRecTaskSubmit, &WinTaskFinshDialog::RecTaskSubmit);
  if (NextBtn) {
    const engine::Ref<WinTaskFinshDialog> self(this);
    AddEventCallBack(NextBtn.get(), engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self, [this](engine::PointerEventData&) { OnClick(); }), UIType::CommonButton);
  }
}

void WinTaskFinshDialog::OnDestroy() {
  // Taken off the controller before the base tears the window down. The controller may have no
  // instance at that point, hence the check.
  if (NDCTask* task = NDCTask::Instance()) task->RemoveView(gameObject());
  MainWin::OnDestroy();
}

// Sends the request and leaves the dialog open; closing is left to RecTaskSubmit. Without a task
// the click does nothing.
void WinTaskFinshDialog::OnClick() {
  if (CurrTask) SendTaskSubmit(CurrTask->TaskID);
}

void WinTaskFinshDialog::SendTaskSubmit(int32_t taskId) { NDCTask::SendTaskSubmit(taskId); }

void WinTaskFinshDialog::RecTaskSubmit() {
  if (CurrTask) {
    // The lookup replaces the record from the opening with the one held after the submit. It must
    // come before Close, which tests CurrTask.
    CurrTask = HeldTask(CurrTask->TaskID);
  } else {
    Qz::Logger::LogError("提交任务为空");
  }
  Close();
}

// After the base close the world is handed back: the camera stops its automatic move and follows
// its target again, the home window becomes active, and the NPCs' range flags are cleared. A
// missing camera is skipped and the rest still runs.
void WinTaskFinshDialog::Close() {
  MainWin::Close();
  if (ThirdCamera* camera = FirstControl::thirdCamera.get()) {
    camera->IsAutoMove = false;
    camera->SetIsFollowTarget(true);
  }
  HomeWindow::ControlHomeActive(true, false);
  // OnlyOne stays set, so a repeated Close passes here once at most; the task kNoRewardTask does
  // not pass.
  if (CurrTask && !OnlyOne && CurrTask->TaskID != kNoRewardTask) {
    OnlyOne = true;
    Qz::Logger::Log("创建领取奖励界面");
  }
  // Clears the flag on all listed NPCs and not just on owner; entries without a live NPC are
  // skipped.
  for (auto& [key, npc] : CharacterManager::Singleton().allNpcs)
    if (NPC* live = npc.get()) live->Inautorange = false;
}

// Puts obj in place of "[0]" and other in place of "[1]": "[0] meets [1]" with A and B becomes "A
// meets B". A null pointer leaves its mark in the text. The "[1]" pass runs second, so it also
// reaches a "[1]" that obj brought in.
std::string WinTaskFinshDialog::AnalysisTalk(const std::string* obj, const std::string* other, std::string text) {
  auto replace = [&text](std::string_view mark, const std::string& with) {
    // The search goes on behind the inserted text; a replacement that contains the mark itself
    // would otherwise be replaced without end.
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + with.size()))
      text.replace(at, mark.size(), with);
  };
  if (obj) replace("[0]", *obj);
  if (other) replace("[1]", *other);
  return text;
}

void WinTaskFinshDialog::ShowNpcTalk(int32_t talkid) {
  // The row is looked up; the dialog shows nothing of it.
  (void)Config::TaskSpeak::GetTaskSpeak(talkid);
}

// --- Reward window ---

void WinTaskReward::OnInit(std::any param) {
  // A parameter that yields no task leaves an already assigned one in place.
  if (auto given = TaskOfParam(param)) task = std::move(given);
  MainWin::OnInit(std::move(param));
}

void WinTaskReward::Start() {
  MainWin::Start();
  engine::SceneObject* root = gameObject();
  expTran = NodeRef(root, "exp");
  if (engine::SceneObject* exp = expTran.get()) exp->SetActive(false);
  TaskName = PartRef<engine::Text>(root, "taskname/Text");
  expText = PartRef<engine::Text>(root, "exp/num");
  grid_clone = NodeRef(root, "itemArr/grid");
  enterBtn = NodeRef(root, "Button");
  if (enterBtn) {
    const engine::Ref<WinTaskReward> self(this);
    AddEventCallBack(enterBtn.get(), engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self, [this](engine::PointerEventData&) { ShowBagUI(); }), UIType::Other);
  }
}

// The confirm button's handler; it does no more than close the window.
void WinTaskReward::ShowBagUI() { Close(); }
