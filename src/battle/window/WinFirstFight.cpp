/*
 * Two tutorial windows that each wait for one gesture, a drag on the stick or a click on the first
 * skill item, then call OnConfirmDelegate if it is set and send their done event. The first also
 * sweeps a hand image across the stick as a hint.
 */
#include "battle/window/WinFirstFight.h"

#include "boot/sdk/GMEvent.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

void WinFirstFightMove::Start() {
  MainWin::Start();
  engine::SceneObject* root = gameObject();
  hand = engine::Ref<engine::SceneObject>(root->Find("stick/hand"));
  engine::Ref<WinFirstFightMove> self(this);
  AddDragEvent(root->Find("stick"), engine::EventTriggerType::Drag,
               UIPointerCallback(self, [this](engine::PointerEventData&) { OnDragStick(); }));
  StartRoutine(HandMoveAni({34, -27}, {137, -27}, 1));
}

// Never finishes by itself: it moves the hand once per frame. The parameters are taken by value,
// so they live on in the coroutine after the caller's temporaries are gone.
engine::Routine WinFirstFightMove::HandMoveAni(engine::Vector2 startPos, engine::Vector2 endPos, float time) {
  float moveTime = 0;
  for (;;) {
    moveTime += engine::Time::deltaTime();
    // Subtracting keeps the overshoot, so the loop stays even: with time 1, 1.25 becomes 0.25 and
    // x is 34 + 103 * 0.25 = 59.75.
    if (moveTime > time) moveTime -= time;
    // Guard: a sweep of no length would divide by zero.
    const float t = time > 0 ? moveTime / time : 0;
    // Looked up anew each frame, so a missing hand just skips the move.
    if (auto* rect = hand ? hand->GetComponent<engine::RectTransform>() : nullptr)
      rect->SetAnchoredPosition({startPos.x + (endPos.x - startPos.x) * t, startPos.y + (endPos.y - startPos.y) * t});
    co_await engine::NextFrame{};
  }
}

void WinFirstFightMove::OnDragStick() {
  if (!OnConfirmDelegate.empty()) OnConfirmDelegate();
  GMEvent::SendOncePerDevice(kDoneEvent);
}

void WinFirstFightSkill::Start() {
  MainWin::Start();
  engine::Ref<WinFirstFightSkill> self(this);
  AddEventCallBack(gameObject()->Find("right/skill/list/item0"), engine::EventTriggerType::PointerClick,
                   UIPointerCallback(self, [this](engine::PointerEventData&) { ClickStick(); }),
                   UIType::Other);
}

void WinFirstFightSkill::ClickStick() {
  if (!OnConfirmDelegate.empty()) OnConfirmDelegate();
  GMEvent::SendOncePerDevice(kDoneEvent);
}
