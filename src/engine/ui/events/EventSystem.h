#pragma once
// engine::EventSystem: turns the touches and the mouse of engine::Input into
// UI events for the controls under them, and keeps the selected object.
//
// One event system per scene is the rule; the first one enabled is
// current() and the only one that processes input (the others wait until it
// is disabled or destroyed).
//
// Frame. In its Update the current event system processes the input state
// of the frame (engine::Input, advanced at the start of the frame):
//   1. every touch, as pointer id = its finger id; else, when no finger is on
//      the screen and a mouse is present, the mouse buttons as pointer ids
//      -1 (left), -2 (right), -3 (middle), hover following the left one;
//   2. scroll amounts given to InjectScroll since the last processing;
//   3. Return pressed: a submit event to the selected object.
// Each pointer is cast through every raycaster (RaycastAll); the first hit
// is the object under it.
//
// Delivery, as players expect of touch controls:
//   - enter/exit: when the object under a pointer changes, every object from
//     the old one up to (not including) the first ancestor the two share
//     gets exit, then every object from the new one up to that ancestor
//     gets enter. A finger gets enter when it goes down and exit when it is
//     lifted.
//   - down: to the nearest object, from the hit upwards, with a down handler;
//     that object (or, with no down handler, the nearest click handler)
//     becomes the press. Before it, a selection that the pressed object does
//     not handle is cleared; after it, the object that took the down is
//     selected when it is also the nearest select handler (a control that
//     is not interactable is not), so the selection is set before the click.
//   - drag: the nearest drag handler at the press is the drag target; it gets
//     initialize-potential-drag at once, begin drag when the pointer has
//     moved pixelDragThreshold pixels from where it went down (or at its
//     first move when a handler cleared useDragThreshold), then drag at
//     every move. Once a drag begins, a press on another object gets up and
//     can no longer click.
//   - up: to the press. Click: when the nearest click handler under the
//     pointer at release is the press and the press is still eligible (down
//     and up on the same object). Otherwise, after a drag, drop to the
//     nearest drop handler under the pointer. Then end drag to the drag
//     target.
//   - scroll: to the nearest scroll handler under the pointer.
// Each event goes to every handler of its kind on the receiving object
// (see ExecuteEvents). Before each delivery the event record's
// selectedObject is the current selection; a handler that sets it selects
// that object (deselect and select events follow), so a control's click
// callbacks read the object the control set.
//
// Safety. Records are held per pointer id by the event system and live as
// long as the pointer; handlers may destroy the objects they were called on,
// the tree, or the event system itself: Refs go null and the processing of
// the frame stops when the event system is gone or disabled.
//
// Threads: main thread only.

#include <map>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/platform/Input.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class SceneObject;

class EventSystem : public Component {
 public:
  static constexpr int kMouseLeftId = -1;
  static constexpr int kMouseRightId = -2;
  static constexpr int kMouseMiddleId = -3;

  EventSystem() = default;
  // A copy keeps the settings and starts with no pointers and no selection.
  EventSystem(const EventSystem& other);
  ~EventSystem() override;

  // The event system that processes input, or nullptr.
  static EventSystem* current();

  // Pixels a pressed pointer moves before a drag begins.
  int pixelDragThreshold = 10;

  // --- Selection ---
  SceneObject* currentSelectedGameObject() const { return selected_.get(); }
  // Deselects the old object (deselect handlers) and selects `selected`
  // (select handlers). Refused with an error while a selection is being
  // changed (from a select or deselect handler).
  void SetSelectedGameObject(SceneObject* selected);
  bool alreadySelecting() const { return selecting_; }

  // --- Raycasts ---
  // Every active raycaster's hits at eventData.position, topmost first (the
  // order BaseRaycaster.h describes). `raycastResults` is cleared first.
  void RaycastAll(PointerEventData& eventData, std::vector<RaycastResult>& raycastResults);

  // --- Input ---
  // One processing of the current input state. Update calls it; a caller
  // outside a frame must not let handlers destroy the event system at once.
  void Process();
  // A scroll wheel turned by `delta` with the pointer at `position`,
  // delivered at the next processing (the platform input has no wheel).
  void InjectScroll(Vector2 position, Vector2 delta);
  // The record of a pointer that is down or tracked (the mouse), or nullptr.
  const PointerEventData* GetPointerData(int pointerId) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  struct PointerState {
    PointerEventData data;
    // Objects that got enter and not yet exit, innermost first.
    std::vector<Ref<SceneObject>> hovered;
    // The press of the previous press of this pointer (double taps).
    Ref<SceneObject> lastPress;
  };
  struct Scroll {
    Vector2 position;
    Vector2 delta;
  };

  PointerState& State(int pointerId, bool* created);
  void Cast(PointerState& state);
  bool Alive() const;

  void ProcessTouches();
  void ProcessMouse();
  void ProcessScrolls();
  void ProcessSubmit();

  void Press(PointerState& state, bool touch);
  void Release(PointerState& state, bool touch, bool lost);
  void Move(PointerState& state);
  void Drag(PointerState& state);
  void ExitAndEnter(PointerState& state, SceneObject* newEnter);
  void ClearPointers();
  void Retire(int pointerId);
  // Moves the records retired during a processing to the spares.
  void Recycle();

  // ExecuteEvents with the selection kept in step with the record.
  template <class T>
  bool Send(SceneObject* target, PointerEventData& data, void (T::*method)(PointerEventData&));
  template <class T>
  SceneObject* SendUpwards(SceneObject* object, PointerEventData& data, void (T::*method)(PointerEventData&));
  void AdoptSelection(const PointerEventData& data);

  // Pointer id -> its record; an empty slot is a finger that went up.
  std::map<int, std::unique_ptr<PointerState>> pointers_;
  // Records cleared while handlers run; kept until the processing ends.
  std::vector<std::unique_ptr<PointerState>> retired_;
  // Records ready for the next finger.
  std::vector<std::unique_ptr<PointerState>> spare_;
  // ProcessTouches' working lists.
  std::vector<Touch> touches_;
  std::vector<int> seen_, lost_;
  std::vector<Scroll> scrolls_;
  std::vector<RaycastResult> hits_;  // reused by every cast
  Ref<SceneObject> selected_;
  bool selecting_ = false;
  int processing_ = 0;
};

// Registers the event system and the graphic raycaster with their fields,
// so templates create them by class name (once; later calls do nothing).
void RegisterUiEventTypes();

}  // namespace engine
