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
class Texture2D;
struct Rect;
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
  // The folder of pictures downloaded from the resource server
  // (NDCActivity.ActivityPicPath). Unset: "DownloadPic" in the persistent
  // data folder.
  static std::function<std::filesystem::path()> pictureCacheFolder;
  // Renders a camera (none: the world camera, Main.DefaultMainCamera) once
  // and reads the rectangle back as a new texture. Unset: an empty texture
  // of that size named "screenShot" (the headless build draws nothing).
  static std::function<std::shared_ptr<engine::Texture2D>(const engine::Camera*, const engine::Rect&)> captureCamera;

  static bool IsBanShuReview() { return isBanShuReview && isBanShuReview(); }
  static std::string ResourceUrlBase() { return resourceUrlBase ? resourceUrlBase() : std::string(); }
  static bool FromLaunch() { return fromLaunch && fromLaunch(); }
  static engine::Component* FollowCamera() { return followCamera ? followCamera() : nullptr; }
  static engine::Component* JoystickWindow() { return joystickWindow ? joystickWindow() : nullptr; }
  static void PlayUISound(const std::string& path);
  static std::filesystem::path PictureCacheFolder();
  static std::shared_ptr<engine::Texture2D> CaptureCamera(const engine::Camera* camera, const engine::Rect& rect);
  // Back to the defaults (tests).
  static void Reset();
};
