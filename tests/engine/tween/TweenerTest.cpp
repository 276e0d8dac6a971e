// Tweeners stepped through the runtime: values over time, eases, delays,
// loops, time scale, axes, rotations, shakes and value tweens.

#include <cmath>
#include <memory>

#include "TweenTestSupport.h"
#include "engine/core/Component.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenProperty.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;
using TweenerTest = TweenTest;

TEST_F(TweenerTest, LocalMoveYLinearIsHalfwayAtHalfTimeAndCompletesOnce) {
  object->SetLocalPosition({7, 0, -3});
  int completed = 0;
  Tweener t = DOLocalMoveY(object, 200, 3).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
  Step(0.5, 3);
  EXPECT_FLOAT_EQ(Y(), 100);
  EXPECT_TRUE(t.IsPlaying());
  Step(0.5, 3);
  EXPECT_FLOAT_EQ(Y(), 200);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(t.IsActive());  // auto-killed
  Step(0.5, 4);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(object->localPosition(), (Vector3{7, 200, -3}));  // other axes untouched
  EXPECT_TRUE(log->Lines().empty());
}

TEST_F(TweenerTest, EndsOnTheEndValueWhenFrameTimesDoNotAddUpExactly) {
  int completed = 0;
  DOLocalMoveY(object, 200, 3).SetEase(Ease::OutElastic).OnComplete([&] { ++completed; });
  Step(1.0 / 60, 180);
  EXPECT_EQ(completed, 1);
  EXPECT_FLOAT_EQ(Y(), 200);
}

TEST_F(TweenerTest, DefaultEaseIsOutQuadAndFollowsTheSetting) {
  DOLocalMoveY(object, 200, 2);
  Step(1);
  EXPECT_FLOAT_EQ(Y(), 150);  // 0.75 of the way

  SceneObject* other = SceneObject::Create("Other");
  DOTween::defaultEaseType = Ease::InQuad;
  DOLocalMoveX(other, 100, 2);
  Step(1);
  EXPECT_FLOAT_EQ(other->localPosition().x, 25);
}

TEST_F(TweenerTest, StartValueIsReadWhenTheTweenStartsAfterItsDelay) {
  DOLocalMoveY(object, 100, 1).SetEase(Ease::Linear).SetDelay(1);
  Step(0.5);
  EXPECT_FLOAT_EQ(Y(), 0);
  object->SetLocalPosition({0, 50, 0});  // moved while the tween waits
  Step(0.5);
  EXPECT_FLOAT_EQ(Y(), 50);  // started now, from 50
  Step(0.5);
  EXPECT_FLOAT_EQ(Y(), 75);
  // Leftover of the delay goes into the tween.
  SceneObject* other = SceneObject::Create("Other");
  DOLocalMoveY(other, 100, 1).SetEase(Ease::Linear).SetDelay(0.25f);
  Step(0.5);
  EXPECT_FLOAT_EQ(other->localPosition().y, 25);
}

TEST_F(TweenerTest, LoopTypes) {
  struct Case {
    LoopType type;
    float at_1_25;
    float at_end;
  };
  const Case cases[] = {
      {LoopType::Restart, 2.5f, 10},
      {LoopType::Yoyo, 7.5f, 0},
      {LoopType::Incremental, 12.5f, 20},
  };
  for (const Case& c : cases) {
    SceneObject* target = SceneObject::Create("Looper");
    int completed = 0;
    DOLocalMoveX(target, 10, 1).SetEase(Ease::Linear).SetLoops(2, c.type).OnComplete([&] { ++completed; });
    Step(0.25, 5);
    EXPECT_FLOAT_EQ(target->localPosition().x, c.at_1_25) << static_cast<int>(c.type);
    Step(0.25, 3);
    EXPECT_FLOAT_EQ(target->localPosition().x, c.at_end) << static_cast<int>(c.type);
    EXPECT_EQ(completed, 1);
  }
}

TEST_F(TweenerTest, NegativeLoopCountLoopsWithoutEnd) {
  int completed = 0;
  Tweener t = DOLocalMoveY(object, 10, 0.5f).SetEase(Ease::Linear).SetLoops(-20, LoopType::Yoyo).OnComplete([&] {
    ++completed;
  });
  EXPECT_EQ(t.Loops(), -1);
  Step(0.25, 41);  // 10.25 s: 20.5 loops
  EXPECT_TRUE(t.IsPlaying());
  EXPECT_FLOAT_EQ(Y(), 5);
  t.Complete();  // an endless tween cannot be completed
  t.Kill(true);  // nor completed by its kill
  EXPECT_EQ(completed, 0);
  EXPECT_FALSE(t.IsActive());
  EXPECT_FLOAT_EQ(Y(), 5);
}

TEST_F(TweenerTest, IndependentUpdateIgnoresTimeScale) {
  SceneObject* other = SceneObject::Create("Other");
  DOLocalMoveY(object, 100, 1).SetEase(Ease::Linear);
  DOLocalMoveY(other, 100, 1).SetEase(Ease::Linear).SetUpdate(true);
  Time::SetTimeScale(0);
  Step(0.5);
  EXPECT_FLOAT_EQ(Y(), 0);
  EXPECT_FLOAT_EQ(other->localPosition().y, 50);
  Time::SetTimeScale(0.5f);
  Step(0.5);
  EXPECT_FLOAT_EQ(Y(), 25);
  EXPECT_FLOAT_EQ(other->localPosition().y, 100);
}

TEST_F(TweenerTest, TweensOfDifferentAxesRunSideBySide) {
  DOLocalMoveY(object, -185, 0.8f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
  DOLocalMoveX(object, 30, 0.8f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
  DOScaleZ(object, 3, 0.8f).SetEase(Ease::Linear);
  Step(0.4);
  EXPECT_FLOAT_EQ(object->localPosition().x, 15);
  EXPECT_FLOAT_EQ(object->localPosition().y, -92.5f);
  EXPECT_EQ(object->localScale(), (Vector3{1, 1, 2}));
  Step(0.4);
  EXPECT_EQ(object->localPosition(), (Vector3{30, -185, 0}));
}

TEST_F(TweenerTest, WorldMoveAndUniformScale) {
  SceneObject* parent = SceneObject::Create("Parent");
  parent->SetLocalPosition({100, 0, 0});
  object->SetParent(parent, false);
  DOMove(object, {0, 10, 0}, 1).SetEase(Ease::Linear);
  DOScale(object, 3, 1).SetEase(Ease::Linear);
  Step(0.5);
  EXPECT_EQ(object->position(), (Vector3{50, 5, 0}));
  EXPECT_EQ(object->localScale(), (Vector3{2, 2, 2}));
  Step(0.5);
  EXPECT_EQ(object->localPosition(), (Vector3{-100, 10, 0}));
}

TEST_F(TweenerTest, RotateModes) {
  auto z_at_half = [&](Vector3 end, RotateMode mode) {
    SceneObject* o = SceneObject::Create("Spinner");
    DOLocalRotate(o, end, 2, mode).SetEase(Ease::Linear);
    Step(1);
    const float z = o->localEulerAngles().z;
    Step(1);
    return std::pair{z, o->localEulerAngles().z};
  };
  // The shortest way to 270 is back through 315.
  auto [fast_mid, fast_end] = z_at_half({0, 0, 270}, RotateMode::Fast);
  EXPECT_NEAR(fast_mid, 315, 1e-3);
  EXPECT_NEAR(fast_end, 270, 1e-3);
  auto [beyond_mid, beyond_end] = z_at_half({0, 0, 270}, RotateMode::FastBeyond360);
  EXPECT_NEAR(beyond_mid, 135, 1e-3);
  EXPECT_NEAR(beyond_end, 270, 1e-3);
  // A whole turn: none at all the shortest way, played out beyond 360.
  auto [none_mid, none_end] = z_at_half({0, 0, -360}, RotateMode::Fast);
  EXPECT_NEAR(none_mid, 0, 1e-3);
  auto [turn_mid, turn_end] = z_at_half({0, 0, -360}, RotateMode::FastBeyond360);
  EXPECT_NEAR(turn_mid, 180, 1e-3);
  (void)none_end;
  (void)turn_end;
  // World rotation under a turned parent.
  SceneObject* parent = SceneObject::Create("Parent");
  parent->SetLocalEulerAngles({0, 0, 90});
  object->SetParent(parent, false);
  DORotate(object, {0, 0, 180}, 1).SetEase(Ease::Linear);
  Step(1);
  EXPECT_NEAR(object->eulerAngles().z, 180, 1e-3);
  EXPECT_NEAR(object->localEulerAngles().z, 90, 1e-3);
}

TEST_F(TweenerTest, ZeroDurationTweenEndsInItsFirstStep) {
  int completed = 0;
  DOLocalRotate(object, {0, 0, 450}, 0, RotateMode::FastBeyond360).SetEase(Ease::Linear).OnComplete([&] {
    ++completed;
  });
  EXPECT_EQ(completed, 0);
  Step(0.1);
  EXPECT_EQ(completed, 1);
  EXPECT_NEAR(object->localEulerAngles().z, 90, 1e-3);
}

TEST_F(TweenerTest, ShakesStayWithinTheirStrengthOnTheirAxesAndEndWhereTheyStarted) {
  object->SetLocalPosition({10, 20, 30});
  Tweener shake = DOShakePosition(object, 3, Vector3{25, 0, 0}, 10, 90, false, true);
  float max_offset = 0;
  bool moved = false;
  for (int i = 0; i < 89; ++i) {
    Step(1.0 / 30);
    const Vector3 p = object->localPosition();
    EXPECT_FLOAT_EQ(p.y, 20);
    EXPECT_FLOAT_EQ(p.z, 30);
    max_offset = std::fmax(max_offset, std::fabs(p.x - 10));
    moved = moved || std::fabs(p.x - 10) > 1;
  }
  EXPECT_TRUE(moved);
  EXPECT_LE(max_offset, 25.001f);
  Step(1.0 / 30, 2);
  EXPECT_FALSE(shake.IsActive());
  EXPECT_EQ(object->localPosition(), (Vector3{10, 20, 30}));

  DOShakeScale(object, 0.3f, 1, 10, 90, true).SetEase(Ease::InOutQuint);
  Step(0.15);
  EXPECT_NE(object->localScale(), Vector3::one());
  Step(0.15);
  EXPECT_EQ(object->localScale(), Vector3::one());
}

TEST_F(TweenerTest, ValueTweenReadsItsStartOnceAndGivesTheSetterEveryStep) {
  // The setter stores twice the tweened value, which the getter would read
  // back: the start is read once, so the value runs 0 to -720.
  float rote = 0;
  std::vector<float> seen;
  DOTween::To([&] { return rote; }, [&](float v) { rote = v * 2; }, -360.0f, 1)
      .SetEase(Ease::Linear)
      .OnUpdate([&] { seen.push_back(rote); });
  Step(0.25, 4);
  EXPECT_THAT(seen, ElementsAre(-180, -360, -540, -720));

  Color color = Color::white();
  DOTween::To([&] { return color; }, [&](Color c) { color = c; }, Color{1, 1, 1, 0.1f}, 1).SetEase(Ease::Linear);
  Vector3 v;
  DOTween::To([&] { return v; }, [&](Vector3 x) { v = x; }, Vector3{2, 4, 6}, 1).SetEase(Ease::Linear);
  Step(0.5);
  EXPECT_FLOAT_EQ(color.a, 0.55f);
  EXPECT_EQ(v, (Vector3{1, 2, 3}));
}

// A property for the test: the object's local position, written blendably.
const TweenProperty kTestPosition{3, false,
                                  [](Object& t, float* out) {
                                    const Vector3 p = static_cast<SceneObject&>(t).localPosition();
                                    out[0] = p.x;
                                    out[1] = p.y;
                                    out[2] = p.z;
                                  },
                                  [](Object& t, const float* in) {
                                    static_cast<SceneObject&>(t).SetLocalPosition({in[0], in[1], in[2]});
                                  }};

TEST_F(TweenerTest, BlendableTweensOnOnePropertyAddUp) {
  for (int i = 0; i < 2; ++i) {
    TweenerDesc desc;
    desc.target = object;
    desc.property = &kTestPosition;
    desc.end = {10, 0, 0, 0};
    desc.duration = 1;
    desc.blendable = true;
    CreateTweener(desc).SetEase(Ease::Linear);
  }
  Step(0.5);
  EXPECT_FLOAT_EQ(object->localPosition().x, 10);  // two halves of 10
  Step(0.5);
  EXPECT_FLOAT_EQ(object->localPosition().x, 20);
}

class Mover : public Component {
 public:
  bool in_late_update = false;
  float seen_in_late_update = -1;
  Tweener made_in_late_update;

 protected:
  void Update() override {
    if (!started_) DOLocalMoveY(gameObject(), 100, 1).SetEase(Ease::Linear);
    started_ = true;
  }
  void LateUpdate() override {
    seen_in_late_update = gameObject()->localPosition().y;
    if (!made_in_late_update.IsActive() && Time::frameCount() == 1)
      made_in_late_update = DOLocalMoveX(gameObject(), 100, 1).SetEase(Ease::Linear);
  }

 private:
  bool started_ = false;
};

TEST_F(TweenerTest, TweensStepAfterUpdateAndBeforeLateUpdate) {
  auto* mover = object->AddComponent<Mover>();
  Step(0.5);
  // Made in Update, stepped in the same frame with its whole delta, seen by
  // LateUpdate; the one made in LateUpdate starts next frame.
  EXPECT_FLOAT_EQ(mover->seen_in_late_update, 50);
  EXPECT_FLOAT_EQ(object->localPosition().x, 0);
  Step(0.5);
  EXPECT_FLOAT_EQ(object->localPosition().x, 50);
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

class EndlessPoseTest : public TweenTest {};

// For a picture, every tween looping for ever shows the start of its loop,
// whatever point of the loop the frames reached, with no callback; once the
// picture is taken each is back where it was and plays on from there. A
// tween that ends by itself, one still in its delay and one in a sequence
// are left as they are.
TEST_F(EndlessPoseTest, EndlessTweensShowTheirLoopStartForAPictureAndComeBack) {
  SceneObject* shaken = SceneObject::Create("Shaken");
  SceneObject* sliding = SceneObject::Create("Sliding");
  SceneObject* waiting = SceneObject::Create("Waiting");
  object->SetLocalPosition({0, 10, 0});
  DOLocalMoveY(object, 60, 0.5f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo).OnUpdate(Note("bob"));
  DOShakePosition(shaken, 3, Vector3{15, 0, 0}, 10, 90, false, true).SetLoops(-1);
  DOLocalMoveY(sliding, 100, 2).SetEase(Ease::Linear);
  DOLocalMoveY(waiting, 100, 1).SetEase(Ease::Linear).SetDelay(5).SetLoops(-1);
  // Frames of two lengths, stopped at two points of the loops (the first
  // on the bob's way back).
  for (const double frame : {0.033, 0.041}) {
    SCOPED_TRACE(frame);
    Step(frame, frame < 0.04 ? 20 : 17);
    trace.clear();
    const float bob = Y();
    const Vector3 shake = shaken->position();
    const float slide = sliding->localPosition().y;
    ASSERT_NE(bob, 10.0f);
    ASSERT_GT(shake.magnitude(), 0.0f);
    {
      const DOTween::EndlessAtLoopStart pose;
      EXPECT_EQ(pose.count(), 2u);
      EXPECT_FLOAT_EQ(Y(), 10);
      EXPECT_EQ(shaken->position().magnitude(), 0.0f);
      EXPECT_FLOAT_EQ(sliding->localPosition().y, slide);
      EXPECT_FLOAT_EQ(waiting->localPosition().y, 0);
    }
    EXPECT_FLOAT_EQ(Y(), bob);
    EXPECT_EQ((shaken->position() - shake).magnitude(), 0.0f);
    EXPECT_TRUE(trace.empty());
  }
}

}  // namespace
}  // namespace engine::test
