// Tween lifetime: kills, completion, targets and owners that die, callbacks
// that kill or make tweens, handles across recycling, pause and restart,
// capacity, and the library's end with its runtime.

#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "TweenTestSupport.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;
using TweenLifetimeTest = TweenTest;

TEST_F(TweenLifetimeTest, TweenWhoseTargetIsDestroyedMidwayIsDroppedWithoutErrorOrLog) {
  for (bool immediate : {false, true}) {
    SCOPED_TRACE(immediate ? "DestroyImmediate" : "Destroy");
    SceneObject* target = SceneObject::Create("Doomed");
    int updates = 0, completed = 0;
    Tweener t = DOLocalMoveY(target, 200, 3).OnUpdate([&] { ++updates; }).OnComplete([&] { ++completed; });
    // A paused tween does not advance, yet it has to go with its target as well.
    Tweener paused = DOScale(target, 2, 3).Pause();
    Step(0.5, 3);
    if (immediate) {
      DestroyImmediate(target);
      EXPECT_FALSE(t.IsActive());  // at once, not only at the next step
    } else {
      Destroy(target);
      Step(0.5);  // destroyed at the end of this frame
    }
    // Taken after the target is gone: updates up to that point are fine, later ones are not.
    const int updates_before = updates;
    Step(0.5, 6);
    EXPECT_EQ(updates, updates_before);
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(paused.IsActive());
    t.Kill(true);  // harmless on a dead handle
    EXPECT_EQ(completed, 0);
  }
  EXPECT_EQ(DOTween::TotalActiveTweens(), 0);
  EXPECT_TRUE(log->Lines().empty());
}

TEST_F(TweenLifetimeTest, WithoutSafeModeADeadTargetIsReported) {
  // The second argument turns safe mode off, and the log level has to be raised for the report to
  // show.
  DOTween::Init({}, false, LogBehaviour::Default);
  DOLocalMoveY(object, 1, 1);
  Step(0.1);
  DestroyImmediate(object);
  Step(0.1);
  // Exactly one report: the tween is dropped when its target is found dead, not reported again on
  // later steps.
  EXPECT_EQ(log->Count("target was destroyed"), 1u);
}

TEST_F(TweenLifetimeTest, KillWithAndWithoutComplete) {
  SceneObject* other = SceneObject::Create("Other");
  int completed = 0;
  Tweener plain = DOLocalMoveY(object, 100, 1).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
  Tweener completing = DOLocalMoveX(object, 100, 1).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
  Step(0.5);
  plain.Kill();
  completing.Kill(true);
  // A plain kill leaves the object where the last step put it; Kill(true) moves it to the end and
  // runs OnComplete, so only one of the two callbacks counts.
  EXPECT_FLOAT_EQ(Y(), 50);
  EXPECT_FLOAT_EQ(object->localPosition().x, 100);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(plain.IsActive());
  EXPECT_FALSE(completing.IsActive());

  // By target: only that target's tweens.
  DOLocalMoveY(object, 0, 1);
  DOScale(object, 2, 1).OnComplete([&] { ++completed; });
  Tweener kept = DOLocalMoveY(other, 10, 1);
  // Returns the number of tweens killed. Only the scale has a callback, so completed goes from 1
  // to 2.
  EXPECT_EQ(DOKill(object, true), 2);
  EXPECT_EQ(completed, 2);
  EXPECT_EQ(object->localScale(), (Vector3{2, 2, 2}));
  EXPECT_TRUE(kept.IsActive());
  EXPECT_EQ(DOTween::Kill(object), 0);
  // Only `kept` is left, since the kills by target did not touch the other object.
  EXPECT_EQ(DOTween::KillAll(), 1);
}

TEST_F(TweenLifetimeTest, CallbacksMayKillTheirOwnTweenAndOthers) {
  int updates = 0, completed = 0;
  // The handles in this test are declared first because the lambdas capture them by reference and
  // use them after the assignment.
  Tweener self_killing;
  self_killing = DOLocalMoveY(object, 100, 1).SetEase(Ease::Linear).OnUpdate([&] {
    ++updates;
    // Y is 25 in the first step and 50 in the second, so the kill comes in update 2 and completion
    // is never reached.
    if (Y() >= 50) self_killing.Kill();
  }).OnComplete([&] { ++completed; });

  // Completing itself from its own update: the end, OnComplete once.
  SceneObject* other = SceneObject::Create("Other");
  Tweener self_completing;
  // Kill(true) inside the first update jumps to 100 and completes. The step that is still running
  // must not complete the tween a second time.
  self_completing = DOLocalMoveY(other, 100, 1).OnUpdate([&] { self_completing.Kill(true); }).OnComplete([&] {
    trace.push_back("completed itself");
  });

  // Killing itself from its own completion, and a later tween.
  SceneObject* third = SceneObject::Create("Third");
  Tweener later;
  Tweener killer;
  // Lasts exactly one step, so its completion runs in the first frame, before that frame gets to
  // `later`.
  killer = DOLocalMoveX(third, 1, 0.25f).OnComplete([&] {
    killer.Kill();
    later.Kill();
    trace.push_back("killer done");
  });
  later = DOLocalMoveZ(third, 1, 5).OnUpdate(Note("later updated"));

  // One second in all, long enough for the first tween to have completed if its kill had not
  // worked.
  Step(0.25, 4);
  EXPECT_EQ(updates, 2);
  EXPECT_EQ(completed, 0);
  EXPECT_FLOAT_EQ(Y(), 50);
  EXPECT_FLOAT_EQ(other->localPosition().y, 100);
  // `later` comes after `killer` in the step, so it never moved.
  EXPECT_THAT(trace, ElementsAre("completed itself", "killer done"));
  EXPECT_EQ(DOTween::TotalActiveTweens(), 0);
  EXPECT_TRUE(log->Lines().empty());
}

// The inner DOKill runs while the outer one is still working through its own tweens. It finishes
// completely, "other" and "other scale", before the outer kill goes on to "second".
TEST_F(TweenLifetimeTest, CompletionCallbackOfAKillByTargetMayKillByTargetAgain) {
  SceneObject* other = SceneObject::Create("Other");
  DOLocalMoveY(object, 10, 1).OnComplete([&] {
    trace.push_back("first");
    DOKill(other, true);
  });
  DOLocalMoveX(other, 10, 1).OnComplete(Note("other"));
  DOScale(other, 2, 1).OnComplete(Note("other scale"));
  DOLocalMoveZ(object, 10, 1).OnComplete(Note("second"));
  // Counts only the tweens of `object`; the two killed by the callback belong to the inner call.
  EXPECT_EQ(DOKill(object, true), 2);
  EXPECT_THAT(trace, ElementsAre("first", "other", "other scale", "second"));
  EXPECT_EQ(object->localPosition(), (Vector3{0, 10, 10}));
  EXPECT_EQ(DOTween::TotalActiveTweens(), 0);
}

TEST_F(TweenLifetimeTest, TweensMadeInCallbacksStartInTheNextFrame) {
  // Each tween is made in the completion of the one before it. Had the new one been stepped in the
  // same frame, Y would already have left 10 at the first check.
  DOLocalMoveY(object, 10, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
    trace.push_back("first");
    DOLocalMoveY(object, 30, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
      trace.push_back("second");
      DOScale(object, 0, 0).OnComplete(Note("third"));
    });
  });
  Step(0.5);
  EXPECT_THAT(trace, ElementsAre("first"));
  EXPECT_FLOAT_EQ(Y(), 10);
  Step(0.25);
  // Halfway from 10 to 30: the second tween read its start when it began, after the first had
  // ended.
  EXPECT_FLOAT_EQ(Y(), 20);
  Step(0.25);
  EXPECT_THAT(trace, ElementsAre("first", "second"));
  // The last tween has no duration, so it is made in one frame and ends in the first step of the
  // next.
  Step(0.25);
  EXPECT_THAT(trace, ElementsAre("first", "second", "third"));
  EXPECT_EQ(object->localScale(), Vector3::zero());
}

TEST_F(TweenLifetimeTest, HandlesOfKilledTweensNeverReachARecycledRecord) {
  // With recycling on, the new tween may take over the record of the killed one, and the old
  // handle must notice that.
  DOTween::Init(true);
  Tweener old = DOLocalMoveY(object, 10, 1);
  old.Kill();
  Tweener fresh = DOLocalMoveX(object, 10, 1).SetEase(Ease::Linear);
  EXPECT_FALSE(old == fresh);
  EXPECT_FALSE(old.IsActive());
  old.Kill();
  // If these calls reached the new tween, it would still be looping after one second and "old"
  // would show up in the trace.
  old.SetLoops(3).OnComplete(Note("old"));
  Step(1);
  EXPECT_FLOAT_EQ(object->localPosition().x, 10);
  EXPECT_EQ(fresh.Loops(), 0);  // gone: completed and killed
  EXPECT_TRUE(trace.empty());
}

class Owner : public Component {
 public:
  // Static so that the count can still be read after the component has been destroyed.
  static inline int calls = 0;
  void OnDone() { ++calls; }
};

TEST_F(TweenLifetimeTest, CallbacksBoundToAnOwnerAreDroppedOnceItDies) {
  // The count outlives a test, so a repeated run in the same process has to start from zero.
  Owner::calls = 0;
  SceneObject* window = SceneObject::Create("Window");
  Owner* owner = window->AddComponent<Owner>();
  int lambda_calls = 0;
  // Covers both ways of binding to an owner, a member function and a lambda. The owner is not the
  // tween's target, so its death silences the callbacks but not the motion.
  DOLocalMoveY(object, 1, 1).OnComplete(owner, &Owner::OnDone);
  DOLocalMoveX(object, 1, 1).OnComplete(owner, [&] { ++lambda_calls; }).OnUpdate(owner, [&] { ++lambda_calls; });
  DOScale(object, 2, 1).OnComplete(owner, &Owner::OnDone);
  Step(0.5);
  // The one OnUpdate of the first step shows that the binding works while the owner lives.
  EXPECT_EQ(lambda_calls, 1);
  DestroyImmediate(window);
  // The tweens complete in this step, with the owner already gone.
  Step(0.5);
  EXPECT_EQ(Owner::calls, 0);
  EXPECT_EQ(lambda_calls, 1);
  EXPECT_EQ(object->localScale(), (Vector3{2, 2, 2}));  // the tweens themselves went on
  EXPECT_TRUE(log->Lines().empty());
}

TEST_F(TweenLifetimeTest, ValueTweenWithATargetDiesWithIt) {
  float value = 0;
  // The getter and setter touch only a local variable; SetTarget alone ties the tween's life to
  // the object.
  Tweener t = DOTween::To([&] { return value; }, [&](float v) { value = v; }, 10.0f, 1)
                  .SetEase(Ease::Linear)
                  .SetTarget(object);
  Step(0.5);
  DestroyImmediate(object);
  Step(0.5);
  // Stays at the halfway value, because the setter is not called again after the target dies.
  EXPECT_FLOAT_EQ(value, 5);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenLifetimeTest, ThrowingCallbackIsLoggedAndTheOtherTweensGoOn) {
  DOLocalMoveY(object, 1, 0.5f).OnComplete([] { throw std::runtime_error("boom"); });
  // Ends in the same step as the throwing tween and after it, so "next" shows that the exception
  // did not break off the step.
  DOLocalMoveX(object, 1, 0.5f).OnComplete(Note("next"));
  Step(0.5);
  EXPECT_TRUE(log->Contains("Exception in a tween callback: boom"));
  EXPECT_THAT(trace, ElementsAre("next"));
}

TEST_F(TweenLifetimeTest, PausePlayRestartRewind) {
  int completed = 0;
  Tweener t = DOLocalMoveY(object, 100, 1).SetEase(Ease::Linear).SetAutoKill(false).SetDelay(0.5f).OnComplete(
      [&] { ++completed; });
  // Half a second goes to the delay, which leaves half of the move: 50.
  Step(1);
  EXPECT_FLOAT_EQ(Y(), 50);
  t.Pause();
  EXPECT_FALSE(t.IsPlaying());
  Step(0.5);
  EXPECT_FLOAT_EQ(Y(), 50);
  t.Play();
  // Only 0.5 s was left, so the second step finds the tween complete and must not run OnComplete
  // again.
  Step(0.5, 2);
  EXPECT_FLOAT_EQ(Y(), 100);
  EXPECT_TRUE(t.IsActive());  // auto-kill off: kept, complete
  EXPECT_TRUE(t.IsComplete());
  EXPECT_FALSE(t.IsPlaying());
  EXPECT_EQ(completed, 1);

  t.Restart(false);  // no delay this time; start value kept from the first run
  EXPECT_FLOAT_EQ(Y(), 0);
  Step(0.25);
  EXPECT_FLOAT_EQ(Y(), 25);
  t.Rewind();
  EXPECT_FLOAT_EQ(Y(), 0);
  Step(0.5);
  EXPECT_FLOAT_EQ(Y(), 0);
  t.Restart();  // with its delay
  // 0.5 s of delay and 0.25 s of motion, hence 25.
  Step(0.75);
  EXPECT_FLOAT_EQ(Y(), 25);
  t.Complete();
  // The first restart was rewound before it reached its end, so only the first run and this
  // Complete count.
  EXPECT_EQ(completed, 2);
  // With auto-kill off, completion does not free the tween; it stays until it is killed.
  t.Kill();
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenLifetimeTest, CapacityGrowsPastItsSettingWithAWarningUnlessOnlyErrorsAreLogged) {
  DOTween::SetTweensCapacity(400, 100);
  EXPECT_EQ(DOTween::tweenersCapacity(), 400);
  EXPECT_EQ(DOTween::sequencesCapacity(), 100);
  // A setting may also be lowered. With room for two, the third tween below makes the capacity
  // grow to 4.
  DOTween::SetTweensCapacity(2, 1);
  for (int i = 0; i < 3; ++i) DOLocalMoveY(object, 1, 1);
  EXPECT_TRUE(log->Lines().empty());  // ErrorsOnly by default
  EXPECT_EQ(DOTween::tweenersCapacity(), 4);
  DOTween::logBehaviour = LogBehaviour::Default;
  // The fourth tween still fits and the fifth does not, which gives exactly one warning.
  for (int i = 0; i < 2; ++i) DOLocalMoveY(object, 1, 1);
  EXPECT_EQ(log->Count("Tween capacity reached"), 1u);
  EXPECT_EQ(DOTween::TotalActiveTweens(), 5);
  Step(1);
  EXPECT_EQ(DOTween::TotalActiveTweens(), 0);
}

TEST(TweenRuntimeEndTest, RuntimeEndDropsEveryTweenAndResetsTheSettings) {
  // The reference count shows whether callbacks were really destroyed, not just left uncalled:
  // each lambda that captures the token holds one reference.
  auto token = std::make_shared<int>(0);
  {
    Runtime runtime{ManualClock{}};
    // These settings differ from the defaults, so the checks after the runtime's end can tell a
    // reset from no change.
    DOTween::Init(true, false, LogBehaviour::Verbose);
    DOTween::defaultEaseType = Ease::Linear;
    SceneObject* target = SceneObject::Create("T");
    DOLocalMoveY(target, 1, 10).OnComplete([token] {});
    DOTween::To([token] { return 0.0f; }, [](float) {}, 1.0f, 10);
    runtime.Step(0.1);
    // The local token, the OnComplete lambda and the getter. Both tweens last 10 s, so they are
    // still alive when the runtime ends.
    EXPECT_EQ(token.use_count(), 3);
  }
  EXPECT_EQ(token.use_count(), 1);
  EXPECT_EQ(DOTween::TotalActiveTweens(), 0);
  EXPECT_EQ(DOTween::defaultEaseType, Ease::OutQuad);
  EXPECT_FALSE(DOTween::defaultRecyclable);
  EXPECT_TRUE(DOTween::useSafeMode);
  EXPECT_EQ(DOTween::logBehaviour, LogBehaviour::ErrorsOnly);
  {
    // A later runtime steps tweens again.
    Runtime runtime{ManualClock{}};
    SceneObject* target = SceneObject::Create("T");
    DOLocalMoveY(target, 10, 1).SetEase(Ease::Linear);
    runtime.Step(0.5);
    EXPECT_FLOAT_EQ(target->localPosition().y, 5);
  }
}

// A runtime kept by a static (a benchmark's fixture) ends among the exit
// handlers, after the tween manager that its first tween made: its tweens
// still drop into a living manager, and the process exits cleanly.
TEST(TweenRuntimeEndTest, ARuntimeKeptByAStaticEndsCleanlyAtExit) {
  // This style runs the death test in a freshly started process. Tweens of earlier tests have not
  // created the manager there, so it really is made after the static runtime.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // std::exit destroys statics in the reverse order of their construction. A crash during that
  // would change the exit status, so the expected code 0 covers the teardown as well.
  EXPECT_EXIT(
      {
        static Runtime runtime{ManualClock{}};
        SceneObject* target = SceneObject::Create("T");
        DOLocalMoveY(target, 1, 10).OnComplete([] {});
        DOTween::Sequence().Append(DOLocalMoveX(target, 1, 10)).AppendCallback([] {});
        runtime.Step(0.1);
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace engine::test
