/*
 * Computes MD5 digests of memory or files by feeding bytes to one Nettle context and reading the
 * result once. The one-shot Hex helpers run a local MD5 object through Update and FinalHex, and
 * the two file helpers share DigestFile, which does the same block by block. The finished flag in
 * State enforces the order: updates first, then a single Final.
 */
#include "engine/services/MD5.h"

#include <nettle/md5.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace engine {

// Nettle rather than OpenSSL: OpenSSL's digests need its library context
// started (its configuration file and providers, about 2 MB resident), for a
// digest Nettle computes with no start at all; GnuTLS loads Nettle anyway.
struct MD5::State {
  md5_ctx context;
  bool finished = false;
};

MD5::MD5() : state_(std::make_unique<State>()) { md5_init(&state_->context); }

// Defaulted here, where State is complete, because unique_ptr needs the full type to delete it.
MD5::~MD5() = default;
MD5::MD5(MD5&&) noexcept = default;
MD5& MD5::operator=(MD5&&) noexcept = default;

void MD5::Update(std::span<const uint8_t> bytes) {
  // Nettle resets the context when it hands out a digest, so a later update would silently begin a
  // new message.
  if (state_->finished) throw std::logic_error("MD5: Update after Final");
  if (!bytes.empty()) md5_update(&state_->context, bytes.size(), bytes.data());
}

void MD5::Update(std::string_view bytes) {
  Update(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

MD5::Digest MD5::Final() {
  if (state_->finished) throw std::logic_error("MD5: Final called twice");
  state_->finished = true;
  Digest digest{};
  static_assert(MD5_DIGEST_SIZE == std::tuple_size_v<Digest>);
  md5_digest(&state_->context, digest.size(), digest.data());
  return digest;
}

std::string MD5::FinalHex() {
  Digest digest = Final();
  return ToHex(digest);
}

std::string MD5::ToHex(std::span<const uint8_t> bytes) {
  static const char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (uint8_t b : bytes) {
    // High half first: 0xAF gives 'a', then 'f'.
    out += kHex[b >> 4];
    out += kHex[b & 15];
  }
  return out;
}

std::string MD5::Hex(std::string_view text) {
  MD5 md5;
  md5.Update(text);
  return md5.FinalHex();
}

std::string MD5::Hex(std::span<const uint8_t> bytes) {
  MD5 md5;
  md5.Update(bytes);
  return md5.FinalHex();
}

std::string MD5::HexOfRange(std::span<const uint8_t> bytes, size_t offset, size_t length) {
  // Subtracting after the offset check cannot wrap, as offset + length could. With 10 bytes and
  // offset 4, lengths up to 6 pass; offset 10 with length 0 gives the digest of no bytes.
  if (offset > bytes.size() || length > bytes.size() - offset) {
    throw std::out_of_range("MD5: range " + std::to_string(offset) + "+" + std::to_string(length) +
                            " is outside " + std::to_string(bytes.size()) + " bytes");
  }
  return Hex(bytes.subspan(offset, length));
}

namespace {

// Digests the file's first `limit` bytes (all of it when limit is none).
std::string DigestFile(const std::string& path, const uint64_t* limit) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) throw std::runtime_error("cannot open " + path + ": " + std::strerror(errno));
  MD5 md5;
  std::vector<uint8_t> block(64 * 1024);
  // Without a limit the loop ends at the first short read. With a limit of 100000 it asks for
  // 65536 bytes, then 34464, and stops as left reaches 0.
  uint64_t left = limit ? *limit : UINT64_MAX;
  uint64_t total = 0;
  bool failed = false;
  while (left > 0) {
    size_t want = static_cast<size_t>(std::min<uint64_t>(left, block.size()));
    size_t got = std::fread(block.data(), 1, want, file);
    if (got > 0) md5.Update(std::span<const uint8_t>(block.data(), got));
    total += got;
    left -= got;
    if (got < want) {
      // A short read means end of file or an error; ferror tells them apart and must be asked
      // before fclose.
      failed = std::ferror(file) != 0;
      break;
    }
  }
  std::fclose(file);
  if (failed) throw std::runtime_error("cannot read " + path);
  if (limit && total < *limit) {
    throw std::runtime_error(path + " holds " + std::to_string(total) + " bytes, fewer than " +
                             std::to_string(*limit));
  }
  return md5.FinalHex();
}

}  // namespace

std::string MD5::HexOfFile(const std::string& path) { return DigestFile(path, nullptr); }

std::string MD5::HexOfFilePrefix(const std::string& path, uint64_t length) { return DigestFile(path, &length); }

}  // namespace engine
