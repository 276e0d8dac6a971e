#pragma once
// What the silent audio layer was asked to do, in order, for tests to read:
// banks loaded, instances created, started, stopped, released, volumes and
// pauses set, cues triggered, 3-D placements, one-shots, bus mutes, and the
// instances that reached their end by themselves.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AudioAction {
  BankLoaded,      // path: bank name; flag: samples preloaded
  BankFailed,      // path: bank name
  Create,          // path: event path; instance set (0 for a path that is not an event)
  Start,
  Stop,            // flag: true for StopMode::Immediate
  Release,
  Volume,          // value: the volume
  Pause,           // flag: paused
  Cue,
  Attributes3D,
  OneShot,         // path: event path; instance: the one-shot's instance
  Ended,           // the instance stopped by itself (end of a non-looping event or of a fade-out)
  BusMute,         // path: bus path; flag: muted
  Parameter,       // path: event path; name: the parameter; value: its value
};

const char* AudioActionName(AudioAction action);

struct AudioRecord {
  AudioAction action;
  std::string path;       // event, bank or bus path
  uint64_t instance = 0;  // instance id, 0 where none
  float value = 0;
  bool flag = false;
  double time = 0;        // audio clock (sum of Update seconds) when it happened
  std::string name;       // the parameter of a Parameter record
};

class AudioRecorder {
 public:
  const std::vector<AudioRecord>& Records() const { return records_; }
  // Records of one action, optionally only for one path.
  std::vector<AudioRecord> Of(AudioAction action, std::string_view path = {}) const;
  size_t Count(AudioAction action, std::string_view path = {}) const { return Of(action, path).size(); }
  // Event paths of every Start and OneShot, in order: "what was heard".
  std::vector<std::string> Played() const;
  void Clear() { records_.clear(); }

  void Add(AudioRecord record) { records_.push_back(std::move(record)); }
  void SetLastName(std::string_view name) {
    if (!records_.empty()) records_.back().name = std::string(name);
  }

 private:
  std::vector<AudioRecord> records_;
};

}  // namespace engine
