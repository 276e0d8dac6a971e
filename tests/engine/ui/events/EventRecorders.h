/*
 * Turns UI event delivery into a list of strings that a test can compare in order. A finger helper
 * injects a touch and steps the runtime, and the recorders on the objects reached append to one
 * shared trace. Because they all write to the same list, it shows the order between objects as
 * well as within one. The fixture empties it around each test.
 */
#pragma once
// Components that note the UI events they get as "<object>.<event>", and a
// fixture with a canvas, an event system and finger helpers.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/platform/Input.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/events/EventSystem.h"
#include "support/RuntimeFixture.h"
#include "support/UiBuilder.h"

namespace engine::test {

// A static inside an inline function is one vector for the whole program, however many sources
// include this header. It is returned by reference so that tests can clear it between steps.
inline std::vector<std::string>& Trace() {
  static std::vector<std::string> trace;
  return trace;
}
// The name is read when the event arrives, so a recorder on "Ok" that is clicked adds "Ok.click".
// Objects need distinct names to be told apart.
inline void Note(const Component* c, const char* event) { Trace().push_back(c->gameObject()->name() + "." + event); }

// Every pointer event.
class PointerRecorder : public Component,
                        public IPointerEnterHandler,
                        public IPointerExitHandler,
                        public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IPointerClickHandler {
 public:
  void OnPointerEnter(PointerEventData&) override { Note(this, "enter"); }
  void OnPointerExit(PointerEventData&) override { Note(this, "exit"); }
  void OnPointerDown(PointerEventData&) override { Note(this, "down"); }
  void OnPointerUp(PointerEventData&) override { Note(this, "up"); }
  void OnPointerClick(PointerEventData& data) override {
    // Noted before the callback runs, so events that onClick sets off come after the click in the
    // trace.
    Note(this, "click");
    if (onClick) onClick(data);
  }
  std::function<void(PointerEventData&)> onClick;
};

// Handles the click alone, so it leaves no enter, exit, down or up notes.
class ClickRecorder : public Component, public IPointerClickHandler {
 public:
  void OnPointerClick(PointerEventData& data) override {
    Note(this, "click");
    if (onClick) onClick(data);
  }
  std::function<void(PointerEventData&)> onClick;
};

class DragRecorder : public Component,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
 public:
  void OnInitializePotentialDrag(PointerEventData& data) override {
    Note(this, "init");
    // Set at the init stage, before the drag begins, so that this pointer's drag need not first
    // travel the threshold distance.
    if (noThreshold) data.useDragThreshold = false;
  }
  void OnBeginDrag(PointerEventData&) override { Note(this, "begin"); }
  void OnDrag(PointerEventData& data) override {
    Note(this, "drag");
    // Keeps only the latest move; a test that needs the total has to add up the deltas itself.
    lastDelta = data.delta;
  }
  void OnEndDrag(PointerEventData&) override { Note(this, "end"); }
  bool noThreshold = false;
  Vector2 lastDelta;
};

class DropRecorder : public Component, public IDropHandler {
 public:
  void OnDrop(PointerEventData& data) override {
    Note(this, "drop");
    // A plain pointer that does not track the object's life: compare it, but do not follow it once
    // the dragged object may be destroyed.
    dropped = data.pointerDrag.get();
  }
  SceneObject* dropped = nullptr;
};

class SelectRecorder : public Component, public ISelectHandler, public IDeselectHandler, public ISubmitHandler {
 public:
  void OnSelect(BaseEventData&) override { Note(this, "select"); }
  void OnDeselect(BaseEventData&) override { Note(this, "deselect"); }
  void OnSubmit(BaseEventData&) override { Note(this, "submit"); }
};

class UiEventsTest : public engine::testing::RuntimeFixture {
 protected:
  // The base sets up first, and the trace is emptied after it, so a test starts with no notes from
  // before.
  void SetUp() override {
    RuntimeFixture::SetUp();
    Trace().clear();
    events = AddEventSystem();
    canvas = engine::testing::MakeCanvas();
  }
  void TearDown() override {
    // The base tears down before the trace is cleared, which also drops notes written during
    // teardown.
    RuntimeFixture::TearDown();
    Trace().clear();
  }
  // The screen point `offset` from the screen's centre.
  static Vector2 At(Vector2 offset) { return Vector2{960, 540} + offset; }
  // Each finger helper injects one touch change and steps once, so a tap is Down then Up with the
  // same finger number. Changes by two fingers within one step need the Input calls directly.
  void Down(Vector2 offset, int finger = 0) {
    Input::InjectTouchBegan(finger, At(offset));
    Step();
  }
  void MoveTo(Vector2 offset, int finger = 0) {
    Input::InjectTouchMoved(finger, At(offset));
    Step();
  }
  void Up(Vector2 offset, int finger = 0) {
    Input::InjectTouchEnded(finger, At(offset));
    Step();
  }

  EventSystem* events = nullptr;
  SceneObject* canvas = nullptr;
};

}  // namespace engine::test
