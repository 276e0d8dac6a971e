#pragma once
// Stand-ins for the arena windows the arena controller opens that are not
// built yet, registered under the class names the real ones will take over
// (each only while no class holds its name):
//
//   WinDuelCenter   the duel centre; a plain window.
//   WinDuelWin      the victory window (class DuelWinStandIn); keeps the
//                   NDCArena::DuelWinParam it was opened with.
//   WinDuelFail     the defeat window; a plain window.
//
// Threads: main thread only.

#include <any>
#include <optional>

#include "protocol/arena/NDCArena.h"
#include "ui/windows/MainWin.h"

class DuelWinStandIn : public MainWin {
 public:
  std::optional<NDCArena::DuelWinParam> shown;
  void OnInit(std::any param) override;
};

namespace ArenaWindowStandIns {
void Register();
}  // namespace ArenaWindowStandIns
