#include "actors/WinPlayerEnter.h"

#include "actors/Player.h"

void WinPlayerEnter::OnInit(std::any param) {
  MainWin::OnInit(param);
  if (auto* shown = std::any_cast<engine::Ref<Player>>(&param)) player = *shown;
}

void WinPlayerEnter::ResetPlayerData(Player* p) { player = p; }
