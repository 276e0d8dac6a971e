// The event system: what a finger, the mouse and the keys deliver, to whom,
// in which order, and that handlers may tear down what they were called on.

#include <stdexcept>

#include "EventRecorders.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using engine::testing::MakeCanvas;
using engine::testing::MakeImage;

using EventSystemTest = UiEventsTest;

template <class T>
T* Add(SceneObject* parent, const char* name, Vector2 position, Vector2 size = {100, 100}) {
  return MakeImage(parent, name, position, size)->gameObject()->AddComponent<T>();
}

TEST_F(EventSystemTest, TapDeliversEnterDownUpClickExitToTheTouchedControl) {
  auto* panel = Add<PointerRecorder>(canvas, "Panel", {}, {400, 400});
  Add<PointerRecorder>(panel->gameObject(), "Button", {});

  EXPECT_TRUE(ui().Tap("Canvas/Panel/Button"));

  // Enter and exit reach every object on the way up; the press goes to the
  // nearest handler only.
  EXPECT_THAT(Trace(), ElementsAre("Button.enter", "Panel.enter", "Button.down", "Button.up", "Button.click",
                                   "Button.exit", "Panel.exit"));
  EXPECT_EQ(events->GetPointerData(0), nullptr);  // the lifted finger is forgotten
}

TEST_F(EventSystemTest, EventsBubbleToTheNearestEnabledHandler) {
  auto* row = Add<ClickRecorder>(canvas, "Row", {}, {300, 100});
  SceneObject* icon = MakeImage(row->gameObject(), "Icon", {})->gameObject();
  MakeImage(icon, "Label", {}, {50, 50});
  auto* iconHandler = icon->AddComponent<ClickRecorder>();

  iconHandler->SetEnabled(false);
  ui().Tap("Canvas/Row/Icon/Label");
  iconHandler->SetEnabled(true);
  ui().Tap("Canvas/Row/Icon/Label");

  EXPECT_THAT(Trace(), ElementsAre("Row.click", "Icon.click"));
}

TEST_F(EventSystemTest, ClickNeedsDownAndUpOnTheSameControl) {
  Add<PointerRecorder>(canvas, "A", {-200, 0});
  Add<PointerRecorder>(canvas, "B", {200, 0});

  // Down on A, released on B: A is let go without a click.
  Down({-200, 0});
  MoveTo({200, 0});
  Up({200, 0});
  EXPECT_THAT(Trace(), ElementsAre("A.enter", "A.down", "A.exit", "B.enter", "A.up", "B.exit"));

  // Leaving and coming back before the release still clicks.
  Trace().clear();
  Down({-200, 0});
  MoveTo({200, 0});
  MoveTo({-200, 0});
  Up({-200, 0});
  EXPECT_THAT(Trace(), ElementsAre("A.enter", "A.down", "A.exit", "B.enter", "B.exit", "A.enter", "A.up",
                                   "A.click", "A.exit"));
}

TEST_F(EventSystemTest, DragBeginsPastTheThresholdTakesOverThePressAndDropsOnTheTarget) {
  auto* list = Add<DragRecorder>(canvas, "List", {}, {200, 200});
  Add<PointerRecorder>(list->gameObject(), "Item", {});
  auto* slot = Add<DropRecorder>(canvas, "Slot", {300, 0});

  Down({0, 0});
  MoveTo({5, 0});  // below the 10-pixel threshold: still a press
  EXPECT_THAT(Trace(), ElementsAre("Item.enter", "Item.down", "List.init"));
  MoveTo({30, 0});
  EXPECT_EQ(list->lastDelta, (Vector2{25, 0}));
  MoveTo({300, 0});
  Up({300, 0});

  EXPECT_THAT(Trace(), ElementsAre("Item.enter", "Item.down", "List.init", "List.begin", "Item.up", "List.drag",
                                   "Item.exit", "List.drag", "Slot.drop", "List.end"));
  EXPECT_EQ(slot->dropped, list->gameObject());
}

TEST_F(EventSystemTest, AControlThatDragsAndClicksStillClicksWhenReleasedOnItself) {
  // Carousels tell a click after a drag apart by the distance dragged.
  SceneObject* flow = MakeImage(canvas, "Flow", {}, {600, 200})->gameObject();
  flow->AddComponent<DragRecorder>();
  flow->AddComponent<ClickRecorder>();
  ui().Drag("Canvas/Flow", {0, 0}, {100, 0}, 2);
  EXPECT_THAT(Trace(), ElementsAre("Flow.init", "Flow.begin", "Flow.drag", "Flow.drag", "Flow.click", "Flow.end"));
}

TEST_F(EventSystemTest, AHandlerThatClearsTheThresholdDragsAtTheFirstMove) {
  auto* knob = Add<DragRecorder>(canvas, "Knob", {});
  knob->noThreshold = true;
  Down({0, 0});
  MoveTo({1, 0});
  EXPECT_THAT(Trace(), ElementsAre("Knob.init", "Knob.begin", "Knob.drag"));
}

// Sets the record's selected object on down, as selectable controls do.
class Selector : public Component, public IPointerDownHandler, public IPointerClickHandler {
 public:
  void OnPointerDown(PointerEventData& data) override { data.selectedObject = Ref<SceneObject>(gameObject()); }
  void OnPointerClick(PointerEventData& data) override { selectedAtClick = data.selectedObject.get(); }
  SceneObject* selectedAtClick = nullptr;
};

TEST_F(EventSystemTest, SelectionFollowsTheRecordIsSetBeforeTheClickAndIsClearedElsewhere) {
  SceneObject* field = MakeImage(canvas, "Field", {})->gameObject();
  auto* selector = field->AddComponent<Selector>();
  field->AddComponent<SelectRecorder>();

  ui().Tap("Canvas/Field");
  EXPECT_EQ(events->currentSelectedGameObject(), field);
  EXPECT_EQ(selector->selectedAtClick, field);

  ui().PressKey(KeyCode::Return);
  Down({600, 300});  // nothing there
  Up({600, 300});
  EXPECT_EQ(events->currentSelectedGameObject(), nullptr);
  EXPECT_THAT(Trace(), ElementsAre("Field.select", "Field.submit", "Field.deselect"));
}

TEST_F(EventSystemTest, EachFingerPressesAndClicksItsOwnControl) {
  Add<ClickRecorder>(canvas, "A", {-200, 0});
  Add<ClickRecorder>(canvas, "B", {200, 0});
  Input::InjectTouchBegan(0, At({-200, 0}));
  Input::InjectTouchBegan(1, At({200, 0}));
  Step();
  EXPECT_NE(events->GetPointerData(1), nullptr);
  Input::InjectTouchEnded(1, At({200, 0}));
  Input::InjectTouchEnded(0, At({-200, 0}));
  Step();
  EXPECT_THAT(Trace(), ElementsAre("A.click", "B.click"));
}

TEST_F(EventSystemTest, TheMouseHoversAndClicksAsPointerMinusOne) {
  Add<PointerRecorder>(canvas, "A", {});
  Input::SetMousePresent(true);
  Input::InjectMouseMove(At({0, 0}));
  Step();
  Input::InjectMouseDown(0);
  Step();
  ASSERT_NE(events->GetPointerData(EventSystem::kMouseLeftId), nullptr);
  EXPECT_EQ(events->GetPointerData(EventSystem::kMouseLeftId)->pointerPress.get(), canvas->FindChild("A"));
  Input::InjectMouseUp(0);
  Step();
  Input::InjectMouseMove(At({500, 0}));
  Step();
  EXPECT_THAT(Trace(), ElementsAre("A.enter", "A.down", "A.up", "A.click", "A.exit"));
}

class ScrollRecorder : public Component, public IScrollHandler {
 public:
  void OnScroll(PointerEventData& data) override { scrolled = data.scrollDelta; }
  Vector2 scrolled;
};

TEST_F(EventSystemTest, ScrollGoesToTheNearestScrollHandlerUnderThePointer) {
  auto* list = Add<ScrollRecorder>(canvas, "List", {}, {300, 300});
  MakeImage(list->gameObject(), "Row", {});
  events->InjectScroll(At({0, 0}), {0, -3});
  Step();
  EXPECT_EQ(list->scrolled, (Vector2{0, -3}));
}

enum class Teardown { OwnObject, WholeCanvas, EventSystemObject, DisableEventSystem };

void PrintTo(Teardown teardown, std::ostream* os) {
  static const char* const kNames[] = {"OwnObject", "WholeCanvas", "EventSystemObject", "DisableEventSystem"};
  *os << kNames[static_cast<int>(teardown)];
}

class EventSystemTeardownTest : public UiEventsTest, public ::testing::WithParamInterface<Teardown> {};

TEST_P(EventSystemTeardownTest, AClickHandlerMayDestroyWhatItWasCalledOn) {
  auto* button = Add<PointerRecorder>(canvas, "Button", {});
  Add<PointerRecorder>(canvas, "Other", {300, 0});
  button->onClick = [this, button](PointerEventData&) {
    switch (GetParam()) {
      case Teardown::OwnObject: DestroyImmediate(button->gameObject()); break;
      case Teardown::WholeCanvas: DestroyImmediate(canvas); break;
      case Teardown::EventSystemObject: DestroyImmediate(events->gameObject()); break;
      case Teardown::DisableEventSystem: events->SetEnabled(false); break;
    }
  };
  // A second finger lifted in the same frame is processed after the click.
  Input::InjectTouchBegan(0, At({0, 0}));
  Input::InjectTouchBegan(1, At({300, 0}));
  Step();
  Input::InjectTouchEnded(0, At({0, 0}));
  Input::InjectTouchEnded(1, At({300, 0}));
  Step();
  StepFrames(2);

  const bool eventsGone = GetParam() == Teardown::EventSystemObject || GetParam() == Teardown::DisableEventSystem;
  if (eventsGone) {
    // Processing stopped at once: the other finger got no click.
    EXPECT_EQ(std::count(Trace().begin(), Trace().end(), "Other.click"), 0);
  } else if (GetParam() == Teardown::OwnObject) {
    EXPECT_EQ(std::count(Trace().begin(), Trace().end(), "Other.click"), 1);
  }
  EXPECT_EQ(std::count(Trace().begin(), Trace().end(), "Button.click"), 1);
}

INSTANTIATE_TEST_SUITE_P(Teardowns, EventSystemTeardownTest,
                         ::testing::Values(Teardown::OwnObject, Teardown::WholeCanvas, Teardown::EventSystemObject,
                                           Teardown::DisableEventSystem),
                         ::testing::PrintToStringParamName());

TEST_F(EventSystemTest, AThrowingHandlerIsLoggedAndTheNextOneStillRuns) {
  SceneObject* button = MakeImage(canvas, "Button", {})->gameObject();
  button->AddComponent<ClickRecorder>()->onClick = [](PointerEventData&) { throw std::runtime_error("boom"); };
  button->AddComponent<ClickRecorder>();
  ExpectError("threw while handling a UI event: boom");
  ui().Tap("Canvas/Button");
  EXPECT_THAT(Trace(), ElementsAre("Button.click", "Button.click"));
}

TEST_F(EventSystemTest, OnlyTheFirstEnabledEventSystemProcesses) {
  Add<ClickRecorder>(canvas, "A", {});
  EventSystem* second = AddEventSystem();
  EXPECT_EQ(EventSystem::current(), events);
  ui().Tap("Canvas/A");
  events->gameObject()->SetActive(false);
  EXPECT_EQ(EventSystem::current(), second);
  ui().Tap("Canvas/A");
  EXPECT_THAT(Trace(), ElementsAre("A.click", "A.click"));
}

}  // namespace
}  // namespace engine::test
