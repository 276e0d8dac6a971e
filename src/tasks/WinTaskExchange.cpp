/*
 * Runs a panel where the player picks a count on a slider and sends it as an exchange request for
 * one medal type. OnInit stores the type, Awake starts the slide-in, Start finds the nodes and
 * wires the input, and a routine holds back Init until the panel is active. OnSlider stores the
 * count in curr_Num as it updates the labels, and OnClickExchange sends that stored count. Both
 * ways out go through Close, which lets the panel slide away before the base window closes.
 */
#include "tasks/WinTaskExchange.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "actors/HomeWindow.h"
#include "engine/core/AnyParam.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "items/RewardCells.h"
#include "model/TaskStates.h"
#include "model/User.h"
#include "protocol/task/NDCTask.h"
#include "protocol/task/task.pb.h"
#include "qz/Format.h"
#include "tables/ConstantTables.h"
#include "tables/TaskRingTables.h"
#include "tasks/TaskWindowParts.h"
#include "tasks/WinSecurityTaskCommon.h"

namespace {

using taskparts::NodeRef;
using taskparts::PartRef;

// Copies one list column of the default constants row, chosen by member pointer, so the window
// does not depend on the row handle later. A missing row gives an empty list, which ExchangeEntry
// then reads as 0.
std::vector<int32_t> ExchangeConstantList(Config::Array<int32_t> Config::GameConstant::*field) {
  auto row = Config::GameConstant::GetItemDefault();
  if (!row) return {};
  const auto& list = (*row).*field;
  return std::vector<int32_t>(list.begin(), list.end());
}

// Guard: an index past the list reads 0 instead of out of range.
int32_t ExchangeEntry(const std::vector<int32_t>& list, size_t index) { return list.size() > index ? list[index] : 0; }

int32_t ExchangeCountOf(const std::map<int32_t, int32_t>& counts, int32_t kind) {
  auto it = counts.find(kind);
  return it == counts.end() ? 0 : it->second;
}

}  // namespace

void WinTaskExchange::Register() { taskparts::RegisterOnce<WinTaskExchange>(kClassName); }

// Each full ten units count as one hard unit and the rest as easy ones, and both parts are scaled
// by the multiple less 1. With n = 25, multiple 3, 10 per easy and 4 per hard unit, hard is 2, so
// the result is {10 * 23 * 2, 2 * 4 * 2} = {460, 16}. A multiple of 1 gives {0, 0}.
std::pair<int64_t, int64_t> WinTaskExchange::Preview(int64_t n, int64_t multiple, int64_t easyPerUnit,
                                                     int64_t hardPerUnit) {
  const int64_t hard = n / 10;
  return {easyPerUnit * (n - hard) * (multiple - 1), hard * hardPerUnit * (multiple - 1)};
}

// The base receives a copy of param, so the cast below still finds the value. A parameter of
// another type leaves haveMadalType at 0, for which Init does not touch the medal images.
void WinTaskExchange::OnInit(std::any param) {
  MainWin::OnInit(param);
  if (const auto* type = engine::ParamCast<int32_t>(&param)) haveMadalType = *type;
}

void WinTaskExchange::Awake() {
  MainWin::Awake();
  bgRect = NodeRef(gameObject(), "bg");
  if (bgRect) DoMoveUI({0, -800}, bgRect.get(), true, 1);
}

void WinTaskExchange::Start() {
  MainWin::Start();
  engine::SceneObject* root = gameObject();
  // The screen behind the panel as its backdrop.
  SetCaptureScreenBg(root->GetComponent<engine::Image>());
  modelTask = engine::Ref<NDCTask>(NDCTask::Instance());
  // In both lists entry 0 is the item shown in the reward cell (Init) and entry 1 the amount per
  // unit (OnSlider).
  tasksecurity_reward_easy = ExchangeConstantList(&Config::GameConstant::tasksecurity_reward_easy);
  tasksecurity_reward_hard = ExchangeConstantList(&Config::GameConstant::tasksecurity_reward_hard);
  bgBtn = NodeRef(root, "bgBtn");
  ordinary_grids = NodeRef(root, "bg/mid/grid");
  senior_grids = NodeRef(root, "bg/mid/grid (1)");
  bronzeImage = NodeRef(root, "bg/mid/iconArr/Image");
  silverImage = NodeRef(root, "bg/mid/iconArr/Image (1)");
  GoldImage = NodeRef(root, "bg/mid/iconArr/Image (2)");
  currNum = PartRef<engine::Text>(root, "bg/mid/ToolCountSlider/Count");
  MaxNum = PartRef<engine::Text>(root, "bg/mid/ToolCountSlider/Text");
  slider = PartRef<engine::Slider>(root, "bg/mid/ToolCountSlider/Slider");
  reward_easy_num = PartRef<engine::Text>(ordinary_grids.get(), "num");
  reward_hard_num = PartRef<engine::Text>(senior_grids.get(), "num");
  exchangeBtn = NodeRef(root, "bg/mid/Button");
  // MaxNum is left out because Init writes it once the limit is known.
  for (const auto& label : {currNum, reward_easy_num, reward_hard_num})
    if (label) label->SetText("0");
  // The start value is set without notifying and before the listener is added, so this setup does
  // not run OnSlider.
  if (engine::Slider* bar = slider.get()) {
    bar->SetMinValue(0);
    bar->SetValueWithoutNotify(0);
    bar->onValueChanged.AddListener(this, &WinTaskExchange::OnSlider);
  }
  const engine::Ref<WinTaskExchange> self(this);
  if (bgBtn)
    AddEventCallBack(bgBtn.get(), engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self, [this](engine::PointerEventData&) { OnClick(); }), UIType::CommonButton);
  if (exchangeBtn)
    AddEventCallBack(exchangeBtn.get(), engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self, [this](engine::PointerEventData&) { OnClickExchange(); }),
                     UIType::CommonButton);
  // Started last, so that Init finds the lists and nodes filled even if the panel is active
  // already.
  StartRoutine(InitWhenShown());
}

// A missing bgRect counts as shown; otherwise the wait would not end and the window would stay
// without limit and cells.
engine::Routine WinTaskExchange::InitWhenShown() {
  // The panel slides in from hidden; its reward cells load their icons once
  // it shows.
  std::function<bool()> shown = [this] { return !bgRect || bgRect->activeInHierarchy(); };
  co_await engine::WaitUntil(shown);
  Init();
}

void WinTaskExchange::Init() {
  const auto& me = Model::User::Me;
  const Model::TaskSecurityState* state = me ? me->m_TaskSecurityStateData.get() : nullptr;
  if (haveMadalType >= 1 && haveMadalType <= 3) {
    taskparts::Show(bronzeImage.get(), haveMadalType == 1);
    taskparts::Show(silverImage.get(), haveMadalType == 2);
    taskparts::Show(GoldImage.get(), haveMadalType == 3);
  }
  // The limit is the scarcer side: 7 medals held against 4 units in the pool allow 4. A kind
  // without an entry on either side, or a user without security state, gives 0.
  const int32_t most = state ? std::min(ExchangeCountOf(state->MedalCountDic, haveMadalType),
                                        ExchangeCountOf(state->PoolDataDic, haveMadalType))
                             : 0;
  if (engine::Slider* bar = slider.get()) bar->SetMaxValue(static_cast<float>(std::max(most, 0)));
  if (MaxNum) MaxNum->SetText(std::to_string(most));
  const std::pair<engine::SceneObject*, int32_t> cells[] = {{ordinary_grids.get(), ExchangeEntry(tasksecurity_reward_easy, 0)},
                                                            {senior_grids.get(), ExchangeEntry(tasksecurity_reward_hard, 0)}};
  for (const auto& [cell, item] : cells) {
    if (!cell) continue;
    auto* data = cell->GetComponent<PropRewardData>();
    // A component already on the cell is reused, so running Init again does not stack a second
    // one.
    if (!data) data = cell->AddComponent<PropRewardData>();
    data->InitPropData(item, 0, false);
  }
}

void WinTaskExchange::OnSlider(float value) {
  // The slider reports a float and the fraction is dropped, so 3.9 counts as 3; label, preview and
  // request then agree on one whole number.
  const auto n = static_cast<int32_t>(std::trunc(value));
  curr_Num = n;
  if (currNum) currNum->SetText(std::to_string(n));
  auto vip = Config::TaskSecurityVip::GetTaskSecurity(haveMadalType);
  const int64_t multiple = vip ? vip->Multiple : 0;
  // n widens to int64_t here, so the products in Preview are computed in 64 bits.
  const auto [easy, hard] =
      Preview(n, multiple, ExchangeEntry(tasksecurity_reward_easy, 1), ExchangeEntry(tasksecurity_reward_hard, 1));
  if (reward_easy_num) reward_easy_num->SetText(Qz::Format("{0}", easy));
  if (reward_hard_num) reward_hard_num->SetText(Qz::Format("{0}", hard));
}

void WinTaskExchange::OnClickExchange() {
  // curr_Num starts at 0, so a press before the slider moves ends here with a tip and leaves the
  // window open.
  if (curr_Num < 1) {
    templateparts::Tip("-300505", 2);
    return;
  }
  Pb::Task_SecurityExchangePool request;
  request.set_type(haveMadalType);
  request.set_count(curr_Num);
  NDCTask::SendTaskSecurityExchangePool(request);
  Close();
}

void WinTaskExchange::OnClick() { Close(); }

// Only starts the slide-out; the window stays alive until closeMove reaches the base close.
void WinTaskExchange::Close() {
  StartRoutine(closeMove());
}

// The home window is active again before the wait, so it is back while the panel leaves. The final
// call must name MainWin::Close, since a plain Close would start this routine anew.
engine::Routine WinTaskExchange::closeMove() {
  if (bgRect) DoMoveUI({0, 800}, bgRect.get(), false, 1);
  HomeWindow::ControlHomeActive(true);
  co_await engine::WaitForSeconds(0.5f);
  MainWin::Close();
}
