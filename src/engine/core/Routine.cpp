#include "engine/core/Routine.h"

#include <cstdint>
#include <new>
#include <stdexcept>
#include <vector>

#include "engine/core/Lifecycle.h"

namespace engine {

void Routine::Awaiter::await_suspend(Handle parent) {
  detail::RoutineTask* task = parent.promise().task;
  auto& child = child_.promise();
  if (child.task) throw std::logic_error("a routine was awaited while it already runs");
  child.task = task;
  task->stack.push_back(child_);
  task->wait.kind = detail::WaitKind::Child;
}

void Routine::Awaiter::await_resume() {
  if (!child_) return;
  if (auto error = std::exchange(child_.promise().exception, nullptr)) std::rethrow_exception(error);
}

bool RoutineHandle::IsRunning() const {
  auto* scheduler = detail::Lifecycle::Scheduler();
  return scheduler && scheduler->IsRunning(*this);
}

void RoutineHandle::Stop() const {
  if (auto* scheduler = detail::Lifecycle::Scheduler()) scheduler->Stop(*this);
}

// --- Frame pool ---------------------------------------------------------------
// Free frames by size class (16-byte steps up to 4 KiB), at most kFramesKept
// per class. The pool is the thread's own. Once it is destroyed (thread exit;
// on the main thread during static destruction) a frame made or freed later
// goes straight to the heap: the pool object must not be touched again.
#if defined(__SANITIZE_ADDRESS__)
#define MIRVALE_ROUTINE_FRAMES_ON_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MIRVALE_ROUTINE_FRAMES_ON_HEAP 1
#endif
#endif

namespace {
#ifdef MIRVALE_ROUTINE_FRAMES_ON_HEAP
constexpr bool kPoolFrames = false;
#else
constexpr bool kPoolFrames = true;
#endif
constexpr std::size_t kFrameGrain = 16, kLargestPooledFrame = 4096, kFramesKept = 128;

enum class PoolState : uint8_t { NotMade, Alive, Destroyed };
thread_local PoolState t_poolState = PoolState::NotMade;

struct FramePool {
  std::vector<void*> lists[kLargestPooledFrame / kFrameGrain];
  FramePool() { t_poolState = PoolState::Alive; }
  ~FramePool() {
    t_poolState = PoolState::Destroyed;
    for (auto& list : lists)
      for (void* frame : list) ::operator delete(frame);
  }
  FramePool(const FramePool&) = delete;
  FramePool& operator=(const FramePool&) = delete;
};

// The thread's pool, made on first use; null once it has been destroyed.
FramePool* Frames() {
  if (t_poolState == PoolState::Destroyed) return nullptr;
  thread_local FramePool pool;
  return &pool;
}

bool Pooled(std::size_t size) { return kPoolFrames && size > 0 && size <= kLargestPooledFrame; }
std::size_t SizeClass(std::size_t size) { return (size - 1) / kFrameGrain; }
}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
  if (!Pooled(size)) return ::operator new(size);
  if (FramePool* pool = Frames()) {
    auto& list = pool->lists[SizeClass(size)];
    if (!list.empty()) {
      void* frame = list.back();
      list.pop_back();
      return frame;
    }
  }
  // Rounded up to the class, so any frame of the class may take it later.
  return ::operator new((SizeClass(size) + 1) * kFrameGrain);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
  if (Pooled(size) && t_poolState == PoolState::Alive) {
    auto& list = Frames()->lists[SizeClass(size)];
    if (list.size() < kFramesKept) {
      try {
        if (list.capacity() == 0) list.reserve(kFramesKept);
        list.push_back(frame);
        return;
      } catch (...) {
      }
    }
  }
  ::operator delete(frame);
}

namespace detail {
int64_t EndOfFrameTargetFrame() noexcept {
  auto* scheduler = Lifecycle::Scheduler();
  return scheduler ? scheduler->EndOfFrameTarget() : Time::frameCount();
}
}  // namespace detail

}  // namespace engine
