/*
 * Keeps a page with a free and a diamond draw in step with the stage table, the online time and
 * the draw counts in the welfare model. UpdatePanel works out the current stages, payouts and
 * price; it must run before ShowAllTime, which relies on the rows and freecount it stores. The
 * loop started in Start calls ShowAllTime, and that sets IsCanDraw, which OnFree checks before
 * sending a request. The answer comes back through RecForTuneCat, which shows the payout and runs
 * UpdatePanel again. IsClose is the loop's stop flag, set when the page is destroyed and also when
 * no countdown is left.
 */
#include "activity/welfare/WinFortuneCat.h"

#include <algorithm>

#include "activity/welfare/WelfareParts.h"
#include "boot/main/Main.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ParticleSystem.h"
#include "model/User.h"
#include "model/Welfare.h"
#include "protocol/activity/NDCWelfare.h"
#include "protocol/activity/welfare.pb.h"
#include "qz/Format.h"
#include "tables/RewardTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/WindowManager.h"

namespace {

constexpr const char* kFreeReadyText = "-300211";
constexpr const char* kNoDrawLeft = "-300209";
constexpr const char* kNotYetUnlocked = "-300210";
constexpr const char* kPayoutText = "-300212";
constexpr float kCatPass = 0.1f;
constexpr float kCatTipSeconds = 5;

// The payout amount of a stage row: the count of its reward's first item.
std::optional<int64_t> CatPayout(const Config::GameLucky& row) {
  const auto reward = Config::Game_Reward::GetGameReward(row.reward_id);
  // The count is the third number of an item, so a shorter first item gives no amount and
  // UpdatePanel leaves the label as it was.
  if (!reward || reward->props_id.empty() || reward->props_id[0].size() < 3) return std::nullopt;
  return reward->props_id[0][2];
}

Config::Ptr<Config::GameLucky> CatStage(int32_t type, int32_t stage) {
  // Walks the whole table for the first row with this type and stage; null when there is none, for
  // example for stage 0 of an empty table.
  for (const auto& [id, row] : Config::GameLucky::GameLuckyDic)
    if (row->Lucky_type == type && row->Lucky_stage == stage) return row;
  return nullptr;
}

int32_t CatRowCount(int32_t type) {
  int32_t n = 0;
  for (const auto& [id, row] : Config::GameLucky::GameLuckyDic)
    if (row->Lucky_type == type) ++n;
  return n;
}

}  // namespace

WinFortuneCat::WinFortuneCat() { Receive(NDCWelfare::kRecForTuneCat, &WinFortuneCat::RecForTuneCat); }

void WinFortuneCat::Start() {
  MainWin::Start();
  engine::SceneObject* root = gameObject();
  auto ref = [root](const char* path) { return engine::Ref<engine::SceneObject>(root->Find(path)); };
  CurrencyUIPos = ref("bg/CurrencyPos");
  BorrowCurrency(CurrencyUIPos.get(), 0);
  FreecountDesc = ref("bg/FreeCountDesc");
  Count = ref("bg/FreeCountDesc/Count");
  FreeTarget = ref("bg/FreeZhaocai/Image/FreeTarget");
  Free = ref("bg/FreeZhaocai/Free");
  DiamondPrice = ref("bg/DiamondZhaocai/Image/DiamondPrice");
  DiamondTarget = ref("bg/DiamondZhaocai/Reward/DiamondTarget");
  Diamond = ref("bg/DiamondZhaocai/Diamond");
  UIJinbi = ref("bg/UI_jinbi");
  welfareparts::OnTap(this, Free.get(), [this] { OnFree(); });
  welfareparts::OnTap(this, Diamond.get(), [this] { OnDiamond(); });
  if (NDCWelfare* controller = welfareparts::Controller()) controller->AddView(NDCWelfare::kRecForTuneCat, root);
  UpdatePanel();
  // The loop runs on Main, so a hub hidden for a while does not end it;
  // the page's close ends it at its next step.
  const engine::Ref<WinFortuneCat> self(this);
  // The page goes in as a parameter, not a capture: a parameter is copied into the routine's own
  // frame, while the captures of this temporary lambda would be gone after the first suspension.
  // The reference is tested on each pass because the page may have been destroyed during the wait.
  loop_ = WindowManager::StartOnMain([](engine::Ref<WinFortuneCat> page) -> engine::Routine {
    static const engine::WaitForSeconds pass{kCatPass};
    while (page && !page->IsClose) {
      page->ShowAllTime();
      co_await pass;
    }
  }(self));
}

void WinFortuneCat::OnDestroy() {
  // Takes out the same node that Start registered as a view.
  if (NDCWelfare* controller = welfareparts::Controller()) controller->RemoveView(gameObject());
  IsClose = true;
  loop_.Stop();
  MainWin::OnDestroy();
  MainWin::UpdataCurrencyWenCloseWin();
}

void WinFortuneCat::UpdatePanel() {
  const Model::Welfare* welfare = welfareparts::Welfare();
  const int32_t freeLeft = welfare ? welfare->forTuneCatData.FreeCount : 0;
  const int32_t diamondLeft = welfare ? welfare->forTuneCatData.DiamondCount : 0;
  FreeGameLuckys = Config::GameLucky::GetFreeZhaocaiGameLuckys();
  freecount = static_cast<int32_t>(FreeGameLuckys.size());
  welfareparts::SetLabel(Count.get(), Qz::Format("{0}/{1}", freeLeft, freecount));
  // The stage of the next draw, counted from 1. With 5 stages and 5 draws left it is min(5, 1) =
  // 1; with 2 left it is 4; with none left min(5, 6) keeps it at the last stage, 5, so a payout
  // can still be shown.
  freeStage = std::min(freecount, freecount - freeLeft + 1);
  if (const auto row = CatStage(Config::GameLucky::Free, freeStage))
    if (const auto amount = CatPayout(*row)) welfareparts::SetLabel(FreeTarget.get(), Qz::Format("{0}", *amount));
  const int32_t m = CatRowCount(Config::GameLucky::Diamond);
  // Same sum as for the free stage, with the diamond rows counted straight from the table.
  DiamondStage = std::min(m, m - diamondLeft + 1);
  if (const auto row = CatStage(Config::GameLucky::Diamond, DiamondStage)) {
    // OnDiamond compares the player's diamonds with this value, so the price shown and the price
    // checked are the same number.
    currentDiamondZhaocaiPrice = row->reward_price;
    welfareparts::SetLabel(DiamondPrice.get(), Qz::Format("{0}", currentDiamondZhaocaiPrice));
    if (const auto amount = CatPayout(*row)) welfareparts::SetLabel(DiamondTarget.get(), Qz::Format("{0}", *amount));
  }
}

void WinFortuneCat::ShowAllTime() {
  const int64_t t = welfareparts::OnlineSeconds();
  int32_t reached = 0;
  for (size_t i = 0; i < FreeGameLuckys.size(); ++i) {
    const auto minutes = welfareparts::LimitMinutes(FreeGameLuckys[i]->limit);
    // A later row overwrites an earlier one, so reached ends as the position of the last row whose
    // limit has passed. This counts unlocked draws correctly as long as the rows stand in rising
    // order of their limits. A row without a readable limit is passed over.
    if (minutes && static_cast<int64_t>(*minutes) * 60 < t) reached = static_cast<int32_t>(i) + 1;
  }
  const Model::Welfare* welfare = welfareparts::Welfare();
  // Unlocked draws less those already made, as freecount - FreeCount is the number made. With 5
  // stages, 3 reached and 3 left, 3 + 3 - 5 = 1 draw is ready; after it, 3 + 2 - 5 = 0 brings the
  // countdown back. Without a model the result cannot rise above 0.
  const int64_t available = int64_t{reached} + (welfare ? welfare->forTuneCatData.FreeCount : 0) - freecount;
  engine::SceneObject* free = Free.get();
  engine::SceneObject* redPoint = free ? free->Find("RedPoint") : nullptr;
  engine::SceneObject* label = free ? free->Find("Text") : nullptr;
  if (available >= 1) {
    welfareparts::SetLabel(label, Localization::GetString(kFreeReadyText).value_or(""));
    if (redPoint) redPoint->SetActive(true);
    IsCanDraw = true;
    return;
  }
  IsCanDraw = false;
  if (redPoint) redPoint->SetActive(false);
  int64_t c = 0;
  for (const auto& row : FreeGameLuckys) {
    const auto minutes = welfareparts::LimitMinutes(row->limit);
    if (!minutes) continue;
    // The first row still ahead gives the countdown: at 700 s online, a 10 minute limit gives -100
    // and is skipped, and a 15 minute limit gives 200 s.
    const int64_t left = static_cast<int64_t>(*minutes) * 60 - t;
    if (left > 0) {
      c = left;
      break;
    }
  }
  if (c < 1) {
    welfareparts::SetLabel(label, Localization::GetString(kFreeReadyText).value_or(""));
    welfareparts::SetInteractable(free, false);
    IsClose = true;
    return;
  }
  welfareparts::SetLabel(label, welfareparts::Countdown(c));
}

void WinFortuneCat::OnFree() {
  if (!welfareparts::Interactable(Free.get())) return;
  const Model::Welfare* welfare = welfareparts::Welfare();
  // Draws used up and a draw still locked get different tips, so the count is tested before the
  // unlock state.
  if (!welfare || welfare->forTuneCatData.FreeCount < 1) {
    welfareparts::Tip(kNoDrawLeft, kCatTipSeconds);
    return;
  }
  if (!IsCanDraw) {
    welfareparts::Tip(kNotYetUnlocked, kCatTipSeconds);
    return;
  }
  Pb::RequestForTuneCat request;
  request.set_type(Config::GameLucky::Free);
  if (NDCWelfare* controller = welfareparts::Controller()) controller->SendTuneCat(request);
}

void WinFortuneCat::OnDiamond() {
  if (!welfareparts::Interactable(Diamond.get())) return;
  const Model::Welfare* welfare = welfareparts::Welfare();
  if (!welfare || welfare->forTuneCatData.DiamondCount < 1) {
    welfareparts::Tip(kNoDrawLeft, kCatTipSeconds);
    return;
  }
  const Model::User* me = welfareparts::Me();
  // Holding exactly the price is enough. A shortage leads to the recharge prompt and sends no
  // request.
  if (!me || me->Diamond < currentDiamondZhaocaiPrice) {
    if (WindowManager* manager = WindowManager::Instance().get()) manager->DiamondShortageJumpRecharge();
    return;
  }
  Pb::RequestForTuneCat request;
  request.set_type(Config::GameLucky::Diamond);
  if (NDCWelfare* controller = welfareparts::Controller()) controller->SendTuneCat(request);
}

void WinFortuneCat::RecForTuneCat(const std::shared_ptr<ForTuneCatAnswer>& answer) {
  if (!answer || !answer->response) return;
  for (const auto& [id, amount] : answer->items)
    if (WindowManager* manager = WindowManager::Instance().get())
      manager->ShowTip(Localization::StrFormat(kPayoutText, amount, answer->response->rate()), kCatTipSeconds, false,
                       false);
  // The stages and counts are read afresh from the model; the answer itself supplies just the
  // tips.
  UpdatePanel();
  if (engine::SceneObject* effect = UIJinbi.get())
    if (auto* particles = effect->GetComponent<engine::ParticleSystem>()) particles->Play();
  if (Main* main = Main::Existing()) main->PlayUISound(kSound);
}
