#pragma once
// UICharacterModel: the component on every 3D model a window shows (roles,
// pets, mounts in previews). Its class-wide operations load a model and put
// it in front of a camera that renders only UI models, switch hand-painted
// materials to the UI character shader, dress role models from an outfit
// and seat riders on a previewed mount by two paths: the mount panel's
// (seats from the mount table, mount-specific riding clips) and the
// preview's (rider count from the caller, generic riding actions).
//
// Class-wide references Mount, Boy, Girl and Other outlive the windows that
// made them; a destroyed model counts as absent. Loads, the body
// combination and the riding waits run on the object "Main", so they go on
// when a window closes; a wait for riders ends when its mount model is
// gone, and a new riding request on a mount replaces its pending wait.
//
// Threads: main thread only.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"

namespace engine {
class SceneObject;
}

class UICharacterModel : public engine::Component {
 public:
  using NonReturnDelegate = std::function<void(UICharacterModel*)>;

  static constexpr const char* kLayerName = "UICharacterModel";
  static constexpr const char* kHandPainted = "Character/Hand Painted";

  static inline engine::Ref<UICharacterModel> Mount;
  static inline engine::Ref<UICharacterModel> Boy;
  static inline engine::Ref<UICharacterModel> Girl;
  static inline engine::Ref<UICharacterModel> Other;

  // --- per model ---
  int64_t rideid = 0;
  int32_t seatid = 1;
  bool isRideMount = false;
  int32_t RoleCount = 0;
  std::vector<engine::Ref<UICharacterModel>> Roles;
  std::array<engine::Ref<engine::SceneObject>, 3> abornFashionObjs;
  NonReturnDelegate roleModelLoadComplate;
  std::optional<std::vector<std::string>> currentFashions;
  bool fashionLoaded = true;
  engine::RoutineHandle cor_loadrideclip, cor_loadrideclip_1, cor_loadrideclip_2;

  // --- class-wide operations ---
  static void CreateUIModel(std::string bundlePath, std::string assetName, std::string objName,
                            engine::SceneObject* camera, engine::Vector3 pos, engine::Vector3 angles,
                            engine::Vector3 scale, bool isWorldPos, NonReturnDelegate callback,
                            float cameraPositionOffsetX, bool specialColor);
  // `failed` runs instead of `callback` when no model was made (the asset
  // is missing or the camera went), so a caller waiting for it can go on.
  static void CreateSceneModel(std::string bundlePath, std::string assetName, std::string objName,
                               engine::SceneObject* camera, engine::Vector3 pos, engine::Vector3 angles,
                               engine::Vector3 scale, engine::Vector3 cameraPosition, NonReturnDelegate callback,
                               std::string layerName, std::function<void()> failed = nullptr);
  static void CreateRoleModel(int32_t sex, std::vector<int32_t> outfit, engine::SceneObject* parent,
                              NonReturnDelegate callback);
  static void SetUIMat(engine::SceneObject* model);
  static std::vector<std::string> GetInitialFashionsName(int32_t sex);
  static std::vector<std::string> CheckRepeat(const std::vector<std::string>& names);
  static void ResetPreviewModelTransform(engine::SceneObject* model);

  // --- dressing ---
  void UpdateAllDisplayFashion(const std::string& bundleName, const std::vector<int32_t>& outfit);
  void UpdateDressFashion(std::vector<std::string> names);
  void UpdateAbornFashion(const std::vector<std::string>& names);
  void LoadFashion();

  // --- riding ---
  void SetMountID(int32_t id) { rideid = id; }
  void UpRide(int32_t count, int32_t seat);
  void DownRide();
  void UpRideByMountsPanel();
  void DownRideByMountsPanel();

  static void CreateBoyRole(UICharacterModel* model);
  static void CreateGirlRole(UICharacterModel* model);
  static void CreateOtherManRole(UICharacterModel* model);
  static void CreateOtherWoManRole(UICharacterModel* model);

  // Registers the class "UICharacterModel". Idempotent.
  static void Register();
  // Clears the class-wide references (tests).
  static void ResetStatics();

 protected:
  void OnEnable() override;

 private:
  engine::Routine WaitFashionLoadComplate();
  static engine::Routine WaitForRide(engine::Ref<UICharacterModel> mount);
  static engine::Routine WaitForRideByMountsPanel(engine::Ref<UICharacterModel> mount);
  // Creates whichever of Boy and Girl (and Other) is absent, under the
  // mount's camera.
  void CreateRiders(bool withOther);
  void SeatOn(UICharacterModel* rider, int32_t seat, bool animatorOptional);
  static void DressInitial(UICharacterModel* model, int32_t sex);
  static void DressLikePlayer(UICharacterModel* model);

  engine::RoutineHandle combination_;
  engine::RoutineHandle waitRide_;
  uint64_t combinationTicket_ = 0;
};
