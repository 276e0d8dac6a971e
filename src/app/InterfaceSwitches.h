#pragma once

namespace App {

// Points the switches that hide the map's interface for a show (the drama
// HUD switch and the narration window, the handbook's new-entry scene, the
// pet evolution show) at the HUD and the main object, which lie above them.
// App::Register calls it.
void InstallInterfaceSwitches();

}  // namespace App
