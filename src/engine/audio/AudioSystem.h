#pragma once
// The audio middleware runtime, silent. The game loads sound banks, creates
// event instances by path ("event:/music/Login"), plays one-shots and mutes
// buses; this layer keeps every instance's timeline so that fades, voice
// lengths and ducking behave as they would with sound, and records every
// request (AudioSystem::Recorder) for tests to read.
//
// Banks. A bank is loaded from a file (its name is the file name without a
// trailing ".bytes" or ".bank") or from bytes under a given name. Its bytes
// are the bank's metadata table, JSON text; empty bytes are an empty bank:
//
//   {"events": [{"path": "event:/music/Login", "length": 95000, "loop": true},
//               {"path": "event:/amb/open", "length": 4000, "sustain": 1000},
//               {"path": "event:/juese/hi", "length": 2300, "3d": true, "fadeout": 300}],
//    "buses": ["bus:/SFX"]}
//
// "length" is the event's length in milliseconds; "loop" makes it wrap there
// instead of stopping; "sustain" is a position (ms) where the timeline holds
// until the instance's cue is triggered; "fadeout" is how long (ms) a stop
// that allows fade-out takes; "3d" marks a positional event. An event of
// length 0 that does not loop ends at the first update after its start.
// Loading a bank name that is already loaded loads nothing new and succeeds.
// A bank that cannot be read or parsed is logged and reported with false; the
// caller goes on.
//
// The runtime's manager. The game reloads its banks whenever the manager it
// loaded them for has been replaced (ManagerId changes). RecreateManager
// replaces it: banks are unloaded, so new instances of their events cannot be
// created until they are loaded again; instances already created keep
// playing.
//
// Time. Update(seconds) advances every instance; the frame loop calls it once
// a frame with the frame's real (unscaled) seconds, tests call it with the
// steps they want. Everything runs on the main thread.

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioRecorder.h"
#include "engine/audio/Bus.h"
#include "engine/audio/EventInstance.h"

namespace engine {

// A failure of the runtime the caller asked for by name (a bus that does not
// exist).
class AudioError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class AudioSystem {
 public:
  static bool LoadBank(const std::filesystem::path& file, bool loadSamples);
  static bool LoadBank(const std::string& name, std::string_view bytes, bool loadSamples);
  static bool HasBank(std::string_view name);
  // Names of the loaded banks in load order.
  static std::vector<std::string> LoadedBanks();

  static uint64_t ManagerId();
  static void RecreateManager();

  // The description of a loaded event; invalid for a path no loaded bank has.
  static EventDescription GetEvent(std::string_view path);
  // A new, stopped instance; invalid (and logged) for a path that is not an
  // event of a loaded bank.
  static EventInstance CreateInstance(std::string_view path);
  // Creates, starts and releases an instance in one go. A path that is not an
  // event is logged and plays nothing.
  static void PlayOneShot(std::string_view path);
  static void PlayOneShot(std::string_view path, const Vector3& position);

  // "Bus:/" always exists; other buses come from the loaded banks. Throws
  // AudioError for any other path.
  static Bus GetBus(std::string_view path);

  static void Update(float seconds);
  // Sum of the seconds given to Update since the last Reset.
  static double Clock();
  // Instances that exist (not yet destroyed after their release).
  static size_t InstanceCount();

  static AudioRecorder& Recorder();
  // Forgets every bank, instance, bus state and record (tests).
  static void Reset();

 private:
  friend class EventDescription;
  friend class EventInstance;
  friend class Bus;
  struct State;
  static State& state();
};

}  // namespace engine
