/*
 * Keeps a button group floating over a map object. Awake finds the group and wires its children's
 * clicks, which OnClick filters by name before calling the derived class's OnHand. LateUpdate asks
 * the derived class for the target, anchor and offset, decides whether the group shows, and then
 * moves it. The free functions supply the distance and the held template.
 */
#include "world/WinEnterButton.h"

#include <limits>

#include "actors/FirstControl.h"
#include "actors/ThirdCamera.h"
#include "boot/loader/BundleLoader.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/WorldToCanvas.h"
#include "ui/windows/WindowManager.h"
#include "world/MapScene.h"
#include "world/MapSceneManager.h"

using engine::Vector2;
using engine::Vector3;

namespace {
engine::Camera* FollowCamera() {
  ThirdCamera* third = FirstControl::thirdCamera.get();
  return third ? third->gameObject()->GetComponent<engine::Camera>() : nullptr;
}
}  // namespace

float EnterButtonDistance(const engine::Component* object) {
  MapScene* scene = MapSceneManager::Sington().nowMapScene.get();
  // The largest float makes a missing object lose any comparison for the nearest one.
  if (!scene || !object || !object->gameObject()) return std::numeric_limits<float>::max();
  return scene->DistanceToPlayer(object->gameObject()->position());
}

void KeepEnterButtonTemplate(std::shared_ptr<engine::SceneObjectTemplate>& kept, const std::string& bundle,
                             const std::string& asset) {
  // Tests whether the template is alive, not just whether the pointer is set, so one that has been
  // destroyed is loaded again.
  if (engine::IsAlive(kept)) return;
  kept = BundleLoader::LoadAssetSync<engine::SceneObjectTemplate>(bundle, asset);
}

bool WinEnterButton::BehindFollowCamera(Vector3 world) {
  ThirdCamera* third = FirstControl::thirdCamera.get();
  return third && engine::BehindCamera(*third->gameObject(), world);
}

// Writes `point` only on success. A canvas point of (100, 40) with the default offset (50, 70)
// gives (150, 110).
bool WinEnterButton::CanvasPointOver(Vector3 world, Vector2 offset, Vector2* point) {
  WindowManager* manager = WindowManager::Instance().get();
  engine::Camera* camera = FollowCamera();
  if (!manager || !camera || !manager->_Canvas) return false;
  auto* canvasRect = manager->_Canvas->gameObject()->GetComponent<engine::RectTransform>();
  // Without a UI camera the canvas is a screen-space one.
  Vector2 local;
  if (!engine::WorldToCanvasPoint(camera, world, manager->UICamera.get(), canvasRect, &local)) return false;
  *point = local + offset;
  return true;
}

void WinEnterButton::Awake() {
  mytran = engine::Ref<engine::SceneObject>(gameObject());
  if (engine::SceneObject* group = gameObject()->Find("templete")) {
    enterTran = engine::Ref<engine::SceneObject>(group);
    for (int i = 0; i < group->childCount(); ++i) {
      engine::SceneObject* button = group->GetChild(i);
      buttons.emplace_back(button);
      // The callback holds Refs instead of raw pointers and checks the window before use, so a
      // click that arrives after the window has gone does nothing.
      engine::Ref<WinEnterButton> self(this);
      engine::Ref<engine::SceneObject> target(button);
      AddEventCallBack(button, engine::EventTriggerType::PointerClick,
                       UIPointerCallback(self,
                                         [self, target](engine::PointerEventData&) {
                                           if (WinEnterButton* w = self.get()) w->OnClick(target.get());
                                         }),
                       UIType::CommonButton);
    }
  }
  gameObject()->SetLocalScale({1.2f, 1.2f, 1});
}

void WinEnterButton::Start() { InitNpcEnter(); }

void WinEnterButton::InitNpcEnter() {
  if (enterTran)
    if (engine::SceneObject* hand = enterTran->FindChild("hand")) hand->SetActive(true);
}

void WinEnterButton::ShowOrHideUI(bool show) {
  // LateUpdate calls this every frame; comparing first avoids setting a state the group already
  // has.
  if (enterTran && enterTran->activeSelf() != show) enterTran->SetActive(show);
}

void WinEnterButton::OnClick(engine::SceneObject* button) {
  if (button && button->name() == "hand") OnHand();
}

void WinEnterButton::LateUpdate() {
  if (!BeforePlacement()) return;
  engine::SceneObject* target = TargetObject();
  // The zero vector is only a filler: without a target, the next condition is true at its first
  // term and the anchor goes unused.
  const engine::Vector3 anchor = target ? AnchorOf(*target) : engine::Vector3{};
  if (!target || HiddenByClass() || BehindFollowCamera(anchor)) {
    ShowOrHideUI(false);
    return;
  }
  ShowOrHideUI(true);
  Vector2 point;
  // If the projection fails, the group keeps its last position, as `point` then holds no result.
  if (!enterTran || !CanvasPointOver(anchor, Offset(), &point)) return;
  if (auto* rect = enterTran->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition(point);
}
