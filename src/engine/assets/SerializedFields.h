#pragma once
// Serialized fields: how the JSON fields of a template's components reach
// the components' members.
//
// A component type declares its serialized fields once, where it registers:
//   engine::SerializedFields::Register<Button>("Button")
//       .Field("interactable", &Button::interactable)
//       .Field("targetGraphic", &Button::targetGraphic);   // a Ref<Image>
// This registers the type with ComponentRegistry (so templates create it by
// class name), puts each field into the type's field table and records how
// to read the field's C++ type from JSON. Template instantiation then calls
// Apply with each component's "fields" object.
//
// Field types read from JSON out of the box:
//   bool; integers (range-checked); float, double; enums (their number);
//   std::string; Vector2/3/4, Vector2Int, Vector3Int, Quaternion, Color,
//   Color32, Rect (arrays of 2, 3 or 4 numbers); std::vector of any of these;
//   Ref<SceneObject> and Ref<T> of a component type T, from a reference
//   object {"$ref": "path", "component": "ClassName"} (SceneObjectTemplate.h)
//   or null.
// Any other type gets its reader through AddReader<V>. Fields declared
// directly with ComponentRegistry's builder are read too when their type is
// one of the common ones (scalars, strings, math types, Ref<SceneObject>).
//
// Faults do not stop an instantiation: an unknown field, a value of the
// wrong kind or a reference that names nothing is logged as a warning
// naming the template, the object path, the component and the field, and
// the field keeps its default.
//
// Threads: main thread only; register before frames run.

#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class SceneObject;

// Resolves the reference objects met while fields are read.
class FieldReadContext {
 public:
  virtual ~FieldReadContext() = default;
  // The object (or component) `reference` names, or nullptr with a reason.
  virtual Object* Resolve(const nlohmann::json& reference, std::string* error) const = 0;
};

// Reads `value` into the field at `field` (a V). False with a reason.
using FieldReader = bool (*)(const nlohmann::json& value, void* field, const FieldReadContext& context,
                             std::string* error);

// JSON to C++ for one field type: Read(value, out, context, error).
template <class V, class = void>
struct FieldJson {
  static constexpr bool kSupported = false;
};

template <class T>
class SerializedFieldsBuilder;

class SerializedFields {
 public:
  // Registers T with ComponentRegistry under `className`; declare its fields
  // on the result.
  template <class T>
  static SerializedFieldsBuilder<T> Register(std::string className);

  // The reader for fields of type V (replacing the built-in one, if any).
  template <class V>
  static void AddReader(FieldReader reader) {
    SetReader(std::type_index(typeid(V)), reader);
  }
  static FieldReader FindReader(std::type_index type);

  // Reads every entry of `fields` into the component's declared fields.
  // `where` names the component in warnings ("Template 'Login': Button on
  // 'Login(Clone)/Ok'"). Returns the number of fields set.
  static int Apply(Component& component, const nlohmann::json& fields, const FieldReadContext& context,
                   std::string_view where);

  // Records the built-in reader of V, if V has one (done by Field<V>).
  template <class V>
  static void EnsureReader() {
    if constexpr (FieldJson<V>::kSupported) {
      if (!FindReader(std::type_index(typeid(V)))) SetReader(std::type_index(typeid(V)), &ReadErased<V>);
    }
  }

 private:
  template <class V>
  static bool ReadErased(const nlohmann::json& value, void* field, const FieldReadContext& context,
                         std::string* error) {
    return FieldJson<V>::Read(value, *static_cast<V*>(field), context, error);
  }
  static void SetReader(std::type_index type, FieldReader reader);
};

template <class T>
class SerializedFieldsBuilder {
 public:
  explicit SerializedFieldsBuilder(ComponentTypeBuilder<T> core) : core_(core) {}

  template <class V, class Owner>
    requires std::is_base_of_v<Owner, T>
  SerializedFieldsBuilder& Field(std::string name, V Owner::*member) {
    SerializedFields::EnsureReader<V>();
    core_.Field(std::move(name), member);
    return *this;
  }
  SerializedFieldsBuilder& Clone(Component* (*clone)(const Component&)) {
    core_.Clone(clone);
    return *this;
  }
  const ComponentType& type() const { return core_.type(); }

 private:
  ComponentTypeBuilder<T> core_;
};

template <class T>
SerializedFieldsBuilder<T> SerializedFields::Register(std::string className) {
  return SerializedFieldsBuilder<T>(ComponentRegistry::Register<T>(std::move(className)));
}

// ---------------------------------------------------------------------------
// Built-in readers.

namespace detail {
bool ReadNumber(const nlohmann::json& value, double* out, std::string* error);
bool ReadFloats(const nlohmann::json& value, float* out, size_t n, std::string* error);
bool ReadInts(const nlohmann::json& value, int32_t* out, size_t n, std::string* error);
bool Fail(std::string* error, std::string reason);
}  // namespace detail

template <>
struct FieldJson<bool> {
  static constexpr bool kSupported = true;
  static bool Read(const nlohmann::json& v, bool& out, const FieldReadContext&, std::string* error) {
    if (!v.is_boolean()) return detail::Fail(error, "is not true or false");
    out = v.get<bool>();
    return true;
  }
};

template <class V>
struct FieldJson<V, std::enable_if_t<std::is_integral_v<V> && !std::is_same_v<V, bool>>> {
  static constexpr bool kSupported = true;
  static bool Read(const nlohmann::json& v, V& out, const FieldReadContext&, std::string* error) {
    if (v.is_number_unsigned()) {
      auto u = v.get<uint64_t>();
      if (u > static_cast<uint64_t>(std::numeric_limits<V>::max())) return detail::Fail(error, "is out of range");
      out = static_cast<V>(u);
      return true;
    }
    if (!v.is_number_integer()) return detail::Fail(error, "is not an integer");
    auto i = v.get<int64_t>();
    if constexpr (std::is_unsigned_v<V>) {
      if (i < 0) return detail::Fail(error, "is out of range");
    } else {
      if (i < static_cast<int64_t>(std::numeric_limits<V>::min()) ||
          i > static_cast<int64_t>(std::numeric_limits<V>::max()))
        return detail::Fail(error, "is out of range");
    }
    out = static_cast<V>(i);
    return true;
  }
};

template <class V>
struct FieldJson<V, std::enable_if_t<std::is_floating_point_v<V>>> {
  static constexpr bool kSupported = true;
  static bool Read(const nlohmann::json& v, V& out, const FieldReadContext&, std::string* error) {
    double value = 0;
    if (!detail::ReadNumber(v, &value, error)) return false;
    out = static_cast<V>(value);
    return true;
  }
};

template <class V>
struct FieldJson<V, std::enable_if_t<std::is_enum_v<V>>> {
  static constexpr bool kSupported = true;
  static bool Read(const nlohmann::json& v, V& out, const FieldReadContext& context, std::string* error) {
    std::underlying_type_t<V> raw{};
    if (!FieldJson<std::underlying_type_t<V>>::Read(v, raw, context, error)) return false;
    out = static_cast<V>(raw);
    return true;
  }
};

template <>
struct FieldJson<std::string> {
  static constexpr bool kSupported = true;
  static bool Read(const nlohmann::json& v, std::string& out, const FieldReadContext&, std::string* error) {
    if (!v.is_string()) return detail::Fail(error, "is not a string");
    out = v.get<std::string>();
    return true;
  }
};

// Math types as arrays of numbers.
namespace detail {
inline void AssignFloats(Vector2& o, const float* f) { o = Vector2{f[0], f[1]}; }
inline void AssignFloats(Vector3& o, const float* f) { o = Vector3{f[0], f[1], f[2]}; }
inline void AssignFloats(Vector4& o, const float* f) { o = Vector4{f[0], f[1], f[2], f[3]}; }
inline void AssignFloats(Quaternion& o, const float* f) { o = Quaternion{f[0], f[1], f[2], f[3]}; }
inline void AssignFloats(Color& o, const float* f) { o = Color{f[0], f[1], f[2], f[3]}; }
inline void AssignFloats(Rect& o, const float* f) { o = Rect{f[0], f[1], f[2], f[3]}; }
}  // namespace detail

template <class V, size_t N>
struct FloatArrayFieldJson {
  static constexpr bool kSupported = true;
  static bool Read(const nlohmann::json& v, V& out, const FieldReadContext&, std::string* error) {
    float f[N];
    if (!detail::ReadFloats(v, f, N, error)) return false;
    detail::AssignFloats(out, f);
    return true;
  }
};
template <>
struct FieldJson<Vector2> : FloatArrayFieldJson<Vector2, 2> {};
template <>
struct FieldJson<Vector3> : FloatArrayFieldJson<Vector3, 3> {};
template <>
struct FieldJson<Vector4> : FloatArrayFieldJson<Vector4, 4> {};
template <>
struct FieldJson<Quaternion> : FloatArrayFieldJson<Quaternion, 4> {};
template <>
struct FieldJson<Color> : FloatArrayFieldJson<Color, 4> {};
template <>
struct FieldJson<Rect> : FloatArrayFieldJson<Rect, 4> {};

template <>
struct FieldJson<Vector2Int> {
  static constexpr bool kSupported = true;
  static bool Read(const nlohmann::json& v, Vector2Int& out, const FieldReadContext&, std::string* e) {
    int32_t i[2];
    if (!detail::ReadInts(v, i, 2, e)) return false;
    out = Vector2Int{i[0], i[1]};
    return true;
  }
};

template <>
struct FieldJson<Vector3Int> {
  static constexpr bool kSupported = true;
  static bool Read(const nlohmann::json& v, Vector3Int& out, const FieldReadContext&, std::string* e) {
    int32_t i[3];
    if (!detail::ReadInts(v, i, 3, e)) return false;
    out = Vector3Int{i[0], i[1], i[2]};
    return true;
  }
};

template <>
struct FieldJson<Color32> {
  static constexpr bool kSupported = true;
  static bool Read(const nlohmann::json& v, Color32& out, const FieldReadContext&, std::string* e) {
    int32_t i[4];
    if (!detail::ReadInts(v, i, 4, e)) return false;
    for (int c : i)
      if (c < 0 || c > 255) return detail::Fail(e, "holds a channel outside 0..255");
    out = Color32{uint8_t(i[0]), uint8_t(i[1]), uint8_t(i[2]), uint8_t(i[3])};
    return true;
  }
};

template <class E>
struct FieldJson<std::vector<E>, std::enable_if_t<FieldJson<E>::kSupported>> {
  static constexpr bool kSupported = true;
  static bool Read(const nlohmann::json& v, std::vector<E>& out, const FieldReadContext& context, std::string* error) {
    if (!v.is_array()) return detail::Fail(error, "is not an array");
    std::vector<E> items(v.size());
    for (size_t i = 0; i < v.size(); ++i) {
      if (!FieldJson<E>::Read(v[i], items[i], context, error)) {
        if (error) {
          // Built by appending: g++ 12 at -O3 takes "[" + ... for a string
          // copy that might overlap itself (-Wrestrict).
          std::string at = "[";
          at += std::to_string(i);
          at += "] ";
          at += *error;
          *error = std::move(at);
        }
        return false;
      }
    }
    out = std::move(items);
    return true;
  }
};

template <class T>
struct FieldJson<Ref<T>, std::enable_if_t<std::is_base_of_v<Object, T>>> {
  static constexpr bool kSupported = true;
  static bool Read(const nlohmann::json& v, Ref<T>& out, const FieldReadContext& context, std::string* error) {
    if (v.is_null()) {
      out = nullptr;
      return true;
    }
    if (!v.is_object() || !v.contains("$ref")) return detail::Fail(error, "is not a reference ({\"$ref\": path})");
    Object* target = context.Resolve(v, error);
    if (!target) return false;
    T* typed = dynamic_cast<T*>(target);
    if (!typed) return detail::Fail(error, "names an object of another type than the field's");
    out = Ref<T>(typed);
    return true;
  }
};

}  // namespace engine
