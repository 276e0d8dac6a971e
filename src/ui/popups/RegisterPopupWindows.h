#pragma once
// Registers "WinBlackTransitionMask" and "WinBubbleComponent" (window
// records attach them by name). Idempotent; called at start-up.
void RegisterPopupWindows();
