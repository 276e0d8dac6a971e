#pragma once
// PostcardTrigger: a scenic spot carrying a postcard. The map cells place and
// pool the spot objects cell by cell. A marker glows on the spot; stepping
// into its volume floats the hand of WinEnterPostcard over it. Its tap
// unlocks the postcard on the game server the first time (30502; the spot
// whose postcard the answer names goes on), then makes the postcard: the HUD
// hides, the character walks onto the spot and turns to its heading, the
// follow camera glides to the framed view (or the camera rig "ziyuanta_cam"
// plays), the photo mask's bars and typed caption frame the scene, the bars
// snap shut and open, and the photo is taken with the stamp overlay
// ("LogoCamera") on top. The photo is written twice through the photo tool:
// quality 90 into the role's folder of the persistent folder and quality
// 100 into the tool's album folder under "Postcards". The postcard then pops
// onto the screen; closing it ends the scene and removes the spot.
//
// A missing stamp overlay or camera rig ends the scene at once: the photo
// mask closed, the HUD, joystick and name plates back, the camera following
// again (logged).
//
// Threads: main thread only.

#include <any>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "engine/core/SceneObject.h"
#include "net/EventKey.h"
#include "tables/MapObjectTables.h"
#include "ui/windows/HideFlag.h"
#include "ui/windows/MainWin.h"
#include "world/WinEnterButton.h"

namespace engine {
class Camera;
class Collider;
class SceneObjectTemplate;
}  // namespace engine
namespace Pb {
class ProbeUnlockPostcard_Response;
}
class NDCProbe;
class WinEnterPostcard;
class WinPhotoMask;

class PostcardTrigger : public engine::Component {
 public:
  // A postcard point was made, or left the scene.
  static constexpr EventKey<PostcardTrigger*> kCreatedEvent{"PostCardCreateComplate"};
  static constexpr EventKey<PostcardTrigger*> kDestroyedEvent{"PostCardDestroy"};
  Config::Ptr<Config::PostCardData> postcard;
  engine::Ref<engine::SceneObject> Cam;
  engine::Ref<engine::Camera> VirtualCamera;
  engine::Ref<engine::SceneObject> MainCamera;
  engine::Ref<engine::SceneObject> FX_Tip;
  engine::Ref<NDCProbe> _NDCProbe;
  engine::Ref<engine::Camera> PhotoLogoCamera;
  static inline bool IsCheckPostcard = false;
  static inline bool IsShowing = false;
  // The marker template, loaded once for all spots ("template").
  static inline std::shared_ptr<engine::SceneObjectTemplate> markerTemplate;
  bool IsPaizhao = false;
  engine::Vector3 BeginVect;
  engine::Ref<WinEnterPostcard> enterPostcard;

  void Init(Config::Ptr<Config::PostCardData> row);
  void Photograph();
  void OnRecProbeUnlockPostcardResponse(std::shared_ptr<Pb::ProbeUnlockPostcard_Response> packet);
  void OnClosePreview();
  void AdjustPose();
  void OnTriggerEnter(engine::Collider* other);
  void OnTriggerExit(engine::Collider* other);
  void OpenWinEnterCallBack(MainWin* window);
  // The detail window the spot pops its postcard into, opened by class name
  // (it lives above the map scenes).
  static constexpr const char* kDetailClass = "WinPostcardDetail";
  // The photo's file in the role's folder of the persistent folder.
  std::string PhotoPath() const;
  // The same for any postcard: <persistent>/<role id>/<postcard id>.jpg.
  static std::string PhotoPathOf(int32_t postcardId);
  // The album copy: <album>/Postcards/<postcard id>.jpg.
  static std::string AlbumPathOf(int32_t postcardId);
  static std::string AlbumFolder();
  engine::Vector3 PhotoPlace() const { return photoPlace_; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine Making();
  engine::Routine LoadStamp();
  engine::Routine LoadRig();
  engine::Routine CaptionAfter(float seconds, bool frames);
  engine::Routine Caption();
  engine::Routine Preview();
  void StartMaking();
  void CameraGlide();
  void OpenPhotoMask();
  void TakePhoto();
  // The scene ends without a photo (a missing overlay or rig).
  void Abort(const std::string& why);
  void RestoreView();
  WinPhotoMask* PhotoMask() const;

  engine::Vector3 photoPlace_;
  engine::Ref<engine::SceneObject> stamp_;
  bool stampFailed_ = false;
  // This spot set IsShowing (its preview routine runs).
  bool showing_ = false;
};

// The hand over the postcard spot the player stands in, at (0, 70); it
// closes itself while `ishide` is set, hides while an NPC dialogue is open,
// and a tap while a cutscene plays only hides it.
class WinEnterPostcard : public WinEnterButton {
 public:
  static inline HideFlag ishide;
  engine::Ref<PostcardTrigger> postcardTrigger;

  void OnInit(std::any param) override;
  void ResetNpcData(PostcardTrigger* target);
  PostcardTrigger* Target() const { return postcardTrigger.get(); }

 protected:
  engine::SceneObject* TargetObject() const override;
  void OnHand() override;
  bool HiddenByClass() const override;
  engine::Vector2 Offset() const override { return {0, 70}; }
  bool BeforePlacement() override;
};

// The photo mask as far as the postcards reach it: the bars "MaskUp" and
// "MaskDown" whose heights the caption sequence changes, the caption text
// "Describe" and IsStop, set by a tap on the mask. Closing it brings the
// HUD, the name plates and the joystick back.
class WinPhotoMask : public MainWin {
 public:
  bool IsStop = false;
  engine::Ref<engine::SceneObject> MaskUp, MaskDown, Describe;

  float BarHeight() const;
  void SetBarHeights(float height);
  void SetDescribe(const std::string& text);
  std::string DescribeText() const;
  // A tap on the mask: the caption shows whole at once.
  void StopTypeCharater() { IsStop = true; }
  void Close() override;

 protected:
  void Awake() override;
};
