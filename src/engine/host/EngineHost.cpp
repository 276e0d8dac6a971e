/*
 * Ties input, Android messages, web requests, audio and quitting to the frame hooks of one
 * runtime. The BeginFrame registrations below stand in the order their work has to run, so moving
 * one changes what the later ones see in the same frame.
 */
#include "engine/host/EngineHost.h"

#include <string>

#include "engine/android/AndroidBridge.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/render/picture/PictureRenderer.h"
#include "engine/web/WebRequest.h"

namespace engine {

void EngineHost::Install(Runtime& runtime) {
  PictureRenderer::Install();
  AndroidBridge::SetMessageSink([](const std::string& objectName, const std::string& method, const std::string& arg) {
    SceneObject* target = SceneObject::FindInScene(objectName);
    if (target == nullptr) {
      Log::Warning("SendMessage: no scene object named " + objectName + " for " + method);
      return;
    }
    // The argument travels as a std::string inside the std::any, so a receiver has to take out
    // exactly that type.
    target->SendMessage(method, std::any(arg));
  });

  runtime.AddFrameHook(FramePhase::BeginFrame, [] { Input::NewFrame(); });
  runtime.AddFrameHook(FramePhase::BeginFrame, [] { AndroidBridge::DeliverPending(); });
  WebRequest::InstallPump(runtime);
  runtime.AddFrameHook(FramePhase::BeginFrame, [] { AudioSystem::Update(Time::unscaledDeltaTime()); });
  // The lambda keeps a reference to the runtime, so the hook must not run after the runtime is
  // gone.
  runtime.AddFrameHook(FramePhase::EndOfFrame, [&runtime] {
    if (Application::quitRequested()) runtime.RequestQuit();
  });
}

}  // namespace engine
