#pragma once
// engine::PointerEventData: what the event system knows about one pointer
// (a touch or the mouse) while it delivers an event to a control.
//
// The event system owns one record per pointer id and fills it before each
// delivery; handlers read it and may set `used` to tell later handlers of the
// same event that it was consumed. Objects are held by Ref: a handler may
// destroy the object it was called on.
//
// Positions are screen pixels, origin at the bottom left, as engine::Input
// reports them.

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine {

// Which input produced the events.
enum class PointerButton : uint8_t { Left = 0, Right = 1, Middle = 2 };

// The target a raycast found (the event system fills it).
class BaseRaycaster;

struct RaycastResult {
  Ref<SceneObject> gameObject;
  Ref<BaseRaycaster> module;  // the raycaster that found it
  float distance = 0;         // along the ray (physics raycasters)
  int index = 0;              // position in the raycaster's result list when appended
  int depth = 0;              // drawing order inside its canvas (higher = drawn later, on top)
  int sortingLayer = 0;
  int sortingOrder = 0;       // the canvas's sorting order
  Vector3 worldPosition;      // hit point (physics raycasters)
  Vector3 worldNormal;        // hit normal (physics raycasters)
  Vector2 screenPosition;     // the screen point that hit
  int displayIndex = 0;
  bool isValid() const { return gameObject != nullptr; }
};

class PointerEventData {
 public:
  // Where the pointer is now, and how far it moved since the last frame.
  Vector2 position;
  Vector2 delta;
  // Where the pointer went down (for drags and clicks).
  Vector2 pressPosition;
  PointerButton button = PointerButton::Left;
  // Touch finger id; the mouse uses -1 (left), -2 (right), -3 (middle).
  int pointerId = -1;
  // Clicks in quick succession on the same object (1 for a single tap).
  int clickCount = 0;
  // Time of the last click, for counting double taps.
  float clickTime = 0;

  // The object under the pointer that got the last enter event.
  Ref<SceneObject> pointerEnter;
  // The object that took the pointer down (and will get up/click).
  Ref<SceneObject> pointerPress;
  // The object that got the raw down before bubbling found a handler.
  Ref<SceneObject> rawPointerPress;
  // The object that took the begin drag (and gets drag/end drag).
  Ref<SceneObject> pointerDrag;
  // The event system's selected object when the event started.
  Ref<SceneObject> selectedObject;

  // Raycast hits of this frame and of the press.
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;

  // Wheel / two-finger scroll amount of this frame.
  Vector2 scrollDelta;
  // True between begin drag and end drag.
  bool dragging = false;
  // Drags start only once the pointer moved past the threshold; a handler of
  // OnInitializePotentialDrag may clear this to start at once.
  bool useDragThreshold = true;
  // True while the pointer is down.
  bool eligibleForClick = false;

  // Set by a handler that consumed the event.
  bool used = false;
  void Use() { used = true; }
  void Reset() { used = false; }
  bool IsPointerMoving() const { return delta.sqrMagnitude() > 0.0f; }
  bool IsScrolling() const { return scrollDelta.sqrMagnitude() > 0.0f; }
};

// Non-pointer events (select, deselect, submit) carry only the used flag and
// the selected object.
class BaseEventData {
 public:
  Ref<SceneObject> selectedObject;
  bool used = false;
  void Use() { used = true; }
  void Reset() { used = false; }
};

}  // namespace engine
