#pragma once
// HomePanels: registers the player panels by class name: the player
// information window with its base page, the property totals, the
// power-reward page, the ways-to-get windows with their source row, the
// become-stronger window and the two player cards. The app's registration
// calls it at start-up.

namespace HomePanels {
void Register();
}
