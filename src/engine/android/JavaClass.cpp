#include "engine/android/JavaClass.h"

#include <fmt/format.h>

#include "engine/android/JavaNames.h"

namespace engine {

JavaClass::JavaClass(std::string className) : name_(std::move(className)) {
  if (!JavaNames::IsClassName(name_))
    throw JavaException("java.lang.ClassNotFoundException", fmt::format("invalid class name \"{}\"", name_));
}

}  // namespace engine
