/*
 * Reads a parameter bag from template JSON in two stages: first the stored arrays are copied and
 * checked for kind, then the bag rebuilds its maps from them. Helpers for keys, arrays and single
 * values return false on the first problem, and the callers add the path, so the final message
 * names the exact entry. The bag is built in a local object and handed over only after all the
 * JSON was read. Arrays whose sizes disagree are not a read error here; the rebuild finds them and
 * reports through a separate flag.
 */
#include "ui/params/SerializedParamJson.h"

#include <initializer_list>

namespace engine {
namespace {

// Returns false so that callers can report and leave in one statement; with a null `error` the
// message is dropped.
bool Fail(std::string* error, std::string where, std::string reason) {
  if (error) *error = where + " " + reason;
  return false;
}

// Stops at the first key outside the list, so a misspelt optional key is reported instead of
// passing as a missing one. `value` must be an object, which the callers test first.
bool OnlyKeys(const nlohmann::json& value, std::initializer_list<const char*> keys, const std::string& where,
              std::string* error) {
  for (const auto& item : value.items()) {
    bool known = false;
    for (const char* key : keys) known = known || item.key() == key;
    if (!known) return Fail(error, where, "has an unknown key '" + item.key() + "'");
  }
  return true;
}

// A missing or null array succeeds and leaves `out` empty. After a failure `out` holds the items
// read so far, which does no harm because the caller drops the whole bag.
template <class T, class ReadOne>
bool ReadArray(const nlohmann::json& container, const char* key, std::vector<T>& out, const std::string& where,
               std::string* error, ReadOne read_one) {
  out.clear();
  auto it = container.find(key);
  if (it == container.end() || it->is_null()) return true;
  const std::string here = where + "." + key;
  if (!it->is_array()) return Fail(error, here, "is not an array");
  out.reserve(it->size());
  for (size_t i = 0; i < it->size(); ++i) {
    T item{};
    std::string reason;
    // The reader gives only the reason and the position is added here, as in
    // "serializedParam.stringArrayParams.lens[1] is not an int32".
    if (!read_one((*it)[i], item, &reason)) return Fail(error, here + "[" + std::to_string(i) + "]", reason);
    out.push_back(std::move(item));
  }
  return true;
}

bool ReadText(const nlohmann::json& v, std::string& out, std::string* reason) {
  if (!v.is_string()) return detail::Fail(reason, "is not a string");
  out = v.get<std::string>();
  return true;
}

bool ReadLength(const nlohmann::json& v, int32_t& out, std::string* reason) {
  // The kind is tested before the value is taken: get<int64_t> would throw for a string and cut
  // 1.5 down to 1.
  if (!v.is_number_integer() || v.get<int64_t>() < INT32_MIN || v.get<int64_t>() > INT32_MAX)
    return detail::Fail(reason, "is not an int32");
  out = static_cast<int32_t>(v.get<int64_t>());
  return true;
}

// Values stay as stored, negative lengths included: the bag's rebuild
// reports a corrupt store the same way whatever held it.
template <class Container, class ReadOne>
bool ReadContainer(const nlohmann::json& value, const char* key, Container& out, std::string* error,
                   ReadOne read_one) {
  // True for the array containers, which have a `lens` member. With a single-value container
  // "lens" therefore fails as an unknown key.
  constexpr bool hasLens = requires(Container& c) { c.lens; };
  auto it = value.find(key);
  if (it == value.end() || it->is_null()) return true;
  const std::string where = std::string("serializedParam.") + key;
  if (!it->is_object()) return Fail(error, where, "is not an object");
  if (hasLens ? !OnlyKeys(*it, {"labels", "lens", "values"}, where, error)
              : !OnlyKeys(*it, {"labels", "values"}, where, error))
    return false;
  if (!ReadArray(*it, "labels", out.labels, where, error, ReadText)) return false;
  // Has to be `if constexpr`: out.lens would not compile for a container without that member.
  if constexpr (hasLens) {
    if (!ReadArray(*it, "lens", out.lens, where, error, ReadLength)) return false;
  }
  return ReadArray(*it, "values", out.values, where, error, read_one);
}

}  // namespace

bool FieldJson<SerializedParam>::Read(const nlohmann::json& value, SerializedParam& out,
                                      const FieldReadContext& context, std::string* error) {
  // Without the flag, a bag whose rebuild failed still counts as read; the caller learns of it
  // only from the log.
  return ReadSerializedParam(value, out, context, error, nullptr);
}

bool ReadSerializedParam(const nlohmann::json& value, SerializedParam& out, const FieldReadContext& context,
                         std::string* error, bool* restored) {
  if (!value.is_object()) return detail::Fail(error, "is not an object");
  if (!OnlyKeys(value,
                {"typeName", "stringParams", "stringArrayParams", "objectParams", "objectArrayParams",
                 "exposedObjectParams"},
                "serializedParam", error))
    return false;

  auto read_object = [&context](const nlohmann::json& v, ParamObject& item, std::string* reason) {
    Ref<Object> target;
    if (!FieldJson<Ref<Object>>::Read(v, target, context, reason)) return false;
    item = ParamObject(target);
    return true;
  };
  auto read_exposed = [&](const nlohmann::json& v, SerializedParam::ExposedObject& item, std::string* reason) {
    if (!v.is_object()) return detail::Fail(reason, "is not an exposed reference");
    if (!OnlyKeys(v, {"exposedName", "defaultValue"}, "exposed reference", reason)) return false;
    auto name = v.find("exposedName");
    // The name may be left out, but when the key is present it must be a string, so null fails
    // here.
    if (name != v.end() && !ReadText(*name, item.eobject.exposedName, reason)) return false;
    auto fallback = v.find("defaultValue");
    return fallback == v.end() || read_object(*fallback, item.eobject.defaultValue, reason);
  };

  // Filled aside, so that a failure at any later step leaves `out` as it was.
  SerializedParam read;
  if (auto type = value.find("typeName"); type != value.end() && !type->is_null()) {
    std::string reason;
    if (!ReadText(*type, read.typeName, &reason)) return Fail(error, "serializedParam.typeName", reason);
  }
  if (!ReadContainer(value, "stringParams", read.stringParams, error, ReadText) ||
      !ReadContainer(value, "stringArrayParams", read.stringArrayParams, error, ReadText) ||
      !ReadContainer(value, "objectParams", read.objectParams, error, read_object) ||
      !ReadContainer(value, "objectArrayParams", read.objectArrayParams, error, read_object) ||
      !ReadContainer(value, "exposedObjectParams", read.exposedObjectParams, error, read_exposed))
    return false;
  // The result of the rebuild does not change the return value. With labels [a, b] and values [x]
  // the function returns true, `restored` becomes false and that container's map is empty, while
  // its stored arrays are kept.
  const bool rebuilt = read.OnAfterDeserialize();
  if (restored) *restored = rebuilt;
  out = std::move(read);
  return true;
}

}  // namespace engine
