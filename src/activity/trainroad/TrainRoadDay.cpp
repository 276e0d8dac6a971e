/*
 * Shows one day of the activity as tabs, one per module, each with a list of tasks or of goods on
 * sale. Awake finds and hides the templates that InitData clones, so it has to run first. Both
 * lists are built up front and a tab tap only switches visibility. The maps from task or sale id
 * to cell let UpdateTaskState and UpdateBuyItemState redraw in place, and taps on the cells go out
 * as requests through NDCActivity.
 */
#include "activity/trainroad/TrainRoadDay.h"

#include <algorithm>
#include <set>
#include <string>

#include "activity/trainroad/TrainRoadParts.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "items/RewardCells.h"
#include "model/Task.h"
#include "model/TrainRoadActivity.h"
#include "model/User.h"
#include "net/GlobalEvent.h"
#include "protocol/activity/NDCActivity.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "tables/RewardTables.h"
#include "tasks/TaskGotoPath.h"
#include "ui/localization/Localization.h"
#include "ui/redpoint/RPPListener.h"
#include "ui/windows/MainWin.h"
#include "ui/windows/WindowManager.h"

namespace {

using namespace trainroadparts;
using Road = Model::TrainRoadActivity;

// The target count a done or ready task shows: the last number of the
// first condition of its last simple target's limit.
std::optional<int32_t> DayTargetCount(const Model::Task& task) {
  // The checks guard the back() and [0] calls, which are undefined on empty vectors. Conditions
  // {{7, 0, 5}, {9, 2}} give 5. Without a value the caller leaves the label as it is.
  if (task.AllSimpleTargetList.empty() || !task.AllSimpleTargetList.back()) return std::nullopt;
  const auto& limit = task.AllSimpleTargetList.back()->taskLimit;
  if (!limit || limit->limit_condit.empty() || limit->limit_condit[0].empty()) return std::nullopt;
  return limit->limit_condit[0].back();
}

// Decides both the sort group in OrderedTasks and whether an unfinished task offers "Go". A task
// without path info counts as needing no walk.
bool DayNeedsWalk(const std::shared_ptr<Model::Task>& task) {
  auto info = TaskGotoPath::BeginTask(task);
  return info && info->TaskIsNeedGoToPash(task);
}

}  // namespace

void TrainRoadDay::Awake() {
  WinBase::Awake();
  Receive(NDCActivity::kActivityTaskStateChange, &TrainRoadDay::ActivityTaskStateChange);
  engine::SceneObject* root = gameObject();
  Right = NodeRef(root, "RightGroup");
  Left = NodeRef(root, "LeftGroup");
  btnItem = NodeRef(Right.get(), "Scroll View/Viewport/Content/item");
  taskContentItem = NodeRef(Left.get(), "taskItem");
  buyContentItem = NodeRef(Left.get(), "buyItem");
  // Only clones are meant to be seen; each is activated after it is made.
  Show(btnItem.get(), false);
  Show(taskContentItem.get(), false);
  Show(buyContentItem.get(), false);
  // Paired with RemoveView in OnDestroy, which has to be given the same object.
  if (NDCActivity* controller = NDCActivity::Instance())
    controller->AddView(NDCActivity::kActivityTaskStateChange, root);
}

void TrainRoadDay::OnDestroy() {
  if (NDCActivity* controller = NDCActivity::Instance()) controller->RemoveView(gameObject());
  WinBase::OnDestroy();
}

void TrainRoadDay::InitData(std::shared_ptr<Road> road, int32_t shownDay, MainWin* win) {
  activity = std::move(road);
  day = shownDay;
  parentWin = engine::Ref<MainWin>(win);
  // day counts from 0, so a day equal to DayCount() is already out of range and builds nothing.
  if (!activity || day < 0 || day >= activity->DayCount()) return;
  const auto& modules = activity->config.DailyCons[static_cast<size_t>(day)].ModuleCfgs;
  engine::SceneObject* tabTempl = btnItem.get();
  for (size_t p = 0; p < modules.size(); ++p) {
    const ModuleConfig& module = modules[p];
    const auto index = static_cast<int32_t>(p);
    // A missing tab template does not stop the lists: the module's content is still built, just
    // without a tab.
    engine::SceneObject* tab = tabTempl ? engine::Instantiate(tabTempl, tabTempl->parent()) : nullptr;
    if (tab) {
      tab->SetName(std::to_string(p));
      tab->SetActive(true);
      SetLabel(Child(tab, "Bg/Text"), module.Name);
      SetLabel(Child(tab, "Select/Text"), module.Name);
      Show(Child(tab, "Select"), p == 0);
      OnTap(
          this, tab, [this, index] { ClickContentTypeBtn(index); }, UIType::Tab);
    }
    engine::SceneObject* list = nullptr;
    engine::SceneObject* listTempl =
        module.Type == static_cast<int32_t>(Road::ModuleType::Buy) ? buyContentItem.get() : taskContentItem.get();
    // Type 1 becomes a task list and type 2 a sale list. Another type still gets its tab, with an
    // empty Ref as content, so selecting it shows no list.
    if (listTempl && (module.Type == 1 || module.Type == 2)) {
      list = engine::Instantiate(listTempl, listTempl->parent());
      list->SetName(std::to_string(module.Id));
      list->SetActive(p == 0);
      if (module.Type == 2) InitBuyItem(module, list);
      else InitTask(module, list);
    }
    // Both maps use the module's position as key, the same index the tab's tap passes to
    // ClickContentTypeBtn.
    contentGoDic[index] = engine::Ref<engine::SceneObject>(list);
    btnGoDic[index] = engine::Ref<engine::SceneObject>(tab);
    if (p == 0) lastSelectBtnIndex = 0;
    if (tab) {
      auto* listener = tab->AddComponent<RPP::RPPListener>();
      listener->SetRedPointObject(tab->FindChild("RedPoint"));
      // A weak pointer keeps the listener from holding the activity alive. Once the activity is
      // gone the condition is false.
      const std::weak_ptr<Road> weak = activity;
      const int32_t shown = day;
      listener->RegRPPEvents({GlobalEvent_Type::红点_开服七日_目标能领取}, [weak, shown, p] {
        const auto held = weak.lock();
        // The bounds are tested at each call because the lambda takes the address of a module in
        // the list as it is then, not as it was when the tab was built.
        if (!held || shown >= held->DayCount()) return false;
        const auto& all = held->config.DailyCons[static_cast<size_t>(shown)].ModuleCfgs;
        return p < all.size() && held->GetTrainRoadActivityTaskOrRed(shown, &all[p]);
      });
      listener->OnUpdateEvent();
    }
  }
}

void TrainRoadDay::ActivityTaskStateChange(int32_t id) {
  // The event carries an activity id, and other activities' changes are ignored.
  if (activity && id == activity->id) UpdateTaskState();
}

// The old tab is hidden before the new one is shown. Tapping the selected tab again hides and
// re-shows it; in the reverse order it would end up hidden.
void TrainRoadDay::ClickContentTypeBtn(int32_t index) {
  if (auto it = btnGoDic.find(lastSelectBtnIndex); it != btnGoDic.end()) Show(Child(it->second.get(), "Select"), false);
  if (auto it = contentGoDic.find(lastSelectBtnIndex); it != contentGoDic.end()) Show(it->second.get(), false);
  if (auto it = btnGoDic.find(index); it != btnGoDic.end()) Show(Child(it->second.get(), "Select"), true);
  if (auto it = contentGoDic.find(index); it != contentGoDic.end()) Show(it->second.get(), true);
  lastSelectBtnIndex = index;
}

std::vector<Config::Ptr<Config::Task>> TrainRoadDay::OrderedTasks(const ModuleConfig& module) const {
  // The groups set the display order: ready to submit, in progress without a walk, in progress
  // with a walk, then finished or without a task. A finished, B walking, C ready and D without a
  // walk come out as C, D, B, A. Within a group the module's order stays, and a task in some other
  // state is left out.
  std::vector<Config::Ptr<Config::Task>> groups[4];
  std::set<int32_t> listed;
  if (!activity) return {};
  for (const auto& entry : module.taskids) {
    if (entry.empty()) continue;
    const auto row = activity->GetTaskById(entry[0]);
    if (!row) {
      Qz::Logger::Log(Qz::Format("TrainRoadDay: module {0} names task {1}, which the activity lacks; skipped",
                                 module.Id, entry[0]));
      continue;
    }
    // A task named twice is listed once, as taskObjDic has room for one cell per task id.
    if (!listed.insert(row->id).second) continue;
    const auto task = activity->taskManager.GetTask(row->id);
    if (!task || task->TaskState == Model::Task::任务已完成) groups[3].push_back(row);
    else if (task->TaskState == Model::Task::任务可提交) groups[0].push_back(row);
    else if (task->TaskState == Model::Task::任务进行中) groups[DayNeedsWalk(task) ? 2 : 1].push_back(row);
  }
  std::vector<Config::Ptr<Config::Task>> ordered;
  for (auto& group : groups) ordered.insert(ordered.end(), group.begin(), group.end());
  return ordered;
}

// The order is fixed when the list is built; later updates change the cells but do not sort them
// again.
void TrainRoadDay::InitTask(const ModuleConfig& module, engine::SceneObject* list) {
  if (module.Type != 1 || !list) return;
  engine::SceneObject* templ = Child(list, "Viewport/Content/item");
  if (!templ) return;
  templ->SetActive(false);
  for (const auto& row : OrderedTasks(module)) {
    engine::SceneObject* cell = engine::Instantiate(templ, templ->parent());
    const int32_t taskId = row->id;
    taskObjDic[taskId] = engine::Ref<engine::SceneObject>(cell);
    cell->SetName(std::to_string(taskId));
    cell->SetActive(true);
    // taskId is captured by value, so a tap does not depend on the row or the loop.
    OnTap(this, Child(cell, "Get"), [this, taskId] { ClickGetReward(taskId); }, UIType::CommonButton);
    OnTap(this, Child(cell, "Go"), [this, taskId] { ClickGoToTask(taskId); }, UIType::CommonButton);
    // The reward template belongs to the clone, so every task cell grows its own reward row.
    engine::SceneObject* rewardTempl = Child(cell, "Reward/item");
    Show(rewardTempl, false);
    if (const auto reward = activity->GetRewardById(row->task_reward); reward && rewardTempl) {
      for (const auto& props : reward->props_id) {
        // props[1] is the item id and becomes the node's name; entries with fewer than three
        // numbers are skipped.
        if (props.size() < 3) continue;
        engine::SceneObject* item = engine::Instantiate(rewardTempl, rewardTempl->parent());
        item->SetActive(true);
        item->SetName(std::to_string(props[1]));
        auto* data = item->AddComponent<PropRewardData>();
        data->InitPropData(std::vector<int32_t>(props.begin(), props.end()), parentWin.get());
      }
    }
  }
  // taskObjDic spans all task modules of the day, so this also redraws lists built before this
  // one.
  UpdateTaskState();
}

void TrainRoadDay::StatePicture(engine::SceneObject* state, const char* picture) {
  if (!state) return;
  state->SetActive(true);
  Picture(this, state, Localization::GetLangBundle(), picture, true);
}

void TrainRoadDay::UpdateTaskState() {
  if (!activity) return;
  for (const auto& [taskId, ref] : taskObjDic) {
    engine::SceneObject* cell = ref.get();
    if (!cell) continue;
    engine::SceneObject* get = Child(cell, "Get");
    engine::SceneObject* go = Child(cell, "Go");
    engine::SceneObject* state = Child(cell, "State");
    // Everything is hidden first and each branch shows only what applies, so nothing lingers from
    // the previous state.
    Show(get, false);
    Show(go, false);
    Show(state, false);
    const auto task = activity->taskManager.GetTask(taskId);
    const auto row = activity->GetTaskById(taskId);
    const std::string name = row ? row->name() : std::string();
    if (!task) {
      SetLabel(Child(cell, "Text"), Localization::StrFormat(name, 0));
    } else if (task->TaskState == Model::Task::任务已完成 || task->TaskState == Model::Task::任务可提交) {
      if (task->TaskState == Model::Task::任务已完成) StatePicture(state, "activity_Receive");
      else Show(get, true);
      // Finished and ready tasks show the target count rather than the progress, so the label
      // reads as fulfilled.
      if (const auto count = DayTargetCount(*task)) SetLabel(Child(cell, "Text"), Localization::StrFormat(name, *count));
    } else if (task->TaskState == Model::Task::任务进行中) {
      if (DayNeedsWalk(task)) Show(go, true);
      else StatePicture(state, "btn_task_blue");
      // The progress comes from the first parallel target, and only if that has a limit condition;
      // otherwise the label keeps its earlier text.
      const auto& parallel = task->CurrTaskParallelTargetList;
      if (!parallel.empty() && parallel.front() && parallel.front()->taskLimit &&
          !parallel.front()->taskLimit->limit_condit.empty())
        SetLabel(Child(cell, "Text"), Localization::StrFormat(name, parallel.front()->Num));
    }
    // Runs after the state branches to override them: with activeDay 2 and day 4 both buttons
    // vanish, whatever the task's state. Days already reached are untouched, so their tasks can
    // still be claimed later.
    if (activity->activeDay < day) {
      Show(get, false);
      Show(go, false);
      StatePicture(state, "btn_weikaiqi");
    }
  }
}

void TrainRoadDay::ClickGetReward(int32_t taskId) {
  if (!activity) return;
  if (NDCActivity* controller = NDCActivity::Instance()) controller->SendSubmitActivityTask(activity->id, taskId);
  // The cell moves to the end at once, where finished tasks are sorted on the next build. Its
  // buttons change only when the state event arrives.
  if (auto it = taskObjDic.find(taskId); it != taskObjDic.end() && it->second) it->second->SetAsLastSibling();
}

void TrainRoadDay::ClickGoToTask(int32_t taskId) {
  if (activity)
    if (const auto task = activity->taskManager.GetTask(taskId))
      if (auto info = TaskGotoPath::BeginTask(task)) info->GoToTask();
  // The parent window closes even if there was no task or path to follow.
  if (MainWin* win = parentWin.get()) win->Close();
}

void TrainRoadDay::ClickBuySale(int32_t moduleId, int32_t saleId) {
  if (!activity) return;
  const auto* sale = activity->GetSaleItemById(day, moduleId, saleId);
  if (!sale) return;
  // Without a user the balance counts as 0. A price of 60 against 50 diamonds leads to the
  // recharge prompt, while exactly 60 is enough.
  const int64_t diamonds = Model::User::Me ? Model::User::Me->Diamond : 0;
  if (sale->Price > static_cast<float>(diamonds)) {
    if (WindowManager* manager = Windows()) manager->DiamondShortageJumpRecharge();
    return;
  }
  // Checked again at the tap, because the button may have been drawn before the state changed.
  if (activity->CheckCanBuySaleItem(day, moduleId, saleId))
    if (NDCActivity* controller = NDCActivity::Instance())
      controller->Send7DayBuySaleItem(activity->id, day, moduleId, saleId);
}

void TrainRoadDay::InitBuyItem(const ModuleConfig& module, engine::SceneObject* list) {
  if (module.Type != 2 || !list) return;
  engine::SceneObject* templ = Child(list, "Viewport/Content/Item");
  if (!templ) return;
  templ->SetActive(false);
  for (const auto& sale : module.saleItems) {
    engine::SceneObject* cell = engine::Instantiate(templ, templ->parent());
    cell->SetActive(true);
    // Keyed by sale id alone, so sale ids have to differ across all modules of the day; a repeated
    // id would replace the earlier cell here.
    saleObjDic[sale.Id] = engine::Ref<engine::SceneObject>(cell);
    saleModule_[sale.Id] = module.Id;
    // Keeps the module with each sale, since the purchase check and the request need both ids.
    saleOrder_.emplace_back(module.Id, sale.Id);
    cell->SetName(std::to_string(sale.Id));
    SetLabel(Child(cell, "Text"), sale.Name);
    SetLabel(Child(cell, "OldPrice"), Localization::StrFormat("-1001160", sale.OriPrice));
    SetLabel(Child(cell, "Get/Text"), Localization::StrFormat("-1001161", sale.Price));
    engine::SceneObject* goodsTempl = Child(cell, "Goods/Candy/item");
    // Hidden in the clone, so that only the goods made below appear.
    Show(goodsTempl, false);
    if (const auto reward = activity->GetRewardById(sale.SaleRewardId); reward && goodsTempl) {
      for (const auto& props : reward->props_id) {
        if (props.size() < 3) continue;
        engine::SceneObject* item = engine::Instantiate(goodsTempl, goodsTempl->parent());
        item->SetActive(true);
        auto* data = item->AddComponent<PropRewardData>();
        data->InitPropData(std::vector<int32_t>(props.begin(), props.end()), this);
        item->SetName(std::to_string(props[1]));
      }
    }
  }
  UpdateBuyItemState();
}

void TrainRoadDay::UpdateBuyItemState() {
  if (!activity) return;
  for (const auto& [moduleId, saleId] : saleOrder_) {
    auto it = saleObjDic.find(saleId);
    engine::SceneObject* cell = it == saleObjDic.end() ? nullptr : it->second.get();
    if (!cell) continue;
    engine::SceneObject* get = Child(cell, "Get");
    engine::SceneObject* state = Child(cell, "State");
    Show(get, false);
    Show(state, false);
    // OnTap below adds a callback on each refresh. Without removing the old ones, a single tap
    // after several refreshes would run ClickBuySale several times.
    RemoveAllEventCallBack(get, engine::EventTriggerType::PointerClick);
    // Goods are sold on their own day only. With activeDay 2, day 3 is not yet open, day 1 is over
    // and day 2 goes on to the purchase check. This is stricter than for tasks, which stay
    // claimable after their day.
    if (activity->activeDay < day) {
      StatePicture(state, "btn_weikaiqi");
    } else if (day < activity->activeDay) {
      StatePicture(state, "btn_yiguoqi");
    } else if (activity->CheckCanBuySaleItem(day, moduleId, saleId)) {
      Show(get, true);
      const int32_t m = moduleId, s = saleId;
      OnTap(
          this, get, [this, m, s] { ClickBuySale(m, s); }, UIType::Other);
    } else {
      // On the open day, every refusal by CheckCanBuySaleItem ends here with the same picture.
      StatePicture(state, "btn_yigoumai");
    }
  }
}
