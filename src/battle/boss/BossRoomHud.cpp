/*
 * Drives the HUD of a boss room: the boss's HP bar, the player's cool-down after death with its
 * paid early end, the result window, and the hand-over of data to a board that may not be there
 * yet. HP enters through Bind or SetHp and is painted at once. RestartCoolDown starts a routine
 * that counts penaltySeconds down, and the price and the button text follow from that. Buying off
 * goes from CleanPenaltyTime through a confirm box to SendBuyOff. Both routines are held by
 * handle, so that a restart replaces the running one.
 */
#include "battle/boss/BossRoomHud.h"

#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

#include <string_view>

#include "battle/boss/WinBossBattleOver.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "model/User.h"
#include "protocol/boss/boss.pb.h"
#include "protocol/boss/boss_records.pb.h"
#include "qz/Logger.h"
#include "qz/Tools.h"
#include "ui/localization/Localization.h"
#include "ui/windows/MainWin.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/tips/MessageBox.h"

namespace {
constexpr int64_t kSecondsPerMinute = 60;
constexpr float kTipSeconds = 3;
}  // namespace

// A maximum of 0, as before a boss is bound, counts as 0 percent instead of dividing by zero.
double BossRoomHud::HpPercent() const {
  return hpMax == 0 ? 0.0 : static_cast<double>(hpValue) / static_cast<double>(hpMax) * 100.0;
}

void BossRoomHud::Bind(const Pb::NpcCommonBossData& record) {
  boss = std::make_shared<Pb::NpcCommonBossData>(record);
  // The maximum must be set before SetHp, which uses it for both the percentage and the bar.
  hpMax = record.hpmax();
  SetHp(record.hp());
}

// The bar moves on every call, as a hit too small for the text still changes hpValue; the label is
// touched only when its text is new.
void BossRoomHud::PaintHp(bool textChanged) {
  engine::SceneObject* root = gameObject();
  engine::SceneObject* bar = root ? root->Find(kHpBarPath) : nullptr;
  if (!bar) return;
  if (auto* slider = bar->GetComponent<engine::Slider>()) {
    slider->SetMaxValue(static_cast<float>(hpMax));
    slider->SetValueWithoutNotify(static_cast<float>(hpValue));
  }
  if (!textChanged) return;
  if (engine::SceneObject* text = bar->FindChild("Text"))
    if (auto* label = text->GetComponent<engine::Text>()) label->SetText(hpText);
}

void BossRoomHud::SetHp(int64_t value) {
  hpValue = value;
  PaintHp(SetHpText());
}

bool BossRoomHud::SetHpText() {
  // A damage notice comes for every hit: the text is made again only when
  // its two-decimal percentage changes.
  char digits[48];
  const auto written = fmt::format_to_n(digits, sizeof digits, "{:.2f}", HpPercent());
  // format_to_n reports the full length even when it had to cut the output, so a larger size means
  // that the buffer holds only a part. The text is then made from a full string, and the cleared
  // cache forces a remake next time.
  if (written.size > sizeof digits) {
    _hpShownPercent.clear();
    hpText = Localization::StrFormat(kHpText, fmt::format("{:.2f}", HpPercent()));
    return true;
  }
  const std::string_view percent(digits, written.size);
  // With a maximum of 1000000, HP 123456 and 123460 both read 12.35, so the second makes no new
  // text.
  if (percent == _hpShownPercent) return false;
  _hpShownPercent.assign(percent);
  hpText = Localization::StrFormat(kHpText, percent);
  return true;
}

void BossRoomHud::ControlActive(bool show) {
  engine::SceneObject* root = gameObject();
  if (engine::SceneObject* content = root ? root->Find(kControlPath) : nullptr) content->SetActive(show);
}

// Also false while a parent of the content is hidden, unlike a check of its own flag.
bool BossRoomHud::ContentShown() const {
  engine::SceneObject* root = gameObject();
  engine::SceneObject* content = root ? root->Find(kControlPath) : nullptr;
  return content && content->activeInHierarchy();
}

// Falls back to the HUD's root, so a layout without the anchor still gives the board a parent.
engine::SceneObject* BossRoomHud::OutputLeaderboardPos() const {
  engine::SceneObject* root = gameObject();
  if (!root) return nullptr;
  engine::SceneObject* anchor = root->Find(kBoardAnchorPath);
  return anchor ? anchor : root;
}

void BossRoomHud::SetParent(MainWin* board) {
  engine::SceneObject* anchor = OutputLeaderboardPos();
  if (!board || !anchor) return;
  engine::SceneObject* object = board->gameObject();
  object->SetParent(anchor, false);
  // The local pose is reset after the parent change so that the board sits exactly on its anchor,
  // wherever it was before.
  object->SetLocalPosition({0, 0, 0});
  object->SetLocalRotation(engine::Quaternion::identity());
  object->SetLocalScale({1, 1, 1});
}

// Charged by the minute, plus one: 59 s cost one PunishmentCost, 60 s two and 125 s three.
int64_t BossRoomHud::BuyOffPrice() const { return PunishmentCost() * (penaltySeconds / kSecondsPerMinute + 1); }

void BossRoomHud::RestartCoolDown(const Pb::CommonBossUserData& record) {
  if (record.deadattcd() <= 0) {
    // No cool-down in this record: only the button goes; one already
    // counting goes on counting (the dialogue still reads its fields).
    penaltyShown = false;
    ShowPenalty();
    return;
  }
  // The running countdown must end first, or two routines would write the same fields. It also
  // clears penaltyShown, so that flag is set after it.
  StopCoolDown();
  penaltyShown = true;
  // The record holds the server time at which the cool-down ends. With 1000 and a server time of
  // 970.4, 29.6 is cut to 29 s; a time already past makes CountDown end at its first check.
  const auto left = static_cast<int64_t>(static_cast<double>(record.deadattcd()) - Qz::Tools::ServerTime());
  _coolDown = StartRoutine(CountDown(left));
}

void BossRoomHud::StopCoolDown() {
  StopRoutine(_coolDown);
  _coolDown = {};
  penaltyShown = false;
  penaltySeconds = 0;
  penaltyText.clear();
  ShowPenalty();
}

std::string BossRoomHud::CoolDownText(int64_t left) const { return std::to_string(left); }

void BossRoomHud::ShowPenalty() {
  engine::SceneObject* button = gameObject()->Find(kPenaltyButtonPath);
  if (!button) return;
  if (button->activeSelf() != penaltyShown) button->SetActive(penaltyShown);
  if (engine::SceneObject* text = button->FindChild("Text"))
    if (auto* label = text->GetComponent<engine::Text>()) label->SetText(penaltyText);
}

// Starting from 3 it shows 3, 2 and 1, a second each, then clears the fields and hides the button.
engine::Routine BossRoomHud::CountDown(int64_t left) {
  static const engine::WaitForSeconds second{1.0f};
  // Counted from its start, a second a step.
  for (;; --left) {
    if (left < 1) {
      penaltyShown = false;
      penaltySeconds = 0;
      penaltyText.clear();
      ShowPenalty();
      co_return;
    }
    // penaltyShown is not set here, so a countdown whose button RestartCoolDown has hidden goes on
    // without bringing it back.
    penaltySeconds = left;
    penaltyText = CoolDownText(left);
    ShowPenalty();
    // Called once the fields and the button are up to date, so the step can read the current
    // second from them.
    CountDownStep(left);
    co_await second;
  }
}

void BossRoomHud::CleanPenaltyTime() {
  if (!CanBuyOff()) return;
  auto windows = WindowManager::Instance();
  if (!windows) return;
  // The price is the one the box names, however long the player takes.
  const int64_t price = BuyOffPrice();
  _offeredPrice = price;
  MessageBox* box = windows->ShowMessageBox(Localization::StrFormat(kBuyOffTitle),
                                            Localization::StrFormat(kBuyOffText, price),
                                            MessageBox::ButtonType::MB_OKCANCEL);
  if (box) box->SetButtonMessage(MessageBox::IDOK, Dialog::ClickCallback(this, &BossRoomHud::OnBuyOffConfirmed));
}

void BossRoomHud::OnBuyOffConfirmed() {
  const auto& me = Model::User::Me;
  // Checked against the price that was offered, not the current one, which may have dropped while
  // the box was open. A missing user is treated like too few diamonds.
  if (!me || me->Diamond < _offeredPrice) {
    if (auto windows = WindowManager::Instance()) windows->ShowTip(kNoDiamondText, kTipSeconds);
    return;
  }
  SendBuyOff();
}

void BossRoomHud::ShowBattleResult(const std::shared_ptr<Pb::CommonBoss_BattleFinished_Notify>& result) {
  // A result without items opens no window.
  if (!result || result->items().empty()) return;
  auto windows = WindowManager::Instance();
  if (!windows) return;
  windows->CreateWindow<WinWroldBossBattleOver>(BundlePath::worldboss_ui, MainWinFile::WorldBossBattleOver)
      ->SetParam(std::any(WinWroldBossBattleOver::Param{ResultKind(), result}))
      .SetShowCoverBack(false)
      .Open();
}

// Delivers at once if the board is ready, else waits for it. A newer hand-over cancels the waiting
// one, so only the latest data reaches the board.
void BossRoomHud::HandToBoard(std::function<bool()> ready, std::function<void()> deliver) {
  StopRoutine(_boardWait);
  _boardWait = {};
  if (ready()) {
    deliver();
    return;
  }
  _boardWait = StartRoutine(WaitForBoard(std::move(ready), std::move(deliver)));
}

// Both functions are taken by value so that they live in the routine's own frame; references would
// dangle once HandToBoard returns.
engine::Routine BossRoomHud::WaitForBoard(std::function<bool()> ready, std::function<void()> deliver) {
  static const engine::WaitForSeconds step{0.1f};
  // Until the board is there, or the HUD goes (the routine ends with it).
  while (true) {
    // Waits before the first check because HandToBoard has just made one.
    co_await step;
    if (ready()) {
      deliver();
      co_return;
    }
  }
}

// Both routines use this object's fields, so they are stopped before the base class tears down.
void BossRoomHud::OnDestroy() {
  StopRoutine(_coolDown);
  StopRoutine(_boardWait);
  WinPlug::OnDestroy();
}
