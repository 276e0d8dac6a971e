#pragma once
// Tween shortcuts on a scene object's transform. Each makes a tweener from
// the current value (read when the tween starts) to the given end value and
// sets the object as the tween's target: the tween dies with the object and
// DOKill(object) stops it.
//
// The one-axis forms (DOMoveX, DOLocalMoveY, DOScaleZ...) change only that
// axis at every step, so tweens of different axes of one object run side by
// side. Rotations take Euler angles in degrees: RotateMode::Fast turns the
// shortest way (a target of 360 degrees from 0 does not turn), FastBeyond360
// turns the whole way (ten turns for 3600 degrees).
//
// Shakes move the local position (or the local scale) by random offsets of
// at most `strength` per axis, `vibrato` times a second, each offset turned
// by up to `randomness` degrees from the opposite of the one before, and end
// back on the value they started from; with fadeOut the offsets shrink
// towards the end.

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenTypes.h"

namespace engine {

Tweener DOMove(SceneObject* target, Vector3 endValue, float duration, bool snapping = false);
Tweener DOMoveX(SceneObject* target, float endValue, float duration, bool snapping = false);
Tweener DOMoveY(SceneObject* target, float endValue, float duration, bool snapping = false);
Tweener DOMoveZ(SceneObject* target, float endValue, float duration, bool snapping = false);
Tweener DOLocalMove(SceneObject* target, Vector3 endValue, float duration, bool snapping = false);
Tweener DOLocalMoveX(SceneObject* target, float endValue, float duration, bool snapping = false);
Tweener DOLocalMoveY(SceneObject* target, float endValue, float duration, bool snapping = false);
Tweener DOLocalMoveZ(SceneObject* target, float endValue, float duration, bool snapping = false);

// Local scale.
Tweener DOScale(SceneObject* target, Vector3 endValue, float duration);
Tweener DOScale(SceneObject* target, float endValue, float duration);  // uniform
Tweener DOScaleX(SceneObject* target, float endValue, float duration);
Tweener DOScaleY(SceneObject* target, float endValue, float duration);
Tweener DOScaleZ(SceneObject* target, float endValue, float duration);

// World and local rotation, as Euler angles in degrees.
Tweener DORotate(SceneObject* target, Vector3 endValue, float duration, RotateMode mode = RotateMode::Fast);
Tweener DOLocalRotate(SceneObject* target, Vector3 endValue, float duration, RotateMode mode = RotateMode::Fast);

Tweener DOShakePosition(SceneObject* target, float duration, Vector3 strength, int vibrato = 10,
                        float randomness = 90, bool snapping = false, bool fadeOut = true);
Tweener DOShakePosition(SceneObject* target, float duration, float strength = 1, int vibrato = 10,
                        float randomness = 90, bool snapping = false, bool fadeOut = true);
Tweener DOShakeScale(SceneObject* target, float duration, Vector3 strength, int vibrato = 10, float randomness = 90,
                     bool fadeOut = true);
Tweener DOShakeScale(SceneObject* target, float duration, float strength = 1, int vibrato = 10,
                     float randomness = 90, bool fadeOut = true);

// Kills the tweens whose target is `target` (any object: a scene object, an
// image...), like DOTween::Kill. Returns how many.
int DOKill(const Object* target, bool complete = false);

}  // namespace engine
