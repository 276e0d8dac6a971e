#pragma once
// TerrainCullingSystem: sits on a terrain zone object of an open-world map
// (placed with the scene, never added by code). It stops the zone's
// terrains drawing trees and foliage while the zone is out of the main
// camera's view and more than 128 units from the own character, thins the
// grass of far zones, and gives its terrain the terrain values of the
// current quality preset. UpdateAllQualitySet applies the preset to every
// terrain of the scene at once (the graphics settings call it when a
// terrain value changes and after the terrain meshes are rebuilt).
//
// Visibility. The start routine waits frame by frame for a main camera
// (Main's), then measures a column of bounding spheres over the zone centre
// with an engine culling group; its callback only marks a change, which the
// next frame applies to the direct children that have a terrain.
// `visible` starts true, so nothing is hidden before the first callback.
// A new main camera becomes the group's camera and reference point in the
// next frame.
//
// Threads: main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/CullingGroup.h"
#include "world/Streamer.h"

namespace engine {
class Camera;
class Terrain;
struct CullingGroupEvent;
}  // namespace engine

class TerrainCullingSystem : public engine::Component {
 public:
  static constexpr float kNearPlayerSqrDistance = 16384;  // 128 units
  static constexpr float kGrassCheckSeconds = 1;

  TerrainCullingSystem() = default;
  TerrainCullingSystem(const TerrainCullingSystem& other);

  // --- settings
  Streamer::StreamerZone zone;
  int32_t zoneSize = 64;
  float renderingDistance = 512;
  engine::Ref<engine::Terrain> terrain;

  // --- state
  float sphereSize = 0.5f;
  std::unique_ptr<engine::CullingGroup> group;
  std::vector<engine::BoundingSphere> spheres;
  engine::Vector3 offsetVector;
  engine::Vector3 offsetVectorUp;
  engine::Ref<engine::Camera> mainCamera;
  int32_t heightSphereNumber = 0;
  float lastcheckgrasstime = 0;
  bool updatevisible = false;
  bool visible = true;

  void UpdateQualitySet();
  static void UpdateAllQualitySet();
  void StateChangedMethod(const engine::CullingGroupEvent& evt);
  void updateGrassLevel();

  static void Register();

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Routine StartRoutine_();
  void ApplyVisible();
};
