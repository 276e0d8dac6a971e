/*
 * Base for tutorial guides, holding what a step needs: named waiting routines, message handlers,
 * checks on the home screen and the pointing window. Start enters the guide in the manager's
 * collection under its id and listens for level changes; Close undoes all of this and hands the
 * object to the manager. A closed guide stays closed, and closed_ is tested wherever late work
 * could otherwise revive it. Routines are kept by slot name, one to a slot, and run on the
 * manager's host. The guide must be owned by a shared_ptr, since Start and Close call
 * shared_from_this.
 */
#include "guides/GuideBase.h"

#include <algorithm>

#include "boot/update/UILoading.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/PointerEventData.h"
#include "guides/GuideBaseListen.h"
#include "guides/GuideManager.h"
#include "guides/WinGuide.h"
#include "home/WinHome.h"
#include "model/TaskManager.h"
#include "model/User.h"
#include "protocol/task/NDCTask.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "tables/TaskTables.h"
#include "tasks/WinTask.h"
#include "ui/localization/Localization.h"
#include "ui/pointer/UIPointerEventTrigger.h"
#include "ui/windows/WindowManager.h"
#include "world/MapScene.h"
#include "world/MapSceneManager.h"

namespace {
// Names of scene objects from the tracker down to the list of rows, so it must match that layout
// exactly. The trailing slash lets TaskRow append the task id directly.
constexpr const char* kRowsPath = "MasterControl/ControlChildObj/TaskPanel/Scroll View/Viewport/Content/";
}  // namespace

GuideBase::GuideBase(Row row) : guideData(std::move(row)) {}

GuideBase::~GuideBase() {
  // Covers a guide released without Close; after Close the map is already empty. Close itself
  // cannot be called from here, because shared_from_this throws once the last owner is gone.
  for (auto& [name, routine] : routines_) routine.Stop();
  listener.RemoveAllListener();
}

// Answers 0 when the guide has no table row.
int32_t GuideBase::Guide_id() const { return guideData ? guideData->Guide_id : 0; }
bool GuideBase::isForce() const { return guideData && guideData->isforce != 0; }
WinGuide* GuideBase::window() const { return winGuide.get(); }

int GuideBase::RunningRoutines() const {
  // A routine that ended by itself stays in the map until its slot is restarted or stopped, so the
  // map's size would count too many.
  return static_cast<int>(
      std::count_if(routines_.begin(), routines_.end(), [](const auto& entry) { return entry.second.IsRunning(); }));
}

void GuideBase::Start() {
  if (closed_) return;
  started_ = true;
  Qz::Logger::Log(Qz::Format("引导{0}开始", Guide_id()));
  auto& running = GuideManager::Sington().GuideCollection;
  // An entry already held under this id is kept, not replaced.
  if (!running.count(Guide_id())) running[Guide_id()] = shared_from_this();
  Listen(WinHome::kLvUpMessageEvent, "CheckLvTrigger", [this] { CheckLvTrigger(); });
}

void GuideBase::CheckLvTrigger() {
  const Model::User* me = Model::User::Me.get();
  // The limit itself still belongs to the guide: with Max_level 30, level 30 changes nothing and
  // level 31 reports the guide complete and closes it.
  if (closed_ || !guideData || !me || me->Lv() <= guideData->Max_level) return;
  Complete();
  Close();
}

void GuideBase::Complete() {
  NDCTask::SendCompleteGuide(Guide_id());
}

void GuideBase::Close() {
  if (closed_) return;
  // Set before anything is torn down, so that a call coming back into Close from one of the steps
  // below returns at once.
  closed_ = true;
  // Keeps the object alive past this call: its routine or handler may be
  // the caller.
  std::shared_ptr<GuideBase> self = shared_from_this();
  StopAllRoutines();
  GuideManager& manager = GuideManager::Sington();
  // Any guide's close leaves no current guide.
  manager.currGuide.reset();
  listener.RemoveAllListener();
  handlers_.clear();
  // May release the collection's reference to this guide; self is what keeps the members used
  // below valid.
  manager.GuideCollection.erase(Guide_id());
  if (WinGuide* win = winGuide.get()) win->Close();
  winGuide = {};
  manager.Retire(std::move(self));
}

void GuideBase::EndWaitsForMapChange() {
  if (closed_) return;
  // Only the routines end. The handlers, the window and the place in the collection remain, so the
  // guide is still open and can fill its slots again with Restart.
  StopAllRoutines();
}

bool GuideBase::IsCompleteThisGuide(int32_t id) {
  const Model::User* me = Model::User::Me.get();
  // With no user loaded the guide counts as not completed.
  if (!me) return false;
  const auto& done = me->CompleteGuidesList;
  return std::find(done.begin(), done.end(), id) != done.end();
}

// --- Routines ---

void GuideBase::Restart(const std::string& slot, engine::Routine routine) {
  // The old routine is stopped before the checks, so a call on a closed guide or without a current
  // map scene still ends what ran in the slot and leaves it empty.
  StopRoutine(slot);
  if (closed_ || !MapSceneManager::Sington().nowMapScene) return;
  routines_[slot] = GuideManager::Sington().RoutineHost()->StartRoutine(std::move(routine));
}

void GuideBase::StopRoutine(const std::string& slot) {
  auto it = routines_.find(slot);
  if (it == routines_.end()) return;
  it->second.Stop();
  routines_.erase(it);
}

void GuideBase::StopAllRoutines() {
  // The map is moved into a local first, so a Stop that leads back into Restart or StopRoutine
  // cannot disturb the loop. The clear puts the moved-from map into a known empty state.
  auto routines = std::move(routines_);
  routines_.clear();
  for (auto& [name, routine] : routines) routine.Stop();
}

// --- Events ---

void GuideBase::Unlisten(const std::string& name) {
  auto it = handlers_.find(name);
  if (it == handlers_.end()) return;
  // Taken out before the erase, which would destroy it, and called last, when the map no longer
  // holds the entry, so it may itself listen or unlisten.
  auto remove = std::move(it->second.remove);
  handlers_.erase(it);
  if (remove) remove();
}

// --- Screens and controls ---

WinHome* GuideBase::HomeReady(bool focused) {
  // Returns the home window only when a guide can point at it: loading screen gone, master control
  // active and the task tracker plugged in. With focused set, home must also be the focused normal
  // window; a null focus fails the cast and counts as not ready.
  WinHome* home = WinHome::OpenedHome.get();
  WindowManager* windows = WindowManager::Instance().get();
  if (!home || !windows || UILoading::isShow) return nullptr;
  engine::SceneObject* master = home->GetHomeMasterControl();
  if (!master || !master->activeSelf()) return nullptr;
  if (focused && !dynamic_cast<WinHome*>(windows->FocusNormalWin())) return nullptr;
  if (!home->GetWinPlug<WinTask>()) return nullptr;
  return home;
}

engine::SceneObject* GuideBase::TaskRow(int32_t taskId) {
  WinHome* home = WinHome::OpenedHome.get();
  WinTask* tracker = home ? home->GetWinPlug<WinTask>() : nullptr;
  if (!tracker || !tracker->gameObject()) return nullptr;
  // Rows are named by task id, so task 12 is looked up as the child "12" of the list.
  return tracker->gameObject()->Find(kRowsPath + std::to_string(taskId));
}

bool GuideBase::TaskHeld(int32_t taskId) {
  const Model::User* me = Model::User::Me.get();
  return me && me->m_TaskManager && me->m_TaskManager->GetTask(taskId) != nullptr;
}

void GuideBase::ForwardTap(engine::SceneObject* control, engine::PointerEventData& eventData) {
  auto* trigger = control ? control->GetComponent<UIPointerEventTrigger>() : nullptr;
  if (!trigger) return;
  // Set before the click, so that the control's handlers find the control as the selected object
  // and not whatever the original tap carried. The caller's event is changed too.
  eventData.selectedObject = engine::Ref<engine::SceneObject>(control);
  trigger->OnPointerClick(eventData);
}

void GuideBase::PassOnFirst(engine::SceneObject* control) {
  auto* trigger = control ? control->GetComponent<UIPointerEventTrigger>() : nullptr;
  if (!trigger || trigger->delegates.empty()) return;
  engine::PointerEventData eventData;
  eventData.selectedObject = engine::Ref<engine::SceneObject>(control);
  // Copied because the handler may change the trigger's delegates while it runs. Only the first
  // delegate is called, with an event that has nothing but the selected object filled in.
  UIPointerCallback callback = trigger->delegates.front().callback;
  callback(eventData);
}

WinGuide* GuideBase::OpenWindow() {
  if (closed_) return nullptr;
  // One window serves the whole guide; a new one is requested only when none is held or the held
  // one is gone.
  if (WinGuide* open = winGuide.get()) return open;
  WindowManager* windows = WindowManager::Instance().get();
  auto* win = windows ? dynamic_cast<WinGuide*>(windows->ShowGameGuide()) : nullptr;
  if (!win) return nullptr;
  winGuide = engine::Ref<WinGuide>(win);
  return win;
}

void GuideBase::PointAt(engine::SceneObject* target, const std::string& talkId, engine::Vector2 pos,
                        TapCallback callback, Mark mark, engine::SceneObject* handUnder) {
  WinGuide* win = OpenWindow();
  if (!win || !target) return;
  Qz::Logger::Log(Qz::Format("引导{0}指向{1}", Guide_id(), target->name()));
  currShowTran = engine::Ref<engine::SceneObject>(target);
  // The window keeps this callback, so it holds the guide weakly and does not prolong its life.
  // The closed_ test is still needed, as a closed guide can stay alive for a while after Close.
  std::weak_ptr<GuideBase> weak = weak_from_this();
  WinGuide::Callback onTap = [weak, callback = std::move(callback)](engine::PointerEventData& eventData) {
    const std::shared_ptr<GuideBase> self = weak.lock();
    if (!self || self->closed_ || !callback) return;
    callback(eventData);
  };
  switch (mark) {
    case Mark::Circle: win->ShowForceGuide(target, std::move(onTap)); break;
    case Mark::Rectangle: win->ShowForceRectGuidance(target, std::move(onTap)); break;
    case Mark::Hand:
    case Mark::HandMasked: {
      const int force = mark == Mark::HandMasked ? 1 : 0;
      // Without handUnder the hand is placed from the target alone. With it, the target's position
      // is first converted to the canvas's local coordinates and passed along with the object the
      // hand goes under.
      if (!handUnder) {
        win->ShowHandGuide(target, std::move(onTap), true, force);
        break;
      }
      WindowManager* windows = WindowManager::Instance().get();
      const engine::Vector2 at =
          WinGuide::TransformToCanvasLocalPosition(target, windows ? windows->_Canvas.get() : nullptr);
      win->ShowHandGuide(handUnder, target, at.x, at.y, std::move(onTap), true, force);
      break;
    }
  }
  // An empty id shows no talk, and an id without a localized string is shown as its own text.
  if (!talkId.empty()) win->ShowTalk(pos, Localization::GetString(talkId).value_or(talkId), false);
}

void GuideBase::HoldTaskHand() {
  // The flag is shared by the whole WinTask class, so a guide that has already closed must leave
  // it alone.
  if (closed_) return;
  // Off for good: the tracker's own hand does not come back when the guide
  // ends.
  WinTask::isOpenTaskGuideHand = false;
}
