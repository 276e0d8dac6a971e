#pragma once
// Stand-ins for component types registered by name, for tests.
//
// StandInComponent<T>(name): T stands in for whatever `name` names, or
// would name, until EndComponentStandIns: ComponentRegistry::Find and
// AddComponent(name) give T. A class registered under the name meanwhile
// is kept behind it, as Register keeps it, for when the stand-ins end; of
// two stand-ins for one name the later one counts. So a test's stand-in for
// a window of the client neither takes the name from a later test nor keeps
// the later test's own class out.
//
// Threads: main thread, before frames run.

#include <string>
#include <utility>

#include "engine/core/ComponentRegistry.h"

namespace engine {

void StandInComponentType(ComponentType& type, std::string name);

template <class T>
ComponentTypeBuilder<T> StandInComponent(std::string name) {
  ComponentType& type = detail::TypeOf<T>();
  StandInComponentType(type, std::move(name));
  return ComponentTypeBuilder<T>(type);
}

// Every name is back to the class registered under it (or to none).
void EndComponentStandIns();

}  // namespace engine
