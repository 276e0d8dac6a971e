#pragma once
// MapSceneManager: the one place that knows the current map scene. A map
// entry of the same map id keeps the scene and logs in again; any other
// shows the loading window (callback A: the old scene is destroyed, the
// scene load starts) and, once the scene is loaded, creates the object
// "MapScene" with a MainMapScene (callback B).
//
// States: no map (nowMapScene none, no loading window), loading (the
// loading window is open, nowMapScene none, sceneName set), on a map
// (nowMapScene set). Code that runs during a load must accept none.
//
// Register() installs the manager behind the map controller's hooks and
// behind Main's way back to login, and registers MainMapScene.
//
// Threads: main thread only.

#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "net/EventKey.h"
#include "protocol/map/map.pb.h"
#include "ui/windows/WindowRecordFwd.h"
#include "world/MapScene.h"

namespace Config {
struct MapData;
}

class MapSceneManager {
 public:
  // A map was entered: the HUD checks which functions are unlocked.
  static constexpr EventKey<> kUnlockCheckEvent{"检测功能解锁"};
  static MapSceneManager& Sington();

  engine::Ref<MapScene> nowMapScene;
  std::string sceneName;

  void GotoMap(const Pb::Map_Enter& pbmsg, Winopencallback winopencallback);
  void GoEmptyScene();

  static void Register();
  // Forgets the current scene (tests; the runtime that held it is gone).
  static void ResetForTesting();

 private:
  MapSceneManager() = default;
  void OnLoadingOpen(std::shared_ptr<Pb::Map_Enter> pbmsg, std::shared_ptr<Config::MapData> mapData,
                     Winopencallback winopencallback);
  void OnSceneLoaded(std::shared_ptr<Pb::Map_Enter> pbmsg, std::shared_ptr<Config::MapData> mapData);
};
