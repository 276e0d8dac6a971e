#include "social/text/TypedText.h"

#include <utility>

namespace TypedText {
namespace {

bool IsBlank(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// The code point that starts at `at` and its length in bytes; a byte that
// starts no well-formed sequence reads as itself, one byte long.
std::pair<char32_t, size_t> CodePointAt(std::string_view text, size_t at) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  const size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
  // Guard: a lead byte whose sequence runs past the text is taken alone instead of
  // reading out of range.
  if (length == 1 || at + length > text.size()) return {lead, 1};
  char32_t c = lead & (0x7F >> length);
  for (size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return {lead, 1};
    c = (c << 6) | (byte(at + i) & 0x3F);
  }
  return {c, length};
}

}  // namespace

std::string Trim(std::string_view text) {
  size_t start = 0;
  while (start < text.size()) {
    const auto [c, length] = CodePointAt(text, start);
    if (!IsBlank(c)) break;
    start += length;
  }
  size_t end = start;
  for (size_t at = start; at < text.size();) {
    const auto [c, length] = CodePointAt(text, at);
    at += length;
    if (!IsBlank(c)) end = at;
  }
  return std::string(text.substr(start, end - start));
}

}  // namespace TypedText
