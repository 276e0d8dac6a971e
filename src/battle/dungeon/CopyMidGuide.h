#pragma once
// CopyMidGuide: the tutorial guide 101 inside a dungeon. Each one opens its
// own overlay and waits, on the current map scene, for the dungeon battle
// page, then takes the page's last monster row of that moment; a tap on
// that row completes and closes it. The page makes a new one at every wave
// notice until the player completed the guide, so each wave's guide points
// at the last row of its own wave while the earlier ones keep theirs. A page
// without rows is looked at again frame by frame until a row comes. A guide
// belongs to the map scene it started on: it ends with it, tapped or not (a
// guide started without one does not run).
//
// The overlay is opened here (WindowManager::ShowGameGuide) and kept in
// winGuide; the row found is kept in currShowTran. The client's guides
// (registry id 101) point each overlay at its row with that guide's
// ClickGoChallenge as the tap's callback.
//
// Threads: main thread only.

#include <cstdint>
#include <memory>
#include <vector>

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

  // The newest running guide, or none.
  static CopyMidGuide* Running();
  // Every running guide, oldest first.
  static std::vector<CopyMidGuide*> AllRunning();
  // Creates and starts a new guide 101 (beside any that run); returns it.
  static CopyMidGuide* Create();
  // The running guide of that serial, or none. A guide is held by its
  // serial across frames: a closed one is freed at the next Create.
  static CopyMidGuide* Find(uint64_t serial);
  uint64_t serial() const { return serial_; }
  static void ResetForTesting();
  // Whether no guide was made since the last reset.
  static bool AtDefault();

 private:
  engine::Routine Wait();
  bool running_ = false;
  uint64_t serial_ = 0;
  engine::Ref<MapScene> host_;
  engine::RoutineHandle wait_;
};
