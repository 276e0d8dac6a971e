/*
 * Owns the tween records, steps them once a frame and places sequence items on their timelines.
 * Update goes through Step to Goto, which turns elapsed time into a loop and a fraction, writes
 * the value (a sequence does so through its items in Advance) and then runs callbacks. Killing has
 * two stages: KillRecord outdates the handles and queues the slot, and Flush releases the record
 * once depth_ is zero. Code that runs a callback must therefore recheck Live before going on. Slot
 * 0 stays unused, since 0 stands for no parent and for a callback item.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include <fmt/format.h>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/NoDestroy.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/tween/DOTween.h"

namespace engine::detail {
namespace {

// Elapsed times are sums of frame deltas; a sum that misses the end by less
// than this counts as the end, so a 3 s tween stepped at 1/60 s ends on the
// 180th frame.
constexpr double kEndEpsilon = 1e-6;

// Reduces a turn to its shortest equivalent within -180..180. From 350 to 10 the delta is -340,
// which fmod leaves alone and the last step makes 20. Exactly 180 or -180 keeps its sign, and with
// it the direction of the turn.
float WrapDegrees(float delta) {
  delta = std::fmod(delta, 360.0f);
  if (delta > 180) delta -= 360;
  if (delta < -180) delta += 360;
  return delta;
}

bool Belongs(const TweenRecord& r, ObjectId id) { return (r.hasTarget && r.target == id) || r.alias == id; }

// Mask 0 means no restriction; mask 5 (binary 101) lets components 0 and 2 through.
bool MaskHas(uint8_t mask, int component) { return mask == 0 || (mask >> component & 1) != 0; }

// Draws points in a cube and keeps those inside the unit ball, as normalising them all would
// favour the cube's corners. Very short vectors are dropped too, since dividing by a tiny length
// is imprecise.
Vector3 RandomDirection(std::minstd_rand& rng) {
  std::uniform_real_distribution<float> unit(-1, 1);
  for (;;) {
    Vector3 v{unit(rng), unit(rng), unit(rng)};
    const float m = v.magnitude();
    if (m > 0.05f && m <= 1) return v / m;
  }
}

}  // namespace

// --- records ----------------------------------------------------------------

void TweenRecord::Reset() {
  // Both vectors are moved aside and emptied so that their capacity survives the reset and a
  // pooled record can fill them without allocating again.
  auto items_kept = std::move(items);
  auto points_kept = std::move(shakePoints);
  items_kept.clear();
  points_kept.clear();
  *this = TweenRecord{};
  items = std::move(items_kept);
  shakePoints = std::move(points_kept);
}

double TweenRecord::FullDuration() const {
  // Code that needs a finite end tests loops first: CompleteRecord turns endless tweens away and
  // AddToSequence cuts them to one loop.
  if (loops < 0) return std::numeric_limits<double>::infinity();
  return duration * loops;
}

// --- the manager ------------------------------------------------------------

TweenManager& TweenManager::Get() {
  // Never destroyed: a runtime that ends at exit (one held by a static) still
  // drops its tweens here.
  static NoDestroy<TweenManager> manager;
  return *manager;
}

void TweenManager::EnsureHook() {
  // hook_token_ is weak and has already expired while the token's destructor runs, so ending_ is
  // needed as well to keep a tween made then from hooking in.
  if (ending_ || !hook_token_.expired()) return;
  Runtime* runtime = Runtime::Current();
  if (!runtime) return;
  // The token lives in the hook's closure: when the runtime goes, so does
  // the closure, and the token's end drops every tween.
  struct Token {
    ~Token() { TweenManager::Get().OnRuntimeEnded(); }
  };
  auto token = std::make_shared<Token>();
  hook_token_ = token;
  runtime->AddFrameHook(FramePhase::Tweens, [token] { TweenManager::Get().Update(); });
}

void TweenManager::OnRuntimeEnded() {
  // Destructors of released callbacks may make tweens: they are kept but not
  // hooked into the dying runtime (the next runtime hooks in anew).
  ending_ = true;
  hook_token_.reset();
  // Records go first: their callbacks' captures may run destructors that
  // call back in here, which then finds nothing.
  std::vector<Slot> old;
  old.swap(slots_);
  slots_.resize(1);
  free_slots_.clear();
  active_.clear();
  pending_free_.clear();
  active_tweeners_ = active_sequences_ = 0;
  tweeners_capacity_ = 200;
  sequences_capacity_ = 50;
  // Seeds restart, so shakes made in the same order with the same settings get the same random
  // points in the next runtime.
  next_seed_ = 1;
  DOTween::ResetSettings();
  // The old records die while ending_ is still true and the tables are already fresh, so tweens
  // made by their destructors land in the new table.
  old.clear();
  ending_ = false;
}

// Takes the slot released last, or adds one, and fills in the defaults. The returned reference
// points at a heap record, so it holds while slots_ grows, unlike a Slot reference. The slot's
// generation is carried over, which sets the new handle apart from older ones.
TweenRecord& TweenManager::Spawn(bool sequence, Handle& handle) {
  EnsureHook();
  uint32_t index;
  if (!free_slots_.empty()) {
    index = free_slots_.back();
    free_slots_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& slot = slots_[index];
  if (!slot.record) slot.record = std::make_unique<TweenRecord>();  // a recycled one was reset when released
  slot.inUse = true;
  TweenRecord& r = *slot.record;
  r.isSequence = sequence;
  // A sequence starts out linear, since an ease here would bend the timing of its items on top of
  // their own eases.
  r.ease = sequence ? Ease::Linear : (DOTween::defaultEaseType == Ease::Unset ? Ease::OutQuad : DOTween::defaultEaseType);
  r.autoKill = DOTween::defaultAutoKill;
  r.loopType = DOTween::defaultLoopType;
  r.recyclable = DOTween::defaultRecyclable;
  r.seed = next_seed_++;
  r.madeFrame = Time::frameCount();
  handle = {index, slot.generation};
  active_.push_back(handle);
  (sequence ? active_sequences_ : active_tweeners_) += 1;
  CheckCapacity();
  return r;
}

void TweenManager::CheckCapacity() {
  if (active_tweeners_ <= tweeners_capacity_ && active_sequences_ <= sequences_capacity_) return;
  const int old_tweeners = tweeners_capacity_, old_sequences = sequences_capacity_;
  // The first tweener past a capacity of 200 raises it to 400; max covers a count that doubling
  // can't reach, such as one sequence over a capacity of 0.
  if (active_tweeners_ > tweeners_capacity_) tweeners_capacity_ = std::max(tweeners_capacity_ * 2, active_tweeners_);
  if (active_sequences_ > sequences_capacity_)
    sequences_capacity_ = std::max(sequences_capacity_ * 2, active_sequences_);
  Warn(fmt::format("Tween capacity reached: raised from {}/{} to {}/{} (tweeners/sequences)", old_tweeners,
                   old_sequences, tweeners_capacity_, sequences_capacity_));
  SetCapacity(tweeners_capacity_, sequences_capacity_);
}

// Reserves room ahead and sets no hard limit, as CheckCapacity raises the numbers when they are
// passed. The extra entry in slots_ is for slot 0. Smaller values release no memory, because
// reserve doesn't shrink.
void TweenManager::SetCapacity(int tweeners, int sequences) {
  tweeners_capacity_ = std::max(tweeners, 1);
  sequences_capacity_ = std::max(sequences, 0);
  const size_t total = static_cast<size_t>(tweeners_capacity_) + static_cast<size_t>(sequences_capacity_);
  slots_.reserve(total + 1);
  free_slots_.reserve(total);
  active_.reserve(total);
  pending_free_.reserve(total);
  scratch_.reserve(total);
}

void TweenManager::Warn(std::string_view text) const {
  if (DOTween::logBehaviour != LogBehaviour::ErrorsOnly) Log::Warning(text);
}

void TweenManager::LogCallbackException(std::string_view what) {
  Log::Exception(fmt::format("Exception in a tween callback: {}", what));
}

// Runs the callback from a local, so it may replace its own slot or kill the tween without
// destroying the function being executed. The slot is empty meanwhile, so a callback that leads
// back here, such as an OnUpdate calling Complete, isn't entered again.
void TweenManager::Invoke(std::function<void()>& slot, Handle owner) {
  if (!slot) return;
  std::function<void()> fn = std::move(slot);
  // A moved-from std::function has an unspecified state, and the test after the call relies on
  // empty meaning that nothing new was set.
  slot = nullptr;
  try {
    fn();
  } catch (const std::exception& e) {
    LogCallbackException(e.what());
  } catch (...) {
    LogCallbackException("unknown exception");
  }
  // Put it back unless the tween died or the callback set a new one.
  if (Live(owner) && !slot) slot = std::move(fn);
}

// A destroyed target is noticed here, on lookup, and the tween is killed without OnComplete.
// Callers must expect a lookup to change the manager's state.
TweenRecord* TweenManager::Find(Handle handle) {
  TweenRecord* r = Live(handle);
  if (!r) return nullptr;
  if (r->hasTarget && !ObjectDB::Get(r->target)) {
    if (!DOTween::useSafeMode) Warn("A tween's target was destroyed: the tween is killed");
    Scope scope(*this);
    KillRecord(handle.slot);
    return nullptr;
  }
  return r;
}

TweenRecord* TweenManager::FindTopLevel(Handle handle, std::string_view operation) {
  TweenRecord* r = Find(handle);
  if (r && r->parent != 0) {
    Warn(fmt::format("{} ignored: the tween is inside a sequence, which controls it", operation));
    return nullptr;
  }
  return r;
}

// --- killing and releasing --------------------------------------------------

void TweenManager::KillRecord(uint32_t index) {
  Slot& slot = slots_[index];
  if (!slot.inUse || slot.record->killed) return;
  TweenRecord& r = *slot.record;
  r.killed = true;
  r.playing = false;
  // The new generation cuts off existing handles at once, although the record waits for Flush.
  // Zero is skipped because default-made handles carry it.
  if (++slot.generation == 0) slot.generation = 1;
  (r.isSequence ? active_sequences_ : active_tweeners_) -= 1;
  pending_free_.push_back(index);
  // A sequence takes its nested tweens along. Items killed earlier fail the Live test, so they
  // aren't queued twice.
  for (const SequenceItem& item : r.items)
    if (item.slot != 0 && Live({item.slot, item.generation})) KillRecord(item.slot);
  // While depth_ is above zero the release waits, so code up the stack can still read the record.
  if (depth_ == 0) Flush();
}

void TweenManager::Flush() {
  // Code run by a release may kill further tweens and come back here; the outer loop picks those
  // up, as it reads the size again on each pass.
  if (flushing_) return;
  flushing_ = true;
  ++depth_;  // destructors of released callbacks may call in
  for (size_t i = 0; i < pending_free_.size(); ++i) {
    const uint32_t index = pending_free_[i];
    // Releasing runs the callbacks' destructors, which may make tweens (and
    // grow the slot table): index again afterwards.
    if (slots_[index].record->recyclable) {
      slots_[index].record->Reset();
    } else {
      std::unique_ptr<TweenRecord> released = std::move(slots_[index].record);
      released.reset();
    }
    // The slot becomes reusable after the release, so a tween made by a destructor above can't
    // land in a record that is still being cleared.
    slots_[index].inUse = false;
    free_slots_.push_back(index);
  }
  pending_free_.clear();
  --depth_;
  flushing_ = false;
}

// Drops dead handles and tweens that moved into a sequence. Between steps active_ may hold both,
// so code that walks it must test for them. The order of the rest is kept, which gives KillTarget
// its creation order.
void TweenManager::CompactActive() {
  std::erase_if(active_, [this](Handle h) {
    TweenRecord* r = Live(h);
    return !r || r->parent != 0;
  });
}

// --- control ----------------------------------------------------------------

void TweenManager::Kill(Handle handle, bool complete) {
  Scope scope(*this);
  TweenRecord* r = FindTopLevel(handle, "Kill");
  if (!r) return;
  if (complete) CompleteRecord(*r, handle);
  // Completing an auto-kill tween already kills it, and its callbacks may too, hence the second
  // look at the handle. An endless tween isn't completed, just killed.
  if (Live(handle)) KillRecord(handle.slot);
}

void TweenManager::Complete(Handle handle) {
  Scope scope(*this);
  if (TweenRecord* r = FindTopLevel(handle, "Complete")) CompleteRecord(*r, handle);
}

// Returns whether the tween is still alive. It seeks to the full duration instead of writing end
// values itself, so values, nested items and callbacks take the same path as in a normal last
// step.
bool TweenManager::CompleteRecord(TweenRecord& r, Handle h) {
  if (r.loops < 0 || r.complete) return Live(h) != nullptr;
  // The wait is marked as over; otherwise a later Restart without delay would take up the old one
  // again.
  r.delayComplete = true;
  r.elapsedDelay = r.delay;
  if (!Goto(r, h, r.FullDuration(), true)) return false;
  if (r.complete && r.autoKill) {
    KillRecord(h.slot);
    return false;
  }
  return true;
}

void TweenManager::Restart(Handle handle, bool includeDelay, bool play) {
  Scope scope(*this);
  TweenRecord* r = FindTopLevel(handle, play ? "Restart" : "Rewind");
  if (!r) return;
  Rewind(*r);
  // Rewind can run a custom setter, and that code may kill this tween.
  if (!Live(handle)) return;
  if (includeDelay) {
    r->elapsedDelay = 0;
    r->delayComplete = r->delay <= 0;
  }
  r->playing = play;
}

// Writes the first loop's start back without reading it anew: startRead stays set, so a restarted
// tween repeats from its original start value even if the property has changed since. An unstarted
// tween has no value to undo.
void TweenManager::Rewind(TweenRecord& r) {
  if (r.started) {
    if (r.isSequence) {
      RewindItems(r);
      r.cycle = 0;
      r.cyclePos = 0;
      r.cycleFresh = true;
    } else {
      Apply(r, 0, 0);
    }
  }
  r.elapsed = 0;
  r.complete = false;
}

void TweenManager::RewindItems(TweenRecord& s) {
  // Goes backwards, so that when several items drive the same property the earliest one writes
  // last and its start value remains.
  for (size_t i = s.items.size(); i-- > 0;) {
    const SequenceItem& item = s.items[i];
    if (item.slot == 0) continue;
    if (TweenRecord* child = Find({item.slot, item.generation})) Rewind(*child);
  }
}

// --- stepping ---------------------------------------------------------------

void TweenManager::Update() {
  Scope scope(*this);
  CompactActive();
  const float delta = Time::deltaTime();
  const float unscaled = Time::unscaledDeltaTime();
  const size_t count = active_.size();  // tweens made during the step start next frame
  // Walks by index because callbacks may add tweens and make active_ reallocate.
  for (size_t i = 0; i < count; ++i) {
    const Handle h = active_[i];
    TweenRecord* r = Find(h);
    if (!r || r->parent != 0 || !r->playing || r->complete) continue;
    Step(*r, h, r->independentUpdate ? unscaled : delta);
  }
}

bool TweenManager::Step(TweenRecord& r, Handle h, float seconds) {
  // Written this way to turn away NaN along with zero and negative steps. With a zero delta
  // nothing moves and no OnUpdate runs.
  if (!(seconds > 0)) return true;
  double advance = seconds;
  if (!r.delayComplete) {
    r.elapsedDelay += seconds;
    if (r.elapsedDelay < r.delay) return true;
    // The part of the step beyond the delay is played at once: with a 0.5 s delay, 0.49 s waited
    // and a 0.02 s step, the tween begins 0.01 s in.
    advance = r.elapsedDelay - r.delay;
    r.elapsedDelay = r.delay;
    r.delayComplete = true;
  }
  if (!Goto(r, h, r.elapsed + advance, true)) return false;
  if (r.complete && r.autoKill && r.parent == 0) {
    KillRecord(h.slot);
    return false;
  }
  return true;
}

// Maps total elapsed time to a loop and a position in it. With d = 2 and 3 loops, 5 s gives loop 2
// at fraction 0.5, and 6 s gives complete at loop 2, fraction 1, not loop 3 at 0.
TweenManager::Position TweenManager::Locate(const TweenRecord& r, double elapsed) {
  Position p;
  const double d = r.duration;
  // A tween without length is at its end at once, and testing it first avoids dividing by zero. If
  // endless, it stays in loop 0 and doesn't complete.
  if (d <= 0) {
    p.complete = r.loops >= 0;
    p.loop = r.loops > 0 ? r.loops - 1 : 0;
    p.fraction = 1;
    return p;
  }
  if (r.loops >= 0 && elapsed >= d * r.loops - kEndEpsilon) {
    p.complete = true;
    p.loop = r.loops - 1;
    p.fraction = 1;
    return p;
  }
  if (elapsed < 0) elapsed = 0;
  p.loop = static_cast<int64_t>(std::floor(elapsed / d));
  p.fraction = (elapsed - static_cast<double>(p.loop) * d) / d;
  if (p.fraction >= 1 - kEndEpsilon / d) {
    // Within the epsilon of a loop's end: the end of that loop, not the
    // start of the next, so that loop ends land on their end value.
    p.fraction = 1;
  }
  return p;
}

// Yoyo mirrors time before easing, so loop 1 at fraction 0.25 evaluates the curve at 0.75 and
// retraces the way out. Both ends bypass the curve, because Apply compares with exactly 1 to land
// on the end value.
float TweenManager::EasedFraction(const TweenRecord& r, const Position& p) {
  double t = p.fraction;
  if (r.loopType == LoopType::Yoyo && (p.loop & 1) != 0) t = 1 - t;
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  return Easing::Evaluate(r.ease, static_cast<float>(t), r.overshootOrAmplitude, r.period);
}

bool TweenManager::Goto(TweenRecord& r, Handle h, double elapsed, bool fire) {
  return r.isSequence ? GotoSequence(r, h, elapsed, fire) : GotoTweener(r, h, elapsed, fire);
}

// OnComplete runs just on the change to complete; Rewind clears that flag, so it can run again.
// False means a callback killed the tween, and the caller must stop working on it.
bool TweenManager::FireCompletion(TweenRecord& r, Handle h, bool wasComplete, bool fire) {
  if (!fire) return true;
  if (r.onUpdate) {
    Invoke(r.onUpdate, h);
    if (!Live(h)) return false;
  }
  if (r.complete && !wasComplete && r.onComplete) {
    Invoke(r.onComplete, h);
    if (!Live(h)) return false;
  }
  return true;
}

// A sequence reads no start values: its items start as Advance reaches them, so an item picks up
// what an earlier one left. A blendable tween has read its start at creation.
bool TweenManager::Startup(TweenRecord& r) {
  r.started = true;
  if (r.isSequence) {
    r.cycle = 0;
    r.cyclePos = 0;
    r.cycleFresh = true;
    return true;
  }
  return r.startRead || ReadStart(r);
}

// Fails when a property's target is gone. A getter that throws is logged and the tween goes on
// with what was filled in, zeros otherwise; a value tween without a getter starts from 0 too.
bool TweenManager::ReadStart(TweenRecord& r) {
  std::array<float, 4> current{};
  if (r.property) {
    Object* target = ObjectDB::Get(r.target);
    if (!target) return false;
    r.property->get(*target, current.data());
  } else if (r.customGet) {
    try {
      r.customGet(current.data());
    } catch (const std::exception& e) {
      LogCallbackException(e.what());
    } catch (...) {
      LogCallbackException("unknown exception");
    }
  }
  r.startRead = true;
  r.start = current;
  // Blendable tweens write differences from applied, so it must begin at the value the object has
  // now.
  r.applied = current;
  if (r.shake) {
    BuildShake(r);
    return true;
  }
  const bool angles = r.property && r.property->angles;
  for (int i = 0; i < r.dimensions; ++i) {
    if (!MaskHas(r.axisMask, i)) {
      r.change[i] = 0;
      continue;
    }
    float delta = r.end[i] - r.start[i];
    if (angles && r.rotateMode == RotateMode::Fast) delta = WrapDegrees(delta);
    r.change[i] = delta;
  }
  return true;
}

void TweenManager::BuildShake(TweenRecord& r) {
  // vibrato counts points per second: 10 over 0.5 s gives 5. The minimum of 2 leaves one swing and
  // the return, and keeps the fade's count - 1 above zero.
  const int count = std::max(2, static_cast<int>(static_cast<double>(r.vibrato) * r.duration));
  r.shakePoints.resize(static_cast<size_t>(count));
  std::minstd_rand rng(r.seed);
  // A randomness of 0 makes a swing the exact opposite of the last, 180 makes it fully random, and
  // 90 weighs both parts equally.
  const float turn = std::clamp(r.randomness, 0.0f, 180.0f) / 180.0f;
  Vector3 direction = RandomDirection(rng);
  for (int i = 0; i < count - 1; ++i) {
    if (i > 0) {
      // Back towards the other side, turned by up to `randomness`.
      Vector3 next = (-direction) * (1 - turn) + RandomDirection(rng) * turn;
      direction = next.magnitude() > 1e-4f ? next.normalized() : RandomDirection(rng);
    }
    // With 5 points the swings fade as 1, 0.75, 0.5 and 0.25, and the closing zero brings the
    // value back to its start.
    const float magnitude = r.fadeOut ? static_cast<float>(count - 1 - i) / static_cast<float>(count - 1) : 1.0f;
    r.shakePoints[static_cast<size_t>(i)] = Vector3::Scale(direction * magnitude, r.shakeStrength);
  }
  r.shakePoints.back() = Vector3::zero();
}

bool TweenManager::Apply(TweenRecord& r, int64_t loop, float eased) {
  std::array<float, 4> value{};
  if (r.shake) {
    const size_t count = r.shakePoints.size();
    // Straight lines join the points, beginning at zero offset. With 5 points, eased 0.5 gives
    // 2.5, halfway from point 1 to point 2; eased 1 gives 5, where min holds the index at 4 and f
    // becomes 1.
    const float at = std::clamp(eased, 0.0f, 1.0f) * static_cast<float>(count);
    const size_t index = std::min(static_cast<size_t>(at), count - 1);
    const float f = at - static_cast<float>(index);
    const Vector3 from = index == 0 ? Vector3::zero() : r.shakePoints[index - 1];
    const Vector3 offset = from + (r.shakePoints[index] - from) * f;
    value = {r.start[0] + offset.x, r.start[1] + offset.y, r.start[2] + offset.z, 0};
  } else {
    // Incremental loops add the whole change per finished loop: start 0, change 10 and loop 2 at
    // 0.5 give 25.
    const float loops_done = r.loopType == LoopType::Incremental ? static_cast<float>(loop) : 0.0f;
    for (int i = 0; i < r.dimensions; ++i) value[i] = r.start[i] + r.change[i] * (loops_done + eased);
    // start + (end - start) can miss end by a rounding step: land on it.
    // (Angles keep start + change: the shortest way may end a turn away.)
    if (eased == 1 && loops_done == 0 && !(r.property && r.property->angles) && !r.blendable)
      for (int i = 0; i < r.dimensions; ++i)
        if (MaskHas(r.axisMask, i)) value[i] = r.end[i];
  }
  if (r.snapping)
    for (int i = 0; i < r.dimensions; ++i) value[i] = std::round(value[i]);

  if (!r.property) {
    if (r.customSet) {
      try {
        r.customSet(value.data());
      } catch (const std::exception& e) {
        LogCallbackException(e.what());
      } catch (...) {
        LogCallbackException("unknown exception");
      }
    }
    return true;
  }
  Object* target = ObjectDB::Get(r.target);
  if (!target) return false;
  // A masked tween reads the object first so that the other components keep what is there. A
  // blendable one adds just its own movement since its last write: applied 3, new value 5 and an
  // object at 10 give 12.
  if (r.axisMask != 0 || r.blendable) {
    std::array<float, 4> current{};
    r.property->get(*target, current.data());
    for (int i = 0; i < r.dimensions; ++i) {
      if (!MaskHas(r.axisMask, i)) continue;
      current[i] = r.blendable ? current[i] + (value[i] - r.applied[i]) : value[i];
    }
    r.applied = value;
    r.property->set(*target, current.data());
  } else {
    r.property->set(*target, value.data());
  }
  return true;
}

bool TweenManager::GotoTweener(TweenRecord& r, Handle h, double elapsed, bool fire) {
  if (!r.started && !Startup(r)) {
    KillRecord(h.slot);
    return false;
  }
  r.elapsed = elapsed;
  const Position p = Locate(r, elapsed);
  const bool was_complete = r.complete;
  r.complete = p.complete;
  if (!Apply(r, p.loop, EasedFraction(r, p))) {
    KillRecord(h.slot);  // the target died meanwhile
    return false;
  }
  return FireCompletion(r, h, was_complete, fire);
}

// Finishes the loop being played, enters the one that elapsed falls in and moves the timeline to
// the eased position there. The ease bends the whole timeline, so overshoot is clamped to its
// ends.
bool TweenManager::GotoSequence(TweenRecord& s, Handle h, double elapsed, bool fire) {
  if (!s.started) Startup(s);
  s.elapsed = elapsed;
  const Position p = Locate(s, elapsed);
  const bool was_complete = s.complete;
  s.complete = p.complete;
  const bool yoyo = s.loopType == LoopType::Yoyo;
  auto loop_end = [&](int64_t loop) { return yoyo && (loop & 1) != 0 ? 0.0 : s.duration; };
  if (p.loop > s.cycle) {
    // Finish the loop being played, then enter the new one.
    if (!Advance(s, h, loop_end(s.cycle), fire)) return false;
    int64_t next = s.cycle + 1;
    if (yoyo) {
      // Loops two apart start at the same end of the timeline: skip pairs,
      // play at most one whole loop in between.
      next += (p.loop - next) / 2 * 2;
      // From loop 0 to 4, next has gone from 1 to 3, so loop 3 is played back to 0 before loop 4
      // begins. From 0 to 5, next is already 5 and nothing lies between.
      if (next < p.loop) {
        s.cycle = next;
        if (!Advance(s, h, loop_end(next), fire)) return false;
        ++next;
      }
    } else {
      // A loop that runs forward again needs its items back at their starts, and cycleFresh lets
      // callbacks at time 0 fire once more.
      RewindItems(s);
      if (!Live(h)) return false;
      s.cyclePos = 0;
      s.cycleFresh = true;
    }
    s.cycle = p.loop;
  }
  const double target = std::clamp(static_cast<double>(EasedFraction(s, p)), 0.0, 1.0) * s.duration;
  if (!Advance(s, h, target, fire)) return false;
  return FireCompletion(s, h, was_complete, fire);
}

bool TweenManager::Advance(TweenRecord& s, Handle h, double target, bool fire) {
  // A fresh loop counts from -1 instead of 0, so that a callback at exactly 0 lies after prev and
  // fires.
  const double prev = s.cycleFresh ? -1.0 : s.cyclePos;
  s.cyclePos = target;
  s.cycleFresh = false;
  // Items are fixed once the sequence has started, so indexes stay valid.
  const size_t count = s.items.size();
  const bool forward = target >= prev;
  for (size_t k = 0; k < count; ++k) {
    const size_t i = forward ? k : count - 1 - k;
    SequenceItem& item = s.items[i];
    if (item.slot == 0) {
      // The stop point counts as passed and the point left behind doesn't: 1 to 2 fires callbacks
      // in (1, 2], and 2 back to 1 those in [1, 2). One at 2 therefore isn't repeated by the next
      // step.
      const bool passed = forward ? item.start > prev && item.start <= target
                                  : item.start >= target && item.start < prev;
      if (fire && passed) {
        Invoke(item.callback, h);
        if (!Live(h)) return false;
      }
      continue;
    }
    if (forward) {
      if (item.start > target || (prev >= 0 && item.end <= prev)) continue;
    } else {
      if (item.end < target || item.start >= prev) continue;
    }
    const Handle child_handle{item.slot, item.generation};
    TweenRecord* child = Find(child_handle);
    if (!child) continue;  // killed, or its target died: it drops out
    // A jump past an item still sends it to its exact end or start: an item at 1..3 with target 5
    // gets a local time of 2.
    const double local = std::clamp(target - item.start, 0.0, item.end - item.start);
    Goto(*child, child_handle, local, fire);
    if (!Live(h)) return false;
  }
  return true;
}

// --- making tweens ----------------------------------------------------------

TweenManager::Handle TweenManager::CreateTweener(const TweenerDesc& desc) {
  if (!desc.target || !desc.property || !desc.property->get || !desc.property->set) return {};
  Handle h;
  TweenRecord& r = Spawn(false, h);
  r.property = desc.property;
  r.dimensions = std::clamp(desc.property->dimensions, 1, 4);
  r.end = desc.end;
  r.duration = std::max(0.0f, desc.duration);
  r.axisMask = desc.axisMask;
  r.snapping = desc.snapping;
  r.blendable = desc.blendable;
  r.rotateMode = desc.rotateMode;
  r.hasTarget = true;
  r.target = desc.target->id();
  if (desc.alsoKilledBy) r.alias = desc.alsoKilledBy->id();
  if (desc.blendable) {
    // A blendable tween moves by (end - the value now): its change is fixed
    // when it is made, so tweens made together add up.
    ReadStart(r);
  }
  return h;
}

TweenManager::Handle TweenManager::CreateShake(const ShakeDesc& desc) {
  if (!desc.target || !desc.property || !desc.property->get || !desc.property->set) return {};
  Handle h;
  TweenRecord& r = Spawn(false, h);
  r.property = desc.property;
  // Fixed at three because the shake points are Vector3 offsets; they are built when the tween
  // starts.
  r.dimensions = 3;
  r.duration = std::max(0.0f, desc.duration);
  r.shake = true;
  r.shakeStrength = desc.strength;
  r.vibrato = desc.vibrato;
  r.randomness = desc.randomness;
  r.snapping = desc.snapping;
  r.fadeOut = desc.fadeOut;
  r.hasTarget = true;
  r.target = desc.target->id();
  return h;
}

// end must point to as many floats as there are dimensions, up to 4; they are copied here. The
// tween has no target until SetTarget gives it one, so until then KillTarget can't find it.
TweenManager::Handle TweenManager::CreateValue(int dimensions, std::function<void(float*)> get,
                                               std::function<void(const float*)> set, const float* end,
                                               float duration) {
  Handle h;
  TweenRecord& r = Spawn(false, h);
  r.dimensions = std::clamp(dimensions, 1, 4);
  r.customGet = std::move(get);
  r.customSet = std::move(set);
  for (int i = 0; i < r.dimensions; ++i) r.end[i] = end[i];
  r.duration = std::max(0.0f, duration);
  return h;
}

// --- sequences --------------------------------------------------------------

void TweenManager::AddToSequence(Handle sequence, Handle tween, Placement placement, double at) {
  TweenRecord* s = Find(sequence);
  if (!s || !s->isSequence) return;
  if (s->started || s->parent != 0) {
    Warn("Sequence: a tween cannot be added once the sequence has started or is inside another");
    return;
  }
  TweenRecord* t = Find(tween);
  if (!t || t == s || t->parent != 0 || t->started) {
    Warn("Sequence: only a fresh tween (not started, not in a sequence, not the sequence itself) can be added");
    return;
  }
  // The parent is kept by slot alone. That holds because KillRecord takes nested tweens down with
  // their sequence, so a live child's parent slot isn't reused.
  t->parent = sequence.slot;
  // An endless tween would have infinite length and push later items out of reach, so it plays one
  // loop here.
  if (t->loops < 0) t->loops = 1;
  const double full = t->FullDuration();
  const double delay = std::max(0.0f, t->delay);
  t->delay = 0;
  t->elapsedDelay = 0;
  t->delayComplete = true;
  t->autoKill = false;
  t->playing = true;
  double place = 0;
  switch (placement) {
    case Placement::Append:
      place = s->duration;
      s->lastInsert = place;
      break;
    case Placement::Join:
      // lastInsert is the place before the delay, so a joined tween doesn't inherit the delay of
      // the one it joins.
      place = s->lastInsert;
      break;
    case Placement::Insert:
      place = std::max(0.0, at);
      s->lastInsert = place;
      break;
    case Placement::Prepend:
      // Prepending a 1 s tween with a 0.5 s delay to a 3 s sequence shifts the items by 1.5 s and
      // makes it 4.5 s long.
      for (SequenceItem& item : s->items) {
        item.start += full + delay;
        item.end += full + delay;
      }
      s->duration += full + delay;
      place = 0;
      s->lastInsert = 0;
      break;
  }
  SequenceItem item;
  item.slot = tween.slot;
  item.generation = tween.generation;
  // Appending a 2 s tween with a 0.5 s delay to a 3 s sequence gives place 3, start 3.5 and end
  // 5.5, and the sequence grows to 5.5 s.
  item.start = place + delay;
  item.end = item.start + full;
  s->duration = std::max(s->duration, item.end);
  s->items.push_back(std::move(item));
}

// An interval makes no item; it lengthens the duration, so the next Append begins later. A
// prepended one moves lastInsert along with the items, so a following Join still meets the same
// tween.
void TweenManager::AddInterval(Handle sequence, double interval, bool prepend) {
  TweenRecord* s = Find(sequence);
  if (!s || !s->isSequence) return;
  if (s->started || s->parent != 0) {
    Warn("Sequence: an interval cannot be added once the sequence has started or is inside another");
    return;
  }
  interval = std::max(0.0, interval);
  if (prepend) {
    for (SequenceItem& item : s->items) {
      item.start += interval;
      item.end += interval;
    }
    s->lastInsert += interval;
  }
  s->duration += interval;
}

void TweenManager::AddCallback(Handle sequence, std::function<void()> callback, double at, bool append) {
  TweenRecord* s = Find(sequence);
  if (!s || !s->isSequence || !callback) return;
  if (s->started || s->parent != 0) {
    Warn("Sequence: a callback cannot be added once the sequence has started or is inside another");
    return;
  }
  SequenceItem item;
  item.start = item.end = append ? s->duration : std::max(0.0, at);
  item.callback = std::move(callback);
  // A callback placed past the end stretches the sequence, as the timeline would otherwise stop
  // before reaching it. lastInsert isn't touched, so Join still refers to the last tween.
  s->duration = std::max(s->duration, item.start);
  s->items.push_back(std::move(item));
}

// --- by target / all --------------------------------------------------------

int TweenManager::KillTarget(const Object* target, bool complete) {
  if (!target) return 0;
  Scope scope(*this);
  const ObjectId id = target->id();
  int killed = 0;
  // Top-level tweens in creation order (completion callbacks run in that
  // order), then nested ones, which drop out of their sequences.
  ScratchList list(*this);
  // Handles are collected first because completion callbacks may add tweens to active_ during the
  // kills.
  for (const Handle h : active_) {
    TweenRecord* r = Live(h);
    if (r && r->parent == 0 && Belongs(*r, id)) list->push_back(h);
  }
  for (size_t i = 0; i < list->size(); ++i) {
    const Handle h = (*list)[i];
    TweenRecord* r = Live(h);
    if (!r) continue;
    if (complete) CompleteRecord(*r, h);
    if (Live(h)) KillRecord(h.slot);
    ++killed;
  }
  // Nested tweens are killed without being completed, even when complete is set. Their items keep
  // their time span, so the rest of the sequence keeps its timing.
  for (uint32_t index = 1; index < slots_.size(); ++index) {
    Slot& slot = slots_[index];
    if (!slot.inUse || slot.record->killed) continue;
    TweenRecord& r = *slot.record;
    if (r.parent != 0 && Belongs(r, id)) {
      KillRecord(index);
      ++killed;
    }
  }
  return killed;
}

int TweenManager::KillAll(bool complete) {
  Scope scope(*this);
  int killed = 0;
  ScratchList list(*this);
  list->assign(active_.begin(), active_.end());
  for (size_t i = 0; i < list->size(); ++i) {
    const Handle h = (*list)[i];
    TweenRecord* r = Live(h);
    if (!r || r->parent != 0) continue;
    // A tween whose target is gone is killed without being completed, so its OnComplete doesn't
    // run.
    if (complete && !(r->hasTarget && !ObjectDB::Get(r->target))) CompleteRecord(*r, h);
    if (Live(h)) KillRecord(h.slot);
    ++killed;
  }
  return killed;
}

bool TweenManager::IsPlaying(Handle handle) {
  TweenRecord* r = Find(handle);
  if (!r || r->complete) return false;
  // Climbs to the top-level sequence, whose playing flag decides. A dead or complete sequence on
  // the way answers false.
  while (r->parent != 0) {
    const Slot& slot = slots_[r->parent];
    if (!slot.inUse || slot.record->killed) return false;
    r = slot.record.get();
    if (r->complete) return false;
  }
  return r->playing;
}

int TweenManager::PlayingCount() {
  int playing = 0;
  for (const Handle h : active_) {
    TweenRecord* r = Live(h);
    if (r && r->parent == 0 && r->playing && !r->complete) ++playing;
  }
  return playing;
}

// A sequence counts as under root when a live item does, nested sequences included. A component
// target is judged by its scene object.
bool TweenManager::TargetsUnder(const TweenRecord& r, const SceneObject* root) {
  if (r.isSequence) {
    for (const SequenceItem& item : r.items) {
      if (item.slot == 0) continue;
      if (const TweenRecord* child = Live({item.slot, item.generation}); child && TargetsUnder(*child, root))
        return true;
    }
    return false;
  }
  if (!r.hasTarget) return false;
  const Object* target = ObjectDB::Get(r.target);
  const SceneObject* object = dynamic_cast<const SceneObject*>(target);
  if (!object)
    if (const auto* component = dynamic_cast<const Component*>(target)) object = component->gameObject();
  return object && object->IsChildOf(root);
}

// Shows started endless tweeners at their loop start without touching elapsed, which lets Unpose
// work out the real value again. Returns the handles that were written.
std::vector<TweenManager::Handle> TweenManager::PoseEndlessAtLoopStart() {
  Scope scope(*this);
  std::vector<Handle> posed;
  for (const Handle h : active_) {
    TweenRecord* r = Live(h);
    if (!r || r->isSequence || r->parent != 0 || r->loops >= 0 || !r->started || !r->startRead || r->complete ||
        !r->delayComplete)
      continue;
    // The loop's start: the first loop's, so that an incremental loop shows
    // its first start too.
    if (!Apply(*r, 0, EasedFraction(*r, Position{}))) continue;
    posed.push_back(h);
  }
  return posed;
}

void TweenManager::Unpose(const std::vector<Handle>& posed) {
  Scope scope(*this);
  for (const Handle h : posed) {
    TweenRecord* r = Live(h);
    if (!r) continue;
    const Position p = Locate(*r, r->elapsed);
    Apply(*r, p.loop, EasedFraction(*r, p));
  }
}

// madeBy is compared with the frame stamped by Spawn, so later tweens are left out. Tweens still
// waiting out their delay count as playing.
int TweenManager::PlayingCountUnder(const SceneObject* root, int64_t madeBy, bool endless) {
  if (!root) return 0;
  int playing = 0;
  for (const Handle h : active_) {
    TweenRecord* r = Live(h);
    if (r && r->parent == 0 && r->playing && !r->complete && r->madeFrame <= madeBy && (endless || r->loops >= 0) &&
        TargetsUnder(*r, root))
      ++playing;
  }
  return playing;
}

}  // namespace engine::detail
