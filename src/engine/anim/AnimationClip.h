#pragma once
// engine::AnimationClip: one animation as the state machines see it: its
// name, length, frame rate, whether it loops, and the named events it
// calls at given times. No curves: bones are not moved headless.
//
// Stored in bundles as "<name>.anim.json":
//   {"length": 1.2, "frameRate": 30, "loop": true,
//    "events": [{"time": 0.4, "functionName": "OnFootStep",
//                "stringParameter": "left"}, ...]}
// Every key is optional (length 1, frame rate 30, not looping, no events).
// An event also takes "intParameter" or "floatParameter"; the argument its
// receiver gets is the string when one is given, else the int, else the
// float, else none (see Animator.h for the delivery).
//
// Faults: a malformed entry does not decode (the bundle logs it). An event
// with no function name or a time outside 0..length is logged and left
// out; the rest of the clip loads. Events are kept sorted by time (events
// at one time keep their stored order).
//
// Threads: main thread only.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"

namespace engine {

class AssetBundle;

struct AnimationEvent {
  enum class Argument : uint8_t { None, String, Int, Float };
  float time = 0;
  std::string functionName;
  std::string stringParameter;
  int intParameter = 0;
  float floatParameter = 0;
  Argument argument = Argument::None;
};

class AnimationClip : public Asset {
 public:
  static constexpr AssetKind kKind = AssetKind::AnimationClip;

  explicit AnimationClip(std::string name, float length = 1, bool loop = false, float frameRate = 30)
      : Asset(kKind, std::move(name)), length_(length), frame_rate_(frameRate), loop_(loop) {}

  float length() const { return length_; }
  float frameRate() const { return frame_rate_; }
  bool isLooping() const { return loop_; }
  const std::vector<AnimationEvent>& events() const { return events_; }
  // Adds an event in time order (code-made clips; bundles give theirs).
  void AddEvent(AnimationEvent event);

  // The bundle decoder of this kind (registered by RegisterAnimTypes).
  static std::shared_ptr<Asset> Decode(AssetBundle& bundle, const std::string& name, std::string_view bytes,
                                       std::string* error);

 protected:
  void ReleaseData() override { events_.clear(); }

 private:
  float length_;
  float frame_rate_;
  bool loop_;
  std::vector<AnimationEvent> events_;
};

}  // namespace engine
