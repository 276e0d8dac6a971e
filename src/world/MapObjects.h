#pragma once
// The map objects the player finds and uses: collection points, chests,
// drop boxes, reward props and postcard spots, with their entry buttons and
// progress bar. RegisterMapObjects registers their classes (once) and
// installs the hooks through which the layers below reach them (on every
// call, since those hooks are reset with their owners).
//
// Threads: main thread only.

void RegisterMapObjects();
