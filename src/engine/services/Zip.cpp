/*
 * Reads, extracts and writes zip archives through libzip, turning its error codes into ZipError
 * with the archive's name in the message. A ZipReader owns an open read-only archive, plus the
 * bytes behind it when it came from memory; Entry, Read and ExtractTo all address entries by
 * index. A ZipWriter only queues entries: libzip reads their data and writes the archive in Close,
 * which the destructor calls if nobody has. After Close the writer's handle is null and further
 * additions throw.
 */
#include "engine/services/Zip.h"

#include <sys/stat.h>
#include <zip.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

// Returns a copy because libzip's text belongs to the error object and goes away with it.
std::string ErrorText(zip_error_t* error) {
  const char* text = zip_error_strerror(error);
  return text ? text : "unknown zip error";
}

// zip_open reports a bare code, so a temporary error object is built around it to get the text.
// The text must be copied out before zip_error_fini.
std::string OpenErrorText(int code) {
  zip_error_t error;
  zip_error_init_with_code(&error, code);
  std::string text = ErrorText(&error);
  zip_error_fini(&error);
  return text;
}

}  // namespace

// --- reader ------------------------------------------------------------------

ZipReader ZipReader::Open(const std::string& path, const std::string& password) {
  int code = 0;
  zip* archive = zip_open(path.c_str(), ZIP_RDONLY, &code);
  if (!archive) throw ZipError("cannot open archive " + path + ": " + OpenErrorText(code));
  ZipReader reader;
  reader.label_ = path;
  reader.archive_ = archive;
  // The password becomes the default for encrypted entries. It is not checked here; a wrong one
  // shows up when an entry is opened or read.
  if (!password.empty()) zip_set_default_password(archive, password.c_str());
  return reader;
}

ZipReader ZipReader::OpenBytes(std::vector<uint8_t> bytes, const std::string& password) {
  ZipReader reader;
  reader.label_ = "archive in memory";
  // The vector sits on the heap behind a unique_ptr so that its address and data stay put when the
  // reader is moved; libzip keeps a pointer into it.
  reader.bytes_ = std::make_unique<std::vector<uint8_t>>(std::move(bytes));
  zip_error_t error;
  zip_error_init(&error);
  // The 0 tells libzip not to free the buffer: the reader keeps ownership, and the bytes must
  // outlive the archive.
  zip_source_t* source = zip_source_buffer_create(reader.bytes_->data(), reader.bytes_->size(), 0, &error);
  if (!source) {
    std::string text = ErrorText(&error);
    zip_error_fini(&error);
    throw ZipError("cannot read archive in memory: " + text);
  }
  zip* archive = zip_open_from_source(source, ZIP_RDONLY, &error);
  if (!archive) {
    // A failed open leaves the source with the caller. After a successful one the archive owns it,
    // and freeing it here would be a double free.
    zip_source_free(source);
    std::string text = ErrorText(&error);
    zip_error_fini(&error);
    throw ZipError("cannot open archive in memory: " + text);
  }
  zip_error_fini(&error);
  reader.archive_ = archive;
  if (!password.empty()) zip_set_default_password(archive, password.c_str());
  return reader;
}

ZipReader::~ZipReader() {
  // Discard rather than close: the archive was opened read-only, so there is nothing to write
  // back.
  if (archive_) zip_discard(archive_);
}

// Clearing the other reader's handle keeps its destructor from discarding the archive a second
// time.
ZipReader::ZipReader(ZipReader&& other) noexcept
    : label_(std::move(other.label_)), bytes_(std::move(other.bytes_)), archive_(std::exchange(other.archive_, nullptr)) {}

ZipReader& ZipReader::operator=(ZipReader&& other) noexcept {
  if (this != &other) {
    // The old archive goes first, as it may still point into the old bytes_, which the assignment
    // below frees.
    if (archive_) zip_discard(archive_);
    label_ = std::move(other.label_);
    bytes_ = std::move(other.bytes_);
    archive_ = std::exchange(other.archive_, nullptr);
  }
  return *this;
}

size_t ZipReader::entryCount() const {
  zip_int64_t count = zip_get_num_entries(archive_, 0);
  // libzip returns -1 for a null archive, which is what a moved-from reader holds; that counts as
  // no entries.
  return count < 0 ? 0 : static_cast<size_t>(count);
}

ZipEntryInfo ZipReader::Entry(size_t index) const {
  zip_stat_t stat;
  zip_stat_init(&stat);
  if (zip_stat_index(archive_, index, 0, &stat) != 0) {
    throw ZipError("cannot read entry " + std::to_string(index) + " of " + label_ + ": " +
                   ErrorText(zip_get_error(archive_)));
  }
  ZipEntryInfo info;
  // libzip fills only the fields flagged in valid; the others fall back to an empty name or 0.
  info.name = (stat.valid & ZIP_STAT_NAME) && stat.name ? stat.name : "";
  info.size = (stat.valid & ZIP_STAT_SIZE) ? stat.size : 0;
  info.compressedSize = (stat.valid & ZIP_STAT_COMP_SIZE) ? stat.comp_size : 0;
  info.isDirectory = !info.name.empty() && info.name.back() == '/';
  zip_uint8_t system = 0;
  zip_uint32_t attributes = 0;
  if (zip_file_get_external_attributes(archive_, index, 0, &system, &attributes) == 0 && system == ZIP_OPSYS_UNIX) {
    // For entries made on Unix, the upper 16 bits hold the file mode. 0xA1FF0000 shifts down to
    // 0xA1FF, whose type bits 0xA000 mean a symbolic link. Entries from other systems keep the
    // default.
    info.isSymlink = ((attributes >> 16) & S_IFMT) == S_IFLNK;
  }
  return info;
}

std::vector<ZipEntryInfo> ZipReader::Entries() const {
  std::vector<ZipEntryInfo> out;
  size_t count = entryCount();
  out.reserve(count);
  for (size_t i = 0; i < count; ++i) out.push_back(Entry(i));
  return out;
}

std::optional<size_t> ZipReader::Find(std::string_view name) const {
  // zip_name_locate needs a terminated string, which a string_view does not promise.
  std::string key(name);
  zip_int64_t index = zip_name_locate(archive_, key.c_str(), 0);
  if (index < 0) return std::nullopt;
  return static_cast<size_t>(index);
}

namespace {

// Streams one entry to `sink` in blocks.
template <class Sink>
void ReadEntry(zip* archive, size_t index, const std::string& label, Sink sink) {
  zip_file_t* file = zip_fopen_index(archive, index, 0);
  if (!file) {
    throw ZipError("cannot open entry " + std::to_string(index) + " of " + label + ": " +
                   ErrorText(zip_get_error(archive)));
  }
  std::vector<uint8_t> block(64 * 1024);
  while (true) {
    zip_int64_t got = zip_fread(file, block.data(), block.size());
    if (got < 0) {
      // The error belongs to the open entry, so its text is taken before zip_fclose.
      std::string text = ErrorText(zip_file_get_error(file));
      zip_fclose(file);
      throw ZipError("cannot read entry " + std::to_string(index) + " of " + label + ": " + text);
    }
    if (got == 0) break;
    sink(block.data(), static_cast<size_t>(got));
  }
  zip_fclose(file);
}

}  // namespace

std::vector<uint8_t> ZipReader::Read(size_t index) const {
  std::vector<uint8_t> out;
  ReadEntry(archive_, index, label_, [&](const uint8_t* data, size_t n) { out.insert(out.end(), data, data + n); });
  return out;
}

// Accepts relative names with no ".." component, treating both slashes as separators on every
// platform. "a/../b" splits into "a", ".." and "b" and is refused, though it would stay inside the
// folder; "a..b" is one piece and passes.
bool ZipReader::IsSafeEntryName(std::string_view name) {
  if (name.empty()) return false;
  if (name.front() == '/' || name.front() == '\\') return false;
  if (name.size() >= 2 && name[1] == ':') return false;  // a drive letter
  size_t start = 0;
  // The <= lets the last piece be checked too; start then becomes size + 1 and ends the loop.
  while (start <= name.size()) {
    size_t end = name.find_first_of("/\\", start);
    if (end == std::string_view::npos) end = name.size();
    if (name.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

// Walks the entries in archive order and sorts files into written, kept and refused; accepted
// folders are created but listed nowhere. A refused entry is logged and skipped, while an input or
// output failure throws and leaves the files already extracted in place.
ZipReader::ExtractResult ZipReader::ExtractTo(const std::string& folder, bool overwrite) const {
  fs::path root = folder.empty() ? fs::current_path() : fs::path(folder);
  ExtractResult result;
  size_t count = entryCount();
  for (size_t i = 0; i < count; ++i) {
    ZipEntryInfo info = Entry(i);
    if (!IsSafeEntryName(info.name) || info.isSymlink) {
      Log::Warning("Zip: entry \"" + info.name + "\" of " + label_ + " refused (" +
                   (info.isSymlink ? "symbolic link" : "path outside the target folder") + ")");
      result.refused.push_back(info.name);
      continue;
    }
    fs::path target = root / fs::path(info.name);
    std::error_code ec;
    // Parents are created for files as well, because an archive need not hold entries for its
    // folders.
    fs::create_directories(info.isDirectory ? target : target.parent_path(), ec);
    if (ec) throw ZipError("cannot create folder for " + target.string() + ": " + ec.message());
    if (info.isDirectory) continue;
    if (!overwrite && fs::exists(target, ec)) {
      result.kept.push_back(target.string());
      continue;
    }
    std::FILE* out = std::fopen(target.c_str(), "wb");
    if (!out) throw ZipError("cannot write " + target.string() + ": " + std::strerror(errno));
    bool write_failed = false;
    try {
      ReadEntry(archive_, i, label_, [&](const uint8_t* data, size_t n) {
        // After a failed write the remaining blocks are still read but dropped; the failure is
        // reported once the entry ends.
        if (!write_failed && std::fwrite(data, 1, n, out) != n) write_failed = true;
      });
    } catch (...) {
      std::fclose(out);
      fs::remove(target, ec);  // no half-written file is left behind
      throw;
    }
    // stdio buffers writes, so a full disk may only show when fclose flushes the last bytes.
    if (std::fclose(out) != 0) write_failed = true;
    if (write_failed) {
      std::string cause = std::strerror(errno);
      fs::remove(target, ec);
      throw ZipError("cannot write " + target.string() + ": " + cause);
    }
    result.written.push_back(target.string());
  }
  return result;
}

// --- writer ------------------------------------------------------------------

ZipWriter::ZipWriter(const std::string& path) : path_(path) {
  int code = 0;
  // ZIP_TRUNCATE ignores whatever archive is already at this path, so entries start from none.
  archive_ = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (!archive_) throw ZipError("cannot create archive " + path + ": " + OpenErrorText(code));
}

ZipWriter::~ZipWriter() {
  if (!archive_) return;
  // An exception must not leave a destructor, so a failure here is only logged. Callers that need
  // to know whether the archive was written call Close themselves.
  try {
    Close();
  } catch (const std::exception& e) {
    Log::Error(e.what());
  }
}

void ZipWriter::SetLevel(int64_t index, int compressionLevel) {
  // Levels are clamped to 0 to 9, and 0 means stored without compression: -1 stores, 12 deflates
  // at 9.
  int level = compressionLevel < 0 ? 0 : (compressionLevel > 9 ? 9 : compressionLevel);
  zip_int32_t method = level == 0 ? ZIP_CM_STORE : ZIP_CM_DEFLATE;
  if (zip_set_file_compression(archive_, static_cast<zip_uint64_t>(index), method, static_cast<zip_uint32_t>(level)) != 0) {
    throw ZipError("cannot set compression in " + path_ + ": " + ErrorText(zip_get_error(archive_)));
  }
}

void ZipWriter::AddFile(const std::string& nameInZip, const std::string& sourcePath, int compressionLevel) {
  if (!archive_) throw ZipError("archive " + path_ + " is closed");
  std::error_code ec;
  if (!fs::is_regular_file(sourcePath, ec)) throw ZipError("cannot read " + sourcePath + ": no such file");
  // Start 0 and length -1 take the whole file. It is read at Close, so it must stay in place and
  // unchanged until then.
  zip_source_t* source = zip_source_file(archive_, sourcePath.c_str(), 0, -1);
  if (!source) throw ZipError("cannot read " + sourcePath + ": " + ErrorText(zip_get_error(archive_)));
  // An entry of the same name is replaced rather than duplicated.
  zip_int64_t index = zip_file_add(archive_, nameInZip.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
  if (index < 0) {
    // The source passes to the archive only when the add succeeds; until then it must be freed
    // here.
    zip_source_free(source);
    throw ZipError("cannot add " + nameInZip + " to " + path_ + ": " + ErrorText(zip_get_error(archive_)));
  }
  SetLevel(index, compressionLevel);
}

void ZipWriter::AddBytes(const std::string& nameInZip, std::span<const uint8_t> bytes, int compressionLevel) {
  if (!archive_) throw ZipError("archive " + path_ + " is closed");
  // libzip reads the data at Close(): hand it a copy it frees itself.
  void* copy = std::malloc(bytes.empty() ? 1 : bytes.size());
  if (!copy) throw ZipError("out of memory adding " + nameInZip);
  if (!bytes.empty()) std::memcpy(copy, bytes.data(), bytes.size());
  zip_source_t* source = zip_source_buffer(archive_, copy, bytes.size(), 1);
  if (!source) {
    std::free(copy);
    throw ZipError("cannot add " + nameInZip + " to " + path_ + ": " + ErrorText(zip_get_error(archive_)));
  }
  zip_int64_t index = zip_file_add(archive_, nameInZip.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
  if (index < 0) {
    // The source owns the copy by now, so freeing the source frees both.
    zip_source_free(source);
    throw ZipError("cannot add " + nameInZip + " to " + path_ + ": " + ErrorText(zip_get_error(archive_)));
  }
  SetLevel(index, compressionLevel);
}

void ZipWriter::AddBytes(const std::string& nameInZip, std::string_view bytes, int compressionLevel) {
  AddBytes(nameInZip, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()),
           compressionLevel);
}

void ZipWriter::AddDirectory(const std::string& nameInZip) {
  if (!archive_) throw ZipError("archive " + path_ + " is closed");
  // No overwrite flag here: adding a folder name that already exists throws, unlike adding a file.
  if (zip_dir_add(archive_, nameInZip.c_str(), ZIP_FL_ENC_UTF_8) < 0) {
    throw ZipError("cannot add folder " + nameInZip + " to " + path_ + ": " + ErrorText(zip_get_error(archive_)));
  }
}

void ZipWriter::Close() {
  if (!archive_) return;
  // The handle is cleared before closing, so after a failure neither a second Close nor the
  // destructor tries again.
  zip* archive = std::exchange(archive_, nullptr);
  if (zip_close(archive) != 0) {
    // A failed zip_close leaves the archive open; its error text is copied first, then the handle
    // is discarded.
    std::string text = ErrorText(zip_get_error(archive));
    zip_discard(archive);
    throw ZipError("cannot write archive " + path_ + ": " + text);
  }
}

}  // namespace engine
