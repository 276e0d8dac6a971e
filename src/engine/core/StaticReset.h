#pragma once
// The process-wide state the libraries keep (the statics of their classes),
// each with the way back to its default. A library's registration function
// registers the resets of its statics beside its classes; ResetStatics puts
// every registered one back, in registration order, so that a test (or
// anything else that starts over) makes one call instead of knowing each
// library's statics.
//
//   engine::RegisterStaticReset("family", &FamilyStatics::Reset, &FamilyStatics::AtDefault);
//   engine::ResetStatics();
//
// Where one reset must come before another's whatever order the libraries
// register in (a record whose teardown withdraws from a bus goes before the
// bus is cleared), RegisterStaticResetBefore names the one it runs before.
//
// Threads: main thread only.

#include <string>
#include <vector>

namespace engine {

// Registers `reset` under `name`; a second registration of the same name
// replaces the first (registration functions may run more than once).
// `atDefault`, when given, tells whether the statics are at their defaults.
void RegisterStaticReset(const char* name, void (*reset)(), bool (*atDefault)() = nullptr);
// The same, and `name` runs before `before`: when `before` is listed already
// and `name` is not ahead of it, `name` moves to just before it; when
// `before` comes later, it is listed after `name` anyway.
void RegisterStaticResetBefore(const char* name, const char* before, void (*reset)(), bool (*atDefault)() = nullptr);
// Runs every registered reset once, in the listed order; one a reset
// registers on the way runs in the same pass.
void ResetStatics();
// The names of the registered statics whose check says they are not at
// their defaults.
std::vector<std::string> StaticsOffDefault();
// The names registered so far, in the order their resets run.
std::vector<std::string> RegisteredStatics();

}  // namespace engine
