/*
 * Draws the steps of a guide: a dark cover with a hole over a target, a hand hung on a control,
 * and a talk bubble with a voice line. A covered or hand step binds its tap through
 * currEventTrigger and currcallBack, and the previous binding is released before a new one is
 * made. A tap unbinds the step and then runs its callback, which may show the next step. Steps
 * with the hole animation refuse taps until it has ended and tap themselves after an idle time.
 * Close stops the routines and destroys the window's object.
 */
#include "guides/WinGuide.h"

#include <algorithm>

#include "actors/CharacterManager.h"
#include "actors/FirstControl.h"
#include "actors/Player.h"
#include "boot/sound/MainSound.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/system/Random.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HoleImage.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "guides/GuideBase.h"
#include "guides/GuideManager.h"
#include "home/WinHome.h"
#include "net/Messenger.h"
#include "ui/pointer/UIPointerEventTrigger.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowManager.h"
#include "world/MapSceneManager.h"

using engine::SceneObject;

const std::array<const char*, 7> WinGuide::sound_path = {
    "event:/Guide/guide_voice_01", "event:/Guide/guide_voice_02", "event:/Guide/guide_voice_03",
    "event:/Guide/guide_voice_04", "event:/Guide/guide_voice_05", "event:/Guide/guide_voice_06",
    "event:/Guide/guide_voice_07",
};

namespace {

engine::Ref<SceneObject> Part(SceneObject* root, const char* path) {
  return engine::Ref<SceneObject>(root ? root->Find(path) : nullptr);
}

engine::RectTransform* RectOf(SceneObject* object) {
  return object ? object->GetComponent<engine::RectTransform>() : nullptr;
}

}  // namespace

void WinGuide::Register() { engine::ComponentRegistry::Register<WinGuide>("WinGuide"); }

void WinGuide::Awake() {
  if (CharacterManager::Singleton().myCharacter)
    if (FirstControl* control = CharacterManager::Singleton().myCharacter->m_ftControl.get()) control->StopMove(false);
  if (WinHome* home = WinHome::OpenedHome.get()) home->MainRoleStartMove(false);
  SceneObject* root = gameObject();
  myTran = Part(root, "offset");
  forceGuide = Part(root, "offset/forceGuide");
  forceGudieMask = Part(root, "offset/forceGuide/corePart");
  RectGuideMask = Part(root, "offset/forceGuide/rectangle");
  forceGuideHand = Part(root, "offset/forceGuide/FX_ui_shou_tx01");
  bg = Part(root, "offset/forceGuide/bg");
  optionalGuide = Part(root, "offset/optionalGuide");
  talk = Part(root, "offset/talk");
  textBox = engine::Ref<engine::RectTransform>(RectOf(root ? root->Find("offset/talk/Textbox") : nullptr));
  mask = Part(root, "offset/mask");
  skipBtn = Part(root, "offset/Skip");
  for (const auto* part : {&optionalGuide, &forceGuide, &talk, &mask}) templateparts::Show(*part, false);
  if (SceneObject* skip = skipBtn.get()) {
    AddEventCallBack(skip, engine::EventTriggerType::PointerClick, UIPointerCallback(this, &WinGuide::ClickSkipCallBack));
    skip->SetActive(false);
  }
  if (SceneObject* backdrop = bg.get())
    AddEventCallBack(backdrop, engine::EventTriggerType::PointerClick, UIPointerCallback(this, &WinGuide::ClickBgCallBack));
  // Paired with the false sent from OnDestroy, so listeners can follow whether a guide window is
  // up.
  Messenger::Broadcast(kOpenEvent, true);
}

void WinGuide::OnDestroy() {
  currcallBack = nullptr;
  listener.RemoveAllListener();
  Messenger::Broadcast(kOpenEvent, false);
}

void WinGuide::Close() {
  // Whatever runs later or listens outside is ended first: a hand step's binding sits on a control
  // that does not belong to this window and may outlive it. DestroyImmediate comes last, as it
  // destroys the object at once.
  DestroyHand();
  updateLayout_.Stop();
  updateMask_.Stop();
  ReleaseTap();
  StopCountDown();
  maskAniRoutine_.Stop();
  WinBase::Close();
  if (SceneObject* object = gameObject()) engine::DestroyImmediate(object);
}

// --- Geometry ---

engine::Vector2 WinGuide::CenterIn(SceneObject* control, SceneObject* space) {
  engine::RectTransform* rect = RectOf(control);
  engine::RectTransform* into = RectOf(space);
  if (!rect || !into) return {};
  // Corners run clockwise from the bottom left, so 0 and 3 span the width and 0 and 1 the height.
  // With corner 0 at (100, 200), 1 at (100, 260) and 3 at (180, 200) the centre is (140, 230). The
  // corners serve as screen points directly, so no camera is passed.
  const auto corners = rect->GetWorldCorners();
  const engine::Vector2 screen{(corners[0].x + corners[3].x) / 2, (corners[0].y + corners[1].y) / 2};
  engine::Vector2 local;
  engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(into, screen, nullptr, &local);
  return local;
}

engine::Vector2 WinGuide::TransformToCanvasLocalPosition(SceneObject* object, engine::Canvas* canvas) {
  engine::RectTransform* into = canvas ? RectOf(canvas->gameObject()) : nullptr;
  if (!object || !into) return {};
  const engine::Camera* camera = canvas->worldCamera();
  // Unlike CenterIn this goes through the canvas's camera and starts from the object's position,
  // so the result follows its pivot and not the middle of its rect.
  const engine::Vector2 screen = engine::RectTransformUtility::WorldToScreenPoint(camera, object->position());
  engine::Vector2 local;
  engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(into, screen, camera, &local);
  return local;
}

void WinGuide::PlaceOnTarget(SceneObject* shape, SceneObject* target) {
  engine::RectTransform* rect = RectOf(shape);
  if (!rect || !shape->parent()) return;
  const engine::Vector2 centre = CenterIn(target, shape->parent());
  rect->SetAnchoredPosition(centre);
  // The hand has a parent of its own, so the centre is worked out again in that space. The offset
  // puts it 30 right and 30 below: (100, 50) becomes (130, 20).
  if (engine::RectTransform* hand = RectOf(forceGuideHand.get()))
    hand->SetAnchoredPosition(CenterIn(target, forceGuideHand->parent()) + engine::Vector2{30, -30});
}

engine::HoleImage* WinGuide::DarkImage(SceneObject* shape) const {
  SceneObject* image = shape ? shape->FindChild("Image") : nullptr;
  return image ? image->GetComponent<engine::HoleImage>() : nullptr;
}

// --- Taps ---

void WinGuide::TakeTap(SceneObject* shape, Callback callback, bool force) {
  // The old binding goes first, even when there is nothing new to bind. Below, all listeners of
  // the shape are cleared too, since the shapes are reused from step to step and an earlier
  // handler would fire as well.
  ReleaseTap();
  if (!shape || !callback) return;
  auto* trigger = shape->GetComponent<UIPointerEventTrigger>();
  if (!trigger) trigger = shape->AddComponent<UIPointerEventTrigger>();
  trigger->RemoveAllListener();
  trigger->AddClickListener(force ? UIPointerCallback(this, &WinGuide::ClickGuideBtnByForce)
                                  : UIPointerCallback(this, &WinGuide::ClickGuideBtn));
  currEventTrigger = engine::Ref<UIPointerEventTrigger>(trigger);
  currcallBack = std::move(callback);
}

void WinGuide::ReleaseTap() {
  handTapWait_.Stop();
  handTapWait_ = {};
  if (UIPointerEventTrigger* trigger = currEventTrigger.get()) {
    // Which of the two handlers was bound is not recorded, so both are removed. currcallBack is
    // left set, because the click handlers release first and read it afterwards.
    trigger->RemovePointerListener(engine::EventTriggerType::PointerClick, UIPointerCallback(this, &WinGuide::ClickGuideBtn));
    trigger->RemovePointerListener(engine::EventTriggerType::PointerClick,
                                   UIPointerCallback(this, &WinGuide::ClickGuideBtnByForce));
  }
  currEventTrigger = {};
}

// --- Forced steps ---

void WinGuide::ShowForceGuide(SceneObject* target, Callback callback) {
  if (!gameObject() || !forceGuide || !forceGudieMask) return;
  forceGuide->SetActive(true);
  templateparts::Show(RectGuideMask, false);
  forceGudieMask->SetActive(true);
  templateparts::Show(bg, true);
  RectangleRrCircle = 0;
  PlaceOnTarget(forceGudieMask.get(), target);
  StartAnimation(false);
  if (callback) TakeTap(forceGudieMask.get(), std::move(callback), true);
  RestartCountDown(target);
}

void WinGuide::ShowForceRectGuidance(SceneObject* target, Callback callback) {
  if (!gameObject() || !forceGuide || !RectGuideMask) return;
  forceGuide->SetActive(true);
  RectGuideMask->SetActive(true);
  templateparts::Show(forceGudieMask, false);
  templateparts::Show(bg, true);
  RectangleRrCircle = 1;
  PlaceOnTarget(RectGuideMask.get(), target);
  if (engine::RectTransform* rect = RectOf(target)) {
    // endHight holds the target's width and endWeight its height plus 10: a 200 by 60 button gives
    // a 200 by 70 hole. Both are set before StartAnimation, whose routine shrinks the hole to
    // them.
    endHight = rect->rect().width;
    endWeight = rect->rect().height + 10;
  }
  StartAnimation(true);
  if (callback) TakeTap(RectGuideMask.get(), std::move(callback), true);
  RestartCountDown(target);
}

void WinGuide::ShowMask(SceneObject* target, Callback callback, float radius) {
  if (!forceGuide || !forceGudieMask) return;
  forceGuide->SetActive(true);
  templateparts::Show(RectGuideMask, false);
  forceGudieMask->SetActive(true);
  // The cover blocks the screen: the backdrop takes the taps outside the
  // hole, radius by radius on the target, and the hole takes the step's tap.
  // No hole animation.
  templateparts::Show(bg, true);
  templateparts::Show(forceGuideHand, false);
  if (engine::RectTransform* rect = RectOf(forceGudieMask.get())) rect->SetSizeDelta({radius, radius});
  PlaceOnTarget(forceGudieMask.get(), target);
  if (engine::HoleImage* dark = DarkImage(forceGudieMask.get())) dark->gameObject()->SetActive(true);
  // Bound with force false: this cover starts no animation, so its tap must not depend on
  // isStarAnim.
  if (callback) TakeTap(forceGudieMask.get(), std::move(callback), false);
}

void WinGuide::HideForceGuideHand() { templateparts::Show(forceGuideHand, false); }

void WinGuide::StartAnimation(bool rectangle) {
  // A run still going would fight the new one over the hole's size. isStarAnim then stays false
  // until the new run ends, which holds back forced taps and backdrop taps.
  maskAniRoutine_.Stop();
  isStarAnim = false;
  hasAnimated_ = true;
  maskAniRoutine_ = StartRoutine(ShowMaskChangeAni(rectangle));
}

void WinGuide::ReplayAnimation() { StartAnimation(RectangleRrCircle >= 1); }

engine::Routine WinGuide::ShowMaskChangeAni(bool rectangle) {
  SceneObject* shape = rectangle ? RectGuideMask.get() : forceGudieMask.get();
  engine::RectTransform* rect = RectOf(shape);
  engine::HoleImage* dark = DarkImage(shape);
  if (dark) {
    dark->gameObject()->SetActive(true);
    dark->SetColor({0, 0, 0, 219.0f / 255});
  }
  templateparts::Show(forceGuideHand, false);
  const double start = engine::Time::time();
  if (rect && !rectangle) rect->SetSizeDelta({kStartSize, kStartSize});
  for (;;) {
    const float t = static_cast<float>((engine::Time::time() - start) / kShrinkSeconds);
    if (t >= 1) break;
    // s falls evenly from kStartSize to kCircleSize as t goes from 0 to 1. Each side of a
    // rectangle stops at its own end size: with a 200 by 70 hole wanted and s at 120, the hole is
    // 200 by 120.
    const float s = kStartSize - (kStartSize - kCircleSize) * t;
    if (rect) {
      vector2 = rectangle ? engine::Vector2{std::max(endHight, s), std::max(endWeight, s)} : engine::Vector2{s, s};
      rect->SetSizeDelta(vector2);
    }
    co_await engine::NextFrame{};
  }
  // The loop leaves at t >= 1 without writing a size, so the exact end size is set here whatever
  // the frame rate.
  if (rect) rect->SetSizeDelta(rectangle ? engine::Vector2{endHight, endWeight} : engine::Vector2{kCircleSize, kCircleSize});
  static const engine::WaitForSeconds pause{kPauseSeconds};
  co_await pause;
  if (dark) dark->SetColor({0, 0, 0, 1.0f / 255});
  templateparts::Show(forceGuideHand, true);
  maskAniRoutine_ = {};
  // Set last: taps count only once the hole has its end size, the pause is over and the hand
  // shows.
  isStarAnim = true;
}

void WinGuide::StopCountDown() {
  countDownRoutine_.Stop();
  countDownRoutine_ = {};
}

void WinGuide::RestartCountDown(SceneObject* target) {
  StopCountDown();
  countDownRoutine_ = StartRoutine(CountDown(engine::Ref<SceneObject>(target)));
}

engine::Routine WinGuide::CountDown(engine::Ref<SceneObject> target) {
  // EndTime is the moment of the last input, not a deadline: after a key press at second 12 the
  // step fires Duration seconds later.
  EndTime = engine::Time::time();
  for (;;) {
    co_await engine::NextFrame{};
    if (engine::Input::anyKeyDown() || engine::Input::touchCount() > 0) EndTime = engine::Time::time();
    if (engine::Time::time() - EndTime >= Duration) break;
  }
  // Cleared before the tap: ClickGuideBtnByForce calls StopCountDown, which would otherwise stop
  // this very routine, and the callback may start a new countdown that must not be wiped
  // afterwards.
  countDownRoutine_ = {};
  SceneObject* control = target.get();
  if (!control || !control->GetComponent<UIPointerEventTrigger>()) co_return;
  engine::PointerEventData eventData;
  eventData.selectedObject = target;
  ClickGuideBtnByForce(eventData);
}

// --- Free steps ---

void WinGuide::DestroyHand() {
  if (SceneObject* hand = currShowHand.get()) engine::Destroy(hand);
  currShowHand = {};
}

engine::SceneObject* WinGuide::PutHand(SceneObject* under, bool IsHaveHand, const engine::Vector2* at) {
  // With IsHaveHand the whole optionalGuide is cloned under the target, hand and ring together;
  // without it only the handmask child is, centred. A template lacking the part to clone gives
  // null.
  SceneObject* source = optionalGuide.get();
  if (!source) return nullptr;
  SceneObject* clone = nullptr;
  SceneObject* ring = nullptr;
  if (IsHaveHand) {
    clone = engine::Instantiate(source, under);
    clone->SetActive(true);
    if (engine::RectTransform* rect = RectOf(clone)) {
      engine::Vector2 place{30, -30};
      if (at) {
        // The point is the canvas's; the hand's own pivot is not.
        engine::Vector2 canvasPivot{0.5f, 0.5f};
        if (WindowManager* windows = WindowManager::Instance().get())
          if (engine::RectTransform* canvas = windows->_Canvas ? RectOf(windows->_Canvas->gameObject()) : nullptr)
            canvasPivot = canvas->pivot();
        const engine::Vector2 size{rect->rect().width, rect->rect().height};
        // Moves the point from the canvas's pivot to the hand's. With pivots (0.5, 0.5) and (0,
        // 1), a 100 by 80 hand and the point (200, 100), x is 200 + 50 = 250 and y is 100 - 40 -
        // 20 = 40.
        place = {at->x + size.x * (canvasPivot.x - rect->pivot().x),
                 at->y + size.y * (canvasPivot.y - rect->pivot().y) - 20};
      }
      rect->SetAnchoredPosition(place);
    }
    ring = clone->FindChild("handmask");
    if (ring) ring->SetActive(true);
    if (SceneObject* fx = clone->FindChild("FX_ui_shou_tx01")) fx->SetActive(true);
  } else {
    SceneObject* highlight = source->FindChild("handmask");
    if (!highlight) return nullptr;
    clone = engine::Instantiate(highlight, under);
    if (engine::RectTransform* rect = RectOf(clone)) rect->SetAnchoredPosition({0, 0});
    clone->SetActive(true);
    ring = clone;
  }
  // ShowHandGuide looks for a child of this name before making another mark.
  clone->SetName("Hand");
  currShowHand = engine::Ref<SceneObject>(clone);
  updateMask_.Stop();
  // The timer removes only the ring. With a hand the hand stays; without one the ring is the whole
  // clone, so the mark disappears by itself. No map scene means no timer, and the ring stays until
  // DestroyHand.
  if (ring && MapSceneManager::Sington().nowMapScene) updateMask_ = StartRoutine(UpdateMask(engine::Ref<SceneObject>(ring)));
  return clone;
}

void WinGuide::TakeHandTap(SceneObject* control, Callback callback) {
  // Guard: the previous step's control stops hearing for the guide; left on
  // it, a tap there would run this step's callback and unbind this step.
  ReleaseTap();
  currcallBack = std::move(callback);
  if (!control) return;
  if (auto* trigger = control->GetComponent<UIPointerEventTrigger>()) {
    HearHandTap(trigger);
    return;
  }
  // Guard: a window that binds its controls on its first frame has not bound
  // this one yet when a guide points at it as the window opens (the HUD's
  // pet button for the third-pet guide). Without a listener the step has no
  // way on: the tap the hand asks for is never heard and the guide can never
  // be finished. The hand listens from the control's binding on.
  handTapWait_ = StartRoutine(WaitHandTrigger(engine::Ref<SceneObject>(control)));
}

void WinGuide::HearHandTap(UIPointerEventTrigger* trigger) {
  // One more click entry beside the control's own: a page that binds the
  // control anew drops it with them.
  trigger->AddClickListener(UIPointerCallback(this, &WinGuide::ClickGuideBtn));
  currEventTrigger = engine::Ref<UIPointerEventTrigger>(trigger);
}

engine::Routine WinGuide::WaitHandTrigger(engine::Ref<SceneObject> control) {
  for (;;) {
    co_await engine::NextFrame{};
    SceneObject* target = control.get();
    if (!target) co_return;
    if (auto* trigger = target->GetComponent<UIPointerEventTrigger>()) {
      handTapWait_ = {};
      HearHandTap(trigger);
      co_return;
    }
  }
}

void WinGuide::ShowHandGuide(SceneObject* target, Callback callback, bool IsHaveHand, int isforce) {
  DestroyHand();
  if (!target) return;
  if (!target->FindChild("Hand") && !PutHand(target, IsHaveHand, nullptr)) return;
  // The callback is copied, as ShowMask may need it too. In a forced step ShowMask's TakeTap
  // releases this binding again, and the tap moves from the control to the hole.
  if (IsHaveHand && callback) TakeHandTap(target, callback);
  if (isforce > 0) ShowMask(target, std::move(callback), 150);
}

void WinGuide::ShowHandGuide(SceneObject* tranPos, SceneObject* tranCallback, float x, float y, Callback callback,
                             bool IsHaveHand, int isforce) {
  DestroyHand();
  if (!tranPos) return;
  const engine::Vector2 at{x, y};
  if (!tranPos->FindChild("Hand") && !PutHand(tranPos, IsHaveHand, &at)) return;
  // The hand hangs on tranPos but the tap is heard on tranCallback; a forced step covers tranPos
  // and takes the tap at the hole there.
  if (IsHaveHand && callback) TakeHandTap(tranCallback, callback);
  if (isforce > 0) ShowMask(tranPos, std::move(callback), 150);
}

void WinGuide::HideHand() {
  templateparts::Show(optionalGuide, false);
  DestroyHand();
}

engine::Routine WinGuide::UpdateMask(engine::Ref<SceneObject> ring) {
  co_await engine::NextFrame{};
  static const engine::WaitForSeconds ringTime{2};
  co_await ringTime;
  if (SceneObject* object = ring.get()) engine::Destroy(object);
  updateMask_ = {};
}

// --- Talk ---

void WinGuide::ShowTalk(engine::Vector2 pos, const std::string& content, bool isforce) {
  SceneObject* bubble = talk.get();
  if (!bubble) return;
  bubble->SetActive(true);
  if (engine::RectTransform* rect = RectOf(bubble)) rect->SetAnchoredPosition(pos);
  if (SceneObject* label = bubble->Find("Textbox/Text"))
    if (auto* text = label->GetComponent<engine::Text>()) text->SetText(content);
  lastVoice_ = sound_path[static_cast<size_t>(voices_.Next(static_cast<int32_t>(sound_path.size())))];
  if (SceneObject* main = SceneObject::FindRootByPath("Main"))
    if (auto* sound = main->GetComponent<MainSound>()) sound->PlayRoleSound(lastVoice_, gameObject());
  // A free step's bubble hides by itself through UpdateLayout. The timer of an earlier bubble is
  // stopped first, or it would hide this one too soon. A forced bubble starts no timer.
  if (!isforce) {
    updateLayout_.Stop();
    updateLayout_ = {};
    if (MapSceneManager::Sington().nowMapScene) updateLayout_ = StartRoutine(UpdateLayout());
  }
}

void WinGuide::ShowTalk(engine::Vector2 pos, engine::Vector2, const std::string& content, bool isforce) {
  if (!talk) return;
  templateparts::Show(optionalGuide, true);
  ShowTalk(pos, content, isforce);
}

void WinGuide::ShowTalk(engine::Vector2 pos, SceneObject* handTran, const std::string& content, bool isforce,
                        float deviation_x, float deviation_y) {
  if (!talk) return;
  if (SceneObject* free = optionalGuide.get()) {
    free->SetActive(true);
    // deviation_y counts downwards: a centre of (100, 50) with deviations of 30 and 30 places the
    // hand at (130, 20).
    if (engine::RectTransform* rect = RectOf(free); rect && handTran)
      rect->SetAnchoredPosition(CenterIn(handTran, free->parent()) + engine::Vector2{deviation_x, -deviation_y});
  }
  ShowTalk(pos, content, isforce);
}

engine::Routine WinGuide::UpdateLayout() {
  co_await engine::NextFrame{};
  // The box is laid out anew one frame after the text was set, so it fits the new text before the
  // 5 seconds start.
  if (engine::RectTransform* box = textBox.get()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(box);
  static const engine::WaitForSeconds shown{5};
  co_await shown;
  if (!isHideTlak) templateparts::Show(talk, false);
  updateLayout_ = {};
}

void WinGuide::HideTalk() { templateparts::Show(talk, false); }

// --- Clearing ---

void WinGuide::HideAll(bool) {
  // Hiding forceGuide takes the hole shapes, the backdrop and the hand under it along. The shapes'
  // listeners are cleared one by one, because ReleaseTap knows only the trigger bound last.
  if (SceneObject* cover = forceGuide.get()) {
    cover->SetActive(false);
    for (SceneObject* shape : {forceGudieMask.get(), RectGuideMask.get()})
      if (auto* trigger = shape ? shape->GetComponent<UIPointerEventTrigger>() : nullptr) trigger->RemoveAllListener();
  }
  templateparts::Show(optionalGuide, false);
  templateparts::Show(talk, false);
  templateparts::Show(mask, false);
  DestroyHand();
  // Guard: a cleared step's control stops hearing for the guide, or a later
  // tap on it would run whatever step comes next.
  ReleaseTap();
  StopCountDown();
}

// Hides the cover only; the tap binding and the countdown go on, unlike after HideAll.
void WinGuide::HideMask() { templateparts::Show(forceGuide, false); }

void WinGuide::ClickGuideBtn(engine::PointerEventData& eventData) {
  DestroyHand();
  // Released before the callback runs, because the callback may show the next step and a later
  // release would unbind that one.
  ReleaseTap();
  templateparts::Show(talk, false);
  templateparts::Show(mask, false);
  templateparts::Show(forceGuide, false);
  // Called through a copy: a next step assigns currcallBack and a destroyed window clears it,
  // which would destroy the function while it runs.
  if (Callback callback = currcallBack) callback(eventData);
}

void WinGuide::ClickGuideBtnByForce(engine::PointerEventData& eventData) {
  // Refused until the hole animation has ended. Unlike ClickGuideBtn this leaves the cover up, so
  // the callback has to move it to the next target or hide it.
  if (!isStarAnim) return;
  DestroyHand();
  ReleaseTap();
  templateparts::Show(talk, false);
  templateparts::Show(mask, false);
  StopCountDown();
  if (Callback callback = currcallBack) callback(eventData);
}

void WinGuide::ClickBgCallBack(engine::PointerEventData& eventData) {
  // Taps during the animation are not counted, and a counted tap below kSkipTaps replays it, so a
  // burst of quick taps adds one. The tap that brings the count to kSkipTaps acts as the skip
  // button.
  if (!isStarAnim) return;
  ++clickBgCount;
  if (clickBgCount >= kSkipTaps) {
    ClickSkipCallBack(eventData);
    return;
  }
  if (clickBgCount >= kTipTaps)
    if (WindowManager* windows = WindowManager::Instance().get()) windows->ShowTip(kSkipTip);
  ReplayAnimation();
}

void WinGuide::ClickSkipCallBack(engine::PointerEventData&) {
  // The skip ends the guide a pass started last, whichever guide opened
  // this window.
  if (std::shared_ptr<GuideBase> guide = GuideManager::Sington().currGuide) {
    // The local pointer keeps the guide alive across both calls, since closing it clears
    // currGuide. Complete comes first: a guide closed without being reported can be picked again
    // by a later pass.
    guide->Complete();
    guide->Close();
  }
  if (gameObject()) Close();
}
