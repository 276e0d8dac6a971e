#pragma once
// The events by which a map scene tells the tutorial guides (which sit
// above it) that it has finished its map login (a trigger pass is due) and
// that it is being destroyed (every running guide closes, uncompleted).

struct MapGuideEvents {
  static constexpr const char* kMapLoaded = "MapSceneGuideCheck";
  static constexpr const char* kMapDestroyed = "MapSceneGuideClose";
};
