// The plain pointer trigger: its entry list, its dispatch, and the click
// notice to the window manager after every click entry.

#include "PointerTestSupport.h"
#include "engine/ui/events/EventSystem.h"
#include "ui/pointer/UIPointerEventTrigger.h"

namespace ui_test {
namespace {

using ::testing::ElementsAre;
using engine::EventTriggerType;
using engine::PointerEventData;
using engine::SceneObject;
using UIType = UIPointerEventTrigger::UIType;

// A window-like owner of callbacks.
class Owner : public engine::Component {
 public:
  // Reads the selected object's name without a check, so the trigger must have set the selection
  // before it calls an entry.
  void OnA(PointerEventData& data) { calls.push_back("A:" + data.selectedObject->name()); }
  void OnB(PointerEventData&) { calls.push_back("B"); }
  std::vector<std::string> calls;
};

class UIPointerEventTriggerTest : public PointerTest {
 protected:
  // The owner sits on its own object, outside the canvas, so destroying the button leaves the
  // owner and its record of calls alive.
  void SetUp() override {
    PointerTest::SetUp();
    owner = SceneObject::Create("Win")->AddComponent<Owner>();
    trigger = Control<UIPointerEventTrigger>("Btn");
  }
  // Builds a new callback on each call. Listing and removal therefore have to compare the target
  // and the method, not the identity of the callback object.
  UIPointerCallback A() { return UIPointerCallback(owner, &Owner::OnA); }
  UIPointerCallback B() { return UIPointerCallback(owner, &Owner::OnB); }
  Owner* owner = nullptr;
  UIPointerEventTrigger* trigger = nullptr;
};

TEST_F(UIPointerEventTriggerTest, AnEntryIsListedOncePerTypeKindAndCallback) {
  using Entry = UIPointerEventTrigger::UIEntry;
  // Type, kind and callback together form the key. Of the six adds, the repeated Tab click and the
  // repeated B are dropped, which leaves four: A as Tab click, A as CommonButton click, A as Tab
  // down, and B as click.
  trigger->AddPointerListener(Entry(EventTriggerType::PointerClick, A(), UIType::Tab));
  trigger->AddPointerListener(Entry(EventTriggerType::PointerClick, A(), UIType::Tab));  // same: ignored
  trigger->AddPointerListener(Entry(EventTriggerType::PointerClick, A(), UIType::CommonButton));
  trigger->AddPointerListener(Entry(EventTriggerType::PointerDown, A(), UIType::Tab));
  trigger->AddClickListener(B());
  trigger->AddClickListener(B());
  EXPECT_EQ(trigger->delegates.size(), 4u);

  // Removal ignores the type.
  trigger->RemovePointerListener(EventTriggerType::PointerClick, A());
  // One removal took both click entries of A, whatever their kind. The two left keep their order,
  // so the down entry is now first.
  ASSERT_EQ(trigger->delegates.size(), 2u);
  EXPECT_EQ(trigger->delegates[0].eventID, EventTriggerType::PointerDown);
  // AddClickListener takes no kind and files its entry under Other.
  EXPECT_EQ(trigger->delegates[1].uiType, UIType::Other);
  // With an event type only that type's entries go, here B's click; without an argument the whole
  // list is emptied.
  trigger->RemoveAllListener(EventTriggerType::PointerClick);
  EXPECT_EQ(trigger->delegates.size(), 1u);
  trigger->RemoveAllListener();
  EXPECT_TRUE(trigger->delegates.empty());
}

TEST_F(UIPointerEventTriggerTest, EveryClickEntryIsFollowedByTheNoticeOfItsType) {
  trigger->AddPointerListener({EventTriggerType::PointerClick, A(), UIType::Tab});

  // Without a window manager the click still works, silently.
  EXPECT_TRUE(ui().Tap("Canvas/Btn"));
  EXPECT_THAT(owner->calls, ElementsAre("A:Btn"));

  // Created only after a first click that found no manager. The trigger must not remember that
  // miss, or this one would never hear a notice.
  auto* manager = SceneObject::Create("WindowManager")->AddComponent<ClickNoticeRecorder>();
  ui().Tap("Canvas/Btn");
  EXPECT_THAT(manager->heard, ElementsAre(1));  // "Tab": one click sound

  trigger->AddPointerListener({EventTriggerType::PointerClick, B(), UIType::CommonButton});
  manager->heard.clear();
  ui().Tap("Canvas/Btn");
  // Notices follow the order of the entries: Tab is 1, CommonButton is 0.
  EXPECT_THAT(manager->heard, ElementsAre(1, 0));  // two entries, two sounds
  // The trigger made its control the selection.
  EXPECT_EQ(engine::EventSystem::current()->currentSelectedGameObject(), trigger->gameObject());
}

TEST_F(UIPointerEventTriggerTest, PointerKindsReachTheirEntriesWithTheControlSelected) {
  for (auto kind : {EventTriggerType::PointerEnter, EventTriggerType::PointerDown, EventTriggerType::PointerUp,
                    EventTriggerType::PointerClick, EventTriggerType::PointerExit}) {
    // The kind is captured by value, so each entry reports the kind it was listed for and not the
    // loop's last one.
    trigger->AddPointerListener({kind,
                                 UIPointerCallback([this, kind](PointerEventData& data) {
                                   owner->calls.push_back(std::to_string(static_cast<int>(kind)) + ":" +
                                                          data.selectedObject->name());
                                 }),
                                 UIType::Other});
  }
  ui().Tap("Canvas/Btn");
  // The numbers are the event types in the order a tap raises them: enter 0, down 2, up 3, click
  // 4, exit 1. Exit is last because a lifted finger no longer rests on anything.
  EXPECT_THAT(owner->calls, ElementsAre("0:Btn", "2:Btn", "3:Btn", "4:Btn", "1:Btn"));
}

// A click callback that destroys the control (a window closing on its tap)
// does not end the click: the entries behind it as the list stood then are
// still called, with their click notices.
TEST_F(UIPointerEventTriggerTest, AClickGoesOnPastACallbackThatDestroysTheControl) {
  auto* manager = SceneObject::Create("WindowManager")->AddComponent<ClickNoticeRecorder>();
  // Taken before the tap, because the trigger is gone once the callback has run and can't be asked
  // for its object.
  SceneObject* button = trigger->gameObject();
  trigger->AddPointerListener({EventTriggerType::PointerClick,
                               UIPointerCallback(engine::Ref<Owner>(owner),
                                                 [this, button](PointerEventData&) {
                                                   owner->calls.push_back("closing");
                                                   // Destroys the trigger in the middle of its own
                                                   // dispatch. From here on the dispatch may rely only
                                                   // on what outlives the component.
                                                   engine::DestroyImmediate(button);
                                                 }),
                               UIType::UICloseButton});
  // B ignores its event data. A would read the name of the selected object, which is the button
  // just destroyed.
  trigger->AddPointerListener({EventTriggerType::PointerClick, B(), UIType::Tab});
  ui().Tap("Canvas/Btn");
  EXPECT_THAT(owner->calls, ElementsAre("closing", "B"));
  // The closing entry's own notice, 3, is also sent, although its control is gone by then.
  EXPECT_THAT(manager->heard, ElementsAre(3, 1));
}

TEST_F(UIPointerEventTriggerTest, ACopyStartsWithoutEntries) {
  trigger->AddClickListener(A());
  // Listeners added at run time don't travel with a copy, so code that clones a control has to add
  // them again.
  auto* copy = engine::Instantiate(trigger, canvas);
  EXPECT_TRUE(copy->delegates.empty());
}

}  // namespace
}  // namespace ui_test
