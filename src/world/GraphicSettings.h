#pragma once
// GraphicSettings: the client's graphics quality. Four levels, each with a
// preset of 30 values (MyQualitySetting); the device detection that picks
// the start level; the apply routine that pushes a preset into the engine,
// the main camera and the terrain; the scaled scene resolution; the idle
// battery saver; and the never-sleep switch.
//
// State. Everything is class-wide and lives for the whole run; the level
// is detected anew at every start and only the occlusion switch
// ("EnableIOC") is stored.
//
// Applying. SetQualityAsync starts an apply routine on Main (owner-less
// without a Main) on every call, beside any still running: each sets its
// level's engine values at once and then waits for its terrain run (the
// terrain routine itself runs one at a time).
//
// The task tracker, which lies above this layer, is reached through Hooks;
// an unset hook is skipped.
//
// Threads: main thread only (the brightness write is posted to the
// Android UI thread through the bridge).

#include <array>
#include <map>
#include <string>
#include <vector>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Material;
class Image;
class Graphic;
class RenderTexture;
class SceneObject;
}  // namespace engine

struct MyQualitySetting {
  enum class TerrainType : int32_t { Mesh = 0, Builtin = 1, PBR = 2 };

  int32_t resolutionY = 720;
  int32_t shaderLod = 600;
  int32_t shadowLevel = 1;
  int32_t vsync = 0;
  float heightmapPixelError = 32;
  float basemapDistance = 128;
  int32_t baseMapResolution = 64;
  float detailObjectDistance = 108;
  float detailObjectDensity = 0.5f;
  float moreGrassRange = 64;
  TerrainType terrainType = TerrainType::Mesh;
  float farClipPlane = 512;
  float playerCullDistances = 80;
  float buildingCullDistances = 160;
  float treeDistance = 128;
  float treeLod0Distance = 40;
  int32_t treeLod0Num = 16;
  float treeLod1Distance = 64;
  int32_t treeLod1Num = 32;
  float treeBillboardDistance = 96;
  float playerDistance = 30;
  int32_t playerNum = 20;
  int32_t maxPlayerName = 50;
  int32_t npcNum = 12;
  bool showCloud = true;
  bool showStar = true;
  bool showSky = true;
  bool useDepthCamera = false;
  bool usePostEffect = true;
  bool scaleUI = false;
};

class GraphicSettings {
 public:
  enum class Level : int32_t { Low = 0, Medium = 1, High = 2, Ultra = 3 };

  static constexpr float BatterySavingIdleTime1 = 25;
  static constexpr float BatterySavingIdleTime2 = 40;
  static constexpr const char* kEnableIOCKey = "EnableIOC";

  // --- class-wide state
  static inline Level quality_level = Level::Medium;
  static inline bool ConvertMeshProcessing = false;
  static inline bool showfps = false;
  static inline std::array<MyQualitySetting, 4> qualitysettings{};
  static inline std::array<float, 32> layerCullDistances{};
  static inline bool enableioc = false;
  static inline int32_t screenOriginWidth = 0;
  static inline int32_t screenOriginHeight = 0;
  static inline std::shared_ptr<engine::RenderTexture> sceneTexture;
  static inline engine::Ref<engine::Graphic> sceneImage;
  static inline bool batterySavingMode = false;
  static inline bool batterySavingModeDeep = false;
  static inline float lastOperationTime = -1;
  static inline int32_t screenResolutionYBackup = -60;
  static inline bool NeedUnloadResource = false;
  static inline bool _NeverSleep = false;
  static inline int32_t currentResolution = -100;
  static inline engine::Ref<engine::SceneObject> fastshadow;
  static inline bool fastshadowLooked = false;
  static inline bool RealLowLowLow = false;
  static inline bool RealHighEnd = false;
  // The terrain meshes and materials of the last map scene that made them,
  // by terrain name, and the weather material template (loaded once).
  static inline std::map<std::string, std::vector<engine::Ref<engine::SceneObject>>> terrainMesheObjs;
  static inline std::map<std::string, std::shared_ptr<engine::Material>> terrainMaterials;
  static inline std::shared_ptr<engine::Material> weathermatTemplate;

  // --- operations
  static void Init();
  static Level GetDefaultQuality();
  static void Reset();
  static std::array<MyQualitySetting, 4> DefaultSettings();
  static MyQualitySetting& qualitySetting() { return qualitysettings[static_cast<size_t>(quality_level)]; }
  // Starts the apply routine of `level`, beside any still running; its
  // handle.
  static engine::RoutineHandle SetQualityAsync(Level level);
  static engine::Routine SetQuality(Level level);
  static void SetIOCEnable(bool flag);
  static void SetNeverSleep(bool value);
  static bool NeverSleep() { return _NeverSleep; }
  static void UpdateBatterySavingMode();
  static void UpdateResolution(int32_t resolutionY);
  static void UpdateLayerCullDistances();
  static void UpdateShadow();
  static void UpdateDepthCameraEnable();
  static void UpdatePosetEffectEnable();
  // The terrain routine (defined with the terrain meshes): meshes from the
  // map's mesh file or converted, their materials, their cells, and the
  // Mesh / Builtin switch. Runs one at a time.
  static engine::Routine UpdateTerrain();
  static void CopyWeatherMat(engine::Material& material);
  static void SetBrightness(float brightness);
  static float GetBrightness();
  // The target frame rate of a preset's vsync value at the current level.
  static int32_t TargetFrameRate(int32_t vsync);
  // Whether any apply routine is running.
  static bool Applying();

  // What this layer asks of the layers above it.
  struct Hooks {
    // The task tracker is tracking a task (WinTask.IsTrackTask). Installed
    // by the task tracker once it is built.
    static inline std::function<bool()> isTrackTask;
    static void Reset();
  };

  // Puts every class-wide value back (tests).
  static void ResetStatics();

 private:
  static inline std::vector<engine::RoutineHandle> applyHandles_;
};
