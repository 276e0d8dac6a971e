#pragma once
// Messenger: the process-wide publish/subscribe bus of the client.
//
// Any code broadcasts a named event with zero to three arguments; every
// handler registered for that name is called at once, synchronously, in
// registration order, on the calling thread. Events are named by strings,
// declared once as an EventKey beside their broadcaster (net/EventKey.h),
// which carries the argument types; the predefined GlobalEvent_Type values
// are turned into their names by GlobalEvent::GetString.
//
//   Messenger::AddGlobalListener(kNetConnected, {this, &Win::OnConnected});
//   Messenger::Broadcast(kNetConnected, 0);
//   listener.AddListener<int>(GlobalEvent_Type::货币_金币更新, {this, &Win::OnGold});
//   listener.RemoveAllListener();   // when the owner goes away
//
// Signatures. All handlers of one event share one signature (the number and
// types of their arguments). Adding a handler of another signature throws
// std::invalid_argument and leaves the list as it was. A broadcast's
// arguments are matched by exact type after decay (a string literal counts
// as std::string); arguments that do not fit the handlers throw
// std::invalid_argument before any handler runs. Removing a handler of
// another signature logs the error text and throws.
//
// Broadcasting walks a snapshot: handlers added or removed during a
// broadcast take effect from the next one (a handler removed by an earlier
// one of the same broadcast is still called). A handler's exception ends the
// broadcast and reaches the broadcaster. A handler whose target object died
// is skipped and dropped from the list (for an event without arguments with
// the error "del.Method is not Static, but inst is null, <event>").
//
// Owners with a lifetime register through their own Messenger::Listener,
// which remembers their handlers so that RemoveAllListener takes them all
// off the bus in one call.
//
// Threads: main thread only; the bus has no lock.

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/core/Delegate.h"
#include "net/MessengerListener.h"

// One event's handlers, all of one signature.
class MessengerHandlerList {
 public:
  virtual ~MessengerHandlerList() = default;
  virtual std::type_index signature() const = 0;
  // "Callback" or "Callback<int, bool>".
  virtual std::string signatureName() const = 0;
  virtual size_t size() const = 0;
  virtual std::shared_ptr<MessengerHandlerList> Copy() const = 0;
  // Removes every registration of each handler of `other` (of the same
  // signature; throws std::invalid_argument otherwise). Returns how many
  // were removed.
  virtual size_t RemoveEvery(const MessengerHandlerList& other) = 0;
  // Removes the handlers whose target died; returns how many.
  virtual size_t DropDead() = 0;
};

class Messenger {
 public:
  template <class... Args>
  using Callback = engine::Delegate<void(Args...)>;

  class BroadcastException : public std::runtime_error {
   public:
    explicit BroadcastException(const std::string& msg) : std::runtime_error(msg) {}
  };
  class ListenerException : public std::runtime_error {
   public:
    explicit ListenerException(const std::string& msg) : std::runtime_error(msg) {}
  };
  static BroadcastException CreateBroadcastSignatureException(std::string_view eventType);

  using HandlerList = MessengerHandlerList;

  template <class... Args>
  class HandlerListOf final : public HandlerList {
   public:
    std::vector<Callback<Args...>> handlers;

    std::type_index signature() const override { return typeid(HandlerListOf); }
    std::string signatureName() const override { return SignatureName({&typeid(Args)...}); }
    size_t size() const override { return handlers.size(); }
    std::shared_ptr<HandlerList> Copy() const override { return std::make_shared<HandlerListOf>(*this); }
    size_t RemoveEvery(const HandlerList& other) override {
      auto* same = dynamic_cast<const HandlerListOf*>(&other);
      if (!same) throw std::invalid_argument("handlers of another signature: " + other.signatureName());
      size_t removed = 0;
      for (const auto& handler : same->handlers)
        removed += std::erase_if(handlers, [&](const Callback<Args...>& h) { return h == handler; });
      return removed;
    }
    size_t DropDead() override {
      return std::erase_if(handlers, [](const Callback<Args...>& h) { return !h.IsAlive(); });
    }
    // Removes the last registration equal to `handler`; false when none.
    bool RemoveLast(const Callback<Args...>& handler) {
      for (size_t i = handlers.size(); i-- > 0;) {
        if (handlers[i] == handler) {
          handlers.erase(handlers.begin() + static_cast<std::ptrdiff_t>(i));
          return true;
        }
      }
      return false;
    }
  };

  // --- The global table ---
  template <class... Args>
  static void AddGlobalListener(std::string_view eventType, Callback<Args...> handler) {
    auto& list = ListForAdding<Args...>(Table(), eventType);
    list.handlers.push_back(std::move(handler));
  }
  template <class... Args>
  static void RemoveGlobalListener(std::string_view eventType, Callback<Args...> handler) {
    HandlerListOf<Args...> probe;
    if (!CheckRemoval(eventType, probe)) return;
    auto it = Table().find(eventType);
    if (it == Table().end()) return;
    static_cast<HandlerListOf<Args...>&>(Writable(it->second)).RemoveLast(handler);
    OnListenerRemoved(eventType);
  }
  template <class... Args>
  static void AddGlobalListener(const EventKey<Args...>& event, std::type_identity_t<Callback<Args...>> handler) {
    AddGlobalListener<Args...>(event.name, std::move(handler));
  }
  template <class... Args>
  static void RemoveGlobalListener(const EventKey<Args...>& event, std::type_identity_t<Callback<Args...>> handler) {
    RemoveGlobalListener<Args...>(event.name, std::move(handler));
  }
  // Removes every registration of each of `handlers` (the combined list an
  // owner registered); drops the entry when it becomes empty. Failures are
  // logged, not passed on.
  static void RemoveGlobalListener(std::string_view eventType, const HandlerList& handlers);
  // Drops the entry of `eventType` when its list is empty.
  static void OnListenerRemoved(std::string_view eventType);

  template <class... A>
  static void Broadcast(std::string_view eventType, A&&... args) {
    using List = HandlerListOf<BusArg<A>...>;
    std::shared_ptr<HandlerList> snapshot = Find(eventType);
    if (!snapshot || snapshot->size() == 0) return;
    auto* typed = dynamic_cast<List*>(snapshot.get());
    if (!typed) throw std::invalid_argument(CreateBroadcastSignatureException(eventType).what());
    bool saw_dead = false;
    for (const auto& handler : typed->handlers) {
      if (!handler.IsAlive()) {
        saw_dead = true;
        if constexpr (sizeof...(A) == 0) LogDeadHandler(eventType);
        continue;
      }
      handler(args...);
    }
    if (saw_dead) DropDeadHandlers(eventType);
  }
  // A typed event: the arguments are those of the key.
  template <class... Args>
  static void Broadcast(const EventKey<Args...>& event, std::type_identity_t<const Args&>... args) {
    Broadcast(event.name, args...);
  }
  template <class... A>
  static void Broadcast(GlobalEvent_Type eventType, A&&... args) {
    // A declared event's name is read in place; only the rest is built.
    if (const std::string_view name = StaticEventName(eventType); !name.empty())
      Broadcast(name, std::forward<A>(args)...);
    else
      Broadcast(std::string_view(EventName(eventType)), std::forward<A>(args)...);
  }
  // The bus name of a predefined event (GlobalEvent::GetString); out of
  // line, so that the bus does not carry the event table to its users.
  static std::string EventName(GlobalEvent_Type eventType);
  // GlobalEvent::StaticString: the name without a copy, or empty.
  static std::string_view StaticEventName(GlobalEvent_Type eventType);

  // --- Inspection (tests and diagnostics) ---
  // Whether the event has an entry (an event without handlers has none).
  static bool HasEvent(std::string_view eventType);
  static size_t ListenerCount(std::string_view eventType);
  template <class... Args>
  static size_t ListenerCount(const EventKey<Args...>& event) {
    return ListenerCount(event.name);
  }
  // Forgets every event (tests).
  static void ResetForTesting();

  // The registrations of one owner (net/MessengerListener.h).
  using Listener = MessengerListener;

 private:
  friend class MessengerListener;
  using EventTable = std::map<std::string, std::shared_ptr<HandlerList>, std::less<>>;

  template <class A>
  using BusArg = std::conditional_t<std::is_same_v<std::decay_t<A>, const char*> || std::is_same_v<std::decay_t<A>, char*>,
                                    std::string, std::decay_t<A>>;

  static EventTable& Table();
  static std::shared_ptr<HandlerList> Find(std::string_view eventType);
  // The list to change: copied first when a broadcast still walks it.
  static HandlerList& Writable(std::shared_ptr<HandlerList>& list) {
    if (list.use_count() > 1) list = list->Copy();
    return *list;
  }
  template <class... Args>
  static HandlerListOf<Args...>& ListForAdding(EventTable& table, std::string_view eventType) {
    auto it = table.find(eventType);
    if (it == table.end()) it = table.emplace(std::string(eventType), std::make_shared<HandlerListOf<Args...>>()).first;
    if (!dynamic_cast<HandlerListOf<Args...>*>(it->second.get())) {
      if (it->second->size() != 0)
        throw std::invalid_argument(SignatureMismatch(eventType, *it->second, {&typeid(Args)...}));
      it->second = std::make_shared<HandlerListOf<Args...>>();
    }
    return static_cast<HandlerListOf<Args...>&>(Writable(it->second));
  }
  // The checks and logs before a typed removal; false when nothing is to be
  // removed. Throws after logging a signature mismatch.
  static bool CheckRemoval(std::string_view eventType, const HandlerList& removing);
  static void LogDeadHandler(std::string_view eventType);
  static void DropDeadHandlers(std::string_view eventType);
  static std::string SignatureName(std::initializer_list<const std::type_info*> args);
  static std::string SignatureMismatch(std::string_view eventType, const HandlerList& current,
                                       std::initializer_list<const std::type_info*> adding);
};

template <class... Args>
void MessengerListener::AddListener(std::string_view eventType, Callback<Args...> handler) {
  // Both lists are checked before either changes.
  auto owner = eventTable.find(eventType);
  if (owner != eventTable.end() && owner->second->size() != 0 &&
      !dynamic_cast<Messenger::HandlerListOf<Args...>*>(owner->second.get()))
    throw std::invalid_argument(Messenger::SignatureMismatch(eventType, *owner->second, {&typeid(Args)...}));
  Messenger::AddGlobalListener<Args...>(eventType, handler);
  Messenger::ListForAdding<Args...>(eventTable, eventType).handlers.push_back(std::move(handler));
}

template <class... Args>
void MessengerListener::AddListener(GlobalEvent_Type eventType, Callback<Args...> handler) {
  AddListener<Args...>(std::string_view(Messenger::EventName(eventType)), std::move(handler));
}

template <class... Args>
void MessengerListener::RemoveListener(std::string_view eventType, Callback<Args...> handler) {
  auto owner = eventTable.find(eventType);
  if (owner == eventTable.end()) return;
  if (auto* typed = dynamic_cast<Messenger::HandlerListOf<Args...>*>(owner->second.get())) typed->RemoveLast(handler);
  Messenger::RemoveGlobalListener<Args...>(eventType, handler);
  owner = eventTable.find(eventType);
  if (owner != eventTable.end() && owner->second->size() == 0) eventTable.erase(owner);
}
