#pragma once
// engine::CanvasScaler: picks the scale factor of the root canvas on its
// object, computed from the screen size each time the canvas reads it.
//
//   ConstantPixelSize:   scaleFactor.
//   ScaleWithScreenSize: with s = screen / referenceResolution per axis,
//     MatchWidthOrHeight: 2 ^ lerp(log2 s.x, log2 s.y, matchWidthOrHeight),
//     Expand:             min(s.x, s.y) (the whole reference area fits),
//     Shrink:             max(s.x, s.y) (the reference area fills the screen).
//   ConstantPhysicalSize: screen dpi (fallbackScreenDPI when unknown) /
//     the unit's dots per inch (Points: 72, Picas: 6, Inches: 1,
//     Centimeters: 2.54, Millimeters: 25.4).
// A screen or reference of zero size gives 1.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void RegisterUiTypes();

class CanvasScaler final : public Component {
 public:
  enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1, ConstantPhysicalSize = 2 };
  enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };
  enum class Unit { Centimeters = 0, Millimeters = 1, Inches = 2, Points = 3, Picas = 4 };

  ScaleMode uiScaleMode() const { return ui_scale_mode_; }
  void SetUiScaleMode(ScaleMode mode) {
    ui_scale_mode_ = mode;
    RectTransform::LayoutChanged();
  }
  float scaleFactor() const { return scale_factor_; }
  void SetScaleFactor(float value) {
    scale_factor_ = value;
    RectTransform::LayoutChanged();
  }
  Vector2 referenceResolution() const { return reference_resolution_; }
  void SetReferenceResolution(Vector2 value) {
    reference_resolution_ = value;
    RectTransform::LayoutChanged();
  }
  ScreenMatchMode screenMatchMode() const { return screen_match_mode_; }
  void SetScreenMatchMode(ScreenMatchMode mode) {
    screen_match_mode_ = mode;
    RectTransform::LayoutChanged();
  }
  float matchWidthOrHeight() const { return match_width_or_height_; }
  void SetMatchWidthOrHeight(float value) {
    match_width_or_height_ = Mathf::Clamp01(value);
    RectTransform::LayoutChanged();
  }
  Unit physicalUnit() const { return physical_unit_; }
  void SetPhysicalUnit(Unit unit) {
    physical_unit_ = unit;
    RectTransform::LayoutChanged();
  }
  float fallbackScreenDPI() const { return fallback_screen_dpi_; }
  void SetFallbackScreenDPI(float value) {
    fallback_screen_dpi_ = value;
    RectTransform::LayoutChanged();
  }
  float referencePixelsPerUnit() const { return reference_pixels_per_unit_; }
  void SetReferencePixelsPerUnit(float value) { reference_pixels_per_unit_ = value; }

  // The factor for the current screen size.
  float ComputeScaleFactor() const;

 protected:
  void OnEnable() override { RectTransform::LayoutChanged(); }
  void OnDisable() override { RectTransform::LayoutChanged(); }

 private:
  friend void RegisterUiTypes();
  ScaleMode ui_scale_mode_ = ScaleMode::ConstantPixelSize;
  float scale_factor_ = 1;
  Vector2 reference_resolution_{800, 600};
  ScreenMatchMode screen_match_mode_ = ScreenMatchMode::MatchWidthOrHeight;
  float match_width_or_height_ = 0;
  Unit physical_unit_ = Unit::Points;
  float fallback_screen_dpi_ = 96;
  float reference_pixels_per_unit_ = 100;
};

}  // namespace engine
