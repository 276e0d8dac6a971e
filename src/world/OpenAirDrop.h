#pragma once
// OpenAirDrop: one pickup of a box NPC: an air-drop supply box (NPC type 9)
// or a robbed transport's dropped box (type 12). The NPC's "Open" adds the
// component to the NPC's object when it has none and calls Open: the
// character dismounts, the start request goes out (210001 to the game
// server for an air drop, 1010607 through the map scene for a transport
// drop), the character plays "collection" and the progress bar fills for
// the air-drop constants' `collection_time`. The server completes the
// pickup (the box goes away with its NPC).
//
// Cancels: the stick or an auto-path cancels a transport drop on the map
// connection at once (220019); an air drop asks the game server (210009)
// and closes its bar on the answer ("CancelCarryAirDrop"). Moving more than
// 0.5 units from where the pickup began (while the air-drop activity runs,
// or at any time for a transport drop) or a battle during the activity
// drops the pickup on the client: bar closed, action interrupted, the
// component gone.
//
// A full bar waits for the server, and stays until the component goes. One
// component runs one pickup: a second "Open" on the box while it exists
// does nothing, after a cancel too.
//
// Threads: main thread only.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "net/MessengerListener.h"

class MainWin;
class NPC;
class WinChestProcess;

class OpenAirDrop : public engine::Component {
 public:
  static constexpr float kMoveLimit = 0.5f;

  engine::Vector3 playerPos;
  engine::RoutineHandle collectCroutine;
  engine::Ref<NPC> _NPC;
  engine::Ref<WinChestProcess> winChestProcess;
  MessengerListener listener;

  // The NPC menu's "Open" on a box: adds the component when the NPC's
  // object has none and opens it.
  static void OpenBox(NPC* npc);
  void Open(NPC* npc);
  void InterruptCollection();
  void CancelCarryAirDrop(int32_t state);
  void CreatChestProcess(MainWin* window);

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Routine Pickup(int64_t npcId);
  int32_t NpcType() const;
  void CloseBar();
  // The pickup ends on the client: bar closed, action interrupted, the
  // component removed.
  void Drop();
  // The pickup is over without the component going: bar closed, action
  // interrupted.
  void EndPickup();
};
