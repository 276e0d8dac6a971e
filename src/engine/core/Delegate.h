#pragma once
// engine::Delegate<R(Args...)>: the game's delegates, comparable so that
// "remove this handler" works, and safe against targets that died.
//
//   Delegate<void(int)> d(this, &WinBag::OnCount);   // object + member function
//   Delegate<void(int)> f(&OnCountFree);              // free function
//   Delegate<void(int)> l([](int n) { ... });         // lambda
//   Delegate<void(int)> b(Ref(owner), [](int n) { ... });  // lambda dropped when owner dies
//
// Equality: two delegates are equal when made from the same object and the
// same member function, or the same free function; a lambda delegate equals
// only its own copies (each construction from a lambda is a new identity).
//
// Targets: when the object is an engine Object (a component or a scene
// object) the delegate holds it by Ref, so calling it after the object died
// is a no-op, logged as a warning, returning R{} (IsAlive() tells first).
// Any other object is held by plain pointer: its lifetime is the caller's.
// An empty delegate also logs and returns R{} when called.
//
// A call may replace or clear the delegate it runs through (a one-shot
// callback field that resets itself): the callable is kept alive until the
// call returns.
//
// engine::Bind(owner, fn) is the lighter form for one-shot callbacks (tween
// completions, web callbacks, timers): it calls fn only while `owner` lives
// and drops the call silently otherwise.
//
// Threads: a delegate is a value; call it where its target may be used (the
// main thread for engine objects).

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/Ref.h"

namespace engine {

namespace detail {
void LogDeadDelegateCall();
void LogEmptyDelegateCall();
}  // namespace detail

template <class Signature>
class Delegate;

template <class R, class... Args>
class Delegate<R(Args...)> {
 public:
  Delegate() = default;
  Delegate(std::nullptr_t) {}

  // A free function (or static member function).
  Delegate(R (*function)(Args...)) {
    if (function) {
      kind_ = Kind::Free;
      free_ = function;
    }
  }

  // An object and one of its member functions (const or not).
  template <class C, class M>
    requires(std::is_member_function_pointer_v<M C::*>)
  Delegate(std::type_identity_t<C>* object, M C::*method) {
    Bind(object, method);
  }
  template <class C, class M>
    requires(std::is_member_function_pointer_v<M C::*>)
  Delegate(const Ref<C>& object, M C::*method) {
    Bind(object.get(), method);
  }

  // A lambda or other callable: identity is this construction.
  template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, Delegate> && !std::is_pointer_v<std::decay_t<F>> &&
             std::is_invocable_r_v<R, std::decay_t<F>&, Args...>)
  Delegate(F&& callable)
      : kind_(Kind::Callable), callable_(std::make_shared<std::function<R(Args...)>>(std::forward<F>(callable))) {}

  // A lambda that only runs while `owner` lives.
  template <class O, class F>
    requires(std::is_invocable_r_v<R, std::decay_t<F>&, Args...>)
  Delegate(const Ref<O>& owner, F&& callable) : Delegate(std::forward<F>(callable)) {
    target_id_ = owner.id();
    held_by_ref_ = true;
  }

  explicit operator bool() const noexcept { return kind_ != Kind::Empty; }
  // Not empty and its target (if it has one) still lives.
  bool IsAlive() const noexcept {
    if (kind_ == Kind::Empty) return false;
    return !held_by_ref_ || ObjectDB::Get(target_id_) != nullptr;
  }

  R operator()(Args... args) const {
    switch (kind_) {
      case Kind::Empty:
        detail::LogEmptyDelegateCall();
        return Default();
      case Kind::Free:
        return free_(std::forward<Args>(args)...);
      case Kind::Member: {
        void* object = target_;
        if (held_by_ref_) {
          object = ObjectDB::Get(target_id_);
          if (!object) {
            detail::LogDeadDelegateCall();
            return Default();
          }
          object = static_cast<Object*>(object);
        }
        return thunk_(object, method_, std::forward<Args>(args)...);
      }
      case Kind::Callable: {
        if (held_by_ref_ && !ObjectDB::Get(target_id_)) {
          detail::LogDeadDelegateCall();
          return Default();
        }
        // Held for the call: a callable that replaces or clears the very
        // delegate it was called through must not be freed while it runs.
        const auto callable = callable_;
        return (*callable)(std::forward<Args>(args)...);
      }
    }
    return Default();
  }

  friend bool operator==(const Delegate& a, const Delegate& b) noexcept {
    if (a.kind_ != b.kind_) return false;
    switch (a.kind_) {
      case Kind::Empty:
        return true;
      case Kind::Free:
        return a.free_ == b.free_;
      case Kind::Member:
        return a.thunk_ == b.thunk_ && a.held_by_ref_ == b.held_by_ref_ &&
               (a.held_by_ref_ ? a.target_id_ == b.target_id_ : a.target_ == b.target_) &&
               std::memcmp(a.method_.data(), b.method_.data(), a.method_.size()) == 0;
      case Kind::Callable:
        return a.callable_ == b.callable_;
    }
    return false;
  }
  friend bool operator==(const Delegate& a, std::nullptr_t) noexcept { return !a; }

 private:
  enum class Kind : unsigned char { Empty, Free, Member, Callable };
  using MethodBytes = std::array<unsigned char, 2 * sizeof(void*)>;
  using Thunk = R (*)(void* object, const MethodBytes& method, Args&&... args);

  static R Default() {
    if constexpr (!std::is_void_v<R>) return R{};
  }

  template <class C, class M>
  void Bind(C* object, M C::*method) {
    using Pointer = M C::*;
    static_assert(std::is_invocable_r_v<R, Pointer, C*, Args...>, "the member function does not fit the signature");
    static_assert(sizeof(Pointer) <= sizeof(MethodBytes));
    if (!object || !method) return;
    kind_ = Kind::Member;
    std::memcpy(method_.data(), &method, sizeof(Pointer));
    if constexpr (std::is_base_of_v<Object, C>) {
      held_by_ref_ = true;
      target_id_ = static_cast<const Object*>(object)->id();
      // The slot holds the Object*; the thunk casts it back down.
      thunk_ = [](void* target, const MethodBytes& bytes, Args&&... args) -> R {
        Pointer m;
        std::memcpy(&m, bytes.data(), sizeof(Pointer));
        C* object = static_cast<C*>(static_cast<Object*>(target));
        if constexpr (std::is_void_v<R>)
          (object->*m)(std::forward<Args>(args)...);
        else
          return (object->*m)(std::forward<Args>(args)...);
      };
    } else {
      target_ = const_cast<void*>(static_cast<const void*>(object));
      thunk_ = [](void* target, const MethodBytes& bytes, Args&&... args) -> R {
        Pointer m;
        std::memcpy(&m, bytes.data(), sizeof(Pointer));
        C* object = static_cast<C*>(target);
        if constexpr (std::is_void_v<R>)
          (object->*m)(std::forward<Args>(args)...);
        else
          return (object->*m)(std::forward<Args>(args)...);
      };
    }
  }

  Kind kind_ = Kind::Empty;
  bool held_by_ref_ = false;
  ObjectId target_id_;
  void* target_ = nullptr;
  R (*free_)(Args...) = nullptr;
  Thunk thunk_ = nullptr;
  MethodBytes method_{};
  std::shared_ptr<std::function<R(Args...)>> callable_;
};

// A callable that forwards to `fn` while `owner` lives and does nothing
// (returning a default value) once it died. `fn` may be a member function of
// the owner, called on it.
template <class T, class F>
class BoundCall {
 public:
  BoundCall(Ref<T> owner, F fn) : owner_(owner), fn_(std::move(fn)) {}
  template <class... A>
  auto operator()(A&&... args) const {
    using Result = decltype(Call(std::declval<T*>(), std::forward<A>(args)...));
    T* owner = owner_.get();
    if (!owner) {
      if constexpr (std::is_void_v<Result>)
        return;
      else
        return Result{};
    }
    return Call(owner, std::forward<A>(args)...);
  }
  bool alive() const { return static_cast<bool>(owner_); }

 private:
  template <class... A>
  auto Call(T* owner, A&&... args) const {
    if constexpr (std::is_member_function_pointer_v<F>)
      return std::invoke(fn_, owner, std::forward<A>(args)...);
    else
      return std::invoke(fn_, std::forward<A>(args)...);
  }
  Ref<T> owner_;
  mutable F fn_;
};

template <class T, class F>
BoundCall<T, F> Bind(Ref<T> owner, F fn) {
  return BoundCall<T, F>(owner, std::move(fn));
}
template <class T, class F>
  requires std::is_base_of_v<Object, T>
BoundCall<T, F> Bind(T* owner, F fn) {
  return BoundCall<T, F>(Ref<T>(owner), std::move(fn));
}

}  // namespace engine
