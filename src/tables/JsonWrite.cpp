/*
 * Turns text into quoted JSON strings and spreads compact JSON over indented lines. The indenter
 * tracks only strings and nesting depth and does not parse, so its input must already be
 * well-formed and free of whitespace between tokens.
 */
#include "tables/JsonWrite.h"

#include <cstdio>

namespace Config::Json {

void WriteString(std::string& out, std::string_view text) {
  out += '"';
  // Unsigned, because UTF-8 bytes from 0x80 up would be negative as signed char and get escaped as
  // control characters.
  for (unsigned char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      default:
        if (c < 0x20) {
          char escape[8];
          std::snprintf(escape, sizeof escape, "\\u%04x", c);
          out += escape;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  out += '"';
}

std::string Indent(std::string_view compact) {
  std::string out;
  out.reserve(compact.size() * 2);
  int depth = 0;
  bool inString = false;
  auto newline = [&] {
    out += '\n';
    out.append(static_cast<size_t>(depth) * 4, ' ');
  };
  for (size_t i = 0; i < compact.size(); ++i) {
    const char c = compact[i];
    if (inString) {
      out += c;
      // The escaped character is copied along with its backslash, so the quote in \" does not end
      // the string.
      if (c == '\\' && i + 1 < compact.size()) {
        out += compact[++i];
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    switch (c) {
      case '"':
        inString = true;
        out += c;
        break;
      case '{':
      case '[': {
        const char close = c == '{' ? '}' : ']';
        out += c;
        if (i + 1 < compact.size() && compact[i + 1] == close) {  // an empty one stays on its line
          out += close;
          ++i;
          break;
        }
        ++depth;
        newline();
        break;
      }
      case '}':
      case ']':
        // Depth drops before the break, so a closer aligns with its opener's line: in {"a":[1]}
        // the ] gets four spaces and the } none.
        --depth;
        newline();
        out += c;
        break;
      case ',':
        out += c;
        newline();
        break;
      case ':':
        out += ": ";
        break;
      default:
        out += c;
    }
  }
  return out;
}

}  // namespace Config::Json
