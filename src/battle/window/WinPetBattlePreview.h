#pragma once
// The battle team as it will stand in a fight: up to six pet models, each
// rendered by its own slot camera into a 1024 x 1024 picture, in a
// formation chosen by the team's size. Opened by the pet window with its
// line-up state as parameter; a click anywhere closes it.
//
// The slot cameras stand 100000 units apart along x (k + 1 steps for slot
// k) so no camera sees another slot's model; a renderer that draws every
// object should also keep them apart by layer.
//
// Threads: main thread only.

#include <any>
#include <array>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "pets/roster/WinPetParent.h"
#include "ui/windows/MainWin.h"

namespace engine {
class RenderTexture;
}

class WinPetBattlePreview : public MainWin {
 public:
  static constexpr const char* kTextureName = "new:WinPetBattlePreview-role";
  static constexpr int kSlots = 6;
  static constexpr int kTextureSize = 1024;
  static constexpr float kCameraSpacing = -100000.0f;

  engine::Ref<engine::SceneObject> bg;
  std::vector<engine::Ref<engine::SceneObject>> tran_roles;
  std::array<engine::Ref<engine::SceneObject>, kSlots> tran_roles_camera;
  WinPetParent::SaveBattlePetInfo* info = nullptr;
  std::unique_ptr<WinPetParent> winPetParent;

  // The role numbers shown in slot order for a team of n pets (empty for
  // any other n).
  static std::vector<int> SlotOrder(int n);

  void OnInit(std::any param) override;
  void Start() override;
  void OnDestroy() override;

 private:
  std::vector<std::shared_ptr<engine::RenderTexture>> textures_;
};
