#pragma once
// WinGuide: the on-screen half of a tutorial guide, a copy of the common UI
// bundle's "Guide" template laid over every other window on the
// independent layer (WindowManager::ShowGameGuide). It can
// - cover the screen but for a circular or rectangular hole around one
//   control (a forced step: the hole shrinks from 2500 onto the control in
//   0.6 s, then 0.5 s pass before a tap in the hole counts; a tap there runs
//   the step's callback once, never the control; 5 s without any key or
//   touch raise that tap by themselves unless the step said no);
// - put a hand on a control without blocking it (a free step: the step's
//   callback is one more click entry of the control's pointer trigger, or
//   of the trigger the control gets first when it has none yet, so it runs
//   in the control's own walk and goes when the control is bound anew),
//   optionally with a small mask that takes the tap instead;
// - show a talk bubble with one of seven voiced lines (a non-forced talk
//   hides after 5 s).
// Taps on the dark backdrop once a hole has opened count: the 5th to 9th
// show the tip "-1005474" and replay the hole, the 10th completes and
// closes the current guide (the one a pass started last), if any, and
// closes this window.
//
// Open: the player's character stops and "GuideWinOpenOrClose" true goes
// out; destroyed: false. The window is not in the window manager's list.
//
// Threads: main thread only.

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "engine/system/Random.h"
#include "net/MessengerListener.h"
#include "ui/windows/WinBase.h"
#include "world/MapGuideEvents.h"

namespace engine {
class Canvas;
class HoleImage;
class PointerEventData;
class RectTransform;
class SceneObject;
}  // namespace engine
class GuideBase;
class UIPointerEventTrigger;

class WinGuide : public WinBase {
 public:
  using Callback = std::function<void(engine::PointerEventData&)>;
  static constexpr const char* kSkipTip = "-1005474";
  static constexpr EventKey<bool> kOpenEvent = MapGuideEvents::kGuideWindowOpen;
  static constexpr float kStartSize = 2500;
  static constexpr float kCircleSize = 100;
  static constexpr float kShrinkSeconds = 0.6f;
  static constexpr float kPauseSeconds = 0.5f;
  static constexpr int kSkipTaps = 10;
  static constexpr int kTipTaps = 5;
  static const std::array<const char*, 7> sound_path;

  static void Register();

  engine::Ref<engine::SceneObject> myTran, mask, forceGuide, forceGudieMask, forceGuideHand, optionalGuide, talk,
      skipBtn, RectGuideMask, bg;
  engine::Ref<engine::RectTransform> textBox;
  int clickBgCount = 0;
  MessengerListener listener;
  engine::Ref<UIPointerEventTrigger> currEventTrigger;
  Callback currcallBack;
  int RectangleRrCircle = 0;
  engine::Ref<engine::SceneObject> currShowHand;
  bool isHideTlak = false;
  bool isStarAnim = false;
  float endHight = 0, endWeight = 0;
  engine::Vector2 vector2;
  int Duration = 5;
  double EndTime = 0;

  void Awake() override;
  void OnDestroy() override;
  void Close() override;

  // Forced steps.
  void ShowForceGuide(engine::SceneObject* target, Callback callback);
  void ShowForceRectGuidance(engine::SceneObject* target, Callback callback);
  void ShowMask(engine::SceneObject* target, Callback callback, float radius);
  void HideForceGuideHand();
  // Free steps.
  void ShowHandGuide(engine::SceneObject* target, Callback callback, bool IsHaveHand, int isforce);
  // The hand under `tranPos` at the canvas-local point (x, y), the tap taken
  // on `tranCallback` (for a control whose own tree must not hold the hand).
  void ShowHandGuide(engine::SceneObject* tranPos, engine::SceneObject* tranCallback, float x, float y,
                     Callback callback, bool IsHaveHand, int isforce);
  void HideHand();
  // Talk.
  void ShowTalk(engine::Vector2 pos, const std::string& content, bool isforce);
  // The same with the free hand shown where it stands (`handpos` does not
  // move it).
  void ShowTalk(engine::Vector2 pos, engine::Vector2 handpos, const std::string& content, bool isforce);
  // The same with the free hand at `handTran`'s centre moved by
  // (deviation_x, -deviation_y).
  void ShowTalk(engine::Vector2 pos, engine::SceneObject* handTran, const std::string& content, bool isforce,
                float deviation_x, float deviation_y);
  void HideTalk();
  // Clearing.
  void HideAll(bool showbg = false);
  void HideMask();
  // Tap handlers.
  void ClickGuideBtn(engine::PointerEventData& eventData);
  void ClickGuideBtnByForce(engine::PointerEventData& eventData);
  void ClickBgCallBack(engine::PointerEventData& eventData);
  void ClickSkipCallBack(engine::PointerEventData& eventData);

  // The middle of a control's world corners as a point of `space`'s
  // rectangle (the canvas-local point of the control's centre).
  static engine::Vector2 CenterIn(engine::SceneObject* control, engine::SceneObject* space);
  // An object's world position seen through the canvas's world camera, as
  // a point of the canvas's rectangle (for objects that are not controls).
  static engine::Vector2 TransformToCanvasLocalPosition(engine::SceneObject* object, engine::Canvas* canvas);
  // The voice the last talk played ("" before any).
  const std::string& lastVoice() const { return lastVoice_; }

 private:
  void PlaceOnTarget(engine::SceneObject* shape, engine::SceneObject* target);
  void TakeTap(engine::SceneObject* shape, Callback callback, bool force);
  void ReleaseTap();
  void ReplayAnimation();
  void StartAnimation(bool rectangle);
  void StopCountDown();
  void RestartCountDown(engine::SceneObject* target);
  void DestroyHand();
  // A hand (or its ring alone) cloned under `under`, at `at` (a canvas
  // point) or the usual corner; none without the template's hand.
  engine::SceneObject* PutHand(engine::SceneObject* under, bool IsHaveHand, const engine::Vector2* at);
  void TakeHandTap(engine::SceneObject* control, Callback callback);
  void HearHandTap(UIPointerEventTrigger* trigger);
  engine::Routine WaitHandTrigger(engine::Ref<engine::SceneObject> control);
  engine::HoleImage* DarkImage(engine::SceneObject* shape) const;
  engine::Routine ShowMaskChangeAni(bool rectangle);
  engine::Routine CountDown(engine::Ref<engine::SceneObject> target);
  engine::Routine UpdateLayout();
  engine::Routine UpdateMask(engine::Ref<engine::SceneObject> ring);

  engine::RoutineHandle maskAniRoutine_, countDownRoutine_, updateLayout_, updateMask_, handTapWait_;
  bool hasAnimated_ = false;
  std::string lastVoice_;
  // The voice index's generator: a fixed default seed gives the same lines
  // run after run.
  engine::Random voices_;
};
