#pragma once
// HomePanels: registers the player panels by class name: the player
// information window with its base page, the property totals, the
// power-reward page, the ways-to-get windows with their source row, the
// become-stronger window and the two player cards. The app's registration
// calls it before the login features, whose pet pages keep a stand-in
// "WinGetWay" only while no real one is registered.

namespace HomePanels {
void Register();
}
