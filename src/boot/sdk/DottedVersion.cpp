/*
 * TryParse cuts the text at its dots and stores each piece as a number, giving nullopt at the
 * first bad piece; Parse turns that into an exception. Comparison reads parts through Part, so
 * versions of different lengths need no special case.
 */
#include "boot/sdk/DottedVersion.h"

#include <charconv>

#include "engine/system/FormatException.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace

std::optional<DottedVersion> DottedVersion::TryParse(std::string_view text) {
  DottedVersion version;
  size_t start = 0;
  while (true) {
    size_t dot = text.find('.', start);
    std::string_view piece = Trim(text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
    // The count is tested before storing, so a fifth piece never reaches the four-element array.
    // "1..2" and "1.2." both fail on an empty piece.
    if (version.count_ == 4 || piece.empty()) return std::nullopt;
    int32_t value = 0;
    auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    // from_chars stops at the first non-digit, so "1a" fails the end test. "-0" parses as 0 and is
    // caught only by its first character.
    if (error != std::errc() || end != piece.data() + piece.size() || value < 0 || piece.front() == '-')
      return std::nullopt;
    version.parts_[version.count_++] = value;
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  if (version.count_ < 2) return std::nullopt;
  return version;
}

DottedVersion DottedVersion::Parse(std::string_view text) {
  auto version = TryParse(text);
  if (!version) throw engine::FormatException("Version string portion was too short or too long, or not a number: \"" +
                                              std::string(text) + "\"");
  return *version;
}

std::string DottedVersion::ToString() const {
  std::string out;
  for (int i = 0; i < count_; ++i) {
    if (i) out += '.';
    out += std::to_string(parts_[i]);
  }
  return out;
}

std::strong_ordering DottedVersion::operator<=>(const DottedVersion& other) const {
  for (int i = 0; i < 4; ++i) {
    // Parts compare as numbers, so 1.10 ranks above 1.9.
    if (auto c = Part(i) <=> other.Part(i); c != 0) return c;
  }
  return std::strong_ordering::equal;
}
