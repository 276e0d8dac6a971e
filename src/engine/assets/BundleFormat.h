#pragma once
// The asset-bundle container: a file format of our own, read by AssetBundle
// and written by BundleWriter (the packing tool and tests).
//
//   offset  size  field (integers little-endian)
//   0       8     magic "MVBUNDLE"
//   8       4     format version (1)
//   12      4     entry count
//   16      8     total length: the container's bytes from its first byte.
//                 Bytes after that are not part of the bundle and are
//                 ignored: bundle files may carry padding at their end.
//   24      4     data start: offset of the first byte after the index
//   28      4     CRC-32 (zlib polynomial) of the bytes [32, total length)
//   32      2+n   bundle name: u16 length n (1..1024), n bytes of UTF-8
//           ...   index, entry count times:
//                   u8  type (an AssetKind that can be stored)
//                   u8  reserved, 0
//                   u16 name length n (1..1024)
//                   u64 offset of the entry's bytes from the container start
//                   u64 size of the entry's bytes
//                   n bytes of name (UTF-8, no NUL)
//   data start    the entries' bytes; each entry lies inside
//                 [data start, total length) and no two overlap.
//
// Names are the asset names the game asks for (a file name without its
// kind's extension). Lookups ignore ASCII case; two entries of one type may
// not share a name that way.
//
// The reader trusts nothing: every length, offset and count is checked
// against the bytes present, the index must end exactly at data start, and
// the CRC must match. A failure gives a one-line reason; the caller logs it
// and treats the bundle as missing. Entry payloads (JSON, PNG metadata) are
// checked when an asset is loaded, not here.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"

namespace engine {

struct BundleEntry {
  AssetKind type = AssetKind::TextAsset;
  std::string name;
  uint64_t offset = 0;
  uint64_t size = 0;
};

struct BundleFormat {
  static constexpr char kMagic[8] = {'M', 'V', 'B', 'U', 'N', 'D', 'L', 'E'};
  static constexpr uint32_t kVersion = 1;
  static constexpr size_t kHeaderSize = 32;
  static constexpr size_t kIndexEntryFixedSize = 20;
  static constexpr size_t kMaxNameLength = 1024;
  // Bundles are opened whole into memory; nothing we ship comes near this.
  static constexpr uint64_t kMaxTotalLength = uint64_t{1} << 31;

  // Reads the fixed header's total length, so that a reader knows how many
  // bytes of a file belong to the container. False with a reason when the
  // header is short or not ours.
  static bool ReadTotalLength(std::span<const uint8_t> header, uint64_t* total, std::string* error);

  static uint32_t Crc32(std::span<const uint8_t> bytes);
};

// A checked container held in memory.
class BundleImage {
 public:
  // Checks `bytes` (which may run on past the container's end) and keeps a
  // copy of the container's own bytes. nullopt with a reason on any fault.
  static std::optional<BundleImage> Parse(std::span<const uint8_t> bytes, std::string* error);
  // The same, taking over `bytes` instead of copying them.
  static std::optional<BundleImage> Parse(std::vector<uint8_t>&& bytes, std::string* error);
  // The same over bytes that `owner` keeps alive (a mapped file): neither
  // copied nor taken, only held as long as the image or a copy of it is.
  static std::optional<BundleImage> Parse(std::shared_ptr<const void> owner, std::span<const uint8_t> bytes,
                                          std::string* error);

  const std::string& bundleName() const { return bundle_name_; }
  const std::vector<BundleEntry>& entries() const { return entries_; }
  std::span<const uint8_t> Bytes(const BundleEntry& entry) const { return data_.subspan(entry.offset, entry.size); }
  // The container's own bytes, padding excluded.
  std::span<const uint8_t> containerBytes() const { return data_; }
  uint32_t crc() const { return crc_; }
  // Whether the bytes are a mapped file's (the owner overload of Parse)
  // rather than a vector of the image's own.
  bool mapped() const { return mapped_; }

 private:
  // Checks the container at the start of `bytes` and fills everything but
  // data_; returns its total length, 0 on a fault.
  static uint64_t Check(std::span<const uint8_t> bytes, BundleImage& image, std::string* error);

  std::string bundle_name_;
  std::vector<BundleEntry> entries_;
  // The container's bytes and what keeps them: a vector of the image's own
  // or a mapping. Copies of an image share them.
  std::shared_ptr<const void> owner_;
  std::span<const uint8_t> data_;
  uint32_t crc_ = 0;
  bool mapped_ = false;
};

// Builds a container. Entries keep the order they were added in.
class BundleWriter {
 public:
  explicit BundleWriter(std::string bundleName) : bundle_name_(std::move(bundleName)) {}

  // False with a reason for a name that is empty, too long, holds a NUL or
  // repeats (ASCII case ignored) the name of an entry of the same type, and
  // for a type that cannot be stored.
  bool Add(AssetKind type, std::string name, std::vector<uint8_t> bytes, std::string* error);
  bool Add(AssetKind type, std::string name, std::string_view bytes, std::string* error) {
    return Add(type, std::move(name), std::vector<uint8_t>(bytes.begin(), bytes.end()), error);
  }
  // The container bytes; empty with a reason when the bundle name is bad.
  std::vector<uint8_t> Finish(std::string* error) const;

 private:
  struct Pending {
    AssetKind type;
    std::string name;
    std::vector<uint8_t> bytes;
  };
  std::string bundle_name_;
  std::vector<Pending> entries_;
};

// ASCII lower case, the folding asset-name lookups use.
std::string AsciiLower(std::string_view text);

}  // namespace engine
