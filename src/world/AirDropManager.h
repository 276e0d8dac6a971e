#pragma once
// AirDropManager: the scene-wide keeper of the air-drop items on the map. One
// instance, made on first use on a new scene object "AirDropManager" (and
// made again after a scene change took the old one; a manager a scene
// file carries serves while there is none). When the air-drop
// event is over, every listed item's scene object is destroyed at once.
// The drop operations have no behaviour yet, and nothing in the game
// reaches the manager; both classes are registered by class name so that a
// scene file can carry them.
//
// AirDropItem: the component on one air-drop item's scene object.
//
// Threads: main thread only.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class AirDropItem : public engine::Component {
 public:
  static constexpr const char* kClassName = "AirDropItem";
};

class AirDropManager : public engine::Component {
 public:
  static constexpr const char* kClassName = "AirDropManager";
  static constexpr const char* kObjectName = "AirDropManager";

  static AirDropManager* Instance();

  // The items on the map; entries whose object is gone read as null.
  std::vector<engine::Ref<AirDropItem>> airDropItems;

  void OnAirDropOver();
  void OnDrop() {}
  void CreateBigDrop() {}
  void CreateSmallDrop() {}

 protected:
  // A manager a scene file carries is the instance while none is.
  void Awake() override;

 private:
  static inline engine::Ref<AirDropManager> _instance;
};
