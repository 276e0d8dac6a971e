#include "engine/assets/BundleFormat.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <unordered_set>

namespace engine {
namespace {

uint16_t ReadU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t ReadU32(const uint8_t* p) {
  return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}
uint64_t ReadU64(const uint8_t* p) { return uint64_t{ReadU32(p)} | (uint64_t{ReadU32(p + 4)} << 32); }

void PutU16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
void PutU64(std::vector<uint8_t>& out, uint64_t v) {
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void SetU32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>(v >> (8 * i));
}
void SetU64(std::vector<uint8_t>& out, size_t at, uint64_t v) {
  for (int i = 0; i < 8; ++i) out[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

bool Fail(std::string* error, std::string reason) {
  if (error) *error = std::move(reason);
  return false;
}

// Empty when the name is acceptable, else why not.
std::string CheckName(std::string_view name, const char* what) {
  if (name.empty()) return std::string(what) + " is empty";
  if (name.size() > BundleFormat::kMaxNameLength)
    return std::string(what) + " is longer than " + std::to_string(BundleFormat::kMaxNameLength) + " bytes";
  if (name.find('\0') != std::string_view::npos) return std::string(what) + " holds a NUL byte";
  return {};
}

}  // namespace

std::string AsciiLower(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

uint32_t BundleFormat::Crc32(std::span<const uint8_t> bytes) {
  uLong crc = crc32(0L, Z_NULL, 0);
  // zlib takes a uInt length: feed large spans in pieces.
  size_t done = 0;
  while (done < bytes.size()) {
    size_t chunk = std::min<size_t>(bytes.size() - done, 1u << 30);
    crc = crc32(crc, bytes.data() + done, static_cast<uInt>(chunk));
    done += chunk;
  }
  return static_cast<uint32_t>(crc);
}

bool BundleFormat::ReadTotalLength(std::span<const uint8_t> header, uint64_t* total, std::string* error) {
  if (header.size() < kHeaderSize)
    return Fail(error, "truncated: " + std::to_string(header.size()) + " bytes, shorter than the " +
                           std::to_string(kHeaderSize) + "-byte header");
  if (std::memcmp(header.data(), kMagic, sizeof kMagic) != 0) return Fail(error, "not an asset bundle (bad magic)");
  uint32_t version = ReadU32(header.data() + 8);
  if (version != kVersion)
    return Fail(error, "unsupported format version " + std::to_string(version) + " (expected " +
                           std::to_string(kVersion) + ")");
  uint64_t length = ReadU64(header.data() + 16);
  if (length < kHeaderSize + 2 || length > kMaxTotalLength)
    return Fail(error, "corrupt header: total length " + std::to_string(length) + " is out of range");
  *total = length;
  return true;
}

std::optional<BundleImage> BundleImage::Parse(std::span<const uint8_t> bytes, std::string* error) {
  BundleImage image;
  uint64_t total = Check(bytes, image, error);
  if (total == 0) return std::nullopt;
  auto own = std::make_shared<const std::vector<uint8_t>>(bytes.begin(), bytes.begin() + static_cast<ptrdiff_t>(total));
  image.data_ = *own;
  image.owner_ = std::move(own);
  return image;
}

std::optional<BundleImage> BundleImage::Parse(std::vector<uint8_t>&& bytes, std::string* error) {
  BundleImage image;
  uint64_t total = Check(bytes, image, error);
  if (total == 0) return std::nullopt;
  bytes.resize(total);
  auto own = std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
  image.data_ = *own;
  image.owner_ = std::move(own);
  return image;
}

std::optional<BundleImage> BundleImage::Parse(std::shared_ptr<const void> owner, std::span<const uint8_t> bytes,
                                              std::string* error) {
  BundleImage image;
  uint64_t total = Check(bytes, image, error);
  if (total == 0) return std::nullopt;
  image.data_ = bytes.first(total);
  image.owner_ = std::move(owner);
  image.mapped_ = true;
  return image;
}

uint64_t BundleImage::Check(std::span<const uint8_t> bytes, BundleImage& image, std::string* error) {
  uint64_t total = 0;
  if (!BundleFormat::ReadTotalLength(bytes, &total, error)) return 0;
  if (total > bytes.size()) {
    Fail(error, "truncated: the header claims " + std::to_string(total) + " bytes, only " +
                    std::to_string(bytes.size()) + " are present");
    return 0;
  }
  const uint8_t* base = bytes.data();
  const uint32_t count = ReadU32(base + 12);
  const uint64_t data_start = ReadU32(base + 24);
  const uint32_t stored_crc = ReadU32(base + 28);
  if (data_start < BundleFormat::kHeaderSize + 2 || data_start > total) {
    Fail(error, "corrupt header: data start " + std::to_string(data_start) + " lies outside the bundle");
    return 0;
  }
  // Every index entry takes at least its fixed part and one name byte.
  const uint64_t index_room = data_start - BundleFormat::kHeaderSize;
  if (count > index_room / (BundleFormat::kIndexEntryFixedSize + 1)) {
    Fail(error, "corrupt header: " + std::to_string(count) + " entries cannot fit in an index of " +
                    std::to_string(index_room) + " bytes");
    return 0;
  }
  const uint32_t crc = BundleFormat::Crc32(bytes.subspan(BundleFormat::kHeaderSize, total - BundleFormat::kHeaderSize));
  if (crc != stored_crc) {
    Fail(error, "corrupt data: CRC mismatch");
    return 0;
  }

  image.crc_ = crc;
  uint64_t at = BundleFormat::kHeaderSize;
  auto remaining = [&] { return data_start - at; };

  if (remaining() < 2) {
    Fail(error, "corrupt index: no room for the bundle name");
    return 0;
  }
  uint16_t bundle_name_length = ReadU16(base + at);
  at += 2;
  if (bundle_name_length > remaining()) {
    Fail(error, "corrupt index: the bundle name runs past the index");
    return 0;
  }
  image.bundle_name_.assign(reinterpret_cast<const char*>(base + at), bundle_name_length);
  at += bundle_name_length;
  if (std::string why = CheckName(image.bundle_name_, "the bundle name"); !why.empty()) {
    Fail(error, "corrupt index: " + why);
    return 0;
  }

  image.entries_.reserve(count);
  std::unordered_set<std::string> seen;
  for (uint32_t i = 0; i < count; ++i) {
    const std::string where = "corrupt index: entry " + std::to_string(i) + ": ";
    if (remaining() < BundleFormat::kIndexEntryFixedSize) {
      Fail(error, where + "runs past the index");
      return 0;
    }
    const uint8_t* p = base + at;
    BundleEntry entry;
    if (!IsStorableAssetKind(p[0])) {
      Fail(error, where + "unknown type " + std::to_string(p[0]));
      return 0;
    }
    entry.type = static_cast<AssetKind>(p[0]);
    if (p[1] != 0) {
      Fail(error, where + "reserved byte is not 0");
      return 0;
    }
    uint16_t name_length = ReadU16(p + 2);
    entry.offset = ReadU64(p + 4);
    entry.size = ReadU64(p + 12);
    at += BundleFormat::kIndexEntryFixedSize;
    if (name_length > remaining()) {
      Fail(error, where + "name runs past the index");
      return 0;
    }
    entry.name.assign(reinterpret_cast<const char*>(base + at), name_length);
    at += name_length;
    if (std::string why = CheckName(entry.name, "name"); !why.empty()) {
      Fail(error, where + why);
      return 0;
    }
    if (entry.offset < data_start || entry.offset > total || entry.size > total - entry.offset) {
      Fail(error, where + "'" + entry.name + "' lies outside the data area");
      return 0;
    }
    std::string key = std::to_string(static_cast<int>(entry.type)) + ":" + AsciiLower(entry.name);
    if (!seen.insert(std::move(key)).second) {
      Fail(error, where + "'" + entry.name + "' repeats the name of another " + AssetKindName(entry.type));
      return 0;
    }
    image.entries_.push_back(std::move(entry));
  }
  if (at != data_start) {
    Fail(error, "corrupt index: it ends at " + std::to_string(at) + ", the data starts at " + std::to_string(data_start));
    return 0;
  }

  // No two entries may share bytes (empty entries take no room).
  std::vector<const BundleEntry*> by_offset;
  by_offset.reserve(image.entries_.size());
  for (const auto& entry : image.entries_)
    if (entry.size > 0) by_offset.push_back(&entry);
  std::sort(by_offset.begin(), by_offset.end(),
            [](const BundleEntry* a, const BundleEntry* b) { return a->offset < b->offset; });
  for (size_t i = 1; i < by_offset.size(); ++i) {
    if (by_offset[i]->offset < by_offset[i - 1]->offset + by_offset[i - 1]->size) {
      Fail(error, "corrupt index: '" + by_offset[i - 1]->name + "' and '" + by_offset[i]->name + "' overlap");
      return 0;
    }
  }

  return total;
}

bool BundleWriter::Add(AssetKind type, std::string name, std::vector<uint8_t> bytes, std::string* error) {
  if (!IsStorableAssetKind(static_cast<uint8_t>(type)))
    return Fail(error, std::string("a ") + AssetKindName(type) + " cannot be stored as an entry");
  if (std::string why = CheckName(name, "the asset name"); !why.empty()) return Fail(error, why);
  const std::string lower = AsciiLower(name);
  for (const auto& other : entries_) {
    if (other.type == type && AsciiLower(other.name) == lower)
      return Fail(error, "'" + name + "' repeats the name of the " + AssetKindName(type) + " '" + other.name + "'");
  }
  entries_.push_back({type, std::move(name), std::move(bytes)});
  return true;
}

std::vector<uint8_t> BundleWriter::Finish(std::string* error) const {
  if (std::string why = CheckName(bundle_name_, "the bundle name"); !why.empty()) {
    Fail(error, why);
    return {};
  }
  std::vector<uint8_t> out(BundleFormat::kHeaderSize, 0);
  std::memcpy(out.data(), BundleFormat::kMagic, sizeof BundleFormat::kMagic);
  SetU32(out, 8, BundleFormat::kVersion);
  SetU32(out, 12, static_cast<uint32_t>(entries_.size()));

  PutU16(out, static_cast<uint16_t>(bundle_name_.size()));
  out.insert(out.end(), bundle_name_.begin(), bundle_name_.end());
  uint64_t data_start = out.size();
  for (const auto& entry : entries_) data_start += BundleFormat::kIndexEntryFixedSize + entry.name.size();

  uint64_t offset = data_start;
  for (const auto& entry : entries_) {
    out.push_back(static_cast<uint8_t>(entry.type));
    out.push_back(0);
    PutU16(out, static_cast<uint16_t>(entry.name.size()));
    PutU64(out, offset);
    PutU64(out, entry.bytes.size());
    out.insert(out.end(), entry.name.begin(), entry.name.end());
    offset += entry.bytes.size();
  }
  for (const auto& entry : entries_) out.insert(out.end(), entry.bytes.begin(), entry.bytes.end());
  if (out.size() > BundleFormat::kMaxTotalLength) {
    Fail(error, "the bundle would be larger than " + std::to_string(BundleFormat::kMaxTotalLength) + " bytes");
    return {};
  }
  SetU64(out, 16, out.size());
  SetU32(out, 24, static_cast<uint32_t>(data_start));
  SetU32(out, 28, BundleFormat::Crc32(std::span<const uint8_t>(out).subspan(BundleFormat::kHeaderSize)));
  return out;
}

}  // namespace engine
