#pragma once
// engine::DOTween: the tweening library's entry points and settings.
//
//   DOTween::Init(true, true, LogBehaviour::ErrorsOnly);
//   DOTween::SetTweensCapacity(400, 100);
//   DOTween::To([this] { return rote; }, [this](float v) { rote = v * 2; }, -360.0f, 1)
//       .SetEase(Ease::OutQuad).SetTarget(this);
//   DOTween::Sequence().Append(...).AppendInterval(0.5f).AppendCallback(this, [this] { ... });
//   DOTween::Kill(image);
//
// When tweens move. Every live tween is stepped once a frame, in the
// runtime's Tweens step (after Update and the routines, before LateUpdate),
// in the order the tweens were made, by Time::deltaTime (or by the unscaled
// delta for SetUpdate(true)). A tween made before that step (between frames,
// in Update, in a routine) gets its first step in that frame, with the whole
// frame's delta; one made during the step (from a tween callback) starts in
// the next frame. A tween of zero duration reaches its end in its first
// step. Stepping needs a runtime: the library hooks into the current one
// the first time a tween is made in it.
//
// Targets and safe mode. A tween with a target (every shortcut sets one)
// is killed, without callbacks, once its target is destroyed; with safe
// mode on (the default) this happens silently, with it off a warning is
// logged. A value tween has no target unless SetTarget gives it one.
//
// Pooling. Tween records are pooled and reused; handles of killed tweens
// never reach a new tween. defaultRecyclable decides whether a killed
// tween's record is kept for the next one (no allocation) or freed.
// SetTweensCapacity reserves room for that many live tweens and sequences;
// past it the capacity grows by itself (a warning unless ErrorsOnly).
//
// Lifetime. The library's state belongs to the runtime it runs in: when
// that runtime is destroyed every tween is dropped (no callbacks) and the
// settings below go back to their defaults.
//
// Threads: main thread only.

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenTypes.h"

namespace engine {

class SceneObject;

class DOTween {
 public:
  // --- settings (read when a tween is made) ---
  // The ease of new tweeners (sequences default to Linear).
  static inline Ease defaultEaseType = Ease::OutQuad;
  static inline bool defaultAutoKill = true;
  static inline LoopType defaultLoopType = LoopType::Restart;
  static inline bool defaultRecyclable = false;
  static inline bool useSafeMode = true;
  static inline LogBehaviour logBehaviour = LogBehaviour::ErrorsOnly;

  // Sets the given settings (the others stay).
  static void Init(std::optional<bool> recycleAllByDefault = {}, std::optional<bool> useSafeMode = {},
                   std::optional<LogBehaviour> logBehaviour = {});
  static void SetTweensCapacity(int tweenersCapacity, int sequencesCapacity);
  static int tweenersCapacity();
  static int sequencesCapacity();
  // The settings above back to their defaults.
  static void ResetSettings();

  // --- making tweens ---
  static engine::Sequence Sequence();
  // A value tween: reads the start with `getter` when it starts, then gives
  // `setter` the tweened value at every step.
  static Tweener To(std::function<float()> getter, std::function<void(float)> setter, float endValue,
                    float duration);
  static Tweener To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 endValue,
                    float duration);
  static Tweener To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 endValue,
                    float duration);
  static Tweener To(std::function<Color()> getter, std::function<void(Color)> setter, Color endValue,
                    float duration);

  // --- all tweens of a target / all tweens ---
  // Kills the tweens whose target is `target` (with `complete`, top-level
  // ones are first sent to their end); tweens of the target inside a
  // sequence drop out of it. Returns how many were killed.
  static int Kill(const Object* target, bool complete = false);
  static int KillAll(bool complete = false);

  // Live tweens (nested ones included) and top-level tweens playing.
  static int TotalActiveTweens();
  static int TotalPlayingTweens();
  // Top-level tweens playing that move `root`, something under it or a
  // component on one (a sequence counts when a tween in it does); with
  // `madeBy`, only those made by that frame (Time::frameCount()); without
  // `endless`, only those that end by themselves (a pulse looping for ever
  // is left out).
  static int PlayingTweensUnder(const SceneObject* root, int64_t madeBy = INT64_MAX, bool endless = true);

  // For a picture of the screen: while one lives, every tween looping for
  // ever that has started (a pulse, a chest's shake, a bobbing arrow) shows
  // the start of its loop, the same whenever the picture is taken; when it
  // goes, each is back where it was. No callback runs and nothing advances.
  class EndlessAtLoopStart {
   public:
    EndlessAtLoopStart();
    ~EndlessAtLoopStart();
    EndlessAtLoopStart(const EndlessAtLoopStart&) = delete;
    EndlessAtLoopStart& operator=(const EndlessAtLoopStart&) = delete;
    // How many tweens it posed.
    size_t count() const { return posed_.size(); }

   private:
    std::vector<std::pair<uint32_t, uint32_t>> posed_;  // slot and generation
  };
};

}  // namespace engine
