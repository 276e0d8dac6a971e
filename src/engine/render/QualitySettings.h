#pragma once
// The engine-wide render values a quality preset sets, as data: nothing is
// drawn headless, but the values are kept where the game and its tests
// read them back.
//
// QualitySettings: the engine's quality level (four levels, 0..3, as the
// project's settings define them), vertical sync, shadows and the other
// values the graphics presets push. ShaderGlobals: the global shader level
// of detail and the global shader float values ("_SnowStrength", ...).
// Resources: the unused-asset unload, which has nothing to do here (assets
// are shared and freed by their last holder) and only counts its calls.
//
// Main thread only. Reset puts every value back (tests, a new run).

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

enum class ShadowQuality : int { Disable = 0, HardOnly = 1, All = 2 };
enum class ShadowResolution : int { Low = 0, Medium = 1, High = 2, VeryHigh = 3 };
enum class ShadowProjection : int { CloseFit = 0, StableFit = 1 };

class QualitySettings {
 public:
  static constexpr int kLevelCount = 4;

  static int GetQualityLevel();
  // Levels outside 0..3 are clamped. `applyExpensiveChanges` is kept as the
  // last value asked for.
  static void SetQualityLevel(int level, bool applyExpensiveChanges = true);
  static bool lastApplyExpensiveChanges();

  static int vSyncCount();
  static void SetVSyncCount(int count);  // 0, 1 or 2; others clamp
  static ShadowQuality shadows();
  static void SetShadows(ShadowQuality quality);
  static ShadowResolution shadowResolution();
  static void SetShadowResolution(ShadowResolution resolution);
  static ShadowProjection shadowProjection();
  static void SetShadowProjection(ShadowProjection projection);
  static float shadowDistance();
  static void SetShadowDistance(float distance);
  static float lodBias();
  static void SetLodBias(float bias);
  // Textures are drawn at 1 / 2^limit of their size.
  static int masterTextureLimit();
  static void SetMasterTextureLimit(int limit);
  // 0 (off), 2, 4 or 8 samples.
  static int antiAliasing();
  static void SetAntiAliasing(int samples);

  static void Reset();
};

class ShaderGlobals {
 public:
  static int globalMaximumLOD();
  static void SetGlobalMaximumLOD(int lod);
  // 0 for a name never set.
  static float GetFloat(std::string_view name);
  static void SetFloat(std::string_view name, float value);
  // How many names have a value.
  static size_t floatCount();
  static void Reset();
};

class Resources {
 public:
  // Assets have nothing to free here; the calls are counted.
  static void UnloadUnusedAssets();
  static int unloadUnusedAssetsCalls();
  static void Reset();
};

}  // namespace engine
