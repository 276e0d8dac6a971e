#pragma once
// How a stored parameter reaches a field of a given C++ type. Field tables
// (the component registry's, ParamTypes') know a field's type only as a
// std::type_index; this table maps each supported type to its writer.
//
// Supported field types:
//   text kinds (ParamText.h): bool, the integer types, float, double,
//     std::string, engine::LayerMask, Vector2/3, Vector2Int/3Int, Color32,
//     Color; and std::vector of each of them except LayerMask;
//   object kinds: engine::Ref<T> (T a scene object or component type),
//     std::shared_ptr<A> (A an asset type), and std::vector of those;
//   enumerations (single fields only), written from a decimal int32.
// A std::vector field stands for both arrays and lists: either gets a new
// vector of the converted values.
//
// The text kinds and the common object kinds (Ref<Object>, Ref<SceneObject>,
// Ref<Component>, shared_ptr<Asset>) are known from the start. Any other
// reference or enumeration type is added once with Add<V>() (ParamTypes'
// builder does it for the fields it declares); a field of a type that is not
// in the table is left as it is.
//
// Threads: main thread only; add types before frames run.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "ui/params/ParamObject.h"
#include "ui/params/ParamText.h"

struct ParamFieldType {
  enum class Kind { Text, Object, Enum };
  Kind kind = Kind::Text;
  bool isArray = false;
  // Text: the converted text (single) or texts (array).
  void (*fromText)(std::string_view text, void* field) = nullptr;
  void (*fromTexts)(const std::vector<std::string>& texts, void* field) = nullptr;
  // Object: the stored reference (none: the field gets none) or references
  // (nullptr: none stored, the field gets an empty vector).
  void (*fromObject)(const ParamObject& value, void* field) = nullptr;
  void (*fromObjects)(const std::vector<ParamObject>* values, void* field) = nullptr;
  // Enum: the number.
  void (*fromInt)(int32_t value, void* field) = nullptr;
};

namespace param_detail {
template <class V>
struct VectorElement {
  using type = void;
};
template <class E>
struct VectorElement<std::vector<E>> {
  using type = E;
};
}  // namespace param_detail

class ParamFieldTypes {
 public:
  template <class V>
  static constexpr bool kIsObject = param_detail::ParamObjectField<V>::value;
  template <class V>
  static constexpr bool kIsTextArray = !std::is_void_v<typename param_detail::VectorElement<V>::type> &&
                                       ParamText::kIsTextKind<typename param_detail::VectorElement<V>::type> &&
                                       !std::is_same_v<typename param_detail::VectorElement<V>::type, engine::LayerMask>;
  template <class V>
  static constexpr bool kIsObjectArray = !std::is_void_v<typename param_detail::VectorElement<V>::type> &&
                                         kIsObject<typename param_detail::VectorElement<V>::type>;
  template <class V>
  static constexpr bool kSupported = ParamText::kIsTextKind<V> || kIsTextArray<V> || kIsObject<V> ||
                                     kIsObjectArray<V> || std::is_enum_v<V>;

  // Adds the writer of V (nothing for a type that is not supported, or one
  // already added).
  template <class V>
  static void Add() {
    if constexpr (kSupported<V>) Set(std::type_index(typeid(V)), Make<V>());
  }
  // The writer of fields of `type`, or nullptr.
  static const ParamFieldType* Find(std::type_index type);

 private:
  static void Set(std::type_index type, ParamFieldType writer);

  template <class V>
  static ParamFieldType Make() {
    ParamFieldType t;
    if constexpr (ParamText::kIsTextKind<V>) {
      t.kind = ParamFieldType::Kind::Text;
      t.fromText = [](std::string_view text, void* field) { *static_cast<V*>(field) = ParamText::To<V>(text); };
    } else if constexpr (kIsTextArray<V>) {
      using E = typename V::value_type;
      t.kind = ParamFieldType::Kind::Text;
      t.isArray = true;
      t.fromTexts = [](const std::vector<std::string>& texts, void* field) {
        V converted;
        converted.reserve(texts.size());
        for (const auto& text : texts) converted.push_back(ParamText::To<E>(text));
        *static_cast<V*>(field) = std::move(converted);
      };
    } else if constexpr (kIsObject<V>) {
      t.kind = ParamFieldType::Kind::Object;
      t.fromObject = [](const ParamObject& value, void* field) { *static_cast<V*>(field) = value.As<V>(); };
    } else if constexpr (kIsObjectArray<V>) {
      using E = typename V::value_type;
      t.kind = ParamFieldType::Kind::Object;
      t.isArray = true;
      t.fromObjects = [](const std::vector<ParamObject>* values, void* field) {
        V converted;
        if (values) {
          converted.reserve(values->size());
          for (const auto& value : *values) converted.push_back(value.As<E>());
        }
        *static_cast<V*>(field) = std::move(converted);
      };
    } else {
      t.kind = ParamFieldType::Kind::Enum;
      t.fromInt = [](int32_t value, void* field) { *static_cast<V*>(field) = static_cast<V>(value); };
    }
    return t;
  }
};
