/*
 * Makes the boss controllers and boss windows known to the engine and has the NPC hooks cleared
 * with the other static state. The controllers register themselves through their own Register,
 * while the components are entered under a string name. The last call hands over the reset
 * function together with a check that holds once both hooks are empty.
 */
#include "battle/boss/RegisterBossTypes.h"

#include "battle/boss/NpcChallengeSend.h"
#include "battle/boss/WinBossBattleOver.h"
#include "battle/boss/WinLegendBoss.h"
#include "battle/boss/WinLightHouse.h"
#include "battle/boss/WinOutputLeaderboard.h"
#include "battle/boss/WinWorldBoss.h"
#include "actors/Npc.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/StaticReset.h"

#include "protocol/boss/NDCWorldBoss.h"
#include "protocol/lighthouse/NDCLightHouse.h"
#include "protocol/roadhall/NDCClubBoss.h"

void RegisterBossTypes() {
  NDCWorldBoss::Register();
  NDCClubBoss::Register();
  NDCLightHouse::Register();
  // The string is the key the type is entered under and is spelled exactly as the class, here
  // "Wrold". Renaming a class does not change its string, so the two must be edited together.
  engine::ComponentRegistry::Register<WinWroldBossBattleOver>("WinWroldBossBattleOver");
  engine::ComponentRegistry::Register<WinPersonalChallengeBossBattleOver>("WinPersonalChallengeBossBattleOver");
  engine::ComponentRegistry::Register<WinLightHouse>("WinLightHouse");
  engine::ComponentRegistry::Register<WinLegendBoss>("WinLegendBoss");
  engine::ComponentRegistry::Register<NpcChallengeSend>("NpcChallengeSend");
  engine::ComponentRegistry::Register<WinLegendBossInforSingle>("WinLegendBossInforSingle");
  engine::ComponentRegistry::Register<WinWorldBoss>("WinWorldBoss");
  engine::ComponentRegistry::Register<WinClubBoss>("WinClubBoss");
  engine::ComponentRegistry::Register<WinOutputLeaderboard>("WinOutputLeaderboard");
  engine::ComponentRegistry::Register<WinOutputLeaderboard_Club>("WinOutputLeaderboard_Club");
  engine::ComponentRegistry::Register<HomeLightHouseResult>("HomeLightHouseResult");
  engine::ComponentRegistry::Register<LightHouseItem>("LightHouseItem");
  // The boss pages install the NPC dialogue's penalty hook (and the camp
  // fight its own); neither outlives the session that installed it.
  engine::RegisterStaticReset("NpcHooks", &NpcHooks::Reset,
                              [] { return !NpcHooks::bossPenaltyActive && !NpcHooks::checkCampNpcBeated; });
}
