#pragma once
// RoleReset: the one place where process-wide state that belongs to a role
// in the game, or to the connection it plays over, is put back.
//
// A process-wide static (a static member, a function-local or namespace
// static) that holds such state (a selected cell or id, a tracked task, a
// "shown once" flag, a throttle's times, a request still waiting for its
// answer, a cache of the server's answers) registers how to put it back,
// once, from its library's registration (which the app's registration
// reaches). The account controller calls Enter with every enter-game
// answer, before the role's record is filled; the game client calls
// ConnectionLost when its logged-in link closes; the way back to the login
// calls Leave with the controllers' logout.
//
// Scopes:
// - Connection: put back when the game link is lost and when the role is
//   left. For what a request or an answer lost with the link would leave
//   behind (requests held back while the link is down are sent after the
//   silent login, so their marks stay).
// - Role: put back when the role is left and when another role enters than
//   the one that entered last; a reconnect of the same role keeps it.
//
// Registering a name again replaces its reset in place. Resets run in the
// order their names were first registered.
//
// Threads: main thread.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace RoleReset {

enum class Scope { Connection, Role };

void Add(std::string name, Scope scope, std::function<void()> reset);
// A role enters (every enter-game answer): the role's resets when `roleId`
// is not the role that entered last.
void Enter(int64_t roleId);
// The game link closed: the connection's resets.
void ConnectionLost();
// The role is left (the way back to the login): every reset.
void Leave();
// The registered names of a scope, in the order they run.
std::vector<std::string> Names(Scope scope);

}  // namespace RoleReset
