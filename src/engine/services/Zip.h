#pragma once
// Zip archives through libzip: a reader (from a file or from memory) with a
// guarded extraction, and a writer.
//
// Extraction (ZipReader::ExtractTo) writes entries in archive order below the
// target folder, creating folders as needed. It refuses, without writing
// anything for them, every entry that could land outside the folder or
// change what the folder points at: names that are absolute ("/x", "\x",
// "C:x") or have a ".." step ("../x", "a/../../x", "a\..\x"), and entries
// stored as symbolic links. Refused entries are logged as warnings and
// listed in the result; the other entries are still extracted. Without
// `overwrite`, files that already exist are kept (and listed).
//
// Errors (an unreadable or corrupt archive, a wrong password, a file that
// cannot be written) throw engine::ZipError. Threads: one archive object per
// thread.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct zip;

namespace engine {

class ZipError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ZipEntryInfo {
  std::string name;
  uint64_t size = 0;
  uint64_t compressedSize = 0;
  bool isDirectory = false;  // the name ends in "/"
  bool isSymlink = false;    // stored with Unix symbolic-link attributes
};

class ZipReader {
 public:
  // An empty password opens without one.
  static ZipReader Open(const std::string& path, const std::string& password = "");
  static ZipReader OpenBytes(std::vector<uint8_t> bytes, const std::string& password = "");
  ~ZipReader();
  ZipReader(ZipReader&&) noexcept;
  ZipReader& operator=(ZipReader&&) noexcept;

  size_t entryCount() const;
  ZipEntryInfo Entry(size_t index) const;
  std::vector<ZipEntryInfo> Entries() const;
  std::optional<size_t> Find(std::string_view name) const;
  std::vector<uint8_t> Read(size_t index) const;

  struct ExtractResult {
    std::vector<std::string> written;  // paths of the files written
    std::vector<std::string> refused;  // entry names not written: unsafe names, links
    std::vector<std::string> kept;     // existing files left alone (no overwrite)
  };
  // An empty folder means the current working folder.
  ExtractResult ExtractTo(const std::string& folder, bool overwrite = true) const;

  // A relative name without ".." steps (both separators count).
  static bool IsSafeEntryName(std::string_view name);

 private:
  ZipReader() = default;
  std::string label_;
  std::unique_ptr<std::vector<uint8_t>> bytes_;  // backing store of an in-memory archive
  zip* archive_ = nullptr;
};

class ZipWriter {
 public:
  // Creates or replaces the archive; nothing is on disk until Close().
  explicit ZipWriter(const std::string& path);
  // Closes if Close() was not called; a failure then is logged.
  ~ZipWriter();
  ZipWriter(const ZipWriter&) = delete;
  ZipWriter& operator=(const ZipWriter&) = delete;

  // Compression levels 1..9 deflate; 0 stores.
  void AddFile(const std::string& nameInZip, const std::string& sourcePath, int compressionLevel = 5);
  void AddBytes(const std::string& nameInZip, std::span<const uint8_t> bytes, int compressionLevel = 5);
  void AddBytes(const std::string& nameInZip, std::string_view bytes, int compressionLevel = 5);
  void AddDirectory(const std::string& nameInZip);
  // Writes the archive (libzip writes no file for an archive without entries).
  void Close();

 private:
  void SetLevel(int64_t index, int compressionLevel);
  std::string path_;
  zip* archive_ = nullptr;
};

}  // namespace engine
