#pragma once
// CopyMidGuide: the tutorial guide 101 inside a dungeon. Once started it
// waits, on the current map scene, for the dungeon battle page, then points
// at the page's last monster row; a tap on that row completes and closes
// it. Only one runs at a time: the page creates it only when none runs, so
// overlays do not stack across waves. The guide belongs to the map scene it
// started on: it ends with it, tapped or not (a guide started without one
// does not run).
//
// The overlay is opened here (WindowManager::ShowGameGuide) and kept in
// winGuide; the row found is kept in currShowTran. The client's guides
// (registry id 101) point the overlay at it with ClickGoChallenge as the
// tap's callback.
//
// Threads: main thread only.

#include <cstdint>
#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"

namespace engine {
class Component;
class SceneObject;
}  // namespace engine
class MapScene;
class WinCopyBattle;

class CopyMidGuide {
 public:
  static constexpr int32_t kGuideId = 101;
  static constexpr const char* kTalk = "-1005476";

  // The overlay, held weakly: it may go with the map's windows first.
  engine::Ref<engine::Component> winGuide;
  engine::Ref<engine::SceneObject> currShowTran;
  engine::Ref<WinCopyBattle> winCopyBattle;

  void Start();
  void Complete();
  void Close();
  void ClickGoChallenge();

  // Started and closed neither by a tap nor by the end of its map scene.
  bool running() const { return running_ && host_; }

  // The running guide, or none.
  static CopyMidGuide* Running();
  // Creates and starts guide 101 unless one runs; true when it started.
  static bool StartIfNone();
  static void ResetForTesting();
  // Whether no guide was made since the last reset.
  static bool AtDefault();

 private:
  engine::Routine Wait();
  bool running_ = false;
  engine::Ref<MapScene> host_;
  engine::RoutineHandle wait_;
};
