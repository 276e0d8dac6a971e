/*
 * Forwards calls on tween handles to the TweenManager singleton, which owns the records. A handle
 * carries just a slot and a generation, so a call looks its record up again and does nothing, or
 * answers false or 0, when the lookup fails. Control calls go through the manager's top-level
 * check, while the setters write the record directly and refuse timing changes once a tween is
 * nested or started.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/tween/DOTween.h"
#include "engine/tween/TweenManager.h"

namespace engine {

using detail::TweenManager;
using detail::TweenRecord;

namespace {
TweenManager::Handle H(uint32_t slot, uint32_t generation) { return {slot, generation}; }
}  // namespace

// Find kills a tween whose target is gone, so even a query can end it. Use the pointer at once: a
// released record is reset or freed.
TweenRecord* Tween::record() const { return TweenManager::Get().Find(H(slot_, generation_)); }

bool Tween::IsActive() const { return record() != nullptr; }

bool Tween::IsPlaying() const { return TweenManager::Get().IsPlaying(H(slot_, generation_)); }

bool Tween::IsComplete() const {
  TweenRecord* r = record();
  return r && r->complete;
}

bool Tween::IsNested() const {
  TweenRecord* r = record();
  return r && r->parent != 0;
}

void Tween::Kill(bool complete) const { TweenManager::Get().Kill(H(slot_, generation_), complete); }
void Tween::Complete() const { TweenManager::Get().Complete(H(slot_, generation_)); }

void Tween::Pause() const {
  if (TweenRecord* r = TweenManager::Get().FindTopLevel(H(slot_, generation_), "Pause")) r->playing = false;
}

void Tween::Play() const {
  if (TweenRecord* r = TweenManager::Get().FindTopLevel(H(slot_, generation_), "Play")) r->playing = true;
}

void Tween::Restart(bool includeDelay) const { TweenManager::Get().Restart(H(slot_, generation_), includeDelay, true); }
void Tween::Rewind(bool includeDelay) const { TweenManager::Get().Restart(H(slot_, generation_), includeDelay, false); }

float Tween::Duration(bool includeLoops) const {
  TweenRecord* r = record();
  if (!r) return 0;
  return static_cast<float>(includeLoops ? r->FullDuration() : r->duration);
}

float Tween::Elapsed(bool includeLoops) const {
  TweenRecord* r = record();
  if (!r) return 0;
  if (includeLoops || r->duration <= 0) return static_cast<float>(r->elapsed);
  // At completion elapsed sits at or just past a whole number of loops, where the remainder would
  // give about 0 instead of a full loop.
  if (r->complete) return static_cast<float>(r->duration);
  // With a 2 s loop and 5 s elapsed, floor(5 / 2) * 2 = 4 leaves 1 s within the third loop.
  const double within = r->elapsed - std::floor(r->elapsed / r->duration) * r->duration;
  return static_cast<float>(within);
}

int Tween::Loops() const {
  TweenRecord* r = record();
  return r ? r->loops : 0;
}

// --- settings ---------------------------------------------------------------
// Timing settings are fixed once a tween is in a sequence (the sequence has
// placed it on its timeline); the others may change until it starts.

void Tween::DoSetEase(Ease ease, float overshootOrAmplitude, float period) const {
  TweenRecord* r = record();
  if (!r) return;
  r->ease = ease == Ease::Unset ? (DOTween::defaultEaseType == Ease::Unset ? Ease::OutQuad : DOTween::defaultEaseType) : ease;
  r->overshootOrAmplitude = overshootOrAmplitude;
  r->period = period;
}

void Tween::DoSetDelay(float seconds) const {
  TweenRecord* r = record();
  // AddToSequence has already turned a nested tween's delay into its place on the timeline, and a
  // started tween is past its delay.
  if (!r || r->parent != 0 || r->started) return;
  r->delay = std::max(0.0f, seconds);
  r->elapsedDelay = 0;
  r->delayComplete = r->delay <= 0;
}

void Tween::DoSetLoops(int loops, const LoopType* type) const {
  TweenRecord* r = record();
  if (!r || r->parent != 0 || r->started) return;
  r->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
  if (type) r->loopType = *type;
}

void Tween::DoSetAutoKill(bool autoKill) const {
  TweenRecord* r = record();
  // A nested tween must outlive its completion so that the sequence can rewind it, hence
  // AddToSequence's false stays.
  if (r && r->parent == 0) r->autoKill = autoKill;
}

void Tween::DoSetRecyclable(bool recyclable) const {
  if (TweenRecord* r = record()) r->recyclable = recyclable;
}

void Tween::DoSetUpdate(bool isIndependentUpdate) const {
  if (TweenRecord* r = record()) r->independentUpdate = isIndependentUpdate;
}

void Tween::DoSetTarget(Object* target) const {
  TweenRecord* r = record();
  if (!r) return;
  r->hasTarget = target != nullptr;
  r->target = target ? target->id() : ObjectId{};
  // The alias came from alsoKilledBy, so setting a target also stops that other object's Kill from
  // finding the tween.
  r->alias = {};
}

void Tween::DoOnComplete(std::function<void()> callback) const {
  if (TweenRecord* r = record()) r->onComplete = std::move(callback);
}

void Tween::DoOnUpdate(std::function<void()> callback) const {
  if (TweenRecord* r = record()) r->onUpdate = std::move(callback);
}

}  // namespace engine
