/*
 * Puts one model at a time in front of a preview camera: a reused player figure or an NPC's body.
 * ShowHolder and ShowNpc each stop the running routine and start their own, which hides the
 * figures, waits for the end of the frame and then clears the old pet. Models arrive later through
 * callbacks, which store them in the references that the routines and ModelRotateX read. Start
 * must come first, because the owner, its reference and the camera are needed by the rest.
 */
#include "pvp/ClubPreview.h"

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/RawImage.h"
#include "protocol/common/user_base_info.pb.h"
#include "pvp/PvpParts.h"
#include "qz/Format.h"
#include "qz/Tools.h"
#include "tables/BattleTables.h"
#include "tables/ItemTables.h"
#include "ui/models/ModelPreviews.h"
#include "ui/models/UICharacterModel.h"

namespace {

const engine::Vector3 kClubFigurePos{0, -1.3f, 4.3f};
const engine::Vector3 kClubPetPos{-1, -1, 8.3f};
const engine::Vector3 kClubFacing{0, 180, 0};
const engine::Vector3 kClubFigureScale{1.5f, 1.5f, 1.5f};
constexpr int kClubTextureSide = 720;

}  // namespace

// The owner is kept twice: owner_ to call through, and ownerRef_ to tell whether it still exists.
// Other methods test ownerRef_ before they touch owner_.
void ClubPreview::Start(engine::Component* owner, engine::SceneObject* image, engine::SceneObject* camera) {
  owner_ = owner;
  ownerRef_ = engine::Ref<engine::Component>(owner);
  uiCamera = engine::Ref<engine::SceneObject>(camera);
  texture = pvpparts::PreviewTarget(kClubTextureSide, "new:ChallengeClub-modelTexture", image, camera,
                                    [this, alive = ownerRef_](float x) {
                                      if (alive) ModelRotateX(x);
                                    });
}

void ClubPreview::CreatePlayerFigures() {
  // The reconnection restore reuses the pair: a figure is asked for once.
  if (figuresCreated > 0 || !uiCamera) return;
  // Builds the arrival callback for one figure slot. The slot points into this object, so it may
  // be written only while the owner is alive; a figure that arrives later is destroyed instead.
  auto keep = [this, alive = ownerRef_](engine::Ref<UICharacterModel>* slot) {
    return [this, alive, slot](UICharacterModel* model) {
      if (!model) return;
      if (!alive) {
        engine::DestroyImmediate(model->gameObject());
        return;
      }
      *slot = engine::Ref<UICharacterModel>(model);
      // The figure stays hidden until HolderRoutine picks it, otherwise both would stand at the
      // same position.
      model->gameObject()->SetActive(false);
    };
  };
  // Counted before the requests go out, so a second call returns even while the figures are still
  // loading.
  figuresCreated = 2;
  UICharacterModel::CreateUIModel("characters", "man", "UIman", uiCamera.get(), kClubFigurePos, kClubFacing, kClubFigureScale,
                                  false, keep(&PreviewBoyModel), 0, false);
  UICharacterModel::CreateUIModel("characters", "woman", "UIwoman", uiCamera.get(), kClubFigurePos, kClubFacing,
                                  kClubFigureScale, false, keep(&PreviewGirlModel), 0, false);
}

void ClubPreview::Destroy() {
  if (owner_ && ownerRef_) owner_->StopRoutine(running_);
  if (engine::SceneObject* camera = uiCamera.get()) {
    // The camera lets go of the texture before it is destroyed and the texture released, so
    // nothing renders into a released target.
    if (auto* cam = camera->GetComponent<engine::Camera>()) cam->SetTargetTexture(nullptr);
    engine::DestroyImmediate(camera);
  }
  uiCamera = {};
  PreviewBoyModel = PreviewGirlModel = CurrentModel = CurrentNPCModel = CurrentPet = {};
  if (texture) texture->Release();
  texture.reset();
}

// Parks both figures at their starting pose, or neither while one is still loading.
void ClubPreview::HideFigures() {
  if (!PreviewBoyModel || !PreviewGirlModel) return;
  for (UICharacterModel* figure : {PreviewBoyModel.get(), PreviewGirlModel.get()})
    pvpparts::ParkFigure(figure, uiCamera.get(), kClubFigurePos, kClubFacing, kClubFigureScale);
}

void ClubPreview::ShowHolder(const Pb::UserBaseInfo& holder) {
  if (!owner_ || !ownerRef_) return;
  // A routine left from an earlier choice would go on to show its own figure over the new one.
  owner_->StopRoutine(running_);
  // Copied because the routine runs on across frames, when the holder message may already be gone.
  std::vector<int32_t> fashions(holder.equipfashiondresses().begin(), holder.equipfashiondresses().end());
  running_ = owner_->StartRoutine(HolderRoutine(holder.sex(), std::move(fashions),
                                                holder.followpetheterochrome(), holder.followpetid()));
}

void ClubPreview::ShowNpc(int32_t npcBody, int32_t bossId) {
  if (!owner_ || !ownerRef_ || !uiCamera) return;
  owner_->StopRoutine(running_);
  const std::string asset = std::to_string(npcBody);
  UICharacterModel::CreateUIModel(Qz::Tools::GetPetNpcBundleNameByName(asset), asset, Qz::Format("Npc:{0}", bossId),
                                  uiCamera.get(), kClubFigurePos, kClubFacing, kClubFigureScale, false,
                                  [this, alive = ownerRef_](UICharacterModel* model) {
                                    if (!model) return;
                                    // The owner is tested first, since uiCamera is a member and
                                    // may be read only while this object exists.
                                    if (!alive || !uiCamera) {
                                      engine::DestroyImmediate(model->gameObject());
                                      return;
                                    }
                                    // The previous NPC is destroyed before its reference is
                                    // overwritten; afterwards nothing would lead to it.
                                    pvpparts::DestroyModel(CurrentNPCModel);
                                    CurrentNPCModel = engine::Ref<UICharacterModel>(model);
                                    CurrentModel = CurrentNPCModel;
                                  },
                                  0, false);
  running_ = owner_->StartRoutine(NpcRoutine());
}

engine::Routine ClubPreview::NpcRoutine() {
  HideFigures();
  co_await Qz::Tools::waitEndOfFrame;
  pvpparts::DestroyModel(CurrentPet);
}

engine::Routine ClubPreview::HolderRoutine(int32_t sex, std::vector<int32_t> fashions, bool heterochrome,
                                           int32_t followPetId) {
  // The NPC goes at once, but the figures may still be loading, so the routine checks again each
  // frame until both exist. It relies on CreatePlayerFigures having been called.
  pvpparts::DestroyModel(CurrentNPCModel);
  while (!PreviewBoyModel || !PreviewGirlModel) co_await engine::NextFrame();
  HideFigures();
  co_await Qz::Tools::waitEndOfFrame;
  pvpparts::DestroyModel(CurrentPet);
  // A sex of 1 selects the man, any other value the woman.
  UICharacterModel* figure = (sex == 1 ? PreviewBoyModel : PreviewGirlModel).get();
  if (!figure) co_return;
  figure->gameObject()->SetActive(true);
  CurrentModel = engine::Ref<UICharacterModel>(figure);
  figure->UpdateAllDisplayFashion("characters", fashions);
  // A pet id of 0 means the holder has no follow pet, and the figure stands alone.
  if (followPetId == 0) co_return;
  const auto item = Config::PropData::GetItem(followPetId);
  // Guard: a follow pet without an item row has no model to load; reading
  // its model name would dereference nothing. The figure shows alone.
  if (!item) co_return;
  const float scale = pvpparts::UnitUiScale(item->prop_model);
  UICharacterModel::CreateUIModel(Qz::Tools::GetPetNpcBundleNameByName(item->prop_model), item->prop_model, "UIPet",
                                  uiCamera.get(), kClubPetPos, kClubFacing, {scale, scale, scale}, false,
                                  [this, alive = ownerRef_](UICharacterModel* pet) {
                                    if (!pet) return;
                                    if (!alive || !uiCamera) {
                                      engine::DestroyImmediate(pet->gameObject());
                                      return;
                                    }
                                    pvpparts::DestroyModel(CurrentPet);
                                    CurrentPet = engine::Ref<UICharacterModel>(pet);
                                  },
                                  0, heterochrome);
}

void ClubPreview::ModelRotateX(float x) {
  if (UICharacterModel* model = CurrentModel.get()) {
    engine::SceneObject* object = model->gameObject();
    // The drag is subtracted from the angle around the vertical axis: from 180, a drag of 30 gives
    // 150 and one of -30 gives 210.
    object->SetEulerAngles(object->eulerAngles() - engine::Vector3{0, x, 0});
  }
}
