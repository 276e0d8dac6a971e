/*
 * Binds the tip's label and background when the component is added, and restyles them through
 * setters that return the tip. The background setters feed one another: a style picks a sprite,
 * the sprite setter applies the default size, and the size setter ends by setting the text style.
 * Missing parts are skipped.
 */
#include "ui/windows/tips/WindowTip.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/windows/WindowManager.h"

void WindowTip::Awake() {
  engine::SceneObject* self = gameObject();
  if (engine::SceneObject* label = self->Find("bg/Text")) text = label->GetComponent<engine::Text>();
  if (!bg)
    if (engine::SceneObject* back = self->FindChild("bg")) bg = back->GetComponent<engine::Image>();
}

void WindowTip::OnDestroy() {
  if (WindowManager* manager = WindowManager::Instance().get()) manager->RemoveWinTips(this);
}

WindowTip* WindowTip::SetText(std::string txt) {
  if (auto* label = text.get()) label->SetText(std::move(txt));
  return this;
}

WindowTip* WindowTip::SetLayer(float layer) {
  engine::SceneObject* self = gameObject();
  engine::Vector3 pos = self->localPosition();
  pos.z = layer;
  self->SetLocalPosition(pos);
  return this;
}

WindowTip* WindowTip::SetWindowBg(WindowBgStyle style) {
  if (style == WindowBgStyle::none) return this;
  // BOX1 takes the sprite from the tip's own children and overwrites any newobj set before.
  if (style == WindowBgStyle::BOX1) newobj = gameObject();
  engine::SceneObject* source = newobj.get();
  engine::SceneObject* box = source ? source->Find("savebg/box1") : nullptr;
  auto* image = box ? box->GetComponent<engine::Image>() : nullptr;
  if (image && image->sprite()) SetWindowBg(image->sprite());
  return this;
}

WindowTip* WindowTip::SetWindowBg(std::shared_ptr<engine::Sprite> sprite) {
  if (auto* image = bg.get()) image->SetSprite(std::move(sprite));
  // Goes back to defwh, so a custom size has to be set after the sprite, not before.
  return SetWindowBgWH(defwh);
}

WindowTip* WindowTip::SetWindowBgWH(engine::Vector2 size) {
  auto* image = bg.get();
  if (!image) return this;
  engine::SceneObject* back = image->gameObject();
  // Fitter and layout group are switched off first, because they would otherwise recompute the
  // size and positions set below.
  if (auto* fitter = back->GetComponent<engine::ContentSizeFitter>()) fitter->SetEnabled(false);
  if (auto* layout = back->GetComponent<engine::VerticalLayoutGroup>()) layout->SetEnabled(false);
  back->SetLocalPosition(engine::Vector3::zero());
  if (auto* rect = back->GetComponent<engine::RectTransform>()) rect->SetSizeDelta(size);
  if (auto* label = text.get()) {
    label->gameObject()->SetLocalPosition(engine::Vector3::zero());
    // The text area is 20 smaller on each axis: a 500 x 300 background gives 480 x 280.
    if (auto* rect = label->GetComponent<engine::RectTransform>()) rect->SetSizeDelta({size.x - 20, size.y - 20});
  }
  // Replaces an alignment chosen earlier, so a caller who wants another one must set it after the
  // size.
  return SetWindowTextTyle(engine::TextAnchor::MiddleCenter, 0);
}

WindowTip* WindowTip::SetWindowBglocalPosition(engine::Vector3 pos) {
  if (auto* image = bg.get()) image->gameObject()->SetLocalPosition(pos);
  return this;
}

WindowTip* WindowTip::SetWindowTextTyle(engine::TextAnchor textAnchor, int fontsize) {
  (void)fontsize;
  if (auto* label = text.get()) {
    label->SetAlignment(textAnchor);
    label->SetHorizontalOverflow(engine::HorizontalWrapMode::Wrap);
    label->SetVerticalOverflow(engine::VerticalWrapMode::Truncate);
  }
  return this;
}

void WindowTip::CloseWindow() { engine::Destroy(gameObject()); }
