/*
 * Ties one action row to its icon and tap, and folds the HUD's action panels when an animation
 * notice arrives. InitData stores the row but loads no sprite; Start does that, and only for a row
 * already set, so InitData has to come first.
 */
#include "home/WinRoleAction.h"

#include "boot/loader/BundleLoader.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "home/WinHome.h"
#include "net/Messenger.h"
#include "ui/localization/Localization.h"
#include "ui/windows/WindowManager.h"
#include "world/MapScene.h"
#include "world/RoleAction.h"

void WinRoleAction::InitData(const Config::ActionTalkData& row) {
  MyActionTalkData = row;
  engine::SceneObject* icon = gameObject()->FindChild("Icon");
  _actionIcon = engine::Ref<engine::Image>(icon ? icon->GetComponent<engine::Image>() : nullptr);
  const engine::Ref<WinRoleAction> self(this);
  AddEventCallBack(gameObject(), engine::EventTriggerType::PointerClick, UIPointerCallback(self, &WinRoleAction::OnClick),
                   UIType::CommonButton);
  // InitData may run again on the same entry; a second registration would run PlayAnimation twice
  // per event. A copied entry starts with the flag false and registers for itself.
  if (!_listening) {
    _listening = true;
    _listener.AddListener<>(MapScene::kUnitAnimationEvent, Messenger::Callback<>(self, &WinRoleAction::PlayAnimation));
  }
}

void WinRoleAction::Start() {
  WinPlug::Start();
  if (MyActionTalkData) InitActionImage();
}

void WinRoleAction::OnDestroy() {
  _listener.RemoveAllListener();
  WinPlug::OnDestroy();
}

void WinRoleAction::InitActionImage() {
  if (!MyActionTalkData) return;
  // The load can end after the entry is gone, so the callback holds its own Ref and tests it.
  const engine::Ref<engine::Image> icon = _actionIcon;
  BundleLoader::VoidLoadAssetAsync(
      Localization::GetLangBundle(), MyActionTalkData->Action_name,
      [icon](std::shared_ptr<engine::Asset> asset) {
        engine::Image* image = icon.get();
        if (!image) return;
        image->SetSprite(std::dynamic_pointer_cast<engine::Sprite>(asset));
        image->SetColor(engine::Color(1, 1, 1, 1));
      },
      engine::AssetKind::Sprite);
}

void WinRoleAction::OnClick(engine::PointerEventData&) {
  if (MyActionTalkData) RoleAction::Send(MyActionTalkData->Action_name);
}

void WinRoleAction::PlayAnimation() {
  WindowManager* manager = WindowManager::Instance().get();
  auto* home = manager ? dynamic_cast<WinHome*>(manager->GetWindow("WinHome")) : nullptr;
  if (!home) return;
  home->HideMoreGroup();
  if (engine::SceneObject* panel = home->GetActionButtonGroup()) panel->SetActive(false);
  // Goes with hiding the panel: were the flag left set, the HUD would still count its action
  // button as pressed.
  home->SetIsClickActionBtn(false);
}
