/*
 * Runs a timed blackout from one clock, _lastTime, which Update advances by the frame time. OnInit
 * has to come before Start, which uses its options to choose where the clock begins. Passing each
 * mark then triggers one step: callback, lift, close.
 */
#include "ui/popups/WinBlackTransitionMask.h"

#include <vector>

#include "engine/core/AnyParam.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/tween/ui/UiTweens.h"
#include "engine/ui/CanvasGroup.h"

void WinBlackTransitionMask::Close() { MainWin::Close(); }

void WinBlackTransitionMask::OnInit(std::any param) {
  const auto* values = engine::ParamCast<std::vector<std::any>>(&param);
  if (!values || values->empty()) return;
  if (const bool* autoNav = engine::ParamCast<bool>(&(*values)[0])) _isAutoNavigate = *autoNav;
  if (values->size() >= 2)
    if (const bool* black = engine::ParamCast<bool>(&(*values)[1])) _isStartBlack = *black;
}

void WinBlackTransitionMask::Confirm() {
  if (_ConfirmCallback) _ConfirmCallback(_isAutoNavigate);
}

void WinBlackTransitionMask::Start() {
  engine::CanvasGroup* group = gameObject()->GetComponent<engine::CanvasGroup>();
  if (!group) group = gameObject()->AddComponent<engine::CanvasGroup>();
  _canvasGroup = group;
  if (_isStartBlack) {
    // Beginning at 1.0 leaves both crossing tests in Update false, so just the close remains.
    _lastTime = kLiftAt;
    Confirm();
    // The callback may have destroyed the window, so the group is fetched again through its ref.
    if (auto* live = _canvasGroup.get()) live->SetAlpha(1);
  } else {
    engine::DOFade(group, 1, kBlackAt);
    _lastTime = 0;
  }
  startFrame = engine::Time::frameCount();
}

void WinBlackTransitionMask::Update() {
  const float dt = engine::Time::deltaTime();
  if (startFrame > 0 && engine::Time::frameCount() > startFrame) {
    startFrame = 0;
    if (doGC) doGC();
  }
  // With _lastTime 0.5 and dt 0.2 the sum 0.7 crosses 0.6 and the callback runs; next frame
  // _lastTime is already past the mark.
  if (_lastTime < kBlackAt && _lastTime + dt >= kBlackAt) {
    Confirm();
    _lastTime += dt;
    return;
  }
  if (_lastTime < kLiftAt && _lastTime + dt >= kLiftAt) {
    engine::DOFade(_canvasGroup.get(), 0.5f, 0.5f);
    _lastTime += dt;
    return;
  }
  if (_lastTime > kCloseAfter) {
    Close();
    return;
  }
  _lastTime += dt;
}
