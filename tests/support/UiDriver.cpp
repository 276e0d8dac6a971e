/*
 * Turns gestures into injected input, each change followed by one runtime frame. A gesture on an
 * object goes through Press, which finds the centre, notes what is topmost there and puts the
 * finger down; the gesture then moves or lifts from the point Press handed back. Problems are
 * recorded with ADD_FAILURE, which does not stop the test, so callers still have to look at the
 * returned bool.
 */
#include "support/UiDriver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Utf8.h"
#include "engine/ui/events/EventSystem.h"

namespace engine::testing {
namespace {
// Shared by the gestures and the hit test; a test holding its own finger during a gesture needs
// another id.
constexpr int kFinger = 0;
}

UiDriver::UiDriver(Runtime& runtime, double frameSeconds) : runtime_(runtime), frame_seconds_(frameSeconds) {}

void UiDriver::Step() { runtime_.Step(frame_seconds_); }

void UiDriver::Frames(int count) {
  for (int i = 0; i < count; ++i) Step();
}

std::optional<Vector2> UiDriver::ScreenPointOf(SceneObject* object) {
  if (!object) return std::nullopt;
  auto* rect = object->GetComponent<RectTransform>();
  if (!rect) return std::nullopt;
  // Applies pending layout first, so that objects built or moved since the last frame are measured
  // where they will be drawn.
  Canvas::ForceUpdateCanvases();
  const auto corners = rect->GetWorldCorners();
  // Opposite corners, so the midpoint is the centre whatever the pivot: (100, 100) and (300, 200)
  // give (200, 150).
  const Vector3 centre = (corners[0] + corners[2]) * 0.5f;
  return RectTransformUtility::WorldToScreenPoint(nullptr, centre);
}

SceneObject* UiDriver::ObjectAt(Vector2 screenPoint) {
  EventSystem* system = EventSystem::current();
  if (!system) return nullptr;
  Canvas::ForceUpdateCanvases();
  PointerEventData data;
  data.pointerId = kFinger;
  data.position = screenPoint;
  std::vector<RaycastResult> hits;
  system->RaycastAll(data, hits);
  return hits.empty() ? nullptr : hits.front().gameObject.get();
}

SceneObject* UiDriver::Resolve(std::string_view path, std::string_view gesture) const {
  SceneObject* object = SceneObject::FindInScene(path);
  if (!object) ADD_FAILURE() << gesture << ": no active object at \"" << path << "\"";
  return object;
}

// `target` must not be null: the failure message reads its path. Callers check first.
bool UiDriver::Press(SceneObject* target, Vector2 offset, Vector2* at, bool* reached) {
  *reached = false;
  const std::optional<Vector2> centre = ScreenPointOf(target);
  if (!centre) {
    ADD_FAILURE() << "\"" << target->GetPath() << "\" has no rect transform to touch";
    return false;
  }
  // Only recorded: the touch is still injected and the frame still runs.
  if (!EventSystem::current()) ADD_FAILURE() << "no event system: nothing will receive the touch";
  *at = *centre + offset;
  // Looked up before the touch goes in, because the frame that handles it may move, cover or
  // destroy the target.
  SceneObject* hit = ObjectAt(*at);
  *reached = hit && hit->IsChildOf(target);
  Input::InjectTouchBegan(kFinger, *at);
  Step();
  return true;
}

bool UiDriver::Tap(std::string_view path) {
  SceneObject* target = Resolve(path, "Tap");
  return target && Tap(target);
}

bool UiDriver::Tap(SceneObject* target) {
  if (!target) {
    ADD_FAILURE() << "Tap: no object";
    return false;
  }
  Vector2 at;
  bool reached = false;
  if (!Press(target, {}, &at, &reached)) return false;
  // Lifts at the saved point and leaves `target` alone, which the down frame may have destroyed.
  Input::InjectTouchEnded(kFinger, at);
  Step();
  return reached;
}

bool UiDriver::Drag(std::string_view path, Vector2 from, Vector2 to, int steps) {
  SceneObject* target = Resolve(path, "Drag");
  Vector2 start;
  bool reached = false;
  if (!target || !Press(target, from, &start, &reached)) return false;
  // `start` already contains `from`, so only the difference is added. With the centre at (960,
  // 540), from (0, -100) and to (0, 100), the finger goes from (960, 440) to (960, 640), 20 pixels
  // a frame in 10 steps.
  const Vector2 end = start + (to - from);
  const int moves = steps < 1 ? 1 : steps;
  for (int i = 1; i <= moves; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(moves);
    Input::InjectTouchMoved(kFinger, start + (end - start) * t);
    Step();
  }
  Input::InjectTouchEnded(kFinger, end);
  Step();
  return reached;
}

bool UiDriver::LongPress(std::string_view path, double seconds) {
  SceneObject* target = Resolve(path, "LongPress");
  Vector2 at;
  bool reached = false;
  if (!target || !Press(target, {}, &at, &reached)) return false;
  // The down frame is the first of the hold.
  const int frames = static_cast<int>(std::ceil(seconds / frame_seconds_ - 1e-9));
  // Press has already run one frame. At 1/30 s, 3 seconds make 90 frames, so 89 follow here; the
  // 1e-9 keeps a rounding error in the division from making it 91.
  for (int i = 1; i < frames; ++i) Step();
  Input::InjectTouchEnded(kFinger, at);
  Step();
  return reached;
}

bool UiDriver::Type(std::string_view path, std::string_view text) {
  SceneObject* target = Resolve(path, "Type");
  if (!target) return false;
  auto* field = target->GetComponent<InputField>();
  if (!field) {
    ADD_FAILURE() << "Type: \"" << path << "\" has no input field";
    return false;
  }
  // Frames run between the uses of the field and may destroy it, so it is checked again after
  // each.
  Ref<InputField> ref(field);
  const bool reached = Tap(target);
  // A tap that did not focus the field ends here without a recorded failure; only the result
  // tells.
  if (!ref || !ref->isFocused()) return false;
  // The keyboard hands over one character per frame.
  for (char32_t c : utf8::Decode(text)) {
    if (!ref) return false;
    // One decoded character, not one byte, per frame: "Ash" takes three frames, between the tap's
    // two and the closing one.
    ref->Append(c);
    Step();
  }
  // The keyboard's done key.
  if (ref) ref->DeactivateInputField();
  Step();
  return reached;
}

void UiDriver::KeyDown(KeyCode key) {
  Input::InjectKeyDown(key);
  Step();
}

void UiDriver::KeyUp(KeyCode key) {
  Input::InjectKeyUp(key);
  Step();
}

void UiDriver::FingerDown(int finger, Vector2 screenPoint) {
  Input::InjectTouchBegan(finger, screenPoint);
  Step();
}

void UiDriver::FingerMove(int finger, Vector2 screenPoint) {
  Input::InjectTouchMoved(finger, screenPoint);
  Step();
}

void UiDriver::FingerUp(int finger, Vector2 screenPoint) {
  Input::InjectTouchEnded(finger, screenPoint);
  Step();
}

void UiDriver::PressKey(KeyCode key) {
  Input::InjectKeyDown(key);
  Step();
  Input::InjectKeyUp(key);
  Step();
}

}  // namespace engine::testing
