#pragma once
// Handles to sound events of the audio middleware: an event description (what
// a loaded bank says about an event path) and an event instance (one playing
// copy of it). Both are small copyable values naming a slot of AudioSystem;
// a handle whose target is gone reads as invalid, and every operation on an
// invalid handle does nothing and reads defaults, so that a path that is
// not an event plays nothing and fails nothing.
//
// Timeline: an instance's position advances only in AudioSystem::Update, by
// the seconds given, while it is playing and not paused. It holds at the
// event's sustain point until its cue is triggered, wraps at the end of a
// looping event and stops at the end of any other; a stopped instance reads
// position 0. Main thread only.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

enum class PlaybackState {
  Stopped,     // created and not started, ended, or stopped
  Playing,
  Sustaining,  // holding at the sustain point until the cue is triggered
  Stopping,    // fading out after Stop(StopMode::AllowFadeout)
};

const char* PlaybackStateName(PlaybackState state);

enum class StopMode {
  AllowFadeout,  // the event's own fade-out time runs before it stops
  Immediate,
};

// Where a three-dimensional event sounds from.
struct Attributes3D {
  Vector3 position;
  Vector3 velocity;
  Vector3 forward = Vector3::forward();
  Vector3 up = Vector3::up();
  friend bool operator==(const Attributes3D&, const Attributes3D&) = default;
};

class EventDescription {
 public:
  EventDescription() = default;

  bool IsValid() const;
  const std::string& Path() const;
  // Length in milliseconds as the bank gives it (0 for an invalid handle).
  int Length() const;
  bool Is3D() const;
  bool IsLooping() const;

  friend bool operator==(const EventDescription&, const EventDescription&) = default;

 private:
  friend class AudioSystem;
  explicit EventDescription(uint64_t id) : id_(id) {}
  uint64_t id_ = 0;
};

class EventInstance {
 public:
  EventInstance() = default;

  // False for a default handle, a path that is not an event, and an instance
  // that was released and has stopped.
  bool IsValid() const;
  uint64_t Id() const { return id_; }
  EventDescription Description() const;
  const std::string& Path() const;

  // Starts from the beginning (restarts a playing instance).
  void Start();
  void Stop(StopMode mode);
  // Marks the instance for release: it is destroyed once it has stopped.
  void Release();

  void SetVolume(float volume);
  float Volume() const;  // 1 by default; 0 for an invalid handle
  void SetPaused(bool paused);
  bool Paused() const;

  // Milliseconds since the start; 0 while stopped.
  int TimelinePosition() const;
  PlaybackState State() const;

  // Lets an event holding at its sustain point continue to its end.
  void TriggerCue();

  // Named parameters of the instance ("sand", "water", ...), kept and
  // recorded; an unset name reads 0. Nothing sounds different.
  void SetParameterByName(std::string_view name, float value);
  float GetParameterByName(std::string_view name) const;

  void Set3DAttributes(const Attributes3D& attributes);
  Attributes3D Get3DAttributes() const;

  friend bool operator==(const EventInstance&, const EventInstance&) = default;

 private:
  friend class AudioSystem;
  explicit EventInstance(uint64_t id) : id_(id) {}
  uint64_t id_ = 0;
};

}  // namespace engine
