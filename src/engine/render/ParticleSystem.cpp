/*
 * Simulates particles as a list of ages, with no positions. Each Update scales the frame time and
 * passes it to Simulate, which ages particles, removes expired ones and then emits new ones. The
 * public controls reach child systems through ForEach. A stopped system with particles left is
 * Stopping until the last one dies.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace engine {

// Copies the settings only; ages and playback state are left out, so a copy does not continue the
// original's run.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Component(other),
      duration_(other.duration_),
      loop_(other.loop_),
      startDelay_(other.startDelay_),
      startLifetime_(other.startLifetime_),
      startSize_(other.startSize_),
      startSpeed_(other.startSpeed_),
      rateOverTime_(other.rateOverTime_),
      maxParticles_(other.maxParticles_),
      simulationSpeed_(other.simulationSpeed_),
      useUnscaledTime_(other.useUnscaledTime_),
      playOnAwake_(other.playOnAwake_) {}

template <class F>
void ParticleSystem::ForEach(bool withChildren, F&& f) {
  if (!withChildren) {
    f(*this);
    return;
  }
  // This system first, then those below it (active objects only).
  f(*this);
  for (ParticleSystem* system : gameObject()->GetComponentsInChildren<ParticleSystem>())
    if (system != this) f(*system);
}

void ParticleSystem::Play(bool withChildren) {
  ForEach(withChildren, [](ParticleSystem& s) { s.PlaySelf(); });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
  ForEach(withChildren, [behavior](ParticleSystem& s) { s.StopSelf(behavior); });
}

// A stopped system is skipped, otherwise its next Play would merely lift the pause and start
// nothing.
void ParticleSystem::Pause(bool withChildren) {
  ForEach(withChildren, [](ParticleSystem& s) {
    if (s.state_ != State::Stopped) s.paused_ = true;
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForEach(withChildren, [](ParticleSystem& s) {
    s.ages_.clear();
    // Stopping only waits for particles to die, and none are left.
    if (s.state_ == State::Stopping) s.state_ = State::Stopped;
  });
}

// A system still waiting out its start delay counts as alive, because it is already playing and
// emitting.
bool ParticleSystem::IsAlive(bool withChildren) const {
  const auto alive = [](const ParticleSystem& s) {
    return !s.ages_.empty() || (s.state_ == State::Playing && s.emitting_);
  };
  if (alive(*this)) return true;
  if (!withChildren) return false;
  for (const ParticleSystem* system : gameObject()->GetComponentsInChildren<ParticleSystem>())
    if (system != this && alive(*system)) return true;
  return false;
}

void ParticleSystem::PlaySelf() {
  if (paused_) {  // resume where it was
    paused_ = false;
    return;
  }
  // Playing again during a run does not restart it.
  if (state_ == State::Playing) return;
  state_ = State::Playing;
  emitting_ = true;
  delayLeft_ = startDelay_;
  time_ = 0;
  toEmit_ = 0;
}

void ParticleSystem::StopSelf(ParticleSystemStopBehavior behavior) {
  paused_ = false;
  emitting_ = false;
  toEmit_ = 0;
  time_ = 0;
  if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) ages_.clear();
  // The state depends on the ages, so clearing them has to come first.
  state_ = ages_.empty() ? State::Stopped : State::Stopping;
}

void ParticleSystem::OnEnable() {
  if (playOnAwake_) PlaySelf();
}

void ParticleSystem::OnDisable() { StopSelf(ParticleSystemStopBehavior::StopEmittingAndClear); }

void ParticleSystem::Update() {
  const float dt = useUnscaledTime_ ? Time::unscaledDeltaTime() : Time::deltaTime();
  Simulate(dt * simulationSpeed_);
}

void ParticleSystem::Emit(float seconds) {
  // The fraction carries over between steps: at 10 per second, two steps of 0.25 emit 2 and then
  // 3.
  toEmit_ += static_cast<double>(rateOverTime_) * seconds;
  const auto count = static_cast<int64_t>(std::floor(toEmit_));
  toEmit_ -= static_cast<double>(count);
  const int64_t room = std::max<int64_t>(0, maxParticles_ - static_cast<int64_t>(ages_.size()));
  // Particles beyond the room left are dropped, not saved for later.
  ages_.insert(ages_.end(), static_cast<size_t>(std::min(count, room)), 0.0f);
}

void ParticleSystem::Simulate(float seconds) {
  if (state_ == State::Stopped || paused_ || seconds <= 0) return;

  // The live particles age first; those past their lifetime die.
  for (float& age : ages_) age += seconds;
  ages_.erase(std::remove_if(ages_.begin(), ages_.end(), [this](float age) { return age >= startLifetime_; }),
              ages_.end());

  if (state_ == State::Playing && emitting_) {
    float left = seconds;
    // The delay uses up part of the step: 0.3 left of a 0.5 step leaves 0.2 for emitting.
    const float waited = std::min(delayLeft_, left);
    delayLeft_ -= waited;
    left -= waited;
    if (left > 0) {
      if (loop_) {
        Emit(left);
        time_ = std::fmod(time_ + left, duration_);
      } else {
        // The last step is cut at the end of the duration, so a long frame emits no extra
        // particles.
        const float span = std::min(left, duration_ - time_);
        Emit(span);
        time_ += span;
        if (time_ >= duration_) {
          time_ = duration_;
          emitting_ = false;
        }
      }
    }
  }
  // A run that is not looped ends only after its last particle has died.
  if (!emitting_ && ages_.empty()) {
    state_ = State::Stopped;
    time_ = 0;
  }
}

}  // namespace engine
