#include "support/AllocationCounter.h"

#include <cstdlib>
#include <new>

// The replacements live in the same object as AllocationCount(), so that a
// binary calling it always links them in from the static library.

namespace {
// Per thread: a benchmark counts what its own frames allocate, not the
// heartbeat, socket and server threads running beside it.
thread_local size_t g_allocations = 0;
}

namespace bench {

size_t AllocationCount() { return g_allocations; }

}  // namespace bench

void* operator new(std::size_t size) {
  ++g_allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  ++g_allocations;
  return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
