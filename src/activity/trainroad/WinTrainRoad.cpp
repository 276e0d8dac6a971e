/*
 * Draws a score bar with reward goals and a row of day tabs, each day's page being built when it
 * is first shown. Start finds the activity by the id OnInit kept, clones the hidden templates into
 * goals and tabs, and opens the chosen day. Goal copies are named by their index, which is how
 * later refreshes find them again. A tap on a goal sends a claim, opens a preview or shows a tip,
 * depending on its state. Server answers arrive through the registered receivers, which redraw the
 * goals or a day page and show what was won.
 */
#include "activity/trainroad/WinTrainRoad.h"

#include <string>

#include "activity/trainroad/TrainRoadDay.h"
#include "activity/trainroad/TrainRoadParts.h"
#include "engine/core/AnyParam.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "model/TrainRoadActivity.h"
#include "net/GlobalEvent.h"
#include "protocol/activity/NDCActivity.h"
#include "protocol/activity/dynamic_activity.pb.h"
#include "protocol/activity/seven_day.pb.h"
#include "protocol/ExtendPB.h"
#include "qz/Format.h"
#include "tables/ItemTables.h"
#include "tables/RewardTables.h"
#include "ui/localization/Localization.h"
#include "ui/redpoint/RPPListener.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace {

using namespace trainroadparts;
using Road = Model::TrainRoadActivity;

constexpr const char* kRoadBundle = "trainroad_ui";
constexpr const char* kRoadTakenTip = "-300010";
constexpr float kRoadTakenTipSeconds = 5;

// Unwraps a list by recursing into its first entry, and narrows a 64-bit id to 32 bits; an empty
// list or any other type gives 0.
int32_t RoadActivityId(const std::any& param) {
  if (const auto* id = engine::ParamCast<int32_t>(&param)) return *id;
  if (const auto* id = engine::ParamCast<int64_t>(&param)) return static_cast<int32_t>(*id);
  if (const auto* list = engine::ParamCast<std::vector<std::any>>(&param); list && !list->empty())
    return RoadActivityId(list->front());
  return 0;
}

// The dot and the event must be in place before OnUpdateEvent, which is called by hand here so
// that the dot's first state does not wait for an event.
void RoadAddRedPoint(engine::SceneObject* node, GlobalEvent_Type event, std::function<bool()> check) {
  if (!node) return;
  auto* listener = node->AddComponent<RPP::RPPListener>();
  listener->SetRedPointObject(node->FindChild("RedPoint"));
  listener->RegRPPEvents({event}, std::move(check));
  listener->OnUpdateEvent();
}

}  // namespace

void WinTrainRoad::Register() {
  RegisterOnce<WinTrainRoad>(kClassName);
  RegisterOnce<TrainRoadDay>(TrainRoadDay::kClassName);
}

// Both ends count as running. While a day or more is left only whole days show, so 90000 seconds
// give 1 day and the spare hour is dropped; 7200 give 2 hours. Under an hour the text is empty,
// and ShowTimeTip then leaves the label as it stands.
std::string WinTrainRoad::TimeTipText(int64_t now, int64_t startTime, int64_t endTime) {
  if (now < startTime) return TextOf("-1001156");
  if (now > endTime) return TextOf("-1001157");
  const int64_t left = endTime - now;
  if (left >= 86400) return Localization::StrFormat("-1001158", left / 86400);
  if (left >= 3600) return Localization::StrFormat("-1001159", left % 86400 / 3600);
  return {};
}

void WinTrainRoad::OnInit(std::any param) {
  MainWin::OnInit(param);
  activityId = RoadActivityId(param);
}

void WinTrainRoad::Start() {
  MainWin::Start();
  engine::SceneObject* root = gameObject();
  Body = NodeRef(root, "TrainRoadRoot/Bg/Body");
  BodyTop = NodeRef(Body.get(), "BodyTop");
  BodyDown = NodeRef(Body.get(), "BodyDown");
  Foot = NodeRef(root, "TrainRoadRoot/Bg/Foot");
  Close_btn = NodeRef(root, "TrainRoadRoot/Bg/Title/Close");
  DoneNum = NodeRef(Foot.get(), "DoneNum/DoneNumber");
  TimeTip = NodeRef(Foot.get(), "TimeTip");
  SliderDone = NodeRef(Foot.get(), "ProgressBar/Slider/Fill");
  dayScoreItem = NodeRef(Foot.get(), "ProgressBar/Baoxiang/item");
  dayTabItem = NodeRef(BodyTop.get(), "Days/Viewport/Content/item");
  dayContentItem = NodeRef(BodyDown.get(), "item");
  Show(dayScoreItem.get(), false);
  Show(dayTabItem.get(), false);
  Show(dayContentItem.get(), false);
  if (NDCActivity* controller = NDCActivity::Instance()) {
    activity = std::dynamic_pointer_cast<Road>(controller->FindDynamicActivity(activityId));
    controller->AddView(NDCActivity::kUpdate7DayGoalScore, root);
    controller->AddView(NDCActivity::kGetAchieveScoreReward, root);
    controller->AddView(NDCActivity::kBuySaleItemResponse, root);
    controller->AddView(NDCActivity::kRecSubmitActivityTask, root);
  }
  Receive(NDCActivity::kUpdate7DayGoalScore, &WinTrainRoad::Update7DayGoalScore);
  Receive(NDCActivity::kGetAchieveScoreReward, &WinTrainRoad::GetAchieveScoreReward);
  Receive(NDCActivity::kBuySaleItemResponse, &WinTrainRoad::BuySaleItemResponse);
  Receive(NDCActivity::kRecSubmitActivityTask, &WinTrainRoad::RecSubmitActivityTask);
  OnTap(
      this, Close_btn.get(), [this] { Close(); }, UIType::CommonButton);
  ShowTimeTip();
  InitRewardAchieves();
  // Has to come before ShowSelectDayContent, as it picks the selectDay whose page is built.
  InitDayTab();
  ShowSelectDayContent();
}

void WinTrainRoad::OnDestroy() {
  if (NDCActivity* controller = NDCActivity::Instance()) controller->RemoveView(gameObject());
  MainWin::OnDestroy();
}

void WinTrainRoad::ShowTimeTip() {
  if (!activity) return;
  const std::string text = TimeTipText(ServerNow(), activity->startTime, activity->endTime);
  if (!text.empty()) SetLabel(TimeTip.get(), text);
}

void WinTrainRoad::InitRewardAchieves() {
  engine::SceneObject* templ = dayScoreItem.get();
  // Guard: without goals, or with a last goal of no points, the bar has no
  // length to place goals on or to fill.
  if (!activity || activity->config.Achieves.empty() || activity->config.Achieves.back().Score <= 0 || !templ) {
    UpdateActivityScore();
    return;
  }
  // The last goal sets the length of the bar, so the list has to end with its highest score; a
  // higher one earlier would be placed past the end.
  maxRewardScore = activity->config.Achieves.back().Score;
  const auto& goals = activity->config.Achieves;
  for (size_t i = 0; i < goals.size(); ++i) {
    const Road::Achieve& goal = goals[i];
    engine::SceneObject* item = engine::Instantiate(templ, templ->parent());
    // UpdateAchieveState finds the copy by this name, so it must stay the goal's index.
    item->SetName(std::to_string(i));
    // Places the goal by its share of the last goal's score: 30 of 120 sits a quarter of
    // kBarLength past kBarStart. The casts keep the division from being cut to 0.
    if (auto* rect = item->GetComponent<engine::RectTransform>())
      rect->SetAnchoredPosition3D(
          {static_cast<float>(goal.Score) / static_cast<float>(maxRewardScore) * kBarLength + kBarStart, -30, 0});
    item->SetActive(true);
    SetLabel(Child(item, "huoyuedu/Text"), std::to_string(goal.Score));
    // Seven frames take turns: index 6 gets frame_7 and index 7 starts over with frame_1.
    Picture(this, Child(item, "Off/bg"), kRoadBundle, Qz::Format("frame_{0}", static_cast<int>(i) % 7 + 1));
    // Just the first reward row is pictured, with the item id in column 1 and the count in column
    // 2; the size checks let a short row pass without a picture or count.
    if (const auto reward = activity->GetRewardById(goal.RewardId); reward && !reward->props_id.empty()) {
      const auto& row = reward->props_id[0];
      if (row.size() > 2) SetLabel(Child(item, "Off/Count"), std::to_string(row[2]));
      if (row.size() > 1)
        if (const auto prop = Config::PropData::GetItem(row[1]); prop && !prop->prop_icon.empty())
          Picture(this, Child(item, "Off/Icon"), "prop_icon", prop->prop_icon);
    }
    if (activity->GoalTaken(goal.Score)) {
      Show(Child(item, "Open"), true);
      Picture(this, Child(item, "Open"), Localization::GetLangBundle(), "activity_Receive");
    }
    const auto index = static_cast<int32_t>(i);
    OnTap(
        this, item, [this, index] { ClickRewardBack(index); }, UIType::Other);
    // The listener keeps this check, so it holds the activity weakly: it does not prolong the
    // activity's life, and a released one reads as no dot.
    const std::weak_ptr<Road> road = activity;
    RoadAddRedPoint(item, GlobalEvent_Type::红点_开服七日_进度奖励能领取, [road, index] {
      const auto held = road.lock();
      return held && held->GetTrainRoadActivityRewardOrRed(index);
    });
  }
  UpdateActivityScore();
}

void WinTrainRoad::UpdateActivityScore() {
  if (!activity) return;
  SetLabel(DoneNum.get(), std::to_string(activity->score));
  // Guard: a bar without goals has no length to fill.
  if (maxRewardScore <= 0) return;
  // Capped at full: 150 points on a bar of 100 fill 1.0, not 1.5.
  if (auto* fill = SliderDone ? SliderDone->GetComponent<engine::Image>() : nullptr)
    fill->SetFillAmount(std::min(static_cast<float>(activity->score) / static_cast<float>(maxRewardScore), 1.0f));
  UpdateAchieveState();
}

// Brings each goal's mark and shake in line with the activity's state. It runs on a score change
// and again after a claim, so repeating it with nothing changed must have no further effect.
void WinTrainRoad::UpdateAchieveState() {
  engine::SceneObject* parent = dayScoreItem ? dayScoreItem->parent() : nullptr;
  if (!activity || !parent || maxRewardScore <= 0) return;
  const auto& goals = activity->config.Achieves;
  for (size_t i = 0; i < goals.size(); ++i) {
    engine::SceneObject* open = parent->Find(std::to_string(i) + "/Open");
    engine::SceneObject* off = parent->Find(std::to_string(i) + "/Off");
    if (activity->GoalTaken(goals[i].Score)) {
      Show(open, true);
      // The shake below loops without end, so a claimed goal has to have it killed here.
      engine::DOKill(off);
      continue;
    }
    Show(open, false);
    // Guard: every score refresh runs this; a second endless shake on a goal
    // already shaking would add one more tween that never ends with each
    // refresh, each centred on wherever the goal stood as it began, so the
    // goal would wander off its place on the bar. A shaking goal keeps its
    // shake.
    if (off && activity->GetDayGoalState(goals[i].Score) == Road::Claimable &&
        engine::DOTween::PlayingTweensUnder(off) == 0)
      engine::DOShakePosition(off, 3, engine::Vector3(0, 15, 0), 10, 90, false, true).SetLoops(-1);
  }
}

void WinTrainRoad::InitDayTab() {
  engine::SceneObject* templ = dayTabItem.get();
  if (!activity || !templ) return;
  const int days = activity->DayCount();
  for (int d = 0; d < days; ++d) {
    engine::SceneObject* tab = engine::Instantiate(templ, templ->parent());
    tab->SetName(std::to_string(d));
    Show(Child(tab, "select"), false);
    Picture(this, Child(tab, "Day"), kRoadBundle, Qz::Format("kaifu_kh_05_{0}", d + 1));
    tab->SetActive(true);
    // Pushed in day order, so the position in dayTabs is the day index the selection code uses.
    dayTabs.emplace_back(tab);
    // Days count from 0: an activeDay of 2 unlocks tabs 0 to 2 and locks 3 onwards, and -1 locks
    // them all. A locked tab gets no red point but still takes taps.
    if (activity->activeDay < d) {
      Show(Child(tab, "lock"), true);
    } else {
      Show(Child(tab, "lock"), false);
      const std::weak_ptr<Road> road = activity;
      RoadAddRedPoint(tab, GlobalEvent_Type::红点_开服七日_目标能领取, [road, d] {
        const auto held = road.lock();
        return held && held->GetTrainRoadActivityOrRed(d);
      });
    }
    OnTap(
        this, tab, [this, d] { OnClickDayTabs(d); }, UIType::Tab);
  }
  const int32_t active = activity->activeDay;
  // An activeDay of -1, or one past the last tab, selects the first day: with 7 tabs, 7 gives 0
  // and 6 gives 6.
  selectDay = active == -1 ? 0 : active < days ? active : 0;
  if (selectDay >= 0 && selectDay < static_cast<int32_t>(dayTabs.size()))
    Show(Child(dayTabs[static_cast<size_t>(selectDay)].get(), "select"), true);
}

void WinTrainRoad::OnClickDayTabs(int32_t day) {
  if (day == selectDay) return;
  if (selectDay >= 0 && selectDay < static_cast<int32_t>(dayTabs.size()))
    Show(Child(dayTabs[static_cast<size_t>(selectDay)].get(), "select"), false);
  // The old page is hidden, not destroyed, so coming back to its day shows it again without a
  // rebuild.
  if (auto it = dayContentsDic.find(selectDay); it != dayContentsDic.end() && it->second)
    Show(it->second->gameObject(), false);
  if (day >= 0 && day < static_cast<int32_t>(dayTabs.size()))
    Show(Child(dayTabs[static_cast<size_t>(day)].get(), "select"), true);
  selectDay = day;
  ShowSelectDayContent();
}

void WinTrainRoad::ShowSelectDayContent() {
  // A page is built on the first visit to its day and reused after that; an entry whose component
  // is gone counts as missing and is built anew.
  if (auto it = dayContentsDic.find(selectDay); it != dayContentsDic.end() && it->second) {
    Show(it->second->gameObject(), true);
    return;
  }
  engine::SceneObject* templ = dayContentItem.get();
  if (!activity || !templ) return;
  engine::SceneObject* page = engine::Instantiate(templ, templ->parent());
  page->SetName(std::to_string(selectDay));
  page->SetActive(true);
  auto* day = page->AddComponent<TrainRoadDay>();
  day->InitData(activity, selectDay, this);
  dayContentsDic[selectDay] = engine::Ref<TrainRoadDay>(day);
}

void WinTrainRoad::ClickRewardBack(int32_t index) {
  if (!activity || index < 0 || index >= static_cast<int32_t>(activity->config.Achieves.size())) return;
  const int32_t need = activity->config.Achieves[static_cast<size_t>(index)].Score;
  switch (activity->GetDayGoalState(need)) {
    case Road::Taken: Tip(TextOf(kRoadTakenTip), kRoadTakenTipSeconds); break;
    case Road::Claimable: activity->SendGetAchieveScoreReward(need); break;
    case Road::Pending: ShowDailyAward(index); break;
  }
}

// The index must already be in range; ClickRewardBack checks it before calling.
void WinTrainRoad::ShowDailyAward(int32_t index) {
  const auto reward = activity ? activity->GetRewardById(activity->config.Achieves[static_cast<size_t>(index)].RewardId)
                               : nullptr;
  if (!reward) return;
  if (WindowManager* manager = Windows())
    manager->CreateWindow(BundlePath::explore_ui, MainWinFile::BaoxiangDetail, "WinRewardDetail")
        ->SetShowCoverBack(true)
        .SetParam(std::any(reward))
        .Open();
}

void WinTrainRoad::Update7DayGoalScore() { UpdateActivityScore(); }

void WinTrainRoad::GetAchieveScoreReward(int32_t score) {
  // Nothing here marks the goal as taken; the new mark comes from what the activity already
  // reports.
  UpdateAchieveState();
  if (activity)
    if (const auto reward = activity->GetRewardByScore(score)) ShowRewardRows(*reward);
}

void WinTrainRoad::BuySaleItemResponse(const Pb::DynamicActivity_7Day_BuySaleItem_Response& resp) {
  if (!activity || resp.activityid() != activityId) return;
  // conindex is used as the day index. A day never opened has no page to refresh, but its reward
  // is still looked up and shown below.
  if (auto it = dayContentsDic.find(resp.conindex()); it != dayContentsDic.end() && it->second)
    it->second->UpdateBuyItemState();
  if (const auto* sale = activity->GetSaleItemById(resp.conindex(), resp.moduleitemid(), resp.record().saleid()))
    if (const auto reward = activity->GetRewardById(sale->SaleRewardId)) ShowRewardRows(*reward);
}

void WinTrainRoad::RecSubmitActivityTask(const Pb::DynamicActivity_SubmitTask_Response& resp) {
  if (resp.activityid() != activityId) return;
  ShowItems(ExtendPB::ToOrderedPairs(resp.items()));
}
