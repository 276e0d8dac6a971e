/*
 * Turns a click on the window into a Photograph call on the postcard spot given at opening.
 */
#include "social/photo/WinOpenPostCard.h"

#include "engine/core/AnyParam.h"
#include "engine/core/SceneObject.h"
#include "world/PostcardTrigger.h"

void WinOpenPostCard::OnInit(std::any param) {
  if (auto* spot = engine::ParamCast<engine::Ref<PostcardTrigger>>(&param)) postcard = *spot;
}

void WinOpenPostCard::Start() {
  MainWin::Start();
  const engine::Ref<WinOpenPostCard> self(this);
  AddEventCallBack(gameObject(), engine::EventTriggerType::PointerClick,
                   UIPointerCallback(self, [self](engine::PointerEventData&) {
                     if (WinOpenPostCard* window = self.get()) window->OnClick();
                   }),
                   UIType::CommonButton);
}

void WinOpenPostCard::OnClick() {
  // An empty ref, from a parameter of another type or a spot since destroyed, makes the click do
  // nothing.
  if (PostcardTrigger* spot = postcard.get()) spot->Photograph();
}
