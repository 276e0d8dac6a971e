#pragma once
// A dotted version number: two to four parts, each a non-negative whole
// number ("1.2", "1.0.10", "2.3.0.1"). Parts compare from the left; a missing
// third or fourth part ranks below any present one, so 1.2 < 1.2.0 < 1.2.0.0.
//
// Parse throws engine::FormatException for anything else: fewer than two or
// more than four parts, an empty part, a sign, a non-digit, a part beyond
// the 32-bit range. White space around a part is allowed (a version read
// from a file that ends in a line break still parses).

#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class DottedVersion {
 public:
  static DottedVersion Parse(std::string_view text);
  static std::optional<DottedVersion> TryParse(std::string_view text);

  int partCount() const { return count_; }
  // A part by index; -1 for a part not present (third or fourth).
  int32_t Part(int index) const { return index < count_ ? parts_[index] : -1; }
  std::string ToString() const;

  std::strong_ordering operator<=>(const DottedVersion& other) const;
  bool operator==(const DottedVersion& other) const { return (*this <=> other) == 0; }

 private:
  std::array<int32_t, 4> parts_{};
  int count_ = 0;
};
