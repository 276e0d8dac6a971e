/*
 * Keeps the fog values in one process-wide record that the getters read and the setters overwrite.
 */
#include "engine/render/RenderSettings.h"

namespace engine {
namespace {

struct Values {
  bool fog = false;
  Color fogColor{0.5f, 0.5f, 0.5f, 1};
  float fogDensity = 0.01f;
};

Values& Current() {
  static Values values;
  return values;
}

}  // namespace

bool RenderSettings::fog() { return Current().fog; }
void RenderSettings::SetFog(bool enabled) { Current().fog = enabled; }
Color RenderSettings::fogColor() { return Current().fogColor; }
void RenderSettings::SetFogColor(Color color) { Current().fogColor = color; }
float RenderSettings::fogDensity() { return Current().fogDensity; }
void RenderSettings::SetFogDensity(float density) { Current().fogDensity = density; }
// Assigning a fresh Values restores the member initialisers above, so a field added there is reset
// without a change here.
void RenderSettings::Reset() { Current() = Values{}; }

}  // namespace engine
