#pragma once
// engine::Event<Args...>: a list of delegates with the game's multicast
// semantics.
//
//   Event<int> changed;
//   changed += Delegate<void(int)>(this, &WinBag::OnChanged);
//   changed -= Delegate<void(int)>(this, &WinBag::OnChanged);
//   changed(3);
//
// - `+=` appends; a handler added twice is called twice.
// - `-=` removes the LAST registration equal to the given delegate.
// - Invoking calls the handlers in registration order over a snapshot taken
//   when the call starts: handlers added during the call run from the next
//   call on, handlers removed during the call still run in this one (as
//   multicast delegates do).
// - A handler whose target object died is skipped and dropped from the list,
//   with a warning (a subscription its owner forgot to remove).
// - An exception from a handler propagates to the caller and ends the call.
//
// Invoking copies no handler list (the snapshot is shared until a change).
// Threads: main thread (or one thread at a time).

#include <memory>
#include <vector>

#include "engine/core/Delegate.h"

namespace engine {

namespace detail {
void LogDroppedDeadHandlers(size_t count);
}

template <class... Args>
class Event {
 public:
  using Handler = Delegate<void(Args...)>;

  Event& operator+=(Handler handler) {
    if (handler) Mutable().push_back(std::move(handler));
    return *this;
  }
  Event& operator-=(const Handler& handler) {
    if (!list_) return *this;
    for (size_t i = list_->size(); i-- > 0;) {
      if ((*list_)[i] == handler) {
        auto& list = Mutable();
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        break;
      }
    }
    return *this;
  }
  void Clear() { list_.reset(); }
  size_t size() const { return list_ ? list_->size() : 0; }
  bool empty() const { return size() == 0; }
  bool Contains(const Handler& handler) const {
    if (list_)
      for (const auto& h : *list_)
        if (h == handler) return true;
    return false;
  }

  void operator()(Args... args) { Invoke(args...); }
  void Invoke(Args... args) {
    std::shared_ptr<const std::vector<Handler>> snapshot = list_;
    if (!snapshot) return;
    bool saw_dead = false;
    for (const Handler& handler : *snapshot) {
      if (!handler.IsAlive()) {
        saw_dead = true;
        continue;
      }
      handler(args...);
    }
    if (saw_dead) DropDead();
  }

 private:
  std::vector<Handler>& Mutable() {
    if (!list_)
      list_ = std::make_shared<std::vector<Handler>>();
    else if (list_.use_count() > 1)
      list_ = std::make_shared<std::vector<Handler>>(*list_);
    return *std::const_pointer_cast<std::vector<Handler>>(list_);
  }
  void DropDead() {
    if (!list_) return;
    size_t dead = 0;
    for (const auto& h : *list_) dead += h.IsAlive() ? 0 : 1;
    if (dead == 0) return;
    auto& list = Mutable();
    std::erase_if(list, [](const Handler& h) { return !h.IsAlive(); });
    detail::LogDroppedDeadHandlers(dead);
  }

  std::shared_ptr<const std::vector<Handler>> list_;
};

}  // namespace engine
