#include "protocol/ExtendPB.h"

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Length of the well-formed sequence starting at `i`, or 0 when it is not
// one; `consumed` is then the length of its maximal ill-formed subpart (at
// least 1).
size_t WellFormedLength(std::string_view s, size_t i, size_t& consumed) {
  const auto b = static_cast<uint8_t>(s[i]);
  consumed = 1;
  if (b < 0x80) return 1;
  int need;
  uint8_t lo = 0x80, hi = 0xBF;
  if (b >= 0xC2 && b <= 0xDF) {
    need = 1;
  } else if (b >= 0xE0 && b <= 0xEF) {
    need = 2;
    if (b == 0xE0) lo = 0xA0;
    if (b == 0xED) hi = 0x9F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    need = 3;
    if (b == 0xF0) lo = 0x90;
    if (b == 0xF4) hi = 0x8F;
  } else {
    return 0;
  }
  size_t j = i + 1;
  for (int k = 0; k < need; ++k, ++j) {
    if (j >= s.size()) break;
    const auto c = static_cast<uint8_t>(s[j]);
    if (c < lo || c > hi) break;
    lo = 0x80;
    hi = 0xBF;
  }
  consumed = j - i;
  return consumed == static_cast<size_t>(need) + 1 ? consumed : 0;
}

}  // namespace

std::string ExtendPB::ToText(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  size_t i = 0;
  while (i < bytes.size()) {
    size_t consumed;
    if (WellFormedLength(bytes, i, consumed) != 0)
      text.append(bytes.substr(i, consumed));
    else
      text.append(kReplacement);
    i += consumed;
  }
  return text;
}
