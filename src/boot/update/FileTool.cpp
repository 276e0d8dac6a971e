/*
 * Computes MD5 digests of a whole file, of its first bytes or of part of a buffer, all through one
 * wrapper that gives failures a common message.
 */
#include "boot/update/FileTool.h"

#include <exception>
#include <stdexcept>

#include "engine/services/MD5.h"

namespace Shared {

namespace {

constexpr const char* kFailure = "GetMD5HashFromFile() fail,error:";

template <class F>
std::string Guarded(F digest) {
  try {
    return digest();
  } catch (const std::exception& e) {
    // The original exception type is lost here; only its text survives behind the prefix.
    throw std::runtime_error(std::string(kFailure) + e.what());
  }
}

}  // namespace

std::string FileTool::GetMD5HashFromFile(const std::string& fileName) {
  return Guarded([&] { return engine::MD5::HexOfFile(fileName); });
}

std::string FileTool::GetMD5HashFromFilePrefix(const std::string& fileName, uint64_t length) {
  return Guarded([&] { return engine::MD5::HexOfFilePrefix(fileName, length); });
}

std::string FileTool::GetMD5HashFromFile(std::span<const uint8_t> buffer, int offset, int length) {
  return Guarded([&] {
    // Checked before the casts, which would turn -1 into a huge size; thrown inside the lambda so
    // that this error gets the prefix too.
    if (offset < 0 || length < 0) throw std::out_of_range("negative offset or length");
    return engine::MD5::HexOfRange(buffer, static_cast<size_t>(offset), static_cast<size_t>(length));
  });
}

}  // namespace Shared
