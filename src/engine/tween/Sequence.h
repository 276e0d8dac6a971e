#pragma once
// engine::Sequence: a timeline of tweens, intervals and callbacks that plays
// as one tween (made by DOTween::Sequence()).
//
//   DOTween::Sequence()
//       .Append(DOScale(body, base * 3, 0.3f))
//       .Append(DOScale(body, base * 2, 0.1f))
//       .AppendInterval(0.7f)
//       .Append(DOScale(body, base, 0.3f))
//       .OnComplete(this, [this] { ... });
//
// Building. Append places a tween at the end of the timeline; Join at the
// same time as the last tween placed; Insert at a given time; Prepend at the
// start, moving everything else later. A tween's delay becomes an interval
// before it and an endless loop count becomes 1. Only a fresh tween (not yet
// started, not in another sequence) can be added, and only while the
// sequence has not started; anything else is ignored (a warning is logged).
// Once added, the tween is played by the sequence: its own Kill / Pause /
// Play and the like are ignored; its OnUpdate and OnComplete still run.
//
// Playing. A nested tween starts (reads its start value) when the timeline
// reaches it. A callback runs when the play position passes it (at 0: when
// the sequence starts, and again at each loop restart). Yoyo sequences
// play backwards on odd loops: tweens run backwards and callbacks run again
// as the position passes them on the way back. Incremental loops act as
// Restart for a sequence. Complete plays the rest of the timeline at once,
// callbacks included. A sequence's own ease defaults to Linear.
//
// A nested tween whose target is destroyed drops out silently; the sequence
// plays on. Killing the sequence kills everything in it.

#include <functional>

#include "engine/tween/Tween.h"

namespace engine {

class Sequence final : public TweenOptions<Sequence> {
 public:
  Sequence() = default;

  Sequence Append(const Tween& tween) const;
  Sequence Join(const Tween& tween) const;
  Sequence Insert(float atPosition, const Tween& tween) const;
  Sequence Prepend(const Tween& tween) const;
  Sequence AppendInterval(float interval) const;
  Sequence PrependInterval(float interval) const;
  Sequence AppendCallback(std::function<void()> callback) const;
  template <class O, class F>
    requires std::is_base_of_v<Object, O>
  Sequence AppendCallback(O* owner, F fn) const {
    return AppendCallback(detail::BindToOwner(owner, std::move(fn)));
  }
  Sequence InsertCallback(float atPosition, std::function<void()> callback) const;
  template <class O, class F>
    requires std::is_base_of_v<Object, O>
  Sequence InsertCallback(float atPosition, O* owner, F fn) const {
    return InsertCallback(atPosition, detail::BindToOwner(owner, std::move(fn)));
  }
};

}  // namespace engine
