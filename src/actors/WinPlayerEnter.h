#pragma once
// The nearby-player prompt (WinPlayerEnter, asset "playerAttack" of bundle
// "commonui") as far as the player actor reaches it: the player it shows,
// taken from its open parameter (an engine::Ref<Player>) and changed by
// ResetPlayerData, and whether a player qualifies for it (the two robberies
// it offers, read from the own character). What the prompt shows and sends
// is the prompt's own, built with the map's HUD.
//
// Threads: main thread only.

#include <any>

#include "engine/core/Ref.h"
#include "ui/windows/HideFlag.h"
#include "ui/windows/MainWin.h"

class Player;

class WinPlayerEnter : public MainWin {
 public:
  // The own character has a camp and is not escorting, and `other` escorts.
  static bool CheckShowTransportBtn(const Player& other);
  // The own character's level reaches the air-drop unlock (unlock-preview
  // entry 21) and `other` carries air-drop goods.
  static bool CheckShowAirPortBtn(const Player& other);
  // Either robbery is offered.
  static bool CheckShowEnter(const Player& other) { return CheckShowTransportBtn(other) || CheckShowAirPortBtn(other); }
  void OnInit(std::any param) override;
  void ResetPlayerData(Player* p);

  // While set, the prompt stays hidden (photo mode holds it). The prompt
  // reads it once its own buttons are built with the map's HUD.
  static inline HideFlag ishide;

  engine::Ref<Player> player;
};
