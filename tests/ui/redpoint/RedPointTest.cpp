/*
 * Drives red-point listeners through the real event bus and a simulated clock, and watches their
 * dots and the manager's queue. A broadcast makes a listener queue itself with the manager; one
 * second after the first request a pass runs the queued checks, and each result shows or hides
 * that listener's dot. A listener also asks once on its own first frame, so several tests let that
 * pass run out and zero their counters before the part they measure. Time moves only through
 * stepped frames, so the delays tested here are exact to one frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "net/NetStatics.h"
#include "support/RuntimeFixture.h"
#include "ui/redpoint/RPPListener.h"
#include "ui/redpoint/RedPointManager.h"

namespace {

using RPP::RedPointManager;
using RPP::RPPListener;

// Two distinct events, so a test can wake one listener without the other, or show that an event
// nobody watches has no effect.
constexpr GlobalEvent_Type kWatched = GlobalEvent_Type::红点_坐骑_新坐骑;
constexpr GlobalEvent_Type kOther = GlobalEvent_Type::红点_坐骑_普通培养;

// Each test gets a fresh runtime with one manager on its own object. Buttons are made by the tests
// themselves, since the moment a listener is added and registered is part of what they check.
class RedPointTest : public engine::testing::RuntimeFixture {
 protected:
  // The manager's type must be registered before AddComponent, which finds it by its string name.
  // The event strings are filled in after the base's reset, ready for the GetString lookups.
  void SetUp() override {
    // The bus the red points listen on, cleared by the base's reset.
    Net::RegisterNetStatics();
    RuntimeFixture::SetUp();
    GlobalEvent::InitEventStrings();
    RedPointManager::Register();
    manager_ = engine::SceneObject::Create("WindowManager")->AddComponent("RPP.RedPointManager");
    ASSERT_NE(manager_, nullptr);
  }

  // Dereferences the live instance, so it must not be called once a test has destroyed the
  // manager's object.
  RedPointManager& manager() { return *RedPointManager::Instance(); }

  // A button with a hidden "RedPoint" child (or none) and a listener.
  RPPListener* MakeButton(const std::string& name, bool withDot = true) {
    // The dot starts hidden, so a dot seen shown later can only come from a check that returned
    // true. It is already in place when the listener is added.
    engine::SceneObject* button = engine::SceneObject::Create(name);
    if (withDot) engine::SceneObject::Create("RedPoint", button)->SetActive(false);
    return button->AddComponent<RPPListener>();
  }
  // Reads the dot's own flag, not whether its parents are active, so a dot under a hidden button
  // can still count as shown. A listener without a dot counts as not shown.
  static bool DotShown(RPPListener* listener) {
    return listener->redPointObj() && listener->redPointObj()->activeSelf();
  }
  // Steps frames of `dt` until the clock has advanced by `seconds`.
  void Advance(double seconds, double dt = 0.05) {
    // The small allowance absorbs rounding in the summed clock: 24 steps of 0.05 may end a hair
    // below 1.2, and without it one extra frame would run. Time that is not a multiple of dt is
    // rounded up to a whole frame.
    const double end = engine::Time::time() + seconds - 1e-9;
    while (engine::Time::time() < end) Step(dt);
  }

  engine::Component* manager_ = nullptr;
};

TEST_F(RedPointTest, TenEventsWithinHalfASecondCauseOneCheckOneSecondAfterTheFirst) {
  RPPListener* listener = MakeButton("btn_mount");
  int checks = 0;
  listener->RegRPPEvents({kWatched}, [&] {
    ++checks;
    return true;
  });
  Step();  // the listener's first frame asks once as well
  Advance(1.2);
  ASSERT_EQ(checks, 1);
  ASSERT_TRUE(DotShown(listener));
  checks = 0;

  // The events fall at 0, 0.05 and so on up to 0.45 s after this time, and the loop ends at 0.5 s.
  // The check is due at 1.0 s, counted from the first event; a wait restarted by each event would
  // end only at 1.45 s.
  const double first = engine::Time::time();
  for (int i = 0; i < 10; ++i) {
    Messenger::Broadcast(kWatched);
    Step(0.05);
  }
  EXPECT_EQ(manager().RedPoints.size(), 1u) << "queued once however many events";
  while (engine::Time::time() < first + 1.0 - 1e-9) {
    EXPECT_EQ(checks, 0) << "no check before the second is over, at t=" << engine::Time::time() - first;
    Step(0.05);
  }
  EXPECT_EQ(checks, 1);
  EXPECT_TRUE(manager().RedPoints.empty());
  EXPECT_FALSE(manager().waitUpdateRedPoint.IsRunning());
  Advance(2);
  EXPECT_EQ(checks, 1) << "nothing more without a new event";
}

TEST_F(RedPointTest, DotFollowsTheCheckAtTheNextPassAfterAWatchedEvent) {
  RPPListener* listener = MakeButton("btn_task");
  bool wanted = true;
  listener->RegRPPEvents({kWatched, kOther}, [&] { return wanted; });
  // Asks directly, without an event, so the dot is up before the real subject of the test, the
  // change of the wanted value, begins.
  listener->OnUpdateEvent();
  Advance(1.1);
  ASSERT_TRUE(DotShown(listener));

  wanted = false;
  Advance(1.5);
  EXPECT_TRUE(DotShown(listener)) << "the check only runs after a watched event";
  Messenger::Broadcast(kOther);
  // 0.9 s lies just inside the one-second wait and the next 0.2 s crosses its end, which pins the
  // change of the dot between the two.
  Advance(0.9);
  EXPECT_TRUE(DotShown(listener));
  Advance(0.2);
  EXPECT_FALSE(DotShown(listener));
}

TEST_F(RedPointTest, ListenerWithoutDotOrCheckNeverQueues) {
  int checks = 0;
  RPPListener* noDot = MakeButton("btn_plain", false);
  noDot->RegRPPEvents({kWatched}, [&] {
    ++checks;
    return true;
  });
  RPPListener* noCheck = MakeButton("btn_nocheck");
  // Registered without a check function: the broadcast still reaches this listener, but it has
  // nothing to run and so must not start a wait.
  noCheck->RegRPPEvents({kWatched});
  Step();
  Messenger::Broadcast(kWatched);
  EXPECT_TRUE(manager().RedPoints.empty());
  EXPECT_FALSE(manager().waitUpdateRedPoint.IsRunning());
  Advance(1.5);
  EXPECT_EQ(checks, 0);
  EXPECT_FALSE(DotShown(noCheck));

  // A dot named by code works like the child.
  engine::SceneObject* dot = engine::SceneObject::Create("Dot", noDot->gameObject());
  dot->SetActive(false);
  // Neither events nor check are registered again: those given while the dot was missing take
  // effect as soon as there is a dot to drive.
  noDot->SetRedPointObject(dot);
  Messenger::Broadcast(kWatched);
  Advance(1.1);
  EXPECT_EQ(checks, 1);
  EXPECT_TRUE(dot->activeSelf());
}

TEST_F(RedPointTest, ListenerDestroyedDuringTheWaitIsSkipped) {
  int goneChecks = 0, keptChecks = 0;
  RPPListener* gone = MakeButton("btn_gone");
  gone->RegRPPEvents({kWatched}, [&] {
    ++goneChecks;
    return true;
  });
  RPPListener* kept = MakeButton("btn_kept");
  kept->RegRPPEvents({kWatched}, [&] {
    ++keptChecks;
    return true;
  });
  Step();
  Advance(1.1);  // the first-frame requests
  goneChecks = keptChecks = 0;

  Messenger::Broadcast(kWatched);
  ASSERT_EQ(manager().RedPoints.size(), 2u);
  // Destroys the button 0.3 s into the wait, when it is already queued. The pass at 1.0 s must
  // therefore cope with an entry whose listener is gone, and still empty the queue.
  Step(0.3);
  engine::DestroyImmediate(gone->gameObject());
  EXPECT_EQ(Messenger::ListenerCount(GlobalEvent::GetString(kWatched)), 1u) << "its registration ended with it";
  Advance(1);
  EXPECT_EQ(goneChecks, 0);
  EXPECT_EQ(keptChecks, 1);
  EXPECT_TRUE(manager().RedPoints.empty());
}

// A window's listener can register and die without its object ever being
// shown (a page built inactive and closed unseen): it never woke, so only
// its end can take its registrations off the bus.
TEST_F(RedPointTest, AListenerThatNeverWokeLeavesNoRegistrationBehind) {
  engine::SceneObject* page = engine::SceneObject::Create("page");
  // The page is hidden before the listener is added beneath it; the other way round, the listener
  // could wake and the case would be lost.
  page->SetActive(false);
  RPPListener* listener = engine::SceneObject::Create("btn_hidden", page)->AddComponent<RPPListener>();
  listener->RegRPPEvents({kWatched}, [] { return true; });
  ASSERT_EQ(Messenger::ListenerCount(GlobalEvent::GetString(kWatched)), 1u);
  engine::DestroyImmediate(page);
  EXPECT_EQ(Messenger::ListenerCount(GlobalEvent::GetString(kWatched)), 0u);
  Messenger::Broadcast(kWatched);
  Advance(1.1);
  EXPECT_TRUE(manager().RedPoints.empty());
}

// A button hidden when its listener is put on (a claim button of a gift
// already taken) still runs its check on its events, and the check may
// show the button again.
TEST_F(RedPointTest, AListenerOnAHiddenButtonRunsItsCheckOnItsEvents) {
  engine::SceneObject* page = engine::SceneObject::Create("page");
  engine::SceneObject* button = engine::SceneObject::Create("btn_get", page);
  engine::SceneObject::Create("RedPoint", button)->SetActive(false);
  button->SetActive(false);
  RPPListener* listener = button->AddComponent<RPPListener>();
  bool offered = false;
  int checks = 0;
  listener->RegRPPEvents({kWatched}, [&] {
    ++checks;
    button->SetActive(offered);
    return offered;
  });
  // Asked by hand, as a hidden button cannot be relied on to have a first frame that asks for it.
  listener->OnUpdateEvent();
  Advance(1.1);
  ASSERT_EQ(checks, 1);
  EXPECT_FALSE(button->activeSelf());

  offered = true;
  Messenger::Broadcast(kWatched);
  Advance(1.1);
  EXPECT_EQ(checks, 2);
  EXPECT_TRUE(button->activeSelf());
  EXPECT_TRUE(DotShown(listener));
}

// Both bounds are exclusive: 3 and 6 register 4 and 5 only. This suits ranges given by marker
// values on either side of the real events.
TEST_F(RedPointTest, RangeRegistersTheValuesStrictlyBetween) {
  RPPListener* listener = MakeButton("btn_range");
  listener->RegRPPEvents(3, 6);
  EXPECT_EQ(listener->listener().eventCount(), 2u);
  for (int value : {3, 4, 5, 6}) {
    const std::string name = GlobalEvent::GetString(static_cast<GlobalEvent_Type>(value));
    EXPECT_EQ(Messenger::ListenerCount(name), value == 4 || value == 5 ? 1u : 0u) << name;
  }
}

TEST_F(RedPointTest, RequestDuringAPassJoinsItAndAFreshRequestStartsANewPass) {
  RPPListener* second = MakeButton("btn_second");
  int secondChecks = 0;
  second->RegRPPEvents({kOther}, [&] {
    ++secondChecks;
    return true;
  });
  RPPListener* first = MakeButton("btn_first");
  int firstChecks = 0;
  // The first check fires the event the second listener watches.
  first->RegRPPEvents({kWatched}, [&] {
    ++firstChecks;
    Messenger::Broadcast(kOther);
    return false;
  });
  Step();
  Advance(1.1);
  firstChecks = secondChecks = 0;

  Messenger::Broadcast(kWatched);
  // 1.05 s covers one pass and a frame. Had the second listener's request been put off to a pass
  // of its own, its check would come about a second later and the count here would still be 0.
  Advance(1.05);
  EXPECT_EQ(firstChecks, 1);
  EXPECT_EQ(secondChecks, 1) << "queued during the pass, checked in it";
  EXPECT_FALSE(manager().waitUpdateRedPoint.IsRunning());

  Messenger::Broadcast(kOther);
  EXPECT_TRUE(manager().waitUpdateRedPoint.IsRunning());
  Advance(1.05);
  EXPECT_EQ(secondChecks, 2);
}

// A check that destroys its own button and another one during the pass
// passes over nobody: the listeners behind it are still checked, one it
// destroyed before its turn is skipped, and a button made meanwhile joins.
TEST_F(RedPointTest, ACheckDestroyingItsButtonAndAnotherPassesOverNobody) {
  using Names = std::vector<std::string>;
  // Index 0 is a button whose check has already run when b1 destroys it, so no name is missing;
  // index 3 is still waiting, so b3 drops out. In both rows b4, made during the pass, comes last.
  struct Row {
    int destroyed;
    Names checked;
  } rows[] = {
      {0, {"b0", "b1", "b2", "b3", "b4"}},
      {3, {"b0", "b1", "b2", "b4"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.destroyed);
    Names checked;
    const auto check = [&checked](std::string name) {
      return [&checked, name] {
        checked.push_back(name);
        return true;
      };
    };
    std::vector<RPPListener*> buttons;
    std::vector<engine::Ref<engine::SceneObject>> objects;
    for (int i = 0; i < 4; ++i) {
      buttons.push_back(MakeButton("b" + std::to_string(i)));
      buttons.back()->RegRPPEvents({kWatched}, check("b" + std::to_string(i)));
      objects.emplace_back(buttons.back()->gameObject());
    }
    Step();
    Advance(1.1);  // the first-frame requests
    checked.clear();
    // Only the check is replaced; b1 keeps its event. The function goes on using its captures
    // after destroying its own button, so it has to stay alive beyond the listener that held it.
    buttons[1]->SetCheckFun([&] {
      checked.push_back("b1");
      engine::DestroyImmediate(objects[1].get());
      engine::DestroyImmediate(objects[static_cast<size_t>(row.destroyed)].get());
      RPPListener* made = MakeButton("b4");
      // b4 watches the other event, so only this direct request can bring it into the running
      // pass.
      made->RegRPPEvents({kOther}, check("b4"))->OnUpdateEvent();
      objects.emplace_back(made->gameObject());
      return true;
    });
    Messenger::Broadcast(kWatched);
    ASSERT_EQ(manager().RedPoints.size(), 4u);
    Advance(1.1);
    EXPECT_EQ(checked, row.checked);
    for (const auto& object : objects)
      if (object) engine::DestroyImmediate(object.get());
    // Lets any request still pending run out, so the next row starts with an idle manager.
    Advance(1.1);
  }
}

// A control watched again answers to the new events and check only.
TEST_F(RedPointTest, WatchingAControlAgainReplacesItsEventsAndCheck) {
  engine::SceneObject* button = engine::SceneObject::Create("cell");
  engine::SceneObject::Create("RedPoint", button)->SetActive(false);
  int oldChecks = 0, newChecks = 0;
  RPPListener* first = RPPListener::Watch(button, {kWatched}, [&] {
    ++oldChecks;
    return true;
  });
  // The second call comes before any frame has run, so even the first-frame request must go to the
  // new check; that is why the old count stays 0 throughout.
  RPPListener* again = RPPListener::Watch(button, {kOther}, [&] {
    ++newChecks;
    return false;
  });
  EXPECT_EQ(again, first);
  EXPECT_EQ(button->GetComponents<RPPListener>().size(), 1u);
  Step();
  Advance(1.1);
  ASSERT_EQ(oldChecks, 0);
  newChecks = 0;

  Messenger::Broadcast(kWatched);
  EXPECT_TRUE(manager().RedPoints.empty()) << "the old event no longer asks";
  Messenger::Broadcast(kOther);
  Advance(1.05);
  EXPECT_EQ(newChecks, 1);
  EXPECT_EQ(oldChecks, 0);
  EXPECT_FALSE(DotShown(again));
}

// A pass whose routine was stopped from outside does not hold back the next.
TEST_F(RedPointTest, AStoppedPassDoesNotHoldBackTheNextRequest) {
  RPPListener* listener = MakeButton("btn_stop");
  int checks = 0;
  listener->RegRPPEvents({kWatched}, [&] {
    ++checks;
    return true;
  });
  Step();
  // The first frame has begun a wait, which is cut off here before its check. A manager that only
  // remembered having started one would then wait forever and ignore the broadcast below.
  manager_->StopAllRoutines();
  ASSERT_EQ(checks, 0);
  Messenger::Broadcast(kWatched);
  Advance(1.05);
  EXPECT_EQ(checks, 1);
}

TEST_F(RedPointTest, NoManagerMeansNoQueueAndNoFault) {
  RPPListener* listener = MakeButton("btn_alone");
  int checks = 0;
  listener->RegRPPEvents({kWatched}, [&] {
    ++checks;
    return true;
  });
  // From here the listener still hears its event but has no manager to queue with; the broadcast
  // must pass quietly and the check must not run.
  engine::DestroyImmediate(manager_->gameObject());
  EXPECT_FALSE(RedPointManager::Instance());
  Messenger::Broadcast(kWatched);
  Advance(1.5);
  EXPECT_EQ(checks, 0);
}

}  // namespace
