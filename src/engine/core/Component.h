#pragma once
// engine::Component: behaviour attached to a SceneObject.
//
// Ownership. A component is created by SceneObject::AddComponent (by type, or
// by class name through ComponentRegistry) and owned by its object; it dies
// with the object, or alone through Destroy / DestroyImmediate(component).
// Others hold a Ref<T> to it.
//
// Hooks, in the order they run (override the ones you need; never call the
// engine's hooks yourself):
//   Awake      once, when the component is added to an object that is active
//              in the hierarchy, else when its object first becomes active.
//   OnEnable   when it becomes enabled and its object active in the
//              hierarchy (right after Awake on add).
//   Start      once, before its first Update: in the Start step of the next
//              frame that begins after it was enabled. A component added in a
//              frame's BeginFrame hooks or in a Start starts in that same
//              frame; one added later in the frame (Update, routines,
//              LateUpdate...) starts in the next frame. A disabled component
//              starts when it is first enabled.
//   Update     every frame while enabled and active, after Start.
//   LateUpdate every frame after every Update, routine and tween.
//   OnDisable  when it stops being enabled-and-active (also before OnDestroy).
//   OnDestroy  once, when destroyed, if Awake ran.
// Update and LateUpdate are only dispatched to component types that override
// them (found at compile time when the type is added), so a component without
// them costs nothing per frame. Every hook call is wrapped: an exception is
// logged at the Exception level with the component's type and object name,
// and the frame goes on.
//
// Routines. StartRoutine runs a Routine owned by this component: it stops when
// the component or its object is destroyed, or the object deactivated (not
// when only the component is disabled). Starting on an inactive object is
// refused with an error, as the game engine does.
//
// Named calls. A component declares its receivers once (in its constructor or
// Awake): Receive("RecOnGashaponLotResponse", &WinGashapon::RecOnGashaponLotResponse).
// A receiver is a member function with no parameter or one; the argument
// travels as std::any and is cast to the parameter's type (a `const char*`
// argument also reaches a std::string parameter, an empty argument reaches a
// pointer parameter as nullptr, a std::any parameter gets the argument as it
// is; read with ParamCast, AnyParam.h). A mismatch is logged as an error and
// that receiver is skipped. The argument is lent: a const reference reads it
// where it is, a by-value, rvalue or non-const reference parameter gets a copy
// of its own. Invoke(name, arg) calls this component's receiver, and logs an
// error (component, name, type sent) when it declares none (HasReceiver asks
// first where one may be absent); SceneObject::SendMessage calls every
// component of an object. Both also take a MessageKey of the argument's type.
//
// Copies. Instantiate copies components with their copy constructor (the
// Component part copies `enabled` and the receivers; ids, owner, lifecycle
// state and routines are new). A Ref field still names the original's target
// after the copy; override RemapReferences to point Refs into the copied tree.
//
// Threads: main thread only.

#include <any>
#include <concepts>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/MessageKey.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"

namespace engine {

class SceneObject;
class Component;
class RefRemap;
struct ComponentType;

namespace detail {

struct HookProbe;
// The one record of component type T (defined in ComponentRegistry.h).
template <class T>
ComponentType& TypeOf();

// What GetComponent<T> knows of a component's type (SceneObject::Match): a
// small number of its own for every type that components are looked up as,
// and per component type whether its components are one (kept in the type's
// record, ComponentRegistry.h).
int NewLookupSlot();
template <class T>
int LookupSlot() {
  static const int slot = NewLookupSlot();
  return slot;
}
inline constexpr signed char kLookupUnknown = 0;
inline constexpr signed char kLookupIs = 1;
inline constexpr signed char kLookupIsNot = 2;
inline signed char KnownLookup(const Component& component, int slot);
// Records whether `component` is the looked-up type of `slot`. A record whose
// component has another dynamic type (a clone function that made something
// else) is left unknown, so its look-ups keep asking the class hierarchy.
void LearnLookup(const Component& component, int slot, bool is);

std::string DemangledName(const std::type_info& type);
// `got` is typeid(void) when nothing was sent.
void LogReceiverMismatch(const Component& self, std::string_view name, const std::type_info& expected,
                         const std::type_info& got);

template <class M>
struct ReceiverTraits {
  static constexpr int arity = -1;
};
template <class C, class R>
struct ReceiverTraits<R (C::*)()> {
  using Class = C;
  static constexpr int arity = 0;
};
template <class C, class R>
struct ReceiverTraits<R (C::*)() const> {
  using Class = C;
  static constexpr int arity = 0;
};
template <class C, class R, class A>
struct ReceiverTraits<R (C::*)(A)> {
  using Class = C;
  using Arg = A;
  static constexpr int arity = 1;
};
template <class C, class R, class A>
struct ReceiverTraits<R (C::*)(A) const> {
  using Class = C;
  using Arg = A;
  static constexpr int arity = 1;
};

// A value lent to receivers by reference (a controller's UpdateView): the sender
// keeps it alive for the call, and a receiver whose parameter is its type
// reads it where it stands (a parameter by value copies from it). The box
// stays on the sender's stack; the std::any that carries it holds only the
// box's address (in place, no allocation). A receiver that reads a std::any
// (by const reference) gets an owning copy, made at most once per send and
// shared; one that takes a std::any of its own gets a copy of the value.
struct LentBox {
  const void* value = nullptr;
  const std::type_info* type = nullptr;
  std::any (*own)(const void*) = nullptr;
  mutable std::any owned;
  const std::any& Owned() const {
    if (!owned.has_value()) owned = own(value);
    return owned;
  }
  template <class T>
  const T* As() const {
    return *type == typeid(T) ? static_cast<const T*>(value) : nullptr;
  }
};
struct LentArg {
  const LentBox* box = nullptr;
};
template <class T>
std::any OwnCopy(const void* value) {
  return std::any(*static_cast<const T*>(value));
}
// Class values other than std::any itself travel lent.
template <class T>
concept Lendable = std::is_class_v<T> && !std::is_same_v<T, std::any> && std::is_copy_constructible_v<T>;

// A send by a declared name carries exactly the key's type: anything else
// fails to compile rather than miss its receiver at run time.
template <class T, class U>
concept FitsKey = std::is_same_v<std::decay_t<U>, T>;

struct Receiver {
  using Storage = unsigned char[2 * sizeof(void*)];
  using Call = bool (*)(Component& self, const std::any& arg, const unsigned char* method, std::string_view name);
  std::string name;
  Call call = nullptr;
  alignas(void*) Storage method{};
};

}  // namespace detail

class Component : public Object {
 public:
  Component() = default;
  Component(const Component& other);
  Component& operator=(const Component&) = delete;
  ~Component() override;

  // The owning object (valid as long as this component is).
  SceneObject* gameObject() const noexcept { return object_; }
  const std::string& objectName() const override;

  bool enabled() const noexcept { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, awake and on an object active in the hierarchy (OnEnable ran).
  bool isActiveAndEnabled() const noexcept { return live_; }

  const ComponentType& type() const noexcept { return *type_; }
  // The registered class name (or the C++ type name when not registered).
  const std::string& typeName() const noexcept;

  // Lookups on the owning object (see SceneObject).
  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;

  // --- Routines (owned by this component) ---
  RoutineHandle StartRoutine(Routine routine);
  // Starts a routine lambda and keeps its closure alive while it runs.
  template <class F>
    requires std::is_invocable_r_v<Routine, F&>
  RoutineHandle StartRoutine(F fn) {
    auto closure = std::make_unique<detail::RoutineClosureOf<F>>(std::move(fn));
    auto routine = closure->fn();  // Routine: complete where a routine lambda is written
    return StartOwnedRoutine(std::move(routine), std::move(closure));
  }
  // Stops the routine named by `handle` (any routine, like Runtime::StopRoutine).
  void StopRoutine(RoutineHandle handle);
  // Stops every routine this component owns.
  void StopAllRoutines();
  // Routines this component owns that are still running.
  size_t routineCount() const;

  // Makes this component a new one to everything outside it, for pools that
  // hand a kept component out again: it gets a new id (every Ref and id
  // naming it turns null, as after a destroy) and runs Start again once it
  // is live. Awake does not run again: what it set up stays. Refused
  // (false) while it is live, being destroyed, or owns routines.
  bool Renew();

  // --- Named calls ---
  // Calls this component's receiver for `name`; true when one took the call
  // (false, with an error line, when none is declared or the arg did not fit).
  bool Invoke(std::string_view name, const std::any& arg = {});
  // The same, by a declared name (MessageKey.h).
  bool Invoke(const MessageKey<void>& key) { return Invoke(key.name); }
  template <class T, class U>
  requires detail::FitsKey<T, U>
  bool Invoke(const MessageKey<T>& key, U&& arg) { return Invoke(key.name, std::any(std::forward<U>(arg))); }
  bool HasReceiver(std::string_view name) const;

 protected:
  // Declares `method` as this component's receiver for `name` (replacing an
  // earlier one of the same name).
  template <class M>
  void Receive(std::string name, M method);
  // The same, by a declared name: a receiver with a parameter takes the
  // key's type (by value or reference) or std::any.
  template <class T, class M>
  void Receive(const MessageKey<T>& key, M method) {
    using Traits = detail::ReceiverTraits<M>;
    if constexpr (Traits::arity == 1) {
      using Arg = std::remove_cvref_t<typename Traits::Arg>;
      static_assert(std::is_same_v<Arg, std::any> || std::is_same_v<Arg, T>,
                    "the receiver's parameter does not fit the message's type");
    }
    Receive(std::string(key.name), method);
  }

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // Once, when a component that never woke is destroyed (it gets no
  // OnDestroy). Its handle is dead from here on while its memory lives
  // until the outermost callback ends: a component registered elsewhere by
  // handle (on the message bus) takes itself off here.
  virtual void OnReleasedUnawoken() {}
  // Called on a copy made by Instantiate, after the whole tree was copied and
  // before any Awake: point Ref fields that named objects inside the copied
  // tree at their copies (`remap.Apply(target_)`).
  virtual void RemapReferences(const RefRemap& remap) { (void)remap; }

 private:
  friend class SceneObject;
  friend class detail::Lifecycle;
  friend struct detail::HookProbe;
  static constexpr uint32_t kNotListed = ~0u;

  RoutineHandle StartOwnedRoutine(Routine routine, std::unique_ptr<detail::RoutineClosure> closure);
  void AddReceiver(detail::Receiver receiver, bool fits);
  bool Dispatch(std::string_view name, const std::any& arg);

  SceneObject* object_ = nullptr;
  const ComponentType* type_ = nullptr;
  std::vector<detail::Receiver> receivers_;
  uint32_t update_index_ = kNotListed;
  uint32_t late_update_index_ = kNotListed;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false;
  bool start_queued_ = false;
};

template <class M>
void Component::Receive(std::string name, M method) {
  using Traits = detail::ReceiverTraits<M>;
  static_assert(Traits::arity == 0 || Traits::arity == 1,
                "a receiver is a member function with no parameter or one");
  using C = typename Traits::Class;
  static_assert(std::is_base_of_v<Component, C>, "a receiver is a member function of a component");
  static_assert(sizeof(M) <= sizeof(detail::Receiver::Storage));
  detail::Receiver receiver;
  receiver.name = std::move(name);
  std::memcpy(receiver.method, &method, sizeof(M));
  receiver.call = [](Component& self, const std::any& arg, const unsigned char* bytes,
                     std::string_view name) -> bool {
    M m;
    std::memcpy(&m, bytes, sizeof(M));
    C& target = static_cast<C&>(self);
    if constexpr (Traits::arity == 0) {
      (void)arg;
      (target.*m)();
      return true;
    } else {
      using A = typename Traits::Arg;
      using D = std::remove_cvref_t<A>;
      // A parameter that may change its argument gets a copy.
      constexpr bool kOwnCopy =
          std::is_rvalue_reference_v<A> || (std::is_lvalue_reference_v<A> && !std::is_const_v<std::remove_reference_t<A>>);
      auto pass = [&](const D& value) {
        if constexpr (kOwnCopy) {
          D copy(value);
          if constexpr (std::is_rvalue_reference_v<A>) {
            (target.*m)(std::move(copy));
          } else {
            (target.*m)(copy);
          }
        } else {
          (target.*m)(value);
        }
      };
      const detail::LentArg* lent = std::any_cast<detail::LentArg>(&arg);
      if constexpr (std::is_same_v<D, std::any>) {
        if constexpr (std::is_reference_v<A> && !kOwnCopy) {
          (target.*m)(lent ? lent->box->Owned() : arg);
        } else {
          // A std::any of its own is copied straight from a lent value, not
          // from the walk's shared copy (which would then be made for none).
          const auto own = [&]() -> std::any { return lent ? lent->box->own(lent->box->value) : arg; };
          if constexpr (std::is_lvalue_reference_v<A>) {
            std::any copy = own();
            (target.*m)(copy);
          } else {
            (target.*m)(own());
          }
        }
        return true;
      } else {
        if (const D* value = lent ? lent->box->template As<D>() : std::any_cast<D>(&arg)) {
          pass(*value);
          return true;
        }
        if constexpr (std::is_same_v<D, std::string>) {
          const char* text = nullptr;
          if (auto* c = std::any_cast<const char*>(&arg)) text = *c;
          if (auto* c = std::any_cast<char*>(&arg)) text = *c;
          if (text) {
            std::string converted(text);
            if constexpr (std::is_rvalue_reference_v<A>) {
              (target.*m)(std::move(converted));
            } else {
              (target.*m)(converted);
            }
            return true;
          }
        }
        if constexpr (std::is_pointer_v<D>) {
          if (!arg.has_value()) {
            (target.*m)(nullptr);
            return true;
          }
        }
        detail::LogReceiverMismatch(self, name, typeid(D), lent ? *lent->box->type : arg.type());
        return false;
      }
    }
  };
  AddReceiver(std::move(receiver), dynamic_cast<C*>(this) != nullptr);
}

}  // namespace engine

#include "engine/core/SceneObject.h"
