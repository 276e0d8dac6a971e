#pragma once

namespace Client {

// Points the switches that hide the map's interface for a show (the drama
// HUD switch and the narration window, the handbook's new-entry scene, the
// pet evolution show) at the HUD and the main object, which lie above them.
// Client::Register calls it.
void InstallInterfaceSwitches();

}  // namespace Client
