#pragma once
// The model pictures of windows.
//
// WinModelPreview: the shop's try-on preview under "ShopRoot/RolePreview".
// It shows the player's own character in the worn outfit plus the items
// tried on, a character of the other sex for gift items, or a mount with
// riders; all are created under the preview camera "RoleImage/Camera",
// which renders into a 1024 x 1024 texture the raw image "RoleImage" shows.
// Dragging turns the shown model one degree per pixel.
//
// WinModleIcon: a still picture of the player's character dressed with a
// fixed list of dress ids per sex.
//
// ModelRotate: turns horizontal drags into the notice onModelRotate(x), x
// the pointer's movement in pixels since the previous drag step.
//
// Threads: main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "tables/AppearanceTables.h"
#include "tables/MountTables.h"
#include "ui/models/UICharacterModel.h"
#include "ui/pointer/PointerBaseComponents.h"

namespace engine {
class RenderTexture;
class SceneObject;
}  // namespace engine

class ModelRotate : public ComponentAndDrag {
 public:
  engine::Vector3 Lastpostion;
  engine::Event<float> onModelRotate;

  void OnDrag(engine::PointerEventData& eventData) override;
  void OnEndDrag(engine::PointerEventData& eventData) override;
};

class WinModelPreview : public ComponentAndDrag {
 public:
  static constexpr const char* kTextureName = "new:WinModelPreview-texture";
  static constexpr const char* kMissingRow = "在ClothMain里不存在！";

  engine::Ref<engine::SceneObject> Role_image;
  engine::Ref<engine::SceneObject> Role_Camera;
  engine::Ref<engine::SceneObject> OneOrDouble;
  engine::Ref<engine::SceneObject> OneButton, DoubleButton, ThreeButton;
  engine::Ref<engine::SceneObject> saveFashion;
  engine::Ref<UICharacterModel> CurrentModle;
  Config::Ptr<Config::MountsMainData> MountContent;
  engine::Ref<UICharacterModel> CurrentRole;
  engine::Ref<UICharacterModel> CurrentZuoji;
  engine::Ref<UICharacterModel> UICurrentRole;
  std::array<int32_t, 9> fashionName{};
  std::array<int32_t, 9> PreviewUIRoleInitFashion{};
  std::array<int32_t, 9> PreviewUIRoleFashions{};
  bool IsInit = false;
  engine::Vector3 Lastpostion;
  std::shared_ptr<engine::RenderTexture> renderTexture;

  void Init();
  void InitializeRoleModel(int32_t ParamID);
  void InitializeMountModel(int32_t ParamID);
  void UpdateFashionData(const Config::ClothesMainData& SI);
  void SetNewFashion(const Config::ClothesMainData& row) { UpdateFashionData(row); }
  void SetNewMount(const Config::MountsMainData& mount) { (void)mount; }
  void UpdateDisplayModel();
  void UpdateProviewModel();
  void DischargeAdorn(const Config::ClothesMainData& SI);
  void UpdateMountData(Config::Ptr<Config::MountsMainData> SI);
  void OnQicheng(int32_t count);
  void OnBuxing();
  void UpdateToolData();
  void ModelCameraActive(bool active);
  void DestryModel();
  static std::array<int32_t, 9> GetInitialFashionsID(int32_t sex);
  static std::vector<std::string> GetInitialFashionsName(int32_t sex);
  // Fails with "not implemented" and changes nothing.
  void OnSaveFashion(engine::PointerEventData& data);

  void OnDrag(engine::PointerEventData& eventData) override;
  void OnEndDrag(engine::PointerEventData& eventData) override;

 private:
  void CreateMainrole();
  void CreateRole(UICharacterModel* model);
  void ShowZengsongRole();
  void CreatePreviewUIRole(UICharacterModel* model);
  void CreateMountById();
  void OnMountLoaded(UICharacterModel* model);
  void DetachRiders();
  void RemoveMount();
  void RemoveGift();
  void RemoveOwn();
  void Dress(UICharacterModel* model, const std::array<int32_t, 9>& outfit);
  // Both answer false when a worn item they must look at has no clothes
  // row: the try-on stops there and the look stays as it was.
  bool ApplyOwn(const Config::ClothesMainData& SI);
  bool ApplyGift(const Config::ClothesMainData& SI);
  void Unmark(int32_t k);
  void Remark(int32_t q);
  void GiftRemark(int32_t q);
  void OnSeatButton(engine::PointerEventData& data);
  engine::Routine WaitForRide(int32_t count);

  std::vector<engine::RoutineHandle> waitRides_;
};

class WinModleIcon : public engine::Component {
 public:
  static constexpr const char* kTextureName = "new:WinModleIcon-texture";
  static constexpr std::array<int64_t, 9> kMan{14175096, 14185096, 14215096, 14215096, 14215096,
                                               14215096, 14255096, 0,        14195096};
  static constexpr std::array<int64_t, 9> kWoMan{15175094, 15185094, 15215094, 15215094, 15215094,
                                                 15215094, 15255094, 0,        0};

  engine::Ref<engine::SceneObject> Role_Camera;
  std::vector<int32_t> fashionName;
  std::vector<int64_t> aryMan;
  std::vector<int64_t> aryWoMan;
  std::shared_ptr<engine::RenderTexture> renderTexture;

  void Init(std::vector<int64_t> man, std::vector<int64_t> woMan);
  void Init();
  void DestryModel();

 private:
  void OnLoaded(UICharacterModel* model);
};

// Registers the preview classes by name. Idempotent.
void RegisterModelPreviews();
