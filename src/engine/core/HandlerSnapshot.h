#pragma once
// engine::HandlerSnapshot<T, N>: the handlers of one dispatch, copied out
// of the list they live in before the first one is called.
//
//   const HandlerSnapshot<UIEntry> entries(delegates, [&](const UIEntry& e) { return e.eventID == kind; });
//   for (const UIEntry& entry : entries) entry.callback(eventData);
//
// A handler may then add to or remove from that list, itself included,
// without shifting the walk: every handler listed (and kept) when the
// dispatch began is called once, in list order, and a handler added during
// it waits for the next dispatch. This is the multicast rule of the game's
// delegates: an invocation works over the list as it was when it began, so
// a handler removed by an earlier one of the same dispatch is still called.
//
// Up to N handlers are held in the snapshot's own storage, on the stack of
// the dispatch, so an ordinary dispatch allocates nothing; a longer list
// spills to the heap. `keep` is asked twice per element (once to size the
// snapshot) and must not change anything.
//
// Threads: a snapshot is a local of one dispatch.

#include <cstddef>
#include <memory_resource>
#include <vector>

namespace engine {

template <class T, size_t N = 8>
class HandlerSnapshot {
 public:
  template <class Range, class Keep>
  HandlerSnapshot(const Range& source, Keep&& keep)
      : arena_(storage_, sizeof storage_, std::pmr::new_delete_resource()), items_(&arena_) {
    size_t count = 0;
    for (const auto& item : source) count += keep(item) ? 1 : 0;
    if (count == 0) return;
    items_.reserve(count);
    for (const auto& item : source)
      if (keep(item)) items_.push_back(item);
  }
  template <class Range>
  explicit HandlerSnapshot(const Range& source) : HandlerSnapshot(source, [](const auto&) { return true; }) {}

  HandlerSnapshot(const HandlerSnapshot&) = delete;
  HandlerSnapshot& operator=(const HandlerSnapshot&) = delete;

  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }
  size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }

 private:
  alignas(T) std::byte storage_[N * sizeof(T)];
  std::pmr::monotonic_buffer_resource arena_;
  std::pmr::vector<T> items_;
};

}  // namespace engine
