/*
 * Keeps one process-wide list of named resets and runs the part of it that an event calls for.
 * Enter, ConnectionLost and Leave each choose scopes and hand them to Run, which walks the entries
 * in registration order. Enter compares against the last role, which Leave clears, so the next
 * entry after a leave runs the role resets again, even for the same role.
 */
#include "net/RoleReset.h"

#include <optional>
#include <utility>

#include "qz/Logger.h"

namespace RoleReset {

namespace {

struct Entry {
  std::string name;
  Scope scope;
  std::function<void()> reset;
};

struct State {
  std::vector<Entry> entries;
  // The role that entered last; none before the first entry and after a leave.
  std::optional<int64_t> lastRole;
};

State& S() {
  static State state;
  return state;
}

void Run(bool connection, bool role) {
  // A reset may register (a library registering lazily): run over a copy.
  const std::vector<Entry> entries = S().entries;
  for (const Entry& entry : entries) {
    if (!(entry.scope == Scope::Connection ? connection : role)) continue;
    if (!entry.reset) continue;
    // A reset that throws a std::exception is logged by name and the ones after it still run.
    try {
      entry.reset();
    } catch (const std::exception& e) {
      Qz::Logger::LogErrorFormat("RoleReset {0}: {1}", entry.name, e.what());
    }
  }
}

}  // namespace

void Add(std::string name, Scope scope, std::function<void()> reset) {
  for (Entry& entry : S().entries)
    if (entry.name == name) {
      entry.scope = scope;
      entry.reset = std::move(reset);
      return;
    }
  S().entries.push_back(Entry{std::move(name), scope, std::move(reset)});
}

void Enter(int64_t roleId) {
  const bool anotherRole = S().lastRole != roleId;
  // Stored before Run, so a reset that calls Enter with the same id does not start the resets
  // again.
  S().lastRole = roleId;
  if (anotherRole) Run(false, true);
}

void ConnectionLost() { Run(true, false); }

void Leave() {
  S().lastRole.reset();
  Run(true, true);
}

std::vector<std::string> Names(Scope scope) {
  std::vector<std::string> names;
  for (const Entry& entry : S().entries)
    if (entry.scope == scope) names.push_back(entry.name);
  return names;
}

}  // namespace RoleReset
