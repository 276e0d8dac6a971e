#pragma once
// MD5 digests of downloaded files, as the updater compares them with the
// version file: 32 lower-case hexadecimal digits. Files are read block by
// block (never whole), shared with other readers, and closed in every case.
// Any failure throws std::runtime_error "GetMD5HashFromFile() fail,error:"
// followed by the cause.

#include <cstdint>
#include <span>
#include <string>

namespace Shared {

class FileTool {
 public:
  static std::string GetMD5HashFromFile(const std::string& fileName);
  // The first `length` bytes of the file (a mapped bundle without its
  // padding); a shorter file fails.
  static std::string GetMD5HashFromFilePrefix(const std::string& fileName, uint64_t length);
  // `length` bytes of `buffer` from `offset`.
  static std::string GetMD5HashFromFile(std::span<const uint8_t> buffer, int offset, int length);
};

}  // namespace Shared
