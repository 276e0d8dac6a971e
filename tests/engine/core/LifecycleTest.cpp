// Component hooks, their order and timing, enabling, destruction and Refs.

#include <stdexcept>

#include "TestSupport.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/ComponentStandIns.h"
#include "engine/core/OnceRegistration.h"
#include "engine/core/Time.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;
using LifecycleTest = EngineTest;

TEST_F(LifecycleTest, HooksRunInOrderAndStartRunsOnceBeforeFirstUpdate) {
  auto* object = SceneObject::Create("A");
  AddTracer(object, "a");
  EXPECT_THAT(Trace(), ElementsAre("a.Awake", "a.OnEnable"));
  Trace().clear();
  runtime.Step(0.1);
  runtime.Step(0.1);
  EXPECT_THAT(Trace(), ElementsAre("a.Start", "a.Update", "a.LateUpdate", "a.Update", "a.LateUpdate"));
  Trace().clear();
  DestroyImmediate(object);
  EXPECT_THAT(Trace(), ElementsAre("a.OnDisable", "a.OnDestroy"));
}

// A component that never woke (its object was never active) gets no
// OnDestroy, but hears that it is released, alone or with its object.
TEST_F(LifecycleTest, AComponentThatNeverWokeHearsItsReleaseInsteadOfOnDestroy) {
  auto* object = SceneObject::Create("A");
  object->SetActive(false);
  Tracer* first = AddTracer(object, "a");
  AddTracer(object, "b");
  EXPECT_TRUE(Trace().empty());
  DestroyImmediate(first);
  EXPECT_THAT(Trace(), ElementsAre("a.OnReleasedUnawoken"));
  Trace().clear();
  DestroyImmediate(object);
  EXPECT_THAT(Trace(), ElementsAre("b.OnReleasedUnawoken"));
}

// Added during Update: starts (and updates) from the next frame. Added in a
// BeginFrame hook: starts in the same frame.
class Spawner : public Component {
 protected:
  void Update() override {
    if (!spawned_) AddTracer(gameObject(), "late");
    spawned_ = true;
  }
  bool spawned_ = false;
};

TEST_F(LifecycleTest, StartTimingDependsOnWhenTheComponentWasAdded) {
  SceneObject::Create("S")->AddComponent<Spawner>();
  runtime.Step(0.1);
  EXPECT_THAT(Trace(), ElementsAre("late.Awake", "late.OnEnable"));
  Trace().clear();
  runtime.Step(0.1);
  EXPECT_THAT(Trace(), ElementsAre("late.Start", "late.Update", "late.LateUpdate"));

  Trace().clear();
  bool added = false;
  runtime.AddFrameHook(FramePhase::BeginFrame, [&] {
    if (!added) AddTracer(SceneObject::Create("H"), "hook");
    added = true;
  });
  runtime.Step(0.1);
  EXPECT_THAT(Trace(), ElementsAre("hook.Awake", "hook.OnEnable", "hook.Start", "late.Update", "hook.Update",
                                   "late.LateUpdate", "hook.LateUpdate"));
}

TEST_F(LifecycleTest, DisabledComponentStartsWhenFirstEnabled) {
  auto* object = SceneObject::Create("A");
  auto* tracer = AddTracer(object, "a");
  tracer->SetEnabled(false);
  runtime.Step(0.1);
  EXPECT_THAT(Trace(), ElementsAre("a.Awake", "a.OnEnable", "a.OnDisable"));
  Trace().clear();
  tracer->SetEnabled(true);
  runtime.Step(0.1);
  EXPECT_THAT(Trace(), ElementsAre("a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"));
  EXPECT_TRUE(tracer->isActiveAndEnabled());
}

// A renewed component is a new one to the game: old Refs are null, Start
// runs again once it is live, its updates go on under the new id. A live
// component or one being destroyed is not renewed.
TEST_F(LifecycleTest, ARenewedComponentGetsANewIdAndStartsAgain) {
  auto* object = SceneObject::Create("A");
  auto* tracer = AddTracer(object, "a");
  runtime.Step(0.1);
  const Ref<Component> before(tracer);
  EXPECT_FALSE(tracer->Renew());  // live
  object->SetActive(false);
  Trace().clear();
  ASSERT_TRUE(tracer->Renew());
  EXPECT_FALSE(before);
  const Ref<Component> after(tracer);
  EXPECT_TRUE(after);
  EXPECT_NE(after.id(), before.id());
  object->SetActive(true);
  runtime.Step(0.1);
  runtime.Step(0.1);
  EXPECT_THAT(Trace(), ElementsAre("a.OnEnable", "a.Start", "a.Update", "a.LateUpdate", "a.Update", "a.LateUpdate"));

  object->SetActive(false);
  Destroy(tracer);
  EXPECT_FALSE(tracer->Renew());  // being destroyed
}

TEST_F(LifecycleTest, ActivationFollowsTheHierarchy) {
  auto* parent = SceneObject::Create("P");
  auto* child = SceneObject::Create("C", parent);
  parent->SetActive(false);
  AddTracer(child, "c");  // inactive in hierarchy: no Awake yet
  EXPECT_TRUE(Trace().empty());
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());
  parent->SetActive(true);
  EXPECT_THAT(Trace(), ElementsAre("c.Awake", "c.OnEnable"));
  Trace().clear();
  child->SetParent(nullptr);
  parent->SetActive(false);
  EXPECT_TRUE(Trace().empty()) << "no longer below the deactivated parent";
  child->SetParent(parent);
  EXPECT_THAT(Trace(), ElementsAre("c.OnDisable"));
}

TEST_F(LifecycleTest, DeferredDestroyHappensAtTheEndOfTheFrameImmediateAtOnce) {
  auto* deferred = SceneObject::Create("Deferred");
  auto* immediate = SceneObject::Create("Immediate");
  AddTracer(deferred, "d");
  AddTracer(immediate, "i");
  Ref<SceneObject> deferred_ref = deferred;
  Ref<SceneObject> immediate_ref = immediate;
  Trace().clear();

  struct Check {
    Ref<SceneObject> d, i;
    std::vector<std::string> seen;
  } check{deferred_ref, immediate_ref, {}};
  // Destroys both from inside the frame and looks at them again later in it.
  runtime.AddFrameHook(FramePhase::AfterUpdate, [&] {
    if (Time::frameCount() != 1) return;
    Destroy(check.d.get());
    DestroyImmediate(check.i.get());
    check.seen.push_back(std::string("d alive ") + (check.d ? "yes" : "no"));
    check.seen.push_back(std::string("d destroying ") + (check.d->isBeingDestroyed() ? "yes" : "no"));
    check.seen.push_back(std::string("i alive ") + (check.i ? "yes" : "no"));
  });
  runtime.AddFrameHook(FramePhase::EndOfFrame, [&] {
    if (Time::frameCount() == 1) check.seen.push_back(std::string("d at end ") + (check.d ? "yes" : "no"));
  });
  runtime.Step(0.1);
  EXPECT_THAT(check.seen, ElementsAre("d alive yes", "d destroying yes", "i alive no", "d at end yes"));
  EXPECT_FALSE(deferred_ref);
  EXPECT_TRUE(deferred_ref == nullptr);
  // The deferred one still got its LateUpdate in the frame it was destroyed.
  EXPECT_THAT(Trace(), ElementsAre("d.Start", "i.Start", "d.Update", "i.Update", "i.OnDisable", "i.OnDestroy",
                                   "d.LateUpdate", "d.OnDisable", "d.OnDestroy"));
}

TEST_F(LifecycleTest, DestroyTwiceIsReportedAndHappensOnce) {
  auto* object = SceneObject::Create("Twice");
  AddTracer(object, "x");
  Trace().clear();
  Destroy(object);
  Destroy(object);
  EXPECT_TRUE(log->Contains("\"Twice\" is already queued for destruction"));
  runtime.Step(0.1);
  EXPECT_THAT(Trace(), ElementsAre("x.Start", "x.Update", "x.LateUpdate", "x.OnDisable", "x.OnDestroy"));
}

TEST_F(LifecycleTest, DestroyAfterDelayUsesScaledTime) {
  Ref<SceneObject> tip = SceneObject::Create("Tip");
  Destroy(tip.get(), 0.3f);
  runtime.StepFrames(2, 0.1);
  EXPECT_TRUE(tip);
  runtime.Step(0.1);
  EXPECT_FALSE(tip);
}

TEST_F(LifecycleTest, DestroyingAnObjectDestroysChildrenFirstAndNullsEveryRef) {
  auto* root = SceneObject::Create("Root");
  auto* a = SceneObject::Create("A", root);
  auto* a1 = SceneObject::Create("A1", a);
  auto* b = SceneObject::Create("B", root);
  AddTracer(root, "root");
  AddTracer(a, "a");
  AddTracer(a1, "a1");
  Ref<Component> b_tracer = AddTracer(b, "b");
  Ref<SceneObject> a1_ref = a1;
  Trace().clear();
  const size_t live_before = ObjectDB::LiveCount();
  DestroyImmediate(root);
  EXPECT_THAT(Trace(), ElementsAre("a1.OnDisable", "a1.OnDestroy", "a.OnDisable", "a.OnDestroy", "b.OnDisable",
                                   "b.OnDestroy", "root.OnDisable", "root.OnDestroy"));
  EXPECT_FALSE(a1_ref);
  EXPECT_FALSE(b_tracer);
  EXPECT_EQ(ObjectDB::LiveCount(), live_before - 8);
  EXPECT_EQ(runtime.scene().rootCount(), 0);
}

TEST_F(LifecycleTest, RefSlotReuseNeverRevivesAnOldRef) {
  Ref<SceneObject> old_ref = SceneObject::Create("Old");
  DestroyImmediate(old_ref.get());
  Ref<SceneObject> fresh = SceneObject::Create("New");  // likely reuses the slot
  EXPECT_FALSE(old_ref);
  EXPECT_TRUE(fresh);
  EXPECT_FALSE(old_ref == fresh);
  EXPECT_TRUE(old_ref == Ref<SceneObject>()) << "destroyed compares equal to none";
}

// A component that destroys its own object from its own Update: the memory
// must stay valid until the hook returns (checked by ASan/valgrind runs and by
// touching a member after the call).
class SelfDestroyer : public Component {
 public:
  int after = 0;

 protected:
  void Update() override {
    DestroyImmediate(gameObject());
    after = 42;  // still our memory
    Note("after " + std::to_string(after));
  }
};

TEST_F(LifecycleTest, ComponentMayDestroyItsOwnObjectImmediatelyFromItsHook) {
  Ref<SceneObject> object = SceneObject::Create("Self");
  object->AddComponent<SelfDestroyer>();
  runtime.Step(0.1);
  EXPECT_FALSE(object);
  EXPECT_THAT(Trace(), ElementsAre("after 42"));
}

TEST_F(LifecycleTest, CallbackScopeKeepsMemoryOfObjectsDestroyedInsideIt) {
  auto* object = SceneObject::Create("Scoped");
  Ref<SceneObject> ref = object;
  {
    Runtime::CallbackScope scope;  // as a dispatcher running a handler between frames
    DestroyImmediate(object);
    EXPECT_FALSE(ref);
    EXPECT_EQ(object->name(), "Scoped");  // still valid memory until the scope ends
  }
  EXPECT_EQ(runtime.scene().rootCount(), 0);
}

// The singleton pattern: a duplicate destroys itself in Awake.
class Singleton : public Component {
 public:
  static inline Ref<Singleton> instance;

 protected:
  void Awake() override {
    if (instance) {
      DestroyImmediate(gameObject());
      return;
    }
    instance = this;
  }
};

TEST_F(LifecycleTest, AddComponentAnswersNullWhenAwakeDestroyedTheObject) {
  Singleton::instance = {};
  EXPECT_NE(SceneObject::Create("Main")->AddComponent<Singleton>(), nullptr);
  Ref<SceneObject> second = SceneObject::Create("Main");
  EXPECT_EQ(second->AddComponent<Singleton>(), nullptr);
  EXPECT_FALSE(second);
  EXPECT_EQ(runtime.scene().rootCount(), 1);
}

class Thrower : public Component {
 protected:
  void Update() override { throw std::runtime_error("boom"); }
};

TEST_F(LifecycleTest, ThrowingUpdateIsLoggedAndTheNextComponentStillUpdates) {
  SceneObject::Create("Bad")->AddComponent<Thrower>();
  AddTracer(SceneObject::Create("Good"), "good");
  Trace().clear();
  runtime.Step(0.1);
  EXPECT_THAT(Trace(), ElementsAre("good.Start", "good.Update", "good.LateUpdate"));
  auto lines = log->Matching("boom");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].level, LogLevel::Exception);
  EXPECT_NE(lines[0].text.find("Update on \"Bad\""), std::string::npos) << lines[0].text;
  EXPECT_NE(lines[0].text.find("Thrower"), std::string::npos) << lines[0].text;
}

// Update loop changed under it: one component adds, disables, destroys
// others (and itself) during its Update.
class Meddler : public Component {
 public:
  std::function<void()> action;

 protected:
  void Update() override {
    Note("meddler");
    if (action) std::exchange(action, nullptr)();
  }
};

TEST_F(LifecycleTest, UpdateLoopSurvivesChangesDuringDispatch) {
  auto* meddler = SceneObject::Create("M")->AddComponent<Meddler>();
  Ref<Tracer> victim = AddTracer(SceneObject::Create("Victim"), "victim");
  Ref<Tracer> disabled = AddTracer(SceneObject::Create("Disabled"), "disabled");
  runtime.Step(0.1);
  Trace().clear();

  struct Case {
    const char* name;
    std::function<void()> action;
    std::vector<std::string> expected;
  };
  std::vector<Case> cases;
  cases.push_back({"add during dispatch",
                   [] { AddTracer(SceneObject::Create("New"), "new"); },
                   {"meddler", "new.Awake", "new.OnEnable", "victim.Update", "disabled.Update", "victim.LateUpdate",
                    "disabled.LateUpdate"}});
  cases.push_back({"disable the next",
                   [victim] { victim->SetEnabled(false); },
                   {"new.Start", "meddler", "victim.OnDisable", "disabled.Update", "new.Update", "disabled.LateUpdate",
                    "new.LateUpdate"}});
  cases.push_back({"destroy a target at once",
                   [disabled] { DestroyImmediate(disabled->gameObject()); },
                   {"meddler", "disabled.OnDisable", "disabled.OnDestroy", "new.Update", "new.LateUpdate"}});
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    Trace().clear();
    meddler->action = c.action;
    runtime.Step(0.1);
    EXPECT_EQ(Trace(), c.expected);
  }
  // Destroying the sender (itself) in the middle of the pass.
  Trace().clear();
  Ref<Meddler> sender = meddler;
  meddler->action = [meddler] { DestroyImmediate(meddler->gameObject()); };
  runtime.Step(0.1);
  EXPECT_FALSE(sender);
  EXPECT_THAT(Trace(), ElementsAre("meddler", "new.Update", "new.LateUpdate"));
}

// No Update override: never put on the per-frame list.
class Passive : public Component {};
class PrivateUpdate : public Component {
 public:
  int count = 0;

 private:
  void Update() override { ++count; }
};
class DerivedOfPrivate : public PrivateUpdate {};

TEST_F(LifecycleTest, OnlyTypesThatOverrideUpdateAreDispatched) {
  EXPECT_FALSE(detail::TypeOf<Passive>().has_update);
  EXPECT_FALSE(detail::TypeOf<Passive>().has_late_update);
  EXPECT_TRUE(detail::TypeOf<PrivateUpdate>().has_update);
  EXPECT_TRUE(detail::TypeOf<DerivedOfPrivate>().has_update);
  EXPECT_TRUE(detail::TypeOf<Tracer>().has_late_update);
  auto* derived = SceneObject::Create("D")->AddComponent<DerivedOfPrivate>();
  runtime.StepFrames(3, 0.1);
  EXPECT_EQ(derived->count, 3);
}

class Base : public Component {};
class Derived : public Base {
 public:
  int value = 7;
};
class Other : public Component {};

TEST_F(LifecycleTest, ComponentsAreFoundByTypeOnTheObjectChildrenAndParents) {
  auto* root = SceneObject::Create("Root");
  auto* mid = SceneObject::Create("Mid", root);
  auto* leaf = SceneObject::Create("Leaf", mid);
  auto* hidden = SceneObject::Create("Hidden", root);
  hidden->SetActive(false);
  auto* derived = leaf->AddComponent<Derived>();
  auto* hidden_other = hidden->AddComponent<Other>();
  mid->AddComponent<Other>();
  EXPECT_EQ(leaf->GetComponent<Base>(), derived);
  EXPECT_EQ(leaf->GetComponent<Other>(), nullptr);
  EXPECT_EQ(root->GetComponentInChildren<Base>(), derived);
  EXPECT_EQ(root->GetComponentsInChildren<Other>().size(), 1u);
  EXPECT_EQ(root->GetComponentsInChildren<Other>(true).size(), 2u);
  EXPECT_EQ(hidden->GetComponentInChildren<Other>(), nullptr);
  EXPECT_EQ(hidden->GetComponentInChildren<Other>(true), hidden_other);
  EXPECT_EQ(derived->GetComponentInParent<Other>(), mid->GetComponent<Other>());
  EXPECT_EQ(root->GetComponentInParent<Derived>(), nullptr);
  // One component as a type, asked twice: the second answer comes from
  // what the first learnt, and must be the same.
  for (int ask = 0; ask < 2; ++ask) {
    EXPECT_EQ(SceneObject::As<Base>(leaf->GetComponentAt(0)), derived);
    EXPECT_EQ(SceneObject::As<Derived>(leaf->GetComponentAt(0)), derived);
    EXPECT_EQ(SceneObject::As<Other>(leaf->GetComponentAt(0)), nullptr);
    EXPECT_EQ(SceneObject::As<Derived>(hidden_other), nullptr);
  }
  EXPECT_EQ(SceneObject::As<Base>(static_cast<Component*>(nullptr)), nullptr);
}

TEST_F(LifecycleTest, ComponentsAreCreatedByRegisteredClassName) {
  ComponentRegistry::Register<Derived>("Derived").Field("value", &Derived::value);
  auto* object = SceneObject::Create("R");
  Component* made = object->AddComponent("Derived");
  ASSERT_NE(dynamic_cast<Derived*>(made), nullptr);
  EXPECT_EQ(made->typeName(), "Derived");
  EXPECT_EQ(object->GetComponent("Derived"), made);
  const ComponentField* field = made->type().FindField("value");
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->type, std::type_index(typeid(int)));
  *static_cast<int*>(field->address(*made)) = 11;
  EXPECT_EQ(static_cast<Derived*>(made)->value, 11);

  EXPECT_EQ(object->AddComponent("NoSuchClass"), nullptr);
  EXPECT_TRUE(log->Contains("no component class \"NoSuchClass\""));
  ComponentRegistry::Register<Other>("Derived");
  EXPECT_TRUE(log->Contains("\"Derived\" is already registered"));
}

class StoodIn : public Component {};
class RealOne : public Component {};

// A stand-in holds a name until the stand-ins end, over the class
// registered under it before and over one registered meanwhile, and takes
// no name from a class registered afterwards.
TEST_F(LifecycleTest, AStandInHoldsItsNameUntilTheStandInsEnd) {
  StandInComponent<StoodIn>("StoodInWindow");
  auto* object = SceneObject::Create("W");
  EXPECT_NE(dynamic_cast<StoodIn*>(object->AddComponent("StoodInWindow")), nullptr);
  // The client registers its own class meanwhile: kept behind, no error.
  ComponentRegistry::Register<RealOne>("StoodInWindow");
  EXPECT_NE(dynamic_cast<StoodIn*>(object->AddComponent("StoodInWindow")), nullptr);
  EXPECT_FALSE(log->Contains("already registered"));
  EndComponentStandIns();
  EXPECT_NE(dynamic_cast<RealOne*>(object->AddComponent("StoodInWindow")), nullptr);
  // Over a registered class, and gone again.
  StandInComponent<StoodIn>("StoodInWindow");
  EXPECT_NE(dynamic_cast<StoodIn*>(object->AddComponent("StoodInWindow")), nullptr);
  EndComponentStandIns();
  EXPECT_EQ(ComponentRegistry::Find("StoodInWindow")->type, std::type_index(typeid(RealOne)));
  // A stand-in for a name nobody registered leaves nothing.
  StandInComponent<StoodIn>("NobodysWindow");
  EndComponentStandIns();
  EXPECT_EQ(ComponentRegistry::Find("NobodysWindow"), nullptr);
}

class OnceOnly : public Component {};

// What one test registers by name ends with it, so that the next test run in
// the same process registers its own class under the name without an error;
// what was registered before the test and what a once-per-process
// registration made stay.
TEST_F(LifecycleTest, ATestsRegistrationsEndWithItAndTheNextTestRegistersItsOwnClass) {
  ComponentRegistry::Register<RealOne>("BeforeTheTests");
  BeginTestRegistrations();
  ComponentRegistry::Register<StoodIn>("DoubledWindow");
  {
    const OnceRegistration once;
    ComponentRegistry::Register<OnceOnly>("OnceOnlyWindow");
  }
  EndTestRegistrations();
  EXPECT_EQ(ComponentRegistry::Find("DoubledWindow"), nullptr);
  ASSERT_NE(ComponentRegistry::Find("OnceOnlyWindow"), nullptr);
  EXPECT_EQ(ComponentRegistry::Find("OnceOnlyWindow")->type, std::type_index(typeid(OnceOnly)));
  ASSERT_NE(ComponentRegistry::Find("BeforeTheTests"), nullptr);

  // The next test: the client's class under the name the double held.
  BeginTestRegistrations();
  ComponentRegistry::Register<RealOne>("DoubledWindow");
  auto* object = SceneObject::Create("W");
  EXPECT_NE(dynamic_cast<RealOne*>(object->AddComponent("DoubledWindow")), nullptr);
  // Within one test a second class for a name is still refused.
  ComponentRegistry::Register<StoodIn>("DoubledWindow");
  EXPECT_TRUE(log->Contains("\"DoubledWindow\" is already registered"));
  EndTestRegistrations();
  EXPECT_EQ(ComponentRegistry::Find("DoubledWindow"), nullptr);
  EXPECT_NE(ComponentRegistry::Find("BeforeTheTests"), nullptr);
}

class Sealed final : public Component {};

// A final class is found however its component came to be: added by type,
// by registered name, or copied with its object.
TEST_F(LifecycleTest, AFinalClassIsFoundHoweverItsComponentWasMade) {
  ComponentRegistry::Register<Sealed>("Sealed");
  auto* object = SceneObject::Create("S");
  object->AddComponent<Other>();
  EXPECT_EQ(object->GetComponent<Sealed>(), nullptr);
  auto* typed = object->AddComponent<Sealed>();
  Component* named = object->AddComponent("Sealed");
  EXPECT_EQ(object->GetComponent<Sealed>(), typed);
  EXPECT_EQ(object->GetComponents<Sealed>(), (std::vector<Sealed*>{typed, static_cast<Sealed*>(named)}));
  SceneObject* copy = Instantiate(object);
  ASSERT_EQ(copy->GetComponents<Sealed>().size(), 2u);
  EXPECT_NE(copy->GetComponent<Sealed>(), typed);
  EXPECT_EQ(SceneObject::Create("child", copy)->GetComponentInParent<Sealed>(), copy->GetComponent<Sealed>());
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject) {
  auto* object = SceneObject::Create("O");
  Ref<Tracer> tracer = AddTracer(object, "a");
  Other* other = object->AddComponent<Other>();
  Trace().clear();
  Destroy(tracer.get());
  EXPECT_TRUE(tracer);
  runtime.Step(0.1);
  EXPECT_FALSE(tracer);
  EXPECT_EQ(object->componentCount(), 1);
  EXPECT_EQ(object->GetComponentAt(0), other);
  EXPECT_THAT(Trace(), ElementsAre("a.Start", "a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"));
  object->RemoveComponent(other);
  EXPECT_EQ(object->componentCount(), 0);
}

class AddsOnDestroy : public Component {
 public:
  static inline bool added_null = false;

 protected:
  void OnDestroy() override { added_null = gameObject()->AddComponent<Other>() == nullptr; }
};

TEST_F(LifecycleTest, AddComponentOnAnObjectBeingDestroyedIsRefused) {
  auto* object = SceneObject::Create("Dying");
  object->AddComponent<AddsOnDestroy>();
  DestroyImmediate(object);
  EXPECT_TRUE(AddsOnDestroy::added_null);
  EXPECT_TRUE(log->Contains("\"Dying\" is being destroyed"));
}

}  // namespace
}  // namespace engine::test
