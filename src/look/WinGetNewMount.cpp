/*
 * Plays the entry show for one mount and cleans up its preview camera. Awake only looks up the
 * controls; Start checks that there is a mount, lets Init fill the texts and request the model,
 * binds the buttons and then starts the tweens. The model arrives later through a callback, which
 * must cope with a window that has gone in the meantime. The camera node is shared by the loader,
 * the callback and both closing paths, so each of them checks it before use.
 */
#include "look/WinGetNewMount.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/ui/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "look/LookParts.h"
#include "model/MountContainer.h"
#include "model/User.h"
#include "net/Messenger.h"
#include "net/NetDataControllerManager.h"
#include "protocol/common/NDCMounts.h"
#include "qz/Logger.h"
#include "tables/BattleTables.h"
#include "tables/MountTables.h"
#include "ui/models/UICharacterModel.h"
#include "ui/windows/TemplateParts.h"

namespace {

using templateparts::Child;
using templateparts::NodeRef;
using templateparts::SetLabel;
using lookparts::TextOfId;

// Two mounts whose models stand off the usual spot.
constexpr int32_t kWideMount = 15270018, kTallMount = 15270016;

}  // namespace

void WinGetNewMount::Register() { engine::ComponentRegistry::Register<WinGetNewMount>(kClassName); }

void WinGetNewMount::Awake() {
  MainWin::Awake();
  _NDCMounts = engine::Ref<NDCMounts>(NetDataControllerManager::Singleton().GetModel<NDCMounts>());
  engine::SceneObject* root = gameObject();
  _confirm_Btn = NodeRef(root, "Down/BT_Confirm");
  _share_Btn = NodeRef(root, "Down/BT_Share");
  _bg = NodeRef(root, "BG");
  _left = NodeRef(root, "Left");
  _right = NodeRef(root, "Right");
  _border = NodeRef(root, "Border");
  _model = NodeRef(root, "DisplayMountImage");
  _down = NodeRef(root, "Down");
  _mountNameText = NodeRef(_left.get(), "MountName/Text");
  _rideEffectText = NodeRef(_right.get(), "RideEffect/RideEffectText");
  _mountModelCamera = NodeRef(_model.get(), "Camera");
}

void WinGetNewMount::Start() {
  MainWin::Start();
  // Init dereferences the user, the container and the last list entry without checks of its own,
  // so this test has to come before it. Close here is the window's own override, so a listener
  // waiting for the closed event is told in this case too.
  const auto& me = Model::User::Me;
  // Guard: without a mount in the list there is no last one to read; the
  // show has nothing to show and closes.
  if (!me || !me->m_MountContainerData || me->m_MountContainerData->MountsIDList.empty()) {
    Qz::Logger::LogError("新坐骑展示：没有坐骑可展示，关闭");
    Close();
    return;
  }
  Init();
  const engine::Ref<WinGetNewMount> self(this);
  AddEventCallBack(_confirm_Btn.get(), engine::EventTriggerType::PointerClick,
                   UIPointerCallback(self, [this](engine::PointerEventData&) { ClickConfirm(); }), UIType::CommonButton);
  AddEventCallBack(_share_Btn.get(), engine::EventTriggerType::PointerClick,
                   UIPointerCallback(self, [this](engine::PointerEventData&) { ClickShare(); }), UIType::CommonButton);
  MoveEffect();
}

// Takes the last entry of the id list as the mount to show and keeps it in _shown. The texts come
// from walking the whole mount table for that id; if no row matches, the labels keep what they
// had.
void WinGetNewMount::Init() {
  const auto& mounts = Model::User::Me->m_MountContainerData->MountsIDList;
  _shown = mounts.back();
  DisplayMountModel(_shown);
  for (const auto& [id, row] : Config::MountsMainData::MountsMainDataConfigDic) {
    if (id != _shown || !row) continue;
    SetLabel(_mountNameText.get(), TextOfId(row->Mounts_name));
    SetLabel(_rideEffectText.get(), Localization::StrFormat("-400595", row->Speed / 100));
  }
}

void WinGetNewMount::DisplayMountModel(int32_t id) {
  const auto* row = Config::MountsMainData::MountsMainDataConfigDic.Find(id);
  engine::SceneObject* camera = _mountModelCamera.get();
  // A missing table row, an empty model name or a missing camera ends here, so the window still
  // opens with its texts but without a model.
  if (!row || !*row || (*row)->prop_model.empty() || !camera) return;
  float scale = 0;
  // The model is drawn at twice the unit's UI_scale, so 1.5 in the table becomes 3 on each axis.
  // Without a unit row the scale stays 0 and the model has no visible size.
  if (const auto* unit = Config::UnitItem::UnitConfigDic.Find(id); unit && *unit) scale = 2 * (*unit)->UI_scale;
  engine::Vector3 pos{0, -3.5f, 0};
  if (id == kWideMount) pos = engine::Vector3{1, -3, 0};
  if (id == kTallMount) pos = engine::Vector3{0, -1, 0};
  const engine::Ref<WinGetNewMount> self(this);
  UICharacterModel::CreateUIModel(
      "mount_model", (*row)->prop_model, "mountModel", camera, pos, engine::Vector3{0, 180, 0},
      engine::Vector3{scale, scale, scale}, false,
      [self](UICharacterModel* model) {
        // The callback may run after the window or its camera is gone. The finished model then has
        // no holder to belong to, so it is destroyed here instead of staying in the scene.
        WinGetNewMount* window = self.get();
        engine::SceneObject* holder = window ? window->_mountModelCamera.get() : nullptr;
        if (!model) return;
        if (!holder) {
          engine::Destroy(model->gameObject());
          return;
        }
        // Clears whatever else hangs under the camera, so that the new model is the only one in
        // view. The walk goes backwards because DestroyImmediate takes a child out at once and
        // would shift the indices still to come.
        for (int i = holder->childCount() - 1; i >= 0; --i)
          if (engine::SceneObject* other = holder->GetChild(i); other && other != model->gameObject())
            engine::DestroyImmediate(other);
        holder->SetLocalPosition(engine::Vector3{150, 0, 0});
      },
      0, false);
}

// Append starts a step after the previous one, Join runs it beside the last one added. The fade
// takes 1 s, both side panels share 0.3 s, then come 0.3 s for the model, 0.05 s for the border
// and 0.3 s for the lower bar. A missing node just drops its step and shortens the show.
void WinGetNewMount::MoveEffect() {
  auto sequence = engine::DOTween::Sequence();
  if (engine::SceneObject* bg = _bg.get())
    if (auto* group = bg->GetComponent<engine::CanvasGroup>()) sequence = sequence.Append(engine::DOFade(group, 1, 1));
  if (engine::SceneObject* left = _left.get())
    sequence = sequence.Append(engine::DOLocalMoveX(left, -152, 0.3f).SetEase(engine::Ease::OutBack));
  if (engine::SceneObject* right = _right.get())
    sequence = sequence.Join(engine::DOLocalMoveX(right, 330, 0.3f).SetEase(engine::Ease::OutBack));
  if (engine::SceneObject* model = _model.get()) sequence = sequence.Append(engine::DOScale(model, 1.0f, 0.3f));
  if (engine::SceneObject* border = _border.get()) sequence = sequence.Append(engine::DOScale(border, 1.0f, 0.05f));
  if (engine::SceneObject* down = _down.get()) sequence = sequence.Append(engine::DOLocalMoveY(down, -250, 0.3f));
}

void WinGetNewMount::ClickConfirm() { Close(); }

void WinGetNewMount::ClickShare() { templateparts::Tip("-300266", 2); }

void WinGetNewMount::ModelCameraActive(bool active) {
  if (engine::SceneObject* camera = _mountModelCamera.get()) camera->SetActive(active);
}

// Both Close and OnDestroy come through here, so the second call must do no harm: a camera already
// gone or marked for destruction is left alone.
void WinGetNewMount::DestroyCamera() {
  engine::SceneObject* camera = _mountModelCamera.get();
  if (camera && !camera->isBeingDestroyed()) engine::Destroy(camera);
}

// Only this close tells the first-mount guide; the framework's closing of
// the window does not.
void WinGetNewMount::Close() {
  // The camera goes before the base class closes the window, and the event goes out last, so its
  // listeners run after the base close call.
  DestroyCamera();
  MainWin::Close();
  Messenger::Broadcast(kClosedEvent);
}

void WinGetNewMount::OnDestroy() {
  // The model loader lifts the camera out of the window; it goes with it.
  DestroyCamera();
  MainWin::OnDestroy();
}
