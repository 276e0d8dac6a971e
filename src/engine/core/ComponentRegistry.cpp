#include "engine/core/ComponentRegistry.h"
#include "engine/core/ComponentStandIns.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>

#include "engine/core/Log.h"

namespace engine {

namespace {
std::map<std::string, ComponentType*, std::less<>>& Table() {
  static std::map<std::string, ComponentType*, std::less<>> table;
  return table;
}
// Tests' stand-ins, looked up before the table.
std::map<std::string, ComponentType*, std::less<>>& StandIns() {
  static std::map<std::string, ComponentType*, std::less<>> standIns;
  return standIns;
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

void StandInComponentType(ComponentType& type, std::string name) {
  if (!type.registered) {
    type.registered = true;
    type.name = name;
  }
  StandIns()[std::move(name)] = &type;
}

void EndComponentStandIns() { StandIns().clear(); }

const ComponentType* ComponentRegistry::Find(std::string_view name) {
  if (auto it = StandIns().find(name); it != StandIns().end()) return it->second;
  auto& table = Table();
  auto it = table.find(name);
  return it == table.end() ? nullptr : it->second;
}

std::vector<std::string> ComponentRegistry::Names() {
  std::vector<std::string> names;
  for (const auto& [name, type] : Table()) names.push_back(name);
  for (const auto& [name, type] : StandIns())
    if (!Table().contains(name)) names.push_back(name);
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace engine
