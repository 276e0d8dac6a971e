#pragma once
// The gacha's registration: the gacha controller NDCGashapon and the gacha
// windows (WinGashapon, WinGashaponRewardShow, WinGashaPonPools,
// WinRewardPool) and the welfare window's draw-count page
// (WinGashaponReward) under their class names. Called once by the app.
//
// Threads: main thread only.

namespace GachaWindows {
void Register();
}  // namespace GachaWindows
