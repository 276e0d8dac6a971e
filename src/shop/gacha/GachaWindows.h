#pragma once
// The gacha's registration: the gacha controller NDCGashapon and the gacha
// windows (WinGashapon, WinGashaponRewardShow, WinGashaPonPools,
// WinRewardPool) under their class names. Called once by the app.
//
// Threads: main thread only.

namespace GachaWindows {
void Register();
}  // namespace GachaWindows
