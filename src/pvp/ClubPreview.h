#pragma once
// ClubPreview: the turning 3D figure of the challenge-club windows. The
// holder of a club's city is shown as one of two player figures
// ("characters" "man" and "woman", created once per window and reused),
// dressed in the holder's fashions with the follow pet beside it at the
// pet's UI scale; a club without a holder shows its NPC's body model. The
// camera renders into a 720 × 720 texture that the preview image shows; a
// drag on the image turns the shown model one degree per pixel (the pet
// stays). A model that arrives takes the place of the one before it; one
// that arrives once the preview is destroyed is dropped. Destroy releases
// the texture and the camera with every model below it.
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
class UserBaseInfo;
}
class UICharacterModel;

class ClubPreview {
 public:
  // `owner` runs the routines; `image` shows the texture, `camera` is the
  // preview camera's object.
  void Start(engine::Component* owner, engine::SceneObject* image, engine::SceneObject* camera);
  // The two player figures; a second call keeps the pair it has.
  void CreatePlayerFigures();
  void Destroy();

  // The holder's figure, dressed, with its follow pet.
  void ShowHolder(const Pb::UserBaseInfo& holder);
  // The club NPC's body model (`npcBody` of its row), named "Npc:{bossId}".
  void ShowNpc(int32_t npcBody, int32_t bossId);
  void ModelRotateX(float x);

  engine::Ref<UICharacterModel> PreviewBoyModel, PreviewGirlModel, CurrentModel, CurrentNPCModel, CurrentPet;
  std::shared_ptr<engine::RenderTexture> texture;
  engine::Ref<engine::SceneObject> uiCamera;
  // How many player figures were ever asked for (two once started).
  int figuresCreated = 0;

 private:
  engine::Routine HolderRoutine(int32_t sex, std::vector<int32_t> fashions, bool heterochrome,
                                int32_t followPetId);
  engine::Routine NpcRoutine();
  void HideFigures();

  engine::Component* owner_ = nullptr;
  engine::Ref<engine::Component> ownerRef_;
  engine::RoutineHandle running_;
};
