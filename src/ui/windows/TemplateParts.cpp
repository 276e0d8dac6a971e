/*
 * Helpers that tolerate missing parts: Tip forwards to the window manager, and OnTap wraps a plain
 * action into a pointer-click callback tied to its owner.
 */
#include "ui/windows/TemplateParts.h"

#include <utility>

#include "ui/windows/WinBase.h"
#include "ui/windows/WindowManager.h"

namespace templateparts {

void Tip(const std::string& text, float seconds, bool loadLang) {
  if (WindowManager* manager = WindowManager::Instance().get()) manager->ShowTip(text, seconds, loadLang, false);
}

void OnTap(engine::Component* owner, engine::SceneObject* node, std::function<void()> action,
           UIPointerEventTrigger::UIType kind, EarlierTaps earlier) {
  if (!node) return;
  // Removal comes before the add, which it would otherwise undo, and before the owner check, so
  // Replace with an empty action just clears earlier taps.
  if (earlier == EarlierTaps::Replace) WinBase::RemoveAllEventCallBack(node, engine::EventTriggerType::PointerClick);
  if (!owner || !action) return;
  WinBase::AddEventCallBack(node, engine::EventTriggerType::PointerClick,
                            UIPointerCallback(engine::Ref<engine::Component>(owner),
                                              [action = std::move(action)](engine::PointerEventData&) { action(); }),
                            kind);
}

}  // namespace templateparts
