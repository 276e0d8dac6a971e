/*
 * Keeps the engine-wide render values in one function-local Values record that three static
 * classes read and write: QualitySettings, ShaderGlobals and Resources. Setters store the value, a
 * few after clamping it, and getters read it straight back, so a change is visible at once. The
 * three classes share the record but reset separately, each leaving the others' values alone.
 */
#include "engine/render/QualitySettings.h"

#include <algorithm>
#include <map>

namespace engine {
namespace {

struct Values {
  int level = 1;
  bool expensive = true;
  int vsync = 1;
  ShadowQuality shadows = ShadowQuality::All;
  ShadowResolution shadowResolution = ShadowResolution::Medium;
  ShadowProjection shadowProjection = ShadowProjection::StableFit;
  float shadowDistance = 40;
  float lodBias = 1;
  int textureLimit = 0;
  int antiAliasing = 0;
  int maximumLOD = -1;
  // std::less<> lets find take a string_view without building a std::string for each lookup.
  std::map<std::string, float, std::less<>> floats;
  int unloads = 0;
};

// Built on the first call, so code that runs during static initialisation can use it too.
Values& V() {
  static Values values;
  return values;
}

}  // namespace

int QualitySettings::GetQualityLevel() { return V().level; }
// Changes no other value here: shadows, sync and the rest stay until their own setters are called.
// Level 7 is stored as 3, and -1 as 0.
void QualitySettings::SetQualityLevel(int level, bool applyExpensiveChanges) {
  V().level = std::clamp(level, 0, kLevelCount - 1);
  V().expensive = applyExpensiveChanges;
}
bool QualitySettings::lastApplyExpensiveChanges() { return V().expensive; }
int QualitySettings::vSyncCount() { return V().vsync; }
void QualitySettings::SetVSyncCount(int count) { V().vsync = std::clamp(count, 0, 2); }
ShadowQuality QualitySettings::shadows() { return V().shadows; }
void QualitySettings::SetShadows(ShadowQuality quality) { V().shadows = quality; }
ShadowResolution QualitySettings::shadowResolution() { return V().shadowResolution; }
void QualitySettings::SetShadowResolution(ShadowResolution resolution) { V().shadowResolution = resolution; }
ShadowProjection QualitySettings::shadowProjection() { return V().shadowProjection; }
void QualitySettings::SetShadowProjection(ShadowProjection projection) { V().shadowProjection = projection; }
float QualitySettings::shadowDistance() { return V().shadowDistance; }
void QualitySettings::SetShadowDistance(float distance) { V().shadowDistance = distance; }
float QualitySettings::lodBias() { return V().lodBias; }
void QualitySettings::SetLodBias(float bias) { V().lodBias = bias; }
int QualitySettings::masterTextureLimit() { return V().textureLimit; }
void QualitySettings::SetMasterTextureLimit(int limit) { V().textureLimit = std::max(0, limit); }
int QualitySettings::antiAliasing() { return V().antiAliasing; }
void QualitySettings::SetAntiAliasing(int samples) { V().antiAliasing = samples; }
// Assigning Values{} would also wipe what ShaderGlobals and Resources keep in the record, so the
// floats, the unload count and the maximum LOD are taken out first and put back afterwards.
void QualitySettings::Reset() {
  const auto floats = std::move(V().floats);
  const int unloads = V().unloads;
  const int lod = V().maximumLOD;
  V() = Values{};
  V().floats = floats;
  V().unloads = unloads;
  V().maximumLOD = lod;
}

int ShaderGlobals::globalMaximumLOD() { return V().maximumLOD; }
void ShaderGlobals::SetGlobalMaximumLOD(int lod) { V().maximumLOD = lod; }
// Uses find rather than [], so asking for an unset name does not add it and floatCount stays the
// same.
float ShaderGlobals::GetFloat(std::string_view name) {
  auto it = V().floats.find(name);
  return it == V().floats.end() ? 0.0f : it->second;
}
void ShaderGlobals::SetFloat(std::string_view name, float value) { V().floats[std::string(name)] = value; }
size_t ShaderGlobals::floatCount() { return V().floats.size(); }

void ShaderGlobals::Reset() {
  V().floats.clear();
  V().maximumLOD = -1;
}

void Resources::UnloadUnusedAssets() { ++V().unloads; }
int Resources::unloadUnusedAssetsCalls() { return V().unloads; }
void Resources::Reset() { V().unloads = 0; }

}  // namespace engine
