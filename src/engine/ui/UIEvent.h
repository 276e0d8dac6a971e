#pragma once
// engine::UIEvent<Args...>: the listener list of a control's player events
// (Button::onClick, Toggle::onValueChanged, ...), with the toolkit's own
// semantics on top of engine::Event:
//
//   button->onClick.AddListener(Delegate<void()>(this, &WinBag::OnOk));
//   button->onClick.AddListener(this, &WinBag::OnOk);          // the same
//   button->onClick.RemoveListener(this, &WinBag::OnOk);
//   button->onClick.RemoveAllListeners();
//
// - Listeners run in the order they were added, over a snapshot taken when
//   Invoke starts (engine::Event); a listener added twice runs twice.
// - RemoveListener removes EVERY registration equal to the delegate.
// - A listener whose target object died is skipped and dropped.
// - An exception from a listener ends the call and reaches the caller.
// - Copies start empty: listeners added by code belong to the instance they
//   were added to, so a control copied by Instantiate has none.
//
// Threads: main thread only.

#include <cstddef>
#include <type_traits>
#include <utility>

#include "engine/core/Delegate.h"
#include "engine/core/Event.h"

namespace engine {

template <class... Args>
class UIEvent {
 public:
  using Listener = Delegate<void(Args...)>;

  UIEvent() = default;
  UIEvent(const UIEvent&) {}
  UIEvent& operator=(const UIEvent&) { return *this; }

  void AddListener(Listener listener) { event_ += std::move(listener); }
  template <class C, class M>
    requires std::is_member_function_pointer_v<M C::*>
  void AddListener(C* object, M C::*method) {
    event_ += Listener(object, method);
  }
  void RemoveListener(const Listener& listener) {
    while (event_.Contains(listener)) event_ -= listener;
  }
  template <class C, class M>
    requires std::is_member_function_pointer_v<M C::*>
  void RemoveListener(C* object, M C::*method) {
    RemoveListener(Listener(object, method));
  }
  void RemoveAllListeners() { event_.Clear(); }
  size_t listenerCount() const { return event_.size(); }

  void Invoke(Args... args) { event_.Invoke(args...); }

 private:
  Event<Args...> event_;
};

}  // namespace engine
