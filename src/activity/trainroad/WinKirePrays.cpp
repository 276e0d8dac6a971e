/*
 * Runs a three-slot prayer window on one activity object got from the protocol controller. Start
 * binds the nodes, looks the activity up by the id OnInit kept, registers for the two answers and
 * paints the window once. Taps on the slots and the take button only send requests; the answers
 * write the new state into praysUserData, and the refresh methods read it back from there. A
 * one-second routine keeps the countdown and, once the end has passed, uncovers the take button.
 */
#include "activity/trainroad/WinKirePrays.h"

#include <string>

#include "activity/trainroad/TrainRoadParts.h"
#include "engine/core/AnyParam.h"
#include "engine/core/SceneObject.h"
#include "engine/system/TimeSpan.h"
#include "model/KirePraysActivity.h"
#include "net/NetDataControllerManager.h"
#include "protocol/ExtendPB.h"
#include "protocol/activity/NDCActivity.h"
#include "protocol/activity/prayer.pb.h"
#include "qz/Format.h"
#include "ui/localization/Localization.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace {

using namespace trainroadparts;

constexpr const char* kPraysRuleText = "-1005546";

// The id may come as a 32-bit number, a 64-bit one or a list whose first entry is either, hence
// the recursion; an empty list or another type gives 0.
int32_t PraysActivityId(const std::any& param) {
  if (const auto* id = engine::ParamCast<int32_t>(&param)) return *id;
  if (const auto* id = engine::ParamCast<int64_t>(&param)) return static_cast<int32_t>(*id);
  if (const auto* list = engine::ParamCast<std::vector<std::any>>(&param); list && !list->empty())
    return PraysActivityId(list->front());
  return 0;
}

}  // namespace

void WinKirePrays::Register() { RegisterOnce<WinKirePrays>(kClassName); }

// Shows one unit, the largest that fits, rounded down: 90000 seconds give 1 day and 7199 give 1
// hour. Testing from the largest down is what lets the span's hour, minute and second parts stand
// for the whole amount.
std::string WinKirePrays::CountdownText(int64_t remaining) {
  const engine::TimeSpan span = engine::TimeSpan::FromSeconds(static_cast<double>(remaining));
  if (remaining >= 86400) return Localization::StrFormat("-1005676", span.Days());
  if (remaining >= 3600) return Localization::StrFormat("-1005677", span.Hours());
  if (remaining >= 60) return Localization::StrFormat("-1005678", span.Minutes());
  if (remaining >= 1) return Localization::StrFormat("-1005679", span.Seconds());
  return {};
}

void WinKirePrays::OnInit(std::any param) {
  MainWin::OnInit(param);
  activityId = PraysActivityId(param);
}

void WinKirePrays::Start() {
  MainWin::Start();
  engine::SceneObject* root = gameObject();
  engine::SceneObject* bg = Child(root, "Bg");
  engine::SceneObject* left = Child(bg, "Left");
  engine::SceneObject* right = Child(bg, "Right");
  close_btn = NodeRef(bg, "Close_btn");
  ques_btn = NodeRef(bg, "Ques_btn");
  time_text = NodeRef(bg, "Time/Text");
  priceTime_text = NodeRef(bg, "PriceTime/Text");
  diamond_text = NodeRef(left, "DiamondIcon/Text");
  get_btn = NodeRef(left, "Get_btn");
  noGet_btn = NodeRef(get_btn.get(), "NoGet_btn");
  hasGet_btn = NodeRef(get_btn.get(), "HasGet_btn");
  for (int n = 1; n <= 3; ++n) {
    const auto i = static_cast<size_t>(n - 1);
    days_btn[i] = NodeRef(right, Qz::Format("Img/Day{0}/{1}", n, n));
    days_text[i] = NodeRef(right, Qz::Format("Img/Day{0}/{1}/Text", n, n));
    days_effct[i] = NodeRef(right, Qz::Format("Img/Day{0}/{1}/FX_buliezhong", n, n));
    redPoint[i] = NodeRef(right, Qz::Format("Img/Day{0}/{1}/FX_ui_shou_tx01", n, n));
  }
  // The fourth effect is the whole Day4 node; it has no button, digit or red point, so only
  // days_effct has four entries.
  days_effct[3] = NodeRef(right, Qz::Format("Img/Day{0}", 4));
  if (NDCActivity* controller = NDCActivity::Instance()) {
    activity = std::dynamic_pointer_cast<Model::KirePraysActivity>(controller->FindDynamicActivity(activityId));
    controller->AddView(NDCActivity::kUpdateKiraPraysSign, root);
    controller->AddView(NDCActivity::kUpdateKiraPraysTakeAward, root);
  }
  Receive(NDCActivity::kUpdateKiraPraysSign, &WinKirePrays::UpdateKiraPraysSign);
  Receive(NDCActivity::kUpdateKiraPraysTakeAward, &WinKirePrays::UpdateKiraPraysTakeAward);
  OnTap(
      this, close_btn.get(), [this] { ClickClose(); }, UIType::CommonButton);
  OnTap(this, ques_btn.get(), [this] { ClickQues(); }, UIType::CommonButton);
  for (int n = 1; n <= 3; ++n) OnTap(this, days_btn[static_cast<size_t>(n - 1)].get(), [this, n] { ClickDay(n); },
                                     UIType::CommonButton);
  OnTap(this, get_btn.get(), [this] { ClickGet(); }, UIType::CommonButton);
  StopRoutine(countdown);
  // The activity has to be found before this, as the routine finishes for good when it sees none.
  countdown = StartRoutine(UpdataTime());
  InitRedPoint();
  InitEffct();
  TimeSet();
  UpdateLeftDate();
  UpdateRightDate();
}

void WinKirePrays::OnDestroy() {
  if (NDCActivity* controller = NDCActivity::Instance()) controller->RemoveView(gameObject());
  MainWin::OnDestroy();
}

// The end second itself still counts as running, the same strict test UpdataTime makes with
// remaining < 0. Without an activity this is false.
bool WinKirePrays::Ended() const { return activity && activity->endTime < ServerNow(); }

void WinKirePrays::ClickDay(int32_t slot) {
  if (activity) activity->SendKiraPraysSign(slot);
}

void WinKirePrays::ClickGet() {
  if (activity) activity->SendKiraPraysTakeAward();
}

void WinKirePrays::ClickQues() {
  if (WindowManager* manager = Windows())
    manager->CreateWindow(BundlePath::rule_dic_ui, MainWinFile::TipPanel_Little, "WinRuleDic")
        ->SetParam(std::vector<std::any>{0, TextOf(kPraysRuleText)})
        .SetShowCoverBack(false)
        .Open();
}

void WinKirePrays::ClickClose() {
  StopRoutine(countdown);
  Close();
}

void WinKirePrays::UpdateKiraPraysSign(const Pb::KiraPraysSign_Resp& resp) {
  if (!activity) return;
  auto& data = activity->praysUserData;
  // Each listed sum counts a prayer; the last one received is the sum now.
  for (const auto& [key, count] : ExtendPB::ToOrderedPairs(resp.getitems())) {
    // With signpos 1 and a single listed sum of 25, value becomes 25 and signpos 2. Clearing
    // iscansign is what lets InitRedPoint below hide the points; an empty list changes nothing.
    data.set_value(count);
    data.set_signpos(data.signpos() + 1);
    data.set_iscansign(false);
  }
  UpdateLeftDate();
  UpdateRightDate();
  InitRedPoint();
}

void WinKirePrays::UpdateKiraPraysTakeAward(const Pb::KiraPraysTakeAward_Resp& resp) {
  if (!activity) return;
  activity->praysUserData.set_istakeaward(true);
  ShowItems(ExtendPB::ToOrderedPairs(resp.getitems()));
  UpdateLeftDate();
}

void WinKirePrays::InitRedPoint() {
  if (!activity || Ended()) return;
  const auto& data = activity->praysUserData;
  if (data.iscansign()) {
    // signpos counts the prayers made, so it is also the index of the slot that is due: 0 lights
    // the first. At 3 no slot is left to light.
    if (data.signpos() >= 0 && data.signpos() < 3) Show(redPoint[static_cast<size_t>(data.signpos())].get(), true);
  } else {
    for (auto& point : redPoint) Show(point.get(), false);
  }
}

void WinKirePrays::InitEffct() {
  if (!activity) return;
  if (Ended()) {
    Show(days_effct[3].get(), true);
    return;
  }
  const auto& data = activity->praysUserData;
  // The last lit index: with one prayer made it is 1 while another is allowed, so slots 0 and 1
  // glow, and 0 otherwise. With no prayer made and none allowed it is -1 and nothing glows.
  const int32_t lit = data.iscansign() ? data.signpos() : data.signpos() - 1;
  for (int i = 0; i < 4; ++i) Show(days_effct[static_cast<size_t>(i)].get(), i <= lit);
}

void WinKirePrays::TimeSet() {
  if (!activity) return;
  SetLabel(time_text.get(), Qz::Format("{0}~{1}", MonthDayTime(activity->startTime), MonthDayTime(activity->endTime)));
  SetLabel(priceTime_text.get(),
           Qz::Format("{0}~{1}", MonthDayTime(activity->endTime), MonthDayTime(activity->removeTime)));
}

void WinKirePrays::UpdateLeftDate() {
  if (!activity) return;
  const auto& data = activity->praysUserData;
  Show(get_btn.get(), true);
  if (Ended()) {
    // The cover goes only after the end, which frees the take button; istakeaward then decides
    // whether the taken mark shows.
    Show(noGet_btn.get(), false);
    Show(hasGet_btn.get(), data.istakeaward());
  } else {
    Show(noGet_btn.get(), true);
    Show(hasGet_btn.get(), false);
  }
  SetLabel(diamond_text.get(), std::to_string(data.value()));
}

void WinKirePrays::UpdateRightDate() {
  if (!activity) return;
  const auto& data = activity->praysUserData;
  if (data.signpos() == 0) {
    for (auto& digit : days_text) SetLabel(digit.get(), std::string());
    return;
  }
  // Read from the right: 1234 puts 4, 3 and 2 on the slots, while 25 fills two and leaves the
  // third as it was.
  const std::string digits = std::to_string(data.value());
  // Units on the first slot; the slots hold the last three digits.
  for (size_t i = 0; i < days_text.size() && i < digits.size(); ++i)
    SetLabel(days_text[i].get(), std::string(1, digits[digits.size() - 1 - i]));
}

engine::Routine WinKirePrays::UpdataTime() {
  static const engine::WaitForSeconds tick{1};
  // Tested again after each wait, before members are touched, because the window may be gone by
  // then.
  const engine::Ref<WinKirePrays> self(this);
  while (self && activity) {
    const int64_t remaining = activity->endTime - ServerNow();
    if (remaining < 0) {
      // UpdateLeftDate now finds Ended() true and uncovers the take button; a window opened after
      // the end gets here on the first pass.
      UpdateLeftDate();
      co_return;
    }
    if (remaining > 0) SetLabel(Child(noGet_btn.get(), "Text"), CountdownText(remaining));
    co_await tick;
  }
}
