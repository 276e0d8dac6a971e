#pragma once
// What the world services ask of layers that are built beside them: the own
// character (the actors install it), the mini map and the home HUD's
// hiding for a battle and restoration after it (the HUD installs them while
// it lives).
// Unset hooks answer "none" and do nothing.
//
// Threads: main thread only.

#include <functional>

namespace engine {
class SceneObject;
}

struct WorldHooks {
  // The own character's body, or none while it does not exist.
  static inline std::function<engine::SceneObject*()> ownCharacter;
  // The home window shows its mini-map page and reloads it (WinMinMap.LoadMap).
  static inline std::function<void()> reloadMiniMap;
  // The open home HUD hides itself and its dungeon page for a battle.
  static inline std::function<void()> homeBattleStart;
  // The open home HUD restores itself after a battle (WinHome.BattleEnd).
  static inline std::function<void()> homeBattleEnd;

  static engine::SceneObject* OwnCharacter() { return ownCharacter ? ownCharacter() : nullptr; }
  static void Reset() {
    ownCharacter = nullptr;
    reloadMiniMap = nullptr;
    homeBattleStart = nullptr;
    homeBattleEnd = nullptr;
  }
};
