#pragma once
// Files and folders, with the semantics game code expects of its base
// library (System.IO style), on std::filesystem.
//
// Paths are UTF-8 strings; "/" separates folders. Text is UTF-8: reading
// drops a leading byte-order mark, writing adds none.
//
// Errors. Every failure throws engine::IOException (a std::runtime_error
// whose message names the path); a missing file or folder throws one of its
// two subclasses so that "try the persistent folder, else the package
// folder" can tell the cases apart:
//   FileNotFoundException       reading, copying, moving or measuring a file that does not exist;
//   DirectoryNotFoundException  a folder in the path does not exist (also when
//                               writing a file into a missing folder: writes
//                               never create folders), or Directory::Delete/
//                               enumeration of a missing folder.
// Deleting a file that does not exist is not an error.
//
// Enumeration (Directory::GetFiles/GetDirectories) returns the given folder
// joined with each entry's relative path, sorted by that path's bytes
// (ordinal order), so results are the same on every run. Patterns match the
// entry's name with "*" (any run of characters) and "?" (one character).
// Recursive enumeration does not follow symbolic links to folders.

#include <chrono>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class IOException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
class FileNotFoundException : public IOException {
 public:
  using IOException::IOException;
};
class DirectoryNotFoundException : public IOException {
 public:
  using IOException::IOException;
};

class File {
 public:
  // True for an existing regular file (false for a folder).
  static bool Exists(std::string_view path);
  static std::vector<uint8_t> ReadAllBytes(std::string_view path);
  static std::string ReadAllText(std::string_view path);
  // Lines split at "\r\n", "\n" or "\r"; a final line break ends the last line.
  static std::vector<std::string> ReadAllLines(std::string_view path);
  // Create or truncate, then write.
  static void WriteAllBytes(std::string_view path, std::span<const uint8_t> bytes);
  static void WriteAllText(std::string_view path, std::string_view text);
  // Create if missing, then write at the end.
  static void AppendAllBytes(std::string_view path, std::span<const uint8_t> bytes);
  static void AppendAllText(std::string_view path, std::string_view text);
  static void Delete(std::string_view path);
  // Without `overwrite`, an existing destination is an IOException.
  static void Copy(std::string_view source, std::string_view destination, bool overwrite = false);
  static void Move(std::string_view source, std::string_view destination, bool overwrite = false);
  static int64_t Length(std::string_view path);
  static std::chrono::system_clock::time_point GetLastWriteTimeUtc(std::string_view path);
  static void SetLastWriteTimeUtc(std::string_view path, std::chrono::system_clock::time_point time);
};

class Directory {
 public:
  static bool Exists(std::string_view path);
  // Creates the folder and any missing parents; an existing folder is fine.
  static void CreateDirectory(std::string_view path);
  // Without `recursive`, a folder that is not empty is an IOException.
  static void Delete(std::string_view path, bool recursive = false);
  // The destination must not exist.
  static void Move(std::string_view source, std::string_view destination);
  static std::vector<std::string> GetFiles(std::string_view path, std::string_view pattern = "*",
                                           bool recursive = false);
  static std::vector<std::string> GetDirectories(std::string_view path, std::string_view pattern = "*",
                                                 bool recursive = false);
  // "*" and "?" wildcards against a whole name.
  static bool MatchesPattern(std::string_view name, std::string_view pattern);
};

}  // namespace engine
