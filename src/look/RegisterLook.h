#pragma once
// The appearance library's registration: every window, cell and panel class
// of src/look by class name, and the wiring they install (the joystick
// window's riding-panel hook). The app calls it once; it is idempotent.

void RegisterLookTypes();
