#pragma once
// The ".jsonbin" index file of a lazily read table: the rows of a table
// asset stored one by one, with an index to find a row by its key without
// reading the others.
//
//   offset        size  field (integers little-endian)
//   0             4     count: int32, the number of rows
//   4 + 16 i      8     key: int64, the row's key
//   12 + 16 i     4     offset: int32, the row's start, counted from the
//                       start of the row data
//   16 + 16 i     4     length: int32, the row's length in bytes
//   4 + 16 count        row data: the rows' JSON objects back to back
//
// The index is read once when the file is opened; the file stays open and
// each row is read when asked for. The reader trusts nothing: a count that
// the file cannot hold, or an entry with a negative offset or length, makes
// the file unusable (Open fails); a row that runs past the end of the file
// is cut short there, and a row that starts beyond it reads as none.
// In memory each entry is kept packed as offset * 2^32 + length.
//
// The client keeps every table in memory (the load-all setting is on), so
// nothing reads these files in a normal run; they are written by a tool
// outside the client (and by JsonBinWriter in tests).
//
// Main thread only: lookups share one file position.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tables/OrderedDict.h"

namespace Config {

class JsonBinIndex {
 public:
  JsonBinIndex() = default;
  ~JsonBinIndex();
  JsonBinIndex(const JsonBinIndex&) = delete;
  JsonBinIndex& operator=(const JsonBinIndex&) = delete;

  // Opens the file and reads its index; false with a reason when the file
  // is missing or its index does not fit it (nothing is kept then).
  bool Open(const std::filesystem::path& path, std::string* error);
  void Close();
  bool isOpen() const { return file_ != nullptr; }

  // Key to packed offset and length, in index order; a repeated key keeps
  // the later entry.
  OrderedDict<int64_t, int64_t> OffsetConfigDic;
  // Every entry as (key, packed offset and length), in index order, repeated
  // keys included.
  std::vector<std::pair<int64_t, int64_t>> Entries;
  // File position of the row data.
  int64_t dataBegin = 0;
  // Whether the packed entry's row lies wholly inside the file.
  bool Holds(int64_t packed) const;

  // The text of the row stored under key; none without an entry.
  std::optional<std::string> ReadRow(int64_t key);
  // The text of an entry given as packed offset and length.
  std::optional<std::string> ReadPacked(int64_t packed);

  static int64_t Pack(int32_t offset, int32_t length) {
    return static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(offset)) << 32) |
                                static_cast<uint32_t>(length));
  }
  static int32_t PackedOffset(int64_t packed) { return static_cast<int32_t>(static_cast<uint64_t>(packed) >> 32); }
  static int32_t PackedLength(int64_t packed) { return static_cast<int32_t>(static_cast<uint64_t>(packed) & 0xFFFFFFFFu); }

  // Reads an index from bytes held in memory (the fuzzer and tests); the
  // same checks as Open. `dataBegin` and OffsetConfigDic are filled.
  bool ParseIndex(const uint8_t* bytes, size_t size, std::string* error);

 private:
  std::FILE* file_ = nullptr;
  int64_t fileSize_ = 0;
};

// Writes index files (tests and tools): rows in the order given.
class JsonBinWriter {
 public:
  void Add(int64_t key, std::string rowJson) { rows_.push_back({key, std::move(rowJson)}); }
  std::string Bytes() const;
  bool WriteTo(const std::filesystem::path& path) const;

 private:
  struct Row {
    int64_t key;
    std::string json;
  };
  std::vector<Row> rows_;
};

// Little-endian integers from the first bytes of a buffer.
int32_t BytesToInt32(const uint8_t* bytes);
int64_t BytesToInt64(const uint8_t* bytes);

}  // namespace Config
