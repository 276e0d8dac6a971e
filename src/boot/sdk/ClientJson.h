#pragma once
// JSON text as the client writes it to the plug-in and the web back-end:
// compact, keys in the record's order, and every character outside printable
// ASCII (0x20-0x7E) written as "\u" and four lower-case hexadecimal digits,
// line breaks and DEL included; characters beyond U+FFFF as a surrogate
// pair. Bytes that are not UTF-8 are written as U+FFFD. Quote and backslash
// are escaped as "\"" and "\\".

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

class ClientJson {
 public:
  static std::string Write(const nlohmann::ordered_json& value);
  // A JSON string literal (quotes included) of `text`.
  static std::string Quote(std::string_view text);
};
