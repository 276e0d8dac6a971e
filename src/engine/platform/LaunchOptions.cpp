/*
 * Reads the arguments in one pass into a map of keys and a list of positional ones, then checks
 * the known keys found in the map. Frames, rate, language and screen size are also stored as typed
 * fields, while folders, device id and time zone stay as text. Parse fills a local object and
 * returns it after the last check, so an exception leaves the caller with no object to apply.
 * Apply then copies the values to process-wide settings.
 */
#include "engine/platform/LaunchOptions.h"

#include <charconv>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/platform/Application.h"
#include "engine/platform/LocalTime.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SystemInfo.h"

namespace engine {
namespace {

// The whole text must be consumed: "60fps" stops at the "f" and gives nothing, and so do " 60",
// "+60" and a number too large for T.
template <typename T>
std::optional<T> ParseNumber(std::string_view text) {
  T value{};
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

[[noreturn]] void Bad(std::string_view key, std::string_view value, std::string_view expected) {
  throw std::invalid_argument(fmt::format("option --{}: \"{}\" is not {}", key, value, expected));
}

// The key must be present, as the result of find is used unchecked; callers test Has first. The
// returned reference points into the map.
const std::string& Required(const std::map<std::string, std::string, std::less<>>& values, std::string_view key) {
  auto it = values.find(key);
  if (it->second.empty()) throw std::invalid_argument(fmt::format("option --{} needs a value", key));
  return it->second;
}

}  // namespace

LaunchOptions LaunchOptions::Parse(int argc, const char* const* argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return Parse(args);
}

LaunchOptions LaunchOptions::Parse(const std::vector<std::string>& args) {
  LaunchOptions o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // A bare "--" has no key and counts as positional.
    if (arg.size() <= 2 || !arg.starts_with("--")) {
      o.positional_.push_back(arg);
      continue;
    }
    std::string key = arg.substr(2), value;
    // The first "=" splits, so "--a=b=c" gives key "a" and value "b=c". The value has to be copied
    // before the key is cut.
    if (auto eq = key.find('='); eq != std::string::npos) {
      value = key.substr(eq + 1);
      key.resize(eq);
    } else if (i + 1 < args.size() && !args[i + 1].starts_with("--")) {
      // A single dash does not stop a value: "--frames -5" takes "-5" here and is refused by the
      // range check below.
      value = args[++i];
    }
    o.values_[key] = value;
  }

  for (const char* dir : {"package", "persistent", "cache", "device-id"}) {
    if (o.Has(dir)) Required(o.values_, dir);
  }
  if (o.Has("frames")) {
    const auto& v = Required(o.values_, "frames");
    auto n = ParseNumber<int64_t>(v);
    if (!n || *n < 0) Bad("frames", v, "a frame count (0 or more)");
    o.frames_ = n;
  }
  if (o.Has("fps")) {
    const auto& v = Required(o.values_, "fps");
    auto n = ParseNumber<int>(v);
    if (!n || *n <= 0) Bad("fps", v, "a frame rate (1 or more)");
    o.fps_ = n;
  }
  if (o.Has("language")) {
    const auto& v = Required(o.values_, "language");
    o.language_ = ParseSystemLanguage(v);
    if (!o.language_) Bad("language", v, "a system language name or number");
  }
  if (o.Has("time-zone")) {
    const auto& v = Required(o.values_, "time-zone");
    if (!TimeZoneSetting::IsValid(v)) Bad("time-zone", v, "a time zone (\"Asia/Shanghai\", \"UTC\", \"+08:00\")");
  }
  if (o.Has("screen")) {
    const auto& v = Required(o.values_, "screen");
    auto x = v.find('x');
    std::optional<int32_t> w, h;
    // "1920x1080" splits at index 4. In "1920x1080x2" the second part is "1080x2", which does not
    // parse, so the size is refused.
    if (x != std::string::npos) {
      w = ParseNumber<int32_t>(std::string_view(v).substr(0, x));
      h = ParseNumber<int32_t>(std::string_view(v).substr(x + 1));
    }
    if (!w || !h || *w <= 0 || *h <= 0) Bad("screen", v, "a size WIDTHxHEIGHT");
    o.screen_ = std::make_pair(*w, *h);
  }
  return o;
}

// The frame count is not applied here; the caller reads it through frames().
void LaunchOptions::Apply() const {
  if (auto v = Get("package")) Application::SetStreamingAssetsPath(*v);
  if (auto v = Get("persistent")) Application::SetPersistentDataPath(*v);
  if (auto v = Get("cache")) Application::SetTemporaryCachePath(*v);
  if (auto v = Get("device-id")) SystemInfo::SetDeviceUniqueIdentifier(*v);
  if (auto v = Get("time-zone")) TimeZoneSetting::Set(*v);
  if (fps_) Application::SetTargetFrameRate(*fps_);
  if (language_) Application::SetSystemLanguage(*language_);
  if (screen_) Screen::SetSize(screen_->first, screen_->second);
}

bool LaunchOptions::Has(std::string_view key) const { return values_.find(key) != values_.end(); }

std::optional<std::string> LaunchOptions::Get(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

}  // namespace engine
