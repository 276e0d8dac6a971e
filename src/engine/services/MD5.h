#pragma once
// MD5 digests (RFC 1321, through Nettle) as 32 lower-case hexadecimal
// digits, two per byte in digest order: of text (its UTF-8 bytes), of a byte
// range, of a whole file and of a file's first bytes (a downloaded bundle
// followed by padding is checked without the padding).
//
// Files are read in blocks and never held whole in memory. Failures (a file
// that cannot be opened or read, a range or prefix beyond the data) throw
// std::runtime_error whose message names the cause; callers that must phrase
// their own error wrap it.

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace engine {

class MD5 {
 public:
  using Digest = std::array<uint8_t, 16>;

  MD5();
  ~MD5();
  MD5(MD5&&) noexcept;
  MD5& operator=(MD5&&) noexcept;

  // Incremental use: Update any number of times, then Final once.
  void Update(std::span<const uint8_t> bytes);
  void Update(std::string_view bytes);
  Digest Final();
  std::string FinalHex();

  static std::string Hex(std::string_view text);
  static std::string Hex(std::span<const uint8_t> bytes);
  // `length` bytes of `bytes` from `offset`.
  static std::string HexOfRange(std::span<const uint8_t> bytes, size_t offset, size_t length);
  static std::string HexOfFile(const std::string& path);
  // The first `length` bytes of the file; a shorter file throws.
  static std::string HexOfFilePrefix(const std::string& path, uint64_t length);

  static std::string ToHex(std::span<const uint8_t> bytes);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace engine
