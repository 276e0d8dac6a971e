#include "ui/windows/WindowHooks.h"

#include "engine/assets/Texture2D.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Math.h"
#include "engine/platform/Application.h"

std::function<bool()> WindowHooks::isBanShuReview;
std::function<std::string()> WindowHooks::resourceUrlBase;
std::function<bool()> WindowHooks::fromLaunch;
std::function<engine::Component*()> WindowHooks::followCamera;
std::function<engine::Component*()> WindowHooks::joystickWindow;
std::function<void(const std::string&)> WindowHooks::playUISound;
std::function<std::filesystem::path()> WindowHooks::pictureCacheFolder;
std::function<std::shared_ptr<engine::Texture2D>(const engine::Camera*, const engine::Rect&)> WindowHooks::captureCamera;

void WindowHooks::PlayUISound(const std::string& path) {
  if (playUISound)
    playUISound(path);
  else
    engine::AudioSystem::PlayOneShot(path);
}

std::filesystem::path WindowHooks::PictureCacheFolder() {
  if (pictureCacheFolder) return pictureCacheFolder();
  return std::filesystem::path(engine::Application::persistentDataPath()) / "DownloadPic";
}

std::shared_ptr<engine::Texture2D> WindowHooks::CaptureCamera(const engine::Camera* camera, const engine::Rect& rect) {
  if (captureCamera) return captureCamera(camera, rect);
  return std::make_shared<engine::Texture2D>("screenShot", static_cast<int>(rect.width),
                                             static_cast<int>(rect.height));
}

void WindowHooks::Reset() {
  isBanShuReview = nullptr;
  resourceUrlBase = nullptr;
  fromLaunch = nullptr;
  followCamera = nullptr;
  joystickWindow = nullptr;
  playUISound = nullptr;
  pictureCacheFolder = nullptr;
  captureCamera = nullptr;
}
