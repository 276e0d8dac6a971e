/*
 * Turns the fluent building calls of a sequence into TweenManager requests, which hold the
 * timeline. The methods can be const because they change the manager's record and not the handle,
 * and each returns a copy of the handle so that calls can be chained.
 */
#include "engine/tween/Sequence.h"

#include "engine/tween/TweenManager.h"

namespace engine {

using detail::HandleAccess;
using detail::TweenManager;

namespace {
// Rebuilds the manager's handle from the two numbers inside a public Tween.
TweenManager::Handle H(const Tween& t) { return {HandleAccess::Slot(t), HandleAccess::Generation(t)}; }
}  // namespace

Sequence Sequence::Append(const Tween& tween) const {
  TweenManager::Get().AddToSequence(H(*this), H(tween), TweenManager::Placement::Append, 0);
  return *this;
}
Sequence Sequence::Join(const Tween& tween) const {
  TweenManager::Get().AddToSequence(H(*this), H(tween), TweenManager::Placement::Join, 0);
  return *this;
}
Sequence Sequence::Insert(float atPosition, const Tween& tween) const {
  TweenManager::Get().AddToSequence(H(*this), H(tween), TweenManager::Placement::Insert, atPosition);
  return *this;
}
Sequence Sequence::Prepend(const Tween& tween) const {
  // Only Insert passes a real time; the other placements send 0.
  TweenManager::Get().AddToSequence(H(*this), H(tween), TweenManager::Placement::Prepend, 0);
  return *this;
}
Sequence Sequence::AppendInterval(float interval) const {
  TweenManager::Get().AddInterval(H(*this), interval, false);
  return *this;
}
Sequence Sequence::PrependInterval(float interval) const {
  // The last argument picks the end: true for the start of the timeline, false for its end.
  TweenManager::Get().AddInterval(H(*this), interval, true);
  return *this;
}
Sequence Sequence::AppendCallback(std::function<void()> callback) const {
  // Here `true` asks for the end of the timeline, and InsertCallback sends false with its own
  // time.
  TweenManager::Get().AddCallback(H(*this), std::move(callback), 0, true);
  return *this;
}
Sequence Sequence::InsertCallback(float atPosition, std::function<void()> callback) const {
  TweenManager::Get().AddCallback(H(*this), std::move(callback), atPosition, false);
  return *this;
}

}  // namespace engine
