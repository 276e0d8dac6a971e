/*
 * Makes the dungeon feature known to the engine: the protocol controllers come first, then the
 * windows and cell components under their string names, and last the reset hooks for the static
 * state of DungeonHooks and CopyMidGuide. It opens no window itself.
 */
#include "battle/dungeon/CopyMidGuide.h"
#include "battle/dungeon/CopyMonsterItem.h"
#include "battle/dungeon/DifficultyItem.h"
#include "battle/dungeon/DungeonResultWindows.h"
#include "battle/dungeon/WinCopy.h"
#include "battle/dungeon/WinCopyBattle.h"
#include "battle/dungeon/WinCopyMap.h"
#include "battle/dungeon/WinCopyPop.h"
#include "battle/dungeon/DungeonHooks.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/StaticReset.h"
#include "protocol/dungeon/NDCGameCopy.h"
#include "protocol/social/NDCChat.h"
#include "protocol/social/NDCTeam.h"

void RegisterDungeonScreens() {
  NDCGameCopy::Register();
  // The team and chat controllers as far as the dungeon window's shout uses them.
  NDCTeam::Register();
  NDCChat::Register();
  // The string is the key under which the type is registered, so whatever names the component by
  // text has to use the same spelling. A new dungeon window or cell needs its own line in this
  // block.
  engine::ComponentRegistry::Register<WinCopy>("WinCopy");
  engine::ComponentRegistry::Register<CopyMapItem>("CopyMapItem");
  // Here the key comes from the class's own constant, so a rename there carries over to the
  // registry.
  engine::ComponentRegistry::Register<DifficultyItem>(DifficultyItem::kClassName);
  engine::ComponentRegistry::Register<CopyMonsterItem>("CopyMonsterItem");
  engine::ComponentRegistry::Register<CopyMonsterItemInfo>("CopyMonsterItemInfo");
  engine::ComponentRegistry::Register<WinCopyBattle>("WinCopyBattle");
  engine::ComponentRegistry::Register<WinCopyPop>("WinCopyPop");
  engine::ComponentRegistry::Register<WinCopyMap>("WinCopyMap");
  engine::ComponentRegistry::Register<WinCopyVictoryPop>("WinCopyVictoryPop");
  engine::ComponentRegistry::Register<WinDefeatedPop>("WinDefeatedPop");
  engine::ComponentRegistry::Register<WinSweepOver>("WinSweepOver");
  engine::ComponentRegistry::Register<WinFail>("WinFail");
  engine::ComponentRegistry::Register<WinVictory>("WinVictory");
  // The guide hooks belong to the layers that installed them.
  engine::RegisterStaticReset("DungeonHooks", &DungeonHooks::Reset, &DungeonHooks::AtDefault);
  // The dungeon's mid guide belongs to one run of a map.
  engine::RegisterStaticReset("CopyMidGuide", &CopyMidGuide::ResetForTesting, &CopyMidGuide::AtDefault);
}
