#pragma once
// Scene-wide render values the game reads and sets: the fog. Data only;
// Reset restores the defaults (tests, a new scene).

#include "engine/core/Math.h"

namespace engine {

class RenderSettings {
 public:
  static bool fog();
  static void SetFog(bool enabled);
  static Color fogColor();
  static void SetFogColor(Color color);
  // Density of exponential fog.
  static float fogDensity();
  static void SetFogDensity(float density);

  static void Reset();  // fog off, grey, density 0.01
};

}  // namespace engine
