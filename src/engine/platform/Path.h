#pragma once
// Path text helpers (System.IO.Path style). Pure string operations on "/"
// separated paths; nothing here touches the disk.

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Path {
 public:
  // Joins with "/" unless `a` already ends with one; an absolute `b`
  // replaces `a`; empty parts are skipped.
  static std::string Combine(std::string_view a, std::string_view b);
  template <typename... More>
  static std::string Combine(std::string_view a, std::string_view b, std::string_view c, More... more) {
    return Combine(Combine(a, b), c, more...);
  }
  static std::string Combine(std::string_view a) { return std::string(a); }

  // "a/b/c.txt" -> "c.txt"
  static std::string GetFileName(std::string_view path);
  // "a/b/c.txt" -> ".txt"; "" when the name has no dot or ends with one.
  static std::string GetExtension(std::string_view path);
  // "a/b/c.txt" -> "c"
  static std::string GetFileNameWithoutExtension(std::string_view path);
  // The part before the last "/": "a/b/c.txt" -> "a/b"; "a/b/" -> "a/b";
  // "c.txt" -> ""; "/c" -> "/"; "/" -> "" (the root has no folder).
  static std::string GetDirectoryName(std::string_view path);
  // Replaces the extension: ("a/b.txt", ".png") and ("a/b.txt", "png") give
  // "a/b.png"; "" leaves a trailing dot ("a/b."); nullopt removes it ("a/b").
  static std::string ChangeExtension(std::string_view path, std::optional<std::string_view> extension);
};

}  // namespace engine
