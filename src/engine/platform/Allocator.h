#pragma once
// The process's allocator settings, applied once at start by the executable
// (and by the benchmarks that measure what it does).
//
// The client frees large sets of small objects in bulk (the data tables on
// a return to the login, a map's objects on a map change) in between new
// allocations. glibc keeps such frees on its fast lists, and every later
// allocation of a kilobyte or more first merges them: a table reload spent a
// third of its time there. Without the fast lists the per-thread caches
// still serve the small sizes.

namespace engine {

void TuneAllocator();

// Gives the free pages inside the heap back to the system. glibc returns
// only the heap's top by itself, and a large block freed below live ones
// (a screen's pixels) stays resident until the heap is trimmed. Walks the
// whole heap: for the moments such a block was freed, not for every frame.
void ReleaseFreeMemory();

}  // namespace engine
