#pragma once
// What the window framework reads of the layers that are built on top of it
// (start-up, the SDK front, the map scene). Those layers install these when
// they start; tests set them directly. Every hook has a safe default, so the
// framework runs on its own.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace engine {
class Camera;
class Component;
}  // namespace engine

struct WindowHooks {
  // The publication-review switch (SDKInterface.IsBanShuReview). Off when unset.
  static std::function<bool()> isBanShuReview;
  // The base address of the resource server (SDKInterface.ResourceUrlBase),
  // used for pictures shown by address. Empty when unset.
  static std::function<std::string()> resourceUrlBase;
  // Whether the game runs through the launcher (Main.fromLaunch): closed
  // windows are then destroyed at the end of the frame instead of at once.
  static std::function<bool()> fromLaunch;
  // The camera component of the follow camera's object (ThirdCamera.Instance);
  // none while there is no follow camera. Full-screen windows switch it off
  // while they are open.
  static std::function<engine::Component*()> followCamera;
  // The joystick window's root object (WinJoyStick.Instance), kept clear of
  // the unsafe screen area; none while there is no joystick.
  static std::function<engine::Component*()> joystickWindow;
  // Plays an interface sound by event path (Main.PlayUISound). Unset: a
  // one-shot of the audio middleware.
  static std::function<void(const std::string&)> playUISound;
  // The world camera (Main.DefaultMainCamera) that screen-capture backdrops
  // show. Unset: the engine's main camera (engine::Camera::main).
  static std::function<engine::Camera*()> worldCamera;

  static bool IsBanShuReview() { return isBanShuReview && isBanShuReview(); }
  static std::string ResourceUrlBase() { return resourceUrlBase ? resourceUrlBase() : std::string(); }
  static bool FromLaunch() { return fromLaunch && fromLaunch(); }
  static engine::Component* FollowCamera() { return followCamera ? followCamera() : nullptr; }
  static engine::Component* JoystickWindow() { return joystickWindow ? joystickWindow() : nullptr; }
  static void PlayUISound(const std::string& path);
  // The folder of pictures downloaded from the resource server
  // (NDCActivity.ActivityPicPath): "DownloadPic" in the persistent data
  // folder, the same for every window and the activity controller.
  static std::filesystem::path PictureCacheFolder();
  static engine::Camera* WorldCamera();
  // Back to the defaults (tests).
  static void Reset();
  // Whether every hook is unset, as Reset leaves them.
  static bool AtDefault();
};
