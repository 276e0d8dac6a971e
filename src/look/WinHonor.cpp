/*
 * Draws one honour rank per page, with its tasks, promotion button and welfare reward, and sends
 * the player's requests for them. CurrHonorId is the player's own level and ShowHonorPage the page
 * on view; nearly every decision compares the two. Start registers for the server's answers and
 * draws the first page, or asks for the unlock first if the level is below 1. Clicks only send
 * requests; the answer handlers update the state and redraw through InitShow, which ends in
 * DrawWelfare. The row list must have been sized by SizeRows before a page fills it.
 */
#include "look/WinHonor.h"

#include <algorithm>
#include <any>
#include <string>
#include <utility>

#include "actors/HomeWindow.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "items/RewardCells.h"
#include "look/LookParts.h"
#include "look/WinHonorRows.h"
#include "model/Task.h"
#include "model/TaskManager.h"
#include "model/User.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "net/WindowEventKeys.h"
#include "protocol/common/NDCAccount.h"
#include "protocol/task/NDCTask.h"
#include "protocol/task/task.pb.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "tables/AppearanceTables.h"
#include "tables/RewardTables.h"
#include "tasks/WinTask.h"
#include "ui/localization/Localization.h"
#include "ui/redpoint/RPPListener.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/tips/MessageBox.h"

namespace {

using templateparts::Child;
using templateparts::NodeRef;
using templateparts::Show;
using templateparts::SetLabel;
using lookparts::TextOfId;

// Gives null while there is no user or no task manager, so callers have to test the result.
Model::TaskManager* HonourTasks() {
  Model::User* me = Model::User::Me.get();
  return me && me->m_TaskManager ? me->m_TaskManager.get() : nullptr;
}

// No user counts as level 0, the same as a player whose honour is still locked. Start and the
// enter-game handler answer both with an unlock request.
int32_t MyHonourLevel() {
  Model::User* me = Model::User::Me.get();
  return me ? me->CurrentHonourLevel : 0;
}

std::string ShownText(engine::SceneObject* node) {
  const engine::Text* label = lookparts::TextOf(node);
  return label ? label->text() : std::string();
}

// The row count also serves as the number of the highest level, so the table's ids have to run
// from 1 upwards without gaps.
int32_t LevelCount() { return static_cast<int32_t>(Config::TrainerLevel::TrainerLevelConfigDic.Count()); }

// The text of an honour attribute kind, or none for a kind not shown.
const char* HonourKindText(int32_t kind) {
  switch (kind) {
    case 1: return "-400568";
    case 2: return "-400569";
    case 3: return "-400570";
    case 4: return "-400571";
    case 5: return "-400572";
    case 10: return "-400573";
    case 11: return "-400574";
    case 12: return "-400575";
    default: return nullptr;
  }
}

}  // namespace

namespace honorparts {

// Replaces the reward cells under area, copying them from grid. An unknown reward id returns
// before anything is cleared, so the old cells stay. In each entry, item 1 is the prop id and item
// 2 the amount; shorter entries are skipped and do not count towards most. With most at 2 and
// entries of 3, 2, 3 and 3 items, the first and the third become cells.
void FillRewards(engine::SceneObject* area, engine::SceneObject* grid, int32_t rewardId, size_t most) {
  const auto reward = Config::Game_Reward::GetGameReward(rewardId);
  if (!reward || !area) return;
  // Goes backwards because DestroyImmediate shortens the child list at once. The child named
  // "grid" is spared, as it is the template for the new cells.
  for (int i = area->childCount() - 1; i >= 0; --i)
    if (area->GetChild(i)->name() != "grid") engine::DestroyImmediate(area->GetChild(i));
  if (!grid) return;
  grid->SetActive(false);
  size_t made = 0;
  for (const auto& entry : reward->props_id) {
    if (made >= most) break;
    if (entry.size() < 3) continue;
    engine::SceneObject* cell = engine::Instantiate(grid, area);
    cell->SetName(std::to_string(entry[1]));
    cell->SetActive(true);
    auto* data = cell->GetComponent<ShowRewardGridData>();
    if (!data) data = cell->AddComponent<ShowRewardGridData>();
    data->game_prop_id = entry[1];
    data->ActualNum = entry[2];
    data->showInit();
    ++made;
  }
}

// Refreshes the task tracker now if it is on screen; otherwise a routine on the owner looks every
// 0.1 s until it is.
void RefreshTrackerWhenShown(engine::Component& owner, engine::RoutineHandle& wait) {
  WinTask* tracker = WinTask::_Instance.get();
  if (!tracker) return;
  if (tracker->IsTaskShow()) {
    tracker->InitTaskShow();
    return;
  }
  // Ends a wait that is still running from an earlier call, so that only one routine polls for
  // this handle.
  wait.Stop();
  wait = owner.StartRoutine([]() -> engine::Routine {
    for (;;) {
      co_await engine::WaitForSeconds(0.1f);
      // The instance is read again after each pause, since the tracker may have been destroyed or
      // replaced meanwhile. If there is none, the wait ends.
      WinTask* shown = WinTask::_Instance.get();
      if (!shown) co_return;
      if (shown->IsTaskShow()) {
        shown->InitTaskShow();
        co_return;
      }
    }
  });
}

}  // namespace honorparts

void WinHonor::Register() { engine::ComponentRegistry::Register<WinHonor>(kClassName); }

// Gives the window only while it is really usable: none without a manager, when the name belongs
// to no WinHonor, or when it is closed or closing.
WinHonor* WinHonor::Open() {
  WindowManager* manager = WindowManager::Instance().get();
  auto* win = manager ? dynamic_cast<WinHonor*>(manager->GetWindow(kClassName)) : nullptr;
  return win && !win->closedOrClosing ? win : nullptr;
}

// Ties each answer's name to its handler. Start adds the window as a view for the same names, so a
// new answer has to be entered in both places.
WinHonor::WinHonor() {
  Receive(NDCTask::kRecTaskHonourSubmitRequest, &WinHonor::RecTaskHonourSubmitRequest);
  Receive(NDCTask::kRecTaskHonourCollectWelfare, &WinHonor::RecTaskHonourCollectWelfare);
  Receive(NDCTask::kRecTaskHonourUnlockRequest, &WinHonor::RecTaskHonourUnlockRequest);
  Receive(NDCTask::kGetHonorStateResponse, &WinHonor::GetHonorStateResponse);
  Receive(NDCTask::kHonourReach, &WinHonor::HonourReach);
  Receive(NDCTask::kRecTaskSubmit, &WinHonor::RecTaskSubmit);
  Receive(NDCTask::kReceiveWinHonor, &WinHonor::ReceiveWinHonor);
}

void WinHonor::Awake() {
  MainWin::Awake();
  LookUpControls();
}

void WinHonor::LookUpControls() {
  engine::SceneObject* win = gameObject();
  _bg = NodeRef(win, "bg");
  _root = NodeRef(win, "Root");
  engine::SceneObject* root = _root.get();
  _close = NodeRef(root, "BT_Close");
  _currName = NodeRef(root, "Top/CurrName");
  _between = NodeRef(root, "Top/Between");
  _nextName = NodeRef(root, "Top/NextName");
  _overview = NodeRef(root, "Top/BT_OverView");
  _right = NodeRef(root, "BT_Right");
  _left = NodeRef(root, "BT_Left");
  _list = NodeRef(root, "bg/mid/mid/Slide/Scroll View/Viewport/Content");
  _rowTemplate = NodeRef(_list.get(), "info");
  _promotion = NodeRef(root, "Promotion");
  _promotionText = NodeRef(_promotion.get(), "Text");
  _promotionButton = NodeRef(_promotion.get(), "BT_Promotion");
  _rankName = NodeRef(root, "Welfare/Name");
  _reward = NodeRef(root, "Welfare/reward");
  _grid = NodeRef(_reward.get(), "grid");
  _receive = NodeRef(root, "Welfare/BT_Receive");
  _buy = NodeRef(root, "Welfare/BT_Buy");
  _buyCost = NodeRef(_buy.get(), "Cost");
  _finished = NodeRef(root, "Welfare/Finished");
  _tip = NodeRef(root, "Welfare/Tip");
}

void WinHonor::Start() {
  MainWin::Start();
  // Lets the set-up run once only. A second pass would bind the buttons and listeners again, and
  // one click would then act twice.
  if (_activated) return;
  _activated = true;
  if (engine::SceneObject* bg = _bg.get()) SetCaptureScreenBg(bg->GetComponent<engine::Image>());
  _NDCTask = engine::Ref<NDCTask>(NDCTask::Instance());
  if (NDCTask* tasks = _NDCTask.get()) {
    tasks->AddView(NDCTask::kRecTaskHonourSubmitRequest, gameObject());
    tasks->AddView(NDCTask::kRecTaskHonourCollectWelfare, gameObject());
    tasks->AddView(NDCTask::kRecTaskHonourUnlockRequest, gameObject());
    tasks->AddView(NDCTask::kGetHonorStateResponse, gameObject());
    tasks->AddView(NDCTask::kHonourReach, gameObject());
    tasks->AddView(NDCTask::kRecTaskSubmit, gameObject());
    tasks->AddView(NDCTask::kReceiveWinHonor, gameObject());
  }
  Show(_tip.get(), false);
  const engine::Ref<WinHonor> self(this);
  // The inner callback copies the method pointer, because it runs on a later click, when this
  // local helper and its arguments are gone.
  auto bind = [&](const engine::Ref<engine::SceneObject>& button, void (WinHonor::*method)(), UIType type) {
    AddEventCallBack(button.get(), engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self, [this, method](engine::PointerEventData&) { (this->*method)(); }), type);
  };
  bind(_close, &WinHonor::WinClose, UIType::UICloseButton);
  bind(_overview, &WinHonor::OpenOverView, UIType::UIOpenButton);
  bind(_right, &WinHonor::RightDelimit, UIType::CommonButton);
  bind(_left, &WinHonor::LeftDelimit, UIType::CommonButton);
  bind(_promotionButton, &WinHonor::SendTaskHonourSubmitRequest, UIType::CommonButton);
  bind(_receive, &WinHonor::SendTaskHonourFreeWelfare, UIType::CommonButton);
  bind(_buy, &WinHonor::SendTaskHonourCollectWelfare, UIType::CommonButton);
  CurrHonorId = MyHonourLevel();
  // Below level 1 there is no page to draw yet; RecTaskHonourUnlockRequest sizes the rows and
  // draws the first page when the answer comes. Otherwise the rows must be sized before InitShow
  // fills them.
  if (CurrHonorId < 1) {
    NDCTask::SendTaskHonourUnlockRequest();
  } else {
    SizeRows();
    InitShow(CurrHonorId);
  }
  SendStates();
  // After the game is entered again the level may differ, so it is read anew. The page the player
  // was looking at is kept if there was one; otherwise the own level's page is drawn.
  _listener.AddListener<>(NDCAccount::kEnterGameEvent, MessengerListener::Callback<>(self, [this] {
    CurrHonorId = MyHonourLevel();
    if (CurrHonorId < 1) {
      NDCTask::SendTaskHonourUnlockRequest();
    } else {
      SizeRows();
      InitShow(ShowHonorPage >= 1 ? ShowHonorPage : CurrHonorId);
    }
    SendStates();
  }));
  // Asks for fresh task states whenever this window becomes the focused one, since they may have
  // changed while another window was in front.
  _listener.AddListener<>(WindowManager::kFocusChangedEvent, MessengerListener::Callback<>(self, [this] {
    WindowManager* manager = WindowManager::Instance().get();
    if (manager && manager->FocusNormalWin() == this) SendStates();
  }));
  _listener.AddListener(windowkeys::kPetEvoEffectHideUi,
                              MessengerListener::Callback<bool>(self, [this](bool show) { Show(_root.get(), show); }));
  if (engine::SceneObject* left = _left.get()) {
    auto* listener = left->GetComponent<RPP::RPPListener>();
    if (!listener) listener = left->AddComponent<RPP::RPPListener>();
    // The check reads ShowHonorPage when the event arrives, not when it is registered. That is why
    // the paging methods change the page first and broadcast afterwards.
    listener->RegRPPEvents({GlobalEvent_Type::红点_头衔_滑动页面}, [self] {
      Model::TaskManager* tasks = HonourTasks();
      WinHonor* win = self.get();
      return tasks && win && tasks->ShowLeftDelimitRed(win->ShowHonorPage);
    });
    listener->OnUpdateEvent();
  }
}

void WinHonor::OnDestroy() {
  _listener.RemoveAllListener();
  if (NDCTask* tasks = _NDCTask.get()) tasks->RemoveView(gameObject());
  MainWin::OnDestroy();
}

void WinHonor::SendStates() {
  Pb::Task_TasksState_request ask;
  ask.set_tasktype(kHonourTaskType);
  NDCTask::SendGetTasksState(ask);
}

// InfoNumMax counts the template as well, so one copy fewer is asked for. The template holds child
// 0 and the copies hold slots 1 to InfoNumMax - 1.
void WinHonor::SizeRows() {
  if (_list && _rowTemplate) InitListData(_list.get(), _rowTemplate.get(), InfoNumMax - 1, 1, HonorMainData::kClassName);
}

// --- Drawing a page ---

void WinHonor::InitShow(int32_t h) {
  // The page number is stored before the table is asked, so callers must pass a level that exists.
  // Three cases follow: a level with a successor gets the full page, the top level gets no task
  // list, and an unknown level is logged and left undrawn.
  ShowHonorPage = h;
  currHonorTasks.clear();
  // Counting starts at 1 because child 0 is the row template, which is never filled.
  currCount = 1;
  engine::SceneObject* list = _list.get();
  for (int i = 0; list && i < list->childCount(); ++i) list->GetChild(i)->SetActive(false);
  const int32_t levels = LevelCount();
  Model::TaskManager* tasks = HonourTasks();
  const auto level = Config::TrainerLevel::GetTrainerLevel(h);
  // The successor is looked up only below the highest level; a null next is what marks the top
  // page further down.
  const auto next = h >= 1 && h < levels ? Config::TrainerLevel::GetTrainerLevel(h + 1) : nullptr;
  if (level && next) {
    trainerLevel = level;
    next_trainerLevel = next;
    SetLabel(_currName.get(), TextOfId(level->full_name));
    Show(_between.get(), true);
    SetLabel(_nextName.get(), TextOfId(next->full_name));
    Show(_left.get(), h > 1);
    Show(_right.get(), true);
    Show(list, true);
    // Tasks are listed in the order ready to submit, running, done. Targets A done, B ready and C
    // running therefore appear as B, C, A; within a group the table's order holds.
    std::vector<std::shared_ptr<Model::Task>> ready, running, done;
    bool allDone = true;
    for (int32_t id : level->target) {
      const auto* found = tasks ? tasks->AllTasksDataDic.Find(id) : nullptr;
      if (!found || !*found) {
        Qz::Logger::LogError(Qz::Format("没有此任务{0}", id));
        // A target without task data cannot count as done, so the promotion is not offered while
        // it is missing. A level with no targets at all keeps allDone true.
        allDone = false;
        continue;
      }
      const auto& task = *found;
      if (task->TaskState != Model::Task::任务已完成) allDone = false;
      (task->TaskState == Model::Task::任务可提交 ? ready
       : task->TaskState == Model::Task::任务已完成 ? done
                                                     : running)
          .push_back(task);
    }
    for (auto* group : {&ready, &running, &done}) currHonorTasks.insert(currHonorTasks.end(), group->begin(), group->end());
    // Puts the template back at index 0, so that slots from 1 on are all copies.
    if (engine::SceneObject* row = _rowTemplate.get()) row->SetAsFirstSibling();
    for (size_t i = 0; i < currHonorTasks.size() && list; ++i) {
      const int slot = currCount++;
      // Grows the list when the next task has no slot. With InfoNumMax at 8, slots 1 to 7 exist;
      // the eighth task takes slot 8, currCount becomes 9, and InfoNumMax doubles to 16 before the
      // rows are sized again.
      if (currCount > InfoNumMax) {
        while (currCount > InfoNumMax) InfoNumMax *= 2;
        SizeRows();
      }
      // If sizing made no further row, for example because the template is missing, the remaining
      // tasks are left out rather than reading past the children.
      if (slot >= list->childCount()) break;
      engine::SceneObject* child = list->GetChild(slot);
      child->SetName(std::to_string(currHonorTasks[i]->TaskID));
      auto* row = child->GetComponent<HonorMainData>();
      if (!row) row = child->AddComponent<HonorMainData>();
      row->CurrentTask = currHonorTasks[i];
      row->AimIndex = static_cast<int32_t>(i) + 1;
      // On a page above the player's own level the rows are told to hide the task state.
      row->SetIsHideTaksState(CurrHonorId < h);
      child->SetActive(true);
      // Called last, when the task, its number and the hide flag are set and the row is active.
      row->ShowInit();
    }
    // Slots made while the page grew stay hidden until a page fills them.
    for (int i = currCount; list && i < list->childCount(); ++i) list->GetChild(i)->SetActive(false);
    // Only the own level's page can offer the promotion, and only once every target is done. Other
    // pages hide the panel.
    if (h == CurrHonorId) {
      isAllFinish = allDone;
      if (allDone) {
        Show(_promotion.get(), true);
        ShowAttributeAddition(*level);
      } else {
        Show(_receive.get(), false);
        Show(_buy.get(), false);
        Show(_finished.get(), false);
        Show(_tip.get(), true);
        Show(_promotion.get(), false);
      }
    } else {
      Show(_promotion.get(), false);
    }
  } else if (level) {
    // The highest level: no next rank, no tasks to list.
    trainerLevel = level;
    next_trainerLevel = nullptr;
    SetLabel(_currName.get(), TextOfId(level->full_name));
    Show(_between.get(), false);
    SetLabel(_nextName.get(), std::string());
    Show(_right.get(), false);
    Show(list, false);
    Show(_left.get(), true);
    // The promotion panel stays as the page before left it: the player's own
    // level just below the top still promotes from here.
  } else {
    Qz::Logger::LogError(Qz::Format("WinHonor: 头衔配表没有这个id：{0}", h));
    return;
  }
  // Comes after the task part because it sets the receive, buy, finished and tip controls itself,
  // whatever was chosen for them above.
  DrawWelfare(h, *level);
  IsInitialize = true;
}

// Chooses which welfare control is shown. A level in NeverReceiveHonourIDList is still open: cost
// kind 0 shows the free receive button, any other kind the buy button with its price. A cost of
// {1, 300} thus shows buy with 300, an empty cost shows receive. A level not in the list shows
// finished if it lies below the player's own, otherwise the tip.
void WinHonor::DrawWelfare(int32_t h, const Config::TrainerLevel& level) {
  Model::User* me = Model::User::Me.get();
  const bool open = me && std::find(me->NeverReceiveHonourIDList.begin(), me->NeverReceiveHonourIDList.end(), h) !=
                              me->NeverReceiveHonourIDList.end();
  const int32_t kind = level.reward_cost.size() > 0 ? level.reward_cost[0] : 0;
  const int32_t price = level.reward_cost.size() > 1 ? level.reward_cost[1] : 0;
  if (open) {
    Show(_finished.get(), false);
    if (kind != 0) {
      Show(_buy.get(), true);
      SetLabel(_buyCost.get(), Qz::Format("{0}{1}", TextOfId("-100046"), price));
      Show(_receive.get(), false);
      Show(_tip.get(), false);
    } else {
      Show(_receive.get(), true);
      Show(_buy.get(), false);
      Show(_tip.get(), false);
    }
    // Kept for BuyConfirmed, which compares it with the player's diamonds. It is set only for open
    // welfare, so it belongs to the last open page drawn.
    _need = price;
  } else {
    const bool finished = h < CurrHonorId;
    Show(_finished.get(), finished);
    Show(_receive.get(), false);
    Show(_buy.get(), false);
    Show(_tip.get(), !finished);
  }
  Show(_reward.get(), true);
  SetLabel(_rankName.get(), Qz::Format("{0}{1}", TextOfId(level.name), TextOfId("-400567")));
  honorparts::FillRewards(_reward.get(), _grid.get(), level.reward, SIZE_MAX);
  if (engine::SceneObject* buy = _buy.get()) {
    auto check = [] {
      Model::TaskManager* tasks = HonourTasks();
      return tasks && tasks->CheckHonorWelfareRedPoint();
    };
    // This runs on each redraw, so an existing listener only gets its check replaced. Registering
    // the diamond event again each time would pile up registrations.
    if (auto* listener = buy->GetComponent<RPP::RPPListener>()) {
      listener->SetCheckFun(check);
    } else {
      listener = buy->AddComponent<RPP::RPPListener>();
      listener->RegRPPEvents({GlobalEvent_Type::货币_钻石更新}, check);
      listener->OnUpdateEvent();
    }
  }
}

// Entry 1 is the attribute kind and entry 2 the amount; {0, 1, 20} writes the text of "-400568"
// followed by +20. Short entries and kinds without a text are skipped. There is one label, so the
// last entry written is the one that stays.
void WinHonor::ShowAttributeAddition(const Config::TrainerLevel& level) {
  for (const auto& entry : level.add_prop) {
    if (entry.size() < 3) continue;
    if (const char* kind = HonourKindText(entry[1]))
      SetLabel(_promotionText.get(), Qz::Format("<color=#018f70>{1}+{0}</color>", entry[2], TextOfId(kind)));
  }
}

// --- Paging ---

void WinHonor::RightDelimit() {
  // The own level is where paging forward stops, with a tip in place of the next page. From lower
  // pages it goes on by one; the top page hides the button, so the step does not leave the table.
  if (ShowHonorPage == CurrHonorId)
    templateparts::Tip("-300436", kOwnLevelTipSeconds);
  else
    InitShow(ShowHonorPage + 1);
  Messenger::Broadcast(GlobalEvent_Type::红点_头衔_滑动页面);
}

void WinHonor::LeftDelimit() {
  // Guard: page 1 has no page before it in the table.
  if (ShowHonorPage > 1) InitShow(ShowHonorPage - 1);
  Messenger::Broadcast(GlobalEvent_Type::红点_头衔_滑动页面);
}

// --- Promotion and welfare ---

void WinHonor::SendTaskHonourSubmitRequest() {
  const double now = engine::Time::time();
  // Drops clicks that follow the last accepted one within kClickInterval, so quick tapping sends
  // one request. Each of the three request buttons has its own time stamp and does not block the
  // others.
  if (now - deletime < kClickInterval) return;
  deletime = now;
  if (ShowHonorPage == CurrHonorId) {
    Model::User* me = Model::User::Me.get();
    // The power before the promotion is noted now, because the answer handler passes it on
    // together with the new one for the promotion window.
    lastPower = me ? me->SuperPower : 0;
    NDCTask::SendTaskHonourSubmitRequest();
    return;
  }
  // On any other page nothing is sent; the tip names the player's own rank instead.
  const auto own = Config::TrainerLevel::GetTrainerLevel(CurrHonorId);
  if (WindowManager* manager = WindowManager::Instance().get())
    manager->ShowTip(Localization::StrFormat("-300437", own ? TextOfId(own->full_name) : std::string()),
                     kOtherLevelTipSeconds, false, false);
}

void WinHonor::SendTaskHonourFreeWelfare() {
  const double now = engine::Time::time();
  if (now - deletime_2 < kClickInterval) return;
  deletime_2 = now;
  Pb::Task_HonourCollectWelfare_Request ask;
  // The server is told the page on view, not the player's level, since welfare of lower levels can
  // be collected as well.
  ask.set_honourid(ShowHonorPage);
  NDCTask::SendTaskHonourCollectWelfare(ask);
}

// Sends nothing itself: it opens a confirmation and leaves the request to BuyConfirmed on OK. The
// rank name and the cost are read back from the labels DrawWelfare wrote, so the message shows
// what the page shows.
void WinHonor::SendTaskHonourCollectWelfare() {
  const double now = engine::Time::time();
  if (now - deletime_1 < kClickInterval) return;
  deletime_1 = now;
  WindowManager* manager = WindowManager::Instance().get();
  if (!manager) return;
  const std::string message = Localization::StrFormat("-400544", TextOfId("-100368"),
                                                      ShownText(_rankName.get()),
                                                      ShownText(_buyCost.get()));
  MessageBox* box = manager->ShowMessageBox(TextOfId("-300016"), message, MessageBox::ButtonType::MB_OKCANCEL);
  const engine::Ref<WinHonor> self(this);
  if (box) box->SetButtonMessage(MessageBox::IDOK, Dialog::ClickCallback(self, [this] { BuyConfirmed(); }));
}

void WinHonor::BuyConfirmed() {
  Model::User* me = Model::User::Me.get();
  // Checked when OK is pressed, so it uses the diamonds held at that moment. With a price of 300,
  // 299 diamonds lead to the recharge prompt and 300 go through.
  if (!me || me->Diamond < _need) {
    if (WindowManager* manager = WindowManager::Instance().get()) manager->DiamondShortageJumpRecharge();
    return;
  }
  Pb::Task_HonourCollectWelfare_Request ask;
  ask.set_honourid(ShowHonorPage);
  NDCTask::SendTaskHonourCollectWelfare(ask);
}

// --- Answers ---

void WinHonor::RecTaskHonourSubmitRequest(const std::shared_ptr<Pb::Task_HonourUpgrade_Response>& answer) {
  if (!answer) return;
  if (WindowManager* manager = WindowManager::Instance().get()) {
    // The order is new level, old power, new power. std::any gives a value back only under its
    // exact type, so the casts on the level and the new power have to stay in step with the code
    // that reads them.
    std::vector<std::any> param{std::any(static_cast<int32_t>(answer->currenthonourlevel())), std::any(lastPower),
                                std::any(static_cast<int64_t>(answer->currentpower()))};
    manager->CreateWindow(BundlePath::honor_ui, MainWinFile::Honor_Promotion, "WinHonorPromotion")
        ->SetShowCoverBack(true)
        .SetParam(std::any(std::move(param)))
        .Open();
  }
  // The own level is read again before the redraw, because InitShow and DrawWelfare compare the
  // page with it.
  CurrHonorId = MyHonourLevel();
  InitShow(ShowHonorPage);
}

void WinHonor::RecTaskHonourCollectWelfare() {
  CurrHonorId = MyHonourLevel();
  // The next page, whatever the player's own level; the top level's welfare
  // has no page after it, so that one stays (a page past the table would
  // draw nothing and leave the collected welfare's button on show).
  const int32_t next = std::min(ShowHonorPage + 1, std::max(LevelCount(), 1));
  // With 10 levels, page 4 moves on to 5 and page 10 stays at 10. The inner max keeps the result
  // at 1 when the table is empty.
  InitShow(next);
}

void WinHonor::RecTaskHonourUnlockRequest() {
  CurrHonorId = MyHonourLevel();
  // Start skipped this for a locked player, so the rows have to be made here before the first page
  // is filled.
  SizeRows();
  // Guard: level 0 has no page (its row is not in the table); page 1 is drawn.
  InitShow(std::max(CurrHonorId, 1));
}

// Takes over the states the server sent, but only for tasks already known; other ids are ignored.
void WinHonor::GetHonorStateResponse(const std::shared_ptr<Pb::Task_TasksState_response>& answer) {
  if (!answer) return;
  Model::TaskManager* tasks = HonourTasks();
  if (tasks)
    for (const Pb::TaskStateEntry& entry : answer->tasksstate()) {
      const int32_t id = entry.key();
      if (!tasks->AllTasksDataDic.ContainsKey(id)) continue;
      auto task = std::make_shared<Model::Task>(entry.value());
      // Each task is replaced by a new object, and both dictionaries get the same one, so they
      // cannot disagree. Rows on screen still hold the old object until the redraw below.
      tasks->AllTasksDataDic.Set(id, task);
      if (tasks->HonorTaskDic.ContainsKey(id)) tasks->HonorTaskDic.Set(id, task);
    }
  if (ShowHonorPage >= 1) InitShow(ShowHonorPage);
  if (tasks) tasks->RPPPromotionCheckHonorCanReceiveAny();
}

void WinHonor::HonourReach() {
  // Skipped while no page has been drawn: below 1 there is no level to show, and a handler may be
  // called before the unlock answer.
  if (ShowHonorPage >= 1) InitShow(ShowHonorPage);
}
void WinHonor::RecTaskSubmit() { HonourReach(); }
void WinHonor::ReceiveWinHonor() { HonourReach(); }

// --- Windows ---

void WinHonor::OpenOverView() {
  if (WindowManager* manager = WindowManager::Instance().get())
    manager->CreateWindow(BundlePath::honor_ui, MainWinFile::Honor_Overview, "WinHonorOverView")->SetShowCoverBack(true).Open();
}

// Bound to the close button. The home window is switched back on and the tracker refreshed first;
// the listeners are removed before the base close, so later broadcasts no longer reach this
// window. OnDestroy removes them too, for closings that do not come through here.
void WinHonor::WinClose() {
  HomeWindow::ControlHomeActive(true, false);
  honorparts::RefreshTrackerWhenShown(*this, _trackerWait);
  _listener.RemoveAllListener();
  MainWin::Close();
}
