// Drag triggers and the one-callback drag and enter receivers.

#include "PointerTestSupport.h"
#include "ui/pointer/UIDragEventTrigger.h"
#include "ui/pointer/UIOnPointEnter.h"
#include "ui/pointer/UIOnPointerDrag.h"

namespace ui_test {
namespace {

using ::testing::ElementsAre;
using engine::EventTriggerType;
using engine::PointerEventData;
using engine::SceneObject;

using DragTriggersTest = PointerTest;

// Two drag steps call both Drag entries twice. Within each step they run in the order they were
// added, giving drag, drag2, drag, drag2 between one begin and one end.
TEST_F(DragTriggersTest, DragTriggerCallsTheEntriesOfEachKindInOrder) {
  auto* trigger = Control<UIDragEventTrigger>("Page", {}, {600, 400});
  std::vector<std::string> calls;
  // The label is captured by value because the parameter ends when note returns, while all
  // callbacks append to the same list by reference.
  auto note = [&calls](std::string what) {
    return UIPointerCallback([&calls, what](PointerEventData&) { calls.push_back(what); });
  };
  trigger->AddEventListener({EventTriggerType::BeginDrag, note("begin")});
  trigger->AddEventListener({EventTriggerType::Drag, note("drag")});
  trigger->AddEventListener({EventTriggerType::Drag, note("drag2")});
  trigger->AddEventListener({EventTriggerType::EndDrag, note("end")});
  ui().Drag("Canvas/Page", {0, 0}, {-200, 0}, 2);
  EXPECT_THAT(calls, ElementsAre("begin", "drag", "drag2", "drag", "drag2", "end"));
}

TEST_F(DragTriggersTest, ARemovedDragListenerHearsNoMoreAndTheOthersStay) {
  auto* trigger = Control<UIDragEventTrigger>("Page", {}, {600, 400});
  std::vector<std::string> calls;
  // The callback is kept in a variable because removal needs the same one that was added.
  const UIPointerCallback mine([&calls](PointerEventData&) { calls.push_back("mine"); });
  trigger->AddEventListener({EventTriggerType::Drag, mine});
  trigger->AddEventListener(
      {EventTriggerType::Drag, UIPointerCallback([&calls](PointerEventData&) { calls.push_back("other"); })});
  trigger->AddEventListener({EventTriggerType::BeginDrag, mine});
  // Removal goes by kind and callback together, so the BeginDrag entry with the same callback
  // stays. A one-step drag then logs "mine" from the begin and "other" from the drag.
  trigger->RemoveEventListener(EventTriggerType::Drag, mine);
  ui().Drag("Canvas/Page", {0, 0}, {-200, 0}, 1);
  EXPECT_THAT(calls, ElementsAre("mine", "other")) << "the begin entry stays, the drag entry went";
}

TEST_F(DragTriggersTest, DragAndEnterReceiversReportTheirControl) {
  auto* drag = Control<UIOnPointerDrag>("Pet", {-300, 0});
  auto* enter = Control<UIOnPointEnter>("Slot", {300, 0});
  std::vector<std::string> calls;
  drag->OnUIPointerBeginDrag = [&calls](SceneObject* o) { calls.push_back("begin " + o->name()); };
  drag->OnUIPointerEndDrag = [&calls](SceneObject* o) { calls.push_back("end " + o->name()); };
  enter->OnUIPointerEnter = [&calls](SceneObject* o) { calls.push_back("enter " + o->name()); };
  // Pet starts at x -300 and moves by 600, which ends on Slot at x 300. Slot therefore reports the
  // enter while the drag is still on, before Pet reports its end.
  ui().Drag("Canvas/Pet", {0, 0}, {600, 0}, 4);
  EXPECT_THAT(calls, ElementsAre("begin Pet", "enter Slot", "end Pet"));

  // Unset callbacks are skipped.
  drag->OnUIPointerEndDrag = nullptr;
  // Emptying the list leaves only the second drag in it. The begin and enter callbacks are still
  // set, so just the end entry drops out.
  calls.clear();
  ui().Drag("Canvas/Pet", {0, 0}, {600, 0}, 4);
  EXPECT_THAT(calls, ElementsAre("begin Pet", "enter Slot"));
}

}  // namespace
}  // namespace ui_test
