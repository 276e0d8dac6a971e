#include "engine/android/JavaNames.h"

#include <fmt/format.h>

#include "engine/android/JavaValue.h"

namespace engine {

namespace {
bool IsStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '$'; }
bool IsPart(char c) { return IsStart(c) || (c >= '0' && c <= '9'); }
}  // namespace

bool JavaNames::IsIdentifier(std::string_view text) {
  if (text.empty() || !IsStart(text.front())) return false;
  for (char c : text)
    if (!IsPart(c)) return false;
  return true;
}

bool JavaNames::IsClassName(std::string_view text) {
  if (text.empty()) return false;
  size_t start = 0;
  while (true) {
    size_t dot = text.find('.', start);
    if (!IsIdentifier(text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start)))
      return false;
    if (dot == std::string_view::npos) return true;
    start = dot + 1;
  }
}

std::string JavaNames::PluginClass(std::string_view sdkId, std::string_view simpleName) {
  if (!IsIdentifier(sdkId))
    throw JavaException("java.lang.ClassNotFoundException",
                        fmt::format("SDK id \"{}\" is not an identifier; no plug-in class is built from it", sdkId));
  if (!IsClassName(simpleName))
    throw JavaException("java.lang.ClassNotFoundException", fmt::format("invalid class name \"{}\"", simpleName));
  return fmt::format("{}.{}.{}", kPluginPackage, sdkId, simpleName);
}

}  // namespace engine
