#pragma once
// WindowTipEnterCity: the tip that names the city the player walks into
// and, when a family holds it, that family. WindowManager::ShowTip_FadeEffect
// makes it from "Tip_EnterCity" (after closing every other tip), fades it in
// over the first half of its display time and destroys it at the end;
// the tip itself starts fading out over the second half once it is fully
// opaque. Texts: "Border/Text" (the city, "-400601") and "Occupy/Text"
// (the family, "-300696"; the "Occupy" line shows only then). An unknown
// city keeps the template's texts.
//
// Threads: main thread only.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class CanvasGroup;
class Text;
}  // namespace engine

class WindowTipEnterCity : public engine::Component {
 public:
  static constexpr const char* kCityTextId = "-400601";
  static constexpr const char* kOccupierTextId = "-300696";

  WindowTipEnterCity() = default;
  WindowTipEnterCity(const WindowTipEnterCity& other) : engine::Component(other) {}

  engine::Ref<engine::Text> contentText;
  engine::Ref<engine::Text> occupyText;
  engine::Ref<engine::CanvasGroup> _canvasGroup;
  float _hideTime = 0;

  WindowTipEnterCity* SetTip(int cityId, float _time);
  void CloseWindow();

 protected:
  void Update() override;
  void OnDestroy() override;
};
