/*
 * Holds a light's settings as plain values with a getter and setter for each. The setters store
 * what they are given without range checks or side effects, so they can be called in any order. A
 * new light starts from the defaults on the private fields: a white point light without shadows.
 */
#pragma once
// engine::Light: a light as data (nothing is lit headless): its kind,
// colour and intensity, range and spot angle, shadows, and how it is drawn
// (per pixel or per vertex).

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// Declared ahead of the class so that the friend declaration inside it names this same
// namespace-level function.
void RegisterRenderTypes();

enum class LightType : int { Spot = 0, Directional = 1, Point = 2, Area = 3 };
enum class LightShadows : int { None = 0, Hard = 1, Soft = 2 };
enum class LightRenderMode : int { Auto = 0, ForcePixel = 1, ForceVertex = 2 };
// FromQualitySettings is -1, which keeps it apart from the real levels 0 to 3.
enum class LightShadowResolution : int { FromQualitySettings = -1, Low = 0, Medium = 1, High = 2, VeryHigh = 3 };

class Light : public Component {
 public:
  LightType type() const { return type_; }
  void SetType(LightType type) { type_ = type; }
  Color color() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  float intensity() const { return intensity_; }
  void SetIntensity(float intensity) { intensity_ = intensity; }
  float range() const { return range_; }
  void SetRange(float range) { range_ = range; }
  float spotAngle() const { return spotAngle_; }
  void SetSpotAngle(float degrees) { spotAngle_ = degrees; }
  LightShadows shadows() const { return shadows_; }
  void SetShadows(LightShadows shadows) { shadows_ = shadows; }
  LightShadowResolution shadowResolution() const { return shadowResolution_; }
  void SetShadowResolution(LightShadowResolution resolution) { shadowResolution_ = resolution; }
  LightRenderMode renderMode() const { return renderMode_; }
  void SetRenderMode(LightRenderMode mode) { renderMode_ = mode; }
  int cullingMask() const { return cullingMask_; }
  void SetCullingMask(int mask) { cullingMask_ = mask; }

 private:
  // Friendship lets this function reach the private fields directly, so renaming one can affect
  // it.
  friend void RegisterRenderTypes();
  LightType type_ = LightType::Point;
  Color color_ = Color::white();
  float intensity_ = 1;
  float range_ = 10;
  float spotAngle_ = 30;
  LightShadows shadows_ = LightShadows::None;
  LightShadowResolution shadowResolution_ = LightShadowResolution::FromQualitySettings;
  LightRenderMode renderMode_ = LightRenderMode::Auto;
  // In two's complement -1 has every bit set, so the default mask includes all 32 bits.
  int cullingMask_ = -1;
};

}  // namespace engine
