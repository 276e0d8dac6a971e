#pragma once
// Registers the world services' component classes (streamers, weather
// limits, chests and postcard triggers) and installs what they hook into
// Main and the tips. Idempotent; call once at start-up.

void RegisterWorldServices();
