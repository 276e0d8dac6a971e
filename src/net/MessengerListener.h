#pragma once
// MessengerListener (also Messenger::Listener): the registrations of one
// owner on the Messenger bus, which RemoveAllListener takes off the bus in
// one call. Declared apart from the bus so that a class holding one as a
// field needs neither the bus nor the event table; the adding and removing
// templates are defined in net/Messenger.h, which every file calling them
// includes.
//
// Threads: main thread only.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "net/EventKey.h"
#include "net/GlobalEventFwd.h"

namespace engine {
template <class Signature>
class Delegate;
}


// One event's handlers, all of one signature (Messenger::HandlerList).
class MessengerHandlerList;

class MessengerListener {
 public:
  template <class... Args>
  using Callback = engine::Delegate<void(Args...)>;

  MessengerListener() = default;
  MessengerListener(const MessengerListener&) = delete;
  MessengerListener& operator=(const MessengerListener&) = delete;

  template <class... Args>
  void AddListener(std::string_view eventType, Callback<Args...> handler);
  template <class... Args>
  void AddListener(GlobalEvent_Type eventType, Callback<Args...> handler);
  template <class... Args>
  void AddListener(const EventKey<Args...>& event, std::type_identity_t<Callback<Args...>> handler) {
    AddListener<Args...>(event.name, std::move(handler));
  }
  template <class... Args>
  void RemoveListener(std::string_view eventType, Callback<Args...> handler);
  template <class... Args>
  void RemoveListener(const EventKey<Args...>& event, std::type_identity_t<Callback<Args...>> handler) {
    RemoveListener<Args...>(event.name, std::move(handler));
  }
  void RemoveListener(GlobalEvent_Type eventType, Callback<> handler);
  // Takes every handler this owner registered off the bus.
  void RemoveAllListener();
  // Events this owner listens to.
  size_t eventCount() const { return eventTable.size(); }

 private:
  std::map<std::string, std::shared_ptr<MessengerHandlerList>, std::less<>> eventTable;
};
