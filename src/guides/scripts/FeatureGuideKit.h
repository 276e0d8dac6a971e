#pragma once
// Small helpers the feature guides share: the HUD test they start on (the
// HUD is the focused normal window and its master control shows), a
// control under a window's root, and the player-keyed preference the
// guide table's first-time conditions read.
//
// Threads: main thread only.

#include <cstdint>
#include <string>

namespace engine {
class SceneObject;
}
class MainWin;
class WinBase;
class WinHome;

namespace FeatureGuideKit {

// The open HUD when it is the focused normal window with its master control
// showing; else none.
WinHome* HudOnTop(WinHome* home);
// The control at `path` under the window's root (shown or not); none for a
// missing window or control.
engine::SceneObject* Under(const WinBase* win, const std::string& path);
// The window open under a class name, through the window manager.
MainWin* Opened(const char* className);
// Whether the window is the focused normal window.
bool Focused(const MainWin* win);
// "<prefix><player id>" set to 1.
void MarkForPlayer(const char* prefix);
// The current map's type (-1 without a map).
int32_t MapType();

}  // namespace FeatureGuideKit
