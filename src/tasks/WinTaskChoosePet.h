#pragma once
// WinTaskChoosePet: the choice of one reward a task target offers
// ("task_ui"/"task_choose_pet"). The offered rewards stand in a flowing
// carousel (UIControlScrollFlow); a pet's cell shows a live preview in a
// 512 × 512 render texture, its camera k × 10000 to the side so that no two
// previews meet, and an item's cell its icon. A tap on a side cell brings
// it to the centre; OK sends the centred index (70022), and the answer
// closes the window whatever it carries.
//
// The window owns its preview platform, cameras' targets and models: all
// of them go when the window is destroyed.
//
// Threads: main thread only.

#include <any>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "tables/OrderedDict.h"
#include "tables/Rows.h"
#include "ui/windows/MainWin.h"

namespace engine {
class RenderTexture;
}
namespace Pb {
class Task_TargetTaskSelectAward_Response;
}
class UIControlScrollFlow;
class WinPetParent;
class NDCTask;

class WinTaskChoosePet : public MainWin {
 public:
  static constexpr const char* kClassName = "WinTaskChoosePet";
  static constexpr const char* kPlatformName = "taskchoosepetplatform";
  static constexpr const char* kTextureName = "new:WinTaskChoosePet-texture";
  static constexpr int kTextureSize = 512;
  static constexpr float kCameraSpacing = 10000;
  static void Register();

  WinTaskChoosePet();
  ~WinTaskChoosePet() override;

  engine::Ref<UIControlScrollFlow> uIControl;
  engine::Ref<engine::SceneObject> item_list, item_clone, platform;
  engine::Ref<NDCTask> modelTask;
  int32_t rewardid = 0;
  int32_t taskid = 0;
  std::vector<int32_t> targetIndexes;
  Config::OrderedDict<int32_t, Config::Array<int32_t>> data;
  std::unique_ptr<WinPetParent> winPetParent;

  void OnInit(std::any param) override;
  void OnClickOk();
  // Brings the cell to the centre of the flow (nothing for the centred one).
  void OnClickCell(engine::SceneObject* cell);
  void RecTaskTargetTaskSelectAward(std::shared_ptr<Pb::Task_TargetTaskSelectAward_Response> response);
  // The textures this window made, while it holds them.
  size_t textureCount() const { return textures_.size(); }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void BuildCells();
  void ReleasePreviews();

  std::vector<std::shared_ptr<engine::RenderTexture>> textures_;
  std::vector<engine::Ref<engine::SceneObject>> cameras_;
};
