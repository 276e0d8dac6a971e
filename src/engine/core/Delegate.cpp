/*
 * Writes the log lines for delegate calls and event passes that met an empty delegate or a dead
 * target, so the template headers need no logging include.
 */
#include "engine/core/Delegate.h"

#include <fmt/format.h>

#include "engine/core/Event.h"
#include "engine/core/Log.h"

namespace engine::detail {

void LogDeadDelegateCall() { Log::Warning("Delegate: call dropped, its target object was destroyed"); }

void LogEmptyDelegateCall() { Log::Error("Delegate: an empty delegate was called"); }

void LogDroppedDeadHandlers(size_t count) {
  Log::Warning(fmt::format("Event: dropped {} handler(s) whose target object was destroyed without removing them", count));
}

}  // namespace engine::detail
