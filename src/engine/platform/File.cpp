/*
 * Implements the file and folder operations on std::filesystem and standard streams, turning
 * failures into the IOException family. Public methods first check their paths with RequireFile,
 * RequireDirectory or ParentMissing, which choose the exception type, and then do the work with
 * error codes that ThrowIO converts. Whole-file reads pass through ReadWhole and writes through
 * WriteWhole, while both listing methods share Enumerate, which filters names with
 * Directory::MatchesPattern. No state is kept between calls, so each check describes the disk only
 * at that moment.
 */
#include "engine/platform/File.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include <fmt/format.h>

namespace engine {
namespace fs = std::filesystem;
namespace {

// Paths are bytes on this platform: UTF-8 text passes through unchanged.
fs::path P(std::string_view path) { return fs::path(std::string(path)); }

// A bare name such as "a.txt" has an empty parent and means the working directory, so it does not
// count as missing. A parent that exists but is a regular file does.
bool ParentMissing(const fs::path& path) {
  auto parent = path.parent_path();
  std::error_code ec;
  return !parent.empty() && !fs::is_directory(parent, ec);
}

// The helpers that throw are marked noreturn, so callers need no return after them.
[[noreturn]] void ThrowFileNotFound(std::string_view path) {
  throw FileNotFoundException(fmt::format("Could not find file \"{}\"", path));
}
[[noreturn]] void ThrowDirectoryNotFound(std::string_view path) {
  throw DirectoryNotFoundException(fmt::format("Could not find a part of the path \"{}\"", path));
}
[[noreturn]] void ThrowIO(std::string_view what, std::string_view path, const std::error_code& ec) {
  throw IOException(fmt::format("{} \"{}\": {}", what, path, ec.message()));
}

// A file to read must exist as a regular file.
void RequireFile(std::string_view path) {
  std::error_code ec;
  auto p = P(path);
  // status() follows symbolic links, so a link to a regular file is accepted. The missing parent
  // is tested before the file-not-found case because callers tell the two exceptions apart.
  // Anything else that is not a regular file, such as a pipe, ends as file not found.
  auto status = fs::status(p, ec);
  if (fs::is_regular_file(status)) return;
  if (fs::is_directory(status)) throw IOException(fmt::format("\"{}\" is a folder, not a file", path));
  if (ParentMissing(p)) ThrowDirectoryNotFound(path);
  ThrowFileNotFound(path);
}

std::string ReadWhole(std::string_view path) {
  RequireFile(path);
  std::ifstream in(P(path), std::ios::binary);
  if (!in) throw IOException(fmt::format("Cannot open \"{}\" for reading", path));
  std::string data;
  in.seekg(0, std::ios::end);
  // Binary mode makes the end position equal to the byte count, which sizes the buffer in one
  // step. An empty file leaves the buffer empty, and the read of zero bytes passes the check
  // below.
  auto size = in.tellg();
  in.seekg(0, std::ios::beg);
  if (size > 0) data.resize(static_cast<size_t>(size));
  in.read(data.data(), static_cast<std::streamsize>(data.size()));
  // A short count means the file shrank after it was measured; that throws instead of returning a
  // tail of zero bytes.
  if (in.bad() || in.gcount() != static_cast<std::streamsize>(data.size()))
    throw IOException(fmt::format("Cannot read \"{}\"", path));
  return data;
}

void WriteWhole(std::string_view path, const void* data, size_t size, bool append) {
  auto p = P(path);
  std::error_code ec;
  // These checks come before the open because a failed stream gives no reason; they supply the
  // precise exception.
  if (ParentMissing(p)) ThrowDirectoryNotFound(path);
  if (fs::is_directory(p, ec)) throw IOException(fmt::format("\"{}\" is a folder, not a file", path));
  // Binary mode writes the bytes as given, with no line-break conversion. The app flag puts the
  // data at the end of the file, while trunc drops the old contents on opening.
  std::ofstream out(p, std::ios::binary | (append ? std::ios::app : std::ios::trunc));
  if (!out) throw IOException(fmt::format("Cannot open \"{}\" for writing", path));
  out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
  // Small writes may sit in the stream's buffer, so without the flush an error such as a full disk
  // would surface only in the destructor, where it is lost.
  out.flush();
  if (!out) throw IOException(fmt::format("Cannot write \"{}\"", path));
}

void StripBom(std::string& text) {
  // The casts matter where char is signed: there the byte 0xEF reads as -17 and would not equal
  // 0xEF. Text shorter than three bytes is left alone.
  if (text.size() >= 3 && static_cast<unsigned char>(text[0]) == 0xEF &&
      static_cast<unsigned char>(text[1]) == 0xBB && static_cast<unsigned char>(text[2]) == 0xBF)
    text.erase(0, 3);
}

void RequireDirectory(std::string_view path) {
  std::error_code ec;
  if (!fs::is_directory(P(path), ec)) ThrowDirectoryNotFound(path);
}

// With `files` true it lists regular files, otherwise folders. The pattern is tested on the
// entry's own name and only filters the output, so a recursive listing still descends into folders
// that do not match.
std::vector<std::string> Enumerate(std::string_view path, std::string_view pattern, bool recursive, bool files) {
  RequireDirectory(path);
  std::vector<std::string> out;
  std::error_code ec;
  auto base = P(path);
  auto take = [&](const fs::directory_entry& entry) {
    // A separate error code keeps one unreadable entry from disturbing the iterator's `ec`; such
    // an entry is just left out.
    std::error_code e;
    bool is_dir = entry.is_directory(e);
    bool wanted = files ? entry.is_regular_file(e) : is_dir;
    if (!wanted) return;
    if (!Directory::MatchesPattern(entry.path().filename().string(), pattern)) return;
    // Results keep the caller's spelling of the path. For "data" and the entry "data/a/b.txt" the
    // relative part is "a/b.txt" and the result "data/a/b.txt"; for "data/" no second slash is
    // added.
    auto rel = entry.path().lexically_relative(base).generic_string();
    std::string joined(path);
    if (!joined.empty() && joined.back() != '/') joined += '/';
    joined.append(rel.begin(), rel.end());
    out.push_back(std::move(joined));
  };
  if (recursive) {
    // Folders that deny access are skipped rather than failing the whole listing.
    fs::recursive_directory_iterator it(base, fs::directory_options::skip_permission_denied, ec), end;
    if (ec) ThrowIO("Cannot list", path, ec);
    for (; it != end; it.increment(ec)) {
      if (ec) ThrowIO("Cannot list", path, ec);
      take(*it);
    }
  } else {
    fs::directory_iterator it(base, fs::directory_options::skip_permission_denied, ec), end;
    if (ec) ThrowIO("Cannot list", path, ec);
    for (; it != end; it.increment(ec)) {
      if (ec) ThrowIO("Cannot list", path, ec);
      take(*it);
    }
  }
  // The file system returns entries in no set order, so the sort is what makes the result
  // repeatable.
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace

bool File::Exists(std::string_view path) {
  std::error_code ec;
  return !path.empty() && fs::is_regular_file(P(path), ec);
}

// Returns the bytes untouched, including a byte-order mark, which only the text readers remove.
std::vector<uint8_t> File::ReadAllBytes(std::string_view path) {
  std::string data = ReadWhole(path);
  return std::vector<uint8_t>(data.begin(), data.end());
}

std::string File::ReadAllText(std::string_view path) {
  std::string text = ReadWhole(path);
  StripBom(text);
  return text;
}

// "a\r\nb\n" gives "a" and "b", and "a\n\nb" gives "a", "" and "b". Empty text gives no lines at
// all.
std::vector<std::string> File::ReadAllLines(std::string_view path) {
  std::string text = ReadAllText(path);
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' || text[i] == '\r') {
      lines.push_back(text.substr(start, i - start));
      // Skips the second half of "\r\n"; otherwise the pair would yield an extra empty line.
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      start = i + 1;
    }
  }
  // Only text after the last break is added here, so a file ending in a break gets no empty last
  // line.
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

void File::WriteAllBytes(std::string_view path, std::span<const uint8_t> bytes) {
  WriteWhole(path, bytes.data(), bytes.size(), false);
}
void File::WriteAllText(std::string_view path, std::string_view text) {
  WriteWhole(path, text.data(), text.size(), false);
}
void File::AppendAllBytes(std::string_view path, std::span<const uint8_t> bytes) {
  WriteWhole(path, bytes.data(), bytes.size(), true);
}
void File::AppendAllText(std::string_view path, std::string_view text) {
  WriteWhole(path, text.data(), text.size(), true);
}

void File::Delete(std::string_view path) {
  auto p = P(path);
  std::error_code ec;
  // symlink_status() looks at the link itself, so a link is deleted without touching its target,
  // even when that target is a folder or is gone.
  auto status = fs::symlink_status(p, ec);
  if (!fs::exists(status)) return;
  if (fs::is_directory(status)) throw IOException(fmt::format("\"{}\" is a folder, not a file", path));
  // remove() returns false without an error if the file vanished in the meantime, which counts as
  // success like any missing file.
  if (!fs::remove(p, ec) && ec) ThrowIO("Cannot delete", path, ec);
}

void File::Copy(std::string_view source, std::string_view destination, bool overwrite) {
  RequireFile(source);
  auto to = P(destination);
  std::error_code ec;
  if (ParentMissing(to)) ThrowDirectoryNotFound(destination);
  if (fs::is_directory(to, ec)) throw IOException(fmt::format("\"{}\" is a folder, not a file", destination));
  if (!overwrite && fs::exists(to, ec))
    throw IOException(fmt::format("The file \"{}\" already exists", destination));
  // An existing destination was already refused above when `overwrite` is false, so the copy can
  // always ask to overwrite.
  fs::copy_file(P(source), to, fs::copy_options::overwrite_existing, ec);
  if (ec) ThrowIO("Cannot copy to", destination, ec);
}

void File::Move(std::string_view source, std::string_view destination, bool overwrite) {
  RequireFile(source);
  auto from = P(source), to = P(destination);
  std::error_code ec;
  if (ParentMissing(to)) ThrowDirectoryNotFound(destination);
  if (fs::is_directory(to, ec)) throw IOException(fmt::format("\"{}\" is a folder, not a file", destination));
  if (fs::exists(to, ec)) {
    // Moving a file onto itself, even through another spelling of its path, does nothing. This
    // precedes the overwrite test so that it is not reported as an existing destination.
    if (fs::equivalent(from, to, ec)) return;
    if (!overwrite) throw IOException(fmt::format("The file \"{}\" already exists", destination));
  }
  // On this platform's rename an existing destination file is replaced, hence the overwrite test
  // before it.
  fs::rename(from, to, ec);
  if (ec == std::errc::cross_device_link) {
    // Another file system: copy, then remove the source.
    ec.clear();
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
    // The source is removed only after a successful copy. If the removal fails, the exception is
    // thrown with both files in place.
    if (!ec) fs::remove(from, ec);
  }
  if (ec) ThrowIO("Cannot move to", destination, ec);
}

int64_t File::Length(std::string_view path) {
  RequireFile(path);
  std::error_code ec;
  auto size = fs::file_size(P(path), ec);
  if (ec) ThrowIO("Cannot read the size of", path, ec);
  return static_cast<int64_t>(size);
}

std::chrono::system_clock::time_point File::GetLastWriteTimeUtc(std::string_view path) {
  RequireFile(path);
  std::error_code ec;
  auto t = fs::last_write_time(P(path), ec);
  if (ec) ThrowIO("Cannot read the time of", path, ec);
  // The file clock has its own epoch and may tick more finely, so the time is converted and then
  // cut to the system clock's resolution.
  return std::chrono::time_point_cast<std::chrono::system_clock::duration>(
      std::chrono::file_clock::to_sys(t));
}

void File::SetLastWriteTimeUtc(std::string_view path, std::chrono::system_clock::time_point time) {
  RequireFile(path);
  std::error_code ec;
  fs::last_write_time(P(path), std::chrono::file_clock::from_sys(time), ec);
  if (ec) ThrowIO("Cannot set the time of", path, ec);
}

bool Directory::Exists(std::string_view path) {
  std::error_code ec;
  return !path.empty() && fs::is_directory(P(path), ec);
}

void Directory::CreateDirectory(std::string_view path) {
  std::error_code ec;
  auto p = P(path);
  if (fs::is_directory(p, ec)) return;
  fs::create_directories(p, ec);
  // Checks the result as well as the error code, so a regular file already holding the name is
  // reported as file_exists.
  if (ec || !fs::is_directory(p)) {
    if (!ec) ec = std::make_error_code(std::errc::file_exists);
    ThrowIO("Cannot create the folder", path, ec);
  }
}

void Directory::Delete(std::string_view path, bool recursive) {
  RequireDirectory(path);
  auto p = P(path);
  std::error_code ec;
  if (recursive) {
    fs::remove_all(p, ec);
  } else {
    // If is_empty() itself fails, the folder is not reported as non-empty; remove() then runs and
    // sets the error that is thrown.
    if (!fs::is_empty(p, ec) && !ec) throw IOException(fmt::format("The folder \"{}\" is not empty", path));
    fs::remove(p, ec);
  }
  if (ec) ThrowIO("Cannot delete the folder", path, ec);
}

void Directory::Move(std::string_view source, std::string_view destination) {
  RequireDirectory(source);
  auto to = P(destination);
  std::error_code ec;
  // Refused up front because a plain rename may silently replace an empty folder.
  if (fs::exists(to, ec)) throw IOException(fmt::format("\"{}\" already exists", destination));
  if (ParentMissing(to)) ThrowDirectoryNotFound(destination);
  fs::rename(P(source), to, ec);
  if (ec) ThrowIO("Cannot move the folder to", destination, ec);
}

std::vector<std::string> Directory::GetFiles(std::string_view path, std::string_view pattern, bool recursive) {
  return Enumerate(path, pattern, recursive, true);
}

std::vector<std::string> Directory::GetDirectories(std::string_view path, std::string_view pattern,
                                                   bool recursive) {
  return Enumerate(path, pattern, recursive, false);
}

// A "*" first matches nothing and takes one more byte each time the rest fails. For "abab" and
// "*ab", the first "ab" uses up the pattern with text left, so matching resumes at index 1, fails
// on "b", resumes at index 2 and succeeds.
bool Directory::MatchesPattern(std::string_view name, std::string_view pattern) {
  // Iterative wildcard match with one backtrack point for the last "*".
  size_t n = 0, p = 0, star = std::string_view::npos, mark = 0;
  while (n < name.size()) {
    // UTF-8 continuation bytes have the top bits 10, so "?" takes both bytes of "é" (C3 A9).
    if (p < pattern.size() && pattern[p] == '?') {
      // One character: a whole UTF-8 sequence.
      ++n;
      while (n < name.size() && (static_cast<unsigned char>(name[n]) & 0xC0) == 0x80) ++n;
      ++p;
    } else if (p < pattern.size() && pattern[p] == name[n]) {
      ++n;
      ++p;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      mark = n;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      n = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  // The whole pattern must be used up; trailing stars were skipped just above because they can
  // match nothing, so "ab*" accepts "ab".
  return p == pattern.size();
}

}  // namespace engine
