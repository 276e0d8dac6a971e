#pragma once
// engine::DebugShapes: the debug shapes of one frame, for a host that draws
// them over the scene (an editor view, a development overlay). Off by
// default, and the game never turns it on: while off nothing is collected
// and the list stays empty.
//
// While on, each frame (after LateUpdate) the list is emptied and every
// enabled component on an active object that implements
// IDebugShapeDrawer adds its shapes, in scene order (roots in order, depth
// first). The host reads Lines() after the frame.
//
// Threads: main thread only.

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Runtime;

struct DebugLine {
  Vector3 from;
  Vector3 to;
  Color color;
};

class DebugShapes;

// A component that has debug shapes to show.
class IDebugShapeDrawer {
 public:
  virtual ~IDebugShapeDrawer() = default;
  virtual void OnDrawDebugShapes(DebugShapes& shapes) = 0;
};

class DebugShapes {
 public:
  // Turns collection on or off for the current runtime.
  static void SetEnabled(bool on);
  static bool Enabled();
  // The lines collected in the last frame (empty while off).
  static const std::vector<DebugLine>& Lines();
  // Collects now (the frame hook's step; a host may also call it).
  static void Collect();

  void DrawLine(Vector3 from, Vector3 to, Color color) { lines_.push_back({from, to, color}); }

 private:
  std::vector<DebugLine> lines_;
};

}  // namespace engine
