#pragma once
// Component types and the registry that creates components by class name.
//
// Every component type the engine meets gets one ComponentType record (made
// the first time the type is added, copied or registered): its name, how to
// create and copy it, whether it overrides Update / LateUpdate (found at
// compile time, so types without them are never dispatched per frame) and a
// table of named fields for loaders of templates and serialized parameters.
//
// Registration is explicit: each library has one function that registers its
// component types at start-up, e.g.
//   void RegisterUiComponents() {
//     engine::ComponentRegistry::Register<Button>("Button").Field("interactable", &Button::interactable);
//   }
// SceneObject::AddComponent("Button") then creates one by name. Nothing is
// registered by static initialisers.
//
// Copies use the type's copy constructor; a type that cannot be copied (or
// needs more than a member-wise copy) gives its own clone function with
// .Clone(fn). Threads: register on the main thread, before frames run.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

// A named field of a component type: its C++ type and where it lives in a
// given component.
struct ComponentField {
  std::string name;
  std::type_index type;
  std::function<void*(Component&)> address;
};

struct ComponentType {
  std::string name;
  std::type_index type = typeid(void);
  Component* (*create)() = nullptr;                 // null: not default-constructible
  Component* (*clone)(const Component&) = nullptr;  // null: not copyable
  bool has_update = false;
  bool has_late_update = false;
  bool registered = false;
  std::vector<ComponentField> fields;
  // What GetComponent<T> learned about components of this type, one slot per
  // looked-up T (detail::LookupSlot): whether such a component is a T. Filled
  // on the first look-up of each T, so later ones cost an index instead of a
  // search of the class hierarchy. Main thread only, as all scene access.
  mutable std::vector<signed char> lookups;

  const ComponentField* FindField(std::string_view field_name) const {
    for (const auto& field : fields)
      if (field.name == field_name) return &field;
    return nullptr;
  }
};

namespace detail {

// Whether T overrides a hook. `&T::Update` names Component::Update unless T
// (or a base between) declares its own; a declaration that is not public
// makes the expression ill-formed here, which also means "declared".
struct HookProbe {
  template <class T>
  static constexpr bool OverridesUpdate() {
    if constexpr (requires { &T::Update; })
      return !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    else
      return true;
  }
  template <class T>
  static constexpr bool OverridesLateUpdate() {
    if constexpr (requires { &T::LateUpdate; })
      return !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
    else
      return true;
  }
};

template <class T>
ComponentType MakeComponentType() {
  static_assert(std::is_base_of_v<Component, T>, "component types derive from engine::Component");
  ComponentType type;
  type.name = DemangledName(typeid(T));
  type.type = std::type_index(typeid(T));
  if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
    type.create = []() -> Component* { return new T(); };
  if constexpr (std::is_copy_constructible_v<T> && !std::is_abstract_v<T>)
    type.clone = [](const Component& original) -> Component* { return new T(static_cast<const T&>(original)); };
  type.has_update = HookProbe::OverridesUpdate<T>();
  type.has_late_update = HookProbe::OverridesLateUpdate<T>();
  return type;
}

template <class T>
ComponentType& TypeOf() {
  static ComponentType type = MakeComponentType<T>();
  return type;
}

inline signed char KnownLookup(const Component& component, int slot) {
  const auto& lookups = component.type().lookups;
  return static_cast<std::size_t>(slot) < lookups.size() ? lookups[slot] : kLookupUnknown;
}

}  // namespace detail

template <class T>
class ComponentTypeBuilder {
 public:
  explicit ComponentTypeBuilder(ComponentType& type) : type_(type) {}
  // A named field (member data of T).
  template <class V, class Owner>
    requires std::is_base_of_v<Owner, T>
  ComponentTypeBuilder& Field(std::string name, V Owner::*member) {
    type_.fields.push_back({std::move(name), std::type_index(typeid(V)), [member](Component& c) -> void* {
                              return &(static_cast<T&>(c).*member);
                            }});
    return *this;
  }
  // Replaces the copy used by Instantiate.
  ComponentTypeBuilder& Clone(Component* (*clone)(const Component&)) {
    type_.clone = clone;
    return *this;
  }
  const ComponentType& type() const { return type_; }

 private:
  ComponentType& type_;
};

class ComponentRegistry {
 public:
  // Registers T under `name` (the name AddComponent(name) and logs use). A
  // name already taken by another type is refused with an error.
  template <class T>
  static ComponentTypeBuilder<T> Register(std::string name) {
    ComponentType& type = detail::TypeOf<T>();
    Add(type, std::move(name));
    return ComponentTypeBuilder<T>(type);
  }
  // The type registered under `name`, or nullptr.
  static const ComponentType* Find(std::string_view name);
  static std::vector<std::string> Names();

 private:
  static void Add(ComponentType& type, std::string name);
};

}  // namespace engine
