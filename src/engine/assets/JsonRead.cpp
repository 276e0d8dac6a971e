/*
 * Typed reads from one JSON object, with errors that name the place. A getter looks its key up,
 * gives the fallback (null for Object and Array) when the key is absent, and throws JsonReadError
 * when the value has the wrong type or range. A key that holds JSON null counts as present and so
 * throws. The vector-like getters share Floats for their checks.
 */
#include "engine/assets/JsonRead.h"

#include <cmath>

namespace engine {

JsonReader::JsonReader(const nlohmann::json& object, std::string where) : object_(object), where_(std::move(where)) {
  // Checked once here, so the getters can call find without asking again.
  if (!object_.is_object()) throw JsonReadError(where_ + " is not a JSON object");
}

// Catches misspelt keys, which the getters would treat as absent and answer with the fallback.
// Listed keys need not be there, and an empty object passes.
void JsonReader::AllowOnly(std::initializer_list<const char*> keys) const {
  for (const auto& item : object_.items()) {
    bool known = false;
    for (const char* key : keys) known = known || item.key() == key;
    if (!known) throw JsonReadError(where_ + ": unknown key \"" + item.key() + "\"");
  }
}

int JsonReader::Int(const char* key, int fallback, int min, int max) const {
  auto it = object_.find(key);
  if (it == object_.end()) return fallback;
  // 3.0 is refused as well: the library keeps it as a floating-point number.
  if (!it->is_number_integer()) throw JsonReadError(Place(key) + " is not an integer");
  // Read in 64 bits so that 3000000000 is compared with the limits before the cast to int could
  // change it. Both limits are allowed values; the fallback is not checked against them.
  auto value = it->get<int64_t>();
  if (value < min || value > max)
    throw JsonReadError(Place(key) + " = " + std::to_string(value) + " is outside " + std::to_string(min) + ".." +
                        std::to_string(max));
  return static_cast<int>(value);
}

float JsonReader::Float(const char* key, float fallback) const {
  auto it = object_.find(key);
  if (it == object_.end()) return fallback;
  if (!it->is_number()) throw JsonReadError(Place(key) + " is not a number");
  double value = it->get<double>();
  // The limit lies just below the largest float, so the cast cannot overflow: 1e39 throws.
  // Integers are accepted here too.
  if (!std::isfinite(value) || std::fabs(value) > 3.4e38) throw JsonReadError(Place(key) + " is out of range");
  return static_cast<float>(value);
}

bool JsonReader::Bool(const char* key, bool fallback) const {
  auto it = object_.find(key);
  if (it == object_.end()) return fallback;
  if (!it->is_boolean()) throw JsonReadError(Place(key) + " is not true or false");
  return it->get<bool>();
}

std::string JsonReader::String(const char* key, const std::string& fallback) const {
  auto it = object_.find(key);
  if (it == object_.end()) return fallback;
  if (!it->is_string()) throw JsonReadError(Place(key) + " is not a string");
  return it->get<std::string>();
}

// The result points into the JSON being read and is valid only as long as that is; null means the
// key is absent.
const nlohmann::json* JsonReader::Object(const char* key) const {
  auto it = object_.find(key);
  if (it == object_.end()) return nullptr;
  if (!it->is_object()) throw JsonReadError(Place(key) + " is not a JSON object");
  return &*it;
}

const nlohmann::json* JsonReader::Array(const char* key) const {
  auto it = object_.find(key);
  if (it == object_.end()) return nullptr;
  if (!it->is_array()) throw JsonReadError(Place(key) + " is not an array");
  return &*it;
}

// The length must be exactly n. `out` is filled as the items are checked and may be partly written
// when this throws, which is why the callers pass a local array.
void JsonReader::Floats(const nlohmann::json& value, float* out, size_t n, const std::string& where) {
  if (!value.is_array() || value.size() != n)
    throw JsonReadError(where + " is not an array of " + std::to_string(n) + " numbers");
  for (size_t i = 0; i < n; ++i) {
    const auto& item = value[i];
    if (!item.is_number()) throw JsonReadError(where + " is not an array of " + std::to_string(n) + " numbers");
    double v = item.get<double>();
    if (!std::isfinite(v) || std::fabs(v) > 3.4e38) throw JsonReadError(where + " holds a number out of range");
    out[i] = static_cast<float>(v);
  }
}

// The fallback is used whole or not at all: [1] is an error, not an x with the fallback's y.
Vector2 JsonReader::Vector2Value(const char* key, Vector2 fallback) const {
  auto it = object_.find(key);
  if (it == object_.end()) return fallback;
  float v[2];
  Floats(*it, v, 2, Place(key));
  return {v[0], v[1]};
}

Vector3 JsonReader::Vector3Value(const char* key, Vector3 fallback) const {
  auto it = object_.find(key);
  if (it == object_.end()) return fallback;
  float v[3];
  Floats(*it, v, 3, Place(key));
  return {v[0], v[1], v[2]};
}

Vector4 JsonReader::Vector4Value(const char* key, Vector4 fallback) const {
  auto it = object_.find(key);
  if (it == object_.end()) return fallback;
  float v[4];
  Floats(*it, v, 4, Place(key));
  return {v[0], v[1], v[2], v[3]};
}

// The four numbers go in as they stand, in array order, without being normalised.
Quaternion JsonReader::QuaternionValue(const char* key, Quaternion fallback) const {
  auto it = object_.find(key);
  if (it == object_.end()) return fallback;
  float v[4];
  Floats(*it, v, 4, Place(key));
  return {v[0], v[1], v[2], v[3]};
}

// All four numbers are required, so a colour of three is an error. Values outside 0..1 pass.
Color JsonReader::ColorValue(const char* key, Color fallback) const {
  auto it = object_.find(key);
  if (it == object_.end()) return fallback;
  float v[4];
  Floats(*it, v, 4, Place(key));
  return {v[0], v[1], v[2], v[3]};
}

// Array order again; negative numbers pass.
Rect JsonReader::RectValue(const char* key, Rect fallback) const {
  auto it = object_.find(key);
  if (it == object_.end()) return fallback;
  float v[4];
  Floats(*it, v, 4, Place(key));
  return {v[0], v[1], v[2], v[3]};
}

}  // namespace engine
