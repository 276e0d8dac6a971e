/*
 * Keeps a process-wide table from C++ type to JSON reader and uses it to fill a component's
 * members from a template's "fields" object. Apply looks up each JSON key in the component type's
 * field table, finds the reader for that field's type and lets it write straight to the member's
 * address. The detail helpers check numbers and number arrays for the built-in readers in the
 * header, and hand back the reason that Apply later logs.
 */
#include "engine/assets/SerializedFields.h"

#include <cmath>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace engine {
namespace {

// A function-local static exists from its first use, so types may register readers during static
// initialisation of other source files.
std::unordered_map<std::type_index, FieldReader>& Readers() {
  static std::unordered_map<std::type_index, FieldReader> readers;
  return readers;
}

// Fields declared straight through ComponentRegistry (not through
// SerializedFields) still read these common types.
template <class... V>
void EnsureReaders() {
  (SerializedFields::EnsureReader<V>(), ...);
}

void EnsureCommonReaders() {
  static bool done = false;
  if (done) return;
  // Must be set before the call below: EnsureReader calls FindReader, which comes back here, and
  // without the flag the recursion would not end.
  done = true;
  EnsureReaders<bool, int, unsigned, int64_t, float, double, std::string, Vector2, Vector3, Vector4, Vector2Int,
                Vector3Int, Quaternion, Color, Color32, Rect, std::vector<int>, std::vector<float>,
                std::vector<std::string>, Ref<SceneObject>, std::vector<Ref<SceneObject>>>();
}

}  // namespace

namespace detail {

// Returns false in every case so that a reader can fail with a single return statement; a null
// error drops the reason.
bool Fail(std::string* error, std::string reason) {
  if (error) *error = std::move(reason);
  return false;
}

bool ReadNumber(const nlohmann::json& value, double* out, std::string* error) {
  if (!value.is_number()) return Fail(error, "is not a number");
  double v = value.get<double>();
  if (!std::isfinite(v)) return Fail(error, "is not a finite number");
  *out = v;
  return true;
}

// Elements before a bad one are already written to out when this fails, so callers pass a scratch
// array and assign the member after success.
bool ReadFloats(const nlohmann::json& value, float* out, size_t n, std::string* error) {
  if (!value.is_array() || value.size() != n)
    return Fail(error, "is not an array of " + std::to_string(n) + " numbers");
  for (size_t i = 0; i < n; ++i) {
    double v = 0;
    // The bound sits just under the largest float, since converting a double beyond float's range
    // is undefined.
    if (!ReadNumber(value[i], &v, error) || std::fabs(v) > 3.4e38)
      return Fail(error, "is not an array of " + std::to_string(n) + " numbers");
    out[i] = static_cast<float>(v);
  }
  return true;
}

bool ReadInts(const nlohmann::json& value, int32_t* out, size_t n, std::string* error) {
  if (!value.is_array() || value.size() != n)
    return Fail(error, "is not an array of " + std::to_string(n) + " integers");
  for (size_t i = 0; i < n; ++i) {
    const auto& item = value[i];
    // A number written as 2.0 is a floating-point value in JSON and is refused here.
    if (!item.is_number_integer() || item.get<int64_t>() < INT32_MIN || item.get<int64_t>() > INT32_MAX)
      return Fail(error, "is not an array of " + std::to_string(n) + " integers");
    out[i] = static_cast<int32_t>(item.get<int64_t>());
  }
  return true;
}

}  // namespace detail

// Replaces an earlier reader of the type, which is how AddReader overrides a built-in one;
// EnsureReader looks first and so never undoes that.
void SerializedFields::SetReader(std::type_index type, FieldReader reader) { Readers()[type] = reader; }

FieldReader SerializedFields::FindReader(std::type_index type) {
  EnsureCommonReaders();
  auto it = Readers().find(type);
  return it == Readers().end() ? nullptr : it->second;
}

// A faulty entry costs one warning and the loop goes on, so the result can be lower than the
// number of entries. Fields that are not an object set nothing, without a warning.
int SerializedFields::Apply(Component& component, const nlohmann::json& fields, const FieldReadContext& context,
                            std::string_view where) {
  if (!fields.is_object()) return 0;
  int set = 0;
  const ComponentType& type = component.type();
  for (const auto& item : fields.items()) {
    const ComponentField* field = type.FindField(item.key());
    std::string error;
    if (!field) {
      error = "is not a serialized field of " + type.name;
    } else if (FieldReader reader = FindReader(field->type); !reader) {
      error = "has a type without a JSON reader";
    } else if (reader(item.value(), field->address(component), context, &error)) {
      ++set;
      continue;
    }
    Log::Warning(std::string(where) + ": field '" + item.key() + "' " + error);
  }
  return set;
}

}  // namespace engine
