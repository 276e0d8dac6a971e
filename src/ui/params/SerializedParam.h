#pragma once
// SerializedParam: a bag of named parameters stored with a scene object (or
// a timeline clip, ParamPlayableAsset.h) together with the name of the class
// that should receive them; SerializedParamTools writes them into that
// class's fields by field name.
//
// Five containers, each with a working form (`fields`, a map in the order
// names were first added) and a stored form of parallel arrays:
//   TypeParams<T>       labels[i] names values[i]
//   ArrayTypeParams<T>  labels[i] names the lens[i] entries of values that
//                       follow the entries of the labels before it
// e.g. a -> [x, y], b -> [z] is stored as labels [a, b], lens [2, 1],
// values [x, y, z]. An empty map is stored as empty arrays.
//
// OnBeforeSerialize (per container) flattens the map into the stored form;
// OnAfterDeserialize rebuilds the map from it. Stored arrays that do not fit
// together are logged ("解析SerializedParam出错" / "解析SerializedParam出错2",
// then every label on a line of its own, or, for an array container whose
// values are fewer than its lengths ask for, the counts and the labels); the
// container is then left empty and reports false. The bag's
// OnAfterDeserialize always rebuilds all five and reports whether all five
// succeeded.
//
// Who calls what: a store that loads a bag (the template reader in
// SerializedParamJson.h) calls OnAfterDeserialize once the stored form is
// in; SerializedParam::OnBeforeSerialize does nothing and OnBeforeSerialize2
// flattens all five (editor side: nothing in the client calls it).
//
// Threads: main thread only (object values hold engine Refs).

#include <cstdint>
#include <source_location>
#include <string>
#include <vector>

#include "tables/OrderedDict.h"
#include "ui/params/ExposedReference.h"
#include "ui/params/ParamObject.h"

namespace engine {
class Component;
class RefRemap;
}  // namespace engine

namespace param_detail {
// The log lines carry the rebuilding container's location.
void LogStoredMismatch(const char* error, const std::vector<std::string>& labels,
                       std::source_location where = std::source_location::current());
void LogStoredValuesShort(size_t values, int64_t needed, const std::vector<std::string>& labels,
                          std::source_location where = std::source_location::current());
}  // namespace param_detail

class SerializedParam {
 public:
  // One value per name.
  template <class T>
  class TypeParams {
   public:
    Config::OrderedDict<std::string, T> fields;
    std::vector<T> values;
    std::vector<std::string> labels;

    // The value stored under `field`, or nullptr.
    const T* GetField(const std::string& field) const { return fields.Find(field); }

    bool OnBeforeSerialize() {
      values.clear();
      labels.clear();
      if (fields.empty()) return false;
      values.reserve(fields.Count());
      labels.reserve(fields.Count());
      for (const auto& [name, value] : fields) {
        labels.push_back(name);
        values.push_back(value);
      }
      return true;
    }

    bool OnAfterDeserialize() {
      fields.Clear();
      if (values.size() != labels.size()) {
        param_detail::LogStoredMismatch("解析SerializedParam出错", labels);
        return false;
      }
      for (size_t i = 0; i < labels.size(); ++i) fields.Set(labels[i], values[i]);
      return true;
    }
  };

  // An array of values per name.
  template <class T>
  class ArrayTypeParams {
   public:
    Config::OrderedDict<std::string, std::vector<T>> fields;
    std::vector<T> values;
    std::vector<std::string> labels;
    std::vector<int32_t> lens;

    // The array stored under `field`, or nullptr.
    const std::vector<T>* GetField(const std::string& field) const { return fields.Find(field); }

    bool OnBeforeSerialize() {
      values.clear();
      labels.clear();
      lens.clear();
      if (fields.empty()) return false;
      labels.reserve(fields.Count());
      lens.reserve(fields.Count());
      for (const auto& [name, array] : fields) {
        labels.push_back(name);
        lens.push_back(static_cast<int32_t>(array.size()));
        values.insert(values.end(), array.begin(), array.end());
      }
      return true;
    }

    bool OnAfterDeserialize() {
      fields.Clear();
      if (lens.size() != labels.size()) {
        param_detail::LogStoredMismatch("解析SerializedParam出错2", labels);
        return false;
      }
      // Corrupt stores (a negative length, or fewer values than the lengths
      // ask for) would read past the end: refuse them whole.
      int64_t needed = 0;
      bool negative = false;
      for (int32_t len : lens) {
        negative = negative || len < 0;
        needed += len;
      }
      if (negative || needed > static_cast<int64_t>(values.size())) {
        param_detail::LogStoredValuesShort(values.size(), needed, labels);
        return false;
      }
      size_t start = 0;
      for (size_t i = 0; i < labels.size(); ++i) {
        const auto len = static_cast<size_t>(lens[i]);
        fields.Set(labels[i], std::vector<T>(values.begin() + static_cast<std::ptrdiff_t>(start),
                                             values.begin() + static_cast<std::ptrdiff_t>(start + len)));
        start += len;
      }
      return true;
    }
  };

  // An exposed reference, resolved against the playing graph's table.
  struct ExposedObject {
    ExposedReference eobject;
    friend bool operator==(const ExposedObject&, const ExposedObject&) = default;
  };

  using TypeParams_String = TypeParams<std::string>;
  using TypeParams_StringArray = ArrayTypeParams<std::string>;
  using TypeParams_Object = TypeParams<ParamObject>;
  using TypeParams_ObjectArray = ArrayTypeParams<ParamObject>;
  using TypeParams_ExposedObject = TypeParams<ExposedObject>;

  TypeParams_String stringParams;
  TypeParams_StringArray stringArrayParams;
  TypeParams_Object objectParams;
  TypeParams_ObjectArray objectArrayParams;
  TypeParams_ExposedObject exposedObjectParams;
  std::string typeName;

  void OnBeforeSerialize() {}
  // Flattens all five containers.
  void OnBeforeSerialize2();
  // Rebuilds all five containers; true when all five succeeded.
  bool OnAfterDeserialize();

  // Fills `component`'s fields from this bag (no exposed-reference table).
  void ResolveToComponent(engine::Component& component) const;

  // Points object values that name objects of an instantiated tree at their
  // copies (maps and stored arrays).
  void RemapReferences(const engine::RefRemap& remap);
};
