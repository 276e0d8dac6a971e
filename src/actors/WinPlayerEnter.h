#pragma once
// The nearby-player prompt (WinPlayerEnter, asset "playerAttack" of bundle
// "commonui") as far as the player actor reaches it: the player it shows,
// taken from its open parameter (an engine::Ref<Player>) and changed by
// ResetPlayerData, and whether a player qualifies for it. What the prompt
// shows and offers is the prompt's own, built with the map's HUD; until
// then no player qualifies (PlayerWindows::checkShowEnter unset).
//
// Threads: main thread only.

#include <any>

#include "actors/ActorStandIns.h"
#include "engine/core/Ref.h"
#include "ui/windows/MainWin.h"

class Player;

class WinPlayerEnter : public MainWin {
 public:
  static bool CheckShowEnter(const Player& player) {
    return PlayerWindows::checkShowEnter && PlayerWindows::checkShowEnter(player);
  }
  void OnInit(std::any param) override;
  void ResetPlayerData(Player* p);

  engine::Ref<Player> player;
};
