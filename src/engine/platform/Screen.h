#pragma once
// The phone's screen: its size in pixels, density, the safe area (the part
// not covered by a notch or rounded corners, in pixels from the lower-left
// corner), orientation and the sleep time-out.
//
// The display size is a setting (SetSize: tests, the "--screen WxH" option);
// SetResolution is the game's own request to render at another size, which
// changes width()/height() but not currentResolution() (the display's
// size). Until SetSafeArea is called the safe area is the whole screen and
// follows size changes. Main thread only.

#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

enum class ScreenOrientation : int {
  Unknown = 0,
  Portrait = 1,
  PortraitUpsideDown = 2,
  LandscapeLeft = 3,
  LandscapeRight = 4,
  AutoRotation = 5,
};

// Values for Screen::SetSleepTimeout besides a number of seconds.
struct SleepTimeout {
  static constexpr int NeverSleep = -1;
  static constexpr int SystemSetting = -2;
};

struct Resolution {
  int32_t width = 0;
  int32_t height = 0;
  int32_t refreshRate = 60;
  friend bool operator==(const Resolution&, const Resolution&) = default;
};

class Screen {
 public:
  static int32_t width();
  static int32_t height();
  static float dpi();
  static Rect safeArea();
  static ScreenOrientation orientation();
  static int sleepTimeout();
  static bool fullScreen();
  static Resolution currentResolution();

  // The game's request to render at a size.
  static void SetResolution(int32_t width, int32_t height, bool fullScreen);
  static void SetSleepTimeout(int timeout);
  static void SetOrientation(ScreenOrientation orientation);

  // Device settings (tests, launch options).
  static void SetSize(int32_t width, int32_t height);  // display and render size
  static void SetDpi(float dpi);
  static void SetSafeArea(Rect area);

  static void Reset();  // 1920 x 1080 landscape at 440 dpi, whole-screen safe area
};

}  // namespace engine
