/*
 * Runs a small panel in which one of two buttons carries the mark. Awake finds the nodes and
 * slides the panel in, and Start gives each button a handler that leads to OnClick. Closing goes
 * through a routine, so the panel can slide out before the window itself is closed.
 */
#include "social/chat/WinUseHorn.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/PointerEventData.h"

namespace {

// The order must follow type_btn, because Start uses the same index for the path and for the enum
// value: index 2 is both "bg/smallHornBtn" and smallHornBtn.
constexpr const char* kButtons[] = {"bgBtn", "bg/bigHornBtn", "bg/smallHornBtn", "bg/sendBtn"};

void ShowMark(engine::SceneObject* button, bool shown) {
  if (engine::SceneObject* mark = button ? button->Find("yes") : nullptr) mark->SetActive(shown);
}

}  // namespace

void WinUseHorn::Register() {
  // The check lets Register be called again without registering the class twice.
  if (!engine::ComponentRegistry::Find(kClassName)) engine::ComponentRegistry::Register<WinUseHorn>(kClassName);
}

void WinUseHorn::Awake() {
  MainWin::Awake();
  engine::SceneObject* root = gameObject();
  bg = engine::Ref<engine::SceneObject>(root->Find("bg"));
  bigHornBtn = engine::Ref<engine::SceneObject>(root->Find("bg/bigHornBtn"));
  smallHornBtn = engine::Ref<engine::SceneObject>(root->Find("bg/smallHornBtn"));
  if (bg) DoMoveUI({0, kSlide}, bg.get(), true, kSlideSeconds);
}

void WinUseHorn::Start() {
  MainWin::Start();
  const engine::Ref<WinUseHorn> self(this);
  for (int i = 0; i < static_cast<int>(type_btn::COUNT); ++i) {
    engine::SceneObject* button = gameObject()->Find(kButtons[i]);
    if (!button) continue;
    const auto kind = static_cast<type_btn>(i);
    AddEventCallBack(button, engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self, [this, kind](engine::PointerEventData&) { OnClick(kind); }),
                     UIType::Other);
  }
}

void WinUseHorn::OnClick(type_btn button) {
  switch (button) {
    case type_btn::bgBtn: Close(); break;
    case type_btn::bigHornBtn:
    case type_btn::smallHornBtn:
      // Both marks are set on each click, so choosing one always clears the other.
      ShowMark(bigHornBtn.get(), button == type_btn::bigHornBtn);
      ShowMark(smallHornBtn.get(), button == type_btn::smallHornBtn);
      break;
    default: break;
  }
}

// Only starts the routine; the window stays open until CloseIE reaches the base class.
void WinUseHorn::Close() {
  StartRoutine(CloseIE());
}

engine::Routine WinUseHorn::CloseIE() {
  if (bg) DoMoveUI({0, -kSlide}, bg.get(), false, kSlideSeconds);
  // The window goes before the slide ends.
  co_await engine::WaitForSeconds(0.5f);
  // The qualified call matters: a plain Close() would start this routine again and never close the
  // window.
  MainWin::Close();
}
