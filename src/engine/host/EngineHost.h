#pragma once
// engine::EngineHost joins the engine's areas into a runtime's frame, once,
// at start-up (the executable) or per test (window and start-up tests):
//
//   BeginFrame, in this order:
//     1. input injected since the last frame becomes visible (Input);
//     2. messages the Android side posted are delivered to their named
//        scene objects by SendMessage (AndroidBridge);
//     3. the audio timelines advance by the frame's real duration.
//   EndOfFrame: an application quit request ends the runtime's Run loop.
//
// Areas that pump their own operations (web requests, asset loads) register
// their hooks here too, so that every consumer gets the same frame.
//
// Threads: main thread; Install before the first frame.

namespace engine {

class Runtime;

class EngineHost {
 public:
  // Registers the frame hooks on `runtime` and points the Android message
  // sink at the runtime's scene.
  static void Install(Runtime& runtime);
};

}  // namespace engine
