/*
 * Shows one recharge activity as two switchable tiers of daily rewards and sends the player's
 * claims. Awake binds the nodes. Start subscribes to the controller's notices and to focus
 * changes, then runs Init, and each later notice or return of focus runs Init again. Init fills
 * recharge_type_arr, whose position 0 is the left side and position 1 the right, and everything
 * that turns a side into a tier id depends on that order. ChooseShowTypeReward then shows the
 * objects of the tier selected by Recharge_type. Claim alters nothing on screen itself; the change
 * comes with the controller's answer.
 */
#include "shop/offers/WinContinuousRecharge.h"

#include <set>
#include <string>
#include <utility>

#include "activity/recharge/RechargeActivities.h"
#include "engine/core/AnyParam.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/system/DateTime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "items/RewardCells.h"
#include "net/GlobalEvent.h"
#include "net/NetDataControllerManager.h"
#include "protocol/activity/NDCActivity.h"
#include "protocol/activity/dynamic_activity.pb.h"
#include "qz/Logger.h"
#include "qz/Tools.h"
#include "shop/recharge/RechargeParts.h"
#include "shop/recharge/WinReCharge.h"
#include "tables/ItemTables.h"
#include "tables/RechargeTables.h"
#include "tables/RewardTables.h"
#include "ui/localization/Localization.h"
#include "ui/redpoint/RPPListener.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace {

using engine::SceneObject;
using rechargeparts::Child;
using rechargeparts::NodeRef;
using rechargeparts::SetLabel;
using rechargeparts::Show;
using UIType = UIPointerEventTrigger::UIType;

// Month and day are not zero-padded, so month 3 shows as "3" and not "03".
std::string Dated(int64_t stamp) {
  const engine::DateTime at = Qz::Tools::TimeFromUnixstamp(stamp);
  return std::to_string(at.Year()) + "." + std::to_string(at.Month()) + "." + std::to_string(at.Day());
}

// Only the reached value is coloured; the slash and the total keep the label's own colour.
// Progress(kRed, 2, 5) gives "<color=#f40000>2</color>/5".
std::string Progress(const char* color, int32_t value, int32_t of) {
  return std::string("<color=") + color + ">" + std::to_string(value) + "</color>/" + std::to_string(of);
}

void OpenCentreFromContinuous() {
  if (WindowManager* manager = rechargeparts::Windows())
    manager->CreateWindow(BundlePath::recharge_ui, MainWinFile::recharge, WinReCharge::kClassName)
        ->SetShowCoverBack(true)
        .Open();
}

// The lists passed here overlap: a fifth-day cell is held by its tier's list and by allGrids, and
// the cells of a day row are children of a row that goes first. Each reference is therefore
// resolved again right before its Destroy.
void DestroyAll(std::vector<engine::Ref<SceneObject>>& objects) {
  for (auto& object : objects)
    if (SceneObject* live = object.get()) engine::Destroy(live);
  objects.clear();
}

}  // namespace

// The id is taken only when the parameter really holds an int32_t. With anything else _dynamicID
// keeps its earlier value, 0 in a new window, and Init searches with that.
void WinContinuousRecharge::OnInit(std::any param) {
  MainWin::OnInit(param);
  if (const auto* id = engine::ParamCast<int32_t>(&param)) _dynamicID = *id;
}

// Parents are bound before their children, because the later paths are relative to nodes found
// earlier: the row template is looked up under the content node, and the buttons and marks under
// their tier's section.
void WinContinuousRecharge::Awake() {
  MainWin::Awake();
  root = NodeRef(gameObject(), "root");
  SceneObject* r = root.get();
  time = NodeRef(r, "top/time");
  left_diamonds_btns = NodeRef(r, "min/top/left");
  right_diamonds_btns = NodeRef(r, "min/top/right");
  Rechargeable_rewards_content = NodeRef(r, "min/left/Scroll View/Viewport/Content");
  Rechargeable_rewards_item = NodeRef(Rechargeable_rewards_content.get(), "item");
  left_five_rewards_content = NodeRef(r, "min/right/mid/bg/reward");
  left_five_rewards_item = NodeRef(left_five_rewards_content.get(), "grid");
  btn_close = NodeRef(r, "Btn_Close");
  five_60type = NodeRef(r, "min/right/mid/60type");
  Rechargeable_60type_btn = NodeRef(five_60type.get(), "Button");
  five_60progress = NodeRef(five_60type.get(), "Text");
  five_60finish = NodeRef(five_60type.get(), "finish");
  five_60Receive = NodeRef(five_60type.get(), "Receive");
  five_300type = NodeRef(r, "min/right/mid/300type");
  Rechargeable_300type_btn = NodeRef(five_300type.get(), "Button");
  five_300progress = NodeRef(five_300type.get(), "Text");
  five_300finish = NodeRef(five_300type.get(), "finish");
  five_300Receive = NodeRef(five_300type.get(), "Receive");
  ruleDes = NodeRef(r, "top/rule/Text (1)");
  // The marks stay hidden until Init knows the state of each tier, so no claim button shows before
  // there is data behind it.
  for (SceneObject* mark : {five_60finish.get(), five_60Receive.get(), five_300finish.get(), five_300Receive.get()})
    Show(mark, false);
  SetLabel(Child(r, "min/right/top/Text (1)"), Localization::StrFormat("-1004908", 5));
}

// The started_ flag lets the setup run once. A second pass would register the views and the focus
// listener again and add another red point component to each node.
void WinContinuousRecharge::Start() {
  MainWin::Start();
  if (started_) return;
  started_ = true;
  _NDCActivity = engine::Ref<NDCActivity>(NDCActivity::Instance());
  Receive(NDCActivity::kTotalRechargeInfoView, &WinContinuousRecharge::RecDynamicActivityTotalRechargeUserInfoChangeNotify);
  Receive(NDCActivity::kTotalRechargeTakeAwardView, &WinContinuousRecharge::RecDynamicActivityTotalRechargeTakeAward);
  // The window's object is registered once per notice; the single RemoveView in OnDestroy is the
  // counterpart.
  if (NDCActivity* controller = _NDCActivity.get()) {
    controller->AddView(NDCActivity::kTotalRechargeInfoView, gameObject());
    controller->AddView(NDCActivity::kTotalRechargeTakeAwardView, gameObject());
  }
  _listener.AddListener<>(WindowManager::kFocusChangedEvent,
                          MessengerListener::Callback<>(this, &WinContinuousRecharge::WaitWinRefresh));
  // "yes" is the face of the selected side and "no" that of the other, and both lead to the same
  // handler. A tap on the selected face ends at the handler's first line.
  for (const char* face : {"yes", "no"}) {
    rechargeparts::OnTap(this, Child(left_diamonds_btns.get(), face), [this] { OnClickRechageType_left(); },
                        UIType::UICloseButton, rechargeparts::EarlierTaps::Replace);
    rechargeparts::OnTap(this, Child(right_diamonds_btns.get(), face), [this] { OnClickRechageType_right(); },
                        UIType::UICloseButton, rechargeparts::EarlierTaps::Replace);
  }
  rechargeparts::OnTap(this, btn_close.get(), [this] { Close(); }, UIType::UICloseButton,
                       rechargeparts::EarlierTaps::Replace);
  // Init has to come before the red points, because their checks read the tier ids it puts into
  // recharge_type_arr. When the activity is missing, Init has already called Close, and the lookup
  // below ends Start without registering any checks.
  Init();
  NDCActivity* controller = _NDCActivity.get();
  if (!controller || !controller->FindDynamicActivity(_dynamicID)) return;
  const int32_t id = _dynamicID;
  // Hangs a red point listener on a node and updates it at once, so the first state does not wait
  // for the next event. A node that was not found is skipped.
  const auto point = [&](SceneObject* at, std::function<bool()> check) {
    if (!at) return;
    auto* rp = at->AddComponent<RPP::RPPListener>();
    rp->RegRPPEvents({GlobalEvent_Type::连续充值_目标能领取}, std::move(check));
    rp->OnUpdateEvent();
  };
  // The array is read whenever a check runs, not when it is registered, so the checks follow later
  // rebuilds. A side without a tier yields id 0.
  const auto tier = [this](size_t i) { return i < recharge_type_arr.size() ? recharge_type_arr[i] : 0; };
  point(Child(left_diamonds_btns.get(), "no"),
        [id, tier] { return ContinuousRechargeActivity::CheckRechargeRedPoint(id, NDCActivity::Instance(), tier(0)); });
  point(Child(right_diamonds_btns.get(), "no"),
        [id, tier] { return ContinuousRechargeActivity::CheckRechargeRedPoint(id, NDCActivity::Instance(), tier(1)); });
  point(five_60Receive.get(), [id] { return ContinuousRechargeActivity::RPPDiamondGift60(id, NDCActivity::Instance()); });
  point(five_300Receive.get(),
        [id] { return ContinuousRechargeActivity::RPPDiamondGift320(id, NDCActivity::Instance()); });
}

// The subscriptions are dropped before the base class tears the window down, so that no notice can
// start a rebuild on a window that is going away.
void WinContinuousRecharge::OnDestroy() {
  _listener.RemoveAllListener();
  if (NDCActivity* controller = _NDCActivity.get()) controller->RemoveView(gameObject());
  MainWin::OnDestroy();
}

// Neither notice hands over data. Both handlers rebuild from what the controller holds at that
// moment, so its records must be up to date before it notifies.
void WinContinuousRecharge::RecDynamicActivityTotalRechargeUserInfoChangeNotify() { Init(); }

void WinContinuousRecharge::RecDynamicActivityTotalRechargeTakeAward() { Init(); }

// The event tells of focus changes in general, so the rebuild is limited to the case where this
// window is now the focused normal one.
void WinContinuousRecharge::WaitWinRefresh() {
  WindowManager* manager = rechargeparts::Windows();
  if (manager && manager->FocusNormalWin() == this) Init();
}

// Each unit is the remainder of the larger one, with fractions dropped. 93784 seconds give 1 day,
// 2 hours and 3 minutes; 7384 seconds give 2 hours and 3 minutes; 59 seconds give 0 minutes.
std::string WinContinuousRecharge::TimeLeftText(int64_t seconds) {
  const int64_t days = seconds / 86400, hours = seconds % 86400 / 3600, minutes = seconds % 3600 / 60;
  if (days >= 1) return Localization::StrFormat("-1005058", days, hours, minutes);
  // Under a day: hours and minutes while a whole hour is left.
  if (hours >= 1) return Localization::StrFormat("-1005059", hours, minutes);
  return Localization::StrFormat("-1005060", minutes);
}

// Clones one cell per reward entry, reading the item id from position 1 and the count from
// position 2, with 0 for a position the entry lacks. Each clone goes into allGrids so the next
// Init can destroy it. `into` additionally ties cells to a tier for showing and hiding; day rows
// pass null because their cells appear and vanish with the row.
void WinContinuousRecharge::FillCells(SceneObject* cellTemplate, const Config::Ptr<Config::Game_Reward>& group,
                                      std::vector<engine::Ref<SceneObject>>* into) {
  if (!cellTemplate || !group) return;
  for (const auto& entry : group->props_id) {
    const int32_t itemId = entry.size() > 1 ? entry[1] : 0;
    SceneObject* cell = WinBase::Clone(cellTemplate, false, true);
    if (!cell) continue;
    cell->SetName(std::to_string(itemId));
    SetLabel(Child(cell, "num"), std::to_string(entry.size() > 2 ? entry[2] : 0));
    // An item without a table row keeps the template's pictures but still gets its count and its
    // tap handler.
    if (const auto item = Config::PropData::GetItem(itemId)) {
      if (SceneObject* icon = Child(cell, "icon"))
        WinBase::ChangeSpriteSync("prop_icon", item->prop_icon, icon->GetComponent<engine::Image>());
      if (SceneObject* quality = Child(cell, "qulity"))
        WinBase::ChangeSpriteSync("prop_quality", "p_" + std::to_string(item->prop_quality),
                                  quality->GetComponent<engine::Image>());
    }
    rechargeparts::OnTap(this, cell, [itemId] { ItemCell::OpenDetail(itemId, nullptr); }, UIType::CommonButton,
                         rechargeparts::EarlierTaps::Replace);
    allGrids.emplace_back(cell);
    if (into) into->emplace_back(cell);
  }
}

// The answer arrives through RecDynamicActivityTotalRechargeTakeAward, which redraws. Nothing is
// marked as taken here, so a refused claim leaves nothing to undo.
void WinContinuousRecharge::Claim(int32_t rechargeId, int32_t day) {
  // Every press sends; the server refuses what it will.
  NDCActivity* controller = _NDCActivity.get();
  if (!controller) return;
  Pb::totalRechargeTakeAward request;
  request.set_rechargeid(rechargeId);
  request.set_day(day);
  request.set_activityid(_dynamicID);
  controller->SendDynamicActivityTotalRechargeTakeAward(request);
}

void WinContinuousRecharge::Init() {
  NDCActivity* controller = _NDCActivity.get();
  // `record` has to stay in scope for the whole method, because `activity` is a plain pointer to
  // the object it holds.
  const auto record = controller ? controller->FindDynamicActivity(_dynamicID) : nullptr;
  auto* activity = dynamic_cast<ContinuousRechargeActivity*>(record.get());
  // The old objects go before the activity is checked, so they are removed on the failing path
  // too. The maps are cleared as well, or a tier no longer configured would keep an empty entry.
  for (auto& [tier, rows] : Recharge_type_dic) DestroyAll(rows);
  for (auto& [tier, cells] : Recharge_type_dic_five_reward) DestroyAll(cells);
  DestroyAll(allGrids);
  Recharge_type_dic.clear();
  Recharge_type_dic_five_reward.clear();
  // The cast gives null both when no activity has this id and when the activity is of another
  // kind, so one check covers both.
  if (!activity) {
    Qz::Logger::LogError(kMissing);
    Close();
    return;
  }
  ++builds;
  SetLabel(Child(time.get(), "Text (1)"), Dated(activity->startTime) + "-" + Dated(activity->endTime));
  // The remaining time is measured against server time, not the device clock. It is computed once
  // per rebuild and does not count down in between.
  SetLabel(Child(time.get(), "Text (2)"),
           TimeLeftText(static_cast<int64_t>(static_cast<double>(activity->endTime) - Qz::Tools::ServerTime())));
  recharge_type_arr.clear();
  for (const auto& [key, tier] : activity->config.AwardInfos) {
    const int32_t r = tier.RechargeId;
    recharge_type_arr.push_back(r);
    // A tier without an entry in the controller leaves `info` null, which is treated below as no
    // day reached.
    const auto found = controller->TotalRechargeUserInfo_Dic.find(r);
    const NDCActivity::TotalRechargeUserInfo* info =
        found == controller->TotalRechargeUserInfo_Dic.end() ? nullptr : &found->second;
    // Days count from 1 while Achieves counts from 0, so dayEntry(3, 1) reads Achieves[2][1].
    // Position 0 feeds the tip text and position 1 is the reward group id; a missing day or
    // position gives 0.
    const auto dayEntry = [&](int32_t d, size_t i) -> int32_t {
      if (static_cast<size_t>(d - 1) >= tier.Achieves.size()) return 0;
      const auto& entry = tier.Achieves[d - 1];
      return i < entry.size() ? entry[i] : 0;
    };
    if (tier.Achieves.size() < 5)
      Qz::Logger::LogError(Qz::Format("WinContinuousRecharge: tier {0} lists {1} of 5 days; the others stay empty", r,
                                      tier.Achieves.size()));
    auto& rows = Recharge_type_dic[r];
    // Only days 1 to 4 become cloned rows; day 5 is drawn into a fixed section further down.
    for (int32_t d = 1; d <= 4; ++d) {
      // A day the configuration lacks gets no row.
      if (static_cast<size_t>(d - 1) >= tier.Achieves.size()) break;
      SceneObject* row = WinBase::Clone(Rechargeable_rewards_item.get(), false, true);
      if (!row) break;
      rows.emplace_back(row);
      const std::string tip = Localization::StrFormat("-1005054", dayEntry(d, 0));
      // info->day is the highest day reached: with 3, rows 1 to 3 are earned and row 4 still shows
      // 0/1. An earned row then shows either the taken image or the claim button, not both.
      const bool earned = info && d <= info->day;
      Show(Child(row, "nofinish"), !earned);
      if (!earned) {
        Show(Child(row, "Image"), false);
        Show(Child(row, "Button"), false);
        SetLabel(Child(row, "tip/Text"), tip + "：" + Progress(kRed, 0, 1));
      } else {
        const bool taken = RechargeActivities::DayTaken(*info, d);
        Show(Child(row, "Image"), taken);
        Show(Child(row, "Button"), !taken);
        SetLabel(Child(row, "tip/Text"), tip + "：" + Progress(kGreen, 1, 1));
      }
      FillCells(Child(row, "reward/grid"), activity->GetRewardById(dayEntry(d, 1)), nullptr);
      SceneObject* button = Child(row, "Button");
      rechargeparts::OnTap(
          this, button, [this, r, d] { Claim(r, d); }, UIType::Other, rechargeparts::EarlierTaps::Replace);
    }
    // The first tier uses the nodes named 60 and any other tier those named 300, whatever amounts
    // the configuration gives. The choice goes by position in the array, not by price.
    const bool first = r == recharge_type_arr.front();
    SceneObject* progress = (first ? five_60progress : five_300progress).get();
    SceneObject* recharge = (first ? Rechargeable_60type_btn : Rechargeable_300type_btn).get();
    SceneObject* finish = (first ? five_60finish : five_300finish).get();
    SceneObject* receive = (first ? five_60Receive : five_300Receive).get();
    // The section has three states. Day 3 shows a red 3/5 with the recharge button; day 5 shows a
    // green 5/5 with the claim button until the reward is taken, and with the finish mark
    // afterwards.
    if (!info || info->day < 5) {
      SetLabel(progress, Progress(kRed, info ? info->day : 0, 5));
      Show(recharge, true);
      Show(finish, false);
      Show(receive, false);
    } else {
      const bool taken = RechargeActivities::DayTaken(*info, 5);
      Show(recharge, false);
      Show(finish, taken);
      Show(receive, !taken);
      SetLabel(progress, Progress(kGreen, info->day, 5));
    }
    // These two buttons survive a rebuild, unlike the cloned rows, so the earlier handler must be
    // replaced. With handlers piling up, one press would send a claim for each rebuild so far.
    rechargeparts::OnTap(
        this, recharge, [] { OpenCentreFromContinuous(); }, UIType::Other, rechargeparts::EarlierTaps::Replace);
    rechargeparts::OnTap(
        this, receive, [this, r] { Claim(r, 5); }, UIType::Other, rechargeparts::EarlierTaps::Replace);
    auto& five = Recharge_type_dic_five_reward[r];
    if (tier.Achieves.size() >= 5) FillCells(left_five_rewards_item.get(), activity->GetRewardById(dayEntry(5, 1)), &five);
  }
  Show(Child(left_diamonds_btns.get(), "yes"), Recharge_type == 0);
  Show(Child(right_diamonds_btns.get(), "no"), Recharge_type == 0);
  Show(Child(left_diamonds_btns.get(), "no"), Recharge_type == 1);
  Show(Child(right_diamonds_btns.get(), "yes"), Recharge_type == 1);
  // isFrist turns true once the tier buttons have their labels, so later rebuilds leave here. It
  // stays false when a recharge row is missing, and the next Init then tries again.
  if (isFrist) {
    ChooseShowTypeReward();
    return;
  }
  const int32_t firstId = recharge_type_arr.size() > 0 ? recharge_type_arr[0] : 0;
  const int32_t secondId = recharge_type_arr.size() > 1 ? recharge_type_arr[1] : 0;
  const auto firstRow = Config::GameRecharge::GetItem(firstId);
  const auto secondRow = Config::GameRecharge::GetItem(secondId);
  if (!firstRow || !secondRow) {
    Qz::Logger::LogError(kMissingRow + std::to_string(firstRow ? secondId : firstId));
    return;
  }
  // The amounts are kept in members because ChooseShowTypeReward puts them into the rule text on
  // each switch. A gift[2] of 6 gives 60.
  if (firstRow->gift.size() > 2 && firstRow->gift[2] != 0) type_left_value = firstRow->gift[2] * 10;
  if (secondRow->gift.size() > 2 && secondRow->gift[2] != 0) type_right_value = secondRow->gift[2] * 10;
  for (const char* face : {"yes", "no"}) {
    SetLabel(Child(left_diamonds_btns.get(), std::string(face) + "/Text"),
             Localization::StrFormat("-1005055", type_left_value));
    SetLabel(Child(right_diamonds_btns.get(), std::string(face) + "/Text"),
             Localization::StrFormat("-1005055", type_right_value));
  }
  isFrist = true;
  ChooseShowTypeReward();
}

// Turns the selected side into a tier id and compares each stored row and cell with it. Init must
// have filled the array and both maps first. A side without a tier looks for id 0.
void WinContinuousRecharge::ChooseShowTypeReward() {
  const int32_t shown = Recharge_type == 0 ? (recharge_type_arr.empty() ? 0 : recharge_type_arr[0])
                                           : (recharge_type_arr.size() > 1 ? recharge_type_arr[1] : 0);
  for (auto& [tier, rows] : Recharge_type_dic)
    for (auto& row : rows) Show(row.get(), tier == shown);
  for (auto& [tier, cells] : Recharge_type_dic_five_reward)
    for (auto& cell : cells) Show(cell.get(), tier == shown);
  Show(five_60type.get(), Recharge_type == 0);
  Show(five_300type.get(), Recharge_type == 1);
  SetLabel(ruleDes.get(), Localization::StrFormat("-1005053", Recharge_type == 0 ? type_left_value : type_right_value));
}

// Recharge_type must change before ChooseShowTypeReward, which reads it. The faces are set here as
// in Init, so that a switch needs no rebuild.
void WinContinuousRecharge::OnClickRechageType_left() {
  if (Recharge_type == 0) return;
  Recharge_type = 0;
  Show(Child(left_diamonds_btns.get(), "yes"), true);
  Show(Child(right_diamonds_btns.get(), "no"), true);
  Show(Child(left_diamonds_btns.get(), "no"), false);
  Show(Child(right_diamonds_btns.get(), "yes"), false);
  ChooseShowTypeReward();
}

void WinContinuousRecharge::OnClickRechageType_right() {
  if (Recharge_type == 1) return;
  Recharge_type = 1;
  Show(Child(left_diamonds_btns.get(), "yes"), false);
  Show(Child(right_diamonds_btns.get(), "no"), false);
  Show(Child(left_diamonds_btns.get(), "no"), true);
  Show(Child(right_diamonds_btns.get(), "yes"), true);
  ChooseShowTypeReward();
}
