#pragma once
// WinShowTimeChoosePet: the first-pet choice inside the opening drama
// (drama 3, "Drama_my_3/showtime(Clone)/1"). It puts the three pet models in
// place of the drama's placeholders, makes each clickable (DeamaChoosePet),
// shows a card for the focused pet and sends the choice as the award of
// task 10001 (70022). The answer closes it, tells the guides and broadcasts
// "SelectRewardFinish"; the drama clip that opened it then lets the
// timeline run. An error answer leaves it open (the task controller shows
// the tip).
//
// DeamaChoosePet: a pet model's click focuses it: the drama camera turns to
// the pet at once and zooms to a field of view of 18.5 at 25 degrees a
// second, the pet plays its action, the card fills. Back returns the camera.
//
// Threads: main thread only.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "engine/core/SceneObject.h"
#include "net/TaskKeys.h"
#include "ui/pointer/PointerBaseComponents.h"
#include "ui/windows/MainWin.h"

namespace engine {
class Animator;
class Camera;
class Text;
}  // namespace engine

namespace Model {
class TaskTargetState;
}

namespace Pb {
class Task_TargetTaskSelectAward_Response;
}

class CreateModel;
class RadarChart;
class DeamaChoosePet;

class WinShowTimeChoosePet : public MainWin {
 public:
  enum class Btn_type : int32_t { backBtn = 0, enterBtn = 1, COUNT = 2 };
  static constexpr int32_t kTaskId = 10001;
  static constexpr const char* kDramaPath = "Drama_my_3/showtime(Clone)/1";
  static constexpr EventKey<> kFinishEvent = taskkeys::kSelectRewardFinishEvent;
  // The guide manager, above the dramas, hears the choice's drama as these
  // two events (an int, always 0).
  static constexpr EventKey<int32_t> kGuideDramaStart{"GuideDramaStart"};
  static constexpr EventKey<int32_t> kGuideDramaEnd{"GuideDramaEnd"};
  static constexpr std::array<int32_t, 3> petid = {13080001, 13080021, 13080011};
  static constexpr std::array<int32_t, 3> petModelID = {10001, 10021, 10011};

  int32_t pet_model_id = 0;
  engine::Ref<engine::SceneObject> backBtn;
  engine::Ref<engine::SceneObject> radarChart;
  engine::Ref<DeamaChoosePet> choosepet;

  void Init();
  void SelectShowPet(const std::string& _name);
  void ShowAllPet();
  void ChooseShowPetIcon(int _index);
  void ShowAndHideRadar(bool _true);
  void task_step(const Model::TaskTargetState& node);
  void tesk_targert(const Model::TaskTargetState& node);
  void HideGuide();
  void OnClick(Btn_type type);
  void RecTaskTargetTaskSelectAward(std::shared_ptr<Pb::Task_TargetTaskSelectAward_Response> rr);
  void Close() override;

  const std::vector<engine::Ref<engine::SceneObject>>& models() const { return pets; }
  bool IconShown(int index, bool big) const;
  engine::Text* petNameText() const { return pet_name.get(); }
  engine::Text* descText() const { return desc.get(); }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine CreateModle();
  void ModelReady(int index, CreateModel* model);
  void OnClickPetIcon(engine::PointerEventData& eventData);
  void ShowBagUI(engine::PointerEventData& eventData);

  engine::Ref<engine::SceneObject> hand;
  engine::Ref<engine::SceneObject> enterBtn;
  engine::Ref<engine::SceneObject> radar;
  engine::Ref<RadarChart> radarDrawing;
  engine::Ref<engine::Text> pet_name, pet_ill_num, attribute, Location, desc;
  engine::Ref<engine::SceneObject> heads_tran;
  std::array<engine::Ref<engine::SceneObject>, 3> small_pet_icon, big_pet_icon;
  engine::Ref<engine::SceneObject> dreamTran;
  std::array<engine::Ref<engine::SceneObject>, 3> placeholders;
  std::vector<engine::Ref<engine::SceneObject>> pets;
  double deletime = 0;
  int32_t Parallel_progress = 0;
  int32_t frequency = 0;
};

class DeamaChoosePet : public ComponentAndIPointerClick {
 public:
  static constexpr float viewInitialConst = 40;
  static constexpr float endfieldOfView = 18.5f;
  static constexpr float interval = 25;

  engine::Ref<engine::Animator> anima;
  engine::Ref<engine::Camera> Deamacamera;
  bool isfirstClick = false;

  void OnPointerClick(engine::PointerEventData& eventData) override;
  void chooseThis();
  void PlayActionAnimation(int32_t actionType);
  void BackCameraBegin();
  bool zooming() const { return ViewChangeViewChange.IsRunning(); }

 protected:
  void Start() override;

 private:
  engine::Routine ViewChange();
  engine::Routine PlayIdleAnimation();
  engine::Routine ChangeAnimatorValue();

  double lastPlayAniTime = 0;
  engine::Vector3 cameraInitialRotation;
  engine::Ref<WinShowTimeChoosePet> winchoose;
  engine::RoutineHandle ViewChangeViewChange;
};
