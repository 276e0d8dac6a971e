#include "engine/core/ComponentRegistry.h"

#include <fmt/format.h>

#include <map>

#include "engine/core/Log.h"

namespace engine {

namespace {
std::map<std::string, ComponentType*, std::less<>>& Table() {
  static std::map<std::string, ComponentType*, std::less<>> table;
  return table;
}
}  // namespace

void ComponentRegistry::Add(ComponentType& type, std::string name) {
  auto& table = Table();
  auto it = table.find(name);
  if (it != table.end()) {
    if (it->second != &type)
      Log::Error(fmt::format("ComponentRegistry: \"{}\" is already registered for another type", name));
    return;
  }
  table.emplace(name, &type);
  // The first registered name is the type's name in logs and lookups.
  if (!type.registered) {
    type.registered = true;
    type.name = std::move(name);
  }
}

const ComponentType* ComponentRegistry::Find(std::string_view name) {
  auto& table = Table();
  auto it = table.find(name);
  return it == table.end() ? nullptr : it->second;
}

std::vector<std::string> ComponentRegistry::Names() {
  std::vector<std::string> names;
  for (const auto& [name, type] : Table()) names.push_back(name);
  return names;
}

}  // namespace engine
