/*
 * Fills a speech bubble from its opening parameter and closes it by click or timer. OnInit stores
 * the text and position, so it has to run before Start, which writes them into the window's
 * objects. Start then sets up both ways of closing.
 */
#include "ui/popups/WinBubbleComponent.h"

#include <vector>

#include "engine/core/AnyParam.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

void WinBubbleComponent::OnInit(std::any param) {
  const auto* values = engine::ParamCast<std::vector<std::any>>(&param);
  if (!values || values->empty()) return;
  // The text may be a std::string or a C string; a null pointer or another type leaves info as it
  // was.
  if (const auto* text = engine::ParamCast<std::string>(&(*values)[0]))
    info = *text;
  else if (const auto* chars = engine::ParamCast<const char*>(&(*values)[0]); chars && *chars)
    info = *chars;
  if (values->size() >= 2)
    if (const auto* position = engine::ParamCast<engine::Vector3>(&(*values)[1])) vo = *position;
}

void WinBubbleComponent::Start() {
  engine::SceneObject* list = gameObject()->Find("bg/list");
  bg = list ? list->GetComponent<engine::RectTransform>() : nullptr;
  engine::SceneObject* label = gameObject()->Find("bg/list/text");
  info_text = label ? label->GetComponent<engine::Text>() : nullptr;
  // A missing object skips just its own step, so the click and the timer are still set up.
  if (list) list->SetPosition(vo);
  if (auto* text = info_text.get()) text->SetText(info);
  AddEventCallBack(gameObject(), engine::EventTriggerType::PointerClick,
                   UIPointerCallback(this, &WinBubbleComponent::OnClickClose), UIType::CommonButton);
  StartRoutine(CloseLater());
}

void WinBubbleComponent::OnClickClose(engine::PointerEventData& data) {
  (void)data;
  Close();
}

engine::Routine WinBubbleComponent::CloseLater() {
  static const engine::WaitForSeconds wait(kShowSeconds);
  co_await wait;
  Close();
}
