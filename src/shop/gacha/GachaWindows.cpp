/*
 * Registers the gacha's controller and windows by class name, and hooks the remembered pool choice
 * into the connection reset so that an id chosen on one link is not selected by an answer on the
 * next.
 */
#include "shop/gacha/GachaWindows.h"

#include "engine/core/ComponentRegistry.h"
#include "net/RoleReset.h"
#include "protocol/activity/NDCGashapon.h"
#include "shop/gacha/WinGashaPonPools.h"
#include "shop/gacha/WinGashapon.h"
#include "shop/gacha/WinGashaponReward.h"
#include "shop/gacha/WinGashaponRewardShow.h"
#include "shop/gacha/WinRewardPool.h"
#include "shop/gacha/WinSnatch.h"

void GachaWindows::Register() {
  NDCGashapon::Register();
  WinGashapon::Register();
  WinGashaponRewardShow::Register();
  WinGashaPonPools::Register();
  WinGashaponReward::Register();
  WinRewardPool::Register();
  engine::ComponentRegistry::Register<WinSnatch>(WinSnatch::kClassName);
  // Pool choices still waiting for their answers go with the link.
  RoleReset::Add("WinGashaPonPools.choices", RoleReset::Scope::Connection, &WinGashaPonPools::ResetChoices);
}
