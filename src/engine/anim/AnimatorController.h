#pragma once
// Animator controllers: the state machines an Animator runs.
//
// AnimatorController (a bundle asset, "<name>.controller.json") holds the
// parameters (float, int, bool, trigger), the layers, each with its states,
// its default state and its any-state transitions, and the clip slots the
// states play. A state plays one clip, a 1D blend of clips by a float
// parameter, or nothing (then it lasts one second). Transitions go on
// parameter conditions, on exit time, or both, over a duration in seconds
// or in parts of the source state's length.
//
//   {"parameters": [{"name": "actionType", "type": "Int", "default": 0},
//                   {"name": "interrupt", "type": "Bool"},
//                   {"name": "attack", "type": "Trigger"}],
//    "layers": [{"name": "Base Layer", "defaultState": "idle", "defaultWeight": 1,
//      "states": [{"name": "idle", "clip": "idle",
//                  "transitions": [{"to": "run", "duration": 0.1,
//                                   "conditions": [{"parameter": "actionType",
//                                                   "mode": "Equals", "threshold": 2}]}]},
//                 {"name": "move", "speed": 1,
//                  "blend": {"parameter": "speed",
//                            "motions": [{"clip": "walk", "threshold": 0},
//                                        {"clip": "run", "threshold": 1}]}}],
//      "anyStateTransitions": [{"to": 3, "conditions": [{"parameter": "attack", "mode": "If"}]}]}]}
// A transition: "to" (a state of the same layer, by name or index),
// "hasExitTime" and "exitTime" (normalized; default false / 0.75),
// "duration" (default 0.25), "fixedDuration" (default false: the duration is
// a part of the source state's length), "offset" (normalized start time in
// the destination), "canTransitionToSelf" (any-state only, default true),
// "conditions": modes If / IfNot (bool or trigger), Greater / Less (float
// or int), Equals / NotEqual (int).
//
// Clips are named by their asset name and looked up in the controller's own
// bundle, then in the other open bundles. Faults in references do not stop
// the load: a missing clip, a destination that names no state or an index
// out of range, a condition on an unknown parameter or of a mode the
// parameter cannot take, an unknown default state or blend parameter, and a
// transition that has neither exit time nor a condition are each logged on
// a line of their own; the state then has no clip, the transition (or
// blend) is left out, the default is the layer's first state. A malformed
// entry (wrong JSON types, unknown keys) does not decode.
//
// AnimatorOverrideController ("<name>.overrideController.json", or made in
// code over a controller) plays its controller's state machines with some
// clips replaced, named by the original clip's name:
//   {"controller": "role_body", "overrides": [{"original": "ride_idle_1", "override": "horse_idle"}]}
// Setting an override to none gives the original back.
//
// Threads: main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/assets/Asset.h"

namespace engine {

class AssetBundle;
class AnimatorController;

// The hash the animator uses for state and parameter names.
int32_t AnimatorStringToHash(std::string_view name);

enum class AnimatorControllerParameterType : uint8_t { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

struct AnimatorControllerParameter {
  std::string name;
  int32_t nameHash = 0;
  AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
  float defaultFloat = 0;
  int32_t defaultInt = 0;
  bool defaultBool = false;
};

enum class AnimatorConditionMode : uint8_t { If = 1, IfNot = 2, Greater = 3, Less = 4, Equals = 6, NotEqual = 7 };

struct AnimatorCondition {
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  int32_t parameter = 0;  // index into the controller's parameters
  float threshold = 0;
};

struct AnimatorStateTransition {
  int32_t destination = 0;  // state index in the layer
  bool hasExitTime = false;
  float exitTime = 0.75f;
  bool hasFixedDuration = false;
  float duration = 0.25f;
  float offset = 0;
  bool canTransitionToSelf = true;
  std::vector<AnimatorCondition> conditions;
};

struct AnimatorChildMotion {
  int32_t clip = -1;  // clip slot, -1: none
  float threshold = 0;
};

struct AnimatorState {
  std::string name;
  int32_t nameHash = 0;      // of the name
  int32_t fullPathHash = 0;  // of "<layer>.<name>"
  float speed = 1;
  int32_t clip = -1;                         // clip slot of a single-clip state
  int32_t blendParameter = -1;               // blend: its float parameter
  std::vector<AnimatorChildMotion> blend;    // blend: motions by ascending threshold
  std::vector<AnimatorStateTransition> transitions;
};

struct AnimatorControllerLayer {
  std::string name;
  float defaultWeight = 1;
  int32_t defaultState = 0;  // -1 when the layer has no state
  std::vector<AnimatorState> states;
  std::vector<AnimatorStateTransition> anyStateTransitions;
};

// A clip slot: the name the states use (and overrides replace) and the clip
// the controller found for it (none when missing).
struct AnimatorClipSlot {
  std::string name;
  std::shared_ptr<AnimationClip> clip;
};

// What an Animator is given: a controller or an override controller.
class RuntimeAnimatorController : public Asset {
 public:
  // The state machines (none for an override without a controller).
  virtual const AnimatorController* stateMachines() const = 0;
  // The clip that plays in slot `slot`, or nullptr.
  virtual const AnimationClip* SlotClip(int32_t slot) const = 0;
  // Changes whenever a slot's clip may have changed.
  virtual uint64_t version() const = 0;
  virtual std::shared_ptr<AnimationClip> SlotClipShared(int32_t slot) const = 0;
  // The clips played, one per slot that has one, in slot order.
  std::vector<std::shared_ptr<AnimationClip>> animationClips() const;

 protected:
  using Asset::Asset;
};

class AnimatorController : public RuntimeAnimatorController {
 public:
  static constexpr AssetKind kKind = AssetKind::AnimatorController;

  explicit AnimatorController(std::string name) : RuntimeAnimatorController(kKind, std::move(name)) {}

  std::vector<AnimatorControllerParameter> parameters;
  std::vector<AnimatorControllerLayer> layers;
  std::vector<AnimatorClipSlot> clips;

  const AnimatorController* stateMachines() const override { return IsDestroyed() ? nullptr : this; }
  const AnimationClip* SlotClip(int32_t slot) const override;
  uint64_t version() const override { return 0; }
  std::shared_ptr<AnimationClip> SlotClipShared(int32_t slot) const override;
  // The slot named `clipName`, or -1.
  int32_t FindSlot(std::string_view clipName) const;

  static std::shared_ptr<Asset> Decode(AssetBundle& bundle, const std::string& name, std::string_view bytes,
                                       std::string* error);

 protected:
  void ReleaseData() override;
};

class AnimatorOverrideController : public RuntimeAnimatorController {
 public:
  static constexpr AssetKind kKind = AssetKind::AnimatorOverrideController;

  explicit AnimatorOverrideController(std::shared_ptr<RuntimeAnimatorController> controller = nullptr,
                                      std::string name = "");

  const std::shared_ptr<RuntimeAnimatorController>& runtimeAnimatorController() const { return controller_; }
  void SetRuntimeAnimatorController(std::shared_ptr<RuntimeAnimatorController> controller);

  // The override of the clip named `originalName`, or none.
  std::shared_ptr<AnimationClip> Get(std::string_view originalName) const;
  // Replaces the clip named `originalName` (none gives the original back).
  // False when the controller has no clip of that name.
  bool Set(std::string_view originalName, std::shared_ptr<AnimationClip> clip);
  // Original clip name and override (none when not overridden), per slot.
  std::vector<std::pair<std::string, std::shared_ptr<AnimationClip>>> GetOverrides() const;
  int overridesCount() const;

  const AnimatorController* stateMachines() const override;
  const AnimationClip* SlotClip(int32_t slot) const override;
  uint64_t version() const override;
  std::shared_ptr<AnimationClip> SlotClipShared(int32_t slot) const override;

  static std::shared_ptr<Asset> Decode(AssetBundle& bundle, const std::string& name, std::string_view bytes,
                                       std::string* error);

 protected:
  void ReleaseData() override;

 private:
  std::shared_ptr<RuntimeAnimatorController> controller_;
  std::vector<std::pair<std::string, std::shared_ptr<AnimationClip>>> overrides_;
  uint64_t version_ = 0;
};

}  // namespace engine
