#pragma once
// What the windows show, as tests read it: a label's text, the live tips'
// texts, oldest first, whether a window of a class was asked for (opened,
// or still loading, or failing to load), and the click kinds a control's
// taps carry (which decide its sound).

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "ui/pointer/UIPointerEventTrigger.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/tips/WindowTip.h"

namespace engine::testing {

// The text of the label at `path` under `root`; "<none>" when there is
// no label there.
inline std::string TextAt(SceneObject* root, const std::string& path) {
  SceneObject* node = root ? root->Find(path) : nullptr;
  auto* text = node ? node->GetComponent<Text>() : nullptr;
  return text ? text->text() : std::string("<none>");
}

inline std::vector<std::string> TipTexts() {
  std::vector<std::string> texts;
  for (const auto& tip : WindowManager::Instance()->_winTips)
    if (tip && tip->text) texts.push_back(tip->text->text());
  return texts;
}

inline bool WindowAsked(const std::string& type) {
  for (const auto& info : WindowManager::Instance()->_winInfoList)
    if (info && info->Type() == type) return true;
  return false;
}

// The kinds of the click entries on `control`, in their order; none for a
// missing control or one without entries.
inline std::vector<UIPointerEventTrigger::UIType> ClickKinds(SceneObject* control) {
  std::vector<UIPointerEventTrigger::UIType> kinds;
  auto* trigger = control ? control->GetComponent<UIPointerEventTrigger>() : nullptr;
  if (trigger)
    for (const auto& entry : trigger->delegates)
      if (entry.eventID == EventTriggerType::PointerClick) kinds.push_back(entry.uiType);
  return kinds;
}

}  // namespace engine::testing
