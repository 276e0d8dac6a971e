/*
 * Shows one reward panel and, after a delay, sends the oldest panel under the shared anchor away.
 * SetTip_Prop or SetTip_Text picks the visible half, then the matching MoveEffect call starts the
 * fade-in and the delay routine. The panel that leaves is the anchor's first child, which need not
 * be the one whose delay ran out. The pending flags link Delay and OnDestroy so that the queue
 * hears of a tip cut short.
 */
#include "ui/windows/tips/WindowTipGetNewReward.h"

#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/ui/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "qz/Format.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/tips/TipHooks.h"

namespace {

// Adds the canvas group on demand, so a panel without one can still be faded.
engine::CanvasGroup* GroupOf(engine::SceneObject* object) {
  if (!object) return nullptr;
  if (auto* group = object->GetComponent<engine::CanvasGroup>()) return group;
  return object->AddComponent<engine::CanvasGroup>();
}

}  // namespace

void WindowTipGetNewReward::Awake() {
  engine::SceneObject* self = gameObject();
  _border_Prop = self->FindChild("Border");
  _border_Text = self->FindChild("Border_1");
  _rewardNameText = templateparts::PartRef<engine::Text>(_border_Prop.get(), "BG/NameText");
  _rewardNumText = templateparts::PartRef<engine::Text>(_border_Prop.get(), "BG/NumText");
  _rewardImage = templateparts::PartRef<engine::Image>(_border_Prop.get(), "BG/Image");
  _tipText = templateparts::PartRef<engine::Text>(_border_Text.get(), "Text");
}

void WindowTipGetNewReward::OnDestroy() {
  // A flag still set means Delay never reached its end and the queue has not been told yet.
  if (_propPending || _textPending) TipHooks::RewardTipDone();
  if (WindowManager* manager = WindowManager::Instance().get()) manager->RemoveWinTips(this);
}

WindowTipGetNewReward* WindowTipGetNewReward::SetTip_Prop(std::string _name, int64_t _id, int64_t _num) {
  templateparts::Show(_border_Prop, true);
  templateparts::Show(_border_Text, false);
  _rewardID = _id;
  templateparts::SetLabel(_rewardNameText, std::move(_name));
  templateparts::SetLabel(_rewardNumText, Qz::Format("*{0}", _num));
  return this;
}

WindowTipGetNewReward* WindowTipGetNewReward::SetTip_Text(std::string _text) {
  templateparts::Show(_border_Prop, false);
  templateparts::Show(_border_Text, true);
  templateparts::SetLabel(_tipText, std::move(_text));
  return this;
}

void WindowTipGetNewReward::MoveEffect_Prop(float _time) { MoveEffect(_time, true); }
void WindowTipGetNewReward::MoveEffect_Text(float _time) { MoveEffect(_time, false); }

void WindowTipGetNewReward::MoveEffect(float t, bool prop) {
  engine::DOFade(GroupOf(gameObject()), 1, kFadeInSeconds);
  // Without an anchor the panel keeps its parent and still runs its delay.
  if (engine::SceneObject* anchor = TipHooks::RewardTipAnchor()) gameObject()->SetParent(anchor, true);
  engine::RoutineHandle& handle = prop ? _delayProp : _delayText;
  // A second call for the same kind restarts the wait, so two routines never share one pending
  // flag.
  if (handle.IsRunning()) StopRoutine(handle);
  handle = StartRoutine(prop ? Delay_Prop(t) : Delay_Text(t));
}

engine::Routine WindowTipGetNewReward::Delay_Prop(float t) { return Delay(t, true); }
engine::Routine WindowTipGetNewReward::Delay_Text(float t) { return Delay(t, false); }

engine::Routine WindowTipGetNewReward::Delay(float t, bool prop) {
  bool& pending = prop ? _propPending : _textPending;
  pending = true;
  const float rise = prop ? kPropRise : kTextRise;
  // For t = 0.5 the wait is 0.5 s and the slow rise takes 1 s; for t = 0 both take 1 s.
  const engine::WaitForSeconds wait(t == 0 ? 1.0f : t);
  co_await wait;
  // The anchor is read again after the wait, since it may have changed meanwhile. With no anchor
  // or no child nothing moves, but the queue is still told.
  engine::SceneObject* anchor = TipHooks::RewardTipAnchor();
  engine::SceneObject* oldest = anchor ? anchor->GetChild(0) : nullptr;
  // The leaving fade replaces a fade-in that may still run on the panel.
  if (oldest) engine::DOKill(GroupOf(oldest));
  // The count includes the leaving panel: two panels give the slow rise, three the quick exit.
  if (oldest && anchor->childCount() < 3) {
    const float duration = t == 0 ? 1.0f : 2 * t;
    // Leaving the anchor makes the next panel its first child, so the next delay to end does not
    // pick this one again.
    oldest->SetParent(anchor->parent(), true);
    engine::DOLocalMoveY(oldest, rise, duration);
    engine::DOFade(GroupOf(oldest), 0, duration);
  } else if (oldest) {
    if (WindowManager* manager = WindowManager::Instance().get())
      manager->SetWindowLayer(oldest, WindowManager::WindowLayer::Top, false);
    oldest->SetLocalPosition({6.5f, 100, 0});
    engine::DOLocalMoveY(oldest, 200, 0.2f);
    engine::DOScale(oldest, 1.4f, 0.5f);
    engine::DOFade(GroupOf(oldest), 0, 0.5f);
  }
  // Cleared before the queue is told; otherwise OnDestroy would report the same tip a second time.
  pending = false;
  (prop ? _delayProp : _delayText) = {};
  TipHooks::RewardTipDone();
}

void WindowTipGetNewReward::CloseWindow() { engine::Destroy(gameObject()); }
