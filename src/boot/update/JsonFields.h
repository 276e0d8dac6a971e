#pragma once
// Reading the start-up JSON records (version files, server lists, notices):
// every named key is optional: one that is absent or null keeps the field's
// value, one of the wrong JSON type makes the whole text unreadable
// (std::invalid_argument naming the key), keys not named are ignored.
// Integers must be whole JSON numbers that fit the field.

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace startup_json {

inline nlohmann::json ParseObject(std::string_view text) {
  nlohmann::json value = nlohmann::json::parse(text, nullptr, false);
  if (value.is_discarded()) throw std::invalid_argument("not JSON");
  if (!value.is_object()) throw std::invalid_argument("not a JSON object");
  return value;
}

// The value of `key`; null when the key is absent or its value is null.
inline const nlohmann::json* Find(const nlohmann::json& object, const char* key) {
  auto it = object.find(key);
  return it == object.end() || it->is_null() ? nullptr : &*it;
}

[[noreturn]] inline void WrongType(const char* key, const char* expected) {
  throw std::invalid_argument(std::string("\"") + key + "\" is not " + expected);
}

inline void Read(const nlohmann::json& object, const char* key, std::string& out) {
  const auto* value = Find(object, key);
  if (!value) return;
  if (!value->is_string()) WrongType(key, "a string");
  out = value->get<std::string>();
}

inline void Read(const nlohmann::json& object, const char* key, bool& out) {
  const auto* value = Find(object, key);
  if (!value) return;
  if (!value->is_boolean()) WrongType(key, "true or false");
  out = value->get<bool>();
}

template <class Int>
  requires std::is_integral_v<Int>
inline void Read(const nlohmann::json& object, const char* key, Int& out) {
  const auto* value = Find(object, key);
  if (!value) return;
  if (value->is_number_unsigned()) {
    auto v = value->get<uint64_t>();
    if (v > static_cast<uint64_t>(std::numeric_limits<Int>::max())) WrongType(key, "a number in range");
    out = static_cast<Int>(v);
    return;
  }
  if (!value->is_number_integer()) WrongType(key, "a whole number");
  auto v = value->get<int64_t>();
  if (v < static_cast<int64_t>(std::numeric_limits<Int>::min()) ||
      (v > 0 && static_cast<uint64_t>(v) > static_cast<uint64_t>(std::numeric_limits<Int>::max())))
    WrongType(key, "a number in range");
  out = static_cast<Int>(v);
}

// An array of objects, each read by `read`.
template <class T, class ReadOne>
inline void ReadArray(const nlohmann::json& object, const char* key, std::vector<T>& out, ReadOne read) {
  const auto* value = Find(object, key);
  if (!value) return;
  if (!value->is_array()) WrongType(key, "an array");
  std::vector<T> items;
  items.reserve(value->size());
  for (const auto& item : *value) {
    if (!item.is_object()) WrongType(key, "an array of objects");
    items.push_back(read(item));
  }
  out = std::move(items);
}

}  // namespace startup_json
