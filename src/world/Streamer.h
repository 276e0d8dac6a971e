#pragma once
// Streamer: loads the large static objects of an open-world map (buildings,
// big scenery) around a followed transform and drops those far away. The
// objects are cut into square zones of zoneSize world units, each one
// template "x{x}_z{z}{suffix}" in the bundle bundleName.
//
// States of a zone: Idle -> NeedLoading (queued by the position check) ->
// Loading (load started) -> Loaded (copied in, or no template) ->
// NeedDestroy (out of the unloading range, destroyed after destroyDelay
// plus a random 0-4 s) -> Idle. A zone that comes back into range while it
// waits for destruction is Loaded again without a new load. A zone whose
// template is missing counts as loaded and is never asked for again by the
// position check (a preload still asks).
//
// Spreading the work. One batch of loads at a time, sceneLoadWaitFrames
// frames apart, at most maxParallelSceneLoading loads a batch; a zone's
// children are copied one frame per two children (one more per child for
// far zones) after a first wait that grows with the zone's distance. The
// event 地图_建筑加载完成 (113) is broadcast whenever the streamer has no
// load running and nothing queued after a load finished.
//
// Where zone objects go. Each zone object is put under the container of
// the current map world's cell that holds it (no parent without a map
// world).
//
// Routines run on this component; destroying it stops them. Main thread only.

#include <climits>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"

namespace engine {
class Asset;
class SceneObject;
}  // namespace engine

class Streamer : public engine::Component {
 public:
  class StreamerZone {
   public:
    enum class LoadingState : int32_t { Idle = 0, NeedLoading = 1, Loading = 2, Loaded = 3, NeedDestroy = 4 };
    std::pair<int32_t, int32_t> pos;
    LoadingState loadingState = LoadingState::Idle;
    engine::Ref<engine::SceneObject> zoneObject;
    bool noTemplateObject = false;
    float doUnloadTime = 0;
    float preventUnloadTime = 0;
  };
  using LoadingState = StreamerZone::LoadingState;

  Streamer() = default;
  // A copy (Instantiate) takes the settings; its zone records are its own.
  Streamer(const Streamer& other);

  // --- settings
  int32_t fullSize = 2048;
  int32_t zoneSize = 64;
  int32_t loadingRange = 2;
  int32_t unloadingRange = 3;
  std::string bundleName = "guandong_split";
  std::string suffix = "_Big";
  float positionCheckTime = 0.5f;
  float destroyDelay = 5;
  int32_t maxParallelSceneLoading = 1;
  int32_t sceneLoadWaitFrames = 2;
  engine::Ref<engine::SceneObject> player;

  // --- state
  std::map<std::pair<int32_t, int32_t>, std::unique_ptr<StreamerZone>> zones;
  std::set<StreamerZone*> loadedZones;
  engine::Vector3 currentPos;
  int32_t xPos = INT32_MIN;
  int32_t zPos = INT32_MIN;
  int32_t zoneLoadingCount = 0;
  std::vector<StreamerZone*> zonesToLoad;
  std::set<StreamerZone*> zonesToUnload;
  float lastCheckPosTime = 0;
  int32_t sceneLoadFrameNext = 0;

  StreamerZone* GetZone(engine::Vector3 pos);
  bool IsZoneLoaded(engine::Vector3 pos);
  // `range` counts zones around the centre zone, not a zone edge.
  StreamerZone* PreLoadZone(engine::Vector3 pos, int32_t range);

  void CheckPositionTiles();
  void ZoneAsyncManage();

  // The layers whose copied meshes get mesh colliders.
  static bool TakesColliders(int32_t layer);

  static void Register();

 protected:
  void Awake() override;
  void Update() override;

 private:
  void LoadZone(StreamerZone* zone);
  engine::Routine LoadZoneRun(StreamerZone* zone);
  engine::Routine InstantiateZone(StreamerZone* zone, std::shared_ptr<engine::Asset> asset);
  void FinishZone(StreamerZone* zone);
  void LoadEnded();
  void IdleTest();
  std::string ZoneName(const StreamerZone& zone) const;

  std::set<StreamerZone*> _zonesToUnload;
};
