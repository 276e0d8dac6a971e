#pragma once
// The player model's process-wide state, for the files that only set it up
// or clear it (start-up, test fixtures) and need nothing else of the player
// record: Model::User::InstallTableHooks and Model::User::ResetStatics, and
// the model's resets at the role's entry and exit (RoleReset).

namespace Model {

void InstallUserTableHooks();
void ResetUserStatics();
// Registers the player record's statics' reset (User::ResetStatics), run
// before the bus's ("Messenger"), and that of the family hooks
// (FamilyTab::Hooks).
void RegisterUserStatics();
// Registers with RoleReset what the model keeps beside the role's record:
// the world-boss inspire count, the hang-up fighting, the ship ticket and
// the welfare red points (the role's), the take-box requests waiting for
// their answers (the connection's); and with the statics' resets the player
// record itself (User::ResetStatics).
void RegisterUserRoleResets();

}  // namespace Model
