#pragma once
// Plain windows under the class names the arena controller opens (the duel
// centre and the two duel results), for fixtures that register none of the
// real windows; the victory window keeps the NDCArena::DuelWinParam it was
// opened with. Each takes its name only while no class holds it.

#include <any>
#include <optional>

#include "engine/core/ComponentRegistry.h"
#include "protocol/arena/NDCArena.h"
#include "ui/windows/MainWin.h"

class DuelWinStandIn : public MainWin {
 public:
  std::optional<NDCArena::DuelWinParam> shown;
  void OnInit(std::any param) override {
    MainWin::OnInit(param);
    if (auto* given = std::any_cast<NDCArena::DuelWinParam>(&param)) shown = *given;
  }
};

namespace arenatest {

class DuelCenterStandIn : public MainWin {};
class DuelFailStandIn : public MainWin {};

template <class T>
void RegisterIfFree(const char* name) {
  if (!engine::ComponentRegistry::Find(name)) engine::ComponentRegistry::Register<T>(name);
}

inline void RegisterArenaWindows() {
  RegisterIfFree<DuelCenterStandIn>("WinDuelCenter");
  RegisterIfFree<DuelWinStandIn>("WinDuelWin");
  RegisterIfFree<DuelFailStandIn>("WinDuelFail");
}

}  // namespace arenatest
