#include "shop/gacha/GachaWindows.h"

#include "protocol/activity/NDCGashapon.h"
#include "shop/gacha/WinGashaPonPools.h"
#include "shop/gacha/WinGashapon.h"
#include "shop/gacha/WinGashaponReward.h"
#include "shop/gacha/WinGashaponRewardShow.h"
#include "shop/gacha/WinRewardPool.h"

void GachaWindows::Register() {
  NDCGashapon::Register();
  WinGashapon::Register();
  WinGashaponRewardShow::Register();
  WinGashaPonPools::Register();
  WinGashaponReward::Register();
  WinRewardPool::Register();
}
