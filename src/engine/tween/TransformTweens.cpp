/*
 * Builds tweens and shakes for a scene object's position, scale and rotation. Each property
 * constant pairs a reader and a writer that exchange the value as three floats. The public
 * shortcuts choose a constant and pass it to Make, Axis or Shake, which fill a descriptor for
 * CreateTweener or CreateShake. Nothing is read from the object here; the start value is fetched
 * later through the property's reader.
 */
#include "engine/tween/TransformTweens.h"

#include "engine/tween/DOTween.h"
#include "engine/tween/TweenProperty.h"

namespace engine {
namespace {

// The cast is unchecked, so these properties may only be paired with a target that really is a
// SceneObject. The shortcuts ensure it by taking a SceneObject pointer.
SceneObject& S(Object& target) { return static_cast<SceneObject&>(target); }
void Out(Vector3 v, float* out) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = v.z;
}
Vector3 In(const float* in) { return {in[0], in[1], in[2]}; }

// The constants live at namespace scope because descriptors hold a pointer to them, which has to
// stay valid after the shortcut returns.
const TweenProperty kPosition{3, false, [](Object& t, float* out) { Out(S(t).position(), out); },
                              [](Object& t, const float* in) { S(t).SetPosition(In(in)); }};
const TweenProperty kLocalPosition{3, false, [](Object& t, float* out) { Out(S(t).localPosition(), out); },
                                   [](Object& t, const float* in) { S(t).SetLocalPosition(In(in)); }};
const TweenProperty kLocalScale{3, false, [](Object& t, float* out) { Out(S(t).localScale(), out); },
                                [](Object& t, const float* in) { S(t).SetLocalScale(In(in)); }};
// The second field is true only for the two rotation properties, whose values are angles and are
// the ones used with a caller's RotateMode.
const TweenProperty kRotation{3, true, [](Object& t, float* out) { Out(S(t).eulerAngles(), out); },
                              [](Object& t, const float* in) { S(t).SetEulerAngles(In(in)); }};
const TweenProperty kLocalRotation{3, true, [](Object& t, float* out) { Out(S(t).localEulerAngles(), out); },
                                   [](Object& t, const float* in) { S(t).SetLocalEulerAngles(In(in)); }};

// Common path of the moves, scales and rotations. Forms that change the whole vector pass a mask
// of 0, while the one-axis forms come through Axis with a single bit set.
Tweener Make(SceneObject* target, const TweenProperty& property, Vector3 end, float duration, uint8_t mask,
             bool snapping, RotateMode mode = RotateMode::Fast) {
  TweenerDesc desc;
  desc.target = target;
  desc.property = &property;
  // The descriptor's end has four components; a Vector3 fills three, and the last is set to 0.
  desc.end = {end.x, end.y, end.z, 0};
  desc.duration = duration;
  desc.axisMask = mask;
  desc.snapping = snapping;
  desc.rotateMode = mode;
  return CreateTweener(desc);
}

// Puts the end value in one component and marks that component in the mask. For axis 1 and end 5,
// v.y is 5 and the mask is 1 << 1 = 2. The callers pass 0, 1 or 2; anything above 1 would write z,
// so the mask would no longer match for 3 and up.
Tweener Axis(SceneObject* target, const TweenProperty& property, int axis, float end, float duration,
             bool snapping) {
  Vector3 v;
  (axis == 0 ? v.x : axis == 1 ? v.y : v.z) = end;
  return Make(target, property, v, duration, static_cast<uint8_t>(1u << axis), snapping);
}

// A shake has no end value to hand over, so it uses its own descriptor with strength, vibrato and
// randomness instead.
Tweener Shake(SceneObject* target, const TweenProperty& property, float duration, Vector3 strength, int vibrato,
              float randomness, bool snapping, bool fadeOut) {
  ShakeDesc desc;
  desc.target = target;
  desc.property = &property;
  desc.duration = duration;
  desc.strength = strength;
  desc.vibrato = vibrato;
  desc.randomness = randomness;
  desc.snapping = snapping;
  desc.fadeOut = fadeOut;
  return CreateShake(desc);
}

}  // namespace

Tweener DOMove(SceneObject* target, Vector3 endValue, float duration, bool snapping) {
  return Make(target, kPosition, endValue, duration, 0, snapping);
}
Tweener DOMoveX(SceneObject* target, float endValue, float duration, bool snapping) {
  return Axis(target, kPosition, 0, endValue, duration, snapping);
}
Tweener DOMoveY(SceneObject* target, float endValue, float duration, bool snapping) {
  return Axis(target, kPosition, 1, endValue, duration, snapping);
}
Tweener DOMoveZ(SceneObject* target, float endValue, float duration, bool snapping) {
  return Axis(target, kPosition, 2, endValue, duration, snapping);
}
Tweener DOLocalMove(SceneObject* target, Vector3 endValue, float duration, bool snapping) {
  return Make(target, kLocalPosition, endValue, duration, 0, snapping);
}
Tweener DOLocalMoveX(SceneObject* target, float endValue, float duration, bool snapping) {
  return Axis(target, kLocalPosition, 0, endValue, duration, snapping);
}
Tweener DOLocalMoveY(SceneObject* target, float endValue, float duration, bool snapping) {
  return Axis(target, kLocalPosition, 1, endValue, duration, snapping);
}
Tweener DOLocalMoveZ(SceneObject* target, float endValue, float duration, bool snapping) {
  return Axis(target, kLocalPosition, 2, endValue, duration, snapping);
}

Tweener DOScale(SceneObject* target, Vector3 endValue, float duration) {
  return Make(target, kLocalScale, endValue, duration, 0, false);
}
// Spreads one factor over the three axes, so 2 becomes {2, 2, 2}; an object with uneven scale
// therefore ends up even.
Tweener DOScale(SceneObject* target, float endValue, float duration) {
  return Make(target, kLocalScale, {endValue, endValue, endValue}, duration, 0, false);
}
Tweener DOScaleX(SceneObject* target, float endValue, float duration) {
  return Axis(target, kLocalScale, 0, endValue, duration, false);
}
Tweener DOScaleY(SceneObject* target, float endValue, float duration) {
  return Axis(target, kLocalScale, 1, endValue, duration, false);
}
Tweener DOScaleZ(SceneObject* target, float endValue, float duration) {
  return Axis(target, kLocalScale, 2, endValue, duration, false);
}

// Snapping is fixed to false for rotations, as it is for scales; only moves and position shakes
// let the caller choose it.
Tweener DORotate(SceneObject* target, Vector3 endValue, float duration, RotateMode mode) {
  return Make(target, kRotation, endValue, duration, 0, false, mode);
}
Tweener DOLocalRotate(SceneObject* target, Vector3 endValue, float duration, RotateMode mode) {
  return Make(target, kLocalRotation, endValue, duration, 0, false, mode);
}

// Works on the local position, unlike DOMove, so the offsets are relative to the parent.
Tweener DOShakePosition(SceneObject* target, float duration, Vector3 strength, int vibrato, float randomness,
                        bool snapping, bool fadeOut) {
  return Shake(target, kLocalPosition, duration, strength, vibrato, randomness, snapping, fadeOut);
}
// A call that gives only a duration lands here, because the Vector3 overload has no default
// strength. A strength of 2 becomes {2, 2, 2}.
Tweener DOShakePosition(SceneObject* target, float duration, float strength, int vibrato, float randomness,
                        bool snapping, bool fadeOut) {
  return Shake(target, kLocalPosition, duration, {strength, strength, strength}, vibrato, randomness, snapping,
               fadeOut);
}
Tweener DOShakeScale(SceneObject* target, float duration, Vector3 strength, int vibrato, float randomness,
                     bool fadeOut) {
  return Shake(target, kLocalScale, duration, strength, vibrato, randomness, false, fadeOut);
}
// The single strength is used for all three axes, but each axis still gets its own component in
// the descriptor.
Tweener DOShakeScale(SceneObject* target, float duration, float strength, int vibrato, float randomness,
                     bool fadeOut) {
  return Shake(target, kLocalScale, duration, {strength, strength, strength}, vibrato, randomness, false, fadeOut);
}

// Selects by target alone, so moves, rotations, scales and shakes of one object are all stopped
// together.
int DOKill(const Object* target, bool complete) { return DOTween::Kill(target, complete); }

}  // namespace engine
