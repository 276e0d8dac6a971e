#include "engine/core/StaticReset.h"

#include <algorithm>
#include <string_view>

#include "engine/core/NoDestroy.h"

namespace engine {
namespace {

struct Entry {
  std::string name;
  void (*reset)() = nullptr;
  bool (*atDefault)() = nullptr;
  // The pass of ResetStatics that last ran this entry.
  unsigned pass = 0;
};

std::vector<Entry>& Entries() {
  static NoDestroy<std::vector<Entry>> entries;
  return *entries;
}

unsigned& Pass() {
  static unsigned pass = 0;
  return pass;
}

std::vector<Entry>::iterator Find(std::string_view name) {
  auto& entries = Entries();
  return std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.name == name; });
}

}  // namespace

void RegisterStaticReset(const char* name, void (*reset)(), bool (*atDefault)()) {
  const auto same = Find(name);
  if (same != Entries().end()) {
    same->reset = reset;
    same->atDefault = atDefault;
    return;
  }
  Entries().push_back(Entry{name, reset, atDefault});
}

void RegisterStaticResetBefore(const char* name, const char* before, void (*reset)(), bool (*atDefault)()) {
  RegisterStaticReset(name, reset, atDefault);
  auto& entries = Entries();
  const auto self = Find(name);
  const auto other = Find(before);
  if (other == entries.end() || self < other) return;
  // Moved ahead, it keeps its mark: a pass under way runs it once.
  Entry moved = std::move(*self);
  entries.erase(self);
  entries.insert(Find(before), std::move(moved));
}

void ResetStatics() {
  // A reset may register another library's (one library's registration
  // calling another's), which may list it anywhere: each pass runs the
  // first entry it has not run yet until none is left.
  const unsigned pass = ++Pass();
  for (;;) {
    auto& entries = Entries();
    const auto next = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.pass != pass; });
    if (next == entries.end()) return;
    next->pass = pass;
    if (auto reset = next->reset) reset();
  }
}

std::vector<std::string> StaticsOffDefault() {
  std::vector<std::string> off;
  for (const Entry& entry : Entries())
    if (entry.atDefault && !entry.atDefault()) off.push_back(entry.name);
  return off;
}

std::vector<std::string> RegisteredStatics() {
  std::vector<std::string> names;
  for (const Entry& entry : Entries()) names.push_back(entry.name);
  return names;
}

}  // namespace engine
