#pragma once
// Writing rows back as table JSON: the form the readers of JsonRead.h take
// in, so that written rows read back equal. An absent array is written as
// null (it reads back absent), numbers in their shortest form that reads
// back to the same value. Property-backed keys (setters) are not written.

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "tables/Rows.h"

namespace Config::Json {

void WriteString(std::string& out, std::string_view text);

inline void WriteValue(std::string& out, int32_t v) { out += std::to_string(v); }
inline void WriteValue(std::string& out, int64_t v) { out += std::to_string(v); }
inline void WriteValue(std::string& out, bool v) { out += v ? "true" : "false"; }
inline void WriteValue(std::string& out, const std::string& v) { WriteString(out, v); }
inline void WriteValue(std::string& out, const Text& v) { WriteString(out, v); }
template <class F>
void WriteNumber(std::string& out, F v) {
  if (!std::isfinite(v)) {  // JSON has no such number
    out += '0';
    return;
  }
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
  out.append(buffer, result.ptr);
}
inline void WriteValue(std::string& out, float v) { WriteNumber(out, v); }
inline void WriteValue(std::string& out, double v) { WriteNumber(out, v); }
inline void WriteValue(std::string& out, const engine::Vector2& v) {
  out += "{\"x\":";
  WriteNumber(out, v.x);
  out += ",\"y\":";
  WriteNumber(out, v.y);
  out += '}';
}
inline void WriteValue(std::string& out, const engine::Vector3& v) {
  out += "{\"x\":";
  WriteNumber(out, v.x);
  out += ",\"y\":";
  WriteNumber(out, v.y);
  out += ",\"z\":";
  WriteNumber(out, v.z);
  out += '}';
}

// Generated for every row class and JSON-read record: writes the object.
// (A class without one, such as a test's own row class, cannot be written.)
template <class T>
struct FieldWriter {
  static constexpr bool kMissing = true;
};

template <class T>
void WriteValue(std::string& out, const T& record) {
  FieldWriter<T>::Write(record, out);
}
template <class T>
void WriteValue(std::string& out, const Array<T>& a);
template <class T>
void WriteValue(std::string& out, const std::vector<T>& list) {
  out += '[';
  for (size_t i = 0; i < list.size(); ++i) {
    if (i) out += ',';
    WriteValue(out, list[i]);
  }
  out += ']';
}
template <class T>
void WriteValue(std::string& out, const Array<T>& a) {
  if (!a.present()) {
    out += "null";
    return;
  }
  out += '[';
  for (size_t i = 0; i < a.size(); ++i) {
    if (i) out += ',';
    WriteValue(out, a[i]);
  }
  out += ']';
}

// One "key":value member; `first` says whether a comma goes before it.
template <class V>
void WriteMember(std::string& out, bool& first, std::string_view key, const V& value) {
  if (!first) out += ',';
  first = false;
  WriteString(out, key);
  out += ':';
  WriteValue(out, value);
}

template <class T>
std::string WriteRows(const Rows<T>& rows) {
  std::string out = "[";
  for (size_t i = 0; i < rows.size(); ++i) {
    if (i) out += ',';
    FieldWriter<T>::Write(*rows[i], out);
  }
  out += ']';
  return out;
}

// The same JSON with line breaks and four-space indents.
std::string Indent(std::string_view compact);

}  // namespace Config::Json
