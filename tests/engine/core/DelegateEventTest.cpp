// Delegates (equality, dead targets, Bind) and events changed under dispatch.

#include <memory>

#include "TestSupport.h"
#include "engine/core/Delegate.h"
#include "engine/core/Event.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;
using DelegateTest = EngineTest;
using EventTest = EngineTest;

// OnValue leaves a note with the object's name, so a trace shows who was called and in what order.
// OnOther has the same signature, so delegates to the two differ only in the function.
class Listener : public Component {
 public:
  int OnValue(int v) {
    Note(objectName() + " got " + std::to_string(v));
    return v * 2;
  }
  int OnOther(int v) { return v; }
};

// Not a component, which shows that a delegate can also bind a const method of an ordinary object.
struct Plain {
  int base = 100;
  int Add(int v) const { return base + v; }
};

int FreeTwice(int v) { return v * 2; }
int FreeThrice(int v) { return v * 3; }

TEST_F(DelegateTest, EqualityFollowsObjectAndFunction) {
  auto* a = SceneObject::Create("A")->AddComponent<Listener>();
  auto* b = SceneObject::Create("B")->AddComponent<Listener>();
  using D = Delegate<int(int)>;
  EXPECT_TRUE(D(a, &Listener::OnValue) == D(a, &Listener::OnValue));
  // A target given as a Ref and one given as a plain pointer count as the same object.
  EXPECT_TRUE(D(Ref<Listener>(a), &Listener::OnValue) == D(a, &Listener::OnValue));
  EXPECT_FALSE(D(a, &Listener::OnValue) == D(b, &Listener::OnValue));
  EXPECT_FALSE(D(a, &Listener::OnValue) == D(a, &Listener::OnOther));
  EXPECT_TRUE(D(&FreeTwice) == D(&FreeTwice));
  EXPECT_FALSE(D(&FreeTwice) == D(&FreeThrice));
  auto lambda = [](int v) { return v; };
  // A copy shares the identity of the delegate it came from, so a stored lambda can be found again
  // only through a copy of its delegate.
  D first(lambda);
  D copy = first;
  EXPECT_TRUE(first == copy);
  EXPECT_FALSE(first == D(lambda)) << "each construction from a lambda is its own identity";
  EXPECT_TRUE(D() == nullptr);
  Plain plain;
  EXPECT_EQ(D(&plain, &Plain::Add)(5), 105);
  EXPECT_EQ(D(a, &Listener::OnValue)(4), 8);
}

TEST_F(DelegateTest, CallingADelegateOfADestroyedObjectIsALoggedNoOp) {
  auto* object = SceneObject::Create("Gone");
  Delegate<int(int)> d(object->AddComponent<Listener>(), &Listener::OnValue);
  // The lambda captures nothing; the Ref passed in front of it ties it to the object, so it dies
  // with that owner.
  Delegate<void()> owned_lambda(Ref<SceneObject>(object), [] { Note("lambda"); });
  EXPECT_TRUE(d.IsAlive());
  DestroyImmediate(object);
  EXPECT_FALSE(d.IsAlive());
  // With its target gone the call returns the default int 0, where a live target would have
  // returned 6.
  EXPECT_EQ(d(3), 0);
  owned_lambda();
  EXPECT_TRUE(Trace().empty());
  EXPECT_EQ(log->Count("its target object was destroyed"), 2u);
  Delegate<void()> empty;
  empty();
  EXPECT_TRUE(log->Contains("an empty delegate was called"));
}

// Unlike a delegate with a dead target, a bound call leaves no log line. It still returns a
// default value where one is needed, so method(4) gives 0 and not 8.
TEST_F(DelegateTest, BindDropsTheCallSilentlyOnceTheOwnerDied) {
  auto* object = SceneObject::Create("Owner");
  auto* listener = object->AddComponent<Listener>();
  std::function<void(int)> callback = Bind(Ref<Listener>(listener), [](int v) { Note("bound " + std::to_string(v)); });
  auto method = Bind(listener, &Listener::OnValue);
  callback(1);
  EXPECT_EQ(method(2), 4);
  DestroyImmediate(object);
  callback(3);
  EXPECT_EQ(method(4), 0);
  EXPECT_THAT(Trace(), ElementsAre("bound 1", "Owner got 2"));
  EXPECT_TRUE(log->Lines().empty());
}

// A one-shot callback field may clear or replace itself while it runs: its
// callable lives until the call returns.
TEST_F(DelegateTest, ACallMayClearOrReplaceTheDelegateItRunsThrough) {
  // Static so that the lambda can use them without a capture: after it assigns to slot, its own
  // captures must not be relied on.
  static std::weak_ptr<int> captured;
  static bool freedDuringCall;
  for (const bool replace : {false, true}) {
    SCOPED_TRACE(replace ? "replaced" : "cleared");
    Delegate<void()> slot;
    auto token = std::make_shared<int>(7);
    // Observed before the token moves into the closure. From then on only the closure owns the
    // int, so this expires exactly when the closure is destroyed.
    captured = token;
    freedDuringCall = false;
    slot = Delegate<void()>([token = std::move(token), &slot, replace] {
      if (replace)
        slot = Delegate<void()>([] { Note("the next callback"); });
      else
        slot = nullptr;
      // Only statics from here on: the closure's own members are not read.
      freedDuringCall = captured.expired();
    });
    slot();
    EXPECT_FALSE(freedDuringCall) << "the running callable was freed under it";
    EXPECT_TRUE(captured.expired()) << "and released once the call returned";
    EXPECT_EQ(static_cast<bool>(slot), replace);
    // Runs only in the replacing pass, which is why the trace holds a single line after both
    // passes.
    if (slot) slot();
  }
  EXPECT_THAT(Trace(), ElementsAre("the next callback"));
}

TEST_F(EventTest, AddTwiceCallsTwiceRemoveTakesTheLastRegistration) {
  auto* a = SceneObject::Create("A")->AddComponent<Listener>();
  auto* b = SceneObject::Create("B")->AddComponent<Listener>();
  Event<int> changed;
  using H = Event<int>::Handler;
  auto note_a = [a](int v) { a->OnValue(v); };
  H a_handler(a, &Listener::OnValue);
  changed += a_handler;
  changed += H(b, &Listener::OnValue);
  changed += H(a, &Listener::OnValue);
  changed(1);
  EXPECT_THAT(Trace(), ElementsAre("A got 1", "B got 1", "A got 1"));
  // The list is A, B, A. Removing the last match leaves A, B; removing the first would leave B, A
  // and reverse the next trace.
  changed -= H(a, &Listener::OnValue);  // the last one
  Trace().clear();
  changed(2);
  EXPECT_THAT(Trace(), ElementsAre("A got 2", "B got 2"));
  changed -= H(note_a);  // never added: nothing happens
  EXPECT_EQ(changed.size(), 2u);
}

TEST_F(EventTest, DispatchSurvivesChangesUnderIt) {
  Event<int> event;
  using H = Event<int>::Handler;
  auto* sender = SceneObject::Create("Sender")->AddComponent<Listener>();
  auto* target = SceneObject::Create("Target")->AddComponent<Listener>();
  H target_handler(target, &Listener::OnValue);
  H late([](int v) { Note("late " + std::to_string(v)); });
  // Limits the changes to the first dispatch; later calls of the meddler only leave a note.
  bool once = true;
  H meddler([&](int v) {
    Note("meddler " + std::to_string(v));
    if (!once) return;
    once = false;
    event += late;                          // add during dispatch: from the next call
    event -= target_handler;                // remove during dispatch: still called this time
    DestroyImmediate(sender->gameObject());  // the sender dies mid-dispatch
  });
  H sender_handler(sender, &Listener::OnValue);
  event += meddler;
  event += target_handler;
  event += sender_handler;
  // The call works through the handlers present when it began. Target was removed meanwhile but is
  // still called, late has to wait, and sender is skipped because its object is dead.
  event(1);
  EXPECT_THAT(Trace(), ElementsAre("meddler 1", "Target got 1"));  // dead sender skipped
  EXPECT_TRUE(log->Contains("dropped 1 handler(s)"));
  Trace().clear();
  event(2);
  EXPECT_THAT(Trace(), ElementsAre("meddler 2", "late 2"));
  // Of the three first handlers only the meddler is left, and late has joined it.
  EXPECT_EQ(event.size(), 2u);

  // Destroying a target during dispatch: skipped, then dropped.
  Trace().clear();
  event += target_handler;
  // Placed between two registrations of the same target, so the first one is called and the second
  // finds the object destroyed.
  event += H([&](int) { DestroyImmediate(target->gameObject()); });
  event += target_handler;
  event(3);
  EXPECT_THAT(Trace(), ElementsAre("meddler 3", "late 3", "Target got 3"));
  // Five handlers took part; both registrations of the dead target are dropped, leaving the
  // meddler, late and the destroying lambda.
  EXPECT_EQ(event.size(), 3u);
}

}  // namespace
}  // namespace engine::test
