#pragma once
// The task controller's names that code below it must reach: the map scene
// raises the attach, the triggers hear the hand-in, and the NPCs' challenge
// plug-ins hear the challenge counts; and the events of the windows above
// the task libraries that the tracker and the task talk hear (the NPC
// dialogue's, the handbook stage's, the show-time reward choice's). NDCTask (src/protocol/task) hears,
// raises or sends them and names them as its own members; they are spelled
// here once because the map and the actors stand below the controller's
// library.

#include <cstdint>
#include <memory>

#include "engine/core/MessageKey.h"
#include "net/EventKey.h"

namespace Pb {
class NpcChallengeInfo;
}

namespace taskkeys {
// The main map scene broadcasts it (no argument) once its NPCs stand.
inline constexpr EventKey<> kAttachTasksEvent{"AttachAllTaskToNpc"};
// The task id of the last hand-in asked for, after its answer.
inline constexpr EventKey<int32_t> kTaskFinishEvent{"TaskFinish"};
// The NPC dialogue closed; the dialogue's task row asks the tracker to go
// on with the task by itself (no arguments, both raised by the dialogue).
inline constexpr EventKey<> kDialogCloseEvent{"WinDialogClose"};
inline constexpr EventKey<> kAutoTaskEvent{"AutomaticOperationTask"};
// The handbook's new-entry stage closed (no argument).
inline constexpr EventKey<> kIllustrationCloseEvent{"GetNewIllustrationClose"};
// The reward choice of a show-time talk is made (no argument).
inline constexpr EventKey<> kSelectRewardFinishEvent{"SelectRewardFinish"};
// The NPC challenge counts as decoded.
inline constexpr engine::MessageKey<std::shared_ptr<Pb::NpcChallengeInfo>> kNpcChallengeView{"GetTasksStateResponse"};
}  // namespace taskkeys
