/*
 * Turns the JSON of animator controllers and override controllers into runtime objects, and
 * answers which clip plays in a slot. Decode parses the bytes, and a reader fills the parameters,
 * then each layer with its states, then the transitions that link them. States, motions,
 * transitions and conditions refer to each other, to clips and to parameters by index, so those
 * lists must keep their order once read. An override controller has no state machines of its own:
 * it asks its base for them, swaps clips by slot name and falls back to the base's slot. Malformed
 * input throws JsonReadError, which ends the decode, while most unresolved references are logged
 * and reading goes on.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <optional>
#include <nlohmann/json.hpp>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/JsonRead.h"
#include "engine/core/AsciiText.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Versions of override controllers come from one counter, so an override
// over an override changes its version whenever either changes.
uint64_t NextVersion() {
  // The first call returns 1, above the constant 0 that a plain AnimatorController reports. The
  // increment is not atomic, so calls must stay on one thread.
  static uint64_t counter = 0;
  return ++counter;
}

// The clip named `name`: the controller's own bundle first, then the other
// open bundles.
std::shared_ptr<AnimationClip> FindClip(AssetBundle& bundle, const std::string& name) {
  // The first match wins: a name held by several bundles gives the clip of the controller's own
  // bundle, else that of the earliest other bundle in the list.
  if (auto clip = bundle.LoadAsset<AnimationClip>(name)) return clip;
  for (auto& other : AssetBundle::GetAllLoadedAssetBundles()) {
    if (other.get() == &bundle) continue;
    if (auto clip = other->LoadAsset<AnimationClip>(name)) return clip;
  }
  return nullptr;
}

// Finds a base for an override controller, which may be a plain controller or another override.
// Within one bundle the plain controller is tried first, so it hides an override of the same name.
// The static casts rely on the kind passed to LoadAsset, since both kinds derive from
// RuntimeAnimatorController.
std::shared_ptr<RuntimeAnimatorController> FindController(AssetBundle& bundle, const std::string& name) {
  auto find = [&](AssetBundle& b) -> std::shared_ptr<RuntimeAnimatorController> {
    if (auto c = b.LoadAsset(name, AssetKind::AnimatorController))
      return std::static_pointer_cast<RuntimeAnimatorController>(c);
    if (auto c = b.LoadAsset(name, AssetKind::AnimatorOverrideController))
      return std::static_pointer_cast<RuntimeAnimatorController>(c);
    return nullptr;
  };
  if (auto c = find(bundle)) return c;
  for (auto& other : AssetBundle::GetAllLoadedAssetBundles())
    if (other.get() != &bundle)
      if (auto c = find(*other)) return c;
  return nullptr;
}

// The match is exact and case-sensitive: "float" gives nullopt, which ReadParameter turns into a
// failed decode.
std::optional<AnimatorControllerParameterType> ParameterType(std::string_view text) {
  if (text == "Float") return AnimatorControllerParameterType::Float;
  if (text == "Int") return AnimatorControllerParameterType::Int;
  if (text == "Bool") return AnimatorControllerParameterType::Bool;
  if (text == "Trigger") return AnimatorControllerParameterType::Trigger;
  return std::nullopt;
}

std::optional<AnimatorConditionMode> ConditionMode(std::string_view text) {
  if (text == "If") return AnimatorConditionMode::If;
  if (text == "IfNot") return AnimatorConditionMode::IfNot;
  if (text == "Greater") return AnimatorConditionMode::Greater;
  if (text == "Less") return AnimatorConditionMode::Less;
  if (text == "Equals") return AnimatorConditionMode::Equals;
  if (text == "NotEqual") return AnimatorConditionMode::NotEqual;
  return std::nullopt;
}

// Whether a condition mode makes sense for a parameter's type. Equals on a Float is refused, for
// example, and ReadTransition then drops the transition. A new mode or type has to be added here
// as well, or its conditions are turned down.
bool ModeFits(AnimatorConditionMode mode, AnimatorControllerParameterType type) {
  using M = AnimatorConditionMode;
  using T = AnimatorControllerParameterType;
  switch (mode) {
    case M::If:
    case M::IfNot: return type == T::Bool || type == T::Trigger;
    case M::Greater:
    case M::Less: return type == T::Float || type == T::Int;
    case M::Equals:
    case M::NotEqual: return type == T::Int;
  }
  return false;
}

// Fills the controller in place while it reads, so a throw leaves it half filled; Decode then
// discards it. It has two ways to report trouble: Fault logs and lets reading go on, JsonReadError
// stops everything.
class ControllerReader {
 public:
  ControllerReader(AssetBundle& bundle, AnimatorController& out) : bundle_(bundle), out_(out) {}

  void Read(const nlohmann::json& json) {
    JsonReader reader(json, "controller");
    reader.AllowOnly({"parameters", "layers"});
    // Parameters come before layers whatever their order in the JSON, because blends and
    // conditions look up parameter indexes while a layer is read.
    if (const nlohmann::json* parameters = reader.Array("parameters"))
      for (size_t i = 0; i < parameters->size(); ++i) ReadParameter((*parameters)[i], i);
    if (const nlohmann::json* layers = reader.Array("layers"))
      for (size_t i = 0; i < layers->size(); ++i) ReadLayer((*layers)[i], i);
  }

 private:
  void Fault(const std::string& what) { Log::Error("AnimatorController '" + out_.name() + "': " + what); }

  // Hands the same value back, so the check can sit inside the JsonReader constructor call and run
  // before the reader sees the value.
  static const nlohmann::json& Object(const nlohmann::json& value, const std::string& where) {
    if (!value.is_object()) throw JsonReadError(where + " is not an object");
    return value;
  }

  void ReadParameter(const nlohmann::json& value, size_t index) {
    const std::string where = "controller.parameters[" + std::to_string(index) + "]";
    JsonReader r(Object(value, where), where);
    r.AllowOnly({"name", "type", "default"});
    AnimatorControllerParameter p;
    p.name = r.String("name", "");
    if (p.name.empty()) throw JsonReadError(where + ".name is missing");
    p.nameHash = AnimatorStringToHash(p.name);
    auto type = ParameterType(r.String("type", "Float"));
    if (!type) throw JsonReadError(where + ".type is not Float, Int, Bool or Trigger");
    p.type = *type;
    // One key, "default", is read according to the declared type, so the type must be settled
    // first. The default fields of the other types keep their zero values.
    switch (p.type) {
      case AnimatorControllerParameterType::Float: p.defaultFloat = r.Float("default", 0); break;
      case AnimatorControllerParameterType::Int: p.defaultInt = r.Int("default", 0, INT32_MIN, INT32_MAX); break;
      case AnimatorControllerParameterType::Bool:
      case AnimatorControllerParameterType::Trigger: p.defaultBool = r.Bool("default", false); break;
    }
    // Names must be unique because ParameterIndex stops at the first match, and a second parameter
    // of that name could not be reached by name.
    for (const auto& other : out_.parameters)
      if (other.name == p.name) throw JsonReadError(where + " repeats the parameter '" + p.name + "'");
    out_.parameters.push_back(std::move(p));
  }

  int32_t ParameterIndex(std::string_view name) const {
    for (size_t i = 0; i < out_.parameters.size(); ++i)
      if (out_.parameters[i].name == name) return static_cast<int32_t>(i);
    return -1;
  }

  // Gives one slot per distinct clip name, shared by all layers. Naming "idle", "run", "idle" in
  // turn yields slots 0, 1 and 0. A name without a clip still gets its slot, so the fault is
  // logged just once per name and an override controller can still supply a clip for it.
  int32_t ClipSlot(const std::string& clipName, const std::string& where) {
    int32_t slot = out_.FindSlot(clipName);
    if (slot >= 0) return slot;
    AnimatorClipSlot entry{clipName, FindClip(bundle_, clipName)};
    if (!entry.clip) Fault(where + " names the clip '" + clipName + "', which no open bundle holds");
    out_.clips.push_back(std::move(entry));
    return static_cast<int32_t>(out_.clips.size() - 1);
  }

  // Transitions are read after every state of the layer is known, so "to"
  // may name a later state.
  struct PendingTransition {
    // Points into the document that Decode holds, so that document must outlive the read.
    const nlohmann::json* json;
    std::string where;
    int32_t state;  // -1: an any-state transition
  };

  void ReadLayer(const nlohmann::json& value, size_t index) {
    const std::string where = "controller.layers[" + std::to_string(index) + "]";
    JsonReader r(Object(value, where), where);
    r.AllowOnly({"name", "defaultState", "defaultWeight", "states", "anyStateTransitions"});
    // The reference stays valid because no other layer is added until this one is finished.
    AnimatorControllerLayer& layer = out_.layers.emplace_back();
    layer.name = r.String("name", index == 0 ? "Base Layer" : "Layer " + std::to_string(index));
    // Layer 0 has weight 1 whatever the JSON says; later layers start at 0 unless they give a
    // weight.
    layer.defaultWeight = index == 0 ? 1 : r.Float("defaultWeight", 0);
    std::vector<PendingTransition> pending;
    std::vector<std::pair<size_t, std::string>> blends;  // state, blend parameter
    if (const nlohmann::json* states = r.Array("states")) {
      layer.states.reserve(states->size());
      for (size_t s = 0; s < states->size(); ++s) {
        const std::string sw = where + ".states[" + std::to_string(s) + "]";
        JsonReader sr(Object((*states)[s], sw), sw);
        sr.AllowOnly({"name", "clip", "blend", "speed", "transitions"});
        AnimatorState state;
        state.name = sr.String("name", "");
        if (state.name.empty()) throw JsonReadError(sw + ".name is missing");
        for (const auto& other : layer.states)
          if (other.name == state.name) throw JsonReadError(sw + " repeats the state '" + state.name + "'");
        state.nameHash = AnimatorStringToHash(state.name);
        // For a state "idle" in "Base Layer" this hashes "Base Layer.idle", so equal state names
        // in differently named layers hash different text.
        state.fullPathHash = AnimatorStringToHash(layer.name + "." + state.name);
        state.speed = sr.Float("speed", 1);
        const std::string clip = sr.String("clip", "");
        if (!clip.empty()) state.clip = ClipSlot(clip, "state '" + state.name + "'");
        if (const nlohmann::json* blend = sr.Object("blend")) {
          JsonReader br(*blend, sw + ".blend");
          br.AllowOnly({"parameter", "motions"});
          // The state is not in the list yet, so the current size is the index it will get when it
          // is pushed below.
          blends.emplace_back(layer.states.size(), br.String("parameter", ""));
          if (const nlohmann::json* motions = br.Array("motions")) {
            for (size_t m = 0; m < motions->size(); ++m) {
              const std::string mw = sw + ".blend.motions[" + std::to_string(m) + "]";
              JsonReader mr(Object((*motions)[m], mw), mw);
              mr.AllowOnly({"clip", "threshold"});
              AnimatorChildMotion motion;
              const std::string motion_clip = mr.String("clip", "");
              if (!motion_clip.empty()) motion.clip = ClipSlot(motion_clip, "state '" + state.name + "'");
              motion.threshold = mr.Float("threshold", 0);
              state.blend.push_back(motion);
            }
          }
          // The header promises motions by ascending threshold. The stable sort keeps file order
          // among equal ones: thresholds 1, 0, 1 become 0, then the first 1, then the second 1.
          std::stable_sort(state.blend.begin(), state.blend.end(),
                           [](const auto& a, const auto& b) { return a.threshold < b.threshold; });
        }
        layer.states.push_back(std::move(state));
        // The local state has been moved from by now, so its name is taken from the stored copy,
        // and its index is the size less one.
        if (const nlohmann::json* transitions = sr.Array("transitions"))
          for (size_t t = 0; t < transitions->size(); ++t)
            pending.push_back({&(*transitions)[t],
                               "state '" + layer.states.back().name + "' transition " + std::to_string(t),
                               static_cast<int32_t>(layer.states.size() - 1)});
      }
    }
    if (const nlohmann::json* any = r.Array("anyStateTransitions"))
      for (size_t t = 0; t < any->size(); ++t)
        pending.push_back({&(*any)[t], "any-state transition " + std::to_string(t), -1});
    for (auto& p : pending) ReadTransition(layer, p);

    for (auto& [state_index, parameter] : blends) {
      AnimatorState& state = layer.states[state_index];
      const int32_t p = ParameterIndex(parameter);
      // The test for a negative index must come first, as it guards the array access. On a fault
      // the motions are cleared and blendParameter stays -1, but a clip the state also names is
      // kept.
      if (p < 0 || out_.parameters[static_cast<size_t>(p)].type != AnimatorControllerParameterType::Float) {
        Fault("state '" + state.name + "' blends by '" + parameter + "', which is not a float parameter");
        state.blend.clear();
        continue;
      }
      state.blendParameter = p;
    }

    // Starts from the fallback, the first state or -1 for an empty layer, and changes it just when
    // the named state is found. With states "idle" and "run", the name "run" gives 1 and an
    // unknown name leaves 0.
    layer.defaultState = layer.states.empty() ? -1 : 0;
    const std::string default_state = r.String("defaultState", "");
    if (!default_state.empty()) {
      auto it = std::find_if(layer.states.begin(), layer.states.end(),
                             [&](const AnimatorState& s) { return s.name == default_state; });
      if (it == layer.states.end())
        Fault("layer '" + layer.name + "' names the default state '" + default_state + "', which it lacks");
      else
        layer.defaultState = static_cast<int32_t>(it - layer.states.begin());
    }
    if (layer.states.empty()) Fault("layer '" + layer.name + "' has no state");
  }

  // Builds the transition in a local and stores it as the last step, so each early return leaves
  // the layer untouched. All states of the layer must already be in place, since destinations are
  // resolved to indexes here.
  void ReadTransition(AnimatorControllerLayer& layer, const PendingTransition& p) {
    const std::string where = "layer '" + layer.name + "' " + p.where;
    JsonReader r(Object(*p.json, where), where);
    r.AllowOnly({"to", "hasExitTime", "exitTime", "duration", "fixedDuration", "offset", "canTransitionToSelf",
                 "conditions"});
    AnimatorStateTransition t;
    // Read directly because "to" may be a string or an integer. The contains test is needed, as
    // indexing a const JSON object by an absent key is undefined; an absent key becomes null and
    // ends in the throw below.
    const nlohmann::json& to = (*p.json).contains("to") ? (*p.json)["to"] : nlohmann::json();
    t.destination = -1;
    if (to.is_string()) {
      const std::string name = to.get<std::string>();
      for (size_t i = 0; i < layer.states.size(); ++i)
        if (layer.states[i].name == name) t.destination = static_cast<int32_t>(i);
      if (t.destination < 0) {
        Fault(where + " goes to '" + name + "', which is no state of the layer; left out");
        return;
      }
    } else if (to.is_number_integer()) {
      const int64_t index = to.get<int64_t>();
      // The range is checked in 64 bits before narrowing, so an index such as 4294967296 is
      // refused instead of wrapping to 0. With three states, 0 to 2 pass and 3 is logged and left
      // out.
      if (index < 0 || index >= static_cast<int64_t>(layer.states.size())) {
        Fault(where + " goes to state " + std::to_string(index) + ", out of range (the layer has " +
              std::to_string(layer.states.size()) + "); left out");
        return;
      }
      t.destination = static_cast<int32_t>(index);
    } else {
      throw JsonReadError(where + ".to is not a state name or index");
    }
    t.hasExitTime = r.Bool("hasExitTime", false);
    t.exitTime = r.Float("exitTime", 0.75f);
    // A negative duration becomes 0.
    t.duration = std::max(0.0f, r.Float("duration", 0.25f));
    t.hasFixedDuration = r.Bool("fixedDuration", false);
    t.offset = r.Float("offset", 0);
    t.canTransitionToSelf = r.Bool("canTransitionToSelf", true);
    if (const nlohmann::json* conditions = r.Array("conditions")) {
      for (size_t c = 0; c < conditions->size(); ++c) {
        const std::string cw = where + " condition " + std::to_string(c);
        JsonReader cr(Object((*conditions)[c], cw), cw);
        cr.AllowOnly({"parameter", "mode", "threshold"});
        const std::string parameter = cr.String("parameter", "");
        const std::string mode_text = cr.String("mode", "If");
        auto mode = ConditionMode(mode_text);
        // An unknown mode fails the whole decode, while an unknown parameter or an unfit mode
        // below costs just this transition, whose remaining conditions are then not read.
        if (!mode) throw JsonReadError(cw + ".mode '" + mode_text + "' is not a condition mode");
        const int32_t index = ParameterIndex(parameter);
        if (index < 0) {
          Fault(cw + " tests '" + parameter + "', which is no parameter; the transition is left out");
          return;
        }
        if (!ModeFits(*mode, out_.parameters[static_cast<size_t>(index)].type)) {
          Fault(cw + " tests '" + parameter + "' with " + mode_text +
                ", which its type cannot take; the transition is left out");
          return;
        }
        t.conditions.push_back({*mode, index, cr.Float("threshold", 0)});
      }
    }
    if (!t.hasExitTime && t.conditions.empty()) {
      Fault(where + " has neither exit time nor a condition; left out");
      return;
    }
    (p.state < 0 ? layer.anyStateTransitions : layer.states[static_cast<size_t>(p.state)].transitions)
        .push_back(std::move(t));
  }

  AssetBundle& bundle_;
  AnimatorController& out_;
};

}  // namespace

int32_t AnimatorStringToHash(std::string_view name) {
  // FNV-1a, 32 bits.
  uint32_t hash = 2166136261u;
  // Taking each byte as unsigned keeps bytes above 127 from being sign-extended before the XOR.
  // The multiplication wraps modulo 2^32, which unsigned arithmetic defines.
  for (unsigned char c : name) {
    hash ^= c;
    hash *= 16777619u;
  }
  // Hashes above INT32_MAX come out negative, so a negative value is an ordinary hash and no error
  // mark. Different names can share a hash.
  return static_cast<int32_t>(hash);
}

// Goes through the virtual SlotClipShared, so on an override controller the replacements are
// listed. Empty slots are skipped, so positions are not slot numbers: with slots 0 and 2 filled,
// the clip of slot 2 is at position 1. A clip that plays in two slots appears twice.
std::vector<std::shared_ptr<AnimationClip>> RuntimeAnimatorController::animationClips() const {
  std::vector<std::shared_ptr<AnimationClip>> out;
  const AnimatorController* machines = stateMachines();
  if (!machines) return out;
  for (size_t i = 0; i < machines->clips.size(); ++i)
    if (auto clip = SlotClipShared(static_cast<int32_t>(i))) out.push_back(std::move(clip));
  return out;
}

// The temporary shared_ptr ends here, so the raw pointer lasts only as long as something else,
// such as the slot, owns the clip. Callers that keep a clip should take SlotClipShared.
const AnimationClip* AnimatorController::SlotClip(int32_t slot) const { return SlotClipShared(slot).get(); }

// Any slot number may be passed: -1, which states use for no clip, and numbers past the end give
// nullptr.
std::shared_ptr<AnimationClip> AnimatorController::SlotClipShared(int32_t slot) const {
  if (slot < 0 || static_cast<size_t>(slot) >= clips.size()) return nullptr;
  const auto& clip = clips[static_cast<size_t>(slot)].clip;
  return IsAlive(clip) ? clip : nullptr;
}

int32_t AnimatorController::FindSlot(std::string_view clipName) const {
  for (size_t i = 0; i < clips.size(); ++i)
    if (clips[i].name == clipName) return static_cast<int32_t>(i);
  return -1;
}

void AnimatorController::ReleaseData() {
  parameters.clear();
  layers.clear();
  clips.clear();
}

std::shared_ptr<Asset> AnimatorController::Decode(AssetBundle& bundle, const std::string& name,
                                                  std::string_view bytes, std::string* error) {
  // With exceptions turned off, a syntax error yields a discarded value instead of a throw, which
  // the next line tests.
  nlohmann::json json = nlohmann::json::parse(bytes, nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    *error = "not a JSON object";
    return nullptr;
  }
  auto controller = std::make_shared<AnimatorController>(name);
  try {
    ControllerReader(bundle, *controller).Read(json);
  } catch (const JsonReadError& e) {
    *error = e.what();
    return nullptr;
  }
  return controller;
}

// ---------------------------------------------------------------------------

AnimatorOverrideController::AnimatorOverrideController(std::shared_ptr<RuntimeAnimatorController> controller,
                                                       std::string name)
    : RuntimeAnimatorController(kKind, std::move(name)), controller_(std::move(controller)), version_(NextVersion()) {}

// Existing overrides are kept, even for names the new controller lacks; GetOverrides does not list
// those, because it walks the controller's slots. The version is renewed since every slot may now
// play another clip.
void AnimatorOverrideController::SetRuntimeAnimatorController(std::shared_ptr<RuntimeAnimatorController> controller) {
  controller_ = std::move(controller);
  version_ = NextVersion();
}

// Through a chain of overrides the call passes from base to base until it reaches an
// AnimatorController. A missing or dead link gives nullptr.
const AnimatorController* AnimatorOverrideController::stateMachines() const {
  return IsAlive(controller_) && !IsDestroyed() ? controller_->stateMachines() : nullptr;
}

// An unknown name, an override set to none and a clip that is no longer alive all give nullptr,
// which SlotClipShared takes as "play the original".
std::shared_ptr<AnimationClip> AnimatorOverrideController::Get(std::string_view originalName) const {
  for (const auto& [name, clip] : overrides_)
    if (name == originalName) return IsAlive(clip) ? clip : nullptr;
  return nullptr;
}

bool AnimatorOverrideController::Set(std::string_view originalName, std::shared_ptr<AnimationClip> clip) {
  const AnimatorController* machines = stateMachines();
  if (!machines || machines->FindSlot(originalName) < 0) return false;
  // Taken after the name check, so a refused call leaves the version alone; an accepted one renews
  // it even if the clip is the same.
  version_ = NextVersion();
  for (auto& [name, current] : overrides_) {
    if (name == originalName) {
      current = std::move(clip);
      return true;
    }
  }
  // Reached when the name has no entry yet, which keeps one entry per name. Setting none later
  // empties the entry but does not remove it.
  overrides_.emplace_back(std::string(originalName), std::move(clip));
  return true;
}

// Has an entry for each slot, replaced or not: with slots "idle" and "run" and "run" replaced by
// "sprint", it returns "idle" with none and "run" with "sprint".
std::vector<std::pair<std::string, std::shared_ptr<AnimationClip>>> AnimatorOverrideController::GetOverrides() const {
  std::vector<std::pair<std::string, std::shared_ptr<AnimationClip>>> out;
  if (const AnimatorController* machines = stateMachines())
    for (const auto& slot : machines->clips) out.emplace_back(slot.name, Get(slot.name));
  return out;
}

// Counts the controller's slots, not the clips replaced, and so equals the size of GetOverrides.
int AnimatorOverrideController::overridesCount() const {
  const AnimatorController* machines = stateMachines();
  return machines ? static_cast<int>(machines->clips.size()) : 0;
}

const AnimationClip* AnimatorOverrideController::SlotClip(int32_t slot) const { return SlotClipShared(slot).get(); }

std::shared_ptr<AnimationClip> AnimatorOverrideController::SlotClipShared(int32_t slot) const {
  const AnimatorController* machines = stateMachines();
  if (!machines || slot < 0 || static_cast<size_t>(slot) >= machines->clips.size()) return nullptr;
  if (auto clip = Get(machines->clips[static_cast<size_t>(slot)].name)) return clip;
  // A non-null stateMachines result means controller_ is alive, so it can be used here. Asking the
  // base, not the slot table, lets the replacement of an inner override play when this one has
  // none.
  return controller_->SlotClipShared(slot);
}

uint64_t AnimatorOverrideController::version() const {
  // All overrides draw from one rising counter, so the latest change anywhere in the chain gives
  // the maximum. With 3 here and 5 in the base the result is 5; a Set on either then draws a
  // number above both.
  return std::max(version_, IsAlive(controller_) ? controller_->version() : 0);
}

void AnimatorOverrideController::ReleaseData() {
  overrides_.clear();
  controller_.reset();
}

std::shared_ptr<Asset> AnimatorOverrideController::Decode(AssetBundle& bundle, const std::string& name,
                                                          std::string_view bytes, std::string* error) {
  nlohmann::json json = nlohmann::json::parse(bytes, nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    *error = "not a JSON object";
    return nullptr;
  }
  try {
    JsonReader r(json, "overrideController");
    r.AllowOnly({"controller", "overrides"});
    const std::string controller_name = r.String("controller", "");
    auto controller = controller_name.empty() ? nullptr : FindController(bundle, controller_name);
    // An unknown controller is logged but does not fail the decode: the result is an override
    // controller without a base, whose stateMachines is nullptr.
    if (!controller_name.empty() && !controller)
      Log::Error("AnimatorOverrideController '" + name + "' names the controller '" + controller_name +
                 "', which no open bundle holds");
    auto out = std::make_shared<AnimatorOverrideController>(controller, name);
    if (const nlohmann::json* overrides = r.Array("overrides")) {
      for (size_t i = 0; i < overrides->size(); ++i) {
        const std::string where = "overrideController.overrides[" + std::to_string(i) + "]";
        if (!(*overrides)[i].is_object()) throw JsonReadError(where + " is not an object");
        JsonReader o((*overrides)[i], where);
        o.AllowOnly({"original", "override"});
        const std::string original = o.String("original", "");
        const std::string replacement = o.String("override", "");
        // No replacement name means a null clip, which leaves the original playing. A name that
        // cannot be found is told apart from that below, logged and skipped.
        auto clip = replacement.empty() ? nullptr : FindClip(bundle, replacement);
        if (!replacement.empty() && !clip) {
          Log::Error("AnimatorOverrideController '" + name + "': the override of '" + original + "' names the clip '" +
                     replacement + "', which no open bundle holds");
          continue;
        }
        // Without a controller Set would refuse each entry, so it is not called, which avoids a
        // log line per entry; the overrides listed in the JSON are then not stored.
        if (controller && !out->Set(original, clip))
          Log::Error("AnimatorOverrideController '" + name + "': its controller has no clip '" + original + "'");
      }
    }
    return out;
  } catch (const JsonReadError& e) {
    *error = e.what();
    return nullptr;
  }
}

}  // namespace engine
