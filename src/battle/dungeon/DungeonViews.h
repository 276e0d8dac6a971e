#pragma once
// What the dungeon window and the entrance pop-up share: a dungeon's lock
// and stars from the player's records (a dungeon without a record is
// locked, with 0 stars), the runs left, the wave count, the team state and
// the progress line.
//
// Threads: main thread only.

#include <cstdint>
#include <any>
#include <optional>
#include <string>

#include "model/DungeonModel.h"
#include "tables/DungeonTables.h"

namespace engine {
class SceneObject;
}

namespace DungeonViews {

// The player's record of a dungeon, or none.
const Model::CopyRecord* Record(int32_t copyId);
int32_t Stars(int32_t copyId);
// The dungeon of (group, difficulty) exists and its record is unlocked.
bool IsCopyUnlock(int32_t group, int32_t difficulty);
int32_t GetCopyID(int32_t group, int32_t difficulty);
// singlefbmax of constant row 1.
int32_t MaxRuns();
// Runs left (may be negative); shown never below 0.
int32_t RemainingRuns();
// The largest unit_num among the dungeon's battle rows (0 without rows).
int32_t GetCopyWaveCount(int32_t copyId);
bool InTeam();
bool IsCaptain();
// The progress line: "-300086" (wave, waves) with a process, else "-300087"
// (runs left) or "-300088" when none is left.
std::string WaveText(int32_t copyId, const std::optional<Model::CopyProcess>& process);
// Children "{k}/True" of `star` active for k up to `count`.
void SetStars(engine::SceneObject* star, int32_t count, const char* trueName = "True");
// The difficulty cell's number (its object name), 0 when not a number.
int32_t CellDifficulty(const engine::SceneObject* cell);
void SetInteractable(engine::SceneObject* node, bool on);
bool Interactable(const engine::SceneObject* node);

// The run under way of a dungeon in the player's model, or none.
std::optional<Model::CopyProcess> ModelProcess(int32_t copyId);
// The team's run as the server answers it, or none.
std::optional<Model::CopyProcess> AnsweredProcess(const std::any& message);
// Asks the server for the team's run of a dungeon.
void AskTeamProcess(int32_t copyId);
// Gives up the run of a dungeon when one is shown and the player may
// (alone, or as the captain); true when the request went out.
bool ResetProcess(int32_t copyId, const std::optional<Model::CopyProcess>& shown);
// A reset answer that drops the shown run (fbType 2).
bool ResetDropsRun(const std::any& message);

}  // namespace DungeonViews
