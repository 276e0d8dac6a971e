#pragma once
// WinPhotograph ("photograph_ui"/"Photograph"): photo mode. While it is open
// the HUD and the five kinds of floating prompt (NPC, player, postcard,
// chest, collection) stay hidden, the joystick fades by itself, and the
// player plays role actions, chooses which actors show and moves the follow
// camera with the depth slider. The overlay "LogoCamera" (name, level, logo,
// city) is placed far from every map at (2000, 0, 0); the shutter renders the
// main camera and then the overlay into one screen-sized target, reads it
// back and opens WinPhotoPreview with the picture.
//
// Every way out restores the prompts, the actors, the HUD and the joystick
// when the window is destroyed, whoever closed it (back button, NPC
// dialogue, narration, the framework). The prompts' hide flags are set when
// photo mode starts and cleared when it ends. The camera's distance goes
// back to the opening one only by ClosePhoto (the back button, a narration
// talk); any other close leaves the distance the player chose.
//
// Threads: main thread only.

#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "ui/windows/MainWin.h"

namespace engine {
class Camera;
class Image;
class PixelTexture2D;
class Slider;
class Toggle;
}  // namespace engine

class WinPhotograph : public MainWin {
 public:
  static constexpr const char* kClassName = "WinPhotograph";

  WinPhotograph();

  engine::Ref<engine::SceneObject> Back, AnimationTab, TakePhoto, DisplayTab, ActionList, ActionContent, DisplaySet;
  engine::Ref<engine::Slider> Deep;
  engine::Ref<engine::Toggle> ShowSelf, ShowNPC, ShowPasserby;
  engine::Ref<engine::Camera> PhotoLogoCamera;
  engine::Ref<engine::Image> Logo;
  float InitDis = 0;

  // Leaves photo mode: the prompts shown again, the camera back at the
  // distance it had when the window opened, the window closed. Also the
  // receiver "ClosePhoto", which a narration talk calls by name.
  void ClosePhoto();
  void OnTakePhoto();
  // Renders `camera` and then `camera2` over it into one target of the
  // screen's native size and reads `rect` back as a new RGB picture
  // "screenShot" that the caller owns; none without a main camera.
  static std::shared_ptr<engine::PixelTexture2D> CaptureCamera(engine::Camera* camera, engine::Camera* camera2,
                                                                engine::Rect rect);
  void SetCameraDeep(float dis);
  void OnShowSelf(bool state);
  void OnShowNPC(bool state);
  void OnShowPasserby(bool state);
  void OnAnimation();
  void OnDisplay();
  void InitRoleAction();
  bool OverlayReady() const { return static_cast<bool>(PhotoLogoCamera); }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine LoadOverlay();
  void SetUpOverlay(engine::SceneObject* overlay);
  void HoldPrompts();
  void ReleasePrompts();

  engine::Ref<engine::SceneObject> overlay_;
  bool holding_ = false;
  bool distanceKept_ = false;
};
