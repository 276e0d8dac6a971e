#pragma once

namespace App {

// Registers every class the client creates by name and installs every hook
// that joins its layers, in the order the executable needs them. The engine
// host must be installed first. Tests that want the running client's wiring
// call this rather than installing hooks by hand.
void Register();

// The part of Register that joins the start-up code and the boot layer's
// controllers to the map controller, the graphics settings and the own
// actor above them (after Main::Register).
void InstallBootHooks();

}  // namespace App
