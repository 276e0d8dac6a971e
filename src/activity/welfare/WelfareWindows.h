#pragma once
// The welfare screens' registration: the welfare controller NDCWelfare and
// the window and page classes of the welfare hub (WinWelfare, its sign-in,
// wheel, fortune-cat, Monday and evening pages and their cells) and the
// gift-code dialog WinDuihuan, each under its class name, so that the HUD,
// the jump table and the player panel open them by name.

namespace WelfareWindows {
void Register();
}
