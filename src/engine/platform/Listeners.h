#pragma once
// A list of callbacks with token subscriptions, for the platform's notices
// (pause, focus, low memory, quitting). Subscribe returns an id that
// Unsubscribe takes back; ids are never reused, 0 is never an id.
//
// Invoke calls the listeners subscribed when it starts, in subscription
// order. A listener added during the call is first called by the next
// Invoke; one removed during the call (by itself or another) is not called
// any more. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

template <typename... Args>
class Listeners {
 public:
  using Id = uint64_t;
  using Callback = std::function<void(Args...)>;

  Id Subscribe(Callback callback) {
    Id id = ++last_id_;
    entries_.push_back({id, std::make_shared<Callback>(std::move(callback))});
    return id;
  }

  // False when the id is not (or no longer) subscribed.
  bool Unsubscribe(Id id) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
      if (it->id == id) {
        entries_.erase(it);
        return true;
      }
    }
    return false;
  }

  void Invoke(Args... args) {
    auto snapshot = entries_;
    for (auto& entry : snapshot) {
      if (Contains(entry.id)) (*entry.callback)(args...);
    }
  }

  size_t size() const { return entries_.size(); }
  void Clear() { entries_.clear(); }

 private:
  struct Entry {
    Id id;
    std::shared_ptr<Callback> callback;  // shared so a running callback outlives its removal
  };
  bool Contains(Id id) const {
    for (const auto& e : entries_)
      if (e.id == id) return true;
    return false;
  }
  std::vector<Entry> entries_;
  Id last_id_ = 0;
};

}  // namespace engine
