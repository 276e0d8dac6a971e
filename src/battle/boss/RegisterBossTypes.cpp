#include "battle/boss/RegisterBossTypes.h"

#include "battle/boss/WinBossBattleOver.h"
#include "engine/core/ComponentRegistry.h"

#include "protocol/boss/NDCWorldBoss.h"
#include "protocol/lighthouse/NDCLightHouse.h"
#include "protocol/roadhall/NDCClubBoss.h"

void RegisterBossTypes() {
  NDCWorldBoss::Register();
  NDCClubBoss::Register();
  NDCLightHouse::Register();
  engine::ComponentRegistry::Register<WinWroldBossBattleOver>("WinWroldBossBattleOver");
  engine::ComponentRegistry::Register<WinPersonalChallengeBossBattleOver>("WinPersonalChallengeBossBattleOver");
}
