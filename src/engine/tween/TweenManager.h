#pragma once
// Internal to the tweening library: the pooled tween records and the one
// manager that plays them. Tween handles, DOTween and the shortcuts call in
// here; game code uses the handles.
//
// Records. Every tween (tweener or sequence) is a TweenRecord in a slot of
// one table; a handle is (slot, generation). Killing a tween bumps its
// slot's generation at once, so every handle to it turns inactive, but the
// record itself is released only when no tween code is on the stack (the
// "flush"), so a callback may kill its own tween. A released record is kept
// for the next tween when it is recyclable, freed otherwise.
//
// Frame. The manager installs one hook in the current runtime's Tweens phase
// (again on a later runtime) and steps every top-level tween in creation
// order; tweens made during that step start in the next frame. When the
// runtime that ran the hook is destroyed, every tween is dropped (no
// callbacks) and the library's settings go back to their defaults.
//
// Steady state: stepping tweens allocates nothing; records, the active list
// and the free lists keep their capacity.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Easing.h"
#include "engine/tween/TweenProperty.h"
#include "engine/tween/TweenTypes.h"

namespace engine {
class SceneObject;
}

namespace engine::detail {

struct SequenceItem {
  uint32_t slot = 0;  // 0: a callback
  uint32_t generation = 0;
  double start = 0;
  double end = 0;
  std::function<void()> callback;
};

struct TweenRecord {
  bool isSequence = false;
  uint32_t parent = 0;  // slot of the sequence holding it, 0 at top level

  // --- settings ---
  double duration = 0;  // one loop
  float delay = 0;
  int loops = 1;  // -1: endless
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::OutQuad;
  float overshootOrAmplitude = Easing::kDefaultOvershootOrAmplitude;
  float period = Easing::kDefaultPeriod;
  bool autoKill = true;
  bool recyclable = false;
  bool independentUpdate = false;
  int64_t madeFrame = 0;  // Time::frameCount() when it was made
  bool hasTarget = false;
  ObjectId target;
  ObjectId alias;  // DOTween::Kill(alias) finds it too
  std::function<void()> onComplete;
  std::function<void()> onUpdate;

  // --- play state ---
  bool killed = false;
  bool playing = true;
  bool started = false;
  bool startRead = false;  // start value and change known (a tweener reads them once)
  bool delayComplete = true;
  bool complete = false;
  float elapsedDelay = 0;
  double elapsed = 0;  // played time, all loops, no delay

  // --- tweener ---
  const TweenProperty* property = nullptr;  // null: a value tween (custom get/set)
  std::function<void(float*)> customGet;
  std::function<void(const float*)> customSet;
  int dimensions = 1;
  uint8_t axisMask = 0;
  bool snapping = false;
  bool blendable = false;
  RotateMode rotateMode = RotateMode::Fast;
  std::array<float, 4> start{}, end{}, change{}, applied{};

  // --- shake ---
  bool shake = false;
  Vector3 shakeStrength;
  int vibrato = 10;
  float randomness = 90;
  bool fadeOut = true;
  uint32_t seed = 1;
  std::vector<Vector3> shakePoints;

  // --- sequence ---
  std::vector<SequenceItem> items;
  double lastInsert = 0;
  int64_t cycle = 0;      // loop being played
  double cyclePos = 0;    // timeline position within it
  bool cycleFresh = true;  // the loop has not been entered yet

  // Back to a fresh record, keeping the vectors' capacity.
  void Reset();
  double FullDuration() const;  // all loops (infinity when endless)
};

class TweenManager {
 public:
  struct Handle {
    uint32_t slot = 0;
    uint32_t generation = 0;
  };

  static TweenManager& Get();

  // --- making tweens ---
  // A new record, playing, with the library's defaults; registered for the
  // next Tweens step.
  TweenRecord& Spawn(bool sequence, Handle& handle);
  Handle CreateTweener(const TweenerDesc& desc);
  Handle CreateShake(const ShakeDesc& desc);
  Handle CreateValue(int dimensions, std::function<void(float*)> get, std::function<void(const float*)> set,
                     const float* end, float duration);

  // --- looking up ---
  // The live record, or nullptr. A tween whose target died is killed here
  // (silently) and gives nullptr.
  TweenRecord* Find(Handle handle);
  // Same, for a control call: also nullptr for a nested tween (with a
  // warning).
  TweenRecord* FindTopLevel(Handle handle, std::string_view operation);

  // --- control (handles) ---
  void Kill(Handle handle, bool complete);
  void Complete(Handle handle);
  void Restart(Handle handle, bool includeDelay, bool play);

  // --- sequences ---
  enum class Placement { Append, Join, Insert, Prepend };
  void AddToSequence(Handle sequence, Handle tween, Placement placement, double at);
  void AddInterval(Handle sequence, double interval, bool prepend);
  void AddCallback(Handle sequence, std::function<void()> callback, double at, bool append);

  // --- by target / all ---
  int KillTarget(const Object* target, bool complete);
  int KillAll(bool complete);
  int ActiveCount() const { return active_tweeners_ + active_sequences_; }
  int PlayingCount();
  // Top-level tweens playing whose target (or, for a sequence, a nested
  // tween's target) is `root`, one of its descendants or a component on one,
  // and which were made by frame `madeBy`; without `endless`, not those that loop for ever.
  int PlayingCountUnder(const SceneObject* root, int64_t madeBy, bool endless);
  // Not complete, and it (or, nested, its outermost sequence) is playing.
  bool IsPlaying(Handle handle);
  // Every started top-level tweener looping for ever (a pulse, a shake, a
  // bobbing arrow) shown at the start of its loop, no callback run; returns
  // them for Unpose, which shows each where it was again.
  std::vector<Handle> PoseEndlessAtLoopStart();
  void Unpose(const std::vector<Handle>& posed);

  // --- settings ---
  void SetCapacity(int tweeners, int sequences);
  int tweenersCapacity() const { return tweeners_capacity_; }
  int sequencesCapacity() const { return sequences_capacity_; }
  void Warn(std::string_view text) const;

  // The Tweens frame step.
  void Update();
  // Makes sure the current runtime steps the tweens.
  void EnsureHook();
  // Drops every tween without callbacks and resets the settings.
  void OnRuntimeEnded();

 private:
  struct Slot {
    std::unique_ptr<TweenRecord> record;
    uint32_t generation = 1;
    bool inUse = false;
  };
  struct Position {
    int64_t loop = 0;
    double fraction = 0;
    bool complete = false;
  };
  // Tween code on the stack: the outermost scope releases killed records.
  class Scope {
   public:
    explicit Scope(TweenManager& m) : m_(m) { ++m_.depth_; }
    ~Scope() {
      if (--m_.depth_ == 0) m_.Flush();
    }
    Scope(const Scope&) = delete;

   private:
    TweenManager& m_;
  };

  // A list of handles to work through: the kept scratch list, or a list of
  // its own when a callback run from that work calls in again.
  class ScratchList {
   public:
    explicit ScratchList(TweenManager& m) : m_(m), own_(m.scratch_busy_) {
      if (!own_) {
        m_.scratch_busy_ = true;
        m_.scratch_.clear();
      }
    }
    ~ScratchList() {
      if (!own_) m_.scratch_busy_ = false;
    }
    ScratchList(const ScratchList&) = delete;
    std::vector<Handle>* operator->() { return own_ ? &local_ : &m_.scratch_; }
    std::vector<Handle>& operator*() { return *operator->(); }

   private:
    TweenManager& m_;
    bool own_;
    std::vector<Handle> local_;
  };

  TweenRecord* Live(Handle handle) {
    if (handle.slot == 0 || handle.slot >= slots_.size()) return nullptr;
    Slot& slot = slots_[handle.slot];
    if (!slot.inUse || slot.generation != handle.generation) return nullptr;
    return slot.record.get();
  }
  Handle HandleOf(uint32_t slot) const { return {slot, slots_[slot].generation}; }

  void KillRecord(uint32_t slot);
  void Flush();
  void CompactActive();
  void CheckCapacity();

  bool Step(TweenRecord& r, Handle h, float seconds);
  bool Goto(TweenRecord& r, Handle h, double elapsed, bool fire);
  bool GotoTweener(TweenRecord& r, Handle h, double elapsed, bool fire);
  bool GotoSequence(TweenRecord& r, Handle h, double elapsed, bool fire);
  bool Advance(TweenRecord& s, Handle h, double target, bool fire);
  bool Startup(TweenRecord& r);
  bool ReadStart(TweenRecord& r);
  bool Apply(TweenRecord& r, int64_t loop, float eased);
  void Rewind(TweenRecord& r);
  void RewindItems(TweenRecord& s);
  bool CompleteRecord(TweenRecord& r, Handle h);
  bool TargetsUnder(const TweenRecord& r, const SceneObject* root);
  bool FireCompletion(TweenRecord& r, Handle h, bool wasComplete, bool fire);
  void BuildShake(TweenRecord& r);

  static Position Locate(const TweenRecord& r, double elapsed);
  static float EasedFraction(const TweenRecord& r, const Position& p);
  // Runs a callback kept in `slot` of a record: moved out while it runs (so
  // the callback may replace or clear it) and put back when nothing did.
  void Invoke(std::function<void()>& slot, Handle owner);
  static void LogCallbackException(std::string_view what);

  std::vector<Slot> slots_{1};  // slot 0 is never used
  std::vector<uint32_t> free_slots_;
  std::vector<Handle> active_;  // top-level tweens in creation order (stale entries skipped)
  std::vector<uint32_t> pending_free_;
  std::vector<Handle> scratch_;
  bool scratch_busy_ = false;
  bool ending_ = false;
  int depth_ = 0;
  bool flushing_ = false;
  int active_tweeners_ = 0;
  int active_sequences_ = 0;
  int tweeners_capacity_ = 200;
  int sequences_capacity_ = 50;
  uint32_t next_seed_ = 1;
  std::weak_ptr<void> hook_token_;
};

}  // namespace engine::detail
