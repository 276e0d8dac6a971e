#pragma once
// WinBubbleComponent: a short help text in a speech bubble at a world
// position (task_ui / BubbleComponent, no cover, parameter {text (string),
// world position (Vector3)}). The bubble "bg/list" is put at the position,
// its text "bg/list/text" shows the help; a click on the window or 5 s,
// whichever comes first, closes it (closing runs once, so the other does
// nothing).
//
// Threads: main thread only.

#include <any>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "ui/windows/MainWin.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

class WinBubbleComponent : public MainWin {
 public:
  static constexpr float kShowSeconds = 5;

  WinBubbleComponent() = default;
  WinBubbleComponent(const WinBubbleComponent& other) : MainWin(other) {}

  engine::Ref<engine::RectTransform> bg;
  engine::Ref<engine::Text> info_text;
  std::string info;
  engine::Vector3 vo;

  void OnInit(std::any param) override;

 protected:
  void Start() override;

 private:
  void OnClickClose(engine::PointerEventData& data);
  engine::Routine CloseLater();
};
