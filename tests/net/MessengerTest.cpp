// Messenger and Messenger::Listener: order, duplicates, changes during a
// broadcast, signatures, owners and their removal.

#include "net/Messenger.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StaticReset.h"
#include "net/GlobalEvent.h"
#include "net/NetStatics.h"

namespace {

// A handler owner with a lifetime the engine controls, for the tests on member callbacks. Both
// methods count into the same field, and HitWith exists to have a signature with an argument.
class Counter : public engine::Component {
 public:
  void Hit() { ++hits; }
  void HitWith(int) { ++hits; }
  int hits = 0;
};

class MessengerTest : public ::testing::Test {
 protected:
  // A fresh bus: the net layer's registered statics, put back before and
  // after each test.
  void SetUp() override {
    // Registration has to come before the reset, which puts back only statics that are registered.
    Net::RegisterNetStatics();
    engine::ResetStatics();
    GlobalEvent::InitEventStrings();
  }
  // Tests leave handlers on the bus that capture the fixture or locals of the test body. The reset
  // drops them, so that no later broadcast can call into a finished test.
  void TearDown() override { engine::ResetStatics(); }

  // A handler that appends `name` to `calls`.
  Messenger::Callback<> Note(std::string name) {
    // Each call makes a distinct handler, even for the same name, while copies of one Callback
    // count as the same. A test that wants to remove a handler later therefore keeps the Callback
    // in a variable.
    return Messenger::Callback<>([this, name] { calls.push_back(name); });
  }

  // The runtime comes first, so it exists before the log capture and outlives it.
  engine::Runtime runtime{engine::ManualClock{}};
  engine::ScopedLogCapture log;
  std::vector<std::string> calls;
};

TEST_F(MessengerTest, BroadcastWithoutHandlersDoesNothing) {
  EXPECT_NO_THROW(Messenger::Broadcast("nobody"));
  EXPECT_NO_THROW(Messenger::Broadcast("nobody", 1, true));
  EXPECT_FALSE(Messenger::HasEvent("nobody"));
}

// Handler `a` is registered on both sides of B, so the result shows which registration a removal
// takes. A, B, A becomes A, B; taking off the first one would have left B, A.
TEST_F(MessengerTest, HandlersRunInRegistrationOrderAndOneAddedTwiceRunsTwice) {
  const auto a = Note("A");
  Messenger::AddGlobalListener("e", a);
  Messenger::AddGlobalListener("e", Note("B"));
  Messenger::AddGlobalListener("e", a);
  Messenger::Broadcast("e");
  EXPECT_EQ(calls, (std::vector<std::string>{"A", "B", "A"}));
  // Removing takes off the last registration only.
  calls.clear();
  Messenger::RemoveGlobalListener("e", a);
  Messenger::Broadcast("e");
  EXPECT_EQ(calls, (std::vector<std::string>{"A", "B"}));
}

TEST_F(MessengerTest, ATypedEventCarriesItsKeysArgumentsToOwnersAndGlobalHandlers) {
  static constexpr EventKey<std::string, int> kScored{"Scored"};
  std::vector<std::string> seen;
  Messenger::Listener owner;
  owner.AddListener(kScored, Messenger::Callback<std::string, int>(
                                 [&](std::string who, int points) { seen.push_back(who + std::to_string(points)); }));
  const Messenger::Callback<std::string, int> global([&](std::string who, int) { seen.push_back("global " + who); });
  // The owner's handler and the global one share a single list, so they run in registration order
  // and both count in ListenerCount.
  Messenger::AddGlobalListener(kScored, global);
  // A literal and a narrower integer convert to the key's types.
  Messenger::Broadcast(kScored, "ann", static_cast<short>(3));
  EXPECT_EQ(seen, (std::vector<std::string>{"ann3", "global ann"}));
  EXPECT_EQ(Messenger::ListenerCount(kScored), 2u);
  // The key names the same event as its text.
  Messenger::Broadcast("Scored", std::string("bo"), 1);
  // The broadcast by plain text adds one entry from each of the two handlers to the two already
  // there. Its arguments are given as an exact std::string and int, the types of the key.
  EXPECT_EQ(seen.size(), 4u);
  Messenger::RemoveGlobalListener(kScored, global);
  owner.RemoveAllListener();
  EXPECT_FALSE(Messenger::HasEvent("Scored"));
}

TEST_F(MessengerTest, ChangesDuringABroadcastTakeEffectFromTheNextOne) {
  const auto b = Note("B");
  const auto c = Note("C");
  // During the first broadcast A removes B and adds C, yet B still runs and C does not. During the
  // second, A adds C once more, and again that extra registration is not called until a later
  // broadcast.
  Messenger::AddGlobalListener("e", Messenger::Callback<>([&] {
                                 calls.push_back("A");
                                 Messenger::RemoveGlobalListener("e", b);
                                 Messenger::AddGlobalListener("e", c);
                               }));
  Messenger::AddGlobalListener("e", b);
  Messenger::Broadcast("e");
  EXPECT_EQ(calls, (std::vector<std::string>{"A", "B"}));
  calls.clear();
  Messenger::Broadcast("e");  // B is gone; the C that A added is there
  EXPECT_EQ(calls, (std::vector<std::string>{"A", "C"}));
}

// A handler that takes itself and others off during a broadcast passes
// over nobody: the whole list as it was when the broadcast began is called.
TEST_F(MessengerTest, AHandlerRemovingItselfAndOthersPassesOverNobody) {
  const auto a = Note("A");
  const auto c = Note("C");
  // Declared empty and assigned afterwards because the handler refers to itself. It captures by
  // reference and reads `b` only when it runs, by which time the assignment is complete.
  Messenger::Callback<> b;
  b = Messenger::Callback<>([&] {
    calls.push_back("B");
    Messenger::RemoveGlobalListener("e", b);
    Messenger::RemoveGlobalListener("e", a);  // already called
    Messenger::RemoveGlobalListener("e", c);  // not yet
    Messenger::AddGlobalListener("e", Note("D"));
  });
  for (const auto& handler : {a, b, c}) Messenger::AddGlobalListener("e", handler);
  Messenger::Broadcast("e");
  EXPECT_EQ(calls, (std::vector<std::string>{"A", "B", "C"}));
  calls.clear();
  Messenger::Broadcast("e");
  // A, B and C are all off the list, and D was added just once because B ran just once.
  EXPECT_EQ(calls, (std::vector<std::string>{"D"}));
}

TEST_F(MessengerTest, RemoveAllListenerTakesOffOnlyTheOwnersHandlers) {
  Messenger::Listener first;
  Messenger::Listener second;
  first.AddListener("shared", Note("first"));
  first.AddListener<int>("only-first", Messenger::Callback<int>([&](int) { calls.push_back("only"); }));
  second.AddListener("shared", Note("second"));
  // "shared" loses only the handler of `first`, while "only-first" loses its last handler and so
  // disappears as an event.
  first.RemoveAllListener();
  Messenger::Broadcast("shared");
  Messenger::Broadcast("only-first", 1);
  EXPECT_EQ(calls, (std::vector<std::string>{"second"}));
  EXPECT_FALSE(Messenger::HasEvent("only-first"));
  EXPECT_EQ(first.eventCount(), 0u);
  // A handler that was never registered matches nothing, so the handler of `second` must survive
  // the attempt.
  second.RemoveListener("shared", Note("not registered"));
  EXPECT_EQ(Messenger::ListenerCount("shared"), 1u);
  second.RemoveAllListener();
  EXPECT_FALSE(Messenger::HasEvent("shared"));
}

TEST_F(MessengerTest, AGlobalEventValueAndItsStringReachTheSameHandlers) {
  Messenger::Listener owner;
  // The handler is registered under the enum value and then reached through both forms, 5 by the
  // value and 6 by the text. SetUp calls InitEventStrings before any test uses such a value.
  owner.AddListener<int>(GlobalEvent_Type::货币_金币更新, Messenger::Callback<int>([&](int gold) {
                           calls.push_back(std::to_string(gold));
                         }));
  Messenger::Broadcast(GlobalEvent_Type::货币_金币更新, 5);
  Messenger::Broadcast("货币_金币更新", 6);
  EXPECT_EQ(calls, (std::vector<std::string>{"5", "6"}));
}

TEST_F(MessengerTest, SignaturesMustAgree) {
  Messenger::AddGlobalListener("e", Note("A"));
  // Adding a handler of another signature fails and keeps the list.
  EXPECT_THROW(Messenger::AddGlobalListener<int>("e", Messenger::Callback<int>([](int) {})), std::invalid_argument);
  Messenger::Listener owner;
  EXPECT_THROW(owner.AddListener<int>("e", Messenger::Callback<int>([](int) {})), std::invalid_argument);
  // The bus refused the handler, so the owner must not keep a record of it; otherwise its later
  // clean-up would try to remove something that was never added.
  EXPECT_EQ(owner.eventCount(), 0u);
  Messenger::Broadcast("e");
  EXPECT_EQ(calls, (std::vector<std::string>{"A"}));
  // A broadcast whose arguments do not fit fails before any handler runs.
  calls.clear();
  // Written out instead of using EXPECT_THROW because the message text is checked too. ADD_FAILURE
  // catches the case in which nothing is thrown.
  try {
    Messenger::Broadcast("e", 1);
    ADD_FAILURE() << "no failure";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Broadcasting message \"e\" but listeners have a different signature than the broadcaster.");
  }
  EXPECT_TRUE(calls.empty());
  // Exact types: an int64 broadcast does not reach int handlers; a string
  // literal reaches std::string handlers.
  Messenger::AddGlobalListener<int>("n", Messenger::Callback<int>([](int) {}));
  // Argument types are not converted for an event named by text, unlike the broadcast through an
  // EventKey, where a short reaches an int handler.
  EXPECT_THROW(Messenger::Broadcast("n", int64_t{1}), std::invalid_argument);
  Messenger::AddGlobalListener<std::string>("s", Messenger::Callback<std::string>([&](std::string text) {
                                              calls.push_back(text);
                                            }));
  Messenger::Broadcast("s", "literal");
  EXPECT_EQ(calls, (std::vector<std::string>{"literal"}));
}

TEST_F(MessengerTest, RemovalErrorsAreLoggedWithTheirTexts) {
  // An unknown event is only logged, whereas a signature that does not match is logged and thrown
  // as well. In the second case the list keeps its handler.
  Messenger::RemoveGlobalListener("unknown", Note("A"));
  EXPECT_TRUE(log->Contains(
      "Attempting to remove listener for type \"unknown\" but Messenger doesn't know about this event type."));
  Messenger::AddGlobalListener("e", Note("A"));
  EXPECT_THROW(Messenger::RemoveGlobalListener<int>("e", Messenger::Callback<int>([](int) {})), std::invalid_argument);
  EXPECT_TRUE(log->Contains(
      "Attempting to remove listener with inconsistent signature for event type e. Current listeners have type "
      "Callback and listener being removed has type Callback<int>"));
  EXPECT_EQ(Messenger::ListenerCount("e"), 1u);
}

TEST_F(MessengerTest, AFailingHandlerEndsTheBroadcastAndReachesTheBroadcaster) {
  // The throwing handler is registered first, so an empty `calls` proves that the one behind it
  // was never reached.
  Messenger::AddGlobalListener("e", Messenger::Callback<>([] { throw std::runtime_error("handler"); }));
  Messenger::AddGlobalListener("e", Note("after"));
  EXPECT_THROW(Messenger::Broadcast("e"), std::runtime_error);
  EXPECT_TRUE(calls.empty());
}

TEST_F(MessengerTest, HandlersOfDestroyedObjectsAreSkippedAndDropped) {
  auto* object = engine::SceneObject::Create("owner");
  auto* counter = object->AddComponent<Counter>();
  Messenger::AddGlobalListener("plain", Messenger::Callback<>(counter, &Counter::Hit));
  Messenger::AddGlobalListener("plain", Note("alive"));
  Messenger::AddGlobalListener<int>("with-arg", Messenger::Callback<int>(counter, &Counter::HitWith));
  Messenger::Broadcast("plain");
  EXPECT_EQ(counter->hits, 1);
  // The component is gone from here on, so `counter` must not be read again. The bus has to notice
  // by itself that the target of its two member handlers no longer exists.
  engine::DestroyImmediate(object);
  Messenger::Broadcast("plain");
  Messenger::Broadcast("with-arg", 3);
  // One entry comes from the broadcast before the destruction and one from the broadcast after it:
  // the dead handler ahead of it in the list does not end the broadcast.
  EXPECT_EQ(calls, (std::vector<std::string>{"alive", "alive"}));
  EXPECT_TRUE(log->Contains("del.Method is not Static, but inst is null, plain"));
  EXPECT_EQ(Messenger::ListenerCount("plain"), 1u);
  // Its only handler belonged to the destroyed object, so dropping that handler removes the event
  // too.
  EXPECT_FALSE(Messenger::HasEvent("with-arg"));
}

TEST_F(MessengerTest, MemberHandlersCompareByObjectAndFunction) {
  auto* counter = engine::SceneObject::Create("owner")->AddComponent<Counter>();
  Messenger::Listener owner;
  owner.AddListener("e", Messenger::Callback<>(counter, &Counter::Hit));
  // The Callback passed here is a second object built from the same component and function.
  // Equality of those two parts is enough to find the registration, whereas two lambda handlers
  // made separately would not match.
  owner.RemoveListener("e", Messenger::Callback<>(counter, &Counter::Hit));
  EXPECT_FALSE(Messenger::HasEvent("e"));
  EXPECT_EQ(owner.eventCount(), 0u);
}

TEST_F(MessengerTest, TheSignatureErrorCarriesTheEventName) {
  // The factory is called directly, without a broadcast. Its text has to stay the same as the one
  // a failed broadcast throws in SignaturesMustAgree.
  const auto error = Messenger::CreateBroadcastSignatureException("Net_Connected");
  EXPECT_STREQ(error.what(),
               "Broadcasting message \"Net_Connected\" but listeners have a different signature than the broadcaster.");
}

}  // namespace
