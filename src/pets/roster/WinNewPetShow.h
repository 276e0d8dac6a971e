#pragma once
// WinNewPetShow: the full-screen reveal of one newly obtained pet. A 3D stage
// (a rig of "gashapon_ui" picked by the kind's stage, rendered by its camera
// into a texture the centre panel shows) where the pet's model dissolves into
// view ("_Height" of a copy of its dissolve material runs from the unit row's
// dissolve_StarTime to dissolve_EndTime over one second of frames, then the
// final materials, the lights and the stage effect come), side panels (the
// evolution line bent along a curve, name, role, types, description, the
// aptitude grade row and the quality marks), a jingle by stage and a skip
// button when the opener gave a cancel callback.
//
// Parameter: std::vector<std::any>{Pb::Pet or WinNewPetShow::GashapResult,
// GetPetWey}. (The gacha's result show hands the three fields of its draw
// record that the window reads.)
// A tap confirms, the skip button cancels; both slide the panels out, wait
// 0.4 s and close, calling the opener's confirm or cancel callback.
//
// Loads (the rig, the model with its materials, the effect) run on this
// window, so a load that lands after the window died does nothing; a newer
// stage load supersedes an older one.
//
// Threads: main thread only.

#include <any>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "net/EventKey.h"
#include "protocol/pet/ControlGetNewPetData.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "protocol/pet/pet.pb.h"
#include "ui/windows/MainWin.h"

class WinPetParent;

namespace engine {
class Camera;
class Material;
class RenderTexture;
class SkinnedMeshRenderer;
}  // namespace engine

namespace Config {
struct PetData;
}

class WinNewPetShow : public MainWin {
 public:
  // The new-pet show closed.
  static constexpr EventKey<> kWinNewPetShowClose{"WinNewPetShowClose"};

  WinNewPetShow();
  WinNewPetShow(const WinNewPetShow& other);
  ~WinNewPetShow() override;

  static constexpr const char* kProfile = "Camera ProfileChouChong";
  static constexpr const char* kTextureName = "new:WinNewPetShow-roleimg";
  static constexpr int32_t kSmallMemoryMb = 2100;
  static constexpr int kColumns = 5;

  static void Register();

  // Elements.
  engine::Ref<engine::SceneObject> top, left, right, center, skip_btn, role_img;
  engine::Ref<engine::SceneObject> left_list, jh_Item_clone;
  std::array<engine::Ref<engine::SceneObject>, kColumns> jh_Item_List_trans;
  std::array<engine::Ref<engine::SceneObject>, kColumns - 1> jh_Item_jt_trans;
  engine::Ref<engine::SceneObject> name_text, dw_text, sx_img0, sx_img1, info_text;
  engine::Ref<engine::SceneObject> zz_score_jt_tran, zz_score_text, zz_item_list, zz_item_clone, zz_item_jt_clone;
  std::array<engine::Ref<engine::SceneObject>, 7> quality_trans;
  engine::Ref<engine::SceneObject> quality_tx;
  std::vector<engine::Ref<engine::SceneObject>> zz_trans;

  // The stage.
  engine::Ref<engine::Camera> role_camera;
  engine::Ref<engine::SceneObject> cameraObj;
  std::shared_ptr<engine::RenderTexture> rt;

  // What a gacha draw hands the window.
  struct GashapResult {
    int32_t id = 0;
    int32_t quality = 0;
    int32_t isHeterochromeInt = 0;
  };
  std::optional<GashapResult> Petdata;
  std::optional<Pb::Pet> PbpetData;
  int32_t id = 0;
  GetPetWey getPetWey = GetPetWey::None;
  std::unique_ptr<WinPetParent> winPetParent;
  engine::AnimationCurve PositionCurve;
  engine::AnimationCurve AngleCurve;

  // The dissolve as it runs: the material made from the dissolve asset (one
  // per renderer, all animated alike), the final material per renderer.
  struct DissolvePart {
    engine::Ref<engine::SkinnedMeshRenderer> renderer;
    std::shared_ptr<engine::Material> dissolve;
    std::shared_ptr<engine::Material> finalMaterial;
  };
  std::vector<DissolvePart> dissolveParts;
  bool dissolveDone = false;

  void OnInit(std::any param) override;
  void OnSure();
  void OnSkip();
  void OnShare();
  void ClosePage(bool IsOnSure);
  void Close() override;

  static std::string GetSoundEffectPath(int _type);
  // The stage rig of a pet stage.
  static const char* RigName(int pet_stage);
  // The stage texture's size for a device memory in MB.
  static std::pair<int, int> StageSize(int32_t memoryMb);

  void Initialize(int PetID, int Quality, bool isHetor);
  void CreatePetAnimation(int petid, bool isHer);
  void SetPetDapa(int64_t PetID);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void FillLine(int PetID, bool isHetor);
  void BendColumns();
  void FillGrades(int Quality);
  engine::Routine ExitRoutine(bool confirm);
  engine::Routine CreateDramaPet(std::shared_ptr<Config::PetData> pet, bool isHer,
                                 engine::Ref<engine::SceneObject> tran, uint64_t generation);
  void DestroyStage();
  bool exiting_ = false;
  uint64_t stageGeneration_ = 0;
};
