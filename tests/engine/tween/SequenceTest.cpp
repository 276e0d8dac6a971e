// Sequences: placement on the timeline, intervals and callbacks in order,
// loops, completion, nested targets dying, and building refused once
// started.

#include "TweenTestSupport.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;
using SequenceTest = TweenTest;

// The timeline is: move Y over [0, 1], interval to 1.5, callback at 1.5, scale over [1.5, 2.5].
// Join starts the X move together with the scale, at 1.5, so it ends at 2 and does not lengthen
// the sequence.
TEST_F(SequenceTest, PlaysTweensIntervalsAndCallbacksInTimelineOrder) {
  Sequence s = DOTween::Sequence()
                   .InsertCallback(0, Note("begin"))
                   .Append(DOLocalMoveY(object, 10, 1).SetEase(Ease::Linear).OnComplete(Note("moved")))
                   .AppendInterval(0.5f)
                   .AppendCallback(Note("after interval"))
                   .Append(DOScale(object, 2, 1).SetEase(Ease::Linear))
                   .Join(DOLocalMoveX(object, 4, 0.5f).SetEase(Ease::Linear))
                   .OnComplete(Note("done"));
  EXPECT_FLOAT_EQ(s.Duration(), 2.5f);
  Step(0.25);
  EXPECT_THAT(trace, ElementsAre("begin"));
  EXPECT_FLOAT_EQ(Y(), 2.5f);
  // Reaches exactly 1.0. Quarter steps are exact in binary, so the boundaries in these tests are
  // hit without rounding.
  Step(0.25, 3);
  EXPECT_FLOAT_EQ(Y(), 10);
  EXPECT_THAT(trace, ElementsAre("begin", "moved"));
  Step(0.25);  // 1.25: inside the interval
  EXPECT_EQ(object->localScale(), Vector3::one());
  EXPECT_EQ(trace.size(), 2u);
  Step(0.25, 2);  // 1.75
  EXPECT_THAT(trace, ElementsAre("begin", "moved", "after interval"));
  // 0.25 s into both tweens: the scale is a quarter of the way from 1 to 2, the X move half of the
  // way to 4.
  EXPECT_FLOAT_EQ(object->localScale().x, 1.25f);
  EXPECT_FLOAT_EQ(object->localPosition().x, 2);
  Step(0.25, 3);  // 2.5
  EXPECT_EQ(object->localScale(), (Vector3{2, 2, 2}));
  EXPECT_EQ(object->localPosition(), (Vector3{4, 10, 0}));
  EXPECT_THAT(trace, ElementsAre("begin", "moved", "after interval", "done"));
  EXPECT_FALSE(s.IsActive());
  EXPECT_EQ(DOTween::TotalActiveTweens(), 0);
}

TEST_F(SequenceTest, NestedTweenReadsItsStartWhenTheTimelineReachesIt) {
  DOTween::Sequence()
      .Append(DOLocalMoveY(object, 10, 1).SetEase(Ease::Linear))
      .Append(DOLocalMoveY(object, 30, 1).SetEase(Ease::Linear));
  // At 1.5 the second tween is halfway from 10 to 30. Had it read its start of 0 when it was
  // built, Y would be 15.
  Step(0.5, 3);
  EXPECT_FLOAT_EQ(Y(), 20);
}

TEST_F(SequenceTest, PrependInsertAndDelaysPlaceTweens) {
  SceneObject* a = SceneObject::Create("A");
  SceneObject* b = SceneObject::Create("B");
  SceneObject* c = SceneObject::Create("C");
  // Each prepend shifts what is already there: a starts at 0, moves to 0.5 behind b, then both
  // move another 0.5 for the interval. Insert comes last and is not shifted, so c begins at 0.25
  // plus its own delay of 0.5.
  Sequence s = DOTween::Sequence()
                   .Append(DOLocalMoveY(a, 10, 1).SetEase(Ease::Linear))
                   .Prepend(DOLocalMoveY(b, 10, 0.5f).SetEase(Ease::Linear))
                   .PrependInterval(0.5f)
                   .Insert(0.25f, DOLocalMoveY(c, 10, 0.5f).SetEase(Ease::Linear).SetDelay(0.5f));
  // b: [0.5, 1], a: [1, 2], c: [0.75, 1.25]
  EXPECT_FLOAT_EQ(s.Duration(), 2);
  // At 0.75 b is halfway, c is just leaving its delay and a has yet to start.
  Step(0.25, 3);
  EXPECT_FLOAT_EQ(b->localPosition().y, 5);
  EXPECT_FLOAT_EQ(c->localPosition().y, 0);
  EXPECT_FLOAT_EQ(a->localPosition().y, 0);
  Step(0.25, 2);
  EXPECT_FLOAT_EQ(b->localPosition().y, 10);
  EXPECT_FLOAT_EQ(c->localPosition().y, 10);
  EXPECT_FLOAT_EQ(a->localPosition().y, 2.5f);
}

TEST_F(SequenceTest, RestartLoopsRewindAndRunCallbacksAgainYoyoPlaysBack) {
  auto build = [&](LoopType type) {
    return DOTween::Sequence()
        .InsertCallback(0, Note("begin"))
        .Append(DOLocalMoveY(object, 10, 1).SetEase(Ease::Linear))
        .AppendCallback(Note("end"))
        .SetLoops(2, type)
        .OnComplete(Note("done"));
  };
  build(LoopType::Restart);
  // 1.25 s is a quarter into the second loop. Y has gone back to 0 and on to 2.5, and "begin" at
  // time 0 has run again.
  Step(0.25, 5);
  EXPECT_FLOAT_EQ(Y(), 2.5f);
  EXPECT_THAT(trace, ElementsAre("begin", "end", "begin"));
  Step(0.25, 3);
  EXPECT_FLOAT_EQ(Y(), 10);
  EXPECT_THAT(trace, ElementsAre("begin", "end", "begin", "end", "done"));

  trace.clear();
  // The second sequence reads its start from the object, which the first one left at 10; without
  // the reset it would go from 10 to 10.
  object->SetLocalPosition({});
  build(LoopType::Yoyo);
  // A quarter into the way back, so 10 - 2.5.
  Step(0.25, 5);
  EXPECT_FLOAT_EQ(Y(), 7.5f);
  Step(0.25, 3);
  EXPECT_FLOAT_EQ(Y(), 0);
  // "end" sits at the turning point and runs once, not again as the second loop leaves it. "begin"
  // sits at time 0 and runs when the way back arrives there, just before "done".
  EXPECT_THAT(trace, ElementsAre("begin", "end", "begin", "done"));
}

TEST_F(SequenceTest, CompleteAndKillWithCompletePlayTheRestAtOnce) {
  for (bool by_kill : {false, true}) {
    trace.clear();
    object->SetLocalPosition({});
    Sequence s = DOTween::Sequence()
                     .Append(DOLocalMoveY(object, 10, 1).OnComplete(Note("moved")))
                     .AppendCallback(Note("cb"))
                     .Append(DOLocalMoveX(object, 5, 1))
                     .OnComplete(Note("done"));
    // Stops in the middle of the first tween, so the rest to be played holds a running tween, a
    // callback and a tween that has not started.
    Step(0.5);
    if (by_kill)
      s.Kill(true);
    else
      s.Complete();
    EXPECT_EQ(object->localPosition(), (Vector3{5, 10, 0}));
    // Both ways run the skipped callbacks in timeline order, each one once.
    EXPECT_THAT(trace, ElementsAre("moved", "cb", "done"));
    EXPECT_FALSE(s.IsActive());
  }
}

TEST_F(SequenceTest, NestedTweenWhoseTargetDiesDropsOutAndTheSequencePlaysOn) {
  SceneObject* a = SceneObject::Create("A");
  SceneObject* b = SceneObject::Create("B");
  DOTween::Sequence()
      .Append(DOLocalMoveY(a, 10, 1).OnComplete(Note("a done")))
      .Append(DOLocalMoveY(b, 10, 1).SetEase(Ease::Linear))
      .OnComplete(Note("done"));
  Step(0.5);
  DestroyImmediate(a);
  // Two seconds in all. The dead tween's second stays on the timeline, so b still moves over [1,
  // 2] and ends here; "a done" must not run.
  Step(0.5, 3);
  EXPECT_FLOAT_EQ(b->localPosition().y, 10);
  EXPECT_THAT(trace, ElementsAre("done"));
  EXPECT_TRUE(log->Lines().empty());
  // DOTween::Kill of a nested tween's target: it drops out the same way.
  Sequence t = DOTween::Sequence().Append(DOLocalMoveY(b, 0, 1)).Append(DOLocalMoveX(b, 3, 1));
  // Both nested tweens are counted, while the sequence that held them stays active.
  EXPECT_EQ(DOTween::Kill(b), 2);
  EXPECT_TRUE(t.IsActive());
}

TEST_F(SequenceTest, KillingTheSequenceFromInsideStopsItThere) {
  // Declared before it is built because the callback captures it by reference and needs the
  // finished handle when it runs.
  Sequence s;
  s = DOTween::Sequence()
          .Append(DOLocalMoveY(object, 10, 1).SetEase(Ease::Linear).OnUpdate([&] {
            if (Y() >= 5) s.Kill();
          }))
          .AppendCallback(Note("never"))
          .OnComplete(Note("never"));
  // Y reaches 5 in the second step and the kill happens there. The other six steps must not move
  // it or reach the callbacks at the end.
  Step(0.25, 8);
  EXPECT_FLOAT_EQ(Y(), 5);
  EXPECT_TRUE(trace.empty());
  EXPECT_FALSE(s.IsActive());

  Sequence t;
  t = DOTween::Sequence()
          .AppendCallback([&] {
            trace.push_back("first");
            t.Kill();
          })
          .AppendCallback(Note("second"))
          .Append(DOLocalMoveX(object, 10, 1));
  Step(0.5);
  EXPECT_THAT(trace, ElementsAre("first"));
  EXPECT_FLOAT_EQ(object->localPosition().x, 0);
}

TEST_F(SequenceTest, BuildingRefusedOnceStartedAndNestedTweensAreControlledByTheSequence) {
  // The refusals below are logged as warnings, which the default ErrorsOnly setting would keep
  // quiet.
  DOTween::logBehaviour = LogBehaviour::Default;
  Tweener nested = DOLocalMoveY(object, 10, 1).SetEase(Ease::Linear);
  Sequence s = DOTween::Sequence().Append(nested);
  Sequence other = DOTween::Sequence().Append(nested);  // already in s
  // The refused append leaves the new sequence empty.
  EXPECT_FLOAT_EQ(other.Duration(), 0);
  EXPECT_TRUE(nested.IsNested());
  // Kill and Pause on a nested tween are ignored with a log line each; only its sequence may
  // control it.
  nested.Kill();
  nested.Pause();
  EXPECT_TRUE(nested.IsActive());
  Step(0.5);
  EXPECT_TRUE(nested.IsPlaying());
  s.Append(DOLocalMoveX(object, 10, 1));  // s has started
  EXPECT_FLOAT_EQ(s.Duration(), 1);
  Tweener started = DOLocalMoveZ(object, 10, 1);
  Step(0.1);
  DOTween::Sequence().Append(started);  // started tweens cannot join
  // One line for each refused append: nested into other, a move into s after its start, and the
  // started tween.
  EXPECT_EQ(log->Count("Sequence:"), 3u);
  EXPECT_EQ(log->Count("inside a sequence"), 2u);
  Step(0.5);
  EXPECT_FLOAT_EQ(Y(), 10);
  EXPECT_FALSE(nested.IsActive());  // killed with its sequence

  // Quiet when only errors are logged.
  log->Clear();
  DOTween::logBehaviour = LogBehaviour::ErrorsOnly;
  Sequence quiet = DOTween::Sequence().AppendInterval(5);
  Step(0.1);
  quiet.AppendInterval(1);
  // Building is still refused, so the duration stays at 5 rather than 6; only the message is
  // missing.
  EXPECT_FLOAT_EQ(quiet.Duration(), 5);
  EXPECT_TRUE(log->Lines().empty());
}

TEST_F(SequenceTest, SequencesNestAndHonourTheirOwnDelayAndEase) {
  Sequence inner = DOTween::Sequence()
                       .Append(DOLocalMoveY(object, 10, 1).SetEase(Ease::Linear))
                       .AppendCallback(Note("inner end"));
  DOTween::Sequence()
      .AppendInterval(1)
      .Append(inner)
      .SetDelay(1)
      .SetEase(Ease::InQuad)
      .OnComplete(Note("outer end"));
  Step(1);  // the delay
  EXPECT_FLOAT_EQ(Y(), 0);
  // 0.25 of the two-second timeline is 0.5, which still lies inside the interval.
  Step(0.5, 2);  // outer time 1 of 2: eased to 0.25 of the timeline
  EXPECT_FLOAT_EQ(Y(), 0);
  // The inner sequence starts at 1, so 1.125 is 0.125 into it, and its linear move shows 1.25.
  Step(0.5);  // 1.5 of 2: eased 0.5625 -> 1.125, 1.25 into... inner at 0.125
  EXPECT_FLOAT_EQ(Y(), 1.25f);
  Step(0.5);
  EXPECT_FLOAT_EQ(Y(), 10);
  // The inner callback lies at the very end of both timelines and still runs before the outer
  // completion.
  EXPECT_THAT(trace, ElementsAre("inner end", "outer end"));
}

}  // namespace
}  // namespace engine::test
