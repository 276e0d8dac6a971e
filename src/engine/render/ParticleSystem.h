#pragma once
// engine::ParticleSystem: a particle effect as data. Nothing is drawn, but
// particles are counted as they are born and die, so playing, stopping and
// whether an effect is still alive are real and move with the engine clock.
//
// Model. While it plays, a system runs cycles of `duration` seconds after a
// `startDelay`, emitting `rateOverTime` particles a second (at most
// `maxParticles` alive); each lives `startLifetime` seconds. A looping
// system starts the next cycle at once; a system that does not loop stops
// emitting at the end of its cycle and stops once its last particle died.
//
// States: stopped -> Play -> playing -> Stop(StopEmitting) -> stopping (no
// new particles; the live ones run out) -> stopped. Stop with
// StopEmittingAndClear, or Clear, drops the particles at once. Pause
// freezes everything until Play resumes. isPlaying is true only while
// playing (not while stopping or paused); IsAlive is true while particles
// live or more will come.
//
// Children. Play, Stop, Pause, Clear and IsAlive act on the systems of the
// child objects too unless withChildren is false (systems on inactive
// objects are left alone).
//
// Clock. Update advances by the frame's scaled time (unscaled when
// useUnscaledTime), times simulationSpeed. With playOnAwake a system plays
// whenever its object becomes active; deactivating it stops and clears it.
//
// Drawing order lives on the ParticleSystemRenderer beside it (sortingOrder,
// from Renderer).
//
// Threads: main thread only.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Renderer.h"

namespace engine {

void RegisterRenderTypes();

enum class ParticleSystemStopBehavior : int { StopEmittingAndClear = 0, StopEmitting = 1 };

class ParticleSystem : public Component {
 public:
  ParticleSystem() = default;
  // A copy (Instantiate) takes the settings, not the particles: it starts
  // stopped and plays on awake like any new system.
  ParticleSystem(const ParticleSystem& other);

  void Play(bool withChildren = true);
  void Stop(bool withChildren = true,
            ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
  void Pause(bool withChildren = true);
  void Clear(bool withChildren = true);
  bool IsAlive(bool withChildren = true) const;

  bool isPlaying() const { return state_ == State::Playing && !paused_; }
  bool isPaused() const { return paused_; }
  bool isStopped() const { return state_ == State::Stopped; }
  bool isEmitting() const { return state_ == State::Playing && emitting_ && !paused_; }
  int32_t particleCount() const { return static_cast<int32_t>(ages_.size()); }
  // Seconds into the current cycle.
  float time() const { return time_; }

  float duration() const { return duration_; }
  void SetDuration(float seconds) { duration_ = seconds > 0.05f ? seconds : 0.05f; }
  bool loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  float startDelay() const { return startDelay_; }
  void SetStartDelay(float seconds) { startDelay_ = seconds > 0 ? seconds : 0; }
  float startLifetime() const { return startLifetime_; }
  void SetStartLifetime(float seconds) { startLifetime_ = seconds > 0 ? seconds : 0; }
  float startSize() const { return startSize_; }
  void SetStartSize(float size) { startSize_ = size; }
  float startSpeed() const { return startSpeed_; }
  void SetStartSpeed(float speed) { startSpeed_ = speed; }
  float rateOverTime() const { return rateOverTime_; }
  void SetRateOverTime(float perSecond) { rateOverTime_ = perSecond > 0 ? perSecond : 0; }
  int32_t maxParticles() const { return maxParticles_; }
  void SetMaxParticles(int32_t count) { maxParticles_ = count > 0 ? count : 0; }
  float simulationSpeed() const { return simulationSpeed_; }
  void SetSimulationSpeed(float speed) { simulationSpeed_ = speed > 0 ? speed : 0; }
  bool useUnscaledTime() const { return useUnscaledTime_; }
  void SetUseUnscaledTime(bool value) { useUnscaledTime_ = value; }
  bool playOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool value) { playOnAwake_ = value; }

  // One step of `seconds` of simulation time (Update calls it with the
  // frame's time; tests and tools may call it directly).
  void Simulate(float seconds);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  friend void RegisterRenderTypes();
  enum class State { Stopped, Playing, Stopping };

  template <class F>
  void ForEach(bool withChildren, F&& f);
  void PlaySelf();
  void StopSelf(ParticleSystemStopBehavior behavior);
  void Emit(float seconds);

  float duration_ = 5;
  bool loop_ = true;
  float startDelay_ = 0;
  float startLifetime_ = 5;
  float startSize_ = 1;
  float startSpeed_ = 5;
  float rateOverTime_ = 10;
  int32_t maxParticles_ = 1000;
  float simulationSpeed_ = 1;
  bool useUnscaledTime_ = false;
  bool playOnAwake_ = true;

  State state_ = State::Stopped;
  bool paused_ = false;
  bool emitting_ = false;
  float delayLeft_ = 0;
  float time_ = 0;
  double toEmit_ = 0;        // fraction of a particle carried to the next step
  std::vector<float> ages_;  // one per live particle
};

// Draws the particles of the system beside it; here only its sorting order
// and the other renderer settings are kept.
class ParticleSystemRenderer : public Renderer {};

}  // namespace engine
