#pragma once
// GridHelper: a development overlay of the ground grid. When the host draws
// debug shapes (engine::DebugShapes, which the game never turns on) it adds
// 16 + 16 yellow lines at height 100 over 0..1024 in x and z, one every 64
// units; in the game itself it draws nothing.
//
// Threads: main thread only.

#include "engine/core/Component.h"
#include "engine/render/DebugShapes.h"

class GridHelper : public engine::Component, public engine::IDebugShapeDrawer {
 public:
  static constexpr const char* kClassName = "GridHelper";
  static constexpr float kHeight = 100;
  static constexpr float kExtent = 1024;
  static constexpr float kStep = 64;
  static constexpr int kLinesPerAxis = 16;

  void OnDrawDebugShapes(engine::DebugShapes& shapes) override;
};
