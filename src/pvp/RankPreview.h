#pragma once
// RankPreview: the turning 3D figure of the ranking window's chosen entry.
// Two figures ("characters" "man" and "woman") are loaded once under the
// preview camera and reused: the figure of the entry's sex is dressed in
// its fashions with its follow pet beside it, or seated on the entry's
// mount (a sex neither 1 nor 2 seats the male figure). The camera renders
// into the window's render texture, which the preview image shows; a drag
// on the image turns the shown model one degree per pixel. A load that
// finishes after another entry was chosen still takes its place in the
// preview. The texture is released and the camera's object destroyed with
// the preview.
//
// Threads: main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"

namespace engine {
class Component;
class RenderTexture;
class SceneObject;
}  // namespace engine
namespace Pb {
class MountRankInfo;
}
class UICharacterModel;

class RankPreview {
 public:
  // `owner` runs the routines; `image` shows the texture and `camera` is the
  // preview camera's object.
  void Start(engine::Component* owner, engine::SceneObject* image, engine::SceneObject* camera, const char* textureName,
             int depth = 24);
  void Destroy();

  void ShowRole(int32_t sex, std::vector<int32_t> fashions, bool heterochrome, int32_t followPetId);
  void ShowMount(const Pb::MountRankInfo& entry);
  void ModelRotate(float x);

  engine::Ref<UICharacterModel> PreviewBoyModel, PreviewGirlModel, CurrentModel, CurrentPet, CurrentMountModel;
  std::shared_ptr<engine::RenderTexture> texture;
  engine::Ref<engine::SceneObject> uiCamera;

 private:
  engine::Routine RoleRoutine(int32_t sex, std::vector<int32_t> fashions, bool heterochrome, int32_t followPetId);
  engine::Routine MountRoutine(int32_t mountId, int32_t sex, std::vector<int32_t> fashions);
  void ResetPreviewModel();
  void Clear();

  engine::Component* owner_ = nullptr;
  engine::Ref<engine::Component> ownerRef_;
  // The running preview routines: a role preview stops the role routine
  // only, a mount preview both.
  engine::RoutineHandle showRoleModel, showMountModel;
  // The rider's ride clips being loaded (a new mount stops the last load).
  engine::RoutineHandle cor_loadrideclip;
};
