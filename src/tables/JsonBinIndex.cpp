/*
 * Reads and writes files that store a table's rows behind a key index, so one row can be fetched
 * without loading the rest. Open checks the row count against the file size, loads the index bytes
 * and has ParseIndex turn them into OffsetConfigDic, Entries and dataBegin. The file handle is
 * then kept for ReadRow, which finds the packed entry and passes it to ReadPacked. Row offsets
 * count from dataBegin, so the index must be parsed before a row is read. JsonBinWriter produces
 * the same layout from rows in memory.
 */
#include "tables/JsonBinIndex.h"

#include <cstring>

namespace Config {

int32_t BytesToInt32(const uint8_t* b) {
  // Each byte is widened to unsigned before its shift, so a top byte of 0x80 or more does not
  // overflow a signed int. Bytes 01 02 00 00 give 1 + 2 * 256 = 513.
  uint32_t v = static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
               static_cast<uint32_t>(b[2]) << 16 | static_cast<uint32_t>(b[3]) << 24;
  return static_cast<int32_t>(v);
}

int64_t BytesToInt64(const uint8_t* b) {
  uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = v << 8 | b[i];
  return static_cast<int64_t>(v);
}

namespace {

constexpr int64_t kHeadSize = 4;
constexpr int64_t kEntrySize = 16;

bool Fail(std::string* error, const char* reason) {
  if (error) *error = reason;
  return false;
}

}  // namespace

JsonBinIndex::~JsonBinIndex() { Close(); }

void JsonBinIndex::Close() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  fileSize_ = 0;
  OffsetConfigDic.Clear();
  Entries.clear();
  dataBegin = 0;
}

bool JsonBinIndex::Holds(int64_t packed) const {
  return dataBegin + PackedOffset(packed) + int64_t{PackedLength(packed)} <= fileSize_;
}

bool JsonBinIndex::ParseIndex(const uint8_t* bytes, size_t size, std::string* error) {
  OffsetConfigDic.Clear();
  Entries.clear();
  dataBegin = 0;
  if (size < static_cast<size_t>(kHeadSize)) return Fail(error, "file shorter than its row count");
  int32_t count = BytesToInt32(bytes);
  if (count < 0) return Fail(error, "negative row count");
  // Computed in 64 bits, since 16 times a large count would not fit in 32. Two rows give 4 + 32 =
  // 36, which is also where the row data begins.
  int64_t indexEnd = kHeadSize + kEntrySize * static_cast<int64_t>(count);
  if (indexEnd > static_cast<int64_t>(size)) return Fail(error, "index runs past the end of the file");
  OffsetConfigDic.Reserve(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) {
    const uint8_t* entry = bytes + kHeadSize + kEntrySize * i;
    int64_t key = BytesToInt64(entry);
    int32_t offset = BytesToInt32(entry + 8);
    int32_t length = BytesToInt32(entry + 12);
    if (offset < 0 || length < 0) {
      OffsetConfigDic.Clear();
      Entries.clear();
      return Fail(error, "index entry with a negative offset or length");
    }
    OffsetConfigDic.Set(key, Pack(offset, length));
    Entries.emplace_back(key, Pack(offset, length));
  }
  dataBegin = indexEnd;
  return true;
}

bool JsonBinIndex::Open(const std::filesystem::path& path, std::string* error) {
  Close();
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return Fail(error, "cannot open the index file");
  if (std::fseek(file, 0, SEEK_END) != 0) {
    std::fclose(file);
    return Fail(error, "cannot size the index file");
  }
  long size = std::ftell(file);
  std::fseek(file, 0, SEEK_SET);
  uint8_t head[4];
  if (size < kHeadSize || std::fread(head, 1, 4, file) != 4) {
    std::fclose(file);
    return Fail(error, "file shorter than its row count");
  }
  int32_t count = BytesToInt32(head);
  // The count is checked before it sizes the buffer, so a damaged one cannot cause a huge
  // allocation.
  if (count < 0 || kHeadSize + kEntrySize * static_cast<int64_t>(count) > size) {
    std::fclose(file);
    return Fail(error, count < 0 ? "negative row count" : "index runs past the end of the file");
  }
  std::vector<uint8_t> index(static_cast<size_t>(kHeadSize + kEntrySize * count));
  std::memcpy(index.data(), head, 4);
  if (std::fread(index.data() + 4, 1, index.size() - 4, file) != index.size() - 4 ||
      !ParseIndex(index.data(), index.size(), error)) {
    std::fclose(file);
    // ParseIndex gives its own reason; this one covers a short read, provided the caller passed in
    // an empty string.
    if (error && error->empty()) *error = "cannot read the index";
    return false;
  }
  file_ = file;
  fileSize_ = size;
  return true;
}

std::optional<std::string> JsonBinIndex::ReadRow(int64_t key) {
  const int64_t* packed = OffsetConfigDic.Find(key);
  if (!packed) return std::nullopt;
  return ReadPacked(*packed);
}

std::optional<std::string> JsonBinIndex::ReadPacked(int64_t packed) {
  if (!file_) return std::nullopt;
  int64_t start = dataBegin + PackedOffset(packed);
  int64_t length = PackedLength(packed);
  if (PackedOffset(packed) < 0 || length < 0 || start > fileSize_) return std::nullopt;
  // In a file of 100 bytes, a row at 90 with length 20 is read as 10 bytes; one starting exactly
  // at 100 gives an empty text rather than none.
  if (start + length > fileSize_) length = fileSize_ - start;  // stop at the end of the file
  if (std::fseek(file_, static_cast<long>(start), SEEK_SET) != 0) return std::nullopt;
  std::string text(static_cast<size_t>(length), '\0');
  size_t got = std::fread(text.data(), 1, text.size(), file_);
  text.resize(got);
  return text;
}

std::string JsonBinWriter::Bytes() const {
  std::string out;
  auto put = [&out](uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  put(static_cast<uint32_t>(rows_.size()), 4);
  uint64_t offset = 0;
  for (const auto& row : rows_) {
    put(static_cast<uint64_t>(row.key), 8);
    // Offsets run from the first row, not from the file start: rows of 10 and 7 bytes get 0 and
    // 10, and the second lies at 36 + 10 = 46. The reader takes them as signed 32-bit, so a row
    // must start below 2^31.
    put(offset, 4);
    put(row.json.size(), 4);
    offset += row.json.size();
  }
  for (const auto& row : rows_) out += row.json;
  return out;
}

bool JsonBinWriter::WriteTo(const std::filesystem::path& path) const {
  std::string bytes = Bytes();
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // fclose comes first so that the file is closed even after a short write; its result counts
  // because buffered bytes may still fail to be written there.
  return std::fclose(file) == 0 && ok;
}

}  // namespace Config
