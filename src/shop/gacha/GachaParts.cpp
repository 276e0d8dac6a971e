/*
 * Gives the gacha windows their shared reads and small actions. The readers form a chain, State to
 * Mystery to OpenPoolCount, and each step turns a missing user or state into null or 0, so callers
 * can draw without testing for a logged-in player. DrawPower builds on that chain and on the
 * configured full power.
 */
#include "shop/gacha/GachaParts.h"

#include "engine/core/SceneObject.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "model/Gashapon.h"
#include "model/User.h"
#include "qz/Format.h"
#include "ui/localization/Localization.h"
#include "ui/windows/WinBase.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/tips/MessageBox.h"

namespace gachaparts {

std::string TextOf(std::string_view id) {
  const auto text = Localization::GetString(id);
  return text && !text->empty() ? *text : std::string(id);
}

WindowManager* Windows() { return WindowManager::Instance().get(); }

void AskOkCancel(WinBase* owner, std::string_view titleId, const std::string& text, std::function<void()> onOk) {
  WindowManager* windows = Windows();
  if (!windows || !owner) return;
  MessageBox* box = windows->ShowMessageBox(TextOf(titleId), text, MessageBox::ButtonType::MB_OKCANCEL);
  // The OK callback is tied to the owner through this reference, which is what lets callers pass
  // lambdas that capture a bare `this`.
  const engine::Ref<WinBase> self(owner);
  if (box) box->SetButtonMessage(MessageBox::IDOK, Dialog::ClickCallback(self, [onOk = std::move(onOk)] { onOk(); }));
}

Model::Gashapon* State() { return Model::User::Me ? Model::User::Me->m_GashaponData.get() : nullptr; }

Model::MysteryGashaponInfo* Mystery() {
  Model::Gashapon* state = State();
  return state ? state->mysteryGashaponInfo.get() : nullptr;
}

int32_t OpenPoolCount() {
  const Model::MysteryGashaponInfo* mystery = Mystery();
  return mystery ? static_cast<int32_t>(mystery->selectedPools.size()) : 0;
}

int32_t FullPower() {
  const auto& constant = Config::GashaponConstant::gashaponConstant;
  return constant ? constant->full_power : 0;
}

void DrawPower(engine::SceneObject* bar, engine::SceneObject* openButton) {
  const Model::MysteryGashaponInfo* mystery = Mystery();
  const int32_t power = mystery ? mystery->Power : 0;
  const int32_t full = FullPower();
  // Tested before the power, so a full bar offers no new pool while three are open.
  if (OpenPoolCount() > 2) {
    Show(bar, false);
    Show(openButton, false);
  } else if (power < full) {
    Show(bar, true);
    Show(openButton, false);
  } else {
    Show(bar, false);
    Show(openButton, true);
  }
  // The fill and the label are updated in the hidden states too. A power of 30 with a full power
  // of 120 gives a fill of 0.25 and the text "30/120".
  if (auto* fill = bar ? Child(bar, "Image") : nullptr)
    if (auto* image = fill->GetComponent<engine::Image>())
      // Guard: a full power of 0 fills nothing.
      image->SetFillAmount(full > 0 ? static_cast<float>(power) / static_cast<float>(full) : 0.f);
  SetLabel(Child(bar, "Text"), Qz::Format("{0}/{1}", power, full));
}

bool SkipAnimationStored() {
  return engine::PlayerPrefs::HasKey(kSkipPref) && engine::PlayerPrefs::GetInt(kSkipPref) == 1;
}

void StoreSkipAnimation(bool skip) { engine::PlayerPrefs::SetInt(kSkipPref, skip ? 1 : 0); }

}  // namespace gachaparts
