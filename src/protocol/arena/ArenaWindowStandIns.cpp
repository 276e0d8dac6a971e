/*
 * Registers simple windows under those arena window names that no class holds yet, and lets the
 * victory window keep its opening parameter.
 */
#include "protocol/arena/ArenaWindowStandIns.h"

#include "engine/core/ComponentRegistry.h"

void DuelWinStandIn::OnInit(std::any param) {
  MainWin::OnInit(param);
  // A parameter of another type, or none, leaves `shown` as it was.
  if (auto* given = std::any_cast<NDCArena::DuelWinParam>(&param)) shown = *given;
}

namespace {
class WinDuelCenter : public MainWin {};
class WinDuelFail : public MainWin {};

template <class T>
void RegisterIfFree(const char* name) {
  if (!engine::ComponentRegistry::Find(name)) engine::ComponentRegistry::Register<T>(name);
}
}  // namespace

void ArenaWindowStandIns::Register() {
  RegisterIfFree<WinDuelCenter>("WinDuelCenter");
  RegisterIfFree<DuelWinStandIn>("WinDuelWin");
  RegisterIfFree<WinDuelFail>("WinDuelFail");
}
