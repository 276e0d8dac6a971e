#pragma once
// SerializedParamTools: writes a SerializedParam into the fields of an
// object, by field name, converting stored texts into the fields' types.
//
// The fields filled are those of the target type's field table (the
// component registry's for components, ParamTypes' for plain classes), in
// table order, except the ones marked HideFromEditor. For each field:
//   - the entry under the field's name, else under each of its former names
//     in order (ParamTypes::AddFormerName), is looked up in the container
//     its type reads from;
//   - object kinds: a vector field reads objectArrayParams and gets a new
//     vector of the stored references (empty when nothing is stored);
//     a single field of a timeline behaviour reads exposedObjectParams and
//     resolves the reference against `resolver` (without a resolver it logs
//     "没有resolver无法解析{0}的Object属性{1}" and keeps its value); any
//     other single field reads objectParams and gets the reference, or
//     none when nothing is stored or the target was destroyed;
//   - text kinds: a single field reads stringParams, a vector field
//     stringArrayParams; nothing stored keeps the field's value;
//   - enumerations read stringParams as a decimal int32 (nothing stored: 0);
//   - any other type is left as it is.
// Conversions are those of ParamText.h. A text that does not convert throws
// (Qz::FormatException, std::overflow_error), and a stored reference of
// another type than its field throws std::invalid_argument; the fields
// before it are already written.
//
// Threads: main thread only.

#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "ui/params/ExposedReference.h"
#include "ui/params/ParamTypes.h"
#include "ui/params/SerializedParam.h"

namespace engine {
class Component;
class ExposedPropertyTable;
class PlayableBehaviour;
}  // namespace engine

class ParamPlayableBehaviour;

// The exposed-reference table of a playing graph (its director) as the
// parameter resolver sees it.
class GraphReferenceResolver : public ExposedReferenceResolver {
 public:
  explicit GraphReferenceResolver(const engine::ExposedPropertyTable& table) : table_(table) {}
  ParamObject GetReferenceValue(std::string_view name, bool& found) const override;

 private:
  const engine::ExposedPropertyTable& table_;
};

// The object being filled, as the resolver needs it.
struct ParamTarget {
  std::string_view className;  // short class name, for log lines
  bool playableBehaviour = false;
};

// One field of the object being filled.
struct ParamFieldRef {
  std::string_view name;
  std::type_index type;
  void* address;
  std::span<const std::string> formerNames;
};

class SerializedParamTools {
 public:
  static void ResolveSerializedParam(engine::Component& inst, const SerializedParam& serializedParam,
                                     const ExposedReferenceResolver* resolver);
  // A plain object of a type registered with ParamTypes.
  static void ResolveSerializedParam(const ParamType& type, void* inst, const SerializedParam& serializedParam,
                                     const ExposedReferenceResolver* resolver);
  template <class T>
    requires(!std::is_base_of_v<engine::Component, T>)
  static void ResolveSerializedParam(T& inst, const SerializedParam& serializedParam,
                                     const ExposedReferenceResolver* resolver) {
    if (const ParamType* type = FindPlainType(typeid(T)))
      ResolveSerializedParam(*type, &inst, serializedParam, resolver);
  }

  static void ResolveSerializedParamField(const SerializedParam& serializedParam, const ParamTarget& inst,
                                          const ParamFieldRef& field, const ExposedReferenceResolver* resolver);

  // Fills a clip behaviour (a class registered with ParamTypes) from its
  // clip asset's serializedParam, resolving exposed references against the
  // adapter's graph (its director); without a graph, object fields log the
  // missing resolver and keep their values.
  static void ResolvePlayableBehaviourParam(engine::PlayableBehaviour& inst, const ParamPlayableBehaviour& adapter);

  // Fills `inst` from the first ParamComponent on its object whose typeName
  // is `inst`'s short class name; nothing when there is none.
  static void ResolveComponentParam(engine::Component& inst);

  // The short class name ("RPP.RedPointManager" -> "RedPointManager").
  static std::string_view ShortName(std::string_view className);

  // Generic writers: `text` converted into `field`, or `texts` into a new
  // array (or list: both are vectors here).
  template <class V, class Convert>
  static void CopyToValue(std::string_view text, V& field, Convert convert) {
    field = convert(text);
  }
  template <class V, class Convert>
  static void CopyToArray(const std::vector<std::string>& texts, std::vector<V>& field, Convert convert) {
    std::vector<V> converted;
    converted.reserve(texts.size());
    for (const auto& text : texts) converted.push_back(convert(text));
    field = std::move(converted);
  }
  template <class V, class Convert>
  static void CopyToList(const std::vector<std::string>& texts, std::vector<V>& field, Convert convert) {
    CopyToArray(texts, field, convert);
  }

 private:
  // Logs an error for a type that is not registered.
  static const ParamType* FindPlainType(const std::type_info& type);
};
