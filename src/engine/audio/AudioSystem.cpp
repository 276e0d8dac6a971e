/*
 * Simulates an event-based audio engine without producing sound: banks of JSON metadata define
 * events and buses, and instances of events move along a timeline. One shared State holds all of
 * it; the handle classes EventDescription, EventInstance and Bus carry just an id or a path and
 * look their target up on each call, so a stale handle falls back to defaults. Time passes only in
 * Update, which ends, loops, sustains and erases instances. Successful actions and many failed
 * ones are recorded with the audio clock, for later reading through AudioRecorder.
 */
#include "engine/audio/AudioSystem.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>

#include "engine/core/Log.h"

namespace engine {

// Named, not anonymous: AudioSystem::State, a type with linkage, holds them.
namespace audio_records {

// What a bank says about one event. length, sustain and fadeout are milliseconds on the event's
// timeline.
struct EventInfo {
  std::string path;
  std::string bank;
  int length = 0;
  bool loop = false;
  bool is3D = false;
  int sustain = -1;  // no sustain point
  int fadeout = 0;
};

// One created event. It holds its own copy of the EventInfo, so it plays on after RecreateManager
// has cleared the descriptions.
struct Instance {
  EventInfo info;
  PlaybackState state = PlaybackState::Stopped;
  double position = 0;       // ms
  double fadeRemaining = 0;  // ms left of a fade-out
  float volume = 1;
  bool paused = false;
  // Update erases the instance once this is set and the state is Stopped.
  bool released = false;
  // While set, the sustain point no longer holds the timeline. Start clears it.
  bool cueTriggered = false;
  Attributes3D attributes;
  std::vector<std::pair<std::string, float>> parameters;  // set by name, in first-set order
};

struct Bank {
  std::string name;
  // Holds just the events this bank was the first to define.
  std::vector<uint64_t> events;  // description ids
  std::vector<std::string> buses;
};

}  // namespace audio_records

namespace {

using audio_records::Bank;
using audio_records::EventInfo;
using audio_records::Instance;

// Path() returns a reference, so the fallback for an invalid handle must outlive the call.
const std::string kEmpty;
// Exists without a bank that lists it; see HasBus.
const char* const kMasterBus = "Bus:/";

// Parses a bank's metadata table; nullopt (with `error` set) when it is not one.
std::optional<std::pair<std::vector<EventInfo>, std::vector<std::string>>> ParseBank(std::string_view bytes,
                                                                                     std::string& error) {
  std::vector<EventInfo> events;
  std::vector<std::string> buses;
  // Empty or blank content counts as a valid bank with no events and no buses.
  if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); }))
    return std::make_pair(events, buses);
  // Parse errors, a missing path and values of the wrong type all throw and end in the catch
  // below, so one bad event rejects the whole bank.
  try {
    auto json = nlohmann::json::parse(bytes);
    if (!json.is_object()) throw std::runtime_error("not a JSON object");
    if (json.contains("events")) {
      for (const auto& e : json.at("events")) {
        EventInfo info;
        info.path = e.at("path").get<std::string>();
        info.length = e.value("length", 0);
        info.loop = e.value("loop", false);
        info.is3D = e.value("3d", false);
        info.sustain = e.value("sustain", -1);
        info.fadeout = e.value("fadeout", 0);
        if (info.path.empty()) throw std::runtime_error("event without a path");
        if (info.length < 0 || info.fadeout < 0) throw std::runtime_error("negative time in " + info.path);
        events.push_back(std::move(info));
      }
    }
    if (json.contains("buses")) {
      for (const auto& b : json.at("buses")) buses.push_back(b.get<std::string>());
    }
  } catch (const std::exception& ex) {
    error = ex.what();
    return std::nullopt;
  }
  return std::make_pair(std::move(events), std::move(buses));
}

}  // namespace

// The state behind the static AudioSystem functions and the handles. byPath and descriptions are
// filled and cleared together, so an id found in byPath is present in descriptions.
struct AudioSystem::State {
  uint64_t managerId = 1;
  // Shared by event descriptions and instances. It starts at 1 because 0 means "none" in handles
  // and records.
  uint64_t nextId = 1;
  double clock = 0;
  std::vector<Bank> banks;                          // load order
  std::map<uint64_t, EventInfo> descriptions;       // id -> event of a loaded bank
  // The transparent comparator allows lookup by string_view without building a string.
  std::map<std::string, uint64_t, std::less<>> byPath;
  std::map<uint64_t, Instance> instances;           // ordered: updates run in creation order
  std::map<std::string, bool, std::less<>> busMute;
  AudioRecorder recorder;

  void Record(AudioAction action, std::string_view path, uint64_t instance = 0, float value = 0, bool flag = false) {
    recorder.Add(AudioRecord{action, std::string(path), instance, value, flag, clock, {}});
  }
  // The pointer stays good while other instances come and go, since std::map does not move its
  // elements; it dies when Update erases this one.
  Instance* Find(uint64_t id) {
    auto it = instances.find(id);
    return it == instances.end() ? nullptr : &it->second;
  }
  bool HasBus(std::string_view path) const {
    if (path == kMasterBus) return true;
    for (const auto& bank : banks)
      if (std::find(bank.buses.begin(), bank.buses.end(), path) != bank.buses.end()) return true;
    return false;
  }
  // The new instance is Stopped and stays in the map until it has been released and an Update
  // finds it stopped.
  uint64_t NewInstance(const EventInfo& info) {
    uint64_t id = nextId++;
    Instance inst;
    inst.info = info;
    instances.emplace(id, std::move(inst));
    return id;
  }
  // A started, released instance; 0 (logged) for a path that is not an event.
  uint64_t OneShot(std::string_view path) {
    auto it = byPath.find(path);
    if (it == byPath.end()) {
      Log::Warning(fmt::format("[audio] event not found: {}", path));
      // Recorded with instance 0, which Played() leaves out.
      Record(AudioAction::OneShot, path);
      return 0;
    }
    uint64_t id = NewInstance(descriptions.at(it->second));
    Instance& inst = instances.at(id);
    inst.state = PlaybackState::Playing;
    // Nobody holds a handle to a one-shot, so it is released at once and Update removes it when it
    // ends.
    inst.released = true;
    Record(AudioAction::OneShot, path, id);
    return id;
  }
};

// Created on first use, so other static initialisers may call in.
AudioSystem::State& AudioSystem::state() {
  static State s;
  return s;
}

// With no default case, a compiler can warn about an enumerator missing here; "?" covers values
// outside the enum.
const char* PlaybackStateName(PlaybackState state) {
  switch (state) {
    case PlaybackState::Stopped: return "Stopped";
    case PlaybackState::Playing: return "Playing";
    case PlaybackState::Sustaining: return "Sustaining";
    case PlaybackState::Stopping: return "Stopping";
  }
  return "?";
}

const char* AudioActionName(AudioAction action) {
  switch (action) {
    case AudioAction::BankLoaded: return "BankLoaded";
    case AudioAction::BankFailed: return "BankFailed";
    case AudioAction::Create: return "Create";
    case AudioAction::Start: return "Start";
    case AudioAction::Stop: return "Stop";
    case AudioAction::Release: return "Release";
    case AudioAction::Volume: return "Volume";
    case AudioAction::Pause: return "Pause";
    case AudioAction::Cue: return "Cue";
    case AudioAction::Attributes3D: return "Attributes3D";
    case AudioAction::OneShot: return "OneShot";
    case AudioAction::Ended: return "Ended";
    case AudioAction::BusMute: return "BusMute";
    case AudioAction::Parameter: return "Parameter";
  }
  return "?";
}

// An empty path matches every path. The result holds copies, which outlive a Clear().
std::vector<AudioRecord> AudioRecorder::Of(AudioAction action, std::string_view path) const {
  std::vector<AudioRecord> out;
  for (const auto& r : records_)
    if (r.action == action && (path.empty() || r.path == path)) out.push_back(r);
  return out;
}

// Skips one-shots of unknown events, which were recorded with instance 0.
std::vector<std::string> AudioRecorder::Played() const {
  std::vector<std::string> out;
  for (const auto& r : records_)
    if ((r.action == AudioAction::Start || r.action == AudioAction::OneShot) && r.instance != 0) out.push_back(r.path);
  return out;
}

// ---- banks ----

bool AudioSystem::LoadBank(const std::filesystem::path& file, bool loadSamples) {
  std::string name = file.filename().string();
  // Strips one extension at most: "Music.bank.bytes" becomes "Music.bank". A file called just
  // ".bank" keeps its name.
  for (std::string_view ext : {".bytes", ".bank"}) {
    if (name.size() > ext.size() && name.ends_with(ext)) {
      name.resize(name.size() - ext.size());
      break;
    }
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Log::Error(fmt::format("[audio] bank \"{}\" not loaded: cannot open {}", name, file.string()));
    state().Record(AudioAction::BankFailed, name);
    return false;
  }
  std::ostringstream bytes;
  // An empty file leaves this string empty, which ParseBank accepts as a bank without events.
  bytes << in.rdbuf();
  return LoadBank(name, bytes.str(), loadSamples);
}

bool AudioSystem::LoadBank(const std::string& name, std::string_view bytes, bool loadSamples) {
  auto& s = state();
  // Loading a bank again succeeds and is recorded, but the new bytes are not parsed.
  if (HasBank(name)) {
    s.Record(AudioAction::BankLoaded, name, 0, 0, loadSamples);
    return true;
  }
  std::string error;
  auto parsed = ParseBank(bytes, error);
  // Parsing finishes before State is touched, so a rejected bank leaves no events or buses behind.
  if (!parsed) {
    Log::Error(fmt::format("[audio] bank \"{}\" not loaded: {}", name, error));
    s.Record(AudioAction::BankFailed, name);
    return false;
  }
  Bank bank{name, {}, std::move(parsed->second)};
  for (auto& info : parsed->first) {
    if (s.byPath.contains(info.path)) continue;  // the first bank to define a path keeps it
    info.bank = name;
    uint64_t id = s.nextId++;
    // The path must be copied here, before the next line moves info away.
    s.byPath.emplace(info.path, id);
    s.descriptions.emplace(id, std::move(info));
    bank.events.push_back(id);
  }
  s.banks.push_back(std::move(bank));
  s.Record(AudioAction::BankLoaded, name, 0, 0, loadSamples);
  return true;
}

bool AudioSystem::HasBank(std::string_view name) {
  const auto& banks = state().banks;
  return std::any_of(banks.begin(), banks.end(), [&](const Bank& b) { return b.name == name; });
}

std::vector<std::string> AudioSystem::LoadedBanks() {
  std::vector<std::string> out;
  for (const auto& b : state().banks) out.push_back(b.name);
  return out;
}

uint64_t AudioSystem::ManagerId() { return state().managerId; }

// Drops the banks and their events but keeps instances, bus mutes, the clock and the records.
// nextId runs on, so an EventDescription from before turns invalid instead of naming an event
// loaded later.
void AudioSystem::RecreateManager() {
  auto& s = state();
  ++s.managerId;
  s.banks.clear();
  s.descriptions.clear();
  s.byPath.clear();
}

// ---- events ----

EventDescription AudioSystem::GetEvent(std::string_view path) {
  auto& s = state();
  auto it = s.byPath.find(path);
  // An unknown path gives an invalid description without a warning or a record, unlike
  // CreateInstance.
  return it == s.byPath.end() ? EventDescription() : EventDescription(it->second);
}

EventInstance AudioSystem::CreateInstance(std::string_view path) {
  auto& s = state();
  auto it = s.byPath.find(path);
  if (it == s.byPath.end()) {
    Log::Warning(fmt::format("[audio] event not found: {}", path));
    // The failed attempt is recorded too, with instance 0.
    s.Record(AudioAction::Create, path);
    return EventInstance();
  }
  uint64_t id = s.NewInstance(s.descriptions.at(it->second));
  s.Record(AudioAction::Create, path, id);
  return EventInstance(id);
}

void AudioSystem::PlayOneShot(std::string_view path) { state().OneShot(path); }

void AudioSystem::PlayOneShot(std::string_view path, const Vector3& position) {
  auto& s = state();
  // For an unknown event OneShot returns 0, an id no instance has, so Find gives null. The
  // position is stored without an Attributes3D record.
  Instance* inst = s.Find(s.OneShot(path));
  if (!inst) return;
  inst->attributes.position = position;
}

// Existence is checked here alone. The Bus keeps its path and still works after its bank is gone.
Bus AudioSystem::GetBus(std::string_view path) {
  if (!state().HasBus(path)) throw AudioError(fmt::format("bus not found: {}", path));
  return Bus(std::string(path));
}

// Advances the clock and each running instance, in creation order, then erases instances that are
// both released and stopped. A step of 0 still finishes fade-outs of 0 ms and does the erasing.
void AudioSystem::Update(float seconds) {
  auto& s = state();
  if (seconds < 0) seconds = 0;
  s.clock += seconds;
  // The clock counts seconds, timelines count milliseconds.
  const double step = seconds * 1000.0;
  // The loop header has no increment because erase already returns the next element.
  for (auto it = s.instances.begin(); it != s.instances.end();) {
    const uint64_t id = it->first;
    Instance& inst = it->second;
    // A paused instance stands still entirely: neither its timeline nor its fade-out moves.
    const bool running = inst.state != PlaybackState::Stopped && !inst.paused;
    if (running) {
      bool ended = false;
      if (inst.state == PlaybackState::Stopping) {
        inst.fadeRemaining -= step;
        if (inst.fadeRemaining <= 0) ended = true;
      }
      // The timeline keeps moving during a fade-out, so a non-looping event can reach its end
      // before the fade does.
      if (!ended && inst.state != PlaybackState::Sustaining) {
        const double before = inst.position;
        inst.position += step;
        const int sustain = inst.info.sustain;
        // Holds the timeline when this step reaches or crosses the sustain point: with sustain
        // 500, position 480 and a step of 50 ms, 530 is set back to 500. A sustain point at or
        // past the end is ignored; max(length, 1) lets an event of length 0 still hold at 0.
        if (inst.state == PlaybackState::Playing && sustain >= 0 && !inst.cueTriggered && before <= sustain &&
            inst.position >= sustain && sustain < std::max(inst.info.length, 1)) {
          inst.position = sustain;
          inst.state = PlaybackState::Sustaining;
        } else if (inst.position >= inst.info.length) {
          if (inst.info.loop) {
            // Carries the overshoot into the next lap: position 1030 with length 1000 becomes 30.
            // A length of 0 is kept away from fmod, which would return NaN.
            inst.position = inst.info.length > 0 ? std::fmod(inst.position, inst.info.length) : 0;
          } else {
            ended = true;
          }
        }
      }
      if (ended) {
        inst.state = PlaybackState::Stopped;
        inst.position = 0;
        // Marks an end reached during Update, by timeline or fade-out; an immediate Stop does not
        // produce this record.
        s.Record(AudioAction::Ended, inst.info.path, id);
      }
    }
    // Outside the running block, so a released instance that was never started or was stopped by
    // hand is erased as well.
    if (inst.released && inst.state == PlaybackState::Stopped) {
      it = s.instances.erase(it);
    } else {
      ++it;
    }
  }
}

double AudioSystem::Clock() { return state().clock; }

size_t AudioSystem::InstanceCount() { return state().instances.size(); }

AudioRecorder& AudioSystem::Recorder() { return state().recorder; }

void AudioSystem::Reset() {
  auto& s = state();
  uint64_t manager = s.managerId;
  // Assigned in place, so a reference obtained from Recorder() remains valid and now sees an empty
  // list.
  s = State{};
  // The manager id is the one value carried over, raised by one so that callers comparing it
  // notice the change.
  s.managerId = manager + 1;
}

// ---- EventDescription ----

namespace {
// Null for id 0 and for ids whose description was cleared; the getters below then return their
// defaults.
const EventInfo* DescriptionInfo(uint64_t id, const std::map<uint64_t, EventInfo>& table) {
  if (id == 0) return nullptr;
  auto it = table.find(id);
  return it == table.end() ? nullptr : &it->second;
}
}  // namespace

bool EventDescription::IsValid() const { return DescriptionInfo(id_, AudioSystem::state().descriptions) != nullptr; }

const std::string& EventDescription::Path() const {
  auto* info = DescriptionInfo(id_, AudioSystem::state().descriptions);
  return info ? info->path : kEmpty;
}

int EventDescription::Length() const {
  auto* info = DescriptionInfo(id_, AudioSystem::state().descriptions);
  return info ? info->length : 0;
}

bool EventDescription::Is3D() const {
  auto* info = DescriptionInfo(id_, AudioSystem::state().descriptions);
  return info && info->is3D;
}

bool EventDescription::IsLooping() const {
  auto* info = DescriptionInfo(id_, AudioSystem::state().descriptions);
  return info && info->loop;
}

// ---- EventInstance ----

bool EventInstance::IsValid() const { return AudioSystem::state().Find(id_) != nullptr; }

EventDescription EventInstance::Description() const {
  auto* inst = AudioSystem::state().Find(id_);
  // Looks the event up by path. After RecreateManager the result is invalid until some loaded bank
  // defines that path again.
  return inst ? AudioSystem::GetEvent(inst->info.path) : EventDescription();
}

const std::string& EventInstance::Path() const {
  auto* inst = AudioSystem::state().Find(id_);
  // Read from the instance's own copy, so it does not depend on the bank. The reference lasts as
  // long as the instance.
  return inst ? inst->info.path : kEmpty;
}

// Also restarts an instance that is playing or fading out. Pause, volume, parameters and 3-D
// attributes are kept, so a paused instance stays at 0 until it is resumed.
void EventInstance::Start() {
  auto& s = AudioSystem::state();
  auto* inst = s.Find(id_);
  if (!inst) return;
  inst->state = PlaybackState::Playing;
  inst->position = 0;
  inst->fadeRemaining = 0;
  inst->cueTriggered = false;
  s.Record(AudioAction::Start, inst->info.path, id_);
}

void EventInstance::Stop(StopMode mode) {
  auto& s = AudioSystem::state();
  auto* inst = s.Find(id_);
  if (!inst) return;
  const bool immediate = mode == StopMode::Immediate;
  // Recorded before the state check, so stopping an already stopped instance shows up as well.
  s.Record(AudioAction::Stop, inst->info.path, id_, 0, immediate);
  if (inst->state == PlaybackState::Stopped) return;
  if (immediate) {
    inst->state = PlaybackState::Stopped;
    inst->position = 0;
  } else if (inst->state != PlaybackState::Stopping) {
    // A fade-out of 0 ms still takes effect at the next update, as the
    // middleware applies stops there.
    inst->state = PlaybackState::Stopping;
    // A second fading stop does not come here, so it cannot restart a fade that is under way.
    inst->fadeRemaining = inst->info.fadeout;
  }
}

// Only marks the instance. The handle keeps working until an Update finds the instance stopped and
// erases it.
void EventInstance::Release() {
  auto& s = AudioSystem::state();
  auto* inst = s.Find(id_);
  if (!inst) return;
  inst->released = true;
  s.Record(AudioAction::Release, inst->info.path, id_);
}

void EventInstance::SetVolume(float volume) {
  auto& s = AudioSystem::state();
  auto* inst = s.Find(id_);
  if (!inst) return;
  inst->volume = volume;
  s.Record(AudioAction::Volume, inst->info.path, id_, volume);
}

void EventInstance::SetParameterByName(std::string_view name, float value) {
  auto& s = AudioSystem::state();
  auto* inst = s.Find(id_);
  if (!inst) return;
  // A linear search over a vector keeps the parameters in the order they were first set.
  auto it = std::find_if(inst->parameters.begin(), inst->parameters.end(),
                         [&](const auto& p) { return p.first == name; });
  if (it == inst->parameters.end())
    inst->parameters.emplace_back(std::string(name), value);
  else
    it->second = value;
  s.Record(AudioAction::Parameter, inst->info.path, id_, value);
  // Record() has no argument for the name, so this fills it into the newest record and must
  // directly follow that call.
  s.recorder.SetLastName(name);
}

float EventInstance::GetParameterByName(std::string_view name) const {
  auto* inst = AudioSystem::state().Find(id_);
  if (!inst) return 0;
  for (const auto& [key, value] : inst->parameters)
    if (key == name) return value;
  // A parameter never set reads 0, the same as an invalid instance.
  return 0;
}

float EventInstance::Volume() const {
  auto* inst = AudioSystem::state().Find(id_);
  return inst ? inst->volume : 0.0f;
}

// Pausing is separate from the playback state: State() still reports Playing while the timeline
// stands still.
void EventInstance::SetPaused(bool paused) {
  auto& s = AudioSystem::state();
  auto* inst = s.Find(id_);
  if (!inst) return;
  inst->paused = paused;
  s.Record(AudioAction::Pause, inst->info.path, id_, 0, paused);
}

bool EventInstance::Paused() const {
  auto* inst = AudioSystem::state().Find(id_);
  return inst && inst->paused;
}

int EventInstance::TimelinePosition() const {
  auto* inst = AudioSystem::state().Find(id_);
  if (!inst || inst->state == PlaybackState::Stopped) return 0;
  // Fractions of a millisecond are cut off, so 16.7 reads as 16.
  return static_cast<int>(inst->position);
}

PlaybackState EventInstance::State() const {
  auto* inst = AudioSystem::state().Find(id_);
  return inst ? inst->state : PlaybackState::Stopped;
}

void EventInstance::TriggerCue() {
  auto& s = AudioSystem::state();
  auto* inst = s.Find(id_);
  if (!inst) return;
  // A cue given before the sustain point is remembered, and the timeline then passes the point
  // without holding. Because Start clears the flag, a cue must come after it.
  inst->cueTriggered = true;
  if (inst->state == PlaybackState::Sustaining) inst->state = PlaybackState::Playing;
  s.Record(AudioAction::Cue, inst->info.path, id_);
}

void EventInstance::Set3DAttributes(const Attributes3D& attributes) {
  auto& s = AudioSystem::state();
  auto* inst = s.Find(id_);
  if (!inst) return;
  inst->attributes = attributes;
  s.Record(AudioAction::Attributes3D, inst->info.path, id_);
}

Attributes3D EventInstance::Get3DAttributes() const {
  auto* inst = AudioSystem::state().Find(id_);
  return inst ? inst->attributes : Attributes3D{};
}

// ---- Bus ----

void Bus::SetMute(bool mute) {
  auto& s = AudioSystem::state();
  if (path_.empty()) return;
  // The mute is stored by path, so all Bus objects with the same path share it.
  s.busMute[path_] = mute;
  s.Record(AudioAction::BusMute, path_, 0, 0, mute);
}

// A bus whose mute was never set reads as not muted.
bool Bus::Mute() const {
  auto& s = AudioSystem::state();
  auto it = s.busMute.find(path_);
  return it != s.busMute.end() && it->second;
}

}  // namespace engine
