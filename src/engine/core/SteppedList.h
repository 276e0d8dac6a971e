#pragma once
// SteppedList: the list behind an engine system that steps every live
// component of one kind once a frame, after Update (animators, timeline
// directors).
//
// Members keep their slot in the list in a field of their own, reached
// through the `SlotOf` accessor the system gives (the system is the
// member's friend). Joining appends; leaving only clears the slot, so a pass
// under way never shifts under its loop; holes are closed after the pass. A
// member that joins during a pass steps from the next one, and a pass never
// re-enters itself. Slots hold `Ref`s, so a member destroyed by a callback
// is skipped, never touched.
//
// The frame hook is installed on the first join, once per runtime: the
// hook's token dies with the runtime's hooks, so the next runtime gets its
// own.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"

namespace engine {

template <class T>
class SteppedList {
 public:
  static constexpr uint32_t kNoSlot = ~0u;
  using SlotOf = uint32_t& (*)(T&);

  // `stepAll` is what the frame hook calls (the system's own StepAll).
  SteppedList(SlotOf slotOf, void (*stepAll)()) : slot_of_(slotOf), step_all_(stepAll) {}

  void Add(T& item) {
    EnsureHook();
    uint32_t& slot = slot_of_(item);
    if (slot != kNoSlot) return;
    slot = static_cast<uint32_t>(list_.size());
    list_.emplace_back(&item);
    ++live_;
  }

  void Remove(T& item) {
    uint32_t& slot = slot_of_(item);
    if (slot == kNoSlot) return;
    if (slot < list_.size()) list_[slot].reset();
    slot = kNoSlot;
    --live_;
  }

  size_t count() const { return live_; }

  // Calls `step(T&)` for every member that was listed when the pass began
  // and is still alive; then closes the holes.
  template <class Step>
  void StepAll(Step&& step) {
    if (stepping_) return;
    stepping_ = true;
    struct Done {
      bool& flag;
      ~Done() { flag = false; }
    } done{stepping_};
    const size_t count = list_.size();
    for (size_t i = 0; i < count; ++i)
      if (T* item = list_[i].get()) step(*item);
    if (live_ != list_.size()) Compact();
  }

 private:
  void EnsureHook() {
    Runtime* runtime = Runtime::Current();
    if (!runtime || !hook_token_.expired()) return;
    auto token = std::make_shared<int>(0);
    hook_token_ = token;
    runtime->AddFrameHook(FramePhase::AfterUpdate, [token, stepAll = step_all_] { stepAll(); });
  }

  void Compact() {
    size_t out = 0;
    for (size_t i = 0; i < list_.size(); ++i) {
      T* item = list_[i].get();
      if (!item || slot_of_(*item) != i) continue;
      slot_of_(*item) = static_cast<uint32_t>(out);
      list_[out++] = list_[i];
    }
    list_.resize(out);
    live_ = out;
  }

  SlotOf slot_of_;
  void (*step_all_)();
  std::vector<Ref<T>> list_;
  size_t live_ = 0;
  bool stepping_ = false;
  std::weak_ptr<int> hook_token_;
};

}  // namespace engine
