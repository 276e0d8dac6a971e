#pragma once
// The hook through which this layer formats player-facing texts by text id
// ("-1005693" with one argument). The localization layer, which lives
// higher up, installs its StrFormat at start-up; tests install a fake.
//
// The contract is the localization's: the text of the key filled with the
// arguments, or the key itself when the lookup or the formatting fails.
// Until something is installed, every key is a text without an entry, so
// StrFormat gives the key itself.

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "qz/Format.h"

namespace Qz {

class TextFormatter {
 public:
  using Function = std::function<std::string(std::string_view key, std::span<const FormatArg> args)>;

  // An empty function uninstalls (back to "the key itself").
  static void Install(Function function);
  static bool Installed();

  static std::string StrFormat(std::string_view key, std::span<const FormatArg> args);
  template <typename... Args>
  static std::string StrFormat(std::string_view key, const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
      return StrFormat(key, std::span<const FormatArg>{});
    } else {
      const FormatArg list[] = {FormatArg(args)...};
      return StrFormat(key, std::span<const FormatArg>(list));
    }
  }
};

}  // namespace Qz
