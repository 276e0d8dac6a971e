/*
 * Reads hex colour text two digits at a time into four bytes, then assigns the converted Color in
 * one step at the end, so no failed parse writes to the output.
 */
#include "engine/core/ColorUtility.h"

#include <cstdint>

namespace engine {

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

bool ColorUtility::TryParseHtmlString(std::string_view text, Color& color) {
  if (text.empty() || text[0] != '#') return false;
  const std::string_view digits = text.substr(1);
  // The even length keeps `digits[i + 1]` in range below.
  if (digits.size() != 6 && digits.size() != 8) return false;
  // Alpha starts at 255, and six digits never reach that slot.
  uint8_t channels[4] = {0, 0, 0, 255};
  for (size_t i = 0; i < digits.size(); i += 2) {
    const int high = HexDigit(digits[i]), low = HexDigit(digits[i + 1]);
    if (high < 0 || low < 0) return false;
    // "80" gives 8 * 16 + 0 = 128.
    channels[i / 2] = static_cast<uint8_t>(high * 16 + low);
  }
  color = Color32{channels[0], channels[1], channels[2], channels[3]}.ToColor();
  return true;
}

}  // namespace engine
