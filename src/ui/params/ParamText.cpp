#include "ui/params/ParamText.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

#include "qz/Format.h"
#include "qz/ToolsInner.h"

namespace {

constexpr const char* kNotANumber = "Input string was not in a correct format.";

bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Blanks, then an optional sign; the digits that follow in `digits`.
bool SplitSign(std::string_view text, std::string_view& digits) {
  digits = Trim(text);
  bool negative = false;
  if (!digits.empty() && (digits[0] == '+' || digits[0] == '-')) {
    negative = digits[0] == '-';
    digits.remove_prefix(1);
  }
  if (digits.empty()) throw Qz::FormatException(kNotANumber);
  for (char c : digits)
    if (c < '0' || c > '9') throw Qz::FormatException(kNotANumber);
  return negative;
}

[[noreturn]] void Overflow(const char* range) {
  throw std::overflow_error(Qz::Format("Value was either too large or too small for {0}.", range));
}

}  // namespace

int64_t ParamText::SignedInteger(std::string_view text, int64_t min, int64_t max, const char* range) {
  std::string_view digits;
  const bool negative = SplitSign(text, digits);
  uint64_t magnitude = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
  (void)end;
  const uint64_t limit = negative ? static_cast<uint64_t>(-(min + 1)) + 1 : static_cast<uint64_t>(max);
  if (ec == std::errc::result_out_of_range || magnitude > limit) Overflow(range);
  if (negative) return magnitude == 0 ? 0 : -static_cast<int64_t>(magnitude - 1) - 1;
  return static_cast<int64_t>(magnitude);
}

uint64_t ParamText::UnsignedInteger(std::string_view text, uint64_t max, const char* range) {
  std::string_view digits;
  const bool negative = SplitSign(text, digits);
  uint64_t magnitude = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
  (void)end;
  if (ec == std::errc::result_out_of_range || magnitude > max) Overflow(range);
  if (negative && magnitude != 0) Overflow(range);  // "-0" is zero
  return magnitude;
}

float ParamText::ToFloat(std::string_view text) { return Qz::ToolsInner::ParseFloat(text); }

double ParamText::ToDouble(std::string_view text) { return Qz::ToolsInner::ParseDouble(text); }
