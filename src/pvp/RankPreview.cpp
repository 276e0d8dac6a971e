/*
 * Previews the selected ranking entry as a 3D figure, drawn by a camera into a texture that an
 * image shows. Start loads one male and one female figure, which are dressed anew for each entry,
 * while pets and mounts are created and destroyed per entry. ShowRole and ShowMount run a routine
 * on the owner that waits for both figures, parks them, clears the old pet and mount and builds
 * the new scene. Models arrive through callbacks that check a Ref to the owner before touching
 * this object, so the preview must live as long as its owner.
 */
#include "pvp/RankPreview.h"

#include "actors/CharacterMotionManager.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/RawImage.h"
#include "protocol/rank/rank_records.pb.h"
#include "pvp/PvpParts.h"
#include "qz/Logger.h"
#include "qz/Tools.h"
#include "tables/BattleTables.h"
#include "tables/ItemTables.h"
#include "tables/MountTables.h"
#include "ui/models/ModelPreviews.h"
#include "ui/models/UICharacterModel.h"

namespace {

// Figure positions are local to the camera object, under which ResetPreviewModel parks both
// figures.
const engine::Vector3 kFigurePos{0, -1.3f, 4.3f};
const engine::Vector3 kPetPos{-1, -1, 8.3f};
const engine::Vector3 kMountPos{0, -1, 8.3f};
const engine::Vector3 kFacing{0, 180, 0};

}  // namespace

void RankPreview::Start(engine::Component* owner, engine::SceneObject* image, engine::SceneObject* camera,
                        const char* textureName, int depth) {
  // The plain pointer is used for calls and the Ref tells whether the owner still exists. Testing
  // both covers a call before Start as well as one after the owner is gone.
  owner_ = owner;
  ownerRef_ = engine::Ref<engine::Component>(owner);
  uiCamera = engine::Ref<engine::SceneObject>(camera);
  texture = pvpparts::PreviewTarget(
      1024, textureName, image, camera,
      [this, alive = ownerRef_](float x) {
        if (alive) ModelRotate(x);
      },
      depth);
  // Builds the load callback for one figure slot. The slot lies inside this object, so the owner
  // is checked before writing to it; a null model leaves the slot empty, and the show routines
  // wait until both slots are filled.
  auto keep = [this, alive = ownerRef_](engine::Ref<UICharacterModel>* slot) {
    return [this, alive, slot](UICharacterModel* model) {
      if (!alive || !model) return;
      *slot = engine::Ref<UICharacterModel>(model);
    };
  };
  const engine::Vector3 scale{1.5f, 1.5f, 1.5f};
  UICharacterModel::CreateUIModel("characters", "man", "UIman", camera, kFigurePos, kFacing, scale, false,
                                  keep(&PreviewBoyModel), 0, false);
  UICharacterModel::CreateUIModel("characters", "woman", "UIwoman", camera, kFigurePos, kFacing, scale, false,
                                  keep(&PreviewGirlModel), 0, false);
}

void RankPreview::Destroy() {
  // The routines use the camera and the figures, so they are stopped before anything is torn down.
  if (owner_ && ownerRef_) {
    owner_->StopRoutine(showRoleModel);
    owner_->StopRoutine(showMountModel);
  }
  if (engine::SceneObject* camera = uiCamera.get()) {
    // The camera lets go of the texture before it is destroyed and before the texture is released.
    // Figures parked under the camera object go with it.
    if (auto* cam = camera->GetComponent<engine::Camera>()) cam->SetTargetTexture(nullptr);
    engine::DestroyImmediate(camera);
  }
  uiCamera = {};
  if (texture) texture->Release();
  texture.reset();
}

void RankPreview::ResetPreviewModel() {
  if (!PreviewBoyModel || !PreviewGirlModel) return;
  for (auto* figure : {PreviewBoyModel.get(), PreviewGirlModel.get()})
    pvpparts::ParkFigure(figure, uiCamera.get(), kFigurePos, kFacing, {1.5f, 1.5f, 1.5f});
}

void RankPreview::Clear() {
  pvpparts::DestroyModel(CurrentPet);
  pvpparts::DestroyModel(CurrentMountModel);
}

void RankPreview::ShowRole(int32_t sex, std::vector<int32_t> fashions, bool heterochrome, int32_t followPetId) {
  if (!owner_ || !ownerRef_) return;
  owner_->StopRoutine(showRoleModel);
  showRoleModel = owner_->StartRoutine(RoleRoutine(sex, std::move(fashions), heterochrome, followPetId));
}

void RankPreview::ShowMount(const Pb::MountRankInfo& entry) {
  if (!owner_ || !ownerRef_) return;
  // Both routines work on the same two figures. A role routine still waiting for them would
  // otherwise resume later and clear the mount scene.
  owner_->StopRoutine(showRoleModel);
  owner_->StopRoutine(showMountModel);
  // The routine runs on after this call returns, so it gets copies of the fashions, mount id and
  // sex instead of a reference to the entry.
  std::vector<int32_t> fashions(entry.user().equipfashiondresses().begin(), entry.user().equipfashiondresses().end());
  showMountModel = owner_->StartRoutine(MountRoutine(entry.mountid(), entry.user().sex(), std::move(fashions)));
}

// Parameters are taken by value because the routine still needs them after its waits, when the
// caller's objects may be gone.
engine::Routine RankPreview::RoleRoutine(int32_t sex, std::vector<int32_t> fashions, bool heterochrome,
                                         int32_t followPetId) {
  while (!PreviewBoyModel || !PreviewGirlModel) co_await engine::NextFrame();
  // Parking has to come before Clear: after a mount preview the rider is a child of the mount, and
  // destroying the mount first would take the reusable figure with it.
  ResetPreviewModel();
  co_await engine::WaitForEndOfFrame{};
  Clear();
  // Sex 1 picks the male figure, any other value the female one.
  UICharacterModel* figure = (sex == 1 ? PreviewBoyModel : PreviewGirlModel).get();
  figure->gameObject()->SetActive(true);
  // CurrentModel is what a drag turns; the follow pet is kept apart in CurrentPet and does not
  // turn.
  CurrentModel = engine::Ref<UICharacterModel>(figure);
  figure->UpdateAllDisplayFashion("characters", fashions);
  if (followPetId == 0) co_return;
  const auto item = Config::PropData::GetItem(followPetId);
  // Guard: a follow pet without an item row has no model to load; reading
  // its model name would dereference nothing. The figure shows alone.
  if (!item) co_return;
  const std::string bundle = Qz::Tools::GetPetNpcBundleNameByName(item->prop_model);
  // The model name doubles as the unit id: a prop_model of "205" reads the scale of unit row 205.
  const float scale = pvpparts::UnitUiScale(item->prop_model);
  UICharacterModel::CreateUIModel(bundle, item->prop_model, "UIPet", uiCamera.get(), kPetPos, kFacing,
                                  {scale, scale, scale}, false,
                                  [this, alive = ownerRef_](UICharacterModel* pet) {
                                    if (!pet) return;
                                    // The preview went with its window: the pet has no place.
                                    if (!alive) {
                                      engine::DestroyImmediate(pet->gameObject());
                                      return;
                                    }
                                    // Quick selections can leave two pet loads pending; the later
                                    // arrival replaces the earlier pet so that two never stand
                                    // side by side.
                                    pvpparts::DestroyModel(CurrentPet);
                                    CurrentPet = engine::Ref<UICharacterModel>(pet);
                                  },
                                  0, heterochrome);
}

engine::Routine RankPreview::MountRoutine(int32_t mountId, int32_t sex, std::vector<int32_t> fashions) {
  while (!PreviewBoyModel || !PreviewGirlModel) co_await engine::NextFrame();
  ResetPreviewModel();
  co_await engine::WaitForEndOfFrame{};
  Clear();
  // Checked only after the clean-up, so an entry without a mount leaves the preview empty instead
  // of showing the previous one.
  if (mountId == 0) {
    Qz::Logger::LogError("没有骑乘坐骑！");
    co_return;
  }
  const auto row = Config::MountsMainData::GetMountData(mountId);
  if (!row) {
    Qz::Logger::LogError("坐骑表配置出错！");
    co_return;
  }
  // A Camera_Size of 0 counts as not set and becomes 1, since an orthographic size of 0 would give
  // no visible area; 2.5 stays 2.5.
  if (auto* cam = uiCamera ? uiCamera->GetComponent<engine::Camera>() : nullptr)
    cam->SetOrthographicSize(row->Camera_Size != 0 ? row->Camera_Size : 1);
  const float scale = pvpparts::UnitUiScale(row->Mounts_id);
  // The callback keeps its own copies of sex, fashions and mountId, because the routine may have
  // finished by the time the model arrives.
  UICharacterModel::CreateUIModel(
      "mount_model", row->prop_model, "UIMount", uiCamera.get(), kMountPos, kFacing, {scale, scale, scale}, false,
      [this, sex, fashions, row, mountId, alive = ownerRef_](UICharacterModel* mount) {
        if (!mount) return;
        if (!alive) {
          engine::DestroyImmediate(mount->gameObject());
          return;
        }
        // A sex neither 1 nor 2 seats the male figure.
        UICharacterModel* rider = (sex == 2 ? PreviewGirlModel : PreviewBoyModel).get();
        // A drag turns the mount, and the rider turns along as its child.
        CurrentModel = engine::Ref<UICharacterModel>(mount);
        pvpparts::DestroyModel(CurrentMountModel);
        CurrentMountModel = engine::Ref<UICharacterModel>(mount);
        if (!rider) return;
        engine::SceneObject* seat = Qz::Tools::GetChildByName(mount->gameObject(), "seat_1", false);
        // Guard: a mount without a "seat_1" seats the rider on its root;
        // parenting to no seat would put the figure at the scene root, out of
        // the preview and past the window's clean-up of its camera.
        engine::SceneObject* body = rider->gameObject();
        // Zeroed local values drop the standing offset, the half turn and the 1.5 scale, so the
        // rider takes its place, direction and size from the seat.
        body->SetParent(seat ? seat : mount->gameObject(), false);
        body->SetLocalPosition(engine::Vector3::zero());
        body->SetLocalEulerAngles(engine::Vector3::zero());
        body->SetLocalScale({1, 1, 1});
        body->SetActive(true);
        rider->UpdateAllDisplayFashion("characters", fashions);
        // Seated, the rider plays the ride of the mount's base form.
        const int64_t rideId = row->base_Mounts != 0 ? row->base_Mounts : mountId;
        engine::Animator* animator = body->GetComponentInChildren<engine::Animator>(true);
        if (!animator) return;
        // The override controller wraps the animator's current one, so clips can be swapped for
        // this rider without altering the shared controller.
        auto controller = std::make_shared<engine::AnimatorOverrideController>(animator->runtimeAnimatorController());
        // Mount 12 with base_Mounts 10 loads the clip for 10; with base_Mounts 0 it loads its own,
        // 12. The handle is emptied once the load reports back, provided the owner still exists.
        cor_loadrideclip = CharacterMotionManager::LoadRideClip(animator, controller, rideId, sex, cor_loadrideclip,
                                                                [this, alive] {
                                                                  if (alive) cor_loadrideclip = {};
                                                                });
        // ParkFigure sets this back to 0, so the same figure stands again in the next preview.
        animator->SetInteger("actionType", 46);
        animator->SetBool("interrupt", false);
      },
      0, false);
}

// The drag distance is taken off the y angle in degrees: a model at 180 dragged by 30 ends at 150.
// Without a current model the drag does nothing.
void RankPreview::ModelRotate(float x) {
  if (UICharacterModel* model = CurrentModel.get()) {
    engine::SceneObject* object = model->gameObject();
    object->SetLocalEulerAngles(object->localEulerAngles() - engine::Vector3{0, x, 0});
  }
}
