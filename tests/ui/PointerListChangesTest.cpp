// Callbacks that change their trigger's list while it dispatches. A click
// walks the list by index, reading its length at each step: after an entry
// that removes itself (and another) the walk goes on with whatever sits at
// the next index, and an entry added meanwhile hears the same click. The
// other kinds walk the entries listed when their event came: nobody is
// passed over, the other one removed still hears this event, and an entry
// added meanwhile hears the next.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "PointerTestSupport.h"
#include "ui/pointer/UIDragEventTrigger.h"
#include "ui/pointer/UIPointerEventTrigger.h"
#include "ui/pointer/UIPressEventTrigger.h"

namespace ui_test {
namespace {

using ::testing::ElementsAreArray;
using engine::EventTriggerType;
using engine::PointerEventData;
using Names = std::vector<std::string>;

class PointerListChangesTest;

// One trigger kind: how entries of the kind under test are added and
// removed, and the gesture that fires them once.
struct TriggerKind {
  const char* name;
  void (*make)(PointerListChangesTest& test);
};

// One row: the kind, which entry the second one (B) takes off besides
// itself, and what the two events call.
struct ListChange {
  const TriggerKind* kind;
  const char* removed;
  Names first, second;
};

void PrintTo(const ListChange& row, std::ostream* os) { *os << row.kind->name << ", B removes " << row.removed; }

class PointerListChangesTest : public PointerTest, public ::testing::WithParamInterface<ListChange> {
 public:
  std::function<void(const UIPointerCallback&)> add, remove;
  std::function<void()> fire;

  template <class T>
  T* Make() {
    return Control<T>("Btn", {}, {600, 400});
  }
  void Tap() { ui().Tap("Canvas/Btn"); }
  void Drag() { ui().Drag("Canvas/Btn", {0, 0}, {-200, 0}, 1); }

 protected:
  void SetUp() override {
    PointerTest::SetUp();
    notices = engine::SceneObject::Create("WindowManager")->AddComponent<ClickNoticeRecorder>();
    GetParam().kind->make(*this);
    for (const char* name : {"A", "B", "C", "D", "E"}) {
      const std::string tag = name;
      callbacks[tag] = UIPointerCallback([this, tag](PointerEventData&) {
        calls.push_back(tag);
        if (tag != "B") return;
        remove(callbacks["B"]);
        remove(callbacks[GetParam().removed]);
        add(callbacks["E"]);
      });
    }
    for (const char* name : {"A", "B", "C", "D"}) add(callbacks[name]);
  }

  ClickNoticeRecorder* notices = nullptr;
  std::map<std::string, UIPointerCallback> callbacks;
  Names calls;
};

const TriggerKind kClick{"click", [](PointerListChangesTest& t) {
                           auto* trigger = t.Make<UIPointerEventTrigger>();
                           t.add = [trigger](const UIPointerCallback& cb) {
                             trigger->AddPointerListener({EventTriggerType::PointerClick, cb, UIPointerEventTrigger::UIType::Other});
                           };
                           t.remove = [trigger](const UIPointerCallback& cb) {
                             trigger->RemovePointerListener(EventTriggerType::PointerClick, cb);
                           };
                           t.fire = [&t] { t.Tap(); };
                         }};
const TriggerKind kDown{"down", [](PointerListChangesTest& t) {
                          auto* trigger = t.Make<UIPointerEventTrigger>();
                          t.add = [trigger](const UIPointerCallback& cb) {
                            trigger->AddPointerListener({EventTriggerType::PointerDown, cb, UIPointerEventTrigger::UIType::Other});
                          };
                          t.remove = [trigger](const UIPointerCallback& cb) {
                            trigger->RemovePointerListener(EventTriggerType::PointerDown, cb);
                          };
                          t.fire = [&t] { t.Tap(); };
                        }};
const TriggerKind kPress{"press", [](PointerListChangesTest& t) {
                           auto* trigger = t.Make<UIPressEventTrigger>();
                           using Type = UIPressEventTrigger::TriggleType;
                           t.add = [trigger](const UIPointerCallback& cb) { trigger->AddPressListener({Type::按下, cb}); };
                           t.remove = [trigger](const UIPointerCallback& cb) { trigger->RemovePressListener(cb, Type::按下); };
                           t.fire = [&t] { t.Tap(); };
                         }};
const TriggerKind kRelease{"release", [](PointerListChangesTest& t) {
                             auto* trigger = t.Make<UIPressEventTrigger>();
                             using Type = UIPressEventTrigger::TriggleType;
                             t.add = [trigger](const UIPointerCallback& cb) { trigger->AddPressListener({Type::抬起, cb}); };
                             t.remove = [trigger](const UIPointerCallback& cb) { trigger->RemovePressListener(cb, Type::抬起); };
                             t.fire = [&t] { t.Tap(); };
                           }};
const TriggerKind kDrag{"drag", [](PointerListChangesTest& t) {
                          auto* trigger = t.Make<UIDragEventTrigger>();
                          t.add = [trigger](const UIPointerCallback& cb) { trigger->AddEventListener({EventTriggerType::BeginDrag, cb}); };
                          t.remove = [trigger](const UIPointerCallback& cb) {
                            trigger->RemoveEventListener(EventTriggerType::BeginDrag, cb);
                          };
                          t.fire = [&t] { t.Drag(); };
                        }};

std::vector<ListChange> Rows() {
  std::vector<ListChange> rows;
  // A click, by index: B (at 1) leaves C, D, E when it takes off A, and
  // A, C, E when it takes off D; the walk goes on at index 2.
  rows.push_back({&kClick, "A", {"A", "B", "E"}, {"C", "D", "E"}});
  rows.push_back({&kClick, "D", {"A", "B", "E"}, {"A", "C", "E"}});
  for (const TriggerKind* kind : {&kDown, &kPress, &kRelease, &kDrag}) {
    // B takes off itself and A, already called: C and D move up two places.
    rows.push_back({kind, "A", {"A", "B", "C", "D"}, {"C", "D", "E"}});
    // B takes off itself and D, not called yet: D still hears this event.
    rows.push_back({kind, "D", {"A", "B", "C", "D"}, {"A", "C", "E"}});
  }
  return rows;
}

TEST_P(PointerListChangesTest, AnEntryRemovingItselfAndAnotherChangesTheWalkAsItsKindWalks) {
  const ListChange& row = GetParam();
  fire();
  EXPECT_THAT(calls, ElementsAreArray(row.first)) << "the event that changed the list";
  calls.clear();
  fire();
  EXPECT_THAT(calls, ElementsAreArray(row.second)) << "the next event";
  if (row.kind == &kClick) {
    // One click notice after each click entry that fired.
    EXPECT_EQ(notices->heard.size(), row.first.size() + row.second.size());
  } else {
    EXPECT_TRUE(notices->heard.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Triggers, PointerListChangesTest, ::testing::ValuesIn(Rows()),
                         [](const ::testing::TestParamInfo<ListChange>& info) {
                           return std::string(info.param.kind->name) + "_removes_" + info.param.removed;
                         });

}  // namespace
}  // namespace ui_test
