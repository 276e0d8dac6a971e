#include "engine/core/ComponentRegistry.h"
#include "engine/core/ComponentStandIns.h"
#include "engine/core/OnceRegistration.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <typeinfo>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace {
std::map<std::string, ComponentType*, std::less<>>& Table() {
  // `std::less<>` lets Find search with a string_view without building a string.
  static std::map<std::string, ComponentType*, std::less<>> table;
  return table;
}
// Tests' stand-ins, looked up before the table.
std::map<std::string, ComponentType*, std::less<>>& StandIns() {
  static std::map<std::string, ComponentType*, std::less<>> standIns;
  return standIns;
}
// The names a test registered (between BeginTestRegistrations and
// EndTestRegistrations), outside registrations made once per process.
struct TestRegistrations {
  bool open = false;
  // A depth rather than a flag, so nested OnceRegistration objects work.
  int onceDepth = 0;
  std::vector<std::string> names;
};
TestRegistrations& Current() {
  static TestRegistrations current;
  return current;
}
}  // namespace

void ComponentRegistry::Add(ComponentType& type, std::string name) {
  auto& table = Table();
  auto it = table.find(name);
  if (it != table.end()) {
    // Registering the same type again under its name is silently accepted.
    if (it->second != &type)
      Log::Error(fmt::format("ComponentRegistry: \"{}\" is already registered for another type", name));
    return;
  }
  table.emplace(name, &type);
  // Reached only for names just inserted, so ending a test cannot erase an earlier registration.
  // It must precede the move of `name` below.
  if (Current().open && Current().onceDepth == 0) Current().names.push_back(name);
  // The first registered name is the type's name in logs and lookups.
  if (!type.registered) {
    type.registered = true;
    type.name = std::move(name);
  }
}

namespace detail {

int NewLookupSlot() {
  static std::atomic<int> next{0};
  // Relaxed order is enough, as callers need only distinct numbers.
  return next.fetch_add(1, std::memory_order_relaxed);
}

void LearnLookup(const Component& component, int slot, bool is) {
  const ComponentType& type = component.type();
  if (std::type_index(typeid(component)) != type.type) return;
  // Slots are shared by all component types, so gaps are filled as unknown: slot 5 on an empty
  // list makes six entries, with 0 to 4 unknown.
  if (type.lookups.size() <= static_cast<std::size_t>(slot)) type.lookups.resize(slot + 1, kLookupUnknown);
  type.lookups[slot] = is ? kLookupIs : kLookupIsNot;
}

}  // namespace detail

void StandInComponentType(ComponentType& type, std::string name) {
  if (!type.registered) {
    type.registered = true;
    // Copied, not moved, because the name is still needed as the key below.
    type.name = name;
  }
  StandIns()[std::move(name)] = &type;
}

void EndComponentStandIns() { StandIns().clear(); }

OnceRegistration::OnceRegistration() { ++Current().onceDepth; }
OnceRegistration::~OnceRegistration() { --Current().onceDepth; }

void BeginTestRegistrations() {
  Current().open = true;
  Current().names.clear();
}

void EndTestRegistrations() {
  for (const std::string& name : Current().names) Table().erase(name);
  Current().names.clear();
  Current().open = false;
}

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
