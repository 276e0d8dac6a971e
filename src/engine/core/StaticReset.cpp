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
};

std::vector<Entry>& Entries() {
  static NoDestroy<std::vector<Entry>> entries;
  return *entries;
}

}  // namespace

void RegisterStaticReset(const char* name, void (*reset)(), bool (*atDefault)()) {
  auto& entries = Entries();
  const auto same = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.name == name; });
  if (same != entries.end()) {
    same->reset = reset;
    same->atDefault = atDefault;
    return;
  }
  entries.push_back(Entry{name, reset, atDefault});
}

void ResetStatics() {
  // A reset may register another library's (one library's registration
  // calling another's): walk by index.
  for (size_t i = 0; i < Entries().size(); ++i)
    if (auto reset = Entries()[i].reset) reset();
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
