/*
 * Finds the last slash and the last dot of a path and builds new strings from the pieces. Two
 * helpers give the positions, so the public functions agree on where a name and its extension
 * start.
 */
#include "engine/platform/Path.h"

namespace engine {
namespace {

size_t NameStart(std::string_view path) {
  auto slash = path.rfind('/');
  return slash == std::string_view::npos ? 0 : slash + 1;
}

// Position of the extension's dot in `path`, or npos.
size_t ExtensionDot(std::string_view path) {
  size_t start = NameStart(path);
  auto dot = path.rfind('.');
  // A dot before the last slash belongs to a folder: in "a.b/c" the dot is at 1 and the name
  // starts at 4.
  if (dot == std::string_view::npos || dot < start) return std::string_view::npos;
  return dot;
}

}  // namespace

std::string Path::Combine(std::string_view a, std::string_view b) {
  if (b.empty()) return std::string(a);
  if (a.empty() || b.front() == '/') return std::string(b);
  std::string out(a);
  if (out.back() != '/') out += '/';
  out += b;
  return out;
}

std::string Path::GetFileName(std::string_view path) { return std::string(path.substr(NameStart(path))); }

std::string Path::GetExtension(std::string_view path) {
  size_t dot = ExtensionDot(path);
  if (dot == std::string_view::npos || dot + 1 == path.size()) return "";
  return std::string(path.substr(dot));
}

std::string Path::GetFileNameWithoutExtension(std::string_view path) {
  size_t start = NameStart(path);
  size_t dot = ExtensionDot(path);
  // A leading dot counts as an extension, so ".profile" gives an empty name here.
  return std::string(path.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
}

std::string Path::GetDirectoryName(std::string_view path) {
  auto slash = path.rfind('/');
  if (slash == std::string_view::npos) return "";
  std::string_view dir = path.substr(0, slash);
  while (!dir.empty() && dir.back() == '/') dir.remove_suffix(1);
  // Slashes alone have no folder, while "//c" still gives "/".
  if (dir.empty()) return path == "/" || path.find_first_not_of('/') == std::string_view::npos ? "" : "/";
  return std::string(dir);
}

std::string Path::ChangeExtension(std::string_view path, std::optional<std::string_view> extension) {
  size_t dot = ExtensionDot(path);
  // Without a dot this keeps the whole path, so ("a/b", "png") gives "a/b.png".
  std::string out(path.substr(0, dot));
  if (!extension) return out;
  if (extension->empty() || extension->front() != '.') out += '.';
  out += *extension;
  return out;
}

}  // namespace engine
