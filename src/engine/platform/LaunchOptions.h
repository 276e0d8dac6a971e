#pragma once
// The executable's command line: "--key value" or "--key=value" pairs.
//
// Known keys (checked by Parse, applied by Apply):
//   --package DIR        the package folder (streaming assets)
//   --persistent DIR     the persistent folder
//   --cache DIR          the temporary cache folder
//   --frames N           run N frames, then quit (N >= 0)
//   --fps N              target frame rate (N > 0)
//   --language NAME      system language, by name ("ChineseTraditional") or number ("41")
//   --device-id ID       the device's unique identifier
//   --time-zone TZ       the client's time zone ("Asia/Shanghai", "UTC", "+08:00")
//   --screen WxH         the screen size in pixels ("1920x1080")
// Any other "--key value" is kept for later parts of the program to read
// with Get ("--until-window WinLogin"). A key given twice keeps the last
// value; a key followed by another key or by nothing has the value "".
// Arguments not starting with "--" are kept as positional arguments.
//
// Parse throws std::invalid_argument with a message naming the option when
// a known option's value is missing or malformed, so that nothing is
// applied from a half-valid command line.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/SystemLanguage.h"

namespace engine {

class LaunchOptions {
 public:
  static LaunchOptions Parse(int argc, const char* const* argv);
  static LaunchOptions Parse(const std::vector<std::string>& args);  // without the program name

  // Sets Application, SystemInfo, Screen and the time zone from the known options given.
  void Apply() const;

  bool Has(std::string_view key) const;
  std::optional<std::string> Get(std::string_view key) const;
  const std::vector<std::string>& positional() const { return positional_; }

  std::optional<int64_t> frames() const { return frames_; }
  std::optional<int> fps() const { return fps_; }
  std::optional<SystemLanguage> language() const { return language_; }
  std::optional<std::pair<int32_t, int32_t>> screen() const { return screen_; }

 private:
  std::map<std::string, std::string, std::less<>> values_;
  std::vector<std::string> positional_;
  std::optional<int64_t> frames_;
  std::optional<int> fps_;
  std::optional<SystemLanguage> language_;
  std::optional<std::pair<int32_t, int32_t>> screen_;
};

}  // namespace engine
