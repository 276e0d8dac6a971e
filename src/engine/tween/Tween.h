#pragma once
// Tween handles: Tween (any tween), Tweener (one value from a start to an end
// value) and Sequence (a timeline of tweens, intervals and callbacks, see
// Sequence.h). Tweens are made by DOTween (DOTween.h) and by the shortcuts on
// scene objects (TransformTweens.h) and UI controls.
//
// Handles. A handle is a small value naming a tween; it stays valid while
// the tween lives and turns inactive once the tween is killed (by Kill, by
// completing with auto-kill on, by DOTween::Kill of its target, or because
// its target was destroyed). Calls on an inactive handle do nothing and
// queries answer false/0, so a window may keep a handle in a field and kill
// it later without checking. Tween records are pooled: a killed tween's
// record may serve a new tween, and its old handles never reach the new one.
//
// Settings (TweenOptions) apply to a tween before it starts; they return the
// handle so they chain:
//   DOLocalMoveY(panel, -25, 0.5f).SetEase(Ease::InOutBack).OnComplete(this, &WinBag::OnSlid);
// A tween starts playing in the next Tweens step of the frame (see
// DOTween.h); its start value is read when it starts (after its delay).
//
// Callbacks. OnComplete runs once when the tween has played all its loops;
// OnUpdate after every step that moved it. The forms taking an owner (a
// component or scene object, and a lambda or one of its member functions)
// run only while the owner lives; use them whenever the callback touches an
// object that may be destroyed before the tween ends. A callback may kill
// tweens (its own included) and make new ones; an exception thrown by a
// callback is logged and the tweens go on.
//
// Threads: main thread only.

#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/core/Delegate.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/tween/Easing.h"
#include "engine/tween/TweenTypes.h"

namespace engine {

namespace detail {
class TweenManager;
struct TweenRecord;
struct HandleAccess;

template <class O, class F>
std::function<void()> BindToOwner(O* owner, F fn) {
  static_assert(std::is_base_of_v<Object, O>, "a callback owner is a component or a scene object");
  return std::function<void()>(engine::Bind(Ref<O>(owner), std::move(fn)));
}
}  // namespace detail

class Tween {
 public:
  Tween() = default;

  // Alive: not killed (a completed tween with auto-kill off is still active).
  bool IsActive() const;
  explicit operator bool() const { return IsActive(); }
  // Active, not paused and not complete.
  bool IsPlaying() const;
  bool IsComplete() const;
  // Inside a sequence (controlled by it: Kill/Complete/Pause/Play/Restart/
  // Rewind on a nested tween are ignored).
  bool IsNested() const;

  // Kills the tween; with `complete`, first sends it to its end (end values
  // set, OnComplete called) unless it loops without end.
  void Kill(bool complete = false) const;
  // Sends the tween to its end at once (end values, OnComplete, then killed
  // when auto-kill is on). Ignored for a tween that loops without end.
  void Complete() const;
  void Pause() const;
  // Resumes a paused tween (a completed one stays complete: Restart it).
  void Play() const;
  // Back to the start values and playing again from the start (with its
  // delay again when includeDelay).
  void Restart(bool includeDelay = true) const;
  // Back to the start values, paused.
  void Rewind(bool includeDelay = true) const;

  // Seconds of one loop, or of all loops (infinity when endless); no delay.
  float Duration(bool includeLoops = true) const;
  // Seconds played, within the current loop or in all loops; no delay.
  float Elapsed(bool includeLoops = true) const;
  // Loop count as set (-1: endless).
  int Loops() const;

  friend bool operator==(const Tween& a, const Tween& b) { return a.slot_ == b.slot_ && a.generation_ == b.generation_; }

 protected:
  friend class detail::TweenManager;
  friend struct detail::HandleAccess;
  detail::TweenRecord* record() const;
  void DoSetEase(Ease ease, float overshootOrAmplitude, float period) const;
  void DoSetDelay(float seconds) const;
  void DoSetLoops(int loops, const LoopType* type) const;
  void DoSetAutoKill(bool autoKill) const;
  void DoSetRecyclable(bool recyclable) const;
  void DoSetUpdate(bool isIndependentUpdate) const;
  void DoSetTarget(Object* target) const;
  void DoOnComplete(std::function<void()> callback) const;
  void DoOnUpdate(std::function<void()> callback) const;

  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
};

// The settings every kind of tween shares, returning the handle's own type.
template <class Self>
class TweenOptions : public Tween {
 public:
  Self SetEase(Ease ease) const {
    DoSetEase(ease, Easing::kDefaultOvershootOrAmplitude, Easing::kDefaultPeriod);
    return self();
  }
  // Back: overshoot; Flash: number of flashes; Elastic: amplitude.
  Self SetEase(Ease ease, float overshootOrAmplitude) const {
    DoSetEase(ease, overshootOrAmplitude, Easing::kDefaultPeriod);
    return self();
  }
  Self SetEase(Ease ease, float amplitude, float period) const {
    DoSetEase(ease, amplitude, period);
    return self();
  }
  // Seconds to wait before starting (not in a sequence: it places the tween
  // later on the sequence's timeline when appended).
  Self SetDelay(float seconds) const {
    DoSetDelay(seconds);
    return self();
  }
  // Number of loops; -1 (any negative count) loops without end; 0 means 1.
  Self SetLoops(int loops) const {
    DoSetLoops(loops, nullptr);
    return self();
  }
  Self SetLoops(int loops, LoopType loopType) const {
    DoSetLoops(loops, &loopType);
    return self();
  }
  // Auto-kill on (the default): the tween is killed once complete. Off: it
  // stays, complete, until killed, and can be restarted.
  Self SetAutoKill(bool autoKill = true) const {
    DoSetAutoKill(autoKill);
    return self();
  }
  // Whether the tween's record goes back to the pool when it dies.
  Self SetRecyclable(bool recyclable = true) const {
    DoSetRecyclable(recyclable);
    return self();
  }
  // true: the tween runs on unscaled time (independent of Time::timeScale).
  Self SetUpdate(bool isIndependentUpdate) const {
    DoSetUpdate(isIndependentUpdate);
    return self();
  }
  // The object the tween belongs to: DOTween::Kill(target) finds it and it
  // dies, silently, with the target. Shortcuts set it themselves; set it on
  // value tweens whose getter or setter touch an object.
  Self SetTarget(Object* target) const {
    DoSetTarget(target);
    return self();
  }
  Self OnComplete(std::function<void()> callback) const {
    DoOnComplete(std::move(callback));
    return self();
  }
  // Runs `fn` (a callable, or a member function of `owner`) only while
  // `owner` lives.
  template <class O, class F>
    requires std::is_base_of_v<Object, O>
  Self OnComplete(O* owner, F fn) const {
    DoOnComplete(detail::BindToOwner(owner, std::move(fn)));
    return self();
  }
  Self OnUpdate(std::function<void()> callback) const {
    DoOnUpdate(std::move(callback));
    return self();
  }
  template <class O, class F>
    requires std::is_base_of_v<Object, O>
  Self OnUpdate(O* owner, F fn) const {
    DoOnUpdate(detail::BindToOwner(owner, std::move(fn)));
    return self();
  }
  Self Play() const {
    Tween::Play();
    return self();
  }
  Self Pause() const {
    Tween::Pause();
    return self();
  }

 protected:
  TweenOptions() = default;

 private:
  Self self() const {
    Self copy;
    copy.slot_ = slot_;
    copy.generation_ = generation_;
    return copy;
  }
};

class Tweener final : public TweenOptions<Tweener> {
 public:
  Tweener() = default;
};

namespace detail {
// Makes and reads handles (for the library's own code).
struct HandleAccess {
  template <class H>
  static H Make(uint32_t slot, uint32_t generation) {
    H handle;
    Tween& base = handle;
    base.slot_ = slot;
    base.generation_ = generation;
    return handle;
  }
  static uint32_t Slot(const Tween& tween) { return tween.slot_; }
  static uint32_t Generation(const Tween& tween) { return tween.generation_; }
};
template <class H>
H MakeHandle(uint32_t slot, uint32_t generation) {
  return HandleAccess::Make<H>(slot, generation);
}
}  // namespace detail

}  // namespace engine
