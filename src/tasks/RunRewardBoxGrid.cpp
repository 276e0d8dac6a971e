/*
 * Shows a ring-task reward box that is reached at id * kStepsPerBox steps. ShowInit and the
 * ring-state event copy the current step from the shared user model into rank, and Reached
 * compares that copy for both the tap and the red point. The id has to be set before ShowInit
 * writes the label.
 */
#include "tasks/RunRewardBoxGrid.h"

#include "tasks/TaskWindowParts.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "model/TaskStates.h"
#include "model/User.h"
#include "net/GlobalEvent.h"
#include "protocol/task/NDCTask.h"
#include "ui/localization/Localization.h"
#include "ui/redpoint/RPPListener.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace {

// Borrowed from the user model and null without ring state; fetch it anew on each use rather than
// keeping it.
const Model::TaskRingState* Ring() {
  const auto& me = Model::User::Me;
  return me && me->m_TaskRingStateData ? me->m_TaskRingStateData.get() : nullptr;
}

int32_t RingStep() {
  const Model::TaskRingState* ring = Ring();
  return ring && ring->baseState ? ring->baseState->CurrentStep : 0;
}

}  // namespace

void RunRewardBoxGrid::Register() {
  taskparts::RegisterOnce<RunRewardBoxGrid>(kClassName);
}

void RunRewardBoxGrid::Awake() {
  MainWin::Awake();
  FindParts();
}

void RunRewardBoxGrid::FindParts() {
  engine::SceneObject* root = gameObject();
  boxBtn = engine::Ref<engine::SceneObject>(root->Find("Button"));
  engine::SceneObject* label = root->Find("Button/Text");
  desc = engine::Ref<engine::Text>(label ? label->GetComponent<engine::Text>() : nullptr);
}

void RunRewardBoxGrid::Start() {
  MainWin::Start();
  // Paired with RemoveView in OnDestroy, which takes this object off the task handler's views
  // again.
  if (NDCTask* task = NDCTask::Instance()) task->AddView(NDCTask::kRecTaskRingBaseStateChanged, gameObject());
  Receive(NDCTask::kRecTaskRingBaseStateChanged, &RunRewardBoxGrid::RecTaskRingBaseStateChanged);
  if (boxBtn) {
    const engine::Ref<RunRewardBoxGrid> self(this);
    AddEventCallBack(boxBtn.get(), engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self, [this](engine::PointerEventData&) { ShowMenuUI(); }), UIType::CommonButton);
  }
  // Comes before the red point is set up, because BoxRPShow relies on the rank read here.
  ShowInit();
  auto* point = gameObject()->AddComponent<RPP::RPPListener>();
  point->RegRPPEvents({GlobalEvent_Type::跑环任务_宝箱奖励_可领取}, [self = engine::Ref<RunRewardBoxGrid>(this)] {
    const RunRewardBoxGrid* box = self.get();
    return box && box->BoxRPShow();
  });
  point->OnUpdateEvent();
}

void RunRewardBoxGrid::OnDestroy() {
  if (NDCTask* task = NDCTask::Instance()) task->RemoveView(gameObject());
  MainWin::OnDestroy();
}

void RunRewardBoxGrid::ShowInit() {
  rank = RingStep();
  // Looks the parts up again if either is missing, so the box can be initialised before Awake has
  // found them.
  if (!desc || !boxBtn) FindParts();
  if (engine::Text* label = desc.get()) label->SetText(Localization::StrFormat("-100711", id * kStepsPerBox));
  DrawBox();
}

void RunRewardBoxGrid::DrawBox() {
  engine::Image* picture = boxBtn ? boxBtn->GetComponent<engine::Image>() : nullptr;
  // A box built while its page is still hidden (the window slides in) is
  // drawn by its own start, once it shows.
  if (!picture || !gameObject()->activeInHierarchy()) return;
  // Drawn untinted and opaque, reached or not.
  picture->SetColor(engine::Color::white());
  ChangeSpriteAsync("task_ui", "box_opened", picture);
}

// Ignores the message body and reads the step from the model. The label stays as it is, since its
// number depends on id alone.
void RunRewardBoxGrid::RecTaskRingBaseStateChanged(std::shared_ptr<Pb::Task_RingBaseStateChanged_Notify>) {
  rank = RingStep();
  DrawBox();
}

// Landing exactly on the threshold counts only while the state is 未领取. If 20 steps are needed,
// rank 20 is reached in that state and not in others, while 21 is reached either way. Missing ring
// state is treated like the other states.
bool RunRewardBoxGrid::Reached() const {
  const Model::TaskRingState* ring = Ring();
  const bool taken = !(ring && ring->baseState && ring->baseState->RunTaskState == Model::TaskRingBaseState::未领取);
  const int32_t needed = id * kStepsPerBox;
  return taken ? rank > needed : rank >= needed;
}

// Needs more than Reached: the box's goal entry must exist and have at least one draw left in
// ResidualCount.
bool RunRewardBoxGrid::BoxRPShow() const {
  if (!Reached()) return false;
  const Model::TaskRingState* ring = Ring();
  if (!ring) return false;
  const auto goal = ring->GoalStateDic.find(id);
  return goal != ring->GoalStateDic.end() && goal->second && goal->second->ResidualCount >= 1;
}

void RunRewardBoxGrid::ShowMenuUI() {
  WindowManager* manager = WindowManager::Instance().get();
  if (!manager) return;
  // Tests the step alone, so a reached box with nothing left still opens its window although its
  // red point is off.
  if (!Reached()) {
    manager->ShowTip(Localization::StrFormat("-300809", id * kStepsPerBox), 3, false, false);
    return;
  }
  manager->CreateWindow(BundlePath::task_ui, MainWinFile::Flop, "WinRunTaskFlop")
      ->SetParam(std::any(id))
      .SetShowCoverBack(true)
      .Open();
}
