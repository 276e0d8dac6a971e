#pragma once
// The player model's process-wide state, for the files that only set it up
// or clear it (start-up, test fixtures) and need nothing else of the player
// record: Model::User::InstallTableHooks and Model::User::ResetStatics.

namespace Model {

void InstallUserTableHooks();
void ResetUserStatics();

}  // namespace Model
