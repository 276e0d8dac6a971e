/*
 * Keeps the bus's map from event name to shared handler list and does its lookups, bulk removals
 * and error texts; the header's templates add and call handlers. A list is changed through
 * Writable, which copies it first while a broadcast holds it, so the running broadcast keeps
 * walking the old one. Removals end in OnListenerRemoved, which erases an entry left empty, so the
 * event may then take handlers of another signature.
 */
#include "net/Messenger.h"

#include <cxxabi.h>

#include <cstdlib>
#include <exception>

#include "engine/core/NoDestroy.h"
#include "net/GlobalEvent.h"
#include "qz/Format.h"
#include "qz/Logger.h"

namespace {
std::string TypeName(const std::type_info& type) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : type.name();
  // The demangled name is allocated with malloc, so free releases it; on failure the pointer is
  // null, which free accepts.
  std::free(demangled);
  return name;
}
}  // namespace

Messenger::BroadcastException Messenger::CreateBroadcastSignatureException(std::string_view eventType) {
  return BroadcastException(Qz::Format(
      "Broadcasting message \"{0}\" but listeners have a different signature than the broadcaster.", eventType));
}

Messenger::EventTable& Messenger::Table() {
  // Never destroyed: handlers withdraw from it in destructors that run at exit.
  static engine::NoDestroy<EventTable> table;
  return *table;
}

// The returned pointer counts as a holder of the list, and that count is what makes Writable copy
// it during a broadcast.
std::shared_ptr<Messenger::HandlerList> Messenger::Find(std::string_view eventType) {
  auto& table = Table();
  auto it = table.find(eventType);
  return it == table.end() ? nullptr : it->second;
}

// typeid ignores references and top-level const, so an argument of type const int& is written as
// int.
std::string Messenger::SignatureName(std::initializer_list<const std::type_info*> args) {
  if (args.size() == 0) return "Callback";
  std::string name = "Callback<";
  bool first = true;
  for (const auto* arg : args) {
    if (!first) name += ", ";
    name += TypeName(*arg);
    first = false;
  }
  return name + ">";
}

std::string Messenger::SignatureMismatch(std::string_view eventType, const HandlerList& current,
                                         std::initializer_list<const std::type_info*> adding) {
  return Qz::Format("Adding listener with a different signature for event type {0}. Current listeners have type {1} "
                    "and listener being added has type {2}",
                    eventType, current.signatureName(), SignatureName(adding));
}

// The typed removal passes an empty list that stands only for its signature. An empty entry is
// dropped before signatures are compared, because it has no handlers to disagree with.
bool Messenger::CheckRemoval(std::string_view eventType, const HandlerList& removing) {
  auto list = Find(eventType);
  if (!list) {
    Qz::Logger::LogErrorFormat(
        "Attempting to remove listener for type \"{0}\" but Messenger doesn't know about this event type.", eventType);
    return false;
  }
  if (list->size() == 0) {
    Qz::Logger::LogErrorFormat(
        "Attempting to remove listener with for event type \"{0}\" but current listener is null.", eventType);
    OnListenerRemoved(eventType);
    return false;
  }
  if (list->signature() != removing.signature()) {
    const std::string text = Qz::Format(
        "Attempting to remove listener with inconsistent signature for event type {0}. Current listeners have type "
        "{1} and listener being removed has type {2}",
        eventType, list->signatureName(), removing.signatureName());
    Qz::Logger::LogError(text);
    throw std::invalid_argument(text);
  }
  return true;
}

// Unlike in the typed removal, an unknown event passes silently, and a signature mismatch thrown
// by RemoveEvery is logged here, so RemoveAllListener goes on to the owner's next event.
void Messenger::RemoveGlobalListener(std::string_view eventType, const HandlerList& handlers) {
  size_t found = 0;
  try {
    auto& table = Table();
    auto it = table.find(eventType);
    if (it == table.end()) return;
    // Handlers match by equality: if an owner registered one handler twice, the list holds it
    // twice; the first pass removes both, the second none, and found is 2.
    if (it->second->size() != 0) found = Writable(it->second).RemoveEvery(handlers);
    OnListenerRemoved(eventType);
  } catch (const std::exception& e) {
    Qz::Logger::LogError(Qz::Format("{0},{1}", eventType, found) + " " + handlers.signatureName() + " " + e.what());
  }
}

void Messenger::OnListenerRemoved(std::string_view eventType) {
  auto& table = Table();
  auto it = table.find(eventType);
  if (it != table.end() && it->second->size() == 0) table.erase(it);
}

void Messenger::LogDeadHandler(std::string_view eventType) {
  Qz::Logger::LogErrorFormat("del.Method is not Static, but inst is null, {0}", eventType);
}

// Broadcast calls this with its snapshot still held, so a list the table still shares is copied
// before the dead are dropped. The entry may already be gone if a handler removed it.
void Messenger::DropDeadHandlers(std::string_view eventType) {
  auto& table = Table();
  auto it = table.find(eventType);
  if (it == table.end()) return;
  Writable(it->second).DropDead();
  OnListenerRemoved(eventType);
}

bool Messenger::HasEvent(std::string_view eventType) { return Find(eventType) != nullptr; }

// Handlers whose target died are counted until a broadcast drops them.
size_t Messenger::ListenerCount(std::string_view eventType) {
  auto list = Find(eventType);
  return list ? list->size() : 0;
}

void Messenger::ResetForTesting() { Table().clear(); }

void MessengerListener::RemoveListener(GlobalEvent_Type eventType, Callback<> handler) {
  RemoveListener<>(std::string_view(GlobalEvent::GetString(eventType)), std::move(handler));
}

void MessengerListener::RemoveAllListener() {
  // The bus has lists of its own, so its removals leave eventTable unchanged while this loop walks
  // it.
  for (const auto& [eventType, handlers] : eventTable) Messenger::RemoveGlobalListener(eventType, *handlers);
  eventTable.clear();
}

std::string Messenger::EventName(GlobalEvent_Type eventType) { return GlobalEvent::GetString(eventType); }
std::string_view Messenger::StaticEventName(GlobalEvent_Type eventType) { return GlobalEvent::StaticString(eventType); }
