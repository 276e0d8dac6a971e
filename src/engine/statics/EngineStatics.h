#pragma once
// The engine's statics (the application's folders and notices, the device,
// the round-trip probe, the screen, input, the time zone, frame time, audio,
// render targets and settings, navigation costs, links and blockers, the
// collection count), each registered with engine::RegisterStaticReset under
// its class's name ("engine::Application", ...), so that one
// engine::ResetStatics() puts them back.
//
// The order is the order the resets run in: the application first (its
// folders are what the device's stored id and the preferences read), then
// the device, the probe, the screen, input and the time zone, then the rest.
// Registering again keeps that order (a second registration replaces).
//
// Threads: main thread only.

namespace engine {

void RegisterEngineStatics();

}  // namespace engine
