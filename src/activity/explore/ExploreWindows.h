#pragma once
// The exploration, air-drop and offline-income windows: their registration
// by class name, and the air drop's opening cutscene, which plays when an
// air drop opens while the player looks at the world map from the HUD.

namespace ExploreWindows {
void Register();
// Whether the opening cutscene may play now: no battle, the HUD focused,
// a world map.
bool AirDropCutsceneAllowed();
}  // namespace ExploreWindows
