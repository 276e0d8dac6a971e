#include "engine/platform/Screen.h"

#include <optional>

namespace engine {
namespace {

struct ScreenState {
  int32_t display_width = 1920, display_height = 1080;
  int32_t width = 1920, height = 1080;
  float dpi = 440;
  std::optional<Rect> safe_area;
  ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
  int sleep_timeout = SleepTimeout::SystemSetting;
  bool full_screen = true;
};

ScreenState& State() {
  static ScreenState state;
  return state;
}

}  // namespace

int32_t Screen::width() { return State().width; }
int32_t Screen::height() { return State().height; }
float Screen::dpi() { return State().dpi; }
Rect Screen::safeArea() {
  auto& s = State();
  if (s.safe_area) return *s.safe_area;
  return Rect{0, 0, static_cast<float>(s.width), static_cast<float>(s.height)};
}
ScreenOrientation Screen::orientation() { return State().orientation; }
int Screen::sleepTimeout() { return State().sleep_timeout; }
bool Screen::fullScreen() { return State().full_screen; }
Resolution Screen::currentResolution() { return {State().display_width, State().display_height, 60}; }

void Screen::SetResolution(int32_t width, int32_t height, bool fullScreen) {
  auto& s = State();
  if (width <= 0 || height <= 0) return;
  s.width = width;
  s.height = height;
  s.full_screen = fullScreen;
}

void Screen::SetSleepTimeout(int timeout) { State().sleep_timeout = timeout; }
void Screen::SetOrientation(ScreenOrientation orientation) { State().orientation = orientation; }

void Screen::SetSize(int32_t width, int32_t height) {
  auto& s = State();
  if (width <= 0 || height <= 0) return;
  s.display_width = s.width = width;
  s.display_height = s.height = height;
}

void Screen::SetDpi(float dpi) { State().dpi = dpi; }
void Screen::SetSafeArea(Rect area) { State().safe_area = area; }

void Screen::Reset() { State() = ScreenState{}; }

}  // namespace engine
