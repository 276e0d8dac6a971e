#pragma once
// The app is where the features meet: it registers every library's classes
// created by name (types, windows, controllers) and installs the wiring
// between features, in the order the executable needs them. No library
// below calls it; mirvale and the tests do.

namespace App {

// Registers everything and installs every hook that joins the client's
// layers. The engine host must be installed first. Tests that want the
// running client's wiring call this rather than installing hooks by hand.
void Register();

// The part of Register that wires the start-up and login road: the
// engine's statics' resets (engine::RegisterEngineStatics, first, so that
// they run before the resets of the libraries above); Main's own
// registration; the features above Main that the road reaches (the
// handbook's windows, the new-pet announcement, the pet pages and window,
// the pet shows' hooks, the game controllers, the actors' hooks, the
// exchange); the role resets (RoleReset) and statics' resets of the
// libraries without a registration of their own; the steps those features
// take at Main's moments (Main::AddStep); and InstallBootHooks.
void RegisterStartUp();

// The part of RegisterStartUp that joins the start-up code and the boot
// layer's controllers to the map controller, the graphics settings and the
// own actor above them.
void InstallBootHooks();

}  // namespace App
