#pragma once
// The task controller's events that the map must reach: the map scene
// raises the attach and the triggers hear the hand-in. NDCTask
// (src/protocol/task) hears or raises them and names them as its own
// members; they are spelled here once because the map stands below the
// controller's library.

#include <cstdint>

#include "net/EventKey.h"

namespace taskkeys {
// The main map scene broadcasts it (no argument) once its NPCs stand.
inline constexpr EventKey<> kAttachTasksEvent{"AttachAllTaskToNpc"};
// The task id of the last hand-in asked for, after its answer.
inline constexpr EventKey<int32_t> kTaskFinishEvent{"TaskFinish"};
}  // namespace taskkeys
