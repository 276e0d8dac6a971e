// The capture window's automatic capture: the count-down, the throw attempt
// with its one purchase at a time, cancelling, and the settings window.
#include "engine/core/Routine.h"
#include "protocol/pet/NDCHangUp.h"
#include "protocol/shop/NDCShop.h"
#include "engine/ui/Text.h"
#include "model/Hangup.h"
#include "model/Setting.h"
#include "model/User.h"
#include "net/NetDataControllerManager.h"
#include "pets/capture/WinAutoCaptureSet.h"
#include "pets/capture/CaptureUi.h"
#include "pets/capture/WinCapturePet.h"
#include "qz/Format.h"
#include "tables/ShopTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace {

using engine::SceneObject;

using CaptureUi::Lang;
// Points into the user's own data, so a write through it changes the live setting. Null until both
// the user and the hang-up data exist, so callers must test it.
Model::Setting* PlayerSetting() {
  const auto& me = Model::User::Me;
  return me && me->m_HangupData ? &me->m_HangupData->HangupSettingData : nullptr;
}

}  // namespace

// The window gets its own Setting object, filled from the player's when there is one, so the live
// setting is not shared with it. The count-down is stopped first so that it cannot run out while
// the settings are open.
void WinCapturePet::ClickAutoSet() {
  auto copy = std::make_shared<Model::Setting>();
  if (const Model::Setting* mine = PlayerSetting()) copy->SetSetting(*mine);
  StopTimesCoroutine();
  auto manager = WindowManager::Instance();
  if (!manager) return;
  manager->CreateWindow(BundlePath::battle_ui, MainWinFile::autoCaptureSet, "WinAutoCaptureSet")
      ->SetParam(std::any(std::vector<std::any>{std::any(copy), std::any(WinAutoCaptureSet::AutoCaptureSetType::LINE)}))
      .Open();
}

void WinCapturePet::OnClickCancalCapture() {
  StopTimesCoroutine();
  if (Model::Setting* mine = PlayerSetting()) {
    // Cleared before GetSetting builds the message, so the server is sent the new state. The same
    // flag decides whether a failed throw restarts the count-down.
    mine->IsAutoCapOnline = false;
    if (ndcHangUp) ndcHangUp->SendHangupSet(mine->GetSetting());
  }
  templateparts::Show(autoCatchBtn.get(), true);
  templateparts::Show(autoCatchTip.get(), false);
}

// Can be called with no count-down running. It reaches only the count-down: once Times has started
// AutoCapturePet, that routine runs on its own.
void WinCapturePet::StopTimesCoroutine() {
  if (Times_Coroutine.IsRunning()) Times_Coroutine.Stop();
  Times_Coroutine = {};
  templateparts::Show(Cancel_autoCatch.get(), false);
}

void WinCapturePet::StartTimes() {
  StopTimesCoroutine();
  Times_Coroutine = StartRoutine(Times());
}

void WinCapturePet::RevHangupSet(const Pb::Setting& setting) {
  if (setting.autocap()) {
    templateparts::Show(autoCatchBtn.get(), false);
    templateparts::Show(autoCatchTip.get(), true);
    // isAutoCapture turns true only when a count-down has run out, so a setting that arrives
    // during one starts it again from 3.
    if (!isAutoCapture) StartTimes();
  } else {
    StopTimesCoroutine();
    templateparts::Show(autoCatchBtn.get(), true);
    templateparts::Show(autoCatchTip.get(), false);
    isAutoCapture = false;
  }
}

engine::Routine WinCapturePet::Times() {
  static const engine::WaitForSeconds half{0.5f};
  static const engine::WaitForSeconds second{1};
  while (!captureTip_bool) co_await half;
  templateparts::Show(Cancel_autoCatch.get(), true);
  // Shows 3, 2, 1 and 0 for a second each, so the attempt starts four seconds after the result tip
  // has closed.
  for (int n = 3; n >= 0; --n) {
    if (Cancel_autoCatch)
      templateparts::SetLabel(Cancel_autoCatch->Find("Text"), Qz::Format("{0}({1}s)", Lang("-200302"), n));
    co_await second;
  }
  templateparts::Show(Cancel_autoCatch.get(), false);
  StartRoutine(AutoCapturePet());
  isAutoCapture = true;
}

engine::Routine WinCapturePet::AutoCapturePet() {
  static const engine::WaitForSeconds half{0.5f};
  for (;;) {
    co_await half;
    if (isGiveUp) co_return;
    const Model::Setting* setting = PlayerSetting();
    if (!setting) co_return;
    int32_t key = 0;
    int chosen = -1;
    // Takes the first held ball in the list's order, and keeps the list's first entry as the one
    // to buy. With order {2, 0} and only ball 0 held, chosen becomes 0 and key is the prop id of
    // ball 2.
    const std::function<void(const std::vector<int32_t>&)> pick = [&](const std::vector<int32_t>& order) {
      for (size_t i = 0; i < order.size() && chosen < 0; ++i) {
        const int32_t b = order[i];
        // Guard: a ball index outside the three balls would be read out of range.
        if (b < 0 || b > 2) continue;
        if (key == 0 && i == 0) key = ballPropId[static_cast<size_t>(b)];
        if (HeldCount(ballPropId[static_cast<size_t>(b)]) >= 1) chosen = b;
      }
    };
    // The quality list counts only for a pet of at least the set quality. If it yields no held
    // ball the general list is tried, but a key already taken from the quality list stays.
    if (petQuality >= setting->PetQuality) pick(setting->BallqualitylistList);
    if (chosen < 0) pick(setting->BalllistList);
    SceneObject* marker = autoCatchTip ? autoCatchTip->Find("Text") : nullptr;
    if (chosen >= 0) {
      SwitchCaptureBall(chosen);
      if (isMirvaleMoving) co_return;
      templateparts::SetLabel(marker, "");
      // Press and release in one go: the press sets up the aim with the point at its centre, and
      // the release ends it and throws at once.
      ClickCapturePetDown();
      ClickCapturePetUp();
      co_return;
    }
    // No listed ball is held: buy one; a price in another currency costs
    // neither gold nor diamonds here and is always sent.
    const auto row = Config::ShopContentItem::GetItem(key);
    const bool priced = row && row->sale.size() >= 2;
    if (setting->IsAutoBuy && priced) {
      // The sale row holds the currency, then the price: {1, 500} needs 500 gold and no diamonds.
      const int64_t gold = row->sale[0] == 1 ? row->sale[1] : 0;
      const int64_t diamond = row->sale[0] == 2 ? row->sale[1] : 0;
      const auto& me = Model::User::Me;
      NDCShop* shop = NetDataControllerManager::Singleton().GetModel<NDCShop>();
      if (me && shop && me->Gold >= gold && me->Diamond >= diamond) {
        Pb::Shop_BuyItem buy;
        buy.set_id(key);
        buy.set_num(1);
        shop->BuyToolItem(buy);
        // Nothing is thrown in this pass. Half a second later the held counts are read again, and
        // the throw follows once the bought ball is counted.
        continue;
      }
    }
    // The loop goes on after this message, so a ball or money gained later still leads to a throw.
    templateparts::SetLabel(marker, Lang("-400437"));
  }
}

