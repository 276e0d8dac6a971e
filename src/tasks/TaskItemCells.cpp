/*
 * Fills task cells from a Model::Task and passes taps on their marks back to the task system.
 * Start looks up the cell's nodes, FindMarks collects the state marks into btnsArray, and Init
 * writes the texts and picks a mark from TaskState; Init relies on those lookups, so it comes last
 * in Start. Most marks are addressed by their position in btnsArray, which ties the order of the
 * name lists to the Btn_type values. A tap arrives in OnClickMark as the mark's name: the branch
 * cell turns it into a stored track flag and a tracker refresh, the daily cell into a hand-in
 * request.
 */
#include "tasks/TaskItemCells.h"

#include <string>

#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "items/RewardCells.h"
#include "model/Task.h"
#include "protocol/task/NDCTask.h"
#include "qz/Format.h"
#include "tables/ItemTables.h"
#include "tables/RewardTables.h"
#include "tables/TaskTables.h"
#include "tasks/TaskWindowParts.h"
#include "tasks/WinTask.h"
#include "ui/localization/Localization.h"
#include "ui/windows/WindowManager.h"

namespace {

using taskparts::Child;
using taskparts::NodeRef;
using taskparts::SetLabel;
using taskparts::Show;

// The marks of the main and branch cells, in template order (and Btn_type order).
const std::vector<const char*> kMarks = {"weilingqu",  "fangqi",   "jinxingzhong", "kewancheng",
                                         "yiwancheng", "kelingqu", "zhuizong"};
// This order differs from DailyTaskItem::Btn_type: yiwancheng is at 1 here but has the value 2
// there. A position in btnsArray therefore can't be taken from the enum; showTaskState goes by
// name.
const std::vector<const char*> kDailyMarks = {"qianwng", "yiwancheng", "ketijiao"};

// Splits at every `open` and `close` mark, as the table texts are written.
std::vector<std::string> SplitAt(const std::string& text, char open, char close) {
  // Starts with one empty piece and each mark opens another, so n marks give n + 1 pieces, some
  // possibly empty. "Kill [5] wolves" becomes "Kill ", "5" and " wolves"; a text without marks
  // comes back as one piece.
  std::vector<std::string> pieces(1);
  for (char c : text) {
    if (c == open || c == close)
      pieces.emplace_back();
    else
      pieces.back() += c;
  }
  return pieces;
}

// Leaves the first `keep` children in place and spares `except`, which callers use for the hidden
// template they still clone from.
void DestroyFrom(engine::SceneObject* parent, size_t keep, const engine::SceneObject* except = nullptr) {
  if (!parent) return;
  // Runs from the last child down, because DestroyImmediate takes the child out at once and would
  // shift those after it. With four children and keep 0 it visits 3, 2, 1, 0; counting i down to
  // keep and reading i - 1 keeps the unsigned index from wrapping.
  for (size_t i = parent->childCount(); i > keep; --i) {
    engine::SceneObject* child = parent->GetChild(i - 1);
    if (child != except) engine::DestroyImmediate(child);
  }
}

// The template stays hidden among its siblings, so the copy is placed under the same parent and
// switched on here. Gives null when the template is missing or has no parent; callers must check.
engine::SceneObject* CloneShown(engine::SceneObject* tpl, const std::string& name) {
  if (!tpl || !tpl->parent()) return nullptr;
  engine::SceneObject* copy = engine::Instantiate(tpl, tpl->parent());
  copy->SetName(name);
  copy->SetActive(true);
  return copy;
}

// The tip text serves as its own fallback: limit_tips is looked up as a localization key and shown
// as written when no translation exists. An unknown limit gives an empty string, which clears the
// label.
std::string AcceptLimitTip(int32_t limitId) {
  const auto limit = Config::GameLimitItem::GetItem(limitId);
  return limit ? Localization::GetString(limit->limit_tips).value_or(limit->limit_tips) : std::string();
}

}  // namespace

// --- Shared ---

std::string TaskItemCell::SplitText(const std::string& desc, bool link) {
  // Two rewrites in a row. "Talk to [0]/Bob" fills the placeholder and returns "Talk to Bob".
  // "Find [[0]]/Bob" first becomes "Find [Bob]", whose remaining brackets are then taken off,
  // giving "Find Bob", or with `link` "Find <a href=Bob>Bob</a>".
  std::string text = desc;
  bool filled = false;
  if (const size_t slash = text.find('/'); slash != std::string::npos) {
    std::string first = text.substr(0, slash);
    const size_t end = text.find('/', slash + 1);
    // The filling ends at a second slash if there is one; whatever follows that slash is not used.
    const std::string second = text.substr(slash + 1, end == std::string::npos ? std::string::npos : end - slash - 1);
    // The search resumes behind the inserted text, so a filling that itself contains "[0]" can't
    // make the loop run forever.
    for (size_t at = first.find("[0]"); at != std::string::npos; at = first.find("[0]", at + second.size()))
      first.replace(at, 3, second);
    if (first.find('[') == std::string::npos) return first;
    text = first;
    filled = true;
  } else if (text.find('[') == std::string::npos) {
    return text;
  }
  // An unbalanced pair stays as written.
  const auto pieces = SplitAt(text, '[', ']');
  if (pieces.size() < 3) return text;
  // A bracketed span becomes a link only if the text had a "/" part. "Kill [5] wolves" has none,
  // so it reads "Kill 5 wolves" even when `link` is set.
  return Qz::Format(link && filled ? "{0}<a href={1}>{1}</a>{2}" : "{0}{1}{2}", pieces[0], pieces[1], pieces[2]);
}

void TaskItemCell::FindMarks(const std::vector<const char*>& names) {
  btnsArray.clear();
  const engine::Ref<TaskItemCell> self(this);
  for (const char* name : names) {
    engine::SceneObject* mark = Child(taskState.get(), name);
    // A mark the template lacks still takes its slot as an empty reference; otherwise the marks
    // after it would move up and no longer match their Btn_type values.
    btnsArray.emplace_back(mark);
    if (!mark) continue;
    // The callback keeps its own copy of the name, so it does not depend on the list passed in.
    const std::string clicked = name;
    AddEventCallBack(mark, engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self, [this, clicked](engine::PointerEventData&) { OnClickMark(clicked); }),
                     UIType::Other);
  }
}

void TaskItemCell::ShowOnlyMark(int index) {
  // The index is compared as a signed number, so -1 matches no slot; callers pass it to hide all
  // the marks.
  for (size_t i = 0; i < btnsArray.size(); ++i) Show(btnsArray[i].get(), static_cast<int>(i) == index);
}

// --- MainTaskItem ---

void MainTaskItem::Start() {
  MainWin::Start();
  engine::SceneObject* root = gameObject();
  taskType = NodeRef(root, "taskType");
  taskname = NodeRef(root, "taskType/taskName");
  Superpowers = NodeRef(root, "taskType/Superpowers");
  LimitTip = NodeRef(root, "taskType/LimitTip");
  SetLabel(LimitTip.get(), "");
  taskDis = NodeRef(root, "taskDis");
  taskState = NodeRef(root, "taskType/Btns/taskState");
  FindMarks(kMarks);
  // Set once the node references are filled: from here on OnEnable may run Init itself.
  partsFound_ = true;
  Init();
}

void MainTaskItem::OnEnable() {
  MainWin::OnEnable();
  // Enabled before its start, the cell has no parts yet and shows nothing.
  if (partsFound_) Init();
}

// Hides every child of taskState, including those FindMarks did not collect, where ShowOnlyMark
// touches just the collected marks. It also empties LimitTip, so the tip of a locked task does not
// stay beside the mark of a later state.
void MainTaskItem::showTaskStata(int index) {
  Show(taskState.get(), true);
  SetLabel(LimitTip.get(), "");
  if (engine::SceneObject* marks = taskState.get())
    for (size_t i = 0; i < static_cast<size_t>(marks->childCount()); ++i) marks->GetChild(i)->SetActive(false);
  // Guard: a state without its mark shows none instead of reading out of range.
  if (index >= 0 && index < static_cast<int>(btnsArray.size())) Show(btnsArray[index].get(), true);
}

// taskData takes precedence over configTaskData. With neither, the cell switches its own object
// off and returns before the layout step.
void MainTaskItem::Init() {
  if (taskData) {
    SetLabel(taskname.get(), taskData->TaskName);
    SetLabel(Superpowers.get(), taskData->TaskDifficulty);
    SetLabel(taskDis.get(), SplitText(taskData->TaskDesc, false));
    switch (taskData->TaskState) {
      // A locked task gets no mark; the tip of its accept limit stands there instead, or nothing
      // when the table has no row for the task.
      case Model::Task::任务激活: {
        ShowOnlyMark(-1);
        const auto row = Config::Task::GetTask(taskData->TaskID);
        SetLabel(LimitTip.get(), row ? AcceptLimitTip(row->acceptConds) : std::string());
        break;
      }
      case Model::Task::任务可接受: showTaskStata(static_cast<int>(Btn_type::kelingqu)); break;
      case Model::Task::任务进行中: ShowOnlyMark(-1); break;
      case Model::Task::任务可提交: showTaskStata(static_cast<int>(Btn_type::kewancheng)); break;
      case Model::Task::任务已完成: showTaskStata(static_cast<int>(Btn_type::yiwancheng)); break;
      default: break;
    }
  } else if (configTaskData) {
    SetLabel(taskname.get(), configTaskData->name());
    SetLabel(Superpowers.get(), "");
    SetLabel(taskDis.get(), configTaskData->desc());
    showTaskStata(static_cast<int>(Btn_type::yiwancheng));
  } else {
    gameObject()->SetActive(false);
    return;
  }
  // Skipped while the cell is not active in the hierarchy; OnEnable runs Init again when it is
  // switched on, and the relayout follows then.
  if (gameObject()->activeInHierarchy()) StartRoutine(RebuildLayoutNextFrame());
}

engine::Routine MainTaskItem::RebuildLayoutNextFrame() {
  // The rebuild comes one frame after Init has set the texts, so the forced layout works with the
  // new contents.
  co_await engine::NextFrame{};
  if (auto* rect = gameObject()->GetComponent<engine::RectTransform>())
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
}

// --- BranchTaskItem ---

void BranchTaskItem::Start() {
  MainWin::Start();
  engine::SceneObject* root = gameObject();
  taskType = NodeRef(root, "top/taskIcon/taskType");
  taskname = NodeRef(root, "top/TaskName");
  reward = NodeRef(root, "reward/arr");
  grid_clone = NodeRef(reward.get(), "grid");
  Show(grid_clone.get(), false);
  taskDis = NodeRef(root, "TaskDis");
  TatskIcon = NodeRef(root, "Taskicon");
  Show(TatskIcon.get(), false);
  taskState = NodeRef(root, "Btns/taskState");
  // Takes the first six names and leaves out zhuizong, which sits under "top/Btns/taskState"
  // instead of this cell's "Btns/taskState". It is wired separately below but reports the same
  // name, so both kinds of tap meet in OnClickMark.
  FindMarks({kMarks.begin(), kMarks.begin() + 6});
  zhuizong = NodeRef(root, "top/Btns/taskState/zhuizong");
  if (zhuizong) {
    const engine::Ref<BranchTaskItem> self(this);
    AddEventCallBack(zhuizong.get(), engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self, [this](engine::PointerEventData&) { OnClickMark("zhuizong"); }),
                     UIType::Other);
  }
  Init();
}

// The track mark is not in btnsArray for this cell, so a state switch leaves it alone; Init sets
// its visibility separately.
void BranchTaskItem::swithTaskState(int index) {
  for (int i = 0; i < 6 && i < static_cast<int>(btnsArray.size()); ++i) Show(btnsArray[i].get(), i == index);
}

void BranchTaskItem::Init() {
  if (!taskData) return;
  SetLabel(taskname.get(), taskData->TaskName);
  SetLabel(taskDis.get(), taskData->TaskDesc);
  // The first entry of the task's reward only.
  DestroyFrom(reward.get(), 0, grid_clone.get());
  // An entry holds the item id at [1] and the count at [2]. An unknown reward or one without
  // entries leaves the row empty, since the cells of an earlier Init are already destroyed.
  if (const auto row = Config::Game_Reward::GetGameReward(taskData->Reward); row && !row->props_id.empty()) {
    const auto& entry = row->props_id[0];
    // Guard: an entry without item and count shows no cell, not read out of range.
    if (entry.size() >= 3)
      if (engine::SceneObject* cell = CloneShown(grid_clone.get(), std::to_string(entry[1]))) {
        auto* grid = cell->GetComponent<ShowRewardGridData>();
        if (!grid) grid = cell->AddComponent<ShowRewardGridData>();
        grid->game_prop_id = entry[1];
        grid->ActualNum = entry[2];
      }
  }
  // Unlike the main cell, a locked task and one in progress have marks of their own here:
  // weilingqu and fangqi.
  switch (taskData->TaskState) {
    case Model::Task::任务激活: swithTaskState(static_cast<int>(Btn_type::weilingqu)); break;
    case Model::Task::任务可接受: swithTaskState(static_cast<int>(Btn_type::kelingqu)); break;
    case Model::Task::任务进行中: swithTaskState(static_cast<int>(Btn_type::fangqi)); break;
    case Model::Task::任务可提交: swithTaskState(static_cast<int>(Btn_type::kewancheng)); break;
    case Model::Task::任务已完成: swithTaskState(static_cast<int>(Btn_type::yiwancheng)); break;
    default: break;
  }
  // Tracking is offered for a task under way or ready to hand in; in the other states the mark is
  // hidden, though istrack is still read.
  const bool trackable = taskData->TaskState == Model::Task::任务进行中 || taskData->TaskState == Model::Task::任务可提交;
  Show(zhuizong.get(), trackable);
  // The flag is kept per role and task as a number, and anything above 0 counts as tracked;
  // isTaskTrack writes 1 or 0.
  istrack = Model::Task::GetTaskTrack(taskparts::RoleId(), taskData->TaskID) > 0;
  Show(Child(zhuizong.get(), "yes"), istrack);
  Show(Child(zhuizong.get(), "no"), !istrack);
}

void BranchTaskItem::OnClickMark(const std::string& name) {
  // Taps on the six state marks arrive here too and are ignored.
  if (name != "zhuizong" || !taskData) return;
  istrack = !istrack;
  isTaskTrack(istrack);
}

// Stores the choice before touching the tracker, so a refresh that reads the flag finds the new
// value. Without a task, the yes and no marks switch but nothing is stored.
void BranchTaskItem::isTaskTrack(bool on) {
  Show(Child(zhuizong.get(), "yes"), on);
  Show(Child(zhuizong.get(), "no"), !on);
  if (taskData) Model::Task::SetTaskTrack(taskparts::RoleId(), taskData->TaskID, on ? 1.0f : 0.0f);
  WinTask* tracker = WinTask::_Instance.get();
  // With no tracker on screen there is nothing to refresh; the choice is already stored.
  if (!tracker || !tracker->parentWin) return;
  if (tracker->IsTaskShow()) {
    tracker->InitTaskShow();
    return;
  }
  // At most one wait per cell: tapping on and off quickly stops the earlier one before the next
  // starts.
  if (waitTaskShow_.IsRunning()) waitTaskShow_.Stop();
  // Switched off, the wait runs on "Main": the cell's own page may go first.
  waitTaskShow_ = on ? StartRoutine(WinTask::InitTaskShowOnceShown())
                     : WindowManager::StartOnMain(WinTask::InitTaskShowOnceShown());
}

// --- DailyTaskItem ---

void DailyTaskItem::Start() {
  MainWin::Start();
  engine::SceneObject* root = gameObject();
  reward_content = NodeRef(root, "reward/arr");
  reward_clone = NodeRef(reward_content.get(), "grid");
  Show(reward_clone.get(), false);
  taskType = NodeRef(root, "top/taskIcon/taskType");
  taskname = NodeRef(root, "top/TaskName");
  reward = NodeRef(root, "reward");
  taskDis = NodeRef(root, "TaskDis");
  TatskIcon = NodeRef(root, "Taskicon");
  taskState = NodeRef(root, "Btns/taskState");
  FindMarks(kDailyMarks);
  // The cell's object is added as a view for this message and the handler is bound to the same
  // message; OnDestroy takes the view off again.
  if (NDCTask* task = NDCTask::Instance()) task->AddView(NDCTask::kRecTaskTaskStateChanged, gameObject());
  Receive(NDCTask::kRecTaskTaskStateChanged, &DailyTaskItem::RecTaskTaskStateChanged);
  Init();
}

void DailyTaskItem::OnDestroy() {
  // Done before the base teardown, while the cell's object can still be named, so the controller
  // does not keep a view of a destroyed cell.
  if (NDCTask* task = NDCTask::Instance()) task->RemoveView(gameObject());
  MainWin::OnDestroy();
}

// The three flags are applied independently; the callers here set exactly one of them.
void DailyTaskItem::showTaskState(bool go, bool submit, bool done) {
  auto mark = [&](const char* name) -> engine::SceneObject* {
    for (size_t i = 0; i < kDailyMarks.size() && i < btnsArray.size(); ++i)
      if (std::string(kDailyMarks[i]) == name) return btnsArray[i].get();
    return nullptr;
  };
  Show(mark("qianwng"), go);
  Show(mark("ketijiao"), submit);
  Show(mark("yiwancheng"), done);
}

void DailyTaskItem::Init() {
  if (!taskData) return;
  SetLabel(taskname.get(), taskData->TaskName);
  SetLabel(taskDis.get(), SplitText(taskData->TaskDesc, true));
  DestroyFrom(reward_content.get(), 0, reward_clone.get());
  // The reward comes from the task's table row, whereas the branch cell reads it from the task
  // itself. A task without a row shows no rewards.
  const auto row = Config::Task::GetTask(taskData->TaskID);
  if (const auto rewards = row ? Config::Game_Reward::GetGameReward(row->task_reward) : nullptr) {
    for (const auto& entry : rewards->props_id) {
      // Guard: an entry without item and count is passed over, not read out of range.
      if (entry.size() < 3) continue;
      const auto item = Config::PropData::GetItem(entry[1]);
      engine::SceneObject* cell = CloneShown(reward_clone.get(), std::to_string(entry[1]));
      if (!cell || !item) continue;
      if (auto* frame = Child(cell, "quality") ? Child(cell, "quality")->GetComponent<engine::Image>() : nullptr)
        ChangeSpriteAsync(ItemCell::kFrameBundle, ItemCell::FrameName(item->prop_quality), frame);
      // Name and count, so an item named Potion with a count of 3 reads "Potion*3".
      SetLabel(Child(cell, "Text"), Qz::Format("{0}*{1}", item->prop_name(), entry[2]));
      if (auto* icon = Child(cell, "Item") ? Child(cell, "Item")->GetComponent<engine::Image>() : nullptr)
        ItemCell::LoadSprite(this, ItemCell::kIconBundle, item->prop_icon, icon, item->prop_icon);
    }
  }
  switch (taskData->TaskState) {
    case Model::Task::任务可提交: showTaskState(false, true, false); break;
    case Model::Task::任务已完成: showTaskState(false, false, true); break;
    // Locked, acceptable and in-progress tasks all fall here and show the go mark.
    default: showTaskState(true, false, false); break;
  }
}

void DailyTaskItem::OnClickMark(const std::string& name) {
  // Sends the request and leaves the marks as they are; the done mark follows when the state
  // notice arrives.
  if (name == "ketijiao" && taskData) NDCTask::SendTaskSubmit(taskData->TaskID);
}

void DailyTaskItem::RecTaskTaskStateChanged(std::shared_ptr<Pb::Task_TaskStateChanged_Notify>) {
  // The notice's content is not read, and it may concern another task. The cell looks its own task
  // up again by id and changes its marks only if that one is done.
  const auto held = taskData ? taskparts::HeldTask(taskData->TaskID) : nullptr;
  if (held && held->TaskState == Model::Task::任务已完成) showTaskState(false, false, true);
}

namespace TaskItemCells {

void Register() {
  taskparts::RegisterOnce<MainTaskItem>(MainTaskItem::kClassName);
  taskparts::RegisterOnce<BranchTaskItem>(BranchTaskItem::kClassName);
  taskparts::RegisterOnce<DailyTaskItem>(DailyTaskItem::kClassName);
}

}  // namespace TaskItemCells
