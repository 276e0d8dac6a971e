#pragma once
// engine::Ref<T> is a WEAK handle (not an owning or counted pointer like Godot's Ref): it names an engine
// Object through the ObjectDB id table and turns null once that object is destroyed.
//
// Hold a Ref wherever a pointer to a scene object or component would outlive
// the current frame: callbacks, routines, event subscriptions, caches, other
// components' fields. Dereference it each time (`if (auto* w = ref.get())`);
// never keep the raw pointer across a frame.
//
// Semantics follow the game's "destroyed compares to none": `ref == nullptr`
// is true for an empty Ref and for one whose target is gone; two Refs compare
// equal when they name the same object or both are null.
//
// Threads: main thread only (the id table is not locked).

#include <cstddef>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : id_(object ? static_cast<const Object*>(object)->id() : ObjectId{}) {}
  template <class U>
    requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>)
  Ref(const Ref<U>& other) : id_(other.get() ? other.id() : ObjectId{}) {}

  // The target, or nullptr once it was destroyed.
  T* get() const noexcept {
    static_assert(std::is_base_of_v<Object, T>, "Ref<T> needs T derived from engine::Object");
    return static_cast<T*>(ObjectDB::Get(id_));
  }
  T* operator->() const noexcept { return get(); }
  T& operator*() const noexcept { return *get(); }
  explicit operator bool() const noexcept { return get() != nullptr; }
  bool alive() const noexcept { return get() != nullptr; }

  ObjectId id() const noexcept { return id_; }
  void reset() noexcept { id_ = {}; }

  friend bool operator==(const Ref& a, std::nullptr_t) noexcept { return !a; }
  template <class U>
  friend bool operator==(const Ref& a, const Ref<U>& b) noexcept {
    const bool a_live = a.get() != nullptr, b_live = b.get() != nullptr;
    if (!a_live || !b_live) return a_live == b_live;
    return a.id_ == b.id();
  }

 private:
  ObjectId id_;
};

template <class T>
Ref(T*) -> Ref<T>;

// A Ref to the same object as a T (dynamic check); null when it is not a T.
template <class T, class U>
Ref<T> RefCast(const Ref<U>& ref) {
  return Ref<T>(dynamic_cast<T*>(ref.get()));
}

}  // namespace engine
