/*
 * Runs the month card and the week card, as pages of the recharge centre and as windows of their
 * own, on one set of free functions for days left, claiming and buying. Each class fixes its card
 * type at construction, and that type picks the record query, the answer view and the red-point
 * event. Awake registers the answer handlers, Start finds the nodes, hooks the taps and adds the
 * root as a view of NDCRechargesRecord, and OnDestroy takes listeners and view away again. A tap
 * changes no button by itself: the server's answer or the kTestExceedBeforeSaveDay message redraws
 * from Model::ReRecharge.
 */
#include "protocol/pet/NDCPet.h"
#include "shop/recharge/RechargeCards.h"

#include "engine/core/SceneObject.h"
#include "items/RewardManager.h"
#include "model/ReRecharge.h"
#include "net/GlobalEvent.h"
#include "protocol/activity/NDCRechargesRecord.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "shop/recharge/RechargeParts.h"
#include "shop/recharge/WinReCharge.h"
#include "tables/ItemTables.h"
#include "ui/localization/Localization.h"
#include "ui/redpoint/RPPListener.h"

namespace {

using rechargeparts::Child;
using rechargeparts::NodeRef;
using rechargeparts::SetLabel;
using rechargeparts::Show;
using Kind = Config::GameRecharge::RechargeType;

constexpr float kCardTipSeconds = 2;

// Like the other helpers that branch on the type, this treats everything but the month card as the
// week card, so callers must pass one of the two. Without a record nothing is claimable.
bool CardClaimable(int32_t type) {
  const Model::ReRecharge* record = rechargeparts::Record();
  if (!record) return false;
  return type == Kind::月卡 ? record->RPPCheckMonthCardGetState() : record->RPPCheckWeeklyCardGetState();
}

const auto& CardRewardView(int32_t type) {
  return type == Kind::月卡 ? NDCRechargesRecord::kMonthCardView : NDCRechargesRecord::kWeekCardView;
}

GlobalEvent_Type CardEvent(int32_t type) {
  return type == Kind::月卡 ? GlobalEvent_Type::充值_月卡_领取奖励 : GlobalEvent_Type::充值_周卡_领取奖励;
}

// The first entry of a reward group into a block's count and icon.
void CardRewardBlock(WinBase* owner, engine::SceneObject* block, int32_t rewardId) {
  // Element 1 of an entry is the item for the icon and element 2 the count. An empty group leaves
  // the block as the layout has it.
  const auto entries = rechargeparts::Rewards(rewardId, 0);
  if (entries.empty() || !block) return;
  SetLabel(Child(block, "num"), std::to_string(entries[0][2]));
  rechargeparts::ItemIcon(owner, Child(block, "info1"), entries[0][1]);
}

}  // namespace

namespace rechargecards {

// Without a record this gives 0, the same as a card that has run out, so Claim refuses and the
// windows offer the purchase.
int64_t DaysLeft(int32_t type) {
  const Model::ReRecharge* record = rechargeparts::Record();
  return record ? record->GetRechargeCardEndDays(static_cast<Kind>(type)) : 0;
}

bool Taken(int32_t type) {
  const Model::ReRecharge* record = rechargeparts::Record();
  if (!record) return false;
  return type == Kind::月卡 ? record->IsHadReceiveMonthCardDayReward() : record->IsHadReceiveWeekCardDayReward();
}

void Claim(int32_t type) {
  // The days are checked first, so a card that has run out gets its own message even if its last
  // reward was taken.
  if (DaysLeft(type) < 1) return rechargeparts::Tip("-300445", kCardTipSeconds);
  if (!CardClaimable(type)) return rechargeparts::Tip("-300446", kCardTipSeconds);
  if (NDCRechargesRecord* recharge = NDCRechargesRecord::Instance())
    recharge->SendRechargeReceiveRechargeCardRewardRequest(type);
}

// Looks the row up at the time of the tap and does nothing, without a log line, when the row or
// the record instance is missing.
void Buy(int32_t type) {
  const auto row = rechargeparts::FirstRow(type);
  NDCRechargesRecord* recharge = NDCRechargesRecord::Instance();
  if (row && recharge) recharge->PlayReChargeOrder(*row);
}

// Uses the same group and arguments as the drawn week cells, so the display matches the list on
// screen.
void ShowWeekReward() {
  const auto constants = Config::GameRechargeConstant::GetItemDefault();
  RewardManager* rewards = RewardManager::Instance();
  if (!constants || !rewards) return;
  // A map of the card's own: an empty one leaves the list as it was.
  rewards->SetReward(
      RewardManager::ItemDictionary{rechargeparts::RewardItems(rechargeparts::Rewards(constants->week_reward_id, 4))});
}

void Register() {
  rechargeparts::RegisterOnce<WinReChargeYK>(WinReChargeYK::kClassName);
  rechargeparts::RegisterOnce<WinReChargeZK>(WinReChargeZK::kClassName);
  rechargeparts::RegisterOnce<WinReChargeNewYK>(WinReChargeNewYK::kClassName);
  rechargeparts::RegisterOnce<WinReChargeNewZK>(WinReChargeNewZK::kClassName);
}

}  // namespace rechargecards

// --- The centre's card pages ---

void RechargeCardPage::Awake() {
  WinPlug::Awake();
  Receive(CardRewardView(type_), &RechargeCardPage::RevCardReward);
}

void RechargeCardPage::Start() {
  WinPlug::Start();
  gameRechargeConstant = Config::GameRechargeConstant::GetItemDefault();
  modelRechargesRecord = engine::Ref<NDCRechargesRecord>(NDCRechargesRecord::Instance());
  // A type without rows leaves the list empty; InitCardData and the month page's DrawRewards both
  // test for that before they use the first row.
  if (const auto* rows = Config::GameRecharge::GetGameRechargeList(type_)) recharges = *rows;
  engine::SceneObject* root = gameObject();
  gem_num_text = NodeRef(root, "bg/top/num");
  day_text = NodeRef(root, "bg/top/info3");
  buy_btn = NodeRef(root, "bg/top/btn/btn0");
  claim_btn = NodeRef(root, "bg/center/btn/btn0");
  claimed_btn = NodeRef(root, "bg/center/btn/btn1");
  if (engine::SceneObject* claim = claim_btn.get()) {
    auto* rp = claim->AddComponent<RPP::RPPListener>();
    const int32_t type = type_;
    // The condition captures the type by value and not the page, so it depends on nothing the page
    // owns. The update right after sets the point without waiting for the first event.
    rp->RegRPPEvents({CardEvent(type)}, [type] { return CardClaimable(type); });
    rp->OnUpdateEvent();
  }
  // Must be set before InitCardData, which returns at once while it is false. The flag also covers
  // the public InitYKData and InitZKData being called before Start has found the nodes.
  IsInit = true;
  InitCardData();
  const int32_t type = type_;
  rechargeparts::OnTap(this, buy_btn.get(), [type] { rechargecards::Buy(type); }, UIType::Other,
                       rechargeparts::EarlierTaps::Replace);
  rechargeparts::OnTap(this, claim_btn.get(), [type] { rechargecards::Claim(type); }, UIType::Other,
                       rechargeparts::EarlierTaps::Replace);
  if (NDCRechargesRecord* recharge = modelRechargesRecord.get()) recharge->AddView(CardRewardView(type_), root);
  listener.AddListener(NDCPet::kTestExceedBeforeSaveDay, MessengerListener::Callback<>(this, &RechargeCardPage::TestExceedBeforeSaveDay));
}

void RechargeCardPage::OnDestroy() {
  // The listener's callback holds a raw pointer to this page, so it has to go before the page
  // does.
  listener.RemoveAllListener();
  if (NDCRechargesRecord* recharge = modelRechargesRecord.get()) recharge->RemoveView(gameObject());
  WinPlug::OnDestroy();
}

void RechargeCardPage::InitCardData() {
  if (!IsInit) return;
  if (!recharges.empty() && recharges[0])
    SetLabel(gem_num_text.get(), Localization::StrFormat("-1000068", rechargeparts::Price(*recharges[0]),
                                                          rechargeparts::CurrencyName(*recharges[0])));
  DrawRewards();
  TestExceedBeforeSaveDay();
}

// Also how a purchase reaches the page: it handles no recharge answer, so new days show with the
// next message.
void RechargeCardPage::TestExceedBeforeSaveDay() {
  WinReCharge::TestExceedBeforeSaveDay(rechargecards::DaysLeft(type_), day_text.get(), claim_btn.get(),
                                       claimed_btn.get(), rechargecards::Taken(type_));
}

void RechargeCardPage::RevCardReward() {
  TestExceedBeforeSaveDay();
  // The answer carries no goods: the week card's reward shows from the table.
  if (type_ == Kind::周卡) rechargecards::ShowWeekReward();
}

void WinReChargeYK::DrawRewards() {
  engine::SceneObject* root = gameObject();
  // The first block shows what the recharge row grants, from the same row as the price; the second
  // shows the group from the constants. Each is skipped alone if its source is missing.
  if (!recharges.empty() && recharges[0]) CardRewardBlock(this, Child(root, "bg/center/bg0"), recharges[0]->reward_id);
  if (gameRechargeConstant) CardRewardBlock(this, Child(root, "bg/center/bg1"), gameRechargeConstant->reward_id);
}

void WinReChargeZK::DrawRewards() {
  if (!gameRechargeConstant) return;
  engine::SceneObject* list = Child(gameObject(), "bg/center/bg0/scroll/list");
  rechargeparts::FillRewardCells(this, list, Child(list, "item"),
                                 rechargeparts::Rewards(gameRechargeConstant->week_reward_id, 4));
}

// --- The card windows ---

void RechargeCardWindow::Awake() {
  MainWin::Awake();
  // The windows listen for the recharge answer as well, because a purchase moves the panel out of
  // state 1.
  Receive(NDCRechargesRecord::kRechargeView, &RechargeCardWindow::RevRechargeResponse);
  // RevCardReward is virtual, and a call through the member pointer still dispatches, so the week
  // window's override runs.
  Receive(CardRewardView(type_), &RechargeCardWindow::RevCardReward);
}

void RechargeCardWindow::Start() {
  MainWin::Start();
  gameRechargeConstant = Config::GameRechargeConstant::GetItemDefault();
  modelRechargesRecord = engine::Ref<NDCRechargesRecord>(NDCRechargesRecord::Instance());
  engine::SceneObject* root = gameObject();
  btn_buy = NodeRef(root, "center/btn/btn3");
  btn_get = NodeRef(root, "center/btn/btn0");
  btn_getted = NodeRef(root, "center/btn/btn1");
  btn_addbuy = NodeRef(root, "center/btn/btn2");
  countimg = NodeRef(root, "center/top/countimg");
  counttime = NodeRef(root, "center/top/counttime");
  // The buy and claim taps need only the type, so they capture a copy of it; just the closing tap
  // holds the window.
  const int32_t type = type_;
  rechargeparts::OnTap(this, root, [this] { Close(); }, UIType::UICloseButton, rechargeparts::EarlierTaps::Replace);
  rechargeparts::OnTap(this, btn_buy.get(), [type] { rechargecards::Buy(type); }, UIType::Other,
                       rechargeparts::EarlierTaps::Replace);
  rechargeparts::OnTap(this, btn_addbuy.get(), [type] { rechargecards::Buy(type); }, UIType::Other,
                       rechargeparts::EarlierTaps::Replace);
  rechargeparts::OnTap(this, btn_get.get(), [type] { rechargecards::Claim(type); }, UIType::Other,
                       rechargeparts::EarlierTaps::Replace);
  if (NDCRechargesRecord* recharge = modelRechargesRecord.get()) {
    recharge->AddView(NDCRechargesRecord::kRechargeView, root);
    recharge->AddView(CardRewardView(type_), root);
  }
  listener.AddListener(NDCPet::kTestExceedBeforeSaveDay, MessengerListener::Callback<>(this, &RechargeCardWindow::TestExceedBeforeSaveDay));
  // InitPanel only reads panelstate, so the state has to be worked out first. Every redraw below
  // keeps this order.
  ChangePanelState();
  InitPanel();
}

void RechargeCardWindow::OnDestroy() {
  listener.RemoveAllListener();
  if (NDCRechargesRecord* recharge = modelRechargesRecord.get()) recharge->RemoveView(gameObject());
  MainWin::OnDestroy();
}

// Days come before the taken flag: 0 days gives 1 even if today's reward was taken, 5 days gives 2
// while it waits and 3 once it is taken.
void RechargeCardWindow::ChangePanelState() {
  if (rechargecards::DaysLeft(type_) < 1)
    panelstate = 1;
  else
    panelstate = rechargecards::Taken(type_) ? 3 : 2;
}

// Shows exactly one of the two buy buttons, and at most one of claim and claimed mark. The day
// text is written in state 1 too, where its node is hidden.
void RechargeCardWindow::InitPanel() {
  Show(btn_buy.get(), panelstate == 1);
  Show(btn_addbuy.get(), panelstate != 1);
  Show(btn_get.get(), panelstate == 2);
  Show(btn_getted.get(), panelstate == 3);
  Show(countimg.get(), panelstate != 1);
  Show(counttime.get(), panelstate != 1);
  SetLabel(counttime.get(), CountText(rechargecards::DaysLeft(type_)));
}

void RechargeCardWindow::RevRechargeResponse() {
  if (type_ == Kind::月卡) Qz::Logger::Log("充值通知:月卡");
  ChangePanelState();
  InitPanel();
}

void RechargeCardWindow::RevCardReward() {
  ChangePanelState();
  InitPanel();
}

// Catches changes that come with time alone: a new day takes the panel from 3 back to 2, and the
// end of the card takes it to 1. InitPanel is virtual, so the week window refills its reward cells
// here too.
void RechargeCardWindow::TestExceedBeforeSaveDay() {
  ChangePanelState();
  InitPanel();
}

std::string WinReChargeNewYK::CountText(int64_t days) const {
  return Localization::StrFormat("-1004908", std::to_string(days));
}

// For example 5 becomes "5天".
std::string WinReChargeNewZK::CountText(int64_t days) const { return std::to_string(days) + "天"; }

void WinReChargeNewZK::Start() {
  // Both nodes must be found before the base Start, which ends by calling InitPanel; the override
  // there already fills the cells through them.
  clonelist = NodeRef(gameObject(), "center/center/scroll/list");
  cloneitem = NodeRef(clonelist.get(), "item");
  RechargeCardWindow::Start();
}

void WinReChargeNewZK::InitPanel() {
  RechargeCardWindow::InitPanel();
  // The base Start loads the constants before its InitPanel call. If the table has none, only the
  // buttons and the day count are drawn.
  if (gameRechargeConstant)
    rechargeparts::FillRewardCells(this, clonelist.get(), cloneitem.get(),
                                   rechargeparts::Rewards(gameRechargeConstant->week_reward_id, 4));
}

void WinReChargeNewZK::RevCardReward() {
  // Redraws the panel first, then brings up the reward from the table, as the week page does.
  RechargeCardWindow::RevCardReward();
  rechargecards::ShowWeekReward();
}

void WinReChargeNewZK::LogDic(const std::map<int32_t, bool>& dic) {
  for (const auto& [key, value] : dic) Qz::Logger::Log(Qz::Format("index:{0} key:{1}", key, value));
}
