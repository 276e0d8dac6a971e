#pragma once
// Checked reading of the JSON that asset entries carry (templates,
// materials, texture descriptions, the manifest). Every wrong type, range or
// unknown key throws JsonReadError naming the place ("Login/Panel.layer"),
// which the loader logs before it treats the asset as missing.

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "engine/core/Math.h"

namespace engine {

class JsonReadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class JsonReader {
 public:
  // `where` names the object in error messages.
  JsonReader(const nlohmann::json& object, std::string where);

  // Throws for a key outside `keys`.
  void AllowOnly(std::initializer_list<const char*> keys) const;
  bool Has(const char* key) const { return object_.contains(key); }

  int Int(const char* key, int fallback, int min, int max) const;
  float Float(const char* key, float fallback) const;
  bool Bool(const char* key, bool fallback) const;
  std::string String(const char* key, const std::string& fallback) const;
  // Null when absent; throws when present with another type.
  const nlohmann::json* Object(const char* key) const;
  const nlohmann::json* Array(const char* key) const;

  Vector2 Vector2Value(const char* key, Vector2 fallback) const;
  Vector3 Vector3Value(const char* key, Vector3 fallback) const;
  Vector4 Vector4Value(const char* key, Vector4 fallback) const;
  Quaternion QuaternionValue(const char* key, Quaternion fallback) const;
  Color ColorValue(const char* key, Color fallback) const;
  Rect RectValue(const char* key, Rect fallback) const;

  const std::string& where() const { return where_; }
  // `n` finite numbers from a JSON array of exactly that length.
  static void Floats(const nlohmann::json& value, float* out, size_t n, const std::string& where);

 private:
  std::string Place(const char* key) const { return where_ + "." + key; }
  const nlohmann::json& object_;
  std::string where_;
};

}  // namespace engine
