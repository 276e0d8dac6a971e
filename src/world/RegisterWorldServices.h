#pragma once
// Registers the world services' component classes (streamers, weather
// limits, chests and postcard triggers) and installs what they hook into
// Main and the tips. Idempotent; call once at start-up.

void RegisterWorldServices();
// Registers the resets of the world's statics (the graphics settings, the
// terrain conversion, the travel block, the current map scene); part of
// RegisterWorldServices, and on its own for the start-up's steps that reach
// them.
void RegisterWorldStatics();
