#pragma once
// engine::Animator: runs the state machines of a controller (or override
// controller, see AnimatorController.h) on its object.
//
// Ownership and order. An Animator is a component; while it is enabled on
// an active object it is listed with the animation system, which advances
// every listed animator once a frame in the runtime's AfterUpdate phase
// (after Update and the routines, before tweens and LateUpdate), in the
// order they were enabled. Update(deltaTime) advances one animator at once
// (Update(0) applies parameter changes and Play requests without time
// passing). Bones are not moved; states, times and events are real.
//
// One step of a layer: a pending Play / CrossFade takes effect; time
// advances by delta x animator speed x state speed (normalized time grows
// past 1, its whole part counting the passes); the clips' events in the
// stepped span fire; then, when no transition runs, the first transition
// that can fire starts: any-state transitions first, then the current
// state's, each in stored order. A transition fires when all its
// conditions hold and, with exit time, when the step crossed its exit
// point (every pass for a looping state with an exit time below 1; once it
// is reached for a state that does not loop). The triggers its conditions
// test are consumed. A transition of zero duration switches at once;
// otherwise both states advance until it ends. Transitions are not
// interrupted.
//
// Events. Each event of the clips playing (the clip of the current state,
// the next state's during a transition; of a blend, the heaviest motion)
// fires once per pass when a step reaches its time, also when one step
// crosses several: in clip order, pass after pass. An event is a named call
// on the object's components (SceneObject::SendMessage) with the event's
// argument (AnimationClip.h); a call nobody receives is logged as a
// warning. An event whose call destroys or deactivates the animator (or its
// object), or gives it another controller, ends that animator's step at
// once: nothing more is called for it.
//
// Parameters are looked up by name or hash; an unknown name, or one of
// another type, is logged as a warning and changes nothing. Play and
// CrossFade name states by short name, "<layer>.<name>" or hash; a state
// no layer has is logged as a warning.
//
// Changing the controller resets parameters and states, unless the new one
// plays the same state machines (an override controller over the current
// one): then only the clips change.
//
// Threads: main thread only.

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/SteppedList.h"

namespace engine {

void RegisterAnimTypes();

struct AnimatorStateInfo {
  int32_t fullPathHash = 0;
  int32_t shortNameHash = 0;
  float normalizedTime = 0;
  float length = 0;  // seconds of one pass
  float speed = 1;
  bool loop = false;

  // True for the state's short name or "<layer>.<name>".
  bool IsName(std::string_view name) const;
};

// The clip a layer's current state plays (of a blend, the heaviest).
struct AnimatorClipInfo {
  const AnimationClip* clip = nullptr;
  float weight = 1;
};

enum class AnimatorUpdateMode : uint8_t { Normal = 0, AnimatePhysics = 1, UnscaledTime = 2 };
enum class AnimatorCullingMode : uint8_t { AlwaysAnimate = 0, CullUpdateTransforms = 1, CullCompletely = 2 };

class Animator : public Component {
 public:
  Animator() = default;
  Animator(const Animator& other);

  static int32_t StringToHash(std::string_view name) { return AnimatorStringToHash(name); }

  const std::shared_ptr<RuntimeAnimatorController>& runtimeAnimatorController() const { return controller_; }
  void SetRuntimeAnimatorController(std::shared_ptr<RuntimeAnimatorController> controller);
  // A controller with state machines is bound.
  bool isInitialized() const;

  float speed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed; }
  AnimatorUpdateMode updateMode() const { return update_mode_; }
  void SetUpdateMode(AnimatorUpdateMode mode) { update_mode_ = mode; }
  // Recorded only: nothing is culled headless.
  AnimatorCullingMode cullingMode() const { return culling_mode_; }
  void SetCullingMode(AnimatorCullingMode mode) { culling_mode_ = mode; }

  // --- Parameters ---
  int parameterCount() const;
  void SetFloat(std::string_view name, float value);
  void SetFloat(int32_t hash, float value);
  float GetFloat(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  void SetInteger(int32_t hash, int value);
  int GetInteger(std::string_view name) const;
  int GetInteger(int32_t hash) const;
  void SetBool(std::string_view name, bool value);
  void SetBool(int32_t hash, bool value);
  bool GetBool(std::string_view name) const;
  void SetTrigger(std::string_view name);
  void SetTrigger(int32_t hash);
  void ResetTrigger(std::string_view name);
  void ResetTrigger(int32_t hash);
  // Whether a trigger is set and not yet consumed.
  bool IsTriggerSet(std::string_view name) const;

  // --- Layers ---
  int layerCount() const;
  std::string GetLayerName(int layer) const;
  int GetLayerIndex(std::string_view name) const;
  float GetLayerWeight(int layer) const;
  void SetLayerWeight(int layer, float weight);

  // --- States ---
  static constexpr float kNoTime = -std::numeric_limits<float>::infinity();
  // layer -1: the first layer that has the state. normalizedTime kNoTime:
  // from the start, or, for the state already playing, on from where it is.
  void Play(std::string_view stateName, int layer = -1, float normalizedTime = kNoTime);
  void Play(int32_t stateHash, int layer = -1, float normalizedTime = kNoTime);
  void CrossFade(std::string_view stateName, float normalizedTransitionDuration, int layer = -1,
                 float normalizedTimeOffset = kNoTime);
  void CrossFadeInFixedTime(std::string_view stateName, float fixedTransitionDuration, int layer = -1,
                            float normalizedTimeOffset = kNoTime);
  bool HasState(int layer, int32_t stateHash) const;
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  // The clips the current state of `layer` plays: empty when the layer has
  // no current state or its state has no clip (nothing plays there).
  std::vector<AnimatorClipInfo> GetCurrentAnimatorClipInfo(int layer) const;
  // The destination of the running transition (zeros when none).
  AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
  bool IsInTransition(int layer) const;
  // Progress of the running transition, 0..1 (0 when none).
  float GetTransitionProgress(int layer) const;

  // --- Write trace ---
  // With traceWrites on, every float, int and bool parameter write that
  // names a parameter of the controller is kept in writeTrace, in order,
  // with the frame it happened in (bools as 0 or 1). Off by default, so a
  // write costs nothing extra; tests turn it on to read what a pass wrote.
  struct ParameterWrite {
    int64_t frame = 0;
    std::string parameter;
    float value = 0;
  };
  bool traceWrites = false;
  std::vector<ParameterWrite> writeTrace;

  // Advances this animator by `deltaTime` now (see above). The component's
  // own per-frame Update stays visible beside it.
  using Component::Update;
  void Update(float deltaTime);
  // Parameters and states back to the controller's defaults.
  void Rebind();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AnimatorSystem;
  friend void RegisterAnimTypes();
  struct Value {
    float f = 0;
    int32_t i = 0;
    bool b = false;
  };
  struct Layer {
    int32_t current = -1;
    float currentTime = 0;  // normalized
    bool currentFresh = false;  // entered and not yet stepped: events at 0 fire
    int32_t next = -1;
    float nextTime = 0;
    bool nextFresh = false;
    bool inTransition = false;
    float transitionElapsed = 0;
    float transitionDuration = 0;  // seconds
    float weight = 0;
    // A Play / CrossFade waiting for the next step.
    bool hasRequest = false;
    bool requestCrossFade = false;
    bool requestFixed = false;
    int32_t requestState = -1;
    float requestTime = 0;
    float requestDuration = 0;
  };
  struct Motion {
    const AnimationClip* clip = nullptr;  // the heaviest clip, or none
    int32_t slot = -1;                    // its slot
    float length = 1;
    bool loop = false;
  };

  // Binds the controller's state machines when they changed; refreshes the
  // clips when the controller's version moved. False when none is bound.
  bool Sync();
  void BindStates();
  void Trace(int32_t parameter, float value);
  // One step of everything; false when a callback ended it.
  bool Step(float deltaTime);
  bool StepLayer(size_t index, float deltaTime);
  Motion MotionOf(size_t layer, int32_t state) const;
  bool FireEvents(const Motion& motion, float from, float to, bool fresh);
  bool Alive() const;
  int32_t FindParameter(std::string_view name, AnimatorControllerParameterType type, bool log) const;
  int32_t FindParameter(int32_t hash, AnimatorControllerParameterType type, bool log) const;
  bool Conditions(const AnimatorStateTransition& transition) const;
  void StartTransition(Layer& layer, size_t layerIndex, const AnimatorStateTransition& transition);
  bool FindState(std::string_view name, int32_t hash, int* layer, int32_t* state) const;
  void Request(std::string_view name, int32_t hash, int layer, bool crossFade, bool fixed, float duration,
               float time);
  void Enter(Layer& layer, int32_t state, float normalizedTime);
  AnimatorStateInfo Info(size_t layer, int32_t state, float time) const;

  std::shared_ptr<RuntimeAnimatorController> controller_;
  const AnimatorController* machines_ = nullptr;  // bound state machines
  uint64_t version_ = 0;
  std::vector<std::shared_ptr<AnimationClip>> slots_;
  uint64_t bind_epoch_ = 0;  // moves whenever the states are bound anew
  std::vector<Value> values_;
  std::vector<Layer> layers_;
  float speed_ = 1;
  AnimatorUpdateMode update_mode_ = AnimatorUpdateMode::Normal;
  AnimatorCullingMode culling_mode_ = AnimatorCullingMode::AlwaysAnimate;
  uint32_t system_index_ = ~0u;
};

// Advances the listed animators once a frame (see Animator).
class AnimatorSystem {
 public:
  // Steps every enabled animator by its delta (the frame hook calls this).
  static void StepAll();
  static size_t count();

 private:
  friend class Animator;
  static void Add(Animator& animator);
  static SteppedList<Animator>& List();
  static void Remove(Animator& animator);
};

}  // namespace engine
