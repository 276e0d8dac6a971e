/*
 * Turns a controller's shared, read-only state machines into one object's running state: parameter
 * values, a current and next state per layer, and the clips in use. Sync is the gate: setters,
 * requests and steps call it first, so they work on the machines the controller has now, while the
 * const getters read what the last Sync bound. Play and CrossFade only leave a request on the
 * layer, which StepLayer takes up before it moves time, fires events and looks for a transition.
 * Event calls run arbitrary component code in the middle of a step, so a false result travels from
 * FireEvents through StepLayer to Step and ends the work before stale layers are touched.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <any>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

using PT = AnimatorControllerParameterType;

// Shortest motion length in seconds. MotionOf applies it so that dividing by a length, for
// normalized time and event positions, cannot divide by zero.
constexpr float kMinLength = 1e-3f;
// A step crossing more passes than this (a huge delta on a short loop)
// fires the events of the last ones only.
constexpr int64_t kMaxPassesPerStep = 8;

const char* TypeName(PT type) {
  switch (type) {
    case PT::Float: return "float";
    case PT::Int: return "int";
    case PT::Bool: return "bool";
    case PT::Trigger: return "trigger";
  }
  return "?";
}


// Whether the span from `prev` to `now` (normalized, prev <= now) reaches
// the exit point of a transition.
bool ExitReached(float prev, float now, float exit, bool loop, bool fresh) {
  // A state that does not loop stays past its exit point, so a transition whose conditions come
  // true later can still fire.
  if (!loop) return now >= exit;
  // An exit point of 1 or more is met once per visit, in the step that crosses it. With exit 1.5,
  // a step from 1.4 to 1.6 counts and one from 2.4 to 2.6 does not.
  if (exit >= 1) return (prev < exit || (fresh && prev == exit)) && now >= exit;
  // The floor test below misses a state entered exactly on its exit point: with exit 0 and a step
  // from 0 to 0.1 both floors are 0. The fresh flag lets that first step count.
  if (fresh && prev <= exit && now >= exit) return true;
  // Shifting by the exit point turns each crossing into a whole number. With exit 0.75, a step
  // from 1.7 to 1.8 gives 0.95 and 1.05, so the floor rises from 0 to 1; from 1.8 to 1.9 it stays
  // at 1.
  return std::floor(now - exit) > std::floor(prev - exit);
}

}  // namespace

bool AnimatorStateInfo::IsName(std::string_view name) const {
  const int32_t hash = AnimatorStringToHash(name);
  return hash == shortNameHash || hash == fullPathHash;
}

// Copies the controller and the settings but no running state. The copy starts with no machines
// bound, so its first Sync binds it at the controller's defaults, and it keeps its own unset list
// index.
Animator::Animator(const Animator& other)
    : Component(other),
      controller_(other.controller_),
      speed_(other.speed_),
      update_mode_(other.update_mode_),
      culling_mode_(other.culling_mode_) {}

// --- Controller ------------------------------------------------------------

void Animator::SetRuntimeAnimatorController(std::shared_ptr<RuntimeAnimatorController> controller) {
  controller_ = std::move(controller);
  Sync();
}

// Compares against what the controller offers now, so this turns false when the controller dies or
// changes its machines, until the next Sync.
bool Animator::isInitialized() const {
  return machines_ && IsAlive(controller_) && controller_->stateMachines() == machines_;
}

// Compares two things separately: the machines pointer decides whether states and parameters start
// over, the version only whether the clips are fetched again. Swapping in an override over the
// same machines therefore keeps the states and their times.
bool Animator::Sync() {
  // A controller that is gone counts as having no machines, which makes the code below drop the
  // old binding.
  const AnimatorController* machines = IsAlive(controller_) ? controller_->stateMachines() : nullptr;
  if (machines != machines_) {
    machines_ = machines;
    BindStates();
  }
  if (!machines_) return false;
  const uint64_t version = controller_->version();
  if (version != version_ || slots_.size() != machines_->clips.size()) {
    version_ = version;
    slots_.resize(machines_->clips.size());
    for (size_t i = 0; i < slots_.size(); ++i) slots_[i] = controller_->SlotClipShared(static_cast<int32_t>(i));
  }
  return true;
}

// Throws away the running state and rebuilds it from the machines' defaults. Afterwards values_
// runs parallel to the machines' parameters and layers_ to their layers, which is what lets the
// other methods share one index between them.
void Animator::BindStates() {
  // Moved before anything is cleared, and also when nothing gets bound: a step in progress
  // compares this number to learn that its references into layers_ are no longer valid.
  ++bind_epoch_;
  values_.clear();
  layers_.clear();
  slots_.clear();
  // A value meant to differ from the controller's version, so that Sync fetches the clips after a
  // new binding.
  version_ = ~uint64_t{0};
  if (!machines_) return;
  values_.resize(machines_->parameters.size());
  for (size_t i = 0; i < values_.size(); ++i) {
    const auto& p = machines_->parameters[i];
    // A trigger starts unset whatever default is stored for it.
    values_[i] = {p.defaultFloat, p.defaultInt, p.type == PT::Trigger ? false : p.defaultBool};
  }
  layers_.resize(machines_->layers.size());
  for (size_t i = 0; i < layers_.size(); ++i) {
    const auto& layer = machines_->layers[i];
    layers_[i].weight = layer.defaultWeight;
    // A layer without a default state keeps current at -1, and StepLayer passes over it until a
    // request names a state.
    if (layer.defaultState >= 0) Enter(layers_[i], layer.defaultState, 0);
  }
}

void Animator::Rebind() {
  // Forgetting the bound machines makes Sync see a difference and bind again, although the
  // controller is the same.
  machines_ = nullptr;
  Sync();
}

// --- Parameters --------------------------------------------------------------

int Animator::parameterCount() const { return machines_ ? static_cast<int>(machines_->parameters.size()) : 0; }

// Returns an index valid for both values_ and the machines' parameters, or -1. The search ends at
// the first parameter with that name: if its type differs, the result is -1 even if a later one
// would fit.
int32_t Animator::FindParameter(std::string_view name, PT type, bool log) const {
  if (machines_) {
    for (size_t i = 0; i < machines_->parameters.size(); ++i) {
      const auto& p = machines_->parameters[i];
      if (p.name != name) continue;
      if (p.type == type) return static_cast<int32_t>(i);
      if (log)
        Log::Warning("Animator on '" + objectName() + "': parameter '" + std::string(name) + "' is a " +
                     TypeName(p.type) + ", not a " + TypeName(type));
      return -1;
    }
  }
  if (log) Log::Warning("Animator on '" + objectName() + "': parameter '" + std::string(name) + "' does not exist");
  return -1;
}

// The same search by hash. Here the type warning can give the parameter's name, while an unknown
// hash can only be logged as a number.
int32_t Animator::FindParameter(int32_t hash, PT type, bool log) const {
  if (machines_) {
    for (size_t i = 0; i < machines_->parameters.size(); ++i) {
      const auto& p = machines_->parameters[i];
      if (p.nameHash != hash) continue;
      if (p.type == type) return static_cast<int32_t>(i);
      if (log)
        Log::Warning("Animator on '" + objectName() + "': parameter '" + p.name + "' is a " + TypeName(p.type) +
                     ", not a " + TypeName(type));
      return -1;
    }
  }
  if (log)
    Log::Warning("Animator on '" + objectName() + "': parameter hash " + std::to_string(hash) + " does not exist");
  return -1;
}

void Animator::SetFloat(std::string_view name, float value) {
  // Binding must come before the write: a value set first would be wiped by the defaults when
  // BindStates runs later.
  Sync();
  if (int32_t i = FindParameter(name, PT::Float, true); i >= 0) {
    values_[static_cast<size_t>(i)].f = value;
    Trace(i, value);
  }
}
void Animator::SetFloat(int32_t hash, float value) {
  Sync();
  if (int32_t i = FindParameter(hash, PT::Float, true); i >= 0) {
    values_[static_cast<size_t>(i)].f = value;
    Trace(i, value);
  }
}
// Does not Sync, being const. Before anything is bound the lookup fails, which logs a warning and
// gives 0.
float Animator::GetFloat(std::string_view name) const {
  int32_t i = FindParameter(name, PT::Float, true);
  return i >= 0 ? values_[static_cast<size_t>(i)].f : 0;
}
void Animator::SetInteger(std::string_view name, int value) {
  Sync();
  if (int32_t i = FindParameter(name, PT::Int, true); i >= 0) {
    values_[static_cast<size_t>(i)].i = value;
    Trace(i, static_cast<float>(value));
  }
}
void Animator::SetInteger(int32_t hash, int value) {
  Sync();
  if (int32_t i = FindParameter(hash, PT::Int, true); i >= 0) {
    values_[static_cast<size_t>(i)].i = value;
    Trace(i, static_cast<float>(value));
  }
}
int Animator::GetInteger(std::string_view name) const {
  int32_t i = FindParameter(name, PT::Int, true);
  return i >= 0 ? values_[static_cast<size_t>(i)].i : 0;
}
int Animator::GetInteger(int32_t hash) const {
  int32_t i = FindParameter(hash, PT::Int, true);
  return i >= 0 ? values_[static_cast<size_t>(i)].i : 0;
}
void Animator::SetBool(std::string_view name, bool value) {
  Sync();
  if (int32_t i = FindParameter(name, PT::Bool, true); i >= 0) {
    values_[static_cast<size_t>(i)].b = value;
    Trace(i, value ? 1.0f : 0.0f);
  }
}
void Animator::SetBool(int32_t hash, bool value) {
  Sync();
  if (int32_t i = FindParameter(hash, PT::Bool, true); i >= 0) {
    values_[static_cast<size_t>(i)].b = value;
    Trace(i, value ? 1.0f : 0.0f);
  }
}
bool Animator::GetBool(std::string_view name) const {
  int32_t i = FindParameter(name, PT::Bool, true);
  return i >= 0 && values_[static_cast<size_t>(i)].b;
}
// The flag stays set across steps until StartTransition consumes it or ResetTrigger clears it.
// Setting it twice before then still gives one firing. Trigger writes are not traced.
void Animator::SetTrigger(std::string_view name) {
  Sync();
  if (int32_t i = FindParameter(name, PT::Trigger, true); i >= 0) values_[static_cast<size_t>(i)].b = true;
}
void Animator::SetTrigger(int32_t hash) {
  Sync();
  if (int32_t i = FindParameter(hash, PT::Trigger, true); i >= 0) values_[static_cast<size_t>(i)].b = true;
}
void Animator::ResetTrigger(std::string_view name) {
  Sync();
  if (int32_t i = FindParameter(name, PT::Trigger, true); i >= 0) values_[static_cast<size_t>(i)].b = false;
}
void Animator::ResetTrigger(int32_t hash) {
  Sync();
  if (int32_t i = FindParameter(hash, PT::Trigger, true); i >= 0) values_[static_cast<size_t>(i)].b = false;
}
// Call only with an index FindParameter returned, since neither machines_ nor the index is checked
// here. The name is copied into the record, so the trace stays readable after a change of
// controller.
void Animator::Trace(int32_t parameter, float value) {
  if (!traceWrites) return;
  const auto& params = machines_->parameters;
  writeTrace.push_back({Time::frameCount(), params[static_cast<size_t>(parameter)].name, value});
}

bool Animator::IsTriggerSet(std::string_view name) const {
  // Asks without logging, so probing for a trigger the controller lacks stays quiet, unlike the
  // other getters.
  int32_t i = FindParameter(name, PT::Trigger, false);
  return i >= 0 && values_[static_cast<size_t>(i)].b;
}

// --- Layers ------------------------------------------------------------------

int Animator::layerCount() const { return static_cast<int>(layers_.size()); }

std::string Animator::GetLayerName(int layer) const {
  if (!machines_ || layer < 0 || layer >= layerCount()) return {};
  return machines_->layers[static_cast<size_t>(layer)].name;
}

int Animator::GetLayerIndex(std::string_view name) const {
  if (!machines_) return -1;
  for (size_t i = 0; i < machines_->layers.size(); ++i)
    if (machines_->layers[i].name == name) return static_cast<int>(i);
  return -1;
}

float Animator::GetLayerWeight(int layer) const {
  return layer >= 0 && layer < layerCount() ? layers_[static_cast<size_t>(layer)].weight : 0;
}

void Animator::SetLayerWeight(int layer, float weight) {
  // The base layer always weighs 1.
  if (layer >= 1 && layer < layerCount()) layers_[static_cast<size_t>(layer)].weight = weight;
}

// --- States ------------------------------------------------------------------

bool Animator::FindState(std::string_view name, int32_t hash, int* layer, int32_t* state) const {
  if (!machines_) return false;
  const int first = *layer < 0 ? 0 : *layer;
  // A layer past the end gives an empty range: layer 5 of 2 has first 5 and last 1, so nothing is
  // searched.
  const int last = *layer < 0 ? layerCount() - 1 : std::min(*layer, layerCount() - 1);
  for (int l = first; l <= last; ++l) {
    const auto& states = machines_->layers[static_cast<size_t>(l)].states;
    for (size_t s = 0; s < states.size(); ++s) {
      // An empty name means a lookup by hash alone, against the short and the full hash. With a
      // name, the short form is compared as text and the "<layer>.<name>" form through its hash.
      const bool match = name.empty() ? (states[s].nameHash == hash || states[s].fullPathHash == hash)
                                      : (states[s].name == name || states[s].fullPathHash == hash);
      if (match) {
        *layer = l;
        *state = static_cast<int32_t>(s);
        return true;
      }
    }
  }
  return false;
}

// Checks the state now but changes nothing that plays; the next StepLayer does that. A layer has
// room for one request, so a second call before that step replaces the first.
void Animator::Request(std::string_view name, int32_t hash, int layer, bool crossFade, bool fixed, float duration,
                       float time) {
  Sync();
  int32_t state = -1;
  if (!FindState(name, hash, &layer, &state)) {
    Log::Warning("Animator on '" + objectName() + "': no state " +
                 (name.empty() ? std::to_string(hash) : "'" + std::string(name) + "'") +
                 (layer >= 0 ? " in layer " + std::to_string(layer) : std::string()));
    return;
  }
  Layer& l = layers_[static_cast<size_t>(layer)];
  l.hasRequest = true;
  l.requestCrossFade = crossFade;
  l.requestFixed = fixed;
  l.requestState = state;
  l.requestDuration = std::max(0.0f, duration);
  // Folds infinities and NaN into kNoTime, so StepLayer can tell "no time given" with a single
  // isfinite test.
  l.requestTime = std::isfinite(time) ? time : kNoTime;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
  Request(stateName, AnimatorStringToHash(stateName), layer, false, false, 0, normalizedTime);
}
void Animator::Play(int32_t stateHash, int layer, float normalizedTime) {
  Request({}, stateHash, layer, false, false, 0, normalizedTime);
}
void Animator::CrossFade(std::string_view stateName, float normalizedTransitionDuration, int layer,
                         float normalizedTimeOffset) {
  Request(stateName, AnimatorStringToHash(stateName), layer, true, false, normalizedTransitionDuration,
          normalizedTimeOffset);
}
void Animator::CrossFadeInFixedTime(std::string_view stateName, float fixedTransitionDuration, int layer,
                                    float normalizedTimeOffset) {
  Request(stateName, AnimatorStringToHash(stateName), layer, true, true, fixedTransitionDuration,
          normalizedTimeOffset);
}

bool Animator::HasState(int layer, int32_t stateHash) const {
  int32_t state = -1;
  int l = layer;
  // A negative layer is refused here because FindState would take it as a search through all
  // layers.
  return layer >= 0 && FindState({}, stateHash, &l, &state);
}

// Works out which clip a state plays right now, and how long one pass takes. A blend depends on
// the parameter's current value, so the result can change between calls. Without a state or a clip
// the defaults remain: length 1 and no loop, so a state with no clip still advances, by one pass a
// second at speed 1.
Animator::Motion Animator::MotionOf(size_t layer, int32_t state) const {
  Motion m;
  if (state < 0) return m;
  const AnimatorState& s = machines_->layers[layer].states[static_cast<size_t>(state)];
  auto clip_of = [&](int32_t slot) -> const AnimationClip* {
    return slot >= 0 && static_cast<size_t>(slot) < slots_.size() ? slots_[static_cast<size_t>(slot)].get()
                                                                   : nullptr;
  };
  if (s.blendParameter >= 0 && !s.blend.empty()) {
    // 1D blend: the two motions around the parameter share the weight.
    const float x = values_[static_cast<size_t>(s.blendParameter)].f;
    // Finds the first motion whose threshold is not below x, which relies on thresholds stored in
    // ascending order. Reaching either end means x lies outside the range, or on its first
    // threshold, and one motion plays alone.
    size_t hi = 0;
    while (hi < s.blend.size() && s.blend[hi].threshold < x) ++hi;
    float length = 0;
    const AnimationClip* heaviest = nullptr;
    if (hi == 0 || hi == s.blend.size()) {
      m.slot = s.blend[hi == 0 ? 0 : hi - 1].clip;
      heaviest = clip_of(m.slot);
      length = heaviest ? heaviest->length() : 1;
    } else {
      const auto& a = s.blend[hi - 1];
      const auto& b = s.blend[hi];
      const float span = b.threshold - a.threshold;
      const float wb = span > 0 ? (x - a.threshold) / span : 1;
      const AnimationClip* ca = clip_of(a.clip);
      const AnimationClip* cb = clip_of(b.clip);
      // Length is blended by weight while clip, slot and loop come from the heavier side. With
      // thresholds 0 and 1, x = 0.25 and lengths of 2 and 4 seconds, wb is 0.25 and a pass takes
      // 2.5 seconds. An even split goes to the lower motion, and a missing clip counts as 1
      // second.
      length = (1 - wb) * (ca ? ca->length() : 1) + wb * (cb ? cb->length() : 1);
      heaviest = wb > 0.5f ? cb : ca;
      m.slot = wb > 0.5f ? b.clip : a.clip;
    }
    m.clip = heaviest;
    m.length = std::max(length, kMinLength);
    m.loop = heaviest && heaviest->isLooping();
    return m;
  }
  if (const AnimationClip* clip = clip_of(s.clip)) {
    m.clip = clip;
    m.slot = s.clip;
    m.length = std::max(clip->length(), kMinLength);
    m.loop = clip->isLooping();
  }
  return m;
}

AnimatorStateInfo Animator::Info(size_t layer, int32_t state, float time) const {
  AnimatorStateInfo info;
  if (!machines_ || state < 0) return info;
  const AnimatorState& s = machines_->layers[layer].states[static_cast<size_t>(state)];
  const Motion m = MotionOf(layer, state);
  info.fullPathHash = s.fullPathHash;
  info.shortNameHash = s.nameHash;
  info.normalizedTime = time;
  info.length = m.length;
  info.speed = s.speed;
  info.loop = m.loop;
  return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  if (layer < 0 || layer >= layerCount()) return {};
  const Layer& l = layers_[static_cast<size_t>(layer)];
  return Info(static_cast<size_t>(layer), l.current, l.currentTime);
}

std::vector<AnimatorClipInfo> Animator::GetCurrentAnimatorClipInfo(int layer) const {
  if (!machines_ || layer < 0 || layer >= layerCount()) return {};
  const Layer& l = layers_[static_cast<size_t>(layer)];
  if (l.current < 0) return {};
  const Motion m = MotionOf(static_cast<size_t>(layer), l.current);
  if (!m.clip) return {};
  return {AnimatorClipInfo{m.clip, 1}};
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
  if (layer < 0 || layer >= layerCount()) return {};
  const Layer& l = layers_[static_cast<size_t>(layer)];
  return l.inTransition ? Info(static_cast<size_t>(layer), l.next, l.nextTime) : AnimatorStateInfo{};
}

bool Animator::IsInTransition(int layer) const {
  return layer >= 0 && layer < layerCount() && layers_[static_cast<size_t>(layer)].inTransition;
}

float Animator::GetTransitionProgress(int layer) const {
  if (!IsInTransition(layer)) return 0;
  const Layer& l = layers_[static_cast<size_t>(layer)];
  return l.transitionDuration > 0 ? std::min(1.0f, l.transitionElapsed / l.transitionDuration) : 1;
}

// --- Stepping ------------------------------------------------------------------

void Animator::Enter(Layer& layer, int32_t state, float normalizedTime) {
  layer.current = state;
  layer.currentTime = normalizedTime;
  layer.currentFresh = true;
  layer.inTransition = false;
  layer.next = -1;
}

bool Animator::Alive() const {
  return isActiveAndEnabled() && !isBeingDestroyed() && !gameObject()->isBeingDestroyed();
}

// All conditions must hold, so an empty list passes. Indexes are used unchecked and must refer to
// the bound machines.
bool Animator::Conditions(const AnimatorStateTransition& t) const {
  for (const AnimatorCondition& c : t.conditions) {
    const Value& v = values_[static_cast<size_t>(c.parameter)];
    const PT type = machines_->parameters[static_cast<size_t>(c.parameter)].type;
    const float number = type == PT::Float ? v.f : static_cast<float>(v.i);
    bool ok = false;
    switch (c.mode) {
      // Bools and triggers share the b field, so a set trigger reads like a true bool.
      case AnimatorConditionMode::If: ok = v.b; break;
      case AnimatorConditionMode::IfNot: ok = !v.b; break;
      case AnimatorConditionMode::Greater: ok = number > c.threshold; break;
      case AnimatorConditionMode::Less: ok = number < c.threshold; break;
      // The threshold is cut to a whole number before comparing: 2.7 matches the value 2.
      case AnimatorConditionMode::Equals: ok = v.i == static_cast<int32_t>(c.threshold); break;
      case AnimatorConditionMode::NotEqual: ok = v.i != static_cast<int32_t>(c.threshold); break;
    }
    if (!ok) return false;
  }
  return true;
}

// Called both for stored transitions and for the temporary one StepLayer builds for a CrossFade;
// the latter has no conditions set, so it consumes no triggers.
void Animator::StartTransition(Layer& layer, size_t layerIndex, const AnimatorStateTransition& t) {
  // The transition consumes the triggers it tested.
  for (const AnimatorCondition& c : t.conditions)
    if (machines_->parameters[static_cast<size_t>(c.parameter)].type == PT::Trigger)
      values_[static_cast<size_t>(c.parameter)].b = false;
  // The result is in seconds. A relative duration counts passes of the state being left: 0.25 of a
  // 2 second motion gives 0.5 seconds. The length is taken once, so a blend that changes later
  // does not alter it.
  const float duration = t.hasFixedDuration ? t.duration : t.duration * MotionOf(layerIndex, layer.current).length;
  if (duration <= 0) {
    Enter(layer, t.destination, t.offset);
    return;
  }
  // The current state stays in place and goes on advancing; StepLayer moves next into current once
  // the duration has elapsed.
  layer.inTransition = true;
  layer.next = t.destination;
  layer.nextTime = t.offset;
  layer.nextFresh = true;
  layer.transitionElapsed = 0;
  layer.transitionDuration = duration;
}

// Fires the events of one motion between two normalized times. Returns false when a call made the
// rest of the step invalid; the caller must then return without touching its layer.
bool Animator::FireEvents(const Motion& motion, float from, float to, bool fresh) {
  if (!motion.clip || motion.clip->events().empty() || to < from) return true;
  // A call may replace the clip (an override) or the controller: hold the
  // clip, and end the step when the states were bound anew.
  const std::shared_ptr<AnimationClip> held = slots_[static_cast<size_t>(motion.slot)];
  // Keeping the old controller alive allows it to be compared and asked for its machines after a
  // call that replaced it.
  const std::shared_ptr<RuntimeAnimatorController> controller = controller_;
  const AnimationClip* clip = held.get();
  const uint64_t bound = bind_epoch_;
  const auto& events = clip->events();
  const float length = motion.length;
  auto fire = [&](const AnimationEvent& e) -> bool {
    std::any arg;
    switch (e.argument) {
      case AnimationEvent::Argument::None: break;
      case AnimationEvent::Argument::String: arg = e.stringParameter; break;
      case AnimationEvent::Argument::Int: arg = e.intParameter; break;
      case AnimationEvent::Argument::Float: arg = e.floatParameter; break;
    }
    if (!gameObject()->SendMessage(e.functionName, std::move(arg)))
      Log::Warning("Animator on '" + objectName() + "': AnimationEvent '" + e.functionName + "' of clip '" +
                   clip->name() + "' has no receiver");
    // Asked after each event, not once at the end, so a call that disables the animator also stops
    // the remaining events of the same step. A new controller ends the step even when it shares
    // the same machines.
    return Alive() && bind_epoch_ == bound && controller_ == controller && IsAlive(controller) &&
           controller->stateMachines() == machines_;
  };
  // Events in the span (low, high] of one pass, low included when `inclusive`.
  auto pass = [&](float low, float high, bool inclusive) -> bool {
    // The early break relies on events sorted by time. Their times are in seconds and become
    // normalized by the motion's length.
    for (const AnimationEvent& e : events) {
      const float at = e.time / length;
      if (at > high) break;
      if (at > low || (inclusive && at == low))
        if (!fire(e)) return false;
    }
    return true;
  };
  if (!motion.loop) {
    // Once the single pass is over nothing fires again. A state entered exactly at 1 still gets
    // the events at its end.
    if (from > 1 || (from == 1 && !fresh)) return true;
    return pass(from, std::min(to, 1.0f), fresh);
  }
  const int64_t first = static_cast<int64_t>(std::floor(from));
  const int64_t last = static_cast<int64_t>(std::floor(to));
  // Splits the span at whole numbers and walks it pass by pass. From 0.8 to 2.3, it covers 0.8 to
  // 1, then 0 to 1, then 0 to 0.3. A very long span starts late enough to leave eight passes.
  for (int64_t k = std::max(first, last - kMaxPassesPerStep + 1); k <= last; ++k) {
    const float low = k == first ? from - static_cast<float>(k) : 0;
    const float high = k == last ? to - static_cast<float>(k) : 1;
    // Later passes include their start, so events at 0 fire on each wrap. The first pass does so
    // only when fresh, because the previous step already fired what lay at its end.
    if (!pass(low, high, k == first ? fresh : true)) return false;
  }
  return true;
}

// Advances one layer; dt already carries the animator's speed. The order matters: a request comes
// first so it moves in this step, and transitions come last so they see the time just reached.
bool Animator::StepLayer(size_t index, float dt) {
  Layer& layer = layers_[index];
  const AnimatorControllerLayer& def = machines_->layers[index];
  if (layer.hasRequest) {
    // Cleared before any event fires, so a Play made from an event call is kept for the next step.
    layer.hasRequest = false;
    const bool from_start = !std::isfinite(layer.requestTime);
    // With no current state there is nothing to fade from, so a CrossFade enters its state
    // directly.
    if (!layer.requestCrossFade || layer.current < 0) {
      // Without a time, a state that already plays goes on where it is.
      if (!from_start || layer.requestState != layer.current || layer.inTransition)
        Enter(layer, layer.requestState, from_start ? 0 : layer.requestTime);
    } else {
      AnimatorStateTransition t;
      t.destination = layer.requestState;
      t.hasFixedDuration = layer.requestFixed;
      t.duration = layer.requestDuration;
      t.offset = from_start ? 0 : layer.requestTime;
      StartTransition(layer, index, t);
    }
  }
  if (layer.current < 0) return true;

  // Taken once, so events and exit tests below use the length and loop flag the time was advanced
  // with, even if an event call changes a blend parameter.
  const Motion current = MotionOf(index, layer.current);
  const float from = layer.currentTime;
  // Seconds become passes: 0.1 seconds at state speed 2 on a 0.5 second motion adds 0.4.
  const float to = from + dt * def.states[static_cast<size_t>(layer.current)].speed / current.length;
  const bool fresh = layer.currentFresh;
  // Time does not run backwards: a negative speed holds the state where it is. Both fields are
  // written before the events fire, so a call that reads the state info sees the new time.
  layer.currentTime = std::max(to, from);
  layer.currentFresh = false;
  if (!FireEvents(current, from, layer.currentTime, fresh)) return false;

  if (layer.inTransition) {
    // Looked up only now, because the current state's events may have changed a blend parameter or
    // the clips.
    const Motion next = MotionOf(index, layer.next);
    const float nfrom = layer.nextTime;
    const float nto = nfrom + dt * def.states[static_cast<size_t>(layer.next)].speed / next.length;
    const bool nfresh = layer.nextFresh;
    layer.nextTime = std::max(nto, nfrom);
    layer.nextFresh = false;
    if (!FireEvents(next, nfrom, layer.nextTime, nfresh)) return false;
    // Uses the size of dt, so a transition also finishes under a negative animator speed, while
    // the states' times hold.
    layer.transitionElapsed += std::abs(dt);
    if (layer.transitionElapsed >= layer.transitionDuration) {
      layer.current = layer.next;
      layer.currentTime = layer.nextTime;
      // The state was already stepped as next, so its events at the entry time have fired and must
      // not fire twice.
      layer.currentFresh = false;
      layer.inTransition = false;
      layer.next = -1;
    }
    // A layer in transition looks for no further one, not even in the step where it ends; the
    // search resumes with the next step.
    return true;
  }

  for (const AnimatorStateTransition& t : def.anyStateTransitions) {
    // Without this a condition that stays true would restart its own destination again and again.
    if (!t.canTransitionToSelf && t.destination == layer.current) continue;
    // Exit time is measured on the state now playing, over the span just stepped.
    if (t.hasExitTime && !ExitReached(from, layer.currentTime, t.exitTime, current.loop, fresh)) continue;
    if (!Conditions(t)) continue;
    StartTransition(layer, index, t);
    return true;
  }
  for (const AnimatorStateTransition& t : def.states[static_cast<size_t>(layer.current)].transitions) {
    if (t.hasExitTime && !ExitReached(from, layer.currentTime, t.exitTime, current.loop, fresh)) continue;
    if (!Conditions(t)) continue;
    StartTransition(layer, index, t);
    return true;
  }
  return true;
}

// Having nothing bound is not an interruption, so that case returns true. Speed is read once,
// before the layers run; a change made from an event call counts from the next step.
bool Animator::Step(float dt) {
  if (!Sync()) return true;
  const uint64_t bound = bind_epoch_;
  dt *= speed_;
  for (size_t i = 0; i < layers_.size(); ++i) {
    if (!StepLayer(i, dt)) return false;
    if (bind_epoch_ != bound) return false;  // a callback bound other states
  }
  return true;
}

// A delta of zero still does a full step: it takes up requests, fires events at the entry time of
// a fresh state and tests transitions.
void Animator::Update(float deltaTime) { Step(deltaTime); }

void Animator::OnEnable() {
  // When the machines are still the same, Sync leaves parameters and states as they were, so an
  // animator switched off and on again resumes where it stopped.
  Sync();
  AnimatorSystem::Add(*this);
}

void Animator::OnDisable() { AnimatorSystem::Remove(*this); }

// --- The system ------------------------------------------------------------------

SteppedList<Animator>& AnimatorSystem::List() {
  static SteppedList<Animator> list(
      [](Animator& animator) -> uint32_t& { return animator.system_index_; }, &AnimatorSystem::StepAll);
  return list;
}

void AnimatorSystem::Add(Animator& animator) { List().Add(animator); }

void AnimatorSystem::Remove(Animator& animator) { List().Remove(animator); }

size_t AnimatorSystem::count() { return List().count(); }

// Both deltas are read before any animator runs, so one frame gives all of them the same time.
void AnimatorSystem::StepAll() {
  const float scaled = Time::deltaTime();
  const float unscaled = Time::unscaledDeltaTime();
  List().StepAll([&](Animator& animator) {
    // An event call from an animator stepped earlier in this pass may have disabled or begun
    // destroying this one.
    if (!animator.Alive()) return;
    // Only UnscaledTime picks the unscaled delta; AnimatePhysics steps like Normal. The result of
    // Step is dropped, since a step cut short concerns that animator alone.
    animator.Step(animator.update_mode_ == AnimatorUpdateMode::UnscaledTime ? unscaled : scaled);
  });
}

}  // namespace engine
