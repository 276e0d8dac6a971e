/*
 * Adjusts glibc's heap through its malloc extensions; with other C libraries both functions do
 * nothing.
 */
#include "engine/platform/Allocator.h"

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

namespace engine {

void TuneAllocator() {
#if defined(__GLIBC__) && defined(M_MXFAST)
  mallopt(M_MXFAST, 0);
#endif
}

void ReleaseFreeMemory() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

}  // namespace engine
