#pragma once
// What the pet windows' shows (the new-pet reveal, the evolution show)
// reach in layers that lie above the pet screens: the global post-process
// swap (installed by Main), the tutorial guides (installed by
// Guides::Register) and the
// interface around the pet window that a show hides (installed by the
// client's start-up, above both the pet screens and the HUD). An unset hook
// does nothing.
//
// Threads: main thread only.

#include <functional>
#include <string>

namespace engine {
class Camera;
}

struct PetShowHooks {
  // Main.ChangeGloablPostProcess(profile, camera) and RecoverGlobalPostProcess.
  static inline std::function<void(const std::string&, engine::Camera*)> changePostProcess;
  static inline std::function<void()> recoverPostProcess;
  // GuideManager.CreateGuide(row of `guideId`) and GuideBase.Start.
  // Installed by Guides::Register.
  static inline std::function<void(int)> startGuide;
  // The pieces of the interface outside the pet window that the evolution
  // show hides and brings back: the home HUD (WinHome.ControlHomeActive),
  // the joystick and the scene-name banners, and the map's entry pop-ups'
  // hide flags (set to !isShow).
  static inline std::function<void(bool)> showHomeInterface;

  static void ChangePostProcess(const std::string& profile, engine::Camera* camera) {
    if (changePostProcess) changePostProcess(profile, camera);
  }
  static void RecoverPostProcess() {
    if (recoverPostProcess) recoverPostProcess();
  }
  static void Reset() {
    changePostProcess = nullptr;
    recoverPostProcess = nullptr;
    startGuide = nullptr;
    showHomeInterface = nullptr;
  }
  static bool AtDefault() { return !changePostProcess && !recoverPostProcess && !startGuide && !showHomeInterface; }
};
