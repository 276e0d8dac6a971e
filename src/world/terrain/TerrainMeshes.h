#pragma once
// The map scene as the terrain routine (GraphicSettings::UpdateTerrain)
// sees it: the map scene manager's current scene with its world services
// (zones and cells), whether its terrain meshes were made, and the name of
// the map's mesh bundle. The routine runs beside the map entry and after it,
// so the scene may go while it waits: `scene` turns null then, and the raw
// pointers must not be used.
//
// Threads: main thread only.

#include <cstdint>
#include <string>

#include "engine/core/Ref.h"

namespace engine {
class Component;
}
class MapWorld;

struct TerrainMapScene {
  engine::Ref<engine::Component> scene;
  MapWorld* world = nullptr;
  bool* MeshGened = nullptr;
  std::string MeshBundle;
  bool hasMapConfig = false;
  explicit operator bool() const { return world && MeshGened; }
};

struct TerrainMeshes {
  static constexpr const char* kShaderBundle = "shaders";
  static constexpr const char* kTerrainShader = "Terrain Diffuse";
  static constexpr const char* kWeatherTemplate = "meshterrain";
  static constexpr int32_t kChunkCells = 64;
  static constexpr int32_t kYieldEveryMeshes = 40;
  static constexpr int32_t kCollectEveryMeshes = 160;

  static TerrainMapScene Current();
  // A run is working on the dictionaries (runs wait for each other).
  static inline bool running = false;
  static void ResetStatics() { running = false; }
};
