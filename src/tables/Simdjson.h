#pragma once
// simdjson for the table readers, with the library's internal consistency
// checks compiled out. Our builds keep assert() on, and simdjson's header
// turns its "assume" hints into asserts then: several checks per value read,
// some of them out-of-line calls, on the hottest path of a table load. The
// checks guard simdjson's own invariants, not our input (faults in the JSON
// are reported as error codes either way), so they go; assert() is restored
// for the code that follows.

#ifdef NDEBUG
#include <simdjson.h>
#else
#define NDEBUG
#include <simdjson.h>
#undef NDEBUG
#include <cassert>  // assert() on again
#endif
