/*
 * Write walks a JSON value recursively and appends its text to one string, while Quote does the
 * same for a single string. Both send text through AppendString, which decodes UTF-8 one code
 * point at a time and picks the escape for each.
 */
#include "boot/sdk/ClientJson.h"

#include <cstdint>

namespace {

void AppendUnit(std::string& out, uint32_t unit) {
  static const char* const kHex = "0123456789abcdef";
  out += "\\u";
  // Takes the four hex digits from the highest down: a line feed, 0x0A, gives 000a.
  for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(unit >> shift) & 0xF];
}

// Decodes one UTF-8 sequence at text[i]; advances i. U+FFFD for a bad one.
uint32_t NextCodePoint(std::string_view text, size_t& i) {
  auto byte = [&](size_t k) { return static_cast<uint8_t>(text[k]); };
  uint8_t lead = byte(i);
  // The lead byte's high bits give the length: 0xC3 >> 5 is 6, so two bytes. A stray continuation
  // byte such as 0x80 matches no pattern and gives 0.
  int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
  if (length == 0 || i + length > text.size()) {
    // Only one byte is skipped, so a valid character right after a broken lead is still decoded.
    ++i;
    return 0xFFFD;
  }
  // The mask strips the length bits. For C3 A9 it is 0x1F, leaving 3, and (3 << 6) | 0x29 is
  // U+00E9.
  uint32_t cp = length == 1 ? lead : lead & (0x7F >> length);
  for (int k = 1; k < length; ++k) {
    uint8_t next = byte(i + k);
    if ((next & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (next & 0x3F);
  }
  static const uint32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
  i += length;
  // Overlong forms, surrogates and values past U+10FFFF are rejected after the whole sequence is
  // skipped, so C0 80 gives a single U+FFFD.
  if (cp < kMin[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0xFFFD;
  return cp;
}

void AppendString(std::string& out, std::string_view text) {
  out += '"';
  for (size_t i = 0; i < text.size();) {
    uint32_t cp = NextCodePoint(text, i);
    if (cp == '"') {
      out += "\\\"";
    } else if (cp == '\\') {
      out += "\\\\";
    } else if (cp >= 0x20 && cp <= 0x7E) {
      out += static_cast<char>(cp);
    } else if (cp > 0xFFFF) {
      // U+1F600 becomes 0xF600 here; its upper ten bits give D83D and its lower ten DE00.
      cp -= 0x10000;
      AppendUnit(out, 0xD800 + (cp >> 10));
      AppendUnit(out, 0xDC00 + (cp & 0x3FF));
    } else {
      AppendUnit(out, cp);
    }
  }
  out += '"';
}

void AppendValue(std::string& out, const nlohmann::ordered_json& value) {
  switch (value.type()) {
    case nlohmann::ordered_json::value_t::object: {
      out += '{';
      bool first = true;
      for (const auto& [key, item] : value.items()) {
        if (!first) out += ',';
        first = false;
        AppendString(out, key);
        out += ':';
        AppendValue(out, item);
      }
      out += '}';
      break;
    }
    case nlohmann::ordered_json::value_t::array: {
      out += '[';
      bool first = true;
      for (const auto& item : value) {
        if (!first) out += ',';
        first = false;
        AppendValue(out, item);
      }
      out += ']';
      break;
    }
    case nlohmann::ordered_json::value_t::string:
      AppendString(out, value.get_ref<const std::string&>());
      break;
    default:
      // Numbers, booleans and null hold no text to escape, so the library's own form is used.
      out += value.dump();
      break;
  }
}

}  // namespace

std::string ClientJson::Write(const nlohmann::ordered_json& value) {
  std::string out;
  AppendValue(out, value);
  return out;
}

std::string ClientJson::Quote(std::string_view text) {
  std::string out;
  AppendString(out, text);
  return out;
}
