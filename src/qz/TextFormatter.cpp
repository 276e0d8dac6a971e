/*
 * Keeps one process-wide formatting function in a function-local static, built on first use, so
 * Install works even during static initialization; StrFormat forwards to it when set.
 */
#include "qz/TextFormatter.h"

namespace Qz {
namespace {

TextFormatter::Function& Hook() {
  static TextFormatter::Function function;
  return function;
}

}  // namespace

void TextFormatter::Install(Function function) { Hook() = std::move(function); }

bool TextFormatter::Installed() { return static_cast<bool>(Hook()); }

std::string TextFormatter::StrFormat(std::string_view key, std::span<const FormatArg> args) {
  if (const auto& function = Hook()) return function(key, args);
  return std::string(key);
}

}  // namespace Qz
