/*
 * Implements the part of a component that needs no templates: the enabled flag, routines and named
 * calls. Routines are handed to the shared scheduler under this component's id, and the same id
 * later stops or counts them. Named calls search `receivers_`, which AddReceiver fills, and run
 * the stored call inside Lifecycle::Call. Refusals are logged and reported through the return
 * value.
 */
#include "engine/core/Component.h"

#include <cxxabi.h>
#include <fmt/format.h>

#include <cstdlib>
#include <regex>

#include "engine/core/AnyParam.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"

namespace engine {

namespace detail {

// `__cxa_demangle` allocates its result with malloc, hence the `free`, which accepts null too. If
// demangling fails, the raw type name is returned.
std::string DemangledName(const std::type_info& type) {
  int status = 0;
  char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string out = status == 0 && name ? name : type.name();
  std::free(name);
  return out;
}

std::string ShortTypeName(const std::type_info& type) {
  static const std::regex allocator(", std::allocator<[^<>]*(<[^<>]*>)?[^<>]*> ?>");
  static const std::regex text("std::__cxx11::basic_string<char, std::char_traits<char>, std::allocator<char> >");
  // Strings are shortened first: the allocator pattern would strip part of the long string name,
  // and this pattern would then no longer match.
  std::string name = std::regex_replace(DemangledName(type), text, "std::string");
  // Nested templates need several passes, since the pattern allows one inner level of brackets. A
  // vector of vectors of int loses its inner allocators in the first pass and the outer one in the
  // second; the loop ends when a pass changes nothing.
  for (std::string shorter; (shorter = std::regex_replace(name, allocator, ">")) != name;) name = shorter;
  return name;
}

void LogReceiverMismatch(const Component& self, std::string_view name, const std::type_info& expected,
                         const std::type_info& got) {
  Log::Error(fmt::format("{} on \"{}\": receiver \"{}\" takes {} but was sent {}", self.typeName(), self.objectName(),
                         name, ShortTypeName(expected), got == typeid(void) ? "nothing" : ShortTypeName(got)));
}

}  // namespace detail

// `object_`, `type_`, the update indices and the lifecycle flags keep their member initialisers,
// so a copy starts attached to nothing and not awoken.
Component::Component(const Component& other)
    : Object(other), receivers_(other.receivers_), enabled_(other.enabled_) {}

Component::~Component() = default;

const std::string& Component::objectName() const {
  // Static because the function returns a reference, which must stay valid when there is no
  // object.
  static const std::string none;
  return object_ ? object_->name() : none;
}

const std::string& Component::typeName() const noexcept {
  static const std::string unknown = "Component";
  return type_ ? type_->name : unknown;
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  // Stored before the refresh, so that RefreshComponent runs with the new value in place.
  enabled_ = enabled;
  detail::Lifecycle::RefreshComponent(*this);
}

// --- routines ---------------------------------------------------------------

RoutineHandle Component::StartRoutine(Routine routine) { return StartOwnedRoutine(std::move(routine), nullptr); }

// Both StartRoutine overloads end here; only the lambda one brings a closure. A refused start
// returns a default handle and hands nothing to the scheduler.
RoutineHandle Component::StartOwnedRoutine(Routine routine, std::unique_ptr<detail::RoutineClosure> closure) {
  detail::RuntimeState& state = detail::Lifecycle::RequireState();
  if (destroyingNow()) {
    Log::Error(fmt::format("StartRoutine on {}: \"{}\" is being destroyed", typeName(), objectName()));
    return {};
  }
  if (!object_ || !object_->activeInHierarchy()) {
    Log::Error(fmt::format("StartRoutine on {}: the object \"{}\" is inactive", typeName(), objectName()));
    return {};
  }
  return state.routines.Start(std::move(routine), id(), std::move(closure));
}

void Component::StopRoutine(RoutineHandle handle) {
  // Without a scheduler there is nothing to stop, so the call does nothing.
  if (auto* scheduler = detail::Lifecycle::Scheduler()) scheduler->Stop(handle);
}

void Component::StopAllRoutines() {
  if (auto* scheduler = detail::Lifecycle::Scheduler()) scheduler->StopOwnedBy(id());
}

bool Component::Renew() { return detail::Lifecycle::Renew(*this); }

size_t Component::routineCount() const {
  auto* scheduler = detail::Lifecycle::Scheduler();
  return scheduler ? scheduler->CountOwnedBy(id()) : 0;
}

// --- named calls ----------------------------------------------------------------

void Component::AddReceiver(detail::Receiver receiver, bool fits) {
  // `fits` is the result of Receive's `dynamic_cast`. The stored call later uses an unchecked
  // `static_cast`, so a misfit must not get into the list.
  if (!fits) {
    Log::Error(fmt::format("Receive(\"{}\"): the method is not a member of {}", receiver.name, typeName()));
    return;
  }
  for (auto& existing : receivers_) {
    if (existing.name == receiver.name) {
      // Replacing in place keeps names unique, which lets Dispatch stop at the first match.
      existing = std::move(receiver);
      return;
    }
  }
  receivers_.push_back(std::move(receiver));
}

bool Component::HasReceiver(std::string_view name) const {
  for (const auto& receiver : receivers_)
    if (receiver.name == name) return true;
  return false;
}

bool Component::Invoke(std::string_view name, const std::any& arg) {
  if (HasReceiver(name)) return Dispatch(name, arg);
  // A lent argument is unwrapped so that the log names the value's own type, not LentArg.
  const detail::LentArg* lent = std::any_cast<detail::LentArg>(&arg);
  const std::type_info& sent = lent ? *lent->box->type : arg.type();
  Log::Error(fmt::format("{} on \"{}\": no receiver \"{}\" takes the call (sent {})", typeName(), objectName(), name,
                         sent == typeid(void) ? "nothing" : detail::ShortTypeName(sent)));
  return false;
}

// Returns false without logging when no receiver has the name; Invoke checks first and logs that
// case itself.
bool Component::Dispatch(std::string_view name, const std::any& arg) {
  for (const auto& receiver : receivers_) {
    if (receiver.name != name) continue;
    // Copied out: the receiver may declare more receivers while it runs.
    const detail::Receiver::Call call = receiver.call;
    detail::Receiver::Storage method;
    std::memcpy(method, receiver.method, sizeof method);
    bool received = false;
    detail::Lifecycle::Call(*this, name, [&] {
      // A receiver that reads a std::any reads it by the types it takes.
      ParamReading reading(this, name);
      // If the receiver throws, this assignment is never reached and `received` stays false.
      // `name` is the caller's view, not the list entry's string, which may move if the list
      // grows.
      received = call(*this, arg, method, name);
    });
    return received;
  }
  return false;
}

}  // namespace engine
