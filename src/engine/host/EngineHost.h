#pragma once
// engine::EngineHost joins the engine's areas into a runtime's frame, once,
// at start-up (the executable) or per test (window and start-up tests):
//
//   BeginFrame, in this order:
//     1. input injected since the last frame becomes visible (Input);
//     2. messages the Android side posted are delivered to their named
//        scene objects by SendMessage (AndroidBridge);
//     3. web requests advance and deliver their answers;
//     4. the audio timelines advance by the frame's real duration.
//   Asset loads register their own pump when the first one starts.
//   EndOfFrame: an application quit request ends the runtime's Run loop.
// Cameras draw the UI they show through the picture renderer
// (PictureRenderer::Install).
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
