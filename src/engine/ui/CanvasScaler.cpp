/*
 * Turns the scaler's settings and the current screen into one factor. Nothing is cached, so each
 * call reflects the present screen size and dpi.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Screen.h"

namespace engine {

float CanvasScaler::ComputeScaleFactor() const {
  switch (ui_scale_mode_) {
    case ScaleMode::ConstantPixelSize:
      return scale_factor_ > 0 ? scale_factor_ : 1;
    case ScaleMode::ScaleWithScreenSize: {
      const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
      if (w <= 0 || h <= 0 || reference_resolution_.x <= 0 || reference_resolution_.y <= 0) return 1;
      const float sx = w / reference_resolution_.x, sy = h / reference_resolution_.y;
      switch (screen_match_mode_) {
        case ScreenMatchMode::MatchWidthOrHeight: {
          // Blending logarithms treats doubling and halving as equal and opposite: ratios 2 and
          // 0.5 at match 0.5 give 1. Ratios 4 and 1 give logs 2 and 0, blend to 1 and return 2,
          // where a plain average would give 2.5.
          const float log_w = std::log2(sx), log_h = std::log2(sy);
          return std::pow(2.0f, Mathf::LerpUnclamped(log_w, log_h, match_width_or_height_));
        }
        case ScreenMatchMode::Expand:
          return std::min(sx, sy);
        case ScreenMatchMode::Shrink:
          return std::max(sx, sy);
      }
      return 1;
    }
    case ScaleMode::ConstantPhysicalSize: {
      float dpi = Screen::dpi();
      if (dpi <= 0) dpi = fallback_screen_dpi_;
      float per_inch = 72;
      switch (physical_unit_) {
        case Unit::Centimeters: per_inch = 2.54f; break;
        case Unit::Millimeters: per_inch = 25.4f; break;
        case Unit::Inches: per_inch = 1; break;
        case Unit::Points: per_inch = 72; break;
        case Unit::Picas: per_inch = 6; break;
      }
      // Pixels per unit: 144 dpi in Points is 144 / 72 = 2.
      return dpi > 0 ? dpi / per_inch : 1;
    }
  }
  return 1;
}

}  // namespace engine
