#pragma once
// ParamObject: one stored reference to an engine object, the value kind of
// the object containers of a SerializedParam.
//
// The stored object is either a scene object or component (held weakly, as
// an engine::Ref: it reads as none once destroyed) or an asset (held as the
// assets area shares them, a std::shared_ptr; a destroyed asset reads as
// none too). Two values compare equal when they name the same target or
// both read as none.
//
// As<V>() converts to a field's reference type: Ref<T> for scene objects and
// components, std::shared_ptr<A> for assets. A target of another type than
// the field's throws std::invalid_argument, as assigning an object to a
// field of an unrelated type does.
//
// Threads: main thread only (Refs read the object table).

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "engine/assets/Asset.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {
class RefRemap;
}

class ParamObject {
 public:
  ParamObject() = default;
  ParamObject(std::nullptr_t) {}
  ParamObject(engine::Object* object) : object_(object) {}
  template <class T>
    requires std::is_base_of_v<engine::Object, T>
  ParamObject(const engine::Ref<T>& ref) : object_(ref) {}
  template <class A>
    requires std::is_base_of_v<engine::Asset, A>
  ParamObject(std::shared_ptr<A> asset) : asset_(std::move(asset)) {}

  // The live scene object or component, or nullptr (also for an asset).
  engine::Object* object() const { return object_.get(); }
  // The asset while it is not destroyed, or nullptr.
  std::shared_ptr<engine::Asset> asset() const { return engine::IsAlive(asset_) ? asset_ : nullptr; }

  bool alive() const { return object() != nullptr || engine::IsAlive(asset_); }
  explicit operator bool() const { return alive(); }
  friend bool operator==(const ParamObject& a, std::nullptr_t) { return !a.alive(); }
  friend bool operator==(const ParamObject& a, const ParamObject& b);

  // The target as a field of type V (Ref<T> or std::shared_ptr<A>); none
  // when this reads as none.
  template <class V>
  V As() const;

  // Points a reference into an instantiated copy of its tree at the copy.
  void Remap(const engine::RefRemap& remap);

 private:
  [[noreturn]] static void ThrowMismatch(const char* stored, const std::type_info& wanted);
  const char* StoredKind() const;

  engine::Ref<engine::Object> object_;
  std::shared_ptr<engine::Asset> asset_;
};

namespace param_detail {
template <class V>
struct ParamObjectField : std::false_type {};
template <class T>
  requires std::is_base_of_v<engine::Object, T>
struct ParamObjectField<engine::Ref<T>> : std::true_type {
  using Target = T;
  static constexpr bool kAsset = false;
};
template <class A>
  requires std::is_base_of_v<engine::Asset, A>
struct ParamObjectField<std::shared_ptr<A>> : std::true_type {
  using Target = A;
  static constexpr bool kAsset = true;
};
}  // namespace param_detail

template <class V>
V ParamObject::As() const {
  using Traits = param_detail::ParamObjectField<V>;
  static_assert(Traits::value, "ParamObject::As needs Ref<T> or std::shared_ptr<Asset kind>");
  using Target = typename Traits::Target;
  if (!alive()) return V{};
  if constexpr (Traits::kAsset) {
    auto typed = std::dynamic_pointer_cast<Target>(asset());
    if (!typed) ThrowMismatch(StoredKind(), typeid(Target));
    return typed;
  } else {
    auto* typed = dynamic_cast<Target*>(object());
    if (!typed) ThrowMismatch(StoredKind(), typeid(Target));
    return engine::Ref<Target>(typed);
  }
}
