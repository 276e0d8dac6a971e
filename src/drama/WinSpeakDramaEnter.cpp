/*
 * Holds the player at an enter-or-leave choice and passes the answer to two callbacks supplied
 * from outside. Awake registers the named calls that store them, and Start wires the buttons and
 * starts a short timer that may press enter by itself. Player and timer both go through OnClick,
 * so they share one click gap. Enter leaves closing to its callback, if there is one; leaving runs
 * the exit callback and then closes.
 */
#include "drama/WinSpeakDramaEnter.h"

#include "drama/TrackedTask.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/PointerEventData.h"
#include "model/Task.h"
#include "model/User.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"

namespace {

// Gives 0 when no level can be read, which is below the range in Start, so the hand stays hidden.
int32_t PlayerLevel() { return Model::User::Me ? Model::User::Me->Lv() : 0; }

}  // namespace

void WinSpeakDramaEnter::Awake() {
  MainWin::Awake();
  Receive(kSetClickCallBack, &WinSpeakDramaEnter::SetClickCallBack);
  Receive(kSetExitCallBack, &WinSpeakDramaEnter::SetExitCallBack);
}

void WinSpeakDramaEnter::Start() {
  bgBtn = engine::Ref<engine::SceneObject>(gameObject()->Find("bgBtn"));
  enterBtn = engine::Ref<engine::SceneObject>(gameObject()->Find("bg/Button"));
  exitBtn = engine::Ref<engine::SceneObject>(gameObject()->Find("bg/Button (1)"));
  hand = engine::Ref<engine::SceneObject>(enterBtn ? enterBtn->Find("hand") : nullptr);
  const int32_t level = PlayerLevel();
  if (hand) hand->SetActive(level >= 5 && level <= 10);
  listener.AddListener<>(GlobalEvent_Type::战斗_开始, Messenger::Callback<>(this, &WinSpeakDramaEnter::StartBattle));
  AddEventCallBack(enterBtn.get(), engine::EventTriggerType::PointerClick,
                   UIPointerCallback(this, &WinSpeakDramaEnter::OnClick));
  using CloseWith = void (WinSpeakDramaEnter::*)(engine::PointerEventData&);
  // Close is overloaded; the cast picks the one that takes event data and runs the exit callback.
  AddEventCallBack(exitBtn.get(), engine::EventTriggerType::PointerClick,
                   UIPointerCallback(this, static_cast<CloseWith>(&WinSpeakDramaEnter::Close)));
  if (CanAutomaticTaskCoroutine.IsRunning()) CanAutomaticTaskCoroutine.Stop();
  CanAutomaticTaskCoroutine = StartRoutine(CanAutomaticTask());
  Messenger::Broadcast(kOpenEvent);
}

void WinSpeakDramaEnter::StartBattle() { Close(); }

void WinSpeakDramaEnter::OnClick(engine::PointerEventData&) {
  if (!clickCallBack) {
    Close();
    return;
  }
  const double now = engine::Time::time();
  // This also drops the timer's entry after an early click: enter at 0.5 s and the timer at 1 s
  // are 0.5 s apart, so the callback runs once.
  if (now - lastClickTime <= kClickGapSeconds) return;
  lastClickTime = now;
  clickCallBack();
}

void WinSpeakDramaEnter::Close(engine::PointerEventData&) {
  // Runs before Close, so the callback still finds the window open.
  if (ExitCallBack) ExitCallBack();
  Close();
}

engine::Routine WinSpeakDramaEnter::CanAutomaticTask() {
  co_await engine::WaitForSeconds(kAutoEnterSeconds);
  // Read after the wait, so the task selected at that moment decides, not the one at opening.
  std::shared_ptr<Model::Task> task = TrackedTask::Selected();
  if (!task) co_return;
  switch (task->TaskType) {
    case Config::Task::跑环:
    case Config::Task::治安任务:
    case Config::Task::试炼:
    case Config::Task::家族: {
      // OnClick ignores its argument, so empty event data will do.
      engine::PointerEventData eventData;
      OnClick(eventData);
      break;
    }
    default:
      break;
  }
}

void WinSpeakDramaEnter::HideHand(bool show) {
  if (!hand) return;
  hand->SetActive(show && PlayerLevel() <= 10);
}

bool WinSpeakDramaEnter::HandShown() const { return hand && hand->activeSelf(); }

void WinSpeakDramaEnter::Close() {
  if (closedOrClosing) return;
  MainWin::Close();
  // Stops the pending automatic entry, so it cannot call clickCallBack once the window has closed.
  if (CanAutomaticTaskCoroutine.IsRunning()) CanAutomaticTaskCoroutine.Stop();
  CanAutomaticTaskCoroutine = {};
}

void WinSpeakDramaEnter::OnDestroy() {
  listener.RemoveAllListener();
  MainWin::OnDestroy();
}
