/*
 * Holds the hooks as static slots shared by the whole program and supplies the fallbacks for sound
 * and camera while their slots are empty. A new hook has to be added to both Reset and AtDefault,
 * or the two disagree.
 */
#include "ui/windows/WindowHooks.h"

#include "engine/audio/AudioSystem.h"
#include "engine/render/Camera.h"
#include "engine/platform/Application.h"

std::function<bool()> WindowHooks::isBanShuReview;
std::function<std::string()> WindowHooks::resourceUrlBase;
std::function<bool()> WindowHooks::fromLaunch;
std::function<engine::Component*()> WindowHooks::followCamera;
std::function<engine::Component*()> WindowHooks::joystickWindow;
std::function<void(const std::string&)> WindowHooks::playUISound;
std::function<engine::Camera*()> WindowHooks::worldCamera;

void WindowHooks::PlayUISound(const std::string& path) {
  if (playUISound)
    playUISound(path);
  else
    engine::AudioSystem::PlayOneShot(path);
}

std::filesystem::path WindowHooks::PictureCacheFolder() {
  return std::filesystem::path(engine::Application::persistentDataPath()) / "DownloadPic";
}

// Only an unset hook falls back to the main camera; a set hook that returns null passes that null
// to the caller.
engine::Camera* WindowHooks::WorldCamera() { return worldCamera ? worldCamera() : engine::Camera::main(); }

void WindowHooks::Reset() {
  isBanShuReview = nullptr;
  resourceUrlBase = nullptr;
  fromLaunch = nullptr;
  followCamera = nullptr;
  joystickWindow = nullptr;
  playUISound = nullptr;
  worldCamera = nullptr;
}

bool WindowHooks::AtDefault() {
  return !isBanShuReview && !resourceUrlBase && !fromLaunch && !followCamera && !joystickWindow && !playUISound &&
         !worldCamera;
}
