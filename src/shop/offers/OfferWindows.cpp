/*
 * Runs three offer windows and registers them with the other offer classes. The card prompt only
 * leads to the recharge centre; the flying-mount pack counts down to a deadline kept on the device
 * per player; the first mystery gacha offer depends on the player's gacha data and closes when its
 * reward can't be claimed. Both packs take price and rewards from a recharge row, build their
 * cells through the same helper and hand the row to the recharge record to place the order.
 */
#include "shop/offers/OfferWindows.h"

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>
#include <vector>

#include "actors/HomeWindow.h"
#include "boot/sdk/SDKInterface.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "items/RewardCells.h"
#include "model/Gashapon.h"
#include "model/ReRecharge.h"
#include "model/User.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "protocol/activity/NDCRechargesRecord.h"
#include "protocol/common/NDCAccount.h"
#include "qz/Logger.h"
#include "qz/Tools.h"
#include "shop/offers/WinAccumulateRecharge.h"
#include "shop/offers/WinContinuousRecharge.h"
#include "shop/recharge/RechargeParts.h"
#include "shop/recharge/WinReCharge.h"
#include "tables/RechargeTables.h"
#include "tables/RewardTables.h"
#include "ui/localization/Localization.h"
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

// The shortest decimal text of a price (6 -> "6", 0.99 -> "0.99").
std::string PriceText(float value) {
  char buffer[32];
  const auto done = std::to_chars(buffer, buffer + sizeof buffer, value);
  // The fallback writes six decimals, so 0.99 would then read "0.990000".
  return done.ec == std::errc() ? std::string(buffer, done.ptr) : std::to_string(value);
}

// The "-1005332" text of a row: its price followed by its payment unit.
std::string BuyText(const Config::GameRecharge& row) {
  return Localization::StrFormat("-1005332", PriceText(rechargeparts::Price(row)) + rechargeparts::CurrencyName(row));
}

// One reward cell per entry of the row's reward group, cloned from `clone`
// under its parent, named by the item id.
void FillCells(WinBase* owner, SceneObject* clone, int32_t rewardId) {
  // Does nothing without a template or a reward group, so callers may pass lookups that failed.
  const auto group = Config::Game_Reward::GetGameReward(rewardId);
  if (!clone || !group) return;
  for (const auto& entry : group->props_id) {
    SceneObject* cell = WinBase::Clone(clone, false, true);
    if (!cell) continue;
    // Element 1 is the item id; a shorter entry gives a cell named "0".
    cell->SetName(std::to_string(entry.size() > 1 ? entry[1] : 0));
    auto* reward = cell->GetComponent<PropRewardData>();
    // The component is added only if the clone did not bring one, so a cell has one set of reward
    // data to fill.
    if (!reward) reward = cell->AddComponent<PropRewardData>();
    reward->InitPropData(std::vector<int32_t>(entry.begin(), entry.end()), owner);
  }
}

void OpenCentre() {
  if (WindowManager* manager = rechargeparts::Windows())
    manager->CreateWindow(BundlePath::recharge_ui, MainWinFile::recharge, WinReCharge::kClassName)
        ->SetShowCoverBack(true)
        .Open();
}

}  // namespace

namespace offerwindows {

void Register() {
  rechargeparts::RegisterOnce<WinBuyOnCard>(WinBuyOnCard::kClassName);
  rechargeparts::RegisterOnce<WinBuyFlyMount>(WinBuyFlyMount::kClassName);
  rechargeparts::RegisterOnce<WinFirstGashaponLlimitActivity>(WinFirstGashaponLlimitActivity::kClassName);
  rechargeparts::RegisterOnce<WinContinuousRecharge>(WinContinuousRecharge::kClassName);
  rechargeparts::RegisterOnce<WinAccumulateRecharge>(WinAccumulateRecharge::kClassName);
  rechargeparts::RegisterOnce<WinAccumulateRechargeInforSingle>(WinAccumulateRechargeInforSingle::kClassName);
}

std::string MinutesSeconds(int64_t seconds) {
  const auto two = [](int64_t n) {
    std::string s = std::to_string(n);
    return s.size() < 2 ? std::string(2 - s.size(), '0') + s : s;
  };
  // Minutes are not split into hours, and padding only sets a minimum width: 65 gives "01:05",
  // 3725 gives "62:05" and 6000 gives "100:00".
  return two(seconds / 60) + ":" + two(seconds % 60);
}

}  // namespace offerwindows

// --- The card prompt ---

void WinBuyOnCard::Awake() {
  MainWin::Awake();
  btn_ok = NodeRef(gameObject(), "group/btn_ok");
  btn_cancel = NodeRef(gameObject(), "group/btn_cancel");
  rechargeparts::OnTap(this, btn_ok.get(), [this] { Ok(); }, UIType::Other, rechargeparts::EarlierTaps::Replace);
  rechargeparts::OnTap(this, btn_cancel.get(), [this] { Closewin(); }, UIType::CommonButton,
                       rechargeparts::EarlierTaps::Replace);
}

void WinBuyOnCard::Ok() {
  // The field is static, so it can be set before the window exists and is in place whenever the
  // new window first reads it.
  WinReCharge::rechargeType = 1;
  OpenCentre();
  Close();
}

void WinBuyOnCard::Closewin() { StartRoutine(CloseLater()); }

// Cancelling switches the home view first and closes the prompt 0.1 s later; Ok skips this and
// closes at once.
engine::Routine WinBuyOnCard::CloseLater() {
  HomeWindow::ControlHomeActive(true, false);
  co_await engine::WaitForSeconds(0.1f);
  Close();
}

// --- The flying-mount pack ---

std::string WinBuyFlyMount::PreferenceKey() {
  // Players sharing a device keep separate deadlines: role 42 uses "ShowBuyMountEndTime_42".
  // Without a user the key ends in 0.
  const int64_t role = Model::User::Me ? Model::User::Me->ID : 0;
  return "ShowBuyMountEndTime_" + std::to_string(role);
}

void WinBuyFlyMount::Awake() {
  MainWin::Awake();
  // Currency 1 takes the first row and any other value the second. This row sets the price shown
  // and the order placed, so it must be known before Start writes the button text.
  rechargeItem = Config::GameRecharge::GetItem(SDKInterface::Currency() == 1 ? kFirstCurrencyRow : kOtherCurrencyRow);
}

void WinBuyFlyMount::Start() {
  MainWin::Start();
  // A repeated Start would clone the reward cells again, add a second listener and run two
  // countdowns, so everything below happens once per window.
  if (started_) return;
  started_ = true;
  SceneObject* root = gameObject();
  buyBtn = NodeRef(root, "Btn_buy");
  closeBtn = NodeRef(root, "Btn_close");
  remainTime = NodeRef(root, "Remaintime/Time");
  if (rechargeItem) SetLabel(Child(buyBtn.get(), "Text"), BuyText(*rechargeItem));
  rechargeparts::OnTap(this, buyBtn.get(), [this] { ClickBuyBtn(); }, UIType::Other,
                       rechargeparts::EarlierTaps::Replace);
  rechargeparts::OnTap(this, closeBtn.get(), [this] { ClickCloseBtn(); }, UIType::Other,
                       rechargeparts::EarlierTaps::Replace);

  const std::string key = PreferenceKey();
  bool known = false;
  if (engine::PlayerPrefs::HasKey(key)) {
    const std::string stored = engine::PlayerPrefs::GetString(key);
    const char* end = stored.data() + stored.size();
    const auto read = std::from_chars(stored.data(), end, endTime);
    // The whole text must be a finite number. "123abc" stops at the "a" and fails the end check,
    // while "inf" parses and is caught by isfinite. A deadline already past still counts as known,
    // so reopening the window does not renew the offer.
    known = read.ec == std::errc() && read.ptr == end && std::isfinite(endTime);
    if (!known)
      Qz::Logger::LogError(Qz::Format("WinBuyFlyMount: the stored end time \"{0}\" does not read; a new offer starts",
                                      stored));
  }
  if (!known) {
    // Any partly read value is overwritten here. The text written below is the shortest that reads
    // back as the same number, so the next opening continues this countdown instead of starting
    // afresh.
    endTime = Qz::Tools::ServerTime() + kOfferSeconds;
    char buffer[64];
    const auto done = std::to_chars(buffer, buffer + sizeof buffer, endTime);
    engine::PlayerPrefs::SetString(key, std::string(buffer, done.ptr));
    engine::PlayerPrefs::Save();
  }
  ShowReward();
  listener.AddListener<>(NDCAccount::kEnterGameEvent, MessengerListener::Callback<>(this, &WinBuyFlyMount::UserReconnect));
  ndcRechargeRecord = engine::Ref<NDCRechargesRecord>(NDCRechargesRecord::Instance());
  Receive(NDCRechargesRecord::kRechargeView, &WinBuyFlyMount::RevRechargeResponse);
  // The view is added under the window's own object, the same key OnDestroy uses to remove it.
  if (NDCRechargesRecord* record = ndcRechargeRecord.get()) record->AddView(NDCRechargesRecord::kRechargeView, root);
  StartRoutine(Countdown());
}

void WinBuyFlyMount::ShowReward() {
  // Whatever the currency, the pack shows the first currency row's rewards.
  const auto shown = Config::GameRecharge::GetItem(kFirstCurrencyRow);
  if (!shown) return;
  FillCells(this, Child(gameObject(), "Scroll View/Viewport/Content/PropReward"), shown->reward_id);
}

engine::Routine WinBuyFlyMount::Countdown() {
  static const engine::WaitForSeconds step{0.5f};
  for (;;) {
    // The cast cuts toward zero: both 0.9 and -0.9 give 0, so "00:00" stays up for as much as a
    // second past the deadline, and the loop ends once the difference reaches -1.
    const int64_t s = static_cast<int64_t>(endTime - Qz::Tools::ServerTime());
    // Ends the routine only; the window stays open with its last text.
    if (s < 0) co_return;
    SetLabel(remainTime.get(), offerwindows::MinutesSeconds(s));
    // Two looks per second keep the label from skipping a value when a frame comes late, as a
    // full-second step could.
    co_await step;
  }
}

void WinBuyFlyMount::RevRechargeResponse() { Close(); }

// Runs when the game is entered again: a purchase that the record now shows closes the offer.
// Without a record the window stays.
void WinBuyFlyMount::UserReconnect() {
  const Model::ReRecharge* record = rechargeparts::Record();
  if (record && record->IsHadBoughtGift()) Close();
}

// Closes right after the order is handed over, without waiting for its outcome, and also when
// there is no row or record to order with.
void WinBuyFlyMount::ClickBuyBtn() {
  if (rechargeItem)
    if (NDCRechargesRecord* record = NDCRechargesRecord::Instance()) record->PlayReChargeOrder(*rechargeItem);
  Close();
}

void WinBuyFlyMount::ClickCloseBtn() { Close(); }

// The notice goes out whichever way the window ended. The record is checked again because it is
// held through a Ref and may be gone by now.
void WinBuyFlyMount::OnDestroy() {
  Messenger::Broadcast(kNoticeEvent);
  listener.RemoveAllListener();
  if (NDCRechargesRecord* record = ndcRechargeRecord.get()) record->RemoveView(gameObject());
  MainWin::OnDestroy();
}

// --- The first mystery gacha offer ---

void WinFirstGashaponLlimitActivity::Start() {
  MainWin::Start();
  if (started_) return;
  started_ = true;
  modelRechargesRecord = engine::Ref<NDCRechargesRecord>(NDCRechargesRecord::Instance());
  SceneObject* root = gameObject();
  buyBtn = NodeRef(root, "BG/Btn_buy");
  buy_text = NodeRef(buyBtn.get(), "Text");
  left_time_text = NodeRef(root, "BG/Remaintime/Time");
  list_hor = NodeRef(root, "BG/bg/scroll/list");
  itemclone = NodeRef(list_hor.get(), "PropReward");
  btn_close = NodeRef(root, "BG/Btn_close");
  // The first row of the offer type is the one sold. It has to be chosen before InitData, which
  // reads price and rewards from it.
  if (const auto* rows = Config::GameRecharge::GetGameRechargeList(kOfferType); rows && !rows->empty())
    rechargeItem = (*rows)[0];
  InitData();
  rechargeparts::OnTap(this, buyBtn.get(), [this] { Buy(); }, UIType::CommonButton,
                       rechargeparts::EarlierTaps::Replace);
  rechargeparts::OnTap(this, btn_close.get(), [this] { Close(); }, UIType::Other, rechargeparts::EarlierTaps::Replace);
  // The event runs the same check as the opening, so the window closes if the reward can no longer
  // be claimed and otherwise updates its time.
  listener.AddListener<>(GlobalEvent_Type::神秘扭蛋领取首次开启能量池奖励,
                         MessengerListener::Callback<>(this, &WinFirstGashaponLlimitActivity::RefreshGashaponFirstOpenReward));
}

void WinFirstGashaponLlimitActivity::OnDestroy() {
  listener.RemoveAllListener();
  MainWin::OnDestroy();
}

void WinFirstGashaponLlimitActivity::InitData() {
  if (!rechargeItem) {
    Qz::Logger::LogError(kMissingRow);
    return;
  }
  SetLabel(buy_text.get(), BuyText(*rechargeItem));
  ShowReward();
  RefreshGashaponFirstOpenReward();
}

// Needs rechargeItem to be set; InitData returns before this call when it is not.
void WinFirstGashaponLlimitActivity::ShowReward() {
  const auto group = Config::Game_Reward::GetGameReward(rechargeItem->reward_id);
  SceneObject* list = list_hor.get();
  if (group && list && group->props_id.size() <= kCentredCells) {
    // The fitter would pull the list back to the width of its content, so it goes off before the
    // list is widened to its parent. A 300-wide row in a 600-wide parent then sits centred with
    // 150 free on each side. Larger groups keep the template's layout.
    if (auto* fitter = list->GetComponent<engine::ContentSizeFitter>()) fitter->SetEnabled(false);
    auto* rect = list->GetComponent<engine::RectTransform>();
    auto* parent = list->parent() ? list->parent()->GetComponent<engine::RectTransform>() : nullptr;
    if (rect && parent) rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, parent->rect().width);
    if (auto* row = list->GetComponent<engine::HorizontalLayoutGroup>())
      row->SetChildAlignment(engine::TextAnchor::MiddleCenter);
  }
  FillCells(this, itemclone.get(), rechargeItem->reward_id);
}

void WinFirstGashaponLlimitActivity::RefreshGashaponFirstOpenReward() {
  const Model::User* user = Model::User::Me.get();
  const Model::MysteryGashaponInfo* mystery =
      user && user->m_GashaponData ? user->m_GashaponData->mysteryGashaponInfo.get() : nullptr;
  // A missing user, gacha data or mystery info counts as nothing to claim, so each of them closes
  // the window too.
  if (!mystery || !mystery->CanGetFirstOpenGashaponReward) {
    Close();
    return;
  }
  // Subtracting in floating point and then cutting gives whole seconds: an end of 1000 at server
  // time 939.5 leaves 60.5, shown as "01:00". The text changes only when this method runs.
  const int64_t left = static_cast<int64_t>(static_cast<double>(mystery->EndTime) - Qz::Tools::ServerTime());
  SetLabel(left_time_text.get(), offerwindows::MinutesSeconds(left));
}

// Unlike the mount pack, the window stays open after the order, and a missing row is logged.
void WinFirstGashaponLlimitActivity::Buy() {
  if (!rechargeItem) {
    Qz::Logger::LogError(kMissingRow);
    return;
  }
  if (NDCRechargesRecord* record = modelRechargesRecord.get()) record->PlayReChargeOrder(*rechargeItem);
}
